/*
 * Drives a CMatrixGameEngineWorld through its states and checks the state number, the GUI's root
 * and the last cue played. State 1 is the menu, 2 playing, 3 failed, 4 completed and 5 an open
 * sub-screen. The world takes its screens from a saved GUI design, so a test first writes one with
 * as many screens as it needs and then constructs the world. Test subclasses of the audio and
 * input engines record cue names and simulate the Enter key.
 */
#include "app/matrixgameengineworld.h"
#include "core/crc/crc32.h"
#include "core/gamecode/gameengine.h"
#include "graphics/graphics.h"
#include "gui/gui.h"
#include "gui/widgets.h"
#include "input/inputmanager.h"
#include "tests/support/worldfixture.h"
#include "utils/guidesign/guidesignmanager.h"
#include "utils/guidesign/guidesignwriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Records the cues registered and the names played.
class CCueRecordingAudio : public CNamesAudioEngine
{
public:
    // Only the name matters to the tests, so no sample is made and the world has to work with
    // null.
    CAudioDataSource* loadSample(const std::string& name, tINT32 flags) override
    {
        m_Loaded.push_back(name);
        return nullptr;
    }
    CAudioDataSource* findSample(const char* pName) override
    {
        // m_Played is inherited; lastCue() reads its last entry.
        m_Played.push_back(pName);
        return nullptr;
    }

    std::vector<std::string> m_Loaded;
};

class CKeyInput : public CTAVInputManager
{
public:
    // The key counts as pressed in every update while the flag is set, so two updates act like two
    // presses.
    tINT32 wasKeyPressed(const tavInputKeyCode& key) override { return key == 13 && m_bEnter; }
    tINT32 m_bEnter = 0;
};

// Keeps what the base hands its subclasses.
class CTestWorld : public CMatrixGameEngineWorld
{
public:
    CTestWorld() : CMatrixGameEngineWorld(13) {}
    void setState(tINT32 state, tINT32 parameter) override
    {
        // Noted before the base acts, so a test can see the parameter that came with the state
        // change.
        m_iLastParameter = parameter;
        CMatrixGameEngineWorld::setState(state, parameter);
    }
    void onSubScreenWidget(tavWidget* widget) override { m_pSubScreenWidget = widget; }

    tINT32 m_iLastParameter = -1;
    tavWidget* m_pSubScreenWidget = nullptr;
};

tavGUIDesignWidgetRecord hotSpot(tUINT32 id)
{
    tavGUIDesignWidgetRecord w;
    w.type = eGUIDesignHotSpot;
    w.id = id;
    w.width = 40;
    w.height = 20;
    return w;
}

// Builds the first screens of the fixed order menu, completion, game, help, each keyed by the
// CRC-32 of its name and holding one hot spot. design(3) has ids 100 to 102 and no help; design(2)
// also lacks the game screen. The count must not exceed 4, the length of the name table.
tavGUIDesignData design(size_t screens)
{
    const char* const names[] = {"menu", "completion", "game", "help"};
    tavGUIDesignData data;
    for (size_t i = 0; i < screens; i++)
        data.screens.push_back({tavCRC32(names[i]), {hotSpot(100 + static_cast<tUINT32>(i))}});
    return data;
}

// The world's designs are the test's own.
class MatrixWorldTest : public WorldTest
{
protected:
    CNamesAudioEngine* makeAudioEngine() override { return m_pAudio; }
    CTAVInputManager* makeInputManager() override { return m_pInput; }
    bool ownWorldFolders() const override { return true; }
    void TearDown() override
    {
        // The world goes before the engines that the base fixture takes down. If the test has
        // already deleted it, the pointer is null here.
        deleteWorld();
        WorldTest::TearDown();
    }

    CTestWorld& makeWorld(size_t screens)
    {
        // The design must be on disk before the world is constructed. EXPECT is used because
        // ASSERT cannot return from a function with a result.
        EXPECT_TRUE(tavSaveGUIDesign("gui/main", design(screens)));
        m_pWorld = new CTestWorld;
        return *m_pWorld;
    }
    // As the scenario's exit does.
    void deleteWorld()
    {
        deleteWorldObject(m_pWorld);
        m_pWorld = nullptr;
    }
    tavWidget* guiRoot() const { return CTAVGUI::get()->getRoot(); }
    std::string lastCue() const { return m_pAudio->m_Played.empty() ? "" : m_pAudio->m_Played.back(); }

    CCueRecordingAudio* m_pAudio = new CCueRecordingAudio;
    CKeyInput* m_pInput = new CKeyInput;
    CTestWorld* m_pWorld = nullptr;
};
}

TEST_F(MatrixWorldTest, AWorldRegistersItsCuesAndOpensOnTheMenu)
{
    CTestWorld& world = makeWorld(3);
    // The whole list is compared, so a missing, extra or reordered cue fails.
    EXPECT_EQ(m_pAudio->m_Loaded, (std::vector<std::string>{"/audio/completion", "/audio/fanfare",
                                                            "/audio/gamefailed", "/audio/gamestart",
                                                            "/audio/menustart"}));
    ASSERT_NE(world.getDesign(), nullptr);
    for (tINT32 i = 0; i < 3; i++)
        EXPECT_EQ(world.getScreenRoot(i), static_cast<tavWidget*>(world.getDesign()->getScreen(i)->getFrame()));
    EXPECT_EQ(world.getState(), 1);
    EXPECT_EQ(guiRoot(), world.getScreenRoot(0));
    // Opening on the menu plays exactly one cue.
    EXPECT_EQ(m_pAudio->m_Played, std::vector<std::string>{"menustart"});
}

TEST_F(MatrixWorldTest, TheStatesFollowTheWidgetsAndTheFailCountdown)
{
    CTestWorld& world = makeWorld(3);
    tavWidget button(6);
    button.setId(77);

    // The menu's widget starts the game with its id.
    world.onActivated(&button);
    EXPECT_EQ(world.getState(), 2);
    EXPECT_EQ(world.m_iLastParameter, 77);
    EXPECT_EQ(guiRoot(), world.getScreenRoot(2));
    EXPECT_EQ(lastCue(), "gamestart");

    // While playing, widgets are the subclass's business.
    world.onActivated(&button);
    // The same widget that started the game changes nothing now.
    EXPECT_EQ(world.getState(), 2);

    world.setState(3, 0);
    EXPECT_EQ(lastCue(), "gamefailed");
    // The countdown must go below zero: that takes the 61st frame.
    for (tINT32 frame = 0; frame < 60; frame++)
        world.update(1.0f / 60.0f);
    EXPECT_EQ(world.getState(), 3);
    world.update(1.0f / 60.0f);
    EXPECT_EQ(world.getState(), 1);
    EXPECT_EQ(lastCue(), "menustart");
    EXPECT_EQ(guiRoot(), world.getScreenRoot(0));

    world.setState(4, 0);
    EXPECT_EQ(guiRoot(), world.getScreenRoot(1));
    EXPECT_EQ(lastCue(), "completion");
    // On the completion screen a widget leads back to the menu.
    world.onActivated(&button);
    EXPECT_EQ(world.getState(), 1);
}

TEST_F(MatrixWorldTest, WithoutAGameScreenPlayingClearsTheRootAndStillPlaysTheCue)
{
    CTestWorld& world = makeWorld(2);
    EXPECT_EQ(world.getScreenRoot(2), nullptr);
    world.setState(2, 0);
    // The menu was the root until now; with no game screen to show, it must not stay up.
    EXPECT_EQ(guiRoot(), nullptr);
    EXPECT_EQ(lastCue(), "gamestart");
}

TEST_F(MatrixWorldTest, WithoutADesignNoScreenIsShown)
{
    // Constructed directly, not through makeWorld, so that no design is saved; TearDown still
    // deletes it through the member.
    m_pWorld = new CTestWorld;
    EXPECT_EQ(m_pWorld->getDesign(), nullptr);
    EXPECT_EQ(m_pWorld->getScreenRoot(0), nullptr);
    EXPECT_EQ(guiRoot(), nullptr);
    EXPECT_EQ(m_pWorld->openSubScreen("help"), nullptr);
}

TEST_F(MatrixWorldTest, OneSubScreenAtATimeAndBackToTheStateBefore)
{
    CTestWorld& world = makeWorld(4);
    world.setState(2, 0);
    // An unknown name gives null and leaves the state alone.
    EXPECT_EQ(world.openSubScreen("nosuch"), nullptr);
    EXPECT_EQ(world.getState(), 2);

    tavWidget* pHelp = world.openSubScreen("help");
    ASSERT_NE(pHelp, nullptr);
    EXPECT_EQ(pHelp, static_cast<tavWidget*>(world.getDesign()->getScreen(3)->getFrame()));
    EXPECT_EQ(guiRoot(), pHelp);
    EXPECT_EQ(world.getState(), 5);
    // "menu" does exist in the design; it is refused because the help screen is still open.
    EXPECT_EQ(world.openSubScreen("menu"), nullptr);
    EXPECT_EQ(world.getSubScreenRoot(), pHelp);

    tavWidget widget(6);
    world.onActivated(&widget);
    // While a sub-screen is open, its widgets go to the subclass instead of changing the state.
    EXPECT_EQ(world.m_pSubScreenWidget, &widget);

    world.closeSubScreen();
    EXPECT_EQ(world.getSubScreenRoot(), nullptr);
    // The state from before the sub-screen, 2, is restored together with its screen.
    EXPECT_EQ(world.getState(), 2);
    EXPECT_EQ(guiRoot(), world.getScreenRoot(2));
    EXPECT_EQ(lastCue(), "gamestart");
}

TEST_F(MatrixWorldTest, EnterOnTheMenuTogglesTheMicrophoneRecording)
{
    CTestWorld& world = makeWorld(3);
    m_pInput->m_bEnter = 1;
    world.update(1.0f / 60.0f);
    EXPECT_TRUE(tavIsRecordingMicrophone());
    // Raw samples without a header; with no capture device, none at all.
    EXPECT_TRUE(std::filesystem::exists(workingFolder() + "/store/r1.wav"));
    // Enter is still set, so this update is the second press and stops the recording.
    world.update(1.0f / 60.0f);
    EXPECT_FALSE(tavIsRecordingMicrophone());

    // Outside the menu the same key must not start one.
    world.setState(2, 0);
    world.update(1.0f / 60.0f);
    EXPECT_FALSE(tavIsRecordingMicrophone());
}

TEST_F(MatrixWorldTest, ARecordingEndsWithTheWorld)
{
    makeWorld(3);
    m_pInput->m_bEnter = 1;
    m_pWorld->update(1.0f / 60.0f);
    ASSERT_TRUE(tavIsRecordingMicrophone());
    // Enter is not evaluated again here; deleting the world alone has to stop the recording.
    deleteWorld();
    EXPECT_FALSE(tavIsRecordingMicrophone());
}

TEST_F(MatrixWorldTest, TheGUIStopsShowingTheScreensOfADeletedWorld)
{
    makeWorld(4);
    m_pWorld->openSubScreen("help");
    ASSERT_NE(guiRoot(), nullptr);
    deleteWorld();
    EXPECT_EQ(guiRoot(), nullptr);

    // A root of someone else's stays.
    makeWorld(3);
    tavWidget other(1);
    CTAVGUI::get()->setRoot(&other);
    deleteWorld();
    EXPECT_EQ(guiRoot(), &other);
    // The root points at a local widget, so it is cleared before that widget goes out of scope.
    CTAVGUI::get()->setRoot(nullptr);
}
