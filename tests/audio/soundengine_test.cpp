/*
 * Drives the audio engine singleton through fake sources and fake device channels, so that no
 * sound hardware is involved. A typical test starts a sound, which binds a source to a logical
 * channel, lets frame() advance the engine, then reads the computed gain and pan from getMix().
 * The counters of m_Devices tell what reached the device, m_Recorder tells what the owner of a
 * channel was told, and the captured log tells what the engine reported. Mix values change only
 * when a frame runs, so a test that alters a volume, mute or pan setting needs a frame() before it
 * looks at the result.
 */
#include "audiofakes.h"
#include "core/crc/crc32.h"
#include "platform/wintel32/debugoutput.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
// Starts from the constructor's values and changes the gain alone, so a test that compares gains
// is not disturbed by fades, pan or flags.
tavAudioPlayParams gainParams(tFLOAT32 gain)
{
    tavAudioPlayParams params;
    params.m_fGain = gain;
    return params;
}
} // namespace

TEST_F(AudioEngineTest, StartsWithSixteenChannelsAndGroupsAtFullVolume)
{
    EXPECT_EQ(16u, m_pEngine->getNumChannels());
    EXPECT_EQ(16u, m_pEngine->getNumNormalizationGroups());
    for (tUINT32 group = 0; group < 16; ++group)
        EXPECT_EQ(1.0f, m_pEngine->getNormalizationGroupVolume(group));
    EXPECT_EQ(1.0f, m_pEngine->getMasterVolume());
    EXPECT_TRUE(m_pEngine->isPanEnabled());
    EXPECT_FALSE(m_pEngine->isMuted());
    EXPECT_EQ(0u, m_pEngine->getNormalizationGroup());
    // get() has to hand out the very engine the fixture made, not a second one.
    EXPECT_EQ(m_pEngine, CTAVAudioEngine::get());
}

TEST_F(AudioEngineTest, SecondCreateWarnsAndKeepsTheFirst)
{
    captured().clear();
    // With an engine alive, create() returns that engine, whatever argument it is given. Pointers
    // taken earlier therefore stay valid.
    EXPECT_EQ(m_pEngine, CTAVAudioEngine::create(nullptr));
    EXPECT_TRUE(logged("Warn : Attempting to re-create the singleton, CTAVAudioEngine"));
}

TEST(AudioPlayParams, DefaultsKeepTheFadeTimes)
{
    // The fields are first moved away from their defaults, since a setDefaults() that did nothing
    // would otherwise pass. The two fade times are the exception to the reset: 0.7 and 3.0 must
    // come through unchanged.
    tavAudioPlayParams params;
    params.m_fGain = 0.2f;
    params.m_fPan = 0.4f;
    params.m_fPitch = 2.0f;
    params.m_fLevel = 0.0f;
    params.m_fPanOffset = 0.3f;
    params.m_bFadeIn = params.m_bFadeOut = params.m_bMute = params.m_bLoop = params.m_bStartPaused = 1;
    params.m_fFadeTime = 0.7f;
    params.m_fFadeDuration = 3.0f;
    params.setDefaults();
    EXPECT_EQ(1.0f, params.m_fGain);
    EXPECT_EQ(0.0f, params.m_fPan);
    EXPECT_EQ(1.0f, params.m_fPitch);
    EXPECT_EQ(1.0f, params.m_fLevel);
    EXPECT_EQ(0.0f, params.m_fPanOffset);
    // The sum is 0 once the five flags are clear, so one check covers them.
    EXPECT_EQ(0, params.m_bFadeIn + params.m_bFadeOut + params.m_bMute + params.m_bLoop + params.m_bStartPaused);
    EXPECT_EQ(0.7f, params.m_fFadeTime);
    EXPECT_EQ(3.0f, params.m_fFadeDuration);

    tavAudioMix mix;
    CFakeDeviceChannel device;
    mix.m_fGain = 0.1f;
    mix.m_fPan = -1.0f;
    mix.m_fPitch = 3.0f;
    mix.m_pDeviceChannel = &device;
    // The device lives on this test's stack, so reset() may only drop the pointer and must not
    // delete what it points to.
    mix.reset();
    EXPECT_EQ(1.0f, mix.m_fGain);
    EXPECT_EQ(0.0f, mix.m_fPan);
    EXPECT_EQ(1.0f, mix.m_fPitch);
    EXPECT_EQ(nullptr, mix.m_pDeviceChannel);
}

TEST_F(AudioEngineTest, SamplesAreFoundByFullAndShortName)
{
    // One registration makes the sample known under two names, the full path and the part after
    // the last slash. That is why "menustart" is found below and why unregistering takes two
    // successful calls before the third returns false.
    CFakeSource* pMenu = addSource("/audio/menustart");
    CFakeSource* pGame = addSource("/audio/gamestart");
    EXPECT_EQ(pMenu, m_pEngine->findSample("/audio/menustart"));
    EXPECT_EQ(pMenu, m_pEngine->findSample(std::string("menustart")));
    EXPECT_EQ(pGame, m_pEngine->findSample("gamestart"));
    EXPECT_EQ(nullptr, m_pEngine->findSample("/audio/fanfare"));

    CLogicalChannel* pChannel = m_pEngine->playSampleByName("gamestart");
    ASSERT_NE(nullptr, pChannel);
    EXPECT_EQ(pGame, pChannel->m_pSampleData);
    EXPECT_TRUE(pChannel->isPlaying());

    // Both entries go, one per call.
    EXPECT_TRUE(m_pEngine->unregisterSample(pMenu));
    EXPECT_TRUE(m_pEngine->unregisterSample(pMenu));
    EXPECT_FALSE(m_pEngine->unregisterSample(pMenu));
    EXPECT_EQ(nullptr, m_pEngine->findSample("menustart"));
}

TEST_F(AudioEngineTest, PlayingAnUnknownNameWarnsAndChangesNothing)
{
    captured().clear();
    EXPECT_EQ(nullptr, m_pEngine->playSampleByName("/audio/nothing"));
    EXPECT_TRUE(logged("Warn : Trying to play a NULL sound... Aborted fn"));
    // The refused play must not use up a channel, so channel 0 is still the first free one.
    EXPECT_EQ(m_pEngine->getChannel(0), m_pEngine->findFreeChannel());
}

TEST_F(AudioEngineTest, APlainDataSourceCannotSoundAndLeavesTheChannelFree)
{
    CAudioDataSource* pPlain = new CAudioDataSource(0);
    m_pEngine->addSample("plain", pPlain);
    EXPECT_EQ(nullptr, m_pEngine->playSampleByName("plain"));
    // The play fails only after a source was found, so the channel chosen for it must end up
    // unbound. A source left behind here would keep the channel from being reused.
    EXPECT_EQ(nullptr, m_pEngine->getChannel(0)->m_pSampleData);
}

TEST_F(AudioEngineTest, TheSeventeenthSoundTakesTheQuietestChannel)
{
    // Each case fills the sixteen channels and names the one that the next sound must take. In the
    // first, 0.3 on channel 2 wins over 0.3001 on channel 4, so small differences count. In the
    // second, channels 3 and 5 share 0.25 and the lower index wins.
    struct Case
    {
        const char* label;
        std::vector<tFLOAT32> gains; // per channel; 1.0 for the rest
        tUINT32 expected;
    } cases[] = {
        {"lowest gain", {0.9f, 0.8f, 0.3f, 0.5f, 0.3001f}, 2},
        {"ties keep the lowest index", {1.0f, 1.0f, 1.0f, 0.25f, 0.5f, 0.25f}, 3},
        {"all equal", {}, 0},
        {"last channel", {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                          0.1f},
         15},
    };
    CFakeSource* pSource = addSource("loop");
    CFakeSource* pNew = addSource("new");
    CEventRecorder& recorder = m_Recorder;
    for (const Case& c : cases)
    {
        // A null source stops the sounds of the previous case on every channel. The sixteen plays
        // below then fill channels 0 to 15 in order, which the expected indexes depend on.
        m_pEngine->stopSample(nullptr);
        // Stopping the old sounds may have reported to the recorder, so it is emptied after the
        // stop and not before.
        recorder.m_Events.clear();
        for (tUINT32 i = 0; i < 16; ++i)
        {
            // Channels past the end of the list get 1.0. The empty list therefore gives sixteen
            // equal gains, and channel 0 is expected.
            tavAudioPlayParams params = gainParams(i < c.gains.size() ? c.gains[i] : 1.0f);
            CLogicalChannel* pChannel = m_pEngine->playSampleAtOrigin(pSource, nullptr, &params);
            ASSERT_EQ(m_pEngine->getChannel(i), pChannel) << c.label;
            // All sixteen channels report to the same recorder, so a single "kill" in it proves
            // that exactly one sound was taken and that the other fifteen heard nothing.
            pChannel->setCallbackHandler(&recorder);
        }
        frame();
        // No channel is free any more, so the play that follows can only succeed by taking one
        // from a running sound.
        EXPECT_EQ(nullptr, m_pEngine->findFreeChannel());
        CLogicalChannel* pTaken = m_pEngine->playSampleAtOrigin(pNew, nullptr, nullptr);
        ASSERT_NE(nullptr, pTaken) << c.label;
        EXPECT_EQ(c.expected, pTaken->m_uIndex) << c.label;
        EXPECT_EQ(pNew, pTaken->m_pSampleData);
        // The old owner hears that its sound was taken, and nothing after.
        EXPECT_EQ(std::vector<std::string>{"kill"}, recorder.m_Events) << c.label;
        // The handler goes with the old sound. Were it kept, the former owner would receive the
        // events of a sound it did not start.
        EXPECT_EQ(nullptr, pTaken->getCallbackHandler());
    }
    // A data source only looks for free channels.
    EXPECT_EQ(nullptr, pNew->acquireChannel(nullptr));
    // A channel named by the caller is handed back even though it is in use: channel 4 still
    // carries a sound from the last case.
    EXPECT_EQ(m_pEngine->getChannel(4), pNew->acquireChannel(m_pEngine->getChannel(4)));
}

TEST_F(AudioEngineTest, FadeInReachesFullGainAfterItsDuration)
{
    CFakeSource* pSource = addSource("fade");
    tavAudioPlayParams params;
    // The fade starts from level 0 and lasts two seconds. A frame is 1/60 second, so it should end
    // after 2 * 60 = 120 frames.
    params.m_bFadeIn = 1;
    params.m_fFadeDuration = 2.0f;
    params.m_fLevel = 0.0f;
    CLogicalChannel* pChannel = m_pEngine->playSampleAtOrigin(pSource, nullptr, &params);
    ASSERT_NE(nullptr, pChannel);
    // The reference stays bound to the mix of this channel, so reading it after a frame shows the
    // new values.
    tavAudioMix& mix = m_pEngine->getMix(pChannel);
    tINT32 frames = 0;
    // The limit of 200 frames turns a fade that never ends into a failed check instead of an
    // endless loop.
    while (pChannel->m_pPlayParams->m_bFadeIn && frames < 200)
    {
        frame();
        ++frames;
        if (frames == 60)
        {
            EXPECT_EQ(0.0f, mix.m_fGain); // level 0 until the fade ends
        }
    }
    EXPECT_GE(frames, 120);
    // Adding up 1/60 in floating point can fall just short of 2.0 after 120 steps, hence the one
    // extra frame allowed.
    EXPECT_LE(frames, 121);
    // The end of the fade raises the level from 0 to 1. Without that the sound would stay silent,
    // because the level scales the gain.
    EXPECT_EQ(1.0f, pChannel->m_pPlayParams->m_fLevel);
    EXPECT_EQ(1.0f, mix.m_fGain);
}

TEST_F(AudioEngineTest, FadeOutRampsDownAndLeavesTheChannelBoundAndSilent)
{
    CFakeSource* pSource = addSource("fade");
    tavAudioPlayParams params;
    params.m_bFadeOut = 1;
    params.m_fFadeDuration = 1.0f;
    CLogicalChannel* pChannel = m_pEngine->playSampleAtOrigin(pSource, nullptr, &params);
    tavAudioMix& mix = m_pEngine->getMix(pChannel);
    for (tINT32 i = 0; i < 30; ++i)
        frame();
    // Thirty frames are 0.5 of the 1.0 seconds, so half the gain is left. One frame changes it by
    // about 0.017, and the tolerance of 0.02 leaves room for being one frame off.
    EXPECT_NEAR(0.5f, mix.m_fGain, 0.02f);
    // Forty more make seventy frames, safely past the sixty that the fade needs.
    for (tINT32 i = 0; i < 40; ++i)
        frame();
    EXPECT_FALSE(pChannel->m_pPlayParams->m_bFadeOut);
    // The level stays at 0 after the flag is cleared. It is what keeps the sound silent from then
    // on, since the fade no longer acts.
    EXPECT_EQ(0.0f, pChannel->m_pPlayParams->m_fLevel);
    EXPECT_EQ(0.0f, mix.m_fGain);
    // Fading out does not free the channel. It stays bound to its source until something stops it.
    EXPECT_EQ(pSource, pChannel->m_pSampleData);
}

TEST_F(AudioEngineTest, AFadeWithoutDurationEndsAtOnce)
{
    CFakeSource* pSource = addSource("fade");
    tavAudioPlayParams params;
    // The duration is left as the constructor set it, and a single frame must then complete the
    // fade.
    params.m_bFadeOut = 1;
    CLogicalChannel* pChannel = m_pEngine->playSampleAtOrigin(pSource, nullptr, &params);
    frame();
    EXPECT_FALSE(pChannel->m_pPlayParams->m_bFadeOut);
    EXPECT_EQ(0.0f, m_pEngine->getMix(pChannel).m_fGain);
}

TEST_F(AudioEngineTest, GainFallsLinearlyBetweenNearAndFar)
{
    // The gain is 1 up to a distance of 10 and 0 from 10000 on. Between them it is (10000 -
    // distance) / (10000 - 10), so 5005 gives 4995 / 9990 = 0.5.
    struct Case
    {
        tFLOAT32 distance;
        tFLOAT32 gain;
    } cases[] = {{5.0f, 1.0f}, {10.0f, 1.0f}, {5005.0f, 0.5f}, {10000.0f, 0.0f}, {20000.0f, 0.0f}};
    CFakeSource* pSource = addSource("far");
    tavPoint3f listener = {3.0f, 0.0f, 0.0f};
    m_pEngine->setListenerPosition(listener);
    for (const Case& c : cases)
    {
        // Listener and sound share x = 3, so the distance between them is simply the z value of
        // the case.
        tavPoint3f position = {3.0f, 0.0f, c.distance};
        // Naming channel 0 makes each round reuse the same channel, although the sound of the
        // previous round is still on it.
        CLogicalChannel* pChannel = m_pEngine->playSample(pSource, position, m_pEngine->getChannel(0), nullptr);
        ASSERT_NE(nullptr, pChannel);
        frame();
        EXPECT_NEAR(c.gain, m_pEngine->getMix(pChannel).m_fGain, 1e-4f) << c.distance;
    }
}

TEST_F(AudioEngineTest, MuteSilencesWithoutStopping)
{
    CFakeSource* pSource = addSource("s");
    CLogicalChannel* pFirst = m_pEngine->playSampleAtOrigin(pSource, nullptr, nullptr);
    // Two kinds of mute are covered: the flag in the play parameters silences one sound, while
    // setMuted() below silences the first one too.
    tavAudioPlayParams muted;
    muted.m_bMute = 1;
    CLogicalChannel* pSecond = m_pEngine->playSampleAtOrigin(pSource, nullptr, &muted);
    frame();
    EXPECT_EQ(1.0f, m_pEngine->getMix(pFirst).m_fGain);
    EXPECT_EQ(0.0f, m_pEngine->getMix(pSecond).m_fGain);

    m_pEngine->setMuted(1);
    frame();
    EXPECT_EQ(0.0f, m_pEngine->getMix(pFirst).m_fGain);
    EXPECT_TRUE(pFirst->isPlaying());
    EXPECT_TRUE(pSecond->isPlaying());
    // Muting works through the mix alone. The device gets no stop, so the sound keeps its channel
    // and goes on running unheard.
    EXPECT_EQ(0, m_Devices[0].m_iStops);
}

TEST_F(AudioEngineTest, PanIsSummedClampedAndSwitchedOff)
{
    CFakeSource* pSource = addSource("s");
    tavAudioPlayParams params;
    // Pan and pan offset are added and then limited to -1 to 1: 0.5 + 0.25 gives 0.75, while -0.9
    // - 0.9 = -1.8 ends at -1.
    params.m_fPan = 0.5f;
    params.m_fPanOffset = 0.25f;
    CLogicalChannel* pChannel = m_pEngine->playSampleAtOrigin(pSource, nullptr, &params);
    tavAudioPlayParams wide;
    wide.m_fPan = -0.9f;
    wide.m_fPanOffset = -0.9f;
    CLogicalChannel* pWide = m_pEngine->playSampleAtOrigin(pSource, nullptr, &wide);
    frame();
    EXPECT_FLOAT_EQ(0.75f, m_pEngine->getMix(pChannel).m_fPan);
    EXPECT_FLOAT_EQ(-1.0f, m_pEngine->getMix(pWide).m_fPan);

    // With pan switched off the next frame centres both sounds, whatever their parameters say.
    m_pEngine->setPanEnabled(0);
    frame();
    EXPECT_EQ(0.0f, m_pEngine->getMix(pChannel).m_fPan);
    EXPECT_EQ(0.0f, m_pEngine->getMix(pWide).m_fPan);
}

TEST_F(AudioEngineTest, GainFollowsGroupAndMasterVolumeWithinRange)
{
    CFakeSource* pSource = addSource("s");
    pSource->setNormalizationGroup(3);
    tavAudioPlayParams loud = gainParams(4.0f);
    CLogicalChannel* pChannel = m_pEngine->playSampleAtOrigin(pSource, nullptr, &loud);
    m_pEngine->setNormalizationGroupVolume(3, 0.1f);
    m_pEngine->setMasterVolume(0.5f);
    frame();
    // The product is 4.0 * 0.1 * 0.5 = 0.2. The limit must come after the multiplication: cutting
    // the gain of 4.0 to 1.0 first would give 0.05.
    EXPECT_FLOAT_EQ(0.2f, m_pEngine->getMix(pChannel).m_fGain);
    m_pEngine->setNormalizationGroupVolume(3, 1.0f);
    frame();
    // Now 4.0 * 1.0 * 0.5 = 2.0 exceeds the range and is cut to 1.
    EXPECT_EQ(1.0f, m_pEngine->getMix(pChannel).m_fGain); // clamped

    // A group beyond the count is clamped to the last one in the mix.
    pSource->setNormalizationGroup(40);
    // Silencing group 15 is what makes the clamping visible: the source in group 40 goes quiet
    // only if the mix treats it as a member of the last group.
    m_pEngine->setNormalizationGroupVolume(15, 0.0f);
    frame();
    EXPECT_EQ(0.0f, m_pEngine->getMix(pChannel).m_fGain);
}

TEST_F(AudioEngineTest, FinishedChannelsAreFreedButPausedAndLoopingOnesSurvive)
{
    CFakeSource* pSource = addSource("s");
    CLogicalChannel* pPlain = m_pEngine->playSampleAtOrigin(pSource, nullptr, nullptr);
    CLogicalChannel* pPaused = m_pEngine->playSampleAtOrigin(pSource, nullptr, nullptr);
    tavAudioPlayParams looping;
    looping.m_bLoop = 1;
    CLogicalChannel* pLooping = m_pEngine->playSampleAtOrigin(pSource, nullptr, &looping);
    CEventRecorder& recorder = m_Recorder;
    pPaused->setCallbackHandler(&recorder);
    // The sounds were started in order, so channel 1 is the one that pPaused points to.
    m_pEngine->getChannel(1)->pause();
    // All devices report the end of their sound, so only the paused state and the loop flag can
    // keep a channel bound.
    for (CFakeDeviceChannel& device : m_Devices)
        device.m_bFinished = true;

    captured().clear();
    // Several frames run to show that a finished channel is stopped and logged once, not again in
    // each later frame.
    for (tINT32 i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(nullptr, pPlain->m_pSampleData);
    EXPECT_EQ(1, m_Devices[0].m_iStops);
    EXPECT_EQ(1, countLogged("Stopping channel"));
    EXPECT_EQ(pSource, pPaused->m_pSampleData);
    EXPECT_FALSE(pPaused->isPlaying());
    EXPECT_EQ(1, m_Devices[1].m_iPauses);
    EXPECT_EQ(pSource, pLooping->m_pSampleData);
    EXPECT_TRUE(pLooping->isPlaying());
    EXPECT_EQ(0, m_Devices[2].m_iStops);

    // This must come before the resume. A playing sound whose device still reports the end would
    // be freed by the next frame.
    m_Devices[1].m_bFinished = false;
    // Resuming goes by source, not by channel. The looping sound has the same source but is not
    // paused, so its device plays no part in the checks here.
    m_pEngine->resumeSample(pSource);
    frame();
    EXPECT_TRUE(pPaused->isPlaying());
    EXPECT_EQ(1, m_Devices[1].m_iResumes);
    EXPECT_EQ((std::vector<std::string>{"pause", "resume"}), recorder.m_Events);

    // The frame advanced the time and gave each bound source its update.
    EXPECT_NEAR(6.0f / 60.0f, pLooping->m_fTimePlayed, 1e-5f);
    // That is thirteen updates. The first frame serves three channels, so the plain sound still
    // gets its update in the frame that frees it.
    EXPECT_EQ(3 + 5 * 2, pSource->m_iUpdates); // the plain channel was freed in the first frame
}

TEST_F(AudioEngineTest, ASoundStartedPausedWaitsForItsResume)
{
    CFakeSource* pSource = addSource("s");
    tavAudioPlayParams params;
    // The sound takes its channel at once but does not run, so isPlaying() is false while the
    // source is bound.
    params.m_bStartPaused = 1;
    CLogicalChannel* pChannel = m_pEngine->playSampleAtOrigin(pSource, nullptr, &params);
    ASSERT_NE(nullptr, pChannel);
    EXPECT_FALSE(pChannel->isPlaying());
    m_Devices[0].m_bFinished = true; // a paused source reports itself finished
    frame();
    EXPECT_EQ(pSource, pChannel->m_pSampleData);
    m_Devices[0].m_bFinished = false;
    m_pEngine->resumeSample(pSource);
    // No frame runs in between: resuming changes the state immediately.
    EXPECT_TRUE(pChannel->isPlaying());
    EXPECT_EQ(1, m_Devices[0].m_iResumes);
}

TEST_F(AudioEngineTest, StopAndKillClearTheChannelAndItsHandler)
{
    CFakeSource* pSource = addSource("s");
    CEventRecorder& recorder = m_Recorder;
    CLogicalChannel* pChannel = m_pEngine->playSampleAtOrigin(pSource, nullptr, nullptr);
    // The handler is set after the sound has started, and again after the second start, because
    // stopping clears it.
    pChannel->setCallbackHandler(&recorder);
    captured().clear();
    EXPECT_TRUE(m_pEngine->stopChannel(pChannel));
    EXPECT_EQ(nullptr, pChannel->m_pSampleData);
    EXPECT_EQ(nullptr, pChannel->getCallbackHandler());
    EXPECT_TRUE(logged("Stopping channel"));

    pChannel = m_pEngine->playSampleAtOrigin(pSource, nullptr, nullptr);
    pChannel->setCallbackHandler(&recorder);
    captured().clear();
    EXPECT_TRUE(m_pEngine->killChannel(pChannel));
    // Stopping and killing both free the channel and report to the handler, but only stopping
    // writes this log line.
    EXPECT_FALSE(logged("Stopping channel"));
    EXPECT_EQ(nullptr, pChannel->m_pSampleData);
    EXPECT_EQ((std::vector<std::string>{"stop", "kill"}), recorder.m_Events);
    // A null channel is refused with false, so callers need not test for it first.
    EXPECT_FALSE(m_pEngine->stopChannel(nullptr));
    EXPECT_FALSE(m_pEngine->killChannel(nullptr));
}

TEST_F(AudioEngineTest, GroupsAreStoppedAndSetByNameOnly)
{
    m_pEngine->addNormalizationGroup("effects", 1, 0.8f);
    m_pEngine->addNormalizationGroup("voice", 3, 1.0f);
    // The music is given no group and so lands in group 0, the one selected by default.
    CFakeSource* pMusic = addSource("music");
    CFakeSource* pEffect = addSource("effect");
    pEffect->setNormalizationGroupByName("effects");
    EXPECT_EQ(1u, pEffect->getNormalizationGroup());
    EXPECT_FLOAT_EQ(0.8f, m_pEngine->getNormalizationGroupVolumeByName("effects"));

    CLogicalChannel* pMusicChannel = m_pEngine->playSampleAtOrigin(pMusic, nullptr, nullptr);
    CLogicalChannel* pEffectChannel = m_pEngine->playSampleAtOrigin(pEffect, nullptr, nullptr);
    // The group exists but no sound belongs to it, so nothing may stop.
    m_pEngine->stopNormalizationGroup("voice");
    EXPECT_TRUE(pMusicChannel->isPlaying());
    EXPECT_TRUE(pEffectChannel->isPlaying());
    m_pEngine->stopNormalizationGroup("effects");
    EXPECT_TRUE(pMusicChannel->isPlaying());
    EXPECT_EQ(nullptr, pEffectChannel->m_pSampleData);

    // A misspelt name must not reach group 0, the music.
    captured().clear();
    m_pEngine->stopNormalizationGroup("efects");
    m_pEngine->setNormalizationGroupVolumeByName("efects", 0.0f);
    pEffect->setNormalizationGroupByName("efects");
    EXPECT_TRUE(pMusicChannel->isPlaying());
    EXPECT_EQ(1.0f, m_pEngine->getNormalizationGroupVolume(0));
    EXPECT_EQ(1u, pEffect->getNormalizationGroup());
    // Each of the three calls warns once and otherwise leaves things as they were.
    EXPECT_EQ(3, countLogged("Warn : Unknown normalization group 'efects'"));
    EXPECT_EQ(3u, m_pEngine->findNormalizationGroupByHash(tavCRC32("voice")));
    // A lookup by hash answers 0 for an unknown group, and 0 is a real group as well. The result
    // alone cannot tell the two apart, which matters to anything that works by name.
    EXPECT_EQ(0u, m_pEngine->findNormalizationGroupByHash(0x12345678));
}

TEST_F(AudioEngineTest, NewSourcesTakeTheGroupSelectedAtTheirConstruction)
{
    // The selection is read when the source is constructed inside addSource(). Selecting group 2
    // afterwards affects later sources only.
    m_pEngine->selectNormalizationGroup(5);
    CFakeSource* pSource = addSource("s");
    m_pEngine->selectNormalizationGroup(2);
    EXPECT_EQ(5u, pSource->getNormalizationGroup());
    EXPECT_EQ(2u, m_pEngine->getNormalizationGroup());
}

TEST_F(AudioEngineTest, ScenarioClearStopsAndForgetsOnlyScenarioSamples)
{
    CFakeSource* pScenario = addSource("/audio/gamestart");
    CFakeSource* pKept = new CFakeSource(m_Devices);
    // Persistent samples also get the short name, but they are outside the reach of the scenario
    // calls below.
    m_pEngine->addPersistentSample("/audio/menustart", pKept);
    CLogicalChannel* pScenarioChannel = m_pEngine->playSampleByName("gamestart");
    CLogicalChannel* pKeptChannel = m_pEngine->playSampleByName("menustart");

    // Null stands for all scenario samples here. The persistent one must play on.
    m_pEngine->stopScenarioSamples(nullptr);
    EXPECT_EQ(nullptr, pScenarioChannel->m_pSampleData);
    EXPECT_TRUE(pKeptChannel->isPlaying());

    // Started again so that the clearing below happens while a scenario sound is on a channel.
    m_pEngine->playSampleByName("gamestart");
    // The names must be gone before the management engine deletes the sources at the end, or the
    // lookup would hold pointers to freed objects.
    m_pEngine->clearScenarioObjects();
    EXPECT_EQ(nullptr, m_pEngine->findSample("gamestart"));
    EXPECT_EQ(nullptr, m_pEngine->findSample("/audio/gamestart"));
    EXPECT_EQ(pKept, m_pEngine->findSample("menustart"));
    EXPECT_FALSE(m_pEngine->hasScenarioObject(pScenario));
    EXPECT_TRUE(pKeptChannel->isPlaying());
    // The management engine still holds it and deletes it.
    CTAVManagementEngine::get()->deleteScenarioObjects();
}

TEST_F(AudioEngineTest, TheEngineLockIsRecursiveAndHoldsOffOtherThreads)
{
    CFakeSource* pSource = addSource("s");
    // Written by the second thread and read by this one, hence atomic.
    std::atomic<bool> updated(false);
    // Declared outside the locked block because the join has to wait until the lock is released.
    // Joining inside would deadlock: update() waits for the lock that the joining thread holds.
    std::thread other;
    {
        std::lock_guard<std::recursive_mutex> lock(m_pEngine->getLock());
        m_pEngine->playSampleAtOrigin(pSource, nullptr, nullptr); // takes the lock again
        m_pEngine->stopSample(nullptr);
        other = std::thread([&] {
            m_pEngine->update(0.0f);
            updated = true;
        });
        // Gives the other thread time to reach the lock. If it starts late, the flag is still
        // false and the check holds anyway.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(updated);
    }
    other.join();
    EXPECT_TRUE(updated);
}

using AudioEngineDeathTest = AudioEngineTest;

TEST_F(AudioEngineDeathTest, AGroupBeyondTheCountHalts)
{
    // This style runs the test program again for the child process, so the statement does not
    // inherit a half-copied set of threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in the child only, so the debug output is installed there and leaves this
    // process alone. Groups 0 to 15 exist, which makes 16 the first invalid one.
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            m_pEngine->setNormalizationGroupVolume(16, 0.5f);
        },
        ::testing::ExitedWithCode(3), "group < m_NumNormalizationGroups");
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            m_pEngine->selectNormalizationGroup(16);
        },
        ::testing::ExitedWithCode(3), "group < m_NumNormalizationGroups");
}

TEST_F(AudioEngineTest, GetWithoutAnEngineMakesAPlainOneWithAWarning)
{
    CTAVAudioEngine::destroy();
    // peek() reports the missing engine and creates nothing, unlike get() below.
    EXPECT_EQ(nullptr, CTAVAudioEngine::peek());
    captured().clear();
    // Stored in the fixture's member because the engine it pointed to has been destroyed.
    m_pEngine = CTAVAudioEngine::get();
    ASSERT_NE(nullptr, m_pEngine);
    EXPECT_TRUE(loggedOnce("Warn : The 'CTAVAudioEngine' singleton is being created implicitly from a get()."));
    EXPECT_EQ(16u, m_pEngine->getNumChannels());
}
