/*
 * Expands the world list into an array of rows and answers questions about it. createWorld looks
 * up the row, calls its maker and registers the result with both engines. A maker is a plain
 * function that runs the row's expression, so no world is constructed until its number is asked
 * for.
 */
#include "app/worldtable.h"

#include "core/gamecode/gameengine.h"
#include "core/helpers/tavlog.h"
#include "graphics/graphics.h"
#include "worlds/boardgames/gamereleaseheirloom.h"
#include "worlds/book/asteroids.h"
#include "worlds/other/clocksimulator.h"
#include "worlds/other/cubespindemo.h"
#include "worlds/other/ifsworld.h"
#include "worlds/other/mannequin.h"
#include "worlds/other/mapview.h"
#include "worlds/music/guitarstrummer.h"
#include "worlds/music/jovinterfaceworld.h"
#include "worlds/music/softsynth.h"
#include "worlds/other/mgesliderpuzzle.h"
#include "worlds/other/museumguide.h"
#include "worlds/other/toyworld.h"
#include "worlds/other/tubedriver.h"

#include <type_traits>

namespace
{
// Worlds that finish their set-up in init once made.
template <typename World> CGameObject* initialised(World* world)
{
    // Runs inside the maker, so init has finished before the engines are given the world.
    world->init();
    return world;
}

// A row whose make column is nullptr gets no maker, so "not built" can be
// told from "built" without calling anything.
#define TAV_WORLD(number, width, height, book, make, writer, name)                                                   \
    {number, width, height, book,                                                                                    \
     std::is_same<decltype(make), std::nullptr_t>::value ? nullptr : +[]() -> CGameObject* { return make; }, name},

// Not const, because tavReplaceWorldMaker changes rows in place. The macro drops the list's writer
// column, so the generator's functions need no declaration here.
tavWorldRow s_Worlds[] = {
#include "app/worldlist.h"
};
#undef TAV_WORLD
} // namespace

const tavWorldRow* tavFindWorld(tINT32 number)
{
    for (const tavWorldRow& row : s_Worlds)
    {
        if (row.number == number)
            return &row;
    }
    return nullptr;
}

bool tavIsWorldBuilt(const tavWorldRow& row)
{
    // Row 14 has no maker but counts as built through its book flag; row 13 has neither and does
    // not.
    return row.make || row.book;
}

std::string tavBuiltWorldNumbers()
{
    std::string numbers;
    for (const tavWorldRow& row : s_Worlds)
    {
        if (!tavIsWorldBuilt(row))
            continue;
        if (!numbers.empty())
            numbers += ", ";
        numbers += std::to_string(row.number);
    }
    return numbers;
}

void tavReplaceWorldMaker(tINT32 number, tavWorldMaker make)
{
    for (tavWorldRow& row : s_Worlds)
    {
        // A number without a row changes nothing.
        if (row.number == number)
            row.make = make;
    }
}

CGameObject* tavJoinWorldToEngines(CGameObject* world)
{
    CTAVGameEngine::get()->addScenarioObject(world);
    CTAVGraphicsEngine::get()->addScenarioObject(world);
    return world;
}

CGameObject* createWorld(tINT32 number)
{
    const tavWorldRow* row = tavFindWorld(number);
    // Number 13, the book's 14 and a number without a row all end here, so the caller must be
    // ready for null.
    if (!row || !row->make)
    {
        // The main loop runs on with the GUI only.
        TAV_LOG(eLogInfo, "No world is built for number %d", number);
        return nullptr;
    }
    return tavJoinWorldToEngines(row->make());
}
