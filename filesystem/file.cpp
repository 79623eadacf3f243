/*
 * Connects a path or node of the virtual tree to a device's block state and passes reads, writes
 * and seeks on to it. The constructor fixes the direction and finds the node; data can move only
 * after open or openForWrite has obtained a state. On a file that is not open, transfers return 0
 * and isEOF returns 1. Successful transfers, opening, closing and generic errors are reported as
 * events, which go on to the registered handler.
 */
#include "filesystem/file.h"

namespace
{
// Text lines are written with CR LF on every platform.
const char kLineTerminator[] = "\r\n";

// Only a bare name that is to be loaded goes through the search folders. A name with a slash, or
// one to be saved, is resolved as a path.
CTAVFileSystemNode* findNode(const std::string& path, bool saving)
{
    CTAVFileSystem* fileSystem = CTAVFileSystem::get();
    if (!saving && path.find('/') == std::string::npos)
        return fileSystem->findInSearchFolders(path);
    return fileSystem->resolvePath(path);
}

bool isSavingMode(const char* mode)
{
    // Null becomes an empty text, which matches neither mode and so means loading.
    std::string text(mode ? mode : "");
    return text == "rw" || text == "w";
}
} // namespace

CTAVFile::CTAVFile(const std::string& path, const char* mode)
    : m_pNode(nullptr),
      m_bSaving(isSavingMode(mode)),
      m_pCallbackHandler(CTAVFileSystem::get()->getDefaultCallbackHandler()),
      m_Path(path)
{
    // m_pNode is declared before m_bSaving and so initialized first; a lookup in the initializer
    // list would read the flag before it is set.
    m_pNode = findNode(path, m_bSaving);
}

CTAVFile::CTAVFile(CTAVFileSystemNode* node, const char* mode)
    : m_pNode(node),
      m_bSaving(isSavingMode(mode)),
      m_pCallbackHandler(CTAVFileSystem::get()->getDefaultCallbackHandler()),
      m_Path(node ? node->getFullPath() : "")
{
}

CTAVFile::~CTAVFile()
{
    // The result of this close is lost, so a failure shows only as an event. The handler must
    // therefore still be alive here.
    if (m_bValid)
        close();
}

tINT32 CTAVFile::onOpen(CTAVFile* file)
{
    // The handler's answer is dropped: forward returns 1 with or without a handler.
    return forward(&tavFilesystemFileCallbackHandler::onOpen, file);
}

tINT32 CTAVFile::onRead(CTAVFile* file, tUINT32 position, tUINT32 bytes)
{
    return forward(&tavFilesystemFileCallbackHandler::onRead, file, position, bytes);
}

tINT32 CTAVFile::onWrite(CTAVFile* file, tUINT32 position, tUINT32 bytes)
{
    return forward(&tavFilesystemFileCallbackHandler::onWrite, file, position, bytes);
}

tINT32 CTAVFile::onClose(CTAVFile* file)
{
    return forward(&tavFilesystemFileCallbackHandler::onClose, file);
}

tINT32 CTAVFile::onOpenError(CTAVFile* file)
{
    return forward(&tavFilesystemFileCallbackHandler::onOpenError, file);
}

tINT32 CTAVFile::onReadError(CTAVFile* file)
{
    return forward(&tavFilesystemFileCallbackHandler::onReadError, file);
}

tINT32 CTAVFile::onWriteError(CTAVFile* file)
{
    return forward(&tavFilesystemFileCallbackHandler::onWriteError, file);
}

tINT32 CTAVFile::onSeekError(CTAVFile* file)
{
    return forward(&tavFilesystemFileCallbackHandler::onSeekError, file);
}

tINT32 CTAVFile::onCloseError(CTAVFile* file)
{
    return forward(&tavFilesystemFileCallbackHandler::onCloseError, file);
}

tINT32 CTAVFile::onGenericError(CTAVFile* file)
{
    return forward(&tavFilesystemFileCallbackHandler::onGenericError, file);
}

// Expects a node, which both callers check first. The file becomes valid only after the device has
// delivered a state.
bool CTAVFile::openBlock(const char* mode)
{
    // A folder has no block and the root no device: neither opens.
    if (!m_pNode->isFile() || !m_pNode->m_pFSDevice)
    {
        TAV_LOG(eLogWarn, "Could not open '%s': not a file", m_Path.c_str());
        onGenericError(this);
        return false;
    }
    m_pBlockState = m_pNode->m_pFSDevice->open(this, m_pNode->m_pBlock, mode);
    if (!m_pBlockState)
    {
        onGenericError(this);
        return false;
    }
    m_pDevice = m_pNode->m_pFSDevice;
    // Set before the event, so the handler already finds the file open.
    m_bValid = true;
    onOpen(this);
    return true;
}

bool CTAVFile::open()
{
    if (m_bSaving)
        return openForWrite(false);
    // Opening an open file succeeds without a second state or a second event.
    if (m_pBlockState)
        return true;
    // A missing file fails quietly here, without an error event.
    if (!m_pNode)
        return false;
    return openBlock("r");
}

bool CTAVFile::openForWrite(bool createFolders)
{
    if (!m_bSaving)
        return false;
    if (m_pBlockState)
        return true;
    CTAVFileSystem* fileSystem = CTAVFileSystem::get();
    // The node found at construction is replaced by a fresh lookup of the path. The order is an
    // existing entry, then a new one, then a new one after its parent folder was made.
    m_pNode = fileSystem->resolvePath(m_Path);
    if (!m_pNode)
        m_pNode = fileSystem->createFileEntry(m_Path);
    if (!m_pNode && createFolders)
    {
        std::string parent;
        fileSystem->getParentPath(parent, m_Path);
        // Only a missing folder is made: an existing one refused the file
        // for its own reasons.
        if (!fileSystem->resolvePath(parent) && fileSystem->mkdir(parent, true))
            m_pNode = fileSystem->createFileEntry(m_Path);
    }
    if (!m_pNode)
    {
        TAV_LOG(eLogWarn, "Could not create file '%s'", m_Path.c_str());
        return false;
    }
    // The device gets "rw" even when the file was constructed with "w".
    return openBlock("rw");
}

bool CTAVFile::close()
{
    if (!m_bValid)
        return false;
    // CTAVFileSystemDevice::close deletes the state even when it reports a failure, so the pointer
    // is dropped in both cases and the file ends up closed.
    bool status = m_pDevice->close(m_pBlockState);
    m_pBlockState = nullptr;
    m_pDevice = nullptr;
    if (!status)
        onGenericError(this);
    onClose(this);
    m_bValid = false;
    return status;
}

tUINT32 CTAVFile::read(void* buffer, tUINT32 bytes)
{
    if (!m_bValid)
        return 0;
    // Taken before the transfer moves it, so the event names the start of the range: 10 bytes read
    // at 20 report position 20 and count 10.
    tUINT32 position = m_pBlockState->tell();
    tUINT32 count = m_pBlockState->read(buffer, bytes);
    if (count != 0)
        onRead(this, position, count);
    return count;
}

tUINT32 CTAVFile::write(const void* buffer, tUINT32 bytes)
{
    if (!m_bValid)
        return 0;
    tUINT32 position = m_pBlockState->tell();
    tUINT32 count = m_pBlockState->write(buffer, bytes);
    if (count != 0)
        onWrite(this, position, count);
    if (count < bytes)
        onGenericError(this);
    return count;
}

tINT32 CTAVFile::readLine(std::string& line)
{
    // A file that is not open reports its end, which lets reading loops stop.
    return m_bValid ? m_pBlockState->readLine(line) : 1;
}

void CTAVFile::writeLine(const std::string& line)
{
    TAV_ASSERT(m_bValid);
    TAV_ASSERT(isSaving());
    write(line.data(), static_cast<tUINT32>(line.size()));
    // The subtraction leaves out the literal's own zero, so two bytes are written.
    write(kLineTerminator, sizeof(kLineTerminator) - 1);
}

bool CTAVFile::readText(std::string& text)
{
    // A file that is already open is read on from its current position, and it is closed at the
    // end all the same.
    if (m_bSaving || !open())
        return false;
    std::string line;
    // The end is tested after each line, so "a", CR LF, "b" gives "a\nb\n" and an empty file still
    // gives one "\n".
    do
    {
        tUINT32 before = tell();
        readLine(line);
        text += line;
        text += '\n';
        // A device that stops giving bytes before its end ends the text too.
        if (tell() == before)
            break;
    } while (!isEOF());
    close();
    return true;
}

tINT32 CTAVFile::seek(tINT32 offset, tavSeekOrigin origin)
{
    return m_bValid ? m_pBlockState->seek(offset, origin) : 0;
}

tUINT32 CTAVFile::tell()
{
    return m_bValid ? m_pBlockState->tell() : 0;
}

tINT32 CTAVFile::isEOF()
{
    return m_bValid ? m_pBlockState->isEOF() : 1;
}

tUINT32 CTAVFile::getSize() const
{
    return m_pNode ? m_pNode->m_Info.m_uSize : 0;
}

tUINT32 CTAVFile::getOpenSize()
{
    return m_bValid ? m_pBlockState->getSize() : 0;
}

bool CTAVFile::remove()
{
    if (!m_pNode)
        return false;
    // The state is closed before its node goes away. If the removal is then refused, the file
    // stays closed but keeps its node.
    if (m_bValid)
        close();
    if (!CTAVFileSystem::get()->removeNode(m_pNode))
        return false;
    // exists() now answers false, yet a saving file can be opened again, because openForWrite
    // looks up the path anew.
    m_pNode = nullptr;
    return true;
}
