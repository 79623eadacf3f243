// World 9: dress a mannequin. The player picks one of five garment regions,
// then a colour; each region has two styles. A hint picks a colour for the
// current region from a table of outfits that go together.
#pragma once

#include "app/matrixgameengineworld.h"
#include "core/tavlib/mathutils.h"
#include "graphics/gfx_colors.h"

#include <array>
#include <vector>

class CTAVTexture;

struct tavNamedColour
{
    tINT32 id;
    const char* name;
    tavColorRGB colour;
};

class CMannequinWorld : public CMatrixGameEngineWorld
{
public:
    static const tINT32 kRegions = 5;
    enum
    {
        eFirstRegionButton = 100,
        eFirstColourButton = 200,
        eHint = 300,
        ePreviousStyle = 400,
        eLastStyle = 409,
        ePreview = 410
    };
    typedef std::array<tINT32, kRegions> tOutfit;

    struct Region
    {
        tINT32 chosen = 0;
        tavColorRGBA colour = tavColorRGBA::White;
        tINT32 colourId = 0;
        tINT32 style = 0;
    };

    explicit CMannequinWorld(tINT32 world);

    void draw() override;
    tINT32 onActivated(tavWidget* widget) override;
    tINT32 onDraw(tavWidget* widget, CTAVDrawSurface* surface, tINT32 x, tINT32 y) override;

    static tINT32 isColourAllowed(tINT32 region, tINT32 colourId);
    // The palette entry of the id, or null for an id without one.
    const tavNamedColour* findPaletteColour(tINT32 colourId) const;

    const std::vector<tOutfit>& getOutfits() const { return m_Outfits; }
    const Region& getRegion(tINT32 region) const { return m_Regions[region]; }
    tINT32 getCurrentRegion() const { return m_iCurrentRegion; }
    const tavRect& getFigureRect() const { return m_FigureRect; }
    // The colour ids a hint would pick from now, duplicates kept; empty when
    // even the relaxed choices match no outfit.
    std::vector<tINT32> hintCandidates(tINT32* relaxedCount = nullptr) const;

private:
    void buildOutfits();
    void chooseColour(tINT32 colourId);
    void hint();
    void drawRegionTexture(CTAVDrawSurface* surface, CTAVTexture* texture, tINT32 region, const tavRect& rect,
                           const tavColorRGBA& colour);

    CTAVTexture* m_pFigure;
    CTAVTexture* m_pButton;
    tavRect m_FigureRect;
    tINT32 m_iCurrentRegion;
    CTAVTexture* m_pStyles[2];
    std::vector<tOutfit> m_Outfits;
    Region m_Regions[kRegions];
    std::array<tavNamedColour, 15> m_Palette;
};
