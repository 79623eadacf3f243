/*
 * Keeps a tree of widgets and carries drawing, hit tests, key events and activation through it. An
 * event first asks the handler, where a 0 ends it before the widget's state changes; then onPress
 * marks the widget pressed and takes focus and capture, and onRelease activates it if it is still
 * pressed. Activation asks the handler again, runs the plain callback and drops focus and capture.
 * Positions are relative to the parent, so searches shift the point or rectangle by the widget's
 * position at each level. The tree holds bare pointers and deletes them only in deleteAllChildren.
 */
#include "gui/tavwidget.h"

#include "core/tavlib/utils.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/gfx_font_manager.h"
#include "gui/gui.h"
#include "gui/skin.h"

#include <algorithm>
#include <utility>

// Asks the widget's handler, when it has one; a false answer ends the event.
#define TAV_ASK_HANDLER(call)                  \
    do                                         \
    {                                          \
        if (m_pHandler && !m_pHandler->call)   \
            return 0;                          \
    } while (0)

namespace
{
bool isFocusable(const tavWidget* widget)
{
    tINT32 type = widget->getType();
    return widget->isEnabled() && widget->isVisible() && (type == eWidgetButton || type == eWidgetImageButton);
}

// Rectangles that merely touch do not meet: 0..10 and 10..20 fail on 10 < 10. An empty rectangle
// strictly inside the other does, so a widget without a size can still be listed.
bool rectsMeet(const tavRect& a, const tavRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool isStaticType(tINT32 type)
{
    return type == eWidgetStaticImage || type == eWidgetStaticText || type == eWidgetDynamicImage;
}

// Hidden widgets are treated like disabled ones, so they are never hit.
bool isActive(const tavWidget* widget)
{
    return widget->isEnabled() && widget->isVisible();
}
} // namespace

tavWidget::tavWidget(tINT32 type) : m_iType(type) {}

tavWidget::~tavWidget()
{
    m_Children.clear();
}

void tavWidget::update(tFLOAT32 frameTime)
{
    for (size_t i = 0; i < m_Children.size(); ++i)
        m_Children[i]->update(frameTime);
}

void tavWidget::draw()
{
    drawAt(CTAVDrawSurfaceManager::get()->getDisplaySurface(), 0, 0);
}

// Returns the new value, while disable and setVisible return the previous one, which lets a caller
// restore it later.
tINT32 tavWidget::setEnabled(tINT32 enabled)
{
    m_bEnabled = enabled;
    return enabled;
}

tINT32 tavWidget::disable()
{
    return std::exchange(m_bEnabled, 0);
}

tINT32 tavWidget::setVisible(tINT32 visible)
{
    return std::exchange(m_bVisible, visible);
}

tINT32 tavWidget::hide()
{
    return setVisible(0);
}

void tavWidget::setCallback(tavGUIWidgetCallback* callback, tINT32 recursive)
{
    m_pCallback = callback;
    if (recursive)
        for (tavWidget* child : m_Children)
            child->setCallback(callback, recursive);
}

void tavWidget::setCallbackHandler(tavGUIWidgetCallbackHandler* handler, tINT32 recursive)
{
    m_pHandler = handler;
    if (recursive)
        for (tavWidget* child : m_Children)
            child->setCallbackHandler(handler, recursive);
}

void tavWidget::getPosition(tavPoint2i& out) const
{
    out.x = m_iX;
    out.y = m_iY;
}

tINT32 tavWidget::getWidth()
{
    tavRect rect;
    getRect(rect);
    return rect.right - rect.left;
}

tINT32 tavWidget::getHeight()
{
    tavRect rect;
    getRect(rect);
    return rect.bottom - rect.top;
}

void tavWidget::setFontByName(const char* name)
{
    setFont(CTAVFontManager::get()->findFont(name ? name : ""));
}

// The game object's transform follows, so both views of the place agree.
void tavWidget::setPosition(tINT32 x, tINT32 y)
{
    m_iX = x;
    m_iY = y;
    CGameObject::setPosition(x, y);
}

bool tavWidget::drawAllowed(CTAVDrawSurface* surface, tINT32 x, tINT32 y)
{
    return !m_pHandler || m_pHandler->onDraw(this, surface, x, y);
}

tINT32 tavWidget::drawChildren(CTAVDrawSurface* surface, tINT32 x, tINT32 y)
{
    tINT32 all = 1;
    // drawAt stands before the && so that a child's 0 cannot stop its siblings from being drawn;
    // it only turns the result to 0. Later children paint over earlier ones.
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (m_Children[i]->isVisible())
            all = m_Children[i]->drawAt(surface, x, y) && all;
    return all;
}

void tavWidget::fillRenderer(tavGUISkinnedWidget& renderer, tINT32 x, tINT32 y, bool focusLights)
{
    // getRect is virtual, so a derived class supplies the size; bFocus must be set before bHover,
    // which reads it.
    getRect(renderer.rect);
    renderer.rect.left += x;
    renderer.rect.right += x;
    renderer.rect.top += y;
    renderer.rect.bottom += y;
    renderer.bEnabled = m_bEnabled;
    renderer.bState = m_bPressed;
    renderer.bFocus = hasFocus();
    renderer.bHover = m_bHover || (focusLights && renderer.bFocus);
}

tINT32 tavWidget::drawRendered(CTAVDrawSurface* surface, tavGUISkinnedWidget& renderer)
{
    renderer.draw(surface);
    return drawChildren(surface, renderer.rect.left, renderer.rect.top);
}

tINT32 tavWidget::drawAt(CTAVDrawSurface* surface, tINT32 x, tINT32 y)
{
    if (!drawAllowed(surface, x, y) || !m_bVisible)
        return 0;
    return drawChildren(surface, x, y);
}

tINT32 tavWidget::onPress(const tavPoint2i& point)
{
    TAV_ASK_HANDLER(onPress(this, point));
    m_bPressed = 1;
    CTAVGUI* gui = CTAVGUI::get();
    // finishActivation drops focus and capture, so activation has to come before this widget takes
    // them below.
    if (hasFlags(eWidgetActivateOnPress))
    {
        tavWidget* root = gui->getRoot();
        activateWith(point);
        // An activation that changed the screen leaves this widget unshown:
        // it must not hold focus and capture.
        if (gui->getRoot() != root)
            return 1;
    }
    gui->setFocusWidget(this);
    gui->setCaptureWidget(this);
    if (hasFlags(eWidgetDropAfterPress))
    {
        gui->dropFocus();
        gui->dropCapture();
    }
    return 1;
}

tINT32 tavWidget::onDragInside(const tavPoint2i& point)
{
    TAV_ASK_HANDLER(onDragInside(this, point));
    return 1;
}

tINT32 tavWidget::onRelease(const tavPoint2i& point)
{
    TAV_ASK_HANDLER(onRelease(this, point));
    // onLeaveWhilePressed clears m_bPressed and onReenterWhilePressed sets it again, so a release
    // outside does not activate. Widgets that activate on press are left out, or one click would
    // activate them twice.
    if (m_bPressed && !hasFlags(eWidgetActivateOnPress))
        activateWith(point);
    // The widget is written to after activation, so a callback must not delete it during the call.
    m_bPressed = 0;
    return 1;
}

tINT32 tavWidget::onLeaveWhilePressed(const tavPoint2i& point)
{
    TAV_ASK_HANDLER(onLeaveWhilePressed(this, point));
    if (hasFlags(eWidgetDropOnLeave))
    {
        CTAVGUI::get()->dropFocus();
        CTAVGUI::get()->dropCapture();
    }
    m_bPressed = 0;
    return 1;
}

tINT32 tavWidget::onDragOutside(const tavPoint2i& point)
{
    TAV_ASK_HANDLER(onDragOutside(this, point));
    return 1;
}

tINT32 tavWidget::onReenterWhilePressed(const tavPoint2i& point)
{
    TAV_ASK_HANDLER(onReenterWhilePressed(this, point));
    m_bPressed = 1;
    return 1;
}

tINT32 tavWidget::onKeyDown(tUINT32 key)
{
    TAV_ASK_HANDLER(onKeyDown(this, key));
    // The first child to answer 0 keeps the key from its later siblings, and the 0 passes on up
    // the tree.
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (!m_Children[i]->onKeyDown(key))
            return 0;
    return 1;
}

tINT32 tavWidget::onKeyUp(tUINT32 key)
{
    TAV_ASK_HANDLER(onKeyUp(this, key));
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (!m_Children[i]->onKeyUp(key))
            return 0;
    return 1;
}

tINT32 tavWidget::onPointerEnter(const tavPoint2i& point)
{
    TAV_ASK_HANDLER(onPointerEnter(this, point));
    if (hasFlags(eWidgetEnterPresses))
        onPress(point);
    // Written after the press, so the widget ends up hovered even if the press led to onFocusLost
    // or onCaptureLost, which clear the flag.
    m_bHover = 1;
    return 1;
}

tINT32 tavWidget::onPointerLeave(const tavPoint2i& point)
{
    TAV_ASK_HANDLER(onPointerLeave(this, point));
    if (hasFocus())
        CTAVGUI::get()->dropFocus();
    m_bHover = 0;
    return 1;
}

tINT32 tavWidget::onFocusGained()
{
    TAV_ASK_HANDLER(onFocusGained(this));
    return 1;
}

tINT32 tavWidget::onFocusLost()
{
    TAV_ASK_HANDLER(onFocusLost(this));
    m_bHover = 0;
    return 1;
}

tINT32 tavWidget::onCaptureGained()
{
    TAV_ASK_HANDLER(onCaptureGained(this));
    return 1;
}

tINT32 tavWidget::onCaptureLost()
{
    TAV_ASK_HANDLER(onCaptureLost(this));
    m_bHover = 0;
    return 1;
}

tINT32 tavWidget::finishActivation()
{
    if (m_pCallback && m_pCallback->function)
        m_pCallback->function(m_pCallback, this);
    CTAVGUI::get()->dropFocus();
    CTAVGUI::get()->dropCapture();
    return 1;
}

tINT32 tavWidget::activateWith(const tavPoint2i& point)
{
    TAV_ASK_HANDLER(onActivatedWith(this, point));
    return finishActivation();
}

tINT32 tavWidget::activate()
{
    TAV_ASK_HANDLER(onActivated(this));
    return finishActivation();
}

tINT32 tavWidget::hasFocus() const
{
    return CTAVGUI::get()->getFocusWidget() == this;
}

tINT32 tavWidget::hasCapture() const
{
    return CTAVGUI::get()->getCaptureWidget() == this;
}

tINT32 tavWidget::containsPoint(const tavPoint2i& point)
{
    tavRect rect;
    getRect(rect);
    return rect.isInside(point.x, point.y);
}

void tavWidget::getRect(tavRect& out)
{
    sizedRect(out, 0, 0);
}

void tavWidget::sizedRect(tavRect& out, tINT32 width, tINT32 height) const
{
    out.left = m_iX;
    out.top = m_iY;
    out.right = m_iX + width;
    out.bottom = m_iY + height;
}

// Moves this widget next to other in the drawing order. In A B C D, moving B before D erases B,
// giving A C D, and inserts it again for A C B D; with before at 0 the result is A C D B.
tINT32 tavWidget::reorderInParent(tINT32 before, tavWidget* other)
{
    if (!m_pParent)
        return 0;
    if (other == this)
        return 1;
    std::vector<tavWidget*>& siblings = m_pParent->m_Children;
    if (std::find(siblings.begin(), siblings.end(), other) == siblings.end())
        return 0;
    auto self = std::find(siblings.begin(), siblings.end(), this);
    if (self == siblings.end())
        return 0;
    siblings.erase(self);
    // The erase shifted the elements, so an iterator found earlier could no longer be used.
    auto place = std::find(siblings.begin(), siblings.end(), other);
    siblings.insert(before ? place : place + 1, this);
    return 1;
}

tavWidget* tavWidget::findWidgetAt(const tavPoint2i& point, tINT32 mode)
{
    // A widget rejected here hides its whole subtree from the search.
    if (mode == eFindActive && (isStaticType(m_iType) || !isActive(this)))
        return nullptr;
    if (mode == eFindEnabled && !isActive(this))
        return nullptr;
    // Frames never answer for themselves, only through their children; any other widget wins over
    // its children, since it is tested first.
    if (m_iType != eWidgetFrame && containsPoint(point))
        return this;
    tavPoint2i local;
    // Children are placed from this widget's corner: a point at x 50 in a widget at x 20 becomes
    // 30.
    local.x = point.x - m_iX;
    local.y = point.y - m_iY;
    tINT32 count = getChildCount();
    for (tINT32 n = 0; n < count; ++n)
    {
        // Later children are drawn on top, so eFindTopmost starts from the last; the other modes
        // take the first match in list order.
        tavWidget* child = m_Children[mode == eFindTopmost ? count - 1 - n : n];
        if (tavWidget* found = child->findWidgetAt(local, mode))
            return found;
    }
    return nullptr;
}

tINT32 tavWidget::findWidgetsInRect(const tavRect& rect, std::vector<tavWidget*>& list, tINT32 mode)
{
    if (mode == eFindActive && isStaticType(m_iType))
        return 0;
    if (mode == eFindEnabled && !isActive(this))
        return 0;
    // The list may already hold widgets, so the result counts only those added here, descendants
    // included.
    size_t before = list.size();
    tavRect own;
    getRect(own);
    if (rectsMeet(own, rect))
        list.push_back(this);
    tavRect local = rect;
    local.left -= m_iX;
    local.right -= m_iX;
    local.top -= m_iY;
    local.bottom -= m_iY;
    // Children are searched even if this widget's own rectangle misses, since they may lie outside
    // it.
    for (size_t i = 0; i < m_Children.size(); ++i)
        m_Children[i]->findWidgetsInRect(local, list, mode);
    return static_cast<tINT32>(list.size() - before);
}

tavWidget* tavWidget::findChildById(tUINTPTR id)
{
    if (m_uID == id)
        return this;
    for (tavWidget* child : m_Children)
        if (tavWidget* found = child->findChildById(id))
            return found;
    return nullptr;
}

// Finds only widgets whose id is the CRC32 of such a name, for example "b12" for 'b' and 12.
tavWidget* tavWidget::findChildByLetterNumber(char letter, tINT32 number)
{
    std::string name;
    tavSprintf(name, "%c%d", letter, number);
    return findChildById(tavCRC32(name));
}

tavWidget* tavWidget::findChildByName(const char* name)
{
    return findChildById(tavCRC32(name ? name : ""));
}

tavWidget* tavWidget::findChildByTag(tUINT32 tag)
{
    if (m_uTag == tag)
        return this;
    for (tavWidget* child : m_Children)
        if (tavWidget* found = child->findChildByTag(tag))
            return found;
    return nullptr;
}

// The caller must add a widget once and to one parent: the list is not checked, and
// deleteAllChildren deletes every entry.
void tavWidget::addChild(tavWidget* child)
{
    if (!child)
        return;
    m_Children.push_back(child);
    child->m_pParent = this;
}

tavWidget* tavWidget::getChildOfType(tINT32 n, tINT32 type) const
{
    // n drops only on a child of the right type, because the type is tested first: with button,
    // frame, button and n = 1 the third child is returned.
    for (tavWidget* child : m_Children)
        if (child->getType() == type && n-- == 0)
            return child;
    return nullptr;
}

tavWidget* tavWidget::getChild(tINT32 index) const
{
    return index >= 0 && index < getChildCount() ? m_Children[index] : nullptr;
}

tavWidget* tavWidget::getNextFocusable(tINT32 wrap)
{
    if (!m_pParent)
        return nullptr;
    const std::vector<tavWidget*>& siblings = m_pParent->m_Children;
    auto self = std::find(siblings.begin(), siblings.end(), this);
    if (self == siblings.end())
        return nullptr;
    for (auto it = self + 1; it != siblings.end(); ++it)
        if (isFocusable(*it))
            return *it;
    if (!wrap)
        return nullptr;
    for (auto it = siblings.begin(); it != self; ++it)
        if (isFocusable(*it))
            return *it;
    // No sibling qualified, so the widget itself is returned, even if it is not focusable.
    return this;
}

tavWidget* tavWidget::getPreviousFocusable(tINT32 wrap)
{
    if (!m_pParent)
        return nullptr;
    const std::vector<tavWidget*>& siblings = m_pParent->m_Children;
    tavWidget* candidate = nullptr;
    // With wrap the search starts out holding the last focusable sibling, which stands unless one
    // before this widget replaces it: among focusable A, B, C, going back from A gives C and from
    // C gives B.
    if (wrap)
        for (tavWidget* sibling : siblings)
            if (isFocusable(sibling))
                candidate = sibling;
    for (tavWidget* sibling : siblings)
    {
        if (sibling == this)
            return candidate;
        if (isFocusable(sibling))
            candidate = sibling;
    }
    return nullptr;
}

void tavWidget::deleteAllChildren()
{
    // Meant for children made with new and owned by nobody else; removeAllChildren forgets them
    // without deleting.
    for (tavWidget* child : m_Children)
        delete child;
    m_Children.clear();
}

tUINTPTR tavWidget::setId(tUINTPTR id)
{
    return std::exchange(m_uID, id);
}

void tavWidget::setFlags(tUINT32 bits, tINT32 on)
{
    if (on)
        m_uFlags |= bits;
    else
        m_uFlags &= ~bits;
}

tUINT32 tavWidget::setFlagWord(tUINT32 word)
{
    return std::exchange(m_uFlags, word);
}

tUINT32 tavWidget::setTag(tUINT32 tag)
{
    return std::exchange(m_uTag, tag);
}
