/*
 * Checks the random draws against fixed sequences and range limits. The generator is one state
 * shared by the whole process, so a test that expects particular numbers has to seed it first;
 * helpers restore the start state and build sorted or closed-range lists to compare with. The
 * expected sequences are tied to the exact generator and to the number of draws made.
 */
#include "core/tavlib/random.h"
#include "platform/wintel32/debugoutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// The generator's state at program start.
void seedStartState()
{
    tavRandomSeed(362436069u, 521288629u, 123456789u, 380116160u);
}

std::vector<tINT32> sorted(std::vector<tINT32> values)
{
    std::sort(values.begin(), values.end());
    return values;
}

std::vector<tINT32> closedRange(tINT32 from, tINT32 to)
{
    std::vector<tINT32> values;
    for (tINT32 v = from; v <= to; ++v)
        values.push_back(v);
    return values;
}
} // namespace

TEST(RandomTest, StartStateGivesTheSameDrawsEveryRun)
{
    seedStartState();
    const tINT32 expected[] = {11, 53, 58, 60, 98};
    for (tINT32 value : expected)
        EXPECT_EQ(value, tavRandomInt(100));

    seedStartState();
    EXPECT_FLOAT_EQ(0.117962807f, tavRandomFloat());
}

TEST(RandomTest, SeedRestartsTheSequence)
{
    tavRandomSeed(1u, 2u, 3u, 4u);
    std::vector<tINT32> first;
    for (int i = 0; i < 8; ++i)
        first.push_back(tavRandomRange(-1000, 1000));
    tavRandomSeed(1u, 2u, 3u, 4u);
    for (tINT32 value : first)
        EXPECT_EQ(value, tavRandomRange(-1000, 1000));
}

TEST(RandomTest, DrawsStayInTheirRanges)
{
    seedStartState();
    for (int i = 0; i < 2000; ++i)
    {
        tFLOAT32 f = tavRandomFloat();
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 1.0f);
        tINT32 r = tavRandomRange(10, 20);
        EXPECT_GE(r, 10);
        EXPECT_LT(r, 20);
        // The upper bound is excluded, so these ranges hold a single value.
        EXPECT_EQ(5, tavRandomRange(5, 6));
        EXPECT_EQ(0, tavRandomInt(1));
    }
}

TEST(RandomTest, UniqueListsFromTheStartState)
{
    seedStartState();
    std::vector<tINT32> twelve(12);
    // Unlike tavRandomRange, the list's bounds include both ends: 0 to 11 holds exactly the twelve
    // values asked for.
    tavRandomUniqueList(twelve.data(), 12, 0, 11);
    EXPECT_EQ((std::vector<tINT32>{1, 5, 6, 7, 10, 11, 8, 3, 9, 4, 0, 2}), twelve);

    seedStartState();
    std::vector<tINT32> six(6);
    tavRandomUniqueList(six.data(), 6, 5, 10);
    EXPECT_EQ((std::vector<tINT32>{5, 7, 8, 9, 10, 6}), six);
}

TEST(RandomTest, UniqueListsArePermutationsForAnySeed)
{
    for (tUINT32 seed = 1; seed <= 50; ++seed)
    {
        tavRandomSeed(seed, seed * 7u, seed * 13u + 1u, seed * 31u);
        std::vector<tINT32> full(12);
        tavRandomUniqueList(full.data(), 12, 0, 11);
        EXPECT_EQ(closedRange(0, 11), sorted(full)) << seed;

        // Four of the seven values from -3 to 3. Sorting puts equal values side by side, so
        // adjacent_find reaches the end exactly when there is no duplicate.
        std::vector<tINT32> part(4);
        tavRandomUniqueList(part.data(), 4, -3, 3);
        std::vector<tINT32> ordered = sorted(part);
        EXPECT_EQ(ordered.end(), std::adjacent_find(ordered.begin(), ordered.end())) << seed;
        EXPECT_GE(ordered.front(), -3);
        EXPECT_LE(ordered.back(), 3);
    }
}

TEST(RandomTest, EmptyUniqueListChangesNothing)
{
    // The first draw from this state is 11, so getting 11 afterwards shows that the sequence did
    // not advance.
    seedStartState();
    tINT32 untouched = 77;
    tavRandomUniqueList(&untouched, 0, 0, 11);
    EXPECT_EQ(77, untouched);
    // No draw was made either.
    EXPECT_EQ(11, tavRandomInt(100));
}

TEST(RandomDeathTest, ListLargerThanTheRangeHalts)
{
    // The range 0 to 11 holds 12 values, one fewer than requested.
    std::vector<tINT32> list(13);
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            tavRandomUniqueList(list.data(), 13, 0, 11);
        },
        ::testing::ExitedWithCode(3), "Error : listSize <= rangeSize && \"The list cannot hold more distinct values");
    // The pointer check applies even when the list is empty.
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            tavRandomUniqueList(nullptr, 0, 0, 11);
        },
        ::testing::ExitedWithCode(3), "Error : pList\n");
}
