/*
 * Lays out text as lines and draws it glyph by glyph, with glyph sizes and drawing left to the
 * virtual functions. drawText takes its lines from a small store of earlier wraps or from a
 * one-line buffer; drawLines aligns them and drawString steps through the characters. Kept wraps
 * depend on glyph widths and character spacing, so a change to either has to call
 * forgetWrappedTexts. Line spacing only affects placement and leaves them valid.
 */
#include "graphics/gfx_font.h"

#include "graphics/drawsurface_manager.h"

#include <cstring>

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

// Only the rectangle's width counts, taken unsigned.
tUINT32 wrapWidth(const tavFontTextOptions& options)
{
    // A right edge 1 less than the left gives 4294967295, a width that ordinary text stays below.
    return static_cast<tUINT32>(options.WrapRect.right - options.WrapRect.left);
}
} // namespace

tINT32 CTAVFont::setCharSpacing(tINT32 spacing)
{
    tINT32 previous = m_iCharSpacing;
    m_iCharSpacing = spacing;
    forgetWrappedTexts();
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
    // The first character carries no spacing: three glyphs 5 wide with spacing 1 make 5 + 6 + 6 =
    // 17.
    tINT32 width = getCharWidth(static_cast<tUINT8>(*text));
    for (const char* c = text + 1; *c; ++c)
        width += getCharWidth(static_cast<tUINT8>(*c)) + m_iCharSpacing;
    return width;
}

tavRect CTAVFont::getTextSize(const tavTextLines& lines)
{
    tavRect size;
    // Returning here also keeps lines.size() - 1 below from wrapping round at zero.
    if (lines.empty())
        return size;
    for (const std::string& line : lines)
        size.right = tavMax(size.right, getStringWidth(line));
    tINT32 h = getHeight();
    size.bottom = h + (h + m_iLineSpacing) * static_cast<tINT32>(lines.size() - 1);
    return size;
}

tINT64 CTAVFont::glyphWidths(const char* text, size_t from, size_t to)
{
    tINT64 sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += getCharWidth(static_cast<tUINT8>(text[i]));
    return sum;
}

// Characters are taken while the line stays narrower than the width; the
// line's width grows with each one instead of being measured again.
CTAVFont::tavLineCut CTAVFont::cutLine(const char* text, size_t end, size_t at, tINT64 width)
{
    const size_t none = static_cast<size_t>(-1);
    size_t breakAt = none;
    size_t next = at;
    tINT64 lineWidth = 0;
    // The width is tested before the next character is added. With glyphs 5 wide, no spacing and
    // width 12, three characters are taken, because the line is at 10 when the third goes in.
    while (next - at < kMaxLineLength && lineWidth < width && next < end)
    {
        char c = text[next];
        if (isLineEnd(c))
            return {next - at, next + 1};
        size_t length = next - at;
        // A separator opening the line is no place to break.
        if (isSeparator(c) && length > 0)
            breakAt = length;
        lineWidth += getCharWidth(static_cast<tUINT8>(c)) + (length > 0 ? m_iCharSpacing : 0);
        ++next;
    }
    // The last separator seen wins and is itself dropped: "ab cd" stopped after the "c" gives
    // length 2 and goes on at 3, the "c".
    if (breakAt != none)
        return {breakAt, at + breakAt + 1};
    // Nothing fits at all: one character is skipped so the wrap moves on.
    if (next == at)
        return {0, at + 1};
    // With no separator to break at, a long word is cut between two characters and none is lost.
    // As in the other returns, next lies beyond at, which lets the loop in wordWrap end.
    return {next - at, next};
}

tUINT32 CTAVFont::wordWrap(tavTextLines& lines, const char* text, const tavFontTextOptions& options)
{
    if (!text)
        text = "";
    if (!options.bWordWrap)
    {
        // Unwrapped text goes in whole, line ends included, without the length limit.
        lines.emplace_back(text);
        return static_cast<tUINT32>(lines.size());
    }
    // Held in 64 bits so that a large unsigned width stays positive in the signed comparisons.
    const tINT64 width = wrapWidth(options);
    const size_t end = strlen(text);
    // The rest's width follows from its glyph widths, kept as the wrap moves
    // on, so the rest is never measured again.
    tINT64 restGlyphs = glyphWidths(text, 0, end);
    size_t at = 0;
    // With glyphs 5 wide, spacing 1 and width 18, "ab cd" measures 25 + 4 = 29 and is cut after
    // "ab"; the rest, "cd", measures 10 + 1 = 11 and leaves the loop.
    while (at < end && restGlyphs + m_iCharSpacing * static_cast<tINT64>(end - at - 1) > width)
    {
        tavLineCut cut = cutLine(text, end, at, width);
        lines.emplace_back(text + at, cut.length);
        // A dropped separator is subtracted too, so the sum keeps matching the text from the new
        // at to the end.
        restGlyphs -= glyphWidths(text, at, cut.next);
        at = cut.next;
    }
    if (at < end)
    {
        // Only this last line sheds its leading separators. If nothing else is left, an empty line
        // is added.
        while (at < end && isSeparator(text[at]))
            ++at;
        lines.emplace_back(text + at, tavMin(end - at, kMaxLineLength));
    }
    // Lines that were in the vector before the call are counted too.
    return static_cast<tUINT32>(lines.size());
}

const tavTextLines& CTAVFont::wrappedLines(const char* text, const tavFontTextOptions& options)
{
    tUINT32 width = wrapWidth(options);
    tavWrappedText* oldest = &m_Wrapped[0];
    for (tavWrappedText& kept : m_Wrapped)
    {
        // Unused and forgotten slots hold an empty text, which drawText turns away before it gets
        // here, so they cannot match.
        if (kept.width == width && kept.text == text)
        {
            kept.lastUse = ++m_iWrapUses;
            return kept.lines;
        }
        // A slot with lastUse 0 is older than any used one, so free slots are filled before a kept
        // wrap is replaced.
        if (kept.lastUse < oldest->lastUse)
            oldest = &kept;
    }
    oldest->text = text;
    oldest->width = width;
    oldest->lastUse = ++m_iWrapUses;
    oldest->lines.clear();
    wordWrap(oldest->lines, text, options);
    return oldest->lines;
}

void CTAVFont::forgetWrappedTexts()
{
    for (tavWrappedText& kept : m_Wrapped)
    {
        kept.text.clear();
        kept.lastUse = 0;
    }
}

void CTAVFont::drawText(CTAVDrawSurface* surface, const char* text, tINT32 x, tINT32 y,
                        const tavFontTextOptions& options)
{
    if (!text || !*text)
        return;
    if (options.bWordWrap)
    {
        drawLines(surface, wrappedLines(text, options), x, y, options);
        return;
    }
    // The constructor gives m_Lines its one string, so index 0 exists.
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
    // The block is shifted once, before any line is placed. With y = 100 and a block 34 high, case
    // 1 starts at 83 and case 4 at 66.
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
        // Horizontal alignment is worked out for each line: with x = 100 and a width of 31,
        // centring starts at 85 and right alignment at 69.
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
    // Has to be read before setTexture replaces the selection.
    tavTextureSelection saved = surface->getTextureSelection();
    surface->setTexture(texture, region);
    surface->drawSprite(x, y, 1);
    surface->setTextureSelection(saved);
}

CTAVDrawSurface* CTAVFont::surfaceOrDisplay(CTAVDrawSurface* surface)
{
    // The manager may have no display surface yet, so the result can be null and callers test it.
    return surface ? surface : CTAVDrawSurfaceManager::get()->getDisplaySurface();
}
