#include "core/crc/crc32.h"

#include "core/helpers/tavlog.h"

#include <array>
#include <cstring>

namespace
{
const tUINT32 kPolynomial = 0x04C11DB7u;

// Entry i is the register after shifting byte i in at the top.
constexpr std::array<tUINT32, 256> makeTable()
{
    std::array<tUINT32, 256> table{};
    for (tUINT32 i = 0; i < 256; ++i)
    {
        tUINT32 crc = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ kPolynomial : crc << 1;
        table[i] = crc;
    }
    return table;
}

// Built by the compiler: no start-up work and no first-use race.
constexpr std::array<tUINT32, 256> kTable = makeTable();
} // namespace

tUINT32 tavCRC32(const void* pData, tUINT32 length)
{
    TAV_ASSERT(pData);
    const tUINT8* bytes = static_cast<const tUINT8*>(pData);
    tUINT32 crc = 0;
    for (tUINT32 i = 0; i < length; ++i)
        crc = (crc << 8) ^ kTable[((crc >> 24) ^ bytes[i]) & 0xFFu];
    return crc;
}

tUINT32 tavCRC32(const char* text)
{
    return text ? tavCRC32(text, static_cast<tUINT32>(strlen(text))) : 0;
}

tUINT32 tavCRC32(const std::string& text)
{
    return tavCRC32(text.data(), static_cast<tUINT32>(text.size()));
}
