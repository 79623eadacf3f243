/*
 * Serves a host folder as a memory card. mount fills the tree from the folder's files, and open
 * makes a state object that works on a whole file image: loaded at once for reading, stored at
 * close for writing.
 */
#include "drivers/wintel32/filesystem/win32memcarddevice.h"

#include "drivers/wintel32/filesystem/win32device.h"
#include "drivers/wintel32/filesystem/win32memcardstate.h"

#include <cstring>

CTAVDeviceWin32MemoryCard::CTAVDeviceWin32MemoryCard(const std::string& root)
    : CTAVDeviceMemoryCard(kWin32MemoryCardFileSize), m_Root(root)
{
}

bool CTAVDeviceWin32MemoryCard::mount(CTAVFileSystemNode* node, const std::string& absolutePath, bool recursive)
{
    std::vector<WIN32_FIND_DATAA> entries;
    if (!tavListHostFolder(m_Root, entries))
    {
        // The result is not checked, because the second listing decides. CreateDirectoryA makes
        // one level only, so a missing parent folder still ends in the warning.
        CreateDirectoryA(m_Root.c_str(), nullptr);
        if (!tavListHostFolder(m_Root, entries))
        {
            TAV_LOG(eLogWarn, "Couldn't mount Windows disc (for use as memory card) at %s", (m_Root + "/*.*").c_str());
            return false;
        }
    }
    CTAVFileSystem* fileSystem = CTAVFileSystem::get();
    for (const WIN32_FIND_DATAA& entry : entries)
    {
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        WIN32_FILE_ATTRIBUTE_DATA data;
        // A file that has vanished since the listing, or cannot be queried, is left out.
        if (!GetFileAttributesExA((m_Root + "/" + entry.cFileName).c_str(), GetFileExInfoStandard, &data))
            continue;
        fileSystem->addFileEntry(
            tavHostFileInfo(tavJoinPath(absolutePath, entry.cFileName), data.nFileSizeLow, data.ftLastWriteTime));
    }
    return true;
}

CTAVDeviceBlockState* CTAVDeviceWin32MemoryCard::open(CTAVFile* file, CTAVDeviceBlock* block, const char* mode)
{
    // Unlike on the disc, letter case matters here; a null mode means loading.
    bool writable = mode && strcmp(mode, "rw") == 0;
    CTAVDeviceBlockStateWin32MemoryCard* state = new CTAVDeviceBlockStateWin32MemoryCard(
        file, this, static_cast<CTAVDeviceBlockMemoryCard*>(block), writable);
    // A writable file skips loading, so the old save is neither needed nor read.
    if (!writable && !state->load())
    {
        delete state;
        return nullptr;
    }
    return state;
}

bool CTAVDeviceWin32MemoryCard::deleteFile(CTAVFileSystemNode* node)
{
    return tavDeleteHostFile(node);
}

CTAVFileSystemDevice* CTAVDeviceWin32MemoryCardFactory::create(const std::string& root, const std::string& mode,
                                                               const std::string& size)
{
    // Mode and size are ignored: a card file's size is fixed.
    return new CTAVDeviceWin32MemoryCard(root);
}
