/*
 * Switches state between two hooks; a nested change from onEnterState stands.
 */
#include "game/playstate.h"

void CGamePlayState::setState(tINT32 state, tUINT32 param)
{
    onLeaveState(m_iState);
    m_fTimeInState = 0.0f;
    m_iState = state;
    m_uStateParam = param;
    onEnterState(state, param);
}
