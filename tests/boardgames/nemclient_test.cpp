/*
 * Runs nemConnection and its commands against a fake net manager, so no request leaves the
 * process. A test builds a command, registers a reply body under the exact address the connection
 * builds for it, and then executes or sends the command and reads its typed result. Because
 * replies are found by address, a command's arguments must be final before its reply is
 * registered. The remaining tests compare the built addresses, the text that reaches the log, and
 * the order in which queued commands complete.
 */
#include "core/tavlib/utils.h"
#include "core/xml/xmlparser.h"
#include "drivers/common/expat/expat.h"
#include "tests/support/fakenetmanager.h"
#include "tests/support/logcapture.h"
#include "worlds/boardgames/nemconnection.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Ends in a slash because the command name is joined straight onto it, as in kBase +
// "createGameState?gtype=3&ss=ssid".
const char kBase[] = "http://service.test/nemrest/";

class NemClientTest : public LogCaptureTest
{
protected:
    // The fake must exist before a test calls answer(), which fetches it through getFake(). It is
    // created anew for each test, as is the XML parser that reads the replies.
    void SetUp() override
    {
        LogCaptureTest::SetUp();
        CFakeNetManager::create();
        // The XML driver the platform set-up installs in the program.
        tavXMLExpatParser::create();
    }
    void TearDown() override
    {
        CXMLParser::destroy();
        NetManager::destroy();
        LogCaptureTest::TearDown();
    }

    // The address the connection builds for the command, answered by body.
    std::string answer(const nemCommand& command, const std::string& body)
    {
        // Asking the connection itself for the address keeps the registered key equal to the one
        // requested later, encoding and session string included. The callers here ignore the
        // returned address.
        std::string address;
        m_Connection.buildAddress(command, address);
        CFakeNetManager::getFake()->setReply(address, body);
        return address;
    }

    static std::string allLogged()
    {
        // Joins the captured lines into one text, so a single find() covers the whole log. A
        // searched phrase must lie within one line, since a newline follows each.
        std::string text;
        for (const std::string& line : captured())
            text += line + "\n";
        return text;
    }

    // Constructed with the fixture, before SetUp() has created the net manager, so building a
    // connection must not need one.
    nemConnection m_Connection{kBase, "ssid"};
};
} // namespace

// The expected text is the command name, its arguments in the order shown, then the session string
// as ss. Values are percent-encoded byte by byte: the two UTF-8 bytes C3 A9 become %C3%A9, while
// "~", "_", "." and "-" stay. The uid "u&gtype=9" must arrive as u%26gtype%3D9, or it would add a
// second gtype argument to the request.
TEST_F(NemClientTest, EveryCommandBuildsItsAddressWithEncodedArguments)
{
    const nemGID game("g 7");
    const nemUID user("0123abcd", "Ann", 0);
    struct Case
    {
        // Returns a new command that the caller owns; the loop below hands it to a unique_ptr at
        // once.
        std::function<nemCommand*()> make;
        const char* address;
    } cases[] = {
        {[&] { return new nemCommandDeleteGameState(game); }, "deleteGameState?gid=g%207&ss=ssid"},
        {[&] { return new nemCommandGetGameState(game); }, "getGameState?gid=g%207&ss=ssid"},
        {[&] { return new nemCommandGetGamePlayers(nemGID("42")); }, "getGamePlayers?gid=42&ss=ssid"},
        {[&] { return new nemCommandMakeGameMove(nemGID("g1"), " 812", "xy2000808.A-"); },
         "makeGameMove?gid=g1&move=%20812&new=xy2000808.A-&ss=ssid"},
        {[&] { return new nemCommandAddGamePlayer(nemGID("g1"), user, 1); },
         "addGamePlayer?gid=g1&uid=0123abcd&idx=1&ss=ssid"},
        {[&] { return new nemCommandCreateGameState(3); }, "createGameState?gtype=3&ss=ssid"},
        {[&] { return new nemCommandGetGameList(user, -3); }, "getGameList?uid=0123abcd&gtype=-3&ss=ssid"},
        {[&] { return new nemCommandGetGameList(nemUID("u&gtype=9", "", 0), 3); },
         "getGameList?uid=u%26gtype%3D9&gtype=3&ss=ssid"},
        {[&] { return new nemCommandGetGameState(nemGID("\xC3\xA9/?#~_.")); },
         "getGameState?gid=%C3%A9%2F%3F%23~_.&ss=ssid"},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<nemCommand> command(c.make());
        std::string address;
        m_Connection.buildAddress(*command, address);
        EXPECT_EQ(std::string(kBase) + c.address, address);
    }
    // buildQuery() alone gives no ss argument; that one is added by the connection in
    // buildAddress().
    std::string query;
    nemCommandGetGamePlayers(nemGID("42")).buildQuery(query);
    EXPECT_EQ("getGamePlayers?gid=42", query);
}

TEST_F(NemClientTest, SessionStringIsEncodedToo)
{
    nemConnection connection(kBase, "a b&c");
    std::string address;
    connection.buildAddress(nemCommandCreateGameState(10), address);
    EXPECT_EQ(std::string(kBase) + "createGameState?gtype=10&ss=a%20b%26c", address);
}

// The key is dropped whatever its case and whether its value is text or a number. "Fmtx" shows
// that the whole key is compared and not just its beginning.
TEST_F(NemClientTest, TheFmtKeyIsNeverSent)
{
    nemCommandCreateGameState command(3);
    command.addArgument("FMT", "xml");
    command.addArgument("fmt", 1);
    command.addArgument("Fmtx", "kept");
    std::string query;
    command.buildQuery(query);
    EXPECT_EQ("createGameState?gtype=3&Fmtx=kept", query);
}

TEST_F(NemClientTest, ReplyParsersReadTheirFields)
{
    nemCommandGetGameList list(nemUID("u1", "", 0), 3);
    answer(list, "<nemResult success=\"true\"><game id=\"g1\"/><other id=\"x\"/><GAME id=\"g2\"/>"
                 "<game id=\"g3\"/></nemResult>");
    EXPECT_EQ(1, m_Connection.execute(list));
    // Of the four children three count: element names match without regard to case, so GAME is
    // read, and the unknown "other" is skipped without failing the reply.
    ASSERT_EQ(3u, list.getTypedResult().getGames().size());
    EXPECT_EQ("g1", list.getTypedResult().getGames()[0].getId());
    EXPECT_EQ("g2", list.getTypedResult().getGames()[1].getId());
    EXPECT_EQ("g3", list.getTypedResult().getGames()[2].getId());

    nemCommandCreateGameState create(3);
    // With two games in the reply the first one wins, so the result is g7. The id is in the
    // attribute gid here, while the game list above uses id.
    answer(create, "<nemResult success=\"true\"><game gid=\"g7\"/><game gid=\"g8\"/></nemResult>");
    EXPECT_EQ(1, m_Connection.execute(create));
    EXPECT_EQ("g7", create.getTypedResult().getGameId().getId());

    // A missing game element does not fail this command; its id just reads "Unknown". A caller
    // that needs the id has to check for that, since execute() still returns 1.
    nemCommandCreateGameState createBare(4);
    answer(createBare, "<nemResult success=\"1\"/>");
    EXPECT_EQ(1, m_Connection.execute(createBare));
    EXPECT_EQ("Unknown", createBare.getTypedResult().getGameId().getId());

    // The command asks for index 0 and the reply says 1, which proves that the result is taken
    // from the reply and not from the argument.
    nemCommandAddGamePlayer add(nemGID("g7"), nemUID("u1", "", 0), 0);
    answer(add, "<nemResult success=\"true\"><player idx=\"1\"/></nemResult>");
    EXPECT_EQ(1, m_Connection.execute(add));
    EXPECT_EQ(1, add.getTypedResult().getIndex());

    nemCommandGetGamePlayers players(nemGID("g7"));
    // Covers "on" as a success value, a capitalised element name, and a player without a name,
    // whose name then reads as empty.
    answer(players, "<nemResult success=\"on\"><player id=\"u1\" index=\"0\"><name>Ann</name></player>"
                    "<Player id=\"u2\" index=\"1\"/></nemResult>");
    EXPECT_EQ(1, m_Connection.execute(players));
    const std::vector<nemUID>& read = players.getTypedResult().getPlayers();
    ASSERT_EQ(2u, read.size());
    EXPECT_EQ("u1", read[0].getId());
    EXPECT_EQ("Ann", read[0].getName());
    EXPECT_EQ(0, read[0].getIndex());
    EXPECT_EQ("u2", read[1].getId());
    EXPECT_EQ("", read[1].getName());
    EXPECT_EQ(1, read[1].getIndex());

    nemCommandMakeGameMove move(nemGID("g7"), " 812", "xy2100505");
    answer(move, "<nemResult success=\"true\"><state>xy2100505</state></nemResult>");
    EXPECT_EQ(1, m_Connection.execute(move));
    EXPECT_EQ("xy2100505", move.getTypedResult().getState());

    nemCommandDeleteGameState remove(nemGID("g7"));
    answer(remove, "<nemResult success=\"true\"/>");
    EXPECT_EQ(1, m_Connection.execute(remove));
}

// Whatever goes wrong, the command must end as done, so that nobody waits for it, with success 0
// and an empty state. Several rows carry a state of "x" beside a failed or missing success value,
// and that state must not show through.
TEST_F(NemClientTest, FailedRepliesLeaveTheCommandDoneButUnsuccessful)
{
    struct Case
    {
        const char* body; // null: no reply at all
        const char* why;
    } cases[] = {
        {nullptr, "no reply"},
        {"", "empty reply"},
        {"not xml at all", "not XML"},
        {"<nemResult success=\"true\"><state>xy", "truncated"},
        {"<html><body>500</body></html>", "no nemResult"},
        {"<other><nemResult success=\"true\"><state>x</state></nemResult></other>", "nemResult not on top"},
        {"<nemResult success=\"0\"><state>x</state></nemResult>", "success 0"},
        {"<nemResult success=\"false\"><state>x</state></nemResult>", "success false"},
        {"<nemResult><state>x</state></nemResult>", "success missing"},
        {"<nemResult success=\"true\"/>", "true but no state"},
    };
    for (const Case& c : cases)
    {
        nemCommandGetGameState command(nemGID("g1"));
        // Every row builds the same address, so the null row stands first, before a reply has been
        // set for it. An empty string is a different case: a reply that arrives with nothing in
        // it.
        if (c.body)
            answer(command, c.body);
        EXPECT_EQ(0, m_Connection.execute(command)) << c.why;
        EXPECT_EQ(1, command.getResult()->isDone()) << c.why;
        EXPECT_EQ(0, command.getResult()->isSuccess()) << c.why;
        EXPECT_EQ("", command.getTypedResult().getState()) << c.why;
    }
}

// deleteGameState needs no child element in its reply, so the outcome depends on the success
// attribute alone. The same values go through tavStrToBool() to hold both readings together.
TEST_F(NemClientTest, SuccessValuesFollowTheTruthTable)
{
    struct Case
    {
        const char* value;
        tINT32 success;
    } cases[] = {{"yes", 1}, {"TRUE", 1}, {"On", 1}, {"1", 1}, {"0", 0}, {"false", 0}, {"no", 0}, {"", 0}};
    for (const Case& c : cases)
    {
        nemCommandDeleteGameState command(nemGID("g1"));
        answer(command, std::string("<nemResult success=\"") + c.value + "\"/>");
        EXPECT_EQ(c.success, m_Connection.execute(command)) << c.value;
        EXPECT_EQ(c.success, tavStrToBool(c.value)) << c.value;
    }
}

TEST_F(NemClientTest, TheLogNeverShowsUserIdsOrTheSessionString)
{
    nemConnection connection(kBase, "secret-session");
    nemCommandGetGamePlayers players(nemGID("g1"));
    std::string address;
    connection.buildAddress(players, address);
    // The second player uses single quotes and spaces around the equals sign, so that the masking
    // is tried on both ways of writing an attribute.
    CFakeNetManager::getFake()->setReply(
        address, "<nemResult success=\"true\"><player id=\"feedc0de\" index=\"0\"><name>Ann</name></player>"
                 "<player index='1' id = 'beefcafe'/></nemResult>");
    // No reply is registered for this command and its outcome is not checked; it runs only so that
    // an address with a uid gets logged.
    nemCommandAddGamePlayer add(nemGID("g1"), nemUID("feedc0de", "", 0), 0);
    EXPECT_EQ(1, connection.execute(players));
    connection.execute(add);

    const std::string log = allLogged();
    EXPECT_EQ(std::string::npos, log.find("feedc0de")) << log;
    EXPECT_EQ(std::string::npos, log.find("beefcafe")) << log;
    EXPECT_EQ(std::string::npos, log.find("secret-session")) << log;
    // The values of uid and ss are emptied but their keys stay, as do gid and idx, so the log
    // still tells which request was made.
    EXPECT_NE(std::string::npos, log.find("addGamePlayer?gid=g1&uid=&idx=0&ss=")) << log;
    EXPECT_NE(std::string::npos, log.find("<player id=\"*\" index=\"0\"><name>Ann</name>")) << log;
    // The players were still read with their ids.
    EXPECT_EQ("feedc0de", players.getTypedResult().getPlayers()[0].getId());
    EXPECT_EQ("beefcafe", players.getTypedResult().getPlayers()[1].getId());
}

// Only the value of an attribute named exactly id becomes "*", within its own kind of quote; gid,
// uid and idx are kept. If the quote never closes, the rest of the text is dropped, so "never
// closed" leaves just the star. An id at the very start of the text or without quotes is left as
// it stands.
TEST_F(NemClientTest, RedactionKeepsOtherAttributesAndEndsOnAnOpenQuote)
{
    struct Case
    {
        const char* reply;
        const char* logged;
    } cases[] = {
        {"<game gid=\"g1\" id=\"x\"/>", "<game gid=\"g1\" id=\"*\"/>"},
        {"<p uid=\"u\" idx=\"2\" id='y'>", "<p uid=\"u\" idx=\"2\" id='*'>"},
        {"<p id=\"never closed", "<p id=\"*"},
        {"id=\"at start\"", "id=\"at start\""},
        {"<p id=noquote>", "<p id=noquote>"},
    };
    for (const Case& c : cases)
    {
        std::string out;
        nemRedactIds(c.reply, out);
        EXPECT_EQ(c.logged, out) << c.reply;
    }
}

TEST_F(NemClientTest, SentCommandsCompleteInTheNextUpdate)
{
    std::unique_ptr<nemCommand> create(new nemCommandCreateGameState(3));
    // The reply has to be set before the send, because the pointer is moved away there and create
    // is empty afterwards.
    answer(*create, "<nemResult success=\"true\"><game gid=\"g9\"/></nemResult>");
    std::vector<std::string> seen;
    m_Connection.send(std::move(create),
                      [&](nemCommand& command, tINT32 succeeded)
                      {
                          seen.push_back(command.getName() + (succeeded ? " ok" : " failed"));
                          // A handler may send the next command of a flow.
                          m_Connection.send(std::unique_ptr<nemCommand>(new nemCommandGetGameState(nemGID("g9"))),
                                            [&](nemCommand& next, tINT32 ok)
                                            { seen.push_back(next.getName() + (ok ? " ok" : " failed")); });
                      });
    // send() only queues: the command is pending and its handler has not run until update() is
    // called.
    EXPECT_EQ(1u, m_Connection.getPendingCount());
    EXPECT_TRUE(seen.empty());
    m_Connection.update();
    EXPECT_EQ((std::vector<std::string>{"createGameState ok"}), seen);
    // The command sent from inside the handler waited for this second update instead of completing
    // within the first. It fails because no reply was set for getGameState.
    m_Connection.update();
    EXPECT_EQ((std::vector<std::string>{"createGameState ok", "getGameState failed"}), seen);
    EXPECT_EQ(0u, m_Connection.getPendingCount());
}
