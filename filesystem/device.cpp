/*
 * Supplies the behaviour that devices inherit and a device that presents a fixed range of memory
 * as a file. The factory turns two decimal texts into address and size, mount gives the node a
 * block and its size, and open returns a state with its own position. States of one device work
 * directly on the same memory, and reach it through the device, which must therefore outlive them.
 */
#include "filesystem/device.h"

#include <cctype>
#include <cstring>

namespace
{
const char kCarriageReturn = 13;
const char kLineFeed = 10;
} // namespace

tINT32 CTAVDeviceBlockState::readLine(std::string& line)
{
    line.clear();
    char byte = 0;
    while (read(&byte, 1) == 1)
    {
        if (byte == kLineFeed)
            break;
        if (byte == kCarriageReturn)
        {
            // Eat the LF of a CR LF pair. Step back only over a byte actually
            // read, so a CR at the very end cannot be read again and again.
            char next = 0;
            if (read(&next, 1) == 1 && next != kLineFeed)
                seek(-1, eSeekCurrent);
            break;
        }
        line += byte;
    }
    return isEOF();
}

bool CTAVFileSystemDevice::close(CTAVDeviceBlockState* state)
{
    if (!state)
        return false;
    // The status has to be taken before the delete, as it comes from the state itself.
    bool status = state->getCloseStatus() != 0;
    delete state;
    return status;
}

CTAVFileSystemNode* CTAVFileSystemDevice::makeFolderNamed(CTAVFileSystemNode* parent, const char* name)
{
    return CTAVFileSystem::get()->addChild(parent, name ? name : "");
}

tUINT64 tavParseDecimal(const std::string& text)
{
    // Leading blanks and one plus sign are skipped. A minus sign is not, so "-5" gives 0.
    size_t i = 0;
    while (i < text.size() && isspace(static_cast<unsigned char>(text[i])))
        i++;
    if (i < text.size() && text[i] == '+')
        i++;
    tUINT64 value = 0;
    for (; i < text.size() && isdigit(static_cast<unsigned char>(text[i])); i++)
        value = value * 10 + static_cast<tUINT64>(text[i] - '0');
    return value;
}

tUINT32 tavClampTransfer(tUINT32 position, tUINT32 bytes, tUINT32 size)
{
    // A seek may have left the position past the end; returning here also keeps size - position
    // from wrapping. Position 90, 20 bytes and size 100 give 10.
    if (position >= size)
        return 0;
    return bytes > size - position ? size - position : bytes;
}

bool CTAVDeviceMemory::mount(CTAVFileSystemNode* node, const std::string& absolutePath, bool recursive)
{
    // Mounting again replaces the earlier block. The new one carries no data, since open ignores
    // it and hands over the device.
    delete node->m_pBlock;
    node->m_pBlock = new CTAVDeviceBlock();
    node->m_Info.m_uSize = m_uSize;
    return true;
}

CTAVDeviceBlockState* CTAVDeviceMemory::open(CTAVFile* file, CTAVDeviceBlock* block, const char* mode)
{
    return new CTAVDeviceBlockStateMemory(this);
}

tUINT8* CTAVDeviceBlockStateMemory::bytesAt(tUINT32 position) const
{
    // Nothing is checked here; read and write clamp the range before they ask for the address.
    return reinterpret_cast<tUINT8*>(m_pDevice->getAddress()) + position;
}

tUINT32 CTAVDeviceBlockStateMemory::read(void* buffer, tUINT32 bytes)
{
    tUINT32 count = tavClampTransfer(m_uPosition, bytes, m_pDevice->getSize());
    if (count == 0)
        return 0;
    memcpy(buffer, bytesAt(m_uPosition), count);
    m_uPosition += count;
    return count;
}

tUINT32 CTAVDeviceBlockStateMemory::write(const void* buffer, tUINT32 bytes)
{
    tUINT32 count = tavClampTransfer(m_uPosition, bytes, m_pDevice->getSize());
    // The memory cannot grow, so a write is cut at its end and the smaller count tells the caller.
    if (count == 0)
        return 0;
    memcpy(bytesAt(m_uPosition), buffer, count);
    m_uPosition += count;
    return count;
}

tINT32 CTAVDeviceBlockStateMemory::seek(tINT32 offset, tavSeekOrigin origin)
{
    // No bound is checked here: reads and writes clamp.
    switch (origin)
    {
    case eSeekStart: m_uPosition = static_cast<tUINT32>(offset); break;
    // A negative offset works through unsigned wrap-around: position 10 with offset -1 gives 9.
    case eSeekCurrent: m_uPosition += static_cast<tUINT32>(offset); break;
    case eSeekEnd: m_uPosition = m_pDevice->getSize() + static_cast<tUINT32>(offset); break;
    default: break;
    }
    return 1;
}

CTAVFileSystemDevice* CTAVDeviceMemoryFactory::create(const std::string& root, const std::string& mode,
                                                      const std::string& size)
{
    // A size beyond 32 bits becomes the largest one instead of losing its high bits: "5000000000"
    // gives 4294967295.
    tUINT64 bytes = tavParseDecimal(size);
    return new CTAVDeviceMemory(static_cast<tUINTPTR>(tavParseDecimal(root)),
                                static_cast<tUINT32>(bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : bytes));
}
