// A recorded frame (bench/frame/glrecformat.h) read back, checked, and drawn
// again with plain GL, GLU and GLUT: the same-picture floor's drawing.
#pragma once

#include "bench/frame/glrecformat.h"

#include <GL/glu.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tavGLRec
{
class Recording
{
public:
    Recording() = default;
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    // Reads and checks the whole file; false, with the reason, when it is
    // missing, cut short or not a recording this floor can replay.
    bool load(const std::string& path, std::string& error);
    bool parse(std::vector<std::uint8_t> bytes, std::string& error);

    int width() const { return m_Header.width; }
    int height() const { return m_Header.height; }
    std::size_t callCount() const { return m_Calls.size(); }
    std::size_t textureCount() const { return m_Textures.size(); }

    // Gives the current GL context the frame's textures, once.
    void uploadTextures() const;
    // Puts the GL state back to where the frame started.
    void restoreStartState() const;
    // Makes the frame's calls again.
    void replayCalls();
    // The pixels now in the back buffer that differ from the recorded ones.
    std::uint64_t countDifferingPixels() const;

private:
    struct Level
    {
        LevelHeader size;
        const std::uint8_t* pixels;
    };
    struct TextureImage
    {
        Texture header;
        std::vector<Level> levels;
    };
    struct Call
    {
        std::uint32_t opcode;
        std::size_t firstArg;
        std::vector<std::uint8_t> blob;
        // Room a read of pixels writes into.
        std::uint64_t readBytes;
    };

    // The next bytes of the file, or null when fewer are left.
    const std::uint8_t* take(std::size_t size);
    template <typename T>
    bool takeCopy(T& out);
    bool parseTextures(std::string& error);
    bool parseCalls(std::string& error);
    bool checkCall(Call& call, const double* args, std::string& error);
    bool followClientArrays(std::uint32_t opcode, const double* args);
    void replay(const Call& call, const double* a);
    void drawArrays(const Call& call, const double* a) const;

    std::vector<std::uint8_t> m_Bytes;
    std::size_t m_Offset = 0;
    FileHeader m_Header{};
    StartState m_Start{};
    std::vector<TextureImage> m_Textures;
    std::vector<Call> m_Calls;
    std::vector<double> m_Args;
    const std::uint8_t* m_pPixels = nullptr;
    std::vector<std::uint8_t> m_ReadBack;
    GLUquadric* m_pQuadric = nullptr;
    // The pixel store as the checked calls leave it: unpack alignment and
    // row length, pack alignment and row length.
    std::int64_t m_PixelStore[4] = {};
    // The client arrays switched on as the checked calls leave them.
    bool m_ArraysOn[kClientArrayCount] = {};
};
} // namespace tavGLRec
