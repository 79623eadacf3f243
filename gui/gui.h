// The GUI singleton: the factory of all widgets, the holder of the screen
// being shown (the root), of focus and capture, of the pointer image and its
// visibility rule, of a 256-key state, the GUI font, the draw surface and
// the skin. Once a frame it routes the pointer and the keys to the root.
#pragma once

#include "core/gamecode/engine.h"
#include "gui/tavwidget.h"

#include <string>

// Pointers and references are all this header needs of these types, so forward declarations are
// enough; code that calls into a widget or reads a parameter record must include its own header.
class CTAVGUISkin;
class CTAVTexture;
class tavGUIFrame;
class tavGUIButton;
class tavGUIImageButton;
class tavGUICheckBox;
class tavGUIRadioButton;
class tavGUIHotSpot;
class tavGUIStaticText;
class tavGUIStaticImage;
class tavGUIDynamicImage;
class tavGUIViewportArea;
class tavGUISliderBar;
class tavGUITextEntry;
struct tavGUISize;
struct tavGUIButtonParams;
struct tavGUIImageButtonParams;
struct tavGUICheckBoxParams;
struct tavGUIRadioButtonParams;
struct tavGUITextParams;
struct tavGUIImageParams;
struct tavGUIDynamicImageParams;
struct tavGUIViewportParams;
struct tavGUISliderParams;

// Receives the keys when no enabled widget has the focus.
class tavGUIKeyboardListener
{
public:
    virtual ~tavGUIKeyboardListener() {}
    virtual void onKeyPressed(tUINT32 key) = 0;
    virtual void onKeyReleased(tUINT32 key) = 0;
};

// A handler carrying one value of the game's choosing.
class tavWidgetGroup : public CGameObject
{
public:
    explicit tavWidgetGroup(tUINT32 value) : m_uValue(value) {}
    tUINT32 getValue() const { return m_uValue; }

private:
    // Written by the constructor alone and without a setter, so a group keeps its value for life.
    tUINT32 m_uValue;
};

// Pointer visibility rules of isPointerVisible.
enum tavPointerMode
{
    ePointerAlways = 0,
    ePointerByFlag = 1,
    ePointerWhileButton = 2,
    ePointerUntilTyping = 3,
    // The numbering skips 4, and setPointerMode stores whatever integer it is given, so
    // isPointerVisible can meet a number that has no name here.
    ePointerByVisibleFlag = 5,
};

// A frame has two halves that start from the same m_pRoot: update hands it to routeInput, draw
// hands it to drawRootAndPointer. Replacing the root therefore redirects both input and drawing.
class CTAVGUI : public CTAVEngine
{
public:
    // Eight 32-bit words give one bit to each of 256 keys, 0 to 255. Both key arrays and
    // setKeyStates rely on this size.
    static const tINT32 kKeyWords = 8;

    static CTAVGUI* create(CTAVGUI* instance = nullptr);
    static CTAVGUI* get();
    // The GUI when there is one; never creates it.
    static CTAVGUI* existing() { return s_pInstance; }
    static void destroy();

    CTAVGUI();
    ~CTAVGUI() override;

    // m_pRoot starts as null, so until a screen is set this passes a null root on to routeInput.
    void update(tFLOAT32 frameTime) override { routeInput(m_pRoot, frameTime); }
    void draw() override { drawRootAndPointer(m_pRoot); }

    virtual void releaseInput();
    virtual CTAVGUISkin* getSkin();
    // The previous skin, or null when it was the default one.
    virtual CTAVGUISkin* setSkin(CTAVGUISkin* skin);
    virtual CTAVDrawSurface* setDrawSurface(CTAVDrawSurface* surface);
    CTAVDrawSurface* getDrawSurface() const { return m_pDrawSurface; }
    virtual tINT32 setFontByName(const char* name);
    virtual tINT32 setFont(CTAVFont* font);
    virtual CTAVFont* getFont() const { return m_pFont; }
    virtual tavGUIKeyboardListener* getKeyboardListener() const { return m_pKeyboardListener; }
    virtual tavGUIKeyboardListener* setKeyboardListener(tavGUIKeyboardListener* listener);

    virtual void setPointerPosition(const tavPoint2i& point);
    const tavPoint2i& getPointerPosition() const { return m_Pointer; }
    // Stores the level only and calls no widget. A down and an up that both arrive before the next
    // update leave m_bButton at 0, with no trace of the click.
    virtual void setPointerButtonUp() { m_bButton = 0; }
    virtual void setPointerButtonDown() { m_bButton = 1; }
    virtual void focusNextWidget();
    virtual void focusPreviousWidget();
    virtual void activateFocusWidget();
    virtual void setKeyUp(tUINT32 key);
    virtual void setKeyDown(tUINT32 key);
    // The array parameter is really a pointer, so the compiler does not check its length: the
    // caller must supply kKeyWords words, 32 bytes in all.
    virtual tINT32 setKeyStates(const tUINT32 words[kKeyWords]);
    virtual void setKeyState(tUINT32 key, tINT32 down);

    virtual tavWidgetGroup* createWidgetGroup(tUINT32 value, tINT32 registerIt);
    virtual tavGUIFrame* createFrame(tINT32 x, tINT32 y, const tavGUISize& size, tINT32 registerIt);
    // The id is a pointer-sized integer, so it can carry a plain number or an address;
    // findWidgetById takes the same type.
    virtual tavGUIButton* createButton(tINT32 x, tINT32 y, const tavGUIButtonParams& params,
                                       tavGUIWidgetCallback* callback, tUINTPTR id, tINT32 registerIt);
    virtual tavGUIImageButton* createImageButton(tINT32 x, tINT32 y, const tavGUIImageButtonParams& params,
                                                 tavGUIWidgetCallback* callback, tUINTPTR id, tINT32 registerIt);
    virtual tavGUICheckBox* createCheckBox(tINT32 x, tINT32 y, const tavGUICheckBoxParams& params,
                                           tavGUIWidgetCallback* callback, tUINTPTR id, tINT32 registerIt);
    virtual tavGUIRadioButton* createRadioButton(tINT32 x, tINT32 y, const tavGUIRadioButtonParams& params,
                                                 tavGUIWidgetCallback* callback, tUINTPTR id, tINT32 registerIt);
    virtual tavGUIHotSpot* createHotSpot(tINT32 x, tINT32 y, const tavGUISize& size, tavGUIWidgetCallback* callback,
                                         tUINTPTR id, tINT32 registerIt);
    virtual tavGUIStaticText* createStaticText(tINT32 x, tINT32 y, tINT32 hAlign, tINT32 vAlign,
                                               const tavGUITextParams& params, tINT32 registerIt);
    virtual tavGUIStaticImage* createStaticImage(tINT32 x, tINT32 y, const tavGUIImageParams& params,
                                                 tINT32 registerIt);
    virtual tavGUIDynamicImage* createDynamicImage(tINT32 x, tINT32 y, const tavGUIDynamicImageParams& params,
                                                   tINT32 registerIt);
    // Overload without callback and id. The argument count tells the two apart: four arguments
    // choose this one, six the one above.
    virtual tavGUIButton* createButton(tINT32 x, tINT32 y, const tavGUIButtonParams& params, tINT32 registerIt);
    virtual tavGUIImageButton* createImageButton(tINT32 x, tINT32 y, const tavGUIImageButtonParams& params,
                                                 tINT32 registerIt);
    virtual tavGUIViewportArea* createViewportArea(const tavRect& rect, const tavGUIViewportParams& params,
                                                   tINT32 registerIt);
    virtual tavGUISliderBar* createSliderBar(const tavRect& rect, const tavGUISliderParams& params,
                                             tINT32 registerIt);
    virtual tavGUITextEntry* createTextEntry(const tavRect& rect, tINT32 registerIt);
    virtual tINT32 registerWidget(tavWidget* widget);

    virtual tavWidget* findWidgetAt(const tavPoint2i& point, tINT32 mode);
    // Uses the newest stored position, m_Pointer, not m_PreviousPointer.
    virtual tavWidget* findWidgetUnderPointer(tINT32 mode) { return findWidgetAt(m_Pointer, mode); }
    // Forwards to the const char* overload, so overriding that one changes both. Only c_str() is
    // passed on, so a name holding a null character is cut at that point.
    virtual tavWidget* findWidgetByName(const std::string& name) { return findWidgetByName(name.c_str()); }
    virtual tavWidget* findWidgetByName(const char* name);
    virtual tavWidget* findWidgetById(tUINTPTR id);
    virtual tavWidget* findWidgetByLetterNumber(char letter, tINT32 number);
    virtual tavWidget* findWidgetByTag(tUINT32 tag);
    virtual tavWidget* getFocusWidget() const { return m_pFocus; }
    virtual tavWidget* getCaptureWidget() const { return m_pCapture; }

    virtual void setPointerImage(CTAVTexture* texture, tINT32 pressedRegion, tINT32 normalRegion, tINT32 size);
    virtual void usePointerImageOfSkin();
    virtual void setPointerMode(tINT32 mode) { m_iPointerMode = mode; }
    virtual void setPointerOffset(const tavPoint2i& offset) { m_PointerOffset = offset; }
    virtual tINT32 isPointerVisible() const;
    tINT32 getPointerSize() const { return m_iPointerSize; }
    virtual tINT32 isKeyDown(tUINT32 key) const;
    // The exact opposite of isKeyDown: any key for which that answers 0 counts as up, and there is
    // no third answer for a key number above 255.
    virtual tINT32 isKeyUp(tUINT32 key) const { return !isKeyDown(key); }
    virtual tINT32 wasKeyPressed(tUINT32 key) const;
    virtual tINT32 wasKeyReleased(tUINT32 key) const;
    // Writes m_bPointerFlag, which is separate from m_bPointerVisible; ePointerByFlag and
    // ePointerByVisibleFlag are likewise two distinct modes.
    virtual void setPointerFlag(tINT32 flag) { m_bPointerFlag = flag; }
    virtual void setPointerVisible(tINT32 visible);
    virtual void hidePointer() { setPointerVisible(0); }

    // Returns the previous root.
    virtual tavWidget* setRoot(tavWidget* root);
    virtual tavWidget* getRoot() const { return m_pRoot; }
    virtual void dropFocus();
    virtual void dropCapture();
    virtual void routeInput(tavWidget* root, tFLOAT32 frameTime);
    virtual void drawRootAndPointer(tavWidget* widget);
    virtual void drawWidgetTree(tavWidget* widget);
    // Goes straight to drawWidgetTree, while draw goes through drawRootAndPointer.
    virtual void drawRoot() { drawWidgetTree(m_pRoot); }
    virtual void drawPointer(tINT32 useGuiSurface);
    // Neither tells the previous holder.
    virtual void setFocusWidget(tavWidget* widget);
    virtual void setCaptureWidget(tavWidget* widget);

private:
    // Registers the widget when asked; returns it.
    template <typename Widget>
    Widget* made(Widget* widget, tINT32 registerIt);
    // Both member templates are declared here without a body, so code that instantiates them must
    // see their definitions as well.
    template <typename Widget>
    Widget* withCallback(Widget* widget, tavGUIWidgetCallback* callback, tUINTPTR id, tINT32 registerIt);
    void moveFocus(bool forward);
    void routeMovement(const tavPoint2i& point, const tavPoint2i& previous);
    void routeKeys();
    // Static and handed the words to look in, so the same lookup can serve both m_Keys and
    // m_PreviousKeys.
    static tINT32 keyBit(const tUINT32 words[kKeyWords], tUINT32 key);

    // Has no default initialiser, and neither do the two skin pointers below, unlike the other
    // pointer members. A constructor has to set these three before anything reads them.
    CTAVDrawSurface* m_pDrawSurface;
    tavGUIKeyboardListener* m_pKeyboardListener = nullptr;
    // Kept beside m_pSkin so the two can be compared: setSkin has to report null when the skin it
    // replaces is the default one.
    CTAVGUISkin* m_pDefaultSkin;
    CTAVGUISkin* m_pSkin;
    CTAVFont* m_pFont = nullptr;
    tavPoint2i m_Pointer;
    tavPoint2i m_PreviousPointer;
    // With the earlier and the current level side by side, 0 then 1 reads as a press, 1 then 0 as
    // a release, and equal values as no change.
    tINT32 m_bPreviousButton = 0;
    tINT32 m_bButton = 0;
    tINT32 m_bPointerFlag = 1;
    // Starts at mode 5, not ePointerAlways. Of the two flags, m_bPointerVisible starts at 0 and
    // m_bPointerFlag at 1.
    tINT32 m_iPointerMode = ePointerByVisibleFlag;
    // Both arrays start zeroed, so a key whose bit is already set at the first comparison looks
    // newly pressed.
    tUINT32 m_PreviousKeys[kKeyWords] = {};
    tUINT32 m_Keys[kKeyWords] = {};
    tINT32 m_bTyping = 1;
    tINT32 m_bPointerVisible = 0;
    tINT32 m_iPointerSize = 32;
    CTAVTexture* m_pPointerTexture = nullptr;
    tINT32 m_iPointerPressedRegion = 0;
    tINT32 m_iPointerRegion = 0;
    tavPoint2i m_PointerOffset;
    // Root, capture and focus are plain pointers that do not notice when a widget is deleted.
    // Whoever deletes one must see to it that none of the three still points there.
    tavWidget* m_pRoot = nullptr;
    tavWidget* m_pCapture = nullptr;
    tavWidget* m_pFocus = nullptr;

    // existing() returns this unchecked, so it has to be null whenever no GUI is alive.
    static CTAVGUI* s_pInstance;
};
