// World 3, the guitar strummer: a rosewood neck with silver frets, pearl
// inlays and six strings of growing thickness, running on over a spruce body
// with its sound hole, where the player strums; the string pictures still
// and vibrating with their animations; a row of major and a row of minor
// chord buttons; the finger markers (held, muted, open); the menu and the
// completion screens.
#include "assetgen.h"
#include "designkit.h"
#include "drawing.h"
#include "utils/guidesign/guidesignwriter.h"
#include "worlds/music/guitarfingering.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace assetdraw;

const tINT32 kScreenWidth = 480, kScreenHeight = 320;

// The palette: a walnut ground, rosewood and spruce wood, silver frets and
// strings, amber for major chords and teal for minor ones, cream words.
const tUINT32 kGroundTop = 0x2A1A12FF;
const tUINT32 kGroundBottom = 0x120A06FF;
const tUINT32 kRosewood = 0x4A2A1CFF;
const tUINT32 kRosewoodDark = 0x2E180EFF;
const tUINT32 kSpruce = 0xE2B56AFF;
const tUINT32 kSpruceDark = 0xB5823EFF;
const tUINT32 kSilver = 0xD8DCE2FF;
const tUINT32 kPearl = 0xF4EEE2FF;
const tUINT32 kBone = 0xF0E6C8FF;
const tUINT32 kAmber = 0xE89A2CFF;
const tUINT32 kTeal = 0x2A9D8FFF;
const tUINT32 kCream = 0xFFF4DCFF;
const tUINT32 kInk = 0x1A0E08FF;

// The fretboard as the world lays it out: seven rows of 40 px, fret 0 the
// open strings left of the nut, six strings 42 px apart.
const tINT32 kNeckLeft = 8, kNeckTop = 6, kFretWidth = 40, kStringSpacing = 42, kShownFrets = 7;
const tINT32 kNeckRight = kNeckLeft + kFretWidth * kShownFrets;
const tINT32 kNeckBottom = kNeckTop + kStringSpacing * kGuitarStrings;
const tINT32 kNut = kNeckLeft + kFretWidth;
// The strum area over the body; the strings end at the bridge.
const tINT32 kStrumLeft = 296, kStrumRight = 472;
const tINT32 kBridge = 458;
// The string pictures: as wide as the strings run, 12 px high, the string's
// line in their middle.
const tINT32 kStringLeft = kNeckLeft, kStringWidth = kBridge + 6 - kNeckLeft, kStringHeight = 12;
// Still, wide swing up and down, narrow swing up and down.
const tINT32 kStringPoses = 5;
// The chord buttons: majors above minors, C to B from the left.
const tINT32 kButtonTop = 262, kButtonPitch = 40, kButtonWidth = 38, kButtonHeight = 27;
const tINT32 kMarkerWidth = kFretWidth, kMarkerHeight = kStringSpacing;

tINT32 stringLine(tINT32 string)
{
    return kNeckTop + kStringSpacing * string + kStringSpacing / 2;
}

tFLOAT32 stringThickness(tINT32 string)
{
    return 1.3f + 0.5f * string;
}

// The three bass strings are wound: bronze with a winding pattern.
tUINT32 stringColour(tINT32 string)
{
    return string < 3 ? 0xEDEFF2FF : 0xC9A86AFF;
}

// One pose of a string, its line at y: still, or swung by the amplitude
// (signed) between the nut and the bridge, with a faint blur of its swing.
void drawString(tavAssetPicture& picture, tINT32 string, tFLOAT32 y, tFLOAT32 amplitude)
{
    const tFLOAT32 thickness = stringThickness(string);
    const tUINT32 colour = stringColour(string);
    const tFLOAT32 nut = static_cast<tFLOAT32>(kNut - kStringLeft), bridge = static_cast<tFLOAT32>(kBridge - kStringLeft);
    auto offset = [&](tFLOAT32 x) {
        return x <= nut ? 0.0f : amplitude * std::sin(3.14159265f * (x - nut) / (bridge - nut));
    };
    if (amplitude != 0.0f)
        for (tINT32 x = static_cast<tINT32>(nut); x < static_cast<tINT32>(bridge); ++x)
        {
            const tFLOAT32 reach = std::fabs(offset(static_cast<tFLOAT32>(x)));
            rect(picture, x, static_cast<tINT32>(y - reach), x + 1, static_cast<tINT32>(y + reach + 1.0f),
                 (colour & 0xFFFFFF00) | 0x38);
        }
    const tFLOAT32 step = 6.0f;
    for (tFLOAT32 x = 0.0f; x < bridge; x += step)
    {
        const tFLOAT32 x1 = std::min(x + step, bridge);
        const tFLOAT32 y0 = y + offset(x), y1 = y + offset(x1);
        line(picture, x, y0 + 1.0f, x1, y1 + 1.0f, thickness, 0x00000070);
        line(picture, x, y0, x1, y1, thickness, colour);
        if (thickness > 2.0f)
            line(picture, x, y0 - thickness * 0.25f, x1, y1 - thickness * 0.25f, 1.0f, 0xFFFFFF90);
    }
    if (string < 3 || amplitude != 0.0f)
        return;
    // The winding of a still bass string.
    for (tINT32 x = 0; x < static_cast<tINT32>(bridge); x += 2)
        rect(picture, x, static_cast<tINT32>(y - thickness / 2.0f), x + 1, static_cast<tINT32>(y + thickness / 2.0f),
             0x5A3A1050);
}

tavAssetPicture stringsPicture(std::vector<tavAssetRegion>& regions)
{
    const tFLOAT32 amplitudes[kStringPoses] = {0.0f, 4.0f, -4.0f, 2.0f, -2.0f};
    tavAssetPicture picture(kStringWidth, kGuitarStrings * kStringPoses * kStringHeight);
    for (tINT32 string = 0; string < kGuitarStrings; ++string)
        for (tINT32 pose = 0; pose < kStringPoses; ++pose)
        {
            const tUINT32 top = static_cast<tUINT32>((string * kStringPoses + pose) * kStringHeight);
            drawString(picture, string, top + kStringHeight / 2.0f, amplitudes[pose]);
            regions.push_back({0, top, static_cast<tUINT32>(kStringWidth), top + kStringHeight});
        }
    return picture;
}

// "1a" to "6a": a still first frame (where a string rests), a wide swing, a
// narrowing one, still again.
std::vector<tavAssetAnimation> stringAnimations()
{
    std::vector<tavAssetAnimation> animations;
    for (tINT32 string = 0; string < kGuitarStrings; ++string)
    {
        const tINT32 first = string * kStringPoses;
        tavAssetAnimation animation{std::to_string(string + 1) + "a", 0, {{first, 0.02f, 0xFFFFFFFF}}};
        for (tINT32 i = 0; i < 30; ++i)
        {
            const tINT32 pose = (i < 10 ? 1 : 3) + i % 2;
            animation.frames.push_back({first + pose, 0.04f, 0xFFFFFFFF});
        }
        animation.frames.push_back({first, 0.1f, 0xFFFFFFFF});
        animations.push_back(animation);
    }
    return animations;
}

// Fine lengthwise streaks, so that the wood reads as wood.
void woodGrain(tavAssetPicture& picture, tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1, tUINT32 streak, tUINT32 seed)
{
    for (tINT32 y = y0; y < y1; ++y)
    {
        const tUINT32 hash = (static_cast<tUINT32>(y) * 2654435761u + seed * 40503u) >> 24;
        if (hash % 3 == 0)
            rect(picture, x0, y, x1, y + 1, (streak & 0xFFFFFF00) | (0x18 + hash % 0x20));
    }
    grain(picture, x0, y0, x1, y1, 4, seed);
}

void drawNeck(tavAssetPicture& picture)
{
    roundRect(picture, kNeckLeft - 4, kNeckTop - 3, kNeckRight + 8, kNeckBottom + 3, 6, kInk);
    // The headstock side of the nut, where the open and muted marks go.
    roundRect(picture, kNeckLeft - 2, kNeckTop - 1, kNut, kNeckBottom + 1, 5, 0x6B3A1EFF);
    woodGrain(picture, kNeckLeft - 2, kNeckTop, kNut, kNeckBottom, 0x2A140AFF, 3);
    rect(picture, kNut, kNeckTop - 1, kNeckRight + 6, kNeckBottom + 1, kRosewood);
    woodGrain(picture, kNut, kNeckTop, kNeckRight + 6, kNeckBottom, kRosewoodDark, 7);
    // Pearl dots between the middle strings on frets 3 and 5.
    for (tINT32 fret : {3, 5})
    {
        const tFLOAT32 x = kNeckLeft + kFretWidth * fret + kFretWidth / 2.0f, y = kNeckTop + kStringSpacing * 3.0f;
        circle(picture, x, y + 1.0f, 8.0f, 0x00000060);
        circle(picture, x, y, 7.5f, kPearl);
        circle(picture, x - 2.0f, y - 2.0f, 3.0f, 0xFFFFFFFF);
    }
    rect(picture, kNut - 4, kNeckTop - 1, kNut + 2, kNeckBottom + 1, kBone);
    rect(picture, kNut + 2, kNeckTop - 1, kNut + 3, kNeckBottom + 1, 0x00000080);
    for (tINT32 fret = 1; fret < kShownFrets; ++fret)
    {
        const tINT32 x = kNut + kFretWidth * fret;
        rect(picture, x - 2, kNeckTop - 1, x + 1, kNeckBottom + 1, kSilver);
        rect(picture, x - 2, kNeckTop - 1, x - 1, kNeckBottom + 1, 0xFFFFFFFF);
        rect(picture, x + 1, kNeckTop - 1, x + 2, kNeckBottom + 1, 0x00000070);
    }
}

void drawBody(tavAssetPicture& picture)
{
    const tFLOAT32 cx = 392.0f, cy = kNeckBottom / 2.0f + 3.0f;
    ellipse(picture, cx + 4.0f, cy + 4.0f, 118.0f, 150.0f, 0x00000080);
    ellipse(picture, cx, cy, 118.0f, 150.0f, 0x5A3212FF);
    ellipse(picture, cx, cy, 112.0f, 144.0f, kSpruce);
    for (tINT32 ring = 0; ring < 6; ++ring)
        ellipse(picture, cx, cy, 112.0f - ring * 2.0f, 144.0f - ring * 2.0f, ring % 2 ? kSpruce : kSpruceDark);
    ellipse(picture, cx, cy, 100.0f, 132.0f, kSpruce);
    grain(picture, 290, 0, kScreenWidth, kNeckBottom + 4, 6, 11);
    // The sound hole with its rosette, under the strum area's middle.
    const tFLOAT32 hx = 372.0f;
    circle(picture, hx, cy, 62.0f, 0x6B3A1EFF);
    circle(picture, hx, cy, 58.0f, 0x1E8C7AFF);
    circle(picture, hx, cy, 54.0f, 0xE8D2A0FF);
    circle(picture, hx, cy, 50.0f, 0x6B3A1EFF);
    circle(picture, hx, cy, 47.0f, 0x100804FF);
    glow(picture, hx, cy, 46.0f, 0x2A1608A0);
    // The bridge where the strings end.
    roundRect(picture, kBridge - 8, kNeckTop + 4, kBridge + 10, kNeckBottom - 4, 5, kInk);
    roundRect(picture, kBridge - 6, kNeckTop + 6, kBridge + 8, kNeckBottom - 6, 4, 0x3A2010FF);
    rect(picture, kBridge - 1, kNeckTop + 8, kBridge + 2, kNeckBottom - 8, kBone);
}

tavAssetPicture gameBackground()
{
    tavAssetPicture picture(kScreenWidth, kScreenHeight);
    verticalGradient(picture, kGroundTop, kGroundBottom);
    drawBody(picture);
    drawNeck(picture);
    // A shelf for the chord buttons.
    roundRect(picture, 0, kButtonTop - 2, kScreenWidth, kScreenHeight, 6, 0x0C0604E0);
    return picture;
}

// A small guitar for the menu: body, sound hole, neck and head.
void drawGuitarFigure(tavAssetPicture& picture, tFLOAT32 cx, tFLOAT32 cy)
{
    line(picture, cx + 40.0f, cy, cx + 230.0f, cy, 24.0f, kRosewood);
    for (tINT32 fret = 0; fret < 8; ++fret)
        line(picture, cx + 70.0f + fret * 20.0f, cy - 11.0f, cx + 70.0f + fret * 20.0f, cy + 11.0f, 2.0f, kSilver);
    roundRect(picture, static_cast<tINT32>(cx + 226.0f), static_cast<tINT32>(cy - 20.0f),
              static_cast<tINT32>(cx + 276.0f), static_cast<tINT32>(cy + 20.0f), 8, 0x6B3A1EFF);
    for (tINT32 peg = 0; peg < 3; ++peg)
    {
        circle(picture, cx + 238.0f + peg * 14.0f, cy - 24.0f, 5.0f, kSilver);
        circle(picture, cx + 238.0f + peg * 14.0f, cy + 24.0f, 5.0f, kSilver);
    }
    ellipse(picture, cx - 40.0f, cy, 58.0f, 66.0f, 0x5A3212FF);
    ellipse(picture, cx + 30.0f, cy, 44.0f, 52.0f, 0x5A3212FF);
    ellipse(picture, cx - 40.0f, cy, 54.0f, 62.0f, kSpruce);
    ellipse(picture, cx + 30.0f, cy, 40.0f, 48.0f, kSpruce);
    circle(picture, cx + 14.0f, cy, 20.0f, 0x1E8C7AFF);
    circle(picture, cx + 14.0f, cy, 16.0f, 0x100804FF);
    rect(picture, static_cast<tINT32>(cx - 70.0f), static_cast<tINT32>(cy - 14.0f), static_cast<tINT32>(cx - 60.0f),
         static_cast<tINT32>(cy + 14.0f), kInk);
    for (tINT32 string = 0; string < kGuitarStrings; ++string)
    {
        const tFLOAT32 y = cy - 8.5f + string * 3.4f;
        line(picture, cx - 66.0f, y, cx + 232.0f, y, 0.6f + 0.2f * string, stringColour(string));
    }
}

tavAssetPicture menuBackground()
{
    tavAssetPicture picture(kScreenWidth, kScreenHeight);
    verticalGradient(picture, kGroundTop, kGroundBottom);
    panel(picture, 60, 14, 420, 64, "GUITAR STRUMMER", 30, kAmber, 0x7A4410FF, kInk);
    drawGuitarFigure(picture, 150.0f, 146.0f);
    panel(picture, 40, 222, 440, 250, "Drag across the strings to strum", 16, 0x3A2418E0, 0x0C0604FF, kCream);
    return picture;
}

tavAssetPicture completionBackground()
{
    tavAssetPicture picture(kScreenWidth, kScreenHeight);
    verticalGradient(picture, kGroundTop, kGroundBottom);
    drawGuitarFigure(picture, 150.0f, 120.0f);
    panel(picture, 80, 200, 400, 244, "Well played!", 26, kTeal, 0x0F4A44FF, kCream);
    return picture;
}

// Held: a fingertip dot; muted: a red cross; open: a green ring. Each as
// big as a fretboard cell, centred on the string's line.
tavAssetPicture fingerPicture(std::vector<tavAssetRegion>& regions)
{
    tavAssetPicture picture(kMarkerWidth * 3, kMarkerHeight);
    const tFLOAT32 cy = kMarkerHeight / 2.0f;
    tFLOAT32 cx = kMarkerWidth / 2.0f;
    circle(picture, cx + 1.0f, cy + 2.0f, 14.0f, 0x00000080);
    circle(picture, cx, cy, 14.0f, 0x8A2A10FF);
    circle(picture, cx, cy, 12.0f, 0xF06A3AFF);
    circle(picture, cx - 4.0f, cy - 4.0f, 4.5f, 0xFFC8A8FF);
    cx += kMarkerWidth;
    circle(picture, cx, cy, 13.0f, 0x200808D0);
    line(picture, cx - 7.0f, cy - 7.0f, cx + 7.0f, cy + 7.0f, 4.0f, 0xFF4040FF);
    line(picture, cx - 7.0f, cy + 7.0f, cx + 7.0f, cy - 7.0f, 4.0f, 0xFF4040FF);
    cx += kMarkerWidth;
    circle(picture, cx, cy, 13.0f, 0x0A3A14FF);
    circle(picture, cx, cy, 11.0f, 0x4CE070FF);
    circle(picture, cx, cy, 7.0f, 0x0A3A14FF);
    circle(picture, cx, cy, 5.0f, 0x00000000);
    for (tUINT32 i = 0; i < 3; ++i)
        regions.push_back({i * kMarkerWidth, 0, (i + 1) * kMarkerWidth, static_cast<tUINT32>(kMarkerHeight)});
    return picture;
}

std::string chordName(tINT32 root, bool minor)
{
    return std::string(kGuitarRootNames[root]) + (minor ? "m" : "");
}

tavGUIDesignData design()
{
    using namespace assetdesign;
    tavGUIDesignData data;
    data.assets = {texture("game/menuback"), texture("game/doneback"), texture("game/gameback"),
                   texture("game/strings"), animation("game/stringanim"), texture("game/play")};
    // The world finds the markers by this name.
    data.assets.push_back({named("finger"), eGUIDesignAssetTexture, "game/finger"});
    const tUINT32 menuBack = 0, doneBack = 1, gameBack = 2, strings = 3, stringAnim = 4, play = 5;
    const tUINT32 firstChord = static_cast<tUINT32>(data.assets.size());
    for (tINT32 kind = 0; kind < 2; ++kind)
        for (tINT32 root = 0; root < 12; ++root)
            data.assets.push_back(texture("game/chord" + chordName(root, kind == 1)));

    auto background = [](tUINT32 asset) { return staticImage(named("background"), 0, 0, 0, 0, asset); };
    tavGUIDesignWidgetRecord playButton = imageButton(named("play"), kScreenWidth / 2, 266, play);
    playButton.hAlign = 1;
    data.screens.push_back({named("menu"), {background(menuBack), playButton}});
    tavGUIDesignWidgetRecord again = imageButton(named("again"), kScreenWidth / 2, 262, play);
    again.hAlign = 1;
    data.screens.push_back({named("completion"), {background(doneBack), again}});

    std::vector<tavGUIDesignWidgetRecord> game = {background(gameBack)};
    game.push_back(hotSpot(named("frets"), kNeckLeft, kNeckTop, kNeckRight - kNeckLeft, kNeckBottom - kNeckTop));
    game.push_back(hotSpot(named("strumarea"), kStrumLeft, kNeckTop, kStrumRight - kStrumLeft, kNeckBottom - kNeckTop));
    for (tINT32 string = 0; string < kGuitarStrings; ++string)
    {
        const std::string name = "string" + std::to_string(string + 1);
        const std::string anim = std::to_string(string + 1) + "a";
        game.push_back(dynamicImage(named(name.c_str()), kStringLeft, stringLine(string) - kStringHeight / 2,
                                    kStringWidth, kStringHeight, strings, stringAnim, anim.c_str()));
    }
    for (tINT32 kind = 0; kind < 2; ++kind)
        for (tINT32 root = 0; root < 12; ++root)
            game.push_back(imageButton(static_cast<tUINT32>((kind ? 201 : 101) + root), 2 + kButtonPitch * root,
                                       kButtonTop + kind * (kButtonHeight + 2),
                                       firstChord + static_cast<tUINT32>(kind * 12 + root)));
    data.screens.push_back({named("game"), game});
    return data;
}
} // namespace

bool assetgenWriteGuitar(const std::string& root)
{
    const std::string game = root + "/data3/";
    bool ok = tavSaveGUIDesign(root + "/gui3/main", design());
    ok = writeWhole(game + "menuback", menuBackground()) && ok;
    ok = writeWhole(game + "doneback", completionBackground()) && ok;
    ok = writeWhole(game + "gameback", gameBackground()) && ok;
    std::vector<tavAssetRegion> regions;
    ok = assetgenWriteTexture(game + "strings", stringsPicture(regions), regions) && ok;
    ok = assetgenWriteAnimationSet(game + "stringanim.dat", stringAnimations()) && ok;
    regions.clear();
    ok = assetgenWriteTexture(game + "finger", fingerPicture(regions), regions) && ok;
    ok = writeButton(game + "play", 160, 44, "PLAY", kAmber, kInk) && ok;
    for (tINT32 kind = 0; kind < 2; ++kind)
        for (tINT32 note = 0; note < 12; ++note)
            ok = writeButton(game + "chord" + chordName(note, kind == 1), kButtonWidth, kButtonHeight,
                             chordName(note, kind == 1).c_str(), kind ? kTeal : kAmber, kind ? kCream : kInk, 4) &&
                 ok;
    return ok;
}
