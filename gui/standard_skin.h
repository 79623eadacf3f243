// The standard skin: every widget kind drawn from the regions of the
// texture "tav/interface".
#pragma once

#include "gui/skin.h"

// The skin's strip and hover flags are copied into each renderer.
class tavGUISkinnedStdButton : public tavGUISkinnedButton
{
public:
    tavGUISkinnedStdButton(CTAVTexture* skinTexture, tINT32 stripFlag, tINT32 hoverFlag)
        : texture(skinTexture), bStrip(stripFlag), bSkinHover(hoverFlag)
    {
    }
    void draw(CTAVDrawSurface* surface) override;
    // The first region of the group the state draws from.
    tINT32 chooseRegionGroup() const;

    CTAVTexture* texture;
    tINT32 bStrip;
    tINT32 bSkinHover;
};

class tavGUISkinnedStdImageButton : public tavGUISkinnedImageButton
{
public:
    tavGUISkinnedStdImageButton(CTAVTexture* skinTexture, tINT32 hoverFlag)
        : skinTexture(skinTexture), bSkinHover(hoverFlag)
    {
    }
    void draw(CTAVDrawSurface* surface) override;
    // The region drawn for the state; the texture it comes from goes to out.
    tINT32 chooseRegion(CTAVTexture*& out) const;

    CTAVTexture* skinTexture;
    tINT32 bSkinHover;
};

class tavGUISkinnedStdCheckBox : public tavGUISkinnedCheckBox
{
public:
    explicit tavGUISkinnedStdCheckBox(CTAVTexture* skinTexture) : texture(skinTexture) {}
    void draw(CTAVDrawSurface* surface) override;

    CTAVTexture* texture;
};

class tavGUISkinnedStdRadioButton : public tavGUISkinnedRadioButton
{
public:
    explicit tavGUISkinnedStdRadioButton(CTAVTexture* skinTexture) : texture(skinTexture) {}
    void draw(CTAVDrawSurface* surface) override;

    CTAVTexture* texture;
};

class tavGUISkinStandard : public CTAVGUISkin
{
public:
    // Loads "tav/interface"; the skin owns it.
    tavGUISkinStandard(tINT32 stripFlag, tINT32 hoverFlag);
    ~tavGUISkinStandard() override;

    tavGUISkinnedButton* createButtonRenderer() override;
    tavGUISkinnedImageButton* createImageButtonRenderer() override;
    tavGUISkinnedCheckBox* createCheckBoxRenderer() override;
    tavGUISkinnedRadioButton* createRadioButtonRenderer() override;
    tavGUISkinnedStdTextEntry* createTextEntryRenderer() override;
    tavGUISkinnedStdSliderBar* createSliderBarRenderer() override;
};
