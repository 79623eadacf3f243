// The Windows file system: the base device kinds plus the host disc and the
// host memory card.
#pragma once

#include "filesystem/filesys.h"

class CTAVDriverWintel32Filesystem : public CTAVFileSystem
{
public:
    static CTAVFileSystem* create();

    // The stand-in host takes '/' paths, so the base separator serves.
    void registerDeviceFactories() override;
};
