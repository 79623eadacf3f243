// The base of every GUI element: a node of the widget tree with a position
// relative to its parent, enabled and visible flags, a flag word tuning its
// reaction to the pointer, and two ways of telling the game about events.
#pragma once

#include "core/gamecode/gameobject.h"
#include "core/tavlib/mathutils.h"

#include <string>
#include <vector>

class CTAVDrawSurface;
class CTAVFont;
class tavGUISkinnedWidget;
class tavWidget;

// Asked before each reaction of a widget; a false answer cancels it.
class tavGUIWidgetCallbackHandler
{
public:
    virtual ~tavGUIWidgetCallbackHandler() {}
    virtual tINT32 onPress(tavWidget* widget, const tavPoint2i& point) { return 1; }
    virtual tINT32 onDragInside(tavWidget* widget, const tavPoint2i& point) { return 1; }
    virtual tINT32 onRelease(tavWidget* widget, const tavPoint2i& point) { return 1; }
    virtual tINT32 onLeaveWhilePressed(tavWidget* widget, const tavPoint2i& point) { return 1; }
    virtual tINT32 onDragOutside(tavWidget* widget, const tavPoint2i& point) { return 1; }
    virtual tINT32 onReenterWhilePressed(tavWidget* widget, const tavPoint2i& point) { return 1; }
    virtual tINT32 onKeyDown(tavWidget* widget, tUINT32 key) { return 1; }
    virtual tINT32 onKeyUp(tavWidget* widget, tUINT32 key) { return 1; }
    virtual tINT32 onPointerEnter(tavWidget* widget, const tavPoint2i& point) { return 1; }
    virtual tINT32 onPointerLeave(tavWidget* widget, const tavPoint2i& point) { return 1; }
    virtual tINT32 onFocusGained(tavWidget* widget) { return 1; }
    virtual tINT32 onFocusLost(tavWidget* widget) { return 1; }
    virtual tINT32 onCaptureGained(tavWidget* widget) { return 1; }
    virtual tINT32 onCaptureLost(tavWidget* widget) { return 1; }
    // A false answer skips the widget's drawing.
    virtual tINT32 onDraw(tavWidget* widget, CTAVDrawSurface* surface, tINT32 x, tINT32 y) { return 1; }
    virtual tINT32 onActivatedWith(tavWidget* widget, const tavPoint2i& point) { return onActivated(widget); }
    virtual tINT32 onActivated(tavWidget* widget) { return 1; }
};

// A plain activation callback; the rest of a derived record is the caller's.
struct tavGUIWidgetCallback
{
    typedef void (*Function)(tavGUIWidgetCallback* record, tavWidget* widget);
    Function function = nullptr;
};

enum tavWidgetType
{
    eWidgetGeometry = 0,
    eWidgetFrame = 1,
    eWidgetStaticImage = 2,
    eWidgetStaticText = 3,
    eWidgetButton = 4,
    eWidgetImageButton = 5,
    eWidgetHotSpot = 6,
    eWidgetDynamicImage = 7,
    eWidgetSliderBar = 8,
    eWidgetRadioButton = 9,
    eWidgetCheckBox = 10,
    eWidgetViewportArea = 11, // the text entry carries it too
};

enum tavWidgetFlag
{
    eWidgetActivateOnPress = 1,
    eWidgetDropOnLeave = 2,
    eWidgetDropAfterPress = 4,
    eWidgetPressSlidesOn = 8,
    eWidgetEnterPresses = 16,
};

// Hit-testing modes of findWidgetAt.
enum tavWidgetFindMode
{
    eFindAll = 0,
    eFindActive = 1,
    eFindEnabled = 2,
    eFindTopmost = 3,
};

// Widgets are game objects so that the GUI can register them as scenario
// objects; the game object's identifier is the widget id.
class tavWidget : public CGameObject
{
public:
    explicit tavWidget(tINT32 type);
    // Empties the child list; the children belong to whoever made them.
    ~tavWidget() override;

    void update(tFLOAT32 frameTime) override;
    void draw() override;

    virtual tINT32 getType() const { return m_iType; }
    virtual tINT32 setEnabled(tINT32 enabled);
    virtual tINT32 disable();
    virtual tINT32 setVisible(tINT32 visible);
    virtual tINT32 hide();
    virtual void setCallback(tavGUIWidgetCallback* callback, tINT32 recursive);
    virtual tavGUIWidgetCallback* getCallback() const { return m_pCallback; }
    virtual tavGUIWidgetCallbackHandler* getCallbackHandler() const { return m_pHandler; }
    virtual void setCallbackHandler(tavGUIWidgetCallbackHandler* handler, tINT32 recursive);
    virtual tINT32 setTextString(const std::string& text) { return setText(text.c_str()); }
    virtual tINT32 setText(const char* text) { return 1; }
    using CGameObject::getPosition;
    virtual void getPosition(tavPoint2i& out) const;
    virtual tINT32 getX() const { return m_iX; }
    virtual tINT32 getY() const { return m_iY; }
    virtual tINT32 getWidth();
    virtual tINT32 getHeight();
    virtual void setFontByName(const char* name);
    virtual void setFont(CTAVFont* font) { m_pFont = font; }
    CTAVFont* getFont() const { return m_pFont; }
    using CGameObject::setPosition;
    void setPosition(tINT32 x, tINT32 y) override;
    virtual void setPosition(const tavPoint2i& point) { setPosition(point.x, point.y); }
    // Resizes where a class has a size of its own (the static image).
    virtual void setSize(tINT32 width, tINT32 height) {}
    virtual tINT32 drawAt(CTAVDrawSurface* surface, tINT32 x, tINT32 y);
    virtual tINT32 drawOnSurface(CTAVDrawSurface* surface) { return drawAt(surface, 0, 0); }

    virtual tINT32 onPress(const tavPoint2i& point);
    virtual tINT32 onDragInside(const tavPoint2i& point);
    virtual tINT32 onRelease(const tavPoint2i& point);
    virtual tINT32 onLeaveWhilePressed(const tavPoint2i& point);
    virtual tINT32 onDragOutside(const tavPoint2i& point);
    virtual tINT32 onReenterWhilePressed(const tavPoint2i& point);
    virtual tINT32 onKeyDown(tUINT32 key);
    virtual tINT32 onKeyUp(tUINT32 key);
    virtual tINT32 onPointerEnter(const tavPoint2i& point);
    virtual tINT32 onPointerLeave(const tavPoint2i& point);
    virtual tINT32 onFocusGained();
    virtual tINT32 onFocusLost();
    virtual tINT32 onCaptureGained();
    virtual tINT32 onCaptureLost();
    virtual tINT32 activateWith(const tavPoint2i& point);
    virtual tINT32 activate();

    virtual tINT32 hasFocus() const;
    virtual tINT32 hasCapture() const;
    virtual tINT32 isEnabled() const { return m_bEnabled; }
    virtual tINT32 isVisible() const { return m_bVisible; }
    virtual tINT32 containsPoint(const tavPoint2i& point);
    // The base rectangle is empty at the widget's position.
    virtual void getRect(tavRect& out);
    virtual tINT32 reorderInParent(tINT32 before, tavWidget* other);
    // The point is relative to the widget's parent.
    virtual tavWidget* findWidgetAt(const tavPoint2i& point, tINT32 mode);
    virtual tINT32 findWidgetsInRect(const tavRect& rect, std::vector<tavWidget*>& list, tINT32 mode);
    virtual tavWidget* findChildById(tUINTPTR id);
    virtual tavWidget* findChildByLetterNumber(char letter, tINT32 number);
    virtual tavWidget* findChildByName(const std::string& name) { return findChildByName(name.c_str()); }
    virtual tavWidget* findChildByName(const char* name);
    virtual tavWidget* findChildByTag(tUINT32 tag);
    virtual void addChild(tavWidget* child);
    virtual tINT32 getChildCount() const { return static_cast<tINT32>(m_Children.size()); }
    virtual tavWidget* getChildOfType(tINT32 n, tINT32 type) const;
    virtual tavWidget* getChild(tINT32 index) const;
    virtual tavWidget* getNextFocusable(tINT32 wrap);
    virtual tavWidget* getPreviousFocusable(tINT32 wrap);
    virtual void removeAllChildren() { m_Children.clear(); }
    virtual void deleteAllChildren();
    virtual tUINTPTR getId() const { return m_uID; }
    virtual tUINTPTR setId(tUINTPTR id);
    virtual tINT32 hasFlags(tUINT32 bits) const { return (m_uFlags & bits) != 0; }
    virtual void setFlags(tUINT32 bits, tINT32 on);
    virtual tUINT32 setFlagWord(tUINT32 word);
    virtual tUINT32 setTag(tUINT32 tag);
    tUINT32 getTag() const { return m_uTag; }
    tavWidget* getParent() const { return m_pParent; }
    tINT32 isPressed() const { return m_bPressed; }
    tINT32 isHovered() const { return m_bHover; }

protected:
    // The rectangle from the position by a size.
    void sizedRect(tavRect& out, tINT32 width, tINT32 height) const;
    // Asks the handler's onDraw; true when the widget may draw.
    bool drawAllowed(CTAVDrawSurface* surface, tINT32 x, tINT32 y);
    // Draws the visible children at the offset; the AND of their answers.
    tINT32 drawChildren(CTAVDrawSurface* surface, tINT32 x, tINT32 y);
    // The activation without the handler's question.
    tINT32 finishActivation();
    // Fills the renderer's common state: the rectangle moved by the offset,
    // enabled, pressed, focus, and hover (or focus, when asked).
    void fillRenderer(tavGUISkinnedWidget& renderer, tINT32 x, tINT32 y, bool focusLights);
    // Lets the renderer draw, then the children at its rectangle's corner.
    tINT32 drawRendered(CTAVDrawSurface* surface, tavGUISkinnedWidget& renderer);

    tINT32 m_iType;
    std::vector<tavWidget*> m_Children;
    tavWidget* m_pParent = nullptr;
    tavGUIWidgetCallbackHandler* m_pHandler = nullptr;
    tINT32 m_iX = 0;
    tINT32 m_iY = 0;
    tINT32 m_bEnabled = 1;
    tINT32 m_bVisible = 1;
    tavGUIWidgetCallback* m_pCallback = nullptr;
    CTAVFont* m_pFont = nullptr;
    tUINT32 m_uFlags = 0;
    tINT32 m_bPressed = 0;
    tINT32 m_bHover = 0;
    tUINT32 m_uTag = 0;
};
