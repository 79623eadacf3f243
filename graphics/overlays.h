// The 3D primitives the worlds hand to the graphics engine (boxes, spheres,
// polygons) and the translucent queue: primitives that cannot be drawn at
// once are copied into it and drawn after the view's opaque drawing, from
// far to near.
#pragma once

#include "core/tavlib/matrix.h"
#include "graphics/gfx_colors.h"

#include <vector>

class CTAVTexture;

struct tavPolygonVertex
{
    tFLOAT32 x = 0.0f, y = 0.0f, z = 0.0f;
    tFLOAT32 nx = 0.0f, ny = 0.0f, nz = 0.0f;
    tFLOAT32 u = 0.0f, v = 0.0f;
    tavColorRGBA color;
};

// What a renderer prepares for a polygon (its device arrays).
class CPlatformData
{
public:
    virtual ~CPlatformData() {}
};

class tavPrimitiveBase
{
public:
    virtual void getBoundingSphere(tavPoint3f& centre, tFLOAT32& radius) const = 0;
    virtual void getBounds(tavPoint3f& minimum, tavPoint3f& maximum) const = 0;
    virtual ~tavPrimitiveBase() {}

protected:
    // Centre between the corners, radius to the farther corner.
    static void sphereAround(const tavPoint3f& minimum, const tavPoint3f& maximum, tavPoint3f& centre,
                             tFLOAT32& radius);
};

struct tavCuboidFace
{
    CTAVTexture* pTexture = nullptr; // not owned
    tFLOAT32 u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    tavColorRGBA colors[4];
};

// Faces: 0 y = y0, 1 z = z0, 2 x = x0, 3 y = y1, 4 z = z1, 5 x = x1.
class tavPrimitiveCuboid : public tavPrimitiveBase
{
public:
    enum
    {
        eNumFaces = 6
    };

    void getBoundingSphere(tavPoint3f& centre, tFLOAT32& radius) const override;
    void getBounds(tavPoint3f& minimum, tavPoint3f& maximum) const override;

    void setTexture(CTAVTexture* texture);
    void setRGB(const tavColorRGB& colour);
    void setAlpha(tFLOAT32 alpha);
    void setColor(const tavColorRGBA& colour);
    // A face's colour is its first corner's; the engine draws the face in
    // its current colour times that one.
    const tavColorRGBA& getFaceColor(tINT32 face) const { return m_Faces[face].colors[0]; }
    bool isTranslucent() const;

    tavPoint3f m_Min;
    tavPoint3f m_Max;
    tavCuboidFace m_Faces[eNumFaces];
};

// Centred on its own origin.
class tavPrimitiveSphere : public tavPrimitiveBase
{
public:
    void getBoundingSphere(tavPoint3f& centre, tFLOAT32& radius) const override;
    void getBounds(tavPoint3f& minimum, tavPoint3f& maximum) const override;

    tFLOAT32 m_fRadius = 1.0f;
};

// Does not own its platform data: copies (as the translucent queue makes)
// share it with the polygon they came from. The polygon the worlds build,
// tavGfxPolygon, owns it.
class tavPrimitivePolygon : public tavPrimitiveBase
{
public:
    void getBoundingSphere(tavPoint3f& centre, tFLOAT32& radius) const override;
    // Without vertices the corners stay at the largest and the most negative float.
    void getBounds(tavPoint3f& minimum, tavPoint3f& maximum) const override;

    std::vector<tavPolygonVertex> m_Vertices;
    CTAVTexture* m_pTexture = nullptr; // not owned
    CPlatformData* m_pPlatformData = nullptr;
};

class tavGfxCuboid : public tavPrimitiveCuboid
{
public:
    // Faces untextured, UV (0, 0, 1, 1), opaque white.
    tavGfxCuboid() {}
    tavGfxCuboid(const tavPoint3f& minimum, const tavPoint3f& maximum);
};

class tavGfxSphere : public tavPrimitiveSphere
{
public:
    explicit tavGfxSphere(tFLOAT32 radius = 1.0f) { m_fRadius = radius; }
};

// The polygon the worlds build: it owns its platform data.
class tavGfxPolygon : public tavPrimitivePolygon
{
public:
    tavGfxPolygon() {}
    ~tavGfxPolygon() override;
    tavGfxPolygon(const tavGfxPolygon&) = delete;
    tavGfxPolygon& operator=(const tavGfxPolygon&) = delete;
};

// An entry of the translucent queue: the colour current when it was queued.
class CTAVAlphaSortData
{
public:
    explicit CTAVAlphaSortData(const tavColorRGBA& colour) : m_Color(colour) {}
    virtual ~CTAVAlphaSortData() {}

    // Draws at once in the entry's colour.
    virtual void draw();
    // Squared distance from the entry to the point; larger is drawn first.
    virtual tFLOAT32 getDepth(const tavPoint3f& point) const { return 0.0f; }

    tavColorRGBA m_Color;
};

// An entry placed by a transform.
class CTAVAlphaSortValue : public CTAVAlphaSortData
{
public:
    CTAVAlphaSortValue(const tavColorRGBA& colour, const tavMatrix43& transform)
        : CTAVAlphaSortData(colour), m_Transform(transform)
    {
    }
    tFLOAT32 getDepth(const tavPoint3f& point) const override;

    tavMatrix43 m_Transform;
};

class CTAVAlphaSortCuboid : public CTAVAlphaSortValue
{
public:
    CTAVAlphaSortCuboid(const tavColorRGBA& colour, const tavMatrix43& transform, const tavPrimitiveCuboid& cuboid)
        : CTAVAlphaSortValue(colour, transform), m_Cuboid(cuboid)
    {
    }
    void draw() override;

    tavPrimitiveCuboid m_Cuboid;
};

class CTAVAlphaSortSphere : public CTAVAlphaSortValue
{
public:
    CTAVAlphaSortSphere(const tavColorRGBA& colour, const tavMatrix43& transform, const tavPrimitiveSphere& sphere)
        : CTAVAlphaSortValue(colour, transform), m_Sphere(sphere)
    {
    }
    void draw() override;

    tavPrimitiveSphere m_Sphere;
};

class CTAVAlphaSortPolygon : public CTAVAlphaSortValue
{
public:
    CTAVAlphaSortPolygon(const tavColorRGBA& colour, const tavMatrix43& transform,
                         const tavPrimitivePolygon& polygon)
        : CTAVAlphaSortValue(colour, transform), m_Polygon(polygon)
    {
    }
    void draw() override;

    // A copy that shares, and does not own, the platform data.
    tavPrimitivePolygon m_Polygon;
};

// A fixed number of entries. The queue owns what it holds and deletes each
// entry once it is drawn, so nothing queued outlives the frame.
class CTAVAlphaSortQueue
{
public:
    explicit CTAVAlphaSortQueue(tINT32 capacity);
    ~CTAVAlphaSortQueue();
    CTAVAlphaSortQueue(const CTAVAlphaSortQueue&) = delete;
    CTAVAlphaSortQueue& operator=(const CTAVAlphaSortQueue&) = delete;

    // A full queue is drawn first (the engine's flushAlphaSorted).
    void add(CTAVAlphaSortData* entry);
    bool isEmpty() const { return m_iCount == 0; }
    bool isFull() const { return m_iCount >= static_cast<tINT32>(m_Entries.size()); }
    tINT32 getCount() const { return m_iCount; }
    tINT32 getCapacity() const { return static_cast<tINT32>(m_Entries.size()); }

    // Draws the entries farthest from the eye first, then empties the queue.
    void drawSorted(const tavPoint3f& eye);

private:
    std::vector<CTAVAlphaSortData*> m_Entries;
    tINT32 m_iCount = 0;
    // The sort's storage, kept so that a frame's sort allocates nothing.
    std::vector<std::pair<tFLOAT32, tINT32>> m_ByDepth;
    std::vector<CTAVAlphaSortData*> m_Drawing;
};
