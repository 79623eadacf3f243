/*
 * Draws the engine's primitives. Textured 2D quads gather in one batch, which is drawn when the
 * key changes, the buffer fills, or the overlay matrix or clip rectangle is about to change; other
 * 2D drawing flushes it first to keep the order. 3D shapes go to the device at once, most of them
 * between a push and a pop of the model-view matrix. All of them share the render-state cache, so
 * code that changes device state behind it must mark the entries concerned dirty.
 */
#include "drivers/common/opengl/oglprimitives.h"

#include "core/helpers/tavlog.h"

#include "drivers/common/opengl/oglengine.h"
#include "drivers/common/opengl/oglmatrix.h"
#include "drivers/common/opengl/ogltexture.h"
#include "graphics/texture_manager.h"

#include <GL/freeglut.h>

#include <algorithm>

bool tavQuadBatchKey::operator==(const tavQuadBatchKey& other) const
{
    return pTexture == other.pTexture && color == other.color && reserved == other.reserved &&
           blendMode == other.blendMode;
}

// Both buffers get their full size here, because addQuad copies to an offset and never grows them.
CTAVQuadBatch::CTAVQuadBatch() : m_Vertices(eCapacity), m_UVs(eCapacity) {}

// m_iCount counts floats, not quads, and serves both buffers, which fill in step with eight floats
// a quad. The 512th quad brings it to 4096 and is flushed at once, so there is room for one more
// quad on every entry.
void CTAVQuadBatch::addQuad(const tavQuadBatchKey& key, const tFLOAT32 corners[8], const tavUVRect& uv)
{
    // An empty batch still holds the key of its last run, which no longer matters, so keys are
    // compared only when something is gathered.
    if (m_iCount && !(key == m_Key))
        flush();
    m_Key = key;
    // Fixes the corner order callers must use: left top, right top, right bottom, left bottom.
    // Another order turns or mirrors the picture.
    const tFLOAT32 uvs[8] = {uv.fLeft, uv.fTop, uv.fRight, uv.fTop, uv.fRight, uv.fBottom, uv.fLeft, uv.fBottom};
    std::copy(uvs, uvs + 8, m_UVs.begin() + m_iCount);
    std::copy(corners, corners + 8, m_Vertices.begin() + m_iCount);
    m_iCount += 8;
    if (m_iCount >= eCapacity)
        flush();
}

void CTAVQuadBatch::flush()
{
    // An empty batch leaves the device state alone, so callers may flush whenever order might
    // matter.
    if (!m_iCount)
        return;
    tavGLStateCache& cache = tavGLCache();
    tavGLDisable(GL_COLOR_MATERIAL);
    tavGLDisable(GL_LIGHTING);
    tavGLEnable(GL_TEXTURE_2D);
    tavGLEnable(GL_BLEND);
    // Binding sets the surface's own environment, so the key's comes after
    // it: otherwise the first run after a texture change ignores the colour.
    CTAVTextureManager::get()->bindTexture(m_Key.pTexture);
    if (m_Key.pTexture)
        m_Key.pTexture->bind();
    const GLint environments[3] = {GL_MODULATE, GL_BLEND, GL_DECAL};
    // A mode outside 0 to 2 keeps the environment that the texture's bind has set.
    if (m_Key.blendMode >= 0 && m_Key.blendMode < 3)
        cache.texEnvMode.setAndApply(environments[m_Key.blendMode]);
    // Marked dirty so that the key's colour is sent even when the cache already holds the same
    // value.
    cache.color.markDirty();
    cache.color.setAndApply(m_Key.color);
    tavGLDevice().enableClientState(GL_VERTEX_ARRAY);
    tavGLDevice().enableClientState(GL_TEXTURE_COORD_ARRAY);
    // The buffers are never resized, so their addresses stay the same from run to run and the
    // cache can skip sending them. The device reads the floats only at the array call.
    cache.vertexPointer.setAndApply(m_Vertices.data());
    cache.uvPointer.setAndApply(m_UVs.data());
    // Two floats make a vertex: three quads are 24 floats, so 12 vertices are drawn.
    tavGLDevice().drawArrays(GL_QUADS, 0, m_iCount / 2);
    tavGLDevice().disableClientState(GL_VERTEX_ARRAY);
    tavGLDevice().disableClientState(GL_TEXTURE_COORD_ARRAY);
    m_iCount = 0;
}

COGLPolygonData::COGLPolygonData(const std::vector<tavPolygonVertex>& vertices)
    : m_iCount(static_cast<tINT32>(vertices.size()))
{
    // Eight floats a vertex, in the order GL_T2F_N3F_V3F expects in draw. Vertex colours are not
    // stored, so the whole polygon takes the colour current when it is drawn.
    m_Array.reserve(vertices.size() * 8);
    for (const tavPolygonVertex& v : vertices)
        m_Array.insert(m_Array.end(), {v.u, v.v, v.nx, v.ny, v.nz, v.x, v.y, v.z});
}

void COGLPolygonData::draw(GLenum mode) const
{
    tavGLDevice().interleavedArrays(GL_T2F_N3F_V3F, 0, m_Array.data());
    tavGLDevice().drawArrays(mode, 0, m_iCount);
    // The interleaved call enabled three arrays and set their pointers
    // behind the cache: switch them off and let the cache send its own again.
    tavGLDevice().disableClientState(GL_NORMAL_ARRAY);
    tavGLDevice().disableClientState(GL_VERTEX_ARRAY);
    tavGLDevice().disableClientState(GL_TEXTURE_COORD_ARRAY);
    tavGLCache().vertexPointer.markDirty();
    tavGLCache().uvPointer.markDirty();
}

// The OpenGL engine's drawing operations.

void COpenGLEngine::preparePolygon(tavPrimitivePolygon& polygon)
{
    CTAVGraphicsEngine::preparePolygon(polygon);
    // The arrays are a copy, so vertices changed later are drawn only after the polygon is
    // prepared again.
    polygon.m_pPlatformData = new COGLPolygonData(polygon.m_Vertices);
}

// Leaves one matrix pushed on the model-view stack. Each caller must pop it on every path, with
// model-view still the current mode. The transform acts on the points before the matrix that was
// already there.
void COpenGLEngine::pushTransform(const tavMatrix43& transform)
{
    tFLOAT32 m44[16];
    m_MatrixMode.setAndApply(GL_MODELVIEW);
    tavGLDevice().pushMatrix();
    tavGLDevice().multMatrixf(tavMatrixToDevice(m44, transform));
}

// Uses the arrays from preparePolygon when there are any, in the engine's one colour. Missing
// data, or data of another type, fails the cast, and the vertices are then sent one by one, each
// with its own colour and with its coordinates mapped for the selected texture.
void COpenGLEngine::drawPolygonNow(const tavPrimitivePolygon& polygon, const tavMatrix43& transform)
{
    useRenderMode3D();
    CTAVTextureManager* textures = CTAVTextureManager::get();
    textures->bindTexture(polygon.m_pTexture);
    if (polygon.m_pTexture)
        tavGLEnable(GL_TEXTURE_2D);
    else
        tavGLDisable(GL_TEXTURE_2D);
    if (isTranslucent(polygon))
    {
        // Whatever drew before may have left blending off.
        tavGLEnable(GL_BLEND);
        tavGLCache().blendFunc.setAndApply(blendFactors());
    }
    pushTransform(transform);
    GLenum mode = getPrimitiveMode() == 1 ? GL_LINE_LOOP : GL_POLYGON;
    if (const COGLPolygonData* arrays = dynamic_cast<const COGLPolygonData*>(polygon.m_pPlatformData))
    {
        tavGLCache().color.setAndApply(m_Color.get());
        arrays->draw(mode);
        tavGLDevice().popMatrix();
        return;
    }
    tavGLDevice().begin(mode);
    for (const tavPolygonVertex& vertex : polygon.m_Vertices)
    {
        tavGLCache().color.setAndApply(vertex.color);
        tavPoint2f uv{vertex.u, vertex.v};
        textures->mapUVForSelected(uv);
        tavGLDevice().texCoord2f(uv.x, uv.y);
        tavGLDevice().vertex3f(vertex.x, vertex.y, vertex.z);
    }
    tavGLDevice().end();
    tavGLDevice().popMatrix();
}

void COpenGLEngine::drawCuboidNow(const tavPrimitiveCuboid& cuboid, const tavMatrix43& transform)
{
    useRenderMode3D();
    tavGLDisable(GL_LIGHTING);
    tavGLCache().texEnvMode.setAndApply(GL_MODULATE);
    // The faces take the transform from the matrix stack, once.
    pushMatrix(transform);
    const tavPoint3f& a = cuboid.m_Min;
    const tavPoint3f& b = cuboid.m_Max;
    // The faces lie at lowest y, lowest z, lowest x, highest y, highest z and highest x, and
    // m_Faces and the face colours are indexed in that order. With m_Min below m_Max, all six run
    // clockwise seen from outside in right-handed axes; keep that when editing, as culling goes by
    // it. The first corner listed gets the texture's left top.
    const tavPoint3f corners[tavPrimitiveCuboid::eNumFaces][4] = {
        {{a.x, a.y, a.z}, {a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, a.y, a.z}},
        {{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z}},
        {{a.x, a.y, a.z}, {a.x, b.y, a.z}, {a.x, b.y, b.z}, {a.x, a.y, b.z}},
        {{b.x, b.y, b.z}, {a.x, b.y, b.z}, {a.x, b.y, a.z}, {b.x, b.y, a.z}},
        {{b.x, b.y, b.z}, {b.x, a.y, b.z}, {a.x, a.y, b.z}, {a.x, b.y, b.z}},
        {{b.x, b.y, b.z}, {b.x, b.y, a.z}, {b.x, a.y, a.z}, {b.x, a.y, b.z}}};
    // Kept aside because setColor replaces the engine's colour: without it each face would be
    // multiplied by the colours of the faces before it.
    const tavColorRGBA current = m_Color.get();
    for (tINT32 face = 0; face < tavPrimitiveCuboid::eNumFaces; ++face)
    {
        const tavColorRGBA& own = cuboid.getFaceColor(face);
        // The face colour scales the current one, alpha included. Alpha 0.5 on both sides gives
        // 0.25, which drawFace3D then raises to 0.325.
        setColor(tavColorRGBA(current.r * own.r, current.g * own.g, current.b * own.b, current.a * own.a));
        // A face without a texture is drawn untextured, not with the last one.
        CTAVTextureManager::get()->bindTexture(cuboid.m_Faces[face].pTexture);
        drawQuad3D(corners[face][0], corners[face][1], corners[face][2], corners[face][3]);
    }
    setColor(current);
    popMatrix();
}

void COpenGLEngine::drawTexturedBox(CTAVTexture* const textures[6], const tavPoint3f& corner0,
                                    const tavPoint3f& corner1, const tavMatrix43& transform)
{
    tavGfxCuboid box(corner0, corner1);
    // The caller's six textures must follow the face order of the corner table in drawCuboidNow.
    for (tINT32 face = 0; face < tavPrimitiveCuboid::eNumFaces; ++face)
        box.m_Faces[face].pTexture = textures[face];
    drawCuboidNow(box, transform);
}

void COpenGLEngine::drawStrip(GLenum mode, CTAVTexture* texture, const std::vector<tavPolygonVertex>& vertices)
{
    useRenderMode3D();
    CTAVTextureManager::get()->bindTexture(texture);
    if (texture)
        tavGLEnable(GL_TEXTURE_2D);
    else
        tavGLDisable(GL_TEXTURE_2D);
    // The whole strip has one colour; the vertices' own colours and normals are not sent. No
    // transform is pushed either, so positions are taken in the model-view matrix as it stands.
    tavGLCache().color.setAndApply(m_Color.get());
    tavGLDevice().begin(mode);
    for (const tavPolygonVertex& vertex : vertices)
    {
        tavGLDevice().texCoord2f(vertex.u, vertex.v);
        tavGLDevice().vertex3f(vertex.x, vertex.y, vertex.z);
    }
    tavGLDevice().end();
}

void COpenGLEngine::drawTriangleStrip(CTAVTexture* texture, const std::vector<tavPolygonVertex>& vertices)
{
    drawStrip(GL_TRIANGLE_STRIP, texture, vertices);
}

void COpenGLEngine::drawQuadStrip(CTAVTexture* texture, const std::vector<tavPolygonVertex>& vtx)
{
    TAV_ASSERT((vtx.size() % 4) == 0);
    drawStrip(GL_QUAD_STRIP, texture, vtx);
}

void COpenGLEngine::drawSphereNow(const tavPrimitiveSphere& sphere, const tavMatrix43& transform)
{
    useRenderMode3D();
    pushTransform(transform);
    tavGLCache().color.setAndApply(m_Color.get());
    CTAVTexture* texture = CTAVTextureManager::get()->getSelectedTexture();
    CTAVOpenGLSurface* surface = texture ? dynamic_cast<CTAVOpenGLSurface*>(texture->getSurface()) : nullptr;
    tavOpenGLTexturePropertyQuadric* quadric = surface ? surface->getTextureProperty() : nullptr;
    if (quadric)
    {
        // Binding applies the quadric property, which switches on the texture generation that
        // drawSphere switches off again, so these two calls belong together.
        surface->bind();
        quadric->drawSphere(sphere.m_fRadius);
    }
    else
    {
        if (getPrimitiveMode() == 1)
            tavGLDevice().wireSphere(sphere.m_fRadius, 16, 16);
        else
            tavGLDevice().solidSphere(sphere.m_fRadius, 16, 16);
        // GLUT draws from arrays of its own, freed afterwards, and leaves the
        // device's pointers on them: the cache must send its own again.
        tavGLCache().vertexPointer.markDirty();
        tavGLCache().uvPointer.markDirty();
    }
    tavGLDevice().popMatrix();
}

void COpenGLEngine::drawLine3D(const tavPoint3f& p1, const tavPoint3f& p2)
{
    useRenderMode3D();
    m_MatrixMode.setAndApply(GL_MODELVIEW);
    // Nothing is multiplied in after the push: the line's points are taken in the current
    // model-view matrix, whereas drawFace3D also applies the top of the engine's matrix stack.
    tavGLDevice().pushMatrix();
    tavGLDisable(GL_TEXTURE_2D);
    tavGLCache().color.setAndApply(m_Color.get());
    tavGLDevice().begin(GL_LINES);
    tavGLDevice().vertex3f(p1.x, p1.y, p1.z);
    tavGLDevice().vertex3f(p2.x, p2.y, p2.z);
    tavGLDevice().end();
    tavGLDevice().popMatrix();
}

void COpenGLEngine::drawQuad3D(const tavPoint3f& p1, const tavPoint3f& p2, const tavPoint3f& p3, const tavPoint3f& p4)
{
    const tavPoint3f corners[4] = {p1, p2, p3, p4};
    drawFace3D(corners, 4);
}

void COpenGLEngine::drawTriangle3D(const tavPoint3f& p1, const tavPoint3f& p2, const tavPoint3f& p3)
{
    const tavPoint3f corners[3] = {p1, p2, p3};
    drawFace3D(corners, 3);
}

// Takes three or four corners, since the coordinate tables below hold four entries. The transform
// is the top of the engine's matrix stack, which is how drawCuboidNow hands its own over. It does
// not select the 3D mode itself.
void COpenGLEngine::drawFace3D(const tavPoint3f* corners, tINT32 count)
{
    tavColorRGBA colour = m_Color.get();
    // Translucent faces are drawn a little denser, up to opaque: alpha 0.5 becomes 0.65, and 0.8
    // would become 1.04 and is cut to 1. An alpha of exactly 1 is left as it is.
    if (colour.a != 1.0f)
        colour.a = std::min(colour.a * 1.3f, 1.0f);
    tavMatrix43 top;
    getMatrix(top);
    pushTransform(top);
    tavGLStateCache& cache = tavGLCache();
    cache.color.setAndApply(colour);
    tavGLDisable(GL_LIGHTING);
    // Translucent faces blend whether or not they are textured.
    tavGLEnable(GL_BLEND);
    cache.blendFunc.setAndApply(blendFactors());
    CTAVTextureManager* textures = CTAVTextureManager::get();
    CTAVTexture* texture = textures->getSelectedTexture();
    if (texture)
    {
        texture->bind();
        // Set after the bind, which puts the surface's own environment in place. Modulating lets
        // the face's colour and alpha act on the texture.
        cache.texEnvMode.setAndApply(GL_MODULATE);
        tavGLEnable(GL_TEXTURE_2D);
    }
    else
        tavGLDisable(GL_TEXTURE_2D);
    tavUVRect uv = textures->getUVRect();
    // A triangle uses the first three entries: left top, right top, right bottom.
    const tFLOAT32 us[4] = {uv.fLeft, uv.fRight, uv.fRight, uv.fLeft};
    const tFLOAT32 vs[4] = {uv.fTop, uv.fTop, uv.fBottom, uv.fBottom};
    tavGLDevice().begin(count == 4 ? GL_QUADS : GL_TRIANGLES);
    for (tINT32 i = 0; i < count; ++i)
    {
        tavGLDevice().texCoord2f(us[i], vs[i]);
        tavGLDevice().vertex3f(corners[i].x, corners[i].y, corners[i].z);
    }
    tavGLDevice().end();
    tavGLDevice().popMatrix();
}

void COpenGLEngine::applyOverlayMatrix()
{
    tavMatrix43 top;
    getMatrix(top);
    m_OverlayMatrix.assign(top);
    if (!m_OverlayMatrix.isDirty())
        return;
    // The gathered quads were given under the old matrix, which the device still holds here, so
    // they are drawn before the new one is loaded.
    m_pQuadBatch->flush();
    tFLOAT32 m44[16];
    m_MatrixMode.setAndApply(GL_MODELVIEW);
    tavGLDevice().loadMatrixf(tavMatrixToDevice(m44, top));
    m_OverlayMatrix.clearDirty();
}

void COpenGLEngine::applyClipRect()
{
    tavGLStateCache& cache = tavGLCache();
    cache.clipRect.assign(m_Viewport);
    // Every clear switches the scissor test off, so it is set again then too.
    if (!cache.clipRect.isDirty() && cache.capabilities[GL_SCISSOR_TEST])
        return;
    // Quads gathered so far belong to the old rectangle and must be drawn while it is still in
    // force.
    m_pQuadBatch->flush();
    cache.clipRect.clearDirty();
    tavGLEnable(GL_SCISSOR_TEST);
    tINT32 displayWidth = 0;
    tINT32 displayHeight = 0;
    getDisplaySize(displayWidth, displayHeight);
    // Off-screen parts of the record are cut before the unsigned scaling.
    auto scale = [](tINT32 value, tINT32 screen, tINT32 display) {
        tUINT32 v = static_cast<tUINT32>(std::max(value, 0));
        return display > 0 ? v * static_cast<tUINT32>(screen) / static_cast<tUINT32>(display) : v;
    };
    tUINT32 left = scale(m_Viewport.left, m_iScreenWidth, displayWidth);
    // A right edge left of the left edge gives an empty box instead of a negative width: 100 and
    // 50 give width 0.
    tUINT32 right = std::max(left, scale(m_Viewport.right, m_iScreenWidth, displayWidth));
    tUINT32 top = scale(m_Viewport.top, m_iScreenHeight, displayHeight);
    tUINT32 bottom = std::max(top, scale(m_Viewport.bottom, m_iScreenHeight, displayHeight));
    // The record counts y from the top, the scissor from the bottom. Unscaled in a window 480
    // high, top 20 and bottom 100 become a box from 380 to 460.
    tINT32 y = m_iScreenHeight - static_cast<tINT32>(bottom);
    tavRect box;
    box.left = static_cast<tINT32>(left);
    box.right = static_cast<tINT32>(right);
    box.bottom = y;
    box.top = y + static_cast<tINT32>(bottom - top);
    cache.scissor.setAndApply(box);
}

void COpenGLEngine::drawQuad2D(tFLOAT32 x1, tFLOAT32 y1, tFLOAT32 x2, tFLOAT32 y2, tFLOAT32 x3, tFLOAT32 y3,
                               tFLOAT32 x4, tFLOAT32 y4)
{
    useRenderMode2D();
    // This and the clip call may flush the batch, so both come before the new quad is added;
    // otherwise it would be drawn under the state of the quads before it.
    applyOverlayMatrix();
    applyClipRect();
    const tFLOAT32 corners[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
    CTAVTextureManager* textures = CTAVTextureManager::get();
    CTAVTexture* texture = textures->getSelectedTexture();
    if (texture)
    {
        tavQuadBatchKey key;
        key.pTexture = texture;
        key.color = m_Color.get();
        key.blendMode = m_iBlendMode;
        m_pQuadBatch->addQuad(key, corners, textures->getUVRect());
        // With this option at 0 each textured quad is drawn as soon as it is added.
        if (getOption("std.batch_quads") == 0)
            m_pQuadBatch->flush();
        return;
    }
    // Drawn at once, so what was gathered before goes first.
    m_pQuadBatch->flush();
    tavGLDisable(GL_TEXTURE_2D);
    tavGLDisable(GL_LIGHTING);
    tavGLDisable(GL_COLOR_MATERIAL);
    tavGLEnable(GL_BLEND);
    tavGLCache().blendFunc.setAndApply(blendFactors());
    tavGLCache().color.setAndApply(m_Color.get());
    tavGLDevice().begin(getPrimitiveMode() == 1 ? GL_LINE_LOOP : GL_POLYGON);
    for (tINT32 i = 0; i < 4; ++i)
        tavGLDevice().vertex3f(corners[2 * i], corners[2 * i + 1], 0.0f);
    tavGLDevice().end();
}

void COpenGLEngine::beginBlendedOverlay()
{
    useRenderMode2D();
    applyOverlayMatrix();
    // The matrix call flushes only when the matrix changed, so the batch is flushed here in any
    // case to keep the drawing order.
    m_pQuadBatch->flush();
    // Callers must end with tavGLPopAttrib. Only the enable switches come back then; the blend
    // factors and colour set below stay.
    tavGLPushAttrib(GL_ENABLE_BIT);
    tavGLEnable(GL_BLEND);
    tavGLCache().blendFunc.setAndApply(blendFactors());
    tavGLCache().color.setAndApply(m_Color.get());
}

void COpenGLEngine::drawLine2D(tINT32 x1, tINT32 y1, tINT32 x2, tINT32 y2)
{
    beginBlendedOverlay();
    tavGLDisable(GL_COLOR_MATERIAL);
    tavGLDisable(GL_LIGHTING);
    tavGLDisable(GL_TEXTURE_2D);
    tavGLDevice().begin(GL_LINES);
    tavGLDevice().vertex2f(static_cast<GLfloat>(x1), static_cast<GLfloat>(y1));
    tavGLDevice().vertex2f(static_cast<GLfloat>(x2), static_cast<GLfloat>(y2));
    tavGLDevice().end();
    tavGLPopAttrib();
}

void COpenGLEngine::drawPolygon2D(const std::vector<tavPoint2i>& points)
{
    beginBlendedOverlay();
    CTAVTextureManager::get()->bindTexture(CTAVTextureManager::get()->getSelectedTexture());
    tavGLDevice().begin(getPrimitiveMode() == 1 ? GL_LINE_LOOP : GL_POLYGON);
    for (const tavPoint2i& point : points)
        tavGLDevice().vertex2i(point.x, point.y);
    tavGLDevice().end();
    tavGLPopAttrib();
}

void COpenGLEngine::flushQuadBatch()
{
    // The gathered corners are 2D coordinates, so the 2D mode must be in force before they are
    // drawn, even when 3D drawing came last.
    useRenderMode2D();
    m_pQuadBatch->flush();
}
