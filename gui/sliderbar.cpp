/*
 * A slider that turns a dragged knob into values on one or two axes. The knob's pixel offset, held
 * in the renderer, is the only store of the value: dragging changes it, and the value setters and
 * getters convert to and from it through the track length. Changing a range leaves the offset
 * alone, so set ranges before values.
 */
#include "gui/sliderbar.h"

#include "gui/gui.h"

tavGUISliderBar::tavGUISliderBar(const tavRect& rect, const tavGUISliderParams& params)
    : tavWidget(eWidgetSliderBar), m_Params(params), m_Track(rect),
      m_pRenderer(CTAVGUI::get()->getSkin()->createSliderBarRenderer())
{
    setPosition(rect.left, rect.top);
    // The renderer measures the track from this rectangle, so it must be set before a value is set
    // or read, even ahead of the first draw.
    m_pRenderer->rect = rect;
    updateMovement();
}

tavGUISliderBar::~tavGUISliderBar()
{
    delete m_pRenderer;
}

void tavGUISliderBar::updateMovement()
{
    // An axis is off only when both its limits are 0; a range of -5 to 0 keeps it on.
    m_pRenderer->bHorizontal = m_Params.xMin != 0.0f || m_Params.xMax != 0.0f;
    m_pRenderer->bVertical = m_Params.yMin != 0.0f || m_Params.yMax != 0.0f;
}

void tavGUISliderBar::getRect(tavRect& out)
{
    out = m_Track;
}

tINT32 tavGUISliderBar::drawAt(CTAVDrawSurface* surface, tINT32 x, tINT32 y)
{
    if (!drawAllowed(surface, x, y) || !m_bVisible)
        return 0;
    fillRenderer(*m_pRenderer, x, y, false);
    tINT32 all = drawRendered(surface, *m_pRenderer);
    // Between draws the renderer measures the track in the widget's place.
    m_pRenderer->rect = m_Track;
    return all;
}

tINT32 tavGUISliderBar::onPress(const tavPoint2i& point)
{
    if (!tavWidget::onPress(point))
        return 0;
    tavRect knob;
    m_pRenderer->getKnobRect(knob);
    // A press beside the knob is still accepted but starts no drag, so the knob does not jump to
    // the pointer.
    m_bDragging = knob.isInside(point.x, point.y);
    m_PressPoint = point;
    m_PressKnob.x = m_pRenderer->iKnobX;
    m_PressKnob.y = m_pRenderer->iKnobY;
    return 1;
}

tINT32 tavGUISliderBar::onDragInside(const tavPoint2i& point)
{
    if (!tavWidget::onDragInside(point))
        return 0;
    // Off the track the drag still counts as handled, but the knob stays where it was.
    if (!m_bDragging || !m_Track.isInside(point.x, point.y))
        return 1;
    // Measured from the press, not from the last move, so errors cannot add up: knob at 50,
    // pressed at 120, pointer now at 135 gives 65.
    if (m_pRenderer->bHorizontal)
        m_pRenderer->iKnobX =
            tavClamp(m_PressKnob.x + point.x - m_PressPoint.x, 0, m_pRenderer->getTrackLengthX());
    if (m_pRenderer->bVertical)
        m_pRenderer->iKnobY =
            tavClamp(m_PressKnob.y + point.y - m_PressPoint.y, 0, m_pRenderer->getTrackLengthY());
    return 1;
}

void tavGUISliderBar::setRangeY(tFLOAT32 minimum, tFLOAT32 maximum)
{
    // The knob stays put, so a knob halfway along reads 5 in a range of 0 to 10 and 10 once the
    // range is 0 to 20.
    m_Params.yMin = minimum;
    m_Params.yMax = maximum;
    updateMovement();
}

void tavGUISliderBar::setRangeX(tFLOAT32 minimum, tFLOAT32 maximum)
{
    m_Params.xMin = minimum;
    m_Params.xMax = maximum;
    updateMovement();
}

void tavGUISliderBar::setValue(const tavPoint2f& value)
{
    setValueX(value.x);
    setValueY(value.y);
}

void tavGUISliderBar::setValueY(tFLOAT32 value)
{
    // The cast drops the fraction, so a value read back can differ slightly from the one set.
    m_pRenderer->iKnobY = static_cast<tINT32>(
        tavMapRange(value, m_Params.yMin, m_Params.yMax, 0.0f, static_cast<tFLOAT32>(m_pRenderer->getTrackLengthY())));
}

void tavGUISliderBar::setValueX(tFLOAT32 value)
{
    m_pRenderer->iKnobX = static_cast<tINT32>(
        tavMapRange(value, m_Params.xMin, m_Params.xMax, 0.0f, static_cast<tFLOAT32>(m_pRenderer->getTrackLengthX())));
}

void tavGUISliderBar::getValue(tavPoint2f& out)
{
    out.x = getValueX();
    out.y = getValueY();
}

tFLOAT32 tavGUISliderBar::getValueY()
{
    return tavMapRange(static_cast<tFLOAT32>(m_pRenderer->iKnobY), 0.0f,
                       static_cast<tFLOAT32>(m_pRenderer->getTrackLengthY()), m_Params.yMin, m_Params.yMax);
}

tFLOAT32 tavGUISliderBar::getValueX()
{
    // Precision is one pixel: over 168 pixels, a range of 0 to 10 moves in steps of about 0.06.
    return tavMapRange(static_cast<tFLOAT32>(m_pRenderer->iKnobX), 0.0f,
                       static_cast<tFLOAT32>(m_pRenderer->getTrackLengthX()), m_Params.xMin, m_Params.xMax);
}
