// Shared fixtures of the texture tests: the captured log, a fresh file system
// over a private host folder mounted as "/tex", the picture parsers, and
// writers of small pictures and region files.
#pragma once

#include "core/helpers/tavlog.h"
#include "drivers/wintel32/filesystem/win32filesystem.h"
#include "graphics/texture_manager.h"
#include "tests/support/logcapture.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace textest
{
using tavtest::capturedLog;
// True when a captured text ends with the text.
inline bool logged(const std::string& text)
{
    return tavtest::loggedEnding(text);
}
// True when the text was passed to the output exactly as it is.
bool loggedExactly(const std::string& text);

// Little-endian bytes.
std::string u16(tUINT32 value);
std::string u32(tUINT32 value);
// The region file: four unread bytes, the count, then x, y, x2, y2 records.
std::string regionFile(const std::vector<std::vector<tUINT32>>& records);
// An RGBA picture of one colour per pixel row: row y is (y, 2y, 3y, 255).
std::vector<tUINT8> rowPicture(tUINT32 width, tUINT32 height);
std::string pngBytes(tUINT32 width, tUINT32 height);
std::string tgaBytes(tUINT32 width, tUINT32 height);

class TextureTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A host file below the private folder, seen as "/tex/<relative>".
    void makeFile(const std::string& relative, const std::string& bytes);
    void mount();

    CTempFolder m_Folder{"tavtex"};
};
} // namespace textest
