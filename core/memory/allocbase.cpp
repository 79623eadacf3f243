/*
 * Hands out memory through a small family of allocators that share one virtual interface, with one
 * global default allocator behind them. allocate() in the base class goes to the default
 * allocator's allocateBlock(), whichever object it was called on, while allocateBlock() called
 * directly uses the object's own source. The linear and stack allocators move an offset through a
 * block given by their creator, and the heap allocator forwards to malloc and free.
 * setDefaultAllocator() has to run before the first allocate() or allocateFromDefault().
 */
#include "core/memory/allocbase.h"

#include "core/helpers/tavlog.h"

#include <cstdlib>

// The extern declaration in the header gives this const object external linkage; without it a
// namespace-scope const would be local to this source.
const tavMemoryAlignment tavDefaultMemoryAlignment = {4, 4, 0};

namespace
{
CTAVMemoryAllocator* m_pDefaultAllocator = nullptr;

CTAVMemoryAllocator* requireDefaultAllocator()
{
    // The text literal is never null, so it leaves the condition unchanged and merely adds the
    // message to the logged source text.
    TAV_ASSERT(m_pDefaultAllocator && "You must first specify a default memory allocator");
    return m_pDefaultAllocator;
}

tUINT32 roundUp(tUINT32 value, tUINT32 multiple)
{
    // Works for multiples that are not powers of two: 10 and 4 give 13 / 4 * 4 = 12. A multiple of
    // 0 leaves the value alone and avoids the division by zero.
    return multiple == 0 ? value : (value + multiple - 1) / multiple * multiple;
}

tUINT32 larger(tUINT32 a, tUINT32 b)
{
    return a > b ? a : b;
}
} // namespace

CTAVMemoryAllocator::CTAVMemoryAllocator(void* pBlock, tUINT32 blockSize, const tavMemoryAlignment& alignment)
    : m_pBlock(pBlock), m_uBlockSize(blockSize), m_Alignment(alignment)
{
}

void* CTAVMemoryAllocator::allocate(size_t size, const tavMemoryAlignment&, const char*, tINT32)
{
    return requireDefaultAllocator()->allocateBlock(size);
}

bool CTAVMemoryAllocator::reset()
{
    // The heap allocator inherits this answer: it has no block of its own to rewind.
    return false;
}

tUINT32 CTAVMemoryAllocator::getAlignedSize(tUINT32 size, const tavMemoryAlignment& alignment)
{
    TAV_ASSERT(alignment.m_StartAlignment >= TAV_CPU_POINTER_ALIGNMENT);
    TAV_ASSERT(m_Alignment.m_StartAlignment >= TAV_CPU_POINTER_ALIGNMENT);
    // The stricter of the two start alignments wins. The mask below works for powers of two only:
    // size 10 with 8 gives 17 & ~7 = 16.
    tUINT32 a = larger(alignment.m_StartAlignment, m_Alignment.m_StartAlignment);
    return (size + a - 1) & ~(a - 1);
}

tUINT32 CTAVMemoryAllocator::getBlockSize(tUINT32 size, const tavMemoryAlignment& alignment)
{
    TAV_ASSERT(alignment.m_StartAlignment >= TAV_CPU_POINTER_ALIGNMENT);
    TAV_ASSERT(m_Alignment.m_StartAlignment >= TAV_CPU_POINTER_ALIGNMENT);
    // With {4, 4, 0} on both sides and size 10, the header is 8 + 4 = 12, the payload is 12 and
    // the sum is 4 + 12 + 12 = 28.
    tUINT32 header = larger(roundUp(8, m_Alignment.m_SizeAlignment), m_Alignment.m_MinimumSize) + 4;
    tUINT32 payload = larger(roundUp(size, alignment.m_SizeAlignment), alignment.m_MinimumSize);
    return alignment.m_StartAlignment + payload + getAlignedSize(header, alignment);
}

bool CTAVMemoryAllocator::reportAllocations()
{
    tavMessage(tavLogGet(), "A report of all memory allocations are not possible with the '%s' allocator.", getName());
    return false;
}

const char* CTAVMemoryAllocator::getName() const
{
    return "";
}

CTAVMemoryAllocatorLinear::CTAVMemoryAllocatorLinear(void* pBlock, tUINT32 blockSize,
                                                     const tavMemoryAlignment& alignment)
    : CTAVMemoryAllocator(pBlock, blockSize, alignment)
{
}

void* CTAVMemoryAllocatorLinear::allocateBlock(size_t size)
{
    // The offset never exceeds the block size, so the subtraction cannot wrap, and comparing with
    // the rest avoids adding a huge size to the offset. At offset 90 of 100, 10 bytes fit and 11
    // do not.
    if (size > m_uBlockSize - m_uOffset)
    {
        TAV_LOG(eLogWarn, "The '%s' allocator cannot fit %zu bytes: %u of %u are free.", getName(), size,
                m_uBlockSize - m_uOffset, m_uBlockSize);
        return nullptr;
    }
    void* block = static_cast<char*>(m_pBlock) + m_uOffset;
    m_uOffset += static_cast<tUINT32>(size);
    return block;
}

bool CTAVMemoryAllocatorLinear::freeBlock(void* block)
{
    // Only a block of this allocator rolls the offset back.
    tUINTPTR start = reinterpret_cast<tUINTPTR>(m_pBlock);
    tUINTPTR address = reinterpret_cast<tUINTPTR>(block);
    if (address < start || address - start >= m_uBlockSize)
        return false;
    // Going back to the start of this block also gives up everything handed out after it.
    m_uOffset = static_cast<tUINT32>(address - start);
    return true;
}

bool CTAVMemoryAllocatorLinear::reset()
{
    m_uOffset = 0;
    return true;
}

const char* CTAVMemoryAllocatorLinear::getName() const
{
    return "linear";
}

CTAVMemoryAllocatorStack::CTAVMemoryAllocatorStack(void* pBlock, tUINT32 blockSize, const tavMemoryAlignment& alignment)
    : CTAVMemoryAllocatorLinear(pBlock, blockSize, alignment)
{
    clear();
}

bool CTAVMemoryAllocatorStack::freeBlock(void*)
{
    // Reports success but leaves the offset alone; the space returns through clear() or reset().
    return true;
}

const char* CTAVMemoryAllocatorStack::getName() const
{
    return "stack";
}

tINT32 CTAVMemoryAllocatorStack::clear()
{
    reset();
    return 1;
}

CTAVMemoryAllocatorStdCPP::CTAVMemoryAllocatorStdCPP(const tavMemoryAlignment& alignment)
    : CTAVMemoryAllocator(nullptr, 0, alignment)
{
}

void* CTAVMemoryAllocatorStdCPP::allocateBlock(size_t size)
{
    return malloc(size);
}

bool CTAVMemoryAllocatorStdCPP::freeBlock(void* block)
{
    // free() ignores null, so a null block also returns true.
    free(block);
    return true;
}

const char* CTAVMemoryAllocatorStdCPP::getName() const
{
    return "stdcpp";
}

CTAVMemoryAllocator* setDefaultAllocator(CTAVMemoryAllocator* allocator)
{
    // Nothing is deleted in the exchange, so a caller can keep the returned pointer and restore it
    // later.
    CTAVMemoryAllocator* previous = m_pDefaultAllocator;
    m_pDefaultAllocator = allocator;
    return previous;
}

void* allocateFromDefault(size_t size, const tavMemoryAlignment& alignment, const char* file, tINT32 line)
{
    return requireDefaultAllocator()->allocate(size, alignment, file, line);
}

tUINT32 tavGetAllocationSize(const void*)
{
    TAV_LOG(eLogWarn, "You can't query the size of memory blocks with the 'barebones' allocator.");
    return 0;
}
