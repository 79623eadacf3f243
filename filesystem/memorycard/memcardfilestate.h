// The generic memory card: every file is a fixed-size memory image, made at
// open and gone with its state. The host card builds persistence on it.
#pragma once

#include "filesystem/device.h"

#include <string>
#include <vector>

class CTAVDeviceBlockMemoryCard : public CTAVDeviceBlock
{
public:
    explicit CTAVDeviceBlockMemoryCard(const std::string& name) : m_Name(name) {}
    const std::string& getName() const { return m_Name; }

private:
    std::string m_Name;
};

// "generic_memcard": the capacity is also the size of every file image.
class CTAVDeviceMemoryCard : public CTAVFileSystemDevice
{
public:
    explicit CTAVDeviceMemoryCard(tUINT32 capacity) : m_uCapacity(capacity) {}
    bool mount(CTAVFileSystemNode* node, const std::string& absolutePath, bool recursive) override { return true; }
    CTAVDeviceBlockState* open(CTAVFile* file, CTAVDeviceBlock* block, const char* mode) override;
    CTAVFileSystemNode* attachFile(CTAVFileSystemNode* node) override;
    CTAVFileSystemNode* createFile(CTAVFileSystemNode* parent, const std::string& name) override;
    void getRootPath(std::string& out) override { out.clear(); }
    virtual tUINT32 getCapacity() const { return m_uCapacity; }

private:
    tUINT32 m_uCapacity;
};

// One opened card file. Its size answer stays 0, so isEOF is always true:
// readers of card files rely on their fixed layouts.
class CTAVDeviceMemoryCardFile : public CTAVDeviceBlockState
{
public:
    CTAVDeviceMemoryCardFile(CTAVFile* file, CTAVDeviceMemoryCard* device, CTAVDeviceBlockMemoryCard* block,
                             bool writable);
    tUINT32 read(void* buffer, tUINT32 bytes) override;
    // A write that does not fit the image is cut, logged and makes the file
    // unsaveable: a cut save must not replace a whole one.
    tUINT32 write(const void* buffer, tUINT32 bytes) override;
    tINT32 seek(tINT32 offset, tavSeekOrigin origin) override;
    tUINT32 tell() override { return m_CurrOffset; }

protected:
    CTAVFile* getFile() const { return m_pFile; }
    const std::string& getName() const { return m_Name; }
    bool isWritable() const { return m_bWritable; }
    bool hasOverflowed() const { return m_bOverflowed; }
    std::vector<tUINT8>& getImage() { return m_Image; }

private:
    CTAVFile* m_pFile;
    std::string m_Name;
    tUINT32 m_CurrOffset = 0;
    tUINT32 m_iSize;
    std::vector<tUINT8> m_Image;
    bool m_bWritable;
    bool m_bOverflowed = false;
};

class CTAVDeviceMemoryCardFactory : public CTAVFileSystemDeviceFactory
{
public:
    CTAVFileSystemDevice* create(const std::string& root, const std::string& mode, const std::string& size) override;
};
