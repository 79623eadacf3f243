// The quad batch: textured screen-space quads of one texture, colour and
// blend mode gathered into arrays and drawn with one array call. Only a run
// of quads with the same key is gathered; a quad of another key first draws
// the run, so quads keep the order they were given in.
#pragma once

#include "graphics/gfx_colors.h"
#include "graphics/overlays.h"
#include "graphics/texture.h"

#include <GL/gl.h>

#include <vector>

struct tavQuadBatchKey
{
    CTAVTexture* pTexture = nullptr;
    tavColorRGBA color;
    tINT32 reserved = 0;
    // The engine's blend-mode index: 0 modulate, 1 blend, 2 decal.
    tINT32 blendMode = 0;

    // Same texture, colours within 0.0001, same numbers.
    bool operator==(const tavQuadBatchKey& other) const;
};

class CTAVQuadBatch
{
public:
    // Floats a buffer holds: 512 quads of four 2D points.
    enum
    {
        eCapacity = 4096
    };

    CTAVQuadBatch();

    // Corners as x, y pairs; a full buffer is drawn at once.
    void addQuad(const tavQuadBatchKey& key, const tFLOAT32 corners[8], const tavUVRect& uv);
    // Draws what is gathered.
    void flush();
    bool isEmpty() const { return m_iCount == 0; }

private:
    tavQuadBatchKey m_Key;
    std::vector<tFLOAT32> m_Vertices;
    std::vector<tFLOAT32> m_UVs;
    tINT32 m_iCount = 0;
};

// A polygon's vertices as one interleaved device array: texture coordinates,
// normal and position of each vertex.
class COGLPolygonData : public CPlatformData
{
public:
    explicit COGLPolygonData(const std::vector<tavPolygonVertex>& vertices);

    // Draws the array as one polygon, or outline in primitive mode 1.
    void draw(GLenum mode) const;

private:
    std::vector<tFLOAT32> m_Array;
    tINT32 m_iCount;
};
