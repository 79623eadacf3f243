/*
 * Serves card files from memory: attaching a node gives it a block that holds just the name, and
 * opening it makes a zero-filled image as large as the card's capacity. Reads and writes move one
 * shared offset through that image and are cut at its end. Since the image belongs to the open
 * state, opening a file again starts from zeros unless a derived class fills it.
 */
#include "filesystem/memorycard/memcardfilestate.h"

#include <cstring>

CTAVDeviceBlockState* CTAVDeviceMemoryCard::open(CTAVFile* file, CTAVDeviceBlock* block, const char* mode)
{
    // Only exactly "rw" makes the file writable; a null mode counts as read-only. The flag is kept
    // for derived classes, and write does not consult it.
    bool writable = mode && strcmp(mode, "rw") == 0;
    return new CTAVDeviceMemoryCardFile(file, this, static_cast<CTAVDeviceBlockMemoryCard*>(block), writable);
}

CTAVFileSystemNode* CTAVDeviceMemoryCard::attachFile(CTAVFileSystemNode* node)
{
    delete node->m_pBlock;
    // Having a block is what turns the node into a file. The old block is deleted first, so a node
    // can be attached again.
    node->m_pBlock = new CTAVDeviceBlockMemoryCard(node->m_Info.m_Name);
    node->m_pFSDevice = this;
    return node;
}

CTAVFileSystemNode* CTAVDeviceMemoryCard::createFile(CTAVFileSystemNode* parent, const std::string& name)
{
    return attachFile(CTAVFileSystem::get()->addChild(parent, name));
}

CTAVDeviceMemoryCardFile::CTAVDeviceMemoryCardFile(CTAVFile* file, CTAVDeviceMemoryCard* device,
                                                   CTAVDeviceBlockMemoryCard* block, bool writable)
    : m_pFile(file),
      m_Name(block ? block->getName() : ""),
      m_iSize(device->getCapacity()),
      m_Image(m_iSize, 0),
      m_bWritable(writable)
{
}

tUINT32 CTAVDeviceMemoryCardFile::read(void* buffer, tUINT32 bytes)
{
    tUINT32 count = tavClampTransfer(m_CurrOffset, bytes, m_iSize);
    if (count == 0)
        return 0;
    memcpy(buffer, m_Image.data() + m_CurrOffset, count);
    m_CurrOffset += count;
    return count;
}

tUINT32 CTAVDeviceMemoryCardFile::write(const void* buffer, tUINT32 bytes)
{
    // With a capacity of 100 and the offset at 90, a write of 20 bytes stores 10 and returns 10.
    tUINT32 count = tavClampTransfer(m_CurrOffset, bytes, m_iSize);
    if (count < bytes)
    {
        TAV_LOG(eLogWarn, "Card file '%s' is full: %u of %u bytes written at %u", m_Name.c_str(), count, bytes,
                m_CurrOffset);
        // Set before the return for a zero count, so a write that starts at the very end marks the
        // file too. Nothing here clears it again.
        m_bOverflowed = true;
    }
    if (count == 0)
        return 0;
    memcpy(m_Image.data() + m_CurrOffset, buffer, count);
    m_CurrOffset += count;
    return count;
}

tINT32 CTAVDeviceMemoryCardFile::seek(tINT32 offset, tavSeekOrigin origin)
{
    switch (origin)
    {
    case eSeekStart:
        TAV_ASSERT(offset >= 0 && (tUINT32)offset < m_iSize);
        m_CurrOffset = static_cast<tUINT32>(offset);
        break;
    case eSeekCurrent:
        TAV_ASSERT(((tINT32)m_CurrOffset) >= -offset && m_CurrOffset+offset < m_iSize);
        // A negative offset works through unsigned wrap-around: from 10, an offset of -4 adds
        // 4294967292 and lands on 6.
        m_CurrOffset += static_cast<tUINT32>(offset);
        break;
    case eSeekEnd:
        TAV_ASSERT(((tINT32)m_iSize) >= -offset && m_iSize+offset < m_iSize);
        m_CurrOffset = m_iSize + static_cast<tUINT32>(offset);
        break;
    default:
        break;
    }
    return 1;
}

CTAVFileSystemDevice* CTAVDeviceMemoryCardFactory::create(const std::string& root, const std::string& mode,
                                                          const std::string& size)
{
    tUINT64 capacity = tavParseDecimal(size);
    // The size is parsed in 64 bits and capped, as a plain cast would turn 4294967296 into a
    // capacity of 0.
    return new CTAVDeviceMemoryCard(static_cast<tUINT32>(capacity > 0xFFFFFFFFu ? 0xFFFFFFFFu : capacity));
}
