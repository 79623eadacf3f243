// The picture book, "A Day on the Farm", on the 1024 x 768 screen: an open
// book on a wooden desk, a picture above the text on its page, buttons for
// the chapters, the previous and the next page and the voice; a chapter menu
// over a sunny farm. Each chapter is three pages of a day (morning, noon,
// evening, night) and ends in a game page of its own game; a last page tells
// of the next morning. On every page
// Dot the duckling stands somewhere and hops when she is clicked; every page
// has its own little tune as its voice.
#include "assetgen.h"
#include "designkit.h"
#include "drawing.h"
#include "farm.h"
#include "filesystem/file.h"
#include "utils/guidesign/guidesignwriter.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace assetdraw;
using namespace farmdraw;
using assetdesign::named;

const tUINT32 kScreenWidth = 1024, kScreenHeight = 768;
// The picture above the text, on the page of the open book.
const tavAssetRegion kImage = {192, 24, 832, 504};
// The text box is as wide as the picture and starts 12 below it. writeTextSurround draws its frame
// at exactly this size, 640 x 136, so a change here changes that texture too.
const tavAssetRegion kText = {192, 516, 832, 652};
// The paper must enclose both kImage and kText. It leaves 24 at the left and right of them and 16
// above the picture and below the text.
const tavAssetRegion kPaper = {168, 8, 856, 668};
// These come to 640 x 480. The scenes below use plain numbers within that size, so a different
// kImage would leave their barns, ponds and animals where they are while the sky and the grass
// stretch.
const tUINT32 kPictureWidth = kImage.x2 - kImage.x, kPictureHeight = kImage.y2 - kImage.y;
// The buttons, away from the picture and the text.
const tavAssetRegion kMenuButton = {14, 14, 150, 70};
const tavAssetRegion kPreviousButton = {36, 204, 148, 316};
// Must stay the same size as kPreviousButton, 112 x 112, because writeArrowButton takes the size
// of both arrows from that one.
const tavAssetRegion kNextButton = {876, 204, 988, 316};
const tavAssetRegion kVoiceButton = {437, 682, 587, 746};
const tUINT32 kStripWidth = 40;
// The size of the texture for a menu entry. Unlike the buttons above it has no place on the screen
// here, as the menu screen in layout() holds only its background.
const tUINT32 kMenuButtonWidth = 150, kMenuButtonHeight = 100;

// Colours are red, green, blue and alpha from the highest byte to the lowest, so FF at the end is
// opaque.
const tUINT32 kInk = 0x2A1A10FF, kPaperColour = 0xFFF8E8FF, kCover = 0x8A2A22FF;
const tUINT32 kButtonFace = 0xF2A83AFF, kIcon = 0x5A2A10FF;
const tUINT32 kGrass = 0x6AB844FF, kGrassDark = 0x4E9A34FF, kWater = 0x3A86D8FF, kWaterLight = 0x7EC0F0FF;

// Dot's poses: standing, blinking, up, higher, down, landing.
const tUINT32 kDotFrames = 6;

// writeDot draws these in order, one cell each, and its animations refer to them by index. Moving
// a pose means changing the frame numbers there as well.
const tavFarmPose kDotPoses[kDotFrames] = {
    pose(0.0f, 0.0f, 0.0f, eFaceHappy),  pose(0.0f, 0.0f, 0.0f, eFaceBlink),  pose(-0.6f, 12.0f, 0.0f, eFaceHappy),
    pose(0.8f, 24.0f, 0.0f, eFaceSurprised), pose(-0.4f, 10.0f, 0.0f, eFaceHappy), pose(0.0f, 0.0f, 0.6f, eFaceHappy)};

// Back to front: the sky, a sun or a moon, the hills and the grass.
struct tavSky
{
    // The colours at the upper and lower edge of the whole picture, not at the horizon. The grass
    // hides the gradient from row 310 down.
    tUINT32 top, bottom;
    tFLOAT32 sunX, sunY;
    // Read only by day. At night landscape() paints the moon in a fixed colour at sunX, sunY,
    // which is why kNight can give 0 here.
    tUINT32 sun;
    bool night;
};

// Covers the whole picture, so a scene calls it first and paints everything else on top. The
// positions of stars and tufts come from multiplication and remainder instead of random numbers,
// which gives the same picture on each run.
void landscape(tavAssetPicture& p, const tavSky& sky)
{
    verticalGradient(p, sky.top, sky.bottom);
    if (sky.night)
    {
        // The factors scatter the stars over the full width and the upper 240 rows. Star 5 lands
        // at 755 % 640 = 115 and 335 % 240 = 95, with a radius of 1.5 + 2 * 0.8 = 3.1.
        for (tINT32 star = 0; star < 40; ++star)
            circle(p, static_cast<tFLOAT32>((star * 151) % kPictureWidth), static_cast<tFLOAT32>((star * 67) % 240),
                   1.5f + (star % 3) * 0.8f, 0xFFF8D0FF);
        // Painted after the stars, so that none shines through the moon.
        circle(p, sky.sunX, sky.sunY, 38.0f, 0xF8F0C8FF);
        // The dark of the sky at the moon's height cuts the crescent.
        const tFLOAT32 cutY = sky.sunY - 8.0f;
        // This disc is 16 to the right of the moon and a little smaller, which leaves a crescent
        // on the left. For kNight cutY is 80 - 8 = 72, and 72 / 480 = 0.15 is the place in the
        // gradient whose colour it takes. A flat colour is near enough over so small a disc.
        circle(p, sky.sunX + 16.0f, cutY, 34.0f, mix(sky.top, sky.bottom, cutY / kPictureHeight));
    }
    else
    {
        // The halo is the sun's colour halfway to white. The mask clears the opaque alpha first,
        // so that the 0x90 put in its place makes it translucent. The two solid discs then go over
        // its middle.
        glow(p, sky.sunX, sky.sunY, 110.0f, (mix(sky.sun, 0xFFFFFFFF, 0.5f) & 0xFFFFFF00) | 0x90);
        circle(p, sky.sunX, sky.sunY, 44.0f, sky.sun);
        circle(p, sky.sunX, sky.sunY, 32.0f, mix(sky.sun, 0xFFFFFFFF, 0.45f));
    }
    // By day dark is 0, so the mix leaves the land colours as they are and the day value of shade
    // has no effect. At night they go 55 per cent of the way to a very dark blue.
    const tUINT32 shade = sky.night ? 0x000030FF : 0x000000FF;
    const tFLOAT32 dark = sky.night ? 0.55f : 0.0f;
    // The hills come after the sun and hide part of a low one. At x = 340 the right hill reaches
    // up to about row 247, so the morning sun, centred on row 236, seems to stand behind it.
    ellipse(p, 140.0f, 320.0f, 260.0f, 90.0f, mix(0x78C24EFF, shade, dark));
    ellipse(p, 520.0f, 300.0f, 240.0f, 80.0f, mix(0x68B244FF, shade, dark));
    // The grass must follow the hills, because it cuts off their lower halves and makes the
    // straight foot of the landscape.
    rect(p, 0, 310, kPictureWidth, kPictureHeight, mix(kGrass, shade, dark));
    grain(p, 0, 310, kPictureWidth, kPictureHeight, 10, 7);
    // Tufts root between rows 330 and 469 and their blades rise at most 11, so they stay inside
    // the grass that begins at 310.
    for (tUINT32 tuft = 0; tuft < 40; ++tuft)
    {
        const tFLOAT32 x = static_cast<tFLOAT32>((tuft * 97) % kPictureWidth);
        const tFLOAT32 y = 330.0f + static_cast<tFLOAT32>((tuft * 53) % 140);
        line(p, x, y, x - 4.0f, y - 10.0f, 2.0f, mix(kGrassDark, shade, dark));
        line(p, x, y, x + 4.0f, y - 11.0f, 2.0f, mix(kGrassDark, shade, dark));
    }
}

// The point given is the middle of the flat base. The two puffs rise from it, the higher one to 18
// + 26 = 44 above y.
void cloud(tavAssetPicture& p, tFLOAT32 x, tFLOAT32 y)
{
    ellipse(p, x, y, 50.0f, 20.0f, 0xFFFFFFF0);
    circle(p, x - 20.0f, y - 12.0f, 22.0f, 0xFFFFFFF0);
    circle(p, x + 16.0f, y - 18.0f, 26.0f, 0xFFFFFFF0);
}

// The height follows from rx: a pond with rx = 90 is 27 high from its middle to its edge. The
// inner ellipse takes 5 off that, so rx has to be above about 17 for any water to remain inside
// the dark rim.
void pond(tavAssetPicture& p, tFLOAT32 x, tFLOAT32 y, tFLOAT32 rx)
{
    ellipse(p, x, y, rx, rx * 0.3f, 0x2A5EA8FF);
    ellipse(p, x, y - 2.0f, rx - 6.0f, rx * 0.3f - 5.0f, kWater);
    ellipse(p, x - rx * 0.3f, y - 5.0f, rx * 0.3f, 4.0f, kWaterLight);
}

// y is the upper rail, with the posts reaching from 10 above it to 30 below.
void fence(tavAssetPicture& p, tFLOAT32 x0, tFLOAT32 x1, tFLOAT32 y, bool gateOpen)
{
    for (tFLOAT32 rail : {y, y + 18.0f})
        line(p, x0, rail, x1, rail, 5.0f, 0xF4EEE0FF);
    // Posts step by 36 from x0 and stop at the last one not beyond x1. From 260 to 600 that is
    // 584, and the rails run on for the remaining 16.
    for (tFLOAT32 x = x0; x <= x1; x += 36.0f)
        line(p, x, y - 10.0f, x, y + 30.0f, 6.0f, 0xF4EEE0FF);
    if (gateOpen)
    {
        // The gate swung out on its hinge at the fence's end.
        line(p, x1, y - 10.0f, x1 + 70.0f, y + 26.0f, 6.0f, 0xD8CCB0FF);
        line(p, x1, y + 18.0f, x1 + 70.0f, y + 52.0f, 6.0f, 0xD8CCB0FF);
        line(p, x1 + 70.0f, y + 16.0f, x1 + 70.0f, y + 62.0f, 6.0f, 0xD8CCB0FF);
    }
}

// The seed shifts the places and the colours together, so scenes with different seeds do not show
// the same row of flowers. All heads lie between rows 420 and 469, in the foreground.
void flowers(tavAssetPicture& p, tUINT32 seed)
{
    const tUINT32 colours[] = {0xF05A7AFF, 0xFFD84AFF, 0xB070E0FF, 0xFFFFFFFF};
    for (tUINT32 f = 0; f < 10; ++f)
    {
        const tFLOAT32 x = static_cast<tFLOAT32>((f * 61 + seed * 37) % kPictureWidth);
        const tFLOAT32 y = 420.0f + static_cast<tFLOAT32>((f * 29 + seed) % 50);
        line(p, x, y, x, y + 14.0f, 2.0f, kGrassDark);
        // With seed 1 the first flower stands at x = 37, y = 421 and takes colour 1, the yellow;
        // the next ones go on through the four colours in turn.
        circle(p, x, y, 6.0f, colours[(f + seed) % 4]);
        circle(p, x, y, 2.5f, 0xFFF4A0FF);
    }
}

// A farmer in a straw hat and dungarees, her feet at (x, y).
void farmer(tavAssetPicture& p, tFLOAT32 x, tFLOAT32 y)
{
    // Parts are painted from back to front: the body covers the tops of the legs, which start 6
    // inside it, and the hat covers the top of the head. The whole figure reaches 170 above y.
    line(p, x - 10.0f, y - 50.0f, x - 12.0f, y, 10.0f, 0x3A5AA8FF);
    line(p, x + 10.0f, y - 50.0f, x + 12.0f, y, 10.0f, 0x3A5AA8FF);
    roundRect(p, static_cast<tINT32>(x - 22), static_cast<tINT32>(y - 110), static_cast<tINT32>(x + 22),
              static_cast<tINT32>(y - 44), 10, 0x4A6AC0FF);
    line(p, x - 20.0f, y - 100.0f, x - 40.0f, y - 66.0f, 9.0f, 0xF0C8A0FF);
    line(p, x + 20.0f, y - 100.0f, x + 40.0f, y - 66.0f, 9.0f, 0xF0C8A0FF);
    circle(p, x, y - 130.0f, 22.0f, 0xF0C8A0FF);
    circle(p, x - 8.0f, y - 133.0f, 2.5f, kInk);
    circle(p, x + 8.0f, y - 133.0f, 2.5f, kInk);
    line(p, x - 7.0f, y - 121.0f, x + 7.0f, y - 121.0f, 2.5f, 0xC04040FF);
    ellipse(p, x, y - 148.0f, 40.0f, 8.0f, 0xE8C860FF);
    ellipse(p, x, y - 156.0f, 22.0f, 14.0f, 0xE8C860FF);
    line(p, x - 20.0f, y - 150.0f, x + 20.0f, y - 150.0f, 4.0f, 0xC04040FF);
}

// An easel with the painting of the barn on it.
void easel(tavAssetPicture& p, tFLOAT32 x, tFLOAT32 y, bool blownAway)
{
    // The feet stand 40 to each side of x and the legs meet 170 above y. Both versions of the
    // easel share this frame.
    line(p, x - 40.0f, y, x, y - 170.0f, 6.0f, 0x8A5A2AFF);
    line(p, x + 40.0f, y, x, y - 170.0f, 6.0f, 0x8A5A2AFF);
    line(p, x, y - 170.0f, x + 10.0f, y, 6.0f, 0x7A4A20FF);
    if (blownAway)
    {
        // The painting's pieces tumble across the sky.
        for (tINT32 i = 0; i < 6; ++i)
        {
            // The pieces go to the right in steps of 60 and bob up to 30 around a height 220 above
            // the feet. With the easel at 160, as in windy(), they start at 220 and the last one
            // ends at 560, still inside the picture.
            const tFLOAT32 px = x + 60.0f + 60.0f * i, py = y - 220.0f + 30.0f * std::sin(i * 1.3f);
            roundRect(p, static_cast<tINT32>(px), static_cast<tINT32>(py), static_cast<tINT32>(px + 40),
                      static_cast<tINT32>(py + 40), 4, 0xFFFFFFFF);
            // Inset by 4 on each side, so that the white square below stays visible as a border.
            // Odd pieces are sky blue, even ones barn red.
            rect(p, static_cast<tINT32>(px + 4), static_cast<tINT32>(py + 4), static_cast<tINT32>(px + 36),
                 static_cast<tINT32>(py + 36), i % 2 ? 0x6CBCF0FF : 0xC83A2AFF);
            line(p, px + 30.0f + i * 3.0f, py + 50.0f, px - 10.0f, py + 60.0f, 2.0f, 0xFFFFFFA0);
        }
        // Leaves the frame bare, since the painting below belongs only to the easel that still
        // holds it.
        return;
    }
    // The painting is built in layers on the white sheet: sky with a margin of 5, a strip of grass
    // over its lower part, then the barn and the sun.
    rect(p, static_cast<tINT32>(x - 60), static_cast<tINT32>(y - 160), static_cast<tINT32>(x + 60),
         static_cast<tINT32>(y - 70), 0xFFFFFFFF);
    rect(p, static_cast<tINT32>(x - 55), static_cast<tINT32>(y - 155), static_cast<tINT32>(x + 55),
         static_cast<tINT32>(y - 75), 0x9ED4F4FF);
    rect(p, static_cast<tINT32>(x - 55), static_cast<tINT32>(y - 100), static_cast<tINT32>(x + 55),
         static_cast<tINT32>(y - 75), kGrass);
    barn(p, static_cast<tINT32>(x - 30), static_cast<tINT32>(y - 140), static_cast<tINT32>(x + 10),
         static_cast<tINT32>(y - 92), {});
    circle(p, x + 36.0f, y - 136.0f, 8.0f, 0xFFD84AFF);
}

// The point is the middle of the body; the eyes sit above it. A singing frog needs room up and to
// the right, as its second note reaches x + 49 and y - 70.
void frog(tavAssetPicture& p, tFLOAT32 x, tFLOAT32 y, bool singing)
{
    ellipse(p, x, y, 22.0f, 15.0f, 0x3A9A3AFF);
    circle(p, x - 10.0f, y - 14.0f, 7.0f, 0x3A9A3AFF);
    circle(p, x + 10.0f, y - 14.0f, 7.0f, 0x3A9A3AFF);
    circle(p, x - 10.0f, y - 15.0f, 3.5f, 0xFFFFFFFF);
    circle(p, x + 10.0f, y - 15.0f, 3.5f, 0xFFFFFFFF);
    circle(p, x - 10.0f, y - 15.0f, 1.8f, kInk);
    circle(p, x + 10.0f, y - 15.0f, 1.8f, kInk);
    if (singing)
    {
        ellipse(p, x, y + 4.0f, 10.0f, 7.0f, 0xB8E8A0FF);
        for (tINT32 n = 0; n < 2; ++n)
        {
            const tFLOAT32 nx = x + 26.0f + 18.0f * n, ny = y - 36.0f - 14.0f * n;
            circle(p, nx, ny, 5.0f, kInk);
            line(p, nx + 4.0f, ny, nx + 4.0f, ny - 20.0f, 2.0f, kInk);
        }
    }
}

// In the order of tavSky: upper and lower sky colour, place of the sun, its colour, and whether it
// is night. The morning and evening suns are set low, near row 240, to be partly covered by the
// hills.
const tavSky kMorning = {0xF8B8C8FF, 0xFFE8C0FF, 340.0f, 236.0f, 0xFFC84AFF, false};
const tavSky kNoon = {0x5CB0F0FF, 0xD4EEFCFF, 540.0f, 70.0f, 0xFFE86AFF, false};
const tavSky kEvening = {0xE87A4AFF, 0xFFD08AFF, 330.0f, 240.0f, 0xFF9A3AFF, false};
const tavSky kNight = {0x141E4AFF, 0x34407AFF, 520.0f, 80.0f, 0, true};

// Used by two pages of kStory, the first and the last, so a change here shows on both. Dot's
// place, 500, 380, has to stay free on this picture.
void sunrise(tavAssetPicture& p)
{
    landscape(p, kMorning);
    cloud(p, 150.0f, 90.0f);
    barn(p, 60, 160, 250, 340, {110});
    // The fence goes before the rooster, whose body is centred at 312 with a half height of 18.
    // Its lower edge is therefore at 330, right on the upper rail.
    fence(p, 260.0f, 600.0f, 330.0f, false);
    // The rooster on the fence, crowing.
    ellipse(p, 420.0f, 312.0f, 22.0f, 18.0f, 0xE8E0D0FF);
    circle(p, 440.0f, 290.0f, 11.0f, 0xE8E0D0FF);
    ellipse(p, 440.0f, 278.0f, 7.0f, 5.0f, 0xD83A2AFF);
    line(p, 450.0f, 290.0f, 462.0f, 286.0f, 4.0f, 0xF0A830FF);
    line(p, 400.0f, 306.0f, 388.0f, 288.0f, 6.0f, 0x3A6A3AFF);
    // Three strokes for the sound, each 12 further from the beak and longer than the one before:
    // 16, 24 and 32 high.
    for (tINT32 wave = 0; wave < 3; ++wave)
        line(p, 472.0f + wave * 12.0f, 276.0f - wave * 4.0f, 476.0f + wave * 12.0f, 292.0f + wave * 4.0f, 3.0f,
             0x8A4A2AFF);
    flowers(p, 1);
}

void wakingUp(tavAssetPicture& p)
{
    landscape(p, kMorning);
    barn(p, 200, 100, 460, 360, {150});
    // The blinking face serves here as sleepy, closed eyes, as it does in the evening and night
    // scenes.
    pig({p, 90.0f, 330.0f, 1.3f}, standing(0.0f, eFaceBlink));
    sheep({p, 450.0f, 330.0f, 1.3f}, standing(0.0f, eFaceBlink));
    // Yawns: little clouds of breath.
    circle(p, 250.0f, 350.0f, 10.0f, 0xFFFFFFC0);
    circle(p, 268.0f, 336.0f, 7.0f, 0xFFFFFFC0);
    circle(p, 614.0f, 350.0f, 10.0f, 0xFFFFFFC0);
    flowers(p, 2);
}

void gateOpen(tavAssetPicture& p)
{
    landscape(p, kMorning);
    // The gate hangs at the fence's end, x = 300, and swings out to 370.
    fence(p, 20.0f, 300.0f, 320.0f, true);
    pig({p, 60.0f, 380.0f, 1.0f}, pose(0.8f, 8.0f, 0.0f, eFaceSurprised));
    sheep({p, 250.0f, 366.0f, 1.0f}, pose(-0.8f, 6.0f, 0.0f, eFaceHappy));
    pig({p, 420.0f, 350.0f, 0.9f}, pose(-0.6f, 10.0f, 0.0f, eFaceHappy));
    sheep({p, 500.0f, 250.0f, 0.8f}, pose(0.6f, 4.0f, 0.0f, eFaceSurprised));
}

void meadow(tavAssetPicture& p)
{
    landscape(p, kNoon);
    cloud(p, 140.0f, 80.0f);
    cloud(p, 360.0f, 120.0f);
    cow({p, 330.0f, 290.0f, 1.6f}, standing(0.3f));
    farmer(p, 200.0f, 450.0f);
    // The lunch basket on a chequered cloth.
    rect(p, 40, 420, 150, 470, 0xE84A4AFF);
    // White stripes, 11 wide, over the red cloth, with red of the same width left between them.
    // They start at 40, 62, 84, 106 and 128, and the last ends at 139, before the cloth's edge at
    // 150.
    for (tINT32 x = 40; x < 150; x += 22)
        rect(p, x, 420, x + 11, 470, 0xFFFFFFFF);
    roundRect(p, 60, 390, 130, 430, 8, 0xB8844AFF);
    flowers(p, 3);
}

void painting(tavAssetPicture& p)
{
    landscape(p, kNoon);
    cloud(p, 480.0f, 90.0f);
    barn(p, 420, 170, 600, 330, {110});
    pond(p, 140.0f, 380.0f, 90.0f);
    easel(p, 330.0f, 460.0f, false);
    farmer(p, 220.0f, 470.0f);
}

void windy(tavAssetPicture& p)
{
    landscape(p, kNoon);
    // Each gust is 260 long, rises by 10 to the right and lies 50 below the one before, in the
    // direction in which easel() scatters the pieces.
    for (tINT32 gust = 0; gust < 4; ++gust)
        line(p, 40.0f + gust * 30.0f, 120.0f + gust * 50.0f, 300.0f + gust * 30.0f, 110.0f + gust * 50.0f, 3.0f,
             0xFFFFFFB0);
    easel(p, 160.0f, 460.0f, true);
    farmer(p, 100.0f, 470.0f);
    flowers(p, 4);
}

void duckPond(tavAssetPicture& p)
{
    landscape(p, kEvening);
    // Goes before the ducks and frogs, which would otherwise disappear under the water where they
    // overlap it.
    pond(p, 320.0f, 400.0f, 220.0f);
    duck({p, 200.0f, 340.0f, 0.9f}, standing(0.0f));
    duck({p, 340.0f, 360.0f, 0.9f}, standing(0.0f, eFaceBlink));
    frog(p, 110.0f, 430.0f, true);
    frog(p, 540.0f, 440.0f, true);
}

void sunset(tavAssetPicture& p)
{
    landscape(p, kEvening);
    pig({p, 150.0f, 340.0f, 1.3f}, standing(0.0f));
    sheep({p, 330.0f, 340.0f, 1.3f}, standing(0.0f, eFaceBlink));
    flowers(p, 5);
}

void frogSong(tavAssetPicture& p)
{
    landscape(p, kEvening);
    pond(p, 320.0f, 410.0f, 250.0f);
    // The frogs sit at x = 140, 260, 380 and 500, in turn at rows 400 and 430. The first and
    // third, in the upper row, are the ones that sing.
    for (tINT32 f = 0; f < 4; ++f)
        frog(p, 140.0f + f * 120.0f, 400.0f + (f % 2) * 30.0f, f % 2 == 0);
    // Lily pads.
    ellipse(p, 260.0f, 440.0f, 26.0f, 8.0f, 0x4EA044FF);
    ellipse(p, 470.0f, 380.0f, 22.0f, 7.0f, 0x4EA044FF);
}

void stars(tavAssetPicture& p)
{
    landscape(p, kNight);
    barn(p, 240, 140, 460, 340, {120});
    // Lit windows.
    rect(p, 290, 200, 320, 230, 0xFFE070FF);
    rect(p, 380, 200, 410, 230, 0xFFE070FF);
}

void dream(tavAssetPicture& p)
{
    landscape(p, kNight);
    pig({p, 220.0f, 330.0f, 1.4f}, standing(0.0f, eFaceBlink));
    // The dream in a bubble: the farm in every colour.
    circle(p, 330.0f, 330.0f, 10.0f, 0xFFFFFFD0);
    circle(p, 360.0f, 290.0f, 16.0f, 0xFFFFFFD0);
    // The two small circles lead from the pig up to this bubble, which spans 290 to 590 across and
    // 70 to 270 down.
    ellipse(p, 440.0f, 170.0f, 150.0f, 100.0f, 0xFFFFFFE8);
    const tUINT32 colours[] = {0xF05A7AFF, 0xFFD84AFF, 0x5AC8F0FF, 0x8AE05AFF, 0xB070E0FF};
    // The discs are 40 apart with a radius of 22, so neighbours overlap slightly. They wave 20
    // around the bubble's middle and stay inside it.
    for (tINT32 c = 0; c < 5; ++c)
        circle(p, 360.0f + c * 40.0f, 170.0f + 20.0f * std::sin(c * 1.2f), 22.0f, colours[c]);
    // Each z is 22 further right, 30 higher and 6 larger than the last: sizes 22, 28 and 34.
    for (tINT32 z = 0; z < 3; ++z)
        assetgenDrawTextCentred(p, "z", 300 + z * 22, 300 - z * 30, 22 + z * 6, 0xFFFFFFFF);
}

void goodNight(tavAssetPicture& p)
{
    landscape(p, kNight);
    barn(p, 140, 120, 420, 360, {140});
    // The same kind of windows as in stars(), but dark now that the farm is asleep.
    rect(p, 200, 190, 236, 226, 0x2A2A40FF);
    rect(p, 320, 190, 356, 226, 0x2A2A40FF);
    pig({p, 430.0f, 380.0f, 1.0f}, standing(0.0f, eFaceBlink));
    sheep({p, 520.0f, 380.0f, 0.9f}, standing(0.0f, eFaceBlink));
}

struct tavStoryPage
{
    // Not owned: the pointers refer to string literals, which live as long as the program. The
    // function beside it paints a whole picture of kPictureWidth by kPictureHeight.
    const char* text;
    void (*picture)(tavAssetPicture&);
    // Dot's place on the picture.
    tINT32 dotX, dotY;
};

// Pages are in reading order. assetgenWriteBook numbers the folders straight through, so adding a
// page moves the ones after it to new folders and gives them the tunes of their new numbers.
struct tavChapter
{
    std::vector<tavStoryPage> pages;
};

// A day on the farm, a chapter for each time of day, and the next morning.
const tavChapter kStory[] = {
    {{{"The sun comes up over Hilltop Farm. Rooster Rob crows: cock-a-doodle-doo! "
      "Click Dot the duckling to make her hop.",
      sunrise, 500, 380},
     {"Pip the pig and Wooly the sheep wake up in front of the barn. They yawn and stretch.", wakingUp, 300, 380},
     {"Oh dear! The gate was left open and the animals have run everywhere. Can you help put them back in their "
      "pens?",
      gateOpen, 400, 200}}},
    {{{"At noon Farmer Fern brings lunch to the meadow. Daisy the cow munches the sweet green grass.", meadow, 500,
      380},
     {"Fern paints a picture of the farm: the red barn, the blue pond and the sunny sky.", painting, 470, 380},
     {"Whoosh! The wind blows the painting away and it falls to pieces. Can you put it back together?", windy, 470,
      380}}},
    {{{"In the evening the ducks swim on the pond, and the frogs begin to sing.", duckPond, 460, 300},
     {"The sky turns orange and pink. Pip and Wooly watch the sun go down behind the hill.", sunset, 480, 380},
     {"Ribbit, croak, ribbit! Each frog sings its own note. Listen well and remember their song.", frogSong, 40,
      330}}},
    {{{"The stars come out and the windows of the barn glow warm and yellow.", stars, 480, 380},
     {"Pip falls asleep and dreams of a farm full of colours.", dream, 60, 380},
     {"Good night, Hilltop Farm! Before you sleep, colour in a picture of the farm.", goodNight, 40, 380}}},
    {{{"The next morning the sun comes up again, and a new day begins on Hilltop Farm. The end.", sunrise, 500,
       380}}},
};

// The game at the end of each chapter, in the order of the game pages.
typedef bool (*tavGamePageWriter)(const std::string& gameFolder);
// The index is the chapter's index in kStory, so a game has to stand in the same place as the
// chapter whose last page leads up to it.
const tavGamePageWriter kGamePages[] = {assetgenWriteAnimalSorting, assetgenWriteJigsaw, assetgenWriteMemoryGame,
                                         assetgenWriteColouringBook};
const tUINT32 kGameCount = sizeof(kGamePages) / sizeof(kGamePages[0]);

// A pentatonic tune for each page, from its number.
std::vector<tFLOAT64> tuneOf(tUINT32 folder)
{
    // C, D, E, G and A from C5 and the C above, in hertz. With no half steps among them, notes
    // picked by arithmetic still sound well together. The remainder below must match the number of
    // entries, 6.
    const tFLOAT64 scale[] = {523.25, 587.33, 659.25, 783.99, 880.0, 1046.5};
    std::vector<tFLOAT64> notes;
    // The folder sets the first note and the step. Folder 0 starts at entry 0 with step 1 and
    // plays 0, 1, 2, 3, 4. Folder 1 starts at 3 with step 2 and plays 3, 5, 1, 3, 5, wrapping
    // round at 6.
    for (tUINT32 n = 0; n < 5; ++n)
        notes.push_back(scale[(folder * 3 + n * (folder % 4 + 1)) % 6]);
    return notes;
}

// Writes the text's bytes alone, with no terminating zero and no length before them. An empty text
// gives an empty file and still counts as success if the file closes well.
bool writeText(const std::string& path, const char* text)
{
    CTAVFile file(path, "w");
    if (!file.openForWrite(true))
        return false;
    const tUINT32 length = static_cast<tUINT32>(std::string(text).size());
    const bool whole = file.write(text, length) == length;
    // close() stands first so that the file is closed even after a short write. The result is true
    // only when both went well.
    return file.close() && whole;
}

// Dot's frames side by side, and her two animations.
bool writeDot(const std::string& at)
{
    tavAssetPicture picture(kFarmCellWidth * kDotFrames, kFarmCellHeight);
    std::vector<tavAssetRegion> regions;
    for (tUINT32 f = 0; f < kDotFrames; ++f)
    {
        // Frame f is drawn at f cell widths from the left, and the region pushed next covers that
        // same cell. This keeps pose number, region number and animation frame number equal.
        duck({picture, static_cast<tFLOAT32>(f * kFarmCellWidth), 0.0f, 1.0f}, kDotPoses[f]);
        regions.push_back({f * kFarmCellWidth, 0, (f + 1) * kFarmCellWidth, kFarmCellHeight});
    }
    // Standing is shown twelve times as long as the blink, 1.8 against 0.15. writePage starts Dot
    // with the name "idle", so the two have to agree.
    tavAssetAnimation idle{"idle", 2, {{0, 1.8f, 0xFFFFFFFF}, {1, 0.15f, 0xFFFFFFFF}}};
    tavAssetAnimation hop{"play", 0, {}};
    // Up, highest, down, landing, standing. Frame 3 comes twice to hold her at the top, and the
    // last frame is the first of the idle animation, so the change back does not jump.
    for (tINT32 f : {2, 3, 3, 4, 5, 0})
        hop.frames.push_back({f, 0.09f, 0xFFFFFFFF});
    // The animation set is written only if the texture was, unlike the other writers here, which
    // go on after a failure.
    return assetgenWriteTexture(at + "dot", picture, regions) &&
           assetgenWriteAnimationSet(at + "dot_anim.dat", {idle, hop});
}

// Fills one page's folder: the picture, the text, the melody and a small design that puts Dot on
// the picture. Each write stands to the left of "&& ok", so a failure is remembered but does not
// keep the others from being tried.
bool writePage(const std::string& root, tUINT32 folder, const tavStoryPage& page)
{
    const std::string at = root + "/book/" + std::to_string(folder) + "/";
    tavAssetPicture picture(kPictureWidth, kPictureHeight);
    page.picture(picture);
    bool ok = writeWhole(at + "image", picture);
    ok = writeText(at + "en.dat", page.text) && ok;
    ok = assetgenWriteMelodySample(at + "vo_en", tuneOf(folder), 0.22) && ok;
    tavGUIDesignData anim;
    // Every page refers to the one sheet and animation set that writeDot saves directly under
    // book/, so Dot is not copied into the page folders. The names are relative to the root and
    // leave out the .dat ending.
    anim.assets = {assetdesign::texture("book/dot"), assetdesign::animation("book/dot_anim")};
    anim.screens.push_back(
        {named("anim"), {assetdesign::dynamicImage(named("dot"), page.dotX, page.dotY, 0, 0, 0, 1, "idle")}});
    return tavSaveGUIDesign(at + "anim", anim) && ok;
}

// The desk, the open book's cover and its page.
bool writeDesk(const std::string& name)
{
    tavAssetPicture picture(kScreenWidth, kScreenHeight);
    verticalGradient(picture, 0x7A4A2AFF, 0x5A3218FF);
    grain(picture, 0, 0, kScreenWidth, kScreenHeight, 14, 3);
    // The height of 768 gives six planks of 128, with five seams between them.
    for (tUINT32 plank = 1; plank < 6; ++plank)
        rect(picture, 0, static_cast<tINT32>(plank * 128), kScreenWidth, static_cast<tINT32>(plank * 128 + 3),
             0x3A2010FF);
    // The shadow has the cover's shape moved by 6 to the right and down. It is painted first, so
    // only that edge shows beside the cover.
    roundRect(picture, static_cast<tINT32>(kPaper.x) - 24 + 6, 6, static_cast<tINT32>(kPaper.x2) + 24 + 6,
              static_cast<tINT32>(kPaper.y2) + 20 + 6, 18, 0x00000060);
    roundRect(picture, static_cast<tINT32>(kPaper.x) - 24, 0, static_cast<tINT32>(kPaper.x2) + 24,
              static_cast<tINT32>(kPaper.y2) + 20, 18, kCover);
    // Leaves the cover visible for 24 at the sides, 8 above and 20 below. The three page edges
    // drawn next fit in that lower strip, at 2 to 4, 6 to 8 and 10 to 12 below the paper.
    roundRect(picture, static_cast<tINT32>(kPaper.x), static_cast<tINT32>(kPaper.y), static_cast<tINT32>(kPaper.x2),
              static_cast<tINT32>(kPaper.y2), 8, kPaperColour);
    // Page edges under the top page.
    for (tINT32 edge = 1; edge <= 3; ++edge)
        rect(picture, static_cast<tINT32>(kPaper.x) + 6, static_cast<tINT32>(kPaper.y2) + edge * 4 - 2,
             static_cast<tINT32>(kPaper.x2) - 6, static_cast<tINT32>(kPaper.y2) + edge * 4, 0xE8DCC0FF);
    // A frame round the picture.
    roundRect(picture, static_cast<tINT32>(kImage.x) - 6, static_cast<tINT32>(kImage.y) - 6,
              static_cast<tINT32>(kImage.x2) + 6, static_cast<tINT32>(kImage.y2) + 6, 6, 0xB8844AFF);
    return writeWhole(name, picture);
}

// The turning page's edge: its shadow on the left, the paper's curl, a
// light rim on the right.
bool writePageTurn(const std::string& name)
{
    // From the top of the picture to the bottom of the text, 628 rows, so one strip sweeps over
    // both and the gap between them.
    const tUINT32 height = kText.y2 - kImage.y;
    tavAssetPicture picture(kStripWidth, height);
    for (tUINT32 x = 0; x < kStripWidth; ++x)
    {
        // Divided by the width less one, so that t runs from exactly 0 in the first column to
        // exactly 1 in the last.
        const tFLOAT32 t = static_cast<tFLOAT32>(x) / (kStripWidth - 1);
        // Columns 0 to 11 are the shadow, from clear to half transparent. Column 12, with t about
        // 0.31, starts the opaque paper, which gets lighter towards the right.
        const tUINT32 colour = t < 0.3f ? mix(0x00000000, 0x3A2A1880, t / 0.3f)
                                        : mix(0xC8B898FF, 0xFFFDF4FF, (t - 0.3f) / 0.7f);
        for (tUINT32 y = 0; y < height; ++y)
            picture.set(x, y, colour);
    }
    // Overpaints the last two columns, 38 and 39, with one flat colour, so it must come after the
    // loop.
    rect(picture, kStripWidth - 2, 0, kStripWidth, height, 0x8A7A60FF);
    return writeWhole(name, picture);
}

bool writeTextSurround(const std::string& name)
{
    const tINT32 w = kText.x2 - kText.x, h = kText.y2 - kText.y;
    tavAssetPicture picture(w, h);
    // The inner shape is inset by 4 and its radius is 4 smaller, 12 against 16, which keeps the
    // border equally wide round the corners.
    roundRect(picture, 0, 0, w, h, 16, 0xD8B878FF);
    roundRect(picture, 4, 4, w - 4, h - 4, 12, 0xFFF4DCFF);
    // The lowest bit of corner picks right or left and the next one bottom or top. Corner 2 is
    // thus the lower left, at 18, 118.
    for (tINT32 corner = 0; corner < 4; ++corner)
        circle(picture, corner % 2 ? w - 18.0f : 18.0f, corner / 2 ? h - 18.0f : 18.0f, 5.0f, 0xE8A040FF);
    return writeWhole(name, picture);
}

// The menu's button: an open book on an orange face.
bool writeMenuButton(const std::string& name)
{
    // top is where the button's face starts in the picture, so each y in the drawing has to
    // include it, here by way of cy. The x values count from the left edge.
    return writeIconButton(name, kMenuButtonWidth, kMenuButtonHeight, kButtonFace,
                           [](tavAssetPicture& p, tINT32 top) {
                               const tFLOAT32 cx = kMenuButtonWidth / 2.0f, cy = top + kMenuButtonHeight / 2.0f;
                               // The two pages share the spine from cy - 22 to cy + 34 and are
                               // mirror images about cx. The line drawn over the spine afterwards
                               // covers their seam.
                               polygon(p, {{cx, cy - 22}, {cx - 52, cy - 32}, {cx - 52, cy + 26}, {cx, cy + 34}},
                                       0xFFFFFFFF);
                               polygon(p, {{cx, cy - 22}, {cx + 52, cy - 32}, {cx + 52, cy + 26}, {cx, cy + 34}},
                                       0xF4ECDCFF);
                               line(p, cx, cy - 22, cx, cy + 34, 3.0f, kIcon);
                               // Each row of text slopes down by 2 towards the spine, following
                               // the shape of the pages.
                               for (tINT32 row = 0; row < 4; ++row)
                               {
                                   const tFLOAT32 y = cy - 12 + row * 11;
                                   line(p, cx - 42, y, cx - 10, y + 2, 2.0f, 0x8A7A6AFF);
                                   line(p, cx + 10, y + 2, cx + 42, y, 2.0f, 0x8A7A6AFF);
                               }
                           });
}

bool writeArrowButton(const std::string& name, bool right)
{
    const tUINT32 size = kPreviousButton.x2 - kPreviousButton.x;
    return writeIconButton(name, size, size, kButtonFace, [right, size](tavAssetPicture& p, tINT32 top) {
        // d mirrors the triangle about the middle. With a size of 112, c is 56: the right arrow
        // has its tip at 86 and its base at 34, the left one its tip at 26 and its base at 78.
        const tFLOAT32 c = size / 2.0f, d = right ? 1.0f : -1.0f;
        polygon(p, {{c + d * 30, top + c}, {c - d * 22, top + c - 34}, {c - d * 22, top + c + 34}}, kIcon);
    });
}

// A loudspeaker with sound waves and the word "Listen".
bool writeVoiceButton(const std::string& name)
{
    const tUINT32 w = kVoiceButton.x2 - kVoiceButton.x, h = kVoiceButton.y2 - kVoiceButton.y;
    return writeIconButton(name, w, h, kButtonFace, [h](tavAssetPicture& p, tINT32 top) {
        const tFLOAT32 cy = top + h / 2.0f;
        rect(p, 16, static_cast<tINT32>(cy - 8), 28, static_cast<tINT32>(cy + 8), kIcon);
        polygon(p, {{26, cy - 8}, {42, cy - 20}, {42, cy + 20}, {26, cy + 8}}, kIcon);
        for (tINT32 wave = 0; wave < 2; ++wave)
        {
            // The waves have r = 10 and r = 19. Each is two strokes that meet at the height of cy,
            // where they bulge furthest, to 57 and about 63, which leaves the space to the right
            // for the word.
            const tFLOAT32 r = 10.0f + wave * 9.0f;
            line(p, 48 + r * 0.5f, cy - r, 50 + r * 0.7f, cy, 3.0f, kIcon);
            line(p, 50 + r * 0.7f, cy, 48 + r * 0.5f, cy + r, 3.0f, kIcon);
        }
        assetgenDrawTextCentred(p, "Listen", 106, static_cast<tINT32>(cy) - 13, 24, kIcon);
    });
}

// The chapter menu's farm, its title and the headings of its two rows.
bool writeMenuBackground(const std::string& name)
{
    // Painted in screen coordinates, with its own hills and grass, because landscape() places
    // things for the smaller page picture. The barn's foot at 700 is also where the grass begins.
    tavAssetPicture picture(kScreenWidth, kScreenHeight);
    verticalGradient(picture, 0x8ACCF4FF, 0xE8F6FCFF);
    circle(picture, 930.0f, 74.0f, 50.0f, 0xFFE86AFF);
    cloud(picture, 120.0f, 120.0f);
    cloud(picture, 850.0f, 170.0f);
    ellipse(picture, 200.0f, 720.0f, 360.0f, 90.0f, 0x78C24EFF);
    ellipse(picture, 820.0f, 710.0f, 320.0f, 80.0f, 0x68B244FF);
    rect(picture, 0, 700, kScreenWidth, kScreenHeight, kGrass);
    barn(picture, 30, 560, 150, 700, {80});
    pig({picture, 860.0f, 640.0f, 1.0f}, standing(0.4f));
    sheep({picture, 740.0f, 650.0f, 0.9f}, standing(-0.4f, eFaceBlink));
    // The words are part of the image. The three panels are centred on x = 512, and the space from
    // 184 to 396 lies between the two headings for the first row of buttons.
    bool ok = panel(picture, 262, 20, 762, 110, "A Day on the Farm", 52, kCover, 0x5A1A12FF, 0xFFF4D0FF);
    ok = panel(picture, 387, 140, 637, 184, "Read a chapter", 28, 0xFFF8E8E0, 0xB8844AFF, kInk) && ok;
    ok = panel(picture, 387, 396, 637, 440, "Play a game", 28, 0xFFF8E8E0, 0xB8844AFF, kInk) && ok;
    // The image is written even if a panel reported failure, but the result is then still false.
    return writeWhole(name, picture) && ok;
}

bool writeLoading(const std::string& name)
{
    tavAssetPicture picture(kScreenWidth, kScreenHeight);
    verticalGradient(picture, 0x8ACCF4FF, 0xE8F6FCFF);
    bool ok = panel(picture, 262, 334, 762, 434, "Getting the game ready...", 36, 0xFFF8E8FF, 0xB8844AFF, kInk);
    return writeWhole(name, picture) && ok;
}

enum
{
    // These are positions in data.assets in layout(), so both lists must keep the same order.
    // Entries that no screen uses still hold their place, or the numbers after them would shift.
    eDesk,
    ePageTurn,
    eTextSurround,
    eMenuButts,
    eMenuBackground,
    eLoading,
    eChaptersButton,
    ePreviousButton,
    eNextButton,
    eVoiceButton
};

tavGUIDesignData layout()
{
    using assetdesign::texture;
    tavGUIDesignData data;
    data.assets = {texture("book/desk"),    texture("book/pageturn"),  texture("book/textsurround"),
                   texture("book/menubutts"), texture("book/menubg"),  texture("book/loading"),
                   texture("book/chapters"), texture("book/previous"), texture("book/next"),
                   texture("book/listen")};
    const char* const names[] = {"desk", "pageturn", "textsurround", "menubutts"};
    // Only the first four textures get the hash of a short name here, "desk" for "book/desk" and
    // so on. names has to follow the order in which the assets are listed.
    for (tUINT32 i = 0; i < 4; ++i)
        data.assets[i].hash = named(names[i]);
    // Passes on only the upper left corner. The region's size matters elsewhere, where the
    // button's texture is written from the same constant.
    auto button = [](tUINT32 id, const tavAssetRegion& r, tUINT32 asset) {
        return assetdesign::imageButton(id, static_cast<tINT32>(r.x), static_cast<tINT32>(r.y), asset);
    };
    // Turns the two corners into a corner and a size: kImage becomes 640 x 480 at 192, 24.
    auto spot = [](const char* name, const tavAssetRegion& r) {
        return assetdesign::hotSpot(named(name), static_cast<tINT32>(r.x), static_cast<tINT32>(r.y), r.x2 - r.x,
                                    r.y2 - r.y);
    };
    data.screens.push_back({named("loading"), {assetdesign::staticImage(named("bg"), 0, 0, 0, 0, eLoading)}});
    // The picture and the text box are only areas here, since their content differs from page to
    // page. The buttons have the plain ids 1 to 4, while the other items use the hash of a name.
    data.screens.push_back(
        {named("book"),
         {assetdesign::staticImage(named("desk"), 0, 0, 0, 0, eDesk),
          spot("image", kImage), spot("textbox", kText),
          button(1, kMenuButton, eChaptersButton), button(2, kPreviousButton, ePreviousButton),
          button(3, kNextButton, eNextButton), button(4, kVoiceButton, eVoiceButton)}});
    data.screens.push_back({named("menu"), {assetdesign::staticImage(named("bg"), 0, 0, 0, 0, eMenuBackground)}});
    return data;
}
} // namespace

// Writes everything below root + "/book/", so root comes without a slash at its end. It carries on
// after a failure and returns true only if every step succeeded.
bool assetgenWriteBook(const std::string& root)
{
    const std::string at = root + "/book/";
    bool ok = writeDesk(at + "desk");
    ok = writePageTurn(at + "pageturn") && ok;
    ok = writeTextSurround(at + "textsurround") && ok;
    ok = writeMenuButton(at + "menubutts") && ok;
    ok = writeMenuBackground(at + "menubg") && ok;
    ok = writeLoading(at + "loading") && ok;
    // The texture takes its size, 136 x 56, from the place on the screen, so moving an edge of
    // kMenuButton also changes what is written here.
    ok = writeButton(at + "chapters", kMenuButton.x2 - kMenuButton.x, kMenuButton.y2 - kMenuButton.y, "Chapters",
                     kButtonFace, kIcon) &&
         ok;
    ok = writeArrowButton(at + "previous", false) && ok;
    ok = writeArrowButton(at + "next", true) && ok;
    ok = writeVoiceButton(at + "listen") && ok;
    ok = writeDot(at) && ok;
    ok = tavSaveGUIDesign(at + "layout", layout()) && ok;
    // A chapter for every game and one after the last, as far as the story
    // goes; each chapter with a game ends in its game page.
    const tUINT32 chapters = sizeof(kStory) / sizeof(kStory[0]);
    // Stories and games share one count. Folders 0 to 2 are the first chapter and 3 its game; the
    // pattern repeats up to game folder 15, and the last page is 16.
    tUINT32 folder = 0;
    // With four games the highest chapter index allowed is 4, the one after the last game. Any
    // further chapter in kStory would not be written, and a shorter story ends the loop earlier.
    for (tUINT32 chapter = 0; chapter < chapters && chapter <= kGameCount; ++chapter)
    {
        // folder goes up whether or not the page could be written, so a failure does not move the
        // later pages to other numbers.
        for (const tavStoryPage& page : kStory[chapter].pages)
            ok = writePage(root, folder++, page) && ok;
        // The closing chapter has no game, and this test also keeps the index inside kGamePages.
        if (chapter < kGameCount)
            ok = kGamePages[chapter](at + std::to_string(folder++)) && ok;
    }
    return ok;
}
