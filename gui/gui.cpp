/*
 * Turns the pointer, button and key states set from outside into widget callbacks, and draws a
 * widget tree and the pointer. The setters only store state; routeInput compares it with the copy
 * from its previous call, sends the differences to the widgets under the root, and then renews the
 * copy. Focus decides who gets keys, while capture keeps a pressed widget receiving the pointer
 * until the button goes up. Both are dropped when the root changes, so neither outlasts the tree
 * it was chosen from. The factory functions build widgets and register them with the GUI on
 * request; unregistered ones remain the caller's concern.
 */
#include "gui/gui.h"

#include "core/tavlib/singleton.h"
#include "core/tavlib/utils.h"
#include "graphics/drawsurface.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/gfx_font_manager.h"
#include "graphics/graphics.h"
#include "gui/skin.h"
#include "gui/sliderbar.h"
#include "gui/textentry.h"
#include "gui/viewport.h"
#include "gui/widgets.h"

#include <utility>

CTAVGUI* CTAVGUI::s_pInstance = nullptr;

// An existing instance wins over the argument. An instance passed in is adopted as it is, without
// a call to init here.
CTAVGUI* CTAVGUI::create(CTAVGUI* instance)
{
    if (s_pInstance)
    {
        TAV_WARN_RECREATE("CTAVGUI");
        return s_pInstance;
    }
    if (instance)
    {
        s_pInstance = instance;
        return s_pInstance;
    }
    s_pInstance = new CTAVGUI();
    // The pointer is already set, so a get() made during init finds this object instead of
    // creating a second one.
    s_pInstance->init();
    return s_pInstance;
}

CTAVGUI* CTAVGUI::get()
{
    if (!s_pInstance)
    {
        TAV_WARN_IMPLICIT_CREATE("CTAVGUI");
        create();
    }
    return s_pInstance;
}

void CTAVGUI::destroy()
{
    // The pointer is cleared only after the delete, so get() still finds the object while its
    // destructor runs. A repeated call deletes null, which does nothing.
    delete s_pInstance;
    s_pInstance = nullptr;
}

CTAVGUI::CTAVGUI()
    : m_pDrawSurface(CTAVDrawSurfaceManager::get()->getDisplaySurface()), m_pDefaultSkin(new CTAVGUISkin()),
      m_pSkin(m_pDefaultSkin)
{
}

CTAVGUI::~CTAVGUI()
{
    release();
    delete m_pDefaultSkin;
}

void CTAVGUI::releaseInput()
{
    // Focus and capture go first, so that their widgets are told of the loss before the scenario
    // objects are cleared.
    dropFocus();
    dropCapture();
    clearScenarioObjects();
}

CTAVGUISkin* CTAVGUI::getSkin()
{
    return m_pSkin ? m_pSkin : m_pDefaultSkin;
}

CTAVGUISkin* CTAVGUI::setSkin(CTAVGUISkin* skin)
{
    CTAVGUISkin* previous = m_pSkin;
    m_pSkin = skin;
    // The default skin is owned here and is not handed out; null stands for it. The result can
    // therefore be passed back to restore the earlier skin: setSkin(a) over the default returns
    // null, and setSkin(nullptr) later brings the default back through getSkin.
    return previous == m_pDefaultSkin ? nullptr : previous;
}

// Returns the replaced surface. With a null surface neither the widgets nor the pointer are drawn.
CTAVDrawSurface* CTAVGUI::setDrawSurface(CTAVDrawSurface* surface)
{
    return std::exchange(m_pDrawSurface, surface);
}

tINT32 CTAVGUI::setFontByName(const char* name)
{
    m_pFont = CTAVFontManager::get()->findFont(name ? name : "");
    return 0;
}

tINT32 CTAVGUI::setFont(CTAVFont* font)
{
    m_pFont = font;
    return 0;
}

tavGUIKeyboardListener* CTAVGUI::setKeyboardListener(tavGUIKeyboardListener* listener)
{
    return std::exchange(m_pKeyboardListener, listener);
}

void CTAVGUI::setPointerPosition(const tavPoint2i& point)
{
    tavPoint2i moved;
    // The stored position has the offset taken off: a point of 110 with an offset of 10 is kept as
    // 100. Only a real change ends the typing state, so reporting the same position again does not
    // bring back a pointer hidden by typing.
    moved.x = point.x - m_PointerOffset.x;
    moved.y = point.y - m_PointerOffset.y;
    if (moved.x != m_Pointer.x || moved.y != m_Pointer.y)
        m_bTyping = 0;
    m_Pointer = moved;
}

// The old focus is not told: the walk moves on from it.
void CTAVGUI::moveFocus(bool forward)
{
    if (m_pFocus)
    {
        tavWidget* found = forward ? m_pFocus->getNextFocusable(1) : m_pFocus->getPreviousFocusable(1);
        dropCapture();
        setFocusWidget(found);
    }
    else if (m_pRoot)
    {
        // Without a focus both directions start at the same child, and the direction matters only
        // from the next step on.
        setFocusWidget(m_pRoot->getChildOfType(0, eWidgetButton));
    }
}

void CTAVGUI::focusNextWidget()
{
    moveFocus(true);
}

void CTAVGUI::focusPreviousWidget()
{
    moveFocus(false);
}

void CTAVGUI::activateFocusWidget()
{
    if (m_pFocus)
        m_pFocus->activate();
}

tINT32 CTAVGUI::keyBit(const tUINT32 words[kKeyWords], tUINT32 key)
{
    // Each word holds 32 keys: key 37 is bit 5 of word 1. The range check comes first so that a
    // key beyond the table reads as up instead of indexing past it.
    return key < 32 * kKeyWords && (words[key / 32] >> (key % 32)) & 1;
}

void CTAVGUI::setKeyUp(tUINT32 key)
{
    if (key < 32 * kKeyWords)
        m_Keys[key / 32] &= ~(1u << (key % 32));
}

void CTAVGUI::setKeyDown(tUINT32 key)
{
    if (key < 32 * kKeyWords)
        m_Keys[key / 32] |= 1u << (key % 32);
    // Set for a key outside the table too. setKeyStates leaves this flag alone, so only single key
    // presses count as typing.
    m_bTyping = 1;
}

tINT32 CTAVGUI::setKeyStates(const tUINT32 words[kKeyWords])
{
    for (tINT32 i = 0; i < kKeyWords; ++i)
        m_Keys[i] = words[i];
    return 1;
}

void CTAVGUI::setKeyState(tUINT32 key, tINT32 down)
{
    if (down)
        setKeyDown(key);
    else
        setKeyUp(key);
}

tINT32 CTAVGUI::isKeyDown(tUINT32 key) const
{
    return keyBit(m_Keys, key);
}

tINT32 CTAVGUI::wasKeyPressed(tUINT32 key) const
{
    // The previous states change only at the end of routeInput, so the answer stays true until
    // then. A key that goes down and up again between two calls of routeInput shows neither as
    // pressed nor as released.
    return keyBit(m_Keys, key) && !keyBit(m_PreviousKeys, key);
}

tINT32 CTAVGUI::wasKeyReleased(tUINT32 key) const
{
    return !keyBit(m_Keys, key) && keyBit(m_PreviousKeys, key);
}

template <typename Widget>
Widget* CTAVGUI::made(Widget* widget, tINT32 registerIt)
{
    if (registerIt)
        registerWidget(widget);
    return widget;
}

template <typename Widget>
Widget* CTAVGUI::withCallback(Widget* widget, tavGUIWidgetCallback* callback, tUINTPTR id, tINT32 registerIt)
{
    widget->setId(id);
    widget->setCallback(callback, 0);
    // Registration comes last because it may call onPointerEnter at once; the id and the callback
    // are in place by then.
    return made(widget, registerIt);
}

tavWidgetGroup* CTAVGUI::createWidgetGroup(tUINT32 value, tINT32 registerIt)
{
    tavWidgetGroup* group = new tavWidgetGroup(value);
    if (registerIt)
        addScenarioObject(group);
    return group;
}

tavGUIFrame* CTAVGUI::createFrame(tINT32 x, tINT32 y, const tavGUISize& size, tINT32 registerIt)
{
    return made(new tavGUIFrame(x, y, size), registerIt);
}

tavGUIButton* CTAVGUI::createButton(tINT32 x, tINT32 y, const tavGUIButtonParams& params,
                                    tavGUIWidgetCallback* callback, tUINTPTR id, tINT32 registerIt)
{
    return withCallback(new tavGUIButton(x, y, params), callback, id, registerIt);
}

tavGUIImageButton* CTAVGUI::createImageButton(tINT32 x, tINT32 y, const tavGUIImageButtonParams& params,
                                              tavGUIWidgetCallback* callback, tUINTPTR id, tINT32 registerIt)
{
    return withCallback(new tavGUIImageButton(x, y, params), callback, id, registerIt);
}

tavGUICheckBox* CTAVGUI::createCheckBox(tINT32 x, tINT32 y, const tavGUICheckBoxParams& params,
                                        tavGUIWidgetCallback* callback, tUINTPTR id, tINT32 registerIt)
{
    return withCallback(new tavGUICheckBox(x, y, params), callback, id, registerIt);
}

tavGUIRadioButton* CTAVGUI::createRadioButton(tINT32 x, tINT32 y, const tavGUIRadioButtonParams& params,
                                              tavGUIWidgetCallback* callback, tUINTPTR id, tINT32 registerIt)
{
    return withCallback(new tavGUIRadioButton(x, y, params), callback, id, registerIt);
}

tavGUIHotSpot* CTAVGUI::createHotSpot(tINT32 x, tINT32 y, const tavGUISize& size, tavGUIWidgetCallback* callback,
                                      tUINTPTR id, tINT32 registerIt)
{
    return withCallback(new tavGUIHotSpot(x, y, size), callback, id, registerIt);
}

tavGUIStaticText* CTAVGUI::createStaticText(tINT32 x, tINT32 y, tINT32 hAlign, tINT32 vAlign,
                                            const tavGUITextParams& params, tINT32 registerIt)
{
    return made(new tavGUIStaticText(x, y, hAlign, vAlign, params), registerIt);
}

tavGUIStaticImage* CTAVGUI::createStaticImage(tINT32 x, tINT32 y, const tavGUIImageParams& params,
                                              tINT32 registerIt)
{
    return made(new tavGUIStaticImage(x, y, params), registerIt);
}

tavGUIDynamicImage* CTAVGUI::createDynamicImage(tINT32 x, tINT32 y, const tavGUIDynamicImageParams& params,
                                                tINT32 registerIt)
{
    return made(new tavGUIDynamicImage(x, y, params), registerIt);
}

tavGUIButton* CTAVGUI::createButton(tINT32 x, tINT32 y, const tavGUIButtonParams& params, tINT32 registerIt)
{
    return made(new tavGUIButton(x, y, params), registerIt);
}

tavGUIImageButton* CTAVGUI::createImageButton(tINT32 x, tINT32 y, const tavGUIImageButtonParams& params,
                                              tINT32 registerIt)
{
    return made(new tavGUIImageButton(x, y, params), registerIt);
}

tavGUIViewportArea* CTAVGUI::createViewportArea(const tavRect& rect, const tavGUIViewportParams& params,
                                                tINT32 registerIt)
{
    return made(new tavGUIViewportArea(rect, params), registerIt);
}

tavGUISliderBar* CTAVGUI::createSliderBar(const tavRect& rect, const tavGUISliderParams& params, tINT32 registerIt)
{
    return made(new tavGUISliderBar(rect, params), registerIt);
}

tavGUITextEntry* CTAVGUI::createTextEntry(const tavRect& rect, tINT32 registerIt)
{
    return made(new tavGUITextEntry(rect), registerIt);
}

tINT32 CTAVGUI::registerWidget(tavWidget* widget)
{
    addScenarioObject(widget);
    // routeMovement reports an enter only when the pointer moves, so a widget created under a
    // resting pointer is told here.
    if (widget->containsPoint(m_Pointer))
        widget->onPointerEnter(m_Pointer);
    return 1;
}

tavWidget* CTAVGUI::findWidgetAt(const tavPoint2i& point, tINT32 mode)
{
    return m_pRoot ? m_pRoot->findWidgetAt(point, mode) : nullptr;
}

tavWidget* CTAVGUI::findWidgetByName(const char* name)
{
    // Names are not stored: a widget is found this way only if its id is the CRC-32 of the name.
    return findWidgetById(tavCRC32(name ? name : ""));
}

tavWidget* CTAVGUI::findWidgetById(tUINTPTR id)
{
    return m_pRoot ? m_pRoot->findChildById(id) : nullptr;
}

tavWidget* CTAVGUI::findWidgetByLetterNumber(char letter, tINT32 number)
{
    return m_pRoot ? m_pRoot->findChildByLetterNumber(letter, number) : nullptr;
}

tavWidget* CTAVGUI::findWidgetByTag(tUINT32 tag)
{
    return m_pRoot ? m_pRoot->findChildByTag(tag) : nullptr;
}

void CTAVGUI::setPointerImage(CTAVTexture* texture, tINT32 pressedRegion, tINT32 normalRegion, tINT32 size)
{
    m_pPointerTexture = texture;
    m_iPointerPressedRegion = pressedRegion;
    m_iPointerRegion = normalRegion;
    m_iPointerSize = size;
}

void CTAVGUI::usePointerImageOfSkin()
{
    CTAVGUISkin* skin = getSkin();
    CTAVTexture* texture = skin->getPointerTexture();
    tINT32 pressed = skin->getPointerPressedRegion();
    // The width of the pressed region serves as the size for both images, and drawPointer uses it
    // for the height as well.
    setPointerImage(texture, pressed, skin->getPointerRegion(), tavSkinDraw::pixelWidth(texture, pressed));
}

tINT32 CTAVGUI::isPointerVisible() const
{
    switch (m_iPointerMode)
    {
    case ePointerAlways:
        return 1;
    case ePointerByFlag:
        return m_bPointerFlag != 0;
    case ePointerWhileButton:
        return m_bButton != 0;
    case ePointerUntilTyping:
        return m_bTyping == 0;
    case ePointerByVisibleFlag:
        return m_bPointerVisible != 0;
    default:
        return 0;
    }
}

void CTAVGUI::setPointerVisible(tINT32 visible)
{
    m_bPointerVisible = visible;
    // Switches the mode too, so that the flag takes effect whichever rule was in force before.
    m_iPointerMode = ePointerByVisibleFlag;
}

tavWidget* CTAVGUI::setRoot(tavWidget* root)
{
    tavWidget* previous = m_pRoot;
    // The old focus and capture belong to the tree being replaced and are told while it is still
    // the root. Setting the same root again keeps them.
    if (root != m_pRoot)
    {
        dropFocus();
        dropCapture();
    }
    m_pRoot = root;
    return previous;
}

void CTAVGUI::dropFocus()
{
    tavWidget* focus = m_pFocus;
    // Cleared before the callback, so a focus set from within onFocusLost is not wiped afterwards
    // and a nested drop does not notify twice. dropCapture follows the same order.
    m_pFocus = nullptr;
    if (focus)
        focus->onFocusLost();
}

void CTAVGUI::dropCapture()
{
    tavWidget* capture = m_pCapture;
    m_pCapture = nullptr;
    if (capture)
        capture->onCaptureLost();
}

void CTAVGUI::setFocusWidget(tavWidget* widget)
{
    // The previous focus is not told; a caller that wants it notified calls dropFocus first.
    m_pFocus = widget;
    if (widget)
        widget->onFocusGained();
}

void CTAVGUI::setCaptureWidget(tavWidget* widget)
{
    m_pCapture = widget;
    if (widget)
        widget->onCaptureGained();
}

void CTAVGUI::routeMovement(const tavPoint2i& point, const tavPoint2i& previous)
{
    // Both points are looked up in the present tree, so the comparison concerns the widgets now at
    // those places.
    tavWidget* before = findWidgetAt(previous, eFindActive);
    tavWidget* now = findWidgetAt(point, eFindActive);
    // The local copy keeps the calls below on one widget even if a callback changes m_pCapture.
    if (tavWidget* capture = m_pCapture)
    {
        if (now == capture)
            capture->onDragInside(point);
        else
            capture->onDragOutside(point);
        if (now == capture && before != capture)
            capture->onReenterWhilePressed(point);
        else if (before == capture && now != capture)
            capture->onLeaveWhilePressed(point);
        // A held press can slide from one widget to another: the captured one gets its release
        // before the new one gets its press, though the button never went up.
        if (now && now != capture && now->hasFlags(eWidgetPressSlidesOn))
        {
            capture->onRelease(point);
            now->onPress(point);
        }
        // While a widget is captured, others get no enter or leave calls.
        return;
    }
    if (before == now)
        return;
    if (before)
        before->onPointerLeave(previous);
    if (now)
    {
        now->onPointerEnter(point);
        // Reached with the button held but nothing captured, for example after pressing on an
        // empty place and sliding onto the widget.
        if (m_bButton && now->hasFlags(eWidgetPressSlidesOn))
            now->onPress(point);
    }
}

void CTAVGUI::routeKeys()
{
    // Decided once for the whole round. If a key's reaction drops the focus, the remaining keys go
    // to no one instead of reaching the listener halfway through. An enabled focus widget thus
    // shuts the listener out completely.
    bool toFocus = m_pFocus && m_pFocus->isEnabled();
    if (!toFocus && !m_pKeyboardListener)
        return;
    for (tUINT32 key = 0; key < 32 * kKeyWords; ++key)
    {
        bool pressed = wasKeyPressed(key);
        bool released = !pressed && wasKeyReleased(key);
        // The focus may be dropped by an earlier key's reaction.
        if (toFocus && m_pFocus)
        {
            if (pressed)
                m_pFocus->onKeyDown(key);
            else if (released)
                m_pFocus->onKeyUp(key);
        }
        else if (!toFocus)
        {
            if (pressed)
                m_pKeyboardListener->onKeyPressed(key);
            else if (released)
                m_pKeyboardListener->onKeyReleased(key);
        }
    }
}

void CTAVGUI::routeInput(tavWidget* root, tFLOAT32 frameTime)
{
    tavWidget* target = nullptr;
    if (root)
    {
        tavRect captureRect;
        if (m_pCapture)
            m_pCapture->getRect(captureRect);
        // Inside its own rectangle the captured widget is preferred to whatever the tree search
        // would find there. The target is chosen before the widgets update and is used only for a
        // press.
        if (m_pCapture && captureRect.isInside(m_Pointer.x, m_Pointer.y))
            target = m_pCapture;
        else
            target = root->findWidgetAt(m_Pointer, eFindActive);
        root->update(frameTime);
    }
    tavPoint2i point = m_Pointer;
    // One call reports a press, a release or a movement, in that order of preference. If the
    // pointer moves from 10 to 50 in the same call in which the button goes down, only the press
    // is sent.
    if (m_bButton && !m_bPreviousButton)
    {
        // Pressing on an empty place ends the focus, while a disabled widget swallows the press
        // and leaves the focus as it was.
        if (!target)
            dropFocus();
        else if (target->isEnabled())
            target->onPress(point);
    }
    else if (!m_bButton && m_bPreviousButton)
    {
        // The captured widget gets the release even when the pointer has left it, and gets it
        // before being told that the capture is lost.
        if (m_pCapture)
            m_pCapture->onRelease(point);
        dropCapture();
    }
    else if (point.x != m_PreviousPointer.x || point.y != m_PreviousPointer.y)
    {
        routeMovement(point, m_PreviousPointer);
    }
    routeKeys();
    // These copies must come last, since the button, movement and key comparisons above all depend
    // on the old values.
    m_bPreviousButton = m_bButton;
    m_PreviousPointer = m_Pointer;
    for (tINT32 i = 0; i < kKeyWords; ++i)
        m_PreviousKeys[i] = m_Keys[i];
}

void CTAVGUI::drawRootAndPointer(tavWidget* widget)
{
    // The tree goes first so that the pointer lies on top. The pointer goes to the display surface
    // even if the widgets are drawn to another one.
    drawWidgetTree(widget);
    drawPointer(0);
}

void CTAVGUI::drawWidgetTree(tavWidget* widget)
{
    if (!m_pDrawSurface)
        return;
    // The surface's font is put back afterwards, so the GUI's font does not leak into other
    // drawing on the same surface.
    CTAVFont* saved = m_pDrawSurface->getFont();
    if (m_pFont)
        m_pDrawSurface->setFont(m_pFont);
    if (widget)
        widget->drawAt(m_pDrawSurface, 0, 0);
    m_pDrawSurface->setFont(saved);
}

void CTAVGUI::drawPointer(tINT32 useGuiSurface)
{
    CTAVDrawSurface* surface =
        useGuiSurface ? m_pDrawSurface : CTAVDrawSurfaceManager::get()->getDisplaySurface();
    // The GUI's own surface must be set even when the pointer goes to the display surface, so a
    // null one hides the pointer as well.
    if (!m_pDrawSurface || !surface || !isPointerVisible())
        return;
    CTAVGraphicsEngine* graphics = CTAVGraphicsEngine::get();
    graphics->setProjection2D();
    graphics->flushAll();
    surface->setTexture(m_pPointerTexture, m_bButton ? m_iPointerPressedRegion : m_iPointerRegion);
    surface->setColor(tavColorRGBA::White);
    // The pointer position is the image's top left corner: at (100, 50) with size 32 the square
    // reaches to (132, 82).
    surface->drawRect(m_Pointer.x, m_Pointer.y, m_Pointer.x + m_iPointerSize, m_Pointer.y + m_iPointerSize);
}
