// The allocator family and the one global default allocator.
#pragma once

#include "core/tavlib/types.h"

#include <cstddef>

// No block starts below this alignment.
#define TAV_CPU_POINTER_ALIGNMENT 4

struct tavMemoryAlignment
{
    tUINT32 m_StartAlignment; // a power of two, at least TAV_CPU_POINTER_ALIGNMENT
    tUINT32 m_SizeAlignment;  // sizes are rounded up to a multiple of this
    tUINT32 m_MinimumSize;    // the least size of a rounded payload
};

// The engine's record {4, 4, 0}, passed wherever an alignment is needed.
extern const tavMemoryAlignment tavDefaultMemoryAlignment;

class CTAVMemoryAllocator
{
public:
    CTAVMemoryAllocator(void* pBlock, tUINT32 blockSize, const tavMemoryAlignment& alignment);
    virtual ~CTAVMemoryAllocator() = default;

    // Every allocator hands this to the default allocator's allocateBlock.
    virtual void* allocate(size_t size, const tavMemoryAlignment& alignment, const char* file, tINT32 line);
    virtual void* allocateBlock(size_t size) = 0;
    virtual bool freeBlock(void* block) = 0;
    virtual bool reset();
    // The footprint of a block of size bytes: start alignment, payload and header.
    virtual tUINT32 getBlockSize(tUINT32 size, const tavMemoryAlignment& alignment);
    virtual tUINT32 getAlignedSize(tUINT32 size, const tavMemoryAlignment& alignment);
    virtual bool reportAllocations();
    virtual const char* getName() const;

protected:
    void* m_pBlock;
    tUINT32 m_uBlockSize;
    tavMemoryAlignment m_Alignment;
};

// Hands out consecutive pieces of one block; frees roll back last-in first-out.
class CTAVMemoryAllocatorLinear : public CTAVMemoryAllocator
{
public:
    CTAVMemoryAllocatorLinear(void* pBlock, tUINT32 blockSize, const tavMemoryAlignment& alignment);

    // Null, with a warning, when the request does not fit in the rest of the block.
    void* allocateBlock(size_t size) override;
    bool freeBlock(void* block) override;
    bool reset() override;
    const char* getName() const override;

    tUINT32 getOffset() const { return m_uOffset; }

protected:
    tUINT32 m_uOffset = 0;
};

// Per-frame scratch memory: single blocks are never freed, the whole stack is cleared.
class CTAVMemoryAllocatorStack : public CTAVMemoryAllocatorLinear
{
public:
    CTAVMemoryAllocatorStack(void* pBlock, tUINT32 blockSize, const tavMemoryAlignment& alignment);

    bool freeBlock(void* block) override;
    const char* getName() const override;
    tINT32 clear();
};

// The process heap.
class CTAVMemoryAllocatorStdCPP : public CTAVMemoryAllocator
{
public:
    explicit CTAVMemoryAllocatorStdCPP(const tavMemoryAlignment& alignment);

    void* allocateBlock(size_t size) override;
    bool freeBlock(void* block) override;
    const char* getName() const override;
};

// Returns the previous default allocator; the caller keeps ownership of both.
CTAVMemoryAllocator* setDefaultAllocator(CTAVMemoryAllocator* allocator);
// Halts when no default allocator is set. file and line may be null and 0.
void* allocateFromDefault(size_t size, const tavMemoryAlignment& alignment, const char* file, tINT32 line);
// The heap allocators keep no sizes: always 0, with a warning.
tUINT32 tavGetAllocationSize(const void* block);
