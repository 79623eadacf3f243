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
    // Card files are exactly the card's file size: a larger one is no save.
    DWORD sizeHigh = 0;
    DWORD size = GetFileSize(handle, &sizeHigh);
    if (sizeHigh || size > image.size())
    {
        CloseHandle(handle);
        TAV_LOG(eLogWarn, "Card file %s is damaged: larger than %u bytes", getName().c_str(),
                static_cast<tUINT32>(image.size()));
        return false;
    }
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

namespace
{
// Each save writes its own temporary file, so no writer ever truncates
// another's: the process and a count make the name.
std::string temporaryName(const std::string& folder, const std::string& name)
{
    static tUINT32 s_Count = 0;
    return folder + "/." + name + "." + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++s_Count) +
           ".tmp";
}

// Temporary files of saves that were cut off (the lock holder knows that no
// other writer is busy with them).
void removeLeftTemporaries(const std::string& folder, const std::string& name)
{
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA((folder + "/." + name + ".*.tmp").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do
        DeleteFileA((folder + "/" + entry.cFileName).c_str());
    while (FindNextFileA(find, &entry));
    FindClose(find);
}

bool isReadOnly(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    return GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) &&
           (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY);
}

// Nothing shared and no link followed: the one handle on the file.
HANDLE createUnshared(const std::string& path, DWORD disposition)
{
    return CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}
} // namespace

bool CTAVDeviceBlockStateWin32MemoryCard::store()
{
    std::string folder;
    std::string name;
    tavSplitPath(m_HostPath, folder, name);
    // One writer at a time: the hidden lock file beside the save is held,
    // shared with nobody, until the new image has replaced the old.
    HANDLE lock = createUnshared(folder + "/." + name + ".lock", OPEN_ALWAYS);
    if (lock == INVALID_HANDLE_VALUE)
    {
        TAV_LOG(eLogWarn, "Card file %s was not saved: another program is saving it", getName().c_str());
        return false;
    }
    bool stored = false;
    if (isReadOnly(m_HostPath))
        TAV_LOG(eLogWarn, "Card file %s was not saved: it is read-only", getName().c_str());
    else
        stored = replaceWithImage(folder, name);
    CloseHandle(lock);
    if (stored && getFile() && getFile()->getNode())
        getFile()->getNode()->m_Info.m_uSize = static_cast<tUINT32>(getImage().size());
    return stored;
}

bool CTAVDeviceBlockStateWin32MemoryCard::replaceWithImage(const std::string& folder, const std::string& name)
{
    // The new image goes to a hidden file beside the old one and replaces it
    // in one rename, so a crash never leaves half a save game.
    removeLeftTemporaries(folder, name);
    std::string temporary = temporaryName(folder, name);
    HANDLE handle = createUnshared(temporary, CREATE_NEW);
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
    if (!written || !closed)
    {
        TAV_LOG(eLogWarn, "Could not write file %s", getName().c_str());
        DeleteFileA(temporary.c_str());
        return false;
    }
    if (!MoveFileExA(temporary.c_str(), m_HostPath.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        // Also when only the folder's flush failed: the save is not known to last.
        TAV_LOG(eLogWarn, "Could not write file %s", getName().c_str());
        DeleteFileA(temporary.c_str());
        return false;
    }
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
