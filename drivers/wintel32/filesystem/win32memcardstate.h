// An opened file of the host memory card: loaded whole at open for loading,
// stored whole at close when writable.
#pragma once

#include "filesystem/memorycard/memcardfilestate.h"

#include <string>

class CTAVDeviceWin32MemoryCard;

class CTAVDeviceBlockStateWin32MemoryCard : public CTAVDeviceMemoryCardFile
{
public:
    CTAVDeviceBlockStateWin32MemoryCard(CTAVFile* file, CTAVDeviceWin32MemoryCard* device,
                                        CTAVDeviceBlockMemoryCard* block, bool writable);
    // Reads the host image; false, with a message, when it is missing,
    // unreadable or short.
    bool load();
    // A writable file is stored here: 0 when it does not reach the host.
    tINT32 getCloseStatus() override;

private:
    // Under the save's lock; false, with a message, when the save stays as it was.
    bool store();
    bool replaceWithImage(const std::string& folder, const std::string& name);

    std::string m_HostPath;
};
