// The concrete widgets: frames that group, static images and texts, text
// buttons, image buttons, invisible hot spots, radio buttons, check boxes
// and the inactive geometry markers. Each visible class owns the renderer
// its skin made for it.
#pragma once

#include "gui/guiparams.h"
#include "gui/skin.h"
#include "gui/tavwidget.h"

#include <string>
#include <vector>

class tavTextureAnimationPlayer;

class tavGUIFrame : public tavWidget
{
public:
    // 640 x 480.
    tavGUIFrame(tINT32 x, tINT32 y);
    tavGUIFrame(tINT32 x, tINT32 y, const tavGUISize& size);
    void getRect(tavRect& out) override { sizedRect(out, m_Size.width, m_Size.height); }
    tINT32 drawAt(CTAVDrawSurface* surface, tINT32 x, tINT32 y) override;
    void setSize(tINT32 width, tINT32 height) override { m_Size = tavGUISize(width, height); }

private:
    tavGUISize m_Size;
};

class tavGUIStaticImage : public tavWidget
{
public:
    tavGUIStaticImage(tINT32 x, tINT32 y, const tavGUIImageParams& params);
    ~tavGUIStaticImage() override;
    void setSize(tINT32 width, tINT32 height) override;
    tINT32 drawAt(CTAVDrawSurface* surface, tINT32 x, tINT32 y) override;
    // A size of 0 takes the region's own.
    void getRect(tavRect& out) override;
    CTAVTexture* getTexture() const { return m_Params.texture; }
    tINT32 getRegion() const { return m_Params.region; }

private:
    tavGUIImageParams m_Params;
    tavGUISkinnedStaticImage* m_pRenderer;
};

class tavGUIStaticText : public tavWidget
{
public:
    // The alignment codes are those of the surface's text drawing.
    tavGUIStaticText(tINT32 x, tINT32 y, tINT32 hAlign, tINT32 vAlign, const tavGUITextParams& params);
    // Wraps and measures with the GUI font; without one the text is one line.
    // The same text under the same GUI font is not wrapped again.
    tINT32 setText(const char* text) override;
    tINT32 drawAt(CTAVDrawSurface* surface, tINT32 x, tINT32 y) override;
    void getRect(tavRect& out) override;
    const std::string& getText() const { return m_Text; }
    const std::vector<std::string>& getLines() const { return m_Lines; }

private:
    void layOut();
    // Lines wrapped with a font the GUI no longer has are wrapped again.
    void layOutOnFontChange();

    tavGUITextParams m_Params;
    std::string m_Text;
    tINT32 m_iHAlign;
    tINT32 m_iVAlign;
    std::vector<std::string> m_Lines;
    tavRect m_Bounds;
    // The GUI font the lines were wrapped with.
    CTAVFont* m_pLayoutFont = nullptr;
};

// With flag 1 in its parameters the text shows one word a second.
class tavGUIButton : public tavWidget
{
public:
    tavGUIButton(tINT32 x, tINT32 y, const tavGUIButtonParams& params);
    ~tavGUIButton() override;
    void update(tFLOAT32 frameTime) override;
    tINT32 setText(const char* text) override;
    tINT32 drawAt(CTAVDrawSurface* surface, tINT32 x, tINT32 y) override;
    void getRect(tavRect& out) override { sizedRect(out, m_Params.width, m_Params.height); }
    const std::string& getShownText() const { return m_Lines[m_iLine]; }

private:
    tavGUIButtonParams m_Params;
    tavGUISkinnedButton* m_pRenderer;
    std::vector<std::string> m_Lines;
    size_t m_iLine = 0;
    tFLOAT32 m_fLineTimer = 0.0f;
};

class tavGUIImageButton : public tavWidget
{
public:
    tavGUIImageButton(tINT32 x, tINT32 y, const tavGUIImageButtonParams& params);
    ~tavGUIImageButton() override;
    tINT32 setText(const char* text) override;
    tINT32 drawAt(CTAVDrawSurface* surface, tINT32 x, tINT32 y) override;
    // Kind 4: its region's size; the skin's kinds are 48 x 48.
    void getRect(tavRect& out) override;

private:
    tavGUIImageButtonParams m_Params;
    tavGUISkinnedImageButton* m_pRenderer;
    std::string m_Label;
};

// An image whose region and colour a texture-animation player gives.
class tavGUIDynamicImage : public tavWidget
{
public:
    tavGUIDynamicImage(tINT32 x, tINT32 y, const tavGUIDynamicImageParams& params);
    ~tavGUIDynamicImage() override;
    // Advances the animation while enabled.
    void update(tFLOAT32 frameTime) override;
    tINT32 drawAt(CTAVDrawSurface* surface, tINT32 x, tINT32 y) override;
    // A size of 0 takes the current region's own; aligned by the codes.
    void getRect(tavRect& out) override;
    // Answers the region now shown.
    tINT32 playAnimation(const char* name, tINT32 defaultRegion);
    tINT32 hasAnimationEnded() const;
    const tavTextureAnimationPlayer* getPlayer() const { return m_pPlayer; }

private:
    tavGUIDynamicImageParams m_Params;
    tavGUISkinnedDynamicImage* m_pRenderer;
    tavTextureAnimationPlayer* m_pPlayer;
};

// Invisible. Without flags 1 and 2 a press activates at once; with flag 2 it
// follows the pointer while dragged and never activates.
class tavGUIHotSpot : public tavWidget
{
public:
    tavGUIHotSpot(tINT32 x, tINT32 y, const tavGUISize& size);
    // Draws nothing, not even its children, but asks the handler: what a
    // hot spot shows comes from its handler's drawing.
    tINT32 drawAt(CTAVDrawSurface* surface, tINT32 x, tINT32 y) override { return drawAllowed(surface, x, y) ? 1 : 0; }
    tINT32 onPress(const tavPoint2i& point) override;
    tINT32 onDragInside(const tavPoint2i& point) override;
    tINT32 onRelease(const tavPoint2i& point) override;
    void getRect(tavRect& out) override { sizedRect(out, m_Size.width, m_Size.height); }

private:
    bool isDraggable() const { return hasFlags(eWidgetActivateOnPress | eWidgetDropOnLeave); }

    tavGUISize m_Size;
    tavPoint2i m_LastPoint;
};

// A box whose renderer shows an on/off state: the base of radio buttons
// and check boxes.
class tavGUIStateBox : public tavWidget
{
public:
    ~tavGUIStateBox() override;
    tINT32 drawAt(CTAVDrawSurface* surface, tINT32 x, tINT32 y) override;
    void getRect(tavRect& out) override { sizedRect(out, m_Size.width, m_Size.height); }

protected:
    // The box owns the renderer.
    tavGUIStateBox(tINT32 type, tINT32 x, tINT32 y, const tavGUISize& size, tINT32 state,
                   tavGUISkinnedWidget* renderer);

    tINT32 m_bState;

private:
    tavGUISize m_Size;
    tavGUISkinnedWidget* m_pRenderer;
};

// Only the game changes the selection.
class tavGUIRadioButton : public tavGUIStateBox
{
public:
    tavGUIRadioButton(tINT32 x, tINT32 y, const tavGUIRadioButtonParams& params);
    tINT32 onPress(const tavPoint2i& point) override;
    tINT32 isSelected() const { return m_bState; }
    void setSelected(tINT32 selected) { m_bState = selected; }
};

// Toggles on every activation.
class tavGUICheckBox : public tavGUIStateBox
{
public:
    tavGUICheckBox(tINT32 x, tINT32 y, const tavGUICheckBoxParams& params);
    tINT32 activateWith(const tavPoint2i& point) override;
    tINT32 isChecked() const { return m_bState; }
    void setChecked(tINT32 checked) { m_bState = checked; }
};

// Inactive widgets that only hold a shape; they take no callbacks.
class tavGUIGeometry : public tavWidget
{
public:
    tavGUIGeometry() : tavWidget(eWidgetGeometry) {}
    void setCallback(tavGUIWidgetCallback* callback, tINT32 recursive) override;
    void setCallbackHandler(tavGUIWidgetCallbackHandler* handler, tINT32 recursive) override;
};

class tavGUIGeometryRect : public tavGUIGeometry
{
public:
    explicit tavGUIGeometryRect(const tavRect& rect) : shape(rect) {}
    tavRect shape;
};

class tavGUIGeometryPoint : public tavGUIGeometry
{
public:
    explicit tavGUIGeometryPoint(const tavPoint2i& point) : shape(point) {}
    tavPoint2i shape;
};

class tavGUIGeometryCircle : public tavGUIGeometry
{
public:
    tavGUIGeometryCircle(const tavPoint2i& centre, tINT32 radius) : centre(centre), radius(radius) {}
    tavPoint2i centre;
    tINT32 radius;
};

class tavGUISliderBar;
class tavGUIViewportArea;

// The widget itself when it is of the type, else null.
tavGUIFrame* asFrame(tavWidget* widget);
tavGUIDynamicImage* asDynamicImage(tavWidget* widget);
tavGUIHotSpot* asHotSpot(tavWidget* widget);
tavGUISliderBar* asSliderBar(tavWidget* widget);
// Also accepts a text entry, which carries the same type.
tavWidget* asViewportArea(tavWidget* widget);
