/*
 * Shows a clock whose counters move only when their buttons are activated, and lets the pointer
 * paint into a separate picture. Time does not advance by itself: update only paints. onDraw turns
 * a digit widget's id into a digit through digitOf and draws that region of the digit texture. The
 * painted picture and its texture are shared by all clocks and are replaced when a clock is
 * constructed.
 */
#include "worlds/other/clocksimulator.h"

#include "domains/graphics/surface/imagedata.h"
#include "domains/graphics/surface/tavsurface.h"
#include "graphics/drawsurface.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "gui/gui.h"
#include "input/pointerstate.h"
#include "utils/guidesign/guidesignmanager.h"

#include <algorithm>

namespace
{
const tUINT32 kPaintSize = 256;

tavImageData* s_pPaintImage = nullptr;
CTAVTexture* s_pPaintTexture = nullptr;

// Deleting null is harmless on the first call. The fill covers stride times rows, padding
// included, and must come before the texture is created from the picture.
void makePaintPicture()
{
    delete s_pPaintTexture;
    delete s_pPaintImage;
    s_pPaintImage = new tavImageData(kPaintSize, kPaintSize, tavImageData::eRGB);
    if (s_pPaintImage->pPixels)
        std::fill(s_pPaintImage->pPixels, s_pPaintImage->pPixels + kPaintSize * s_pPaintImage->iStride, 0);
    s_pPaintTexture = CTAVTextureManager::get()->createTexture(s_pPaintImage, 0);
}
} // namespace

ClockSimulator::ClockSimulator(tINT32 world) : CMatrixGameEngineWorld(world), m_pDigits(nullptr)
{
    // Stays null without a design, or when the asset is not a texture; onDraw then leaves the
    // digits out.
    if (m_pDesign)
        m_pDigits = dynamic_cast<CTAVTexture*>(m_pDesign->findAssetData("numbers"));
    makePaintPicture();
}

tavImageData* ClockSimulator::getPaintImage()
{
    return s_pPaintImage;
}

CTAVTexture* ClockSimulator::getPaintTexture()
{
    return s_pPaintTexture;
}

// Ids run in pairs, tens then units, for hours, minutes and seconds. At 12:47:05, id 103 is place
// 3: field 1 (47), odd, so 7. Ids outside the range give 0.
tUINT32 ClockSimulator::digitOf(tUINT32 id) const
{
    const tUINT32 fields[] = {m_Time.hours, m_Time.minutes, m_Time.seconds};
    if (id < eFirstDigit || id > eLastDigit)
        return 0;
    const tUINT32 place = id - eFirstDigit;
    const tUINT32 value = fields[place / 2];
    return place % 2 == 0 ? value / 10 : value % 10;
}

void ClockSimulator::update(tFLOAT32 dt)
{
    paint();
}

// Left paints white into the texture's own pixels; right paints black into
// the picture and makes the texture anew from it, so the white goes.
void ClockSimulator::paint()
{
    const tINT32 x = tavPointerState.m_iX;
    const tINT32 y = tavPointerState.m_iY;
    if (tavPointerState.m_bLeftHeld)
    {
        CTAVSurface* surface = s_pPaintTexture ? s_pPaintTexture->getSurface() : nullptr;
        tavImageData image;
        // The pixel is written only after a successful lock, and the same image is handed back to
        // unlock.
        if (surface && surface->lock(image))
        {
            image.setPixel(tavColorRGBA::White, x, y);
            surface->unlock(image);
        }
    }
    else if (tavPointerState.m_bRightHeld && s_pPaintImage)
    {
        delete s_pPaintTexture;
        s_pPaintImage->setPixel(tavColorRGBA::Black, x, y);
        s_pPaintTexture = CTAVTextureManager::get()->createTexture(s_pPaintImage, 0);
    }
}

void ClockSimulator::draw()
{
    // A clip rectangle left by earlier drawing would otherwise cut off parts of the interface.
    CTAVDrawSurfaceManager::get()->getDisplaySurface()->resetClipRect();
    // The screen and then the pointer over it.
    CTAVGUI::get()->draw();
}

tINT32 ClockSimulator::onActivated(tavWidget* widget)
{
    if (m_iState == eStateMenu)
    {
        setState(eStatePlaying, static_cast<tINT32>(widget->getId()));
        // The state is already playing here, so without this return a menu choice with id 1 to 3
        // would also advance a counter.
        return 1;
    }
    if (m_iState != eStatePlaying)
        return 1;
    switch (widget->getId())
    {
    case eAddHours:
        m_Time.addHours(1);
        break;
    case eAddMinutes:
        m_Time.addMinutes(1);
        break;
    case eAddSeconds:
        m_Time.addSeconds(1);
        break;
    default:
        break;
    }
    return 1;
}

tINT32 ClockSimulator::onDraw(tavWidget* widget, CTAVDrawSurface* surface, tINT32 x, tINT32 y)
{
    const tUINTPTR id = widget->getId();
    if (id >= eFirstDigit && id <= eLastDigit && m_pDigits)
    {
        tavRect area;
        widget->getRect(area);
        // The digit serves directly as the region number, so the texture's regions have to run
        // from 0 to 9 in order.
        surface->setTexture(m_pDigits, static_cast<tINT32>(digitOf(static_cast<tUINT32>(id))));
        surface->drawRect(area);
    }
    return 1;
}
