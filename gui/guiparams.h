// The parameter records the widgets are built from.
#pragma once

#include "core/tavlib/mathutils.h"
#include "graphics/gfx_colors.h"

#include <string>

class CTAVTexture;
class CTAVTextureAnimationData;
struct tavTextureAnimation;
class tavWidget;

// A button width asking for the skin's default.
const tUINT32 kDefaultButtonWidth = 0xFFFFFFFF;

struct tavGUISize
{
    tavGUISize(tINT32 w = 0, tINT32 h = 0) : width(w), height(h) {}
    tINT32 width;
    tINT32 height;
};

// Value: 0 stretched, 1 tiled, 2 a frame with its centre, 3 without it.
struct tavGUIImageParams
{
    tavGUIImageParams(CTAVTexture* t = nullptr, tINT32 r = 0, tINT32 v = 0,
                      const tavColorRGBA& c = tavColorRGBA::White, tINT32 w = 0, tINT32 h = 0)
        : texture(t), region(r), value(v), width(w), height(h), colour(c)
    {
    }
    CTAVTexture* texture;
    tINT32 region;
    tINT32 value;
    tINT32 width;
    tINT32 height;
    tavColorRGBA colour;
};

struct tavGUITextParams
{
    tavGUITextParams(const char* t, const tavColorRGBA& c) : text(t ? t : ""), colour(c), bUseRect(0) {}
    tavGUITextParams(const char* t, const tavColorRGBA& c, const tavRect& r)
        : text(t ? t : ""), colour(c), bUseRect(1), rect(r)
    {
    }
    std::string text;
    tavColorRGBA colour;
    tINT32 bUseRect;
    tavRect rect;
};

// Flag 1 in the flag word: the text shows one word at a time.
struct tavGUIButtonParams
{
    // A width of kDefaultButtonWidth takes the skin's default width; the
    // height is always the skin's default height.
    tavGUIButtonParams(const char* text, tUINT32 width, const tavColorRGBA& colour, tUINT32 flags);
    tINT32 width;
    tINT32 height;
    std::string text;
    tUINT32 flags;
    tavColorRGBA colour;
};

// Kinds 0-3 are the skin's images; kind 4 is a texture region of one's own.
struct tavGUIImageButtonParams
{
    explicit tavGUIImageButtonParams(tINT32 k) : kind(k), texture(nullptr), region(0) {}
    tavGUIImageButtonParams(CTAVTexture* t, tINT32 r) : kind(4), texture(t), region(r) {}
    tINT32 kind;
    CTAVTexture* texture;
    tINT32 region;
};

struct tavGUICheckBoxParams
{
    tINT32 checked = 0;
    tINT32 word = 0;
    std::string text;
    tINT32 width = 0;
    tINT32 height = 0;
};

struct tavGUIRadioButtonParams
{
    tINT32 selected = 0;
    tINT32 words[2] = {0, 0};
    std::string text;
    tINT32 width = 0;
    tINT32 height = 0;
};

// Alignment codes move the widget by its size: 1 by half, 2 by the whole.
struct tavGUIDynamicImageParams
{
    CTAVTexture* texture = nullptr;
    CTAVTextureAnimationData* set = nullptr;
    tavTextureAnimation* animation = nullptr;
    tINT32 width = 0;
    tINT32 height = 0;
    tINT32 hAlign = 0;
    tINT32 vAlign = 0;
};

// (a, b, c): a horizontal range 0..a, a vertical range 0..b, the value c.
struct tavGUISliderParams
{
    tavGUISliderParams(tFLOAT32 a, tFLOAT32 b, tFLOAT32 c) : value(c), xMin(0.0f), xMax(a), yMin(0.0f), yMax(b) {}
    tFLOAT32 value;
    tFLOAT32 xMin;
    tFLOAT32 xMax;
    tFLOAT32 yMin;
    tFLOAT32 yMax;
};

struct tavGUIViewportParams
{
    explicit tavGUIViewportParams(tavWidget* c = nullptr)
        : content(c), bVertical(1), bHorizontal(1), bFurther1(1), bFurther2(1), bZoom(1)
    {
    }
    tavWidget* content;
    tINT32 bVertical;
    tINT32 bHorizontal;
    tINT32 bFurther1;
    tINT32 bFurther2;
    tINT32 bZoom;
};
