// Files of the virtual tree: opened for loading or for saving through the
// device that serves their path, with events for a callback handler.
#pragma once

#include "filesystem/device.h"

#include <string>

class CTAVFile;

// Receives file events. The base versions do nothing and answer 1.
class tavFilesystemFileCallbackHandler
{
public:
    virtual ~tavFilesystemFileCallbackHandler() {}
    virtual tINT32 onOpen(CTAVFile* file) { return 1; }
    virtual tINT32 onRead(CTAVFile* file, tUINT32 position, tUINT32 bytes) { return 1; }
    virtual tINT32 onWrite(CTAVFile* file, tUINT32 position, tUINT32 bytes) { return 1; }
    virtual tINT32 onClose(CTAVFile* file) { return 1; }
    virtual tINT32 onOpenError(CTAVFile* file) { return 1; }
    virtual tINT32 onReadError(CTAVFile* file) { return 1; }
    virtual tINT32 onWriteError(CTAVFile* file) { return 1; }
    virtual tINT32 onSeekError(CTAVFile* file) { return 1; }
    virtual tINT32 onCloseError(CTAVFile* file) { return 1; }
    virtual tINT32 onGenericError(CTAVFile* file) { return 1; }
};

// A handler that treats every specific error as the generic one.
class tavFilesystemFileGenericErrorCallbackHandler : public tavFilesystemFileCallbackHandler
{
public:
    tINT32 onOpenError(CTAVFile* file) override { return onGenericError(file); }
    tINT32 onReadError(CTAVFile* file) override { return onGenericError(file); }
    tINT32 onWriteError(CTAVFile* file) override { return onGenericError(file); }
    tINT32 onSeekError(CTAVFile* file) override { return onGenericError(file); }
    tINT32 onCloseError(CTAVFile* file) override { return onGenericError(file); }
    tINT32 onGenericError(CTAVFile* file) override = 0;
};

class CTAVFile : public tavFilesystemFileCallbackHandler
{
public:
    // "rw" and "w" make a saving file, any other mode a loading one.
    CTAVFile(const std::string& path, const char* mode);
    CTAVFile(CTAVFileSystemNode* node, const char* mode);
    ~CTAVFile() override;

    CTAVFile(const CTAVFile&) = delete;
    CTAVFile& operator=(const CTAVFile&) = delete;

    // The events go on to the registered handler.
    tINT32 onOpen(CTAVFile* file) override;
    tINT32 onRead(CTAVFile* file, tUINT32 position, tUINT32 bytes) override;
    tINT32 onWrite(CTAVFile* file, tUINT32 position, tUINT32 bytes) override;
    tINT32 onClose(CTAVFile* file) override;
    tINT32 onOpenError(CTAVFile* file) override;
    tINT32 onReadError(CTAVFile* file) override;
    tINT32 onWriteError(CTAVFile* file) override;
    tINT32 onSeekError(CTAVFile* file) override;
    tINT32 onCloseError(CTAVFile* file) override;
    tINT32 onGenericError(CTAVFile* file) override;

    virtual bool open();
    // False, with the generic error raised, when what was written did not
    // reach its store.
    virtual bool close();
    virtual tUINT32 read(void* buffer, tUINT32 bytes);
    // Appends the whole file as text, each line ended by "\n".
    virtual bool readText(std::string& text);

    bool openForWrite(bool createFolders);
    // A short write raises the generic error.
    tUINT32 write(const void* buffer, tUINT32 bytes);
    tINT32 readLine(std::string& line);
    void writeLine(const std::string& line);
    tINT32 seek(tINT32 offset, tavSeekOrigin origin);
    tUINT32 tell();
    tUINT32 getPosition() { return tell(); }
    tINT32 isEOF();
    // The size recorded in the node.
    tUINT32 getSize() const;
    // The size the open file's device reports; 0 when not open.
    tUINT32 getOpenSize();
    bool exists() const { return m_pNode != nullptr; }
    bool remove();

    bool isLoading() const { return m_bValid && !m_bSaving; }
    bool isSaving() const { return m_bValid && m_bSaving; }
    bool isOpen() const { return m_bValid; }

    void setCallbackHandler(tavFilesystemFileCallbackHandler* handler) { m_pCallbackHandler = handler; }
    // While set, multi-byte values are stored byte-reversed (big-endian).
    void setByteSwap(bool swap) { m_bByteSwap = swap; }
    bool getByteSwap() const { return m_bByteSwap; }
    CTAVFileSystemNode* getNode() const { return m_pNode; }
    const std::string& getPath() const { return m_Path; }

private:
    template <typename... TArgs>
    tINT32 forward(tINT32 (tavFilesystemFileCallbackHandler::*event)(TArgs...), TArgs... args)
    {
        if (m_pCallbackHandler)
            (m_pCallbackHandler->*event)(args...);
        return 1;
    }
    bool openBlock(const char* mode);

    CTAVFileSystemNode* m_pNode;
    bool m_bValid = false;
    bool m_bSaving;
    CTAVDeviceBlockState* m_pBlockState = nullptr;
    // The device that opened the state, which also closes it.
    CTAVFileSystemDevice* m_pDevice = nullptr;
    bool m_bByteSwap = false;
    tavFilesystemFileCallbackHandler* m_pCallbackHandler;
    std::string m_Path;
};
