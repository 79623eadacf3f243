// Shared pieces of the GUI tests: a fixture owning the GUI and the engines
// it registers with, a recording draw surface, a recording callback
// handler, a fixed-width font and a skin texture with the sample sizes.
#pragma once

#include "../support/logcapture.h"
#include "../support/teardown.h"
#include "core/gamecode/happening.h"
#include "core/gamecode/managementengine.h"
#include "graphics/drawsurface.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/gfx_font.h"
#include "graphics/gfx_font_manager.h"
#include "graphics/graphics.h"
#include "graphics/texture_manager.h"
#include "gui/gui.h"
#include "gui/standard_skin.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

inline tavPoint2i pt(tINT32 x, tINT32 y)
{
    tavPoint2i p;
    p.x = x;
    p.y = y;
    return p;
}

// Takes left, top, right, bottom and assigns by field name, so the order of the fields in tavRect
// doesn't matter.
inline tavRect rectOf(tINT32 left, tINT32 top, tINT32 right, tINT32 bottom)
{
    tavRect r;
    r.left = left;
    r.right = right;
    r.top = top;
    r.bottom = bottom;
    return r;
}

// One drawing call as a person would check it: what, where, from which
// region, in which colour.
struct DrawCall
{
    std::string kind; // "rect", "sprite" or "text"
    // -1 for text, and for a shape drawn with no texture set, so that plain shapes differ from
    // region 0.
    tINT32 region;
    // For text an empty rectangle at the given point, since the text is not measured.
    tavRect rect;
    // Text records the surface's text colour, the other kinds its drawing colour.
    tavColorRGBA colour;
    std::string text;
};

// Turns drawing calls into entries instead of drawing. Texture, region and colour are read from
// the base class members at the moment of the call, so a test sees the state each shape was drawn
// with, even if it changes right after.
class RecordingSurface : public CTAVDrawSurface
{
public:
    RecordingSurface() : CTAVDrawSurface(640, 480) {}

    bool drawRect(tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1) override
    {
        calls.push_back({"rect", currentRegion(), rectOf(x0, y0, x1, y1), m_Color, ""});
        return true;
    }
    void drawSpriteAt(const tavPoint2i& point, tINT32 alignment) override
    {
        // A sprite call has no size, so the rectangle is built from the region: a 32 x 32 region
        // at (5, 6) gives (5, 6, 37, 38), and no texture gives an empty one. The alignment is not
        // recorded or applied.
        tINT32 w = m_pTexture ? m_pTexture->getRegionPixelWidth(m_iRegion) : 0;
        tINT32 h = m_pTexture ? m_pTexture->getRegionPixelHeight(m_iRegion) : 0;
        calls.push_back({"sprite", currentRegion(), rectOf(point.x, point.y, point.x + w, point.y + h), m_Color, ""});
    }
    void drawText(const char* text, tINT32 x, tINT32 y, const tavFontTextOptions& options) override
    {
        // The point is stored as passed, whatever the alignment in the options. Centred text
        // therefore shows its centre and not its left edge.
        calls.push_back({"text", -1, rectOf(x, y, x, y), m_TextColor, text});
    }
    void drawTextLines(const std::vector<std::string>& lines, tINT32 x, tINT32 y,
                       const tavFontTextOptions& options) override
    {
        // Gives one entry for each line, all at the same point; no line height is added.
        for (const std::string& line : lines)
            drawText(line.c_str(), x, y, options);
    }

    std::vector<tINT32> regions(const std::string& kind) const
    {
        std::vector<tINT32> out;
        for (const DrawCall& call : calls)
            if (call.kind == kind)
                out.push_back(call.region);
        return out;
    }
    std::vector<tINT32> lefts(const std::string& kind) const
    {
        std::vector<tINT32> out;
        for (const DrawCall& call : calls)
            if (call.kind == kind)
                out.push_back(call.rect.left);
        return out;
    }

    // Grows over the whole test. Clear it between two draws to look at the second alone.
    std::vector<DrawCall> calls;

private:
    tINT32 currentRegion() const { return m_pTexture ? m_iRegion : -1; }
};

// Records every question as "event name" and answers as told.
class RecordingHandler : public tavGUIWidgetCallbackHandler
{
public:
    // Widgets without a name are recorded as "?". The label must hold no blank, because only()
    // takes the first blank as its end.
    void name(tavWidget* widget, const std::string& label) { names[widget] = label; }

    tINT32 onPress(tavWidget* w, const tavPoint2i& p) override { return note(w, "onPress", p); }
    tINT32 onDragInside(tavWidget* w, const tavPoint2i& p) override { return note(w, "onDragInside", p); }
    tINT32 onRelease(tavWidget* w, const tavPoint2i& p) override { return note(w, "onRelease", p); }
    tINT32 onLeaveWhilePressed(tavWidget* w, const tavPoint2i& p) override
    {
        return note(w, "onLeaveWhilePressed", p);
    }
    tINT32 onDragOutside(tavWidget* w, const tavPoint2i& p) override { return note(w, "onDragOutside", p); }
    tINT32 onReenterWhilePressed(tavWidget* w, const tavPoint2i& p) override
    {
        return note(w, "onReenterWhilePressed", p);
    }
    tINT32 onKeyDown(tavWidget* w, tUINT32 key) override { return noteKey(w, "onKeyDown", key); }
    tINT32 onKeyUp(tavWidget* w, tUINT32 key) override { return noteKey(w, "onKeyUp", key); }
    tINT32 onPointerEnter(tavWidget* w, const tavPoint2i& p) override { return note(w, "onPointerEnter", p); }
    tINT32 onPointerLeave(tavWidget* w, const tavPoint2i& p) override { return note(w, "onPointerLeave", p); }
    tINT32 onFocusGained(tavWidget* w) override { return note(w, "onFocusGained"); }
    tINT32 onFocusLost(tavWidget* w) override { return note(w, "onFocusLost"); }
    tINT32 onCaptureGained(tavWidget* w) override { return note(w, "onCaptureGained"); }
    tINT32 onCaptureLost(tavWidget* w) override { return note(w, "onCaptureLost"); }
    // Answered but not recorded, so drawing does not fill the event list.
    tINT32 onDraw(tavWidget* w, CTAVDrawSurface* s, tINT32 x, tINT32 y) override { return answer("onDraw"); }
    tINT32 onActivatedWith(tavWidget* w, const tavPoint2i& p) override
    {
        // The result of note is dropped and the base class answers, so an entry for
        // onActivatedWith in answers has no effect. The position is left out of the record as
        // well.
        note(w, "onActivatedWith");
        return tavGUIWidgetCallbackHandler::onActivatedWith(w, p);
    }
    tINT32 onActivated(tavWidget* w) override { return note(w, "onActivated"); }

    // The events of the given names only, in order.
    std::vector<std::string> only(const std::vector<std::string>& kinds) const
    {
        std::vector<std::string> out;
        for (const std::string& entry : events)
        {
            // In "A onPress 10,10" the event starts at 2 and the next blank is at 9, giving 7
            // characters, "onPress". An entry such as "A onActivated" has no second blank; the
            // length is then huge and substr stops at the end.
            size_t start = entry.find(' ') + 1;
            std::string event = entry.substr(start, entry.find(' ', start) - start);
            for (const std::string& kind : kinds)
                if (event == kind)
                    out.push_back(entry);
        }
        return out;
    }
    // Compares whole entries, so the position or key must be given too: "A onPress" does not match
    // "A onPress 10,10".
    int count(const std::string& entry) const
    {
        int n = 0;
        for (const std::string& e : events)
            n += e == entry;
        return n;
    }

    std::vector<std::string> events;
    std::map<std::string, tINT32> answers; // event name -> answer, 1 when absent
    // Keyed by address, so a widget must be named again if it is replaced by a new one.
    std::map<tavWidget*, std::string> names;

private:
    tINT32 answer(const std::string& event) const
    {
        auto found = answers.find(event);
        return found == answers.end() ? 1 : found->second;
    }
    // The event is recorded before the answer is looked up, so events that are answered with 0
    // appear too.
    tINT32 note(tavWidget* w, const std::string& event)
    {
        events.push_back(label(w) + " " + event);
        return answer(event);
    }
    tINT32 note(tavWidget* w, const std::string& event, const tavPoint2i& p)
    {
        events.push_back(label(w) + " " + event + " " + std::to_string(p.x) + "," + std::to_string(p.y));
        return answer(event);
    }
    tINT32 noteKey(tavWidget* w, const std::string& event, tUINT32 key)
    {
        events.push_back(label(w) + " " + event + " " + std::to_string(key));
        return answer(event);
    }
    std::string label(tavWidget* w) const
    {
        auto found = names.find(w);
        return found == names.end() ? "?" : found->second;
    }
};

// Every character 8 pixels wide, 16 high; draws nothing itself.
class FixedFont : public CTAVFont
{
public:
    // The spacing goes to the base class and is not part of getCharWidth, which stays 8.
    explicit FixedFont(tINT32 spacing = 0) { setCharSpacing(spacing); }
    tINT32 getHeight() override { return 16; }
    tINT32 getCharWidth(tUINT8 c) override { return 8; }
    void drawGlyph(CTAVDrawSurface* surface, tUINT8 character, tINT32 x, tINT32 y) override {}
};

// A texture without pixels whose regions are the given widths, side by
// side, each of the given height.
inline CTAVTexture* makeTexture(const std::vector<std::pair<tUINT32, tUINT32>>& sizes)
{
    // The caller owns the returned texture. The null pixels are enough because the tests read just
    // region sizes and numbers.
    CTAVTexture* texture = new CTAVTexture(new CTAVSurface(2048, 256, tavImageData::eRGBA, nullptr, 0));
    tUINT32 x = 0;
    for (const auto& size : sizes)
    {
        // Regions are numbered from 0 in the order given. Widths 8, 16, 8 start at x = 0, 8 and
        // 24; a width of 0 gives an empty region that still takes a number.
        texture->addRegion(x, 0, x + size.first, size.second);
        x += size.first;
    }
    return texture;
}

// A skin texture whose 38 regions have the sample sizes: check and radio
// 32, image buttons 48, button pieces 60 x 48, pointer and knob 32, tracks 16.
inline CTAVTexture* makeSkinTexture()
{
    std::vector<std::pair<tUINT32, tUINT32>> sizes;
    for (tINT32 region = 0; region < eSkinRegionCount; ++region)
    {
        // The 32 x 32 default stays for regions 0 to 3 and 29 to 31. All widths add up to 1628,
        // which fits the 2048 wide surface; larger sample sizes would have to keep within it.
        tUINT32 w = 32, h = 32;
        if ((region >= 4 && region <= 11) || (region >= 18 && region <= 25))
            w = h = 48;
        else if ((region >= 12 && region <= 17) || (region >= 26 && region <= 28))
            w = 60, h = 48;
        else if (region >= 32)
            w = h = 16;
        sizes.push_back({w, h});
    }
    return makeTexture(sizes);
}

// A standard skin over the sample texture instead of the loaded one.
class SampleSkin : public tavGUISkinStandard
{
public:
    // The base constructor runs first and the texture is put in afterwards, so sizes asked of the
    // finished skin come from the sample regions.
    SampleSkin(tINT32 strip, tINT32 hover) : tavGUISkinStandard(strip, hover) { m_pTexture = makeSkinTexture(); }
};

// Gives each test a new GUI singleton that draws into the recording surface. There is no root,
// skin or handler yet; tests add what they need.
class GuiTest : public LogCaptureTest
{
protected:
    void SetUp() override
    {
        // Log capture starts before the GUI is made and ends after the engines are gone, so
        // messages from both ends of their life are caught.
        LogCaptureTest::SetUp();
        gui = CTAVGUI::create();
        gui->setDrawSurface(&surface);
    }
    void TearDown() override
    {
        tearDownEngines();
        LogCaptureTest::TearDown();
    }

    // Moves the pointer, sets the button and routes one frame.
    void frame(tINT32 x, tINT32 y, bool down)
    {
        // Position and button are set before update, which routes both together. One call is one
        // routing, so a click takes at least two: down, then up.
        gui->setPointerPosition(pt(x, y));
        if (down)
            gui->setPointerButtonDown();
        else
            gui->setPointerButtonUp();
        gui->update(1.0f / 60.0f);
    }

    // Not owned here: it points at the singleton, and a test that destroys the GUI has to store
    // the new one.
    CTAVGUI* gui = nullptr;
    // As members, the surface and the handler are still alive when TearDown takes down the engines
    // that may use them.
    RecordingSurface surface;
    RecordingHandler handler;
};
