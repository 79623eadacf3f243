// A state with a parameter and the time spent in it, kept by worlds and games
// that run a state machine.
#pragma once

#include "core/tavlib/types.h"

class CGamePlayState
{
public:
    CGamePlayState() : m_iState(0), m_uStateParam(0), m_fTimeInState(0.0f) {}
    virtual ~CGamePlayState() {}

    // Subclasses that override this call it to keep the time.
    virtual void update(tFLOAT32 dt) { m_fTimeInState += dt; }
    virtual tINT32 getState() { return m_iState; }
    virtual tUINT32 getStateParam() { return m_uStateParam; }
    virtual tFLOAT32 getTimeInState() { return m_fTimeInState; }
    // Setting the same state again notifies both ways and restarts the time.
    virtual void setState(tINT32 state, tUINT32 param);
    // Called with the new state already stored.
    virtual void onEnterState(tINT32 state, tUINT32 param) {}
    // Called while the old state is still stored.
    virtual void onLeaveState(tINT32 state) {}

private:
    tINT32 m_iState;
    tUINT32 m_uStateParam;
    tFLOAT32 m_fTimeInState;
};
