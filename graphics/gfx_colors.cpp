/*
 * Turns packed integers and hex text into float colour components, compares colours and defines
 * the named ones. Both routes divide a byte by 255, so the same byte gives the same float
 * whichever way it came in.
 */
#include "graphics/gfx_colors.h"

namespace
{
// One byte step is 1/255, about 0.0039, so neighbouring byte values still compare as different.
const tFLOAT32 kColourTolerance = 0.0001f;

bool near(tFLOAT32 a, tFLOAT32 b)
{
    tFLOAT32 difference = a - b;
    // Testing the difference with both signs stands in for an absolute value. A component that is
    // not a number fails the test, even against itself.
    return difference < kColourTolerance && -difference < kColourTolerance;
}

tFLOAT32 byteOf(tUINT32 packed, tINT32 shift)
{
    // For 0x336699 and a shift of 8, the shift leaves 0x3366, the mask leaves 0x66, which is 102,
    // and the result is 0.4.
    return static_cast<tFLOAT32>((packed >> shift) & 255) / 255.0f;
}

tINT32 hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

// Reads the pair at text and moves past what it read; stops at the end.
tFLOAT32 readPair(const char*& text)
{
    tINT32 value = 0;
    for (tINT32 i = 0; i < 2; ++i)
    {
        // The first digit is worth sixteen times the second: "80" gives 8 * 16 + 0 = 128. A lone
        // "f" gives 15 * 16 + 0 = 240, as the terminator counts as 0.
        value = value * 16 + hexDigit(*text);
        if (*text)
            ++text;
    }
    return static_cast<tFLOAT32>(value) / 255.0f;
}
} // namespace

tavColorRGB::tavColorRGB(tUINT32 packed)
{
    setPacked(packed);
}

bool tavColorRGB::setPacked(tUINT32 packed)
{
    r = byteOf(packed, 16);
    g = byteOf(packed, 8);
    b = byteOf(packed, 0);
    return true;
}

bool tavColorRGB::operator==(const tavColorRGB& other) const
{
    return near(r, other.r) && near(g, other.g) && near(b, other.b);
}

tavColorRGBA::tavColorRGBA(const tavColorRGB& colour) : r(colour.r), g(colour.g), b(colour.b), a(1.0f) {}

tavColorRGBA::tavColorRGBA(tUINT32 packed)
{
    setPacked(packed);
}

bool tavColorRGBA::setPacked(tUINT32 packed)
{
    // Alpha takes the lowest byte, so the colours sit eight bits higher than in tavColorRGB. A
    // six-digit 0xFF0000 read here gives green with alpha 0, not red.
    r = byteOf(packed, 24);
    g = byteOf(packed, 16);
    b = byteOf(packed, 8);
    a = byteOf(packed, 0);
    return true;
}

bool tavColorRGBA::operator==(const tavColorRGBA& other) const
{
    return near(r, other.r) && near(g, other.g) && near(b, other.b) && near(a, other.a);
}

tavColorRGBA& tavColorFromHex(tavColorRGBA& out, const char* text)
{
    // The default, opaque white, is the answer for a null text, and its alpha of 1 stays when
    // there is no fourth pair.
    out = tavColorRGBA();
    if (!text)
        return out;
    if (text[0] == '#')
        text += 1;
    else if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text += 2;
    out.r = readPair(text);
    out.g = readPair(text);
    out.b = readPair(text);
    if (*text)
        out.a = readPair(text);
    return out;
}

// Constant-initialised, so they hold their values before any code runs.
const tavColorRGB tavColorRGB::White(1.0f, 1.0f, 1.0f);
const tavColorRGB tavColorRGB::LightGrey(0.8f, 0.8f, 0.8f);
const tavColorRGB tavColorRGB::DarkGrey(0.4f, 0.4f, 0.4f);
const tavColorRGB tavColorRGB::Black(0.0f, 0.0f, 0.0f);
const tavColorRGB tavColorRGB::Red(1.0f, 0.0f, 0.0f);
const tavColorRGB tavColorRGB::Green(0.0f, 1.0f, 0.0f);
const tavColorRGB tavColorRGB::Blue(0.0f, 0.0f, 1.0f);
const tavColorRGB tavColorRGB::Yellow(1.0f, 1.0f, 0.0f);
const tavColorRGB tavColorRGB::Magenta(1.0f, 0.0f, 1.0f);
const tavColorRGB tavColorRGB::Cyan(0.0f, 1.0f, 1.0f);

const tavColorRGBA tavColorRGBA::White(1.0f, 1.0f, 1.0f);
const tavColorRGBA tavColorRGBA::LightGrey(0.8f, 0.8f, 0.8f);
const tavColorRGBA tavColorRGBA::DarkGrey(0.4f, 0.4f, 0.4f);
const tavColorRGBA tavColorRGBA::Black(0.0f, 0.0f, 0.0f);
const tavColorRGBA tavColorRGBA::Red(1.0f, 0.0f, 0.0f);
const tavColorRGBA tavColorRGBA::Green(0.0f, 1.0f, 0.0f);
const tavColorRGBA tavColorRGBA::Blue(0.0f, 0.0f, 1.0f);
const tavColorRGBA tavColorRGBA::Yellow(1.0f, 1.0f, 0.0f);
const tavColorRGBA tavColorRGBA::Magenta(1.0f, 0.0f, 1.0f);
const tavColorRGBA tavColorRGBA::Cyan(0.0f, 1.0f, 1.0f);
