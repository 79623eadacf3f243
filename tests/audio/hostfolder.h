// A private host folder per test, mounted writable into a fresh file tree,
// and the WAVE files that Python's wave module (and plain struct packing for
// the damaged ones) writes into it.
#pragma once

#include "drivers/wintel32/filesystem/win32filesystem.h"
#include "filesystem/file.h"
#include "filesystem/filesys.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class CAudioHostFolder
{
public:
    CAudioHostFolder() { CTAVDriverWintel32Filesystem::create(); }
    ~CAudioHostFolder() { CTAVFileSystem::destroy(); }

    // Makes the host folder below and mounts it, writable, at the mount point.
    bool mount(const std::string& relative, const std::string& mountPoint)
    {
        std::filesystem::create_directories(host(relative));
        CTAVFileSystem* pFileSystem = CTAVFileSystem::get();
        return pFileSystem->mount(pFileSystem->createDevice(host(relative), "rw", "", ""), mountPoint, true);
    }

    // Runs the fixture script into the host folder below.
    bool writeTestWaves(const std::string& relative)
    {
        std::string command = "python3 '" TAV_SOURCE_DIR "/tests/audio/make_test_wavs.py' '" + host(relative) + "'";
        return std::system(command.c_str()) == 0;
    }

    // Files made after the mount must go through the tree to be found there.
    static bool writeFile(const std::string& path, const std::string& bytes)
    {
        CTAVFile file(path, "w");
        if (!file.openForWrite(false))
            return false;
        bool whole = file.write(bytes.data(), static_cast<tUINT32>(bytes.size())) == bytes.size();
        return file.close() && whole;
    }

    std::string host(const std::string& relative) const { return m_Folder.host(relative); }
    std::string readHostFile(const std::string& relative) const { return m_Folder.readFile(relative); }

private:
    CTempFolder m_Folder{"tavaudio"};
};
