/*
 * Checks the two saved forms of a board game: the board string and the binary record that contains
 * it. A board string is "xy", one character each for player count, current player and state, two
 * digits each for width and height, one character per cell, and then any text the game adds.
 * Loading goes from the string to state XML and from there to pieces, and getBoardString() writes
 * the pieces back, so most tests compare both ends of that path. The record tests write and read
 * through a file that lies over a memory buffer, which lets them compare single bytes.
 */
#include "core/xml/xmlnode.h"
#include "drivers/wintel32/filesystem/win32filesystem.h"
#include "filesystem/baseio.h"
#include "filesystem/filesys.h"
#include "tests/support/logcapture.h"
#include "tests/boardgames/gridlogic.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Puts a node on one line, its name first and then key=value pairs in stored order. Comparing such
// lines checks names, values and order at once.
std::string attributes(const CXMLNode& node)
{
    std::string text = node.getName();
    for (const tavXMLAttribute& attribute : node.getAttributes())
        text += " " + attribute.first + "=" + attribute.second;
    return text;
}

class BoardStringTest : public LogCaptureTest
{
protected:
    // Both the "Warn" mark and the text must be on the same line, so a warning about something
    // else does not count.
    bool loggedWarning(const std::string& part) const
    {
        for (const std::string& line : captured())
            if (line.find("Warn") != std::string::npos && line.find(part) != std::string::npos)
                return true;
        return false;
    }
};
} // namespace

TEST_F(BoardStringTest, TheChessStartReadsAndWritesBack)
{
    // The last argument is the game's own text, which is written after the cells.
    GridLogic chess(nullptr, 8, 8, ~0u, "------");
    chess.setUpTwoPlayers();
    ASSERT_EQ(1, chess.loadInitialBoard());
    EXPECT_EQ(0u, chess.getCurrentPlayer());
    EXPECT_EQ(0u, chess.getState());
    EXPECT_EQ(32u, chess.getPieceCount());
    std::string text;
    chess.getBoardString(text);
    EXPECT_EQ("xy2000808" "57931975BBBBBBBB" + std::string(32, '.') + "AAAAAAAA46820864" "------", text);
    // The size is 9 characters of header, 64 cells and 6 characters of added text.
    EXPECT_EQ(79u, text.size());

    CXMLDocument document;
    // The return value points at what follows the cells. For a board without added text that is an
    // empty string, and null is kept for rejected input.
    EXPECT_STREQ("------", chess.boardStringToStateXML(document, CHESS_START));
}

TEST_F(BoardStringTest, TextsBecomeStateXmlAndBack)
{
    // In "xy2100505" the count is 2, the player 1, the state 0 and the size 05 by 05. Cells use
    // digits and then capitals, so A is type 10 and B type 11. The owner is the lowest bit of the
    // type: 10 belongs to player 0, 11 to player 1.
    struct Case
    {
        tUINT32 width, height;
        std::string text;
        std::vector<std::string> xml; // playstate, then each piece
        std::string written;          // empty: the text itself
    } cases[] = {
        {5, 5, "xy2100505" + std::string(25, '.'), {"playstate count=2 player=1 state=0 width=5 height=5"}, ""},
        {5, 5, "xy21005" "05A" + std::string(23, '.') + "B",
         {"playstate count=2 player=1 state=0 width=5 height=5", "piece position=0 type=10 owner=0",
          "piece position=24 type=11 owner=1"},
         ""},
        {12, 2, "xy2011202" + std::string(23, '.') + "3",
         {"playstate count=2 player=0 state=1 width=12 height=2", "piece position=23 type=3 owner=1"}, ""},
        // A letter for the current player or the state reads back as 0.
        {2, 2, "xy2BC0202" "1...", {"playstate count=2 player=B state=C width=2 height=2",
                                     "piece position=0 type=1 owner=1"}, "xy2000202" "1..."},
    };
    for (const Case& c : cases)
    {
        GridLogic board(nullptr, c.width, c.height);
        board.setUpTwoPlayers();
        CXMLDocument document;
        ASSERT_NE(nullptr, board.boardStringToStateXML(document, c.text.c_str())) << c.text;
        const CXMLNode* root = document.getRoot();
        ASSERT_EQ(2u, root->getChildCount()) << c.text;
        // The play state goes first and the pieces follow in cell order, which is the layout of
        // the expected lists.
        std::vector<std::string> xml{attributes(*root->findChild("playstate"))};
        const CXMLNode* pieces = root->findChild("board");
        for (tUINT32 i = 0; i < pieces->getChildCount(); ++i)
            xml.push_back(attributes(*pieces->getChild(i)));
        EXPECT_EQ(c.xml, xml) << c.text;

        // The same text is now loaded into the board itself and written again, which covers the
        // way back.
        ASSERT_EQ(1, board.loadBoardString(c.text)) << c.text;
        std::string written;
        board.getBoardString(written);
        EXPECT_EQ(c.written.empty() ? c.text : c.written, written) << c.text;
    }
}

TEST_F(BoardStringTest, StateAndPlayerAtTenOrMoreAreWrittenAsLetters)
{
    GridLogic board(nullptr, 2, 1);
    board.setUpTwoPlayers();
    // The header has one character per value, so 10 becomes A and 11 becomes B.
    board.setCurrentPlayer(10);
    board.setState(11);
    std::string text;
    board.getBoardString(text);
    EXPECT_EQ("xy2AB0201..", text);
}

TEST_F(BoardStringTest, TheLaterOfTwoPiecesOnACellIsShown)
{
    GridLogic board(nullptr, 3, 1);
    // Both pieces stay on cell 1, yet the string has room for one character there, and the 7
    // placed last is written. The piece taken off again leaves its cell as a dot.
    board.place(1, 4);
    board.place(1, 7);
    bgPiece* off = board.place(2, 9);
    board.removePiece(off);
    std::string text;
    board.getBoardString(text);
    EXPECT_EQ("xy0000301.7.", text);
}

TEST_F(BoardStringTest, ForeignTextsAreRejectedWithoutTouchingTheBoard)
{
    // Eighteen characters: 9 of header and 3 * 3 cells. Removing one leaves 17, which is too short
    // for the size in the header.
    const std::string good = "xy2100303" "1........";
    struct Case
    {
        // Letters count only as capitals, so "a" is refused just like "#". In the last case the
        // text is measured up to its first zero character, 9 + 4 = 13, although the string object
        // holds 18.
        std::string text;
        const char* message;
    } cases[] = {
        {"", "Board string rejected: 0 characters"},
        {"xy21", "Board string rejected: 4 characters"},
        {good.substr(0, good.size() - 1), "Board string rejected: 17 characters"},
        {"xy2100303" "1...#....", "Board string rejected: cell 4"},
        {"xy2100303" "1...a....", "Board string rejected: cell 4"},
        {std::string("xy2100303" "1...") + '\0' + "....", "Board string rejected: 13 characters"},
    };
    for (const Case& c : cases)
    {
        captured().clear();
        GridLogic board(nullptr, 3, 3);
        board.setUpTwoPlayers();
        // Two pieces are put on the board first, so that a rejected text which had already cleared
        // or changed it would be noticed.
        ASSERT_EQ(1, board.loadBoardString("xy2000303" "2.......3"));
        EXPECT_EQ(0, board.loadBoardString(c.text)) << c.text;
        EXPECT_EQ(2u, board.getPieceCount()) << c.text;
        EXPECT_TRUE(loggedWarning(c.message)) << c.text;
        EXPECT_EQ(nullptr, board.boardStringToNewStateXML(c.text.c_str())) << c.text;
    }
}

TEST_F(BoardStringTest, PiecesBeyondTheAreasAreRejectedOneByOne)
{
    // Six cells, but areas for the first four only.
    GridLogic board(nullptr, 3, 2, 4);
    // The text has pieces on cells 0, 4 and 5. The load still succeeds: a piece without an area is
    // dropped with a warning and the rest is kept.
    ASSERT_EQ(1, board.loadBoardString("xy2000302" "1...23"));
    ASSERT_EQ(1u, board.getPieceCount());
    EXPECT_EQ(0u, board.getPiece(0)->cell);
    EXPECT_TRUE(loggedWarning("State rejected a piece at position 4"));
    EXPECT_TRUE(loggedWarning("State rejected a piece at position 5"));

    // A hand-made state: defaults, a piece off the board, positions outside.
    CXMLDocument document;
    CXMLNode* pieces = document.getRoot()->addChild(new CXMLNode("board"));
    CXMLNode* plain = pieces->addChild(new CXMLNode("piece"));
    // Only the position is given, so type, owner and privacy come from the defaults checked at the
    // end: 0, 1 and 0.
    plain->setAttribute("position", 3);
    CXMLNode* off = pieces->addChild(new CXMLNode("piece"));
    off->setAttribute("position", 2);
    off->setAttribute("onboard", 0);
    pieces->addChild(new CXMLNode("piece"))->setAttribute("position", -1);
    pieces->addChild(new CXMLNode("piece"))->setAttribute("position", 99999);
    // The document has no play state. Setting player 1 first shows that reading resets the current
    // player to 0 and does not keep the old one.
    board.setCurrentPlayer(1);
    EXPECT_EQ(1, board.readStateXML(document));
    EXPECT_EQ(0u, board.getCurrentPlayer());
    // The piece loaded earlier is gone, and of the four in the document only the plain one is
    // left.
    ASSERT_EQ(1u, board.getPieceCount());
    const bgPiece* piece = board.getPiece(0);
    EXPECT_EQ(3u, piece->cell);
    EXPECT_EQ(0u, piece->type);
    EXPECT_EQ(1u, piece->owner);
    EXPECT_EQ(0u, piece->isPrivate);
}

namespace
{
// A RAM file mounted at "/ram" over a buffer.
class SavedRecordTest : public BoardStringTest
{
protected:
    void SetUp() override
    {
        BoardStringTest::SetUp();
        CTAVDriverWintel32Filesystem::create();
    }
    void TearDown() override
    {
        // The file system goes while the buffers still exist, since they are freed later with the
        // fixture. The mounted devices point into that memory.
        CTAVFileSystem::destroy();
        BoardStringTest::TearDown();
    }
    // The buffer of the new file at path.
    std::vector<char>& mountRam(const std::string& path, const std::string& bytes)
    {
        m_Buffers.emplace_back(bytes.begin(), bytes.end());
        // The device takes its memory address and its size as decimal text, and then works
        // directly on the buffer.
        const std::string address = std::to_string(reinterpret_cast<tUINTPTR>(m_Buffers.back().data()));
        CTAVFileSystem* fs = CTAVFileSystem::get();
        EXPECT_TRUE(fs->mount(fs->createDevice(address, "", std::to_string(bytes.size()), "ramfile"), path, false));
        return m_Buffers.back();
    }

    // A list keeps its elements in place, so the references returned by mountRam() survive further
    // mounts.
    std::list<std::vector<char>> m_Buffers;
};

void appendInt(std::string& bytes, tINT32 value)
{
    // Lowest byte first: 2 becomes 02 00 00 00. The unsigned cast makes a negative value come out
    // as its bit pattern, so -1 gives four FF bytes.
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((static_cast<tUINT32>(value) >> (8 * i)) & 0xFF);
}

void appendString(std::string& bytes, const std::string& text)
{
    // The stored length includes the closing zero, so "Ann" is written as 4 followed by four
    // bytes.
    appendInt(bytes, static_cast<tINT32>(text.size() + 1));
    bytes += text;
    bytes += '\0';
}
} // namespace

TEST_F(SavedRecordTest, TheRecordOfAChessStartHasItsExactBytesAndReadsBack)
{
    const std::vector<char>& saved = mountRam("/ram", std::string(256, '\0'));
    GridLogic chess(nullptr, 8, 8, ~0u, "------");
    chess.setUpTwoPlayers();
    chess.loadInitialBoard();
    {
        // The block ends the life of the writer before the buffer is compared and the file is
        // opened again.
        CTAVFile out("/ram", "rw");
        ASSERT_TRUE(out.open());
        EXPECT_EQ(1, chess.serialize(out));
        // The player count takes 4 bytes. Each player takes 4 for the index, 4 + 9 for the name
        // and 4 for the level, so 42 for both. The board string takes 4 + 79 + 1 = 84, and the sum
        // is 130.
        EXPECT_EQ(130u, out.tell());
    }
    std::string expected;
    appendInt(expected, 2);
    appendInt(expected, 0);
    appendString(expected, "Human #1");
    appendInt(expected, 0);
    appendInt(expected, 1);
    appendString(expected, "Human #2");
    appendInt(expected, 0);
    std::string board;
    chess.getBoardString(board);
    appendString(expected, board);
    // The length is passed explicitly because the record is full of zero bytes that would end a C
    // string.
    EXPECT_EQ(expected, std::string(saved.data(), 130));

    GridLogic loaded(nullptr, 8, 8, ~0u, "------");
    // A leftover player shows that loading replaces the list and does not add to it.
    loaded.addPlayer(new GamePlayerRecord{5, "stale", 3});
    CTAVFile in("/ram", "r");
    ASSERT_TRUE(in.open());
    EXPECT_EQ(1, loaded.serialize(in));
    ASSERT_EQ(2u, loaded.getPlayerCount());
    EXPECT_EQ(0, loaded.getPlayer(0)->index);
    EXPECT_EQ("Human #1", loaded.getPlayer(0)->name);
    EXPECT_EQ(1, loaded.getPlayer(1)->index);
    EXPECT_EQ("Human #2", loaded.getPlayer(1)->name);
    EXPECT_EQ(0, loaded.getPlayer(1)->level);
    std::string again;
    loaded.getBoardString(again);
    EXPECT_EQ(board, again);
}

TEST_F(SavedRecordTest, DamagedRecordsFailTheLoad)
{
    struct Case
    {
        tINT32 players;
        const char* why;
    } cases[] = {{-1, "negative count"}, {17, "too many players"}, {0x7FFFFFFF, "huge count"}};
    int file = 0;
    for (const Case& c : cases)
    {
        std::string bytes;
        appendInt(bytes, c.players);
        // Zero bytes follow the count, so the file does not end right behind it and the count
        // itself is what gets refused.
        bytes.resize(64, '\0');
        const std::string path = "/ram" + std::to_string(file++);
        mountRam(path, bytes);
        GridLogic board(nullptr, 8, 8);
        board.setUpTwoPlayers();
        CTAVFile in(path, "r");
        ASSERT_TRUE(in.open());
        EXPECT_EQ(0, board.serialize(in)) << c.why;
        // A bad count is noticed before the old list is dropped, so both players are still there.
        EXPECT_EQ(2u, board.getPlayerCount()) << c.why;
    }

    // One player, then the file ends: no board string, the load fails.
    std::string shortRecord;
    appendInt(shortRecord, 1);
    appendInt(shortRecord, 0);
    appendString(shortRecord, "Ann");
    appendInt(shortRecord, 0);
    mountRam("/short", shortRecord);
    GridLogic board(nullptr, 8, 8);
    CTAVFile in("/short", "r");
    ASSERT_TRUE(in.open());
    EXPECT_EQ(0, board.serialize(in));
    // Here the player had already been read when the load failed, and he stays in the list. A
    // caller has to go by the return value, not by the player count.
    EXPECT_EQ(1u, board.getPlayerCount());
}
