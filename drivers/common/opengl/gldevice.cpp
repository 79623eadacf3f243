#include "drivers/common/opengl/gldevice.h"

#include <cstdarg>
#include <cstdio>

namespace
{
CTAVGLDevice s_OpenGL;
CTAVGLDevice* s_pDevice = &s_OpenGL;
} // namespace

CTAVGLDevice& tavGLDevice()
{
    return *s_pDevice;
}

void tavGLSetDevice(CTAVGLDevice* device)
{
    s_pDevice = device ? device : &s_OpenGL;
}

void CTAVGLDevice::enable(GLenum capability) { glEnable(capability); }
void CTAVGLDevice::disable(GLenum capability) { glDisable(capability); }
void CTAVGLDevice::bindTexture(GLuint name) { glBindTexture(GL_TEXTURE_2D, name); }
void CTAVGLDevice::blendFunc(GLenum source, GLenum destination) { glBlendFunc(source, destination); }
void CTAVGLDevice::color4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) { glColor4f(red, green, blue, alpha); }
void CTAVGLDevice::vertexPointer(const void* pointer) { glVertexPointer(2, GL_FLOAT, 0, pointer); }
void CTAVGLDevice::texCoordPointer(const void* pointer) { glTexCoordPointer(2, GL_FLOAT, 0, pointer); }
void CTAVGLDevice::scissor(GLint x, GLint y, GLsizei width, GLsizei height) { glScissor(x, y, width, height); }
void CTAVGLDevice::texEnvMode(GLint mode) { glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode); }
void CTAVGLDevice::shadeModel(GLenum model) { glShadeModel(model); }
void CTAVGLDevice::matrixMode(GLenum mode) { glMatrixMode(mode); }
void CTAVGLDevice::clearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) { glClearColor(red, green, blue, alpha); }
void CTAVGLDevice::clearDepth(GLdouble depth) { glClearDepth(depth); }
void CTAVGLDevice::clear(GLbitfield mask) { glClear(mask); }
void CTAVGLDevice::pushAttrib(GLbitfield mask) { glPushAttrib(mask); }
void CTAVGLDevice::popAttrib() { glPopAttrib(); }

void CTAVGLRecordingDevice::record(const char* format, ...)
{
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    m_Calls.push_back(text);
}

void CTAVGLRecordingDevice::enable(GLenum capability) { record("glEnable(%u)", capability); }
void CTAVGLRecordingDevice::disable(GLenum capability) { record("glDisable(%u)", capability); }
void CTAVGLRecordingDevice::bindTexture(GLuint name) { record("glBindTexture(%u)", name); }
void CTAVGLRecordingDevice::blendFunc(GLenum source, GLenum destination) { record("glBlendFunc(%u, %u)", source, destination); }
void CTAVGLRecordingDevice::color4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    record("glColor4f(%g, %g, %g, %g)", red, green, blue, alpha);
}
void CTAVGLRecordingDevice::vertexPointer(const void* pointer) { record("glVertexPointer(%p)", pointer); }
void CTAVGLRecordingDevice::texCoordPointer(const void* pointer) { record("glTexCoordPointer(%p)", pointer); }
void CTAVGLRecordingDevice::scissor(GLint x, GLint y, GLsizei width, GLsizei height)
{
    record("glScissor(%d, %d, %d, %d)", x, y, width, height);
}
void CTAVGLRecordingDevice::texEnvMode(GLint mode) { record("glTexEnvi(%d)", mode); }
void CTAVGLRecordingDevice::shadeModel(GLenum model) { record("glShadeModel(%u)", model); }
void CTAVGLRecordingDevice::matrixMode(GLenum mode) { record("glMatrixMode(%u)", mode); }
void CTAVGLRecordingDevice::clearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    record("glClearColor(%g, %g, %g, %g)", red, green, blue, alpha);
}
void CTAVGLRecordingDevice::clearDepth(GLdouble depth) { record("glClearDepth(%g)", depth); }
void CTAVGLRecordingDevice::clear(GLbitfield mask) { record("glClear(%u)", mask); }
void CTAVGLRecordingDevice::pushAttrib(GLbitfield mask) { record("glPushAttrib(%u)", mask); }
void CTAVGLRecordingDevice::popAttrib() { record("glPopAttrib()"); }
