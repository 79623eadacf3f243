// The worlds by number, from the one table in app/worldlist.h: each world's
// screen size, how it is made, and whether it is the picture book.
#pragma once

#include "core/tavlib/types.h"

#include <string>

class CGameObject;

typedef CGameObject* (*tavWorldMaker)();

struct tavWorldRow
{
    tINT32 number;
    tINT32 width;
    tINT32 height;
    bool book;
    // Null where no world is built for the number yet, and for the book.
    tavWorldMaker make;
    // Null for a number that has no world by design.
    const char* name;
};

// Whether the row's world is built: it has a maker, or it is the book, which
// its own scenarios make once it is started.
bool tavIsWorldBuilt(const tavWorldRow& row);
// The row of the number, or null when the table has none.
const tavWorldRow* tavFindWorld(tINT32 number);
// "0, 14, 16": the numbers of the worlds built, for messages.
std::string tavBuiltWorldNumbers();
// A staged program (a test, a benchmark) plays its own variant of a world:
// it replaces the row's maker before the world is entered.
void tavReplaceWorldMaker(tINT32 number, tavWorldMaker make);

// Makes the world of the number and joins it to the game and the graphics
// engines, which update and draw it every frame; null when the number makes
// no world.
CGameObject* createWorld(tINT32 number);
// Joins a world made elsewhere (the picture book's) to the engines.
CGameObject* tavJoinWorldToEngines(CGameObject* world);
