/*
 * Edits a rule set in memory and moves it to or from an open file. One pair of transfer functions
 * serves both directions: the same sequence of serialize calls writes the fields or fills them, so
 * that sequence is the file's layout. Rules and steps are addressed by index, and the editing
 * methods move the current rule and step as the vectors grow and shrink. Splitting or deleting a
 * rule passes its chance on, which keeps the set's total unchanged.
 */
#include "worlds/other/ifs_rules.h"

#include "app/savegame.h"
#include "core/helpers/tavlog.h"
#include "filesystem/file.h"

#include <cmath>

namespace
{
// Bytes of a rule's fixed fields and of one step in the file.
const tUINT32 kRuleBytes = 12;
// Five floats of four bytes; a rule's 12 are its chance, image and step count. Both must change
// together with the transfer functions, as the count check relies on them.
const tUINT32 kStepBytes = 20;
// What a memory card file holds at most, for devices that report no size.
const tUINT32 kCardFileBytes = 4096;

// Notes a short read or write of the file it is attached to.
class RuleFileErrors : public tavFilesystemFileGenericErrorCallbackHandler
{
public:
    tINT32 onGenericError(CTAVFile* file) override
    {
        // Stays set once raised, so a single check after several transfers covers them all.
        m_bFailed = true;
        return 1;
    }

    bool m_bFailed = false;
};

bool isFinite(const IFSStep& step)
{
    return std::isfinite(step.angle) && std::isfinite(step.scale) && std::isfinite(step.alpha) &&
           std::isfinite(step.shiftX) && std::isfinite(step.shiftY);
}

// Whether the count of records of that size fits the bytes left in the file.
bool fits(CTAVFile& file, tINT32 count, tUINT32 size)
{
    if (!file.isLoading())
        return true;
    const tUINT32 position = file.tell();
    tUINT32 total = file.getOpenSize();
    if (total == 0)
        total = file.getSize() ? file.getSize() : kCardFileBytes;
    const tUINT32 left = total > position ? total - position : 0;
    // The product is taken in 64 bits so that a huge count cannot wrap round and pass. With 4096
    // bytes in all and 20 already read, 4076 are left: 203 steps fit, 204 do not.
    return count > 0 && static_cast<tUINT64>(count) * size <= left;
}

bool transferSteps(CTAVFile& file, IFSRule& rule, const RuleFileErrors& errors)
{
    tINT32 count = static_cast<tINT32>(rule.steps.size());
    serializeInt(file, &count);
    // Checked before the vector is sized, so a damaged count cannot ask for a huge allocation.
    if (errors.m_bFailed || !fits(file, count, kStepBytes))
        return false;
    if (file.isLoading())
        rule.steps.assign(static_cast<size_t>(count), IFSStep());
    for (IFSStep& step : rule.steps)
    {
        // The file's order, alpha first, differs from the struct's, where angle comes first.
        serializeFloat(file, &step.alpha);
        serializeFloat(file, &step.angle);
        serializeFloat(file, &step.scale);
        serializeFloat(file, &step.shiftX);
        serializeFloat(file, &step.shiftY);
        if (errors.m_bFailed || !isFinite(step))
            return false;
    }
    return true;
}

bool transferRules(CTAVFile& file, IFSRuleSet& rules, tINT32& seed, const RuleFileErrors& errors)
{
    // Written as 0; the value read back is ignored.
    tINT32 leading = 0;
    serializeInt(file, &leading);
    serializeUInt(file, &rules.m_uFixedRange);
    serializeUInt(file, &rules.m_uReserved);
    serializeInt(file, &seed);
    tINT32 count = static_cast<tINT32>(rules.m_Rules.size());
    serializeInt(file, &count);
    if (errors.m_bFailed || !fits(file, count, kRuleBytes))
        return false;
    if (file.isLoading())
        rules.m_Rules.assign(static_cast<size_t>(count), IFSRule());
    for (IFSRule& rule : rules.m_Rules)
    {
        tINT32 image = static_cast<tINT32>(rule.image);
        serializeFloat(file, &rule.chance);
        serializeInt(file, &image);
        rule.image = static_cast<tUINT32>(image);
        if (errors.m_bFailed || !std::isfinite(rule.chance) || !transferSteps(file, rule, errors))
            return false;
    }
    return true;
}
} // namespace

tUINT32 IFSRuleSet::addRule(tUINT32 image, tFLOAT32 chance, const IFSStep& step)
{
    IFSRule rule;
    rule.image = image;
    rule.chance = chance;
    rule.steps.push_back(step);
    m_Rules.push_back(rule);
    return static_cast<tUINT32>(m_Rules.size() - 1);
}

// Returns the new step's index, or 0 when there is no such rule, which is also the index of a
// first step.
tUINT32 IFSRuleSet::addStep(tUINT32 rule, const IFSStep& step)
{
    if (rule >= m_Rules.size())
        return 0;
    m_Rules[rule].steps.push_back(step);
    return static_cast<tUINT32>(m_Rules[rule].steps.size() - 1);
}

void IFSRuleSet::addDefaultStep()
{
    if (m_uCurrentRule < m_Rules.size())
        m_uCurrentStep = addStep(m_uCurrentRule, IFSStep());
}

void IFSRuleSet::deleteCurrentStep()
{
    IFSRule* rule = getCurrentRule();
    if (!rule || rule->steps.size() < 2 || m_uCurrentStep >= rule->steps.size())
        return;
    rule->steps.erase(rule->steps.begin() + m_uCurrentStep);
    m_uCurrentStep = static_cast<tUINT32>(rule->steps.size() - 1);
}

void IFSRuleSet::splitCurrentRule()
{
    IFSRule* rule = getCurrentRule();
    if (!rule)
        return;
    // Halved before the call, because adding a rule may move the vector's storage and leave this
    // pointer dangling. A chance of 98 becomes 49 and 49.
    rule->chance *= 0.5f;
    m_uCurrentRule = addRule(0, rule->chance, IFSStep());
    m_uCurrentStep = 0;
}

void IFSRuleSet::deleteCurrentRule()
{
    if (m_Rules.size() < 2 || m_uCurrentRule >= m_Rules.size())
        return;
    // Taken before the erase removes it. Deleting the second of two rules with chances 2 and 98
    // leaves one with 100.
    const tFLOAT32 chance = m_Rules[m_uCurrentRule].chance;
    m_Rules.erase(m_Rules.begin() + m_uCurrentRule);
    m_uCurrentRule = static_cast<tUINT32>(m_Rules.size() - 1);
    m_uCurrentStep = 0;
    m_Rules.back().chance += chance;
}

void IFSRuleSet::clearRules()
{
    m_Rules.clear();
    m_uCurrentRule = 0;
    m_uCurrentStep = 0;
}

void IFSRuleSet::setImageOfAllRules(tUINT32 image)
{
    for (IFSRule& rule : m_Rules)
        rule.image = image;
}

// The pointer goes into the vector, so adding or removing rules can invalidate it.
IFSRule* IFSRuleSet::getCurrentRule()
{
    return m_uCurrentRule < m_Rules.size() ? &m_Rules[m_uCurrentRule] : nullptr;
}

IFSStep* IFSRuleSet::getCurrentStep()
{
    IFSRule* rule = getCurrentRule();
    return rule && m_uCurrentStep < rule->steps.size() ? &rule->steps[m_uCurrentStep] : nullptr;
}

tUINT32 IFSRuleSet::getStepCount() const
{
    return m_uCurrentRule < m_Rules.size() ? static_cast<tUINT32>(m_Rules[m_uCurrentRule].steps.size()) : 0;
}

void tavMakeStartingIFSRules(IFSRuleSet& rules)
{
    rules.clearRules();
    // The values are angle, scale, alpha, shiftX and shiftY. This rule gets index 0 because the
    // set was just cleared, and the two addStep calls rely on that.
    rules.addRule(3, 2.0f, {90.0f, 0.99f, 1.0f, 0.0f, 10.2f});
    rules.addStep(0, {-90.0f, 0.69f, 1.0f, 0.0f, 10.2f});
    rules.addStep(0, {180.0f, 0.69f, 1.0f, 0.0f, 10.2f});
    rules.addRule(0, 98.0f, {3.0f, 0.99f, 1.0f, 0.0f, 10.2f});
}

bool tavSerializeIFSRuleFile(CTAVFile& file, IFSRuleSet& rules, tINT32& seed)
{
    RuleFileErrors errors;
    file.setCallbackHandler(&errors);
    // A read goes into a copy, so that a bad file changes nothing.
    IFSRuleSet read = rules;
    // The seed is held back in the same way.
    tINT32 readSeed = seed;
    const bool loading = file.isLoading();
    const bool whole = transferRules(file, loading ? read : rules, loading ? readSeed : seed, errors);
    // The handler is a local object, so it is detached before any return.
    file.setCallbackHandler(nullptr);
    if (!whole || errors.m_bFailed)
    {
        TAV_LOG(eLogWarn, "The rule file \"%s\" is damaged or was cut short", file.getPath().c_str());
        return false;
    }
    if (loading)
    {
        // The old indices may lie beyond the end of the rules just read.
        read.m_uCurrentRule = 0;
        read.m_uCurrentStep = 0;
        rules = read;
        seed = readSeed;
    }
    return true;
}
