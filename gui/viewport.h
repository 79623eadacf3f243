// A scrolling and zooming view over a content widget. A tap (a press whose
// movement stays under 17 squared pixels) reaches the content widget under
// it; a drag scrolls the content.
#pragma once

#include "gui/guiparams.h"
#include "gui/tavwidget.h"

class tavGUIViewportArea : public tavWidget
{
public:
    enum State
    {
        eIdle = 0,
        ePressed = 1,
        eAnimating = 3,
    };

    tavGUIViewportArea(const tavRect& rect, const tavGUIViewportParams& params);
    void update(tFLOAT32 frameTime) override;
    tINT32 drawAt(CTAVDrawSurface* surface, tINT32 x, tINT32 y) override;
    tINT32 onPress(const tavPoint2i& point) override;
    tINT32 onDragInside(const tavPoint2i& point) override;
    tINT32 onRelease(const tavPoint2i& point) override;
    tINT32 onDragOutside(const tavPoint2i& point) override;
    void getRect(tavRect& out) override { out = m_View; }

    virtual tFLOAT32 getScaleX();
    virtual tFLOAT32 getScaleY();
    virtual void fitContent();
    virtual void centreOn(tINT32 x, tINT32 y);
    virtual void centreOnAnimated(tINT32 x, tINT32 y);
    virtual void scrollTo(tINT32 x, tINT32 y);
    virtual void scrollToAnimated(tINT32 x, tINT32 y);
    virtual void zoomTo(tFLOAT32 scaleX, tFLOAT32 scaleY);
    virtual void animateTo(const tavRect& rect);
    virtual void zoomBy(tFLOAT32 factorX, tFLOAT32 factorY);
    virtual void setAnimationDuration(tFLOAT32 seconds) { m_fDuration = seconds; }

    const tavRect& getContentRect() const { return m_Content; }
    tINT32 getState() const { return m_iState; }
    tFLOAT32 getAnimationDuration() const { return m_fDuration; }

private:
    bool hasValidContent();
    void clamp(tavRect& rect);
    void startAnimation(const tavRect& target);
    // The content rectangle that shows content point (x, y) at the view's
    // top-left corner, clamped.
    tavRect scrolledTo(tINT32 x, tINT32 y);
    // The content point that comes to the view's centre.
    void centredOrigin(tINT32 x, tINT32 y, tINT32& outX, tINT32& outY);
    tINT32 drag(const tavPoint2i& point);

    tavGUIViewportParams m_Params;
    tavRect m_View;
    tavRect m_Content;
    tavPoint2i m_PressPoint;
    tINT32 m_iLargestMove = 0;
    tavPoint2i m_LastPoint;
    tFLOAT32 m_fDuration = 0.5f;
    tFLOAT32 m_fTime = 0.0f;
    tavRect m_Start;
    tavRect m_Target;
    tINT32 m_iState = eIdle;
};
