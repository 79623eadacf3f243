// The shared fixture of world tests: the engines a world needs, made in the
// start-up's order without a window, and torn down after every test.
//
// The program's window is not opened: textures live in a GL context of a
// hidden test window, so the suite runs under Xvfb.
//
// The test runs in a private working folder that stands in for the asset
// folder the program runs from: every top-level entry of the generated asset
// tree is linked into it, except "card" and "store", which are fresh and
// empty, so saves and recordings stay private to the test. The XML parser,
// the file tree, the text tables, the image parsers and texture manager, a
// headless graphics engine with a display surface of the world's screen
// size, the GUI, a plain input manager, an audio engine that notes every
// name played (it has no device), the game engine, the scenario manager and
// the main game mode are made; the log is captured.
#pragma once

#include "audio/soundengine.h"
#include "core/tavlib/types.h"
#include "tests/support/logcapture.h"
#include "tests/support/teardown.h"

#include <memory>
#include <string>
#include <vector>

class CGameObject;
class CMainGameMode;
class CTAVInputManager;
class CTAVTextureManager;
class CWorkingFolder;

// Notes the names a world asks to play.
class CNamesAudioEngine : public CTAVAudioEngine
{
public:
    using CTAVAudioEngine::findSample;
    CAudioDataSource* findSample(const char* pName) override
    {
        m_Played.push_back(pName ? pName : "");
        return CTAVAudioEngine::findSample(pName);
    }
    bool played(const std::string& name) const;

    std::vector<std::string> m_Played;
};

// A world's test derives its fixture from this one with the world's number.
class WorldTest : public LogCaptureTest
{
protected:
    // The number chooses the screen size and the folders mounted; 13 has no
    // world and the portrait screen.
    explicit WorldTest(tINT32 number = 13);
    ~WorldTest() override;

    void SetUp() override;
    void TearDown() override;

    // The generated asset tree, an absolute path.
    static std::string assetFolder();
    const std::string& workingFolder() const;

    // Makes the world through the world table, joined to the engines, as
    // the basic scenario does; the fixture deletes it.
    CGameObject* makeWorld();
    // Deletes the world as a scenario change does.
    void deleteWorld();

    // One frame of the main game mode (input, audio, pointer state, GUI,
    // game, graphics, scenarios), then the views are rendered.
    void frame(tFLOAT32 dt = 1.0f / 60.0f);
    void frames(tINT32 count, tFLOAT32 dt = 1.0f / 60.0f);

    // The pointer as the window reports it; a press or release is seen in
    // the next frame.
    void pointerAt(tINT32 x, tINT32 y);
    void pressLeft();
    void releaseLeft();
    void pressRight();
    void releaseRight();
    // A whole click at the point: moved there, pressed for a frame, released.
    void click(tINT32 x, tINT32 y);
    // A drag with the left button held, moved in steps frame by frame.
    void drag(tINT32 fromX, tINT32 fromY, tINT32 toX, tINT32 toY, tINT32 steps = 8);
    // A key pressed for a frame and released.
    void tapKey(tUINT8 key);

    CNamesAudioEngine* audio() const { return m_pAudio; }
    CGameObject* world() const { return m_pWorld; }

    // Stand-ins a test may give in place of the fixture's own engines; each
    // is asked for once in SetUp and owned by the engines after. Null keeps
    // the fixture's own.
    virtual CNamesAudioEngine* makeAudioEngine();
    virtual CTAVTextureManager* makeTextureManager() { return nullptr; }
    virtual CTAVInputManager* makeInputManager() { return nullptr; }
    // True when the test writes its own world data: the world's "/audio",
    // "/game", "/gui" and "/layout" are then fresh writable folders of the
    // working folder instead of the generated ones.
    virtual bool ownWorldFolders() const { return false; }

private:
    void linkAssets();
    void mountOwnWorldFolders();

    tINT32 m_iNumber;
    std::unique_ptr<CWorkingFolder> m_pFolder;
    CNamesAudioEngine* m_pAudio = nullptr;
    CMainGameMode* m_pMode = nullptr;
    CGameObject* m_pWorld = nullptr;
};
