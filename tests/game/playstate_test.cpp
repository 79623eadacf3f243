/*
 * Checks an object that holds a state number, its parameter and the time spent in that state. A
 * recording subclass notes what the object stores while each callback runs, so one comparison of
 * the event list proves the order: the leave callback, then the new values with the time at zero,
 * then the enter callback.
 */
#include "game/playstate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class RecordingState : public CGamePlayState
{
public:
    void onEnterState(tINT32 state, tUINT32 param) override
    {
        m_Events.push_back("enter " + std::to_string(state) + "/" + std::to_string(param) + " stored " +
                           std::to_string(getState()) + "/" + std::to_string(getStateParam()) + " time " +
                           std::to_string(getTimeInState()));
    }
    void onLeaveState(tINT32 state) override
    {
        m_Events.push_back("leave " + std::to_string(state) + " stored " + std::to_string(getState()));
    }
    std::vector<std::string> m_Events;
};
} // namespace

TEST(PlayStateTest, StartsInStateZeroWithNoTime)
{
    CGamePlayState state;
    EXPECT_EQ(0, state.getState());
    EXPECT_EQ(0u, state.getStateParam());
    EXPECT_EQ(0.0f, state.getTimeInState());
}

TEST(PlayStateTest, UpdateAddsTimeAndSetStateRestartsIt)
{
    RecordingState state;
    state.update(0.25f);
    state.update(0.5f);
    EXPECT_FLOAT_EQ(0.75f, state.getTimeInState());

    state.setState(3, 17);
    EXPECT_EQ(3, state.getState());
    EXPECT_EQ(17u, state.getStateParam());
    EXPECT_EQ(0.0f, state.getTimeInState());
    // The old state is still stored on leaving, the new one already on entering.
    EXPECT_EQ((std::vector<std::string>{"leave 0 stored 0", "enter 3/17 stored 3/17 time 0.000000"}), state.m_Events);
}

TEST(PlayStateTest, SettingTheSameStateAgainNotifiesAndRestartsTheTime)
{
    RecordingState state;
    state.setState(2, 1);
    state.update(1.5f);
    // Forgets the change from state 0 to 2, leaving just the events of the repeated call.
    state.m_Events.clear();
    // An equal state number is no reason to skip: the parameter goes from 1 to 4 and the 1.5
    // seconds fall back to zero.
    state.setState(2, 4);
    EXPECT_EQ((std::vector<std::string>{"leave 2 stored 2", "enter 2/4 stored 2/4 time 0.000000"}), state.m_Events);
    EXPECT_EQ(0.0f, state.getTimeInState());
    EXPECT_EQ(4u, state.getStateParam());
}
