// Recording: a record device captures sound and hands it in chunks to a
// record handler, which may write it to a file.
#pragma once

#include "core/tavlib/utils.h"

class CTAVFile;

struct tavAudioRecordSettings
{
    tUINT32 m_uChannels = 1;
    tUINT32 m_uFrequency = 22050;
    tUINT32 m_uBitsPerSample = 16;
    tINT32 m_bPlayThrough = 0;
    // Null means the default capture device.
    const char* m_pDeviceName = nullptr;
};

class CTAVAudioRecordHandler
{
public:
    virtual tINT32 onStart() { return 0; }
    virtual tUINT32 onData(const void* pData, tUINT32 bytes) { return 0; }
    virtual tINT32 onStop() { return 1; }
    virtual ~CTAVAudioRecordHandler() {}
};

class CTAVAudioRecordDevice
{
public:
    CTAVAudioRecordDevice(CTAVAudioRecordHandler* pHandler, const tavAudioRecordSettings& settings)
        : m_pHandler(pHandler)
    {
    }
    virtual ~CTAVAudioRecordDevice() {}

    // 1 when capture began.
    virtual tINT32 start() { return 0; }
    virtual void update(tFLOAT32 dt) {}
    virtual void stop();

protected:
    CTAVAudioRecordHandler* m_pHandler;
};

// Appends every captured chunk, raw and without any header, to a file.
class CTAVAudioRecordHandlerToFile : public CTAVAudioRecordHandler
{
public:
    explicit CTAVAudioRecordHandlerToFile(const char* pPath);
    ~CTAVAudioRecordHandlerToFile() override;

    tINT32 onStart() override { return 0; }
    tUINT32 onData(const void* pData, tUINT32 bytes) override;
    tINT32 onStop() override;

private:
    CTAVFile* m_pFile;
};
