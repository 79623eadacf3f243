/*
 * Checks how CTAVFile and the typed field readers and writers move bytes, using a RAM device laid
 * over a test-owned vector. A test mounts that vector at "/ram", opens files on it, and compares
 * either the raw bytes or the values read back. Writer tests pin exact layouts, which a round trip
 * alone could not do, since a writer and a reader can agree on a wrong format. The device works
 * directly on the vector's storage, so the vector must not reallocate while mounted, and "/ram"
 * must be unmounted before it is filled with a different case. A recording handler captures the
 * events where their order matters.
 */
#include "fs_test_support.h"

#include "platform/wintel32/debugoutput.h"

#include <cstring>

using namespace fstest;

namespace
{
std::string hex(const std::string& bytes)
{
    // Bytes are separated by one space with none at the end, so n bytes give 3n - 1 characters.
    // The layout test relies on this to work out a byte count from its expected text.
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    // The unsigned type keeps both table indexes within 0 to 15. With a signed char, a byte such
    // as 0x9A would shift to a negative index.
    for (unsigned char c : bytes)
    {
        if (!text.empty())
            text += ' ';
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

// Records every event a file raises.
class RecordingHandler : public tavFilesystemFileCallbackHandler
{
public:
    tINT32 onOpen(CTAVFile*) override { return note("open"); }
    tINT32 onRead(CTAVFile*, tUINT32 position, tUINT32 bytes) override
    {
        // Position is the offset where the transfer began and bytes is the amount moved, so
        // reading the last 2 bytes of a 6-byte file after the first 4 logs "read 4 2".
        return note("read " + std::to_string(position) + " " + std::to_string(bytes));
    }
    tINT32 onWrite(CTAVFile*, tUINT32 position, tUINT32 bytes) override
    {
        return note("write " + std::to_string(position) + " " + std::to_string(bytes));
    }
    tINT32 onClose(CTAVFile*) override { return note("close"); }
    tINT32 onGenericError(CTAVFile*) override { return note("error"); }

    tINT32 note(const std::string& event)
    {
        events.push_back(event);
        return 1;
    }
    std::vector<std::string> events;
};

// A RAM file over a buffer, mounted at "/ram".
class RamFileTest : public FileSystemTest
{
protected:
    // Mounts the bytes as a file of exactly that size. The device receives the vector's address
    // and length as decimal text. Call umount("/ram") before a second call: a second mount on an
    // occupied path fails, and assign may move the storage the old device points to.
    void mountRam(const std::string& bytes)
    {
        m_Buffer.assign(bytes.begin(), bytes.end());
        std::string address = std::to_string(reinterpret_cast<tUINTPTR>(m_Buffer.data()));
        ASSERT_TRUE(fs()->mount(fs()->createDevice(address, "", std::to_string(bytes.size()), "ramfile"), "/ram",
                                false));
    }

    // The count must not exceed the size given to mountRam, because the iterator arithmetic is
    // unchecked.
    std::string contents(size_t count) const { return std::string(m_Buffer.begin(), m_Buffer.begin() + count); }

    // Backing store of the mounted file. As a fixture member it outlives TearDown, where the file
    // system that refers to it is destroyed.
    std::vector<char> m_Buffer;
};

} // namespace

TEST_F(RamFileTest, EveryWriterStoresItsByteExactLayout)
{
    struct Case
    {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything. What a
        // case needs, such as byte swapping, it sets on the file it is given.
        void (*write)(CTAVFile&);
        const char* bytes;
    } cases[] = {
        {"string abc", [](CTAVFile& f) { tavFileWriteString(f, "abc"); }, "04 00 00 00 61 62 63 00"},
        {"empty string", [](CTAVFile& f) { tavFileWriteString(f, ""); }, "01 00 00 00 00"},
        {"float 1.0", [](CTAVFile& f) { tavFileWriteFloat(f, 1.0f); }, "00 00 80 3F"},
        {"float 0.7", [](CTAVFile& f) { tavFileWriteFloat(f, 0.7f); }, "33 33 33 3F"},
        {"float 0.6", [](CTAVFile& f) { tavFileWriteFloat(f, 0.6f); }, "9A 99 19 3F"},
        {"int32 -2", [](CTAVFile& f) { tavFileWriteInt32(f, -2); }, "FE FF FF FF"},
        {"uint32", [](CTAVFile& f) { tavFileWriteUInt32(f, 0x12345678u); }, "78 56 34 12"},
        {"byte", [](CTAVFile& f) { tavFileWriteByte(f, 0xA5); }, "A5"},
        {"swapped float 1.0",
         [](CTAVFile& f) {
             f.setByteSwap(true);
             tavFileWriteFloat(f, 1.0f);
         },
         "3F 80 00 00"},
        {"swapped int32",
         [](CTAVFile& f) {
             f.setByteSwap(true);
             tavFileWriteInt32(f, 0x01020304);
         },
         "01 02 03 04"},
        {"swapped string length",
         [](CTAVFile& f) {
             // Swapping affects the length field, here 3 for two letters plus the terminator,
             // while the characters keep their order.
             f.setByteSwap(true);
             tavFileWriteString(f, "ab");
         },
         "00 00 00 03 61 62 00"},
    };
    mountRam(std::string(64, '\0'));
    for (const Case& c : cases)
    {
        // Filling in place keeps the vector's address, so the one mount serves the whole table.
        std::fill(m_Buffer.begin(), m_Buffer.end(), '\0');
        CTAVFile file("/ram", "rw");
        ASSERT_TRUE(file.open()) << c.name;
        c.write(file);
        // Recovers the byte count from the hex text: "04 00 00 00 61 62 63 00" has 23 characters,
        // and (23 + 1) / 3 = 8.
        size_t count = (strlen(c.bytes) + 1) / 3;
        EXPECT_EQ(count, file.tell()) << c.name;
        EXPECT_EQ(c.bytes, hex(contents(count))) << c.name;
        // The byte just behind the field must still be zero, which exposes a writer that stores
        // more than it reports.
        EXPECT_EQ('\0', m_Buffer[count]) << c.name;
    }
}

TEST_F(RamFileTest, EveryReaderGetsBackWhatWasWritten)
{
    mountRam(std::string(64, '\0'));
    EveryField written{-1.5f, -123456, 0xDEADBEEFu, 0x7F, "text"};
    for (bool swap : {false, true})
    {
        {
            CTAVFile out("/ram", "rw");
            ASSERT_TRUE(out.open());
            // The swap setting belongs to the file object and is not stored in the data, so the
            // reader has to be given the same value.
            out.setByteSwap(swap);
            written.write(out);
        }
        CTAVFile in("/ram", "r");
        ASSERT_TRUE(in.open());
        in.setByteSwap(swap);
        EveryField back;
        back.read(in);
        EXPECT_TRUE(written == back) << swap;
        // The string takes 9 bytes: a 4-byte length, four letters and the terminator. The total is
        // 22.
        EXPECT_EQ(4u + 4 + 4 + 1 + 9, in.tell());
    }
}

TEST_F(RamFileTest, LongStringsAreChunkedAndTheNextFieldFollows)
{
    // The stored length includes the terminator: 255 letters give 256, or 0x100, and 300 give 301,
    // or 0x12D. The low byte comes first.
    struct Case
    {
        size_t length;
        const char* lengthBytes;
    } cases[] = {{255, "00 01 00 00"}, {256, "01 01 00 00"}, {300, "2D 01 00 00"}, {600, "59 02 00 00"}};
    // Room for the longest case: 4 length bytes, 601 string bytes and the 4-byte integer make 609.
    mountRam(std::string(700, '\0'));
    for (const Case& c : cases)
    {
        std::string text;
        // The repeating alphabet makes a lost or doubled piece visible, unless its length is a
        // multiple of 26.
        for (size_t i = 0; i < c.length; i++)
            text += static_cast<char>('a' + i % 26);
        {
            CTAVFile out("/ram", "rw");
            ASSERT_TRUE(out.open());
            // The integer directly behind the string shows that the reader consumed the whole
            // field, terminator included, and not one byte more.
            tavFileWriteInt32(tavFileWriteString(out, text), 77);
        }
        EXPECT_EQ(c.lengthBytes, hex(contents(4))) << c.length;
        CTAVFile in("/ram", "r");
        ASSERT_TRUE(in.open());
        std::string back;
        tINT32 next = 0;
        tavFileReadInt32(tavFileReadString(in, back), next);
        EXPECT_EQ(text, back) << c.length;
        EXPECT_EQ(77, next) << c.length;
    }
}

TEST_F(RamFileTest, UInt16ReadsInBothOrders)
{
    mountRam("\x34\x12");
    for (bool swap : {false, true})
    {
        CTAVFile in("/ram", "r");
        ASSERT_TRUE(in.open());
        in.setByteSwap(swap);
        tUINT16 value = 0;
        tavFileReadUInt16(in, value);
        EXPECT_EQ(swap ? 0x3412 : 0x1234, value);
    }
}

TEST_F(RamFileTest, ReadsPastTheEndKeepTheValueAndRaiseAnError)
{
    mountRam(std::string("\x01\x02\x03", 3));
    // Declared before the file, so it is destroyed after it and the file's handler pointer stays
    // valid throughout.
    RecordingHandler handler;
    CTAVFile in("/ram", "r");
    in.setCallbackHandler(&handler);
    ASSERT_TRUE(in.open());
    tINT32 value = 99;
    // Three bytes cannot fill a four-byte integer. The reader leaves the caller's value alone
    // instead of storing a partial result.
    tavFileReadInt32(in, value);
    EXPECT_EQ(99, value);
    EXPECT_EQ(1, in.isEOF());
    EXPECT_EQ("error", handler.events.back());
    tFLOAT32 f = 2.5f;
    tavFileReadFloat(in, f);
    EXPECT_EQ(2.5f, f);
}

TEST_F(RamFileTest, DamagedStringFieldsStopAtTheEndOfTheFile)
{
    // Sizes are passed explicitly because the data contains zero bytes. Some literals are split
    // before "abc", since those letters would otherwise be taken as further digits of the hex
    // escape.
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* expected;
        bool error;
    } cases[] = {
        {"length beyond the data", std::string("\xE8\x03\x00\x00hello", 9), "hello", true},
        {"huge length", std::string("\xFF\xFF\xFF\x7F" "abc", 7), "abc", true},
        {"negative length", std::string("\xFE\xFF\xFF\xFF" "abc", 7), "", false},
        {"zero length", std::string("\x00\x00\x00\x00" "abc", 7), "", false},
        {"length only in part", std::string("\x05\x00", 2), "", true},
        {"no terminator", std::string("\x03\x00\x00\x00xyz", 7), "xyz", false},
        {"zero inside", std::string("\x05\x00\x00\x00" "ab\0cd", 9), "ab", false},
    };
    for (const Case& c : cases)
    {
        fs()->umount("/ram");
        mountRam(c.bytes);
        RecordingHandler handler;
        CTAVFile in("/ram", "r");
        in.setCallbackHandler(&handler);
        ASSERT_TRUE(in.open());
        // Unlike the number readers, the string reader replaces the old value even when it fails:
        // a length cut off after 2 bytes gives an empty string plus an error.
        std::string value = "old";
        tavFileReadString(in, value);
        EXPECT_EQ(c.expected, value) << c.name;
        // A zero or negative length and a missing terminator count as ordinary ends, so they raise
        // no error. Running out of data before the announced length does.
        bool error = !handler.events.empty() && handler.events.back() == "error";
        EXPECT_EQ(c.error, error) << c.name;
    }
}

TEST_F(RamFileTest, LineEndsAreCrLfCrOrLf)
{
    // A CR directly followed by LF is one line end, so "a\r\r\nb" has an empty line between its
    // letters. A line end at the end of the data starts no further line, yet an empty file still
    // yields one empty line.
    struct Case
    {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"\n\n", {"", ""}},
        {"", {""}},
    };
    for (const Case& c : cases)
    {
        fs()->umount("/ram");
        mountRam(c.bytes);
        CTAVFile in("/ram", "r");
        ASSERT_TRUE(in.open());
        std::vector<std::string> lines;
        std::string line;
        tINT32 eof = 0;
        // Bounded, so a reader that loops shows as a failure, not a hang.
        while (!eof && lines.size() < 10)
        {
            // The end is reported together with the last line, so that line has to be stored
            // before the loop condition is tested again.
            eof = in.readLine(line);
            lines.push_back(line);
        }
        EXPECT_EQ(c.lines, lines) << hex(c.bytes);
    }
}

TEST_F(RamFileTest, ReadTextEndsEveryLineWithLineFeed)
{
    struct Case
    {
        std::string bytes;
        const char* text;
    } cases[] = {{"x\r\ny", "x\ny\n"}, {"", "\n"}, {"x\r", "x\n"}, {"a\nb\r\n", "a\nb\n"}};
    for (const Case& c : cases)
    {
        fs()->umount("/ram");
        mountRam(c.bytes);
        CTAVFile in("/ram", "r");
        std::string text = "";
        // The file has not been opened here. readText opens it itself and leaves it closed, as the
        // isLoading check below confirms.
        EXPECT_TRUE(in.readText(text));
        EXPECT_EQ(c.text, text) << hex(c.bytes);
        EXPECT_FALSE(in.isLoading());
    }
}

TEST_F(RamFileTest, WriteLineEndsWithCrLf)
{
    mountRam(std::string(8, '\0'));
    CTAVFile out("/ram", "rw");
    ASSERT_TRUE(out.open());
    out.writeLine("hi");
    EXPECT_EQ("68 69 0D 0A", hex(contents(4)));
}

TEST_F(RamFileTest, EventsFollowTheFileAndAClosedFileIsInert)
{
    mountRam("abcdef");
    RecordingHandler handler;
    CTAVFile file("/ram", "r");
    file.setCallbackHandler(&handler);
    char buffer[8] = {};
    // Before open, the raw calls return neutral values and raise no events. The typed readers are
    // stricter and halt on a closed file.
    EXPECT_EQ(0u, file.read(buffer, 4));
    EXPECT_EQ(0u, file.tell());
    EXPECT_EQ(1, file.isEOF());
    EXPECT_EQ(0, file.seek(1, eSeekStart));
    EXPECT_FALSE(file.close());
    EXPECT_TRUE(handler.events.empty());

    ASSERT_TRUE(file.open());
    EXPECT_EQ(4u, file.read(buffer, 4));
    // Raw reads may come up short without an error event: 6 bytes serve 4, then 2, then 0. The
    // read that moves nothing logs no event.
    EXPECT_EQ(2u, file.read(buffer, 4));
    EXPECT_EQ(0u, file.read(buffer, 4));
    EXPECT_TRUE(file.close());
    std::vector<std::string> expected = {"open", "read 0 4", "read 4 2", "close"};
    EXPECT_EQ(expected, handler.events);

    // Reopening the same object starts again at offset 0.
    ASSERT_TRUE(file.open());
    EXPECT_EQ(3u, file.read(buffer, 3));
    EXPECT_EQ("abc", std::string(buffer, 3));
}

TEST_F(RamFileTest, AShortWriteIsReported)
{
    mountRam(std::string(2, '\0'));
    RecordingHandler handler;
    CTAVFile out("/ram", "rw");
    out.setCallbackHandler(&handler);
    ASSERT_TRUE(out.open());
    tavFileWriteInt32(out, 5);
    // The write event reports the 2 bytes that fit, not the 4 requested, and the error follows it.
    std::vector<std::string> expected = {"open", "write 0 2", "error"};
    EXPECT_EQ(expected, handler.events);
}

TEST_F(RamFileTest, BothSavingModesSaveOnPathsAndNodes)
{
    mountRam(std::string(4, '\0'));
    CTAVFileSystemNode* node = fs()->resolvePath("/ram");
    for (const char* mode : {"rw", "w"})
    {
        CTAVFile byPath("/ram", mode);
        CTAVFile byNode(node, mode);
        ASSERT_TRUE(byPath.open());
        ASSERT_TRUE(byNode.open());
        EXPECT_TRUE(byPath.isSaving()) << mode;
        EXPECT_TRUE(byNode.isSaving()) << mode;
    }
    CTAVFile reading(node, "r");
    ASSERT_TRUE(reading.open());
    EXPECT_TRUE(reading.isLoading());
}

TEST_F(RamFileTest, WrongDirectionHalts)
{
    mountRam(std::string(8, '\0'));
    // The block runs in a child process, so the halt and the installed debug output do not touch
    // this test run. The child must exit with code 3 and print the asserted condition. Parentheses
    // are escaped because the text is a regular expression.
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            CTAVFile out("/ram", "rw");
            out.open();
            tINT32 value = 0;
            tavFileReadInt32(out, value);
        },
        ::testing::ExitedWithCode(3), "File.isLoading\\(\\)");
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            CTAVFile in("/ram", "r");
            in.open();
            tavFileWriteFloat(in, 1.0f);
        },
        ::testing::ExitedWithCode(3), "File.isSaving\\(\\)");
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            CTAVFile closed("/ram", "r");
            std::string text;
            tavFileReadString(closed, text);
        },
        ::testing::ExitedWithCode(3), "File.isLoading\\(\\)");
}

// A record serialized by one routine in both directions, as save games are.
namespace
{
struct SaveRecord
{
    tUINT8 lead = 0;
    tUINT32 flags[3] = {1, 1, 1};
    tFLOAT32 volumes[3] = {0.7f, 0.6f, 0.7f};
    tUINT32 more[2] = {1, 1};
    tFLOAT32 last = 0.7f;
    tUINT32 own = 1;
};

// The file's open mode decides the direction, so one call site serves saving and loading. On a
// closed file neither branch runs and the value is unchanged.
void serializeUInt(CTAVFile& file, tUINT32& value)
{
    if (file.isSaving())
        tavFileWriteUInt32(file, value);
    else if (file.isLoading())
        tavFileReadUInt32(file, value);
}

void serializeFloat(CTAVFile& file, tFLOAT32& value)
{
    if (file.isSaving())
        tavFileWriteFloat(file, value);
    else if (file.isLoading())
        tavFileReadFloat(file, value);
}

void serializeByte(CTAVFile& file, tUINT8& value)
{
    if (file.isSaving())
        tavFileWriteByte(file, value);
    else if (file.isLoading())
        tavFileReadByte(file, value);
}

// The call order is the file format: there are no tags or padding, so moving a line changes the
// layout in both directions.
void serialize(CTAVFile& file, SaveRecord& record)
{
    // A leading byte outside the record: written as 0, and on loading read into this local and
    // dropped.
    tUINT8 first = 0;
    serializeByte(file, first);
    serializeByte(file, record.lead);
    for (tUINT32& flag : record.flags)
        serializeUInt(file, flag);
    for (tFLOAT32& volume : record.volumes)
        serializeFloat(file, volume);
    for (tUINT32& value : record.more)
        serializeUInt(file, value);
    serializeFloat(file, record.last);
    serializeUInt(file, record.own);
}
} // namespace

TEST_F(RamFileTest, OneRoutineWritesAndReadsTheSaveLayout)
{
    mountRam(std::string(64, '\0'));
    SaveRecord defaults;
    {
        CTAVFile out("/ram", "rw");
        ASSERT_TRUE(out.open());
        serialize(out, defaults);
        // 2 single bytes plus ten 4-byte fields.
        EXPECT_EQ(42u, out.tell());
    }
    EXPECT_EQ("00 00 01 00 00 00 01 00 00 00 01 00 00 00 33 33 33 3F 9A 99 19 3F 33 33 33 3F 01 00 00 00 01 00 00 "
              "00 33 33 33 3F 01 00 00 00",
              hex(contents(42)));
    SaveRecord loaded;
    // These fields are moved off their defaults so that the checks below can pass only if loading
    // restored them.
    loaded.own = 0;
    loaded.volumes[1] = 0;
    CTAVFile in("/ram", "r");
    ASSERT_TRUE(in.open());
    serialize(in, loaded);
    EXPECT_EQ(1u, loaded.own);
    EXPECT_EQ(0.6f, loaded.volumes[1]);
}
