/*
 * Gives each of the 256 character codes its own texture or null, and takes glyph sizes from region
 * 0. A code without a texture has width 0 and draws nothing, though strings still add the
 * character spacing for it.
 */
#include "graphics/gfx_font_multiple_textures.h"

#include "core/tavlib/utils.h"
#include "graphics/texture_manager.h"

CTAVFontMultipleTextures::CTAVFontMultipleTextures()
{
    // The array has no initial values of its own, and both setCharTexture and the destructor
    // delete what they find in it.
    for (CTAVTexture*& texture : m_pCharTextures)
        texture = nullptr;
}

CTAVFontMultipleTextures::~CTAVFontMultipleTextures()
{
    for (CTAVTexture* texture : m_pCharTextures)
        delete texture;
}

tINT32 CTAVFontMultipleTextures::getHeight()
{
    // A height of 0 means not found yet, so the search runs again on the next call.
    for (tUINT32 c = 0; m_iHeight == 0 && c < 256; ++c)
    {
        if (m_pCharTextures[c])
            m_iHeight = static_cast<tINT32>(m_pCharTextures[c]->getRegionPixelHeight(0));
    }
    return m_iHeight;
}

tINT32 CTAVFontMultipleTextures::getCharWidth(tUINT8 character)
{
    CTAVTexture* texture = m_pCharTextures[character];
    return texture ? static_cast<tINT32>(texture->getRegionPixelWidth(0)) : 0;
}

void CTAVFontMultipleTextures::drawGlyph(CTAVDrawSurface* surface, tUINT8 character, tINT32 x, tINT32 y)
{
    drawGlyphFrom(surface, m_pCharTextures[character], 0, x, y);
}

void CTAVFontMultipleTextures::setCharTexture(tUINT8 character, CTAVTexture* texture)
{
    delete m_pCharTextures[character];
    m_pCharTextures[character] = texture;
    forgetWrappedTexts();
}

CTAVFont* createMultipleTextureFont(const char* folder)
{
    CTAVFontMultipleTextures* font = new CTAVFontMultipleTextures();
    // The counter is wider than a byte, which would wrap from 255 to 0 and keep the loop running.
    for (tUINT32 c = 32; c <= 255; ++c)
    {
        std::string name;
        tavSprintf(name, "%s/%c", folder ? folder : "", static_cast<char>(c));
        font->setCharTexture(static_cast<tUINT8>(c), CTAVTextureManager::get()->loadTexture(name, nullptr));
    }
    return font;
}
