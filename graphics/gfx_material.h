// What a surface or the engine is to draw with: any of a texture, a texture
// rectangle or a region (not both), and a colour, each used when its flag is
// set.
#pragma once

#include "graphics/gfx_colors.h"
#include "graphics/texture.h"

struct tavGraphicsMaterial
{
    enum
    {
        eValidTexture = 1,
        eValidUV = 2,
        eValidRegion = 4,
        eValidColor = 8
    };

    CTAVTexture* pTexture = nullptr;
    tavUVRect UV;
    tINT32 iRegion = 0;
    tavColorRGBA Color;
    tUINT32 flags = 0;
};
