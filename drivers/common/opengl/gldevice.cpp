/*
 * Puts the program's OpenGL, GLU and freeglut calls behind one replaceable object. CTAVGLDevice
 * passes each call straight to the library, while CTAVGLRecordingDevice, built on it, writes the
 * drawing and state calls as lines of text into m_Calls, in the order they came. Callers fetch the
 * current device with tavGLDevice, and tavGLSetDevice swaps it. With the recorder in place,
 * drawing code can run without a window and its calls can be compared as text; queries then give
 * fixed answers or leave their output alone.
 */
#include "drivers/common/opengl/gldevice.h"

#include <GL/freeglut.h>

#include <cstdarg>
#include <cstdio>

namespace
{
CTAVGLDevice s_OpenGL;
// Never null: it starts at the built-in device, and tavGLSetDevice falls back to that one.
CTAVGLDevice* s_pDevice = &s_OpenGL;
} // namespace

// Fetch the device afresh for each use; a reference kept across tavGLSetDevice still points to the
// earlier device.
CTAVGLDevice& tavGLDevice()
{
    return *s_pDevice;
}

// Only the pointer is kept, so the caller still owns the device and must keep it alive until
// another is set. Null brings back the built-in OpenGL device, which is how to undo a swap before
// the replacement is destroyed.
void tavGLSetDevice(CTAVGLDevice* device)
{
    s_pDevice = device ? device : &s_OpenGL;
}

// The forwarding methods keep no copy of the state, so a repeated call reaches OpenGL again. They
// need a current context on the calling thread.
void CTAVGLDevice::enable(GLenum capability) { glEnable(capability); }
void CTAVGLDevice::disable(GLenum capability) { glDisable(capability); }
// The target is fixed to GL_TEXTURE_2D here and in the texParameter, texImage2D and build2DMipmaps
// methods, so those act on the texture bound last by this call.
void CTAVGLDevice::bindTexture(GLuint name) { glBindTexture(GL_TEXTURE_2D, name); }
void CTAVGLDevice::blendFunc(GLenum source, GLenum destination) { glBlendFunc(source, destination); }
void CTAVGLDevice::color4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    glColor4f(red, green, blue, alpha);
}
// Fixed layout of two packed floats per vertex, 8 bytes apart. OpenGL reads client memory only
// when drawArrays runs, so the array must stay valid until then; the same holds for
// texCoordPointer.
void CTAVGLDevice::vertexPointer(const void* pointer) { glVertexPointer(2, GL_FLOAT, 0, pointer); }
void CTAVGLDevice::texCoordPointer(const void* pointer) { glTexCoordPointer(2, GL_FLOAT, 0, pointer); }
void CTAVGLDevice::scissor(GLint x, GLint y, GLsizei width, GLsizei height) { glScissor(x, y, width, height); }
void CTAVGLDevice::texEnvMode(GLint mode) { glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode); }
void CTAVGLDevice::shadeModel(GLenum model) { glShadeModel(model); }
void CTAVGLDevice::matrixMode(GLenum mode) { glMatrixMode(mode); }
void CTAVGLDevice::clearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    glClearColor(red, green, blue, alpha);
}
void CTAVGLDevice::clearDepth(GLdouble depth) { glClearDepth(depth); }
void CTAVGLDevice::clear(GLbitfield mask) { glClear(mask); }
// Each push needs its popAttrib, since the attribute stack has a small fixed depth and an
// unmatched push leaks state into later drawing.
void CTAVGLDevice::pushAttrib(GLbitfield mask) { glPushAttrib(mask); }
void CTAVGLDevice::popAttrib() { glPopAttrib(); }

void CTAVGLDevice::enableClientState(GLenum array) { glEnableClientState(array); }
void CTAVGLDevice::disableClientState(GLenum array) { glDisableClientState(array); }
// This also switches client arrays on and off to suit the format, and so replaces what
// enableClientState, vertexPointer and texCoordPointer had set up.
void CTAVGLDevice::interleavedArrays(GLenum format, GLsizei stride, const void* pointer)
{
    glInterleavedArrays(format, stride, pointer);
}
void CTAVGLDevice::drawArrays(GLenum mode, GLint first, GLsizei count) { glDrawArrays(mode, first, count); }
// Up to the matching end only per-vertex calls such as vertex, texCoord and color are allowed;
// state changes and getError belong outside the pair.
void CTAVGLDevice::begin(GLenum mode) { glBegin(mode); }
void CTAVGLDevice::end() { glEnd(); }
void CTAVGLDevice::vertex2f(GLfloat x, GLfloat y) { glVertex2f(x, y); }
void CTAVGLDevice::vertex2i(GLint x, GLint y) { glVertex2i(x, y); }
void CTAVGLDevice::vertex3f(GLfloat x, GLfloat y, GLfloat z) { glVertex3f(x, y, z); }
void CTAVGLDevice::texCoord2f(GLfloat s, GLfloat t) { glTexCoord2f(s, t); }

// The matrix calls from here on work on the stack chosen last by matrixMode, so set the mode first
// and pop in the same mode as the push.
void CTAVGLDevice::pushMatrix() { glPushMatrix(); }
void CTAVGLDevice::popMatrix() { glPopMatrix(); }
void CTAVGLDevice::loadIdentity() { glLoadIdentity(); }
void CTAVGLDevice::loadMatrixf(const GLfloat* matrix) { glLoadMatrixf(matrix); }
void CTAVGLDevice::multMatrixf(const GLfloat* matrix) { glMultMatrixf(matrix); }
void CTAVGLDevice::viewport(GLint x, GLint y, GLsizei width, GLsizei height) { glViewport(x, y, width, height); }
// Multiplies the current matrix instead of replacing it, as perspective and lookAt do. Call
// loadIdentity first, or projections pile up from frame to frame.
void CTAVGLDevice::ortho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar)
{
    glOrtho(left, right, bottom, top, zNear, zFar);
}
// The field of view is in degrees.
void CTAVGLDevice::perspective(GLdouble fovY, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
    gluPerspective(fovY, aspect, zNear, zFar);
}
void CTAVGLDevice::lookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centreX, GLdouble centreY,
                          GLdouble centreZ, GLdouble upX, GLdouble upY, GLdouble upZ)
{
    gluLookAt(eyeX, eyeY, eyeZ, centreX, centreY, centreZ, upX, upY, upZ);
}

void CTAVGLDevice::fogi(GLenum name, GLint value) { glFogi(name, value); }
void CTAVGLDevice::fogf(GLenum name, GLfloat value) { glFogf(name, value); }
void CTAVGLDevice::fogfv(GLenum name, const GLfloat* values) { glFogfv(name, values); }
void CTAVGLDevice::hint(GLenum target, GLenum mode) { glHint(target, mode); }
void CTAVGLDevice::lightfv(GLenum light, GLenum name, const GLfloat* values) { glLightfv(light, name, values); }
void CTAVGLDevice::drawBuffer(GLenum buffer) { glDrawBuffer(buffer); }
void CTAVGLDevice::colorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha)
{
    glColorMask(red, green, blue, alpha);
}
void CTAVGLDevice::alphaFunc(GLenum function, GLclampf reference) { glAlphaFunc(function, reference); }
void CTAVGLDevice::depthFunc(GLenum function) { glDepthFunc(function); }
void CTAVGLDevice::depthMask(GLboolean flag) { glDepthMask(flag); }

// The row alignment set here governs how readPixels and texImage2D step through memory. With the
// default of 4, a row of three RGB byte pixels takes 12 bytes and not 9.
void CTAVGLDevice::pixelStorei(GLenum name, GLint value) { glPixelStorei(name, value); }
// The caller supplies memory for the whole rectangle, including the row padding set through
// pixelStorei.
void CTAVGLDevice::readPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                              void* pixels)
{
    glReadPixels(x, y, width, height, format, type, pixels);
}
void CTAVGLDevice::texGeni(GLenum coordinate, GLenum name, GLint value) { glTexGeni(coordinate, name, value); }
void CTAVGLDevice::texParameteri(GLenum name, GLint value) { glTexParameteri(GL_TEXTURE_2D, name, value); }
void CTAVGLDevice::texParameterf(GLenum name, GLfloat value) { glTexParameterf(GL_TEXTURE_2D, name, value); }
// The border is fixed to 0. A null pixel pointer reserves the level's storage without filling it.
void CTAVGLDevice::texImage2D(GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLenum format,
                              GLenum type, const void* pixels)
{
    glTexImage2D(GL_TEXTURE_2D, level, internalFormat, width, height, 0, format, type, pixels);
}
void CTAVGLDevice::build2DMipmaps(GLint components, GLsizei width, GLsizei height, GLenum format, GLenum type,
                                  const void* pixels)
{
    gluBuild2DMipmaps(GL_TEXTURE_2D, components, width, height, format, type, pixels);
}
// OpenGL skips zero and names that are not textures. Deleting the bound texture puts the binding
// back to 0.
void CTAVGLDevice::deleteTextures(GLsizei count, const GLuint* names) { glDeleteTextures(count, names); }

GLboolean CTAVGLDevice::isTexture(GLuint name) { return glIsTexture(name); }
// Reading an error also clears it, so the value can be fetched only once.
GLenum CTAVGLDevice::getError() { return glGetError(); }
// The caller's array must hold as many values as the name yields: 16 for a matrix, 4 for the
// viewport.
void CTAVGLDevice::getFloatv(GLenum name, GLfloat* values) { glGetFloatv(name, values); }
void CTAVGLDevice::getIntegerv(GLenum name, GLint* values) { glGetIntegerv(name, values); }

// The caller owns the quadric and hands it back through deleteQuadric.
GLUquadric* CTAVGLDevice::newQuadric() { return gluNewQuadric(); }
void CTAVGLDevice::deleteQuadric(GLUquadric* quadric) { gluDeleteQuadric(quadric); }
void CTAVGLDevice::quadricNormals(GLUquadric* quadric, GLenum normals) { gluQuadricNormals(quadric, normals); }
void CTAVGLDevice::quadricTexture(GLUquadric* quadric, GLboolean textured) { gluQuadricTexture(quadric, textured); }
void CTAVGLDevice::quadricDrawStyle(GLUquadric* quadric, GLenum style) { gluQuadricDrawStyle(quadric, style); }
void CTAVGLDevice::disk(GLUquadric* quadric, GLdouble inner, GLdouble outer, GLint slices, GLint loops)
{
    gluDisk(quadric, inner, outer, slices, loops);
}
void CTAVGLDevice::sphere(GLUquadric* quadric, GLdouble radius, GLint slices, GLint stacks)
{
    gluSphere(quadric, radius, slices, stacks);
}
// The sphere shapes and swapBuffers come from freeglut, which has to be initialised before they
// are called.
void CTAVGLDevice::solidSphere(GLdouble radius, GLint slices, GLint stacks)
{
    glutSolidSphere(radius, slices, stacks);
}
void CTAVGLDevice::wireSphere(GLdouble radius, GLint slices, GLint stacks) { glutWireSphere(radius, slices, stacks); }

void CTAVGLDevice::swapBuffers() { glutSwapBuffers(); }

// Takes a printf format whose specifiers must match the arguments. Floats are widened to double on
// the way, so %g serves both GLfloat and GLdouble. Text beyond 255 characters is cut off.
void CTAVGLRecordingDevice::record(const char* format, ...)
{
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    m_Calls.push_back(text);
}

// Writes the 16 values in memory order, which for OpenGL is column by column, so a translation
// shows up as the 13th to 15th numbers. At most 12 characters per value, the separators and a name
// such as glLoadMatrixf come to 237, which fits the buffer in record.
void CTAVGLRecordingDevice::recordMatrix(const char* name, const GLfloat* m)
{
    record("%s(%g, %g, %g, %g, %g, %g, %g, %g, %g, %g, %g, %g, %g, %g, %g, %g)", name, m[0], m[1], m[2], m[3], m[4],
           m[5], m[6], m[7], m[8], m[9], m[10], m[11], m[12], m[13], m[14], m[15]);
}

// Enumerants are written as decimal numbers, not names: enabling GL_BLEND gives "glEnable(3042)".
// Expected texts have to use the same form.
void CTAVGLRecordingDevice::enable(GLenum capability) { record("glEnable(%u)", capability); }
void CTAVGLRecordingDevice::disable(GLenum capability) { record("glDisable(%u)", capability); }
void CTAVGLRecordingDevice::bindTexture(GLuint name) { record("glBindTexture(%u)", name); }
void CTAVGLRecordingDevice::blendFunc(GLenum source, GLenum destination) { record("glBlendFunc(%u, %u)", source, destination); }
// %g keeps six significant digits and drops trailing zeros, so half green reads "glColor4f(1, 0.5,
// 0, 1)" and values that differ only beyond the sixth digit look alike.
void CTAVGLRecordingDevice::color4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    record("glColor4f(%g, %g, %g, %g)", red, green, blue, alpha);
}
// Only the address is noted, not the vertices. It can change from run to run, so a comparison
// should not depend on it unless the array is the same one.
void CTAVGLRecordingDevice::vertexPointer(const void* pointer) { record("glVertexPointer(%p)", pointer); }
void CTAVGLRecordingDevice::texCoordPointer(const void* pointer) { record("glTexCoordPointer(%p)", pointer); }
void CTAVGLRecordingDevice::scissor(GLint x, GLint y, GLsizei width, GLsizei height)
{
    record("glScissor(%d, %d, %d, %d)", x, y, width, height);
}
// Just the mode is written, as the other two arguments never vary: GL_MODULATE gives
// "glTexEnvi(8448)".
void CTAVGLRecordingDevice::texEnvMode(GLint mode) { record("glTexEnvi(%d)", mode); }
void CTAVGLRecordingDevice::shadeModel(GLenum model) { record("glShadeModel(%u)", model); }
void CTAVGLRecordingDevice::matrixMode(GLenum mode) { record("glMatrixMode(%u)", mode); }
void CTAVGLRecordingDevice::clearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    record("glClearColor(%g, %g, %g, %g)", red, green, blue, alpha);
}
void CTAVGLRecordingDevice::clearDepth(GLdouble depth) { record("glClearDepth(%g)", depth); }
// The mask is one combined number: colour (16384) and depth (256) together give "glClear(16640)".
void CTAVGLRecordingDevice::clear(GLbitfield mask) { record("glClear(%u)", mask); }
void CTAVGLRecordingDevice::pushAttrib(GLbitfield mask) { record("glPushAttrib(%u)", mask); }
void CTAVGLRecordingDevice::popAttrib() { record("glPopAttrib()"); }

void CTAVGLRecordingDevice::enableClientState(GLenum array) { record("glEnableClientState(%u)", array); }
void CTAVGLRecordingDevice::disableClientState(GLenum array) { record("glDisableClientState(%u)", array); }
void CTAVGLRecordingDevice::interleavedArrays(GLenum format, GLsizei stride, const void* pointer)
{
    record("glInterleavedArrays(%u, %d, %p)", format, stride, pointer);
}
void CTAVGLRecordingDevice::drawArrays(GLenum mode, GLint first, GLsizei count)
{
    record("glDrawArrays(%u, %d, %d)", mode, first, count);
}
// Pairs such as begin and end, or push and pop, are noted but not checked or counted; an
// unbalanced sequence is visible only in the list.
void CTAVGLRecordingDevice::begin(GLenum mode) { record("glBegin(%u)", mode); }
void CTAVGLRecordingDevice::end() { record("glEnd()"); }
void CTAVGLRecordingDevice::vertex2f(GLfloat x, GLfloat y) { record("glVertex2f(%g, %g)", x, y); }
void CTAVGLRecordingDevice::vertex2i(GLint x, GLint y) { record("glVertex2i(%d, %d)", x, y); }
void CTAVGLRecordingDevice::vertex3f(GLfloat x, GLfloat y, GLfloat z) { record("glVertex3f(%g, %g, %g)", x, y, z); }
void CTAVGLRecordingDevice::texCoord2f(GLfloat s, GLfloat t) { record("glTexCoord2f(%g, %g)", s, t); }

void CTAVGLRecordingDevice::pushMatrix() { record("glPushMatrix()"); }
void CTAVGLRecordingDevice::popMatrix() { record("glPopMatrix()"); }
void CTAVGLRecordingDevice::loadIdentity() { record("glLoadIdentity()"); }
// Reads all 16 floats during the call, so the matrix may change afterwards without altering the
// record.
void CTAVGLRecordingDevice::loadMatrixf(const GLfloat* matrix) { recordMatrix("glLoadMatrixf", matrix); }
void CTAVGLRecordingDevice::multMatrixf(const GLfloat* matrix) { recordMatrix("glMultMatrixf", matrix); }
void CTAVGLRecordingDevice::viewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    record("glViewport(%d, %d, %d, %d)", x, y, width, height);
}
// No matrix is worked out or kept; the record holds the arguments alone.
void CTAVGLRecordingDevice::ortho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear,
                                  GLdouble zFar)
{
    record("glOrtho(%g, %g, %g, %g, %g, %g)", left, right, bottom, top, zNear, zFar);
}
void CTAVGLRecordingDevice::perspective(GLdouble fovY, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
    record("gluPerspective(%g, %g, %g, %g)", fovY, aspect, zNear, zFar);
}
void CTAVGLRecordingDevice::lookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centreX, GLdouble centreY,
                                   GLdouble centreZ, GLdouble upX, GLdouble upY, GLdouble upZ)
{
    record("gluLookAt(%g, %g, %g, %g, %g, %g, %g, %g, %g)", eyeX, eyeY, eyeZ, centreX, centreY, centreZ, upX, upY,
           upZ);
}

void CTAVGLRecordingDevice::fogi(GLenum name, GLint value) { record("glFogi(%u, %d)", name, value); }
void CTAVGLRecordingDevice::fogf(GLenum name, GLfloat value) { record("glFogf(%u, %g)", name, value); }
// Reads four floats whatever the name, so the array needs four even for a parameter of which
// OpenGL would read just one, such as GL_FOG_DENSITY. The same goes for lightfv.
void CTAVGLRecordingDevice::fogfv(GLenum name, const GLfloat* v)
{
    record("glFogfv(%u, %g, %g, %g, %g)", name, v[0], v[1], v[2], v[3]);
}
void CTAVGLRecordingDevice::hint(GLenum target, GLenum mode) { record("glHint(%u, %u)", target, mode); }
void CTAVGLRecordingDevice::lightfv(GLenum light, GLenum name, const GLfloat* v)
{
    record("glLightfv(%u, %u, %g, %g, %g, %g)", light, name, v[0], v[1], v[2], v[3]);
}
void CTAVGLRecordingDevice::drawBuffer(GLenum buffer) { record("glDrawBuffer(%u)", buffer); }
// GLboolean is promoted to int, so GL_TRUE prints as 1.
void CTAVGLRecordingDevice::colorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha)
{
    record("glColorMask(%d, %d, %d, %d)", red, green, blue, alpha);
}
void CTAVGLRecordingDevice::alphaFunc(GLenum function, GLclampf reference)
{
    record("glAlphaFunc(%u, %g)", function, reference);
}
void CTAVGLRecordingDevice::depthFunc(GLenum function) { record("glDepthFunc(%u)", function); }
void CTAVGLRecordingDevice::depthMask(GLboolean flag) { record("glDepthMask(%d)", flag); }

void CTAVGLRecordingDevice::pixelStorei(GLenum name, GLint value) { record("glPixelStorei(%u, %d)", name, value); }
// The destination is not written, so the caller's memory keeps what it held before.
void CTAVGLRecordingDevice::readPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                                       void*)
{
    record("glReadPixels(%d, %d, %d, %d, %u, %u)", x, y, width, height, format, type);
}
void CTAVGLRecordingDevice::texGeni(GLenum coordinate, GLenum name, GLint value)
{
    record("glTexGeni(%u, %u, %d)", coordinate, name, value);
}
void CTAVGLRecordingDevice::texParameteri(GLenum name, GLint value) { record("glTexParameteri(%u, %d)", name, value); }
void CTAVGLRecordingDevice::texParameterf(GLenum name, GLfloat value)
{
    record("glTexParameterf(%u, %g)", name, value);
}
// The pixel pointer is left out, which keeps the text free of addresses; differing images of the
// same size and format record alike.
void CTAVGLRecordingDevice::texImage2D(GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                                       GLenum format, GLenum type, const void*)
{
    record("glTexImage2D(%d, %d, %d, %d, %u, %u)", level, internalFormat, width, height, format, type);
}
void CTAVGLRecordingDevice::build2DMipmaps(GLint components, GLsizei width, GLsizei height, GLenum format,
                                           GLenum type, const void*)
{
    record("gluBuild2DMipmaps(%d, %d, %d, %u, %u)", components, width, height, format, type);
}
// Writes one line per texture: names 5 and 6 give "glDeleteTextures(5)" and then
// "glDeleteTextures(6)", and a count of zero leaves no line.
void CTAVGLRecordingDevice::deleteTextures(GLsizei count, const GLuint* names)
{
    for (GLsizei i = 0; i < count; ++i)
        record("glDeleteTextures(%u)", names[i]);
}

// Queries are not recorded. No name counts as a texture, so code that tests isTexture first takes
// its "not there" branch, and a loop that reads errors until GL_NO_ERROR ends at once.
GLboolean CTAVGLRecordingDevice::isTexture(GLuint) { return GL_FALSE; }
GLenum CTAVGLRecordingDevice::getError() { return GL_NO_ERROR; }
// Leaves the output untouched, as getIntegerv does; callers should give the array sensible values
// beforehand if they go on to use it.
void CTAVGLRecordingDevice::getFloatv(GLenum, GLfloat*) {}
void CTAVGLRecordingDevice::getIntegerv(GLenum, GLint*) {}

// A real quadric is made, so callers that test the pointer or pass it on work as usual. It is
// released through the base class too, and neither call is recorded.
GLUquadric* CTAVGLRecordingDevice::newQuadric() { return CTAVGLDevice::newQuadric(); }
void CTAVGLRecordingDevice::deleteQuadric(GLUquadric* quadric) { CTAVGLDevice::deleteQuadric(quadric); }
// The quadric's address is dropped from the text, and the setting is only noted, not applied to
// the object. This holds for the other quadric calls below.
void CTAVGLRecordingDevice::quadricNormals(GLUquadric*, GLenum normals) { record("gluQuadricNormals(%u)", normals); }
void CTAVGLRecordingDevice::quadricTexture(GLUquadric*, GLboolean textured)
{
    record("gluQuadricTexture(%d)", textured);
}
void CTAVGLRecordingDevice::quadricDrawStyle(GLUquadric*, GLenum style) { record("gluQuadricDrawStyle(%u)", style); }
void CTAVGLRecordingDevice::disk(GLUquadric*, GLdouble inner, GLdouble outer, GLint slices, GLint loops)
{
    record("gluDisk(%g, %g, %d, %d)", inner, outer, slices, loops);
}
void CTAVGLRecordingDevice::sphere(GLUquadric*, GLdouble radius, GLint slices, GLint stacks)
{
    record("gluSphere(%g, %d, %d)", radius, slices, stacks);
}
void CTAVGLRecordingDevice::solidSphere(GLdouble radius, GLint slices, GLint stacks)
{
    record("glutSolidSphere(%g, %d, %d)", radius, slices, stacks);
}
void CTAVGLRecordingDevice::wireSphere(GLdouble radius, GLint slices, GLint stacks)
{
    record("glutWireSphere(%g, %d, %d)", radius, slices, stacks);
}

// Marks the end of a frame in the list but does not empty it, so the calls of successive frames
// follow one another.
void CTAVGLRecordingDevice::swapBuffers() { record("glutSwapBuffers()"); }
