/*
 * Feeds GLUT keyboard and mouse callbacks by hand and checks what reaches the input manager,
 * without opening a window. Raw key numbers are translated to engine codes, repeats are dropped
 * through a table of held keys, and pointer positions are scaled to the display surface when there
 * is one. A recording manager turns the calls it receives into strings, so both content and order
 * can be compared. One test swaps it for the real manager to follow events through to its queries.
 */
#include "drivers/common/opengl/oglcallbacks.h"

#include "graphics/drawsurface_manager.h"
#include "graphics/graphics.h"
#include "platform/wintel32/debugoutput.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Records every event the window layer hands on, in order.
class RecordingInputManager : public CTAVInputManager
{
public:
    void keyDown(const tavInputKeyCode& key) override { events.push_back("down " + std::to_string(key)); }
    void keyUp(const tavInputKeyCode& key) override { events.push_back("up " + std::to_string(key)); }
    void setMouseButton(tavMouseButton button, tINT32 pressed) override
    {
        events.push_back("button " + std::to_string(button) + " " + std::to_string(pressed));
    }
    void setPointerPosition(tINT32 x, tINT32 y) override
    {
        events.push_back("pointer " + std::to_string(x) + " " + std::to_string(y));
    }

    std::vector<std::string> events;
};

class GlutCallbackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The held-key table belongs to the callbacks and not to the fixture, so a key left down
        // by one test would swallow the same press in the next.
        tavGlut::resetHeldKeys();
        input = new RecordingInputManager;
        CTAVInputManager::create(input);
    }
    void TearDown() override { CTAVInputManager::destroy(); }

    const std::vector<std::string>& events() const { return input->events; }

    RecordingInputManager* input;
};

struct KeyCase
{
    tINT32 raw;
    tavInputKeyCode code;
};

TEST(GlutKeyTranslation, OrdinaryKeys)
{
    // Letters fold to upper case, so 'a' (97) and 'A' both give 65. Bytes 1, 8, 9, 11 and 12 move
    // up by 149, for example 8 to 157, while 13 keeps its value. '{' is the first byte after 'z'
    // and must not be folded.
    const KeyCase cases[] = {{'a', 65}, {'A', 65}, {'z', 90}, {1, 150}, {8, 157}, {9, 158}, {11, 160},
                             {12, 161}, {13, 13},  {27, 27},  {32, 32}, {127, 127}, {'1', 49}, {0, 0},
                             {'{', '{'}, {255, 255}};
    for (const KeyCase& c : cases)
        EXPECT_EQ(c.code, tavGlut::translateKey(c.raw)) << "byte " << c.raw;
}

TEST(GlutKeyTranslation, SpecialKeys)
{
    // Function keys also move up by 149, so F11 (11) gives 160 and F12 gives 161. Left and right
    // arrow give the same two codes, so those pairs cannot be told apart after translation.
    const KeyCase cases[] = {{GLUT_KEY_F1, 150},        {GLUT_KEY_F10, 159},      {GLUT_KEY_F11, 160},
                             {GLUT_KEY_F12, 161},       {GLUT_KEY_LEFT, 160},     {GLUT_KEY_UP, 162},
                             {GLUT_KEY_RIGHT, 161},     {GLUT_KEY_DOWN, 163},     {GLUT_KEY_PAGE_UP, 105},
                             {GLUT_KEY_PAGE_DOWN, 106}, {GLUT_KEY_HOME, 103},     {GLUT_KEY_END, 104},
                             {GLUT_KEY_INSERT, 108},    {0, 0},                   {13, 13},
                             {255, 255}};
    for (const KeyCase& c : cases)
        EXPECT_EQ(c.code, tavGlut::translateSpecialKey(c.raw)) << "GLUT key " << c.raw;
}

TEST(GlutKeyTranslationDeathTest, SpecialKeyOf256Halts)
{
    // 255 is accepted in the table above; 256 is the first value that breaks the key<256 check.
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            tavGlut::translateSpecialKey(256);
        },
        ::testing::ExitedWithCode(3), "key<256");
}

TEST_F(GlutCallbackTest, RepeatedKeyDownIsOnePressUntilRelease)
{
    tavGlut::onKeyDown('x', 5, 6);
    tavGlut::onKeyDown('x', 5, 6);
    tavGlut::onKeyDown('x', 5, 6);
    tavGlut::onKeyUp('x', 5, 6);
    tavGlut::onKeyDown('x', 5, 6);
    // Three downs give one press; the release clears the held mark, so the next down counts as
    // new. 'x' arrives as 88, its upper case code.
    EXPECT_EQ((std::vector<std::string>{"down 88", "up 88", "down 88"}), events());
}

TEST_F(GlutCallbackTest, SpecialKeysShareTheHeldTableWithCharacters)
{
    // 'd' is 100, the number of the left arrow.
    tavGlut::onKeyDown('d', 0, 0);
    // Slot 100 is already held by 'd', so this press is taken for a repeat and dropped. The
    // release still reports 160 and frees the slot, which is why the second 'd' is a new press.
    tavGlut::onSpecialKeyDown(GLUT_KEY_LEFT, 0, 0);
    tavGlut::onSpecialKeyUp(GLUT_KEY_LEFT, 0, 0);
    tavGlut::onKeyDown('d', 0, 0);
    EXPECT_EQ((std::vector<std::string>{"down 68", "up 160", "down 68"}), events());
}

TEST_F(GlutCallbackTest, ReleaseWithoutPressStillReachesTheInputManager)
{
    tavGlut::onSpecialKeyUp(GLUT_KEY_F1, 0, 0);
    EXPECT_EQ((std::vector<std::string>{"up 150"}), events());
}

TEST_F(GlutCallbackTest, FreeglutOnlyKeysAreNotPassedOnNorHoldCharacters)
{
    // Alt on the left is special key 116, the number of 't'.
    for (int modifier = GLUT_KEY_NUM_LOCK; modifier <= GLUT_KEY_SUPER_R; ++modifier)
        tavGlut::onSpecialKeyDown(modifier, 0, 0);
    // Had left Alt marked slot 116, this press would be dropped as a repeat.
    tavGlut::onKeyDown('t', 0, 0);
    for (int modifier = GLUT_KEY_NUM_LOCK; modifier <= GLUT_KEY_SUPER_R; ++modifier)
        tavGlut::onSpecialKeyUp(modifier, 0, 0);
    // Insert is 108, just below the skipped range, and must still be passed on.
    tavGlut::onSpecialKeyDown(GLUT_KEY_INSERT, 0, 0);
    EXPECT_EQ((std::vector<std::string>{"down 84", "down 108"}), events());
}

struct ButtonCase
{
    int glutButton;
    int state;
    const char* buttonEvent; // null: no button event
};

TEST_F(GlutCallbackTest, MouseButtonsMapToEngineButtonsAfterThePosition)
{
    // GLUT numbers the middle button 1 and the right one 2; the engine has them the other way
    // round. Button 3 has no engine button, so only its position is handed on.
    const ButtonCase cases[] = {{GLUT_LEFT_BUTTON, GLUT_DOWN, "button 0 1"},
                                {GLUT_LEFT_BUTTON, GLUT_UP, "button 0 0"},
                                {GLUT_MIDDLE_BUTTON, GLUT_UP, "button 2 0"},
                                {GLUT_RIGHT_BUTTON, GLUT_DOWN, "button 1 1"},
                                {3, GLUT_DOWN, nullptr}};
    for (const ButtonCase& c : cases)
    {
        input->events.clear();
        tavGlut::onMouseButton(c.glutButton, c.state, 12, 34);
        std::vector<std::string> expected{"pointer 12 34"};
        if (c.buttonEvent)
            expected.push_back(c.buttonEvent);
        EXPECT_EQ(expected, events()) << "GLUT button " << c.glutButton;
    }
}

TEST_F(GlutCallbackTest, MotionMovesThePointer)
{
    tavGlut::onMouseMotion(-3, 700);
    EXPECT_EQ((std::vector<std::string>{"pointer -3 700"}), events());
}

TEST_F(GlutCallbackTest, PointerIsMappedThroughTheDisplaySurface)
{
    tavGraphicsEngineParams params;
    params.width = 640;
    params.height = 480;
    CTAVGraphicsEngine::create(params);
    CTAVDrawSurfaceManager::get()->createDisplaySurface(320, 240);
    // The window is twice the surface in both directions, so 100, 50 becomes 50, 25. Below, 639,
    // 479 halves to 319.5, 239.5 and is cut to 319, 239, the last pixel of the surface.
    tavGlut::onMouseMotion(100, 50);
    tavGlut::onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 639, 479);
    CTAVDrawSurfaceManager::destroy();
    CTAVGraphicsEngine::destroy();
    EXPECT_EQ((std::vector<std::string>{"pointer 50 25", "pointer 319 239", "button 0 1"}), events());
}

TEST_F(GlutCallbackTest, EventsReachTheRealInputManagerAsEdges)
{
    // The recorder is replaced here, so events() must not be used in the rest of this test.
    CTAVInputManager::destroy();
    CTAVInputManager::create();
    CTAVInputManager* manager = CTAVInputManager::get();
    tavGlut::onKeyDown('q', 0, 0);
    tavGlut::onMouseButton(GLUT_RIGHT_BUTTON, GLUT_DOWN, 40, 50);
    manager->update(1.0f / 60);
    EXPECT_TRUE(manager->wasKeyPressed('Q'));
    EXPECT_TRUE(manager->wasMouseButtonPressed(1));
    EXPECT_EQ(40, manager->getPointerX());
    EXPECT_EQ(50, manager->getPointerY());
}
}
