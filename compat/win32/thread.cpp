/*
 * Builds Windows threads and mutexes on pthreads, as kernel objects behind handles. CreateThread
 * passes a start record to threadEntry, which sets the thread's id and state, runs the routine and
 * stores the exit code where the handle can read it. Waits on both kinds of object choose a
 * blocking, trying or timed pthread call and translate its error the same way. The thread ids also
 * serve the mutexes, which use them to know their owner.
 */
#include "windows.h"

#include <atomic>
#include <cerrno>
#include <ctime>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

namespace
{
// Starts at 1, as 0 means no id yet in t_ThreadId and no owner in a mutex.
std::atomic<DWORD> g_NextThreadId{1};
thread_local DWORD t_ThreadId = 0;

// What a thread leaves behind; shared by the thread and its handle, so either
// may go first.
struct ThreadState
{
    // Stays STILL_ACTIVE until the routine returns or calls ExitThread.
    std::atomic<DWORD> exitCode{STILL_ACTIVE};
};
// Borrowed from the start record that threadEntry holds. It is null in threads not made by
// CreateThread, for which ExitThread stores no code.
thread_local ThreadState* t_pThreadState = nullptr;

// Lives on the heap because CreateThread may return before the new thread reads it; threadEntry
// frees it.
struct ThreadStart
{
    LPTHREAD_START_ROUTINE routine;
    LPVOID parameter;
    DWORD id;
    std::shared_ptr<ThreadState> state;
};

// The timed pthread calls want an absolute wall-clock time. For 2500 ms at 0.7 s past a second, 2
// seconds are added and the nanoseconds reach 1200000000, which carries over to 3 seconds and
// 200000000.
struct timespec deadlineAfter(DWORD milliseconds)
{
    struct timespec deadline;
    clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_sec += milliseconds / 1000;
    deadline.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L)
    {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    return deadline;
}

// The trying calls report EBUSY and the timed ones ETIMEDOUT; to the caller both are a timeout.
DWORD waitResult(int error)
{
    if (error == 0)
        return WAIT_OBJECT_0;
    return (error == EBUSY || error == ETIMEDOUT) ? WAIT_TIMEOUT : WAIT_FAILED;
}

struct ThreadObject : WinKernelObject
{
    pthread_t thread;
    DWORD id;
    std::shared_ptr<ThreadState> state;
    // Guards joined, and keeps two waits from joining at once: a pthread can be joined or detached
    // just once.
    std::mutex joinLock;
    bool joined = false;

    // Closing the handle leaves a running thread to end on its own.
    BOOL close() override
    {
        std::lock_guard<std::mutex> guard(joinLock);
        // After a join the pthread_t is no longer valid and must not be detached.
        if (!joined)
            pthread_detach(thread);
        joined = true;
        return TRUE;
    }

    DWORD wait(DWORD milliseconds) override
    {
        std::lock_guard<std::mutex> guard(joinLock);
        // A finished thread stays signalled, so later waits succeed at once.
        if (joined)
            return WAIT_OBJECT_0;
        int error;
        if (milliseconds == INFINITE)
            error = pthread_join(thread, nullptr);
        else if (milliseconds == 0)
            error = pthread_tryjoin_np(thread, nullptr);
        else
        {
            struct timespec deadline = deadlineAfter(milliseconds);
            error = pthread_timedjoin_np(thread, nullptr, &deadline);
        }
        if (error == 0)
            joined = true;
        return waitResult(error);
    }
};

struct MutexObject : WinKernelObject
{
    pthread_mutex_t mutex;
    // The owner is checked before a release, so no other thread ever unlocks.
    std::atomic<DWORD> owner{0};
    // Written only by the owner.
    int depth = 0;

    MutexObject()
    {
        pthread_mutexattr_t attributes;
        pthread_mutexattr_init(&attributes);
        // Recursive, so that the owner can wait again without blocking itself, as Windows allows.
        pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
        pthread_mutex_init(&mutex, &attributes);
        pthread_mutexattr_destroy(&attributes);
    }

    BOOL close() override { return pthread_mutex_destroy(&mutex) == 0 ? TRUE : FALSE; }

    DWORD wait(DWORD milliseconds) override
    {
        int error;
        if (milliseconds == INFINITE)
            error = pthread_mutex_lock(&mutex);
        else if (milliseconds == 0)
            error = pthread_mutex_trylock(&mutex);
        else
        {
            struct timespec deadline = deadlineAfter(milliseconds);
            error = pthread_mutex_timedlock(&mutex, &deadline);
        }
        if (error == 0)
        {
            // Stored with the lock held. Relaxed order is enough: a thread finds its own id here
            // only if it stored it itself.
            owner.store(GetCurrentThreadId(), std::memory_order_relaxed);
            ++depth;
        }
        return waitResult(error);
    }

    BOOL release()
    {
        if (owner.load(std::memory_order_relaxed) != GetCurrentThreadId())
            return FALSE;
        // Cleared before the unlock, as afterwards another thread may already have stored its id.
        // After two waits the first release leaves depth 1 and the owner in place; the second
        // clears it.
        if (--depth == 0)
            owner.store(0, std::memory_order_relaxed);
        return pthread_mutex_unlock(&mutex) == 0 ? TRUE : FALSE;
    }
};

void* threadEntry(void* argument)
{
    std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(argument));
    // Set before the routine runs, so that it sees the same id that CreateThread reports.
    t_ThreadId = start->id;
    t_pThreadState = start->state.get();
    DWORD exitCode = start->routine(start->parameter);
    start->state->exitCode.store(exitCode);
    return nullptr;
}

// Rounds up to whole pages, since pthreads may refuse other sizes: with pages of 4096 bytes, 70000
// becomes 18 pages or 73728, if that is above the minimum.
size_t roundedStackSize(SIZE_T requested)
{
    size_t size = requested < WIN_MINIMUM_THREAD_STACK ? WIN_MINIMUM_THREAD_STACK : requested;
    long pageSize = sysconf(_SC_PAGESIZE);
    size_t page = pageSize > 0 ? static_cast<size_t>(pageSize) : 4096u;
    return (size + page - 1) / page * page;
}

// The handle must be null or point to a living WinKernelObject. An object of another kind, such as
// a mutex given to GetExitCodeThread, yields null.
template <typename T>
T* kernelObject(HANDLE handle)
{
    return handle ? dynamic_cast<T*>(static_cast<WinKernelObject*>(handle)) : nullptr;
}
} // namespace

// Creation flags are not supported: threads always start at once.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES security, SIZE_T stackSize, LPTHREAD_START_ROUTINE startAddress,
                    LPVOID parameter, DWORD creationFlags, LPDWORD threadId)
{
    if (!startAddress)
        return nullptr;
    ThreadObject* object = new ThreadObject;
    object->id = g_NextThreadId.fetch_add(1, std::memory_order_relaxed);
    object->state = std::make_shared<ThreadState>();
    ThreadStart* start = new ThreadStart{startAddress, parameter, object->id, object->state};

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, roundedStackSize(stackSize));
    int error = pthread_create(&object->thread, &attributes, threadEntry, start);
    pthread_attr_destroy(&attributes);
    // No thread took over the start record, so it is freed here along with the object.
    if (error != 0)
    {
        delete start;
        delete object;
        return nullptr;
    }
    if (threadId)
        *threadId = object->id;
    return object;
}

void ExitThread(DWORD exitCode)
{
    // Stored first, because pthread_exit does not return and the store in threadEntry is skipped.
    if (t_pThreadState)
        t_pThreadState->exitCode.store(exitCode);
    pthread_exit(nullptr);
}

// Does not wait: a thread still running reads as STILL_ACTIVE.
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode)
{
    ThreadObject* object = kernelObject<ThreadObject>(thread);
    if (!object || !exitCode)
        return FALSE;
    *exitCode = object->state->exitCode.load();
    return TRUE;
}

DWORD GetCurrentProcessId()
{
    return static_cast<DWORD>(getpid());
}

DWORD GetCurrentThreadId()
{
    // Threads not made by CreateThread (the main thread) get an id on first use.
    if (t_ThreadId == 0)
        t_ThreadId = g_NextThreadId.fetch_add(1, std::memory_order_relaxed);
    return t_ThreadId;
}

DWORD GetThreadId(HANDLE thread)
{
    ThreadObject* object = kernelObject<ThreadObject>(thread);
    return object ? object->id : 0;
}

// Every mutex is unnamed: the name is not used.
HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES security, BOOL initialOwner, LPCSTR name)
{
    MutexObject* object = new MutexObject;
    // Goes through wait so that owner and depth are set; without them the creator could not
    // release the mutex.
    if (initialOwner)
        object->wait(INFINITE);
    return object;
}

BOOL ReleaseMutex(HANDLE mutex)
{
    MutexObject* object = kernelObject<MutexObject>(mutex);
    return object ? object->release() : FALSE;
}
