// The picture editor's rule sets: a rule draws one tile image and replaces
// each item by one child per step; a step is a small turn, scale, fade and
// shift. Rule sets are saved to and read from the memory card.
#pragma once

#include "core/tavlib/types.h"

#include <vector>

class CTAVFile;

struct IFSStep
{
    // Degrees.
    tFLOAT32 angle = 0.0f;
    tFLOAT32 scale = 0.9f;
    tFLOAT32 alpha = 1.0f;
    // Percent of the parent tile's drawn width.
    tFLOAT32 shiftX = 0.0f;
    tFLOAT32 shiftY = 0.0f;
};

struct IFSRule
{
    std::vector<IFSStep> steps;
    // The region of the tile texture the rule draws.
    tUINT32 image = 0;
    // Percent.
    tFLOAT32 chance = 0.0f;
};

class IFSRuleSet
{
public:
    IFSRuleSet() {}

    tUINT32 addRule(tUINT32 image, tFLOAT32 chance, const IFSStep& step);
    tUINT32 addStep(tUINT32 rule, const IFSStep& step);
    // The editor's default step, appended to the current rule and made current.
    void addDefaultStep();
    // The current step becomes the last one; a rule keeps at least one step.
    void deleteCurrentStep();
    // Halves the current rule's chance into a new rule, which becomes current.
    void splitCurrentRule();
    // The last rule becomes current and takes the removed rule's chance; the
    // set keeps at least one rule.
    void deleteCurrentRule();
    void clearRules();
    void setImageOfAllRules(tUINT32 image);

    // Null when the set has no rules (or the rule no steps).
    IFSRule* getCurrentRule();
    IFSStep* getCurrentStep();
    tUINT32 getStepCount() const;

    std::vector<IFSRule> m_Rules;
    // Kept in the file only.
    tUINT32 m_uReserved = 0;
    // Sliders open over their whole range instead of around the value.
    tUINT32 m_uFixedRange = 0;
    tUINT32 m_uStateLimit = 2000;
    tUINT32 m_uCurrentRule = 0;
    tUINT32 m_uCurrentStep = 0;
};

// The editor's starting set: a trunk that bends as it grows and, rarely, a
// fork into three branches.
void tavMakeStartingIFSRules(IFSRuleSet& rules);

// Writes or reads (by the file's direction) a rule set and its seed, the file
// open already. A read that is short, holds no rules, a rule without steps,
// counts beyond the bytes there or values that are not finite leaves both
// untouched and answers false.
bool tavSerializeIFSRuleFile(CTAVFile& file, IFSRuleSet& rules, tINT32& seed);
