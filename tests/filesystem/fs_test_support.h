// Shared fixtures of the file-system tests: the captured log, a fresh file
// system per test and a private host folder.
#pragma once

#include "core/helpers/tavlog.h"
#include "drivers/wintel32/filesystem/win32filesystem.h"
#include "filesystem/baseio.h"
#include "filesystem/file.h"
#include "tests/support/logcapture.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fstest
{
using tavtest::capturedLog;
using tavtest::logged;

// The message texts logged at Info level, in order, without their prefix.
inline std::vector<std::string> infoTexts()
{
    std::vector<std::string> texts;
    const std::string marker = ": Info : ";
    for (const std::string& line : capturedLog())
    {
        size_t at = line.find(marker);
        if (at != std::string::npos)
            texts.push_back(line.substr(at + marker.size()));
    }
    return texts;
}

inline std::string readHostFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void writeHostFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A fresh Windows file system and an empty private host folder per test.
class FileSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tavtest::startLogCapture();
        CTAVDriverWintel32Filesystem::create();
        ASSERT_FALSE(m_Folder.path().empty());
    }

    void TearDown() override
    {
        CTAVFileSystem::destroy();
        tavtest::stopLogCapture();
    }

    CTAVFileSystem* fs() { return CTAVFileSystem::get(); }

    // A host path below the private folder.
    std::string host(const std::string& relative) const { return m_Folder.host(relative); }

    void makeHostFolder(const std::string& relative) { m_Folder.makeFolder(relative); }

    void makeHostFile(const std::string& relative, const std::string& bytes)
    {
        std::filesystem::path path(host(relative));
        std::filesystem::create_directories(path.parent_path());
        writeHostFile(path.string(), bytes);
    }

    CTempFolder m_Folder{"tavfs"};
};

// Writes bytes through a saving file and closes it.
inline bool saveBytes(const std::string& path, const std::string& bytes)
{
    CTAVFile file(path, "rw");
    if (!file.open())
        return false;
    bool whole = file.write(bytes.data(), static_cast<tUINT32>(bytes.size())) == bytes.size();
    return file.close() && whole;
}

// Reads a whole file through a loading file.
inline std::string loadBytes(const std::string& path)
{
    tUINT32 size = 0;
    char* buffer = static_cast<char*>(CTAVFileSystem::get()->loadFile(path, size));
    std::string bytes = buffer ? std::string(buffer, size) : std::string();
    free(buffer);
    return bytes;
}
// One field of every kind, written and read in one order.
struct EveryField
{
    tFLOAT32 f = 0;
    tINT32 i = 0;
    tUINT32 u = 0;
    tUINT8 b = 0;
    std::string s;

    void write(CTAVFile& file) const
    {
        tavFileWriteString(tavFileWriteByte(tavFileWriteUInt32(tavFileWriteInt32(tavFileWriteFloat(file, f), i), u), b),
                           s);
    }
    void read(CTAVFile& file)
    {
        tavFileReadString(tavFileReadByte(tavFileReadUInt32(tavFileReadInt32(tavFileReadFloat(file, f), i), u), b), s);
    }
    bool operator==(const EveryField& other) const
    {
        return f == other.f && i == other.i && u == other.u && b == other.b && s == other.s;
    }
};
} // namespace fstest
