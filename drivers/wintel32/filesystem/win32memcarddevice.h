// "platform_memcard": a host folder used as a memory card. Every file is a
// 4096-byte image on the host: the bytes written, then zeros.
#pragma once

#include "filesystem/memorycard/memcardfilestate.h"

#include <string>

const tUINT32 kWin32MemoryCardFileSize = 4096;

class CTAVDeviceWin32MemoryCard : public CTAVDeviceMemoryCard
{
public:
    explicit CTAVDeviceWin32MemoryCard(const std::string& root);

    // Creates a missing card folder; sub-folders are ignored.
    bool mount(CTAVFileSystemNode* node, const std::string& absolutePath, bool recursive) override;
    // Null when a card file opened for loading cannot be read whole.
    CTAVDeviceBlockState* open(CTAVFile* file, CTAVDeviceBlock* block, const char* mode) override;
    bool deleteFile(CTAVFileSystemNode* node) override;
    void getRootPath(std::string& out) override { out = m_Root; }

private:
    std::string m_Root;
};

class CTAVDeviceWin32MemoryCardFactory : public CTAVFileSystemDeviceFactory
{
public:
    CTAVFileSystemDevice* create(const std::string& root, const std::string& mode, const std::string& size) override;
};
