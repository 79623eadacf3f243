/*
 * Lays out a menu's title, area and items, and slides the items in from alternate sides and out
 * again. With alternate set, layoutItems parks the visible items off-screen, then flyIn and flyOut
 * each move them by one frame's step and return 1 once all have arrived. They are meant to be
 * called again until then; progress lives only in the item positions. Without alternate the items
 * are placed at once and the flights finish immediately.
 */
#include "gui/flyingmenu.h"

#include "graphics/graphics.h"
#include "gui/gui.h"
#include "gui/skin.h"
#include "gui/widgets.h"

namespace
{
const tINT32 kTitleY = 35;
const tINT32 kAreaX = 35;
const tINT32 kAreaY = 320;
const tUINT32 kFirstRowY = 85;

// Items with an odd index come from the left and leave to the right.
bool fromLeft(tUINT32 index)
{
    return index % 2 == 1;
}

// Moves each visible item's x by the rule; true when the rule answered true
// for every one of them (an item arrived or gone).
template <typename TRule>
bool moveVisibleItems(CGameMenuHandler* handler, TRule rule)
{
    tUINT32 visible = 0;
    tUINT32 done = 0;
    for (tUINT32 i = 0; tavWidget* item = handler->getItemButton(i); i++)
    {
        if (!item->isVisible())
            continue;
        visible++;
        tavPoint2i point;
        item->getPosition(point);
        if (rule(i, point.x, item))
            done++;
        item->setPosition(point);
    }
    // Without visible items both counts are 0, so the movement ends at once.
    return done == visible;
}

// Whole pixels of this frame's movement, truncated toward zero.
tINT32 stepOf(tFLOAT32 speed, tFLOAT32 frameTime)
{
    // A speed of 330 over 0.02 seconds gives 6.6, so 6 pixels.
    return static_cast<tINT32>(speed * frameTime);
}
} // namespace

// A screen 800 wide and a default button 200 wide put the centre at 300. The skin must exist by
// now, as its button width is read here.
CFlyingMenu::CFlyingMenu(const CFlyingMenuParams& params)
    : m_Params(params), m_iScreenWidth(CTAVGraphicsEngine::get()->getScreenWidth()),
      m_iDefaultItemWidth(CTAVGUI::get()->getSkin()->getDefaultButtonWidth()),
      m_iCentreX(static_cast<tINT32>(static_cast<tUINT32>(m_iScreenWidth - m_iDefaultItemWidth) / 2))
{
}

tINT32 CFlyingMenu::getTitlePosition(CGameMenuHandler* handler, tavPoint2i& out, const char* title)
{
    out.x = m_iScreenWidth / 2;
    out.y = kTitleY;
    return 1;
}

tINT32 CFlyingMenu::getAreaPosition(CGameMenuHandler* handler, tavPoint2i& out)
{
    out.x = kAreaX;
    out.y = kAreaY;
    return 1;
}

tINT32 CFlyingMenu::getItemPosition(CGameMenuHandler* handler, tavPoint2i& out, tUINT32 index, tavWidget* item)
{
    out.x = static_cast<tINT32>(static_cast<tUINT32>(m_iScreenWidth - item->getWidth()) / 2);
    // Rows are 1.2 item heights apart: height 40 at index 2 gives 40 * 2 * 6 / 5 + 85 = 181.
    // Multiplying first keeps the fraction until the end.
    out.y = static_cast<tINT32>(static_cast<tUINT32>(item->getHeight()) * index * 6 / 5 + kFirstRowY);
    return 1;
}

tINT32 CFlyingMenu::layoutItems(CGameMenuHandler* handler)
{
    show(handler);
    tUINT32 row = 0;
    for (tUINT32 i = 0; tavWidget* item = handler->getItemButton(i); i++)
    {
        if (!item->isVisible())
            continue;
        tavPoint2i point;
        // The row counts visible items only, so hidden ones leave no gap. The side depends on i
        // instead, the same index the flights use.
        getItemPosition(handler, point, row, item);
        // Flying items wait off-screen until they arrive; placed ones are
        // usable at once, whatever an earlier fly-out left.
        if (m_Params.alternate)
        {
            point.x = fromLeft(i) ? -m_iDefaultItemWidth : m_iScreenWidth;
            item->disable();
        }
        else
            item->setEnabled(1);
        item->setPosition(point);
        row++;
    }
    return 1;
}

tINT32 CFlyingMenu::flyIn(CGameMenuHandler* handler, tFLOAT32 frameTime)
{
    if (!m_Params.alternate)
        return 1;
    tINT32 step = stepOf(m_Params.flyInSpeed, frameTime);
    return moveVisibleItems(handler, [&](tUINT32 i, tINT32& x, tavWidget* item) {
        x += fromLeft(i) ? step : -step;
        // An item already at the centre is carried past it and set back by any non-zero step, so
        // it holds there while others still fly. From 298 a step of 4 gives 302, which becomes
        // 300.
        if (fromLeft(i) ? x <= m_iCentreX : x >= m_iCentreX)
            return false;
        x = m_iCentreX;
        item->setEnabled(1);
        return true;
    });
}

tINT32 CFlyingMenu::disableItems(CGameMenuHandler* handler)
{
    if (!m_Params.alternate)
        return 1;
    // Hidden items are disabled too, although the flights skip them.
    for (tUINT32 i = 0; tavWidget* item = handler->getItemButton(i); i++)
        item->disable();
    return 1;
}

tINT32 CFlyingMenu::flyOut(CGameMenuHandler* handler, tFLOAT32 frameTime)
{
    if (!m_Params.alternate)
        return 1;
    tINT32 step = stepOf(m_Params.flyOutSpeed, frameTime);
    return moveVisibleItems(handler, [&](tUINT32 i, tINT32& x, tavWidget* item) {
        x += fromLeft(i) ? step : -step;
        // Each item keeps its direction and leaves on the side opposite its entry, so layoutItems
        // must park it again before another flyIn.
        tINT32 edge = fromLeft(i) ? m_iScreenWidth : -m_iDefaultItemWidth;
        if (fromLeft(i) ? x <= edge : x >= edge)
            return false;
        x = edge;
        return true;
    });
}
