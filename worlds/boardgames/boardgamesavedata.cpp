#include "worlds/boardgames/boardgamesavedata.h"

#include "worlds/boardgames/bglogicbase.h"
#include "worlds/boardgames/boardgamesession.h"
#include "worlds/boardgames/standalonegamemenu.h"

tINT32 CGeneralPurposeGameSaveData::serialize(CTAVFile& file)
{
    CGameSaveData::serialize(file);
    CStandaloneGameMenu* menu = CStandaloneGameMenu::getCurrent();
    bgLogicHandlerBase* logic = menu ? menu->getSession().getLogic() : nullptr;
    // A game that does not read back must not count as loaded.
    return logic ? logic->serialize(file) : 1;
}
