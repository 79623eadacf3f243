// The render-state cache of the one OpenGL context: every piece of device
// state the renderer sets is mirrored here, and a device call is made only
// when the wanted value differs from what the device already holds. Nothing
// touches the device in a constructor.
#pragma once

#include "core/tavlib/mathutils.h"
#include "drivers/common/opengl/gldevice.h"
#include "graphics/gfx_colors.h"
#include "graphics/statetemplate.h"

#include <bitset>
#include <vector>

template <>
inline bool tavStateEqual<tavRect>(const tavRect& a, const tavRect& b)
{
    return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}

struct tavGLBlendFactors
{
    GLenum source;
    GLenum destination;
    bool operator==(const tavGLBlendFactors& other) const
    {
        return source == other.source && destination == other.destination;
    }
};

class tavGLBindTexState : public tavStateTemplate<GLuint>
{
public:
    void apply() override { tavGLDevice().bindTexture(m_Value); }
};

class tavGLBlendFuncState : public tavStateTemplate<tavGLBlendFactors>
{
public:
    tavGLBlendFuncState() : tavStateTemplate(tavGLBlendFactors{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}) {}
    void apply() override { tavGLDevice().blendFunc(m_Value.source, m_Value.destination); }
};

class tavGLColor : public tavStateTemplate<tavColorRGBA>
{
public:
    void apply() override { tavGLDevice().color4f(m_Value.r, m_Value.g, m_Value.b, m_Value.a); }
};

class tavGLStateVertexPtr : public tavStateTemplate<const void*>
{
public:
    void apply() override { tavGLDevice().vertexPointer(m_Value); }
};

class tavGLStateUVPtr : public tavStateTemplate<const void*>
{
public:
    void apply() override { tavGLDevice().texCoordPointer(m_Value); }
};

// The value (a, b, c, d) = (left, right, top, bottom) with top above bottom
// in device rows: the box at x = a, y = d, b - a wide and c - d high.
class tavGLStateScissor : public tavStateTemplate<tavRect>
{
public:
    void apply() override
    {
        tavGLDevice().scissor(m_Value.left, m_Value.bottom, m_Value.right - m_Value.left, m_Value.top - m_Value.bottom);
    }
};

class tavGLTexEnviMode : public tavStateTemplate<GLint>
{
public:
    void apply() override { tavGLDevice().texEnvMode(m_Value); }
};

// A change of the face to cull switches face culling off, through the
// capability set so the set keeps matching the device.
class tavGLCullFaceState : public tavStateTemplate<GLenum>
{
public:
    void apply() override;
};

class tavGLStateShade : public tavStateTemplate<GLenum>
{
public:
    void apply() override { tavGLDevice().shadeModel(m_Value); }
};

// The device matrix mode; each OpenGL engine keeps its own.
class tavMatrixState : public tavStateTemplate<GLenum>
{
public:
    void apply() override { tavGLDevice().matrixMode(m_Value); }
};

// The projection cache's values.
enum
{
    eProjection2D = 2,
    eProjection3D = 3
};

struct tavGLStateCache
{
    static const tUINT32 kCapabilities = 32768;

    tavGLBindTexState bindTexture;
    tavGLBlendFuncState blendFunc;
    tavGLColor color;
    tavGLStateVertexPtr vertexPointer;
    tavGLStateUVPtr uvPointer;
    tavGLStateScissor scissor;
    tavGLTexEnviMode texEnvMode;
    tavGLCullFaceState cullFace;
    tavGLStateShade shadeModel;
    // Which projection the device holds; the renderer sets it itself.
    tavStateTemplate<tUINT32> projection;
    // The overlay clip rectangle; the renderer sets the scissor from it.
    tavStateTemplate<tavRect> clipRect;
    // One bit per device capability, set while it is enabled.
    std::bitset<kCapabilities> capabilities;

    // Forgets everything, as for a new device context.
    void forget();
};

// The cache of the program's one device context.
tavGLStateCache& tavGLCache();

void tavGLEnable(GLenum capability);
void tavGLDisable(GLenum capability);

// Save and restore device attribute groups; the restore also restores what
// the cache knows of those groups, so the cache never drifts from the device.
void tavGLPushAttrib(GLbitfield mask);
void tavGLPopAttrib();

// Clears the given buffers of the whole window: the scissor test goes off
// first, since a clip left over from the last frame would limit the clear.
void tavGLClear(GLbitfield mask);
