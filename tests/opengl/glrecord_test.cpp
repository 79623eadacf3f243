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
#include <functional>
#include <iterator>

using namespace gltest;

namespace
{
// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// vector, which the caller's size check turns into a failure.
std::vector<std::uint8_t> readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Adds the things to draw, the file to record into and the steps the tests share: recordScene
// writes the file, disturbTheState spoils the device before a replay.
class GLRecordTest : public GLEngineTest
{
protected:
    void SetUp() override
    {
        GLEngineTest::SetUp();
        m_Path = m_Folder.host("frame.glrec");
        m_pSurface = CTAVDrawSurfaceManager::get()->createDisplaySurface(320, 480);
        // Alpha 160 makes the sprite translucent, so a replay with the wrong blend function or
        // drawing order shows in the pixels.
        m_pSprite = makeTexture(64, 64, tavImageData::eRGBA, {kRed, kGreen, kBlue, kWhite}, 160);
        m_pSprite->addRegion(0, 0, 64, 64);
        // RGB pictures go to the device with their mipmaps.
        m_pMipmapped = makeTexture(64, 64, tavImageData::eRGB, {kWhite, kBlue, kGreen, kRed});
        m_pMipmapped->addRegion(0, 0, 64, 64);
        // The base class deletes what is in this list in its TearDown, so both textures have to be
        // in it and must not be deleted here.
        m_Textures = {m_pSprite, m_pMipmapped};
        m_Square.m_pTexture = m_pMipmapped;
        // The default camera turns x round on the screen, so the corners at x = 3 with u = 0 land
        // on the left and the picture is not mirrored.
        m_Square.m_Vertices = {corner(3, 3, 0, 0), corner(-1, 3, 1, 0), corner(-1, -1, 1, 1), corner(3, -1, 0, 1)};
    }

    void TearDown() override
    {
        // The replay pointed the arrays at its own copies, behind the cache.
        tavGLCache().vertexPointer.markDirty();
        tavGLCache().uvPointer.markDirty();
        GLEngineTest::TearDown();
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
            // Without a texture the rectangle below is filled with the plain colour, here at half
            // alpha.
            m_pSurface->setTexture(nullptr, 0);
            m_pSurface->setColor(tavColorRGBA(1.0f, 0.5f, 0.0f, 0.5f));
            m_pSurface->drawRect(150, 20, 300, 90);
        });
    }

    // The second frame, whose state the first one set up, into the file.
    void recordScene()
    {
        scene();
        // The callback is how the recorder tells whether the file was written. It captures this
        // fixture, which outlives the recorder.
        tavBench::CGLFrameRecorder recorder(m_Path, [this](bool written) { m_bWritten = written; });
        recorder.begin();
        scene();
        // The swap closes the recorded frame: right after it the recorder must have stopped and
        // reported its result.
        tavGLDevice().swapBuffers();
        EXPECT_FALSE(recorder.recording());
        // A failed assertion leaves this function alone and not the test that called it. The
        // callers check again, by loading the file or by its size, before they use it.
        ASSERT_TRUE(m_bWritten);
    }

    // What the engine leaves set and so does not send again, set otherwise.
    static void disturbTheState()
    {
        // These are plain GL calls, made past the engine's state cache, so the device really
        // differs from what the engine last sent. The blue clear wipes the engine's own picture,
        // so a pixel the replay failed to write would not match by accident.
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
        // A viewport of 10 x 10 squeezes the whole scene into a corner, and GL_NEVER rejects every
        // fragment once the depth test is on, so a start state that leaves out either one gives a
        // wrong picture.
        glViewport(0, 0, 10, 10);
        glDepthFunc(GL_NEVER);
    }

    CTempFolder m_Folder{"tavglrec"};
    std::string m_Path;
    CTAVDrawSurface* m_pSurface = nullptr;
    CTAVTexture* m_pSprite = nullptr;
    CTAVTexture* m_pMipmapped = nullptr;
    tavGfxPolygon m_Square;
    // Set from the recorder's callback and read by recordScene after the swap.
    bool m_bWritten = false;
};

// The order in each round matters: the state is spoiled first, then the recorded start state goes
// back, then the calls run on top of it. Both rounds draw from the one upload, so the replay must
// not use up or change the textures.
TEST_F(GLRecordTest, TheReplayedFrameIsTheRecordedPicture)
{
    recordScene();
    tavGLRec::Recording recording;
    std::string error;
    ASSERT_TRUE(recording.load(m_Path, error)) << error;
    EXPECT_EQ(320, recording.width());
    EXPECT_EQ(480, recording.height());
    // The scene draws with the sprite and the mipmapped picture, each of them more than once or in
    // several places, and each must be in the file once.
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

// Shows that the comparison can fail at all; without it a count stuck at zero would let the replay
// test pass.
TEST_F(GLRecordTest, APictureThatDiffersIsCounted)
{
    recordScene();
    tavGLRec::Recording recording;
    std::string error;
    ASSERT_TRUE(recording.load(m_Path, error)) << error;
    recording.restoreStartState();
    recording.replayCalls();
    // A 4 x 3 box of another colour over the replayed picture; the state
    // the engine believes in goes back for the tests that follow.
    glPushAttrib(GL_SCISSOR_BIT | GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT);
    // A clear obeys the scissor box, which makes it a simple way to change an exact number of
    // pixels.
    glEnable(GL_SCISSOR_TEST);
    glScissor(100, 100, 4, 3);
    glClearColor(0.1f, 0.3f, 0.9f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glPopAttrib();
    // 4 * 3 = 12 pixels, counted once each and not once per colour channel.
    EXPECT_EQ(12u, recording.countDifferingPixels());
}

// Every shortened copy has to be refused with some reason, a copy with one byte too many with an
// exact one, and the untouched bytes have to be accepted.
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
    // A cut is the number of bytes kept. The pixels take 320 * 480 * 4 = 614400 bytes at the end,
    // so the cut three bytes before them falls into the last call.
    for (size_t cut : cuts)
    {
        // Emptied each time, so that the reason left by the cut before cannot stand in for one
        // this cut failed to give.
        error.clear();
        EXPECT_FALSE(recording.parse(std::vector<std::uint8_t>(whole.begin(), whole.begin() + cut), error)) << cut;
        EXPECT_FALSE(error.empty()) << cut;
    }
    std::vector<std::uint8_t> longer = whole;
    longer.push_back(0);
    EXPECT_FALSE(recording.parse(longer, error));
    EXPECT_EQ("more bytes than its frame's pixels", error);
    // The same object has refused all the damaged copies by now, so this also shows that a refusal
    // leaves nothing behind that spoils the next parse.
    EXPECT_TRUE(recording.parse(whole, error)) << error;
}

// A recording of one call, built by hand, and what damage to it is refused.
struct OneCall
{
    // The empty braces set every field to zero, so the constructor names just the fields a valid
    // file needs otherwise.
    tavGLRec::FileHeader header{};
    tavGLRec::StartState start{};
    tavGLRec::CallHeader call{};
    std::vector<double> args;
    std::vector<std::uint8_t> blob;

    // A 4 x 2 window, the vertex array on, and a draw of three vertices of
    // two floats each from it.
    OneCall()
    {
        std::memcpy(header.magic, tavGLRec::kMagic, sizeof(tavGLRec::kMagic));
        header.version = tavGLRec::kVersion;
        header.width = 4;
        header.height = 2;
        header.callCount = 1;
        // GL takes 1, 2, 4 or 8 as an alignment, so the zeroes of the initialiser would not do
        // here. One case below sets the first slot to 3.
        start.pixelStore[0] = 4;
        start.pixelStore[2] = 4;
        start.clientArrays[0] = 1;
        // First the mode, then the number of vertices, then the floats per vertex; the cases below
        // change them by these places. The data is 3 * 2 * 4 = 24 bytes and must agree with both
        // numbers.
        args = {GL_TRIANGLES, 3, 2, 0, 0, 0};
        blob.assign(3 * 2 * sizeof(float), 0);
        call = {tavGLRec::eDrawArrays, 6, blob.size()};
    }

    // Swaps the draw for another call and drops the vertex data. A case that needs data afterwards
    // has to set both the blob and its size in the call header.
    void makeCall(tavGLRec::Opcode opcode, const std::vector<double>& arguments)
    {
        args = arguments;
        blob.clear();
        call = {opcode, static_cast<std::uint32_t>(args.size()), 0};
    }

    // Lays the parts out in file order: header, start state, call header, arguments, blob, pixels.
    // The lengths come from the vectors and not from the counts in the headers, so a damaged count
    // stays a lie in an otherwise whole file.
    std::vector<std::uint8_t> bytes() const
    {
        std::vector<std::uint8_t> out;
        auto put = [&out](const void* data, size_t size) {
            const std::uint8_t* p = static_cast<const std::uint8_t*>(data);
            out.insert(out.end(), p, p + size);
        };
        put(&header, sizeof(header));
        put(&start, sizeof(start));
        put(&call, sizeof(call));
        put(args.data(), args.size() * sizeof(double));
        put(blob.data(), blob.size());
        // The sound 4 x 2 window gives 32 bytes. A negative width, as in the width case, would
        // turn into a huge size_t, so it gives no pixels instead.
        const size_t pixels = header.width > 0 && header.height > 0 ? size_t(header.width) * header.height * 4 : 0;
        out.resize(out.size() + pixels, 0);
        return out;
    }
};

// One change to a sound recording. The name goes into the failure message, and an empty reason
// means the recording must still be accepted.
struct Damage
{
    const char* what;
    std::function<void(OneCall&)> apply;
    const char* reason;
};

TEST(GLRecordingFile, DamagedPartsAreRefusedWithTheirReason)
{
    // The texts are compared whole, so a changed wording in the parser needs a change here. In the
    // calls case the file holds one call, and the zero pixels behind it get read as call 1, hence
    // that number in its reason.
    const Damage damages[] = {
        {"none", [](OneCall&) {}, ""},
        {"magic", [](OneCall& r) { r.header.magic[0] = 'X'; }, "not a recorded frame"},
        {"version", [](OneCall& r) { r.header.version = 99; }, "a recording of version 99, not 1"},
        {"width", [](OneCall& r) { r.header.width = -4; }, "a window size out of range"},
        {"textures", [](OneCall& r) { r.header.textureCount = 1; }, "a bad texture 0"},
        {"calls", [](OneCall& r) { r.header.callCount = 1000000; }, "an unknown call in call 1"},
        {"start alignment", [](OneCall& r) { r.start.pixelStore[0] = 3; }, "a bad pixel store in its start state"},
        {"opcode", [](OneCall& r) { r.call.opcode = tavGLRec::eOpcodeCount; }, "an unknown call in call 0"},
        {"argument count",
         [](OneCall& r) {
             // The count and the arguments shrink together, so nothing else is out of step and the
             // refusal comes from the draw needing six.
             r.call.argCount = 5;
             r.args.resize(5);
         },
         "an unknown call in call 0"},
        {"not a number", [](OneCall& r) { r.args[1] = std::nan(""); }, "an argument out of range in call 0"},
        {"fraction", [](OneCall& r) { r.args[0] = 0.5; }, "an argument out of range in call 0"},
        {"short vertex data",
         [](OneCall& r) {
             // One float less, 20 bytes instead of 24, with the header changed to match: the file
             // is whole, but the draw would read past its data.
             r.blob.resize(r.blob.size() - 4);
             r.call.blobBytes -= 4;
         },
         "vertex data that does not match its draw in call 0"},
        {"vertex size", [](OneCall& r) { r.args[2] = 7; }, "vertex data that does not match its draw in call 0"},
        {"array on without data",
         [](OneCall& r) {
             // The start state still has the vertex array on, so this draw would read from an
             // array the file gives no data for.
             r.args[2] = 0;
             r.blob.clear();
             r.call.blobBytes = 0;
         },
         "a draw from an array it carries no data for in call 0"},
        {"array off", [](OneCall& r) { r.start.clientArrays[0] = 0; }, ""},
        {"blob past the end", [](OneCall& r) { r.call.blobBytes = 1ull << 40; }, "cut short in call 0"},
        {"skipped rows", [](OneCall& r) { r.makeCall(tavGLRec::ePixelStorei, {GL_UNPACK_SKIP_ROWS, 2}); },
         "a pixel store setting the floor does not follow in call 0"},
        {"row length", [](OneCall& r) { r.makeCall(tavGLRec::ePixelStorei, {GL_UNPACK_ROW_LENGTH, 16}); }, ""},
        {"interleaved format", [](OneCall& r) { r.makeCall(tavGLRec::eInterleavedArrays, {12345}); },
         "an interleaved array format the floor does not know in call 0"},
        {"picture size",
         [](OneCall& r) {
             r.makeCall(tavGLRec::eTexImage2D, {0, GL_RGBA, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE});
             // A 2 x 2 picture of four bytes per pixel needs 16 bytes, so 15 is one short.
             r.blob.assign(15, 0);
             r.call.blobBytes = 15;
         },
         "a texture picture that does not match its size in call 0"},
        {"mipmaps without a picture",
         [](OneCall& r) { r.makeCall(tavGLRec::eBuild2DMipmaps, {3, 2, 2, GL_RGB, GL_UNSIGNED_BYTE}); },
         "a mipmapped picture that does not match its size in call 0"},
        {"read of depth",
         [](OneCall& r) { r.makeCall(tavGLRec::eReadPixels, {0, 0, 2, 2, GL_DEPTH_COMPONENT, GL_FLOAT}); },
         "a read of pixels in a format the floor does not know in call 0"},
        {"sphere slices", [](OneCall& r) { r.makeCall(tavGLRec::eSolidSphere, {1.0, 0, 16}); },
         "a quadric of a bad number of slices in call 0"},
    };
    for (const Damage& damage : damages)
    {
        // Built anew for each case, so that damage does not add up from one to the next.
        OneCall parts;
        damage.apply(parts);
        tavGLRec::Recording recording;
        std::string error;
        const bool accepted = recording.parse(parts.bytes(), error);
        EXPECT_EQ(std::string(damage.reason).empty(), accepted) << damage.what;
        EXPECT_EQ(damage.reason, error) << damage.what;
    }
}
} // namespace
