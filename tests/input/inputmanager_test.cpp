/*
 * Checks the input manager from raw events to the answers game code reads. Key, mouse and pointer
 * events change driver records, update() copies these to snapshots and advances the drivers, and
 * the held, pressed and released queries read the snapshots. Bindings sit on top and turn controls
 * into numbered or named actions with a mapped value. Further tests cover pads, rumble, the halts
 * on unknown controls and the creation of the singleton. Most tests use a manager of their own
 * that has been through init(); the singleton tests work on the global instance.
 */
#include "input/inputmanager.h"

#include "core/crc/crc32.h"
#include "core/helpers/tavlog.h"
#include "input/rumble.h"
#include "tests/input/constantwave.h"
#include "platform/wintel32/debugoutput.h"
#include "tests/support/logcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const tFLOAT32 kStep = 1.0f / 60.0f;

class InputManagerTest : public ::testing::Test
{
protected:
    // The driver keyboard exists only after init(); without it the first keyDown() would halt, as
    // KeyWithoutKeyboardHalts shows.
    void SetUp() override { manager.init(); }

    void key(tavInputKeyCode code, bool down)
    {
        if (down)
            manager.keyDown(code);
        else
            manager.keyUp(code);
    }

    CTAVInputManager manager;
};

class InputSingletonTest : public LogCaptureTest
{
protected:
    // The global instance is destroyed here even if the test stopped early, so the next test
    // starts without one. It goes before the base class ends the log capture.
    void TearDown() override
    {
        CTAVInputManager::destroy();
        LogCaptureTest::TearDown();
    }
};
} // namespace

TEST_F(InputManagerTest, KeyHeldOverFramesIsPressedOnce)
{
    const tavInputKeyCode k = 65;
    // The event is sent once and not repeated. The held state lasts because the driver record
    // keeps it, while the pressed edge belongs to the first frame alone.
    manager.keyDown(k);
    for (int frame = 0; frame < 5; ++frame)
    {
        manager.update(kStep);
        EXPECT_EQ(frame == 0 ? 1 : 0, manager.wasKeyPressed(k)) << frame;
        EXPECT_EQ(1, manager.isKeyHeld(k));
        EXPECT_EQ(0, manager.isKeyUp(k));
        EXPECT_EQ(0, manager.wasKeyReleased(k));
    }
    manager.keyUp(k);
    manager.update(kStep);
    EXPECT_EQ(1, manager.wasKeyReleased(k));
    EXPECT_EQ(0, manager.isKeyHeld(k));
    EXPECT_EQ(1, manager.isKeyUp(k));
    manager.update(kStep);
    EXPECT_EQ(0, manager.wasKeyReleased(k));
}

TEST_F(InputManagerTest, QueriesReadTheSnapshotNotTheEvents)
{
    const tavInputKeyCode k = 32;
    manager.keyDown(k);
    // isKeyHeld() still sees the old snapshot, whereas getKey() hands out the driver record, which
    // changes at once.
    EXPECT_EQ(0, manager.isKeyHeld(k));
    EXPECT_EQ(1, manager.getKey(k)->isDown());
    manager.update(kStep);
    EXPECT_EQ(1, manager.isKeyHeld(k));
}

TEST_F(InputManagerTest, KeyTappedBetweenFramesIsPressedThenReleased)
{
    const tavInputKeyCode k = 13;
    manager.keyDown(k);
    manager.keyUp(k);
    // The release is kept back for one frame, so a tap shorter than a frame still counts as held
    // here and is not lost.
    manager.update(kStep);
    EXPECT_EQ(1, manager.wasKeyPressed(k));
    EXPECT_EQ(1, manager.isKeyHeld(k));
    manager.update(kStep);
    EXPECT_EQ(0, manager.wasKeyPressed(k));
    EXPECT_EQ(1, manager.wasKeyReleased(k));
    EXPECT_EQ(0, manager.isKeyHeld(k));
}

TEST_F(InputManagerTest, SetKeysFromBitsUsesConditionalTransitions)
{
    manager.keyDown(65);
    manager.update(kStep);

    // Each key code has one bit, in word code / 32 at position code % 32: 65 is bit 1 of word 2,
    // and 200 is bit 8 of word 6.
    tUINT32 bits[8] = {};
    bits[65 / 32] = 1u << (65 % 32); // 65 stays held
    bits[200 / 32] |= 1u << (200 % 32);
    manager.setKeysFromBits(bits);
    manager.update(kStep);
    // The bits are sent as a full state, not as events. Key 65 was down already, so its set bit
    // makes no new press, and key 64 was up already, so its clear bit makes no release.
    EXPECT_EQ(0, manager.wasKeyPressed(65));
    EXPECT_EQ(1, manager.isKeyHeld(65));
    EXPECT_EQ(1, manager.wasKeyPressed(200));
    EXPECT_EQ(0, manager.wasKeyReleased(64));

    // A clear bit releases a key only if it was down: 65 and 200 get a release edge, 66 does not.
    tUINT32 none[8] = {};
    manager.setKeysFromBits(none);
    manager.update(kStep);
    EXPECT_EQ(1, manager.wasKeyReleased(65));
    EXPECT_EQ(1, manager.wasKeyReleased(200));
    EXPECT_EQ(0, manager.wasKeyReleased(66));
}

TEST_F(InputManagerTest, HeldKeyBitsMirrorTheSnapshot)
{
    // The codes sit on the borders of the words: 0 and 31 are the two ends of word 0, 32 starts
    // word 1, 90 is bit 26 of word 2, and 255 is the top bit of word 7.
    const tavInputKeyCode held[] = {0, 31, 32, 90, 255};
    for (tavInputKeyCode k : held)
        manager.keyDown(k);
    manager.update(kStep);
    tUINT32 bits[8];
    // The buffer starts full of ones, so the test fails if the call merely sets bits and does not
    // clear those of keys that are up.
    for (tUINT32& word : bits)
        word = 0xFFFFFFFFu;
    // The result is the number of words written, so the caller must provide room for eight.
    EXPECT_EQ(8, manager.getHeldKeyBits(bits));
    tUINT32 expected[8] = {0x80000001u, 0x1u, 1u << (90 - 64), 0, 0, 0, 0, 0x80000000u};
    for (int word = 0; word < 8; ++word)
        EXPECT_EQ(expected[word], bits[word]) << word;
}

TEST_F(InputManagerTest, KeyboardRepeatRateMinusOneMeansTheDelay)
{
    CTAVInputManager::CControllerKeyboard driver;
    CTAVInputManager::CControllerKeyboard snapshot;
    // The negative rate takes the delay's value, so every repeat needs five steps of 0.125 to pass
    // 0.5. That gives frames 5 and 10, where a rate of 0.25 would have given 5 and 8.
    driver.setRepeat(0.5f, -1.0f);
    driver.getKey(70).keyDown();
    std::vector<int> pressedFrames;
    for (int frame = 0; frame < 13; ++frame)
    {
        // The keyboard is copied to the snapshot first and advanced afterwards, so a repeat that
        // fires in this step is seen in the next frame.
        driver.update(0.125f, snapshot);
        if (snapshot.getKey(70).hasPressedEdge())
            pressedFrames.push_back(frame);
        EXPECT_EQ(0, snapshot.getKey(71).hasPressedEdge());
    }
    EXPECT_EQ((std::vector<int>{0, 5, 10}), pressedFrames);
}

TEST_F(InputManagerTest, MouseButtonsAndPointer)
{
    manager.setPointerPosition(-5, 700);
    // Button numbers outside 0 to 7 are moved to the nearest end of the range and not rejected, so
    // these three calls touch just records 0 and 7.
    manager.setMouseButton(0, 1);
    manager.setMouseButton(9, 1);
    manager.setMouseButton(-3, 0);
    // The new position waits in the driver state until the next update(). It is not clamped, so -5
    // arrives as it was given.
    EXPECT_EQ(0, manager.getPointerX());
    manager.update(kStep);
    EXPECT_EQ(-5, manager.getPointerX());
    EXPECT_EQ(700, manager.getPointerY());
    // Button 9 acts on record 7; a negative button on record 0.
    EXPECT_EQ(1, manager.wasMouseButtonPressed(7));
    // The queries limit the button number in the same way as the setter, so 9 reads record 7 here.
    EXPECT_EQ(1, manager.isMouseButtonHeld(9));
    EXPECT_EQ(0, manager.isMouseButtonHeld(1));
    EXPECT_EQ(1, manager.isMouseButtonUp(1));
    // The release of button 0 came after its press, before the frame.
    EXPECT_EQ(1, manager.wasMouseButtonPressed(0));
    manager.update(kStep);
    EXPECT_EQ(1, manager.wasMouseButtonReleased(0));
    EXPECT_EQ(0, manager.wasMouseButtonPressed(7));
    EXPECT_EQ(1, manager.isMouseButtonHeld(7));
}

TEST_F(InputManagerTest, DisabledUpdateChangesNothing)
{
    manager.keyDown(66);
    manager.setPointerPosition(10, 20);
    manager.update(kStep);
    // While disabled, update() neither copies nor advances, but the setters still reach the driver
    // state.
    manager.disable();
    EXPECT_EQ(0, manager.isEnabled());
    manager.setPointerPosition(30, 40);
    manager.keyUp(66);
    manager.update(kStep);
    manager.update(kStep);
    // The press edge of the last enabled frame stays visible however many updates pass, so code
    // that polls a disabled manager sees the same press again and again.
    EXPECT_EQ(1, manager.wasKeyPressed(66));
    EXPECT_EQ(10, manager.getPointerX());
    manager.enable();
    // The first enabled update delivers what was collected in between: the release of key 66 and
    // the latest pointer position.
    manager.update(kStep);
    EXPECT_EQ(1, manager.wasKeyReleased(66));
    EXPECT_EQ(30, manager.getPointerX());
}

TEST_F(InputManagerTest, ResetControllersReleasesEverything)
{
    manager.keyDown(1);
    manager.setMouseButton(2, 1);
    manager.setPointerPosition(4, 4);
    // The reset comes before any frame has seen the events, so the update that follows finds no
    // press and the pointer back at 0.
    manager.resetControllers();
    manager.update(kStep);
    EXPECT_EQ(0, manager.isKeyHeld(1));
    EXPECT_EQ(0, manager.isMouseButtonHeld(2));
    EXPECT_EQ(0, manager.getPointerX());
}

TEST_F(InputManagerTest, DefaultKeyMapDrivesItsActions)
{
    // The game template's sixteen (action, key) pairs.
    const tUINT32 keyMap[34] = {1, 32, 24, 96, 2, 90, 3, 88, 22, 90, 23, 88, 4, 49, 5, 50,
                                6, 75, 7, 77, 13, 90, 12, 88, 10, 75, 11, 77, 8, 27, 9, 27,
                                // beyond the sixteen pairs: must not be bound
                                99, 65};
    manager.clearBindings();
    // The count is in pairs, not in array elements: 16 pairs use the first 32 numbers. The row for
    // key 65 below, with no actions, would fail if the seventeenth pair were read too.
    manager.bindKeys(keyMap, 16);

    // This is the key map turned round, from key to actions. One key may drive several actions, as
    // 90 does with 2, 22 and 13, and each must react at once.
    struct Case
    {
        tavInputKeyCode key;
        std::vector<tavInputAction> actions;
    } cases[] = {
        {90, {2, 22, 13}}, {88, {3, 23, 12}}, {27, {8, 9}}, {32, {1}}, {96, {24}},
        {49, {4}}, {50, {5}}, {75, {6, 10}}, {77, {7, 11}}, {65, {}},
    };
    const tavInputAction allActions[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 22, 23, 24, 99};
    for (const Case& c : cases)
    {
        manager.keyDown(c.key);
        manager.update(kStep);
        // All actions are checked for each key, not just the bound ones, so a binding that leaks
        // to another action is noticed.
        for (tavInputAction action : allActions)
        {
            bool bound = false;
            for (tavInputAction a : c.actions)
                bound = bound || a == action;
            EXPECT_EQ(bound ? 1 : 0, manager.isActionHeld(action)) << int(c.key) << " action " << action;
            EXPECT_EQ(bound ? 1 : 0, manager.wasActionPressed(action)) << int(c.key) << " action " << action;
            EXPECT_FLOAT_EQ(bound ? 1.0f : 0.0f, manager.getActionValue(action));
        }
        // The key goes up and a frame passes before the next case, because a key left down would
        // keep its actions held there.
        manager.keyUp(c.key);
        manager.update(kStep);
        for (tavInputAction a : c.actions)
        {
            EXPECT_EQ(1, manager.wasActionReleased(a));
            EXPECT_EQ(0, manager.isActionHeld(a));
        }
    }
}

TEST_F(InputManagerTest, ActionValueIsTheFirstNonZeroBinding)
{
    manager.bindKey(7, 65);
    manager.bindKey(7, 66);
    // With both keys up every binding gives 0, and so does action 8, which has no binding at all.
    EXPECT_FLOAT_EQ(0.0f, manager.getActionValue(7));
    EXPECT_FLOAT_EQ(0.0f, manager.getActionValue(8));
    manager.keyDown(66);
    manager.update(kStep);
    // Key 65 comes first but reads 0, so the search goes on to key 66.
    EXPECT_FLOAT_EQ(1.0f, manager.getActionValue(7));

    // The first binding, in order, whose value is not 0.0 gives the value.
    CTAVInputManager::InputControlDesc quarter = {manager.getKey(66), 0, 0.0f, 1.0f, 0.0f, 0.25f};
    // Both actions get the same two bindings in opposite order. Action 9 meets the quarter first
    // and gives 0.25; action 10 meets the plain key first and gives 1. The values are neither
    // added nor compared for the largest.
    manager.addBinding(9, quarter);
    manager.bindKey(9, 66);
    manager.bindKey(10, 66);
    manager.addBinding(10, quarter);
    EXPECT_FLOAT_EQ(0.25f, manager.getActionValue(9));
    EXPECT_FLOAT_EQ(1.0f, manager.getActionValue(10));
    manager.clearBindings();
    EXPECT_EQ(0, manager.isActionHeld(7));
    EXPECT_FLOAT_EQ(0.0f, manager.getActionValue(9));
}

TEST_F(InputManagerTest, BindingWithoutControlCountsAsNothing)
{
    CTAVInputManager::InputControlDesc empty = {nullptr, 0, 0.0f, 1.0f, 0.0f, 1.0f};
    // The empty binding goes in first on purpose: the queries have to step over the null control
    // and still reach key 20 behind it.
    manager.addBinding(3, empty);
    manager.bindKey(3, 20);
    manager.keyDown(20);
    manager.update(kStep);
    EXPECT_EQ(1, manager.isActionHeld(3));
    EXPECT_EQ(1, manager.wasActionPressed(3));
    EXPECT_FLOAT_EQ(1.0f, manager.getActionValue(3));
}

TEST_F(InputManagerTest, ActionsByNameUseTheNameCrc)
{
    CTAVInputManager::InputControlDesc desc = {nullptr, 0, 0.0f, 1.0f, 0.0f, 2.0f};
    manager.keyDown(70);
    manager.update(kStep);
    desc.control = manager.getKey(70); // the driver record is held as well
    EXPECT_EQ(1, manager.addBindingByName("fire", desc));
    EXPECT_EQ(1, manager.isActionHeldByName("fire"));
    // A named action is an ordinary action whose number is the CRC of the name, so named and
    // numbered calls can be mixed.
    EXPECT_EQ(1, manager.isActionHeld(tavCRC32("fire")));
    EXPECT_EQ(0, manager.isActionHeldByName("jump"));
    EXPECT_FLOAT_EQ(2.0f, manager.getActionValueByName("fire"));
}

TEST_F(InputManagerTest, StickBindingFollowsItsAxis)
{
    CTAVInputManager::CControlStick* stick = manager.getStick(1, 2);
    // With a range of 1 and no dead zone the stick reports the values as set, which keeps the sums
    // below simple.
    stick->setRangeUniform(1.0f);
    stick->setDeadZone(0.0f);
    stick->setValue(0.9f, -0.5f);
    CTAVInputManager::InputControlDesc x = {stick, 0, -1.0f, 1.0f, 0.0f, 10.0f};
    CTAVInputManager::InputControlDesc y = {stick, 1, -1.0f, 1.0f, 0.0f, 10.0f};
    CTAVInputManager::InputControlDesc other = {stick, 2, -1.0f, 1.0f, 0.0f, 10.0f};
    manager.addBinding(1, x);
    manager.addBinding(2, y);
    manager.addBinding(3, other);
    // At 0.9 the axis counts as held, yet it gives no pressed edge; at -0.5 the other axis does
    // not count as held.
    EXPECT_EQ(1, manager.isActionHeld(1));
    EXPECT_EQ(0, manager.wasActionPressed(1));
    EXPECT_EQ(0, manager.isActionHeld(2));
    // The axis range -1..1 is mapped onto 0..10: (0.9 + 1) / 2 * 10 is 9.5, and (-0.5 + 1) / 2 *
    // 10 is 2.5.
    EXPECT_FLOAT_EQ(9.5f, manager.getActionValue(1));
    EXPECT_FLOAT_EQ(2.5f, manager.getActionValue(2));
    // Axis 2 is neither x nor y. Its value is a plain 0 and not 5, which is what a centred axis
    // would map to.
    EXPECT_EQ(0, manager.isActionHeld(3));
    EXPECT_FLOAT_EQ(0.0f, manager.getActionValue(3));
}

TEST_F(InputManagerTest, ControllerIdsNamePadsAndPlayerSlots)
{
    EXPECT_EQ(1, manager.getInputDriverId());
    EXPECT_EQ(2u, manager.getPadCount());
    EXPECT_NE(manager.getJoypad(0), manager.getJoypad(1));
    // Ids 4 and 5 are second names for pads 0 and 1. The pointers are compared, so these must be
    // the same objects and not copies.
    EXPECT_EQ(manager.getJoypad(0), manager.getController(4));
    EXPECT_EQ(manager.getJoypad(1), manager.getController(5));
    EXPECT_EQ(&manager.getJoypad(1)->getButton(31), manager.getButton(5, 31));
    EXPECT_EQ(&manager.getJoypad(0)->getStick(5), manager.getStick(4, 5));
    // findJoypad() answers an unknown id with null, so it can be used to ask whether a pad exists;
    // getJoypad() halts on such an id.
    const tINT32 unknown[] = {-1, 2, 3, 6, 7, 8, 100};
    for (tINT32 id : unknown)
        EXPECT_EQ(nullptr, manager.findJoypad(id)) << id;
}

TEST_F(InputManagerTest, JoypadsStartConnectedAndAbsent)
{
    CTAVInputManager::CControllerJoypad* pad = manager.getJoypad(0);
    // Present and connected are separate flags: a new pad starts as connected although no device
    // has been reported for it.
    EXPECT_EQ(0, pad->isPresent());
    EXPECT_EQ(1, pad->isConnected());
    EXPECT_EQ(0u, pad->getUserWord());
    ASSERT_NE(nullptr, pad->getRumbleDevice());
    // The word is as wide as a pointer.
    pad->setUserWord(reinterpret_cast<tUINTPTR>(&manager));
    EXPECT_EQ(&manager, reinterpret_cast<CTAVInputManager*>(pad->getUserWord()));
}

TEST_F(InputManagerTest, RumbleModeAndStopReachEverySnapshotPad)
{
    ConstantWave wave(1.0f);
    CTAVRumbleDevice* rumble = manager.getJoypad(1)->getRumbleDevice();
    // The output is the level of the wave times the strength of the effect, 1.0 * 0.5 = 0.5.
    rumble->addEffect(&wave, 0.5f);
    manager.setRumbleMode(1);
    // The device is updated by hand, since its output is worked out there. Mode 1 silences it but
    // keeps the effect, which is heard again once the mode is back at 0.
    rumble->update(kStep);
    EXPECT_FLOAT_EQ(0.0f, rumble->getOutput());
    manager.setRumbleMode(0);
    rumble->update(kStep);
    EXPECT_FLOAT_EQ(0.5f, rumble->getOutput());
    // Unlike the mode, this drops the effect itself, so it has to be added again for the check
    // that follows.
    manager.stopAllRumble();
    rumble->update(kStep);
    EXPECT_FLOAT_EQ(0.0f, rumble->getOutput());

    rumble->addEffect(&wave, 0.5f);
    manager.getJoypad(1)->setConnected(0);
    // The effect is in place, but a pad that is not connected puts out nothing.
    rumble->update(kStep);
    EXPECT_FLOAT_EQ(0.0f, rumble->getOutput());
}

TEST_F(InputManagerTest, JoypadSnapshotCopiesTheDriverPad)
{
    // The base pads are fed by game code through their records.
    CTAVInputManager::CControllerJoypad driver(0);
    CTAVInputManager::CControllerJoypad snapshot(0);
    // The device is noted before the update so that the check below can tell whether the copy
    // replaced it.
    CTAVRumbleDevice* ownRumble = snapshot.getRumbleDevice();
    driver.setPresent(1);
    driver.getButton(3).press();
    driver.getStick(2).setValue(50.0f, -200.0f);
    snapshot.setUserWord(9);
    driver.update(kStep, snapshot);
    EXPECT_EQ(1, snapshot.isPresent());
    EXPECT_EQ(1, snapshot.getButton(3).hasPressedEdge());
    // The driver was advanced after the copy, so its own edge is already used up while the
    // snapshot still shows it.
    EXPECT_EQ(0, driver.getButton(3).hasPressedEdge());
    // The raw -200 lies beyond the stick's default range and is limited to -1.
    EXPECT_FLOAT_EQ(-1.0f, snapshot.getStick(2).getY());
    // The rumble device and the user word belong to the snapshot pad. A copy of the whole record
    // would overwrite them, so they must be left out of it.
    EXPECT_EQ(ownRumble, snapshot.getRumbleDevice());
    EXPECT_EQ(9u, snapshot.getUserWord());

    driver.reset();
    // The reset touches the driver alone; the snapshot follows at this update.
    driver.update(kStep, snapshot);
    EXPECT_EQ(0, snapshot.getButton(3).isDown());
    EXPECT_FLOAT_EQ(0.0f, snapshot.getStick(2).getY());
    EXPECT_FLOAT_EQ(0.0f, snapshot.getStick(2).getRawX());
}

TEST(InputManagerDeathTest, UnknownControllerHalts)
{
    installWintel32DebugOutput();
    CTAVInputManager manager;
    manager.init();
    // EXPECT_EXIT runs its statement in a child process, so the halts do not end the test and each
    // line starts from the same manager.
    EXPECT_EXIT(manager.getJoypad(2), ::testing::ExitedWithCode(3), "There is no such controller as 2");
    EXPECT_EXIT(manager.getController(6), ::testing::ExitedWithCode(3), "There is no such controller as 6");
    // The numbers are the first ones out of range: a pad has buttons 0 to 31 and sticks 0 to 5.
    // The controller id is looked at first, so -1 is reported even with a valid button.
    EXPECT_EXIT(manager.getButton(0, 32), ::testing::ExitedWithCode(3),
                "There is no such button as 32 on controller 0");
    EXPECT_EXIT(manager.getStick(5, 6), ::testing::ExitedWithCode(3),
                "There is no such stick axis as 6 on controller 5");
    EXPECT_EXIT(manager.getButton(-1, 0), ::testing::ExitedWithCode(3), "There is no such controller as -1");
}

TEST(InputManagerDeathTest, KeyWithoutKeyboardHalts)
{
    installWintel32DebugOutput();
    CTAVInputManager manager; // not initialised: no driver keyboard
    EXPECT_EXIT(manager.keyDown(42), ::testing::ExitedWithCode(3), "There is no such key  42");
}

TEST_F(InputSingletonTest, CreateWithoutInstanceMakesAndInitialisesOne)
{
    CTAVInputManager* manager = CTAVInputManager::create();
    ASSERT_NE(nullptr, manager);
    EXPECT_EQ(manager, CTAVInputManager::get());
    EXPECT_EQ(2u, manager->getPadCount());
    EXPECT_NE(nullptr, manager->findJoypad(1));
    EXPECT_TRUE(captured().empty());

    // An instance is already installed, so this one is not taken over: create() returns the old
    // one and logs a warning. That is why it can live on the stack here.
    CTAVInputManager other;
    EXPECT_EQ(manager, CTAVInputManager::create(&other));
    ASSERT_EQ(1u, captured().size());
    EXPECT_NE(std::string::npos, captured()[0].find("Warn : Attempting to re-create the singleton, CTAVInputManager"));
}

TEST_F(InputSingletonTest, GivenInstanceIsInstalledUninitialised)
{
    CTAVInputManager* given = new CTAVInputManager();
    EXPECT_EQ(given, CTAVInputManager::create(given));
    // create() runs init() only on an instance it makes itself. Whoever passes one in has to
    // initialise it, and until then it has no pads.
    EXPECT_EQ(nullptr, given->findJoypad(0));
    CTAVInputManager::destroy();
    // The log is emptied so that the count below covers the implicit creation alone.
    captured().clear();

    // With nothing installed, get() makes an instance and initialises it, but leaves a message in
    // the log, whereas create() without an argument is silent.
    CTAVInputManager* implicit = CTAVInputManager::get();
    ASSERT_NE(nullptr, implicit);
    ASSERT_EQ(1u, captured().size());
    EXPECT_NE(std::string::npos,
              captured()[0].find("The 'CTAVInputManager' singleton is being created implicitly from a get()."));
    EXPECT_NE(nullptr, implicit->findJoypad(0));
}
