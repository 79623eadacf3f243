// The front end's game session: the chosen play mode and game, its rules
// object, and the stored games, kept as save slots on the memory card in the
// local modes and on the game-state service in the network mode. Service
// commands never wait: each reply continues the step that sent it.
#pragma once

#include "worlds/boardgames/gamesession.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class bgLogicHandlerBase;
class CGameLogicFactory;
class CTAVDrawSurface;
class nemConnection;

// The options naming the service's user of this machine; the base address
// is NEM_BASE_ADDRESS_OPTION.
#define NEM_USER_ID_OPTION "nem.user_id"

enum
{
    ePlayModeNone = 0,
    ePlayModeFaceToFace = 2,
    ePlayModeSideBySide = 3,
    ePlayModeNetwork = 4
};

class CBoardGameSession : public GameSession
{
public:
    CBoardGameSession();
    ~CBoardGameSession() override;

    // The factory's game becomes the one played, with a new rules object.
    void startGame(CGameLogicFactory& factory);
    // The link to the service for the user.
    void connect(const std::string& userId);
    // Four entries; in the network mode they come with the service's reply,
    // so onListed runs then (at once in the other modes). No game is current
    // afterwards.
    void listGames(std::function<void()> onListed);
    const std::vector<GameListEntry>& getList() const { return m_List; }
    // Null beyond the list.
    GameListEntry* getEntry(tINT32 index);

    void openGame(GameListEntry* entry) override;
    void createGame(GameListEntry* entry) override;
    void deleteGame(GameListEntry* entry) override;
    void sendMove(const std::string& move) override;
    void deleteCurrentGame() override;
    tINT32 getPlayMode() const override { return m_iPlayMode; }

    // Forwarded to the rules object.
    void update(tFLOAT32 dt);
    void draw(CTAVDrawSurface* surface);
    // Completes the service's replies; once a frame in every state.
    void updateConnection();

    void setPlayMode(tINT32 mode) { m_iPlayMode = mode; }
    tINT32 getGameType() const { return m_iGameType; }
    bgLogicHandlerBase* getLogic() const { return m_pLogic.get(); }
    GameListEntry* getCurrentEntry() const { return m_pCurrent; }
    nemConnection* getConnection() const { return m_pConnection.get(); }
    const std::string& getUserId() const { return m_UserId; }

private:
    bool isNetworked() const { return m_iPlayMode == ePlayModeNetwork && m_pConnection; }
    void loadGame();
    void loadNetworkGame(GameListEntry* entry);
    void createNetworkGame(GameListEntry* entry);
    void sendNetworkMove(const std::string& move);
    void fillList(const std::vector<std::string>& gameIds);
    // The list is asked for once every command sent before has its reply,
    // so that it shows what they changed (a deleted game, a created one).
    void sendOwedListRequest();
    // Replies to commands sent for an earlier list or rules object are
    // dropped: this changes with each.
    std::function<bool()> stillCurrent();

    tINT32 m_iPlayMode = ePlayModeNone;
    tINT32 m_iGameType = 0;
    std::vector<GameListEntry> m_List;
    tUINT32 m_uGeneration = 0;
    GameListEntry* m_pCurrent = nullptr;
    std::unique_ptr<bgLogicHandlerBase> m_pLogic;
    std::string m_UserId;
    std::unique_ptr<nemConnection> m_pConnection;
    // A network game whose id the service has not given yet keeps its last
    // move until it has one.
    bool m_bCreating = false;
    std::string m_OwedMove;
    std::function<void()> m_OwedListing;
};

// The user id from the configuration: 32 lower-case hexadecimal characters;
// anything else is replaced by a default one.
std::string tavConfiguredUserId();
// The service's base address from the configuration.
std::string tavConfiguredServiceAddress();
