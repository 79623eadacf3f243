// The file one recorded frame is kept in, shared by the recorder (which runs
// inside the engine) and the replaying floor (which knows GL only). In order:
//   FileHeader
//   StartState                 the GL state the frame starts from
//   textureCount x Texture     each followed by its levels: LevelHeader and
//                              width x height RGBA bytes
//   callCount x CallHeader     each followed by argCount doubles and
//                              blobBytes bytes of data
//   width x height RGBA bytes  the frame's own pixels, bottom row first
// Every number is in the machine's own byte order: a recording is replayed
// on the machine that made it.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <type_traits>

namespace tavGLRec
{
const char kMagic[8] = {'T', 'A', 'V', 'G', 'L', 'R', 'E', 'C'};
const std::uint32_t kVersion = 1;

// The capabilities the engine switches, in the order StartState keeps them.
const GLenum kCapabilities[] = {
    GL_DEPTH_TEST,   GL_ALPHA_TEST,     GL_BLEND,       GL_TEXTURE_2D,      GL_COLOR_MATERIAL, GL_LIGHTING,
    GL_CULL_FACE,    GL_SCISSOR_TEST,   GL_FOG,         GL_LIGHT0,          GL_LIGHT1,         GL_LIGHT2,
    GL_LIGHT3,       GL_LIGHT4,         GL_LIGHT5,      GL_LIGHT6,          GL_LIGHT7,         GL_TEXTURE_GEN_S,
    GL_TEXTURE_GEN_T, GL_NORMALIZE,     GL_DITHER,      GL_LINE_SMOOTH,     GL_POINT_SMOOTH,   GL_POLYGON_SMOOTH,
    GL_TEXTURE_1D};
const int kCapabilityCount = sizeof(kCapabilities) / sizeof(kCapabilities[0]);

// The client arrays, in the order StartState keeps them.
const GLenum kClientArrays[] = {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY};
const int kClientArrayCount = 4;

// The hints the engine sets, in the order StartState keeps them.
const GLenum kHints[] = {GL_PERSPECTIVE_CORRECTION_HINT, GL_POINT_SMOOTH_HINT, GL_LINE_SMOOTH_HINT,
                         GL_POLYGON_SMOOTH_HINT, GL_FOG_HINT};
const int kHintCount = 5;

const int kLightCount = 8;

struct FileHeader
{
    char magic[8];
    std::uint32_t version;
    std::int32_t width;
    std::int32_t height;
    std::uint32_t textureCount;
    std::uint32_t callCount;
};

struct StartState
{
    float modelView[16];
    float projection[16];
    float texture[16];
    std::int32_t matrixMode;
    std::int32_t viewport[4];
    std::int32_t scissor[4];
    std::int32_t capabilities[kCapabilityCount];
    std::int32_t clientArrays[kClientArrayCount];
    std::int32_t hints[kHintCount];
    std::int32_t blend[2];
    std::int32_t alphaFunction;
    float alphaReference;
    std::int32_t depthFunction;
    std::int32_t depthMask;
    std::int32_t colorMask[4];
    std::int32_t cullFace;
    std::int32_t frontFace;
    std::int32_t shadeModel;
    std::int32_t drawBuffer;
    float colour[4];
    float texCoord[4];
    float normal[3];
    std::int32_t boundTexture;
    std::int32_t texEnvMode;
    float texEnvColour[4];
    std::int32_t texGenMode[2];
    std::int32_t fogMode;
    float fogColour[4];
    float fogStart;
    float fogEnd;
    float fogDensity;
    // Ambient, diffuse, specular, position (in eye space) of each light.
    float lights[kLightCount][4][4];
    float lightModelAmbient[4];
    // Ambient, diffuse, specular, emission of the front material; its shininess.
    float material[4][4];
    float shininess;
    float clearColour[4];
    double clearDepth;
    // Unpack alignment and row length, pack alignment and row length.
    std::int32_t pixelStore[4];
    float lineWidth;
    float pointSize;
};

struct Texture
{
    std::uint32_t name;
    std::int32_t internalFormat;
    std::int32_t minFilter;
    std::int32_t magFilter;
    std::int32_t wrapS;
    std::int32_t wrapT;
    float priority;
    std::uint32_t levelCount;
};

struct LevelHeader
{
    std::int32_t width;
    std::int32_t height;
};

struct CallHeader
{
    std::uint32_t opcode;
    std::uint32_t argCount;
    std::uint64_t blobBytes;
};

// One per call the engine makes through its GL layer that changes what is
// drawn. The vertex and texture coordinate pointers are not among them: each
// draw of arrays carries the data it draws.
enum Opcode : std::uint32_t
{
    eEnable,
    eDisable,
    eBindTexture,
    eBlendFunc,
    eColor4f,
    eScissor,
    eTexEnvMode,
    eShadeModel,
    eMatrixMode,
    eClearColor,
    eClearDepth,
    eClear,
    ePushAttrib,
    ePopAttrib,
    eEnableClientState,
    eDisableClientState,
    eInterleavedArrays,
    // mode, count, then the floats per vertex of the vertex, normal, colour
    // and texture coordinate arrays (0: not drawn); the blob holds count
    // vertices of each drawn array in turn.
    eDrawArrays,
    eBegin,
    eEnd,
    eVertex2f,
    eVertex2i,
    eVertex3f,
    eTexCoord2f,
    ePushMatrix,
    ePopMatrix,
    eLoadIdentity,
    eLoadMatrixf,
    eMultMatrixf,
    eViewport,
    eOrtho,
    ePerspective,
    eLookAt,
    eFogi,
    eFogf,
    eFogfv,
    eHint,
    eLightfv,
    eDrawBuffer,
    eColorMask,
    eAlphaFunc,
    eDepthFunc,
    eDepthMask,
    ePixelStorei,
    eReadPixels,
    eTexGeni,
    eTexParameteri,
    eTexParameterf,
    // level, internal format, width, height, format, type; the blob holds
    // the pixels as laid out under the unpack state of the moment.
    eTexImage2D,
    // components, width, height, format, type; the blob as for eTexImage2D.
    eBuild2DMipmaps,
    eDeleteTexture,
    eQuadricNormals,
    eQuadricTexture,
    eQuadricDrawStyle,
    eDisk,
    eSphere,
    eSolidSphere,
    eWireSphere,
    eOpcodeCount
};

// The arguments of each opcode, one letter each: 'i' a whole number the GL
// call takes as an integer or enumerant, 'f' a float, 'd' a double.
inline const char* signature(std::uint32_t opcode)
{
    static const char* const kSignatures[eOpcodeCount] = {
        "i",                 // eEnable
        "i",                 // eDisable
        "i",                 // eBindTexture
        "ii",                // eBlendFunc
        "ffff",              // eColor4f
        "iiii",              // eScissor
        "i",                 // eTexEnvMode
        "i",                 // eShadeModel
        "i",                 // eMatrixMode
        "ffff",              // eClearColor
        "d",                 // eClearDepth
        "i",                 // eClear
        "i",                 // ePushAttrib
        "",                  // ePopAttrib
        "i",                 // eEnableClientState
        "i",                 // eDisableClientState
        "i",                 // eInterleavedArrays
        "iiiiii",            // eDrawArrays
        "i",                 // eBegin
        "",                  // eEnd
        "ff",                // eVertex2f
        "ii",                // eVertex2i
        "fff",               // eVertex3f
        "ff",                // eTexCoord2f
        "",                  // ePushMatrix
        "",                  // ePopMatrix
        "",                  // eLoadIdentity
        "ffffffffffffffff",  // eLoadMatrixf
        "ffffffffffffffff",  // eMultMatrixf
        "iiii",              // eViewport
        "dddddd",            // eOrtho
        "dddd",              // ePerspective
        "ddddddddd",         // eLookAt
        "ii",                // eFogi
        "if",                // eFogf
        "iffff",             // eFogfv
        "ii",                // eHint
        "iiffff",            // eLightfv
        "i",                 // eDrawBuffer
        "iiii",              // eColorMask
        "if",                // eAlphaFunc
        "i",                 // eDepthFunc
        "i",                 // eDepthMask
        "ii",                // ePixelStorei
        "iiiiii",            // eReadPixels
        "iii",               // eTexGeni
        "ii",                // eTexParameteri
        "if",                // eTexParameterf
        "iiiiii",            // eTexImage2D
        "iiiii",             // eBuild2DMipmaps
        "i",                 // eDeleteTexture
        "i",                 // eQuadricNormals
        "i",                 // eQuadricTexture
        "i",                 // eQuadricDrawStyle
        "ddii",              // eDisk
        "dii",               // eSphere
        "dii",               // eSolidSphere
        "dii",               // eWireSphere
    };
    return opcode < eOpcodeCount ? kSignatures[opcode] : nullptr;
}

// The bytes of a picture of GL_UNSIGNED_BYTE channels as GL reads or
// writes it under the given alignment and row length; 0 for a format or
// type the engine does not use, or an empty or negative size.
inline std::uint64_t pixelBytes(std::int64_t width, std::int64_t height, std::uint32_t format, std::uint32_t type,
                                std::int64_t alignment, std::int64_t rowLength)
{
    std::int64_t channels = 0;
    if (format == GL_RGBA)
        channels = 4;
    else if (format == GL_RGB)
        channels = 3;
    else if (format == GL_LUMINANCE_ALPHA)
        channels = 2;
    else if (format == GL_ALPHA || format == GL_LUMINANCE)
        channels = 1;
    const bool validAlignment = alignment == 1 || alignment == 2 || alignment == 4 || alignment == 8;
    if (!channels || type != GL_UNSIGNED_BYTE || !validAlignment || width <= 0 || height <= 0 || rowLength < 0)
        return 0;
    const std::int64_t row = (rowLength > 0 ? rowLength : width) * channels;
    const std::int64_t stride = (row + alignment - 1) / alignment * alignment;
    return static_cast<std::uint64_t>(stride * (height - 1) + width * channels);
}

static_assert(std::is_trivially_copyable<StartState>::value, "the start state is written as it lies in memory");
} // namespace tavGLRec
