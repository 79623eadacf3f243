// A small movable 2D piece of the micro games: a position with a size and a
// timed move, either interpolated towards a target or along a velocity.
#pragma once

#include "core/tavlib/mathutils.h"
#include "core/tavlib/types.h"

class tavWidget;

// Kept by value in the games' vectors, so it has no virtual destructor.
class CGameDynamicObject
{
public:
    CGameDynamicObject() {}

    virtual tINT32 hasArrived() const { return m_fProgress >= 1.0f ? 1 : 0; }
    // These set the start of an interpolated move; the position stays.
    virtual void setPosition(const tavPoint2i& point) { setPosition(point.x, point.y); }
    virtual void setPosition(const tavPoint2f& point);
    virtual void setPosition(tINT32 x, tINT32 y);
    virtual tINT32 moveTo(const tavPoint2i& point) { return moveTo(point.x, point.y); }
    // Truncates to whole pixels.
    virtual tINT32 moveTo(const tavPoint2f& point);
    virtual tINT32 moveTo(tINT32 x, tINT32 y);
    virtual void place(const tavPoint2f& point, const tavPoint2f& velocity);
    virtual void setSize(tINT32 width, tINT32 height);
    // An item with a texture gives its region's pixel size.
    virtual void attachItem(tavWidget* item);
    virtual void update(tFLOAT32 dt);
    virtual void getRect(tavRect& out) const;

    // Ends any move and puts the object at the point.
    void stopAt(const tavPoint2f& point)
    {
        m_bMoving = 0;
        m_Position = point;
    }
    // Progress per second of the move under way.
    void setSpeed(tFLOAT32 speed) { m_fSpeed = speed; }

    tINT32 isMoving() const { return m_bMoving; }
    const tavPoint2f& getPosition() const { return m_Position; }
    const tavPoint2f& getTarget() const { return m_Target; }
    tFLOAT32 getProgress() const { return m_fProgress; }
    tavWidget* getAttachedItem() const { return m_pAttachedItem; }

private:
    tINT32 m_bMoving = 0;
    tavPoint2f m_Position;
    tavPoint2f m_Start;
    tavPoint2f m_Target;
    tavPoint2f m_Velocity;
    tINT32 m_iWidth = 0;
    tINT32 m_iHeight = 0;
    tINT32 m_bInterpolate = 1;
    tFLOAT32 m_fProgress = 0.0f;
    tFLOAT32 m_fSpeed = 1.0f;
    tavWidget* m_pAttachedItem = nullptr;
};
