// A slider: a knob dragged along a track, its offset mapped onto the value
// ranges. It moves horizontally when its x range is set, vertically when
// its y range is set.
#pragma once

#include "gui/guiparams.h"
#include "gui/skin.h"
#include "gui/tavwidget.h"

class tavGUISliderBar : public tavWidget
{
public:
    tavGUISliderBar(const tavRect& rect, const tavGUISliderParams& params);
    ~tavGUISliderBar() override;
    tINT32 drawAt(CTAVDrawSurface* surface, tINT32 x, tINT32 y) override;
    // Dragging starts only on the knob.
    tINT32 onPress(const tavPoint2i& point) override;
    tINT32 onDragInside(const tavPoint2i& point) override;
    void getRect(tavRect& out) override;

    virtual void setRangeY(tFLOAT32 minimum, tFLOAT32 maximum);
    virtual void setRangeX(tFLOAT32 minimum, tFLOAT32 maximum);
    virtual void setValue(const tavPoint2f& value);
    virtual void setValueY(tFLOAT32 value);
    virtual void setValueX(tFLOAT32 value);
    virtual void getValue(tavPoint2f& out);
    virtual tFLOAT32 getValueY();
    virtual tFLOAT32 getValueX();

    const tavGUISkinnedStdSliderBar& getRenderer() const { return *m_pRenderer; }

private:
    void updateMovement();

    tavGUISliderParams m_Params;
    tavRect m_Track;
    tavGUISkinnedStdSliderBar* m_pRenderer;
    tINT32 m_bDragging = 0;
    tavPoint2i m_PressPoint;
    tavPoint2i m_PressKnob;
};
