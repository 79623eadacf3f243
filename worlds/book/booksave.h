// The picture book's save game: the furthest page the reader has reached,
// alone, in place of the options block.
#pragma once

#include "app/savegame.h"

class BookStateSaveData : public CGameSaveData
{
public:
    // Saves and loads the value it is given, which outlives it.
    explicit BookStateSaveData(tUINT32* progress) : m_pProgress(progress) {}

    // One signed 32-bit value.
    tINT32 serialize(CTAVFile& file) override;

private:
    tUINT32* m_pProgress;
};
