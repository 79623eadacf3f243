#include "core/text/tavtext.h"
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

// A paragraph of a help screen wrapped to the given width in pixels.
static void BM_WordWrap(benchmark::State& state)
{
    CFixedWidthFont font;
    std::string text;
    while (text.size() < 600)
        text += "Slide the tiles until the picture is whole again, then press on. ";
    tavFontTextOptions options;
    options.bWordWrap = 1;
    options.WrapRect.left = 0;
    options.WrapRect.right = static_cast<tINT32>(state.range(0));
    tavTextLines lines;
    for (auto _ : state)
    {
        lines.clear();
        benchmark::DoNotOptimize(font.wordWrap(lines, text.c_str(), options));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_WordWrap)->Arg(160)->Arg(320)->Arg(640);
