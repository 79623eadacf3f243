// The graphics engine on OpenGL 1.1 with GLU: the device's start state, the
// 2D screen and 3D camera projections, fog and lights per view, face
// culling, the frame's clears and read-back, and the drawing operations
// (oglprimitives). Device state goes through the render-state cache.
#pragma once

#include "drivers/common/opengl/oglprimitives.h"
#include "drivers/common/opengl/utils.h"
#include "graphics/graphics.h"

class COpenGLEngine : public CTAVGraphicsEngine
{
public:
    // The engine singleton when it is an OpenGL engine, else null.
    static COpenGLEngine* get();

    explicit COpenGLEngine(const tavGraphicsEngineParams& params);
    ~COpenGLEngine() override;

    void init() override;
    tINT32 getNumLights() const override { return 8; }
    void requestRedraw() override { m_iRedraw = 1; }
    // Sums the steps; once the sum reaches the game timer's minimum step a
    // redraw is due and the sum starts again from 0.
    void advanceFrameTimer(tFLOAT32 dt) override;
    void prepareFrame() override;
    // Clears the buffers the render options ask for; the clear colour and
    // depth reach the device only when they changed.
    void clear() override;
    void preDrawView() override;
    void drawView() override;

    // The next projection and overlay clip are set again.
    void setScreenSize(tINT32 width, tINT32 height) override;
    void setProjection2D() override;
    void setProjection3D() override;
    void setCullMode(tINT32 mode) override;
    // 0 the back buffer, 1 the first auxiliary buffer, others nothing.
    void setDrawBuffer(tINT32 which) override;
    void setColorMask(bool red, bool green, bool blue, bool alpha) override;
    // The frame's bottom-left corner of the texture's size (no more than the
    // window holds), turned the right way up, into the texture's pixels and
    // on to the device.
    void captureFrame(CTAVTexture* texture) override;
    void flushAlphaSorted() override;

    // Drawing (oglprimitives).
    void drawPolygonNow(const tavPrimitivePolygon& polygon, const tavMatrix43& transform) override;
    void drawCuboidNow(const tavPrimitiveCuboid& cuboid, const tavMatrix43& transform) override;
    void drawSphereNow(const tavPrimitiveSphere& sphere, const tavMatrix43& transform) override;
    void drawLine3D(const tavPoint3f& p1, const tavPoint3f& p2) override;
    void drawQuad3D(const tavPoint3f& p1, const tavPoint3f& p2, const tavPoint3f& p3, const tavPoint3f& p4) override;
    void drawTriangle3D(const tavPoint3f& p1, const tavPoint3f& p2, const tavPoint3f& p3) override;
    void drawLine2D(tINT32 x1, tINT32 y1, tINT32 x2, tINT32 y2) override;
    void drawQuad2D(tFLOAT32 x1, tFLOAT32 y1, tFLOAT32 x2, tFLOAT32 y2, tFLOAT32 x3, tFLOAT32 y3, tFLOAT32 x4,
                    tFLOAT32 y4) override;
    void drawPolygon2D(const std::vector<tavPoint2i>& points) override;
    void drawTriangleStrip(CTAVTexture* texture, const std::vector<tavPolygonVertex>& vertices) override;
    void drawQuadStrip(CTAVTexture* texture, const std::vector<tavPolygonVertex>& vtx) override;
    void drawTexturedBox(CTAVTexture* const textures[6], const tavPoint3f& corner0, const tavPoint3f& corner1,
                         const tavMatrix43& transform) override;
    void preparePolygon(tavPrimitivePolygon& polygon) override;
    void flushQuadBatch() override;

    // The device's start state.
    virtual void initRenderState();
    // The close handler's onClose when one is set, then release.
    virtual void closeDown();
    // Read the device matrices into the engine's.
    virtual void getModelViewMatrix();
    virtual void getProjectionMatrix();

    bool isRedrawDue() const { return m_iRedraw != 0; }
    void clearRedraw() { m_iRedraw = 0; }
    const CTAVCamera& getCurrentCamera() const { return m_CurrentCamera; }

protected:
    // The display surface's size, which 2D coordinates are given in.
    void getDisplaySize(tINT32& width, tINT32& height) const;
    const tavGLBlendFactors& blendFactors() const;
    // Loads the matrix-stack top as the device matrix when it changed.
    void applyOverlayMatrix();
    // Sets the scissor from the viewport record when it changed.
    void applyClipRect();
    void pushTransform(const tavMatrix43& transform);
    // Overlay lines and polygons: 2D, the overlay matrix, the batch drawn,
    // the enable group saved, blending on in the current colour.
    void beginBlendedOverlay();
    void drawFace3D(const tavPoint3f* corners, tINT32 count);
    void drawStrip(GLenum mode, CTAVTexture* texture, const std::vector<tavPolygonVertex>& vertices);
    void applyLights();
    void applyFog();

    tavMatrixState m_MatrixMode;
    tFLOAT32 m_ModelViewReadBack[16] = {};
    tFLOAT32 m_ProjectionReadBack[16] = {};
    CTAVCamera m_CurrentCamera;
    tINT32 m_iRedraw = 0;
    tavGLBlendFactors m_BlendTable[3];
    CTAVQuadBatch* m_pQuadBatch;
};
