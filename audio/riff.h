// RIFF/WAVE chunk lists: the reader splits a WAVE file into its chunks; the
// OpenAL sample takes its format and data from the "fmt " and "data" chunks.
#pragma once

#include "core/tavlib/types.h"

#include <vector>

class CTAVFile;

// Chunk ids as the four characters in file order, read little-endian.
enum : tUINT32
{
    eRiffChunkRiff = 0x46464952, // "RIFF"
    eRiffChunkWave = 0x45564157, // "WAVE"
    eRiffChunkFmt = 0x20746D66,  // "fmt "
    eRiffChunkData = 0x61746164, // "data"
    eRiffChunkFact = 0x74636166, // "fact"
    eRiffChunkCue = 0x20657563,  // "cue "
    eRiffChunkPlst = 0x74736C70, // "plst"
    eRiffChunkList = 0x7473696C, // "list"
    eRiffChunkLabl = 0x6C62616C, // "labl"
    eRiffChunkLtxt = 0x7478746C, // "ltxt"
    eRiffChunkNote = 0x65746F6E, // "note"
    eRiffChunkSmpl = 0x6C706D73, // "smpl"
    eRiffChunkInst = 0x74736E69  // "inst"
};

struct tavRiffChunk
{
    tUINT32 m_uID = 0;
    tUINT32 m_uSize = 0;
    // A copy of the chunk's bytes, or null when the chunk was skipped.
    tUINT8* m_pData = nullptr;
};

typedef std::vector<tavRiffChunk*> tavRiffChunkList;

// The PCM fields of a "fmt " chunk.
struct tavWaveFormat
{
    tUINT16 m_uFormatTag = 0;
    tUINT16 m_uChannels = 0;
    tUINT32 m_uSamplesPerSec = 0;
    tUINT32 m_uAvgBytesPerSec = 0;
    tUINT16 m_uBlockAlign = 0;
    tUINT16 m_uBitsPerSample = 0;
};

enum
{
    eWaveFormatPCM = 1,
    eWaveFormatSize = 16 // bytes of the PCM fields
};

// Splits a whole RIFF/WAVE image held in memory. Null when it is not RIFF/WAVE.
// A "data" chunk claiming more bytes than there are keeps the whole frames
// there; the log names the bytes by the name given.
tavRiffChunkList* tavParseRiffChunks(const tUINT8* pBytes, tUINT32 size, tINT32 keepFormat, tINT32 keepAll,
                                     const char* pName = "RIFF bytes");

// Opens the file and reads its chunks; the file is left open for its owner.
tavRiffChunkList* readRiffChunks(CTAVFile& file, tINT32 keepFormat, tINT32 keepAll);
tavRiffChunkList* readAllRiffChunks(CTAVFile& file);
tavRiffChunk* findRiffChunk(tavRiffChunkList* pList, tUINT32 id);
void freeRiffChunks(tavRiffChunkList* pList);

// Decodes a kept "fmt " chunk; false when it is too short to hold the PCM fields.
bool tavReadWaveFormat(const tavRiffChunk& chunk, tavWaveFormat& format);
