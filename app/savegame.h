// Save games on the memory card: the options block and the current world's
// save data, one routine serving both writing and reading.
#pragma once

#include "core/tavlib/types.h"
#include "filesystem/file.h"

#include <string>

// The payload of a save game. The most recently made one is the current
// one; worlds without save data have none.
class CGameSaveData
{
public:
    CGameSaveData();
    virtual ~CGameSaveData();
    CGameSaveData(const CGameSaveData&) = delete;
    CGameSaveData& operator=(const CGameSaveData&) = delete;

    // Writes or reads everything after the leading byte; 1 on success.
    virtual tINT32 serialize(CTAVFile& file);

protected:
    tUINT32 m_uValue;
};

CGameSaveData* getCurrentSaveData();

// Each writes the value when the file is saving, reads into it when it is
// loading, and otherwise leaves it.
CTAVFile& serializeByte(CTAVFile& file, tUINT8* value);
CTAVFile& serializeUInt(CTAVFile& file, tUINT32* value);
CTAVFile& serializeFloat(CTAVFile& file, tFLOAT32* value);
CTAVFile& serializeInt(CTAVFile& file, tINT32* value);

CTAVFile& serializeGameOptions(CTAVFile& file);

// Opens the file, moves the leading byte and the current save data, closes
// it. 0 when it did not open or any transfer or the close failed.
tINT32 serializeSaveGame(CTAVFile& file);

void setGameName(const std::string& name);
// "card/<game name>_<slot>.gam".
void makeSaveFileName(std::string& out, tINT32 slot);

tINT32 saveSlotExists(tINT32 slot);
tINT32 deleteSaveSlot(tINT32 slot);
tINT32 saveGame(tINT32 slot);
// A failed load resets the options; a good one does not apply them.
tINT32 loadGame(tINT32 slot);
