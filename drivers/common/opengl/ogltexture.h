// The OpenGL form of a surface: one device texture, filled from the
// surface's pixels (with mipmaps for RGB pictures), bound with the surface's
// texture environment, and readable back from the frame buffer.
#pragma once

#include "domains/graphics/surface/tavsurface.h"

#include <GL/glu.h>

#include <vector>

// Draws textured quadrics with the surface's texture.
class tavOpenGLTexturePropertyQuadric
{
public:
    tavOpenGLTexturePropertyQuadric();
    virtual ~tavOpenGLTexturePropertyQuadric();
    tavOpenGLTexturePropertyQuadric(const tavOpenGLTexturePropertyQuadric&) = delete;
    tavOpenGLTexturePropertyQuadric& operator=(const tavOpenGLTexturePropertyQuadric&) = delete;

    // Binds the texture and turns on sphere-mapped texture coordinates.
    virtual tINT32 apply(GLuint name);
    // A disk of the radius with a sphere of half of it; the generated
    // texture coordinates are switched off again afterwards.
    virtual tINT32 drawSphere(tFLOAT32 radius);

private:
    GLUquadric* m_pQuadric;
};

class CTAVOpenGLSurface : public CTAVSurface
{
public:
    // Keeps its own copy of the pixels (none given: no pixel block), so that
    // the creator may release its picture at once. Property 3 makes an empty
    // render target, which keeps no pixels in memory.
    CTAVOpenGLSurface(tUINT32 width, tUINT32 height, tUINT32 format, const tUINT8* pixels, tINT32 property);
    ~CTAVOpenGLSurface() override;

    void bind() override;
    void setWrapMode(tINT32 mode) override;
    // The given pixels, else the surface's own; nothing without either.
    void upload(const tUINT8* pixels) override;
    // Fills the image from the pixel block, or from the frame buffer's
    // bottom-left corner when there is none (rows turned top to bottom).
    bool lock(tavImageData& image) override;
    bool unlock(tavImageData& image) override;
    // "QUADRIC", in any case, gives the quadric property; other names none.
    virtual bool setPropertyByName(const char* name);

    GLuint getTextureName() const { return m_id; }
    tavOpenGLTexturePropertyQuadric* getTextureProperty() const { return m_pProperty; }

private:
    void makeRenderTarget();
    void setFilters(GLint minification);
    tUINT32 blockSize() const;

    tavOpenGLTexturePropertyQuadric* m_pProperty = nullptr;
    GLuint m_id;
    GLenum m_iDeviceFormat;
    std::vector<tUINT8> m_Block;
};
