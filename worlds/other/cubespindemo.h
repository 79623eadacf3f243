// World 11: one translucent, textured cube that turns about a tilted axis
// under a camera the mouse moves, with a flat picture of its face drawn
// over it in 2D. Escape starts and stops the turning; W switches between
// filled and outline drawing; a right drag moves the eye, a left drag the
// point looked at.
#pragma once

#include "core/gamecode/gameobject.h"
#include "graphics/overlays.h"

class CTAVTexture;

class CCubeSpinDemoWorld : public CGameObject
{
public:
    void init() override;
    void update(tFLOAT32 dt) override;

    tINT32 isSpinning() const { return m_bSpinning; }

private:
    tINT32 m_bSpinning = 0;
    CTAVTexture* m_pTexture = nullptr;
};

// The cube: its own scenario object of the game and the graphics engine,
// which reads whether to turn from the world kept in its identifier.
class CCubeSpinObject : public CGameObject
{
public:
    CCubeSpinObject(const CCubeSpinDemoWorld* world, CTAVTexture* texture);

    void release() override;
    void update(tFLOAT32 dt) override;
    void draw() override;

    tFLOAT32 getAngle() const { return m_fAngle; }
    const tavPoint3f& getAxis() const { return m_Axis; }
    const tavGfxCuboid& getCuboid() const { return m_Cuboid; }

private:
    const CCubeSpinDemoWorld* world() const { return reinterpret_cast<const CCubeSpinDemoWorld*>(m_uID); }
    void rebuildTransform();

    tFLOAT32 m_fTime = 0.0f;
    CTAVTexture* m_pTexture;
    tavGfxCuboid m_Cuboid;
    tFLOAT32 m_fAngle = 0.0f;
    tavPoint3f m_Axis;
};
