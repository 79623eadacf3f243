// Pictures, region files and texture-animation sets, written through the
// engine's file streams; PNG is encoded by stb_image_write.
#include "assetgen.h"
#include "core/crc/crc32.h"
#include "filesystem/baseio.h"
#include "filesystem/file.h"
#include "utils/imagelib/tgaparser.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "stb_image_write.h"
#pragma GCC diagnostic pop

namespace
{
// Turns in-memory RGBA pictures, region lists and animation lists into files. A PNG is first
// encoded into a string through appendBytes and then written by writeBytes, so a failed encode
// leaves the target path unopened. The other writers work on an open CTAVFile, and for regions and
// animations the order of the write calls is the file layout. A writer returns false when its file
// can't be opened or closed.
void appendBytes(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
}

// The streams have no 16-bit writer: the two bytes, low first.
void writeUInt16(CTAVFile& file, tUINT16 value)
{
    tavFileWriteByte(tavFileWriteByte(file, static_cast<tUINT8>(value & 255)), static_cast<tUINT8>(value >> 8));
}

bool writeBytes(const std::string& path, const std::string& bytes)
{
    CTAVFile file(path, "w");
    if (!file.openForWrite(true))
        return false;
    bool whole = file.write(bytes.data(), static_cast<tUINT32>(bytes.size())) == bytes.size();
    // close() stands first so that the file is closed even after a short write; the same order is
    // used after a TGA save.
    return file.close() && whole;
}
} // namespace

void tavAssetPicture::set(tUINT32 x, tUINT32 y, tUINT32 packed)
{
    // Drawing past an edge is clipped here. A negative coordinate arrives as a huge unsigned value
    // and is dropped too.
    if (x >= width || y >= height)
        return;
    tUINT8* pixel = &pixels[(size_t(y) * width + x) * 4];
    // Red is the top byte: 0xE53935FF is stored as E5, 39, 35, FF whatever the host's byte order.
    for (tINT32 i = 0; i < 4; ++i)
        pixel[i] = static_cast<tUINT8>(packed >> (24 - 8 * i));
}

tUINT32 tavAssetPicture::get(tUINT32 x, tUINT32 y) const
{
    // Unlike set(), there is no range check: x and y must lie inside the picture.
    const tUINT8* pixel = &pixels[(size_t(y) * width + x) * 4];
    return (tUINT32(pixel[0]) << 24) | (tUINT32(pixel[1]) << 16) | (tUINT32(pixel[2]) << 8) | pixel[3];
}

bool assetgenWritePNG(const std::string& path, const tavAssetPicture& picture)
{
    std::string bytes;
    if (!stbi_write_png_to_func(appendBytes, &bytes, static_cast<int>(picture.width),
                                static_cast<int>(picture.height), 4, picture.pixels.data(),
                                static_cast<int>(picture.width * 4)))
        return false;
    return writeBytes(path, bytes);
}

bool assetgenWriteTGA(const std::string& path, const tavAssetPicture& picture)
{
    tavImageData image(picture.width, picture.height, tavImageData::eRGBA, picture.width * 4,
                       const_cast<tUINT8*>(picture.pixels.data()));
    CTAVFile file(path, "w");
    if (!file.openForWrite(true))
        return false;
    bool saved = CTGAParser::get()->save(file, image);
    return file.close() && saved;
}

bool assetgenWriteRegionFile(const std::string& path, const std::vector<tavAssetRegion>& regions)
{
    CTAVFile file(path, "w");
    if (!file.openForWrite(true))
        return false;
    // The four leading bytes are not read; they stay zero.
    tavFileWriteUInt32(file, 0);
    // The count has 16 bits, so a list may hold at most 65535 regions.
    writeUInt16(file, static_cast<tUINT16>(regions.size()));
    for (const tavAssetRegion& region : regions)
        tavFileWriteUInt32(tavFileWriteUInt32(tavFileWriteUInt32(tavFileWriteUInt32(file, region.x), region.y),
                                              region.x2),
                           region.y2);
    return file.close();
}

bool assetgenWriteAnimationSet(const std::string& path, const std::vector<tavAssetAnimation>& animations)
{
    CTAVFile file(path, "w");
    if (!file.openForWrite(true))
        return false;
    for (const tavAssetAnimation& animation : animations)
    {
        // The name is stored just as its CRC-32, and no count of animations precedes the records.
        tavFileWriteByte(tavFileWriteUInt32(file, tavCRC32(animation.name)), animation.mode);
        writeUInt16(file, static_cast<tUINT16>(animation.frames.size()));
        for (const tavAssetFrame& frame : animation.frames)
        {
            // The two words after the duration are not used by the engine.
            tavFileWriteUInt32(tavFileWriteUInt32(tavFileWriteFloat(tavFileWriteInt32(file, frame.region), frame.seconds),
                                                  0),
                               0);
            tavFileWriteUInt32(file, frame.colour);
        }
    }
    return file.close();
}

bool assetgenWriteTexture(const std::string& name, const tavAssetPicture& picture,
                          const std::vector<tavAssetRegion>& regions)
{
    // The pair is "name.dat.png" and "name.dat"; if the picture fails, the region file is not
    // written.
    return assetgenWritePNG(name + ".dat.png", picture) && assetgenWriteRegionFile(name + ".dat", regions);
}
