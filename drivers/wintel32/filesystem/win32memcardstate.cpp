#include "drivers/wintel32/filesystem/win32memcardstate.h"

#include "drivers/wintel32/filesystem/win32memcarddevice.h"
#include "filesystem/file.h"

#include "windows.h"

CTAVDeviceBlockStateWin32MemoryCard::CTAVDeviceBlockStateWin32MemoryCard(CTAVFile* file,
                                                                         CTAVDeviceWin32MemoryCard* device,
                                                                         CTAVDeviceBlockMemoryCard* block,
                                                                         bool writable)
    : CTAVDeviceMemoryCardFile(file, device, block, writable)
{
    std::string root;
    device->getRootPath(root);
    m_HostPath = root + "/" + getName();
}

bool CTAVDeviceBlockStateWin32MemoryCard::load()
{
    HANDLE handle = CreateFileA(m_HostPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
    {
        TAV_LOG(eLogWarn, "Could not open file %s", getName().c_str());
        return false;
    }
    std::vector<tUINT8>& image = getImage();
    DWORD count = 0;
    BOOL read = ReadFile(handle, image.data(), static_cast<DWORD>(image.size()), &count, nullptr);
    CloseHandle(handle);
    if (!read || count < image.size())
    {
        TAV_LOG(eLogWarn, "Card file %s is damaged: %u of %u bytes", getName().c_str(), count,
                static_cast<tUINT32>(image.size()));
        return false;
    }
    return true;
}

bool CTAVDeviceBlockStateWin32MemoryCard::store()
{
    // A new image goes to a hidden file beside the old one and replaces it
    // in one rename, so a crash never leaves half a save game.
    std::string folder;
    std::string name;
    tavSplitPath(m_HostPath, folder, name);
    std::string temporary = folder + "/." + name + ".tmp";
    HANDLE handle = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr);
    if (handle == INVALID_HANDLE_VALUE)
    {
        TAV_LOG(eLogWarn, "Could not write file %s", getName().c_str());
        return false;
    }
    std::vector<tUINT8>& image = getImage();
    DWORD count = 0;
    bool written = WriteFile(handle, image.data(), static_cast<DWORD>(image.size()), &count, nullptr) &&
                   count == image.size() && FlushFileBuffers(handle);
    bool closed = CloseHandle(handle) != FALSE;
    if (!written || !closed ||
        !MoveFileExA(temporary.c_str(), m_HostPath.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        TAV_LOG(eLogWarn, "Could not write file %s", getName().c_str());
        DeleteFileA(temporary.c_str());
        return false;
    }
    if (getFile() && getFile()->getNode())
        getFile()->getNode()->m_Info.m_uSize = static_cast<tUINT32>(image.size());
    return true;
}

tINT32 CTAVDeviceBlockStateWin32MemoryCard::getCloseStatus()
{
    if (!isWritable())
        return 1;
    // A file that did not fit is refused whole: the old save stays.
    if (hasOverflowed())
    {
        TAV_LOG(eLogWarn, "Card file %s was not saved: its data do not fit %u bytes", getName().c_str(),
                static_cast<tUINT32>(getImage().size()));
        return 0;
    }
    return store() ? 1 : 0;
}
