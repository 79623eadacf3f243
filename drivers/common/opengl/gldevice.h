// The thin layer through which the render-state cache talks to OpenGL. The
// normal device calls OpenGL itself; tests install a recording device to see
// exactly which calls the cache makes, without a display.
#pragma once

#include "core/tavlib/types.h"

#include <GL/gl.h>

#include <string>
#include <vector>

class CTAVGLDevice
{
public:
    virtual ~CTAVGLDevice() {}
    virtual void enable(GLenum capability);
    virtual void disable(GLenum capability);
    virtual void bindTexture(GLuint name);
    virtual void blendFunc(GLenum source, GLenum destination);
    virtual void color4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
    // Two floats a vertex, tightly packed.
    virtual void vertexPointer(const void* pointer);
    virtual void texCoordPointer(const void* pointer);
    virtual void scissor(GLint x, GLint y, GLsizei width, GLsizei height);
    virtual void texEnvMode(GLint mode);
    virtual void shadeModel(GLenum model);
    virtual void matrixMode(GLenum mode);
    virtual void clearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
    virtual void clearDepth(GLdouble depth);
    virtual void clear(GLbitfield mask);
    virtual void pushAttrib(GLbitfield mask);
    virtual void popAttrib();
};

// Records every call as its text, e.g. "glScissor(10, 500, 100, 400)".
class CTAVGLRecordingDevice : public CTAVGLDevice
{
public:
    void enable(GLenum capability) override;
    void disable(GLenum capability) override;
    void bindTexture(GLuint name) override;
    void blendFunc(GLenum source, GLenum destination) override;
    void color4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) override;
    void vertexPointer(const void* pointer) override;
    void texCoordPointer(const void* pointer) override;
    void scissor(GLint x, GLint y, GLsizei width, GLsizei height) override;
    void texEnvMode(GLint mode) override;
    void shadeModel(GLenum model) override;
    void matrixMode(GLenum mode) override;
    void clearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) override;
    void clearDepth(GLdouble depth) override;
    void clear(GLbitfield mask) override;
    void pushAttrib(GLbitfield mask) override;
    void popAttrib() override;

    const std::vector<std::string>& calls() const { return m_Calls; }
    void forget() { m_Calls.clear(); }
    // Puts a text of the caller's own between the calls, to see where they fall.
    void mark(const std::string& text) { m_Calls.push_back(text); }

private:
    void record(const char* format, ...) __attribute__((format(printf, 2, 3)));

    std::vector<std::string> m_Calls;
};

// The device in use: OpenGL unless another was installed.
CTAVGLDevice& tavGLDevice();
// Null goes back to OpenGL. The caller keeps the device alive while installed.
void tavGLSetDevice(CTAVGLDevice* device);
