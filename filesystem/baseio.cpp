/*
 * Converts single values and strings to and from their stored bytes in a CTAVFile. Each typed
 * function checks the file's direction, then readValue or writeValue moves the value's bits
 * through an unsigned integer of the same width. Shifts pick the bytes, so the stored form does
 * not depend on the host's byte order, and the swap flag is asked again for each field. Strings
 * build on the 32-bit integer functions for their length.
 */
#include "filesystem/baseio.h"

#include <cstring>

namespace
{
// Strings are read through a fixed buffer of this size, so a stored length never decides an
// allocation by itself.
const tUINT32 kStringChunk = 256;

// The byte order lives here alone, for readers and writers alike: byte i of
// the stored field carries bits 8i..8i+7 of the value, counted from the
// other end when the file swaps.
template <typename TBits>
size_t storedIndex(size_t i, bool swap)
{
    // In a swapped 32-bit field, indexes 0, 1, 2, 3 become 3, 2, 1, 0; a single byte stays at 0.
    return swap ? sizeof(TBits) - 1 - i : i;
}

template <typename TBits>
void encode(TBits bits, tUINT8* bytes, bool swap)
{
    // 0x12345678 is stored as 78 56 34 12, or as 12 34 56 78 when swapped.
    for (size_t i = 0; i < sizeof(TBits); i++)
        bytes[storedIndex<TBits>(i, swap)] = static_cast<tUINT8>(bits >> (8 * i));
}

template <typename TBits>
TBits decode(const tUINT8* bytes, bool swap)
{
    TBits bits = 0;
    // The inner cast keeps a 32-bit shift unsigned; without it the byte would become a signed int
    // and a shift by 24 could reach the sign bit.
    for (size_t i = 0; i < sizeof(TBits); i++)
        bits |= static_cast<TBits>(static_cast<TBits>(bytes[storedIndex<TBits>(i, swap)]) << (8 * i));
    return bits;
}

template <typename TBits, typename TValue>
void readValue(CTAVFile& file, TValue& value)
{
    static_assert(sizeof(TBits) == sizeof(TValue), "a field is stored in its own width");
    tUINT8 bytes[sizeof(TBits)];
    if (file.read(bytes, sizeof(bytes)) != sizeof(bytes))
    {
        // The caller sees a short read as an event on the file, not as a return value.
        file.onGenericError(&file);
        return;
    }
    TBits bits = decode<TBits>(bytes, file.getByteSwap());
    // The bits are copied, not converted: 0x3F800000 read into a float gives 1.0.
    memcpy(&value, &bits, sizeof(value));
}

template <typename TBits, typename TValue>
void writeValue(CTAVFile& file, const TValue& value)
{
    static_assert(sizeof(TBits) == sizeof(TValue), "a field is stored in its own width");
    TBits bits;
    memcpy(&bits, &value, sizeof(bits));
    tUINT8 bytes[sizeof(TBits)];
    encode<TBits>(bits, bytes, file.getByteSwap());
    // The result needs no check here, because CTAVFile::write raises the generic error itself when
    // it falls short.
    file.write(bytes, sizeof(bytes));
}
} // namespace

CTAVFile& tavFileReadFloat(CTAVFile& File, tFLOAT32& value)
{
    TAV_ASSERT(File.isLoading());
    readValue<tUINT32>(File, value);
    return File;
}

CTAVFile& tavFileReadInt32(CTAVFile& File, tINT32& value)
{
    TAV_ASSERT(File.isLoading());
    readValue<tUINT32>(File, value);
    return File;
}

CTAVFile& tavFileReadUInt32(CTAVFile& File, tUINT32& value)
{
    TAV_ASSERT(File.isLoading());
    readValue<tUINT32>(File, value);
    return File;
}

CTAVFile& tavFileReadUInt16(CTAVFile& File, tUINT16& value)
{
    TAV_ASSERT(File.isLoading());
    readValue<tUINT16>(File, value);
    return File;
}

CTAVFile& tavFileReadByte(CTAVFile& File, tUINT8& value)
{
    TAV_ASSERT(File.isLoading());
    readValue<tUINT8>(File, value);
    return File;
}

CTAVFile& tavFileReadString(CTAVFile& File, std::string& value)
{
    TAV_ASSERT(File.isLoading());
    // Starting from 0 matters: a failed length read leaves this untouched, and the string then
    // comes out empty.
    tINT32 length = 0;
    tavFileReadInt32(File, length);
    value.clear();
    // Exactly the stored length is consumed, in chunks; the characters end at
    // the first zero. The file's own end bounds a length that lies.
    tUINT32 left = length > 0 ? static_cast<tUINT32>(length) : 0;
    bool terminated = false;
    char chunk[kStringChunk];
    while (left > 0)
    {
        tUINT32 wanted = left < kStringChunk ? left : kStringChunk;
        tUINT32 count = File.read(chunk, wanted);
        if (!terminated)
        {
            size_t characters = strnlen(chunk, count);
            value.append(chunk, characters);
            // strnlen returns count when the chunk holds no zero. Later chunks are still read, but
            // only to reach the next field.
            terminated = characters < count;
        }
        if (count < wanted)
        {
            File.onGenericError(&File);
            break;
        }
        left -= count;
    }
    return File;
}

CTAVFile& tavFileWriteFloat(CTAVFile& File, const tFLOAT32& value)
{
    TAV_ASSERT(File.isSaving());
    writeValue<tUINT32>(File, value);
    return File;
}

CTAVFile& tavFileWriteInt32(CTAVFile& File, const tINT32& value)
{
    TAV_ASSERT(File.isSaving());
    writeValue<tUINT32>(File, value);
    return File;
}

CTAVFile& tavFileWriteUInt32(CTAVFile& File, const tUINT32& value)
{
    TAV_ASSERT(File.isSaving());
    writeValue<tUINT32>(File, value);
    return File;
}

CTAVFile& tavFileWriteByte(CTAVFile& File, const tUINT8& value)
{
    TAV_ASSERT(File.isSaving());
    writeValue<tUINT8>(File, value);
    return File;
}

CTAVFile& tavFileWriteString(CTAVFile& File, const std::string& value)
{
    TAV_ASSERT(File.isSaving());
    // The length counts the terminating zero, which c_str() provides.
    tINT32 length = static_cast<tINT32>(value.size() + 1);
    // "abc" is stored as length 4 and four bytes, an empty string as length 1 and one zero byte.
    tavFileWriteInt32(File, length);
    File.write(value.c_str(), static_cast<tUINT32>(length));
    return File;
}
