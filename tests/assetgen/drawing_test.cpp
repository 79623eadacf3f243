// The generator's drawing kit: shapes laid over a picture by their cover
// and alpha, whichever way round their corners are given.
#include "tools/assetgen/drawing.h"

#include <gtest/gtest.h>

using namespace assetdraw;

namespace
{
tUINT8 red(const tavAssetPicture& picture, tUINT32 x, tUINT32 y)
{
    return static_cast<tUINT8>(picture.get(x, y) >> 24);
}

tavAssetPicture black(tUINT32 width, tUINT32 height)
{
    tavAssetPicture picture(width, height);
    rect(picture, 0, 0, static_cast<tINT32>(width), static_cast<tINT32>(height), 0x000000FF);
    return picture;
}
} // namespace

TEST(DrawingKit, APolygonCoversTheSamePixelsEitherWayRound)
{
    const std::vector<tavAssetPoint> clockwise = {{4.0f, 4.0f}, {28.0f, 4.0f}, {28.0f, 20.0f}, {4.0f, 20.0f}};
    const std::vector<tavAssetPoint> anticlockwise(clockwise.rbegin(), clockwise.rend());
    tavAssetPicture one = black(32, 24), other = black(32, 24);
    polygon(one, clockwise, 0xFF0000FF);
    polygon(other, anticlockwise, 0xFF0000FF);
    EXPECT_EQ(one.pixels, other.pixels);
    EXPECT_EQ(255, red(one, 16, 12));
    EXPECT_EQ(255, red(one, 4, 4));
    EXPECT_EQ(0, red(one, 3, 12));
    EXPECT_EQ(0, red(one, 28, 12));
    // A slanted edge leaves part-covered pixels along it: x + y = 32 runs
    // through the middle of pixel (15, 16).
    tavAssetPicture slanted = black(32, 32);
    polygon(slanted, {{2.0f, 2.0f}, {30.0f, 2.0f}, {2.0f, 30.0f}}, 0xFF0000FF);
    EXPECT_EQ(255, red(slanted, 6, 6));
    EXPECT_EQ(0, red(slanted, 26, 26));
    const tUINT8 edge = red(slanted, 15, 16);
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
}

TEST(DrawingKit, AGlowFadesFromItsCentreToNothingAtItsRadius)
{
    tavAssetPicture picture = black(41, 41);
    glow(picture, 20.5f, 20.5f, 16.0f, 0xFFFFFFFF);
    EXPECT_GT(red(picture, 20, 20), 240);
    EXPECT_GT(red(picture, 20, 20), red(picture, 26, 20));
    EXPECT_GT(red(picture, 26, 20), red(picture, 32, 20));
    EXPECT_EQ(0, red(picture, 38, 20));
    // Alpha scales the glow: half the colour's strength at the centre.
    tavAssetPicture faint = black(41, 41);
    glow(faint, 20.5f, 20.5f, 16.0f, 0xFFFFFF80);
    EXPECT_NEAR(red(faint, 20, 20), 128, 6);
}

TEST(DrawingKit, GrainIsTheSameForTheSameSeedAndStaysWithinItsAmount)
{
    tavAssetPicture first(16, 16), second(16, 16), third(16, 16);
    for (tavAssetPicture* picture : {&first, &second, &third})
        rect(*picture, 0, 0, 16, 16, 0x808080FF);
    grain(first, 0, 0, 16, 16, 6, 1);
    grain(second, 0, 0, 16, 16, 6, 1);
    grain(third, 0, 0, 16, 16, 6, 2);
    EXPECT_EQ(first.pixels, second.pixels);
    EXPECT_NE(first.pixels, third.pixels);
    bool varied = false;
    for (tUINT32 y = 0; y < 16; ++y)
        for (tUINT32 x = 0; x < 16; ++x)
        {
            const tUINT32 colour = first.get(x, y);
            EXPECT_NEAR(static_cast<tINT32>(colour >> 24), 128, 6);
            EXPECT_EQ(0xFFu, colour & 0xFF) << "grain leaves the alpha";
            varied = varied || (colour >> 24) != 128;
        }
    EXPECT_TRUE(varied);
}

TEST(DrawingKit, AnOverlayKeepsItsShapesInsideItsPartAndLeavesItsClearPixels)
{
    tavAssetPicture part(8, 8);
    circle(part, 8.0f, 8.0f, 6.0f, 0x00FF00FF);
    tavAssetPicture picture = black(20, 20);
    overlay(picture, part, 4, 4);
    EXPECT_EQ(0x00FF00FFu, picture.get(11, 11));
    // The circle's centre lay on the part's corner: nothing past it.
    EXPECT_EQ(0x000000FFu, picture.get(13, 13));
    EXPECT_EQ(0x000000FFu, picture.get(5, 5));
    // A part hanging over the picture's edge is cut there.
    overlay(picture, part, 16, 16);
    EXPECT_EQ(0x000000FFu, picture.get(16, 16));
}

TEST(DrawingKit, AGradientRoundedRectangleShadesRowByRowInsideItsShape)
{
    tavAssetPicture picture = black(40, 21);
    roundRectGradient(picture, 0, 0, 40, 21, 6, 0xFF0000FF, 0x000000FF);
    EXPECT_EQ(255, red(picture, 20, 0));
    EXPECT_EQ(0, red(picture, 20, 20));
    EXPECT_NEAR(red(picture, 20, 10), 128, 1);
    // Every pixel of a row outside the corners is alike.
    for (tUINT32 x = 6; x < 34; ++x)
        EXPECT_EQ(picture.get(6, 4), picture.get(x, 4)) << x;
    // The corner is cut round: clear at the very corner, part-covered on its arc.
    EXPECT_EQ(0, red(picture, 0, 0));
    const tUINT8 arc = red(picture, 1, 2);
    EXPECT_GT(arc, 0);
    EXPECT_LT(arc, red(picture, 20, 2));
    // Outside its rectangle nothing is laid; an empty one lays nothing.
    tavAssetPicture framed = black(30, 30);
    roundRectGradient(framed, 10, 10, 20, 20, 3, 0xFFFFFFFF, 0xFFFFFFFF);
    roundRectGradient(framed, 5, 5, 5, 25, 3, 0xFFFFFFFF, 0xFFFFFFFF);
    EXPECT_EQ(0, red(framed, 9, 15));
    EXPECT_EQ(0, red(framed, 20, 15));
    EXPECT_EQ(0, red(framed, 5, 15));
    EXPECT_EQ(255, red(framed, 15, 15));
}
