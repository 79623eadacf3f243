/*
 * Moves a rectangle either between two points or along a velocity. Both kinds share one progress
 * value, which update raises by dt times the speed; at 1 an interpolated move ends exactly on its
 * target. moveTo sets only the target, so setPosition must give the start before the first update.
 */
#include "worlds/book/dynamicobject.h"

#include "graphics/texture.h"
#include "gui/widgets.h"

namespace
{
const tFLOAT32 kArrivalSlack = 1e-5f;
}

void CGameDynamicObject::setPosition(const tavPoint2f& point)
{
    m_Start = point;
}

void CGameDynamicObject::setPosition(tINT32 x, tINT32 y)
{
    m_Start.x = static_cast<tFLOAT32>(x);
    m_Start.y = static_cast<tFLOAT32>(y);
}

tINT32 CGameDynamicObject::moveTo(const tavPoint2f& point)
{
    return moveTo(static_cast<tINT32>(point.x), static_cast<tINT32>(point.y));
}

tINT32 CGameDynamicObject::moveTo(tINT32 x, tINT32 y)
{
    m_Target.x = static_cast<tFLOAT32>(x);
    m_Target.y = static_cast<tFLOAT32>(y);
    m_fProgress = 0.0f;
    // Each new move resets the speed, so setSpeed has to come after moveTo or place; a speed of 2
    // then halves the time.
    m_fSpeed = 1.0f;
    m_bInterpolate = 1;
    m_bMoving = 1;
    return 1;
}

void CGameDynamicObject::place(const tavPoint2f& point, const tavPoint2f& velocity)
{
    m_Position = point;
    m_Start = point;
    m_Velocity = velocity;
    m_fProgress = 0.0f;
    m_fSpeed = 1.0f;
    m_bInterpolate = 0;
    m_bMoving = 1;
}

void CGameDynamicObject::setSize(tINT32 width, tINT32 height)
{
    m_iWidth = width;
    m_iHeight = height;
}

void CGameDynamicObject::attachItem(tavWidget* item)
{
    m_pAttachedItem = item;
    if (!item || item->getType() != eWidgetStaticImage)
        return;
    tavGUIStaticImage* image = static_cast<tavGUIStaticImage*>(item);
    if (CTAVTexture* texture = image->getTexture())
    {
        tUINT32 region = static_cast<tUINT32>(image->getRegion());
        setSize(static_cast<tINT32>(texture->getRegionPixelWidth(region)),
                static_cast<tINT32>(texture->getRegionPixelHeight(region)));
    }
}

void CGameDynamicObject::update(tFLOAT32 dt)
{
    if (!m_bMoving)
        return;
    if (m_bInterpolate)
    {
        m_Position.x = m_Start.x + (m_Target.x - m_Start.x) * m_fProgress;
        m_Position.y = m_Start.y + (m_Target.y - m_Start.y) * m_fProgress;
    }
    else
    {
        m_Position.x += m_Velocity.x * dt * m_fSpeed;
        m_Position.y += m_Velocity.y * dt * m_fSpeed;
    }
    // Progress grows after the position is worked out: steps of 0.25 show 0, 0.25 and 0.5 of the
    // way, then the fourth lands on the target.
    m_fProgress += dt * m_fSpeed;
    // Sixty single-precision steps of 1/60 s fall just short of 1.0; a move
    // of one second ends on its sixtieth frame.
    if (m_fProgress >= 1.0f - kArrivalSlack)
    {
        // Set to exactly 1, because hasArrived tests without the slack.
        m_fProgress = 1.0f;
        m_Position = m_Target;
        m_bMoving = 0;
    }
}

void CGameDynamicObject::getRect(tavRect& out) const
{
    out.left = static_cast<tINT32>(m_Position.x);
    out.right = out.left + m_iWidth;
    out.top = static_cast<tINT32>(m_Position.y);
    out.bottom = out.top + m_iHeight;
}
