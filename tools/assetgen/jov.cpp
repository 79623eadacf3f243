// World 4, the MIDI processing station, on the 640 x 480 screen: a dark
// studio panel with the command buttons, two rows of channel buttons (the
// channel played, the channel inspected), the inspected channel's texts, the
// status line and, along the bottom, an 88-key piano whose keys are hot
// spots. The held-key dots, the profile braces, and the sample "savedata"
// folder: the settings and the starting profiles.
#include "assetgen.h"
#include "designkit.h"
#include "drawing.h"
#include "filesystem/file.h"
#include "utils/guidesign/guidesignwriter.h"


namespace
{
using namespace assetdraw;

const tINT32 kScreenWidth = 640;
const tINT32 kScreenHeight = 480;

// The palette: a deep blue-grey studio, amber for commands, mint for what
// sounds.
const tUINT32 kGroundTop = 0x1E2633FF;
const tUINT32 kGroundBottom = 0x0E1219FF;
const tUINT32 kPanelFace = 0x2A3444FF;
const tUINT32 kPanelRim = 0x080B10FF;
const tUINT32 kAmber = 0xFFB347FF;
const tUINT32 kMint = 0x4CE0B3FF;
const tUINT32 kCream = 0xFFF6E0FF;
const tUINT32 kInk = 0x10141CFF;

// The piano: notes 0 to 87 (C0 to D#7 as the MIDI layer names them), 51
// white keys.
const tINT32 kPianoLeft = 14, kPianoTop = 318, kWhiteWidth = 12, kWhiteHeight = 150;
const tINT32 kBlackWidth = 8, kBlackHeight = 94;
const tINT32 kPianoKeys = 88, kWhiteKeys = 51;
const tINT32 kKeyOfNoteZero = 503;

const tINT32 kCommandTop = 42, kChannelTop = 98, kInspectTop = 142, kTextTop = 188, kStatusTop = 218;
const tINT32 kProfileTop = 252;
// Design assets: the two backgrounds, the dots and braces, then the
// buttons: the commands, the played channels, the shown channels.
const tUINT32 kFirstButtonAsset = 5, kCommands = 7, kStartAsset = kFirstButtonAsset + kCommands + 2;
const char* const kCommandNames[kCommands] = {"Play", "Root", "Channel", "Transpose", "Program", "Save", "Load"};
const tINT32 kDotSize = 12, kBlackDotSize = 8;
const tINT32 kBraceWidth = 12, kBraceHeight = 16;

bool isBlack(tINT32 note)
{
    const tINT32 pitch = note % 12;
    return pitch == 1 || pitch == 3 || pitch == 6 || pitch == 8 || pitch == 10;
}

// The left edge of the key and its width.
void keyBox(tINT32 note, tINT32& left, tINT32& width)
{
    tINT32 whites = 0;
    for (tINT32 n = 0; n < note; ++n)
        whites += isBlack(n) ? 0 : 1;
    if (isBlack(note))
    {
        left = kPianoLeft + whites * kWhiteWidth - kBlackWidth / 2;
        width = kBlackWidth;
    }
    else
    {
        left = kPianoLeft + whites * kWhiteWidth;
        width = kWhiteWidth;
    }
}

void drawPiano(tavAssetPicture& picture)
{
    const tINT32 right = kPianoLeft + kWhiteKeys * kWhiteWidth;
    roundRect(picture, kPianoLeft - 6, kPianoTop - 8, right + 6, kPianoTop + kWhiteHeight + 6, 8, kPanelRim);
    rect(picture, kPianoLeft - 2, kPianoTop - 4, right + 2, kPianoTop, 0xA0343AFF);
    for (tINT32 note = 0; note < kPianoKeys; ++note)
    {
        if (isBlack(note))
            continue;
        tINT32 left, width;
        keyBox(note, left, width);
        rect(picture, left, kPianoTop, left + width - 1, kPianoTop + kWhiteHeight, 0xF4F1E8FF);
        rect(picture, left, kPianoTop + kWhiteHeight - 8, left + width - 1, kPianoTop + kWhiteHeight, 0xD8D2C4FF);
        // Every C is named, so that a player finds the octaves.
        if (note % 12 == 0)
        {
            const std::string name = "C" + std::to_string(note / 12);
            assetgenDrawTextCentred(picture, name.c_str(), left + width / 2, kPianoTop + kWhiteHeight - 32, 9,
                                    0x5A6070FF);
        }
    }
    for (tINT32 note = 0; note < kPianoKeys; ++note)
    {
        if (!isBlack(note))
            continue;
        tINT32 left, width;
        keyBox(note, left, width);
        roundRect(picture, left, kPianoTop - 2, left + width, kPianoTop + kBlackHeight, 2, 0x15171CFF);
        rect(picture, left + 2, kPianoTop, left + width - 2, kPianoTop + kBlackHeight - 6, 0x2C3038FF);
    }
}

void drawLabel(tavAssetPicture& picture, tINT32 top, const char* words)
{
    panel(picture, 6, top, 86, top + 28, words, 13, kPanelFace, kPanelRim, kCream);
}

tavAssetPicture gameBackground()
{
    tavAssetPicture picture(kScreenWidth, kScreenHeight);
    verticalGradient(picture, kGroundTop, kGroundBottom);
    panel(picture, 170, 4, 470, 34, "MIDI PROCESSING", 20, kAmber, 0x7A4A10FF, kInk);
    drawLabel(picture, kChannelTop + 1, "PLAY CH");
    drawLabel(picture, kInspectTop + 1, "SHOW CH");
    roundRect(picture, 6, kTextTop - 4, kScreenWidth - 6, kStatusTop + 26, 10, kPanelRim);
    roundRect(picture, 8, kTextTop - 2, kScreenWidth - 8, kStatusTop + 24, 9, kPanelFace);
    roundRect(picture, 6, kProfileTop, kScreenWidth - 6, kPianoTop - 12, 8, 0x161C26FF);
    assetgenDrawTextCentred(picture, "PROFILES: click a brace to choose it", kScreenWidth / 2, kProfileTop + 4, 12,
                            0x8894A8FF);
    drawPiano(picture);
    return picture;
}

tavAssetPicture menuBackground()
{
    tavAssetPicture picture(kScreenWidth, kScreenHeight);
    verticalGradient(picture, kGroundTop, kGroundBottom);
    panel(picture, 120, 60, 520, 120, "MIDI PROCESSING", 32, kAmber, 0x7A4A10FF, kInk);
    panel(picture, 80, 150, 560, 180, "Play with the keys Z to M and Q to P", 16, kPanelFace, kPanelRim, kCream);
    panel(picture, 80, 186, 560, 216, "or click the piano, or use a MIDI keyboard", 16, kPanelFace, kPanelRim,
          kCream);
    drawPiano(picture);
    return picture;
}

// A round marker standing on the bottom of a key.
tavAssetPicture dot(tINT32 size, tUINT32 colour)
{
    tavAssetPicture picture(static_cast<tUINT32>(size), static_cast<tUINT32>(size));
    const tFLOAT32 centre = size / 2.0f;
    circle(picture, centre, centre, centre - 0.5f, kInk);
    circle(picture, centre, centre, centre - 1.5f, colour);
    circle(picture, centre - 1.0f, centre - 1.0f, size / 6.0f, 0xFFFFFFB0);
    return picture;
}

// Left end, middle, right end; then the same in the highlight colour.
void drawBrace(tavAssetPicture& picture, tINT32 x0, tUINT32 colour)
{
    const tFLOAT32 bottom = kBraceHeight - 2.0f, top = 4.0f;
    line(picture, x0 + 2.0f, bottom, x0 + 2.0f, top + 2.0f, 3.0f, colour);
    line(picture, x0 + 2.0f, top, x0 + kBraceWidth, top, 3.0f, colour);
    line(picture, x0 + kBraceWidth, top, x0 + 2.0f * kBraceWidth, top, 3.0f, colour);
    line(picture, x0 + 2.0f * kBraceWidth, top, x0 + 3.0f * kBraceWidth - 3.0f, top, 3.0f, colour);
    line(picture, x0 + 3.0f * kBraceWidth - 3.0f, top + 2.0f, x0 + 3.0f * kBraceWidth - 3.0f, bottom, 3.0f,
         colour);
}

bool writeBraces(const std::string& name)
{
    tavAssetPicture picture(6 * kBraceWidth, kBraceHeight);
    drawBrace(picture, 0, kMint);
    drawBrace(picture, 3 * kBraceWidth, kAmber);
    std::vector<tavAssetRegion> regions;
    for (tUINT32 i = 0; i < 6; ++i)
        regions.push_back({i * kBraceWidth, 0, (i + 1) * kBraceWidth, static_cast<tUINT32>(kBraceHeight)});
    return assetgenWriteTexture(name, picture, regions);
}

tavGUIDesignData design()
{
    using namespace assetdesign;
    tavGUIDesignData data;
    data.assets = {texture("game/menuback"), texture("game/gameback"),
                   {named("dotw"), eGUIDesignAssetTexture, "game/dotw"},
                   {named("dotb"), eGUIDesignAssetTexture, "game/dotb"},
                   {named("braces"), eGUIDesignAssetTexture, "game/braces"}};
    for (tUINT32 i = 0; i < kCommands; ++i)
        data.assets.push_back(texture("game/command" + std::to_string(i)));
    data.assets.push_back(texture("game/playchannel"));
    data.assets.push_back(texture("game/showchannel"));
    data.assets.push_back(texture("game/start"));
    // The start button is centred on the screen.
    tavGUIDesignWidgetRecord start = imageButton(named("start"), kScreenWidth / 2, 232, kStartAsset);
    start.hAlign = 1;
    data.screens.push_back({named("menu"), {staticImage(named("background"), 0, 0, 0, 0, 0), start}});
    data.screens.push_back({named("completion"), {staticImage(named("background"), 0, 0, 0, 0, 0), start}});

    std::vector<tavGUIDesignWidgetRecord> game = {staticImage(named("background"), 0, 0, 0, 0, 1)};
    for (tUINT32 i = 0; i < kCommands; ++i)
        game.push_back(imageButton(300 + i, 8 + static_cast<tINT32>(i) * 90, kCommandTop, kFirstButtonAsset + i));
    for (tUINT32 k = 0; k < 16; ++k)
    {
        const tINT32 x = 96 + static_cast<tINT32>(k) * 34;
        // The world writes the channel's number on it.
        game.push_back(imageButton(100 + k, x, kChannelTop, kFirstButtonAsset + kCommands));
        game.push_back(imageButton(200 + k, x, kInspectTop, kFirstButtonAsset + kCommands + 1));
    }
    game.push_back(text(250, 20, kTextTop, "Channel: 1", kMint, false));
    game.push_back(text(251, 160, kTextTop, "", kMint, false));
    game.push_back(text(252, 480, kTextTop, "Volume: 255", kMint, false));
    game.push_back(text(named("status"), 20, kStatusTop, "", kCream, false));
    game.push_back(hotSpot(350, 6, kProfileTop, kScreenWidth - 12, kPianoTop - 12 - kProfileTop));
    // Black keys after the white ones: the topmost key under the pointer wins.
    for (const bool black : {false, true})
        for (tINT32 note = 0; note < kPianoKeys; ++note)
        {
            if (isBlack(note) != black)
                continue;
            tINT32 left, width;
            keyBox(note, left, width);
            game.push_back(hotSpot(static_cast<tUINT32>(note + kKeyOfNoteZero), left, kPianoTop,
                                   static_cast<tUINT32>(width), black ? kBlackHeight : kWhiteHeight));
        }
    data.screens.push_back({named("game"), game});
    return data;
}

bool writeText(const std::string& path, const char* const* lines)
{
    CTAVFile file(path, "w");
    if (!file.openForWrite(true))
        return false;
    for (; *lines; ++lines)
        file.writeLine(*lines);
    return file.close();
}

// No midi element: the first output port, the recorder when tests ask for
// it. A drum kit on pad 1; a guitar is left out, because a guitar at rest
// releases its channel every frame and so ends every command at once.
const char* const kSettings[] = {"<settings>",
                                 "  <keyboard mainroot=\"36\"/>",
                                 "  <rockband keyoffset=\"0\"/>",
                                 "  <joypad id=\"1\" handler=\"rb_drums\" channel_low=\"9\" channel_high=\"9\"/>",
                                 "</settings>",
                                 nullptr};

// Channel 0 passes the notes through; channel 1 plays single-finger chords
// on its lower half and an octave up on its upper half.
const char* const kThrough[] = {"<JOV>",
                                " <jov_channel>",
                                "  <jov_profile>",
                                "   <note_range from=\"0\" to=\"87\"/>",
                                "   <note process=\"process_null\"></note>",
                                "   <output process=\"out_midi\"><channel set=\"-1\"/><patch set=\"-1\"/></output>",
                                "  </jov_profile>",
                                " </jov_channel>",
                                " <jov_channel>",
                                "  <jov_profile>",
                                "   <note_range from=\"0\" to=\"39\"/>",
                                "   <input process=\"volume\" from=\"80\" to=\"120\"></input>",
                                "   <note process=\"process_sfc\"></note>",
                                "   <output process=\"out_midi\"><channel set=\"-1\"/><patch set=\"-1\"/></output>",
                                "  </jov_profile>",
                                "  <jov_profile>",
                                "   <note_range from=\"40\" to=\"87\"/>",
                                "   <input process=\"transpose\" by=\"12\"></input>",
                                "   <note process=\"process_null\"></note>",
                                "   <output process=\"out_midi\"><channel set=\"-1\"/><patch set=\"-1\"/></output>",
                                "  </jov_profile>",
                                " </jov_channel>",
                                "</JOV>",
                                nullptr};
} // namespace

bool assetgenWriteJOV(const std::string& root)
{
    const std::string data = root + "/data4/";
    bool ok = tavSaveGUIDesign(root + "/gui4/main", design());
    ok = writeWhole(data + "menuback", menuBackground()) && ok;
    ok = writeWhole(data + "gameback", gameBackground()) && ok;
    ok = writeWhole(data + "dotw", dot(kDotSize, 0xE8404CFF)) && ok;
    ok = writeWhole(data + "dotb", dot(kBlackDotSize, kMint)) && ok;
    ok = writeBraces(data + "braces") && ok;
    for (tUINT32 i = 0; i < kCommands; ++i)
        ok = writeButton(data + "command" + std::to_string(i), 86, 32, kCommandNames[i], kAmber, kInk) && ok;
    ok = writeButton(data + "start", 200, 40, "START", kAmber, kInk) && ok;
    ok = writeButton(data + "playchannel", 32, 30, "", kMint, kInk) && ok;
    ok = writeButton(data + "showchannel", 32, 30, "", 0x8FA6C8FF, kInk) && ok;
    ok = writeText(root + "/savedata/settings.xml", kSettings) && ok;
    ok = writeText(root + "/savedata/through.xml", kThrough) && ok;
    return ok;
}
