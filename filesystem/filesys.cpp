/*
 * Keeps one tree of nodes in which mounted devices, their folders and their files are found by
 * path. A path is made absolute, cut at each '/' and followed from the root one child at a time,
 * so mounting, creating, sizing and host path lookups share the same walk. Nodes are linked
 * through parent, first child and next sibling pointers, and the node that owns a device deletes
 * it when it goes. The tree and the device factories belong to a singleton; a factory must be
 * registered for a kind before createDevice can make a device of it.
 */
#include "filesystem/filesys.h"

#include "core/settings/configuration.h"
#include "core/tavlib/singleton.h"
#include "filesystem/device.h"
#include "filesystem/file.h"
#include "filesystem/memorycard/memcardfilestate.h"

#include <cstdlib>

namespace
{
// Owned here, including an instance handed to create; destroy deletes it and clears the pointer,
// so a later get makes a new one.
CTAVFileSystem* g_pFileSystem = nullptr;

const char kRootName[] = "/";
// Stands in for an empty kind or "default" in createDevice. registerDeviceFactories below does not
// add this kind, so a factory for it has to be registered separately.
const char kDefaultKind[] = "platform_disc";
// The first guess of a buffer for a file whose device knows no size.
const tUINT32 kFirstLoadChunk = 4096;

// Option names are runs of ASCII letters and digits, whatever the locale.
bool isOptionNameCharacter(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string optionValue(const std::string& name)
{
    // The option is asked for on each expansion and not kept here.
    std::string value;
    CConfiguration::get()->getString(value, name, "");
    return value;
}
} // namespace

// Nodes.

CTAVFileSystemNode::CTAVFileSystemNode(const std::string& name)
{
    m_Info.m_Name = name;
}

CTAVFileSystemNode::~CTAVFileSystemNode()
{
    delete m_pBlock;
    if (m_bOwnsDevice)
        delete m_pFSDevice;
}

void CTAVFileSystemNode::adoptDevice(CTAVFileSystemDevice* device)
{
    // Adopting the device already owned must not delete it, or the node would keep a dangling
    // pointer. A device that is merely shared is replaced without being deleted.
    if (m_bOwnsDevice && m_pFSDevice != device)
        delete m_pFSDevice;
    m_pFSDevice = device;
    m_bOwnsDevice = device != nullptr;
}

tINT32 CTAVFileSystemNode::countChildren(tINT32 kind) const
{
    if (isFile())
        return 0;
    tINT32 count = 0;
    for (CTAVFileSystemNode* child = m_pFirstChild; child; child = child->m_pNextSibling)
    {
        if ((kind == 1 && child->isFile()) || (kind == 2 && child->isFolder()) || (kind != 1 && kind != 2))
            count++;
    }
    return count;
}

CTAVFileSystemNode* CTAVFileSystemNode::getSubFolder(tINT32 n) const
{
    for (CTAVFileSystemNode* child = m_pFirstChild; child; child = child->m_pNextSibling)
    {
        // The counter drops only on folders, because the test stops early on files. With children
        // file, A, B and n = 1, A lowers n to 0 and B is returned.
        if (child->isFolder() && n-- == 0)
            return child;
    }
    return nullptr;
}

// Built by recursion up to the node without a parent. The root gives "/", its child "a" gives "/a"
// and a child "b" of that gives "/a/b"; a node already unlinked gives just its own name.
std::string CTAVFileSystemNode::getFullPath() const
{
    if (!m_pParent)
        return m_Info.m_Name;
    std::string parentPath = m_pParent->getFullPath();
    // The root's name is itself the separator, so adding another would give "//a".
    if (parentPath != kRootName)
        parentPath += '/';
    return parentPath + m_Info.m_Name;
}

bool CTAVFileSystemNode::unlinkChild(CTAVFileSystemNode* child)
{
    // Walks the links rather than the nodes, so the first child and a later sibling are removed by
    // the same assignment. The child is only detached; deleting it is up to the caller.
    for (CTAVFileSystemNode** link = &m_pFirstChild; *link; link = &(*link)->m_pNextSibling)
    {
        if (*link == child)
        {
            *link = child->m_pNextSibling;
            child->m_pNextSibling = nullptr;
            child->m_pParent = nullptr;
            return true;
        }
    }
    return false;
}

void CTAVFileSystemNode::deleteChildren()
{
    while (CTAVFileSystemNode* child = m_pFirstChild)
    {
        // The list moves on before the child is deleted, since its sibling pointer dies with it.
        // The child's own subtree goes first because the node destructor leaves children alone.
        m_pFirstChild = child->m_pNextSibling;
        child->deleteChildren();
        delete child;
    }
}

// Asks the device to delete the file; the node stays in the tree until removeNode takes it out.
bool CTAVFileSystemNode::deleteFile()
{
    if (!isFile() || !m_pFSDevice)
        return false;
    return m_pFSDevice->deleteFile(this);
}

bool CTAVFileSystemUmountIterator::visit(CTAVFileSystemNode* node)
{
    m_FileSystem.umountNode(node);
    return true;
}

// The singleton.

CTAVFileSystem* CTAVFileSystem::create(CTAVFileSystem* instance)
{
    if (g_pFileSystem)
    {
        // The existing singleton stays, and an instance passed in this case is not taken over.
        TAV_WARN_RECREATE("CTAVFileSystem");
        return g_pFileSystem;
    }
    // An instance from the caller is stored as it is: its device factories are not registered
    // here, unlike those of the default one made below.
    if (instance)
    {
        g_pFileSystem = instance;
        return g_pFileSystem;
    }
    g_pFileSystem = new CTAVFileSystem();
    g_pFileSystem->registerDeviceFactories();
    return g_pFileSystem;
}

CTAVFileSystem* CTAVFileSystem::get()
{
    if (!g_pFileSystem)
    {
        TAV_WARN_IMPLICIT_CREATE("CTAVFileSystem");
        create();
    }
    return g_pFileSystem;
}

CTAVFileSystem* CTAVFileSystem::existing()
{
    return g_pFileSystem;
}

void CTAVFileSystem::destroy()
{
    delete g_pFileSystem;
    g_pFileSystem = nullptr;
}

CTAVFileSystem::CTAVFileSystem()
    : m_pRoot(new CTAVFileSystemNode(kRootName)), m_CurrentFolder(kRootName), m_pDefaultCallbackHandler(nullptr)
{
}

CTAVFileSystem::~CTAVFileSystem()
{
    CTAVFileSystemUmountIterator umounter(*this);
    // Removes the folders and mount points below the root, deepest first. The last visit is to the
    // root itself, which umountNode refuses, so the root is still valid afterwards.
    walk(m_pRoot, umounter);
    // Files directly under the root are not folders, so the walk passes them by; they go here,
    // before the root and the device it may own.
    m_pRoot->deleteChildren();
    delete m_pRoot;
    for (auto& entry : m_Factories)
        delete entry.second;
}

void CTAVFileSystem::walk(CTAVFileSystemNode* node, CTAVFileSystemIterator& iterator)
{
    // Innermost mounts first. Every visit removes the node it is given, so
    // the first child folder is a new one each time round; a node that stays
    // ends the walk instead of looping on it.
    while (CTAVFileSystemNode* child = node->getSubFolder(0))
    {
        walk(child, iterator);
        if (node->getSubFolder(0) == child)
            break;
    }
    iterator.visit(node);
}

void CTAVFileSystem::registerDeviceFactories()
{
    registerDeviceFactory("ramfile", new CTAVDeviceMemoryFactory());
    registerDeviceFactory("generic_memcard", new CTAVDeviceMemoryCardFactory());
}

// Takes ownership of the factory. Registering a kind again replaces and deletes the earlier
// factory, unless it is the same object.
void CTAVFileSystem::registerDeviceFactory(const std::string& kind, CTAVFileSystemDeviceFactory* factory)
{
    auto found = m_Factories.find(kind);
    if (found != m_Factories.end())
    {
        if (found->second != factory)
            delete found->second;
        found->second = factory;
        return;
    }
    m_Factories[kind] = factory;
}

CTAVFileSystemDevice* CTAVFileSystem::createDevice(const std::string& root, const std::string& mode,
                                                   const std::string& size, const std::string& kind)
{
    std::string name = kind.empty() || kind == "default" ? kDefaultKind : kind;
    auto found = m_Factories.find(name);
    // An unknown kind gives null, which mount accepts and reports.
    if (found == m_Factories.end())
        return nullptr;
    return found->second->create(root, mode, size);
}

// Paths.

std::string CTAVFileSystem::makeAbsolute(const std::string& path) const
{
    if (!path.empty() && path[0] == '/')
        return path;
    // The current folder starts as "/" and is joined without a separator, so it has to end in one:
    // "a/b" becomes "/a/b".
    return m_CurrentFolder + path;
}

bool CTAVFileSystem::getParentPath(std::string& out, const std::string& path) const
{
    std::string absolute = makeAbsolute(path);
    size_t slash = absolute.find_last_of('/');
    // "/a/b" gives "/a". For "/a" the only slash is at 0, where cutting would leave nothing, so
    // the root is named outright.
    out = slash == 0 ? kRootName : absolute.substr(0, slash);
    return true;
}

std::string CTAVFileSystem::expandComponent(const std::string& component) const
{
    std::string result;
    size_t i = 0;
    while (i < component.size())
    {
        if (component[i] != '$')
        {
            result += component[i++];
            continue;
        }
        // The name runs to the first character that is not a letter or digit. In "data_$lang.pak"
        // the option "lang" is looked up and ".pak" is copied after its value; in "$lang_x" the
        // name also ends before the underscore.
        size_t start = ++i;
        while (i < component.size() && isOptionNameCharacter(component[i]))
            i++;
        result += optionValue(component.substr(start, i - start));
    }
    return result;
}

// Names match without regard to case, so two entries differing only in case count as the same one
// when a new entry is checked for.
CTAVFileSystemNode* CTAVFileSystem::findChild(CTAVFileSystemNode* pCurr, const std::string& name)
{
    TAV_ASSERT(pCurr);
    for (CTAVFileSystemNode* child = pCurr->m_pFirstChild; child; child = child->m_pNextSibling)
    {
        if (tavStricmp(child->m_Info.m_Name, name) == 0)
            return child;
    }
    return nullptr;
}

CTAVFileSystemNode* CTAVFileSystem::findComponent(CTAVFileSystemNode* node, const std::string& component)
{
    if (component.find('$') == std::string::npos)
        return findChild(node, component);
    // A host name may hold a '$' itself: when the expanded name is not
    // there, the name as written still finds it.
    CTAVFileSystemNode* found = findChild(node, expandComponent(component));
    return found ? found : findChild(node, component);
}

// Returns null as soon as a component is missing, is empty or would have to be looked up inside a
// file. "/a/b" finds "a" under the root, then "b" under that; "/a/" fails on the empty part after
// the last slash. Expansion comes after the cutting, so a '/' in an option's value does not add a
// level.
CTAVFileSystemNode* CTAVFileSystem::resolvePath(const std::string& path)
{
    if (path == kRootName)
        return m_pRoot;
    std::string absolute = makeAbsolute(path);
    CTAVFileSystemNode* node = m_pRoot;
    // Skips the leading slash that makeAbsolute guarantees.
    size_t start = 1;
    while (true)
    {
        size_t slash = absolute.find('/', start);
        std::string component = absolute.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (component.empty())
            return nullptr;
        node = findComponent(node, component);
        if (!node || slash == std::string::npos)
            return node;
        if (node->isFile())
            return nullptr;
        start = slash + 1;
    }
}

tINT32 CTAVFileSystem::getFileSize(const std::string& path)
{
    CTAVFileSystemNode* node = resolvePath(path);
    // A missing path gives -1; a folder gives the size held in its node, which is 0 unless
    // something set it.
    return node ? static_cast<tINT32>(node->m_Info.m_uSize) : -1;
}

CTAVFileSystemNode* CTAVFileSystem::addChild(CTAVFileSystemNode* parent, const std::string& name)
{
    CTAVFileSystemNode* node = new CTAVFileSystemNode(name);
    node->m_pParent = parent;
    // New nodes go in front, so children are met in the reverse of the order they were added.
    node->m_pNextSibling = parent->m_pFirstChild;
    parent->m_pFirstChild = node;
    return node;
}

// Folders are tried in the order they were added and the first hit wins. Folder and name are
// joined as they stand, so the slash between them must be part of one of the two.
CTAVFileSystemNode* CTAVFileSystem::findInSearchFolders(const std::string& name)
{
    for (const std::string& folder : m_SearchFolders)
    {
        if (CTAVFileSystemNode* node = resolvePath(folder + name))
            return node;
    }
    return nullptr;
}

bool CTAVFileSystem::getHostPath(std::string& out, const std::string& path)
{
    std::string folder;
    std::string rest;
    tavSplitPath(path, folder, rest);
    // The nearest folder up the path that a device serves.
    CTAVFileSystemNode* node = nullptr;
    // Climbs one level each round and moves the name it drops to the front of the rest. For
    // "/data/x/y.txt" with "x" not in the tree and a device on "/data", the rest grows from
    // "y.txt" to "x/y.txt" and is put after the device's root path.
    while (!folder.empty())
    {
        node = resolvePath(folder);
        if (node && node->m_pFSDevice)
            break;
        node = nullptr;
        std::string last;
        tavSplitPath(folder, folder, last);
        rest = last + "/" + rest;
    }
    if (!node)
    {
        // With no device found on the way up, the path is handed back unchanged and still counts
        // as success.
        out = path;
        return true;
    }
    std::string root;
    node->m_pFSDevice->getRootPath(root);
    tavReplaceChar(out, root + "/" + rest, '/', getSeparator());
    return true;
}

bool CTAVFileSystem::getFileHostPath(std::string& out, CTAVFile& file)
{
    out.clear();
    if (!file.getNode())
        return false;
    return getHostPath(out, file.getNode()->getFullPath());
}

// Mounting.

CTAVFileSystemNode* CTAVFileSystem::findNewEntryFolder(const std::string& path, std::string& name)
{
    std::string absolute = makeAbsolute(path);
    // Refusing a path that already resolves keeps mounts and created files from doubling an
    // existing entry.
    if (resolvePath(absolute))
        return nullptr;
    std::string parentPath;
    getParentPath(parentPath, absolute);
    CTAVFileSystemNode* parent = resolvePath(parentPath);
    tavGetFileName(name, absolute);
    // The name is empty when the path ends in a slash, and such an entry could not be found again
    // by resolvePath.
    if (!parent || parent->isFile() || name.empty())
        return nullptr;
    return parent;
}

CTAVFileSystemNode* CTAVFileSystem::createMountNode(const std::string& path)
{
    std::string name;
    CTAVFileSystemNode* parent = findNewEntryFolder(path, name);
    return parent ? addChild(parent, name) : nullptr;
}

// Takes the device over whatever the outcome: it is deleted when no node can be made, and
// otherwise belongs to the node.
bool CTAVFileSystem::mount(CTAVFileSystemDevice* device, const std::string& path, bool recursive)
{
    CTAVFileSystemNode* node = nullptr;
    // The root exists from the start, so it is used directly, but only while it has no device.
    if (path == kRootName)
        node = m_pRoot->m_pFSDevice ? nullptr : m_pRoot;
    else
        node = createMountNode(path);
    if (!node)
    {
        TAV_LOG(eLogWarn, "Couldn't create mount point at '%s'", path.c_str());
        delete device;
        return false;
    }
    if (!device)
    {
        TAV_LOG(eLogWarn, "NULL device used to create mount point at '%s'", path.c_str());
        return false;
    }
    // Ownership passes before the device mounts itself, so the node will delete the device even
    // when that mount returns false.
    node->adoptDevice(device);
    return device->mount(node, makeAbsolute(path), recursive);
}

bool CTAVFileSystem::umount(const std::string& path)
{
    CTAVFileSystemNode* node = resolvePath(path);
    if (!node)
    {
        TAV_LOG(eLogInfo, "No mount point at '%s'", path.c_str());
        return false;
    }
    return umountNode(node);
}

bool CTAVFileSystem::umountNode(CTAVFileSystemNode* node)
{
    if (node == m_pRoot)
    {
        TAV_LOG(eLogInfo, "Can't umount the root");
        return false;
    }
    // The node leaves its parent's list before it is deleted, so the tree holds no pointer to it.
    if (node->m_pParent)
        node->m_pParent->unlinkChild(node);
    // Children go before the node, because they may share the device that the node deletes in its
    // destructor.
    node->deleteChildren();
    delete node;
    return true;
}

bool CTAVFileSystem::mountFolder(const std::string& name, bool recursive)
{
    // The name serves twice, as the root given to the device and as the folder under "/".
    return mount(createDevice(name, "rw", "", ""), "/" + name, recursive);
}

bool CTAVFileSystem::mountDevice(const std::string& hostPath, const std::string& mountPoint, bool recursive)
{
    return mount(createDevice(hostPath, "", "", kDefaultKind), mountPoint, recursive);
}

// Folders and files.

CTAVFileSystemNode* CTAVFileSystem::mkdir(const std::string& path, bool makeParents)
{
    std::string parentPath;
    getParentPath(parentPath, path);
    CTAVFileSystemNode* pParent = resolvePath(parentPath);
    // Missing parents are made from the top down. For "/a/b/c" with only "/a" present, the inner
    // call makes "b" and this one then makes "c". The recursion ends at the latest at "/", which
    // resolves.
    if (!pParent && makeParents)
        pParent = mkdir(parentPath, true);
    std::string name;
    tavGetFileName(name, makeAbsolute(path));
    if (!pParent || pParent->isFile() || name.empty())
        return nullptr;
    TAV_ASSERT(pParent->m_pFSDevice && "No device - you're probably trying to create a directory in the root. Mount here, instead");
    return pParent->m_pFSDevice->makeFolder(pParent, name);
}

CTAVFileSystemNode* CTAVFileSystem::createFileEntry(const std::string& path)
{
    std::string name;
    CTAVFileSystemNode* parent = findNewEntryFolder(path, name);
    // A folder without a device has nothing to create the file with.
    if (!parent || !parent->m_pFSDevice)
        return nullptr;
    return parent->m_pFSDevice->createFile(parent, name);
}

CTAVFileSystemNode* CTAVFileSystem::addFileEntry(const tavFileInfo& info)
{
    std::string folder;
    std::string name;
    tavSplitPath(info.m_Name, folder, name);
    // A file directly under the root, such as "/a.txt", splits into an empty folder and "a.txt",
    // so the empty folder has to mean the root.
    CTAVFileSystemNode* parent = resolvePath(folder.empty() ? kRootName : folder);
    if (!parent || parent->isFile() || name.empty())
        return nullptr;
    CTAVFileSystemNode* node = addChild(parent, name);
    // Size and time are stored before attachFile, so the device finds them in the node it is
    // given. Without a device the node gets no block here and counts as a folder.
    node->m_Info.m_uSize = info.m_uSize;
    node->m_Info.m_LastChange = info.m_LastChange;
    if (parent->m_pFSDevice)
        parent->m_pFSDevice->attachFile(node);
    return node;
}

bool CTAVFileSystem::removeNode(CTAVFileSystemNode* node)
{
    // The device deletes first; if it refuses, the node stays and the tree still shows the file.
    if (!node || node->isFolder() || !node->deleteFile())
        return false;
    if (node->m_pParent)
        node->m_pParent->unlinkChild(node);
    delete node;
    return true;
}

// On success the caller owns the buffer. On failure the result is null and the size 0, and a file
// that was opened is closed again.
void* CTAVFileSystem::loadWholeFile(CTAVFile& file, tUINT32& size)
{
    size = 0;
    if (!file.open())
        return nullptr;
    // The open file's own size is only the first guess: the file is read to
    // its end, and what was read is what is returned.
    // One spare byte lets a file of exactly that size end the first read.
    tUINT32 openSize = file.getOpenSize();
    // An open size of 100 gives a capacity of 101: the first read returns 100, falls short and
    // ends the loop. With no size known, 10000 bytes take capacities of 4096, 8192 and 16384.
    tUINT32 capacity = openSize == 0 || openSize > 0x7FFFFFFEu ? kFirstLoadChunk : openSize + 1;
    char* buffer = static_cast<char*>(malloc(static_cast<size_t>(capacity) + 1));
    tUINT32 used = 0;
    while (buffer)
    {
        tUINT32 count = file.read(buffer + used, capacity - used);
        used += count;
        // A read that leaves room is taken as the end of the file; a full buffer may mean there is
        // more.
        if (used < capacity)
            break;
        // Doubling from here would overflow 32 bits: 0x80000000 times 2 wraps to 0.
        if (capacity > 0x7FFFFFFFu)
        {
            TAV_LOG(eLogWarn, "File '%s' is too large to load", file.getPath().c_str());
            free(buffer);
            buffer = nullptr;
            break;
        }
        capacity *= 2;
        char* larger = static_cast<char*>(realloc(buffer, static_cast<size_t>(capacity) + 1));
        // A failed realloc leaves the old block allocated, so it is freed here before the pointer
        // is overwritten.
        if (!larger)
            free(buffer);
        buffer = larger;
    }
    file.close();
    if (!buffer)
        return nullptr;
    // Each allocation has one byte beyond the capacity, so this index fits even when the buffer is
    // full. The zero is not counted in the size.
    buffer[used] = '\0';
    size = used;
    return buffer;
}

bool CTAVFileSystem::loadWholeFileAsync(CTAVFile& file, tavFilesystemLoadCallbackHandler* callback)
{
    TAV_LOG(eLogWarn, "This platform does not support asyncronous file loading. Sync version used.");
    tUINT32 size = 0;
    void* buffer = loadWholeFile(file, size);
    if (!buffer || !callback)
    {
        free(buffer);
        return false;
    }
    // The handler runs before this call returns and takes over the buffer, which came from malloc;
    // it is not freed here afterwards.
    callback->onFileLoaded(buffer, size);
    return true;
}

void* CTAVFileSystem::loadFile(const std::string& path, tUINT32& size)
{
    CTAVFile file(path, "r");
    return loadWholeFile(file, size);
}

void CTAVFileSystem::dump()
{
    dumpSiblings(m_pRoot, 0);
}

void CTAVFileSystem::dumpSiblings(CTAVFileSystemNode* first, tINT32 depth)
{
    // Two passes over the same siblings: files are listed first, then each folder followed by its
    // contents one level deeper.
    for (CTAVFileSystemNode* node = first; node; node = node->m_pNextSibling)
    {
        if (!node->isFile())
            continue;
        std::string line = "|";
        for (tINT32 i = 0; i < depth; i++)
            line += "---";
        TAV_LOG(eLogInfo, "%s", (line + "> " + node->m_Info.m_Name).c_str());
    }
    for (CTAVFileSystemNode* node = first; node; node = node->m_pNextSibling)
    {
        if (node->isFile())
            continue;
        std::string line = "+";
        for (tINT32 i = 0; i < depth; i++)
            line += "   ";
        TAV_LOG(eLogInfo, "%s", (line + "+ " + node->m_Info.m_Name).c_str());
        dumpSiblings(node->m_pFirstChild, depth + 1);
    }
}

// Path text helpers.

std::string tavJoinPath(const std::string& folder, const std::string& name)
{
    // "/a" and "/a/" both give "/a/b" for the name "b". An empty folder gives "/b".
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// "/a/b" gives "/a" and "b", while "/a" and "a" both give an empty folder and "a", so the result
// does not tell those two apart.
bool tavSplitPath(const std::string& path, std::string& folder, std::string& name)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
    {
        folder.clear();
        name = path;
        return true;
    }
    // The path may be one of the outputs: take both parts before storing.
    std::string head = path.substr(0, slash);
    name = path.substr(slash + 1);
    folder = head;
    return true;
}

// The result tells whether there was a slash; the name is set either way, to the whole path when
// there was none.
bool tavGetFileName(std::string& out, const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
    {
        out = path;
        return false;
    }
    out = path.substr(slash + 1);
    return true;
}
