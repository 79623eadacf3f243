// Skins decide how widgets look: each visible widget asks the GUI's current
// skin for a renderer when it is built, fills the renderer's state before
// each draw and lets it draw. The base skin draws only images and gives
// fixed default sizes.
#pragma once

#include "gui/guiparams.h"

#include <string>

class CTAVDrawSurface;
class CTAVFont;
class CTAVTexture;

// Regions of the skin texture, by index.
enum tavSkinRegion
{
    eSkinCheckBoxChecked = 0,
    eSkinCheckBoxUnchecked = 1,
    eSkinRadioSelected = 2,
    eSkinRadioUnselected = 3,
    eSkinImageButtonBase = 4,       // kind k: 4 + 2k pressed, 5 + 2k normal
    eSkinButtonPressed = 12,        // left cap, middle, right cap
    eSkinButtonNormal = 15,
    eSkinUnknownImageHighlight = 18,
    eSkinImageButtonHighlight = 22, // kind k: 22 + k
    eSkinButtonHighlight = 26,
    eSkinPointer = 29,
    eSkinPointerPressed = 30,
    eSkinSliderKnob = 31,
    eSkinSliderTrackH = 32,
    eSkinSliderTrackV = 35,         // also the text-entry frame
    eSkinRegionCount = 38,
};

// The state a widget hands its renderer before each draw.
class tavGUISkinnedWidget
{
public:
    virtual ~tavGUISkinnedWidget() {}
    virtual void draw(CTAVDrawSurface* surface) {}

    tavRect rect;
    tINT32 bEnabled = 0;
    tINT32 bHover = 1;
    // Pressed, checked or selected, by widget class.
    tINT32 bState = 0;
    tINT32 bFocus = 0;
};

class tavGUISkinnedButton : public tavGUISkinnedWidget
{
public:
    std::string text;
    CTAVFont* font = nullptr;
    tavColorRGBA textColour;
};

class tavGUISkinnedImageButton : public tavGUISkinnedWidget
{
public:
    tINT32 iKind = 0;
    CTAVTexture* texture = nullptr;
    tINT32 iRegion = 0;
    std::string label;
};

class tavGUISkinnedCheckBox : public tavGUISkinnedWidget
{
};

class tavGUISkinnedRadioButton : public tavGUISkinnedWidget
{
};

class tavGUISkinnedHotSpot : public tavGUISkinnedWidget
{
};

class tavGUISkinnedStaticText : public tavGUISkinnedWidget
{
};

// Used by every skin.
class tavGUISkinnedStaticImage : public tavGUISkinnedWidget
{
public:
    explicit tavGUISkinnedStaticImage(const tavGUIImageParams& imageParams) : params(imageParams) {}
    void draw(CTAVDrawSurface* surface) override;

    tavGUIImageParams params;
};

// Used by every skin: the player's region stretched over the rectangle.
class tavGUISkinnedDynamicImage : public tavGUISkinnedWidget
{
public:
    explicit tavGUISkinnedDynamicImage(const tavGUIDynamicImageParams& imageParams) : params(imageParams) {}
    void draw(CTAVDrawSurface* surface) override;

    tINT32 iRegion = 0;
    tavColorRGBA colour;
    tavGUIDynamicImageParams params;
};

// The knob moves over the inner track: the track shrunk by half the knob.
class tavGUISkinnedStdSliderBar : public tavGUISkinnedWidget
{
public:
    explicit tavGUISkinnedStdSliderBar(CTAVTexture* skinTexture) : texture(skinTexture) {}
    void draw(CTAVDrawSurface* surface) override;
    virtual void getTrackRect(tavRect& out) const { out = rect; }
    virtual void getInnerTrackRect(tavRect& out) const;
    // The knob region's size; 32 x 32 without a texture.
    virtual void getKnobSize(tINT32& width, tINT32& height) const;
    virtual void getKnobRect(tavRect& out) const;
    virtual tINT32 getTrackLengthX() const;
    virtual tINT32 getTrackLengthY() const;

    tINT32 iKnobX = 0;
    tINT32 iKnobY = 0;
    tINT32 bHorizontal = 0;
    tINT32 bVertical = 0;
    CTAVTexture* texture;
};

class tavGUISkinnedStdTextEntry : public tavGUISkinnedWidget
{
public:
    explicit tavGUISkinnedStdTextEntry(CTAVTexture* skinTexture) : texture(skinTexture) {}
    void draw(CTAVDrawSurface* surface) override;

    std::string text;
    tINT32 iCursor = 0;
    CTAVFont* font = nullptr;
    CTAVTexture* texture;
};

class CTAVGUISkin
{
public:
    CTAVGUISkin() {}
    CTAVGUISkin(tINT32 stripFlag, tINT32 hoverFlag) : m_bStrip(stripFlag), m_bHover(hoverFlag) {}
    virtual ~CTAVGUISkin() {}

    virtual CTAVTexture* getTexture() const { return m_pTexture; }
    virtual CTAVTexture* getPointerTexture() const { return m_pTexture; }
    virtual tINT32 getPointerPressedRegion() const { return eSkinPointerPressed; }
    virtual tINT32 getPointerRegion() const { return eSkinPointer; }
    // New renderers, owned by the asking widget.
    virtual tavGUISkinnedButton* createButtonRenderer() { return new tavGUISkinnedButton(); }
    virtual tavGUISkinnedImageButton* createImageButtonRenderer() { return new tavGUISkinnedImageButton(); }
    virtual tavGUISkinnedCheckBox* createCheckBoxRenderer() { return new tavGUISkinnedCheckBox(); }
    virtual tavGUISkinnedRadioButton* createRadioButtonRenderer() { return new tavGUISkinnedRadioButton(); }
    virtual tavGUISkinnedHotSpot* createHotSpotRenderer() { return new tavGUISkinnedHotSpot(); }
    virtual tavGUISkinnedStaticImage* createStaticImageRenderer(const tavGUIImageParams& params);
    virtual tavGUISkinnedDynamicImage* createDynamicImageRenderer(const tavGUIDynamicImageParams& params);
    virtual tavGUISkinnedStdTextEntry* createTextEntryRenderer();
    virtual tavGUISkinnedStdSliderBar* createSliderBarRenderer();
    virtual tavGUISkinnedStaticText* createStaticTextRenderer() { return new tavGUISkinnedStaticText(); }
    // 4 x the width of the pressed left cap, or 240 without a texture.
    virtual tINT32 getDefaultButtonWidth() const;
    virtual tINT32 getDefaultButtonHeight() const;
    virtual tINT32 getRegion4Width() const { return regionWidthOr48(eSkinImageButtonBase); }
    virtual tINT32 getRegion4Height() const { return regionHeightOr48(eSkinImageButtonBase); }
    virtual tINT32 getRegion0Height() const { return regionHeightOr48(eSkinCheckBoxChecked); }
    virtual tINT32 getRegion2Height() const { return regionHeightOr48(eSkinRadioSelected); }

    tINT32 getStripFlag() const { return m_bStrip; }
    tINT32 getHoverFlag() const { return m_bHover; }

protected:
    tINT32 m_bStrip = 0;
    tINT32 m_bHover = 0;
    CTAVTexture* m_pTexture = nullptr;

private:
    tINT32 regionWidthOr48(tINT32 region) const;
    tINT32 regionHeightOr48(tINT32 region) const;
};

// Shared drawing steps of the skinned renderers.
namespace tavSkinDraw
{
// A region's pixel size; 0 without a texture.
tINT32 pixelWidth(const CTAVTexture* texture, tINT32 region);
tINT32 pixelHeight(const CTAVTexture* texture, tINT32 region);
// Opaque white when enabled, dark grey when not.
void setStateColour(CTAVDrawSurface* surface, tINT32 enabled);
// Region r at the start, r + 1 while r + 2 still fits before the end, then
// r + 2; answers where the strip ends, which may be past the end.
tINT32 horizontalStrip(CTAVDrawSurface* surface, CTAVTexture* texture, tINT32 region, tINT32 x, tINT32 y,
                       tINT32 end);
tINT32 verticalStrip(CTAVDrawSurface* surface, CTAVTexture* texture, tINT32 region, tINT32 x, tINT32 y, tINT32 end);
// Text centred on the point in the colour, with the font or the surface's
// own; colour and font are put back afterwards.
void centredText(CTAVDrawSurface* surface, const std::string& text, tINT32 x, tINT32 y, CTAVFont* font,
                 const tavColorRGBA& colour);
} // namespace tavSkinDraw
