// Farm figures from soft shapes, back to front: shadow, far legs, body with
// a darker rim and a highlight, near legs, head with a face that shows the
// pose's mood.
#include "farm.h"
#include "drawing.h"

#include <cmath>

namespace farmdraw
{
// Lengths are in cell units. The sign of legs picks which diagonal pair steps forward, lift raises
// the figure, squash flattens the body from 0 (none) to 1, and dangling replaces the swing with
// hanging legs.
tavFarmPose pose(tFLOAT32 legs, tFLOAT32 lift, tFLOAT32 squash, tavFarmFace face, bool dangling)
{
    tavFarmPose p;
    p.legs = legs;
    p.lift = lift;
    p.squash = squash;
    p.face = face;
    p.dangling = dangling;
    return p;
}

// Feet on the ground and no squash, so only the swing and the mood vary.
tavFarmPose standing(tFLOAT32 legs, tavFarmFace face)
{
    return pose(legs, 0.0f, 0.0f, face);
}

namespace
{
using namespace assetdraw;

const tUINT32 kInk = 0x2A1E1EFF;
const tUINT32 kWhite = 0xFFFFFFFF;
// Low alphas let what lies beneath show through: 0x38 lays on about 22 percent of the shadow and
// 0x48 about 28 percent of the highlight.
const tUINT32 kShadow = 0x00000038;
const tUINT32 kHighlight = 0xFFFFFF48;
const tUINT32 kTear = 0x7EC8FFFF;

// Cell coordinates to picture coordinates.
class Brush
{
public:
    explicit Brush(const tavFarmPlace& place) : m_Place(place) {}

    // Positions are moved and scaled, radii only scaled, so a figure keeps its proportions at any
    // scale. Line widths are treated the same way.
    void ellipse(tFLOAT32 x, tFLOAT32 y, tFLOAT32 rx, tFLOAT32 ry, tUINT32 colour) const
    {
        assetdraw::ellipse(m_Place.picture, px(x), py(y), rx * m_Place.scale, ry * m_Place.scale, colour);
    }
    void circle(tFLOAT32 x, tFLOAT32 y, tFLOAT32 r, tUINT32 colour) const { ellipse(x, y, r, r, colour); }
    void line(tFLOAT32 x0, tFLOAT32 y0, tFLOAT32 x1, tFLOAT32 y1, tFLOAT32 width, tUINT32 colour) const
    {
        assetdraw::line(m_Place.picture, px(x0), py(y0), px(x1), py(y1), width * m_Place.scale, colour);
    }
    // An ellipse with a rim of the width in the darker colour.
    void rimmed(tFLOAT32 x, tFLOAT32 y, tFLOAT32 rx, tFLOAT32 ry, tUINT32 face, tUINT32 rim) const
    {
        // The rim is painted first and 1.6 units larger all round, so the face on top leaves only
        // a ring of it.
        ellipse(x, y, rx + 1.6f, ry + 1.6f, rim);
        ellipse(x, y, rx, ry, face);
    }

private:
    // With the place at x = 10 and a scale of 0.5, cell x 60 lands on picture x 40.
    tFLOAT32 px(tFLOAT32 x) const { return m_Place.x + x * m_Place.scale; }
    tFLOAT32 py(tFLOAT32 y) const { return m_Place.y + y * m_Place.scale; }

    // Held by reference, so the place must outlive the brush; the animals below keep their brush
    // local to the call.
    const tavFarmPlace& m_Place;
};

// An animal's colours and measures at rest, in cell units with y growing downwards. The animals
// fill it by position, so reordering the fields would silently mix up their values.
struct tavBeast
{
    tUINT32 body, rim, legs, hooves;
    tFLOAT32 bodyX, bodyY, bodyRx, bodyRy;
    tFLOAT32 legTop, legBottom;
};

// Four legs, two behind the body and two in front of it.
void legs(const Brush& b, const tavBeast& beast, const tavFarmPose& pose, bool near)
{
    const tFLOAT32 xs[2][2] = {{34.0f, 72.0f}, {44.0f, 82.0f}};
    // A swing of legs = 1 moves each foot 7 units; dangling legs hang straight whatever the value.
    const tFLOAT32 swing = pose.dangling ? 0.0f : pose.legs * 7.0f;
    // Dangling legs stretch below the lifted body; a jump lifts them whole.
    const tFLOAT32 bottom = pose.dangling ? beast.legBottom + 4.0f - pose.lift * 0.5f : beast.legBottom - pose.lift;
    for (tINT32 i = 0; i < 2; ++i)
    {
        const tFLOAT32 x = xs[near ? 1 : 0][i];
        // The far pair leans opposite to the near pair, which gives a diagonal step. For legs = 1
        // the near left foot moves 7 left and the near right foot 7 right, while the far feet do
        // the reverse.
        const tFLOAT32 lean = (i == 0 ? -swing : swing) * (near ? 1.0f : -1.0f);
        // The top rises by the full lift in either case. With lift 20 and legBottom 86 a jump puts
        // the feet at 66, but dangling feet reach 80, so those legs look longer.
        const tFLOAT32 top = beast.legTop - pose.lift;
        // Far legs are 20 percent darker, which sets them apart from the near ones.
        b.line(x, top, x + lean, bottom, 9.0f, near ? beast.legs : mix(beast.legs, 0x000000FF, 0.2f));
        b.ellipse(x + lean, bottom + 1.0f, 5.0f, 3.0f, beast.hooves);
    }
}

void shadow(const Brush& b, const tavFarmPose& pose)
{
    // The shadow stays on the ground at y 90 and shrinks as the figure rises: full size at lift 0,
    // three quarters at 15, and half from 30 up.
    const tFLOAT32 shrink = 1.0f - std::min(pose.lift, 30.0f) / 60.0f;
    b.ellipse(60.0f, 90.0f, 40.0f * shrink, 5.0f * shrink, kShadow);
}

void body(const Brush& b, const tavBeast& beast, const tavFarmPose& pose)
{
    const tFLOAT32 ry = beast.bodyRy * (1.0f - 0.3f * pose.squash);
    const tFLOAT32 rx = beast.bodyRx * (1.0f + 0.15f * pose.squash);
    // The centre sinks by just as much as the height shrinks, so the belly keeps its level. For
    // the pig at squash 1, ry drops from 24 to 16.8 and y moves from 54 to 61.2; the bottom is 78
    // both times.
    const tFLOAT32 y = beast.bodyY - pose.lift + beast.bodyRy * 0.3f * pose.squash;
    b.rimmed(beast.bodyX, y, rx, ry, beast.body, beast.rim);
    // Placed from the squashed radii, so the highlight flattens and moves with the body.
    b.ellipse(beast.bodyX - rx * 0.25f, y - ry * 0.45f, rx * 0.5f, ry * 0.25f, kHighlight);
}

// A pink snout or muzzle with two nostrils.
void snout(const Brush& b, tFLOAT32 x, tFLOAT32 y, tFLOAT32 rx, tFLOAT32 ry, tUINT32 face, tUINT32 rim)
{
    b.rimmed(x, y, rx, ry, face, rim);
    b.circle(x - rx * 0.33f, y, 1.7f, 0x8A4A5AFF);
    b.circle(x + rx * 0.33f, y, 1.7f, 0x8A4A5AFF);
}

// An eye at the point, looking right, and the mood's brow and mouth.
void face(const Brush& b, tFLOAT32 eyeX, tFLOAT32 eyeY, tFLOAT32 mouthX, tFLOAT32 mouthY, tavFarmFace mood,
          tUINT32 eyeWhite = kWhite)
{
    // Blinking changes the eye alone and goes on to the shared smile below; surprise has its own
    // open mouth and returns before another is drawn.
    switch (mood)
    {
    case eFaceBlink:
        b.line(eyeX - 3.5f, eyeY, eyeX + 3.5f, eyeY, 1.8f, kInk);
        break;
    case eFaceSurprised:
        b.circle(eyeX, eyeY, 5.0f, eyeWhite);
        b.circle(eyeX + 0.5f, eyeY, 2.2f, kInk);
        b.ellipse(mouthX, mouthY + 1.0f, 3.0f, 3.6f, kInk);
        return;
    default:
        b.circle(eyeX, eyeY, 4.0f, eyeWhite);
        // The pupil sits to the right of the eye's centre, and a sad one also looks down a little.
        b.circle(eyeX + 1.0f, eyeY + (mood == eFaceSad ? 1.0f : 0.0f), 2.0f, kInk);
        b.circle(eyeX + 1.8f, eyeY - 1.0f, 0.8f, kWhite);
        break;
    }
    if (mood == eFaceSad)
    {
        b.line(eyeX - 4.0f, eyeY - 7.0f, eyeX + 4.0f, eyeY - 4.0f, 1.6f, kInk);
        // With y growing downwards, corners below the middle make a frown; the other branch raises
        // the corners for a smile.
        b.line(mouthX - 4.0f, mouthY + 2.0f, mouthX, mouthY - 1.0f, 1.6f, kInk);
        b.line(mouthX, mouthY - 1.0f, mouthX + 4.0f, mouthY + 2.0f, 1.6f, kInk);
        b.ellipse(eyeX - 1.0f, eyeY + 8.0f, 1.8f, 2.8f, kTear);
    }
    else
    {
        b.line(mouthX - 4.0f, mouthY - 1.0f, mouthX, mouthY + 2.0f, 1.6f, kInk);
        b.line(mouthX, mouthY + 2.0f, mouthX + 4.0f, mouthY - 1.0f, 1.6f, kInk);
    }
}
} // namespace

void pig(const tavFarmPlace& place, const tavFarmPose& pose)
{
    const Brush b(place);
    const tavBeast beast = {0xF6A8BCFF, 0xC86E88FF, 0xE48CA4FF, 0x8A4A5AFF, 56.0f, 54.0f, 36.0f, 24.0f, 62.0f, 86.0f};
    // How far the head and tail rise: the lift, less a small sink when the body is squashed. With
    // bodyRy 24, lift 10 and squash 1 it is 10 - 4.8 = 5.2.
    const tFLOAT32 up = pose.lift - 0.2f * beast.bodyRy * pose.squash;
    shadow(b, pose);
    // The far legs must come before the body and the near legs after it, or the figure loses its
    // depth.
    legs(b, beast, pose, false);
    // A curly tail.
    b.line(20.0f, 48.0f - up, 13.0f, 42.0f - up, 2.5f, beast.rim);
    b.line(13.0f, 42.0f - up, 15.0f, 36.0f - up, 2.5f, beast.rim);
    b.line(15.0f, 36.0f - up, 20.0f, 39.0f - up, 2.5f, beast.rim);
    body(b, beast, pose);
    legs(b, beast, pose, true);
    const tFLOAT32 hy = 44.0f - up;
    // The ears go before the head, which then hides their lower ends.
    b.ellipse(82.0f, hy - 19.0f, 6.0f, 9.0f, beast.rim);
    b.ellipse(98.0f, hy - 19.0f, 6.0f, 9.0f, beast.rim);
    b.rimmed(92.0f, hy, 19.0f, 18.0f, beast.body, beast.rim);
    // Centred near the head's right edge, 108 against 92 + 19 = 111, so the snout sticks out past
    // it.
    snout(b, 108.0f, hy + 5.0f, 8.0f, 7.0f, 0xF08CA6FF, beast.rim);
    face(b, 93.0f, hy - 5.0f, 96.0f, hy + 12.0f, pose.face);
}

void sheep(const tavFarmPlace& place, const tavFarmPose& pose)
{
    const Brush b(place);
    // The head reuses the leg colour for its face and the hoof colour for its rim, so changing
    // either changes the head too.
    const tavBeast beast = {0xDCE8FFFF, 0x90A4CCFF, 0x3E4352FF, 0x1E2028FF, 54.0f, 50.0f, 36.0f, 25.0f, 62.0f, 86.0f};
    const tFLOAT32 up = pose.lift - 0.2f * beast.bodyRy * pose.squash;
    shadow(b, pose);
    legs(b, beast, pose, false);
    body(b, beast, pose);
    // Curls of wool around the body's edge.
    for (tINT32 i = 0; i < 10; ++i)
    {
        // Ten curls 36 degrees apart; the first sits at the right end of the ring, x = 54 + 33 =
        // 87.
        const tFLOAT32 a = 3.1416f * 2.0f * static_cast<tFLOAT32>(i) / 10.0f;
        b.rimmed(54.0f + 33.0f * std::cos(a), 50.0f - up + 22.0f * (1.0f - 0.3f * pose.squash) * std::sin(a), 8.0f,
                 8.0f, beast.body, beast.rim);
    }
    // Hides the inner halves of the curls and their rims, leaving bumps only along the outline. It
    // also covers the highlight that body() drew, so the next line lays on a new one.
    b.ellipse(54.0f, 50.0f - up, 30.0f, 19.0f * (1.0f - 0.3f * pose.squash), beast.body);
    b.ellipse(46.0f, 40.0f - up, 14.0f, 5.0f, kHighlight);
    legs(b, beast, pose, true);
    const tFLOAT32 hy = 44.0f - up;
    b.ellipse(84.0f, hy - 8.0f, 8.0f, 4.0f, beast.legs);
    b.rimmed(96.0f, hy, 13.0f, 16.0f, beast.legs, beast.hooves);
    // The tuft comes after the head so that it lies over the forehead.
    b.rimmed(92.0f, hy - 16.0f, 9.0f, 6.0f, beast.body, beast.rim);
    face(b, 99.0f, hy - 4.0f, 101.0f, hy + 9.0f, pose.face);
}

void cow(const tavFarmPlace& place, const tavFarmPose& pose)
{
    const Brush b(place);
    const tavBeast beast = {0xFAFAF4FF, 0x5A5048FF, 0xF0F0E8FF, 0x3A3028FF, 54.0f, 50.0f, 38.0f, 24.0f, 60.0f, 86.0f};
    shadow(b, pose);
    legs(b, beast, pose, false);
    b.line(18.0f, 44.0f, 10.0f, 66.0f, 2.5f, beast.rim);
    b.ellipse(10.0f, 68.0f, 3.0f, 4.0f, 0x3A3028FF);
    body(b, beast, pose);
    // Black patches and a pink udder.
    b.ellipse(40.0f, 44.0f, 11.0f, 8.0f, 0x2A2420FF);
    b.ellipse(66.0f, 56.0f, 9.0f, 7.0f, 0x2A2420FF);
    b.ellipse(56.0f, 34.0f, 6.0f, 4.0f, 0x2A2420FF);
    // The udder is centred at y 74, the bottom of the resting body (50 + 24), so half of it hangs
    // below. The near legs are drawn later and pass in front.
    b.ellipse(58.0f, 74.0f, 8.0f, 4.0f, 0xF4A6B8FF);
    legs(b, beast, pose, true);
    const tFLOAT32 hy = 40.0f - pose.lift;
    // Horns and ears come before the head so that it covers their roots.
    b.line(86.0f, hy - 14.0f, 82.0f, hy - 24.0f, 3.5f, 0xE8D8A8FF);
    b.line(100.0f, hy - 14.0f, 104.0f, hy - 24.0f, 3.5f, 0xE8D8A8FF);
    b.ellipse(80.0f, hy - 10.0f, 7.0f, 4.0f, beast.rim);
    b.ellipse(106.0f, hy - 10.0f, 7.0f, 4.0f, beast.rim);
    b.rimmed(93.0f, hy, 15.0f, 17.0f, beast.body, beast.rim);
    snout(b, 96.0f, hy + 12.0f, 12.0f, 8.0f, 0xF4B0C0FF, beast.rim);
    // The muzzle ends at hy + 20, so this mouth runs along its lower edge.
    face(b, 98.0f, hy - 3.0f, 96.0f, hy + 21.0f, pose.face);
}

// Only the lift and the face of the pose matter here; leg swing, squash and dangling change
// nothing.
void duck(const tavFarmPlace& place, const tavFarmPose& pose)
{
    const Brush b(place);
    const tUINT32 body = 0xFFE04AFF, rim = 0xC89A18FF, beak = 0xFF8A1EFF;
    shadow(b, pose);
    b.line(52.0f, 70.0f, 50.0f, 86.0f, 3.0f, beak);
    b.line(64.0f, 70.0f, 66.0f, 86.0f, 3.0f, beak);
    b.ellipse(52.0f, 87.0f, 6.0f, 2.5f, beak);
    b.ellipse(68.0f, 87.0f, 6.0f, 2.5f, beak);
    b.rimmed(56.0f, 60.0f - pose.lift, 30.0f, 18.0f, body, rim);
    b.line(28.0f, 52.0f - pose.lift, 20.0f, 44.0f - pose.lift, 7.0f, rim);
    b.ellipse(50.0f, 58.0f - pose.lift, 15.0f, 8.0f, 0xF4C830FF);
    b.rimmed(82.0f, 36.0f - pose.lift, 14.0f, 14.0f, body, rim);
    b.rimmed(99.0f, 40.0f - pose.lift, 9.0f, 4.5f, beak, 0xB85A10FF);
    // A happy duck is drawn with a closed eye, and since blinking keeps the smile it looks
    // content; other moods pass through unchanged.
    face(b, 84.0f, 32.0f - pose.lift, 86.0f, 48.0f - pose.lift, pose.face == eFaceHappy ? eFaceBlink : pose.face);
}

void barn(tavAssetPicture& picture, tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1, const std::vector<tINT32>& doors)
{
    const tUINT32 red = 0xB8322AFF, dark = 0x7A1E1AFF, trim = 0xF4EEE0FF;
    // The roof's height follows from the width, so y1 - y0 must be larger than a third of the
    // width for any wall to show.
    const tINT32 roof = (x1 - x0) / 3;
    // A pitched roof over the walls.
    for (tINT32 y = 0; y < roof; ++y)
    {
        // Multiplying before dividing keeps the slope even in whole numbers. For a width of 120
        // the roof has 40 rows, and half grows from 1 at the ridge to 60 at the last; the 6 added
        // on both sides makes the eaves. A width under 3 gives no rows and so no division by zero.
        const tINT32 half = (x1 - x0) / 2 * (y + 1) / roof;
        rect(picture, (x0 + x1) / 2 - half - 6, y0 + y, (x0 + x1) / 2 + half + 6, y0 + y + 1, 0x5A3A2AFF);
    }
    rect(picture, x0, y0 + roof, x1, y1, dark);
    // Leaves 4 pixels of the dark wall showing on either side as an edge.
    rect(picture, x0 + 4, y0 + roof, x1 - 4, y1, red);
    // Board seams 2 pixels wide, one every 18; the doors come later and cover those behind them.
    for (tINT32 x = x0 + 14; x < x1 - 8; x += 18)
        rect(picture, x, y0 + roof, x + 2, y1, mix(red, 0x000000FF, 0.2f));
    for (tINT32 top : doors)
    {
        // Door tops are measured from the top of the barn, roof included, not from the top of the
        // wall.
        const tINT32 y = y0 + top;
        roundRect(picture, x1 - 70, y, x1 - 4, y + 78, 8, trim);
        // Shares the frame's right and bottom edges, so the trim shows 6 pixels wide on the left
        // and top only.
        roundRect(picture, x1 - 64, y + 6, x1 - 4, y + 78, 6, 0x3A2418FF);
        line(picture, static_cast<tFLOAT32>(x1 - 64), static_cast<tFLOAT32>(y + 8), static_cast<tFLOAT32>(x1 - 6),
             static_cast<tFLOAT32>(y + 76), 3.0f, 0x5A3A2AFF);
    }
    // A round hay window under the ridge.
    circle(picture, (x0 + x1) / 2.0f, y0 + roof * 0.62f, roof * 0.18f, trim);
    // The smaller disc leaves a ring of trim: with a roof of 40 the radii are 7.2 and 5.2.
    circle(picture, (x0 + x1) / 2.0f, y0 + roof * 0.62f, roof * 0.13f, 0xE8C060FF);
}

void sparkles(tavAssetPicture& picture, tFLOAT32 cx, tFLOAT32 cy, tFLOAT32 size)
{
    // Offsets are in units of size, and all three y values are negative, so the stars stand above
    // the point. With size 20 the first is centred 20 left and 12 up, with arms 7 long.
    const tFLOAT32 offsets[3][2] = {{-1.0f, -0.6f}, {1.0f, -0.9f}, {0.1f, -1.4f}};
    for (const auto& o : offsets)
    {
        const tFLOAT32 x = cx + o[0] * size, y = cy + o[1] * size, arm = size * 0.35f;
        line(picture, x - arm, y, x + arm, y, 2.5f, 0xFFE040FF);
        line(picture, x, y - arm, x, y + arm, 2.5f, 0xFFE040FF);
        // Drawn last, so the white dot covers the crossing of the arms; like their thickness, it
        // does not grow with size.
        circle(picture, x, y, 2.5f, 0xFFFFFFFF);
    }
}
} // namespace farmdraw
