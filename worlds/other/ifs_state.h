// The picture an iterated function system grows: items (a position, a turn,
// a scale and a fade) are drawn as their rule's tile and replaced by their
// children; the drawn tiles collect in an entry buffer that is fitted to the
// view. The buffers are allocated once; an iteration allocates nothing.
#pragma once

#include "core/tavlib/mathutils.h"
#include "worlds/other/ifs_rules.h"

class CTAVDrawSurface;
class CTAVTexture;

// The same layout as a step: the angle in radians, the position in world units.
struct IFSItem
{
    tFLOAT32 angle = 0.0f;
    tFLOAT32 scale = 1.0f;
    tFLOAT32 alpha = 1.0f;
    tFLOAT32 x = 0.0f;
    tFLOAT32 y = 0.0f;
};

// One drawn tile.
struct IFSStateEntry
{
    tFLOAT32 left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    tUINT32 region = 0;
    tFLOAT32 alpha = 1.0f;
    // Pixels, from the last mapping onto the view.
    tavRect screen;
};

class IFSState
{
public:
    static const tUINT32 kMostEntries = 4096;
    static const tUINT32 kMostItems = 512;

    explicit IFSState(IFSRuleSet* rules);
    ~IFSState();
    IFSState(const IFSState&) = delete;
    IFSState& operator=(const IFSState&) = delete;

    // Seeds the shared generator; the seed item alone, no entries.
    void reset(tINT32 seed);
    // One iteration: a rule by chance, one entry per item, one child per
    // item and step. Nothing without a texture or a rule with steps.
    void iterate();
    // The smallest left or top and the largest right or bottom of the entries.
    void computeBounds(tFLOAT32& lo, tFLOAT32& hi) const;
    // Widens the extent to 1.5 times (a, b) when they fall outside it, then
    // maps every entry onto the view. True when the extent changed.
    bool mapToView(const tavRect& view, tFLOAT32 a, tFLOAT32 b);
    bool fit(const tavRect& view);
    // Every entry tiny and faint; true for no entries.
    bool allEntriesFaded() const;
    void resetExtent() { m_fExtentMin = m_fExtentMax = 0.0f; }
    // The entries from the first on, each its region of the tile texture.
    void drawEntries(CTAVDrawSurface* surface, tUINT32 first) const;
    void setTexture(CTAVTexture* texture);

    tUINT32 getEntryCount() const { return m_uEntryCount; }
    const IFSStateEntry& getEntry(tUINT32 index) const { return m_pEntries[index]; }
    tUINT32 getItemCount() const { return m_uStateListSize; }
    const IFSItem& getItem(tUINT32 index) const { return m_pCurrent[index]; }
    tFLOAT32 getExtentMin() const { return m_fExtentMin; }
    tFLOAT32 getExtentMax() const { return m_fExtentMax; }
    // The rule iterate would pick for a draw of r (0..99).
    const IFSRule* chooseRule(tINT32 r) const;

private:
    IFSStateEntry* m_pEntries;
    tUINT32 m_uEntryCount;
    IFSRuleSet* m_pRules;
    CTAVTexture* m_pTexture;
    // The size of the current item list.
    tUINT32 m_uStateListSize;
    IFSItem* m_pCurrent;
    IFSItem* m_pNext;
    tFLOAT32 m_fExtentMin;
    tFLOAT32 m_fExtentMax;
};
