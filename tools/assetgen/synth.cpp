// World 15, the software synthesizer: a dark synth panel with four harmonic
// sliders on the left and a touch pad on the right, its pitch lines marking
// the notes of the octave it plays and its shading the volume; the waveform
// and test-tone buttons under the sliders; the optional sample "game/test1".
#include "assetgen.h"
#include "designkit.h"
#include "drawing.h"
#include "utils/guidesign/guidesignwriter.h"

#include <cmath>

namespace
{
using namespace assetdraw;

const tUINT32 kScreenWidth = 480;
const tUINT32 kScreenHeight = 320;

// The palette: indigo ground, teal for the pad, amber for the harmonics.
const tUINT32 kGroundTop = 0x1C1A3CFF;
const tUINT32 kGroundBottom = 0x0E0C22FF;
const tUINT32 kPanelFace = 0x2C2858FF;
const tUINT32 kPanelRim = 0x0A0818FF;
const tUINT32 kTeal = 0x33D1C4FF;
const tUINT32 kAmber = 0xFFA640FF;
const tUINT32 kCream = 0xFFF4DCFF;

// Where the world's widgets lie; the pad's pitch runs from note 48 at its
// left edge to note 60 at its right edge, the volume from its top down.
const tINT32 kPadLeft = 200, kPadTop = 44, kPadSize = 268;
const tINT32 kSliderLeft = 26, kSliderSpacing = 42, kSliderTop = 70, kSliderWidth = 16, kSliderHeight = 108;
const tINT32 kSidePanelLeft = 10, kSidePanelRight = 190, kSideCentreX = (kSidePanelLeft + kSidePanelRight) / 2;
const tINT32 kWaveformTop = 212, kTestTop = 264;
const tUINT32 kButtonWidth = 176, kButtonHeight = 48;

const char* const kNoteNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

tFLOAT64 noteFrequency(tINT32 note)
{
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// The x of the note on the pad, as the world maps pitch to position.
tFLOAT32 noteX(tINT32 note)
{
    const tFLOAT64 low = noteFrequency(48), high = noteFrequency(60);
    return static_cast<tFLOAT32>(kPadLeft + (noteFrequency(note) - low) / (high - low) * kPadSize);
}

bool isNatural(tINT32 note)
{
    return kNoteNames[note % 12][1] == '\0';
}

void drawPad(tavAssetPicture& picture)
{
    const tINT32 right = kPadLeft + kPadSize, bottom = kPadTop + kPadSize;
    roundRect(picture, kPadLeft - 4, kPadTop - 4, right + 4, bottom + 4, 14, kPanelRim);
    // Bright where it plays loud, dark where it plays soft.
    for (tINT32 y = kPadTop; y < bottom; ++y)
    {
        const tFLOAT32 t = static_cast<tFLOAT32>(y - kPadTop) / kPadSize;
        rect(picture, kPadLeft, y, right, y + 1, mix(0x1E8C86FF, 0x0C2A34FF, t));
    }
    for (tINT32 note = 48; note <= 60; ++note)
    {
        const tFLOAT32 x = noteX(note);
        const bool natural = isNatural(note);
        line(picture, x, kPadTop + 4.0f, x, bottom - 24.0f, natural ? 2.0f : 1.0f,
             natural ? 0x9CF4ECB0 : 0x9CF4EC50);
        if (!natural)
            continue;
        // The octave's ends are labelled inside the pad.
        const std::string name = std::string(kNoteNames[note % 12]) + (note < 60 ? "3" : "4");
        const tFLOAT32 labelX = note == 48 ? x + 12.0f : (note == 60 ? x - 12.0f : x);
        assetgenDrawTextCentred(picture, name.c_str(), static_cast<tINT32>(labelX), bottom - 21, 12, kCream);
    }
    panel(picture, kPadLeft + 10, kPadTop + 8, kPadLeft + 74, kPadTop + 30, "LOUD", 14, 0x0C3A40E0, 0x06181CFF,
          kCream);
    panel(picture, right - 74, bottom - 52, right - 10, bottom - 30, "SOFT", 14, 0x0A2028E0, 0x06181CFF, kCream);
}

void drawSliders(tavAssetPicture& picture)
{
    roundRect(picture, kSidePanelLeft - 2, 42, kSidePanelRight + 2, 206, 14, kPanelRim);
    roundRect(picture, kSidePanelLeft + 1, 45, kSidePanelRight - 1, 203, 11, kPanelFace);
    assetgenDrawTextCentred(picture, "HARMONICS", kSideCentreX, 49, 15, kAmber);
    for (tINT32 i = 0; i < 4; ++i)
    {
        // The skin's track lies at the slider's left and its knob reaches
        // right by one track width: a dark well under both.
        const tINT32 x = kSliderLeft + i * kSliderSpacing;
        roundRect(picture, x - 2, kSliderTop - 2, x + 2 * kSliderWidth + 2, kSliderTop + kSliderHeight + 2, 8,
                  kPanelRim);
        const std::string number = std::to_string(i + 1);
        assetgenDrawTextCentred(picture, number.c_str(), x + kSliderWidth, kSliderTop + kSliderHeight + 6, 14,
                                kAmber);
    }
}

tavAssetPicture background()
{
    tavAssetPicture picture(kScreenWidth, kScreenHeight);
    verticalGradient(picture, kGroundTop, kGroundBottom);
    panel(picture, kSidePanelLeft, 6, kSidePanelRight, 36, "SOFT SYNTH", 20, kAmber, 0x7A4410FF, 0x1C1A3CFF);
    panel(picture, kPadLeft + 40, 6, kPadLeft + kPadSize - 40, 36, "TOUCH PAD", 18, kTeal, 0x0F5A54FF, 0x0C1A20FF);
    drawSliders(picture);
    drawPad(picture);
    return picture;
}

tavGUIDesignData design()
{
    using namespace assetdesign;
    tavGUIDesignData data;
    data.assets = {texture("game/panel"), texture("game/testbutton")};
    std::vector<tavGUIDesignWidgetRecord> widgets = {staticImage(named("background"), 0, 0, 0, 0, 0)};
    for (tINT32 i = 0; i < 4; ++i)
    {
        const std::string name = "harmonic" + std::to_string(i + 1);
        widgets.push_back(sliderBar(named(name.c_str()), kSliderLeft + i * kSliderSpacing, kSliderTop, kSliderWidth,
                                    kSliderHeight, 0.0f, 1.0f));
    }
    // The world writes the waveform kind's name on it.
    widgets.push_back(button(named("waveform"), kSideCentreX, kWaveformTop, kButtonWidth, "Sine", 0x000000FF));
    tavGUIDesignWidgetRecord test = imageButton(named("testtoggle"), kSideCentreX, kTestTop, 1);
    test.hAlign = 1;
    widgets.push_back(test);
    widgets.push_back(hotSpot(named("playtest"), kPadLeft, kPadTop, kPadSize, kPadSize));
    data.screens.push_back({named("synth"), widgets});
    return data;
}
} // namespace

bool assetgenWriteSynth(const std::string& root)
{
    const std::string data = root + "/data15/";
    bool ok = tavSaveGUIDesign(root + "/gui15/main", design());
    ok = writeWhole(data + "panel", background()) && ok;
    ok = writeButton(data + "testbutton", kButtonWidth, kButtonHeight, "TEST 440 Hz", kTeal, 0x0C1A20FF) && ok;
    // A short bell at the test tone's pitch.
    ok = assetgenWriteChirpSample(data + "test1", 0.6, 440.0, 440.0, 5.0) && ok;
    return ok;
}
