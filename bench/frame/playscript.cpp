#include "bench/frame/playscript.h"

#include <map>

namespace tavBench
{
namespace
{
// Made on first use: the players add themselves from their own static
// initialisers, in no set order.
std::map<int, PlayScript>& players()
{
    static std::map<int, PlayScript> s_Players;
    return s_Players;
}
} // namespace

bool addPlayScript(int world, PlayScript script)
{
    return players().emplace(world, script).second;
}

PlayScript playScriptFor(int world)
{
    const auto found = players().find(world);
    return found == players().end() ? nullptr : found->second;
}
} // namespace tavBench
