/*
 * Runs the picture editor: entering the playing state restarts the picture, each update then adds
 * iterations until the picture is complete, and each draw paints the tiles that are new. Painted
 * tiles are kept by capturing the frame into a texture, which is drawn back on the next frame, so
 * old tiles are not drawn again one by one. The painted count ties the two halves together:
 * setting it to 0 makes the next draw start from the background and paint the entries from the
 * first on. Pressing a panel opens its items, which live until the pointer button is let go.
 */
#include "worlds/other/ifsworld.h"

#include "core/crc/crc32.h"
#include "core/gamecode/gametimer.h"
#include "core/helpers/tavlog.h"
#include "core/tavlib/utils.h"
#include "core/time/hightimer.h"
#include "domains/graphics/surface/imagedata.h"
#include "filesystem/file.h"
#include "graphics/drawsurface.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/gfx_font.h"
#include "graphics/gfx_font_manager.h"
#include "graphics/graphics.h"
#include "graphics/texture_manager.h"
#include "gui/gui.h"
#include "input/inputmanager.h"
#include "input/pointerstate.h"
#include "utils/guidesign/guidesignmanager.h"
#include "worlds/other/ifs_panels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
CIFSWorld* s_pWorld = nullptr;

const char* const kPanelItems[CIFSWorld::kPanels] = {"rule", "image", "chance", "step", "tx",
                                                     "ty", "angle", "scale", "alpha", "menu"};
const tUINT32 kFixedCount = 12;
// Frames that grow without a fit between two fits, outside the fixed count mode, so a fit falls on
// every seventh growing frame.
const tINT32 kFitEvery = 6;
const tFLOAT32 kRefitShrink = 0.8f;
const tFLOAT32 kSlowBudget = 1.5f;
const tFLOAT64 kSeedScale = 473247264.0;
// Two to the power of 32, the number of different seeds.
const tFLOAT64 kSeedSpan = 4294967296.0;
// A timer that never advances must not hold a frame for ever.
const tUINT32 kMostTimedIterations = 4096;
const tINT32 kPanelFontSize = 12;
const tavInputKeyCode kImageKeys[] = {'1', '2', '3', '4'};

template <typename T> void deleteAndClear(T*& pointer)
{
    delete pointer;
    pointer = nullptr;
}
} // namespace

const char* const CIFSWorld::kPanelFont = "ifsfont";

CIFSWorld* CIFSWorld::get()
{
    return s_pWorld;
}

CIFSWorld::CIFSWorld(tINT32 world)
    : CMatrixGameEngineWorld(world),
      m_iFileMode(eFileSave),
      m_pTileTexture(nullptr),
      m_pFace(nullptr),
      m_pBackground(nullptr),
      m_State(&m_Rules),
      m_iSeed(0),
      m_pRenderImage(nullptr),
      m_pRenderTexture(nullptr),
      m_bBusy(false),
      m_uPaintedCount(0),
      m_iFitCountdown(0),
      m_bNewEntries(false),
      m_iIterationMode(eFixedCount),
      m_uFixedCount(kFixedCount),
      m_uSetCount(1),
      m_fTimeBudget(0.0f),
      m_pTimer(CHighTimer::get()->createTimer()),
      m_iSelectedPanel(-1),
      m_pPanels{}
{
    // Set first, so that get already answers while the rest of the constructor builds the panels.
    s_pWorld = this;
    makeRenderPicture();
    if (m_pDesign)
    {
        // The design keeps these two textures, and the destructor leaves them alone. An asset of
        // another type gives null through the cast.
        m_pFace = dynamic_cast<CTAVTexture*>(m_pDesign->findAssetData("ifsface"));
        m_pBackground = dynamic_cast<CTAVTexture*>(m_pDesign->findAssetData("background"));
    }
    CTAVFontManager* fonts = CTAVFontManager::get();
    // The font is registered by name and outlives this world, so a later world finds it loaded.
    if (!fonts->findFont(kPanelFont))
    {
        tavFontDescriptor descriptor(kPanelFontSize, tavFontDescriptor::eRegionedTexture);
        fonts->loadFont(kPanelFont, "game/panelfont", &descriptor);
    }
    newSeed();
    // The picture first grows when the game screen shows: the rules, the
    // tile texture and the view must all be there before.
    setIterationTime(CGameTimer::get()->getMinStep() * 0.5f);
    m_pTileTexture = CTAVTextureManager::get()->loadTextureByName("game/tile", nullptr);
    makePanels();
    tavMakeStartingIFSRules(m_Rules);
}

CIFSWorld::~CIFSWorld()
{
    // The open items go before the panels that built them.
    deletePanelItems();
    for (CSubFaceHandler*& panel : m_pPanels)
        deleteAndClear(panel);
    deleteAndClear(m_pRenderTexture);
    deleteAndClear(m_pRenderImage);
    deleteAndClear(m_pTileTexture);
    deleteAndClear(m_pTimer);
    // A newer world may have taken the pointer over already, and then it must stay.
    if (s_pWorld == this)
        s_pWorld = nullptr;
}

void CIFSWorld::makeRenderPicture()
{
    // The picture is read back from the frame: the render texture is a
    // square of a power of two that holds the whole screen.
    CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    const tINT32 width = surface ? surface->getWidth() : 0;
    const tINT32 height = surface ? surface->getHeight() : 0;
    // An 800 by 600 screen gives 1024. The lower limit of 1 keeps the size above zero when there
    // is no display surface.
    const tUINT32 size = tavNextPowerOfTwo(static_cast<tUINT32>(tavMax(tavMax(width, height), 1)));
    m_pRenderImage = new tavImageData(size, size, tavImageData::eRGBA);
    if (m_pRenderImage->pPixels)
        std::memset(m_pRenderImage->pPixels, 0, static_cast<size_t>(m_pRenderImage->iStride) * size);
    m_pRenderTexture = CTAVTextureManager::get()->createTexture(m_pRenderImage, 0);
    m_ViewRect = {0, width, 0, height};
    m_PictureRect = m_ViewRect;
}

// Makes one panel for each named widget found in the design. The order of kPanelItems and the
// cases below must agree, as the index alone links a name to its class. A missing widget leaves
// its slot null, which drawPanels and onActivated skip.
void CIFSWorld::makePanels()
{
    tavWidget* root = getScreenRoot(2);
    if (!root)
    {
        TAV_LOG(eLogWarn, "The picture editor's design has no game screen");
        return;
    }
    root->setCallbackHandler(this, 1);
    tavRect rect;
    for (tINT32 i = 0; i < kPanels; i++)
    {
        tavWidget* item = root->findChildByName(kPanelItems[i]);
        if (!item)
        {
            TAV_LOG(eLogWarn, "The picture editor's design has no item \"%s\"", kPanelItems[i]);
            continue;
        }
        item->getRect(rect);
        CSubFaceHandler* panel = nullptr;
        switch (i)
        {
        case 0: panel = new CSubFaceHandlerRule(this, rect); break;
        case 1: panel = new CSubFaceHandlerRuleImage(this, rect); break;
        case 2: panel = new CSubFaceHandlerRuleChance(this, rect); break;
        case 3: panel = new CSubFaceHandlerRuleStep(this, rect); break;
        case 4: panel = new CSubFaceHandlerStepTranslateX(this, rect); break;
        case 5: panel = new CSubFaceHandlerStepTranslateY(this, rect); break;
        case 6: panel = new CSubFaceHandlerStepAngle(this, rect); break;
        case 7: panel = new CSubFaceHandlerStepScale(this, rect); break;
        case 8: panel = new CSubFaceHandlerStepAlpha(this, rect); break;
        default: panel = new CSubFaceHandlerMenu(this, rect); break;
        }
        m_pPanels[i] = panel;
        // The panel's address serves as the widget's id, which is how onActivated finds the panel
        // that was pressed.
        item->setId(reinterpret_cast<tUINTPTR>(panel));
    }
    if (tavWidget* view = root->findChildByName("viewarea"))
    {
        view->getRect(m_ViewRect);
        // Only the bottom edge is taken over: the picture keeps the full screen width and starts
        // at the top, while tiles are fitted to the smaller view area.
        m_PictureRect.bottom = m_ViewRect.bottom;
    }
}

tINT32 tavIFSSeedFromSeconds(tFLOAT64 seconds)
{
    // A modulo, not a conversion: the product outgrows an int within seconds.
    const tFLOAT64 product = std::fmod(seconds * kSeedScale, kSeedSpan);
    // The step through the unsigned type is needed because half of the range lies above the
    // largest signed value: 5 seconds give 2366236320, which ends up as -1928730976.
    return static_cast<tINT32>(static_cast<tUINT32>(std::isfinite(product) && product > 0.0 ? product : 0.0));
}

// Only stores the seed; the picture changes when restart hands it to the state.
void CIFSWorld::newSeed()
{
    m_iSeed = tavIFSSeedFromSeconds(CHighTimer::get()->getElapsed());
}

void CIFSWorld::setIterationCount(tUINT32 count)
{
    m_iIterationMode = eSetCount;
    m_uSetCount = count;
}

void CIFSWorld::setIterationTime(tFLOAT32 seconds)
{
    m_iIterationMode = eTimeBudget;
    m_fTimeBudget = seconds;
}

void CIFSWorld::runIterations()
{
    // Arms the closing step in growPicture, which clears this flag again when the picture is
    // complete.
    m_bBusy = true;
    switch (m_iIterationMode)
    {
    case eFixedCount:
        for (tUINT32 i = 0; i < m_uFixedCount; i++)
            m_State.iterate();
        break;
    case eSetCount:
        for (tUINT32 i = 0; i < m_uSetCount; i++)
            m_State.iterate();
        break;
    default:
    {
        // The clock is read after an iteration, so even a budget of 0 runs one, and a slow
        // iteration can overrun the budget.
        m_pTimer->reset();
        tUINT32 count = 0;
        do
            m_State.iterate();
        while (m_pTimer->getElapsed() <= m_fTimeBudget && ++count < kMostTimedIterations);
        break;
    }
    }
    m_bNewEntries = true;
}

// The limit is tested between runs, so a run may end above it. A picture without entries counts as
// faded, so when the first run adds nothing, growth stops until the next restart.
bool CIFSWorld::keepIterating() const
{
    return m_State.getEntryCount() < m_Rules.m_uStateLimit && !m_State.allEntriesFaded();
}

void CIFSWorld::refit()
{
    // A new extent moves every tile: the whole picture is painted again,
    // also when no iteration added anything since.
    if (m_State.fit(m_ViewRect))
    {
        m_uPaintedCount = 0;
        m_bNewEntries = true;
    }
}

// Starts the picture over with the current seed and rules. The entries must be cleared before the
// mapping, which then only makes sure the extent covers at least -128 to 128. The extent is not
// reset here, so one left wider by the last picture stays in use. The closing refit gives the
// first tiles their pixels before keepIterating judges their size.
void CIFSWorld::restart()
{
    m_uPaintedCount = 0;
    m_iFitCountdown = 0;
    m_State.reset(m_iSeed);
    m_State.mapToView(m_ViewRect, -128.0f, 128.0f);
    runIterations();
    refit();
}

bool CIFSWorld::serialize(CTAVFile& file)
{
    // The seed travels with the rules because the draws that pick them start from it.
    return tavSerializeIFSRuleFile(file, m_Rules, m_iSeed);
}

void CIFSWorld::setState(tINT32 state, tINT32 parameter)
{
    CMatrixGameEngineWorld::setState(state, parameter);
    if (state != eStatePlaying)
        return;
    // This also clears the extent, so it has to come before restart sets the starting one.
    m_State.setTexture(m_pTileTexture);
    restart();
}

void CIFSWorld::handleKeys()
{
    CTAVInputManager* input = CTAVInputManager::get();
    if (input->wasKeyPressed(' '))
    {
        newSeed();
        restart();
    }
    for (tUINT32 image = 0; image < 4; image++)
    {
        if (input->wasKeyPressed(kImageKeys[image]))
        {
            m_Rules.setImageOfAllRules(image);
            // Leaves before the letter keys, so these are not looked at in the same frame. The
            // picture is not restarted here.
            return;
        }
    }
    // Switches between the fixed count and half a minimum frame step of time, and lets the current
    // picture grow on.
    if (input->wasKeyPressed('A'))
    {
        if (m_iIterationMode != eFixedCount)
            m_iIterationMode = eFixedCount;
        else
            setIterationTime(CGameTimer::get()->getMinStep() * 0.5f);
    }
    else if (input->wasKeyPressed('G'))
    {
        // Switches between one iteration a frame and a long time budget, and starts over so the
        // growth can be watched from its beginning.
        if (m_iIterationMode == eSetCount)
            setIterationTime(kSlowBudget);
        else
            setIterationCount(1);
        restart();
    }
}

void CIFSWorld::growPicture()
{
    if (keepIterating())
    {
        runIterations();
        // The fixed count mode fits on each growing frame; the other modes count down, since a
        // changed extent costs a full repaint.
        if (m_iIterationMode == eFixedCount || m_iFitCountdown <= 0)
        {
            refit();
            m_iFitCountdown = kFitEvery;
        }
        else
            m_iFitCountdown--;
    }
    // Once, on the frame the picture completes: fitted again to its bounds.
    if (m_bBusy && !keepIterating())
    {
        m_bBusy = false;
        tFLOAT32 lo, hi;
        m_State.computeBounds(lo, hi);
        // Mapping can widen an extent but not tighten it, so a loose one is cleared first. With an
        // extent of -192 to 192 and bounds of -100 to 100, 100 is below 153.6, and the new fit
        // gives -150 to 150.
        if (lo < kRefitShrink * m_State.getExtentMin() || hi < kRefitShrink * m_State.getExtentMax())
            m_State.resetExtent();
        refit();
    }
}

void CIFSWorld::updatePanelItems(tFLOAT32 dt)
{
    if (m_iSelectedPanel < 0)
        return;
    if (tavPointerState.m_bLeftHeld)
    {
        for (CSubFace* item : m_PanelItems)
            item->update(dt);
        return;
    }
    // The items are all told of the release before any is deleted.
    for (CSubFace* item : m_PanelItems)
        item->release();
    deletePanelItems();
}

void CIFSWorld::deletePanelItems()
{
    for (CSubFace* item : m_PanelItems)
        delete item;
    m_PanelItems.clear();
    // With no panel selected, onActivated accepts presses again.
    m_iSelectedPanel = -1;
}

void CIFSWorld::update(tFLOAT32 dt)
{
    CMatrixGameEngineWorld::update(dt);
    if (getState() != eStatePlaying)
        return;
    handleKeys();
    growPicture();
    updatePanelItems(dt);
}

void CIFSWorld::drawPicture()
{
    CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    surface->setColor(tavColorRGBA::White);
    if (m_uPaintedCount > 0)
    {
        const tFLOAT32 size = static_cast<tFLOAT32>(m_pRenderImage->iWidth);
        // The frame is read from its bottom row up: the screen's top row
        // lies as far down the texture as the texture is taller than the screen.
        const tFLOAT32 below = size - static_cast<tFLOAT32>(surface->getHeight());
        surface->setTexture(m_pRenderTexture, 0);
        surface->setTextureUV(m_PictureRect.left / size, (below + m_PictureRect.top) / size,
                              m_PictureRect.right / size, (below + m_PictureRect.bottom) / size);
        surface->drawRect(m_PictureRect);
    }
    else
    {
        surface->setTexture(m_pBackground, 0);
        surface->drawRect(0, 0, surface->getWidth(), surface->getHeight());
        tavMessage(tavLogGet(), "Fresh screen...");
    }
    if (m_bNewEntries && m_uPaintedCount != m_State.getEntryCount())
    {
        // The new tiles go over the old picture and are captured before drawPanels runs, so the
        // panels do not end up in the kept picture.
        m_State.drawEntries(surface, m_uPaintedCount);
        m_uPaintedCount = m_State.getEntryCount();
        CTAVGraphicsEngine::get()->captureFrame(m_pRenderTexture);
        m_bNewEntries = false;
    }
    CTAVGraphicsEngine::get()->flushBatches();
}

void CIFSWorld::drawPanels()
{
    CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    const tavColorRGBA grey(0.5f, 0.5f, 0.5f, 0.5f);
    for (tINT32 i = 0; i < kPanels; i++)
    {
        if (!m_pPanels[i])
            continue;
        // While a panel's items are open, the other panels are greyed.
        m_pPanels[i]->setTint(m_iSelectedPanel < 0 || m_iSelectedPanel == i ? tavColorRGBA::White : grey);
        m_pPanels[i]->draw(surface);
    }
    if (m_iSelectedPanel < 0)
        return;
    surface->setTexture(m_pFace, 1);
    for (CSubFace* item : m_PanelItems)
        item->draw(surface);
}

void CIFSWorld::draw()
{
    if (getState() == eStatePlaying)
    {
        drawPicture();
        drawPanels();
    }
    CMatrixGameEngineWorld::draw();
    CTAVGUI::get()->drawPointer(0);
}

tINT32 CIFSWorld::onActivated(tavWidget* widget)
{
    CMatrixGameEngineWorld::onActivated(widget);
    // Presses are swallowed while a panel's items are open, so a second set cannot be built on
    // top.
    if (getState() != eStatePlaying || m_iSelectedPanel >= 0)
        return 1;
    const tUINTPTR id = widget->getId();
    for (tINT32 i = 0; i < kPanels; i++)
    {
        if (!m_pPanels[i] || id != reinterpret_cast<tUINTPTR>(m_pPanels[i]))
            continue;
        m_pPanels[i]->build(m_PanelItems);
        // A panel that builds no items acts as a plain button and is not selected.
        if (!m_PanelItems.empty())
            m_iSelectedPanel = i;
    }
    if (id == tavCRC32("viewarea"))
    {
        newSeed();
        restart();
    }
    return 1;
}

bool CIFSWorld::saveSlot(tINT32 slot)
{
    std::string path;
    tavSprintf(path, "card/slot%d", slot);
    CTAVFile file(path, "rw");
    if (!file.open())
        return false;
    const bool written = serialize(file);
    // Closing comes first in the expression so that it also happens after a failed write.
    return file.close() && written;
}

bool CIFSWorld::loadFile(const char* format, tINT32 slot)
{
    std::string path;
    tavSprintf(path, format, slot);
    CTAVFile file(path, "r");
    if (!file.open())
        return false;
    // A damaged file leaves the rule set as it was.
    const bool read = serialize(file);
    file.close();
    return read;
}

void CIFSWorld::onSubScreenWidget(tavWidget* widget)
{
    const tUINTPTR id = widget->getId();
    // Id 103 is slot 3. Ids can also be addresses, so the range is tested on the full width before
    // the cast.
    if (id >= static_cast<tUINTPTR>(kFirstSlotId) && id < static_cast<tUINTPTR>(kFirstSlotId + 10))
    {
        const tINT32 slot = static_cast<tINT32>(id) - kFirstSlotId;
        if (m_iFileMode == eFileSave)
            saveSlot(slot);
        else
            loadFile(m_iFileMode == eFileExample ? "card/demo%d" : "card/slot%d", slot);
    }
    // Closing shows the game screen again, which restarts the picture.
    closeSubScreen();
}
