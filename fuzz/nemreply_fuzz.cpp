// Replies of the game-state service: the same bytes answer every command,
// whose result readers then take what they find.
#include "core/xml/xmlparser.h"
#include "drivers/common/expat/expat.h"
#include "fuzzsupport.h"
#include "tests/support/fakenetmanager.h"
#include "worlds/boardgames/nemconnection.h"

#include <memory>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavFuzzInit();
    // Made once for the whole process, unlike the net manager, which each input makes and
    // destroys.
    tavXMLExpatParser::create();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const tUINT8* data, size_t size)
{
    // Built with its size, so zero bytes inside the reply are kept.
    const std::string reply(reinterpret_cast<const char*>(data), size);
    // A fresh fake each time: it keeps every request it served.
    CFakeNetManager::create();
    nemConnection connection("http://service.test/nemrest/", "ssid");
    const nemGID game("g1");
    const nemUID user("u1", "", 0);
    std::unique_ptr<nemCommand> commands[] = {
        std::unique_ptr<nemCommand>(new nemCommandDeleteGameState(game)),
        std::unique_ptr<nemCommand>(new nemCommandGetGameState(game)),
        std::unique_ptr<nemCommand>(new nemCommandGetGamePlayers(game)),
        std::unique_ptr<nemCommand>(new nemCommandMakeGameMove(game, " 812", "xy")),
        std::unique_ptr<nemCommand>(new nemCommandAddGamePlayer(game, user, 0)),
        std::unique_ptr<nemCommand>(new nemCommandCreateGameState(3)),
        std::unique_ptr<nemCommand>(new nemCommandGetGameList(user, 3)),
    };
    for (std::unique_ptr<nemCommand>& command : commands)
    {
        std::string address;
        // The fake files replies by address, so the connection builds the command's own address
        // first, and the reply is set before execute sends the request.
        connection.buildAddress(*command, address);
        CFakeNetManager::getFake()->setReply(address, reply);
        connection.execute(*command);
    }
    std::string logged;
    // The redaction runs on the raw reply, whether or not any command could read it; its result is
    // dropped, as only the run matters.
    nemRedactIds(reply, logged);
    // Pairs with the create above, so the requests kept for one input do not pile up over the
    // next.
    NetManager::destroy();
    return 0;
}
