// "platform_disc": a host folder mounted into the tree. The folder is listed
// at mount; every host sub-folder of a recursive mount is a mount point with
// its own device.
#pragma once

#include "filesystem/device.h"

#include "windows.h"

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

class CTAVDeviceBlockWin32Disc : public CTAVDeviceBlock
{
public:
    explicit CTAVDeviceBlockWin32Disc(const std::string& hostPath) : m_HostPath(hostPath) {}
    const std::string& getHostPath() const { return m_HostPath; }

private:
    std::string m_HostPath;
};

class CTAVDeviceWin32Disc : public CTAVFileSystemDevice
{
public:
    // Read-only unless the mode is "rw" (letter case ignored).
    CTAVDeviceWin32Disc(const std::string& root, const std::string& mode, const std::string& size);

    bool mount(CTAVFileSystemNode* node, const std::string& absolutePath, bool recursive) override;
    // A read-only disc opens nothing for writing: "rw" would truncate.
    CTAVDeviceBlockState* open(CTAVFile* file, CTAVDeviceBlock* block, const char* mode) override;
    bool deleteFile(CTAVFileSystemNode* node) override;
    CTAVFileSystemNode* attachFile(CTAVFileSystemNode* node) override;
    CTAVFileSystemNode* attachFolder(CTAVFileSystemNode* node) override;
    CTAVFileSystemNode* createFileNamed(CTAVFileSystemNode* parent, const char* name) override;
    CTAVFileSystemNode* makeFolderNamed(CTAVFileSystemNode* parent, const char* name) override;
    void getRootPath(std::string& out) override { out = m_Root; }
    // Brings the node of a virtual path in line with its host file.
    virtual tINT32 refreshEntry(const std::string& path);

    bool isReadOnly() const { return m_bReadOnly; }

private:
    // A host folder's volume and file index: two links to one folder share it.
    typedef std::tuple<DWORD, DWORD, DWORD> tFolderIdentity;
    typedef std::set<tFolderIdentity> tFolderSet;

    // A sub-folder of a recursive mount, sharing the folders seen so far.
    CTAVDeviceWin32Disc(const std::string& root, const CTAVDeviceWin32Disc& parent);
    // False for a folder the walk has already mounted (a link back up), so
    // that links to "." or a parent never walk for ever.
    bool enterFolder(const std::string& folder);

    std::string m_Root;
    bool m_bReadOnly;
    std::shared_ptr<tFolderSet> m_pVisited;
};

// One opened host file; the handle is closed at close.
class CTAVDeviceBlockStateWin32Disc : public CTAVDeviceBlockState
{
public:
    CTAVDeviceBlockStateWin32Disc(CTAVFile* file, CTAVDeviceWin32Disc* device, HANDLE handle, bool writing);
    ~CTAVDeviceBlockStateWin32Disc() override;

    tUINT32 read(void* buffer, tUINT32 bytes) override;
    tUINT32 write(const void* buffer, tUINT32 bytes) override;
    tINT32 seek(tINT32 offset, tavSeekOrigin origin) override;
    tUINT32 tell() override;
    tUINT32 getSize() override;
    // Closes the host file: 0 when a write or the close failed.
    tINT32 getCloseStatus() override;

private:
    CTAVFile* m_pFile;
    CTAVDeviceWin32Disc* m_pDevice;
    HANDLE m_hFile;
    bool m_bWriting;
    bool m_bFailed = false;
};

class CTAVDeviceWin32DiscFactory : public CTAVFileSystemDeviceFactory
{
public:
    CTAVFileSystemDevice* create(const std::string& root, const std::string& mode, const std::string& size) override;
};

// Shared by the disc and the card.

// The entries of a host folder in name order, without names starting with
// '.'; false when the folder cannot be listed.
bool tavListHostFolder(const std::string& root, std::vector<WIN32_FIND_DATAA>& entries);
// Deletes the host file of a node.
bool tavDeleteHostFile(CTAVFileSystemNode* node);
// A tree entry for a listed host file.
tavFileInfo tavHostFileInfo(const std::string& virtualPath, DWORD sizeLow, const FILETIME& lastWrite);
