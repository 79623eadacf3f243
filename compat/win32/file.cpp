/*
 * Carries out the Windows file calls on POSIX descriptors, folders and stat data. CreateFileA
 * opens, checks and locks a file and returns a heap-allocated FileHandle; the read, write, seek,
 * size and flush calls get its descriptor back through fileHandle, which turns away other kinds of
 * object. FindFirstFileA reads a whole folder into a sorted FindHandle, which FindNextFileA walks
 * and FindClose frees. Names pass through hostPath, and listings, attribute queries and handle
 * queries share describe, so they report a file alike. Failures come back as FALSE or as an
 * invalid value.
 */
#include "windows.h"

#include "compat/win32/systemtime.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <string>
#include <ctime>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// Seconds from 1601-01-01 (the Windows epoch) to 1970-01-01.
const LONGLONG kEpochDifference = 11644473600LL;
const LONGLONG kIntervalsPerSecond = 10000000LL;

// A kernel object, so that the shared CloseHandle closes the descriptor.
struct FileHandle : WinKernelObject
{
    explicit FileHandle(int descriptor) : fd(descriptor) {}
    // The descriptor is released here and not in a destructor, so deleting a FileHandle without
    // calling close would leak it.
    BOOL close() override { return ::close(fd) == 0 ? TRUE : FALSE; }

    int fd;
};

// A finished folder listing: entries is the snapshot FindFirstFileA took, and next is the index
// FindNextFileA gives out next. It keeps no host folder open, so the inherited close is enough.
struct FindHandle : WinKernelObject
{
    std::vector<WIN32_FIND_DATAA> entries;
    size_t next = 0;
};

// Turns "maps\a.txt" into "maps/a.txt" and leaves letter case alone. A null name becomes an empty
// path, which open and stat refuse.
std::string hostPath(LPCSTR name)
{
    std::string path(name ? name : "");
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Gives null for a null handle, the invalid handle or another kind of kernel object. The first two
// must be ruled out before dynamic_cast, which reads the object it is given.
FileHandle* fileHandle(HANDLE handle)
{
    if (!handle || handle == INVALID_HANDLE_VALUE)
        return nullptr;
    return dynamic_cast<FileHandle*>(static_cast<WinKernelObject*>(handle));
}

FILETIME toFileTime(const struct timespec& time)
{
    // One second and 500 nanoseconds after 1970 began gives (1 + 11644473600) * 10000000 + 5 =
    // 116444736010000005.
    LONGLONG intervals = (static_cast<LONGLONG>(time.tv_sec) + kEpochDifference) * kIntervalsPerSecond +
                         time.tv_nsec / 100;
    FILETIME result;
    result.dwLowDateTime = static_cast<DWORD>(intervals & 0xFFFFFFFF);
    result.dwHighDateTime = static_cast<DWORD>(static_cast<ULONGLONG>(intervals) >> 32);
    return result;
}

// The attributes, times and size that both the listing and the attribute
// query report.
void describe(const struct stat& info, DWORD& attributes, FILETIME& created, FILETIME& accessed,
              FILETIME& written, DWORD& sizeHigh, DWORD& sizeLow)
{
    bool folder = S_ISDIR(info.st_mode);
    attributes = folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    // Only the owner's write bit counts: a file of mode 0444 reports NORMAL and READONLY together.
    if (!folder && !(info.st_mode & S_IWUSR))
        attributes |= FILE_ATTRIBUTE_READONLY;
    created = toFileTime(info.st_ctim);
    accessed = toFileTime(info.st_atim);
    written = toFileTime(info.st_mtim);
    // A folder's size is reported as 0 whatever the host says. A file of 5368709120 bytes splits
    // into high word 1 and low word 1073741824.
    ULONGLONG size = folder ? 0 : static_cast<ULONGLONG>(info.st_size);
    sizeHigh = static_cast<DWORD>(size >> 32);
    sizeLow = static_cast<DWORD>(size & 0xFFFFFFFF);
}

// Windows' "*.*" matches every name, also those without a dot.
bool matchesPattern(const std::string& pattern, const char* name)
{
    if (pattern == "*" || pattern == "*.*")
        return true;
    // Without flags, fnmatch heeds letter case and lets a star match a leading dot.
    return fnmatch(pattern.c_str(), name, 0) == 0;
}

// Like Windows, a transfer moves everything asked for unless the end of the
// file comes first; partial host reads and writes are continued.
template <typename TStep>
BOOL transferAll(FileHandle* handle, char* buffer, DWORD count, LPDWORD moved, TStep step)
{
    // Cleared before the checks, so that a refused call reports 0 bytes and not a stale count.
    if (moved)
        *moved = 0;
    if (!handle || (!buffer && count))
        return FALSE;
    DWORD total = 0;
    // If 100 bytes are wanted and a step moves 60, the next step is asked for 40; should that one
    // return 0, the call succeeds with 60.
    while (total < count)
    {
        ssize_t done = step(buffer + total, count - total);
        // A signal broke in before anything moved, so the same step is repeated.
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
        {
            // Bytes moved before the error are still reported, though the call fails.
            if (moved)
                *moved = total;
            return FALSE;
        }
        // For a read this is the end of the file, which callers recognise by a short count and not
        // by FALSE.
        if (done == 0)
            break;
        total += static_cast<DWORD>(done);
    }
    if (moved)
        *moved = total;
    return TRUE;
}

// Fills one listing entry. Answers false for a name that does not fit cFileName with its
// terminator, so names over 259 bytes are left out.
bool readEntry(const std::string& folder, const char* name, WIN32_FIND_DATAA& entry)
{
    size_t length = strlen(name);
    if (length >= sizeof(entry.cFileName))
        return false;
    // Clearing first gives a dangling link, which returns before describe, zero times and size.
    memset(&entry, 0, sizeof(entry));
    memcpy(entry.cFileName, name, length + 1);
    struct stat info;
    // A dangling link still lists, as an empty file.
    if (stat((folder + "/" + name).c_str(), &info) != 0)
    {
        entry.dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
        return true;
    }
    describe(info, entry.dwFileAttributes, entry.ftCreationTime, entry.ftLastAccessTime, entry.ftLastWriteTime,
             entry.nFileSizeHigh, entry.nFileSizeLow);
    return true;
}
} // namespace

namespace
{
// Share modes between processes, as an advisory lock on the host file: a
// handle that writes, or shares no reading, keeps every other handle out; a
// reader that shares reading keeps writers out; sharing writing locks
// nothing. Like Windows, a conflicting open fails at once.
bool takeShareLock(int fd, DWORD desiredAccess, DWORD shareMode)
{
    if (shareMode & FILE_SHARE_WRITE)
        return true;
    // The lock belongs to this one open of the file, so two CreateFileA calls within the same
    // process can conflict as well.
    bool exclusive = (desiredAccess & GENERIC_WRITE) || !(shareMode & FILE_SHARE_READ);
    int result;
    do
        result = flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

// Folders open only for their information, as with Windows' backup
// semantics; what is read must be a regular file, so that a pipe or a
// device never blocks the open or streams for ever.
bool openableKind(const struct stat& info, DWORD desiredAccess, DWORD flagsAndAttributes)
{
    if (S_ISDIR(info.st_mode))
        return flagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS;
    return S_ISREG(info.st_mode) || !(desiredAccess & GENERIC_READ);
}
} // namespace

// Works in a fixed order: open, check the kind, lock, return to blocking mode, truncate. A failure
// after the open closes the descriptor again. security and templateFile are ignored.
HANDLE CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile)
{
    // Opened without blocking (a FIFO would wait for a writer), checked,
    // then set back to blocking reads and writes.
    int flags = O_CLOEXEC | O_NONBLOCK;
    bool reading = desiredAccess & GENERIC_READ;
    bool writing = desiredAccess & GENERIC_WRITE;
    // With neither access right, as for a query of information, the file is opened read-only and
    // so needs read permission on the host.
    flags |= reading && writing ? O_RDWR : (writing ? O_WRONLY : O_RDONLY);
    // Truncation waits for the share lock: the file may be another's.
    bool truncate = false;
    switch (creationDisposition)
    {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL | O_NOFOLLOW; break;
    case CREATE_ALWAYS: flags |= O_CREAT; truncate = true; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    // For a regular file, both truncating dispositions need GENERIC_WRITE, because ftruncate fails
    // on a read-only descriptor.
    case TRUNCATE_EXISTING: truncate = true; break;
    default: return INVALID_HANDLE_VALUE;
    }
    if (flagsAndAttributes & FILE_FLAG_OPEN_REPARSE_POINT)
        flags |= O_NOFOLLOW;
    int fd = open(hostPath(fileName).c_str(), flags, 0644);
    if (fd < 0)
        return INVALID_HANDLE_VALUE;
    struct stat info;
    bool usable = fstat(fd, &info) == 0 && openableKind(info, desiredAccess, flagsAndAttributes);
    // Share modes and truncation concern files; a device written to has neither.
    bool regular = usable && S_ISREG(info.st_mode);
    // Short-circuiting keeps the order: a refused lock ends the chain before ftruncate, so a file
    // in use elsewhere keeps its contents. The current flags are read back so that only O_NONBLOCK
    // is dropped.
    usable = usable && (!regular || takeShareLock(fd, desiredAccess, shareMode)) &&
             fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0 && (!regular || !truncate || ftruncate(fd, 0) == 0);
    if (!usable)
    {
        close(fd);
        return INVALID_HANDLE_VALUE;
    }
    return new FileHandle(fd);
}

BOOL GetFileInformationByHandle(HANDLE file, LPBY_HANDLE_FILE_INFORMATION information)
{
    FileHandle* handle = fileHandle(file);
    struct stat info;
    // fstat asks the open descriptor and not a path, so the answer holds even after the file is
    // renamed.
    if (!handle || !information || fstat(handle->fd, &info) != 0)
        return FALSE;
    memset(information, 0, sizeof(*information));
    describe(info, information->dwFileAttributes, information->ftCreationTime, information->ftLastAccessTime,
             information->ftLastWriteTime, information->nFileSizeHigh, information->nFileSizeLow);
    // The device stands for the volume and the inode for the file index.
    information->dwVolumeSerialNumber = static_cast<DWORD>(info.st_dev);
    ULONGLONG index = static_cast<ULONGLONG>(info.st_ino);
    information->nFileIndexHigh = static_cast<DWORD>(index >> 32);
    information->nFileIndexLow = static_cast<DWORD>(index & 0xFFFFFFFF);
    information->nNumberOfLinks = static_cast<DWORD>(info.st_nlink);
    return TRUE;
}

// overlapped is ignored: the transfer starts at the descriptor's current position, moves it on,
// and is finished on return.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped)
{
    FileHandle* handle = fileHandle(file);
    return transferAll(handle, static_cast<char*>(buffer), bytesToRead, bytesRead, [handle](char* at, DWORD count) {
        return read(handle->fd, at, count);
    });
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPOVERLAPPED overlapped)
{
    FileHandle* handle = fileHandle(file);
    // The const is cast away only because transferAll serves reads too; write does not change the
    // buffer.
    char* start = const_cast<char*>(static_cast<const char*>(buffer));
    return transferAll(handle, start, bytesToWrite, bytesWritten, [handle](char* at, DWORD count) {
        return write(handle->fd, at, count);
    });
}

// Moves the position that ReadFile and WriteFile share, and returns the low word of the new one.
DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD moveMethod)
{
    FileHandle* handle = fileHandle(file);
    if (!handle)
        return INVALID_SET_FILE_POINTER;
    int whence;
    switch (moveMethod)
    {
    case FILE_BEGIN: whence = SEEK_SET; break;
    case FILE_CURRENT: whence = SEEK_CUR; break;
    case FILE_END: whence = SEEK_END; break;
    default: return INVALID_SET_FILE_POINTER;
    }
    // Without a high word the distance is a signed 32-bit value.
    off_t offset = distanceHigh
                       ? static_cast<off_t>((static_cast<ULONGLONG>(static_cast<DWORD>(*distanceHigh)) << 32) |
                                            static_cast<DWORD>(distance))
                       : static_cast<off_t>(distance);
    // With FILE_END, a distance of -10 and no high word lands 10 bytes before the end. High word 1
    // with distance 0 is an offset of 4294967296. A result before the start of the file fails and
    // leaves the high word untouched.
    off_t position = lseek(handle->fd, offset, whence);
    if (position < 0)
        return INVALID_SET_FILE_POINTER;
    if (distanceHigh)
        *distanceHigh = static_cast<LONG>(static_cast<ULONGLONG>(position) >> 32);
    return static_cast<DWORD>(position & 0xFFFFFFFF);
}

DWORD GetFileSize(HANDLE file, LPDWORD fileSizeHigh)
{
    FileHandle* handle = fileHandle(file);
    struct stat info;
    // The constant has the value 0xFFFFFFFF, the same as Windows' INVALID_FILE_SIZE.
    if (!handle || fstat(handle->fd, &info) != 0)
        return INVALID_FILE_ATTRIBUTES;
    ULONGLONG size = static_cast<ULONGLONG>(info.st_size);
    if (fileSizeHigh)
        *fileSizeHigh = static_cast<DWORD>(size >> 32);
    return static_cast<DWORD>(size & 0xFFFFFFFF);
}

BOOL FlushFileBuffers(HANDLE file)
{
    FileHandle* handle = fileHandle(file);
    return handle && fsync(handle->fd) == 0 ? TRUE : FALSE;
}

BOOL DeleteFileA(LPCSTR fileName)
{
    std::string path = hostPath(fileName);
    struct stat info;
    // lstat looks at a link itself, so a link to a folder passes this test, and unlink removes the
    // link and not its target.
    if (lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return FALSE;
    return unlink(path.c_str()) == 0 ? TRUE : FALSE;
}

BOOL MoveFileExA(LPCSTR existingFileName, LPCSTR newFileName, DWORD flags)
{
    std::string from = hostPath(existingFileName);
    std::string to = hostPath(newFileName);
    struct stat info;
    // lstat also finds a dangling link, so one at the new name counts as existing.
    if (lstat(to.c_str(), &info) == 0)
    {
        // Like Windows, only a writable file is replaced, never a folder.
        bool replaceable = !S_ISDIR(info.st_mode) && (S_ISLNK(info.st_mode) || (info.st_mode & S_IWUSR));
        // This must come before rename, which would replace an existing file without asking.
        if (!(flags & MOVEFILE_REPLACE_EXISTING) || !replaceable)
            return FALSE;
    }
    // rename cannot cross file systems, and no copy is tried in its place.
    if (rename(from.c_str(), to.c_str()) != 0)
        return FALSE;
    if (!(flags & MOVEFILE_WRITE_THROUGH))
        return TRUE;
    // The rename itself lives in the folder: it is durable only once the
    // folder is, and a failure to make it so is a failed move.
    size_t slash = to.find_last_of('/');
    // "save/a.dat" gives "save", "/a.dat" gives "/", and "a.dat" gives the current folder.
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : to.substr(0, slash));
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The file already has its new name here, so FALSE does not mean that it is still at the old
    // one.
    if (fd < 0)
        return FALSE;
    bool synced = fsync(fd) == 0;
    close(fd);
    return synced ? TRUE : FALSE;
}

// Makes only the last folder of the path: a missing parent or an existing name fails. security is
// ignored.
BOOL CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES security)
{
    return mkdir(hostPath(pathName).c_str(), 0755) == 0 ? TRUE : FALSE;
}

HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA findData)
{
    if (!findData)
        return INVALID_HANDLE_VALUE;
    std::string path = hostPath(pattern);
    size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    std::string namePattern = slash == std::string::npos ? path : path.substr(slash + 1);

    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return INVALID_HANDLE_VALUE;
    FindHandle* find = new FindHandle();
    while (struct dirent* item = readdir(dir))
    {
        WIN32_FIND_DATAA entry;
        if (matchesPattern(namePattern, item->d_name) && readEntry(folder, item->d_name, entry))
            find->entries.push_back(entry);
    }
    closedir(dir);
    // readdir promises no order. strcmp compares bytes, so "B" comes before "a".
    std::sort(find->entries.begin(), find->entries.end(),
              [](const WIN32_FIND_DATAA& a, const WIN32_FIND_DATAA& b) { return strcmp(a.cFileName, b.cFileName) < 0; });
    // No match counts as failure, so a returned handle has at least one entry.
    if (find->entries.empty())
    {
        delete find;
        return INVALID_HANDLE_VALUE;
    }
    *findData = find->entries[0];
    // Entry 0 has just been handed out, so FindNextFileA goes on from 1.
    find->next = 1;
    return find;
}

BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA findData)
{
    if (!find || find == INVALID_HANDLE_VALUE || !findData)
        return FALSE;
    FindHandle* handle = dynamic_cast<FindHandle*>(static_cast<WinKernelObject*>(find));
    if (!handle)
        return FALSE;
    // At the end of the listing findData is left as it was.
    if (handle->next >= handle->entries.size())
        return FALSE;
    *findData = handle->entries[handle->next++];
    return TRUE;
}

// Frees the listing, after which the handle must not be used. A FileHandle is refused, since
// deleting it here would leave its descriptor open.
BOOL FindClose(HANDLE find)
{
    if (!find || find == INVALID_HANDLE_VALUE)
        return FALSE;
    FindHandle* handle = dynamic_cast<FindHandle*>(static_cast<WinKernelObject*>(find));
    if (!handle)
        return FALSE;
    delete handle;
    return TRUE;
}

BOOL GetFileAttributesExA(LPCSTR fileName, GET_FILEEX_INFO_LEVELS infoLevel, LPVOID information)
{
    if (infoLevel != GetFileExInfoStandard || !information)
        return FALSE;
    struct stat info;
    // stat follows links, so the target is described, and a dangling link fails here although a
    // listing shows it.
    if (stat(hostPath(fileName).c_str(), &info) != 0)
        return FALSE;
    WIN32_FILE_ATTRIBUTE_DATA* data = static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(information);
    describe(info, data->dwFileAttributes, data->ftCreationTime, data->ftLastAccessTime, data->ftLastWriteTime,
             data->nFileSizeHigh, data->nFileSizeLow);
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime)
{
    if (!fileTime || !systemTime)
        return FALSE;
    ULONGLONG intervals = (static_cast<ULONGLONG>(fileTime->dwHighDateTime) << 32) | fileTime->dwLowDateTime;
    // Larger values would be negative as signed 64-bit times.
    if (intervals > 0x7FFFFFFFFFFFFFFFull)
        return FALSE;
    // 116444736010000005 intervals are 11644473601 whole seconds, which leaves 1 after the epoch
    // difference.
    time_t seconds = static_cast<time_t>(static_cast<LONGLONG>(intervals / kIntervalsPerSecond) - kEpochDifference);
    struct tm parts;
    if (!gmtime_r(&seconds, &parts) || parts.tm_year + 1900 > 30827)
        return FALSE;
    // The remainder is below 10000000, and 10000 intervals make a millisecond, so the result is 0
    // to 999: 5000000 gives 500.
    tavCompatFillSystemTime(parts, static_cast<WORD>((intervals % kIntervalsPerSecond) / 10000), systemTime);
    return TRUE;
}
