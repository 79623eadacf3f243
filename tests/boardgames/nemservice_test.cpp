// The service client over the real transport, against a stand-in service on
// 127.0.0.1 that keeps its games in memory.
#include "drivers/common/expat/expat.h"
#include "network/curlnetmanager.h"
#include "tests/support/logcapture.h"
#include "tests/support/loopbackhttpserver.h"
#include "worlds/boardgames/nemconnection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
typedef LoopbackHttpServer::Reply Reply;

// The games of the stand-in service: gid -> type, players and state.
class StandInService
{
public:
    Reply handle(const std::string& target)
    {
        // Held for the whole request, so that each one sees and changes the games as a unit.
        std::lock_guard<std::mutex> guard(m_Lock);
        std::map<std::string, std::string> args;
        const std::string command = LoopbackHttpServer::command(target, args);
        Reply reply;
        // Checked before the command is looked at, so a wrong or missing session string fails
        // every request alike.
        if (args["ss"] != "ssid")
            return result("false", "");
        if (command == "createGameState")
        {
            // Counts up before use, so the first game is "g1", which the round trip test relies
            // on.
            const std::string gid = "g" + std::to_string(++m_iLastGame);
            m_Games[gid].type = args["gtype"];
            return result("true", "<game gid=\"" + gid + "\"/>");
        }
        // getGameList sends no gid, so this lookup finds nothing for it. Its branch must therefore
        // come before the check for an unknown game, which would otherwise refuse it.
        auto game = m_Games.find(args["gid"]);
        if (command == "getGameList")
        {
            // Lists the games of the asked type that the user has joined, in the text order of
            // their ids. A game nobody has been added to is never listed.
            std::string games;
            for (const auto& entry : m_Games)
                if (entry.second.type == args["gtype"] && entry.second.hasPlayer(args["uid"]))
                    games += "<game id=\"" + entry.first + "\"/>";
            return result("true", games);
        }
        if (game == m_Games.end())
            return result("false", "");
        if (command == "addGamePlayer")
        {
            // The index is the place in the joining order: after the push the size less one, so 0
            // for the first player. The idx argument of the request is not used.
            game->second.players.push_back(args["uid"]);
            return result("true", "<player idx=\"" + std::to_string(game->second.players.size() - 1) + "\"/>");
        }
        if (command == "getGamePlayers")
        {
            std::string players;
            for (size_t i = 0; i < game->second.players.size(); ++i)
                players += "<player id=\"" + game->second.players[i] + "\" index=\"" + std::to_string(i) +
                           "\"><name>P" + std::to_string(i) + "</name></player>";
            return result("true", players);
        }
        // Has no return on purpose: the next branch answers a move with the state just stored, in
        // the same form as getGameState.
        if (command == "makeGameMove")
            game->second.state = args["new"];
        if (command == "makeGameMove" || command == "getGameState")
            return result("true", "<state>" + game->second.state + "</state>");
        if (command == "deleteGameState")
        {
            // Later requests for this gid end at the unknown game check and get success false.
            m_Games.erase(game);
            return result("true", "");
        }
        return result("false", "");
    }

private:
    struct Game
    {
        std::string type;
        std::vector<std::string> players;
        std::string state;
        bool hasPlayer(const std::string& uid) const
        {
            for (const std::string& player : players)
                if (player == uid)
                    return true;
            return false;
        }
    };

    // Wraps the children unescaped, so callers must pass well-formed elements or an empty string.
    static Reply result(const char* success, const std::string& children)
    {
        Reply reply;
        reply.body = std::string("<nemResult success=\"") + success + "\">" + children + "</nemResult>";
        return reply;
    }

    std::mutex m_Lock;
    std::map<std::string, Game> m_Games;
    int m_iLastGame = 0;
};

class NemServiceTest : public LogCaptureTest
{
protected:
    void SetUp() override
    {
        LogCaptureTest::SetUp();
        CCurlNetSettings settings;
        // Must stay below the 6000 delay of the "too slow" row and below the time run() keeps
        // updating, so that the transport gives up first.
        settings.timeoutMs = 2000;
        CCurlNetManager::create(settings);
        // The XML driver the platform set-up installs in the program.
        tavXMLExpatParser::create();
    }
    void TearDown() override
    {
        CXMLParser::destroy();
        NetManager::destroy();
        LogCaptureTest::TearDown();
    }

    // Sends the command and runs updates until it completes (bounded).
    tINT32 run(nemConnection& connection, nemCommand* command)
    {
        // Stays -1 until the handler runs, so a command that never completes is told apart from
        // one that failed with 0. The command passed in is owned by the connection from the send
        // on.
        tINT32 outcome = -1;
        connection.send(std::unique_ptr<nemCommand>(command),
                        [&](nemCommand& done, tINT32 succeeded) { outcome = succeeded; });
        // A thousand rounds of 5 ms give at least 5 seconds, well over the 2 second timeout.
        for (int i = 0; i < 1000 && outcome < 0; ++i)
        {
            connection.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return outcome;
    }
};
} // namespace

TEST_F(NemServiceTest, AGameRoundTripsThroughTheService)
{
    StandInService service;
    LoopbackHttpServer server([&](const std::string& target) { return service.handle(target); });
    nemConnection connection(server.baseAddress(), "ssid");
    const nemUID user("0123456789abcdef0123456789abcdef", "", 0);

    auto* create = new nemCommandCreateGameState(3);
    std::string gid;
    // run() reports only the outcome, so commands whose result is needed are sent directly. The
    // handler casts to the type that was sent with it, which is why the cast holds.
    connection.send(std::unique_ptr<nemCommand>(create),
                    [&](nemCommand& done, tINT32 ok)
                    { gid = static_cast<nemCommandCreateGameState&>(done).getTypedResult().getGameId().getId(); });
    for (int i = 0; i < 1000 && gid.empty(); ++i)
    {
        connection.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ("g1", gid);

    EXPECT_EQ(1, run(connection, new nemCommandAddGamePlayer(nemGID(gid), user, 0)));
    // Nine characters and 25 dots. None of them needs encoding, so the board can be compared as it
    // stands in the logged target further down.
    const std::string board = "xy2100505" + std::string(25, '.');
    EXPECT_EQ(1, run(connection, new nemCommandMakeGameMove(nemGID(gid), " 812", board)));

    // This command and the next are sent without waiting in between, so two requests are pending
    // together. The loop after them runs until both handlers have been called.
    auto* list = new nemCommandGetGameList(user, 3);
    std::vector<nemGID> games;
    connection.send(std::unique_ptr<nemCommand>(list),
                    [&](nemCommand& done, tINT32 ok)
                    { games = static_cast<nemCommandGetGameList&>(done).getTypedResult().getGames(); });
    auto* state = new nemCommandGetGameState(nemGID(gid));
    std::string stored;
    connection.send(std::unique_ptr<nemCommand>(state),
                    [&](nemCommand& done, tINT32 ok)
                    { stored = static_cast<nemCommandGetGameState&>(done).getTypedResult().getState(); });
    for (int i = 0; i < 1000 && connection.getPendingCount() > 0; ++i)
    {
        connection.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // An assertion and not an expectation, because games[0] is read next.
    ASSERT_EQ(1u, games.size());
    EXPECT_EQ(gid, games[0].getId());
    EXPECT_EQ(board, stored);

    EXPECT_EQ(1, run(connection, new nemCommandDeleteGameState(nemGID(gid))));
    // The game is gone, so the service answers success false and the command fails in the ordinary
    // way.
    EXPECT_EQ(0, run(connection, new nemCommandGetGameState(nemGID(gid))));

    const std::vector<std::string> targets = server.targets();
    // Create, add, move, list, state, delete and the last state make seven requests. The first
    // three ran one after the other, so their places in the list are certain.
    ASSERT_EQ(7u, targets.size());
    EXPECT_EQ("/nemrest/createGameState?gtype=3&ss=ssid", targets[0]);
    EXPECT_EQ("/nemrest/addGamePlayer?gid=g1&uid=0123456789abcdef0123456789abcdef&idx=0&ss=ssid", targets[1]);
    EXPECT_EQ("/nemrest/makeGameMove?gid=g1&move=%20812&new=" + board + "&ss=ssid", targets[2]);
}

// Every row has status 200, so the failure must come from the body or from the connection breaking
// or stalling. The expected 0 also proves that the command completed, as run() would return -1 for
// one left hanging.
TEST_F(NemServiceTest, BadRepliesFailTheCommand)
{
    struct Case
    {
        const char* why;
        Reply reply;
    } cases[] = {
        {"garbage", {Reply::eAnswer, 200, "\x01\x02 not xml <<", 0}},
        {"success 0", {Reply::eAnswer, 200, "<nemResult success=\"0\"><state>x</state></nemResult>", 0}},
        {"no nemResult", {Reply::eAnswer, 200, "<reply><state>x</state></reply>", 0}},
        {"truncated", {Reply::eTruncate, 200, "<nemResult success=\"1\"><state>x</state></nemResult>", 0}},
        {"closed", {Reply::eCloseSilently, 200, "", 0}},
        {"too slow", {Reply::eDelay, 200, "<nemResult success=\"1\"><state>x</state></nemResult>", 6000}},
    };
    for (const Case& c : cases)
    {
        LoopbackHttpServer server([&](const std::string&) { return c.reply; });
        nemConnection connection(server.baseAddress(), "ssid");
        EXPECT_EQ(0, run(connection, new nemCommandGetGameState(nemGID("g1")))) << c.why;
    }
}

// execute() returns at once with the command done and failed when the transport needs later
// updates to finish. With such a transport use send() and update(), as run() does.
TEST_F(NemServiceTest, ExecuteDoesNotWaitForATransportThatWorksBetweenFrames)
{
    StandInService service;
    LoopbackHttpServer server([&](const std::string& target) { return service.handle(target); });
    nemConnection connection(server.baseAddress(), "ssid");
    nemCommandCreateGameState command(3);
    EXPECT_EQ(0, connection.execute(command));
    EXPECT_EQ(1, command.getResult()->isDone());
}
