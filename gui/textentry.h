// A one-line text entry with a cursor, edited by the keys it is sent while
// it has the focus.
#pragma once

#include "gui/skin.h"
#include "gui/tavwidget.h"

#include <string>

// Editing keys of the entry, as the window layer numbers them.
enum tavTextEntryKey
{
    eEntryKeyEnter = 13,
    eEntryKeyHome = 103,
    eEntryKeyEnd = 104,
    eEntryKeyDelete = 127,
    eEntryKeyBackspace = 157,
    eEntryKeyLeft = 160,
    eEntryKeyRight = 161,
};

class tavGUITextEntry : public tavWidget
{
public:
    explicit tavGUITextEntry(const tavRect& rect);
    ~tavGUITextEntry() override;
    tINT32 drawAt(CTAVDrawSurface* surface, tINT32 x, tINT32 y) override;
    // Puts the cursor before the first character at or right of the point.
    tINT32 onPress(const tavPoint2i& point) override;
    // Never activates.
    tINT32 onRelease(const tavPoint2i& point) override;
    // Keeps the focus.
    tINT32 onPointerLeave(const tavPoint2i& point) override;
    // Edits without asking the handler.
    tINT32 onKeyDown(tUINT32 key) override;
    tINT32 onKeyUp(tUINT32 key) override { return 1; }
    void getRect(tavRect& out) override { out = m_Rect; }
    tINT32 setText(const char* text) override;

    const std::string& getText() const { return m_Text; }
    tINT32 getCursor() const { return m_iCursor; }
    void setCursor(tINT32 cursor);

private:
    CTAVFont* textFont() const;

    tavRect m_Rect;
    std::string m_Text;
    tINT32 m_iCursor = 0;
    tavGUISkinnedStdTextEntry* m_pRenderer;
};
