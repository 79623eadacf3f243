/*
 * Stores an object's identifier and transform; the position setters all end in the transform's
 * translation, and getPosition() reads it back from there.
 */
#include "core/gamecode/gameobject.h"

CGameObject::CGameObject() : m_uID(0) {}

CGameObject::CGameObject(tUINTPTR identifier) : m_uID(identifier) {}

tUINTPTR CGameObject::getID() const
{
    return m_uID;
}

void CGameObject::setTransform(const tavMatrix43& transform)
{
    m_Transform = transform;
}

void CGameObject::setPosition(tINT32 x, tINT32 y)
{
    // Only x and y are given, so z is what tavPoint3f starts with, not the object's previous z.
    tavPoint3f position;
    position.x = static_cast<tFLOAT32>(x);
    position.y = static_cast<tFLOAT32>(y);
    m_Transform.setTranslation(position);
}

void CGameObject::setPosition(const tavPoint3f& position)
{
    m_Transform.setTranslation(position);
}

void CGameObject::setPosition(const tavPoint2f& position)
{
    tavPoint3f position3;
    position3.x = position.x;
    position3.y = position.y;
    m_Transform.setTranslation(position3);
}

tavPoint3f CGameObject::getPosition() const
{
    return m_Transform.getTranslation();
}
