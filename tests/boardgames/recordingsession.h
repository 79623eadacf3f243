// A session that notes every call a rules object makes of it.
#pragma once

#include "worlds/boardgames/gamesession.h"

#include <string>
#include <vector>

// The calls are kept as text in call order, so a test can compare the whole list. The entry is
// read during the call and must not be null.
class RecordingSession : public GameSession
{
public:
    void openGame(GameListEntry* entry) override { calls.push_back("open " + std::to_string(entry->slot)); }
    void createGame(GameListEntry* entry) override { calls.push_back("create " + std::to_string(entry->slot)); }
    void deleteGame(GameListEntry* entry) override { calls.push_back("delete " + std::to_string(entry->slot)); }
    // The brackets make an empty move visible, as "move []".
    void sendMove(const std::string& move) override { calls.push_back("move [" + move + "]"); }
    void deleteCurrentGame() override { calls.push_back("delete current"); }

    std::vector<std::string> calls;
};

