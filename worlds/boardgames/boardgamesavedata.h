// The board games' save game: the options block and the own word, then the
// saved game record of the current menu's rules object.
#pragma once

#include "app/savegame.h"

class CGeneralPurposeGameSaveData : public CGameSaveData
{
public:
    tINT32 serialize(CTAVFile& file) override;
};
