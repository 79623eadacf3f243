// The virtual file tree: host folders and in-memory stores mounted as
// devices, paths written with '/' and matched without regard to case.
#pragma once

#include "core/tavlib/utils.h"

#include <map>
#include <string>
#include <vector>

class CTAVDeviceBlock;
class CTAVFile;
class CTAVFileSystemDevice;
class tavFilesystemFileCallbackHandler;

struct tavFileInfo
{
    std::string m_Name;
    tUINT32 m_uSize = 0;
    // Filled by devices that list host files.
    tavDateTime m_LastChange;
};

// One folder, file or mount point of the tree. A node is a file exactly
// when it has a block.
class CTAVFileSystemNode
{
public:
    explicit CTAVFileSystemNode(const std::string& name);
    // Deletes the block and, on a mount point, the device it owns; children
    // are left alone.
    ~CTAVFileSystemNode();

    CTAVFileSystemNode(const CTAVFileSystemNode&) = delete;
    CTAVFileSystemNode& operator=(const CTAVFileSystemNode&) = delete;

    bool isFile() const { return m_pBlock != nullptr; }
    bool isFolder() const { return m_pBlock == nullptr; }
    // kind 1 counts files, 2 folders, anything else both.
    tINT32 countChildren(tINT32 kind) const;
    CTAVFileSystemNode* getSubFolder(tINT32 n) const;
    std::string getFullPath() const;
    bool unlinkChild(CTAVFileSystemNode* child);
    void deleteChildren();
    bool deleteFile();

    // Makes the node the owner of a device: a mount point, or a folder a
    // device made with its own device.
    void adoptDevice(CTAVFileSystemDevice* device);
    bool ownsDevice() const { return m_bOwnsDevice; }

    tavFileInfo m_Info;
    CTAVDeviceBlock* m_pBlock = nullptr;
    CTAVFileSystemDevice* m_pFSDevice = nullptr;
    CTAVFileSystemNode* m_pParent = nullptr;
    CTAVFileSystemNode* m_pFirstChild = nullptr;
    CTAVFileSystemNode* m_pNextSibling = nullptr;

private:
    // Listed and created nodes share their mount point's device; only the
    // node that owns a device may delete it.
    bool m_bOwnsDevice = false;
};

class CTAVFileSystemDeviceFactory
{
public:
    virtual ~CTAVFileSystemDeviceFactory() {}
    virtual CTAVFileSystemDevice* create(const std::string& root, const std::string& mode,
                                         const std::string& size) = 0;
};

class CTAVFileSystemIterator
{
public:
    virtual ~CTAVFileSystemIterator() {}
    virtual bool visit(CTAVFileSystemNode* node) = 0;
};

class CTAVFileSystem;

// Unmounts every node it visits; the shut-down walks the tree with it.
class CTAVFileSystemUmountIterator : public CTAVFileSystemIterator
{
public:
    explicit CTAVFileSystemUmountIterator(CTAVFileSystem& fileSystem) : m_FileSystem(fileSystem) {}
    bool visit(CTAVFileSystemNode* node) override;

private:
    CTAVFileSystem& m_FileSystem;
};

// Receives a whole file loaded by loadWholeFileAsync.
class tavFilesystemLoadCallbackHandler
{
public:
    virtual ~tavFilesystemLoadCallbackHandler() {}
    virtual void onFileLoaded(void* buffer, tUINT32 size) = 0;
};

class CTAVFileSystem
{
public:
    static CTAVFileSystem* create(CTAVFileSystem* instance = nullptr);
    static CTAVFileSystem* get();
    static void destroy();
    // The singleton when there is one, without creating it.
    static CTAVFileSystem* existing();

    CTAVFileSystem();
    virtual ~CTAVFileSystem();

    CTAVFileSystem(const CTAVFileSystem&) = delete;
    CTAVFileSystem& operator=(const CTAVFileSystem&) = delete;

    // The whole file in a malloc'ed buffer (freed with free) with one zero
    // byte after the data; null when the file does not open.
    virtual void* loadWholeFile(CTAVFile& file, tUINT32& size);
    virtual bool loadWholeFileAsync(CTAVFile& file, tavFilesystemLoadCallbackHandler* callback);
    virtual CTAVFileSystemDevice* createDevice(const std::string& root, const std::string& mode,
                                               const std::string& size, const std::string& kind);
    // The host path separator.
    virtual char getSeparator() const { return '/'; }
    virtual void registerDeviceFactories();

    // Paths.
    CTAVFileSystemNode* resolvePath(const std::string& path);
    std::string makeAbsolute(const std::string& path) const;
    bool getParentPath(std::string& out, const std::string& path) const;
    bool exists(const std::string& path) { return resolvePath(path) != nullptr; }
    tINT32 getFileSize(const std::string& path);
    CTAVFileSystemNode* findChild(CTAVFileSystemNode* pCurr, const std::string& name);
    CTAVFileSystemNode* addChild(CTAVFileSystemNode* parent, const std::string& name);
    CTAVFileSystemNode* findInSearchFolders(const std::string& name);
    void addSearchFolder(const std::string& folder) { m_SearchFolders.push_back(folder); }
    bool getHostPath(std::string& out, const std::string& path);
    bool getFileHostPath(std::string& out, CTAVFile& file);
    // A path component with every "$name" replaced by the option of that name.
    std::string expandComponent(const std::string& component) const;

    // Mounting.
    bool mount(CTAVFileSystemDevice* device, const std::string& path, bool recursive);
    bool umount(const std::string& path);
    // Unmounts a node of the tree: its subtree goes, and with it the devices
    // its mount points own.
    bool umountNode(CTAVFileSystemNode* node);
    bool mountFolder(const std::string& name, bool recursive);
    bool mountDevice(const std::string& hostPath, const std::string& mountPoint, bool recursive);
    CTAVFileSystemNode* createMountNode(const std::string& path);
    void registerDeviceFactory(const std::string& kind, CTAVFileSystemDeviceFactory* factory);

    // Folders and files.
    CTAVFileSystemNode* mkdir(const std::string& path, bool makeParents);
    CTAVFileSystemNode* createFileEntry(const std::string& path);
    CTAVFileSystemNode* addFileEntry(const tavFileInfo& info);
    bool removeNode(CTAVFileSystemNode* node);
    void* loadFile(const std::string& path, tUINT32& size);

    void dump();
    CTAVFileSystemNode* getRoot() { return m_pRoot; }
    tavFilesystemFileCallbackHandler* getDefaultCallbackHandler() { return m_pDefaultCallbackHandler; }
    void setDefaultCallbackHandler(tavFilesystemFileCallbackHandler* handler) { m_pDefaultCallbackHandler = handler; }

private:
    void walk(CTAVFileSystemNode* node, CTAVFileSystemIterator& iterator);
    void dumpSiblings(CTAVFileSystemNode* first, tINT32 depth);
    // The folder a new entry of the path goes into, with the entry's name;
    // null when the path exists or has no folder to go into.
    CTAVFileSystemNode* findNewEntryFolder(const std::string& path, std::string& name);
    CTAVFileSystemNode* findComponent(CTAVFileSystemNode* node, const std::string& component);

    CTAVFileSystemNode* m_pRoot;
    std::string m_CurrentFolder;
    tavFilesystemFileCallbackHandler* m_pDefaultCallbackHandler;
    std::vector<std::string> m_SearchFolders;
    std::map<std::string, CTAVFileSystemDeviceFactory*> m_Factories;
};

// Path text helpers.
std::string tavJoinPath(const std::string& folder, const std::string& name);
bool tavSplitPath(const std::string& path, std::string& folder, std::string& name);
bool tavGetFileName(std::string& out, const std::string& path);
