// World 16's pictures, digits and design. Everything is drawn by code: white
// teeth that crack and yellow as they are hit, round germs with eyes in three
// colours, a blast that reads as a bright burst, toothpaste tubes for the
// shots left, and banners with their words.
#include "assetgen.h"
#include "drawing.h"
#include "core/crc/crc32.h"
#include "utils/guidesign/guidesignwriter.h"

#include <algorithm>
#include <cmath>

namespace
{
using namespace assetdraw;

const tUINT32 kFieldWidth = 640;
const tUINT32 kFieldHeight = 426;

// The field: a dark mouth with pink gums along the top and the bottom.
tavAssetPicture field()
{
    tavAssetPicture picture(kFieldWidth, kFieldHeight);
    for (tUINT32 y = 0; y < kFieldHeight; ++y)
    {
        tFLOAT32 t = std::fabs(static_cast<tFLOAT32>(y) / kFieldHeight - 0.5f) * 2.0f;
        tUINT32 r = static_cast<tUINT32>(40 + 50 * t), g = static_cast<tUINT32>(8 + 10 * t);
        tUINT32 b = static_cast<tUINT32>(24 + 20 * t);
        for (tUINT32 x = 0; x < kFieldWidth; ++x)
            picture.set(x, y, (r << 24) | (g << 16) | (b << 8) | 0xFF);
    }
    rect(picture, 0, 0, kFieldWidth, 40, 0xD8607AFF);
    rect(picture, 0, kFieldHeight - 40, kFieldWidth, kFieldHeight, 0xD8607AFF);
    for (tINT32 x = 0; x < static_cast<tINT32>(kFieldWidth); x += 40)
    {
        ellipse(picture, x + 20.0f, 40.0f, 22.0f, 8.0f, 0xD8607AFF);
        ellipse(picture, x + 20.0f, kFieldHeight - 40.0f, 22.0f, 8.0f, 0xD8607AFF);
    }
    return picture;
}

tavAssetPicture titleScreen()
{
    tavAssetPicture picture = field();
    roundRect(picture, 90, 120, 550, 300, 24, 0x10102CD0);
    assetgenDrawTextCentred(picture, "TOOTH DEFENCE", 320, 140, 52, 0xFFF0A0FF);
    assetgenDrawTextCentred(picture, "Click to blast the germs", 320, 215, 24, 0xFFFFFFFF);
    assetgenDrawTextCentred(picture, "before they reach the teeth", 320, 248, 24, 0xFFFFFFFF);
    return picture;
}

tavAssetPicture banner(const char* words, tUINT32 colour)
{
    tavAssetPicture picture(320, 200);
    roundRect(picture, 0, 0, 320, 200, 28, 0xFFFFFFFF);
    roundRect(picture, 6, 6, 314, 194, 22, colour);
    assetgenDrawTextCentred(picture, words, 160, 76, 40, 0xFFFFFFFF);
    return picture;
}

// An image button takes three regions: pressed, normal and lit.
bool writePlayButton(const std::string& name)
{
    static const tUINT32 kFaces[] = {0x2A962AFF, 0x3CC83CFF, 0x70F070FF};
    tavAssetPicture picture(120, 120);
    std::vector<tavAssetRegion> regions;
    for (tUINT32 i = 0; i < 3; ++i)
    {
        tINT32 top = static_cast<tINT32>(40 * i);
        roundRect(picture, 0, top, 120, top + 40, 12, 0x1E6E1EFF);
        roundRect(picture, 3, top + 3, 117, top + 37, 9, kFaces[i]);
        assetgenDrawTextCentred(picture, "PLAY", 60, top + 7, 24, 0xFFFFFFFF);
        regions.push_back({0, 40 * i, 120, 40 * i + 40});
    }
    return assetgenWriteTexture(name, picture, regions);
}

tavAssetPicture label(const char* words)
{
    tavAssetPicture picture(96, 24);
    assetgenDrawTextCentred(picture, words, 48, 1, 20, 0xFFE040FF);
    return picture;
}

// A toothpaste tube lying on its side: white body, blue stripe, red cap.
tavAssetPicture toothpaste()
{
    tavAssetPicture picture(30, 30);
    roundRect(picture, 2, 7, 22, 23, 4, 0xF4F4F4FF);
    rect(picture, 2, 13, 22, 17, 0x3070E0FF);
    rect(picture, 22, 10, 28, 20, 0xE03030FF);
    ellipse(picture, 10.0f, 6.0f, 5.0f, 3.0f, 0x80E0FFFF);
    return picture;
}

// A molar: crown towards the field's middle, two roots towards the gum.
// Each hit yellows it and adds a crack; the last state is a stump.
tavAssetPicture tooth(tUINT32 damage, bool top)
{
    const tINT32 w = 70, h = 85;
    tavAssetPicture picture(w, h);
    tUINT32 shade = 255 - 18 * damage;
    tUINT32 enamel = (shade << 24) | ((shade - damage * 10) << 16) | ((shade - damage * 30) << 8) | 0xFF;
    auto Y = [&](tFLOAT32 y) { return top ? static_cast<tFLOAT32>(h) - y : y; };
    tINT32 crownTop = damage >= 6 ? 44 : 4;
    roundRect(picture, 4, static_cast<tINT32>(std::min(Y(crownTop), Y(52))), w - 4,
                  static_cast<tINT32>(std::max(Y(crownTop), Y(52))), 14, enamel);
    ellipse(picture, 20.0f, Y(62.0f), 11.0f, 20.0f, enamel);
    ellipse(picture, 50.0f, Y(62.0f), 11.0f, 20.0f, enamel);
    for (tUINT32 crack = 0; crack < std::min<tUINT32>(damage, 5); ++crack)
    {
        tFLOAT32 x = 14.0f + crack * 10.0f;
        line(picture, x, Y(crownTop + 2.0f), x + 6.0f, Y(crownTop + 18.0f), 2.0f, 0x402010FF);
        line(picture, x + 6.0f, Y(crownTop + 18.0f), x + 1.0f, Y(crownTop + 30.0f), 2.0f, 0x402010FF);
    }
    return picture;
}

// Germ kind k in animation frame f: a wobbling blob with two eyes that
// follow the frame.
tavAssetPicture germ(tINT32 kind, tINT32 frame)
{
    static const tUINT32 kBody[] = {0x50D040FF, 0xB050E0FF, 0xFF9020FF};
    tavAssetPicture picture(32, 32);
    tFLOAT32 phase = frame * 0.785398f;
    for (tINT32 spike = 0; spike < 8; ++spike)
    {
        tFLOAT32 a = spike * 0.785398f + phase * 0.5f;
        tFLOAT32 reach = 13.0f + 2.0f * std::sin(phase + spike);
        line(picture, 16.0f, 16.0f, 16.0f + reach * std::cos(a), 16.0f + reach * std::sin(a), 3.0f, kBody[kind]);
    }
    ellipse(picture, 16.0f, 16.0f, 10.0f + std::sin(phase), 10.0f - std::sin(phase), kBody[kind]);
    tFLOAT32 look = 1.5f * std::cos(phase);
    circle(picture, 12.0f, 14.0f, 3.5f, 0xFFFFFFFF);
    circle(picture, 20.0f, 14.0f, 3.5f, 0xFFFFFFFF);
    circle(picture, 12.0f + look, 14.5f, 1.6f, 0x000000FF);
    circle(picture, 20.0f + look, 14.5f, 1.6f, 0x000000FF);
    line(picture, 11.0f, 21.0f, 21.0f, 21.0f, 1.5f, 0x200000FF);
    return picture;
}

// Frame i of a germ going off: an orange ring that grows and fades.
tavAssetPicture explosion(tINT32 i)
{
    tavAssetPicture picture(32, 32);
    tFLOAT32 r = 5.0f + 2.5f * i;
    tUINT32 fade = static_cast<tUINT32>(255 - 40 * i);
    circle(picture, 16.0f, 16.0f, r, 0xFF600000 | fade);
    circle(picture, 16.0f, 16.0f, r * 0.6f, 0xFFE04000 | fade);
    for (tINT32 spark = 0; spark < 6; ++spark)
    {
        tFLOAT32 a = spark * 1.047f + i * 0.3f;
        circle(picture, 16.0f + (r + 2.0f) * std::cos(a), 16.0f + (r + 2.0f) * std::sin(a), 1.5f,
                   0xFFFF8000 | fade);
    }
    return picture;
}

// The player's blast: a bright burst, white hot in the middle.
tavAssetPicture bang()
{
    tavAssetPicture picture(64, 64);
    circle(picture, 32.0f, 32.0f, 31.0f, 0xFF5000FF);
    circle(picture, 32.0f, 32.0f, 24.0f, 0xFFA000FF);
    circle(picture, 32.0f, 32.0f, 15.0f, 0xFFF060FF);
    circle(picture, 32.0f, 32.0f, 7.0f, 0xFFFFFFFF);
    return picture;
}

tavGUIDesignWidgetRecord text(const char* name, tINT32 y, const char* words)
{
    tavGUIDesignWidgetRecord w;
    w.type = eGUIDesignStaticText;
    w.x = 320;
    w.y = y;
    w.hAlign = 1;
    w.id = tavCRC32(name);
    w.text = words;
    w.colour = 0xFFFFFFFF;
    return w;
}

// The framework's result screens only: a "game" or "help" screen would
// take the GUI from the shooter's own title and play buttons.
tavGUIDesignData design()
{
    tavGUIDesignData data;
    data.screens.push_back({tavCRC32("win"), {text("message", 200, "You win")}});
    data.screens.push_back({tavCRC32("fail"), {text("message", 200, "Try again")}});
    return data;
}
} // namespace

bool assetgenWriteShooter(const std::string& root)
{
    const std::string gfx = root + "/gfx/";
    // The shooter mounts its data folder as "/game".
    bool ok = assetgenWriteMicroGameSounds(root + "/data16");
    ok = writeWhole(gfx + "playarea", field()) && ok;
    ok = writeWhole(gfx + "titlescreen", titleScreen()) && ok;
    ok = writeWhole(gfx + "getready", banner("GET READY", 0x2050C0E0)) && ok;
    ok = writeWhole(gfx + "endwave", banner("WAVE CLEAR", 0x20A040E0)) && ok;
    ok = writeWhole(gfx + "gameover", banner("GAME OVER", 0xC02020E0)) && ok;
    ok = writePlayButton(gfx + "btn_play") && ok;
    ok = writeWhole(gfx + "score", label("SCORE")) && ok;
    ok = writeWhole(gfx + "level", label("WAVE")) && ok;
    ok = writeWhole(gfx + "lives", label("LIVES")) && ok;
    ok = writeWhole(gfx + "toofpaste", toothpaste()) && ok;
    ok = writeWhole(gfx + "bang", bang()) && ok;
    // shield1-7 stand in the bottom row, shield8-14 hang from the top.
    for (tUINT32 damage = 0; damage < 7; ++damage)
    {
        ok = writeWhole(gfx + "shield" + std::to_string(damage + 1), tooth(damage, false)) && ok;
        ok = writeWhole(gfx + "shield" + std::to_string(damage + 8), tooth(damage, true)) && ok;
    }
    static const char* const kGerms[] = {"yuk0", "muk0", "grim0"};
    for (tINT32 kind = 0; kind < 3; ++kind)
        for (tINT32 frame = 0; frame < 8; ++frame)
            ok = writeWhole(gfx + kGerms[kind] + std::to_string(frame), germ(kind, frame)) && ok;
    for (tINT32 i = 0; i < 5; ++i)
        ok = writeWhole(gfx + "explode" + std::to_string(11 + i), explosion(i)) && ok;
    ok = assetgenWriteCharacterFont(root + "/std/fonts/std", "0123456789", 20) && ok;
    ok = tavSaveGUIDesign(root + "/data16/design", design()) && ok;
    return ok;
}
