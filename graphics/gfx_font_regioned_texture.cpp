/*
 * Draws text from a texture whose regions are the glyphs. The constructor fills a table from
 * character code to region number once, and both the width lookup and the drawing go through it.
 * Without a texture the sizes come out as 0.
 */
#include "graphics/gfx_font_regioned_texture.h"

#include "core/helpers/tavlog.h"
#include "graphics/texture_manager.h"

#include <cstring>

namespace
{
const tUINT32 kFirstCharacter = 32;
}

CTAVFontRegionedTexture::CTAVFontRegionedTexture(CTAVTexture* texture) : m_pTexture(texture)
{
    // Zero also serves characters that get no region below, so they measure and draw as region 0,
    // the space.
    memset(m_CharToRegion, 0, sizeof(m_CharToRegion));
    if (!texture)
        return;
    tUINT32 numRegions = texture->getNumRegions();
    // Characters 32 to 254 have regions; a font file with more keeps those.
    if (numRegions >= 255)
        TAV_LOG(eLogWarn, "A font texture has %u regions, more than its 254; the first are used", numRegions);
    // The second test keeps the index inside the 256-entry table: the last i is 223, as 32 + 223 =
    // 255.
    for (tUINT32 i = 0; i < numRegions && kFirstCharacter + i <= 255; ++i)
        m_CharToRegion[kFirstCharacter + i] = static_cast<tUINT8>(i);
}

CTAVFontRegionedTexture::~CTAVFontRegionedTexture()
{
    delete m_pTexture;
}

tINT32 CTAVFontRegionedTexture::regionHeight() const
{
    return m_pTexture ? static_cast<tINT32>(m_pTexture->getRegionPixelHeight(0)) : 0;
}

tINT32 CTAVFontRegionedTexture::getCharWidth(tUINT8 character)
{
    return m_pTexture ? static_cast<tINT32>(m_pTexture->getRegionPixelWidth(m_CharToRegion[character])) : 0;
}

void CTAVFontRegionedTexture::drawGlyph(CTAVDrawSurface* surface, tUINT8 character, tINT32 x, tINT32 y)
{
    drawGlyphFrom(surface, m_pTexture, m_CharToRegion[character], x, y);
}

CTAVFont* createRegionedFont(const char* textureName)
{
    return new CTAVFontRegionedTexture(CTAVTextureManager::get()->loadTextureByName(textureName, nullptr));
}
