#include "graphics/gfx_font.h"

#include "graphics/drawsurface_manager.h"

namespace
{
// A line holds at most this many characters.
const size_t kMaxLineLength = 255;

bool isSeparator(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 11 || c == 12;
}

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}
} // namespace

tINT32 CTAVFont::setCharSpacing(tINT32 spacing)
{
    tINT32 previous = m_iCharSpacing;
    m_iCharSpacing = spacing;
    return previous;
}

tINT32 CTAVFont::setLineSpacing(tINT32 spacing)
{
    tINT32 previous = m_iLineSpacing;
    m_iLineSpacing = spacing;
    return previous;
}

tINT32 CTAVFont::getStringWidth(const char* text)
{
    if (!text || !*text)
        return 0;
    tINT32 width = getCharWidth(static_cast<tUINT8>(*text));
    for (const char* c = text + 1; *c; ++c)
        width += getCharWidth(static_cast<tUINT8>(*c)) + m_iCharSpacing;
    return width;
}

tavRect CTAVFont::getTextSize(const tavTextLines& lines)
{
    tavRect size;
    if (lines.empty())
        return size;
    for (const std::string& line : lines)
        size.right = tavMax(size.right, getStringWidth(line));
    tINT32 h = getHeight();
    size.bottom = h + (h + m_iLineSpacing) * static_cast<tINT32>(lines.size() - 1);
    return size;
}

std::string CTAVFont::takeLine(const std::string& text, size_t& at, tUINT32 width)
{
    std::string line;
    size_t breakAt = std::string::npos;
    size_t next = at;
    while (line.size() < kMaxLineLength && static_cast<tINT64>(getStringWidth(line)) < width && next < text.size())
    {
        char c = text[next];
        if (isLineEnd(c))
        {
            at = next + 1;
            return line;
        }
        // A separator opening the line is no place to break.
        if (isSeparator(c) && !line.empty())
            breakAt = line.size();
        line += c;
        ++next;
    }
    if (breakAt != std::string::npos)
    {
        at += breakAt + 1;
        line.resize(breakAt);
    }
    else
        at = line.empty() ? next + 1 : next;
    return line;
}

tUINT32 CTAVFont::wordWrap(tavTextLines& lines, const char* text, const tavFontTextOptions& options)
{
    std::string all = text ? text : "";
    if (!options.bWordWrap)
    {
        lines.push_back(all);
        return static_cast<tUINT32>(lines.size());
    }
    tUINT32 width = static_cast<tUINT32>(options.WrapRect.right - options.WrapRect.left);
    size_t at = 0;
    while (at < all.size() && static_cast<tINT64>(getStringWidth(all.c_str() + at)) > width)
        lines.push_back(takeLine(all, at, width));
    if (at < all.size())
    {
        while (at < all.size() && isSeparator(all[at]))
            ++at;
        lines.push_back(all.substr(tavMin(at, all.size()), kMaxLineLength));
    }
    return static_cast<tUINT32>(lines.size());
}

void CTAVFont::drawText(CTAVDrawSurface* surface, const char* text, tINT32 x, tINT32 y,
                        const tavFontTextOptions& options)
{
    if (!text || !*text)
        return;
    if (options.bWordWrap)
    {
        tavTextLines lines;
        wordWrap(lines, text, options);
        drawLines(surface, lines, x, y, options);
        return;
    }
    m_Lines[0] = text;
    drawLines(surface, m_Lines, x, y, options);
}

void CTAVFont::drawText(CTAVDrawSurface* surface, const char* text, tINT32 x, tINT32 y)
{
    drawText(surface, text, x, y, tavFontTextOptions());
}

void CTAVFont::drawLines(CTAVDrawSurface* surface, const tavTextLines& lines, tINT32 x, tINT32 y,
                         const tavFontTextOptions& options)
{
    surface = surfaceOrDisplay(surface);
    if (!surface)
        return;
    tINT32 blockHeight = getTextSize(lines).bottom;
    switch (options.iVAlign)
    {
    case 1:
        y -= blockHeight / 2;
        break;
    case 2:
        y -= static_cast<tINT32>(static_cast<tUINT32>(getMetricB()) / 2);
        y -= getMetricC();
        break;
    case 3:
        y -= getMetricA();
        break;
    case 4:
        y -= blockHeight;
        break;
    default:
        break;
    }
    for (const std::string& line : lines)
    {
        tINT32 w = getStringWidth(line);
        tINT32 left = x;
        if (options.iHAlign == 1)
            left = x - static_cast<tINT32>(static_cast<tUINT32>(w) / 2);
        else if (options.iHAlign == 2)
            left = x - w;
        tINT32 h = getHeight();
        if (surface->meetsClipRect(left, y, left + w, y + h))
            drawString(surface, line.c_str(), left, y);
        y += h + m_iLineSpacing;
    }
}

void CTAVFont::drawString(CTAVDrawSurface* surface, const char* text, tINT32 x, tINT32 y)
{
    for (const char* c = text; c && *c; ++c)
    {
        tUINT8 character = static_cast<tUINT8>(*c);
        drawGlyph(surface, character, x, y);
        x += getCharWidth(character) + m_iCharSpacing;
    }
}

void CTAVFont::drawGlyphFrom(CTAVDrawSurface* surface, CTAVTexture* texture, tINT32 region, tINT32 x, tINT32 y)
{
    surface = surfaceOrDisplay(surface);
    if (!surface || !texture)
        return;
    tavTextureSelection saved = surface->getTextureSelection();
    surface->setTexture(texture, region);
    surface->drawSprite(x, y, 1);
    surface->setTextureSelection(saved);
}

CTAVDrawSurface* CTAVFont::surfaceOrDisplay(CTAVDrawSurface* surface)
{
    return surface ? surface : CTAVDrawSurfaceManager::get()->getDisplaySurface();
}
