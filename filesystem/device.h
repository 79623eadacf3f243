// Devices serve one mount point of the file tree: they fill it with their
// files, give each file a block, and open block states that read, write and
// seek one opened file. The RAM file exposes one block of memory as a file.
#pragma once

#include "filesystem/filesys.h"

#include <string>

// Seek origins: from the start, from the current position, from the end.
enum
{
    eSeekStart = 0,
    eSeekCurrent = 1,
    eSeekEnd = 2
};
typedef tINT32 tavSeekOrigin;

// A device's handle of one file node, owned by the node.
class CTAVDeviceBlock
{
public:
    virtual ~CTAVDeviceBlock() {}
};

// One opened file, owned by its device from open to close.
class CTAVDeviceBlockState
{
public:
    virtual ~CTAVDeviceBlockState() {}
    virtual tUINT32 read(void* buffer, tUINT32 bytes) { return 0; }
    // Reads up to a line end: CR (a following LF is eaten) or a bare LF.
    // Returns the end-of-file flag after the line.
    virtual tINT32 readLine(std::string& line);
    virtual tUINT32 write(const void* buffer, tUINT32 bytes) { return 0; }
    virtual tINT32 seek(tINT32 offset, tavSeekOrigin origin) { return 0; }
    virtual tUINT32 tell() { return 0; }
    virtual tUINT32 getPosition() { return tell(); }
    virtual tINT32 isEOF() { return tell() >= getSize() ? 1 : 0; }
    // Whether everything written reached its store; asked once, at close.
    virtual tINT32 getCloseStatus() { return 1; }
    virtual tUINT32 getSize() { return 0; }
};

class CTAVFileSystemDevice
{
public:
    CTAVFileSystemDevice(const std::string& mode = "", const std::string& size = "") : m_Mode(mode), m_Size(size) {}
    virtual ~CTAVFileSystemDevice() {}

    CTAVFileSystemDevice(const CTAVFileSystemDevice&) = delete;
    CTAVFileSystemDevice& operator=(const CTAVFileSystemDevice&) = delete;

    virtual bool mount(CTAVFileSystemNode* node, const std::string& absolutePath, bool recursive) { return false; }
    virtual CTAVDeviceBlockState* open(CTAVFile* file, CTAVDeviceBlock* block, const char* mode) { return nullptr; }
    // Takes the state's close status, then deletes the state.
    virtual bool close(CTAVDeviceBlockState* state);
    virtual bool deleteFile(CTAVFileSystemNode* node) { return false; }
    virtual CTAVFileSystemNode* attachFile(CTAVFileSystemNode* node) { return node; }
    virtual CTAVFileSystemNode* attachFolder(CTAVFileSystemNode* node) { return node; }
    virtual CTAVFileSystemNode* createFile(CTAVFileSystemNode* parent, const std::string& name)
    {
        return createFileNamed(parent, name.c_str());
    }
    virtual CTAVFileSystemNode* createFileNamed(CTAVFileSystemNode* parent, const char* name) { return nullptr; }
    virtual CTAVFileSystemNode* makeFolder(CTAVFileSystemNode* parent, const std::string& name)
    {
        return makeFolderNamed(parent, name.c_str());
    }
    // Adds a plain folder node, which has no device.
    virtual CTAVFileSystemNode* makeFolderNamed(CTAVFileSystemNode* parent, const char* name);
    virtual void getRootPath(std::string& out) = 0;

    const std::string& getMode() const { return m_Mode; }
    const std::string& getSizeText() const { return m_Size; }

protected:
    std::string m_Mode;
    std::string m_Size;
};

// Reads the leading decimal digits of a text ("12abc" gives 12, none gives 0).
tUINT64 tavParseDecimal(const std::string& text);

// "ramfile": the mount point itself is one file over a block of memory.
class CTAVDeviceMemory : public CTAVFileSystemDevice
{
public:
    CTAVDeviceMemory(tUINTPTR address, tUINT32 size) : m_uAddress(address), m_uSize(size) {}
    bool mount(CTAVFileSystemNode* node, const std::string& absolutePath, bool recursive) override;
    CTAVDeviceBlockState* open(CTAVFile* file, CTAVDeviceBlock* block, const char* mode) override;
    void getRootPath(std::string& out) override { out.clear(); }

    tUINTPTR getAddress() const { return m_uAddress; }
    tUINT32 getSize() const { return m_uSize; }

private:
    tUINTPTR m_uAddress;
    tUINT32 m_uSize;
};

class CTAVDeviceBlockStateMemory : public CTAVDeviceBlockState
{
public:
    explicit CTAVDeviceBlockStateMemory(CTAVDeviceMemory* device) : m_pDevice(device) {}
    tUINT32 read(void* buffer, tUINT32 bytes) override;
    tUINT32 write(const void* buffer, tUINT32 bytes) override;
    tINT32 seek(tINT32 offset, tavSeekOrigin origin) override;
    tUINT32 tell() override { return m_uPosition; }
    tUINT32 getSize() override { return m_pDevice->getSize(); }

private:
    tUINT8* bytesAt(tUINT32 position) const;

    CTAVDeviceMemory* m_pDevice;
    tUINT32 m_uPosition = 0;
};

// The root text is the block's address in decimal, the size text its size.
class CTAVDeviceMemoryFactory : public CTAVFileSystemDeviceFactory
{
public:
    CTAVFileSystemDevice* create(const std::string& root, const std::string& mode, const std::string& size) override;
};

// The count of bytes a read or write may move from a position in a store of
// the given size; written so that huge counts cannot wrap.
tUINT32 tavClampTransfer(tUINT32 position, tUINT32 bytes, tUINT32 size);
