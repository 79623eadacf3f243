/*
 * Checks the parsing of hex colour text, clamping, the unpacking of 32-bit values, equality and
 * the named constants. Parsing and constants run from tables, with the current case named in the
 * trace. The channels are mostly compared one by one as floats, because the colours' own equality
 * is looser and is itself under test.
 */
#include "graphics/gfx_colors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
void expectColour(const tavColorRGBA& colour, float r, float g, float b, float a)
{
    EXPECT_FLOAT_EQ(r, colour.r);
    EXPECT_FLOAT_EQ(g, colour.g);
    EXPECT_FLOAT_EQ(b, colour.b);
    EXPECT_FLOAT_EQ(a, colour.a);
}

struct HexCase
{
    const char* text;
    float r, g, b, a;
};

TEST(ColorFromHex, ReadsPrefixesPairsAndAlpha)
{
    // The hex pair 80 is 128, and a channel is its byte divided by 255, so this is slightly more
    // than one half.
    const float half = 128 / 255.0f;
    const HexCase cases[] = {
        {"#ff8000", 1, half, 0, 1},
        {"0xff8000", 1, half, 0, 1},
        {"0Xff8000", 1, half, 0, 1},
        {"ff8000", 1, half, 0, 1},
        {"ff8000ff", 1, half, 0, 1},
        {"ff800080", 1, half, 0, half},
        // Upper-case digits count as zero.
        {"#FF8000", 0, half, 0, 1},
        // The lone alpha digit pairs with the terminating zero.
        {"#ff80001", 1, half, 0, 16 / 255.0f},
        {"73626e", 0x73 / 255.0f, 0x62 / 255.0f, 0x6e / 255.0f, 1},
        // Short texts read zeros for the missing digits and nothing beyond.
        {"#f", 240 / 255.0f, 0, 0, 1},
        {"", 0, 0, 0, 1},
    };
    for (const HexCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        // No case expects these starting values, so a channel the parser failed to write would
        // show.
        tavColorRGBA out(0.1f, 0.2f, 0.3f, 0.4f);
        // The result must be the very object passed in, hence the comparison of addresses.
        EXPECT_EQ(&out, &tavColorFromHex(out, c.text));
        expectColour(out, c.r, c.g, c.b, c.a);
    }
}

TEST(ColorFromHex, ReadsNothingPastAShortTextsEnd)
{
    // Exactly the characters given, no terminator beyond them that the
    // parser may touch; the sanitizer build catches a read past the end.
    const char text[] = {'#', 'a', 'b', '\0'};
    tavColorRGBA out;
    tavColorFromHex(out, text);
    // The one full pair fills red; green and blue have no digits and become zero, while alpha
    // falls back to 1.
    expectColour(out, 0xab / 255.0f, 0, 0, 1);
}

TEST(Colors, ConstructionClampsAndPackedFormsSplitBytes)
{
    tavColorRGB clamped(1.5f, -0.2f, 0.5f);
    EXPECT_FLOAT_EQ(1.0f, clamped.r);
    EXPECT_FLOAT_EQ(0.0f, clamped.g);
    EXPECT_FLOAT_EQ(0.5f, clamped.b);
    expectColour(tavColorRGBA(1.5f, -0.2f, 0.5f, 2.0f), 1, 0, 0.5f, 1);
    // Without a fourth argument alpha is 1.
    expectColour(tavColorRGBA(2.0f, 0.25f, -1.0f), 1, 0.25f, 0, 1);
    // Not-a-number compares false with both limits, so a clamp could let it through; here it has
    // to end as zero.
    expectColour(tavColorRGBA(std::nanf(""), 0.0f, 0.0f), 0, 0, 0, 1);

    // The three-channel form ignores the top byte, so 0x12 makes no difference and red is the
    // second byte from the top.
    tavColorRGB packed(0x12FF8000u);
    EXPECT_EQ(tavColorRGB(0x00FF8000u), packed);
    EXPECT_FLOAT_EQ(1.0f, packed.r);
    EXPECT_FLOAT_EQ(128 / 255.0f, packed.g);
    EXPECT_FLOAT_EQ(0.0f, packed.b);
    // With alpha, red moves up to the top byte and alpha takes the lowest: 0x40 is 64.
    expectColour(tavColorRGBA(0xFF800040u), 1, 128 / 255.0f, 0, 64 / 255.0f);

    tavColorRGBA set;
    // Four different bytes, so two swapped channels can't go unnoticed.
    EXPECT_TRUE(set.setPacked(0x01020304u));
    expectColour(set, 1 / 255.0f, 2 / 255.0f, 3 / 255.0f, 4 / 255.0f);
}

TEST(Colors, DefaultsAndConversionKeepValues)
{
    tavColorRGB white;
    EXPECT_EQ(tavColorRGB(1, 1, 1), white);
    expectColour(tavColorRGBA(), 1, 1, 1, 1);
    tavColorRGB rgb(0.2f, 0.4f, 0.6f);
    expectColour(tavColorRGBA(rgb), 0.2f, 0.4f, 0.6f, 1);
    tavColorRGBA copy(0.1f, 0.2f, 0.3f, 0.4f);
    // Assigning a colour to itself must leave its channels intact.
    copy = copy;
    expectColour(copy, 0.1f, 0.2f, 0.3f, 0.4f);
}

TEST(Colors, EqualityToleratesLessThanATenThousandth)
{
    tavColorRGBA base(0.5f, 0.5f, 0.5f, 0.5f);
    // A difference of 0.00005 still counts as equal, one of 0.001 does not. The cases vary
    // different channels, alpha included, so the tolerance isn't tested on one alone.
    EXPECT_EQ(base, tavColorRGBA(0.5f, 0.5f, 0.50005f, 0.5f));
    EXPECT_EQ(base, tavColorRGBA(0.5f, 0.5f, 0.5f, 0.49995f));
    EXPECT_NE(base, tavColorRGBA(0.5f, 0.501f, 0.5f, 0.5f));
    EXPECT_NE(base, tavColorRGBA(0.5f, 0.5f, 0.5f, 0.499f));
    EXPECT_EQ(tavColorRGB(0.5f, 0.5f, 0.5f), tavColorRGB(0.50005f, 0.5f, 0.5f));
    EXPECT_NE(tavColorRGB(0.5f, 0.5f, 0.5f), tavColorRGB(0.5f, 0.5f, 0.501f));
}

// Holds references, so the checks read the constants themselves and not copies made for the table.
struct ConstantCase
{
    const char* name;
    const tavColorRGB& rgb;
    const tavColorRGBA& rgba;
    float r, g, b;
};

TEST(Colors, ConstantsHoldTheirValuesInBothTypes)
{
    const ConstantCase cases[] = {
        {"White", tavColorRGB::White, tavColorRGBA::White, 1, 1, 1},
        {"LightGrey", tavColorRGB::LightGrey, tavColorRGBA::LightGrey, 0.8f, 0.8f, 0.8f},
        {"DarkGrey", tavColorRGB::DarkGrey, tavColorRGBA::DarkGrey, 0.4f, 0.4f, 0.4f},
        {"Black", tavColorRGB::Black, tavColorRGBA::Black, 0, 0, 0},
        {"Red", tavColorRGB::Red, tavColorRGBA::Red, 1, 0, 0},
        {"Green", tavColorRGB::Green, tavColorRGBA::Green, 0, 1, 0},
        {"Blue", tavColorRGB::Blue, tavColorRGBA::Blue, 0, 0, 1},
        {"Yellow", tavColorRGB::Yellow, tavColorRGBA::Yellow, 1, 1, 0},
        {"Magenta", tavColorRGB::Magenta, tavColorRGBA::Magenta, 1, 0, 1},
        {"Cyan", tavColorRGB::Cyan, tavColorRGBA::Cyan, 0, 1, 1},
    };
    for (const ConstantCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.r, c.rgb.r);
        EXPECT_FLOAT_EQ(c.g, c.rgb.g);
        EXPECT_FLOAT_EQ(c.b, c.rgb.b);
        // Alpha is 1 for every constant, Black included.
        expectColour(c.rgba, c.r, c.g, c.b, 1);
    }
}
} // namespace
