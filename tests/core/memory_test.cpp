/*
 * Exercises the watched memory functions, the allocators, the C-style allocation calls and the
 * lock counter by comparing memory contents, offsets and captured log texts. After a warning the
 * call carries on or returns an empty result; a failed check halts the process and is therefore
 * tested in a child process. The default allocator and the watched ranges are global state, which
 * the fixture resets after a test.
 */
#include "core/helpers/memwatch.h"
#include "core/helpers/tavlog.h"
#include "core/memory/allocbase.h"
#include "core/memory/cmemory.h"
#include "core/memory/memory.h"
#include "core/tavlib/utils.h"
#include "platform/wintel32/debugoutput.h"
#include "tests/support/logcapture.h"

#include <expat.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Leaves no default allocator or watched range behind.
class MemoryTest : public LogCaptureTest
{
protected:
    void TearDown() override
    {
        LogCaptureTest::TearDown();
        // Both kinds of pointer would outlive their targets otherwise: tests watch buffers and
        // install allocators that live on the test's own stack.
        tavMemWatchClear();
        setDefaultAllocator(nullptr);
    }
};

const tavMemoryAlignment kAlign2 = {2, 4, 0};
const tavMemoryAlignment kAlign8 = {8, 4, 0};
} // namespace

TEST_F(MemoryTest, OverlappingMemcpyWarnsOnceAndMoves)
{
    char bytes[] = "abcdefgh";
    // An overlapping copy must still behave like a move: "abcd" lands intact at index 1. A plain
    // forward byte copy would smear the first letter and give "aaaaafgh".
    EXPECT_EQ(bytes + 1, tavMemcpy(bytes + 1, bytes, 4));
    EXPECT_STREQ("aabcdfgh", bytes);
    EXPECT_TRUE(loggedOnce("Warn : tavMemcpy overlaps! We should use tavMemmove")) << captured().size();
    EXPECT_EQ(0u, captured()[0].find("core/memory/memory.cpp("));

    captured().clear();
    char down[] = "abcdefgh";
    tavMemcpy(down, down + 2, 4);
    EXPECT_STREQ("cdefefgh", down);
    EXPECT_EQ(1u, captured().size());
}

TEST_F(MemoryTest, MemcpyWithoutOverlapIsSilent)
{
    char source[] = "1234";
    char target[] = "....";
    EXPECT_EQ(target, tavMemcpy(target, source, 4));
    EXPECT_STREQ("1234", target);
    // Equal pointers and a length of zero must not raise the overlap warning.
    tavMemcpy(source, source, 4);
    tavMemcpy(source + 1, source, 0);
    // Adjacent ranges touch but do not overlap.
    char adjacent[] = "abcdefgh";
    tavMemcpy(adjacent + 4, adjacent, 4);
    EXPECT_STREQ("abcdabcd", adjacent);
    EXPECT_TRUE(captured().empty());
}

TEST_F(MemoryTest, SetMoveAndSwap)
{
    unsigned char bytes[6] = {0};
    EXPECT_EQ(bytes, tavMemset(bytes, 0x1AB, 4));
    EXPECT_EQ(0, memcmp("\xAB\xAB\xAB\xAB\0\0", bytes, 6));

    char text[] = "abcdef";
    EXPECT_EQ(text + 2, tavMemmove(text + 2, text, 3));
    EXPECT_STREQ("ababcf", text);

    char left[] = "1234";
    char right[] = "wxyz";
    tavMemswap(left, right, 3);
    EXPECT_STREQ("wxy4", left);
    EXPECT_STREQ("123z", right);
    tavMemswap(left, right, 0);
    EXPECT_STREQ("wxy4", left);
    EXPECT_TRUE(captured().empty());
}

TEST_F(MemoryTest, WatchReportsWritesIntoWatchedRanges)
{
    char buffer[64] = {0};
    // A write that begins exactly at the range's start is not reported although it changes watched
    // bytes; a warning needs a write that runs into the start from below or begins further inside.
    tavMemWatchAdd(buffer + 16, buffer + 32, "watched");
    struct Case
    {
        int offset;
        size_t size;
        bool reported;
    } cases[] = {
        {8, 16, true},   // runs into the start
        {20, 4, true},   // starts inside
        {16, 4, false},  // begins exactly at the start
        {0, 16, false},  // ends at the start
        {32, 8, false},  // begins at the end
        {0, 0, false},
    };
    for (const Case& c : cases)
    {
        captured().clear();
        tavMemset(buffer + c.offset, 0, c.size);
        EXPECT_EQ(c.reported ? 1u : 0u, captured().size()) << c.offset << "+" << c.size;
        if (c.reported && !captured().empty())
        {
            EXPECT_NE(std::string::npos, captured()[0].find("Warn : Memory overlap! 0x"));
            EXPECT_NE(std::string::npos, captured()[0].find("(" + std::to_string(c.size) + ")"));
        }
    }
    // Every watched range is checked, and the write still happens.
    captured().clear();
    tavMemWatchAdd(buffer + 40, buffer + 48, "second");
    // Plain memset bypasses the watch. The x fill shows that the terminator is copied as well,
    // since the string would otherwise run on past the 40 letters.
    memset(buffer, 'x', sizeof(buffer));
    // The 41 bytes cover offsets 10 to 50 and so run into both ranges, giving two warnings.
    tavStrcpy(buffer + 10, std::string(40, 'y').c_str());
    EXPECT_EQ(2u, captured().size());
    EXPECT_EQ(std::string(40, 'y'), std::string(buffer + 10));
}

TEST_F(MemoryTest, AlignmentArithmetic)
{
    CTAVMemoryAllocatorStdCPP standard(tavDefaultMemoryAlignment);
    CTAVMemoryAllocatorStdCPP wide(kAlign8);
    const tavMemoryAlignment minimum16 = {4, 4, 16};
    // The aligned size is rounded up to the larger of the two start alignments: 10 becomes 16 once
    // either is 8. The terms of block are the request's start alignment, the size rounded up to 4
    // or raised to the minimum, and an overhead of 12 that grows to 16 when either start alignment
    // is 8. So 10 bytes with kAlign8 take 8 + 12 + 16 = 36.
    struct Case
    {
        CTAVMemoryAllocator* allocator;
        tUINT32 size;
        tavMemoryAlignment alignment;
        tUINT32 aligned;
        tUINT32 block;
    } cases[] = {
        {&wide, 5, tavDefaultMemoryAlignment, 8, 4 + 8 + 16},
        {&wide, 8, tavDefaultMemoryAlignment, 8, 4 + 8 + 16},
        {&wide, 10, tavDefaultMemoryAlignment, 16, 4 + 12 + 16},
        {&standard, 10, tavDefaultMemoryAlignment, 12, 28},
        {&standard, 0, tavDefaultMemoryAlignment, 0, 16},
        {&standard, 10, kAlign8, 16, 8 + 12 + 16},
        {&standard, 3, minimum16, 4, 4 + 16 + 12},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.aligned, c.allocator->getAlignedSize(c.size, c.alignment)) << c.size;
        EXPECT_EQ(c.block, c.allocator->getBlockSize(c.size, c.alignment)) << c.size;
    }
}

TEST_F(MemoryTest, LinearAllocatorLifecycle)
{
    alignas(16) char block[64];
    CTAVMemoryAllocatorLinear linear(block, sizeof(block), tavDefaultMemoryAlignment);
    EXPECT_STREQ("linear", linear.getName());
    void* first = linear.allocateBlock(16);
    void* second = linear.allocateBlock(8);
    EXPECT_EQ(block, first);
    EXPECT_EQ(block + 16, second);
    // Blocks lie back to back without headers: 16 + 8 = 24.
    EXPECT_EQ(24u, linear.getOffset());

    // Freeing the last block moves the offset back to its start, from 24 to 16; a pointer outside
    // the buffer is refused and changes nothing.
    EXPECT_TRUE(linear.freeBlock(second));
    EXPECT_EQ(16u, linear.getOffset());
    char outside[4];
    EXPECT_FALSE(linear.freeBlock(outside));
    EXPECT_EQ(16u, linear.getOffset());

    // A request that does not fit gets nothing and leaves the offset.
    EXPECT_EQ(block + 16, linear.allocateBlock(48));
    EXPECT_TRUE(captured().empty());
    EXPECT_EQ(nullptr, linear.allocateBlock(1));
    EXPECT_TRUE(loggedOnce("Warn : The 'linear' allocator cannot fit 1 bytes: 0 of 64 are free."));
    EXPECT_EQ(64u, linear.getOffset());

    EXPECT_TRUE(linear.reset());
    EXPECT_EQ(0u, linear.getOffset());
}

TEST_F(MemoryTest, StackAllocatorFreesOnlyByClearing)
{
    char block[32];
    CTAVMemoryAllocatorStack stack(block, sizeof(block), tavDefaultMemoryAlignment);
    EXPECT_STREQ("stack", stack.getName());
    EXPECT_EQ(0u, stack.getOffset());
    void* first = stack.allocateBlock(8);
    // freeBlock reports success but gives no space back: the offset stays at 8 until clear.
    EXPECT_TRUE(stack.freeBlock(first));
    EXPECT_EQ(8u, stack.getOffset());
    EXPECT_EQ(1, stack.clear());
    EXPECT_EQ(0u, stack.getOffset());
}

TEST_F(MemoryTest, HeapAllocatorAndTheDefault)
{
    CTAVMemoryAllocatorStdCPP heap(tavDefaultMemoryAlignment);
    EXPECT_STREQ("stdcpp", heap.getName());
    EXPECT_FALSE(heap.reset());
    // setDefaultAllocator returns the allocator it replaces; nullptr here means no default was
    // set.
    EXPECT_EQ(nullptr, setDefaultAllocator(&heap));

    void* block = allocateFromDefault(32, tavDefaultMemoryAlignment, __FILE__, __LINE__);
    ASSERT_NE(nullptr, block);
    memset(block, 7, 32);
    EXPECT_TRUE(heap.freeBlock(block));

    // allocate goes to the default allocator, whatever it is called on.
    char scratch[16];
    CTAVMemoryAllocatorStack stack(scratch, sizeof(scratch), tavDefaultMemoryAlignment);
    void* fromHeap = stack.allocate(64, tavDefaultMemoryAlignment, nullptr, 0);
    ASSERT_NE(nullptr, fromHeap);
    EXPECT_EQ(0u, stack.getOffset());
    heap.freeBlock(fromHeap);

    // Getting heap back shows that constructing stack did not change the default.
    EXPECT_EQ(&heap, setDefaultAllocator(nullptr));
}

TEST_F(MemoryTest, ReportsThatCannotBeGiven)
{
    CTAVMemoryAllocatorStdCPP heap(tavDefaultMemoryAlignment);
    EXPECT_FALSE(heap.reportAllocations());
    ASSERT_EQ(1u, captured().size());
    EXPECT_EQ("A report of all memory allocations are not possible with the 'stdcpp' allocator.", captured()[0]);

    captured().clear();
    char block[4];
    // The result 0 means that the size is unknown, not that the block is empty.
    EXPECT_EQ(0u, tavGetAllocationSize(block));
    EXPECT_TRUE(loggedOnce("Warn : You can't query the size of memory blocks with the 'barebones' allocator."));
}

TEST_F(MemoryTest, CStyleFunctionsKeepContents)
{
    unsigned char* block = static_cast<unsigned char*>(tavCMalloc(10));
    ASSERT_NE(nullptr, block);
    for (int i = 0; i < 10; ++i)
        block[i] = static_cast<unsigned char>(i + 1);

    // The block may move, so the returned pointer replaces the old one. Bytes up to the smaller of
    // the two sizes survive: 10 when growing to 20, then 4 when shrinking.
    block = static_cast<unsigned char*>(tavCRealloc(block, 20));
    ASSERT_NE(nullptr, block);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(i + 1, block[i]);
    block = static_cast<unsigned char*>(tavCRealloc(block, 4));
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(0, memcmp("\1\2\3\4", block, 4));
    tavCFree(block);

    unsigned char* zeroed = static_cast<unsigned char*>(tavCCalloc(5, 3));
    ASSERT_NE(nullptr, zeroed);
    EXPECT_EQ(0, memcmp(zeroed, std::string(15, '\0').data(), 15));
    tavCFree(zeroed);

    // The product does not fit in size_t; the call must give nullptr and log one line.
    EXPECT_EQ(nullptr, tavCCalloc(SIZE_MAX / 2, 4));
    EXPECT_EQ(1u, captured().size());
}

TEST_F(MemoryTest, XmlParserRunsOnTheCStyleFunctions)
{
    // Expat takes its working memory through these three functions, so a parse drives them with a
    // realistic mix of calls. The 200 items plus the root give 201 start tags.
    const XML_Memory_Handling_Suite suite = {tavCMalloc, tavCRealloc, tavCFree};
    XML_Parser parser = XML_ParserCreate_MM(nullptr, &suite, nullptr);
    ASSERT_NE(nullptr, parser);
    int elements = 0;
    XML_SetUserData(parser, &elements);
    XML_SetElementHandler(
        parser, [](void* data, const XML_Char*, const XML_Char**) { ++*static_cast<int*>(data); }, nullptr);
    // Long names and texts make the parser grow its buffers.
    std::string document = "<root>";
    for (int i = 0; i < 200; ++i)
        document += "<item_" + std::string(100, 'n') + " value='" + std::string(300, 'v') + "'/>";
    document += "</root>";
    EXPECT_EQ(XML_STATUS_OK, XML_Parse(parser, document.data(), static_cast<int>(document.size()), 1));
    EXPECT_EQ(201, elements);
    XML_ParserFree(parser);
}

TEST_F(MemoryTest, LockCounterCountsOutstandingLocks)
{
    tavLockCounter counter;
    EXPECT_EQ(0, counter.getCount());
    // lock returns 1 both times, whereas unlock returns 1 when the last outstanding lock goes:
    // count 2 to 1 gives 0, 1 to 0 gives 1.
    EXPECT_EQ(1, counter.lock());
    EXPECT_EQ(1, counter.lock());
    EXPECT_EQ(0, counter.unlock());
    EXPECT_EQ(1, counter.unlock());
    EXPECT_EQ(0, counter.getCount());
}

using MemoryDeathTest = MemoryTest;

TEST_F(MemoryDeathTest, NullDestinationsHalt)
{
    char source[4] = "abc";
    // EXPECT_EXIT runs the block in a child process and matches its stderr. Installing the output
    // inside the block therefore leaves the parent's log capture alone.
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            tavMemset(nullptr, 0, 4);
        },
        ::testing::ExitedWithCode(3), "core/helpers/memwatch.cpp\\([0-9]+\\): Error : ptr\n-+\n-  The processor has been halted");
    // The null check applies even to a length of zero.
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            tavMemcpy(nullptr, source, 0);
        },
        ::testing::ExitedWithCode(3), "Error : ptr\n");
}

TEST_F(MemoryDeathTest, StartAlignmentBelowFourHalts)
{
    // getAlignedSize checks the alignment passed in, getBlockSize the allocator's own, so kAlign2
    // goes where the respective check looks.
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            CTAVMemoryAllocatorStdCPP(tavDefaultMemoryAlignment).getAlignedSize(8, kAlign2);
        },
        ::testing::ExitedWithCode(3), "Error : alignment.m_StartAlignment >= TAV_CPU_POINTER_ALIGNMENT\n");
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            CTAVMemoryAllocatorStdCPP(kAlign2).getBlockSize(8, tavDefaultMemoryAlignment);
        },
        ::testing::ExitedWithCode(3), "Error : m_Alignment.m_StartAlignment >= TAV_CPU_POINTER_ALIGNMENT\n");
}

TEST_F(MemoryDeathTest, AllocatingWithoutADefaultHalts)
{
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            allocateFromDefault(8, tavDefaultMemoryAlignment, nullptr, 0);
        },
        ::testing::ExitedWithCode(3),
        "Error : m_pDefaultAllocator && \"You must first specify a default memory allocator\"\n");
}
