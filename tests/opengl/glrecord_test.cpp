// A frame drawn by the engine through the frame recorder, then drawn again
// from the file with plain GL into the same window: the pictures must be
// the same, pixel for pixel, whatever state the window was left in.
#include "bench/frame/glrecord.h"
#include "bench/frame/glreplay.h"
#include "graphics/drawsurface_manager.h"
#include "tests/opengl/gl_engine.h"
#include "tests/support/tempfolder.h"

#include <GL/freeglut.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

using namespace gltest;

namespace
{
tavPolygonVertex corner(tFLOAT32 x, tFLOAT32 y, tFLOAT32 u, tFLOAT32 v)
{
    tavPolygonVertex vertex;
    vertex.x = x;
    vertex.y = y;
    vertex.u = u;
    vertex.v = v;
    return vertex;
}

std::vector<std::uint8_t> readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class GLRecordTest : public GLEngineTest
{
protected:
    void SetUp() override
    {
        GLEngineTest::SetUp();
        m_Path = m_Folder.host("frame.glrec");
        m_pSurface = CTAVDrawSurfaceManager::get()->createDisplaySurface(320, 480);
        m_pSprite = makeTexture(64, 64, tavImageData::eRGBA, {kRed, kGreen, kBlue, kWhite}, 160);
        m_pSprite->addRegion(0, 0, 64, 64);
        // RGB pictures go to the device with their mipmaps.
        m_pMipmapped = makeTexture(64, 64, tavImageData::eRGB, {kWhite, kBlue, kGreen, kRed});
        m_pMipmapped->addRegion(0, 0, 64, 64);
        m_Textures = {m_pSprite, m_pMipmapped};
        m_Square.m_pTexture = m_pMipmapped;
        m_Square.m_Vertices = {corner(3, 3, 0, 0), corner(-1, 3, 1, 0), corner(-1, -1, 1, 1), corner(3, -1, 0, 1)};
    }

    // Solid, textured and translucent, in 3D and on the screen.
    void scene()
    {
        frame([&] {
            tavGLDisable(GL_LIGHTING);
            m_pEngine->setColor(tavColorRGBA::White);
            m_pEngine->drawPolygon(m_Square, tavMatrix43());
            m_pEngine->setColor(tavColorRGBA(0.2f, 0.8f, 0.4f, 1.0f));
            m_pEngine->drawSphere(tavGfxSphere(1.0f), tavMatrix43());
            m_pSurface->setColor(tavColorRGBA::White);
            m_pSurface->setTexture(m_pSprite, 0);
            m_pSurface->drawSprite(40, 50, 1);
            m_pSurface->drawSprite(70, 80, 1);
            m_pSurface->setTexture(m_pMipmapped, 0);
            m_pSurface->drawSprite(200, 360, 1);
            m_pSurface->setTexture(nullptr, 0);
            m_pSurface->setColor(tavColorRGBA(1.0f, 0.5f, 0.0f, 0.5f));
            m_pSurface->drawRect(150, 20, 300, 90);
        });
    }

    // The second frame, whose state the first one set up, into the file.
    void recordScene()
    {
        scene();
        tavBench::CGLFrameRecorder recorder(m_Path, [this] { m_bWritten = true; });
        recorder.begin();
        scene();
        tavGLDevice().swapBuffers();
        EXPECT_FALSE(recorder.recording());
        ASSERT_TRUE(m_bWritten);
    }

    // What the engine leaves set and so does not send again, set otherwise.
    static void disturbTheState()
    {
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_BLEND);
        glEnable(GL_LIGHTING);
        glBlendFunc(GL_ONE, GL_ONE);
        glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
        glBindTexture(GL_TEXTURE_2D, 0);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glViewport(0, 0, 10, 10);
        glDepthFunc(GL_NEVER);
    }

    CTempFolder m_Folder{"tavglrec"};
    std::string m_Path;
    CTAVDrawSurface* m_pSurface = nullptr;
    CTAVTexture* m_pSprite = nullptr;
    CTAVTexture* m_pMipmapped = nullptr;
    tavGfxPolygon m_Square;
    bool m_bWritten = false;
};

TEST_F(GLRecordTest, TheReplayedFrameIsTheRecordedPicture)
{
    recordScene();
    tavGLRec::Recording recording;
    std::string error;
    ASSERT_TRUE(recording.load(m_Path, error)) << error;
    EXPECT_EQ(320, recording.width());
    EXPECT_EQ(480, recording.height());
    EXPECT_EQ(2u, recording.textureCount());

    disturbTheState();
    recording.uploadTextures();
    recording.restoreStartState();
    recording.replayCalls();
    EXPECT_EQ(0u, recording.countDifferingPixels());
    // And the same again, as the floor draws it every turn.
    disturbTheState();
    recording.restoreStartState();
    recording.replayCalls();
    EXPECT_EQ(0u, recording.countDifferingPixels());
}

TEST_F(GLRecordTest, APictureThatDiffersIsCounted)
{
    recordScene();
    tavGLRec::Recording recording;
    std::string error;
    ASSERT_TRUE(recording.load(m_Path, error)) << error;
    recording.restoreStartState();
    recording.replayCalls();
    // A 4 x 3 box of another colour over the replayed picture.
    glEnable(GL_SCISSOR_TEST);
    glScissor(100, 100, 4, 3);
    glClearColor(0.1f, 0.3f, 0.9f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    EXPECT_EQ(12u, recording.countDifferingPixels());
}

TEST_F(GLRecordTest, ACutOrDamagedRecordingIsRefusedWithItsReason)
{
    recordScene();
    const std::vector<std::uint8_t> whole = readFile(m_Path);
    ASSERT_GT(whole.size(), sizeof(tavGLRec::FileHeader) + sizeof(tavGLRec::StartState));
    tavGLRec::Recording recording;
    std::string error;
    // Cut anywhere: in the header, the start state, a texture, a call or the pixels.
    const size_t cuts[] = {0,
                           4,
                           sizeof(tavGLRec::FileHeader) - 1,
                           sizeof(tavGLRec::FileHeader) + sizeof(tavGLRec::StartState) - 1,
                           sizeof(tavGLRec::FileHeader) + sizeof(tavGLRec::StartState) + 20,
                           whole.size() / 3,
                           whole.size() / 2,
                           whole.size() - 320 * 480 * 4 - 3,
                           whole.size() - 1};
    for (size_t cut : cuts)
    {
        error.clear();
        EXPECT_FALSE(recording.parse(std::vector<std::uint8_t>(whole.begin(), whole.begin() + cut), error)) << cut;
        EXPECT_FALSE(error.empty()) << cut;
    }
    std::vector<std::uint8_t> longer = whole;
    longer.push_back(0);
    EXPECT_FALSE(recording.parse(longer, error));
    EXPECT_EQ("more bytes than its frame's pixels", error);
    EXPECT_TRUE(recording.parse(whole, error)) << error;
}

// A recording of one call, built by hand, and what damage to it is refused.
struct Damage
{
    const char* what;
    std::function<void(tavGLRec::FileHeader&, tavGLRec::CallHeader&, std::vector<double>&, std::vector<std::uint8_t>&)>
        apply;
    const char* reason;
};

std::vector<std::uint8_t> oneCallRecording(const tavGLRec::FileHeader& header, const tavGLRec::CallHeader& call,
                                           const std::vector<double>& args, const std::vector<std::uint8_t>& blob)
{
    std::vector<std::uint8_t> bytes;
    auto put = [&bytes](const void* data, size_t size) {
        const std::uint8_t* p = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
    };
    tavGLRec::StartState start{};
    start.pixelStore[0] = 4;
    start.pixelStore[2] = 4;
    put(&header, sizeof(header));
    put(&start, sizeof(start));
    put(&call, sizeof(call));
    put(args.data(), args.size() * sizeof(double));
    put(blob.data(), blob.size());
    std::vector<std::uint8_t> pixels(static_cast<size_t>(header.width > 0 ? header.width : 0) *
                                         (header.height > 0 ? header.height : 0) * 4,
                                     0);
    put(pixels.data(), pixels.size());
    return bytes;
}

TEST(GLRecordingFile, DamagedPartsAreRefusedWithTheirReason)
{
    using tavGLRec::CallHeader;
    using tavGLRec::FileHeader;
    using Args = std::vector<double>;
    using Blob = std::vector<std::uint8_t>;
    const Damage damages[] = {
        {"none", [](FileHeader&, CallHeader&, Args&, Blob&) {}, ""},
        {"magic", [](FileHeader& h, CallHeader&, Args&, Blob&) { h.magic[0] = 'X'; }, "not a recorded frame"},
        {"version", [](FileHeader& h, CallHeader&, Args&, Blob&) { h.version = 99; }, "a recording of version 99, not 1"},
        {"width", [](FileHeader& h, CallHeader&, Args&, Blob&) { h.width = -4; }, "a window size out of range"},
        {"textures", [](FileHeader& h, CallHeader&, Args&, Blob&) { h.textureCount = 1; }, "a bad texture 0"},
        {"calls", [](FileHeader& h, CallHeader&, Args&, Blob&) { h.callCount = 1000000; }, "an unknown call in call 1"},
        {"opcode", [](FileHeader&, CallHeader& c, Args&, Blob&) { c.opcode = tavGLRec::eOpcodeCount; },
         "an unknown call in call 0"},
        {"argument count", [](FileHeader&, CallHeader& c, Args& a, Blob&) { c.argCount = 5; a.resize(5); },
         "an unknown call in call 0"},
        {"not a number", [](FileHeader&, CallHeader&, Args& a, Blob&) { a[1] = std::nan(""); },
         "an argument out of range in call 0"},
        {"fraction", [](FileHeader&, CallHeader&, Args& a, Blob&) { a[0] = 0.5; }, "an argument out of range in call 0"},
        {"short vertex data", [](FileHeader&, CallHeader& c, Args&, Blob& b) { b.resize(b.size() - 4); c.blobBytes -= 4; },
         "vertex data that does not match its draw in call 0"},
        {"vertex size", [](FileHeader&, CallHeader&, Args& a, Blob&) { a[2] = 7; },
         "vertex data that does not match its draw in call 0"},
        {"blob past the end", [](FileHeader&, CallHeader& c, Args&, Blob&) { c.blobBytes = 1ull << 40; },
         "cut short in call 0"},
    };
    for (const Damage& damage : damages)
    {
        FileHeader header{};
        std::memcpy(header.magic, tavGLRec::kMagic, sizeof(tavGLRec::kMagic));
        header.version = tavGLRec::kVersion;
        header.width = 4;
        header.height = 2;
        header.callCount = 1;
        // Three vertices of two floats each, as a draw of arrays.
        Args args = {GL_TRIANGLES, 3, 2, 0, 0, 0};
        Blob blob(3 * 2 * sizeof(float), 0);
        CallHeader call{tavGLRec::eDrawArrays, 6, blob.size()};
        damage.apply(header, call, args, blob);
        tavGLRec::Recording recording;
        std::string error;
        const bool accepted = recording.parse(oneCallRecording(header, call, args, blob), error);
        EXPECT_EQ(std::string(damage.reason).empty(), accepted) << damage.what;
        EXPECT_EQ(damage.reason, error) << damage.what;
    }
}
} // namespace
