// World 11, the cube-spin demo: the picture on every face of the cube, a
// bright tile with a rim and a star, readable through the cube's own
// translucency.
#include "assetgen.h"
#include "drawing.h"

#include <cmath>

namespace
{
using namespace assetdraw;

tavAssetPicture cubeFace()
{
    const tUINT32 size = 128;
    tavAssetPicture picture(size, size);
    verticalGradient(picture, 0x30C8E0FF, 0x1050A0FF);
    roundRect(picture, 0, 0, size, size, 12, 0xF0F0FF40);
    roundRect(picture, 8, 8, size - 8, size - 8, 10, 0x1870B8FF);
    // A five-pointed star of ten spokes, long and short in turn.
    const tFLOAT32 c = size / 2.0f;
    for (tINT32 i = 0; i < 5; ++i)
    {
        const tFLOAT32 a = -1.5707963f + i * 1.2566371f;
        const tFLOAT32 b = a + 2.5132741f;
        line(picture, c + 44.0f * std::cos(a), c + 44.0f * std::sin(a), c + 44.0f * std::cos(b),
             c + 44.0f * std::sin(b), 7.0f, 0xFFE040FF);
    }
    circle(picture, c, c, 14.0f, 0xFFE040FF);
    circle(picture, c, c, 6.0f, 0xFF8020FF);
    return picture;
}
} // namespace

bool assetgenWriteCubeSpin(const std::string& root)
{
    return writeWhole(root + "/data11/cubeface", cubeFace());
}
