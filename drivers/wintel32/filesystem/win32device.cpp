/*
 * Mounts a host folder into the virtual file tree and carries file access through to Win32
 * handles. mount lists the folder, adds an entry for each file and, when recursive, gives each
 * sub-folder not yet walked its own device; one set of visited folders is shared down the walk.
 * open turns a node's block, which holds the host path, into a state object that owns the handle.
 * When a written file is closed, the state asks its device to refresh the node's size and time
 * from the host, so the handle has to be closed first.
 */
#include "drivers/wintel32/filesystem/win32device.h"

#include "core/tavlib/tavtime_win32.h"
#include "filesystem/file.h"


namespace
{
// Modes other than "rw" count as reading: "RW" writes, but "w" alone does not.
bool isWriteMode(const char* mode)
{
    return tavStricmp(mode, "rw") == 0;
}
} // namespace

bool tavListHostFolder(const std::string& root, std::vector<WIN32_FIND_DATAA>& entries)
{
    // Cleared before the search, so a false return leaves the list empty instead of holding a
    // former folder's entries.
    entries.clear();
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA((root + "/*.*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    do
    {
        // Drops "." and "..", which Windows lists in sub-folders, and also the memory card's
        // hidden lock and temporary files, whose names start with a dot.
        if (entry.cFileName[0] != '.')
            entries.push_back(entry);
    } while (FindNextFileA(find, &entry));
    FindClose(find);
    return true;
}

bool tavDeleteHostFile(CTAVFileSystemNode* node)
{
    std::string hostPath;
    CTAVFileSystem::get()->getHostPath(hostPath, node->getFullPath());
    return DeleteFileA(hostPath.c_str()) != FALSE;
}

tavFileInfo tavHostFileInfo(const std::string& virtualPath, DWORD sizeLow, const FILETIME& lastWrite)
{
    tavFileInfo info;
    info.m_Name = virtualPath;
    info.m_uSize = sizeLow;
    SYSTEMTIME time;
    // The system time is in UTC. If the conversion fails, m_LastChange keeps the value tavFileInfo
    // was constructed with.
    if (FileTimeToSystemTime(&lastWrite, &time))
        tavDateTimeFromSystemTime(time, info.m_LastChange);
    return info;
}

CTAVDeviceWin32Disc::CTAVDeviceWin32Disc(const std::string& root, const std::string& mode, const std::string& size)
    : CTAVFileSystemDevice(mode, size), m_Root(root), m_bReadOnly(!isWriteMode(mode.c_str()))
{
}

// Copies the pointer to the visited set, not the set itself, so a folder entered anywhere in the
// walk is known to every device sharing it.
CTAVDeviceWin32Disc::CTAVDeviceWin32Disc(const std::string& root, const CTAVDeviceWin32Disc& parent)
    : CTAVFileSystemDevice(parent.m_Mode, parent.m_Size), m_Root(root), m_bReadOnly(parent.m_bReadOnly),
      m_pVisited(parent.m_pVisited)
{
}

bool CTAVDeviceWin32Disc::enterFolder(const std::string& folder)
{
    // Windows opens a folder handle only with FILE_FLAG_BACKUP_SEMANTICS. Sharing read and write
    // lets the open succeed while others use the folder.
    HANDLE handle = CreateFileA(folder.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    BY_HANDLE_FILE_INFORMATION information;
    bool known = handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &information);
    if (handle != INVALID_HANDLE_VALUE)
        CloseHandle(handle);
    if (!known)
        return true; // the listing reports an unreadable folder
    if (!m_pVisited)
        m_pVisited = std::make_shared<tFolderSet>();
    tFolderIdentity identity(information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow);
    // insert reports false in second when the identity is already in the set, which marks a folder
    // reached a second time.
    return m_pVisited->insert(identity).second;
}

bool CTAVDeviceWin32Disc::mount(CTAVFileSystemNode* node, const std::string& absolutePath, bool recursive)
{
    // The walk's top folder; its sub-folders are entered as they are met.
    if (recursive && !m_pVisited)
        enterFolder(m_Root);
    std::vector<WIN32_FIND_DATAA> entries;
    if (!tavListHostFolder(m_Root, entries))
    {
        TAV_LOG(eLogWarn, "Couldn't mount Windows disc at %s", (m_Root + "/*.*").c_str());
        return false;
    }
    CTAVFileSystem* fileSystem = CTAVFileSystem::get();
    for (const WIN32_FIND_DATAA& entry : entries)
    {
        std::string virtualPath = tavJoinPath(absolutePath, entry.cFileName);
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        {
            std::string folder = m_Root + "/" + entry.cFileName;
            // With C:/data mounted and C:/data/loop linking back to C:/data, both give the same
            // identity, so loop is skipped with a warning. Folders are entered before their device
            // is made, so the child receives a set that already holds its own folder.
            if (recursive && !enterFolder(folder))
                TAV_LOG(eLogWarn, "The folder %s is one this mount has walked already (a link); it is skipped",
                        folder.c_str());
            else if (recursive)
                fileSystem->mount(new CTAVDeviceWin32Disc(folder, *this), virtualPath, true);
            continue;
        }
        fileSystem->addFileEntry(tavHostFileInfo(virtualPath, entry.nFileSizeLow, entry.ftLastWriteTime));
    }
    return true;
}

CTAVDeviceBlockState* CTAVDeviceWin32Disc::open(CTAVFile* file, CTAVDeviceBlock* block, const char* mode)
{
    // The cast holds for blocks made by attachFile, so a node's block and device must be set
    // together.
    const std::string& hostPath = static_cast<CTAVDeviceBlockWin32Disc*>(block)->getHostPath();
    bool writing = isWriteMode(mode);
    if (writing && m_bReadOnly)
    {
        TAV_LOG(eLogWarn, "Could not open read-only file %s for writing", hostPath.c_str());
        return nullptr;
    }
    // Writing creates the file or empties an existing one; reading needs it to exist. Either way
    // other programs may open it for reading but not for writing while the handle is open.
    HANDLE handle = writing ? CreateFileA(hostPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr)
                            : CreateFileA(hostPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return nullptr;
    return new CTAVDeviceBlockStateWin32Disc(file, this, handle, writing);
}

bool CTAVDeviceWin32Disc::deleteFile(CTAVFileSystemNode* node)
{
    return !m_bReadOnly && tavDeleteHostFile(node);
}

CTAVFileSystemNode* CTAVDeviceWin32Disc::attachFile(CTAVFileSystemNode* node)
{
    // The node owns its block, so a former one is freed before it is replaced. Deleting null is
    // harmless.
    delete node->m_pBlock;
    node->m_pBlock = new CTAVDeviceBlockWin32Disc(m_Root + "/" + node->m_Info.m_Name);
    node->m_pFSDevice = this;
    return node;
}

CTAVFileSystemNode* CTAVDeviceWin32Disc::attachFolder(CTAVFileSystemNode* node)
{
    node->adoptDevice(this);
    return node;
}

CTAVFileSystemNode* CTAVDeviceWin32Disc::createFileNamed(CTAVFileSystemNode* parent, const char* name)
{
    if (m_bReadOnly || !name)
        return nullptr;
    // Only the tree node is made here; the host file appears when the node is opened for writing.
    return attachFile(CTAVFileSystem::get()->addChild(parent, name));
}

CTAVFileSystemNode* CTAVDeviceWin32Disc::makeFolderNamed(CTAVFileSystemNode* parent, const char* name)
{
    if (m_bReadOnly || !name)
        return nullptr;
    std::string hostFolder = m_Root + "/" + name;
    // The host folder comes first, so a failure leaves no node behind. CreateDirectoryA also fails
    // when the folder already exists, which returns null too.
    if (!CreateDirectoryA(hostFolder.c_str(), nullptr))
        return nullptr;
    CTAVFileSystemNode* node = CTAVFileSystem::get()->addChild(parent, name);
    // The new folder gets a device rooted at itself: "saves" under C:/data is served from
    // C:/data/saves. "rw" is right here because a read-only disc has returned above.
    return (new CTAVDeviceWin32Disc(hostFolder, "rw", ""))->attachFolder(node);
}

tINT32 CTAVDeviceWin32Disc::refreshEntry(const std::string& path)
{
    CTAVFileSystem* fileSystem = CTAVFileSystem::get();
    std::string hostPath;
    fileSystem->getHostPath(hostPath, path);
    WIN32_FILE_ATTRIBUTE_DATA data;
    // A missing host file or a folder leaves the tree as it was. The result is 1 on every path, so
    // it does not tell whether anything was refreshed.
    if (!GetFileAttributesExA(hostPath.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return 1;
    CTAVFileSystemNode* node = fileSystem->resolvePath(path);
    if (!node)
    {
        std::string parentPath;
        std::string name;
        fileSystem->getParentPath(parentPath, path);
        tavGetFileName(name, path);
        CTAVFileSystemNode* parent = fileSystem->resolvePath(parentPath);
        if (!parent || parent->isFile() || !parent->m_pFSDevice)
            return 1;
        // A file not yet in the tree is made by the parent's own device, which refuses when it is
        // read-only.
        node = parent->m_pFSDevice->createFileNamed(parent, name.c_str());
        if (!node)
            return 1;
    }
    tavFileInfo info = tavHostFileInfo(path, data.nFileSizeLow, data.ftLastWriteTime);
    // Only size and time are copied, because info carries the whole virtual path as its name.
    node->m_Info.m_uSize = info.m_uSize;
    node->m_Info.m_LastChange = info.m_LastChange;
    return 1;
}

CTAVDeviceBlockStateWin32Disc::CTAVDeviceBlockStateWin32Disc(CTAVFile* file, CTAVDeviceWin32Disc* device,
                                                             HANDLE handle, bool writing)
    : m_pFile(file), m_pDevice(device), m_hFile(handle), m_bWriting(writing)
{
}

CTAVDeviceBlockStateWin32Disc::~CTAVDeviceBlockStateWin32Disc()
{
    if (m_hFile != INVALID_HANDLE_VALUE)
        CloseHandle(m_hFile);
}

tUINT32 CTAVDeviceBlockStateWin32Disc::read(void* buffer, tUINT32 bytes)
{
    DWORD count = 0;
    // Reaching the end of the file is no failure: ReadFile succeeds with a smaller count, or 0. A
    // real error is remembered and turns the close status to 0.
    if (!ReadFile(m_hFile, buffer, bytes, &count, nullptr))
        m_bFailed = true;
    return count;
}

tUINT32 CTAVDeviceBlockStateWin32Disc::write(const void* buffer, tUINT32 bytes)
{
    DWORD count = 0;
    // A short write counts as failed even if the call succeeds.
    if (!WriteFile(m_hFile, buffer, bytes, &count, nullptr) || count < bytes)
        m_bFailed = true;
    return count;
}

tINT32 CTAVDeviceBlockStateWin32Disc::seek(tINT32 offset, tavSeekOrigin origin)
{
    DWORD method = FILE_BEGIN;
    switch (origin)
    {
    case eSeekStart: method = FILE_BEGIN; break;
    case eSeekCurrent: method = FILE_CURRENT; break;
    case eSeekEnd: method = FILE_END; break;
    default: tavFatal(tavLogGet(), "Unknown seek from type");
    }
    // Success is 1, not the position: seeking -16 from the end of a 100-byte file moves to 84 and
    // returns 1.
    return SetFilePointer(m_hFile, offset, nullptr, method) == INVALID_SET_FILE_POINTER ? 0 : 1;
}

tUINT32 CTAVDeviceBlockStateWin32Disc::tell()
{
    // Moving by 0 from the current position reads the position without changing it.
    DWORD position = SetFilePointer(m_hFile, 0, nullptr, FILE_CURRENT);
    return position == INVALID_SET_FILE_POINTER ? 0 : position;
}

tUINT32 CTAVDeviceBlockStateWin32Disc::getSize()
{
    DWORD size = GetFileSize(m_hFile, nullptr);
    return size == INVALID_FILE_ATTRIBUTES ? 0 : size;
}

tINT32 CTAVDeviceBlockStateWin32Disc::getCloseStatus()
{
    bool closed = CloseHandle(m_hFile) != FALSE;
    // Marks the handle as closed, so the destructor does not close it a second time.
    m_hFile = INVALID_HANDLE_VALUE;
    // The tree learns the new size of what was written.
    if (m_bWriting && m_pFile && m_pFile->getNode())
        m_pDevice->refreshEntry(m_pFile->getNode()->getFullPath());
    return closed && !m_bFailed ? 1 : 0;
}

CTAVFileSystemDevice* CTAVDeviceWin32DiscFactory::create(const std::string& root, const std::string& mode,
                                                         const std::string& size)
{
    return new CTAVDeviceWin32Disc(root, mode, size);
}
