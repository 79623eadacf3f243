// Bitmap fonts drawn glyph by glyph as sprites on a draw surface. The base
// measures, wraps, aligns and draws lines; each font kind supplies its glyph
// sizes and its glyph drawing.
#pragma once

#include "core/tavlib/mathutils.h"

#include <string>
#include <vector>

class CTAVDrawSurface;
class CTAVTexture;

typedef std::vector<std::string> tavTextLines;

// All zero: left and top aligned, no wrapping.
struct tavFontTextOptions
{
    // 0 left edge at x, 1 centred on x, 2 right edge at x.
    tINT32 iHAlign = 0;
    // 0 top at y, 1 the block centred on y, 2 to 4 by the font's metrics and
    // the block's height.
    tINT32 iVAlign = 0;
    tINT32 bWordWrap = 0;
    // Only its width is used, as the wrap width.
    tavRect WrapRect;
};

// What loadFont makes: 6 a font from one texture's regions, 7 a font from
// one texture per character. The size is the caller's note only.
struct tavFontDescriptor
{
    enum
    {
        eRegionedTexture = 6,
        eMultipleTextures = 7
    };

    tavFontDescriptor(tINT32 size, tINT32 kind) : iSize(size), iKind(kind) {}

    tINT32 iSize;
    tINT32 iKind;
    std::string Name;
};

class CTAVFont
{
public:
    CTAVFont() : m_Lines(1) {}
    virtual ~CTAVFont() {}

    CTAVFont(const CTAVFont&) = delete;
    CTAVFont& operator=(const CTAVFont&) = delete;

    virtual tINT32 getCharSpacing() const { return m_iCharSpacing; }
    virtual tINT32 getLineSpacing() const { return m_iLineSpacing; }
    // Each returns the value before.
    virtual tINT32 setCharSpacing(tINT32 spacing);
    virtual tINT32 setLineSpacing(tINT32 spacing);
    virtual tINT32 getHeight() { return 0; }
    // Vertical metrics used by vertical alignment.
    virtual tINT32 getMetricA() { return 0; }
    virtual tINT32 getMetricB() { return 0; }
    virtual tINT32 getMetricC() { return 0; }
    virtual tINT32 getCharWidth(tUINT8 character) { return 0; }
    virtual tINT32 getStringWidth(const std::string& text) { return getStringWidth(text.c_str()); }
    // The spacing falls between characters only.
    virtual tINT32 getStringWidth(const char* text);
    // From (0, 0) to the widest line and the block's height.
    virtual tavRect getTextSize(const tavTextLines& lines);
    // Appends the lines of the text to lines; returns the number of lines.
    // One pass over the text: each character is measured a bounded number of
    // times.
    virtual tUINT32 wordWrap(tavTextLines& lines, const char* text, const tavFontTextOptions& options);
    // A null surface is the display surface. A wrapped text is kept, so
    // drawing it again with the same width wraps nothing.
    virtual void drawText(CTAVDrawSurface* surface, const char* text, tINT32 x, tINT32 y,
                          const tavFontTextOptions& options);
    // Lines outside the surface's clip rectangle are skipped but take their
    // place.
    virtual void drawLines(CTAVDrawSurface* surface, const tavTextLines& lines, tINT32 x, tINT32 y,
                           const tavFontTextOptions& options);
    virtual void drawText(CTAVDrawSurface* surface, const char* text, tINT32 x, tINT32 y);
    // The glyph's top left at (x, y).
    virtual void drawGlyph(CTAVDrawSurface* surface, tUINT8 character, tINT32 x, tINT32 y) = 0;
    virtual void drawString(CTAVDrawSurface* surface, const char* text, tINT32 x, tINT32 y);

protected:
    // Draws a glyph as a sprite from a texture region, leaving the surface's
    // own selection as it was.
    static void drawGlyphFrom(CTAVDrawSurface* surface, CTAVTexture* texture, tINT32 region, tINT32 x,
                              tINT32 y);
    static CTAVDrawSurface* surfaceOrDisplay(CTAVDrawSurface* surface);
    // To be called when a glyph's width changes: kept wraps no longer hold.
    void forgetWrappedTexts();

private:
    // Where a line of a wrapped text ends: it keeps length characters and
    // the text goes on at next.
    struct tavLineCut
    {
        size_t length;
        size_t next;
    };

    // A text as drawText last wrapped it at a width.
    struct tavWrappedText
    {
        std::string text;
        tUINT32 width = 0;
        tUINT64 lastUse = 0;
        tavTextLines lines;
    };

    // Enough for the wrapped texts a screen draws with one font each frame.
    static const size_t kKeptWraps = 4;

    tavLineCut cutLine(const char* text, size_t end, size_t at, tINT64 width);
    // The sum of the glyph widths of text[from, to), without spacing.
    tINT64 glyphWidths(const char* text, size_t from, size_t to);
    // The kept lines of the text at the options' width, wrapped anew in
    // place of the longest unused ones when not kept.
    const tavTextLines& wrappedLines(const char* text, const tavFontTextOptions& options);

    tINT32 m_iLineSpacing = 0;
    tINT32 m_iCharSpacing = 1;
    // The one-line buffer of drawText without wrapping.
    tavTextLines m_Lines;
    tavWrappedText m_Wrapped[kKeptWraps];
    tUINT64 m_iWrapUses = 0;
};
