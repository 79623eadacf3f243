/*
 * Computes bounds for the 3D primitives and routes each draw either straight to the renderer or
 * into the translucent queue. A polygon is queued when the current colour or its texture has
 * alpha, a cuboid when the current colour or one of its corner colours is translucent, a sphere on
 * the current colour alone. Queued entries hold copies of the primitive, its transform and the
 * current colour, and are drawn when flushAlphaSorted hands the camera's eye to the queue, or
 * earlier if the queue fills. The entries then call the immediate draw functions, so they are not
 * queued a second time. The 2D helpers reduce squares and rectangles to one quad call.
 */
#include "graphics/overlays.h"

#include "core/helpers/tavlog.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/gfx_font_manager.h"
#include "graphics/graphics.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"

#include <algorithm>
#include <cfloat>
#include <utility>

void tavPrimitiveBase::sphereAround(const tavPoint3f& minimum, const tavPoint3f& maximum, tavPoint3f& centre,
                                    tFLOAT32& radius)
{
    centre = minimum.lerp(maximum, 0.5f);
    // Both corners are measured so that a midpoint rounded slightly off still gives a sphere that
    // reaches each of them. Corners (0, 0, 0) and (2, 4, 4) give centre (1, 2, 2) and radius 3.
    radius = std::max(centre.distance(minimum), centre.distance(maximum));
}

void tavPrimitiveCuboid::getBoundingSphere(tavPoint3f& centre, tFLOAT32& radius) const
{
    sphereAround(m_Min, m_Max, centre, radius);
}

void tavPrimitiveCuboid::getBounds(tavPoint3f& minimum, tavPoint3f& maximum) const
{
    minimum = m_Min;
    maximum = m_Max;
}

void tavPrimitiveCuboid::setTexture(CTAVTexture* texture)
{
    for (tavCuboidFace& face : m_Faces)
        face.pTexture = texture;
}

// Leaves each corner's alpha alone, so recolouring does not change what isTranslucent answers.
void tavPrimitiveCuboid::setRGB(const tavColorRGB& colour)
{
    for (tavCuboidFace& face : m_Faces)
    {
        for (tavColorRGBA& corner : face.colors)
        {
            corner.r = colour.r;
            corner.g = colour.g;
            corner.b = colour.b;
        }
    }
}

void tavPrimitiveCuboid::setAlpha(tFLOAT32 alpha)
{
    for (tavCuboidFace& face : m_Faces)
    {
        for (tavColorRGBA& corner : face.colors)
            corner.a = alpha;
    }
}

void tavPrimitiveCuboid::setColor(const tavColorRGBA& colour)
{
    setRGB(tavColorRGB(colour.r, colour.g, colour.b));
    setAlpha(colour.a);
}

bool tavPrimitiveCuboid::isTranslucent() const
{
    for (const tavCuboidFace& face : m_Faces)
    {
        for (const tavColorRGBA& corner : face.colors)
        {
            // An exact test: one corner at 0.99 sends the whole cuboid to the queue.
            if (corner.a != 1.0f)
                return true;
        }
    }
    return false;
}

void tavPrimitiveSphere::getBoundingSphere(tavPoint3f& centre, tFLOAT32& radius) const
{
    centre = tavPoint3f();
    radius = m_fRadius;
}

void tavPrimitiveSphere::getBounds(tavPoint3f& minimum, tavPoint3f& maximum) const
{
    minimum = tavPoint3f{-m_fRadius, -m_fRadius, -m_fRadius};
    maximum = tavPoint3f{m_fRadius, m_fRadius, m_fRadius};
}

// The sphere encloses the bounding box, not the vertices themselves, so it can be larger than
// needed: vertices at distance 1 along both directions of x and y give a radius of about 1.41.
void tavPrimitivePolygon::getBoundingSphere(tavPoint3f& centre, tFLOAT32& radius) const
{
    tavPoint3f minimum;
    tavPoint3f maximum;
    getBounds(minimum, maximum);
    sphereAround(minimum, maximum, centre, radius);
}

void tavPrimitivePolygon::getBounds(tavPoint3f& minimum, tavPoint3f& maximum) const
{
    minimum = tavPoint3f{FLT_MAX, FLT_MAX, FLT_MAX};
    // The start must be -FLT_MAX, since FLT_MIN is the smallest positive normal float and would
    // give a wrong maximum for a polygon lying wholly at negative coordinates.
    maximum = tavPoint3f{-FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (const tavPolygonVertex& vertex : m_Vertices)
    {
        minimum.x = std::min(minimum.x, vertex.x);
        minimum.y = std::min(minimum.y, vertex.y);
        minimum.z = std::min(minimum.z, vertex.z);
        maximum.x = std::max(maximum.x, vertex.x);
        maximum.y = std::max(maximum.y, vertex.y);
        maximum.z = std::max(maximum.z, vertex.z);
    }
}

// The corners are stored as given, not sorted, and getBounds returns them unchanged, so the caller
// passes the smaller coordinates first.
tavGfxCuboid::tavGfxCuboid(const tavPoint3f& minimum, const tavPoint3f& maximum)
{
    m_Min = minimum;
    m_Max = maximum;
}

tavGfxPolygon::~tavGfxPolygon()
{
    // Copying is deleted for this class, so the pointer has a single owner; it may be null if
    // nothing was prepared.
    delete m_pPlatformData;
}

void CTAVAlphaSortData::draw()
{
    CTAVGraphicsEngine::get()->setColor(m_Color);
}

tFLOAT32 CTAVAlphaSortValue::getDepth(const tavPoint3f& point) const
{
    // Squared distances sort in the same order as distances and save the square root. The place
    // used is the transform's translation; the shape's own extents play no part.
    return m_Transform.getTranslation().distanceSquared(point);
}

void CTAVAlphaSortCuboid::draw()
{
    // The colour is set first because the draw that follows uses the engine's current one.
    // drawCuboidNow is called rather than drawCuboid, which would find the translucent colour and
    // queue the cuboid again.
    CTAVAlphaSortData::draw();
    CTAVGraphicsEngine::get()->drawCuboidNow(m_Cuboid, m_Transform);
}

void CTAVAlphaSortSphere::draw()
{
    CTAVAlphaSortData::draw();
    CTAVGraphicsEngine::get()->drawSphereNow(m_Sphere, m_Transform);
}

void CTAVAlphaSortPolygon::draw()
{
    CTAVAlphaSortData::draw();
    CTAVGraphicsEngine::get()->drawPolygonDirect(m_Polygon, m_Transform);
}

// At least one slot: with none, the queue would count as full even when empty, and add would write
// past the end.
CTAVAlphaSortQueue::CTAVAlphaSortQueue(tINT32 capacity) : m_Entries(std::max(capacity, 1), nullptr) {}

CTAVAlphaSortQueue::~CTAVAlphaSortQueue()
{
    // Only the first m_iCount slots hold live entries. Slots beyond may still hold pointers that
    // drawSorted has already deleted, so they must not be touched.
    for (tINT32 i = 0; i < m_iCount; ++i)
        delete m_Entries[i];
}

// Takes ownership of the entry. The flush goes through the engine so that projection and eye are
// set up, which means this must be the engine's own queue for the flush to make room. Depth order
// holds only within one flush: entries added after it are drawn over the earlier batch whatever
// their distance.
void CTAVAlphaSortQueue::add(CTAVAlphaSortData* entry)
{
    if (isFull())
        CTAVGraphicsEngine::get()->flushAlphaSorted();
    m_Entries[m_iCount++] = entry;
}

void CTAVAlphaSortQueue::drawSorted(const tavPoint3f& eye)
{
    m_ByDepth.clear();
    // Depths are taken here and not when queueing, so the eye passed in decides the order. Squared
    // depths 4, 9 and 9 for entries 0, 1 and 2 draw as 1, 2, 0; the index is compared because
    // std::sort does not keep equal items in order.
    for (tINT32 i = 0; i < m_iCount; ++i)
        m_ByDepth.emplace_back(m_Entries[i]->getDepth(eye), i);
    // Farthest first; entries of one depth keep their queued order.
    std::sort(m_ByDepth.begin(), m_ByDepth.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    // Taken out of the member while drawing: an entry that fills the queue
    // again sorts and draws it from within this loop.
    std::vector<CTAVAlphaSortData*> drawing;
    drawing.swap(m_Drawing);
    drawing.clear();
    // The last use of m_ByDepth, so a nested call made while drawing can overwrite it.
    for (const auto& item : m_ByDepth)
        drawing.push_back(m_Entries[item.second]);
    // Emptied before drawing, so an entry that queues more cannot loop.
    m_iCount = 0;
    for (CTAVAlphaSortData* entry : drawing)
    {
        entry->draw();
        delete entry;
    }
    // Drops the pointers to deleted entries but keeps the capacity, which the swap gives back to
    // the member for the next sort.
    drawing.clear();
    m_Drawing.swap(drawing);
}

// The engine's primitive operations: draw at once or queue.

void CTAVGraphicsEngine::drawPolygon(const tavPrimitivePolygon& polygon, const tavMatrix43& transform)
{
    useRenderMode3D();
    if (isTranslucent(polygon))
        queueAlphaPolygon(polygon, transform);
    else
        drawPolygonNow(polygon, transform);
}

void CTAVGraphicsEngine::drawSprite3D(const tavSprite3D& sprite)
{
    // The projection first: it reads the camera's model-view matrix back.
    useRenderMode3D();
    // The rows of the model-view rotation are the camera's axes in the world.
    const tFLOAT32* m = m_ModelView.m;
    // The matrix is stored by columns, so a row is read in steps of four.
    const tavPoint3f right{m[0], m[4], m[8]};
    const tavPoint3f up{m[1], m[5], m[9]};
    const tFLOAT32 sine = tavTableSin(sprite.fAngle);
    const tFLOAT32 cosine = tavTableCos(sprite.fAngle);
    const tavUVRect& uv = sprite.UV;
    // Texture corners run left-top, right-top, right-bottom, left-bottom; sprite.corners must
    // follow the same order or the image is twisted.
    const tavPoint2f texels[4] = {{uv.fLeft, uv.fTop}, {uv.fRight, uv.fTop}, {uv.fRight, uv.fBottom},
                                  {uv.fLeft, uv.fBottom}};
    tavPrimitivePolygon polygon;
    polygon.m_pTexture = sprite.pTexture;
    for (tINT32 i = 0; i < 4; ++i)
    {
        const tavPoint2f& corner = sprite.corners[i];
        // Turns the corner within the screen plane before placing it along the camera's axes. With
        // sine 1 and cosine 0, corner (1, 0) becomes across 0, upwards 1: a quarter turn from
        // right to up.
        tFLOAT32 across = corner.x * cosine - corner.y * sine;
        tFLOAT32 upwards = corner.x * sine + corner.y * cosine;
        tavPolygonVertex vertex;
        vertex.x = sprite.centre.x + across * right.x + upwards * up.x;
        vertex.y = sprite.centre.y + across * right.y + upwards * up.y;
        vertex.z = sprite.centre.z + across * right.z + upwards * up.z;
        vertex.u = texels[i].x;
        vertex.v = texels[i].y;
        vertex.color = m_Color.get();
        polygon.m_Vertices.push_back(vertex);
    }
    drawPolygon(polygon, tavMatrix43());
}

void CTAVGraphicsEngine::drawSpriteFrame(const tavSprite3D& sprite, tUINT32 frame)
{
    tavSprite3D framed = sprite;
    // A frame the texture lacks keeps the sprite's own UV. Testing here also keeps getRegionUV
    // from warning and returning an empty rectangle.
    if (sprite.pTexture && frame < sprite.pTexture->getNumRegions())
        framed.UV = sprite.pTexture->getRegionUV(frame);
    drawSprite3D(framed);
}

void CTAVGraphicsEngine::drawPolygons(const std::vector<tavPrimitivePolygon*>& polygons, const tavMatrix43& transform)
{
    for (const tavPrimitivePolygon* polygon : polygons)
        drawPolygon(*polygon, transform);
}

void CTAVGraphicsEngine::drawPolygonNow(const tavPrimitivePolygon& polygon, const tavMatrix43& transform)
{
    useRenderMode3D();
    if (polygon.m_pTexture)
        CTAVTextureManager::get()->selectTexture(polygon.m_pTexture);
}

void CTAVGraphicsEngine::drawPolygonDirect(const tavPrimitivePolygon& polygon, const tavMatrix43& transform)
{
    useRenderMode3D();
    drawPolygonNow(polygon, transform);
}

void CTAVGraphicsEngine::drawCuboid(const tavPrimitiveCuboid& cuboid, const tavMatrix43& transform)
{
    useRenderMode3D();
    // A cuboid of translucent colour goes far to near like a translucent
    // current colour does.
    if (isTranslucentColor(m_Color.get()) || cuboid.isTranslucent())
        queueAlphaCuboid(cuboid, transform);
    else
        drawCuboidNow(cuboid, transform);
}

void CTAVGraphicsEngine::drawSphere(const tavPrimitiveSphere& sphere, const tavMatrix43& transform)
{
    useRenderMode3D();
    if (isTranslucentColor(m_Color.get()))
        queueAlphaSphere(sphere, transform);
    else
        drawSphereNow(sphere, transform);
}

// The textures follow the cuboid's face numbering, and all six elements are read. The cuboid is a
// local, which is fine when it is queued because the entry copies it; the textures are only
// pointed to and must live until the flush.
void CTAVGraphicsEngine::drawTexturedCuboid(CTAVTexture* const textures[6], tINT32 argument, const tavPoint3f& corner0,
                                            const tavPoint3f& corner1)
{
    tavGfxCuboid cuboid(corner0, corner1);
    for (tINT32 face = 0; face < tavPrimitiveCuboid::eNumFaces; ++face)
        cuboid.m_Faces[face].pTexture = textures[face];
    drawCuboid(cuboid, tavMatrix43());
}

void CTAVGraphicsEngine::preparePolygon(tavPrimitivePolygon& polygon)
{
    delete polygon.m_pPlatformData;
    // Cleared so that preparing again, or the owner's destructor, does not delete the data twice.
    // Copies in the translucent queue share this pointer, so prepare a polygon before queueing it,
    // not between queueing and flush.
    polygon.m_pPlatformData = nullptr;
}

void CTAVGraphicsEngine::preparePolygons(const std::vector<tavPrimitivePolygon*>& polygons)
{
    for (tavPrimitivePolygon* polygon : polygons)
        preparePolygon(*polygon);
}

bool CTAVGraphicsEngine::isTranslucent(const tavPrimitivePolygon& polygon) const
{
    return isTranslucentColor(m_Color.get()) || textureHasAlpha(polygon.m_pTexture);
}

bool CTAVGraphicsEngine::textureHasAlpha(const CTAVTexture* texture) const
{
    return texture && texture->hasAlpha();
}

void CTAVGraphicsEngine::drawQuad2DInt(tINT32 x1, tINT32 y1, tINT32 x2, tINT32 y2, tINT32 x3, tINT32 y3, tINT32 x4,
                                       tINT32 y4)
{
    drawQuad2D(static_cast<tFLOAT32>(x1), static_cast<tFLOAT32>(y1), static_cast<tFLOAT32>(x2),
               static_cast<tFLOAT32>(y2), static_cast<tFLOAT32>(x3), static_cast<tFLOAT32>(y3),
               static_cast<tFLOAT32>(x4), static_cast<tFLOAT32>(y4));
}

void CTAVGraphicsEngine::drawSquare2D(const tavPoint2i& centre, tINT32 size)
{
    // The far corner is derived from the near one so that the side is exactly size even when
    // halving truncates: centre 10 and size 5 give 8 to 13.
    tavPoint2i from{centre.x - size / 2, centre.y - size / 2};
    drawRect2D(from, tavPoint2i{from.x + size, from.y + size});
}

void CTAVGraphicsEngine::drawRect2D(const tavPoint2i& p1, const tavPoint2i& p2)
{
    // The corners go round the outline; swapping two neighbours would make the quad cross itself.
    drawQuad2DInt(p1.x, p1.y, p2.x, p1.y, p2.x, p2.y, p1.x, p2.y);
}

void CTAVGraphicsEngine::queueAlphaCuboid(const tavPrimitiveCuboid& cuboid, const tavMatrix43& transform)
{
    // The entry copies the current colour while it is built, before a full queue can flush and let
    // older entries set the colour.
    queueAlphaEntry(new CTAVAlphaSortCuboid(m_Color.get(), transform, cuboid));
}

void CTAVGraphicsEngine::queueAlphaSphere(const tavPrimitiveSphere& sphere, const tavMatrix43& transform)
{
    queueAlphaEntry(new CTAVAlphaSortSphere(m_Color.get(), transform, sphere));
}

void CTAVGraphicsEngine::queueAlphaPolygon(const tavPrimitivePolygon& polygon, const tavMatrix43& transform)
{
    queueAlphaEntry(new CTAVAlphaSortPolygon(m_Color.get(), transform, polygon));
}

void CTAVGraphicsEngine::flushAlphaSorted()
{
    // Returns before the projection is touched, so an empty queue costs no state change.
    if (m_pAlphaQueue->isEmpty())
        return;
    setProjection3D();
    CTAVCamera camera;
    getCamera(camera);
    m_pAlphaQueue->drawSorted(camera.eye);
}

// Logs a warning on each call and still draws. With no current font it returns before switching to
// the 2D render mode.
void CTAVGraphicsEngine::drawText2D(const char* text, tINT32 x, tINT32 y, const tavFontTextOptions& options)
{
    TAV_LOG(eLogWarn, "This function (%s, %d) has been deprecated on this platform.", __FILE__, __LINE__);
    CTAVFont* font = CTAVFontManager::get()->getCurrentFont();
    if (!font)
        return;
    useRenderMode2D();
    font->drawText(CTAVDrawSurfaceManager::get()->getDisplaySurface(), text, x, y, options);
}

void CTAVGraphicsEngine::drawText2DDefault(const char* text, tINT32 x, tINT32 y)
{
    TAV_LOG(eLogWarn, "This function (%s, %d) has been deprecated on this platform.", __FILE__, __LINE__);
    drawText2D(text, x, y, tavFontTextOptions());
}
