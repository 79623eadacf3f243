/*
 * Exercises mutual exclusion through two interfaces: the engine mutex made by tavCreateMutex, and
 * Win32 mutex handles driven directly with waits and releases. The engine tests take and drop
 * holds from one or several threads and read isLocked as the visible result. Each test makes its
 * own mutex, so no lock state passes between tests.
 */
#include "core/threading/mutex.h"
#include "drivers/wintel32/core/threading/wintel32mutex.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace
{
typedef std::unique_ptr<CMutex> MutexPtr;
} // namespace

TEST(MutexTest, StartsUnlockedAndIsReentrantForItsOwner)
{
    MutexPtr mutex(tavCreateMutex());
    EXPECT_EQ(0, mutex->isLocked());
    mutex->lock(TAV_MUTEX_CAPTURE);
    mutex->lock();
    // isLocked answers 0 or 1 rather than the depth: two holds read 1, and so does the one left
    // after the first unlock.
    EXPECT_EQ(1, mutex->isLocked());
    mutex->unlock();
    EXPECT_EQ(1, mutex->isLocked());
    mutex->unlock();
    EXPECT_EQ(0, mutex->isLocked());
}

TEST(MutexTest, AHeldMutexBlocksAnotherThread)
{
    MutexPtr mutex(tavCreateMutex());
    mutex->lock(TAV_MUTEX_CAPTURE);
    std::atomic<bool> entered{false};
    std::thread other([&] {
        mutex->lock(TAV_MUTEX_CAPTURE);
        entered = true;
        mutex->unlock();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(entered.load());
    // The release has to come before the join, because the other thread cannot end while it waits
    // for this hold.
    mutex->unlock();
    other.join();
    EXPECT_TRUE(entered.load());
    EXPECT_EQ(0, mutex->isLocked());
}

TEST(MutexTest, OnlyTheOwnerUnlocks)
{
    MutexPtr mutex(tavCreateMutex());
    mutex->lock(TAV_MUTEX_CAPTURE);
    std::thread([&] {
        mutex->unlock();
        mutex->close();
    }).join();
    EXPECT_EQ(1, mutex->isLocked());
    // Still usable by its owner: the other thread neither released nor closed it.
    mutex->lock(TAV_MUTEX_CAPTURE);
    mutex->unlock();
    mutex->unlock();
    EXPECT_EQ(0, mutex->isLocked());
}

TEST(MutexTest, CloseUnlocksTheCallersHoldFirst)
{
    MutexPtr mutex(tavCreateMutex());
    mutex->lock(TAV_MUTEX_CAPTURE);
    mutex->lock(TAV_MUTEX_CAPTURE);
    mutex->close();
    EXPECT_EQ(0, mutex->isLocked());
    // A closed mutex ignores further use.
    mutex->close();
    mutex->lock(TAV_MUTEX_CAPTURE);
    EXPECT_EQ(0, mutex->isLocked());
}

TEST(MutexTest, KeepsCountsConsistentUnderContention)
{
    MutexPtr mutex(tavCreateMutex());
    const int kRounds = 2000;
    int counter = 0;
    auto work = [&] {
        for (int i = 0; i < kRounds; ++i)
        {
            mutex->lock(TAV_MUTEX_CAPTURE);
            mutex->lock(TAV_MUTEX_CAPTURE);
            // A plain int on purpose: the total reaches 3 * 2000 = 6000 only if the mutex keeps
            // the three threads' increments apart.
            ++counter;
            EXPECT_EQ(1, mutex->isLocked());
            mutex->unlock();
            mutex->unlock();
        }
    };
    std::thread first(work);
    std::thread second(work);
    work();
    first.join();
    second.join();
    EXPECT_EQ(3 * kRounds, counter);
    EXPECT_EQ(0, mutex->isLocked());
}

TEST(WinMutexTest, WaitsTimeOutWhileAnotherThreadOwnsIt)
{
    HANDLE mutex = CreateMutex(NULL, TRUE, NULL);
    ASSERT_NE(nullptr, mutex);
    DWORD immediate = 0;
    DWORD timed = 0;
    BOOL released = TRUE;
    std::thread([&] {
        immediate = WaitForSingleObject(mutex, 0);
        timed = WaitForSingleObject(mutex, 10);
        released = ReleaseMutex(mutex);
    }).join();
    EXPECT_EQ(WAIT_TIMEOUT, immediate);
    EXPECT_EQ(WAIT_TIMEOUT, timed);
    EXPECT_FALSE(released);
    EXPECT_TRUE(ReleaseMutex(mutex));
    // CreateMutex with TRUE gave this thread one hold, and the release above used it up, so a
    // second one must fail.
    EXPECT_FALSE(ReleaseMutex(mutex));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(mutex, 0));
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_TRUE(CloseHandle(mutex));
}
