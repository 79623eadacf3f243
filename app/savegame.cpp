/*
 * Moves a save game between memory and the card. saveGame and loadGame build the slot's file name,
 * open a file whose mode sets the direction, and hand it to serializeSaveGame, which runs one
 * sequence of field calls for both writing and reading. The payload comes from whichever save data
 * object registered itself last, and error reports during the transfer are gathered by a handler
 * attached for that call only.
 */
#include "app/savegame.h"

#include "app/gameoptions.h"
#include "core/tavlib/utils.h"
#include "filesystem/baseio.h"

namespace
{
CGameSaveData* s_pCurrentSaveData = nullptr;
std::string s_GameName;

// Notes whether any file-system error was reported while it was attached.
class MemCardErrorHandler : public tavFilesystemFileGenericErrorCallbackHandler
{
public:
    // The flag only ever falls: one error anywhere fails the whole transfer, whatever succeeds
    // after it.
    tINT32 onGenericError(CTAVFile* file) override
    {
        m_bSuccess = 0;
        return 1;
    }

    tINT32 m_bSuccess = 1;
};

template <typename T>
CTAVFile& serializeValue(CTAVFile& file, T* value, CTAVFile& (*write)(CTAVFile&, const T&),
                         CTAVFile& (*read)(CTAVFile&, T&))
{
    // The direction is taken from the file, so callers list their fields once and the written and
    // read orders cannot drift apart.
    if (file.isSaving())
        return write(file, *value);
    if (file.isLoading())
        return read(file, *value);
    return file;
}
}

CGameSaveData::CGameSaveData() : m_uValue(1)
{
    s_pCurrentSaveData = this;
}

CGameSaveData::~CGameSaveData()
{
    // Deleting an older object leaves a newer one current. Deleting the current one leaves none,
    // even if an older one still lives.
    if (s_pCurrentSaveData == this)
        s_pCurrentSaveData = nullptr;
}

tINT32 CGameSaveData::serialize(CTAVFile& file)
{
    // Options come first, then the object's own value; this order is part of the file format.
    serializeGameOptions(file);
    serializeUInt(file, &m_uValue);
    return 1;
}

CGameSaveData* getCurrentSaveData()
{
    return s_pCurrentSaveData;
}

CTAVFile& serializeByte(CTAVFile& file, tUINT8* value)
{
    return serializeValue(file, value, tavFileWriteByte, tavFileReadByte);
}

CTAVFile& serializeUInt(CTAVFile& file, tUINT32* value)
{
    return serializeValue(file, value, tavFileWriteUInt32, tavFileReadUInt32);
}

CTAVFile& serializeFloat(CTAVFile& file, tFLOAT32* value)
{
    return serializeValue(file, value, tavFileWriteFloat, tavFileReadFloat);
}

CTAVFile& serializeInt(CTAVFile& file, tINT32* value)
{
    return serializeValue(file, value, tavFileWriteInt32, tavFileReadInt32);
}

CTAVFile& serializeGameOptions(CTAVFile& file)
{
    // The sequence of calls is the layout of the block. Reordering, adding or removing one makes
    // existing saves read into the wrong fields.
    GameOptions& options = g_GameOptions;
    // The block opens with a zero byte that loading skips.
    tUINT8 opening = 0;
    serializeByte(file, &opening);
    serializeUInt(file, &options.m_uSaveWord);
    serializeUInt(file, &options.m_uEffectsEnabled);
    serializeUInt(file, &options.m_uMusicEnabled);
    serializeFloat(file, &options.m_fEffectsVolume);
    serializeFloat(file, &options.m_fMusicVolume);
    serializeFloat(file, &options.m_fGroup2Volume);
    serializeUInt(file, &options.m_uGroup2Enabled);
    serializeUInt(file, &options.m_uGroup3Enabled);
    serializeFloat(file, &options.m_fGroup3Volume);
    return file;
}

tINT32 serializeSaveGame(CTAVFile& file)
{
    MemCardErrorHandler handler;
    // Attached before the open, so that errors reported while opening count too.
    file.setCallbackHandler(&handler);
    tINT32 success = 0;
    if (file.open() && handler.m_bSuccess)
    {
        tUINT8 leading = 0;
        serializeByte(file, &leading);
        if (CGameSaveData* pSaveData = getCurrentSaveData())
            pSaveData->serialize(file);
        // Asked while the file is still open; the check that needs it runs after the close.
        bool loading = file.isLoading();
        file.close();
        // Read after the close, so that an error reported by closing also fails the save.
        success = handler.m_bSuccess;
        // The game always writes a zero first.
        if (loading && leading != 0)
        {
            TAV_LOG(eLogWarn, "Save game %s is damaged: it starts with %u, not 0", file.getPath().c_str(), leading);
            success = 0;
        }
    }
    // The file may outlive this call; it must not keep pointing at the handler.
    if (file.isOpen())
        file.close();
    file.setCallbackHandler(nullptr);
    return success;
}

void setGameName(const std::string& name)
{
    s_GameName = name;
}

void makeSaveFileName(std::string& out, tINT32 slot)
{
    tavSprintf(out, "card/%s_%i.gam", s_GameName.c_str(), slot);
}

tINT32 saveSlotExists(tINT32 slot)
{
    std::string name;
    makeSaveFileName(name, slot);
    return CTAVFile(name, "r").exists() ? 1 : 0;
}

tINT32 deleteSaveSlot(tINT32 slot)
{
    std::string name;
    makeSaveFileName(name, slot);
    return CTAVFile(name, "rw").remove() ? 1 : 0;
}

tINT32 saveGame(tINT32 slot)
{
    std::string name;
    makeSaveFileName(name, slot);
    CTAVFile file(name, "rw");
    return serializeSaveGame(file);
}

tINT32 loadGame(tINT32 slot)
{
    std::string name;
    makeSaveFileName(name, slot);
    CTAVFile file(name, "r");
    tINT32 loaded = serializeSaveGame(file);
    // Loading reads straight into the global options, so their ranges can be checked only
    // afterwards, and only if the transfer itself succeeded.
    const char* damaged = loaded ? findDamagedGameOption(g_GameOptions) : nullptr;
    if (damaged)
    {
        TAV_LOG(eLogWarn, "Save game %s is damaged: its %s is out of range; the defaults are kept", name.c_str(),
                damaged);
        loaded = 0;
    }
    // A failed load may have overwritten some of the options already; the reset keeps a half-read
    // mixture from staying in use.
    if (!loaded)
        resetGameOptions();
    return loaded;
}
