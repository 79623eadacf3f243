/*
 * Loads a picture design, draws it as a sample and a copy, and turns presses into fills until the
 * two match. init runs loadPicture, which fetches both screens first because the swatches, offsets
 * and region colours are read from them. The region index ties the data together: child r of the
 * picture screen goes with entry r of m_RegionColours, and that child's id is the index of its
 * target colour in m_Palette. updateGame passes a press to fillAt, which tests the mask region by
 * region, writes m_RegionColours and ends the game once isComplete agrees.
 */
#include "worlds/book/ucolouringbook.h"

#include "audio/datasource.h"
#include "audio/soundengine.h"
#include "core/helpers/tavlog.h"
#include "core/tavlib/random.h"
#include "core/tavlib/utils.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "gui/gui.h"
#include "gui/widgets.h"
#include "input/pointerstate.h"
#include "utils/guidesign/guidesignasset.h"
#include "utils/guidesign/guidesignmanager.h"

#include <string>

namespace
{
// Both are child indices in the controls screen, as is kFirstSwatchChild, so the order of the
// children in the design file matters to this code.
const tINT32 kSampleMarkerChild = 2;
const tINT32 kCopyMarkerChild = 3;
// The design's second asset holds the atlas's mask.
const tUINT32 kMaskAsset = 1;

// Null passes through at each step, so a design that failed to load gives null screens, which the
// callers test for.
tavWidget* screenFrame(GUIDesign* design, tUINT32 index)
{
    GUIDesignScreen* screen = design ? design->getScreen(index) : nullptr;
    return screen ? screen->getFrame() : nullptr;
}

std::string splashName(tINT32 i)
{
    std::string name;
    tavSprintf(name, "splat%d", i);
    return name;
}

tavPoint2i childPosition(tavWidget* parent, tINT32 index)
{
    tavPoint2i position;
    if (tavWidget* child = parent ? parent->getChild(index) : nullptr)
        child->getPosition(position);
    return position;
}

tavRect moved(const tavRect& rect, const tavPoint2i& by)
{
    return tavRect{rect.left + by.x, rect.right + by.x, rect.top + by.y, rect.bottom + by.y};
}

// Each edge halved toward zero: the sample is the copy at half size.
tavRect halved(const tavRect& rect)
{
    return tavRect{rect.left / 2, rect.right / 2, rect.top / 2, rect.bottom / 2};
}

const tavGUIStaticImage* asImage(const tavWidget* widget)
{
    return widget && widget->getType() == eWidgetStaticImage ? static_cast<const tavGUIStaticImage*>(widget) : nullptr;
}

// The pixel rectangle of the image's region in its texture; false when the
// image has no texture or no such region.
bool regionPixelRect(const tavGUIStaticImage* image, tavRect& out)
{
    CTAVTexture* texture = image ? image->getTexture() : nullptr;
    if (!texture || image->getRegion() < 0 || static_cast<tUINT32>(image->getRegion()) >= texture->getNumRegions())
        return false;
    out = texture->getRegionPixelRect(static_cast<tUINT32>(image->getRegion()));
    return true;
}
} // namespace

Reward_World_ColouringBook::Reward_World_ColouringBook(tINT32 pictureNumber) : m_iPictureNumber(pictureNumber) {}

Reward_World_ColouringBook::~Reward_World_ColouringBook()
{
    delete m_pImageTexture;
    delete m_pSwatchTexture;
    // The body is built from the mask, so it is dropped first; readMask keeps the same order.
    m_pMaskBody.reset();
    m_pMask.reset();
    delete m_pPictureDesign;
}

void Reward_World_ColouringBook::init()
{
    MicroGameBase::init();
    loadPicture(m_iPictureNumber);
    CTAVTextureManager* textures = CTAVTextureManager::get();
    m_pSwatchTexture = textures->loadTexture("game/swab", nullptr);
    m_pImageTexture = textures->loadTexture("game/image", nullptr);
    CTAVAudioEngine* audio = CTAVAudioEngine::get();
    for (tINT32 i = 0; i < kSplashes; ++i)
    {
        m_pSplashes[i] = audio->loadSample("game/" + splashName(i), 0);
        if (m_pSplashes[i])
            m_pSplashes[i]->setNormalizationGroupByName("sound");
    }
    // Set last, so drawGame shows the idle screen and updateGame ignores presses until everything
    // above has been loaded.
    m_iMode = 1;
}

void Reward_World_ColouringBook::loadPicture(tINT32 number)
{
    m_iLoadedPicture = number;
    std::string name;
    tavSprintf(name, "game/colimg%d", number);
    delete m_pPictureDesign;
    m_pPictureDesign = loadGUIDesign(name.c_str());
    if (!m_pPictureDesign)
        TAV_LOG(eLogWarn, "The picture \"%s\" did not load; there is nothing to colour", name.c_str());
    m_pPictureScreen = screenFrame(m_pPictureDesign, 0);
    m_pControlsScreen = screenFrame(m_pPictureDesign, 1);

    m_pGameScreen = m_pControlsScreen;
    if (m_pControlsScreen)
    {
        CTAVGUI::get()->setRoot(m_pControlsScreen);
        m_pControlsScreen->setCallbackHandler(this, 1);
    }
    readSwatches();
    m_SampleOffset = childPosition(m_pControlsScreen, kSampleMarkerChild);
    m_CopyOffset = childPosition(m_pControlsScreen, kCopyMarkerChild);
    // One entry for each child of the picture screen, white at first. Drawing uses getRegionWidget
    // without a null check for indices below getRegionCount and relies on this match; a failed
    // load gives a count of 0.
    m_RegionColours.assign(m_pPictureScreen ? m_pPictureScreen->getChildCount() : 0, tavColorRGB::White);
    readMask();
}

void Reward_World_ColouringBook::readSwatches()
{
    for (tavColorRGB& colour : m_Palette)
        colour = tavColorRGB::White;
    m_iSwatchCount = 0;
    // The row ends at the first missing child or at 12 swatches, and unused palette entries stay
    // white. A swatch widget's id is itself the packed colour.
    while (m_iSwatchCount < kPaletteSize && getSwatch(m_iSwatchCount))
    {
        m_Palette[m_iSwatchCount].setPacked(static_cast<tUINT32>(getSwatch(m_iSwatchCount)->getId()));
        ++m_iSwatchCount;
    }
    m_iSelectedSwatch = 0;
}

// A picture without its mask is a bad file, not a broken program: it shows,
// and no tap fills anything.
void Reward_World_ColouringBook::readMask()
{
    m_pMaskBody.reset();
    m_pMask.reset();
    const CTAVGUIBinaryData* data =
        m_pPictureDesign ? dynamic_cast<const CTAVGUIBinaryData*>(m_pPictureDesign->getAssetData(kMaskAsset)) : nullptr;
    if (!data || !data->getBytes())
    {
        TAV_LOG(eLogWarn, "The picture \"game/colimg%d\" has no mask; taps fill nothing", m_iLoadedPicture);
        // An empty mask stands in, so the code below and fillAt need no separate case for a
        // missing one.
        m_pMask.reset(new tavCollisionBitmask(nullptr, 0));
    }
    else
        m_pMask.reset(new tavCollisionBitmask(data->getBytes(), data->getSize()));
    // Region rectangles are pixels of the atlas and are applied to the mask unchanged, so the two
    // sizes should agree. Only the first region's texture is compared, and a mismatch is logged
    // without stopping the load.
    const tavGUIStaticImage* first = asImage(getRegionWidget(0));
    const CTAVTexture* atlas = first ? first->getTexture() : nullptr;
    if (atlas && (atlas->getWidth() != m_pMask->getWidth() || atlas->getHeight() != m_pMask->getHeight()))
        TAV_LOG(eLogWarn, "The mask of \"game/colimg%d\" is %ux%u, its picture %ux%u; taps outside the mask fill nothing",
                m_iLoadedPicture, m_pMask->getWidth(), m_pMask->getHeight(), atlas->getWidth(), atlas->getHeight());
    m_pMaskBody.reset(new tavCollisionBodyPixmap2i(*m_pMask));
}

tavWidget* Reward_World_ColouringBook::getSwatch(tINT32 swatch) const
{
    return m_pControlsScreen ? m_pControlsScreen->getChild(kFirstSwatchChild + swatch) : nullptr;
}

tavWidget* Reward_World_ColouringBook::getRegionWidget(tINT32 region) const
{
    return m_pPictureScreen ? m_pPictureScreen->getChild(region) : nullptr;
}

tavColorRGB Reward_World_ColouringBook::getTargetColour(tINT32 region) const
{
    tavWidget* widget = getRegionWidget(region);
    // A missing widget gets id 12, which is never below m_iSwatchCount, so it ends up white. With
    // 5 swatches, id 4 gives m_Palette[4] and id 5 gives white.
    const tUINTPTR id = widget ? widget->getId() : kPaletteSize;
    return id < static_cast<tUINTPTR>(m_iSwatchCount) ? m_Palette[id] : tavColorRGB::White;
}

tavRect Reward_World_ColouringBook::getCopyRect(tINT32 region) const
{
    tavRect rect;
    if (tavWidget* widget = getRegionWidget(region))
        widget->getRect(rect);
    return moved(rect, m_CopyOffset);
}

// Compares colours, not swatch numbers, so two swatches of equal colour are interchangeable, and a
// region whose target is white counts as done before any tap. With no regions the result is 1, but
// fillAt asks only after filling one.
tINT32 Reward_World_ColouringBook::isComplete() const
{
    for (tINT32 r = 0; r < getRegionCount(); ++r)
    {
        if (!(m_RegionColours[r] == getTargetColour(r)))
            return 0;
    }
    return 1;
}

void Reward_World_ColouringBook::drawGame()
{
    if (m_iMode == 0)
        drawIdle();
    else
        drawColouring();
    if (getState() == eStateHelp && getHelpScreen())
        CTAVGUI::get()->drawWidgetTree(getHelpScreen());
}

void Reward_World_ColouringBook::drawIdle()
{
    if (tavWidget* idle = screenFrame(getDesign(), 1))
        CTAVGUI::get()->drawWidgetTree(idle);
}

void Reward_World_ColouringBook::drawRegion(CTAVDrawSurface* surface, tINT32 region, const tavRect& rect,
                                            const tavColorRGB& colour) const
{
    const tavGUIStaticImage* image = asImage(getRegionWidget(region));
    if (!image || !image->getTexture())
        return;
    surface->setTexture(image->getTexture(), image->getRegion());
    surface->setColor(colour);
    surface->drawRect(rect);
}

void Reward_World_ColouringBook::drawColouring()
{
    CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    if (!surface)
        return;
    if (m_pControlsScreen)
        CTAVGUI::get()->drawWidgetTree(m_pControlsScreen);
    for (tINT32 r = 0; r < getRegionCount(); ++r)
    {
        tavRect rect;
        getRegionWidget(r)->getRect(rect);
        // Halving comes before the move, so the offset itself is not halved. For a region from x
        // 100 to 180, a sample offset of 20 and a copy offset of 300, the sample spans 70 to 110
        // and the copy 400 to 480.
        drawRegion(surface, r, moved(halved(rect), m_SampleOffset), getTargetColour(r));
        drawRegion(surface, r, moved(rect, m_CopyOffset), m_RegionColours[r]);
    }
    if (!m_pSwatchTexture)
        return;
    for (tINT32 i = 0; i < m_iSwatchCount; ++i)
    {
        tavRect rect;
        getSwatch(i)->getRect(rect);
        // Region 1 of the texture marks the selected swatch, region 0 the others; both are drawn
        // in the palette colour.
        surface->setTexture(m_pSwatchTexture, i == m_iSelectedSwatch ? 1 : 0);
        surface->setColor(m_Palette[i]);
        surface->drawRect(rect);
    }
}

void Reward_World_ColouringBook::updateGame(tFLOAT32 dt)
{
    if (m_iMode != 1 || !tavPointerState.m_bLeftPressed)
        return;
    const tavPoint2i pointer{tavPointerState.m_iX, tavPointerState.m_iY};
    // There is no break, so where swatches overlap the last one wins. The choice is made before
    // fillAt, so a fill from the same press uses the new colour.
    for (tINT32 i = 0; i < m_iSwatchCount; ++i)
    {
        if (getSwatch(i)->containsPoint(pointer))
            m_iSelectedSwatch = i;
    }
    fillAt(pointer.x, pointer.y);
}

void Reward_World_ColouringBook::fillAt(tINT32 x, tINT32 y)
{
    if (!m_pMaskBody)
        return;
    tavCollisionBodyPoint2i point(x, y);
    for (tINT32 r = 0; r < getRegionCount(); ++r)
    {
        tavRect source;
        if (!regionPixelRect(asImage(getRegionWidget(r)), source))
            continue;
        // One body serves all regions: m_Bounds places it over the copy on the screen, and
        // m_Source picks the part of the mask to test. Both must be set before collide. The loop
        // goes on after a hit, so overlapping regions can all be filled by one tap.
        m_pMaskBody->m_Bounds = getCopyRect(r);
        m_pMaskBody->m_Source = source;
        if (point.collide(*m_pMaskBody) == 0)
            continue;
        m_RegionColours[r] = m_Palette[m_iSelectedSwatch];
        playSplash(tavRandomInt(kSplashes));
        if (isComplete())
            endMicroGame();
    }
}

// Played by the name it was loaded under, at the origin.
void Reward_World_ColouringBook::playSplash(tINT32 i) const
{
    if (m_pSplashes[i])
        CTAVAudioEngine::get()->playSampleByName(splashName(i).c_str());
}
