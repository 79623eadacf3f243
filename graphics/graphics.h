// The graphics engine: the renderer-independent graphics state (screen,
// views and their cameras, lights, fog, the matrix stack, colour and modes,
// render options, statistics) and the frame's passes. Device work belongs to
// the renderer that derives from it.
#pragma once

#include "core/gamecode/engine.h"
#include "core/memory/allocbase.h"
#include "core/settings/configuration.h"
#include "graphics/gfx_colors.h"
#include "graphics/gfx_font.h"
#include "graphics/gfx_material.h"
#include "graphics/gfxcamera.h"
#include "graphics/overlays.h"
#include "graphics/statetemplate.h"

#include <vector>

struct tavGraphicsEngineParams
{
    // None gives "TAV - Engine".
    const char* title = nullptr;
    tINT32 width = 640;
    tINT32 height = 640;
    tINT32 scratchSize = 65536;
    tINT32 translucentCapacity = 128;
    tINT32 windowed = 1;
    tINT32 resizable = 0;
    // 1 = count the passes in the statistics counters.
    tINT32 statistics = 0;

    const char* getTitle() const { return title ? title : "TAV - Engine"; }
};

// Told when the window is to close.
class tavGraphicsEngineCallbackHandler
{
public:
    virtual ~tavGraphicsEngineCallbackHandler() {}
    virtual void onClose() = 0;
};

struct tavFogging
{
    tINT32 enabled = 0;
    // 0 exponential, 1 linear.
    tINT32 linear = 0;
    tFLOAT32 red = 0.5f;
    tFLOAT32 green = 0.5f;
    tFLOAT32 blue = 0.5f;
    tFLOAT32 alpha = 0.7f;
    tFLOAT32 start = 0.0f;
    tFLOAT32 end = 10.0f;
    tFLOAT32 density = 0.1f;

    bool operator==(const tavFogging& other) const;
};

// A view's rectangle in pixels.
struct tavViewport
{
    tINT32 x = 0;
    tINT32 y = 0;
    tINT32 width = 0;
    tINT32 height = 0;

    bool operator==(const tavViewport& other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

typedef tINT32 tPrimitiveMode;

// Matrices are the same when every entry is within 0.0001.
template <>
bool tavStateEqual<tavMatrix43>(const tavMatrix43& a, const tavMatrix43& b);

// Every member starts dirty, so a new light reaches the device.
class CTAVLight
{
public:
    enum tType
    {
        // Its colour is the device's ambient colour; other types only place the light.
        eAmbient = 0
    };

    CTAVLight();
    virtual ~CTAVLight() {}

    tavStateTemplate<tINT32> m_Enabled;
    tavStateTemplate<tavPoint3f> m_Position;
    tavStateTemplate<tavColorRGB> m_Color;
    tavStateTemplate<tFLOAT32> m_Range;
    // Kept for the light's owners; the engine does not read it.
    tavStateTemplate<tFLOAT32> m_Intensity;
    tavStateTemplate<tINT32> m_Type;
};

class CTAVGraphicsEngine;

// A sprite in the scene: four corners given as offsets from its centre as
// the camera sees them (x to the right, y up), turned about the centre by
// an angle in the view's plane, so that it always faces the camera. The
// corners are top left, top right, bottom right, bottom left, and take the
// texture rectangle's corners in that order.
struct tavSprite3D
{
    tavPoint3f centre;
    tavPoint2f corners[4];
    // Radians, counter-clockwise as seen.
    tFLOAT32 fAngle = 0.0f;
    CTAVTexture* pTexture = nullptr;
    tavUVRect UV;
};

// The projection the next drawing needs: 1 the 3D camera projection, any
// other value the 2D screen projection.
class tavStateRenderMode : public tavStateTemplate<tINT32>
{
public:
    explicit tavStateRenderMode(CTAVGraphicsEngine& engine) : m_Engine(engine) {}
    void apply() override;

private:
    CTAVGraphicsEngine& m_Engine;
};

class CTAVGraphicsEngine : public CTAVEngine
{
public:
    // An existing engine is kept (with a warning). A given instance becomes
    // the engine as it is; without one an engine is built and initialised.
    static CTAVGraphicsEngine* create(const tavGraphicsEngineParams& params, CTAVGraphicsEngine* instance = nullptr);
    static CTAVGraphicsEngine* get();
    static void destroy();
    // The engine, or null; never creates one.
    static CTAVGraphicsEngine* existing() { return s_pInstance; }

    ~CTAVGraphicsEngine() override;

    void init() override;
    void release() override;
    // Step A, step B, then the frame timer.
    void update(tFLOAT32 dt) override;
    // Replaces the top of the matrix stack, or pushes onto an empty one.
    void setTransform(const tavMatrix43& transform) override;

    // Cursor and options.
    virtual void showCursor(tINT32 show) {}
    virtual void hideCursor() {}
    virtual void setOption(const char* name, tINT32 value);
    virtual void setCallbackHandler(tavGraphicsEngineCallbackHandler* handler) { m_pCallbackHandler = handler; }

    // Projections and sizes.
    virtual void setProjection2D() {}
    virtual void setProjection3D() {}
    virtual tINT32 getScreenWidth() const { return m_iScreenWidth; }
    virtual tINT32 getScreenHeight() const { return m_iScreenHeight; }
    // Of the current view, or the last one outside a frame.
    virtual tINT32 getViewWidth() const;
    virtual tINT32 getViewHeight() const;

    // Display. Takes the screen size from the surface; the engine does not
    // own it.
    virtual void setDisplaySurface(CTAVDrawSurface* surface);
    // The surface given to setDisplaySurface, else the draw-surface
    // manager's display surface (the one the set-up makes), else null.
    virtual CTAVDrawSurface* getDisplaySurface() const;
    virtual void setTag(tINT32 tag) { m_iTag = tag; }
    virtual tINT32 getTag() const { return m_iTag; }
    virtual void setScreenSize(tINT32 width, tINT32 height);
    virtual void setClearColor(const tavColorRGB& colour) { m_ClearColor = colour; }
    // Window position of a point through the combined matrix, y counted
    // upwards; 0 when the point maps to w = 0.
    virtual tINT32 projectToScreen(tavPoint3f& out, const tavPoint3f& point);

    // The frame.
    virtual void renderFrame();
    virtual void requestRedraw() {}
    virtual void beginFrame();
    virtual void renderViews();
    virtual void endFrame();
    virtual void resetFrame();
    virtual void prepareFrame() {}
    virtual void onBeginFrame() {}
    virtual void preDrawView();
    virtual void drawView();
    virtual void postDrawView();
    virtual void onEndFrame() {}
    // The stack allocator keeps nothing to check: always true.
    virtual bool checkScratch() { return true; }
    virtual void reportStatistics();
    virtual void present() {}

    // Views: one to four.
    virtual void setViewLayout(tINT32 count, tINT32 alternate);
    virtual tINT32 getNumViews() const { return m_iNumViews; }
    virtual void updateViews();

    // Buffers.
    virtual void clearFrameBuffer();
    virtual void clearZBuffer();
    virtual void refreshZBuffer();
    // The pending clears are done with.
    virtual void clear();
    virtual void setDrawBuffer(tINT32 which) {}
    virtual void setColorMask(bool red, bool green, bool blue, bool alpha) {}

    // Viewport and modes.
    virtual tINT32 getCurrentView() const { return m_iCurrentView; }
    // From the default allocator, with the default alignment.
    virtual void* allocateScratch(tUINT32 size);
    // The whole display surface, or the screen without one.
    virtual void setViewportToDisplay();
    virtual void setViewportRect(const tavRect& rect);
    virtual void setViewport(tINT32 left, tINT32 top, tINT32 right, tINT32 bottom);
    virtual void getViewport(tavRect& out) const { out = m_Viewport; }
    virtual void setCullMode(tINT32 mode) { m_iCullMode = mode; }
    virtual tINT32 getCullMode() const { return m_iCullMode; }
    virtual void setBlendMode(tINT32 index) { m_iBlendMode = index; }
    virtual tINT32 getBlendMode() const { return m_iBlendMode; }

    // Update steps.
    virtual void onUpdateStepA(tFLOAT32 dt) {}
    virtual void onUpdateStepB(tFLOAT32 dt) {}
    virtual void advanceFrameTimer(tFLOAT32 dt) {}

    // Cameras: one per view, four in all.
    virtual void setViewCamera(tUINT32 camera_view, const CTAVCamera& camera);
    virtual void setCamera(const CTAVCamera& camera) { setViewCamera(0, camera); }
    virtual void setCameraLookAt(const tavPoint3f& eye, const tavPoint3f& target);
    virtual void getViewCamera(tUINT32 camera_view, CTAVCamera& out) const;
    virtual void getCamera(CTAVCamera& out) const { getViewCamera(0, out); }

    // Matrices as the device holds them.
    virtual void setModelViewMatrix(const tavMatrix44& matrix);
    virtual void setProjectionMatrix(const tavMatrix44& matrix);
    virtual void updateCombinedMatrix();

    // Lights; indices are clamped, and null comes back only without lights.
    virtual CTAVLight* getLight(tINT32 index);
    virtual void removeAllLights();
    virtual tINT32 getNumLights() const { return 16; }
    virtual tINT32 findLightsInRange(const tavPoint3f& point);
    virtual CTAVLight* createLight() { return new CTAVLight(); }

    // The passes of a view.
    virtual void drawSky();
    virtual void drawWorldSceneGraph();
    virtual void drawObjectsInWorld();
    virtual void drawOverlays();
    virtual void predrawObjectsInWorld();
    virtual void postdrawObjectsInWorld();

    // Primitives. Each switches to the 3D projection; one that is not
    // opaque is queued and drawn after the view's opaque drawing, far first.
    virtual void drawPolygon(const tavPrimitivePolygon& polygon, const tavMatrix43& transform);
    virtual void drawPolygons(const std::vector<tavPrimitivePolygon*>& polygons, const tavMatrix43& transform);
    // Selects the polygon's texture; the renderer draws.
    virtual void drawPolygonNow(const tavPrimitivePolygon& polygon, const tavMatrix43& transform);
    // Draws at once whatever its translucency.
    virtual void drawPolygonDirect(const tavPrimitivePolygon& polygon, const tavMatrix43& transform);
    virtual void drawCuboidNow(const tavPrimitiveCuboid& cuboid, const tavMatrix43& transform) { useRenderMode3D(); }
    virtual void drawSphereNow(const tavPrimitiveSphere& sphere, const tavMatrix43& transform) { useRenderMode3D(); }
    virtual void drawCuboid(const tavPrimitiveCuboid& cuboid, const tavMatrix43& transform);
    virtual void drawSphere(const tavPrimitiveSphere& sphere, const tavMatrix43& transform);
    // The six textures on faces 0 to 5, white and with the whole picture each.
    virtual void drawTexturedCuboid(CTAVTexture* const textures[6], tINT32 argument, const tavPoint3f& corner0,
                                    const tavPoint3f& corner1);
    virtual void drawLine3D(const tavPoint3f& p1, const tavPoint3f& p2) { useRenderMode3D(); }
    virtual void drawQuad3D(const tavPoint3f& p1, const tavPoint3f& p2, const tavPoint3f& p3, const tavPoint3f& p4) {}
    virtual void drawTriangle3D(const tavPoint3f& p1, const tavPoint3f& p2, const tavPoint3f& p3) {}
    // Strips of textured vertices, drawn at once; quad strips take whole quads.
    virtual void drawTriangleStrip(CTAVTexture* texture, const std::vector<tavPolygonVertex>& vertices)
    {
        useRenderMode3D();
    }
    virtual void drawQuadStrip(CTAVTexture* texture, const std::vector<tavPolygonVertex>& vertices)
    {
        useRenderMode3D();
    }
    // A box with its own texture on each face, drawn at once.
    virtual void drawTexturedBox(CTAVTexture* const textures[6], const tavPoint3f& corner0, const tavPoint3f& corner1,
                                 const tavMatrix43& transform)
    {
        useRenderMode3D();
    }
    // Sprites facing the camera of the current model-view matrix, drawn
    // with drawPolygon in the current colour; a frame is a region of the
    // sprite's texture (one it does not have draws the sprite's rectangle).
    virtual void drawSprite3D(const tavSprite3D& sprite);
    virtual void drawSpriteFrame(const tavSprite3D& sprite, tUINT32 frame);
    // Device arrays for drawing the polygon; here it only drops any it had.
    virtual void preparePolygon(tavPrimitivePolygon& polygon);
    virtual void preparePolygons(const std::vector<tavPrimitivePolygon*>& polygons);
    // The current colour is not opaque, or the polygon's texture has alpha.
    virtual bool isTranslucent(const tavPrimitivePolygon& polygon) const;
    virtual bool textureHasAlpha(const CTAVTexture* texture) const;

    // Overlays, in display-surface pixels; each switches to the 2D projection.
    virtual void drawLineBetween(const tavPoint2i& p1, const tavPoint2i& p2) { drawLine2D(p1.x, p1.y, p2.x, p2.y); }
    virtual void drawLine2D(tINT32 x1, tINT32 y1, tINT32 x2, tINT32 y2) { useRenderMode2D(); }
    virtual void drawQuad2DInt(tINT32 x1, tINT32 y1, tINT32 x2, tINT32 y2, tINT32 x3, tINT32 y3, tINT32 x4, tINT32 y4);
    virtual void drawQuad2D(tFLOAT32 x1, tFLOAT32 y1, tFLOAT32 x2, tFLOAT32 y2, tFLOAT32 x3, tFLOAT32 y3, tFLOAT32 x4,
                            tFLOAT32 y4)
    {
        useRenderMode2D();
    }
    virtual void drawSquare2D(const tavPoint2i& centre, tINT32 size);
    virtual void drawRect2D(const tavPoint2i& p1, const tavPoint2i& p2);
    virtual void drawPolygon2D(const std::vector<tavPoint2i>& points) { useRenderMode2D(); }
    // Deprecated: text through the current font on the display surface.
    virtual void drawText2D(const char* text, tINT32 x, tINT32 y, const tavFontTextOptions& options);
    virtual void drawText2DDefault(const char* text, tINT32 x, tINT32 y);

    // Queues and batches.
    virtual void flushAll() { flushBatches(); }
    virtual void queueAlphaCuboid(const tavPrimitiveCuboid& cuboid, const tavMatrix43& transform);
    virtual void queueAlphaSphere(const tavPrimitiveSphere& sphere, const tavMatrix43& transform);
    virtual void queueAlphaPolygon(const tavPrimitivePolygon& polygon, const tavMatrix43& transform);
    // The queue takes the entry over.
    virtual void queueAlphaEntry(CTAVAlphaSortData* entry) { m_pAlphaQueue->add(entry); }
    // Draws the queue far to near with the 3D projection and view 0's eye.
    virtual void flushAlphaSorted();
    virtual void flushBatches()
    {
        flushQuadBatch();
        flushOtherBatches();
    }
    virtual void flushQuadBatch() { useRenderMode2D(); }
    virtual void flushOtherBatches() {}
    // A new texture of the screen's size, or with the flag a square of the
    // next power of two of the larger side, holding the frame; null when
    // no texture could be made. The caller owns it.
    virtual CTAVTexture* captureToTexture(bool powerOfTwo);
    // Reads the frame into the texture's pixels; nothing here but the batches.
    virtual void captureFrame(CTAVTexture* texture) { flushBatches(); }

    // Colour, material and modes. The material's texture is selected, its
    // rectangle or region becomes the texture rectangle, and its colour the
    // current colour, each when its flag says so.
    virtual void setMaterial(const tavGraphicsMaterial* pMaterial);
    virtual void applyMaterial(const tavGraphicsMaterial* pMaterial) { setMaterial(pMaterial); }
    virtual bool isTranslucentColor(const tavColorRGBA& colour) const { return colour.a != 1.0f; }
    virtual void setColor(const tavColorRGBA& colour) { m_Color = colour; }
    virtual void setColorRGB(const tavColorRGB& colour) { m_Color = tavColorRGBA(colour); }
    virtual void getColor(tavColorRGBA& out) const { out = m_Color.get(); }
    virtual void getColorRGB(tavColorRGB& out) const;
    virtual void setPrimitiveMode(tPrimitiveMode mode) { m_PrimitiveMode = mode; }
    virtual tPrimitiveMode getPrimitiveMode() const { return m_PrimitiveMode.get(); }

    // Fog and the matrix stack.
    virtual void setFog(const tavFogging& fog);
    virtual void getFog(tavFogging& out) const { out = m_Fog.get(); }
    virtual void clearMatrixStack() { m_MatrixStack.clear(); }
    // The top, or the identity on an empty stack.
    virtual void getMatrix(tavMatrix43& out) const;
    virtual void pushMatrix(const tavMatrix43& matrix) { m_MatrixStack.push_back(matrix); }
    // The depth before the call.
    virtual tINT32 popMatrix();

    tINT32 getOption(const char* name) const;
    const CTAVAlphaSortQueue& getAlphaQueue() const { return *m_pAlphaQueue; }
    CStatisticsOptions& getStatistics() { return m_Statistics; }
    CTAVMemoryAllocatorStack& getScratchAllocator() { return *m_pScratchAllocator; }
    const tavViewport& getViewRect(tUINT32 view) const { return m_Views[view].get(); }
    const tavMatrix44& getCombinedMatrix() const { return m_Combined; }
    tavGraphicsEngineCallbackHandler* getCallbackHandler() const { return m_pCallbackHandler; }

protected:
    explicit CTAVGraphicsEngine(const tavGraphicsEngineParams& params);

    // The render-mode state asks for the projection the drawing needs.
    void useRenderMode3D() { m_RenderMode.setAndApply(1); }
    void useRenderMode2D() { m_RenderMode.setAndApply(2); }

    // Adds 1 to the named counter while statistics are on.
    void count(const char* name);
    // The view being drawn, or the last one outside a frame.
    tINT32 viewIndex() const;

    tavGraphicsEngineCallbackHandler* m_pCallbackHandler = nullptr;
    tUINT8* m_pScratch;
    // Over the scratch block, cleared at every frame start.
    CTAVMemoryAllocatorStack* m_pScratchAllocator;
    CTAVAlphaSortQueue* m_pAlphaQueue;
    CTAVDrawSurface* m_pDisplaySurface = nullptr;
    tINT32 m_iTag = 0;
    tINT32 m_iScreenWidth;
    tINT32 m_iScreenHeight;
    // The overlay clip, as last given to setViewport.
    tavRect m_Viewport;
    tINT32 m_iCullMode = 0;
    tINT32 m_iBlendMode = 0;
    tINT32 m_iCurrentView = 0;
    tavMatrix44 m_ModelView;
    tavMatrix44 m_Projection;
    tavMatrix44 m_Combined;
    bool m_bCombinedOutOfDate = false;
    std::vector<tavStateTemplate<tavViewport>> m_Views;
    std::vector<tavStateTemplate<CTAVCamera>> m_ViewCamera;
    std::vector<tavMatrix43> m_MatrixStack;

    tavStateTemplate<tavColorRGB> m_ClearColor;
    tavStateTemplate<tINT32> m_PendingDepthClear;
    tavStateTemplate<tavColorRGB> m_PendingColorClear;
    tavStateTemplate<tavMatrix43> m_OverlayMatrix;
    tavStateTemplate<tPrimitiveMode> m_PrimitiveMode;
    tavStateTemplate<tavColorRGBA> m_Color;
    tavStateTemplate<tavFogging> m_Fog;
    tavStateRenderMode m_RenderMode;
    std::vector<CTAVLight*> m_Lights;

    CStatisticsOptions m_Statistics;
    CConfiguration m_RenderOptions;
    // Normalised x, y, width, height of each view of each layout.
    tFLOAT32 m_Layout[15][4];
    tINT32 m_iNumViews = 0;
    tINT32 m_iAlternateLayout = 0;
    tINT32 m_iStatistics;

private:
    void fillLayoutTable();

    static CTAVGraphicsEngine* s_pInstance;
};
