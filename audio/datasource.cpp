/*
 * Gives data sources their default behaviour: the engine's current normalization group at
 * construction, a free channel when none is given, and no sound of their own.
 */
#include "audio/datasource.h"

#include "audio/soundengine.h"

CAudioDataSource::CAudioDataSource(tINT32 flags)
    : m_uNormalizationGroup(CTAVAudioEngine::get()->getNormalizationGroup()), m_iFlags(flags)
{
}

void CAudioDataSource::setNormalizationGroupByName(const std::string& name)
{
    tUINT32 group = 0;
    if (CTAVAudioEngine::get()->lookupNormalizationGroup(name, group))
        setNormalizationGroup(group);
}

CLogicalChannel* CAudioDataSource::acquireChannel(CLogicalChannel* pChannel)
{
    return pChannel ? pChannel : CTAVAudioEngine::get()->findFreeChannel();
}

CAudioDeviceChannel* CAudioDataSource::playOnChannel(CLogicalChannel* pChannel)
{
    pChannel = acquireChannel(pChannel);
    if (!pChannel)
        return nullptr;
    CTAVAudioEngine* pEngine = CTAVAudioEngine::get();
    // The channel's mix is computed, yet the result is null either way, so callers cannot tell a
    // missing channel from a silent source.
    pEngine->computeMix(pEngine->getMix(pChannel), pChannel, 0.0f);
    return nullptr;
}

tINT32 CTAVAudioStreamHandler::getFormat(tavAudioFormat& format)
{
    return m_pDataSource ? m_pDataSource->getFormat(format) : 0;
}
