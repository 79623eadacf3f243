/*
 * Keeps a fingering as one bit mask per fret plus a mute flag per string, and works out notes from
 * them on request. setChord replaces the whole fingering and clickCell edits one string; both keep
 * a muted string off the frets above 0. getNote reads the result.
 */
#include "worlds/music/guitarmodel.h"

#include "audio/midinotes.h"

#include <algorithm>

namespace
{
const tINT32 kOctaveOffset = 12;
const tUINT32 kAllOpen = (1u << kGuitarStrings) - 1;
} // namespace

GuitarModel::GuitarModel()
    : m_iStringCount(kGuitarStrings),
      m_iFretCount(kFrets),
      m_iOctaveOffset(kOctaveOffset),
      m_iTransposition(0),
      m_aOpenNotes{},
      m_aMuted{},
      m_aFretMasks{}
{
    std::copy(kGuitarOpenNotes, kGuitarOpenNotes + kGuitarStrings, m_aOpenNotes);
    reset();
}

void GuitarModel::reset()
{
    std::fill(m_aFretMasks, m_aFretMasks + m_iFretCount, 0u);
    m_aFretMasks[0] = kAllOpen;
    std::fill(m_aMuted, m_aMuted + m_iStringCount, 0);
}

tINT32 GuitarModel::getNote(tINT32 string) const
{
    if (string < 0 || string >= m_iStringCount || m_aMuted[string])
        return -1;
    // Searched from the highest fret down, because a string held at several frets sounds the
    // highest one. In a C chord string 4 is at fret 3, so its note is 33 + 12 + 0 + 3 = 48.
    for (tINT32 fret = m_iFretCount - 1; fret >= 0; --fret)
    {
        if (m_aFretMasks[fret] & (1u << string))
            return m_aOpenNotes[string] + m_iOctaveOffset + m_iTransposition + fret;
    }
    return -1;
}

void GuitarModel::setChord(tINT32 code)
{
    const tINT32 root = code & 0xFF;
    if (root > 11)
        return;
    const tINT32 row = root + ((code & eMidiChordKindMask) == eMidiChordMinor ? kGuitarMinorRow : 0);
    reset();
    // reset left every string open, so the row is cleared and only strings with fret 0 in the
    // table return to it. For C these are strings 0 and 2, mask 5.
    m_aFretMasks[0] = 0;
    for (tINT32 string = 0; string < m_iStringCount; ++string)
    {
        const tINT32 fret = kGuitarFingerings[row][string];
        if (fret == kGuitarNotPlayed)
            m_aMuted[string] = 1;
        else
            m_aFretMasks[fret] |= 1u << string;
    }
}

void GuitarModel::removeFromFrets(tINT32 string)
{
    for (tINT32 fret = 1; fret < m_iFretCount; ++fret)
        m_aFretMasks[fret] &= ~(1u << string);
}

void GuitarModel::clickCell(tINT32 fret, tINT32 string)
{
    if (fret < 0 || fret >= m_iFretCount || string < 0 || string >= m_iStringCount)
        return;
    const tUINT32 bit = 1u << string;
    if (fret == 0)
    {
        // Muting makes getNote return -1, so the last step flips the open bit too. Unmuting still
        // ends with the string open, since that step sets the bit if it is missing.
        m_aMuted[string] = !m_aMuted[string];
        if (m_aMuted[string])
            removeFromFrets(string);
    }
    else
    {
        m_aFretMasks[fret] ^= bit;
        // Any string held at the fret unmutes this one and lifts it off the
        // open row, as the fretboard has always worked.
        if (m_aFretMasks[fret] != 0)
        {
            m_aMuted[string] = 0;
            m_aFretMasks[0] &= ~bit;
        }
    }
    // A string released everywhere falls back to sounding open.
    if (getNote(string) == -1)
        m_aFretMasks[0] ^= bit;
}

tUINT32 guitarMapRange(tUINT32 value, tUINT32 inLow, tUINT32 inHigh, tUINT32 outLow, tUINT32 outHigh)
{
    if (inLow == inHigh)
        return outLow;
    // Clamping first keeps the unsigned subtraction below from wrapping. Mapping 5 from 0 to 10
    // onto 80 to 127 gives 5 * 47 / 10 + 80 = 103, with the fraction dropped.
    value = std::min(std::max(value, inLow), inHigh);
    return (value - inLow) * (outHigh - outLow) / (inHigh - inLow) + outLow;
}
