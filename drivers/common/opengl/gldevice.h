// The thin layer through which the renderer talks to OpenGL, GLU and the
// buffer swap: one virtual per entry point it uses. The normal device calls
// them itself; tests install a recording device to see exactly which calls
// the renderer makes, without a display, and the frame benchmark installs
// one that also writes a frame to a file.
#pragma once

#include "core/tavlib/types.h"

#include <GL/gl.h>
#include <GL/glu.h>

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

    virtual void enableClientState(GLenum array);
    virtual void disableClientState(GLenum array);
    virtual void interleavedArrays(GLenum format, GLsizei stride, const void* pointer);
    virtual void drawArrays(GLenum mode, GLint first, GLsizei count);
    virtual void begin(GLenum mode);
    virtual void end();
    virtual void vertex2f(GLfloat x, GLfloat y);
    virtual void vertex2i(GLint x, GLint y);
    virtual void vertex3f(GLfloat x, GLfloat y, GLfloat z);
    virtual void texCoord2f(GLfloat s, GLfloat t);

    virtual void pushMatrix();
    virtual void popMatrix();
    virtual void loadIdentity();
    virtual void loadMatrixf(const GLfloat* matrix);
    virtual void multMatrixf(const GLfloat* matrix);
    virtual void viewport(GLint x, GLint y, GLsizei width, GLsizei height);
    virtual void ortho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar);
    virtual void perspective(GLdouble fovY, GLdouble aspect, GLdouble zNear, GLdouble zFar);
    virtual void lookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centreX, GLdouble centreY,
                        GLdouble centreZ, GLdouble upX, GLdouble upY, GLdouble upZ);

    virtual void fogi(GLenum name, GLint value);
    virtual void fogf(GLenum name, GLfloat value);
    // The fog colour: four floats.
    virtual void fogfv(GLenum name, const GLfloat* values);
    virtual void hint(GLenum target, GLenum mode);
    // Four floats: a colour or a position.
    virtual void lightfv(GLenum light, GLenum name, const GLfloat* values);
    virtual void drawBuffer(GLenum buffer);
    virtual void colorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha);
    virtual void alphaFunc(GLenum function, GLclampf reference);
    virtual void depthFunc(GLenum function);
    virtual void depthMask(GLboolean flag);

    virtual void pixelStorei(GLenum name, GLint value);
    virtual void readPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                            void* pixels);
    virtual void texGeni(GLenum coordinate, GLenum name, GLint value);
    virtual void texParameteri(GLenum name, GLint value);
    virtual void texParameterf(GLenum name, GLfloat value);
    // Of the bound two-dimensional texture.
    virtual void texImage2D(GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLenum format,
                            GLenum type, const void* pixels);
    virtual void build2DMipmaps(GLint components, GLsizei width, GLsizei height, GLenum format, GLenum type,
                                const void* pixels);
    virtual void deleteTextures(GLsizei count, const GLuint* names);

    // Queries change nothing on the device. A device without one leaves the
    // answer where the caller put its default.
    virtual GLboolean isTexture(GLuint name);
    virtual GLenum getError();
    virtual void getFloatv(GLenum name, GLfloat* values);
    virtual void getIntegerv(GLenum name, GLint* values);

    virtual GLUquadric* newQuadric();
    virtual void deleteQuadric(GLUquadric* quadric);
    virtual void quadricNormals(GLUquadric* quadric, GLenum normals);
    virtual void quadricTexture(GLUquadric* quadric, GLboolean textured);
    virtual void quadricDrawStyle(GLUquadric* quadric, GLenum style);
    virtual void disk(GLUquadric* quadric, GLdouble inner, GLdouble outer, GLint slices, GLint loops);
    virtual void sphere(GLUquadric* quadric, GLdouble radius, GLint slices, GLint stacks);
    virtual void solidSphere(GLdouble radius, GLint slices, GLint stacks);
    virtual void wireSphere(GLdouble radius, GLint slices, GLint stacks);

    // Shows the drawn frame: where one frame ends.
    virtual void swapBuffers();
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

    void enableClientState(GLenum array) override;
    void disableClientState(GLenum array) override;
    void interleavedArrays(GLenum format, GLsizei stride, const void* pointer) override;
    void drawArrays(GLenum mode, GLint first, GLsizei count) override;
    void begin(GLenum mode) override;
    void end() override;
    void vertex2f(GLfloat x, GLfloat y) override;
    void vertex2i(GLint x, GLint y) override;
    void vertex3f(GLfloat x, GLfloat y, GLfloat z) override;
    void texCoord2f(GLfloat s, GLfloat t) override;

    void pushMatrix() override;
    void popMatrix() override;
    void loadIdentity() override;
    void loadMatrixf(const GLfloat* matrix) override;
    void multMatrixf(const GLfloat* matrix) override;
    void viewport(GLint x, GLint y, GLsizei width, GLsizei height) override;
    void ortho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar) override;
    void perspective(GLdouble fovY, GLdouble aspect, GLdouble zNear, GLdouble zFar) override;
    void lookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centreX, GLdouble centreY, GLdouble centreZ,
                GLdouble upX, GLdouble upY, GLdouble upZ) override;

    void fogi(GLenum name, GLint value) override;
    void fogf(GLenum name, GLfloat value) override;
    void fogfv(GLenum name, const GLfloat* values) override;
    void hint(GLenum target, GLenum mode) override;
    void lightfv(GLenum light, GLenum name, const GLfloat* values) override;
    void drawBuffer(GLenum buffer) override;
    void colorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha) override;
    void alphaFunc(GLenum function, GLclampf reference) override;
    void depthFunc(GLenum function) override;
    void depthMask(GLboolean flag) override;

    void pixelStorei(GLenum name, GLint value) override;
    void readPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                    void* pixels) override;
    void texGeni(GLenum coordinate, GLenum name, GLint value) override;
    void texParameteri(GLenum name, GLint value) override;
    void texParameterf(GLenum name, GLfloat value) override;
    void texImage2D(GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLenum format, GLenum type,
                    const void* pixels) override;
    void build2DMipmaps(GLint components, GLsizei width, GLsizei height, GLenum format, GLenum type,
                        const void* pixels) override;
    void deleteTextures(GLsizei count, const GLuint* names) override;

    // No device answers: no name is a texture, there is no error, and the
    // values asked for stay as the caller set them.
    GLboolean isTexture(GLuint name) override;
    GLenum getError() override;
    void getFloatv(GLenum name, GLfloat* values) override;
    void getIntegerv(GLenum name, GLint* values) override;

    // Quadrics are GLU's own objects, made and freed without a device.
    GLUquadric* newQuadric() override;
    void deleteQuadric(GLUquadric* quadric) override;
    void quadricNormals(GLUquadric* quadric, GLenum normals) override;
    void quadricTexture(GLUquadric* quadric, GLboolean textured) override;
    void quadricDrawStyle(GLUquadric* quadric, GLenum style) override;
    void disk(GLUquadric* quadric, GLdouble inner, GLdouble outer, GLint slices, GLint loops) override;
    void sphere(GLUquadric* quadric, GLdouble radius, GLint slices, GLint stacks) override;
    void solidSphere(GLdouble radius, GLint slices, GLint stacks) override;
    void wireSphere(GLdouble radius, GLint slices, GLint stacks) override;

    void swapBuffers() override;

    const std::vector<std::string>& calls() const { return m_Calls; }
    void forget() { m_Calls.clear(); }
    // Puts a text of the caller's own between the calls, to see where they fall.
    void mark(const std::string& text) { m_Calls.push_back(text); }

private:
    void record(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void recordMatrix(const char* name, const GLfloat* matrix);

    std::vector<std::string> m_Calls;
};

// The device in use: OpenGL unless another was installed.
CTAVGLDevice& tavGLDevice();
// Null goes back to OpenGL. The caller keeps the device alive while installed.
void tavGLSetDevice(CTAVGLDevice* device);
