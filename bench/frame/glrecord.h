// The frame recorder: a GL device that passes every call on to OpenGL and
// keeps, for one frame, what the replaying floor needs to draw the same
// picture (bench/frame/glrecformat.h): the state the frame starts from, its
// calls with the vertex data each draw reads, every texture it binds and the
// pixels it drew, read back just before the swap.
#pragma once

#include "bench/frame/glrecformat.h"
#include "drivers/common/opengl/gldevice.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace tavBench
{
class CGLFrameRecorder : public CTAVGLDevice
{
public:
    // The frame is written to the path at its swap; then `done` runs, told
    // whether it was written.
    CGLFrameRecorder(const std::string& path, std::function<void(bool)> done);
    ~CGLFrameRecorder() override;

    // Takes the start state and installs the recorder as the GL device.
    void begin();
    bool recording() const { return m_bRecording; }
    // Once a turn while recording: a run that draws nothing for many turns
    // gives up, writes nothing and runs `done`.
    void countTurn();

    void enable(GLenum capability) override;
    void disable(GLenum capability) override;
    void bindTexture(GLuint name) override;
    void blendFunc(GLenum source, GLenum destination) override;
    void color4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) override;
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

    void quadricNormals(GLUquadric* quadric, GLenum normals) override;
    void quadricTexture(GLUquadric* quadric, GLboolean textured) override;
    void quadricDrawStyle(GLUquadric* quadric, GLenum style) override;
    void disk(GLUquadric* quadric, GLdouble inner, GLdouble outer, GLint slices, GLint loops) override;
    void sphere(GLUquadric* quadric, GLdouble radius, GLint slices, GLint stacks) override;
    void solidSphere(GLdouble radius, GLint slices, GLint stacks) override;
    void wireSphere(GLdouble radius, GLint slices, GLint stacks) override;

    // Ends the frame: writes the file, goes back to plain OpenGL, swaps.
    void swapBuffers() override;

private:
    void call(tavGLRec::Opcode opcode, std::initializer_list<double> args, const void* blob = nullptr,
              std::size_t blobBytes = 0);
    void callMatrix(tavGLRec::Opcode opcode, const GLfloat* matrix);
    void callPixels(tavGLRec::Opcode opcode, std::initializer_list<double> args, GLsizei width, GLsizei height,
                    GLenum format, const void* pixels);
    void keepTexture(GLuint name);
    void readStartState();
    bool write(const std::vector<std::uint8_t>& pixels, int width, int height) const;

    std::string m_Path;
    void stop(bool written);

    std::function<void(bool)> m_Done;
    bool m_bRecording = false;
    int m_iTurns = 0;
    tavGLRec::StartState m_Start{};
    std::vector<std::uint8_t> m_Textures;
    std::set<GLuint> m_KeptTextures;
    std::uint32_t m_uTextureCount = 0;
    std::vector<std::uint8_t> m_Calls;
    std::uint32_t m_uCallCount = 0;
    std::vector<float> m_ArrayCopy;
};

// The frame benchmark's hook, "-record FILE": the path, or none.
std::string recordPathOption(int argc, char** argv);
// Ends the run with the exit code: at once without a path, else once the
// next frame drawn has been recorded into the file.
void exitAfterRecording(const std::string& path, int code);
// Once a turn: true while that frame is being recorded.
bool recordingTurn();
} // namespace tavBench
