// A font with one texture per character code; each glyph is region 0 of its
// character's texture.
#pragma once

#include "graphics/gfx_font.h"
#include "graphics/texture.h"

class CTAVFontMultipleTextures : public CTAVFont
{
public:
    CTAVFontMultipleTextures();
    // Deletes every character texture.
    ~CTAVFontMultipleTextures() override;

    // The height of the first character texture present, found once.
    tINT32 getHeight() override;
    tINT32 getCharWidth(tUINT8 character) override;
    void drawGlyph(CTAVDrawSurface* surface, tUINT8 character, tINT32 x, tINT32 y) override;

    // The font owns the texture; an earlier one of the character is deleted.
    void setCharTexture(tUINT8 character, CTAVTexture* texture);
    CTAVTexture* getCharTexture(tUINT8 character) const { return m_pCharTextures[character]; }

private:
    tINT32 m_iHeight = 0;
    CTAVTexture* m_pCharTextures[256];
};

// Loads "<folder>/<c>" for every character code c from 32 to 255; a missing
// texture leaves its character without a glyph.
CTAVFont* createMultipleTextureFont(const char* folder);
