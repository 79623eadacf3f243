// The engine's colours: float components nominally 0..1, compared with a
// small tolerance so that colours rebuilt from bytes still match.
#pragma once

#include "core/tavlib/types.h"

// Keeps a value in 0..1; a value that is not a number gives 0.
constexpr tFLOAT32 tavClampUnit(tFLOAT32 value)
{
    return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
}

class tavColorRGB
{
public:
    // White.
    constexpr tavColorRGB() : r(1.0f), g(1.0f), b(1.0f) {}
    // 0xRRGGBB; the top byte is ignored.
    explicit tavColorRGB(tUINT32 packed);
    // Each component clamped to 0..1.
    constexpr tavColorRGB(tFLOAT32 red, tFLOAT32 green, tFLOAT32 blue)
        : r(tavClampUnit(red)), g(tavClampUnit(green)), b(tavClampUnit(blue))
    {
    }

    bool setPacked(tUINT32 packed);
    // Every component within 0.0001.
    bool operator==(const tavColorRGB& other) const;
    bool operator!=(const tavColorRGB& other) const { return !(*this == other); }

    tFLOAT32 r;
    tFLOAT32 g;
    tFLOAT32 b;

    static const tavColorRGB White;
    static const tavColorRGB LightGrey;
    static const tavColorRGB DarkGrey;
    static const tavColorRGB Black;
    static const tavColorRGB Red;
    static const tavColorRGB Green;
    static const tavColorRGB Blue;
    static const tavColorRGB Yellow;
    static const tavColorRGB Magenta;
    static const tavColorRGB Cyan;
};

class tavColorRGBA
{
public:
    // Opaque white.
    constexpr tavColorRGBA() : r(1.0f), g(1.0f), b(1.0f), a(1.0f) {}
    // The colour as it is, opaque.
    explicit tavColorRGBA(const tavColorRGB& colour);
    // 0xRRGGBBAA.
    explicit tavColorRGBA(tUINT32 packed);
    // Each component clamped to 0..1; opaque.
    constexpr tavColorRGBA(tFLOAT32 red, tFLOAT32 green, tFLOAT32 blue)
        : r(tavClampUnit(red)), g(tavClampUnit(green)), b(tavClampUnit(blue)), a(1.0f)
    {
    }
    constexpr tavColorRGBA(tFLOAT32 red, tFLOAT32 green, tFLOAT32 blue, tFLOAT32 alpha)
        : r(tavClampUnit(red)), g(tavClampUnit(green)), b(tavClampUnit(blue)), a(tavClampUnit(alpha))
    {
    }

    bool setPacked(tUINT32 packed);
    bool operator==(const tavColorRGBA& other) const;
    bool operator!=(const tavColorRGBA& other) const { return !(*this == other); }

    tFLOAT32 r;
    tFLOAT32 g;
    tFLOAT32 b;
    tFLOAT32 a;

    static const tavColorRGBA White;
    static const tavColorRGBA LightGrey;
    static const tavColorRGBA DarkGrey;
    static const tavColorRGBA Black;
    static const tavColorRGBA Red;
    static const tavColorRGBA Green;
    static const tavColorRGBA Blue;
    static const tavColorRGBA Yellow;
    static const tavColorRGBA Magenta;
    static const tavColorRGBA Cyan;
};

// Reads "rrggbb" or "rrggbbaa" after an optional "#" or "0x" prefix. Only
// the digits 0-9 and lower-case a-f count; any other character is worth 0.
// A text that ends early reads zero for its missing digits.
tavColorRGBA& tavColorFromHex(tavColorRGBA& out, const char* text);
