/*
 * Keeps a copy of the OpenGL state in step with the device, so that requests for a capability
 * already in the wanted state cost no device call. Enabling and disabling go through one bit set,
 * and a push records that set together with the mask of saved groups. A pop takes back the bits
 * those groups cover and marks the other cached values dirty, so they are sent again on their next
 * request. This holds only while capabilities and attribute groups are changed through these
 * functions, not on the device directly.
 */
#include "drivers/common/opengl/utils.h"

#include "core/helpers/tavlog.h"

namespace
{
tavGLStateCache s_Cache;

struct tSavedAttributes
{
    GLbitfield mask;
    std::bitset<tavGLStateCache::kCapabilities> capabilities;
};
// Mirrors the device's own attribute stack: one entry for each push, taken off by the matching
// pop.
std::vector<tSavedAttributes> s_SavedAttributes;

// Capabilities that attribute groups other than the enable group also save.
struct tGroupCapability
{
    GLbitfield group;
    GLenum capability;
};
const tGroupCapability kGroupCapabilities[] = {
    {GL_COLOR_BUFFER_BIT, GL_ALPHA_TEST},    {GL_COLOR_BUFFER_BIT, GL_BLEND},
    {GL_COLOR_BUFFER_BIT, GL_DITHER},        {GL_COLOR_BUFFER_BIT, GL_COLOR_LOGIC_OP},
    {GL_DEPTH_BUFFER_BIT, GL_DEPTH_TEST},    {GL_FOG_BIT, GL_FOG},
    {GL_LIGHTING_BIT, GL_LIGHTING},          {GL_LIGHTING_BIT, GL_COLOR_MATERIAL},
    {GL_LIGHTING_BIT, GL_LIGHT0},            {GL_LIGHTING_BIT, GL_LIGHT1},
    {GL_LIGHTING_BIT, GL_LIGHT2},            {GL_LIGHTING_BIT, GL_LIGHT3},
    {GL_LIGHTING_BIT, GL_LIGHT4},            {GL_LIGHTING_BIT, GL_LIGHT5},
    {GL_LIGHTING_BIT, GL_LIGHT6},            {GL_LIGHTING_BIT, GL_LIGHT7},
    {GL_POLYGON_BIT, GL_CULL_FACE},          {GL_POLYGON_BIT, GL_POLYGON_SMOOTH},
    {GL_POLYGON_BIT, GL_POLYGON_STIPPLE},    {GL_POLYGON_BIT, GL_POLYGON_OFFSET_FILL},
    {GL_POLYGON_BIT, GL_POLYGON_OFFSET_LINE}, {GL_POLYGON_BIT, GL_POLYGON_OFFSET_POINT},
    {GL_LINE_BIT, GL_LINE_SMOOTH},           {GL_LINE_BIT, GL_LINE_STIPPLE},
    {GL_POINT_BIT, GL_POINT_SMOOTH},         {GL_SCISSOR_BIT, GL_SCISSOR_TEST},
    {GL_STENCIL_BUFFER_BIT, GL_STENCIL_TEST}, {GL_TEXTURE_BIT, GL_TEXTURE_1D},
    {GL_TEXTURE_BIT, GL_TEXTURE_2D},         {GL_TRANSFORM_BIT, GL_NORMALIZE},
};

void checkCapability(GLenum i)
{
    // The capability is used directly as an index into the bit set, so it must be below 32768.
    const GLenum T = tavGLStateCache::kCapabilities;
    TAV_ASSERT(i<T);
}

void restoreCapabilities(const tSavedAttributes& saved)
{
    // The enable group covers every capability, so the whole saved set comes back. Otherwise only
    // the bits listed for the saved groups do: with GL_DEPTH_BUFFER_BIT alone, GL_DEPTH_TEST is
    // restored and a GL_BLEND enabled since the push stays recorded as enabled.
    if (saved.mask & GL_ENABLE_BIT)
    {
        s_Cache.capabilities = saved.capabilities;
        return;
    }
    for (const tGroupCapability& entry : kGroupCapabilities)
    {
        if (saved.mask & entry.group)
            s_Cache.capabilities[entry.capability] = saved.capabilities[entry.capability];
    }
}

// The device took back its saved values; the next request resends them.
void markRestoredValues(GLbitfield mask)
{
    if (mask & GL_CURRENT_BIT)
        s_Cache.color.markDirty();
    if (mask & GL_COLOR_BUFFER_BIT)
        s_Cache.blendFunc.markDirty();
    if (mask & GL_SCISSOR_BIT)
    {
        s_Cache.scissor.markDirty();
        // The renderer derives the scissor from the clip rectangle, so both have to be sent again.
        s_Cache.clipRect.markDirty();
    }
    if (mask & GL_TEXTURE_BIT)
    {
        s_Cache.bindTexture.markDirty();
        s_Cache.texEnvMode.markDirty();
    }
    if (mask & GL_LIGHTING_BIT)
        s_Cache.shadeModel.markDirty();
    if (mask & GL_POLYGON_BIT)
        s_Cache.cullFace.markDirty();
}
} // namespace

void tavGLCullFaceState::apply()
{
    tavGLDisable(GL_CULL_FACE);
}

void tavGLStateCache::forget()
{
    bindTexture.forget();
    blendFunc.forget();
    color.forget();
    vertexPointer.forget();
    uvPointer.forget();
    scissor.forget();
    texEnvMode.forget();
    cullFace.forget();
    shadeModel.forget();
    projection.forget();
    clipRect.forget();
    capabilities.reset();
    // Saved entries describe the old context's attribute stack and must not be applied to a new
    // one.
    s_SavedAttributes.clear();
}

tavGLStateCache& tavGLCache()
{
    return s_Cache;
}

void tavGLEnable(GLenum capability)
{
    checkCapability(capability);
    if (s_Cache.capabilities[capability])
        return;
    tavGLDevice().enable(capability);
    s_Cache.capabilities[capability] = true;
}

void tavGLDisable(GLenum capability)
{
    checkCapability(capability);
    if (!s_Cache.capabilities[capability])
        return;
    tavGLDevice().disable(capability);
    s_Cache.capabilities[capability] = false;
}

void tavGLPushAttrib(GLbitfield mask)
{
    tavGLDevice().pushAttrib(mask);
    // The full set is stored whatever the mask is; the mask decides at the pop which bits are
    // used.
    s_SavedAttributes.push_back({mask, s_Cache.capabilities});
}

void tavGLPopAttrib()
{
    tavGLDevice().popAttrib();
    // Without a recorded push there is nothing to restore from, so the cache stays as it is.
    if (s_SavedAttributes.empty())
        return;
    // A copy, because pop_back destroys the entry that back refers to.
    const tSavedAttributes saved = s_SavedAttributes.back();
    s_SavedAttributes.pop_back();
    restoreCapabilities(saved);
    markRestoredValues(saved.mask);
}

void tavGLClear(GLbitfield mask)
{
    // The test stays off after the clear, so drawing that needs clipping must enable it again.
    tavGLDisable(GL_SCISSOR_TEST);
    tavGLDevice().clear(mask);
}
