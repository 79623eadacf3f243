/*
 * Loads a recorded frame, checks it against fixed limits and draws it again through OpenGL. A load
 * runs through the bytes once, front to back: header, start state, textures, calls, then the
 * expected pixels. While it reads the calls it follows the pixel store and client arrays as those
 * calls would change them, so each call's data is measured against the state it will meet. Drawing
 * does no such checks and relies on a load that returned true. With a GL context current, the
 * textures go up first, then the start state is put back, the calls are replayed and the pixels
 * compared.
 */
#include "bench/frame/glreplay.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace tavGLRec
{
namespace
{
// Bounds no engine frame comes near; anything past them is a bad file.
const std::int32_t kLargestSide = 16384;
// Bounds the level number of a texture call as well as the level count of a stored texture, so
// levels run from 0 to 15.
const std::uint32_t kMostLevels = 16;
// 16777216 vertices. With at most 4 + 3 + 4 + 4 = 15 floats each, a draw stays at 251658240
// floats, which an int still holds when drawArrays steps through them.
const double kMostVertices = 1 << 24;
const double kMostSlices = 4096;

// Goes through a 64-bit integer because converting a negative double straight to an unsigned type
// is undefined. This way -1 wraps to 4294967295.
GLuint u(double value)
{
    return static_cast<GLuint>(static_cast<std::int64_t>(value));
}

// The same detour for signed values: an argument stored as 4294967295 comes back as -1 instead of
// overflowing the conversion.
GLint s(double value)
{
    return static_cast<GLint>(static_cast<std::int64_t>(value));
}

// A double outside a float's range has no defined conversion, which is why validArgument holds 'f'
// arguments within FLT_MAX.
GLfloat f(double value)
{
    return static_cast<GLfloat>(value);
}

// Returns false in every case, so a check can set its reason and leave in one statement.
bool refuse(std::string& error, const std::string& reason)
{
    error = reason;
    return false;
}

// Both ends are included. A NaN fails both comparisons and so counts as out of range.
bool inRange(double value, double low, double high)
{
    return value >= low && value <= high;
}

bool validAlignment(double alignment)
{
    return alignment == 1 || alignment == 2 || alignment == 4 || alignment == 8;
}

// The arrays each interleaved format switches on: vertex, normal, colour,
// texture coordinates.
struct InterleavedFormat
{
    GLenum format;
    bool on[kClientArrayCount];
};
// Each row is the full set of four switches, not just those to turn on: glInterleavedArrays also
// turns off the arrays its format lacks. The columns must keep the order of kClientArrays, since
// followClientArrays copies a row straight into m_ArraysOn.
const InterleavedFormat kInterleavedFormats[] = {
    {GL_V2F, {true, false, false, false}},           {GL_V3F, {true, false, false, false}},
    {GL_C4UB_V2F, {true, false, true, false}},       {GL_C4UB_V3F, {true, false, true, false}},
    {GL_C3F_V3F, {true, false, true, false}},        {GL_N3F_V3F, {true, true, false, false}},
    {GL_C4F_N3F_V3F, {true, true, true, false}},     {GL_T2F_V3F, {true, false, false, true}},
    {GL_T4F_V4F, {true, false, false, true}},        {GL_T2F_C4UB_V3F, {true, false, true, true}},
    {GL_T2F_C3F_V3F, {true, false, true, true}},     {GL_T2F_N3F_V3F, {true, true, false, true}},
    {GL_T2F_C4F_N3F_V3F, {true, true, true, true}},  {GL_T4F_C4F_N3F_V4F, {true, true, true, true}},
};

// Zero passes, since GL accepts an empty picture or read. The sizes in the file header and the
// stored levels are held to at least 1 by their own checks.
bool validSide(double side)
{
    return inRange(side, 0, kLargestSide);
}

// A whole number within what a GL integer or enumerant can hold, a float
// within a float's range, any finite double.
bool validArgument(char kind, double value)
{
    // Kinds other than 'i' and 'f' have no range test below, so this is what keeps infinities and
    // NaN out of them.
    if (!std::isfinite(value))
        return false;
    // One range serves signed and unsigned integers: it runs from the lowest GLint to the highest
    // GLuint. A value of 1.5 is refused, not rounded.
    if (kind == 'i')
        return value == std::floor(value) && inRange(value, -2147483648.0, 4294967295.0);
    if (kind == 'f')
        return inRange(value, -FLT_MAX, FLT_MAX);
    return true;
}
} // namespace

// The quadric is made by the first replay, so it is still null in a recording that was only
// loaded.
Recording::~Recording()
{
    if (m_pQuadric)
        gluDeleteQuadric(m_pQuadric);
}

// Gathers the file in chunks until fread returns 0, so the size need not be known beforehand. An
// empty file gets through here and is refused by parse, which finds no header in it.
bool Recording::load(const std::string& path, std::string& error)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return refuse(error, "cannot open the file");
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    std::size_t read = 0;
    while ((read = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + read);
    // fread returns 0 for an error as well as at the end of the file. The stream has to be asked
    // which it was before it is closed.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return refuse(error, "cannot read the file");
    return parse(std::move(bytes), error);
}

// The offset never passes the end, so the subtraction cannot wrap, whereas adding a huge size from
// the file to the offset could. When too little is left the offset stays put. A size of 0 succeeds
// even at the very end, which calls without data rely on.
const std::uint8_t* Recording::take(std::size_t size)
{
    if (m_Bytes.size() - m_Offset < size)
        return nullptr;
    const std::uint8_t* bytes = m_Bytes.data() + m_Offset;
    m_Offset += size;
    return bytes;
}

// Copies instead of casting the pointer, because a record can start at any byte offset and need
// not be aligned for its type. On failure the output is left as it was.
template <typename T>
bool Recording::takeCopy(T& out)
{
    const std::uint8_t* bytes = take(sizeof(T));
    if (bytes)
        std::memcpy(&out, bytes, sizeof(T));
    return bytes != nullptr;
}

// Takes ownership of the bytes, because the texture levels and the expected pixels stay pointers
// into m_Bytes. They hold until the next parse, which replaces the buffer. The sections must be
// taken in file order, as each starts where the one before it stopped.
bool Recording::parse(std::vector<std::uint8_t> bytes, std::string& error)
{
    m_Bytes = std::move(bytes);
    m_Offset = 0;
    m_Textures.clear();
    m_Calls.clear();
    m_Args.clear();
    if (!takeCopy(m_Header) || std::memcmp(m_Header.magic, kMagic, sizeof(kMagic)) != 0)
        return refuse(error, "not a recorded frame");
    if (m_Header.version != kVersion)
        return refuse(error, "a recording of version " + std::to_string(m_Header.version) + ", not " +
                                 std::to_string(kVersion));
    // With both sides at most 16384, the picture is at most 16384 * 16384 * 4 = 1073741824 bytes,
    // so the size worked out further down cannot overflow.
    if (m_Header.width <= 0 || m_Header.height <= 0 || m_Header.width > kLargestSide ||
        m_Header.height > kLargestSide)
        return refuse(error, "a window size out of range");
    if (!takeCopy(m_Start))
        return refuse(error, "cut short in its start state");
    // A working copy: checkCall changes it as it follows the calls, while m_Start must keep the
    // original values for restoreStartState.
    for (int i = 0; i < 4; ++i)
        m_PixelStore[i] = m_Start.pixelStore[i];
    // Slots 0 and 2 are alignments, 1 and 3 row lengths. A row length of 0 is valid and means the
    // rows are as long as the picture is wide.
    if (!validAlignment(m_PixelStore[0]) || !validAlignment(m_PixelStore[2]) || m_PixelStore[1] < 0 ||
        m_PixelStore[3] < 0)
        return refuse(error, "a bad pixel store in its start state");
    for (int i = 0; i < kClientArrayCount; ++i)
        m_ArraysOn[i] = m_Start.clientArrays[i] != 0;
    // Both working copies above must be filled by now, since parseCalls checks the first call
    // against them.
    if (!parseTextures(error) || !parseCalls(error))
        return false;
    // The pixels must fill the rest of the file exactly. A 640 by 480 frame needs 1228800 bytes;
    // one more or one less is refused.
    const std::size_t pixelBytes = static_cast<std::size_t>(m_Header.width) * m_Header.height * 4;
    if (m_Bytes.size() - m_Offset < pixelBytes)
        return refuse(error, "cut short in the frame's pixels");
    if (m_Bytes.size() - m_Offset > pixelBytes)
        return refuse(error, "more bytes than its frame's pixels");
    m_pPixels = take(pixelBytes);
    return true;
}

// Each texture is a header followed by its levels, and each level a size followed by its pixels.
// The levels keep pointers into m_Bytes and copy nothing. A texture with no levels is accepted.
bool Recording::parseTextures(std::string& error)
{
    for (std::uint32_t i = 0; i < m_Header.textureCount; ++i)
    {
        const std::string which = "texture " + std::to_string(i);
        TextureImage texture{};
        if (!takeCopy(texture.header))
            return refuse(error, "cut short in " + which);
        // Name 0 is GL's default texture, not one a program creates, so it cannot stand for a
        // recorded one.
        if (texture.header.name == 0 || texture.header.levelCount > kMostLevels)
            return refuse(error, "a bad " + which);
        for (std::uint32_t level = 0; level < texture.header.levelCount; ++level)
        {
            Level image{};
            if (!takeCopy(image.size))
                return refuse(error, "cut short in " + which);
            if (image.size.width <= 0 || image.size.height <= 0 || image.size.width > kLargestSide ||
                image.size.height > kLargestSide)
                return refuse(error, "a bad size of " + which);
            // Four bytes a pixel with no row padding, whatever the internal format, to match the
            // RGBA upload in uploadTextures.
            image.pixels = take(static_cast<std::size_t>(image.size.width) * image.size.height * 4);
            if (!image.pixels)
                return refuse(error, "cut short in " + which);
            texture.levels.push_back(image);
        }
        m_Textures.push_back(std::move(texture));
    }
    return true;
}

// Each call is a header, its arguments as doubles, then its data. The arguments of all calls share
// one array, and a call is stored only after checkCall has accepted it.
bool Recording::parseCalls(std::string& error)
{
    for (std::uint32_t i = 0; i < m_Header.callCount; ++i)
    {
        const std::string where = " in call " + std::to_string(i);
        CallHeader header{};
        if (!takeCopy(header))
            return refuse(error, "cut short" + where);
        const char* kinds = signature(header.opcode);
        // The signature has one letter for each argument. Matching its length to the count lets
        // checkCall and replay index the arguments without testing how many there are.
        if (!kinds || std::strlen(kinds) != header.argCount)
            return refuse(error, "an unknown call" + where);
        // An index and not a pointer, because m_Args may move as it grows. If the first call has 4
        // arguments, the second starts at index 4.
        Call call{header.opcode, m_Args.size(), {}, 0};
        for (std::uint32_t k = 0; k < header.argCount; ++k)
        {
            double value = 0.0;
            if (!takeCopy(value))
                return refuse(error, "cut short" + where);
            if (!validArgument(kinds[k], value))
                return refuse(error, "an argument out of range" + where);
            m_Args.push_back(value);
        }
        const std::uint8_t* blob = take(header.blobBytes);
        if (!blob)
            return refuse(error, "cut short" + where);
        // The copy also gives the data an aligned start, which drawArrays needs to read it as
        // floats; in the file it may begin at an odd byte.
        call.blob.assign(blob, blob + header.blobBytes);
        if (!checkCall(call, m_Args.data() + call.firstArg, error))
        {
            error += where;
            return false;
        }
        m_Calls.push_back(std::move(call));
    }
    return true;
}

// The data a call carries is what its arguments say it reads.
bool Recording::checkCall(Call& call, const double* a, std::string& error)
{
    const std::uint64_t blob = call.blob.size();
    // Runs before the checks and in call order, so a draw is judged by the arrays switched on at
    // that point of the frame.
    if (!followClientArrays(call.opcode, a))
        return refuse(error, "an interleaved array format the floor does not know");
    switch (call.opcode)
    {
    case eDrawArrays:
    {
        // An array switched on without data would be read through a stale pointer.
        for (int i = 0; i < kClientArrayCount; ++i)
        {
            // Arguments 2 to 5 are the floats per vertex of each array, in the order of
            // kClientArrays; 0 means the draw carries none.
            if (m_ArraysOn[i] && a[2 + i] == 0)
                return refuse(error, "a draw from an array it carries no data for");
        }
        // Apart from 0, these are the component counts GL takes: 2 to 4 for positions, 3 for
        // normals, 3 or 4 for colours and 1 to 4 for texture coordinates.
        const bool sizes = (a[2] == 0 || inRange(a[2], 2, 4)) && (a[3] == 0 || a[3] == 3) &&
                           (a[4] == 0 || inRange(a[4], 3, 4)) && inRange(a[5], 0, 4);
        // The counts are tested first, so the product is taken from bounded values. 6 vertices
        // with 3 position, 4 colour and 2 texture floats need 6 * 9 = 54 floats, or 216 bytes.
        if (!sizes || !inRange(a[1], 0, kMostVertices) ||
            blob != static_cast<std::uint64_t>(a[1] * (a[2] + a[3] + a[4] + a[5])) * sizeof(GLfloat))
            return refuse(error, "vertex data that does not match its draw");
        return true;
    }
    case ePixelStorei:
    {
        // The order matches the slots of m_PixelStore, so the index found here is also the slot to
        // update.
        const GLenum names[4] = {GL_UNPACK_ALIGNMENT, GL_UNPACK_ROW_LENGTH, GL_PACK_ALIGNMENT, GL_PACK_ROW_LENGTH};
        for (int i = 0; i < 4; ++i)
        {
            if (u(a[0]) != names[i])
                continue;
            // GL refuses what pixelBytes refuses, and keeps its value.
            if (i % 2 == 0 ? validAlignment(a[1]) : a[1] >= 0)
                m_PixelStore[i] = static_cast<std::int64_t>(a[1]);
            return true;
        }
        // Skipped rows and pixels would move reads past the data.
        return refuse(error, "a pixel store setting the floor does not follow");
    }
    case eTexImage2D:
    {
        // Measured with the unpack settings in force at this call, so an earlier change of
        // alignment or row length changes the size expected. No data at all is fine too: GL then
        // makes the texture without filling it.
        const std::uint64_t needed =
            pixelBytes(s(a[2]), s(a[3]), u(a[4]), u(a[5]), m_PixelStore[0], m_PixelStore[1]);
        if (!inRange(a[0], 0, kMostLevels - 1) || !validSide(a[2]) || !validSide(a[3]) ||
            (blob != 0 && blob != needed))
            return refuse(error, "a texture picture that does not match its size");
        return true;
    }
    case eBuild2DMipmaps:
    {
        // Unlike a plain texture picture this one must have data, since the smaller levels are
        // computed from it.
        const std::uint64_t needed =
            pixelBytes(s(a[1]), s(a[2]), u(a[3]), u(a[4]), m_PixelStore[0], m_PixelStore[1]);
        if (!validSide(a[1]) || !validSide(a[2]) || needed == 0 || blob != needed)
            return refuse(error, "a mipmapped picture that does not match its size");
        return true;
    }
    case eReadPixels:
    {
        if (!validSide(a[2]) || !validSide(a[3]))
            return refuse(error, "a read of pixels out of range");
        // Uses the pack half of the pixel store, as data flows out of GL here. The size is kept
        // because replay skips a read of 0 bytes.
        call.readBytes = pixelBytes(s(a[2]), s(a[3]), u(a[4]), u(a[5]), m_PixelStore[2], m_PixelStore[3]);
        // 0 bytes for a read with a real area means the format or type is unknown; for an empty
        // area it is the right answer.
        if (call.readBytes == 0 && a[2] > 0 && a[3] > 0)
            return refuse(error, "a read of pixels in a format the floor does not know");
        // One buffer serves every read and grows to the largest, so replaying does not have to
        // allocate.
        m_ReadBack.resize(std::max<std::size_t>(m_ReadBack.size(), call.readBytes));
        return true;
    }
    case eDisk:
    case eSphere:
    case eSolidSphere:
    case eWireSphere:
    {
        // A disk has two radii before its slice count, a sphere just one.
        const int first = call.opcode == eDisk ? 2 : 1;
        if (!inRange(a[first], 1, kMostSlices) || !inRange(a[first + 1], 1, kMostSlices))
            return refuse(error, "a quadric of a bad number of slices");
        // These calls carry no data either, so they go on to the test below.
        [[fallthrough]];
    }
    default:
        if (blob != 0)
            return refuse(error, "data on a call that takes none");
        return true;
    }
}

// Updates m_ArraysOn as GL would for this call and leaves it alone for others. It returns false
// just for an interleaved format missing from the table; an array name it does not know changes
// nothing.
bool Recording::followClientArrays(std::uint32_t opcode, const double* a)
{
    if (opcode == eEnableClientState || opcode == eDisableClientState)
    {
        for (int i = 0; i < kClientArrayCount; ++i)
            if (u(a[0]) == kClientArrays[i])
                m_ArraysOn[i] = opcode == eEnableClientState;
        return true;
    }
    if (opcode != eInterleavedArrays)
        return true;
    for (const InterleavedFormat& format : kInterleavedFormats)
    {
        if (u(a[0]) != format.format)
            continue;
        std::copy(format.on, format.on + kClientArrayCount, m_ArraysOn);
        return true;
    }
    return false;
}

// The rows were stored without padding, so alignment and row length are set to suit and the
// caller's values put back afterwards. It ends with texture 0 bound; restoreStartState binds the
// one the frame started with.
void Recording::uploadTextures() const
{
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    for (const TextureImage& texture : m_Textures)
    {
        const Texture& t = texture.header;
        glBindTexture(GL_TEXTURE_2D, t.name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t.minFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t.magFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, t.wrapS);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, t.wrapT);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_PRIORITY, t.priority);
        // The position in the list is the mipmap level, so the file must hold the levels in order
        // from 0.
        for (std::size_t level = 0; level < texture.levels.size(); ++level)
        {
            const Level& image = texture.levels[level];
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), t.internalFormat, image.size.width,
                         image.size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels);
        }
    }
    glPopClientAttrib();
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Order matters here: matrix loads go to whichever stack is selected, so the recorded matrix mode
// is set after the three loads.
void Recording::restoreStartState() const
{
    const StartState& st = m_Start;
    glMatrixMode(GL_TEXTURE);
    glLoadMatrixf(st.texture);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(st.projection);
    // Light positions were read in eye space: they go back under the identity.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLenum lightValues[4] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_POSITION};
    for (int light = 0; light < kLightCount; ++light)
        for (int value = 0; value < 4; ++value)
            glLightfv(GL_LIGHT0 + light, lightValues[value], st.lights[light][value]);
    // Must follow the lights, or GL would transform their positions by this matrix a second time.
    glLoadMatrixf(st.modelView);
    glMatrixMode(st.matrixMode);
    glViewport(st.viewport[0], st.viewport[1], st.viewport[2], st.viewport[3]);
    glScissor(st.scissor[0], st.scissor[1], st.scissor[2], st.scissor[3]);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, st.lightModelAmbient);
    // Before the capabilities and the colour, which a tracking material follows.
    const GLenum materialValues[4] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION};
    for (int value = 0; value < 4; ++value)
        glMaterialfv(GL_FRONT_AND_BACK, materialValues[value], st.material[value]);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, st.shininess);
    // Sets each capability either way, so nothing left on by an earlier replay leaks into this
    // one.
    for (int i = 0; i < kCapabilityCount; ++i)
        (st.capabilities[i] ? glEnable : glDisable)(kCapabilities[i]);
    for (int i = 0; i < kClientArrayCount; ++i)
        (st.clientArrays[i] ? glEnableClientState : glDisableClientState)(kClientArrays[i]);
    for (int i = 0; i < kHintCount; ++i)
        glHint(kHints[i], st.hints[i]);
    glBlendFunc(st.blend[0], st.blend[1]);
    glAlphaFunc(st.alphaFunction, st.alphaReference);
    glDepthFunc(st.depthFunction);
    glDepthMask(static_cast<GLboolean>(st.depthMask));
    glColorMask(static_cast<GLboolean>(st.colorMask[0]), static_cast<GLboolean>(st.colorMask[1]),
                static_cast<GLboolean>(st.colorMask[2]), static_cast<GLboolean>(st.colorMask[3]));
    glCullFace(st.cullFace);
    glFrontFace(st.frontFace);
    glShadeModel(st.shadeModel);
    glDrawBuffer(st.drawBuffer);
    glColor4fv(st.colour);
    glTexCoord4fv(st.texCoord);
    glNormal3fv(st.normal);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(st.boundTexture));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, st.texEnvMode);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, st.texEnvColour);
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, st.texGenMode[0]);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, st.texGenMode[1]);
    glFogi(GL_FOG_MODE, st.fogMode);
    glFogfv(GL_FOG_COLOR, st.fogColour);
    glFogf(GL_FOG_START, st.fogStart);
    glFogf(GL_FOG_END, st.fogEnd);
    glFogf(GL_FOG_DENSITY, st.fogDensity);
    glClearColor(st.clearColour[0], st.clearColour[1], st.clearColour[2], st.clearColour[3]);
    glClearDepth(st.clearDepth);
    // The same four values that parse started from, so GL reads and writes as many bytes as the
    // checks counted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, st.pixelStore[0]);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, st.pixelStore[1]);
    glPixelStorei(GL_PACK_ALIGNMENT, st.pixelStore[2]);
    glPixelStorei(GL_PACK_ROW_LENGTH, st.pixelStore[3]);
    glLineWidth(st.lineWidth);
    glPointSize(st.pointSize);
}

// Expects the start state to be in place. The quadric is made once and shared by all quadric
// calls, like the one set of settings they change.
void Recording::replayCalls()
{
    if (!m_pQuadric)
        m_pQuadric = gluNewQuadric();
    for (const Call& call : m_Calls)
        replay(call, m_Args.data() + call.firstArg);
}

// The data holds whole arrays one after another: positions, normals, colours, texture coordinates.
// For 6 vertices of 3, 0, 4 and 2 floats, colours start at float 18 and texture coordinates at 42.
// GL keeps these pointers, but each draw sets its own before reading.
void Recording::drawArrays(const Call& call, const double* a) const
{
    const GLsizei count = s(a[1]);
    const GLfloat* data = reinterpret_cast<const GLfloat*>(call.blob.data());
    // An array without data is skipped; checkCall has made sure it is switched off, so GL does not
    // read its old pointer.
    if (a[2] > 0)
        glVertexPointer(s(a[2]), GL_FLOAT, 0, data);
    data += count * s(a[2]);
    if (a[3] > 0)
        glNormalPointer(GL_FLOAT, 0, data);
    data += count * s(a[3]);
    if (a[4] > 0)
        glColorPointer(s(a[4]), GL_FLOAT, 0, data);
    data += count * s(a[4]);
    if (a[5] > 0)
        glTexCoordPointer(s(a[5]), GL_FLOAT, 0, data);
    // Starts at 0 because the data begins with the draw's own first vertex.
    glDrawArrays(u(a[0]), 0, count);
}

// Turns one checked call back into its GL, GLU or GLUT call. The argument positions must agree
// with those checkCall uses, since its bounds protect the reads made here.
void Recording::replay(const Call& call, const double* a)
{
    switch (call.opcode)
    {
    case eEnable: glEnable(u(a[0])); break;
    case eDisable: glDisable(u(a[0])); break;
    case eBindTexture: glBindTexture(GL_TEXTURE_2D, u(a[0])); break;
    case eBlendFunc: glBlendFunc(u(a[0]), u(a[1])); break;
    case eColor4f: glColor4f(f(a[0]), f(a[1]), f(a[2]), f(a[3])); break;
    case eScissor: glScissor(s(a[0]), s(a[1]), s(a[2]), s(a[3])); break;
    case eTexEnvMode: glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, s(a[0])); break;
    case eShadeModel: glShadeModel(u(a[0])); break;
    case eMatrixMode: glMatrixMode(u(a[0])); break;
    case eClearColor: glClearColor(f(a[0]), f(a[1]), f(a[2]), f(a[3])); break;
    case eClearDepth: glClearDepth(a[0]); break;
    case eClear: glClear(u(a[0])); break;
    case ePushAttrib: glPushAttrib(u(a[0])); break;
    case ePopAttrib: glPopAttrib(); break;
    case eEnableClientState: glEnableClientState(u(a[0])); break;
    case eDisableClientState: glDisableClientState(u(a[0])); break;
    // The pointers come with each draw.
    case eInterleavedArrays: glInterleavedArrays(u(a[0]), 0, nullptr); break;
    case eDrawArrays: drawArrays(call, a); break;
    case eBegin: glBegin(u(a[0])); break;
    case eEnd: glEnd(); break;
    case eVertex2f: glVertex2f(f(a[0]), f(a[1])); break;
    case eVertex2i: glVertex2i(s(a[0]), s(a[1])); break;
    case eVertex3f: glVertex3f(f(a[0]), f(a[1]), f(a[2])); break;
    case eTexCoord2f: glTexCoord2f(f(a[0]), f(a[1])); break;
    case ePushMatrix: glPushMatrix(); break;
    case ePopMatrix: glPopMatrix(); break;
    case eLoadIdentity: glLoadIdentity(); break;
    case eLoadMatrixf:
    case eMultMatrixf:
    {
        // The file holds the matrix as sixteen doubles, in the order GL takes them.
        GLfloat m[16];
        for (int i = 0; i < 16; ++i)
            m[i] = f(a[i]);
        (call.opcode == eLoadMatrixf ? glLoadMatrixf : glMultMatrixf)(m);
        break;
    }
    case eViewport: glViewport(s(a[0]), s(a[1]), s(a[2]), s(a[3])); break;
    case eOrtho: glOrtho(a[0], a[1], a[2], a[3], a[4], a[5]); break;
    case ePerspective: gluPerspective(a[0], a[1], a[2], a[3]); break;
    case eLookAt: gluLookAt(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]); break;
    case eFogi: glFogi(u(a[0]), s(a[1])); break;
    case eFogf: glFogf(u(a[0]), f(a[1])); break;
    case eFogfv:
    {
        // Four values are passed whatever the name; for a single-valued setting GL reads just the
        // first.
        const GLfloat v[4] = {f(a[1]), f(a[2]), f(a[3]), f(a[4])};
        glFogfv(u(a[0]), v);
        break;
    }
    case eHint: glHint(u(a[0]), u(a[1])); break;
    case eLightfv:
    {
        // Four is the most a light setting takes. A position is transformed by the modelview
        // matrix of this moment, so the call must keep its place among the matrix calls.
        const GLfloat v[4] = {f(a[2]), f(a[3]), f(a[4]), f(a[5])};
        glLightfv(u(a[0]), u(a[1]), v);
        break;
    }
    case eDrawBuffer: glDrawBuffer(u(a[0])); break;
    case eColorMask:
        glColorMask(static_cast<GLboolean>(u(a[0])), static_cast<GLboolean>(u(a[1])), static_cast<GLboolean>(u(a[2])),
                    static_cast<GLboolean>(u(a[3])));
        break;
    case eAlphaFunc: glAlphaFunc(u(a[0]), f(a[1])); break;
    case eDepthFunc: glDepthFunc(u(a[0])); break;
    case eDepthMask: glDepthMask(static_cast<GLboolean>(u(a[0]))); break;
    case ePixelStorei: glPixelStorei(u(a[0]), s(a[1])); break;
    case eReadPixels:
        // The pixels land in a buffer that nothing looks at afterwards; checkCall made it large
        // enough under the same pack settings.
        if (call.readBytes)
            glReadPixels(s(a[0]), s(a[1]), s(a[2]), s(a[3]), u(a[4]), u(a[5]), m_ReadBack.data());
        break;
    case eTexGeni: glTexGeni(u(a[0]), u(a[1]), s(a[2])); break;
    case eTexParameteri: glTexParameteri(GL_TEXTURE_2D, u(a[0]), s(a[1])); break;
    case eTexParameterf: glTexParameterf(GL_TEXTURE_2D, u(a[0]), f(a[1])); break;
    case eTexImage2D:
        // Null tells GL to reserve the texture without a picture, which is how a call with no data
        // was accepted.
        glTexImage2D(GL_TEXTURE_2D, s(a[0]), s(a[1]), s(a[2]), s(a[3]), 0, u(a[4]), u(a[5]),
                     call.blob.empty() ? nullptr : call.blob.data());
        break;
    case eBuild2DMipmaps:
        gluBuild2DMipmaps(GL_TEXTURE_2D, s(a[0]), s(a[1]), s(a[2]), u(a[3]), u(a[4]), call.blob.data());
        break;
    case eDeleteTexture:
    {
        const GLuint name = u(a[0]);
        glDeleteTextures(1, &name);
        break;
    }
    case eQuadricNormals: gluQuadricNormals(m_pQuadric, u(a[0])); break;
    case eQuadricTexture: gluQuadricTexture(m_pQuadric, static_cast<GLboolean>(u(a[0]))); break;
    case eQuadricDrawStyle: gluQuadricDrawStyle(m_pQuadric, u(a[0])); break;
    case eDisk: gluDisk(m_pQuadric, a[0], a[1], s(a[2]), s(a[3])); break;
    case eSphere: gluSphere(m_pQuadric, a[0], s(a[1]), s(a[2])); break;
    case eSolidSphere: glutSolidSphere(a[0], s(a[1]), s(a[2])); break;
    case eWireSphere: glutWireSphere(a[0], s(a[1]), s(a[2])); break;
    default: break;
    }
}

// Must run before the buffers are swapped, while the drawn frame can still be read. The comparison
// is exact: one step of difference in any channel, alpha included, counts the pixel.
std::uint64_t Recording::countDifferingPixels() const
{
    const std::size_t bytes = static_cast<std::size_t>(width()) * height() * 4;
    std::vector<std::uint8_t> drawn(bytes);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // Rows of 4-byte pixels are already multiples of 4, so this adds no padding and the buffer
    // lines up with the recorded pixels.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, width(), height(), GL_RGBA, GL_UNSIGNED_BYTE, drawn.data());
    glPopClientAttrib();
    std::uint64_t differing = 0;
    // Steps a whole pixel at a time and adds 1 or 0, so a pixel wrong in all four channels still
    // counts once.
    for (std::size_t i = 0; i < bytes; i += 4)
        differing += std::memcmp(drawn.data() + i, m_pPixels + i, 4) != 0;
    return differing;
}
} // namespace tavGLRec
