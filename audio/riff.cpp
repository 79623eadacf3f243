#include "audio/riff.h"

#include "core/helpers/tavlog.h"
#include "filesystem/file.h"

#include <cstring>

namespace
{
tUINT16 readUInt16At(const tUINT8* p)
{
    return tUINT16(p[0] | (p[1] << 8));
}

tUINT32 readUInt32At(const tUINT8* p)
{
    return tUINT32(p[0]) | (tUINT32(p[1]) << 8) | (tUINT32(p[2]) << 16) | (tUINT32(p[3]) << 24);
}

// Reads little-endian fields from a bounded byte range; a read past the end
// fails and leaves the value untouched.
class CRiffCursor
{
public:
    CRiffCursor(const tUINT8* pBytes, tUINT32 size) : m_pBytes(pBytes), m_uSize(size) {}

    tUINT32 remaining() const { return m_uSize - m_uPos; }
    const tUINT8* here() const { return m_pBytes + m_uPos; }
    void skip(tUINT32 bytes) { m_uPos += bytes < remaining() ? bytes : remaining(); }

    bool readUInt32(tUINT32& value)
    {
        if (remaining() < 4)
            return false;
        value = readUInt32At(here());
        m_uPos += 4;
        return true;
    }

private:
    const tUINT8* m_pBytes;
    tUINT32 m_uSize;
    tUINT32 m_uPos = 0;
};

bool keepsData(tUINT32 id, tINT32 keepFormat, tINT32 keepAll)
{
    return keepAll || (keepFormat && id == eRiffChunkFmt);
}

// The bytes of one frame, from a "fmt " chunk's block align; 1 without one.
const tUINT32 kBlockAlignOffset = 12;

tUINT32 frameBytesOf(const CRiffCursor& cursor, tUINT32 formatSize)
{
    if (formatSize < kBlockAlignOffset + 2)
        return 1;
    tUINT32 align = readUInt16At(cursor.here() + kBlockAlignOffset);
    return align ? align : 1;
}
} // namespace

tavRiffChunkList* tavParseRiffChunks(const tUINT8* pBytes, tUINT32 size, tINT32 keepFormat, tINT32 keepAll,
                                     const char* pName)
{
    if (!pBytes)
        return nullptr;
    CRiffCursor cursor(pBytes, size);
    tUINT32 riff = 0, riffSize = 0, form = 0;
    if (!cursor.readUInt32(riff) || !cursor.readUInt32(riffSize) || !cursor.readUInt32(form))
        return nullptr;
    if (riff != eRiffChunkRiff || form != eRiffChunkWave)
        return nullptr;

    // The RIFF size is not trusted: streaming writers leave it 0 or 0xFFFFFFFF,
    // so the chunks are read up to the end of the bytes actually there.
    tavRiffChunkList* pList = new tavRiffChunkList;
    tUINT32 frameBytes = 1;
    while (cursor.remaining() > 0)
    {
        tUINT32 id = 0, chunkSize = 0;
        if (!cursor.readUInt32(id) || !cursor.readUInt32(chunkSize))
            break;
        const bool cutShort = chunkSize > cursor.remaining();
        if (cutShort && id != eRiffChunkData)
            break;
        if (cutShort)
        {
            // Streaming writers and pipes cannot go back to fill in the data
            // size: the sound is the whole frames that are there.
            TAV_LOG(eLogWarn, "%s: the file is short: its \"data\" chunk claims %u bytes, %u are there", pName,
                    chunkSize, cursor.remaining());
            chunkSize = cursor.remaining() - cursor.remaining() % frameBytes;
        }
        if (id == eRiffChunkFmt)
            frameBytes = frameBytesOf(cursor, chunkSize);
        tavRiffChunk* pChunk = new tavRiffChunk;
        pChunk->m_uID = id;
        pChunk->m_uSize = chunkSize;
        if (keepsData(id, keepFormat, keepAll))
        {
            pChunk->m_pData = new tUINT8[chunkSize ? chunkSize : 1];
            memcpy(pChunk->m_pData, cursor.here(), chunkSize);
        }
        cursor.skip(chunkSize + (chunkSize & 1));
        pList->push_back(pChunk);
        if (cutShort)
            break;
    }
    return pList;
}

tavRiffChunkList* readRiffChunks(CTAVFile& file, tINT32 keepFormat, tINT32 keepAll)
{
    if (!file.open())
        return nullptr;
    // The whole file is read, so its position ends at its end as a walk over
    // every chunk would leave it.
    std::vector<tUINT8> bytes(file.getSize());
    tUINT32 got = bytes.empty() ? 0 : file.read(bytes.data(), static_cast<tUINT32>(bytes.size()));
    return tavParseRiffChunks(bytes.data(), got, keepFormat, keepAll, file.getPath().c_str());
}

tavRiffChunkList* readAllRiffChunks(CTAVFile& file)
{
    return readRiffChunks(file, 1, 1);
}

tavRiffChunk* findRiffChunk(tavRiffChunkList* pList, tUINT32 id)
{
    if (!pList)
        return nullptr;
    for (tavRiffChunk* pChunk : *pList)
    {
        if (pChunk->m_uID == id)
            return pChunk;
    }
    return nullptr;
}

void freeRiffChunks(tavRiffChunkList* pList)
{
    if (!pList)
        return;
    for (tavRiffChunk* pChunk : *pList)
    {
        delete[] pChunk->m_pData;
        delete pChunk;
    }
    delete pList;
}

bool tavReadWaveFormat(const tavRiffChunk& chunk, tavWaveFormat& format)
{
    if (!chunk.m_pData || chunk.m_uSize < eWaveFormatSize)
        return false;
    const tUINT8* p = chunk.m_pData;
    format.m_uFormatTag = readUInt16At(p);
    format.m_uChannels = readUInt16At(p + 2);
    format.m_uSamplesPerSec = readUInt32At(p + 4);
    format.m_uAvgBytesPerSec = readUInt32At(p + 8);
    format.m_uBlockAlign = readUInt16At(p + 12);
    format.m_uBitsPerSample = readUInt16At(p + 14);
    return true;
}
