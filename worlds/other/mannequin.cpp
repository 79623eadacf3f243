/*
 * Lets the player dress a figure: one button picks the region to work on, others its colour and
 * style, and a hint suggests a colour that suits what is worn. The table of groups is expanded
 * once into complete outfits, and a hint compares the chosen regions with these. Buttons and hints
 * both go through chooseColour, which changes the region's state, and draw reads that state to lay
 * the garments over the figure. Colour ids start at 1, which leaves 0 free to mean no demand in a
 * hint.
 */
#include "worlds/other/mannequin.h"

#include "core/helpers/tavlog.h"
#include "core/tavlib/random.h"
#include "graphics/drawsurface.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "gui/gui.h"
#include "gui/widgets.h"
#include "utils/guidesign/guidesignmanager.h"

#include <string>

namespace
{
// One group of the outfit table: region 0's colour, then the colours each of
// regions 1 to 4 may take.
struct tavOutfitGroup
{
    // A colour id, as in the palette.
    tINT32 first;
    // Index 0 holds the ids for region 1, index 3 those for region 4.
    std::vector<tINT32> choices[4];
};

// Ids 16, 17 and 18 have no palette entry, so outfits with them can match a hint but their colour
// is not suggested.
const tavOutfitGroup kGroups[] = {
    {2, {{3, 4, 5, 6}, {4, 7, 5, 8, 9, 10}, {11, 12}, {1, 13}}},
    {11, {{3, 4, 5, 6, 14, 11}, {1, 3, 11, 15, 8, 2}, {11, 1, 2}, {1, 13}}},
    {13, {{3, 4, 5}, {12, 1, 13, 16, 17, 8, 5, 15}, {11, 12}, {13}}},
    {12, {{3, 11, 4, 5}, {12, 13, 16, 17, 9, 2}, {1, 2, 11, 12}, {13}}},
    {1, {{3, 11, 4, 5}, {1, 3, 4, 18, 8}, {11, 12}, {1}}}};

// Regions whose choices a hint drops, one after another, when nothing fits.
const tINT32 kRelaxOrder[] = {2, 4, 3};
// Back to front: region 4 is painted first and region 0 last, over the others.
const tINT32 kGarmentDrawOrder[] = {4, 3, 1, 2, 0};
} // namespace

CMannequinWorld::CMannequinWorld(tINT32 world)
    : CMatrixGameEngineWorld(world), m_pFigure(nullptr), m_pButton(nullptr), m_FigureRect{0, 0, 0, 0},
      m_iCurrentRegion(0), m_pStyles{nullptr, nullptr}
{
    buildOutfits();
    // The engine's colour constants exist by now.
    m_Palette = {{{1, "Black", tavColorRGB::Black},
                  {2, "Navy", tavColorRGB(0.0f, 0.0f, 0.5f)},
                  {3, "White", tavColorRGB::White},
                  {4, "Blue", tavColorRGB::Blue},
                  {5, "Yellow", tavColorRGB::Yellow},
                  {6, "Pink", tavColorRGB(1.0f, 0.78f, 0.8f)},
                  {7, "Gold", tavColorRGB(1.0f, 0.48f, 0.0f)},
                  {8, "Burgundy", tavColorRGB(0.5f, 0.0f, 0.125f)},
                  {9, "Red", tavColorRGB::Red},
                  {10, "Purple", tavColorRGB(0.5f, 0.0f, 0.5f)},
                  {11, "Gray", tavColorRGB(0.8f, 0.8f, 0.8f)},
                  {12, "Tan", tavColorRGB(0.82f, 0.705f, 0.55f)},
                  {13, "Brown", tavColorRGB(0.65f, 0.16f, 0.16f)},
                  {14, "Lavender", tavColorRGB(0.9f, 0.9f, 0.98f)},
                  {15, "Green", tavColorRGB::Green}}};
    if (m_pDesign)
    {
        m_pFigure = dynamic_cast<CTAVTexture*>(m_pDesign->getAssetData(1));
        m_pButton = dynamic_cast<CTAVTexture*>(m_pDesign->getAssetData(2));
    }
    // Loads game/style0 and game/style1, indexed by a region's style.
    for (tINT32 style = 0; style < 2; ++style)
        m_pStyles[style] =
            CTAVTextureManager::get()->loadTextureForScenario("game/style" + std::to_string(style));
    // The first screen is the play screen, in the place of the game screen.
    GUIDesignScreen* screen = m_pDesign ? m_pDesign->getScreen(0) : nullptr;
    if (screen)
    {
        tavWidget* root = screen->getFrame();
        root->setCallbackHandler(this, 1);
        // Slot 2 is where the game screen's root belongs, so the playing state shows this frame
        // instead.
        m_pScreenRoots[2] = root;
        if (tavWidget* figure = root->findChildByName("mannequin"))
            figure->getRect(m_FigureRect);
    }
    // Comes last, when the palette, textures and screen root are in place.
    setState(eStatePlaying, 0);
}

// Lists each combination a group allows. The first group gives 4 * 6 * 2 * 2 = 96 outfits, and all
// five together 496.
void CMannequinWorld::buildOutfits()
{
    for (const tavOutfitGroup& group : kGroups)
        for (tINT32 a : group.choices[0])
            for (tINT32 b : group.choices[1])
                for (tINT32 c : group.choices[2])
                    for (tINT32 d : group.choices[3])
                        m_Outfits.push_back({group.first, a, b, c, d});
}

tINT32 CMannequinWorld::isColourAllowed(tINT32 region, tINT32 colourId)
{
    // Colours above 6 are neither drawn as buttons by onDraw nor accepted by chooseColour.
    return colourId <= 6 ? 1 : 0;
}

const tavNamedColour* CMannequinWorld::findPaletteColour(tINT32 colourId) const
{
    for (const tavNamedColour& entry : m_Palette)
    {
        if (entry.id == colourId)
            return &entry;
    }
    return nullptr;
}

// As a colour button does: the region's own colour again takes the garment
// off, any other puts it on in that colour.
void CMannequinWorld::chooseColour(tINT32 colourId)
{
    if (!isColourAllowed(m_iCurrentRegion, colourId))
    {
        tavMessage(tavLogGet(), "Shouldn't happen because region should be disabled");
        return;
    }
    const tavNamedColour* entry = findPaletteColour(colourId);
    if (!entry)
        return;
    const tavColorRGBA colour(entry->colour);
    Region& region = m_Regions[m_iCurrentRegion];
    // Compares the colour itself, not the id. Taking a garment off clears only the flag, so the
    // old id stays behind and colourId means something only while chosen is set.
    if (region.chosen && region.colour == colour)
    {
        region.chosen = 0;
        return;
    }
    region.colourId = colourId;
    region.colour = colour;
    region.chosen = 1;
}

// Outfits whose chosen colours all match give their colour for the current
// region. Colours without a palette entry are never offered.
std::vector<tINT32> CMannequinWorld::hintCandidates(tINT32* relaxedCount) const
{
    tOutfit pattern;
    // A region that is not worn demands nothing. With only region 0 worn in colour 2 and region 1
    // current, the 96 outfits of the first group match and offer 3, 4, 5 and 6.
    for (tINT32 k = 0; k < kRegions; ++k)
        pattern[k] = m_Regions[k].chosen ? m_Regions[k].colourId : 0;
    // The current region's own colour must not narrow the search for its replacement.
    pattern[m_iCurrentRegion] = 0;
    for (tINT32 relaxed = 0;; ++relaxed)
    {
        std::vector<tINT32> candidates;
        for (const tOutfit& outfit : m_Outfits)
        {
            bool matches = true;
            for (tINT32 k = 0; k < kRegions && matches; ++k)
                matches = pattern[k] == 0 || pattern[k] == outfit[k];
            if (matches && findPaletteColour(outfit[m_iCurrentRegion]))
                candidates.push_back(outfit[m_iCurrentRegion]);
        }
        if (relaxedCount)
            *relaxedCount = relaxed;
        // The test for 3 also guards the table below, which has three entries. Regions 0 and 1 are
        // not in it, so their demands hold to the end and the list can still come back empty.
        if (!candidates.empty() || relaxed == 3)
            return candidates;
        pattern[kRelaxOrder[relaxed]] = 0;
    }
}

void CMannequinWorld::hint()
{
    tINT32 relaxed = 0;
    const std::vector<tINT32> candidates = hintCandidates(&relaxed);
    if (candidates.empty())
        return;
    // The upper bound is exclusive, so the index stays inside the list. An empty list has returned
    // above.
    const tINT32 colourId = candidates[tavRandomRange(0, static_cast<tINT32>(candidates.size()))];
    chooseColour(colourId);
    // The lookup cannot be null here, since hintCandidates keeps only colours with a palette
    // entry.
    tavMessage(tavLogGet(), "Try %s", findPaletteColour(colourId)->name);
    for (tINT32 i = 0; i < relaxed; ++i)
    {
        const tINT32 region = kRelaxOrder[i];
        // Names the worn regions whose colours had to be ignored to find a match. With two drops
        // these can be regions 2 and 4. The current region is passed over because its colour was
        // not part of the search.
        if (region != m_iCurrentRegion && m_Regions[region].chosen)
            tavMessage(tavLogGet(), "But remove %d", region);
    }
}

tINT32 CMannequinWorld::onActivated(tavWidget* widget)
{
    const tINT32 id = static_cast<tINT32>(widget->getId());
    Region& region = m_Regions[m_iCurrentRegion];
    // Ids are sorted by range, and the colour buttons run up to eHint. The first of them stands
    // for colour id 1, hence the added 1.
    if (id >= eFirstRegionButton && id < eFirstRegionButton + kRegions)
        m_iCurrentRegion = id - eFirstRegionButton;
    else if (id >= eFirstColourButton && id < eHint)
        chooseColour(id - eFirstColourButton + 1);
    else if (id == eHint)
        hint();
    else if (id >= ePreviousStyle && id <= eLastStyle)
        region.style = (region.style + (id == ePreviousStyle ? -1 : 1) + 2) % 2;
    return 1;
}

void CMannequinWorld::drawRegionTexture(CTAVDrawSurface* surface, CTAVTexture* texture, tINT32 region,
                                        const tavRect& rect, const tavColorRGBA& colour)
{
    if (!texture)
        return;
    surface->setColor(colour);
    surface->setTexture(texture, region);
    surface->drawRect(rect);
}

// Fills in the widgets whose look depends on the state: colour buttons are tinted with their
// palette colour, and the preview shows the current region's garment untinted in its selected
// style.
tINT32 CMannequinWorld::onDraw(tavWidget* widget, CTAVDrawSurface* surface, tINT32 x, tINT32 y)
{
    const tINT32 id = static_cast<tINT32>(widget->getId());
    tavRect rect;
    if (id >= eFirstColourButton && id < eHint)
    {
        const tINT32 colourId = id - eFirstColourButton + 1;
        const tavNamedColour* entry = findPaletteColour(colourId);
        if (entry && isColourAllowed(m_iCurrentRegion, colourId))
        {
            widget->getRect(rect);
            drawRegionTexture(surface, m_pButton, 0, rect, tavColorRGBA(entry->colour));
        }
    }
    else if (id == ePreview)
    {
        widget->getRect(rect);
        // Garment k lies in region k + 1 of a style texture, here as in draw.
        drawRegionTexture(surface, m_pStyles[m_Regions[m_iCurrentRegion].style], m_iCurrentRegion + 1, rect,
                          tavColorRGBA::White);
    }
    return 1;
}

// Paints in layers: the interface, the bare figure, the garments, then the pointer on top.
void CMannequinWorld::draw()
{
    CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    surface->resetClipRect();
    CTAVGUI* gui = CTAVGUI::get();
    gui->drawRoot();
    drawRegionTexture(surface, m_pFigure, 0, m_FigureRect, tavColorRGBA::White);
    for (tINT32 k : kGarmentDrawOrder)
    {
        const Region& region = m_Regions[k];
        if (region.chosen)
            drawRegionTexture(surface, m_pStyles[region.style], k + 1, m_FigureRect, region.colour);
    }
    gui->drawPointer(0);
}
