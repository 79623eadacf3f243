/*
 * Passes the reader's progress through one signed integer, both ways.
 */
#include "worlds/book/booksave.h"

tINT32 BookStateSaveData::serialize(CTAVFile& file)
{
    tINT32 progress = static_cast<tINT32>(*m_pProgress);
    serializeInt(file, &progress);
    *m_pProgress = static_cast<tUINT32>(progress);
    return 1;
}
