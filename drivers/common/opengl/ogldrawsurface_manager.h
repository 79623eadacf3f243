// The OpenGL draw surfaces: the base classes compute every quad and line,
// these hand them to the OpenGL engine's overlay operations.
#pragma once

#include "graphics/drawsurface_manager.h"

class CDriverOpenGLDrawSurface : public CTAVDrawSurface
{
public:
    CDriverOpenGLDrawSurface(tINT32 width, tINT32 height) : CTAVDrawSurface(width, height) {}

    // A line from the pen, moved like the surface's quads.
    void lineTo(tINT32 x, tINT32 y) override;
    void drawQuad(tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1, tINT32 x2, tINT32 y2, tINT32 x3, tINT32 y3) override;
};

// Draws into the frame buffer's corner of its target texture's size.
class CDriverOpenGLTextureSurface : public CTAVTextureSurface
{
public:
    CDriverOpenGLTextureSurface(tINT32 width, tINT32 height) : CTAVTextureSurface(width, height) {}

    void drawQuad(tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1, tINT32 x2, tINT32 y2, tINT32 x3, tINT32 y3) override;
};

class CDriverOpenGLDrawSurfaceManager : public CTAVDrawSurfaceManager
{
public:
    // Becomes the manager unless one exists already.
    static CTAVDrawSurfaceManager* create();

    CTAVDrawSurface* createDrawSurface(tINT32 width, tINT32 height) override;
    CTAVDrawSurface* createDisplaySurface(tINT32 width, tINT32 height) override;
    CTAVDrawSurface* createWorkingSurface(tINT32 width, tINT32 height) override;
    CTAVTextureSurface* createTextureSurface(tINT32 width, tINT32 height) override;
};
