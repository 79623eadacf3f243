/*
 * Records one frame of the engine's GL calls to a file that can be replayed. exitAfterRecording
 * creates the single recorder, whose begin() reads the starting GL state and then puts the
 * recorder in the GL layer's place with tavGLSetDevice. From there each override passes its call
 * on to CTAVGLDevice and appends a record to m_Calls, while textures are read back into m_Textures
 * when first bound. The frame ends at swapBuffers, which reads the finished pixels, writes
 * everything out, takes the recorder out again and reports through the m_Done callback.
 * recordingTurn has to be called on each turn, so that a frame that never comes ends the recording
 * too.
 */
#include "bench/frame/glrecord.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tavBench
{
namespace
{
using namespace tavGLRec;

// Mipmap chains never run longer than this.
const int kMaxLevels = 16;
// Ten seconds of turns without a frame drawn.
const int kMostTurns = 600;

// Adds the objects' bytes just as they lie in memory, so T has to be trivially copyable and free
// of pointers. A count of zero adds nothing, even with a null pointer, which is how calls without
// a blob get through. The data must not lie inside out itself, since the insert may move it.
template <typename T>
void append(std::vector<std::uint8_t>& out, const T* data, std::size_t count)
{
    const std::uint8_t* bytes = reinterpret_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + count * sizeof(T));
}

// For state of a single value only: a name that yields more, such as GL_VIEWPORT, would write past
// the one integer. The value starts at 0 because GL leaves it untouched when a query fails.
GLint integer(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// One client array as a draw reads it: its floats per vertex (0 when it is
// off or not of floats) and where its first vertex lies.
struct ArrayInUse
{
    // Zero tells drawArrays to skip the array.
    GLint size = 0;
    // Distance in bytes, not floats, from one vertex to the next.
    GLsizei stride = 0;
    // Borrowed from the engine's own memory, and read only during the draw that asked for it.
    const std::uint8_t* data = nullptr;
};

// Asks GL itself what is set, so pointers given before the recording began are found as well. A
// sizeName of 0 stands for the normal array, which has no size to query because a normal is always
// three floats.
ArrayInUse arrayInUse(GLenum array, GLenum sizeName, GLenum typeName, GLenum strideName, GLenum pointerName)
{
    ArrayInUse use;
    if (!glIsEnabled(array) || integer(typeName) != GL_FLOAT)
        return use;
    use.size = sizeName ? integer(sizeName) : 3;
    use.stride = integer(strideName);
    // GL reports a stride of 0 for tightly packed data, but drawArrays multiplies by the stride,
    // so the real distance is needed: 3 floats per vertex give 12 bytes.
    if (use.stride == 0)
        use.stride = static_cast<GLsizei>(use.size * sizeof(GLfloat));
    void* pointer = nullptr;
    glGetPointerv(pointerName, &pointer);
    use.data = static_cast<const std::uint8_t*>(pointer);
    // An array that is on but has no pointer counts as not drawn, so nothing is read through null.
    if (!use.data)
        use.size = 0;
    return use;
}
} // namespace

// Touches no GL state; nothing is recorded until begin().
CGLFrameRecorder::CGLFrameRecorder(const std::string& path, std::function<void(bool)> done)
    : m_Path(path), m_Done(std::move(done))
{
}

// Needed only when the recorder dies in mid-frame, since stop() has already taken it out
// otherwise. The GL layer must not keep a pointer to a destroyed device.
CGLFrameRecorder::~CGLFrameRecorder()
{
    if (m_bRecording)
        tavGLSetDevice(nullptr);
}

// The order matters. The state is read first because keepTexture needs m_Start.boundTexture, and a
// texture bound before the frame may never pass through bindTexture, so it is kept here. The
// device goes in last, so the first call recorded is the first one made after this state. A GL
// context has to be current.
void CGLFrameRecorder::begin()
{
    readStartState();
    m_bRecording = true;
    keepTexture(static_cast<GLuint>(m_Start.boundTexture));
    tavGLSetDevice(this);
}

// Reads straight from GL and changes nothing. Every field has to be filled here, because the
// struct is written to the file whole.
void CGLFrameRecorder::readStartState()
{
    StartState& s = m_Start;
    glGetFloatv(GL_MODELVIEW_MATRIX, s.modelView);
    glGetFloatv(GL_PROJECTION_MATRIX, s.projection);
    glGetFloatv(GL_TEXTURE_MATRIX, s.texture);
    s.matrixMode = integer(GL_MATRIX_MODE);
    glGetIntegerv(GL_VIEWPORT, s.viewport);
    glGetIntegerv(GL_SCISSOR_BOX, s.scissor);
    // Each slot is matched to its capability by index alone, so kCapabilities, kClientArrays and
    // kHints must keep the same order for writer and reader.
    for (int i = 0; i < kCapabilityCount; ++i)
        s.capabilities[i] = glIsEnabled(kCapabilities[i]);
    for (int i = 0; i < kClientArrayCount; ++i)
        s.clientArrays[i] = glIsEnabled(kClientArrays[i]);
    for (int i = 0; i < kHintCount; ++i)
        s.hints[i] = integer(kHints[i]);
    s.blend[0] = integer(GL_BLEND_SRC);
    s.blend[1] = integer(GL_BLEND_DST);
    s.alphaFunction = integer(GL_ALPHA_TEST_FUNC);
    glGetFloatv(GL_ALPHA_TEST_REF, &s.alphaReference);
    s.depthFunction = integer(GL_DEPTH_FUNC);
    s.depthMask = integer(GL_DEPTH_WRITEMASK);
    glGetIntegerv(GL_COLOR_WRITEMASK, s.colorMask);
    s.cullFace = integer(GL_CULL_FACE_MODE);
    s.frontFace = integer(GL_FRONT_FACE);
    s.shadeModel = integer(GL_SHADE_MODEL);
    s.drawBuffer = integer(GL_DRAW_BUFFER);
    glGetFloatv(GL_CURRENT_COLOR, s.colour);
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, s.texCoord);
    glGetFloatv(GL_CURRENT_NORMAL, s.normal);
    s.boundTexture = integer(GL_TEXTURE_BINDING_2D);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &s.texEnvMode);
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, s.texEnvColour);
    glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &s.texGenMode[0]);
    glGetTexGeniv(GL_T, GL_TEXTURE_GEN_MODE, &s.texGenMode[1]);
    s.fogMode = integer(GL_FOG_MODE);
    glGetFloatv(GL_FOG_COLOR, s.fogColour);
    glGetFloatv(GL_FOG_START, &s.fogStart);
    glGetFloatv(GL_FOG_END, &s.fogEnd);
    glGetFloatv(GL_FOG_DENSITY, &s.fogDensity);
    // GL hands the position back already transformed to eye space. Setting it again gives the same
    // light only under an identity model-view matrix.
    const GLenum lightValues[4] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_POSITION};
    for (int light = 0; light < kLightCount; ++light)
        for (int value = 0; value < 4; ++value)
            glGetLightfv(GL_LIGHT0 + light, lightValues[value], s.lights[light][value]);
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, s.lightModelAmbient);
    // Only the front material is read; the order of the rows is the one StartState documents.
    const GLenum materialValues[4] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION};
    for (int value = 0; value < 4; ++value)
        glGetMaterialfv(GL_FRONT, materialValues[value], s.material[value]);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &s.shininess);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, s.clearColour);
    glGetDoublev(GL_DEPTH_CLEAR_VALUE, &s.clearDepth);
    // The unpack values matter beyond this struct: the blobs of later texture uploads are laid out
    // under them until a recorded pixelStorei changes them.
    s.pixelStore[0] = integer(GL_UNPACK_ALIGNMENT);
    s.pixelStore[1] = integer(GL_UNPACK_ROW_LENGTH);
    s.pixelStore[2] = integer(GL_PACK_ALIGNMENT);
    s.pixelStore[3] = integer(GL_PACK_ROW_LENGTH);
    glGetFloatv(GL_LINE_WIDTH, &s.lineWidth);
    glGetFloatv(GL_POINT_SIZE, &s.pointSize);
}

// Read back as it is when the frame first binds it, every level as RGBA.
void CGLFrameRecorder::keepTexture(GLuint name)
{
    // Name 0 is GL's default texture and is not kept. The insert both tests and marks the name, so
    // a texture is read back once however often it is bound; later uploads to it reach the file as
    // calls of their own.
    if (name == 0 || !m_KeptTextures.insert(name).second)
        return;
    // The binding is changed by direct GL calls, which leave no record, and put back below so the
    // engine's own binding is undisturbed.
    const GLint previous = integer(GL_TEXTURE_BINDING_2D);
    glBindTexture(GL_TEXTURE_2D, name);
    Texture texture{};
    texture.name = name;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &texture.internalFormat);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &texture.minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &texture.magFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &texture.wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &texture.wrapT);
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_PRIORITY, &texture.priority);
    std::vector<std::uint8_t> levels;
    // The engine's pack settings would otherwise shape the readback. With an alignment of 8, a row
    // of 3 RGBA pixels would take 16 bytes instead of 12 and overrun the buffer, which is sized
    // for unpadded rows. The pop restores the engine's values.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    // GL reports a size of 0 for a level that does not exist, which ends the chain. A 256 x 256
    // texture with all its mipmaps gives 9 levels, from 256 down to 1, and stops at level 9. A
    // name with no image yet is kept with a levelCount of 0.
    for (int level = 0; level < kMaxLevels; ++level)
    {
        LevelHeader header{};
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &header.width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &header.height);
        if (header.width <= 0 || header.height <= 0)
            break;
        // Widened before multiplying, so the product is not computed in int.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(header.width) * header.height * 4);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        append(levels, &header, 1);
        append(levels, pixels.data(), pixels.size());
        ++texture.levelCount;
    }
    glPopClientAttrib();
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    // The texture's header comes before its levels in the file, yet levelCount is known only after
    // the loop. That is why the levels are gathered in a buffer of their own first.
    append(m_Textures, &texture, 1);
    append(m_Textures, levels.data(), levels.size());
    ++m_uTextureCount;
}

// Lays down one record: header, arguments, blob. Every argument takes 8 bytes as a double, which
// holds any 32-bit integer or float exactly; eBlendFunc with its two arguments thus takes 16 + 16
// = 32 bytes. The number and order of args must agree with signature() for the opcode. The blob is
// copied, so the caller's memory may change afterwards.
void CGLFrameRecorder::call(Opcode opcode, std::initializer_list<double> args, const void* blob,
                            std::size_t blobBytes)
{
    const CallHeader header{opcode, static_cast<std::uint32_t>(args.size()), blobBytes};
    append(m_Calls, &header, 1);
    append(m_Calls, args.begin(), args.size());
    append(m_Calls, static_cast<const std::uint8_t*>(blob), blobBytes);
    ++m_uCallCount;
}

// The sixteen values are spelled out because an initializer list cannot be built from a pointer.
// They stay in the order GL takes them.
void CGLFrameRecorder::callMatrix(Opcode opcode, const GLfloat* m)
{
    call(opcode, {m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11], m[12], m[13], m[14],
                  m[15]});
}

// The pixels as the call reads them, under the unpack state of the moment.
void CGLFrameRecorder::callPixels(Opcode opcode, std::initializer_list<double> args, GLsizei width,
                                  GLsizei height, GLenum format, const void* pixels)
{
    // Null pixels are legal and only reserve storage, so the blob is empty while the arguments
    // still give the size. Otherwise the last row counts without its padding: RGB, 3 x 2,
    // alignment 4 and row length 0 give rows of 9 bytes, a stride of 12 and 12 + 9 = 21 bytes.
    const std::uint64_t bytes = pixels ? pixelBytes(width, height, format, GL_UNSIGNED_BYTE,
                                                    integer(GL_UNPACK_ALIGNMENT), integer(GL_UNPACK_ROW_LENGTH))
                                       : 0;
    call(opcode, args, pixels, bytes);
}

// The pattern of nearly all the overrides below: the call goes to GL first, so the engine's frame
// is drawn as usual, and is then appended. Integers are cast explicitly because a braced list
// refuses the narrowing to double; floats need no cast.
void CGLFrameRecorder::enable(GLenum capability)
{
    CTAVGLDevice::enable(capability);
    call(eEnable, {double(capability)});
}

void CGLFrameRecorder::disable(GLenum capability)
{
    CTAVGLDevice::disable(capability);
    call(eDisable, {double(capability)});
}

void CGLFrameRecorder::bindTexture(GLuint name)
{
    // Has to run before any later call of the frame can change the texture, so that its contents
    // are kept as the frame found them.
    keepTexture(name);
    CTAVGLDevice::bindTexture(name);
    call(eBindTexture, {double(name)});
}

void CGLFrameRecorder::blendFunc(GLenum source, GLenum destination)
{
    CTAVGLDevice::blendFunc(source, destination);
    call(eBlendFunc, {double(source), double(destination)});
}

void CGLFrameRecorder::color4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    CTAVGLDevice::color4f(red, green, blue, alpha);
    call(eColor4f, {red, green, blue, alpha});
}

void CGLFrameRecorder::scissor(GLint x, GLint y, GLsizei width, GLsizei height)
{
    CTAVGLDevice::scissor(x, y, width, height);
    call(eScissor, {double(x), double(y), double(width), double(height)});
}

void CGLFrameRecorder::texEnvMode(GLint mode)
{
    CTAVGLDevice::texEnvMode(mode);
    call(eTexEnvMode, {double(mode)});
}

void CGLFrameRecorder::shadeModel(GLenum model)
{
    CTAVGLDevice::shadeModel(model);
    call(eShadeModel, {double(model)});
}

void CGLFrameRecorder::matrixMode(GLenum mode)
{
    CTAVGLDevice::matrixMode(mode);
    call(eMatrixMode, {double(mode)});
}

void CGLFrameRecorder::clearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    CTAVGLDevice::clearColor(red, green, blue, alpha);
    call(eClearColor, {red, green, blue, alpha});
}

void CGLFrameRecorder::clearDepth(GLdouble depth)
{
    CTAVGLDevice::clearDepth(depth);
    call(eClearDepth, {depth});
}

void CGLFrameRecorder::clear(GLbitfield mask)
{
    CTAVGLDevice::clear(mask);
    call(eClear, {double(mask)});
}

// The saved values need no record, since replaying the push saves them again.
void CGLFrameRecorder::pushAttrib(GLbitfield mask)
{
    CTAVGLDevice::pushAttrib(mask);
    call(ePushAttrib, {double(mask)});
}

void CGLFrameRecorder::popAttrib()
{
    CTAVGLDevice::popAttrib();
    call(ePopAttrib, {});
}

void CGLFrameRecorder::enableClientState(GLenum array)
{
    CTAVGLDevice::enableClientState(array);
    call(eEnableClientState, {double(array)});
}

void CGLFrameRecorder::disableClientState(GLenum array)
{
    CTAVGLDevice::disableClientState(array);
    call(eDisableClientState, {double(array)});
}

void CGLFrameRecorder::interleavedArrays(GLenum format, GLsizei stride, const void* pointer)
{
    CTAVGLDevice::interleavedArrays(format, stride, pointer);
    // The stride and pointer are left out: they mean nothing outside this process, and drawArrays
    // stores the vertices themselves. The format is kept because the call also switches client
    // arrays on and off.
    call(eInterleavedArrays, {double(format)});
}

// The vertices drawn are copied, array after array, as tightly packed floats.
void CGLFrameRecorder::drawArrays(GLenum mode, GLint first, GLsizei count)
{
    // The order is that of kClientArrays, and also that of the four sizes in the record's
    // arguments and of the data in the blob.
    const ArrayInUse arrays[kClientArrayCount] = {
        arrayInUse(GL_VERTEX_ARRAY, GL_VERTEX_ARRAY_SIZE, GL_VERTEX_ARRAY_TYPE, GL_VERTEX_ARRAY_STRIDE,
                   GL_VERTEX_ARRAY_POINTER),
        arrayInUse(GL_NORMAL_ARRAY, 0, GL_NORMAL_ARRAY_TYPE, GL_NORMAL_ARRAY_STRIDE, GL_NORMAL_ARRAY_POINTER),
        arrayInUse(GL_COLOR_ARRAY, GL_COLOR_ARRAY_SIZE, GL_COLOR_ARRAY_TYPE, GL_COLOR_ARRAY_STRIDE,
                   GL_COLOR_ARRAY_POINTER),
        arrayInUse(GL_TEXTURE_COORD_ARRAY, GL_TEXTURE_COORD_ARRAY_SIZE, GL_TEXTURE_COORD_ARRAY_TYPE,
                   GL_TEXTURE_COORD_ARRAY_STRIDE, GL_TEXTURE_COORD_ARRAY_POINTER)};
    // A member rather than a local, so its memory is reused from draw to draw.
    m_ArrayCopy.clear();
    for (const ArrayInUse& array : arrays)
    {
        // Copying starts at first, so the blob's vertex 0 is the first one drawn and first itself
        // is not recorded. A draw of 3 vertices with 3-float positions and 2-float texture
        // coordinates stores 9 + 6 = 15 floats, or 60 bytes.
        for (GLsizei i = 0; i < count && array.size > 0; ++i)
        {
            // The offset is taken in bytes before the cast: with first 2, i 1 and a stride of 20,
            // the vertex lies 60 bytes in.
            const GLfloat* vertex =
                reinterpret_cast<const GLfloat*>(array.data + static_cast<std::size_t>(first + i) * array.stride);
            m_ArrayCopy.insert(m_ArrayCopy.end(), vertex, vertex + array.size);
        }
    }
    CTAVGLDevice::drawArrays(mode, first, count);
    call(eDrawArrays,
         {double(mode), double(count), double(arrays[0].size), double(arrays[1].size), double(arrays[2].size),
          double(arrays[3].size)},
         m_ArrayCopy.data(), m_ArrayCopy.size() * sizeof(GLfloat));
}

// Unlike begin() without arguments, which starts the recording, this opens a primitive. Until
// end(), GL accepts little but vertex data, so the overrides used in between must not query GL
// state.
void CGLFrameRecorder::begin(GLenum mode)
{
    CTAVGLDevice::begin(mode);
    call(eBegin, {double(mode)});
}

void CGLFrameRecorder::end()
{
    CTAVGLDevice::end();
    call(eEnd, {});
}

void CGLFrameRecorder::vertex2f(GLfloat x, GLfloat y)
{
    CTAVGLDevice::vertex2f(x, y);
    call(eVertex2f, {x, y});
}

void CGLFrameRecorder::vertex2i(GLint x, GLint y)
{
    CTAVGLDevice::vertex2i(x, y);
    call(eVertex2i, {double(x), double(y)});
}

void CGLFrameRecorder::vertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    CTAVGLDevice::vertex3f(x, y, z);
    call(eVertex3f, {x, y, z});
}

void CGLFrameRecorder::texCoord2f(GLfloat s, GLfloat t)
{
    CTAVGLDevice::texCoord2f(s, t);
    call(eTexCoord2f, {s, t});
}

// StartState holds only the top of each matrix stack, so a recorded pop relies on a push recorded
// in the same frame.
void CGLFrameRecorder::pushMatrix()
{
    CTAVGLDevice::pushMatrix();
    call(ePushMatrix, {});
}

void CGLFrameRecorder::popMatrix()
{
    CTAVGLDevice::popMatrix();
    call(ePopMatrix, {});
}

void CGLFrameRecorder::loadIdentity()
{
    CTAVGLDevice::loadIdentity();
    call(eLoadIdentity, {});
}

void CGLFrameRecorder::loadMatrixf(const GLfloat* matrix)
{
    CTAVGLDevice::loadMatrixf(matrix);
    callMatrix(eLoadMatrixf, matrix);
}

void CGLFrameRecorder::multMatrixf(const GLfloat* matrix)
{
    CTAVGLDevice::multMatrixf(matrix);
    callMatrix(eMultMatrixf, matrix);
}

void CGLFrameRecorder::viewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    CTAVGLDevice::viewport(x, y, width, height);
    call(eViewport, {double(x), double(y), double(width), double(height)});
}

// Kept as the arguments in double precision rather than as the resulting matrix, so replaying
// repeats the same computation; perspective and lookAt do likewise.
void CGLFrameRecorder::ortho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear,
                             GLdouble zFar)
{
    CTAVGLDevice::ortho(left, right, bottom, top, zNear, zFar);
    call(eOrtho, {left, right, bottom, top, zNear, zFar});
}

void CGLFrameRecorder::perspective(GLdouble fovY, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
    CTAVGLDevice::perspective(fovY, aspect, zNear, zFar);
    call(ePerspective, {fovY, aspect, zNear, zFar});
}

void CGLFrameRecorder::lookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centreX, GLdouble centreY,
                              GLdouble centreZ, GLdouble upX, GLdouble upY, GLdouble upZ)
{
    CTAVGLDevice::lookAt(eyeX, eyeY, eyeZ, centreX, centreY, centreZ, upX, upY, upZ);
    call(eLookAt, {eyeX, eyeY, eyeZ, centreX, centreY, centreZ, upX, upY, upZ});
}

void CGLFrameRecorder::fogi(GLenum name, GLint value)
{
    CTAVGLDevice::fogi(name, value);
    call(eFogi, {double(name), double(value)});
}

void CGLFrameRecorder::fogf(GLenum name, GLfloat value)
{
    CTAVGLDevice::fogf(name, value);
    call(eFogf, {double(name), value});
}

// Four floats are read whatever the name, to fit the fixed signature, so v must point to at least
// four even for a parameter with one value.
void CGLFrameRecorder::fogfv(GLenum name, const GLfloat* v)
{
    CTAVGLDevice::fogfv(name, v);
    call(eFogfv, {double(name), v[0], v[1], v[2], v[3]});
}

void CGLFrameRecorder::hint(GLenum target, GLenum mode)
{
    CTAVGLDevice::hint(target, mode);
    call(eHint, {double(target), double(mode)});
}

// As with fogfv, v must hold four floats. A position is stored as the engine gave it, not in eye
// space as in StartState, because the replayed call is transformed by the model-view matrix that
// the preceding records have set up.
void CGLFrameRecorder::lightfv(GLenum light, GLenum name, const GLfloat* v)
{
    CTAVGLDevice::lightfv(light, name, v);
    call(eLightfv, {double(light), double(name), v[0], v[1], v[2], v[3]});
}

void CGLFrameRecorder::drawBuffer(GLenum buffer)
{
    CTAVGLDevice::drawBuffer(buffer);
    call(eDrawBuffer, {double(buffer)});
}

void CGLFrameRecorder::colorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha)
{
    CTAVGLDevice::colorMask(red, green, blue, alpha);
    call(eColorMask, {double(red), double(green), double(blue), double(alpha)});
}

void CGLFrameRecorder::alphaFunc(GLenum function, GLclampf reference)
{
    CTAVGLDevice::alphaFunc(function, reference);
    call(eAlphaFunc, {double(function), reference});
}

void CGLFrameRecorder::depthFunc(GLenum function)
{
    CTAVGLDevice::depthFunc(function);
    call(eDepthFunc, {double(function)});
}

void CGLFrameRecorder::depthMask(GLboolean flag)
{
    CTAVGLDevice::depthMask(flag);
    call(eDepthMask, {double(flag)});
}

// Recorded because later blobs are laid out under these values; a replay without them would read
// the rows at the wrong stride.
void CGLFrameRecorder::pixelStorei(GLenum name, GLint value)
{
    CTAVGLDevice::pixelStorei(name, value);
    call(ePixelStorei, {double(name), double(value)});
}

// Only the request is kept. The pixels are a result and the destination is an address of this
// process, so neither goes into the file.
void CGLFrameRecorder::readPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                                  void* pixels)
{
    CTAVGLDevice::readPixels(x, y, width, height, format, type, pixels);
    call(eReadPixels, {double(x), double(y), double(width), double(height), double(format), double(type)});
}

void CGLFrameRecorder::texGeni(GLenum coordinate, GLenum name, GLint value)
{
    CTAVGLDevice::texGeni(coordinate, name, value);
    call(eTexGeni, {double(coordinate), double(name), double(value)});
}

void CGLFrameRecorder::texParameteri(GLenum name, GLint value)
{
    CTAVGLDevice::texParameteri(name, value);
    call(eTexParameteri, {double(name), double(value)});
}

void CGLFrameRecorder::texParameterf(GLenum name, GLfloat value)
{
    CTAVGLDevice::texParameterf(name, value);
    call(eTexParameterf, {double(name), value});
}

void CGLFrameRecorder::texImage2D(GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLenum format,
                                  GLenum type, const void* pixels)
{
    CTAVGLDevice::texImage2D(level, internalFormat, width, height, format, type, pixels);
    // The blob's size is worked out after the upload, which is sound because the upload does not
    // change the unpack state.
    callPixels(eTexImage2D,
               {double(level), double(internalFormat), double(width), double(height), double(format), double(type)},
               width, height, format, pixels);
}

void CGLFrameRecorder::build2DMipmaps(GLint components, GLsizei width, GLsizei height, GLenum format, GLenum type,
                                      const void* pixels)
{
    CTAVGLDevice::build2DMipmaps(components, width, height, format, type, pixels);
    callPixels(eBuild2DMipmaps, {double(components), double(width), double(height), double(format), double(type)},
               width, height, format, pixels);
}

// One record per name, so deleting three textures adds three calls. The names stay in
// m_KeptTextures: one that is used again in the same frame is not read back, and its new image
// comes from the recorded uploads.
void CGLFrameRecorder::deleteTextures(GLsizei count, const GLuint* names)
{
    CTAVGLDevice::deleteTextures(count, names);
    for (GLsizei i = 0; i < count; ++i)
        call(eDeleteTexture, {double(names[i])});
}

// The floor draws every quadric with one of its own, set as the calls say.
void CGLFrameRecorder::quadricNormals(GLUquadric* quadric, GLenum normals)
{
    CTAVGLDevice::quadricNormals(quadric, normals);
    call(eQuadricNormals, {double(normals)});
}

void CGLFrameRecorder::quadricTexture(GLUquadric* quadric, GLboolean textured)
{
    CTAVGLDevice::quadricTexture(quadric, textured);
    call(eQuadricTexture, {double(textured)});
}

void CGLFrameRecorder::quadricDrawStyle(GLUquadric* quadric, GLenum style)
{
    CTAVGLDevice::quadricDrawStyle(quadric, style);
    call(eQuadricDrawStyle, {double(style)});
}

void CGLFrameRecorder::disk(GLUquadric* quadric, GLdouble inner, GLdouble outer, GLint slices, GLint loops)
{
    CTAVGLDevice::disk(quadric, inner, outer, slices, loops);
    call(eDisk, {inner, outer, double(slices), double(loops)});
}

void CGLFrameRecorder::sphere(GLUquadric* quadric, GLdouble radius, GLint slices, GLint stacks)
{
    CTAVGLDevice::sphere(quadric, radius, slices, stacks);
    call(eSphere, {radius, double(slices), double(stacks)});
}

void CGLFrameRecorder::solidSphere(GLdouble radius, GLint slices, GLint stacks)
{
    CTAVGLDevice::solidSphere(radius, slices, stacks);
    call(eSolidSphere, {radius, double(slices), double(stacks)});
}

void CGLFrameRecorder::wireSphere(GLdouble radius, GLint slices, GLint stacks)
{
    CTAVGLDevice::wireSphere(radius, slices, stacks);
    call(eWireSphere, {radius, double(slices), double(stacks)});
}

// Marks the end of the frame. The swap itself gets no record, since a recording holds exactly one
// frame.
void CGLFrameRecorder::swapBuffers()
{
    if (!m_bRecording)
    {
        CTAVGLDevice::swapBuffers();
        return;
    }
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    // Must come before the swap, after which the back buffer's contents are undefined. The direct
    // GL call keeps this readback out of the recorded calls.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPopClientAttrib();
    const bool written = write(pixels, width, height);
    if (!written)
        std::fprintf(stderr, "glrecord: cannot write the frame to %s\n", m_Path.c_str());
    CTAVGLDevice::swapBuffers();
    // Comes last because m_Done may end the process, as the callback set in exitAfterRecording
    // does.
    stop(written);
}

// Turns count only while recording. Counts up to 600 return quietly; when the count reaches 601
// the recording is given up and reported as not written.
void CGLFrameRecorder::countTurn()
{
    if (!m_bRecording || ++m_iTurns <= kMostTurns)
        return;
    std::fprintf(stderr, "glrecord: no frame drawn in %d turns; nothing is recorded to %s\n", kMostTurns,
                 m_Path.c_str());
    stop(false);
}

// The flag is cleared and the device removed before the callback, so m_Done may make GL calls
// without their being recorded, and the destructor has nothing left to undo. An empty
// std::function would throw if called, hence the test.
void CGLFrameRecorder::stop(bool written)
{
    m_bRecording = false;
    tavGLSetDevice(nullptr);
    if (m_Done)
        m_Done(written);
}

// Lays the parts out in the order the format prescribes. The header can be filled only now, as the
// two counts are final only when the frame is over.
bool CGLFrameRecorder::write(const std::vector<std::uint8_t>& pixels, int width, int height) const
{
    FileHeader header{};
    std::memcpy(header.magic, kMagic, sizeof(kMagic));
    header.version = kVersion;
    header.width = width;
    header.height = height;
    header.textureCount = m_uTextureCount;
    header.callCount = m_uCallCount;
    std::FILE* file = std::fopen(m_Path.c_str(), "wb");
    if (!file)
        return false;
    // The first short write skips the rest. Empty parts pass, since writing 0 bytes returns 0: a
    // frame that binds no texture is still valid.
    bool written = std::fwrite(&header, sizeof(header), 1, file) == 1 &&
                   std::fwrite(&m_Start, sizeof(m_Start), 1, file) == 1 &&
                   std::fwrite(m_Textures.data(), 1, m_Textures.size(), file) == m_Textures.size() &&
                   std::fwrite(m_Calls.data(), 1, m_Calls.size(), file) == m_Calls.size() &&
                   std::fwrite(pixels.data(), 1, pixels.size(), file) == pixels.size();
    // fclose comes first in the test so that the file is closed even after a failed write. Its
    // result counts because buffered data may reach the disk only here, where a full disk would
    // show.
    return std::fclose(file) == 0 && written;
}

namespace
{
// Stays set once a recording has started, which is what makes a second request do nothing.
std::unique_ptr<CGLFrameRecorder> s_pRecorder;
} // namespace

// Returns the argument after the first "-record", whatever it is. The bound i + 1 < argc leaves
// out a "-record" at the very end, which has no value; that gives the empty string, taken by
// exitAfterRecording as no recording.
std::string recordPathOption(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-record") == 0)
            return argv[i + 1];
    return std::string();
}

// With an empty path the process ends here at once. Otherwise this returns with the recording
// begun, and the caller must go on running turns until the frame is drawn and the callback exits.
// A repeated call is ignored, so the first path and code hold.
void exitAfterRecording(const std::string& path, int code)
{
    if (path.empty())
        std::_Exit(code);
    if (s_pRecorder)
        return;
    // The code is captured by value because the callback runs long after this function has
    // returned. std::_Exit runs no destructors and need not flush streams, so the flush is done by
    // hand. A failed recording exits with 1 in place of the requested code.
    s_pRecorder.reset(new CGLFrameRecorder(path, [code](bool written) {
        std::fflush(nullptr);
        std::_Exit(written ? code : 1);
    }));
    s_pRecorder->begin();
}

// Meant to be called once per turn, since each call counts towards the limit. When the limit is
// passed, countTurn ends the process through the callback and this does not return.
bool recordingTurn()
{
    if (!s_pRecorder)
        return false;
    s_pRecorder->countTurn();
    return s_pRecorder->recording();
}
} // namespace tavBench
