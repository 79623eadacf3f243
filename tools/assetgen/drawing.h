// The drawing kit every world's writer draws with: soft-edged shapes blended
// over an RGBA picture, back to front, and words on panels. Colours are
// packed 0xRRGGBBAA; the alpha scales how much of the colour is laid over.
#pragma once

#include "assetgen.h"

#include <functional>
#include <vector>

namespace assetdraw
{
struct tavAssetPoint
{
    tFLOAT32 x, y;
};

// Lays the colour over one pixel by its alpha times cover (0..1); pixels
// outside the picture are ignored.
void blend(tavAssetPicture& picture, tINT32 x, tINT32 y, tUINT32 colour, tFLOAT32 cover = 1.0f);
// An ellipse with a one-pixel soft edge.
void ellipse(tavAssetPicture& picture, tFLOAT32 cx, tFLOAT32 cy, tFLOAT32 rx, tFLOAT32 ry, tUINT32 colour);
void circle(tavAssetPicture& picture, tFLOAT32 cx, tFLOAT32 cy, tFLOAT32 r, tUINT32 colour);
// The pixels x0 <= x < x1, y0 <= y < y1.
void rect(tavAssetPicture& picture, tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1, tUINT32 colour);
// A rectangle with corners rounded to the radius, soft at the corners.
void roundRect(tavAssetPicture& picture, tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1, tINT32 r, tUINT32 colour);
// The same shape shaded row by row from the top colour to the bottom colour.
void roundRectGradient(tavAssetPicture& picture, tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1, tINT32 r, tUINT32 top,
                       tUINT32 bottom);
// A thick line with round ends.
void line(tavAssetPicture& picture, tFLOAT32 x0, tFLOAT32 y0, tFLOAT32 x1, tFLOAT32 y1, tFLOAT32 width,
          tUINT32 colour);
// A polygon, convex or not, its corners in order either way round, soft at
// its edges from 4 x 4 samples a pixel.
void polygon(tavAssetPicture& picture, const std::vector<tavAssetPoint>& corners, tUINT32 colour);
// A soft glow: the colour's alpha at the centre falls to nothing at the radius.
void glow(tavAssetPicture& picture, tFLOAT32 cx, tFLOAT32 cy, tFLOAT32 r, tUINT32 colour);
// Lays the part over the picture with its top left corner at x, y, by the
// part's alpha: a shape drawn on a part of its own stays inside the part.
void overlay(tavAssetPicture& picture, const tavAssetPicture& part, tINT32 x, tINT32 y);
// The whole picture from the top colour to the bottom colour.
void verticalGradient(tavAssetPicture& picture, tUINT32 top, tUINT32 bottom);
// Lightens or darkens each pixel of the rectangle by up to the amount (0..255),
// the same way for the same seed, so that flat areas look like a surface.
void grain(tavAssetPicture& picture, tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1, tINT32 amount, tUINT32 seed);
// Colour a and b mixed, t = 0 gives a.
tUINT32 mix(tUINT32 a, tUINT32 b, tFLOAT32 t);

// Words on a panel: a rounded panel with a darker rim, and the words centred
// on it in the text colour, sized down until they fit the panel's width
// less the margin on either side.
bool panel(tavAssetPicture& picture, tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1, const char* words, tINT32 size,
           tUINT32 face, tUINT32 rim, tUINT32 text, tINT32 margin = 8);

// A texture of one region, the whole picture.
bool writeWhole(const std::string& name, const tavAssetPicture& picture);
// An image button: three regions stacked (pressed, normal, lit), each a
// rounded face in the colour, darker when pressed and lighter when lit,
// with the words on it.
bool writeButton(const std::string& name, tUINT32 width, tUINT32 height, const char* words, tUINT32 face,
                 tUINT32 text, tINT32 margin = 8);
// The same three states with a picture in place of the words: the icon is
// drawn over each face, given the picture and the face's top.
bool writeIconButton(const std::string& name, tUINT32 width, tUINT32 height, tUINT32 face,
                     const std::function<void(tavAssetPicture&, tINT32)>& icon);
} // namespace assetdraw
