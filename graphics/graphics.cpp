/*
 * Keeps the single engine instance and the graphics state that a renderer reads, and runs a frame
 * as begin, then the passes of each view, then end. Layout, screen size and view count together
 * give the view rectangles, which are recomputed by updateViews and not on each frame. Most
 * setters only record a value; the passes here count themselves and draw the registered objects,
 * while device work is left to virtual methods. init has to run before cameras, lights or views
 * are used, since it creates them.
 */
#include "graphics/graphics.h"

#include "core/tavlib/singleton.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/texture_manager.h"

#include <cstdlib>
#include <cstring>

namespace
{
const tFLOAT32 kMatrixTolerance = 0.0001f;
const tINT32 kViewCameras = 4;
const tINT32 kMostViews = 4;
// The layout table's first entry for each view count.
const tINT32 kFirstLayoutEntry[kMostViews + 1] = {0, 0, 1, 5, 11};

const tFLOAT32 kThird = 1.0f / 3.0f;
const tFLOAT32 kTwoThirds = 2.0f / 3.0f;
// Grouped by view count: entry 0 is the single view, 1 and 2 are side by side, 3 and 4 stacked, 5
// to 7 columns, 8 to 10 rows, 11 to 14 quarters. kFirstLayoutEntry and the alternate offset in
// updateViews depend on this order.
const tFLOAT32 kLayoutTable[15][4] = {
    {0, 0, 1, 1},
    {0, 0, 0.5f, 1}, {0.5f, 0, 0.5f, 1},
    {0, 0, 1, 0.5f}, {0, 0.5f, 1, 0.5f},
    {0, 0, kThird, 1}, {kThird, 0, kThird, 1}, {kTwoThirds, 0, kThird, 1},
    {0, 0, 1, kThird}, {0, kThird, 1, kThird}, {0, kTwoThirds, 1, kThird},
    {0, 0, 0.5f, 0.5f}, {0.5f, 0, 0.5f, 0.5f}, {0, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f},
};
} // namespace

// Floats are compared exactly here, unlike matrices; setFog normalises values before storing them,
// so equal settings end up with equal bits of state.
bool tavFogging::operator==(const tavFogging& other) const
{
    return enabled == other.enabled && linear == other.linear && red == other.red && green == other.green &&
           blue == other.blue && alpha == other.alpha && start == other.start && end == other.end &&
           density == other.density;
}

template <>
bool tavStateEqual<tavMatrix43>(const tavMatrix43& a, const tavMatrix43& b)
{
    for (tINT32 i = 0; i < 12; ++i)
    {
        if (tavAbs(a.m[i] - b.m[i]) >= kMatrixTolerance)
            return false;
    }
    return true;
}

// A new light is off, black, ambient and at the default point with range 20, so it has no effect
// on findLightsInRange until it is enabled.
CTAVLight::CTAVLight()
    : m_Enabled(0, true), m_Position(tavPoint3f(), true), m_Color(tavColorRGB(0.0f, 0.0f, 0.0f), true),
      m_Range(20.0f, true), m_Intensity(1.0f, true), m_Type(eAmbient, true)
{
}

void tavStateRenderMode::apply()
{
    if (m_Value == 1)
        m_Engine.setProjection3D();
    else
        m_Engine.setProjection2D();
}

CTAVGraphicsEngine* CTAVGraphicsEngine::s_pInstance = nullptr;

CTAVGraphicsEngine* CTAVGraphicsEngine::create(const tavGraphicsEngineParams& params, CTAVGraphicsEngine* instance)
{
    // A second call keeps the first engine and ignores both arguments, so an instance passed in
    // then is not adopted and stays with the caller.
    if (s_pInstance)
    {
        TAV_WARN_RECREATE("CTAVGraphicsEngine");
        return s_pInstance;
    }
    if (instance)
    {
        // An adopted instance is not initialised here; its creator has to call init.
        s_pInstance = instance;
        return s_pInstance;
    }
    s_pInstance = new CTAVGraphicsEngine(params);
    // The pointer is set before init runs, so code reached from init can call get without building
    // a second engine.
    s_pInstance->init();
    return s_pInstance;
}

CTAVGraphicsEngine* CTAVGraphicsEngine::get()
{
    if (!s_pInstance)
    {
        TAV_WARN_IMPLICIT_CREATE("CTAVGraphicsEngine");
        // The implicit engine gets the default parameters, a 640 by 640 screen among them, so
        // create has to come first when other values matter.
        create(tavGraphicsEngineParams());
    }
    return s_pInstance;
}

void CTAVGraphicsEngine::destroy()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

// At least one byte is allocated even for a zero or negative scratch size, while the allocator is
// told the size is 0. m_pScratch is declared before m_pScratchAllocator and so is initialised
// first, which the allocator's constructor argument needs.
CTAVGraphicsEngine::CTAVGraphicsEngine(const tavGraphicsEngineParams& params)
    : m_pScratch(static_cast<tUINT8*>(malloc(params.scratchSize > 0 ? params.scratchSize : 1))),
      m_pScratchAllocator(new CTAVMemoryAllocatorStack(m_pScratch, params.scratchSize > 0 ? params.scratchSize : 0,
                                                       tavDefaultMemoryAlignment)),
      m_pAlphaQueue(new CTAVAlphaSortQueue(params.translucentCapacity)),
      m_iScreenWidth(params.width), m_iScreenHeight(params.height),
      m_ClearColor(tavColorRGB(0.5f, 0.5f, 0.5f), true), m_PendingColorClear(tavColorRGB(0.0f, 0.0f, 0.0f), true),
      m_RenderMode(*this), m_iStatistics(params.statistics)
{
    // Until init copies the real table, every layout entry is the whole screen.
    for (auto& entry : m_Layout)
    {
        entry[0] = 0.0f;
        entry[1] = 0.0f;
        entry[2] = 1.0f;
        entry[3] = 1.0f;
    }
    m_RenderOptions.setInt("std.clear_zbuffer", 1);
    m_RenderOptions.setInt("std.clear_color", 1);
    m_RenderOptions.setInt("std.batch_quads", 0);
}

CTAVGraphicsEngine::~CTAVGraphicsEngine()
{
    for (CTAVLight* light : m_Lights)
        delete light;
    m_Lights.clear();
    delete m_pAlphaQueue;
    // The allocator works inside the scratch block, so it goes before the block is freed.
    delete m_pScratchAllocator;
    free(m_pScratch);
    m_Views.clear();
    m_ViewCamera.clear();
    m_MatrixStack.clear();
}

void CTAVGraphicsEngine::fillLayoutTable()
{
    for (tINT32 i = 0; i < 15; ++i)
        for (tINT32 k = 0; k < 4; ++k)
            m_Layout[i][k] = kLayoutTable[i][k];
}

// The table is filled before setViewLayout, because that call goes on to updateViews, which reads
// it. Cameras are reset to defaults on each call, but the lights are only topped up to
// getNumLights, so existing ones survive a repeated init.
void CTAVGraphicsEngine::init()
{
    CTAVEngine::init();
    fillLayoutTable();
    setViewLayout(1, 0);
    setViewportToDisplay();
    setBlendMode(0);
    m_ViewCamera.assign(kViewCameras, tavStateTemplate<CTAVCamera>(CTAVCamera(), true));
    while (static_cast<tINT32>(m_Lights.size()) < getNumLights())
        m_Lights.push_back(createLight());
    setPrimitiveMode(2);
    setFog(tavFogging());
    m_OverlayMatrix = tavMatrix43();
}

void CTAVGraphicsEngine::release()
{
    count("gfxengine_release");
    CTAVEngine::release();
}

void CTAVGraphicsEngine::update(tFLOAT32 dt)
{
    onUpdateStepA(dt);
    onUpdateStepB(dt);
    advanceFrameTimer(dt);
}

void CTAVGraphicsEngine::setTransform(const tavMatrix43& transform)
{
    if (m_MatrixStack.empty())
        m_MatrixStack.push_back(transform);
    else
        m_MatrixStack.back() = transform;
}

void CTAVGraphicsEngine::setOption(const char* name, tINT32 value)
{
    // A null name is stored under the empty name, and getOption maps it the same way.
    m_RenderOptions.setInt(name ? name : "", value);
}

tINT32 CTAVGraphicsEngine::getOption(const char* name) const
{
    return m_RenderOptions.getInt(name ? name : "", 0);
}

void CTAVGraphicsEngine::count(const char* name)
{
    if (m_iStatistics)
        m_Statistics.increment(name);
}

// After renderViews the current view equals the view count, one past the end, and is brought back
// to the last view here. With no views the result is -1, so callers test for an empty list first.
tINT32 CTAVGraphicsEngine::viewIndex() const
{
    tINT32 last = static_cast<tINT32>(m_Views.size()) - 1;
    return m_iCurrentView < last ? m_iCurrentView : last;
}

tINT32 CTAVGraphicsEngine::getViewWidth() const
{
    return m_Views.empty() ? 0 : m_Views[viewIndex()].get().width;
}

tINT32 CTAVGraphicsEngine::getViewHeight() const
{
    return m_Views.empty() ? 0 : m_Views[viewIndex()].get().height;
}

// Only stores the size; the view rectangles follow when updateViews or setViewLayout next runs.
void CTAVGraphicsEngine::setScreenSize(tINT32 width, tINT32 height)
{
    m_iScreenWidth = width;
    m_iScreenHeight = height;
}

// Uses m_Combined as last computed, so updateCombinedMatrix has to run after a matrix change. The
// matrix is read column by column, and out.z is left untouched.
tINT32 CTAVGraphicsEngine::projectToScreen(tavPoint3f& out, const tavPoint3f& point)
{
    if (m_Views.empty())
        return 0;
    const tavViewport& view = m_Views[viewIndex()].get();
    const tFLOAT32* m = m_Combined.m;
    tFLOAT32 x = m[0] * point.x + m[4] * point.y + m[8] * point.z + m[12];
    tFLOAT32 y = m[1] * point.x + m[5] * point.y + m[9] * point.z + m[13];
    tFLOAT32 w = m[3] * point.x + m[7] * point.y + m[11] * point.z + m[15];
    if (w == 0.0f)
        return 0;
    // Maps -1 to 1 onto the view's extent: with x / w = 0 in a view at x 0 and 640 wide, the
    // result is (0 + 1) * 640 * 0.5 = 320.
    out.x = (x / w + 1.0f) * view.width * 0.5f + view.x;
    out.y = (y / w + 1.0f) * view.height * 0.5f + view.y;
    return 1;
}

void CTAVGraphicsEngine::renderFrame()
{
    beginFrame();
    renderViews();
    endFrame();
}

void CTAVGraphicsEngine::beginFrame()
{
    resetFrame();
    prepareFrame();
    onBeginFrame();
}

// The counters and the scratch allocator start afresh here, so memory taken from that allocator is
// valid only until the next frame begins.
void CTAVGraphicsEngine::resetFrame()
{
    setCullMode(1);
    setViewportToDisplay();
    m_Statistics.reset();
    m_pScratchAllocator->clear();
}

void* CTAVGraphicsEngine::allocateScratch(tUINT32 size)
{
    return allocateFromDefault(size, tavDefaultMemoryAlignment, __FILE__, __LINE__);
}

void CTAVGraphicsEngine::renderViews()
{
    // The member itself is the loop counter, so getCurrentView, getViewWidth and getViewHeight
    // answer for the view being drawn.
    for (m_iCurrentView = 0; m_iCurrentView < getNumViews(); ++m_iCurrentView)
    {
        preDrawView();
        drawView();
        postDrawView();
    }
}

void CTAVGraphicsEngine::preDrawView()
{
    predrawObjectsInWorld();
}

void CTAVGraphicsEngine::drawView()
{
    drawSky();
    drawWorldSceneGraph();
    drawObjectsInWorld();
    drawOverlays();
    // Batches are flushed last so that what this view has batched is drawn before the next view
    // starts.
    flushBatches();
}

void CTAVGraphicsEngine::postDrawView()
{
    postdrawObjectsInWorld();
}

void CTAVGraphicsEngine::endFrame()
{
    onEndFrame();
    checkScratch();
    reportStatistics();
}

void CTAVGraphicsEngine::reportStatistics()
{
    // The switch is read from the shared configuration, not from the engine's own render options.
    // The counters only move when the engine was created with statistics on.
    if (CConfiguration::get()->getInt("stats", 0) != 0)
        m_Statistics.dump();
}

CTAVTexture* CTAVGraphicsEngine::captureToTexture(bool powerOfTwo)
{
    tUINT32 width = static_cast<tUINT32>(tavMax(m_iScreenWidth, 0));
    tUINT32 height = static_cast<tUINT32>(tavMax(m_iScreenHeight, 0));
    if (powerOfTwo)
    {
        // Takes the larger side for both: 640 by 480 becomes 1024 by 1024.
        width = tavNextPowerOfTwo(tavMax(width, height));
        height = width;
    }
    tavImageData image(tavImageData::eRGB);
    if (!image.allocate(width, height, tavImageData::eRGB))
        return nullptr;
    // What the frame does not cover (beyond the window) stays black.
    memset(image.pPixels, 0, static_cast<size_t>(image.iStride) * image.iHeight);
    CTAVTextureManager* textures = CTAVTextureManager::get();
    CTAVTexture* texture = textures->createTexture(&image, 0);
    // The default texture stands in for a failed surface; it is not ours to fill.
    if (!texture || texture == textures->getDefaultTexture())
        return nullptr;
    // Any regions from creation are replaced by a single one, so region 0 is the whole texture.
    texture->clearRegions();
    texture->addRegion(0, 0, width, height);
    captureFrame(texture);
    return texture;
}

// The count is clamped, so 0 gives 1 view and 7 gives 4. updateViews indexes kFirstLayoutEntry
// with it and relies on that range.
void CTAVGraphicsEngine::setViewLayout(tINT32 count, tINT32 alternate)
{
    // Only the layouts of the table exist.
    if (count < 1 || count > kMostViews)
    {
        TAV_LOG(eLogWarn, "%d views are not supported; using %d", count, tavClamp(count, 1, kMostViews));
        count = tavClamp(count, 1, kMostViews);
    }
    m_iNumViews = count;
    m_iAlternateLayout = alternate;
    updateViews();
}

void CTAVGraphicsEngine::updateViews()
{
    tINT32 first = kFirstLayoutEntry[m_iNumViews];
    // Only two and three views have an alternate, stored right after the normal set: for 3 views
    // the first entry moves from 5 to 8, turning columns into rows.
    if ((m_iNumViews == 2 || m_iNumViews == 3) && m_iAlternateLayout == 1)
        first += m_iNumViews;
    const tFLOAT32 width = static_cast<tFLOAT32>(m_iScreenWidth);
    const tFLOAT32 height = static_cast<tFLOAT32>(m_iScreenHeight);
    m_Views.clear();
    for (tINT32 i = 0; i < m_iNumViews; ++i)
    {
        const tFLOAT32* entry = m_Layout[first + i];
        tavViewport view;
        // Fractions of a pixel are cut off: the middle of three columns on a 640 wide screen
        // starts at 213 and is 213 wide.
        view.x = static_cast<tINT32>(entry[0] * width);
        view.y = static_cast<tINT32>(entry[1] * height);
        view.width = static_cast<tINT32>(entry[2] * width);
        view.height = static_cast<tINT32>(entry[3] * height);
        m_Views.push_back(tavStateTemplate<tavViewport>(view, true));
    }
}

void CTAVGraphicsEngine::clearFrameBuffer()
{
    count("framebuffer_clear");
    // Only records the colour as pending; the clear itself belongs to the renderer, and clear()
    // then drops the pending marks.
    m_PendingColorClear = m_ClearColor.get();
}

void CTAVGraphicsEngine::clearZBuffer()
{
    count("zbuffer_clear");
    m_PendingDepthClear = 1;
}

void CTAVGraphicsEngine::refreshZBuffer()
{
    count("zbuffer_refresh");
    // A refresh is a clear, so with statistics on it adds to both counters.
    clearZBuffer();
}

void CTAVGraphicsEngine::clear()
{
    m_PendingColorClear.clearDirty();
    m_PendingDepthClear.clearDirty();
}

void CTAVGraphicsEngine::setDisplaySurface(CTAVDrawSurface* surface)
{
    m_pDisplaySurface = surface;
    // A null surface leaves the screen size as it was, and getDisplaySurface falls back to the
    // manager's.
    if (surface)
        setScreenSize(surface->getWidth(), surface->getHeight());
}

CTAVDrawSurface* CTAVGraphicsEngine::getDisplaySurface() const
{
    if (m_pDisplaySurface)
        return m_pDisplaySurface;
    // Asked each time: the manager may go before the engine at shut-down.
    const CTAVDrawSurfaceManager* surfaces = CTAVDrawSurfaceManager::existing();
    return surfaces ? surfaces->getDisplaySurface() : nullptr;
}

void CTAVGraphicsEngine::setViewportToDisplay()
{
    // The overlay clip is in display-surface pixels, whatever the window's size.
    const CTAVDrawSurface* display = getDisplaySurface();
    if (display)
        setViewport(0, 0, display->getWidth(), display->getHeight());
    else
        setViewport(0, 0, m_iScreenWidth, m_iScreenHeight);
}

void CTAVGraphicsEngine::setViewportRect(const tavRect& rect)
{
    setViewport(rect.left, rect.top, rect.right, rect.bottom);
}

// The last two arguments are the right and bottom edges, not a width and height; the two agree
// only when left and top are 0.
void CTAVGraphicsEngine::setViewport(tINT32 left, tINT32 top, tINT32 right, tINT32 bottom)
{
    m_Viewport.left = left;
    m_Viewport.top = top;
    m_Viewport.right = right;
    m_Viewport.bottom = bottom;
}

void CTAVGraphicsEngine::setViewCamera(tUINT32 camera_view, const CTAVCamera& camera)
{
    // The list is empty until init and has four entries afterwards, so valid indices are 0 to 3.
    TAV_ASSERT(camera_view < m_ViewCamera.size());
    m_ViewCamera[camera_view] = camera;
}

void CTAVGraphicsEngine::setCameraLookAt(const tavPoint3f& eye, const tavPoint3f& target)
{
    // The camera is built anew, so view 0 also loses its own field of view, roll and depth range
    // and gets the defaults: 60 degrees, pi, 2 to 4000.
    setViewCamera(0, CTAVCamera(eye, target));
}

void CTAVGraphicsEngine::getViewCamera(tUINT32 camera_view, CTAVCamera& out) const
{
    TAV_ASSERT(camera_view < m_ViewCamera.size());
    out = m_ViewCamera[camera_view].get();
}

void CTAVGraphicsEngine::setModelViewMatrix(const tavMatrix44& matrix)
{
    m_ModelView = matrix;
    m_bCombinedOutOfDate = true;
}

void CTAVGraphicsEngine::setProjectionMatrix(const tavMatrix44& matrix)
{
    m_Projection = matrix;
    m_bCombinedOutOfDate = true;
}

// Computed on demand, so several matrix changes in a row cost one multiplication.
void CTAVGraphicsEngine::updateCombinedMatrix()
{
    if (!m_bCombinedOutOfDate)
        return;
    // Points are transformed by the model-view matrix first.
    m_ModelView.multiply(m_Combined, m_Projection);
    m_bCombinedOutOfDate = false;
}

CTAVLight* CTAVGraphicsEngine::getLight(tINT32 index)
{
    if (m_Lights.empty())
        return nullptr;
    // With the 16 lights made by init, index 20 gives light 15 and index -3 gives light 0.
    tINT32 last = tavMin(getNumLights(), static_cast<tINT32>(m_Lights.size())) - 1;
    return m_Lights[tavClamp(index, 0, last)];
}

void CTAVGraphicsEngine::removeAllLights()
{
    // The engine owns its lights.
    for (CTAVLight* light : m_Lights)
        delete light;
    m_Lights.clear();
}

tINT32 CTAVGraphicsEngine::findLightsInRange(const tavPoint3f& point)
{
    tINT32 found = 0;
    for (CTAVLight* light : m_Lights)
    {
        if (!light->m_Enabled.get())
            continue;
        const tavPoint3f& at = light->m_Position.get();
        tFLOAT32 dx = at.x - point.x;
        tFLOAT32 dy = at.y - point.y;
        tFLOAT32 dz = at.z - point.z;
        tFLOAT32 range = light->m_Range.get();
        // Squares are compared to avoid a square root, and the edge counts: at distance 20 with
        // range 20, 400 <= 400 holds.
        if (dx * dx + dy * dy + dz * dz <= range * range)
            ++found;
    }
    return found;
}

void CTAVGraphicsEngine::drawSky()
{
    count("drawsky");
}

void CTAVGraphicsEngine::drawWorldSceneGraph()
{
    count("drawworldscenegraph");
}

void CTAVGraphicsEngine::drawObjectsInWorld()
{
    count("drawobjectsinworld");
    // Walked by index: objects added while drawing are drawn too.
    for (size_t i = 0; i < m_ScenarioObjects.size(); ++i)
        if (m_ScenarioObjects[i])
            m_ScenarioObjects[i]->draw();
    // Scenario objects are finished by now, so one added by a persistent object's draw waits for
    // the next call.
    for (size_t i = 0; i < m_PersistentObjects.size(); ++i)
        if (m_PersistentObjects[i])
            m_PersistentObjects[i]->draw();
}

void CTAVGraphicsEngine::drawOverlays()
{
    count("drawoverlays");
}

void CTAVGraphicsEngine::predrawObjectsInWorld()
{
    count("predrawobjectsinworld");
    preDraw();
}

void CTAVGraphicsEngine::postdrawObjectsInWorld()
{
    count("postdrawobjectsinworld");
    postDraw();
}

// The order matters: the texture is selected first because a region is looked up in the selected
// texture. A material with a region but no texture flag therefore uses whichever texture was
// selected before. A null material changes nothing.
void CTAVGraphicsEngine::setMaterial(const tavGraphicsMaterial* pMaterial)
{
    if (!pMaterial)
        return;
    CTAVTextureManager* textures = CTAVTextureManager::get();
    if (pMaterial->flags & tavGraphicsMaterial::eValidTexture)
        textures->selectTexture(pMaterial->pTexture);
    if (pMaterial->flags & tavGraphicsMaterial::eValidUV)
    {
        TAV_ASSERT((pMaterial->flags & tavGraphicsMaterial::eValidRegion)==0 && "You can only specific one of UV or region, for a texture, not both");
        textures->setUVRect(pMaterial->UV);
    }
    if (pMaterial->flags & tavGraphicsMaterial::eValidRegion)
    {
        TAV_ASSERT((pMaterial->flags & tavGraphicsMaterial::eValidUV)==0 && "You can only specific one of UV or region, for a texture, not both");
        // A region the texture does not have (a bad design file) keeps the
        // whole picture rather than halting.
        tavUVRect uv;
        const CTAVTexture* selected = textures->getSelectedTexture();
        if (selected && pMaterial->iRegion >= 0 && static_cast<tUINT32>(pMaterial->iRegion) < selected->getNumRegions())
            uv = selected->getRegionUV(pMaterial->iRegion);
        textures->setUVRect(uv);
    }
    if (pMaterial->flags & tavGraphicsMaterial::eValidColor)
        setColor(pMaterial->Color);
}

void CTAVGraphicsEngine::getColorRGB(tavColorRGB& out) const
{
    const tavColorRGBA& colour = m_Color.get();
    out.r = colour.r;
    out.g = colour.g;
    out.b = colour.b;
}

void CTAVGraphicsEngine::setFog(const tavFogging& fog)
{
    tavFogging stored = fog;
    // Any non-zero value becomes 1, so settings of 1 and 2 compare equal. Enabled, start and end
    // are stored as given.
    stored.linear = fog.linear ? 1 : 0;
    stored.red = tavClampUnit(fog.red);
    stored.green = tavClampUnit(fog.green);
    stored.blue = tavClampUnit(fog.blue);
    stored.alpha = tavClampUnit(fog.alpha);
    stored.density = tavClampUnit(fog.density);
    m_Fog = stored;
}

void CTAVGraphicsEngine::getMatrix(tavMatrix43& out) const
{
    out = m_MatrixStack.empty() ? tavMatrix43() : m_MatrixStack.back();
}

tINT32 CTAVGraphicsEngine::popMatrix()
{
    // The depth is taken before the pop: with three matrices it returns 3 and leaves two, and an
    // empty stack returns 0 and stays empty.
    tINT32 depth = static_cast<tINT32>(m_MatrixStack.size());
    if (depth)
        m_MatrixStack.pop_back();
    return depth;
}
