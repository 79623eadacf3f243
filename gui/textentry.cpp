/*
 * Edits a text with a cursor that stands between characters, from 0 to the text's length. A press
 * places the cursor, keys move it or change the text at it, and Enter activates the widget with
 * its own position. The renderer comes from the GUI's skin, which must therefore exist first, and
 * the entry deletes it.
 */
#include "gui/textentry.h"

#include "graphics/drawsurface.h"
#include "graphics/gfx_font.h"
#include "gui/gui.h"

tavGUITextEntry::tavGUITextEntry(const tavRect& rect)
    : tavWidget(eWidgetViewportArea), m_Rect(rect), m_pRenderer(CTAVGUI::get()->getSkin()->createTextEntryRenderer())
{
    setPosition(rect.left, rect.top);
}

tavGUITextEntry::~tavGUITextEntry()
{
    delete m_pRenderer;
}

CTAVFont* tavGUITextEntry::textFont() const
{
    return m_pFont ? m_pFont : CTAVGUI::get()->getFont();
}

tINT32 tavGUITextEntry::setText(const char* text)
{
    m_Text = text ? text : "";
    // The new text may end before the cursor: from 5, "abc" pulls it back to 3.
    setCursor(m_iCursor);
    return 1;
}

void tavGUITextEntry::setCursor(tINT32 cursor)
{
    m_iCursor = tavClamp(cursor, 0, static_cast<tINT32>(m_Text.size()));
}

tINT32 tavGUITextEntry::drawAt(CTAVDrawSurface* surface, tINT32 x, tINT32 y)
{
    if (!drawAllowed(surface, x, y) || !m_bVisible)
        return 0;
    fillRenderer(*m_pRenderer, x, y, false);
    m_pRenderer->text = m_Text;
    m_pRenderer->iCursor = m_iCursor;
    m_pRenderer->font = textFont();
    return drawRendered(surface, *m_pRenderer);
}

tINT32 tavGUITextEntry::onPress(const tavPoint2i& point)
{
    if (!tavWidget::onPress(point))
        return 0;
    CTAVFont* font = textFont();
    tINT32 left = m_iX;
    // left is the left edge of character i, so a click inside a character puts the cursor after
    // it: from x 10 with 9 per character the edges are 10, 19 and 28, and a click at 15 gives 1.
    for (size_t i = 0; i < m_Text.size(); ++i)
    {
        if (left >= point.x)
        {
            m_iCursor = static_cast<tINT32>(i);
            return 1;
        }
        if (font)
            left += font->getCharWidth(m_Text[i]) + font->getCharSpacing();
    }
    m_iCursor = static_cast<tINT32>(m_Text.size());
    return 1;
}

tINT32 tavGUITextEntry::onRelease(const tavPoint2i& point)
{
    if (m_pHandler && !m_pHandler->onRelease(this, point))
        return 0;
    // Unlike the base class, a release does not activate; Enter does.
    m_bPressed = 0;
    return 1;
}

tINT32 tavGUITextEntry::onPointerLeave(const tavPoint2i& point)
{
    if (m_pHandler && !m_pHandler->onPointerLeave(this, point))
        return 0;
    // Unlike in the base class, focus is not dropped when the pointer leaves.
    m_bHover = 0;
    return 1;
}

tINT32 tavGUITextEntry::onKeyDown(tUINT32 key)
{
    tINT32 length = static_cast<tINT32>(m_Text.size());
    switch (key)
    {
    case eEntryKeyEnter:
    {
        tavPoint2i at;
        getPosition(at);
        activateWith(at);
        break;
    }
    case eEntryKeyHome:
        m_iCursor = 0;
        break;
    case eEntryKeyEnd:
        m_iCursor = length;
        break;
    case eEntryKeyLeft:
        setCursor(m_iCursor - 1);
        break;
    case eEntryKeyRight:
        setCursor(m_iCursor + 1);
        break;
    case eEntryKeyDelete:
        if (m_iCursor < length)
            m_Text.erase(m_iCursor, 1);
        break;
    case eEntryKeyBackspace:
        if (m_iCursor > 0)
            m_Text.erase(--m_iCursor, 1);
        break;
    default:
        // Inserts at the cursor and steps past it: 'b' typed at 1 in "ac" gives "abc" with the
        // cursor at 2.
        if (key >= 32 && key <= 126)
            m_Text.insert(m_Text.begin() + m_iCursor++, static_cast<char>(key));
        break;
    }
    return 1;
}
