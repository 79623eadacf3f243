#include "audio/recording.h"

#include "filesystem/file.h"

void CTAVAudioRecordDevice::stop()
{
    if (m_pHandler)
        m_pHandler->onStop();
}

CTAVAudioRecordHandlerToFile::CTAVAudioRecordHandlerToFile(const char* pPath)
    : m_pFile(new CTAVFile(pPath, "w"))
{
    // A folder that does not exist makes the open fail; the data is then dropped.
    m_pFile->openForWrite(false);
}

CTAVAudioRecordHandlerToFile::~CTAVAudioRecordHandlerToFile()
{
    delete m_pFile;
}

tUINT32 CTAVAudioRecordHandlerToFile::onData(const void* pData, tUINT32 bytes)
{
    return m_pFile ? m_pFile->write(pData, bytes) : 0;
}

tINT32 CTAVAudioRecordHandlerToFile::onStop()
{
    if (m_pFile)
    {
        m_pFile->close();
        delete m_pFile;
        m_pFile = nullptr;
    }
    return 1;
}
