/*
 * Mixes a fixed table of effects into one rumble strength per update. The add methods all end in
 * addEffectRecord, which fills a slot chosen by allocateEffect; update ages the slots, drops timed
 * ones that have run out and sums the rest through effectValue. A slot is in use exactly while its
 * waveform pointer is set, so stopping an effect only clears that pointer. The waveform is called
 * on later updates and must therefore outlive its effect.
 */
#include "input/rumble.h"

#include "core/tavlib/utils.h"

#include <cstring>

CTAVRumbleDevice::CTAVRumbleDevice() : m_iPaused(0), m_iMode(0), m_ListenerPosition{0.0f, 0.0f, 0.0f}, m_fOutput(0.0f)
{
    // Zeroed slots have a null waveform, which marks them all as free.
    memset(m_Effects, 0, sizeof(m_Effects));
}

void CTAVRumbleDevice::setOutput(tFLOAT32 value)
{
    m_fOutput = value;
}

void CTAVRumbleDevice::pause()
{
    m_iPaused = 1;
}

void CTAVRumbleDevice::resume()
{
    m_iPaused = 0;
}

tINT32 CTAVRumbleDevice::setEnabled(tINT32 flag)
{
    // Answers the paused flag, not the enabled one: setEnabled(1) returns 0.
    m_iPaused = flag ? 0 : 1;
    return m_iPaused;
}

tINT32 CTAVRumbleDevice::isPaused()
{
    return m_iPaused;
}

tINT32 CTAVRumbleDevice::setMode(tINT32 mode)
{
    m_iMode = mode;
    return m_iMode;
}

void CTAVRumbleDevice::update(tFLOAT32 frameTime)
{
    tFLOAT32 sum = 0.0f;
    if (m_iMode == 0)
    {
        for (Effect& effect : m_Effects)
        {
            // Time also runs while paused, so a timed effect can end unheard during a pause. Free
            // slots age too, which does no harm because allocateEffect sets the time back to 0.
            effect.elapsed += frameTime;
            if (effect.waveform && effect.timed && effect.elapsed > effect.duration)
                effect.waveform = nullptr;
        }
        if (!m_iPaused)
        {
            for (const Effect& effect : m_Effects)
                sum += effectValue(effect);
        }
    }
    // Called even when the sum is 0, so that an override also learns when the rumble has to stop.
    setOutput(sum);
}

void CTAVRumbleDevice::setListenerPosition(const tFLOAT32 point[3])
{
    memcpy(m_ListenerPosition, point, sizeof(m_ListenerPosition));
}

tFLOAT32* CTAVRumbleDevice::getListenerPosition(tFLOAT32 point[3])
{
    memcpy(point, m_ListenerPosition, sizeof(m_ListenerPosition));
    return point;
}

tFLOAT32 CTAVRumbleDevice::getOutput()
{
    return m_fOutput;
}

tINT32 CTAVRumbleDevice::addPositionalTimedEffect(tavRumbleWaveform* waveform, const tFLOAT32 position[3],
                                                  tFLOAT32 amplitude, tFLOAT32 duration)
{
    return addEffectRecord(waveform, amplitude, &duration, position);
}

tINT32 CTAVRumbleDevice::addTimedEffect(tavRumbleWaveform* waveform, tFLOAT32 amplitude, tFLOAT32 duration)
{
    return addEffectRecord(waveform, amplitude, &duration, nullptr);
}

tINT32 CTAVRumbleDevice::addPositionalEffect(tavRumbleWaveform* waveform, const tFLOAT32 position[3],
                                             tFLOAT32 amplitude)
{
    return addEffectRecord(waveform, amplitude, nullptr, position);
}

tINT32 CTAVRumbleDevice::addEffect(tavRumbleWaveform* waveform, tFLOAT32 amplitude)
{
    return addEffectRecord(waveform, amplitude, nullptr, nullptr);
}

void CTAVRumbleDevice::stopEffect(tUINT32 index)
{
    // The index is unsigned, so a negative number passed in becomes a huge one and is ignored.
    if (index < eMaxEffects)
        m_Effects[index].waveform = nullptr;
}

void CTAVRumbleDevice::stopAllEffects()
{
    for (Effect& effect : m_Effects)
        effect.waveform = nullptr;
}

tINT32 CTAVRumbleDevice::allocateEffect()
{
    tINT32 index = 0;
    // The index names a slot, not an effect: once an effect has ended, a later one can get the
    // same index. With all eight in use, index stays 0 and the caller overwrites that effect.
    for (tINT32 i = eMaxEffects - 1; i >= 0; --i)
    {
        if (!m_Effects[i].waveform)
        {
            index = i;
            break;
        }
    }
    m_Effects[index].elapsed = 0.0f;
    return index;
}

// A null duration makes an untimed effect, a null position one heard
// everywhere alike.
tINT32 CTAVRumbleDevice::addEffectRecord(tavRumbleWaveform* waveform, tFLOAT32 amplitude, const tFLOAT32* duration,
                                         const tFLOAT32* position)
{
    tINT32 index = allocateEffect();
    Effect& effect = m_Effects[index];
    effect.waveform = waveform;
    effect.amplitude = amplitude;
    effect.timed = duration ? 1 : 0;
    effect.duration = duration ? *duration : 0.0f;
    effect.positional = position ? 1 : 0;
    // Without a position the slot keeps the old one, which is not read while positional is 0.
    if (position)
        memcpy(effect.position, position, sizeof(effect.position));
    return index;
}

tFLOAT32 CTAVRumbleDevice::effectValue(const Effect& effect) const
{
    if (!effect.waveform)
        return 0.0f;
    tFLOAT32 value = effect.waveform->getValue(effect.elapsed) * effect.amplitude;
    if (!effect.positional)
        return value;

    tFLOAT32 distanceSquared = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        tFLOAT32 delta = effect.position[axis] - m_ListenerPosition[axis];
        distanceSquared += delta * delta;
    }
    tFLOAT32 inner = effect.waveform->getInnerRadius();
    tFLOAT32 outer = effect.waveform->getOuterRadius();
    // Distances are compared as squares, which saves the square root.
    if (inner * inner > distanceSquared)
        return value;
    if (outer * outer < distanceSquared)
        return 0.0f;
    // The fade runs over squared distance: with radii 2 and 4, a distance of 3 is passed as 9
    // between 4 and 16.
    return value * tavMapRange(distanceSquared, inner * inner, outer * outer, 1.0f, 0.0f);
}
