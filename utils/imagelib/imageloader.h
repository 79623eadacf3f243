// The one road by which pictures are read: an ordered list of format parsers,
// each probing a file in turn; the first that accepts it decodes it.
#pragma once

#include "domains/graphics/surface/imagedata.h"

#include <string>
#include <vector>

class CTAVFile;
class CTAVSurface;

// Little-endian fields of picture file headers.
inline tUINT32 tavReadLittleUInt16(const tUINT8* bytes)
{
    return bytes[0] | (static_cast<tUINT32>(bytes[1]) << 8);
}

inline tUINT32 tavReadLittleUInt32(const tUINT8* bytes)
{
    return tavReadLittleUInt16(bytes) | (tavReadLittleUInt16(bytes + 2) << 16);
}

class CImageParser
{
public:
    virtual ~CImageParser() {}
    CImageParser() = default;
    CImageParser(const CImageParser&) = delete;
    CImageParser& operator=(const CImageParser&) = delete;
    // Reads the first bytes from the current position; moves the position.
    virtual bool canParse(CTAVFile& file) = 0;
    // Decodes from the current position into 8-bit rows, top row first.
    virtual bool parse(CTAVFile& file, tavImageData& image) = 0;
    // The extension comes without its point.
    virtual bool canSave(const char* extension) { return false; }
    virtual bool save(CTAVFile& file, const tavImageData& image) { return false; }

protected:
    // True only when all the bytes were read.
    static bool readExactly(CTAVFile& file, void* buffer, tUINT32 bytes);
    // The bytes from the current position to the end of the file.
    static tUINT32 bytesLeft(CTAVFile& file);
    // Leaves the image released and empty; returns false.
    static bool refuse(tavImageData& image);
    // The loader's budget, asked before any pixel is allocated.
    static bool fitsBudget(CTAVFile& file, tUINT32 width, tUINT32 height);
};

class CImageLoader
{
public:
    static CImageLoader* create();
    static CImageLoader* get();
    // The parsers are singletons of their own and stay.
    static void destroy();

    virtual ~CImageLoader() {}
    CImageLoader(const CImageLoader&) = delete;
    CImageLoader& operator=(const CImageLoader&) = delete;
    virtual void init() {}

    bool registerParser(CImageParser* parser);
    // The file is opened when it is not open yet.
    bool loadFromFile(tavImageData& image, CTAVFile& file);
    bool load(tavImageData& image, const char* name);
    bool load(tavImageData& image, const std::string& name);
    // An RGBA surface from a colour picture and an alpha picture of the same
    // size; the caller owns it. Null when either fails or the sizes differ.
    CTAVSurface* loadWithAlphaFromFiles(CTAVFile& colourFile, CTAVFile& alphaFile);
    CTAVSurface* loadWithAlpha(const char* colourName, const char* alphaName);

    const std::vector<CImageParser*>& getParsers() const { return m_Parsers; }

    // Pictures are bounded before their pixels are allocated: no side above
    // the largest side (8192, or the GL driver's smaller maximum texture
    // size), and no more pixels than the option "picture_pixels" (16 Mi by
    // default). False, with a warning naming the file and its size, otherwise.
    bool fitsBudget(const std::string& path, tUINT32 width, tUINT32 height) const;
    // Lowers the largest side; 0 and values above 8192 leave 8192.
    void setLargestSide(tUINT32 side);
    tUINT32 getLargestSide() const { return m_uLargestSide; }

private:
    CImageLoader() {}
    static bool parseWithinMemory(CImageParser& parser, CTAVFile& file, tavImageData& image);

    std::vector<CImageParser*> m_Parsers;
    tUINT32 m_uLargestSide = kMostPictureSide;

    static const tUINT32 kMostPictureSide = 8192;

    static CImageLoader* s_pInstance;
};
