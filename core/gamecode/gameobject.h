// The base of everything the engines update and draw once a frame.
#pragma once

#include "core/tavlib/matrix.h"
#include "core/tavlib/types.h"

class CGameHandler
{
public:
    virtual ~CGameHandler() {}
    // Called once after creation by engine create functions.
    virtual void init() {}
    // Gives up what the object holds before it is deleted.
    virtual void release() {}
    virtual void preUpdate(tFLOAT32 dt) {}
    virtual void update(tFLOAT32 dt) {}
    virtual void postUpdate(tFLOAT32 dt) {}
    virtual void preDraw() {}
    virtual void draw() {}
    virtual void postDraw() {}
};

// A handler with an identity and a place in the world. The identifier is
// pointer-sized: objects may use their own address as their identifier.
class CGameObject : public CGameHandler
{
public:
    // Identifier 0, identity transform.
    CGameObject();
    explicit CGameObject(tUINTPTR identifier);

    virtual tUINTPTR getID() const;
    virtual void setTransform(const tavMatrix43& transform);
    // These set the position row only.
    virtual void setPosition(tINT32 x, tINT32 y);
    virtual void setPosition(const tavPoint3f& position);
    virtual void setPosition(const tavPoint2f& position);
    virtual tavPoint3f getPosition() const;

protected:
    tUINTPTR m_uID;
    tavMatrix43 m_Transform;
};
