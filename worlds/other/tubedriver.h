// World 2, the tube driver: a comic underground-train game of seven screens
// inside the base's playing state. The player drives a train round a line of
// two stations (accelerate, brake, doors, announcements), answers a
// reporter's questions, and swats a face that pops up; each miss costs one
// of seven health points.
#pragma once

#include "app/matrixgameengineworld.h"

class CLogicalChannel;

class CTubeDriverWorld : public CMatrixGameEngineWorld
{
public:
    enum
    {
        eLineCells = 67,
        eCellLength = 100,
        eLineLength = eLineCells * eCellLength,
        eTrack = 4
    };
    enum tSubState
    {
        eWelcome = 0,
        eHub = 1,
        eNews = 2,
        eDriving = 3,
        eInterview = 4,
        eFace = 5,
        eEnd = 6
    };
    static const tINT32 kLine[eLineCells];
    static const char* const kQuestions[7];

    explicit CTubeDriverWorld(tINT32 world);

    void update(tFLOAT32 dt) override;
    void draw() override;
    void setState(tINT32 state, tINT32 parameter) override;
    virtual void setSubState(tINT32 subState, tINT32 parameter);
    tINT32 onActivated(tavWidget* widget) override;

    // Whether one of the four cells from the position's is a station's; the
    // look-ahead wraps round the line.
    static tINT32 isNearStation(tINT32 position);

    tINT32 getSubState() const { return m_iSubState; }
    tINT32 getHealth() const { return m_iHealth; }
    tINT32 getTrainPosition() const { return m_iPosition; }
    tINT32 getSpeed() const { return m_iSpeed; }
    tINT32 getThrottle() const { return m_iThrottle; }
    tINT32 areDoorsOpen() const { return m_bDoorsOpen; }
    tINT32 isNear() const { return m_bNearStation; }
    tINT32 getFaceX() const { return m_iFaceX; }
    tINT32 getFaceY() const { return m_iFaceY; }
    tFLOAT32 getFaceTime() const { return m_fFaceTime; }
    // For the tests: a train placed on the line.
    void placeTrain(tINT32 position, tINT32 speed, tINT32 throttle);

private:
    void askQuestion();
    // Waits for the sound on the channel (null when it could not play).
    void listen(CLogicalChannel* channel);
    tINT32 checkHealth();
    void placeTarget();
    void closeDoors() { m_bDoorsOpen = 0; }
    void accelerate();
    void brake() { m_iThrottle = 2; }
    void announceAtStation();
    void announceInTunnel();
    void drive();
    void interview();
    void face(tFLOAT32 dt);
    tavWidget* rootChild(const char* name) const;
    tavWidget* rootChild(tUINTPTR id) const;

    tINT32 m_iSubState;
    tINT32 m_iHealth;
    tINT32 m_iPosition;
    tINT32 m_iSpeed;
    tINT32 m_iMaxSpeed;
    tINT32 m_iThrottle;
    tINT32 m_bDoorsOpen;
    tINT32 m_bNearStation;
    CLogicalChannel* m_pInterviewChannel;
    tINT32 m_bListening;
    tINT32 m_bQuestionPlaying;
    tINT32 m_iInterviewer;
    tINT32 m_iFaceX;
    tINT32 m_iFaceY;
    tFLOAT32 m_fFaceTime;
};
