// The picture book's scenarios: the chapter menu at the bottom of the stack,
// the pages pushed over it for a chapter, and one a game page pushed over
// either for its game.
#pragma once

#include "game/scenario.h"

class MicroGameBase;

class CBookMenuScenario : public CTAVGameScenario
{
public:
    tINT32 enter(tINT32 argument) override;
};

class CBookScenario : public CTAVGameScenario
{
public:
    tINT32 enter(tINT32 argument) override;
    // The pages' voices go with the scenario, so the pages go too, once
    // the world that could load them again is gone.
    tINT32 exit() override;
};

class CBookGameScenario : public CTAVGameScenario
{
public:
    explicit CBookGameScenario(tINT32 index) : m_iIndex(index) {}

    // Mounts the game page as "game" and starts the game of its index; the
    // scenario change that ends it deletes the game.
    tINT32 enter(tINT32 index) override;

    tINT32 getIndex() const { return m_iIndex; }
    MicroGameBase* getGame() const { return m_pGame; }

private:
    MicroGameBase* m_pGame = nullptr;
    tINT32 m_iIndex;
};

// The game of a game page by its place among the game pages: animal
// sorting, the jigsaw, the musical memory game, then colouring books.
MicroGameBase* makeBookGame(tINT32 index);
