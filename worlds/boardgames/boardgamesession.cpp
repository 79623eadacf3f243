/*
 * Runs one chosen board game against either local save slots or the game-state service. Operations
 * that touch stored games test isNetworked(): the local path finishes inside the call, while the
 * network path sends a command whose handler carries on when updateConnection delivers the reply.
 * Handlers first compare m_uGeneration with the value at sending, and do nothing once startGame or
 * listGames has raised it. m_pCurrent points into m_List, so listGames clears both together.
 * connect must precede network play, and startGame must precede loading or creating a game, since
 * both need the rules object.
 */
#include "worlds/boardgames/boardgamesession.h"

#include "app/savegame.h"
#include "core/helpers/tavlog.h"
#include "core/settings/configuration.h"
#include "network/curlnetmanager.h"
#include "network/nullnetmanager.h"
#include "worlds/boardgames/bglogicbase.h"
#include "worlds/boardgames/gamelogicfactory.h"
#include "worlds/boardgames/nemconnection.h"

#include <algorithm>
#include <cctype>

namespace
{
const tUINT32 kListedGames = 4;
const char* const kSession = "ssid";
const char* const kDefaultUserId = "00000000000000000000000000000000";
const char* const kDefaultServiceAddress = "http://127.0.0.1:8080/nemrest/";

bool isUserId(const std::string& id)
{
    // The cast matters because std::isdigit is undefined for a negative char, which a non-ASCII
    // byte in the option can be.
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
           });
}

// The platform installs a manager without a transport; the network mode
// needs the HTTP one. A manager a test has installed stays.
void installHttpTransport()
{
    NetManager* installed = NetManager::existing();
    // With no manager installed at all the test fails too, so the HTTP one is created in that case
    // as well.
    if (installed && !dynamic_cast<CNullNetManager*>(installed))
        return;
    NetManager::destroy();
    CCurlNetManager::create(CCurlNetManager::configuredSettings());
}
} // namespace

std::string tavConfiguredUserId()
{
    std::string id;
    CConfiguration::get()->getString(id, NEM_USER_ID_OPTION, kDefaultUserId);
    if (isUserId(id))
        return id;
    // The value itself is not logged: it names the user.
    TAV_LOG(eLogWarn, "The option %s is not 32 lower-case hexadecimal characters; the default user plays",
            NEM_USER_ID_OPTION);
    return kDefaultUserId;
}

std::string tavConfiguredServiceAddress()
{
    std::string address;
    CConfiguration::get()->getString(address, NEM_BASE_ADDRESS_OPTION, kDefaultServiceAddress);
    return address;
}

CBoardGameSession::CBoardGameSession() {}

CBoardGameSession::~CBoardGameSession() {}

std::function<bool()> CBoardGameSession::stillCurrent()
{
    // The number is copied now, while the member is read when the closure runs. A command sent at
    // generation 3 whose reply arrives after listGames compares 3 with 4 and is dropped.
    const tUINT32 generation = m_uGeneration;
    return [this, generation] { return generation == m_uGeneration; };
}

void CBoardGameSession::startGame(CGameLogicFactory& factory)
{
    // Replies still pending for the former rules object would otherwise put their players or board
    // into the new one.
    ++m_uGeneration;
    m_pCurrent = nullptr;
    m_iGameType = factory.getGameId();
    // The save files take their base name from the id, "3" for chess, so this must be set before
    // listGames looks at the slots.
    setGameName(std::to_string(m_iGameType));
    // The new object is built before reset destroys the former one, so getLogic() returns the
    // former during construction and the new one by the time initGUI runs.
    m_pLogic.reset(factory.createLogic(this));
    m_pLogic->initGUI();
}

void CBoardGameSession::connect(const std::string& userId)
{
    m_UserId = userId;
    // Comes before any command is sent, because nemConnection opens its requests through
    // NetManager::get().
    installHttpTransport();
    m_pConnection.reset(new nemConnection(tavConfiguredServiceAddress(), kSession));
}

GameListEntry* CBoardGameSession::getEntry(tINT32 index)
{
    // The pointer leads into m_List and is good only until listGames or fillList clears that
    // vector.
    return index >= 0 && static_cast<size_t>(index) < m_List.size() ? &m_List[static_cast<size_t>(index)] : nullptr;
}

void CBoardGameSession::fillList(const std::vector<std::string>& gameIds)
{
    m_List.clear();
    // The result has four entries whatever the input: two ids give stored games in slots 0 and 1
    // and free slots 2 and 3, and ids after the fourth are not listed.
    for (tUINT32 slot = 0; slot < kListedGames; ++slot)
    {
        GameListEntry entry;
        entry.slot = static_cast<tINT32>(slot);
        if (slot < gameIds.size())
        {
            entry.isNew = 0;
            entry.gameId = gameIds[slot];
        }
        m_List.push_back(entry);
    }
}

void CBoardGameSession::listGames(std::function<void()> onListed)
{
    ++m_uGeneration;
    m_pCurrent = nullptr;
    m_List.clear();
    if (m_iPlayMode == ePlayModeFaceToFace || m_iPlayMode == ePlayModeSideBySide)
    {
        fillList({});
        for (GameListEntry& entry : m_List)
            entry.isNew = saveSlotExists(entry.slot) ? 0 : 1;
    }
    // Mode 0, and the network mode before connect, also end here; their list is still empty when
    // onListed runs.
    if (!isNetworked())
    {
        onListed();
        return;
    }
    // A listing still owed from an earlier call is replaced, so only the latest onListed is kept.
    m_OwedListing = onListed;
    sendOwedListRequest();
}

void CBoardGameSession::sendOwedListRequest()
{
    // Called again each frame by updateConnection until it can send. After a delete followed by
    // listGames one command is pending, so the listing waits; the frame that completes the delete
    // sends it.
    if (!m_OwedListing || !isNetworked() || m_pConnection->getPendingCount() > 0)
        return;
    auto current = stillCurrent();
    std::function<void()> onListed = std::move(m_OwedListing);
    // A moved-from std::function has an unspecified state; the explicit null is what stops the
    // next frame from sending the request again.
    m_OwedListing = nullptr;
    std::unique_ptr<nemCommand> command(new nemCommandGetGameList(nemUID(m_UserId, "", 0), m_iGameType));
    m_pConnection->send(std::move(command), [this, current, onListed](nemCommand& done, tINT32 succeeded) {
        if (!current())
            return;
        std::vector<std::string> ids;
        if (succeeded)
        {
            for (const nemGID& game : static_cast<nemCommandGetGameList&>(done).getTypedResult().getGames())
                ids.push_back(game.getId());
        }
        // After a failed request ids is empty, so the four entries are free ones and onListed
        // still runs.
        fillList(ids);
        onListed();
    });
}

void CBoardGameSession::openGame(GameListEntry* entry)
{
    m_pCurrent = entry;
    loadGame();
}

void CBoardGameSession::loadGame()
{
    if (!m_pCurrent || !m_pLogic)
        return;
    if (isNetworked())
    {
        loadNetworkGame(m_pCurrent);
        return;
    }
    // The scope operator selects the free function that takes a slot; the bare name would find
    // this class's own loadGame.
    if (!::loadGame(m_pCurrent->slot))
        TAV_LOG(eLogWarn, "The game in slot %d did not load", m_pCurrent->slot);
}

void CBoardGameSession::loadNetworkGame(GameListEntry* entry)
{
    auto current = stillCurrent();
    // Copied out of the entry because the second command is built in a later frame, from the
    // handler.
    const nemGID game(entry->gameId);
    std::unique_ptr<nemCommand> players(new nemCommandGetGamePlayers(game));
    m_pConnection->send(std::move(players), [this, current, game](nemCommand& done, tINT32 succeeded) {
        if (!current())
            return;
        if (succeeded)
        {
            // Reopening a game must not add its players a second time.
            m_pLogic->clearPlayers();
            for (const nemUID& player : static_cast<nemCommandGetGamePlayers&>(done).getTypedResult().getPlayers())
                m_pLogic->addPlayer(new GamePlayerRecord{player.getIndex(), player.getName(), 0});
        }
        // Asked for only now, so the players are in place before the board is loaded. It is sent
        // even when the player request failed, and the players already in the rules object then
        // stay.
        std::unique_ptr<nemCommand> state(new nemCommandGetGameState(game));
        m_pConnection->send(std::move(state), [this, current](nemCommand& got, tINT32 stateRead) {
            if (!current())
                return;
            const std::string& text = static_cast<nemCommandGetGameState&>(got).getTypedResult().getState();
            // A failed or empty reply leaves the board as it is.
            if (!stateRead || text.empty())
            {
                TAV_LOG(eLogWarn, "The service gave no state for the game");
                return;
            }
            m_pLogic->loadBoardString(text);
        });
    });
}

void CBoardGameSession::createGame(GameListEntry* entry)
{
    if (!m_pLogic || !entry)
        return;
    // The new game is the current one in every mode, so its moves are sent.
    m_pCurrent = entry;
    // Board and players are set up before the first save or command, so the stored game starts
    // complete.
    m_pLogic->loadInitialBoard();
    m_pLogic->setUpTwoPlayers();
    if (isNetworked())
    {
        createNetworkGame(entry);
        return;
    }
    entry->isNew = 0;
    // The move text plays no part in the local modes; the call writes the save slot, so the game
    // exists before its first move.
    sendMove("");
}

void CBoardGameSession::createNetworkGame(GameListEntry* entry)
{
    auto current = stillCurrent();
    // From here sendNetworkMove stores moves instead of sending them, as the entry has no service
    // id to send them under.
    m_bCreating = true;
    m_OwedMove.clear();
    std::unique_ptr<nemCommand> create(new nemCommandCreateGameState(m_iGameType));
    // The captured entry points into m_List. It is touched only after current() passes, because
    // listGames empties the list and raises the generation.
    m_pConnection->send(std::move(create), [this, current, entry](nemCommand& done, tINT32 succeeded) {
        if (!current())
            return;
        if (!succeeded)
        {
            m_bCreating = false;
            TAV_LOG(eLogWarn, "The service did not create the game; its moves stay on this machine");
            return;
        }
        entry->gameId = static_cast<nemCommandCreateGameState&>(done).getTypedResult().getGameId().getId();
        entry->isNew = 0;
        std::unique_ptr<nemCommand> join(new nemCommandAddGamePlayer(nemGID(entry->gameId), nemUID(m_UserId, "", 0), 0));
        m_pConnection->send(std::move(join), [this, current](nemCommand&, tINT32) {
            if (!current())
                return;
            m_bCreating = false;
            // Sends even when no move is owed, which gives the service the initial board. If two
            // moves were made meanwhile, only the second is named, but the board read at this
            // point contains both.
            sendMove(m_OwedMove);
        });
    });
}

void CBoardGameSession::sendMove(const std::string& move)
{
    if (!m_pCurrent || !m_pLogic)
        return;
    if (isNetworked())
    {
        sendNetworkMove(move);
        return;
    }
    if (!saveGame(m_pCurrent->slot))
        TAV_LOG(eLogWarn, "The game in slot %d was not saved", m_pCurrent->slot);
}

void CBoardGameSession::sendNetworkMove(const std::string& move)
{
    if (m_bCreating)
    {
        m_OwedMove = move;
        return;
    }
    // No id means the service does not know this game, for instance after a failed creation.
    if (m_pCurrent->gameId.empty())
        return;
    std::string board;
    m_pLogic->getBoardString(board);
    std::unique_ptr<nemCommand> command(new nemCommandMakeGameMove(nemGID(m_pCurrent->gameId), move, board));
    // No handler is needed: the rules object already holds the position, so the reply changes
    // nothing here.
    m_pConnection->send(std::move(command), nullptr);
}

void CBoardGameSession::deleteGame(GameListEntry* entry)
{
    if (!entry)
        return;
    if (isNetworked())
    {
        // The entry itself is left as it is; the next listGames waits for this command's reply and
        // then shows the change.
        if (!entry->gameId.empty())
            m_pConnection->send(std::unique_ptr<nemCommand>(new nemCommandDeleteGameState(nemGID(entry->gameId))),
                                nullptr);
        return;
    }
    deleteSaveSlot(entry->slot);
    entry->isNew = 1;
}

void CBoardGameSession::deleteCurrentGame()
{
    if (!m_pCurrent)
        return;
    deleteGame(m_pCurrent);
    // With no current game, later sendMove calls do nothing until another game is opened or
    // created.
    m_pCurrent = nullptr;
}

void CBoardGameSession::update(tFLOAT32 dt)
{
    if (m_pLogic)
        m_pLogic->update(dt);
}

void CBoardGameSession::draw(CTAVDrawSurface* surface)
{
    if (!m_pLogic)
        return;
    m_pLogic->draw(0);
    m_pLogic->drawOverlay(surface);
}

void CBoardGameSession::updateConnection()
{
    if (!m_pConnection)
        return;
    m_pConnection->update();
    // Runs after the replies are handled, so a listing that waited for the last of them goes out
    // in the same frame.
    sendOwedListRequest();
}
