// Shared helpers of the graphics tests: the captured log, pictures held in
// memory and mounted as files, and small independent picture writers.
#pragma once

#include "core/helpers/tavlog.h"
#include "domains/graphics/surface/imagedata.h"
#include "drivers/wintel32/filesystem/win32filesystem.h"
#include "filesystem/file.h"
#include "tests/support/logcapture.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace gfxtest
{
using tavtest::capturedLog;
using tavtest::logged;
using tavtest::startLogCapture;
using tavtest::stopLogCapture;

// A picture as the tests write it: RGBA bytes, top row first.
struct Picture
{
    tUINT32 width = 0;
    tUINT32 height = 0;
    std::vector<tUINT8> rgba;

    const tUINT8* at(tUINT32 x, tUINT32 y) const { return &rgba[(y * width + x) * 4]; }
};

// A varied picture; with alpha false every alpha byte is 255. With few
// colours it draws from at most that many distinct ones (for palettes).
Picture makePicture(tUINT32 width, tUINT32 height, bool alpha, tUINT32 colours = 0);

// Writers that share nothing with the engine's parsers.
std::string writeBmp(const Picture& picture, tUINT32 bits, bool topDown);
std::string writeTga(const Picture& picture, tUINT32 bits, bool runLength, bool topDown);
// channels 1 grey, 2 grey-alpha (both from the red and alpha bytes), 3, 4.
std::string writePng(const Picture& picture, tINT32 channels);

// Every pixel of the image equals the picture's, in the image's channels.
::testing::AssertionResult samePixels(const tavImageData& image, const Picture& picture);

// The three parsers, made once for the process in start-up order.
void createParsersOnce();

// A fresh file system per test in which byte strings become files.
class PictureFileTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Mounts the bytes as a file and returns its path.
    std::string mountBytes(const std::string& bytes);

private:
    std::deque<std::string> m_Blocks;
};
} // namespace gfxtest
