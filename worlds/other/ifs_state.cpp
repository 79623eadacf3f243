/*
 * Grows a picture by repeatedly replacing a list of items with their children under a randomly
 * drawn rule, recording a square tile entry for the items on the way. World positions become
 * pixels in a separate step: fit measures the entries and mapToView writes their screen
 * rectangles, which allEntriesFaded and drawEntries then read. A new picture therefore needs a
 * texture, a reset, iterations and a fit, in that order.
 */
#include "worlds/other/ifs_state.h"

#include "core/helpers/tavlog.h"
#include "core/tavlib/random.h"
#include "graphics/drawsurface.h"
#include "graphics/texture.h"

#include <algorithm>
#include <cfloat>

namespace
{
const tFLOAT32 kDegrees = 3.14159265f / 180.0f;
const tFLOAT32 kExtentGrowth = 1.5f;
const tINT32 kFadedPixels = 2;
const tFLOAT32 kFadedAlpha = 0.2f;
} // namespace

IFSState::IFSState(IFSRuleSet* rules)
    : m_pEntries(new IFSStateEntry[kMostEntries]),
      m_uEntryCount(0),
      m_pRules(rules),
      m_pTexture(nullptr),
      m_uStateListSize(1),
      m_pCurrent(new IFSItem[kMostItems]),
      m_pNext(new IFSItem[kMostItems]),
      m_fExtentMin(0.0f),
      m_fExtentMax(0.0f)
{
}

IFSState::~IFSState()
{
    delete[] m_pEntries;
    delete[] m_pCurrent;
    delete[] m_pNext;
}

void IFSState::reset(tINT32 seed)
{
    const tUINT32 bits = static_cast<tUINT32>(seed);
    tavRandomSeed(bits, 0, bits & 255, 0);
    m_pCurrent[0] = IFSItem();
    m_uStateListSize = 1;
    m_uEntryCount = 0;
}

const IFSRule* IFSState::chooseRule(tINT32 r) const
{
    // Chances are not summed: each rule is tried against the same draw.
    for (const IFSRule& rule : m_pRules->m_Rules)
    {
        // With chances 30 and 50, a draw of 10 takes the first rule, 40 the second, and 70
        // neither, which falls back to the first. The order of the rules matters.
        if (rule.chance > static_cast<tFLOAT32>(r))
            return &rule;
    }
    return m_pRules->m_Rules.empty() ? nullptr : &m_pRules->m_Rules.front();
}

void IFSState::iterate()
{
    // The draw comes before the checks, so a call that does nothing still advances the shared
    // generator.
    const IFSRule* rule = chooseRule(tavRandomRange(0, 100));
    if (!rule || rule->steps.empty() || !m_pTexture)
        return;
    const tFLOAT32 w = static_cast<tFLOAT32>(m_pTexture->getRegionPixelWidth(rule->image));
    // Once the entry buffer is full this is 0 and no more tiles are recorded, though the items
    // below still move on a generation.
    const tUINT32 drawn = std::min(m_uStateListSize, kMostEntries - m_uEntryCount);
    for (tUINT32 i = 0; i < drawn; i++)
    {
        const IFSItem& item = m_pCurrent[i];
        IFSStateEntry& entry = m_pEntries[m_uEntryCount++];
        const tFLOAT32 half = item.scale * w * 0.5f;
        entry.region = rule->image;
        entry.alpha = item.alpha;
        entry.left = item.x - half;
        entry.right = item.x + half;
        entry.top = item.y - half;
        entry.bottom = item.y + half;
    }

    const tUINT32 steps = static_cast<tUINT32>(rule->steps.size());
    // Parents whose children would overflow the item buffer are dropped whole: with 3 steps, 512 /
    // 3 leaves 170 parents and 510 children.
    const tUINT32 parents = std::min(m_uStateListSize, kMostItems / steps);
    tUINT32 resultantStates = 0;
    for (tUINT32 i = 0; i < parents; i++)
    {
        const IFSItem& parent = m_pCurrent[i];
        // Shifts are hundredths of the parent's drawn width: with a 64 pixel tile at scale 0.5,
        // unit is 0.32 and a shift of 50 moves the child by 16, half the parent's 32.
        const tFLOAT32 unit = parent.scale * w * 0.01f;
        const tavPoint2f centre{parent.x, parent.y};
        for (const IFSStep& step : rule->steps)
        {
            IFSItem& child = m_pNext[resultantStates++];
            child.angle = parent.angle + step.angle * kDegrees;
            child.scale = parent.scale * step.scale;
            child.alpha = parent.alpha * step.alpha;
            tavPoint2f position{parent.x + step.shiftX * unit, parent.y + step.shiftY * unit};
            // The shift turns with the parent, so a branch follows its root's angle. The tiles
            // themselves stay upright, since entries hold no angle.
            tavRotateAround(position, centre, parent.angle);
            child.x = position.x;
            child.y = position.y;
        }
    }
    std::swap(m_pCurrent, m_pNext);
    m_uStateListSize = parents * steps;
    TAV_ASSERT(resultantStates == m_uStateListSize && "resultantStates == m_StateListSize");
}

void IFSState::computeBounds(tFLOAT32& lo, tFLOAT32& hi) const
{
    lo = FLT_MAX;
    hi = 1e-45f;
    for (tUINT32 i = 0; i < m_uEntryCount; i++)
    {
        const IFSStateEntry& entry = m_pEntries[i];
        lo = std::min({lo, entry.left, entry.top});
        hi = std::max({hi, entry.right, entry.bottom});
    }
}

bool IFSState::mapToView(const tavRect& view, tFLOAT32 a, tFLOAT32 b)
{
    bool changed = false;
    // Both ends are replaced together and with spare room, so slight growth later keeps the scale.
    // From an extent of 0, bounds of -128 and 128 give -192 and 192.
    if (a < m_fExtentMin || b > m_fExtentMax)
    {
        m_fExtentMin = kExtentGrowth * a;
        m_fExtentMax = kExtentGrowth * b;
        changed = true;
    }
    const tFLOAT32 left = static_cast<tFLOAT32>(view.left), right = static_cast<tFLOAT32>(view.right);
    const tFLOAT32 top = static_cast<tFLOAT32>(view.top), bottom = static_cast<tFLOAT32>(view.bottom);
    // Runs even when the extent stayed, because entries added since the last mapping still need
    // their rectangles.
    for (tUINT32 i = 0; i < m_uEntryCount; i++)
    {
        IFSStateEntry& entry = m_pEntries[i];
        entry.screen.left = static_cast<tINT32>(tavMapRange(entry.left, m_fExtentMin, m_fExtentMax, left, right));
        entry.screen.right = static_cast<tINT32>(tavMapRange(entry.right, m_fExtentMin, m_fExtentMax, left, right));
        entry.screen.top = static_cast<tINT32>(tavMapRange(entry.top, m_fExtentMin, m_fExtentMax, top, bottom));
        entry.screen.bottom =
            static_cast<tINT32>(tavMapRange(entry.bottom, m_fExtentMin, m_fExtentMax, top, bottom));
    }
    return changed;
}

bool IFSState::fit(const tavRect& view)
{
    // Without entries the bounds are the empty starting values, no extent.
    if (m_uEntryCount == 0)
        return false;
    tFLOAT32 lo, hi;
    computeBounds(lo, hi);
    return mapToView(view, lo, hi);
}

// Judges pixel sizes from the last mapping, so the answer is only as fresh as the last fit.
bool IFSState::allEntriesFaded() const
{
    for (tUINT32 i = 0; i < m_uEntryCount; i++)
    {
        const IFSStateEntry& entry = m_pEntries[i];
        const bool tiny = entry.screen.right - entry.screen.left <= kFadedPixels ||
                          entry.screen.bottom - entry.screen.top <= kFadedPixels;
        if (!tiny || entry.alpha > kFadedAlpha)
            return false;
    }
    return true;
}

void IFSState::drawEntries(CTAVDrawSurface* surface, tUINT32 first) const
{
    for (tUINT32 i = first; i < m_uEntryCount; i++)
    {
        const IFSStateEntry& entry = m_pEntries[i];
        surface->setColor(1.0f, 1.0f, 1.0f, entry.alpha);
        surface->setTexture(m_pTexture, static_cast<tINT32>(entry.region));
        surface->drawRect(entry.screen);
    }
}

void IFSState::setTexture(CTAVTexture* texture)
{
    // World sizes follow the tile's width, so an extent measured with another texture no longer
    // applies.
    m_pTexture = texture;
    resetExtent();
}
