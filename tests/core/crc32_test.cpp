/*
 * Pins the checksum to fixed values, so a change of polynomial, bit order or start value shows up
 * at once. The text, string and pointer-with-length forms must agree on the same bytes.
 */
#include "core/crc/crc32.h"
#include "platform/wintel32/debugoutput.h"

#include <gtest/gtest.h>

#include <string>

TEST(Crc32Test, KnownTextsGiveTheirCheckValues)
{
    struct Case
    {
        const char* text;
        tUINT32 crc;
    } cases[] = {
        {"abc", 0x2C17398Cu},
        {"123456789", 0x89A1897Fu},
        {"a", 0xA864DB20u},
        {"gamestart", 0x295E2388u},
        {"/audio/gamestart", 0xA83DECE2u},
        {"mainfont", 0xDB29A232u},
        {"GameTitle", 0x631B2A59u},
        {"pulse", 0x16AD751Au},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.crc, tavCRC32(c.text)) << c.text;
        EXPECT_EQ(c.crc, tavCRC32(std::string(c.text))) << c.text;
        EXPECT_EQ(c.crc, tavCRC32(c.text, static_cast<tUINT32>(std::string(c.text).size()))) << c.text;
    }
}

TEST(Crc32Test, SingleBytesGiveTheTableEntries)
{
    // The CRC of one byte i is table entry i.
    const unsigned char bytes[] = {0, 1, 2, 3, 255};
    // Entry 1 is the polynomial itself, entry 2 is that value shifted left once, and entry 3 is
    // the XOR of the two: 0x04C11DB7 ^ 0x09823B6E = 0x0D4326D9.
    const tUINT32 expected[] = {0u, 0x04C11DB7u, 0x09823B6Eu, 0x0D4326D9u, 0xB1F740B4u};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(expected[i], tavCRC32(&bytes[i], 1)) << i;
}

TEST(Crc32Test, EmptyAndNullTextsGiveZero)
{
    const char* noText = nullptr;
    EXPECT_EQ(0u, tavCRC32(noText));
    EXPECT_EQ(0u, tavCRC32(""));
    EXPECT_EQ(0u, tavCRC32(std::string()));
}

// A null text counts as empty, but null data halts: the pointer is checked even when no byte would
// be read.
TEST(Crc32DeathTest, NullDataHaltsEvenForLengthZero)
{
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            tavCRC32(static_cast<const void*>(nullptr), 0);
        },
        ::testing::ExitedWithCode(3), "Error : pData\n-+\n-  The processor has been halted");
}
