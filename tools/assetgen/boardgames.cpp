#include "assetgen.h"

bool assetgenWriteBoardGames(const std::string& root)
{
    return true;
}
