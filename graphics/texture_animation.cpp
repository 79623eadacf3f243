/*
 * Reads animation sets from a binary file and turns elapsed time into the frame a player shows.
 * tavLoadTextureAnimations fills a set, and the player holds plain pointers into it, so the set
 * must outlive the player. Each update adds time and calls step once per frame duration passed;
 * step moves the frame index by the animation's mode. getRegion and getColor then read the frame
 * at that index, or fall back to defaults when there is none.
 */
#include "graphics/texture_animation.h"

#include "core/crc/crc32.h"
#include "core/helpers/tavlog.h"
#include "filesystem/baseio.h"

#include <cmath>

namespace
{
// Id, mode and frame count, in the order the loader reads them.
const tUINT32 kAnimationHeaderBytes = 4 + 1 + 2;
// Five four-byte fields; it must match what readFrame consumes, since the loader checks the
// remaining length with it.
const tUINT32 kFrameBytes = 20;
// Beyond this many steps in one update the rest of the time is dropped: tiny
// durations from a file must not stall a frame.
const tINT32 kMaxCatchUpSteps = 1024;

void readFrame(CTAVFile& file, tavTextureAnimationFrame& frame)
{
    tUINT32 unused = 0;
    tUINT32 packed = 0;
    tavFileReadInt32(file, frame.iRegion);
    tavFileReadFloat(file, frame.fDuration);
    // These two words are not kept, but they must be read so that the colour comes from the right
    // offset.
    tavFileReadUInt32(file, unused);
    tavFileReadUInt32(file, unused);
    tavFileReadUInt32(file, packed);
    frame.Color = tavColorRGBA(packed);
}
} // namespace

tavTextureAnimation* CTAVTextureAnimationData::addAnimation(tINT32 mode)
{
    // Each animation has its own allocation, so the returned pointer stays valid while the vector
    // grows.
    m_Animations.push_back(std::make_unique<tavTextureAnimation>());
    m_Animations.back()->iMode = mode;
    return m_Animations.back().get();
}

tUINT32 CTAVTextureAnimationData::addFrame(tavTextureAnimation* animation, const tavTextureAnimationFrame& frame)
{
    // Appending may move the frames, so a frame pointer must not be held across this call.
    animation->Frames.push_back(frame);
    return static_cast<tUINT32>(animation->Frames.size());
}

tavTextureAnimation* CTAVTextureAnimationData::findAnimation(tUINT32 id) const
{
    for (const std::unique_ptr<tavTextureAnimation>& animation : m_Animations)
    {
        if (animation->iID == id)
            return animation.get();
    }
    return nullptr;
}

tavTextureAnimation* CTAVTextureAnimationData::findAnimationByName(const char* name) const
{
    return findAnimation(tavCRC32(name));
}

CTAVTextureAnimationData* tavLoadTextureAnimations(const char* name)
{
    CTAVTextureAnimationData* set = new CTAVTextureAnimationData();
    std::string path = std::string(name) + ".dat";
    CTAVFile file(path, "r");
    if (!file.open())
        return set;
    tUINT32 size = file.getOpenSize();
    while (file.tell() < size)
    {
        tUINT32 left = size - file.tell();
        tUINT32 id = 0;
        tUINT8 mode = 0;
        tUINT16 count = 0;
        if (left >= kAnimationHeaderBytes)
            tavFileReadUInt16(tavFileReadByte(tavFileReadUInt32(file, id), mode), count);
        // The whole animation is checked before it is added, so a cut leaves no partial one in the
        // set. With 3 frames, 7 + 3 * 20 = 67 bytes must be left. The header test comes first
        // because the unsigned subtraction would wrap round on a shorter remainder. The product
        // cannot overflow: 65535 * 20 fits easily in 32 bits.
        if (left < kAnimationHeaderBytes || static_cast<tUINT32>(count) * kFrameBytes > left - kAnimationHeaderBytes)
        {
            TAV_LOG(eLogWarn, "The texture animation file %s is cut short after %u animations.", path.c_str(),
                    set->getNumAnimations());
            break;
        }
        tavTextureAnimation* animation = set->addAnimation(mode);
        animation->iID = id;
        for (tUINT16 i = 0; i < count; ++i)
        {
            tavTextureAnimationFrame frame;
            readFrame(file, frame);
            set->addFrame(animation, frame);
        }
    }
    file.close();
    return set;
}

// The default region is stored in the initialiser because start keeps its argument only when there
// is no animation.
tavTextureAnimationPlayer::tavTextureAnimationPlayer(tavTextureAnimation* animation, tINT32 defaultRegion)
    : m_iDefaultRegion(defaultRegion)
{
    setAnimation(animation, defaultRegion);
}

tavTextureAnimationPlayer* tavTextureAnimationPlayer::create(tavTextureAnimation* animation, tINT32 defaultRegion)
{
    return new tavTextureAnimationPlayer(animation, defaultRegion);
}

void tavTextureAnimationPlayer::setAnimation(tavTextureAnimation* animation, tINT32 defaultRegion)
{
    m_pAnimation = animation;
    start(defaultRegion);
}

void tavTextureAnimationPlayer::play(const char* name, tINT32 defaultRegion)
{
    if (m_pAnimationSet)
        setAnimation(m_pAnimationSet->findAnimationByName(name), defaultRegion);
}

void tavTextureAnimationPlayer::start(tINT32 defaultRegion)
{
    m_fTime = 0.0f;
    m_iFrame = 0;
    m_bRunning = true;
    m_bStopped = false;
    m_bBackward = false;
    // A null animation always leaves the player stopped. currentFrame and update rely on this and
    // test m_bStopped before they touch the animation.
    if (!m_pAnimation)
    {
        m_bStopped = true;
        m_iDefaultRegion = defaultRegion;
        return;
    }
    // With six frames the backward modes begin at frame 5. The direction flag matters only to
    // stepPingPong; the other modes take their direction from the mode itself.
    if (m_pAnimation->startsAtEnd())
    {
        m_iFrame = m_pAnimation->lastFrame();
        m_bBackward = true;
    }
}

const tavTextureAnimationFrame* tavTextureAnimationPlayer::currentFrame() const
{
    if (m_bStopped || m_pAnimation->Frames.empty())
        return nullptr;
    return &m_pAnimation->Frames[m_iFrame];
}

tINT32 tavTextureAnimationPlayer::getRegion() const
{
    const tavTextureAnimationFrame* frame = currentFrame();
    return frame ? frame->iRegion : m_iDefaultRegion;
}

tavColorRGBA tavTextureAnimationPlayer::getColor() const
{
    const tavTextureAnimationFrame* frame = currentFrame();
    return frame ? frame->Color : tavColorRGBA::White;
}

void tavTextureAnimationPlayer::update(tFLOAT32 seconds)
{
    if (m_bStopped)
        return;
    const tavTextureAnimationFrame* frame = currentFrame();
    // Cleared before any step, so a wrap in any of this update's steps remains visible to
    // hasWrapped afterwards.
    m_bWrapped = false;
    if (!m_bRunning || !frame)
        return;
    // Every catch-up step is measured by the frame current when the update began.
    tFLOAT32 duration = frame->fDuration;
    m_fTime += seconds;
    // A NaN or infinity would otherwise stay in the sum for every later update.
    if (!std::isfinite(m_fTime))
        m_fTime = 0.0f;
    // Written as a negated test so that a NaN duration is caught here too.
    if (!(duration > 0.0f))
    {
        // A frame without a positive duration shows for one update.
        m_fTime = 0.0f;
        step();
        return;
    }
    // A time equal to the duration still shows the frame. With a duration of 0.25 and a time of
    // 0.6 the loop steps twice and carries about 0.1 over.
    for (tINT32 steps = 0; m_fTime > duration; ++steps)
    {
        if (steps == kMaxCatchUpSteps)
        {
            // The remainder keeps the time below one duration, so the next update does not start
            // with the same backlog.
            m_fTime = std::fmod(m_fTime, duration);
            break;
        }
        m_fTime -= duration;
        step();
    }
}

// Moves by one frame and needs an animation with frames, which update ensures. The wrap flag marks
// the step taken from an end, not the arrival there: three frames in eOnceForward go 0, 1, 2, then
// stay on 2 with the flag set by each further step.
void tavTextureAnimationPlayer::step()
{
    tUINT32 last = m_pAnimation->lastFrame();
    switch (m_pAnimation->iMode)
    {
    case tavTextureAnimation::eOnceForward:
        if (m_iFrame < last)
            ++m_iFrame;
        else
            m_bWrapped = true;
        break;
    case tavTextureAnimation::eOnceBackward:
        if (m_iFrame > 0)
            --m_iFrame;
        else
            m_bWrapped = true;
        break;
    case tavTextureAnimation::eLoopForward:
        if (m_iFrame < last)
            ++m_iFrame;
        else
        {
            m_iFrame = 0;
            m_bWrapped = true;
        }
        break;
    case tavTextureAnimation::eLoopBackward:
        if (m_iFrame > 0)
            --m_iFrame;
        else
        {
            m_iFrame = last;
            m_bWrapped = true;
        }
        break;
    case tavTextureAnimation::ePingPong:
    case tavTextureAnimation::ePingPongFromEnd:
        stepPingPong(last);
        break;
    // The mode is a byte straight from the file, so other values can occur; they hold the frame
    // where it is.
    default:
        break;
    }
}

// Turns without showing an end frame twice: three frames run 0, 1, 2, 1, 0, 1. A cycle counts as
// wrapped on the turn at the end where the mode started, so ePingPong flags the step away from
// frame 0 and ePingPongFromEnd the step away from the last. With a single frame the index stays 0
// and only the direction flips.
void tavTextureAnimationPlayer::stepPingPong(tUINT32 last)
{
    if (!m_bBackward)
    {
        if (m_iFrame < last)
        {
            ++m_iFrame;
            return;
        }
        m_bBackward = true;
        m_iFrame = last > 0 ? last - 1 : 0;
        if (m_pAnimation->iMode == tavTextureAnimation::ePingPongFromEnd)
            m_bWrapped = true;
        return;
    }
    if (m_iFrame > 0)
    {
        --m_iFrame;
        return;
    }
    m_bBackward = false;
    m_iFrame = last > 0 ? 1 : 0;
    if (m_pAnimation->iMode == tavTextureAnimation::ePingPong)
        m_bWrapped = true;
}

CTAVTextureAnimationManager* CTAVTextureAnimationManager::s_pInstance = nullptr;

CTAVTextureAnimationManager* CTAVTextureAnimationManager::get()
{
    if (!s_pInstance)
    {
        // The pointer is set before init runs, so a get made during init finds this object instead
        // of making another.
        s_pInstance = new CTAVTextureAnimationManager();
        s_pInstance->init();
    }
    return s_pInstance;
}

void CTAVTextureAnimationManager::destroy()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}
