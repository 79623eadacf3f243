// A font whose glyphs are the regions of one texture: region i is character
// 32 + i, and region 0 (the space) gives the font its height.
#pragma once

#include "graphics/gfx_font.h"
#include "graphics/texture.h"

class CTAVFontRegionedTexture : public CTAVFont
{
public:
    // The font owns the texture, which may be null.
    explicit CTAVFontRegionedTexture(CTAVTexture* texture);
    ~CTAVFontRegionedTexture() override;

    tINT32 getHeight() override { return regionHeight(); }
    tINT32 getMetricA() override { return regionHeight(); }
    tINT32 getMetricB() override { return regionHeight(); }
    tINT32 getMetricC() override { return regionHeight(); }
    tINT32 getCharWidth(tUINT8 character) override;
    void drawGlyph(CTAVDrawSurface* surface, tUINT8 character, tINT32 x, tINT32 y) override;

    CTAVTexture* getTexture() const { return m_pTexture; }
    tUINT8 getRegionOf(tUINT8 character) const { return m_CharToRegion[character]; }

private:
    tINT32 regionHeight() const;

    CTAVTexture* m_pTexture;
    tUINT8 m_CharToRegion[256];
};

// Loads the texture of that name; without it the font has no glyphs. A
// texture of 255 regions or more is refused by an assertion.
CTAVFont* createRegionedFont(const char* textureName);
