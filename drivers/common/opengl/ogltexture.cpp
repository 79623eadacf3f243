/*
 * Keeps a picture as an OpenGL texture, with a copy of its pixels in memory unless it is a render
 * target or came without pixels. The constructor names, sets up and uploads the texture; lock
 * hands out the pixels, and unlock stores them and uploads them again. OpenGL's texture calls act
 * on whatever is bound, so each method that changes the texture relies on its name being bound
 * first, through the shared cache. An optional quadric property is applied at every bind.
 */
#include "drivers/common/opengl/ogltexture.h"

#include "core/helpers/tavlog.h"
#include "core/tavlib/utils.h"
#include "drivers/common/opengl/utils.h"

#include <cstring>

namespace
{
// Texture names are handed out in order and never reused.
GLuint s_NextTextureName = 1;

GLint wrapFor(bool repeat)
{
    // Clamping to the edge keeps linear filtering from mixing in the black
    // border colour at the picture's edges.
    return repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}

// The device keeps textures of high priority in its memory longest: 1 is the last to go, 0 the
// first.
GLfloat priorityFor(tINT32 property)
{
    if (property == 1)
        return 0.0f;
    if (property == 2)
        return 1.0f;
    return 0.5f;
}

// These numbers are not the quad batch's: here 0 is decal and 2 modulate, there 0 is modulate and
// 2 decal.
GLint environmentFor(tINT32 blendMode)
{
    switch (blendMode)
    {
    case 0:
        return GL_DECAL;
    case 1:
        return GL_BLEND;
    case 2:
        return GL_MODULATE;
    default:
        return GL_REPLACE;
    }
}
} // namespace

tavOpenGLTexturePropertyQuadric::tavOpenGLTexturePropertyQuadric() : m_pQuadric(tavGLDevice().newQuadric()) {}

tavOpenGLTexturePropertyQuadric::~tavOpenGLTexturePropertyQuadric()
{
    if (m_pQuadric)
        tavGLDevice().deleteQuadric(m_pQuadric);
}

tINT32 tavOpenGLTexturePropertyQuadric::apply(GLuint name)
{
    tavGLCache().bindTexture.setAndApply(name);
    tavGLDevice().quadricNormals(m_pQuadric, GLU_SMOOTH);
    tavGLDevice().quadricTexture(m_pQuadric, GL_TRUE);
    tavGLDevice().quadricDrawStyle(m_pQuadric, GLU_FILL);
    tavGLDevice().texGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    tavGLDevice().texGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    // Generation stays on after this returns, and coordinates given with vertices are ignored
    // until drawSphere switches it off.
    tavGLEnable(GL_TEXTURE_GEN_S);
    tavGLEnable(GL_TEXTURE_GEN_T);
    return 1;
}

tINT32 tavOpenGLTexturePropertyQuadric::drawSphere(tFLOAT32 radius)
{
    // The ball has only half the given radius, and a flat ring fills the rest: radius 2 gives a
    // ball of 1 inside a ring from 1 to 2.
    tavGLDevice().disk(m_pQuadric, radius / 2.0f, radius, 16, 16);
    tavGLDevice().sphere(m_pQuadric, radius / 2.0f, 16, 16);
    // Later textured drawing gives its own coordinates.
    tavGLDisable(GL_TEXTURE_GEN_S);
    tavGLDisable(GL_TEXTURE_GEN_T);
    return 1;
}

CTAVOpenGLSurface::CTAVOpenGLSurface(tUINT32 width, tUINT32 height, tUINT32 format, const tUINT8* pixels,
                                     tINT32 property)
    : CTAVSurface(width, height, format, nullptr, property), m_id(s_NextTextureName++),
      m_iDeviceFormat(format == tavImageData::eRGBA ? GL_RGBA : GL_RGB)
{
    // A render target's picture lives on the device only.
    if (pixels && property != 3)
    {
        m_Block.assign(pixels, pixels + blockSize());
        m_pPixels = m_Block.data();
    }
    // The name comes from the counter above and not from the device, so this checks that it is not
    // already in use.
    TAV_ASSERT(!tavGLDevice().isTexture(m_id));
    tavGLCache().bindTexture.setAndApply(m_id);
    tavGLDevice().pixelStorei(GL_UNPACK_ALIGNMENT, 1);
    tavGLDevice().pixelStorei(GL_PACK_ALIGNMENT, 1);
    if (property == 3)
        makeRenderTarget();
    else
        setWrapMode(0);
    tavGLDevice().texParameterf(GL_TEXTURE_PRIORITY, priorityFor(property));
    upload(pixels);
}

CTAVOpenGLSurface::~CTAVOpenGLSurface()
{
    delete m_pProperty;
    tavGLDevice().deleteTextures(1, &m_id);
    // The device fell back to no texture; the cache must not believe otherwise.
    if (tavGLCache().bindTexture.get() == m_id)
        tavGLCache().bindTexture.forget();
}

tUINT32 CTAVOpenGLSurface::blockSize() const
{
    return m_iWidth * m_iHeight * tavImageData::bytesPerPixel(m_iFormat);
}

void CTAVOpenGLSurface::makeRenderTarget()
{
    // Four bytes a pixel whatever the surface's format, to match the RGBA upload below.
    std::vector<tUINT8> zeros(static_cast<size_t>(m_iWidth) * m_iHeight * 4, 0);
    tavGLDevice().texImage2D(0, GL_RGBA, m_iWidth, m_iHeight, GL_RGBA, GL_UNSIGNED_BYTE, zeros.data());
    // Only level 0 exists, so minification must not use mipmaps: with the device's default filter
    // the texture would be incomplete and act as if texturing were off.
    setFilters(GL_LINEAR);
    m_iWrapMode = 3;
    tavGLDevice().texParameteri(GL_TEXTURE_WRAP_S, wrapFor(false));
    tavGLDevice().texParameteri(GL_TEXTURE_WRAP_T, wrapFor(false));
}

void CTAVOpenGLSurface::setFilters(GLint minification)
{
    tavGLDevice().texParameteri(GL_TEXTURE_MIN_FILTER, minification);
    tavGLDevice().texParameteri(GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

// Also changes the texture environment and, for RGBA, the blend factors, so a caller wanting its
// own must set them after this.
void CTAVOpenGLSurface::bind()
{
    tavGLStateCache& cache = tavGLCache();
    cache.bindTexture.setAndApply(m_id);
    if (m_iFormat == tavImageData::eRGBA)
        cache.blendFunc.setAndApply(tavGLBlendFactors{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    cache.texEnvMode.setAndApply(environmentFor(m_iBlendMode));
    if (m_pProperty)
        m_pProperty->apply(m_id);
}

void CTAVOpenGLSurface::setWrapMode(tINT32 mode)
{
    CTAVSurface::setWrapMode(mode);
    tavGLCache().bindTexture.setAndApply(m_id);
    // Mode 0 repeats both ways, 1 only across, 2 only down, and others clamp both.
    tavGLDevice().texParameteri(GL_TEXTURE_WRAP_S, wrapFor(mode == 0 || mode == 1));
    tavGLDevice().texParameteri(GL_TEXTURE_WRAP_T, wrapFor(mode == 0 || mode == 2));
}

void CTAVOpenGLSurface::upload(const tUINT8* pixels)
{
    // Null sends the memory copy again; with no copy either, the texture stays as it is.
    if (!pixels)
        pixels = m_pPixels;
    if (!pixels)
        return;
    tavGLCache().bindTexture.setAndApply(m_id);
    // Rows are packed without padding: three RGB pixels take 9 bytes, where the default alignment
    // of 4 would step 12 and skew the picture.
    tavGLDevice().pixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (m_iFormat == tavImageData::eRGBA)
    {
        setFilters(GL_LINEAR);
        tavGLDevice().texImage2D(0, GL_RGBA, m_iWidth, m_iHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        return;
    }
    setFilters(GL_LINEAR_MIPMAP_NEAREST);
    // Builds the smaller levels that the filter above needs, and rescales sizes that are not
    // powers of two.
    tavGLDevice().build2DMipmaps(3, m_iWidth, m_iHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels);
}

bool CTAVOpenGLSurface::lock(tavImageData& image)
{
    if (!CTAVSurface::lock(image) || !image.pPixels)
        return false;
    if (m_pPixels)
    {
        memcpy(image.pPixels, m_pPixels, blockSize());
        return true;
    }
    tavGLCache().bindTexture.setAndApply(m_id);
    tavGLDevice().pixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads the frame buffer's bottom-left corner, not the texture, so the target's picture must
    // still be there.
    tavGLDevice().readPixels(0, 0, m_iWidth, m_iHeight, m_iDeviceFormat, GL_UNSIGNED_BYTE, image.pPixels);
    // The frame buffer's rows run bottom to top, an image's top to bottom.
    image.flipRows();
    return tavGLDevice().getError() == GL_NO_ERROR;
}

bool CTAVOpenGLSurface::unlock(tavImageData& image)
{
    bool result = CTAVSurface::unlock(image);
    if (!image.pPixels)
        return result;
    // Keeps the memory copy in step, so that the next lock returns the edited pixels.
    if (m_pPixels)
        memcpy(m_pPixels, image.pPixels, blockSize());
    upload(image.pPixels);
    return result;
}

bool CTAVOpenGLSurface::setPropertyByName(const char* name)
{
    // The old property goes first, so an unknown name removes it and returns false.
    delete m_pProperty;
    m_pProperty = nullptr;
    if (tavStricmp(name, "QUADRIC") != 0)
        return false;
    m_pProperty = new tavOpenGLTexturePropertyQuadric();
    return true;
}
