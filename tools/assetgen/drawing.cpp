/*
 * Draws soft-edged shapes into an RGBA picture and builds panels and button textures from them.
 * The shapes work out how much of each pixel they cover and pass that to blend(), which clips to
 * the picture and mixes the colour in; grain() and verticalGradient() write pixels without it.
 * Later calls cover earlier ones, so callers draw from back to front. The button writers share
 * writeThreeStates(), which draws one face three times in different shades and writes the stacked
 * result as one texture.
 */
#include "drawing.h"

#include <algorithm>
#include <cmath>

namespace assetdraw
{
namespace
{
// Channel 0 is red and 3 is alpha. For 0x30C8E0FF and k = 1 the shift is 16, which leaves 0x30C8,
// and the cast keeps the low byte 0xC8.
tUINT8 channel(tUINT32 packed, tINT32 k)
{
    return static_cast<tUINT8>(packed >> (24 - 8 * k));
}
} // namespace

void blend(tavAssetPicture& picture, tINT32 x, tINT32 y, tUINT32 colour, tFLOAT32 cover)
{
    // This is the clipping the shapes rely on: they may run past any edge of the picture without
    // checking.
    if (x < 0 || y < 0 || x >= static_cast<tINT32>(picture.width) || y >= static_cast<tINT32>(picture.height))
        return;
    // Cover and the colour's own alpha multiply: alpha 0x40 is 64 / 255, about 0.25, and at half
    // cover about 0.125 of the colour is laid on.
    tFLOAT32 alpha = std::clamp(cover, 0.0f, 1.0f) * channel(colour, 3) / 255.0f;
    tUINT8* pixel = &picture.pixels[(size_t(y) * picture.width + size_t(x)) * 4];
    for (tINT32 k = 0; k < 3; ++k)
        pixel[k] = static_cast<tUINT8>(std::lround(pixel[k] * (1.0f - alpha) + channel(colour, k) * alpha));
    // Alpha only moves towards 255, so drawing never makes a pixel more transparent: 100 under a
    // half-strength colour becomes 100 + 155 * 0.5, rounded to 178.
    pixel[3] = static_cast<tUINT8>(std::lround(pixel[3] + (255 - pixel[3]) * alpha));
}

void ellipse(tavAssetPicture& picture, tFLOAT32 cx, tFLOAT32 cy, tFLOAT32 rx, tFLOAT32 ry, tUINT32 colour)
{
    // The radii are divisors below, so an empty ellipse has to leave here.
    if (rx <= 0.0f || ry <= 0.0f)
        return;
    for (tINT32 y = static_cast<tINT32>(cy - ry - 1); y <= static_cast<tINT32>(cy + ry + 1); ++y)
        for (tINT32 x = static_cast<tINT32>(cx - rx - 1); x <= static_cast<tINT32>(cx + rx + 1); ++x)
        {
            tFLOAT32 dx = (x + 0.5f - cx) / rx;
            tFLOAT32 dy = (y + 0.5f - cy) / ry;
            // Roughly the distance in pixels inside the outline, exact for a circle. With radius
            // 10 and a pixel centre 9.8 away it is 0.2, giving cover 0.7; cover reaches 1 half a
            // pixel inside and 0 half a pixel outside. blend() clamps the larger values further
            // in.
            tFLOAT32 edge = (1.0f - std::sqrt(dx * dx + dy * dy)) * std::min(rx, ry);
            if (edge > -0.5f)
                blend(picture, x, y, colour, edge + 0.5f);
        }
}

void circle(tavAssetPicture& picture, tFLOAT32 cx, tFLOAT32 cy, tFLOAT32 r, tUINT32 colour)
{
    ellipse(picture, cx, cy, r, r, colour);
}

void rect(tavAssetPicture& picture, tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1, tUINT32 colour)
{
    for (tINT32 y = y0; y < y1; ++y)
        for (tINT32 x = x0; x < x1; ++x)
            blend(picture, x, y, colour);
}

void roundRect(tavAssetPicture& picture, tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1, tINT32 r, tUINT32 colour)
{
    // With the radius held to half of each side, the three bars and four corners never overlap. A
    // translucent colour is therefore laid on each pixel just once.
    r = std::max(0, std::min({r, (x1 - x0) / 2, (y1 - y0) / 2}));
    rect(picture, x0 + r, y0, x1 - r, y1, colour);
    rect(picture, x0, y0 + r, x0 + r, y1 - r, colour);
    rect(picture, x1 - r, y0 + r, x1, y1 - r, colour);
    const tFLOAT32 rf = static_cast<tFLOAT32>(r);
    for (tINT32 y = 0; y < r; ++y)
        for (tINT32 x = 0; x < r; ++x)
        {
            // Distance from the pixel's centre to the centre of the corner's arc. With r = 12,
            // pixel (3, 3) is 12.02 away and gets cover 0.48, while pixel (0, 0) is 16.26 away and
            // is skipped.
            tFLOAT32 d = std::hypot(rf - x - 0.5f, rf - y - 0.5f);
            tFLOAT32 cover = rf - d + 0.5f;
            if (cover <= 0.0f)
                continue;
            // One corner is worked out and mirrored to the other three; the extra -1 is there
            // because x1 and y1 lie just outside the shape.
            blend(picture, x0 + x, y0 + y, colour, cover);
            blend(picture, x1 - 1 - x, y0 + y, colour, cover);
            blend(picture, x0 + x, y1 - 1 - y, colour, cover);
            blend(picture, x1 - 1 - x, y1 - 1 - y, colour, cover);
        }
}

void roundRectGradient(tavAssetPicture& picture, tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1, tINT32 r, tUINT32 top,
                       tUINT32 bottom)
{
    // The sizes become unsigned for the mask, where a negative one would turn huge.
    if (x1 <= x0 || y1 <= y0)
        return;
    // The shape's cover, drawn once in white, says how much of each row's colour goes on.
    tavAssetPicture mask(static_cast<tUINT32>(x1 - x0), static_cast<tUINT32>(y1 - y0));
    roundRect(mask, 0, 0, x1 - x0, y1 - y0, r, 0xFFFFFFFFu);
    for (tUINT32 y = 0; y < mask.height; ++y)
    {
        // Dividing by height - 1 puts the pure bottom colour on the last row; a single row takes
        // the top colour instead of dividing by zero.
        const tUINT32 colour = mix(top, bottom, mask.height > 1 ? static_cast<tFLOAT32>(y) / (mask.height - 1) : 0.0f);
        for (tUINT32 x = 0; x < mask.width; ++x)
            if (const tUINT32 cover = mask.get(x, y) & 0xFF)
                blend(picture, x0 + static_cast<tINT32>(x), y0 + static_cast<tINT32>(y), colour, cover / 255.0f);
    }
}

void line(tavAssetPicture& picture, tFLOAT32 x0, tFLOAT32 y0, tFLOAT32 x1, tFLOAT32 y1, tFLOAT32 width,
          tUINT32 colour)
{
    // Discs are stamped at most half a pixel apart. The + 1 keeps steps above zero, so a line of
    // no length still draws a dot. Because the discs overlap, a translucent colour builds up well
    // beyond its own alpha.
    tINT32 steps = static_cast<tINT32>(std::hypot(x1 - x0, y1 - y0) * 2.0f) + 1;
    for (tINT32 i = 0; i <= steps; ++i)
    {
        tFLOAT32 t = static_cast<tFLOAT32>(i) / steps;
        circle(picture, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2.0f, colour);
    }
}

namespace
{
// Even-odd rule: each edge crossed by the ray to the right flips inside.
bool insidePolygon(const std::vector<tavAssetPoint>& corners, tFLOAT32 x, tFLOAT32 y)
{
    bool inside = false;
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++)
    {
        const tavAssetPoint& a = corners[i];
        const tavAssetPoint& b = corners[j];
        // The first test holds only when one end is above y and the other is not, so level edges
        // drop out and b.y - a.y is never zero. Treating y as half-open also counts a corner
        // shared by two edges once.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}
} // namespace

void polygon(tavAssetPicture& picture, const std::vector<tavAssetPoint>& corners, tUINT32 colour)
{
    if (corners.size() < 3)
        return;
    tFLOAT32 left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (const tavAssetPoint& corner : corners)
    {
        left = std::min(left, corner.x), right = std::max(right, corner.x);
        top = std::min(top, corner.y), bottom = std::max(bottom, corner.y);
    }
    for (tINT32 y = static_cast<tINT32>(top) - 1; y <= static_cast<tINT32>(bottom) + 1; ++y)
        for (tINT32 x = static_cast<tINT32>(left) - 1; x <= static_cast<tINT32>(right) + 1; ++x)
        {
            // Samples sit at 0.125, 0.375, 0.625 and 0.875 along each axis, so 8 hits out of 16
            // give cover 0.5.
            tINT32 hits = 0;
            for (tINT32 sy = 0; sy < 4; ++sy)
                for (tINT32 sx = 0; sx < 4; ++sx)
                    hits += insidePolygon(corners, x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f) ? 1 : 0;
            if (hits > 0)
                blend(picture, x, y, colour, hits / 16.0f);
        }
}

void glow(tavAssetPicture& picture, tFLOAT32 cx, tFLOAT32 cy, tFLOAT32 r, tUINT32 colour)
{
    for (tINT32 y = static_cast<tINT32>(cy - r); y <= static_cast<tINT32>(cy + r); ++y)
        for (tINT32 x = static_cast<tINT32>(cx - r); x <= static_cast<tINT32>(cx + r); ++x)
        {
            // Falls from 1 at the centre to 0 at the radius and is squared below, so halfway out a
            // quarter of the colour's alpha is left.
            const tFLOAT32 fall = 1.0f - std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
            if (fall > 0.0f)
                blend(picture, x, y, colour, fall * fall);
        }
}

void grain(tavAssetPicture& picture, tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1, tINT32 amount, tUINT32 seed)
{
    // The bounds are clipped here because the pixels are written directly and not through blend().
    for (tINT32 y = std::max(0, y0); y < std::min(y1, static_cast<tINT32>(picture.height)); ++y)
        for (tINT32 x = std::max(0, x0); x < std::min(x1, static_cast<tINT32>(picture.width)); ++x)
        {
            // The hash depends on position and seed alone, so repeated runs give the same texture.
            tUINT32 hash = (static_cast<tUINT32>(x) * 73856093u) ^ (static_cast<tUINT32>(y) * 19349663u) ^ seed;
            hash = (hash ^ (hash >> 13)) * 0x5BD1E995u;
            // An amount of 3 takes the remainder by 7, 0..6, and shifts it to -3..3. The amount
            // must not be negative, or the divisor wraps to a huge number.
            const tINT32 shift = static_cast<tINT32>((hash >> 8) % static_cast<tUINT32>(2 * amount + 1)) - amount;
            tUINT8* pixel = &picture.pixels[(size_t(y) * picture.width + size_t(x)) * 4];
            // One shift serves red, green and blue, which changes brightness more than tint; alpha
            // is left alone.
            for (tINT32 k = 0; k < 3; ++k)
                pixel[k] = static_cast<tUINT8>(std::clamp(pixel[k] + shift, 0, 255));
        }
}

void overlay(tavAssetPicture& picture, const tavAssetPicture& part, tINT32 x, tINT32 y)
{
    for (tUINT32 row = 0; row < part.height; ++row)
        for (tUINT32 column = 0; column < part.width; ++column)
            blend(picture, x + static_cast<tINT32>(column), y + static_cast<tINT32>(row), part.get(column, row));
}

tUINT32 mix(tUINT32 a, tUINT32 b, tFLOAT32 t)
{
    tUINT32 packed = 0;
    for (tINT32 k = 0; k < 4; ++k)
    {
        // Channels promote to int, so the difference may be negative: from 200 to 100 at t = 0.25
        // gives 175. Alpha is mixed the same way.
        tFLOAT32 value = channel(a, k) + (channel(b, k) - channel(a, k)) * std::clamp(t, 0.0f, 1.0f);
        packed |= static_cast<tUINT32>(std::lround(value)) << (24 - 8 * k);
    }
    return packed;
}

void verticalGradient(tavAssetPicture& picture, tUINT32 top, tUINT32 bottom)
{
    // Pixels are set and not blended, so call this before drawing shapes: it replaces what was
    // there.
    for (tUINT32 y = 0; y < picture.height; ++y)
    {
        tUINT32 colour = mix(top, bottom, picture.height > 1 ? static_cast<tFLOAT32>(y) / (picture.height - 1) : 0.0f);
        for (tUINT32 x = 0; x < picture.width; ++x)
            picture.set(x, y, colour);
    }
}

bool panel(tavAssetPicture& picture, tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1, const char* words, tINT32 size,
           tUINT32 face, tUINT32 rim, tUINT32 text, tINT32 margin)
{
    const tINT32 radius = std::min(12, (y1 - y0) / 3);
    roundRect(picture, x0, y0, x1, y1, radius, rim);
    // The face is inset by 3 and its radius cut by the same 3, which keeps the rim even around the
    // corners.
    roundRect(picture, x0 + 3, y0 + 3, x1 - 3, y1 - 3, std::max(0, radius - 3), face);
    const tINT32 room = x1 - x0 - 2 * margin;
    // Shrinking stops at size 8 even if the words are still too wide, and a size already at or
    // below 8 is kept.
    while (size > 8 && assetgenTextWidth(words, size) > room)
        --size;
    // Starts the text 0.6 of its size above the middle: size 20 on a panel from 0 to 40 starts at
    // 8.
    const tINT32 top = (y0 + y1) / 2 - size * 6 / 10;
    return assetgenDrawTextCentred(picture, words, (x0 + x1) / 2, top, size, text);
}

bool writeWhole(const std::string& name, const tavAssetPicture& picture)
{
    return assetgenWriteTexture(name, picture, {{0, 0, picture.width, picture.height}});
}

namespace
{
// Pressed, normal and lit faces stacked, each drawn by the face maker.
bool writeThreeStates(const std::string& name, tUINT32 width, tUINT32 height, tUINT32 face,
                      const std::function<bool(tavAssetPicture&, tINT32, tUINT32)>& drawFace)
{
    // Negative shades mix towards black and positive ones towards white. A channel of 200 becomes
    // 140 when pressed and 219 when lit.
    const tFLOAT32 shades[] = {-0.3f, 0.0f, 0.35f};
    tavAssetPicture picture(width, height * 3);
    std::vector<tavAssetRegion> regions;
    bool ok = true;
    for (tUINT32 i = 0; i < 3; ++i)
    {
        tUINT32 shaded = shades[i] < 0 ? mix(face, 0x000000FF, -shades[i]) : mix(face, 0xFFFFFFFF, shades[i]);
        // drawFace stands before && so that all three faces are drawn even after one has failed;
        // the write below is ordered likewise, and the failure still shows in the result.
        ok = drawFace(picture, static_cast<tINT32>(height * i), shaded) && ok;
        // Regions are left, top, right, bottom, and their order is the state's index: with height
        // 40 the faces start at 0, 40 and 80.
        regions.push_back({0, height * i, width, height * i + height});
    }
    return assetgenWriteTexture(name, picture, regions) && ok;
}
} // namespace

bool writeButton(const std::string& name, tUINT32 width, tUINT32 height, const char* words, tUINT32 face,
                 tUINT32 text, tINT32 margin)
{
    // The rim is mixed from the unshaded face, so it stays the same in all three states. The words
    // start at 0.6 of the height, 24 for a height of 40, before panel() fits them.
    return writeThreeStates(name, width, height, face, [&](tavAssetPicture& picture, tINT32 top, tUINT32 shaded) {
        return panel(picture, 0, top, static_cast<tINT32>(width), top + static_cast<tINT32>(height), words,
                     static_cast<tINT32>(height) * 6 / 10, shaded, mix(face, 0x000000FF, 0.55f), text, margin);
    });
}

bool writeIconButton(const std::string& name, tUINT32 width, tUINT32 height, tUINT32 face,
                     const std::function<void(tavAssetPicture&, tINT32)>& icon)
{
    return writeThreeStates(name, width, height, face, [&](tavAssetPicture& picture, tINT32 top, tUINT32 shaded) {
        const tINT32 w = static_cast<tINT32>(width), h = static_cast<tINT32>(height);
        roundRect(picture, 0, top, w, top + h, h / 4, mix(face, 0x000000FF, 0.55f));
        // For heights under 16 the inner radius is zero or less, which roundRect() turns into
        // square corners.
        roundRect(picture, 3, top + 3, w - 3, top + h - 3, h / 4 - 3, shaded);
        // The icon has to add top to its own y positions, or all three copies would land on the
        // pressed face.
        icon(picture, top);
        return true;
    });
}
} // namespace assetdraw
