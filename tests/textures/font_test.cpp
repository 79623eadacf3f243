/*
 * Checks how fonts wrap, measure, align and draw text, and how the font manager loads, names and
 * aliases fonts. Text to be wrapped passes through wordWrap into lines, which are then drawn one
 * glyph at a time. CMonoFont records those glyphs and has fixed sizes, so expected positions can
 * be worked out by hand, while the texture fonts are judged by the quads they leave on a
 * CRecordingSurface. CCountingFont counts the wraps, which shows when drawText reuses an earlier
 * result. The manager tests load from small files that their fixture writes beforehand.
 */
#include "recording_surface.h"
#include "texture_support.h"

#include "drivers/common/opengl/ogltexture_manager.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/gfx_font_manager.h"
#include "graphics/gfx_font_multiple_textures.h"
#include "graphics/gfx_font_regioned_texture.h"
#include "platform/wintel32/debugoutput.h"

#include <set>

using namespace textest;

namespace
{
struct tavGlyphDrawn
{
    char c;
    tINT32 x, y;
};

// Every glyph w pixels wide and h tall; glyphs drawn are recorded.
class CMonoFont : public CTAVFont
{
public:
    // The spacing is passed in, so expected widths do not depend on the default of the base class.
    CMonoFont(tINT32 w, tINT32 h, tINT32 spacing) : m_iW(w), m_iH(h) { setCharSpacing(spacing); }
    tINT32 getHeight() override { return m_iH; }
    // The three metrics differ from each other and from the height, so a vertical alignment that
    // used the wrong one would give a different position in the VerticalAlignment test.
    tINT32 getMetricB() override { return 9; }
    tINT32 getMetricC() override { return 2; }
    tINT32 getMetricA() override { return 5; }
    tINT32 getCharWidth(tUINT8) override { return m_iW; }
    void drawGlyph(CTAVDrawSurface*, tUINT8 character, tINT32 x, tINT32 y) override
    {
        m_Drawn.push_back({static_cast<char>(character), x, y});
    }

    std::vector<tavGlyphDrawn> m_Drawn;

private:
    tINT32 m_iW, m_iH;
};

// The rectangle starts at 10 and not at 0, so code that took the right edge for the width would
// wrap 10 pixels too late.
tavFontTextOptions wrapping(tINT32 width)
{
    tavFontTextOptions options;
    options.bWordWrap = 1;
    options.WrapRect.left = 10;
    options.WrapRect.right = 10 + width;
    return options;
}

// 95 cells of 8 x 16 in rows of 32, as the engine's font files have them.
CTAVTexture* glyphTexture(tUINT32 regions)
{
    // The 256 x 64 surface holds 32 x 4 = 128 cells. A larger count places regions below its lower
    // edge, which is enough for tests that depend on the number and size of regions.
    CTAVTexture* texture = new CTAVTexture(new CTAVSurface(256, 64, tavImageData::eRGBA, nullptr, 0));
    for (tUINT32 i = 0; i < regions; ++i)
        texture->addRegion((i % 32) * 8, (i / 32) * 16, (i % 32) * 8 + 8, (i / 32) * 16 + 16);
    return texture;
}
} // namespace

// Glyphs 8 wide: a width of 8 * n holds n - 1 characters before the n-th
// reaches it.
TEST(FontWordWrap, Cases)
{
    // 300 characters exceed the limit of 255 per line. The other text has its space at index 254,
    // just inside the limit.
    std::string longLine(300, 'a');
    std::string longWordThenSpace = std::string(254, 'a') + " bbbbbbbbbb";
    struct Case
    {
        std::string text;
        // A rest of text no wider than this is taken as the last line, without its leading
        // separators. Otherwise characters are added until the width is reached, and the line
        // breaks at the last separator found, or after the character that reached it. "word  next"
        // at 40: the first space brings the line to 40 and breaks it after "word"; " next" is
        // exactly 40 wide, fits, and loses its space.
        tINT32 width;
        // The limit of 255 shows at two widths. 300 characters are 2400 wide: at 2096 they must
        // wrap and the remaining 45 form a second line, while at 3200 they fit and just the first
        // 255 are returned.
        tavTextLines lines;
        // Cases that leave this out use 0. With 2, "ab cd" is 5 * 8 + 4 * 2 = 48 wide: too much
        // for 40, but it fits in 50. With -2, "abcde" reaches 32 and is cut at a width of 30.
        tINT32 spacing = 0;
    } cases[] = {
        {"hello world again", 100, {"hello world", "again"}},
        {"abcdefghij", 20, {"abc", "def", "ghi", "j"}},
        // Line ends break only a text that needs wrapping.
        {"ab\ncd", 100, {"ab\ncd"}},
        {"ab\n\ncd", 100, {"ab\n\ncd"}},
        {"ab\rcd", 100, {"ab\rcd"}},
        {"ab\r\ncd", 20, {"ab", "", "cd"}},
        {"ab\r\ncd", 24, {"ab", "cd"}},
        {"\n\nabcdef", 24, {"", "", "abc", "def"}},
        {"abc def\nghi jkl", 56, {"abc", "def", "ghi jkl"}},
        {"ab\ncd ef gh", 40, {"ab", "cd", "ef gh"}},
        {"x\n", 8, {"x", ""}},
        {"\nab", 100, {"ab"}},
        {"  lead", 100, {"lead"}},
        {"abc", 0, {"", "", ""}},
        {"", 100, {}},
        {"", 0, {}},
        {"one two", 8 * 4, {"one", "two"}},
        {"ab cd", 8 * 4, {"ab", "cd"}},
        {"one two three four", 8 * 9, {"one two", "three", "four"}},
        // Words wider than the width are cut where the width is reached.
        {"abcdefghijklmnop qr", 40, {"abcde", "fghij", "klmno", "p qr"}},
        {"a verylongwordhere b", 40, {"a", "veryl", "ongwo", "rdher", "e b"}},
        {"abcd efgh", 32, {"abcd", " efg", "h"}},
        // Several separators: only the last one taken breaks; the others stay.
        {"one   two   three", 40, {"one ", " two", " ", "three"}},
        {"a    b", 24, {"a ", "b"}},
        {"word  next", 40, {"word", "next"}},
        {"one\ttwo", 32, {"one", "two"}},
        {"a\tb\vc\fd e", 16, {"a", "b", "c", "d", "e"}},
        {"   ", 100, {""}},
        {"      ", 16, {" ", " ", ""}},
        {"hello ", 100, {"hello "}},
        {"hello world ", 48, {"hello", "world "}},
        // A line holds at most 255 characters.
        {longLine, 8 * 262, {longLine.substr(0, 255), longLine.substr(255)}},
        {longLine, 8 * 400, {longLine.substr(0, 255)}},
        {longWordThenSpace, 8 * 262, {std::string(254, 'a'), "bbbbbbbbbb"}},
        // The spacing counts between characters only.
        {"hello world again", 100, {"hello world", "again"}, 1},
        {"ab cd ef", 40, {"ab", "cd", "ef"}, 2},
        {"ab cd ef", 50, {"ab cd", "ef"}, 2},
        {"ab cd", 26, {"ab", "cd"}, 1},
        {"abcdef", 30, {"abcde", "f"}, -2},
    };
    for (const Case& c : cases)
    {
        CMonoFont font(8, 16, c.spacing);
        tavTextLines lines;
        // wordWrap returns the number of lines in the vector, which equals the new lines here
        // because the vector starts empty.
        EXPECT_EQ(c.lines.size(), font.wordWrap(lines, c.text.c_str(), wrapping(c.width)));
        EXPECT_EQ(c.lines, lines) << "\"" << c.text << "\" at " << c.width << " spaced " << c.spacing;
    }
    // Without wrapping the text is one line, appended to what is there.
    CMonoFont font(8, 16, 0);
    tavTextLines lines = {"before"};
    // The count includes the line already there: 1 + 1 = 2, and 2 + 2 = 4 after the wrapped text
    // below.
    EXPECT_EQ(2u, font.wordWrap(lines, "ab\ncd", tavFontTextOptions()));
    EXPECT_EQ("ab\ncd", lines[1]);
    // Wrapping appends as well.
    EXPECT_EQ(4u, font.wordWrap(lines, "one two", wrapping(8 * 4)));
    EXPECT_EQ("two", lines[3]);
}

// Counts the wraps drawText asks for.
class CCountingFont : public CMonoFont
{
public:
    CCountingFont() : CMonoFont(8, 16, 0) {}
    tUINT32 wordWrap(tavTextLines& lines, const char* text, const tavFontTextOptions& options) override
    {
        // Counted before passing on to the real wrap. This works because drawText calls wordWrap
        // through the virtual function, and does so just when it has no stored result to use.
        ++m_iWraps;
        return CMonoFont::wordWrap(lines, text, options);
    }

    // The rows the last draws put glyphs on, top to bottom.
    size_t rowsDrawn() const
    {
        // Glyphs on one line share their y, so the set holds one entry per line. A line without
        // glyphs is not counted.
        std::set<tINT32> rows;
        for (const tavGlyphDrawn& glyph : m_Drawn)
            rows.insert(glyph.y);
        return rows.size();
    }

    tINT32 m_iWraps = 0;
};

TEST_F(DrawingTest, AnUnchangedTextIsNotWrappedAgain)
{
    CRecordingSurface surface(320, 480);
    CCountingFont font;
    std::string text = "one two three";
    // At a width of 64 the text becomes "one two" and "three", 7 + 5 = 12 glyphs with the space
    // included. All three frames draw them, though the wrapping is done once.
    for (int frame = 0; frame < 3; ++frame)
        font.drawText(&surface, text.c_str(), 0, 0, wrapping(8 * 8));
    EXPECT_EQ(1, font.m_iWraps);
    EXPECT_EQ(3u * 12u, font.m_Drawn.size());
    EXPECT_EQ(2u, font.rowsDrawn());

    // The same words in another buffer are the same text.
    std::string copy = text.substr(0, 3) + text.substr(3);
    font.drawText(&surface, copy.c_str(), 0, 0, wrapping(8 * 8));
    EXPECT_EQ(1, font.m_iWraps);
    // The wrap rectangle may move; only its width counts.
    tavFontTextOptions moved = wrapping(8 * 8);
    moved.WrapRect.left += 100;
    moved.WrapRect.right += 100;
    // The alignment and the drawing position change as well, and neither causes a new wrap, since
    // they act on finished lines.
    moved.iHAlign = 1;
    font.drawText(&surface, text.c_str(), 200, 0, moved);
    EXPECT_EQ(1, font.m_iWraps);
}

TEST_F(DrawingTest, TheWrapIsRedoneWhenTheTextTheWidthOrTheFontChanges)
{
    CRecordingSurface surface(320, 480);
    CCountingFont font;
    // Clears the glyphs first, so the returned row count belongs to this draw alone, while
    // m_iWraps keeps counting over the whole test.
    auto draw = [&](const char* text, tINT32 width) {
        font.m_Drawn.clear();
        font.drawText(&surface, text, 0, 0, wrapping(width));
        return font.rowsDrawn();
    };
    EXPECT_EQ(2u, draw("one two three", 8 * 8));
    // The added word changes the text: "one two", "three" and "four" now take three rows. At 160
    // the same text is 18 * 8 = 144 wide and fits on one.
    EXPECT_EQ(3u, draw("one two three four", 8 * 8));
    EXPECT_EQ(2, font.m_iWraps);
    EXPECT_EQ(1u, draw("one two three four", 8 * 20));
    EXPECT_EQ(3, font.m_iWraps);
    // A wider spacing changes what fits.
    font.setCharSpacing(4);
    // With a spacing of 4, n characters are 12 * n - 4 wide. The 14th, the space before "four",
    // reaches 164, so the text breaks there into two rows.
    EXPECT_EQ(2u, draw("one two three four", 8 * 20));
    EXPECT_EQ(4, font.m_iWraps);
    // Each font wraps for itself.
    CCountingFont other;
    other.drawText(&surface, "one two three four", 0, 0, wrapping(8 * 20));
    EXPECT_EQ(1, other.m_iWraps);
    EXPECT_EQ(4, font.m_iWraps);

    // A few texts drawn in turn, as one screen does, stay wrapped.
    const char* texts[] = {"a b c d", "e f g h", "i j k l"};
    // The first frame wraps each of the three texts once and the next two frames find them stored.
    // A font that remembered just the last text would wrap nine times here.
    for (int frame = 0; frame < 3; ++frame)
        for (const char* text : texts)
            draw(text, 8 * 4);
    EXPECT_EQ(4 + 3, font.m_iWraps);
    // Without wrapping nothing is wrapped.
    font.drawText(&surface, "a b c d e f", 0, 0, tavFontTextOptions());
    EXPECT_EQ(7, font.m_iWraps);
}

TEST_F(DrawingTest, ANewGlyphTextureUndoesTheKeptWraps)
{
    CRecordingSurface surface(320, 480);
    CTAVFontMultipleTextures font;
    // The default spacing would widen the text and spoil the sums below.
    font.setCharSpacing(0);
    for (char c : std::string("ab "))
        font.setCharTexture(static_cast<tUINT8>(c), texture(16, 32, {{0, 0, 8, 16}}));
    // Five glyphs of 8 are 40, exactly the wrap width, which still fits on one line. The space has
    // a texture too and so counts as a quad.
    font.drawText(&surface, "ab ab", 0, 0, wrapping(8 * 5));
    ASSERT_EQ(5u, surface.m_Quads.size());
    EXPECT_EQ(0, surface.m_Quads[4].top());
    // Wider glyphs no longer fit on one line.
    font.setCharTexture('b', texture(16, 32, {{0, 0, 16, 16}}));
    surface.m_Quads.clear();
    font.drawText(&surface, "ab ab", 0, 0, wrapping(8 * 5));
    ASSERT_EQ(4u, surface.m_Quads.size());
    EXPECT_EQ(16, surface.m_Quads[3].top());
}

TEST(FontMeasure, WidthsAndBlockSize)
{
    CMonoFont font(8, 16, 1);
    // Three glyphs and the two gaps between them: 3 * 8 + 2 * 1 = 26. The empty string gives 0,
    // not a negative gap.
    EXPECT_EQ(26, font.getStringWidth("abc"));
    EXPECT_EQ(0, font.getStringWidth(""));
    EXPECT_EQ(8, font.getStringWidth(std::string("a")));
    // The setters return the value they replace, so this also shows that the line spacing starts
    // at 0.
    EXPECT_EQ(1, font.setLineSpacing(2) + 1);
    // The block is as wide as its widest line, 26, and 3 * 16 + 2 * 2 = 52 high, with line spacing
    // between the lines only.
    tavRect size = font.getTextSize({"a", "abc", "ab"});
    EXPECT_EQ(0, size.left);
    EXPECT_EQ(0, size.top);
    EXPECT_EQ(26, size.right);
    EXPECT_EQ(52, size.bottom);
    EXPECT_EQ(1, font.setCharSpacing(3));
}

TEST_F(DrawingTest, LinesAlignAndSkipOutsideTheClip)
{
    CRecordingSurface surface(320, 480);
    CMonoFont font(8, 16, 0);
    font.setLineSpacing(4);
    tavFontTextOptions right;
    // With 2 the given x is the right end of each line, which is measured by itself: "ab" starts
    // at 300 - 16 and "abcd" at 300 - 32. The second line lies at 16 + 4 = 20.
    right.iHAlign = 2;
    font.drawLines(&surface, {"ab", "abcd"}, 300, 0, right);
    ASSERT_EQ(6u, font.m_Drawn.size());
    EXPECT_EQ(284, font.m_Drawn[0].x);
    EXPECT_EQ(300 - 32, font.m_Drawn[2].x);
    EXPECT_EQ(20, font.m_Drawn[2].y);

    font.m_Drawn.clear();
    tavFontTextOptions centred;
    // With 1 the given x is the middle, so half of the 24 pixel width goes to its left.
    centred.iHAlign = 1;
    font.drawLines(&surface, {"abc"}, 100, 0, centred);
    EXPECT_EQ(100 - 12, font.m_Drawn[0].x);

    // Lines of 16 with 4 between at y = 60, 80, 100, 120: the first two lie
    // above the clip and are skipped but keep their place.
    font.m_Drawn.clear();
    surface.setClipRect(0, 100, 320, 130);
    // The fifth line would start at 140, below the clip, and is left out too. The fourth runs from
    // 120 to 136 across the edge at 130 and is still drawn.
    font.drawLines(&surface, {"a", "b", "c", "d", "e"}, 0, 60, tavFontTextOptions());
    ASSERT_EQ(2u, font.m_Drawn.size());
    EXPECT_EQ('c', font.m_Drawn[0].c);
    EXPECT_EQ(100, font.m_Drawn[0].y);
    EXPECT_EQ(120, font.m_Drawn[1].y);
}

TEST_F(DrawingTest, VerticalAlignment)
{
    CRecordingSurface surface(320, 480);
    CMonoFont font(8, 33, 0);
    struct Case
    {
        // The offsets from y = 100 are: none for 0, half the height for 1 (33 / 2 = 16), half of
        // metric B plus metric C for 2 (9 / 2 + 2 = 6), metric A for 3 and the full height for 4.
        // The unknown value 9 acts like 0.
        tINT32 align, y;
    } cases[] = {{0, 100}, {1, 100 - 16}, {2, 100 - 4 - 2}, {3, 100 - 5}, {4, 100 - 33}, {9, 100}};
    for (const Case& c : cases)
    {
        font.m_Drawn.clear();
        tavFontTextOptions options;
        options.iVAlign = c.align;
        font.drawText(&surface, "a", 0, 100, options);
        ASSERT_EQ(1u, font.m_Drawn.size());
        EXPECT_EQ(c.y, font.m_Drawn[0].y) << c.align;
    }
    font.m_Drawn.clear();
    // Draws no glyph. The next call wraps into "wrap", "me" and "now", so the last glyph lies two
    // line heights down.
    font.drawText(&surface, "", 0, 0);
    font.drawText(&surface, "wrap me now", 0, 0, wrapping(40));
    EXPECT_EQ(33 * 2, font.m_Drawn.back().y);
}

TEST_F(DrawingTest, RegionedFontMapsCharactersToRegions)
{
    CRecordingSurface surface(320, 480);
    // 95 regions serve the characters 32 to 126, each at its code minus 32. Code 200 would need
    // region 168, so it falls back to region 0.
    CTAVFontRegionedTexture font(glyphTexture(95));
    EXPECT_EQ(0, font.getRegionOf(32));
    EXPECT_EQ(33, font.getRegionOf('A'));
    EXPECT_EQ(94, font.getRegionOf(126));
    EXPECT_EQ(0, font.getRegionOf(200));
    EXPECT_EQ(16, font.getHeight());
    EXPECT_EQ(16, font.getMetricB());
    // The width shows that these fonts start with a character spacing of 1, which also puts the
    // second and third glyphs at 9 and 18.
    EXPECT_EQ(26, font.getStringWidth("abc"));
    font.drawString(&surface, "abc", 0, 5);
    ASSERT_EQ(3u, surface.m_Quads.size());
    EXPECT_EQ(9, surface.m_Quads[1].left());
    EXPECT_EQ(18, surface.m_Quads[2].left());
    EXPECT_EQ(5, surface.m_Quads[2].top());
    EXPECT_EQ('c' - 32, surface.m_Quads[2].region);
    // A font without a texture measures 0 and adds no quads, so the count stays at the three drawn
    // before.
    CTAVFontRegionedTexture blank(nullptr);
    EXPECT_EQ(0, blank.getCharWidth('a'));
    EXPECT_EQ(0, blank.getHeight());
    blank.drawString(&surface, "abc", 0, 0);
    EXPECT_EQ(3u, surface.m_Quads.size());
}

TEST_F(DrawingTest, GlyphsLeaveTheSurfaceSelectionAsItWas)
{
    CRecordingSurface surface(320, 480);
    CTAVFontRegionedTexture font(glyphTexture(95));
    CTAVTexture* picture = new CTAVTexture(new CTAVSurface(256, 64, tavImageData::eRGBA, nullptr, 0));
    surface.setTexture(picture, 0);
    surface.setTexturePixelRect(64, 0, 128, 32);
    // Glyphs are drawn by selecting the font's own texture on this surface. The caller's texture,
    // free pixel rectangle and UVs have to be put back afterwards, or its next quad would show
    // part of a glyph. The region of -1 shows that the rectangle returns as it was and not as a
    // region.
    font.drawString(&surface, "ab", 0, 0);
    EXPECT_EQ(picture, surface.getTexture());
    EXPECT_EQ(-1, surface.getRegion());
    EXPECT_EQ(64, surface.getPixelRect().left);
    EXPECT_EQ(32, surface.getPixelRect().bottom);
    EXPECT_FLOAT_EQ(0.5f, surface.getUVRect().fRight);
    delete picture;
}

TEST_F(DrawingTest, SurfaceTextUsesItsFontAndTextColour)
{
    // Needed for the draw with a null surface further down.
    CTAVDrawSurfaceManager::get()->createDisplaySurface(320, 480);
    CRecordingSurface surface(320, 480);
    CTAVFontManager* fonts = CTAVFontManager::get();
    CTAVFont* font = fonts->registerFont("mono", new CTAVFontRegionedTexture(glyphTexture(95)));
    // The return value is the font that was set before, here none, so null does not mean failure.
    // getFont shows whether the name was found.
    EXPECT_EQ(nullptr, surface.setFontByName("mono"));
    EXPECT_EQ(font, surface.getFont());
    surface.setTextColor(tavColorRGB::Green);
    // Set after the text colour and different from it, so the green in the engine must come from
    // the text colour.
    surface.setColor(tavColorRGBA::Red);
    surface.drawText("hi", 5, 6, tavFontTextOptions());
    EXPECT_EQ(2u, surface.m_Quads.size());
    EXPECT_EQ(tavColorRGBA::Green, engineColour());
    // The surface draws with its own font and leaves the manager's current one unset.
    EXPECT_EQ(nullptr, fonts->getCurrentFont());
    surface.drawTextLines({"a", "b"}, 0, 0, tavFontTextOptions());
    EXPECT_EQ(4u, surface.m_Quads.size());
    // A null surface is the display surface.
    font->drawText(nullptr, "x", 0, 0);
    // The glyph went to the display surface, so the count on this one does not change.
    EXPECT_EQ(4u, surface.m_Quads.size());
    CTAVFontManager::destroy();
    CTAVDrawSurfaceManager::destroy();
}

TEST_F(DrawingTest, MultipleTextureFontIndexesByUnsignedCode)
{
    CRecordingSurface surface(320, 480);
    CTAVFontMultipleTextures font;
    EXPECT_EQ(0, font.getHeight());
    CTAVTexture* high = texture(16, 32, {{0, 0, 12, 20}});
    CTAVTexture* low = texture(16, 32, {{0, 0, 10, 24}});
    // The code 200 is negative in a signed char. It must be turned into an unsigned value before
    // it is used as an index, both here and when the string is read.
    font.setCharTexture(200, high);
    font.setCharTexture('A', low);
    // The font is as high as its tallest glyph, 24 against 20.
    EXPECT_EQ(24, font.getHeight());
    EXPECT_EQ(12, font.getCharWidth(200));
    EXPECT_EQ(0, font.getCharWidth('B'));
    const char text[] = {'A', static_cast<char>(200), 'B', 0};
    // 'B' has no texture, so it has no width and adds no quad. The second glyph starts after the
    // 10 pixels of 'A' and a gap of 1.
    font.drawString(&surface, text, 0, 0);
    ASSERT_EQ(2u, surface.m_Quads.size());
    EXPECT_EQ(high, surface.m_Quads[1].texture);
    EXPECT_EQ(11, surface.m_Quads[1].left());
}

// A font file with 255 regions or more keeps those of characters 32 to 255.
TEST_F(TextureTest, AFontOfTooManyRegionsUsesTheFirst)
{
    CTAVFontRegionedTexture font(glyphTexture(300));
    EXPECT_TRUE(textest::logged("A font texture has 300 regions, more than its 254; the first are used"));
    // Character 255 uses region 255 - 32 = 223, which is among those kept and 8 wide. The cast to
    // char is undone when the value becomes a tUINT8 again.
    EXPECT_EQ(8, font.getCharWidth(static_cast<char>(255)));
}

// Prepares files for both kinds of font: a region file with 95 cells beside its 256 x 64 image,
// and a folder with one image per character. The base fixture is set up first, the files are
// written before mount(), and the texture manager exists before a test body loads a font.
class FontManagerTest : public TextureTest
{
protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        makeFile("font.dat.png", pngBytes(256, 64));
        std::vector<std::vector<tUINT32>> cells;
        for (tUINT32 i = 0; i < 95; ++i)
            cells.push_back({(i % 32) * 8, (i / 32) * 16, (i % 32) * 8 + 8, (i / 32) * 16 + 16});
        makeFile("font.dat", regionFile(cells));
        // The two glyph images differ in width, 8 and 4, so a test can tell which one a character
        // received.
        makeFile("std/0.dat.png", pngBytes(8, 16));
        makeFile("std/1.dat.png", pngBytes(4, 16));
        mount();
        CTAVOpenGLTextureManager::create();
    }

    // Loads the same files each time under the name given, so two calls with one name test the
    // registration and not the loading.
    CTAVFont* loadRegioned(const char* name)
    {
        tavFontDescriptor descriptor(20, tavFontDescriptor::eRegionedTexture);
        return CTAVFontManager::get()->loadFont(name, "/tex/font", &descriptor);
    }
};

TEST_F(FontManagerTest, LoadsByKindAndRegistersByName)
{
    CTAVFontManager* fonts = CTAVFontManager::get();
    CTAVFont* main = loadRegioned("mainfont");
    ASSERT_NE(nullptr, main);
    EXPECT_EQ(main, fonts->findFont("mainfont"));
    EXPECT_EQ(main, fonts->getFont("mainfont"));
    EXPECT_EQ(16, main->getHeight());
    EXPECT_EQ(8, main->getCharWidth('Q'));
    // Loading under a name in use keeps the first font and frees the second.
    EXPECT_EQ(main, loadRegioned("mainfont"));
    EXPECT_TRUE(logged("Warn : Attempting to re-register a font with the name mainfont."));

    // The kind 5 is not one loadFont can build, so it returns null and registers nothing under the
    // name.
    tavFontDescriptor other(20, 5);
    EXPECT_EQ(nullptr, fonts->loadFont("five", "/tex/font", &other));
    EXPECT_EQ(nullptr, fonts->findFont("five"));

    tavFontDescriptor multiple(10, tavFontDescriptor::eMultipleTextures);
    CTAVFont* digits = fonts->loadFont("std", "/tex/std", &multiple);
    ASSERT_NE(nullptr, digits);
    EXPECT_EQ(8, digits->getCharWidth('0'));
    EXPECT_EQ(4, digits->getCharWidth('1'));
    // There is no image for '2'. Loading still succeeds and that character simply has no width.
    EXPECT_EQ(0, digits->getCharWidth('2'));
    EXPECT_EQ(16, digits->getHeight());
    // Glyph widths of 8 and 4 with a gap of 1 between them.
    EXPECT_EQ(13, digits->getStringWidth("01"));

    // A font without its texture has no glyphs.
    tavFontDescriptor regioned(32, tavFontDescriptor::eRegionedTexture);
    // A missing texture does not make loadFont fail, so callers cannot use a null check to detect
    // it.
    CTAVFont* none = fonts->loadFont("none", "/tex/missing", &regioned);
    ASSERT_NE(nullptr, none);
    EXPECT_EQ(0, none->getCharWidth('a'));
    EXPECT_EQ(0, none->getHeight());
}

TEST_F(FontManagerTest, ClonesAreAliases)
{
    CTAVFontManager* fonts = CTAVFontManager::get();
    CTAVFont* main = loadRegioned("mainfont");
    // The new name comes first, the existing font second. The result is the same object and not a
    // copy.
    EXPECT_EQ(main, fonts->cloneFont("alias", "mainfont"));
    EXPECT_EQ(main, fonts->findFont("alias"));
    // A name can be used once: it is refused if it is already an alias, and below if it belongs to
    // a registered font. A clone of an unknown font is refused as well. Each refusal returns null
    // and logs its own warning.
    EXPECT_EQ(nullptr, fonts->cloneFont("alias", "mainfont"));
    EXPECT_TRUE(logged("Warn : Attempting to clone a font already cloned with the name alias."));
    EXPECT_EQ(nullptr, fonts->cloneFont("mainfont", "alias"));
    EXPECT_TRUE(logged("Warn : Attempting to clone a font with the name mainfont."));
    EXPECT_EQ(nullptr, fonts->cloneFont("other", "lost"));
    EXPECT_TRUE(logged("Warn : Attempting to clone a font (other), but couldn't find the exist font lost."));
    fonts->setCurrentFont(main);
    // Removing the font takes its alias and the current font selection with it, so neither goes on
    // leading to a font that is no longer registered. A second removal finds nothing and returns
    // false.
    EXPECT_TRUE(fonts->unregisterFont("mainfont"));
    EXPECT_EQ(nullptr, fonts->findFont("alias"));
    EXPECT_EQ(nullptr, fonts->getCurrentFont());
    EXPECT_FALSE(fonts->unregisterFont("mainfont"));
}

TEST_F(FontManagerTest, CreateWarnsOnASecondManager)
{
    CTAVFontManager* first = CTAVFontManager::get();
    // get() has already made the manager, so create() logs a warning and returns that one.
    // Pointers to it and the fonts it holds stay valid.
    EXPECT_EQ(first, CTAVFontManager::create());
    EXPECT_TRUE(logged("Warn : Attempting to re-create the singleton, CTAVFontManager"));
}
