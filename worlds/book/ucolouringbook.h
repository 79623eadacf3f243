// The colouring book of the picture book: a picture made of separate
// regions is shown twice, a small coloured sample and a large white copy.
// The player picks a colour from a row of swatches and taps regions of the
// copy to fill them; a 1-bit mask of the picture's atlas decides, pixel by
// pixel, which regions lie under the tap. When every region of the copy has
// the colour of the sample, the game ends.
#pragma once

#include "collision/collisionbody.h"
#include "graphics/gfx_colors.h"
#include "worlds/book/microgame.h"

#include <memory>
#include <vector>

class CAudioDataSource;
class CTAVDrawSurface;
class CTAVTexture;

class Reward_World_ColouringBook : public MicroGameBase
{
public:
    static const tINT32 kPaletteSize = 12;
    static const tINT32 kFirstSwatchChild = 6;
    static const tINT32 kSplashes = 5;

    explicit Reward_World_ColouringBook(tINT32 pictureNumber);
    ~Reward_World_ColouringBook() override;

    void init() override;
    void drawGame() override;
    void updateGame(tFLOAT32 dt) override;
    // Before a picture is loaded: the second screen of "game/design".
    virtual void drawIdle();
    virtual void drawColouring();

    // Every region has the palette colour of its id.
    tINT32 isComplete() const;

    tINT32 getMode() const { return m_iMode; }
    tINT32 getSwatchCount() const { return m_iSwatchCount; }
    tINT32 getSelectedSwatch() const { return m_iSelectedSwatch; }
    const tavColorRGB& getPaletteColour(tINT32 swatch) const { return m_Palette[swatch]; }
    tINT32 getRegionCount() const { return static_cast<tINT32>(m_RegionColours.size()); }
    const tavColorRGB& getRegionColour(tINT32 region) const { return m_RegionColours[region]; }
    // The colour the sample shows for the region: its id's palette colour,
    // white for an id past the swatches.
    tavColorRGB getTargetColour(tINT32 region) const;
    // The region's place on the screen in the copy.
    tavRect getCopyRect(tINT32 region) const;
    tavWidget* getSwatch(tINT32 swatch) const;
    // The picture's widget of the region: its place, picture and colour id.
    tavWidget* getRegionWidget(tINT32 region) const;
    const tavPoint2i& getSampleOffset() const { return m_SampleOffset; }
    const tavPoint2i& getCopyOffset() const { return m_CopyOffset; }
    const tavCollisionBitmask* getMask() const { return m_pMask.get(); }

protected:
    void loadPicture(tINT32 number);

private:
    void readSwatches();
    void readMask();
    // The texture and region a region widget is drawn from.
    void drawRegion(CTAVDrawSurface* surface, tINT32 region, const tavRect& rect, const tavColorRGB& colour) const;
    void fillAt(tINT32 x, tINT32 y);
    void playSplash(tINT32 i) const;

    tINT32 m_iPictureNumber;
    tINT32 m_iMode = 0;
    tINT32 m_iLoadedPicture = 0;
    GUIDesign* m_pPictureDesign = nullptr;
    tavWidget* m_pPictureScreen = nullptr;
    tavWidget* m_pControlsScreen = nullptr;
    CTAVTexture* m_pImageTexture = nullptr;
    CTAVTexture* m_pSwatchTexture = nullptr;
    tavColorRGB m_Palette[kPaletteSize];
    tINT32 m_iSwatchCount = 0;
    tINT32 m_iSelectedSwatch = 0;
    std::vector<tavColorRGB> m_RegionColours;
    tavPoint2i m_SampleOffset;
    tavPoint2i m_CopyOffset;
    std::unique_ptr<tavCollisionBitmask> m_pMask;
    std::unique_ptr<tavCollisionBodyPixmap2i> m_pMaskBody;
    CAudioDataSource* m_pSplashes[kSplashes] = {};
};
