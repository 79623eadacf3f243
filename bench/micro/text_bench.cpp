#include "core/text/tavtext.h"
#include "graphics/drawsurface.h"
#include "graphics/gfx_font.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
const int kEntries = 1000;

std::string keyOf(int i)
{
    return "menu.item." + std::to_string(i);
}

// A thousand texts under keys and under numbers, as a world's table has.
void fillTextTables()
{
    tavFreeText();
    tavCreateTextTables();
    for (int i = 0; i < kEntries; ++i)
    {
        tavTextEntry* byKey = new tavTextEntry;
        byKey->m_Text = "Text of " + keyOf(i);
        tavSetText(keyOf(i), byKey);
        tavTextEntry* byNumber = new tavTextEntry;
        byNumber->m_Text = "Numbered text";
        tavSetTextById(i, byNumber);
    }
}

// Every glyph 8 pixels wide; wrapping needs only the widths.
class CFixedWidthFont : public CTAVFont
{
public:
    tINT32 getHeight() override { return 16; }
    tINT32 getCharWidth(tUINT8) override { return 8; }
    void drawGlyph(CTAVDrawSurface*, tUINT8, tINT32, tINT32) override {}
};
} // namespace

static void BM_TextLookupByKey(benchmark::State& state)
{
    fillTextTables();
    std::vector<std::string> keys;
    for (int i = 0; i < kEntries; i += 37)
        keys.push_back(keyOf(i));
    size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(tavGetText(keys[next].c_str(), 1));
        next = (next + 1) % keys.size();
    }
    tavFreeText();
}
BENCHMARK(BM_TextLookupByKey);

static void BM_TextLookupById(benchmark::State& state)
{
    fillTextTables();
    tINT32 number = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(&tavGetTextById(number, 1));
        number = (number + 37) % kEntries;
    }
    tavFreeText();
}
BENCHMARK(BM_TextLookupById);

// Help-screen prose of about the given number of characters.
std::string paragraphOf(size_t length)
{
    std::string text;
    while (text.size() < length)
        text += "Slide the tiles until the picture is whole again, then press on. ";
    text.resize(length);
    return text;
}

tavFontTextOptions wrappedTo(tINT32 width)
{
    tavFontTextOptions options;
    options.bWordWrap = 1;
    options.WrapRect.left = 0;
    options.WrapRect.right = width;
    return options;
}

// Wrapping a paragraph of state.range(0) characters to 320 pixels; the time
// per character stays flat as the text grows.
static void BM_WordWrap(benchmark::State& state)
{
    CFixedWidthFont font;
    std::string text = paragraphOf(static_cast<size_t>(state.range(0)));
    tavFontTextOptions options = wrappedTo(320);
    tavTextLines lines;
    for (auto _ : state)
    {
        lines.clear();
        benchmark::DoNotOptimize(font.wordWrap(lines, text.c_str(), options));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WordWrap)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

// Drawing the same wrapped paragraph every frame, as a help screen does.
static void BM_DrawWrappedText(benchmark::State& state)
{
    CFixedWidthFont font;
    CTAVDrawSurface surface(1024, 768);
    std::string text = paragraphOf(static_cast<size_t>(state.range(0)));
    tavFontTextOptions options = wrappedTo(320);
    for (auto _ : state)
        font.drawText(&surface, text.c_str(), 0, 0, options);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_DrawWrappedText)->Arg(1000);
