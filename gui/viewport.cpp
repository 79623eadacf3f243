/*
 * Shows part of a content widget through a fixed view rectangle by moving and resizing a second
 * rectangle, the content's. Scale is not stored: it is the ratio of that rectangle to the
 * content's own size. Drags shift the rectangle directly, while the animated calls set a start and
 * a target that update() blends over the duration. While an animation runs, presses, drags and
 * releases are refused.
 */
#include "gui/viewport.h"

#include "graphics/drawsurface.h"

namespace
{
// Below this largest squared movement a press and release is a tap.
const tINT32 kTapLimit = 17;

tINT32 width(const tavRect& rect)
{
    return rect.right - rect.left;
}

tINT32 height(const tavRect& rect)
{
    return rect.bottom - rect.top;
}

tavRect sized(tINT32 left, tINT32 top, tINT32 w, tINT32 h)
{
    tavRect rect;
    rect.left = left;
    rect.top = top;
    rect.right = left + w;
    rect.bottom = top + h;
    return rect;
}

// Keeps [low, low + size) covering the view's span when larger, else pins
// it to the view's start.
void clampSpan(tINT32& low, tINT32& high, tINT32 viewLow, tINT32 viewHigh, tINT32 allowed)
{
    // The size is taken before low moves, so the span keeps its length. For a view of 0 to 100 and
    // a size of 300, low may lie from -200 to 0.
    tINT32 size = high - low;
    if (size <= viewHigh - viewLow)
        low = viewLow;
    else if (allowed)
        low = tavClamp(low, viewHigh - size, viewLow);
    high = low + size;
}

tINT32 between(tINT32 from, tINT32 to, tFLOAT32 fraction)
{
    // The cast drops the fraction toward zero: from 0 to -15 at 0.5 gives -7.
    return from + static_cast<tINT32>((to - from) * fraction);
}
} // namespace

tavGUIViewportArea::tavGUIViewportArea(const tavRect& rect, const tavGUIViewportParams& params)
    : tavWidget(eWidgetViewportArea), m_Params(params), m_View(rect), m_Content(rect)
{
    setPosition(rect.left, rect.top);
    if (hasValidContent())
        m_Content = sized(rect.left, rect.top, m_Params.content->getWidth(), m_Params.content->getHeight());
}

bool tavGUIViewportArea::hasValidContent()
{
    return m_Params.content && m_Params.content->getWidth() != 0 && m_Params.content->getHeight() != 0;
}

void tavGUIViewportArea::clamp(tavRect& rect)
{
    clampSpan(rect.left, rect.right, m_View.left, m_View.right, m_Params.bHorizontal);
    clampSpan(rect.top, rect.bottom, m_View.top, m_View.bottom, m_Params.bVertical);
}

// A disabled area holds its animation where it is, since the time is not advanced.
void tavGUIViewportArea::update(tFLOAT32 frameTime)
{
    tavWidget::update(frameTime);
    if (!m_bEnabled || m_iState != eAnimating)
        return;
    m_fTime += frameTime;
    // Testing for the end before dividing keeps a duration of 0 out of the division, and copying
    // the target lands exactly on it, free of rounding.
    if (m_fTime >= m_fDuration)
    {
        m_Content = m_Target;
        m_iState = eIdle;
        return;
    }
    tFLOAT32 fraction = m_fTime / m_fDuration;
    m_Content.left = between(m_Start.left, m_Target.left, fraction);
    m_Content.right = between(m_Start.right, m_Target.right, fraction);
    m_Content.top = between(m_Start.top, m_Target.top, fraction);
    m_Content.bottom = between(m_Start.bottom, m_Target.bottom, fraction);
}

tINT32 tavGUIViewportArea::drawAt(CTAVDrawSurface* surface, tINT32 x, tINT32 y)
{
    if (!m_bVisible)
        return 0;
    tavRect savedClip = surface->getClipRect();
    surface->setClipRect(m_View.left + x, m_View.top + y, m_View.right + x, m_View.bottom + y);
    if (m_Params.content)
        m_Params.content->drawAt(surface, m_Content.left + x, m_Content.top + y);
    // The answer is kept rather than acted on at once, so that the saved clip is restored on both
    // paths.
    bool allowed = drawAllowed(surface, x, y);
    surface->setClipRect(savedClip);
    if (!allowed)
        return 0;
    return drawChildren(surface, m_View.left + x, m_View.top + y);
}

tINT32 tavGUIViewportArea::onPress(const tavPoint2i& point)
{
    if (m_iState == eAnimating)
        return 0;
    m_PressPoint = point;
    m_LastPoint = point;
    m_iLargestMove = 0;
    if (!tavWidget::onPress(point))
        return 0;
    m_iState = ePressed;
    return 1;
}

tINT32 tavGUIViewportArea::drag(const tavPoint2i& point)
{
    if (!hasValidContent())
        return 1;
    tINT32 dx = point.x - m_PressPoint.x;
    tINT32 dy = point.y - m_PressPoint.y;
    // Measured from the press point and never lowered, so dragging 5 pixels away and back leaves
    // 25 and is no tap.
    m_iLargestMove = tavMax(m_iLargestMove, dx * dx + dy * dy);
    tavPoint2i delta;
    delta.x = point.x - m_LastPoint.x;
    delta.y = point.y - m_LastPoint.y;
    m_Content.translate(m_Content, delta);
    // Advances even when clamp() holds the content back, so the content follows at once when the
    // pointer turns round.
    m_LastPoint = point;
    clamp(m_Content);
    return 1;
}

tINT32 tavGUIViewportArea::onDragInside(const tavPoint2i& point)
{
    if (m_iState == eAnimating || !tavWidget::onDragInside(point))
        return 0;
    return drag(point);
}

tINT32 tavGUIViewportArea::onDragOutside(const tavPoint2i& point)
{
    if (m_iState == eAnimating || !tavWidget::onDragOutside(point))
        return 0;
    return drag(point);
}

tINT32 tavGUIViewportArea::onRelease(const tavPoint2i& point)
{
    if (m_iState == eAnimating)
        return 0;
    m_iState = eIdle;
    // A zero-sized content rectangle (a zoom of 0) maps nothing.
    bool mappable = hasValidContent() && width(m_Content) != 0 && height(m_Content) != 0;
    if (m_iLargestMove < kTapLimit && mappable)
    {
        tavPoint2i inContent;
        // Undoes scroll and scale. With the content's left edge at 10 and 400 pixels shown as 200,
        // a tap at 60 gives 50 * 400 / 200 = 100. Multiplying first keeps the integer division
        // from losing the ratio.
        inContent.x = (m_LastPoint.x - m_Content.left) * m_Params.content->getWidth() / width(m_Content);
        inContent.y = (m_LastPoint.y - m_Content.top) * m_Params.content->getHeight() / height(m_Content);
        tavRect bounds = sized(0, 0, m_Params.content->getWidth(), m_Params.content->getHeight());
        if (bounds.isInside(inContent.x, inContent.y))
        {
            tavWidget* target = m_Params.content->findWidgetAt(inContent, eFindActive);
            if (target && target->isEnabled())
            {
                // This path skips the base onRelease(), so the pressed flag is cleared here.
                m_bPressed = 0;
                target->activateWith(inContent);
                return 0;
            }
        }
    }
    return tavWidget::onRelease(point);
}

tFLOAT32 tavGUIViewportArea::getScaleX()
{
    if (!hasValidContent())
        return 1.0f;
    return static_cast<tFLOAT32>(width(m_Content)) / m_Params.content->getWidth();
}

tFLOAT32 tavGUIViewportArea::getScaleY()
{
    if (!hasValidContent())
        return 1.0f;
    return static_cast<tFLOAT32>(height(m_Content)) / m_Params.content->getHeight();
}

tavRect tavGUIViewportArea::scrolledTo(tINT32 x, tINT32 y)
{
    tavRect rect = sized(m_View.left - static_cast<tINT32>(x * getScaleX()),
                         m_View.top - static_cast<tINT32>(y * getScaleY()), width(m_Content), height(m_Content));
    clamp(rect);
    return rect;
}

void tavGUIViewportArea::scrollTo(tINT32 x, tINT32 y)
{
    m_Content = scrolledTo(x, y);
}

void tavGUIViewportArea::startAnimation(const tavRect& target)
{
    m_fTime = 0.0f;
    m_iState = eAnimating;
    // Starting from the rectangle as shown lets a new animation take over from a running one
    // without a jump.
    m_Start = m_Content;
    m_Target = target;
}

void tavGUIViewportArea::scrollToAnimated(tINT32 x, tINT32 y)
{
    startAnimation(scrolledTo(x, y));
}

// Turns the point to be centred into the one scrollTo() needs at the top-left corner. A view 200
// wide at scale 2 shows 100 content pixels, so x = 80 gives 80 - 50 = 30.
void tavGUIViewportArea::centredOrigin(tINT32 x, tINT32 y, tINT32& outX, tINT32& outY)
{
    // A zero scale has no centre to keep: the point goes to the corner.
    tFLOAT32 sx = getScaleX();
    tFLOAT32 sy = getScaleY();
    outX = x - (sx != 0.0f ? static_cast<tINT32>(width(m_View) / (2.0f * sx)) : 0);
    outY = y - (sy != 0.0f ? static_cast<tINT32>(height(m_View) / (2.0f * sy)) : 0);
}

void tavGUIViewportArea::centreOn(tINT32 x, tINT32 y)
{
    tINT32 cx, cy;
    centredOrigin(x, y, cx, cy);
    scrollTo(cx, cy);
}

void tavGUIViewportArea::centreOnAnimated(tINT32 x, tINT32 y)
{
    tINT32 cx, cy;
    centredOrigin(x, y, cx, cy);
    scrollToAnimated(cx, cy);
}

// Without bZoom this does nothing, which also stops fitContent(). The target is taken as given,
// not clamped.
void tavGUIViewportArea::animateTo(const tavRect& rect)
{
    if (m_Params.bZoom)
        startAnimation(rect);
}

void tavGUIViewportArea::zoomTo(tFLOAT32 scaleX, tFLOAT32 scaleY)
{
    if (!m_Params.bZoom || !hasValidContent())
        return;
    if (scaleY == -1.0f)
        scaleY = scaleX;
    // The content point at the view's centre stays there. With a view of 0 to 200 and a left edge
    // of -100 at scale 1, that point is 200; at scale 2 the left edge becomes 100 - 400 = -300.
    tFLOAT32 centreX = (m_View.left + m_View.right) / 2.0f;
    tFLOAT32 centreY = (m_View.top + m_View.bottom) / 2.0f;
    tFLOAT32 sx = getScaleX();
    tFLOAT32 sy = getScaleY();
    tFLOAT32 pointX = sx != 0.0f ? (centreX - m_Content.left) / sx : 0.0f;
    tFLOAT32 pointY = sy != 0.0f ? (centreY - m_Content.top) / sy : 0.0f;
    animateTo(sized(static_cast<tINT32>(centreX - pointX * scaleX), static_cast<tINT32>(centreY - pointY * scaleY),
                    static_cast<tINT32>(m_Params.content->getWidth() * scaleX),
                    static_cast<tINT32>(m_Params.content->getHeight() * scaleY)));
}

// Factors apply to the scale shown now, so during an animation they count from the in-between
// size. A negative factorY reuses factorX.
void tavGUIViewportArea::zoomBy(tFLOAT32 factorX, tFLOAT32 factorY)
{
    if (m_Params.bZoom)
        zoomTo(getScaleX() * factorX, getScaleY() * (factorY < 0.0f ? factorX : factorY));
}

void tavGUIViewportArea::fitContent()
{
    if (!hasValidContent())
        return;
    tINT32 w = m_Params.content->getWidth();
    tINT32 h = m_Params.content->getHeight();
    animateTo(sized((m_View.right - w) / 2, (m_View.bottom - h) / 2, w, h));
}
