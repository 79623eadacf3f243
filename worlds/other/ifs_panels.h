// The picture editor's panels: each shows one value of the current rule or
// step; pressing one builds temporary items (buttons stacked above it, or a
// slider strip across the screen) that follow the pointer while the button
// is held, act when it is let go, and are then deleted.
#pragma once

#include "core/tavlib/mathutils.h"
#include "graphics/gfx_colors.h"
#include "worlds/other/ifs_rules.h"

#include <string>
#include <vector>

class CIFSWorld;
class CTAVDrawSurface;

// Shared by the rule and step panels' buttons: the button under the
// pointer, -1 when none.
tINT32& tavIFSHoveredRule();
tINT32& tavIFSHoveredStep();

// An item of an open panel.
class CSubFace
{
public:
    explicit CSubFace(const tavRect& rect) : m_Rect(rect) {}
    virtual ~CSubFace() {}
    virtual void draw(CTAVDrawSurface* surface) {}
    // Every frame while the pointer button is held.
    virtual void update(tFLOAT32 dt) {}
    // Once, when the button is let go.
    virtual void release() {}
    virtual void onChange() {}

    const tavRect& getRect() const { return m_Rect; }

    tavRect m_Rect;
    tINT32 m_bActive = 1;
};

class CSubFaceButton : public CSubFace
{
public:
    // A label wider than the rectangle widens it about its centre, kept on
    // the screen, so that the words stay on the button.
    CSubFaceButton(const tavRect& rect, const std::string& label, tINT32 index);
    // The face asset's button, lit while hovered, with the label.
    void draw(CTAVDrawSurface* surface) override;
    // Hovered while the pointer is inside; then onChange.
    void update(tFLOAT32 dt) override;

    tINT32 m_bHovered = 0;
    std::string m_Label;
    tINT32 m_iIndex;
};

class CSubFaceRuleButton : public CSubFaceButton
{
public:
    CSubFaceRuleButton(const tavRect& rect, tINT32 rule);
    void update(tFLOAT32 dt) override;
    void release() override;
};

// Deletes the current rule, shown while its rule's button is hovered.
class CSubFaceRuleButtonDelete : public CSubFaceButton
{
public:
    CSubFaceRuleButtonDelete(const tavRect& rect, tINT32 rule) : CSubFaceButton(rect, "Delete", rule) {}
    void draw(CTAVDrawSurface* surface) override;
    void release() override;
};

class CSubFaceRuleButtonAdd : public CSubFaceButton
{
public:
    explicit CSubFaceRuleButtonAdd(const tavRect& rect) : CSubFaceButton(rect, "Add", 0) {}
    void release() override;
};

// A tile image to choose for the rule, chosen as soon as it is hovered.
class CSubFaceImageButton : public CSubFaceButton
{
public:
    CSubFaceImageButton(const tavRect& rect, IFSRule* rule, tUINT32 image)
        : CSubFaceButton(rect, "", static_cast<tINT32>(image)), m_pRule(rule)
    {
    }
    void draw(CTAVDrawSurface* surface) override;
    void onChange() override;

    IFSRule* m_pRule;
};

class CSubFaceRuleStep : public CSubFaceButton
{
public:
    CSubFaceRuleStep(const tavRect& rect, tINT32 step);
    void update(tFLOAT32 dt) override;
    void release() override;
};

class CSubFaceRuleStepDelete : public CSubFaceButton
{
public:
    CSubFaceRuleStepDelete(const tavRect& rect, tINT32 step) : CSubFaceButton(rect, "Delete", step) {}
    void draw(CTAVDrawSurface* surface) override;
    void release() override;
};

class CSubFaceRuleStepAddShape : public CSubFaceButton
{
public:
    explicit CSubFaceRuleStepAddShape(const tavRect& rect) : CSubFaceButton(rect, "Add", 0) {}
    void release() override;
};

// A fade to choose for the step, chosen as soon as it is hovered.
class CSubFaceButtonAlpha : public CSubFaceButton
{
public:
    CSubFaceButtonAlpha(const tavRect& rect, IFSStep* step, tFLOAT32 alpha)
        : CSubFaceButton(rect, "", 0), m_pStep(step), m_fAlpha(alpha)
    {
    }
    void draw(CTAVDrawSurface* surface) override;
    void onChange() override;

    IFSStep* m_pStep;
    tFLOAT32 m_fAlpha;
};

// Save, Load Data, Examples and the fixed-range toggle.
class CSubFaceMenuButton : public CSubFaceButton
{
public:
    CSubFaceMenuButton(const tavRect& rect, const char* label, tINT32 item) : CSubFaceButton(rect, label, item) {}
    void release() override;
};

// A strip across the screen that sets a value from the pointer's x: a
// window of the value's range placed so that the value starts under the
// pointer, or the whole range with the rule set's fixed-range flag.
class CSubFaceSlider : public CSubFace
{
public:
    CSubFaceSlider(const tavRect& rect, tFLOAT32* value, tFLOAT32 minimum, tFLOAT32 maximum, tFLOAT32 window);
    void draw(CTAVDrawSurface* surface) override;
    void update(tFLOAT32 dt) override;
    // The knob's offset from the strip's left edge.
    tINT32 knobOffset() const;

    tFLOAT32* m_pValue;
    tFLOAT32 m_fStart;
    tFLOAT32 m_fWidth;

protected:
    virtual void onValueChanged() {}
};

class CSubFaceStepTranslateX : public CSubFaceSlider
{
public:
    CSubFaceStepTranslateX(const tavRect& rect, IFSStep* step) : CSubFaceSlider(rect, &step->shiftX, 0, 100, 20) {}
};

class CSubFaceStepTranslateY : public CSubFaceSlider
{
public:
    CSubFaceStepTranslateY(const tavRect& rect, IFSStep* step) : CSubFaceSlider(rect, &step->shiftY, 0, 100, 20) {}
};

class CSubFaceStepAngle : public CSubFaceSlider
{
public:
    CSubFaceStepAngle(const tavRect& rect, IFSStep* step) : CSubFaceSlider(rect, &step->angle, -90, 180, 30) {}
};

class CSubFaceStepScale : public CSubFaceSlider
{
public:
    CSubFaceStepScale(const tavRect& rect, IFSStep* step) : CSubFaceSlider(rect, &step->scale, 0, 1, 0.3f) {}
};

// The rule's chance; its partner gives or takes what it gains or loses, so
// the two keep their sum.
class CSubFaceRuleChance : public CSubFaceSlider
{
public:
    CSubFaceRuleChance(const tavRect& rect, IFSRule* rule, IFSRule* partner);

    IFSRule* m_pPartner;
    tFLOAT32 m_fTotal;

protected:
    void onValueChanged() override;
};

// A panel: its design item's rectangle; its address is the item's id.
class CSubFaceHandler
{
public:
    CSubFaceHandler(CIFSWorld* world, const tavRect& rect);
    virtual ~CSubFaceHandler() {}
    CSubFaceHandler(const CSubFaceHandler&) = delete;
    CSubFaceHandler& operator=(const CSubFaceHandler&) = delete;

    virtual void draw(CTAVDrawSurface* surface) = 0;
    // Appends the panel's items to the list.
    virtual void build(std::vector<CSubFace*>& items) = 0;

    // The colour the panel draws in: grey while another panel is open.
    void setTint(const tavColorRGBA& tint) { m_Tint = tint; }
    const tavRect& getRect() const { return m_Rect; }

protected:
    // The face asset's panel with the label centred on it.
    void drawPanel(CTAVDrawSurface* surface, const char* label);
    // A region of the tile texture over the panel in the colour (times the tint).
    void drawTile(CTAVDrawSurface* surface, tUINT32 region, tFLOAT32 alpha);
    // Item k of a stack: the panel moved up by k + 1 panel heights.
    tavRect stacked(tINT32 k) const;
    // The strip across the screen just above the panel.
    tavRect sliderStrip() const;

    CIFSWorld* m_pWorld;
    tavRect m_Rect;
    tINT32 m_iCentreX;
    tINT32 m_iCentreY;
    tavColorRGBA m_Tint;
};

#define TAV_IFS_PANEL(name)                                                                                        \
    class name : public CSubFaceHandler                                                                            \
    {                                                                                                              \
    public:                                                                                                        \
        using CSubFaceHandler::CSubFaceHandler;                                                                    \
        void draw(CTAVDrawSurface* surface) override;                                                              \
        void build(std::vector<CSubFace*>& items) override;                                                        \
    };

TAV_IFS_PANEL(CSubFaceHandlerRule)
TAV_IFS_PANEL(CSubFaceHandlerRuleImage)
TAV_IFS_PANEL(CSubFaceHandlerRuleChance)
TAV_IFS_PANEL(CSubFaceHandlerRuleStep)
TAV_IFS_PANEL(CSubFaceHandlerStepTranslateX)
TAV_IFS_PANEL(CSubFaceHandlerStepTranslateY)
TAV_IFS_PANEL(CSubFaceHandlerStepAngle)
TAV_IFS_PANEL(CSubFaceHandlerStepScale)
TAV_IFS_PANEL(CSubFaceHandlerStepAlpha)
TAV_IFS_PANEL(CSubFaceHandlerMenu)
#undef TAV_IFS_PANEL
