// Named options: tables from an option name (ordered byte-wise) to a text
// value, with integers stored as decimal text.
#pragma once

#include "core/tavlib/types.h"

#include <map>
#include <string>

class CTAVParameters
{
public:
    // out = the option's text and 1, or out = def and 0 when it is missing.
    tINT32 getString(std::string& out, const std::string& name, const std::string& def) const;
    // Creates or replaces the option.
    void setString(const std::string& name, const std::string& value);

protected:
    // Ordered with std::less<> so names given as C text are found without a
    // string made for them: the renderer reads its options every frame.
    std::map<std::string, std::string, std::less<>> m_Options;
};

class CConfiguration : public CTAVParameters
{
public:
    // The engine-wide options, created empty on first use.
    static CConfiguration* get();
    static void destroy();

    CConfiguration() = default;
    CConfiguration(const CConfiguration&) = delete;
    CConfiguration& operator=(const CConfiguration&) = delete;

    // out = the value read as C atoi does ("12abc" is 12) and 1, or out = def
    // and 0 when the option is missing.
    tINT32 getInt(tINT32& out, const std::string& name, tINT32 def) const;
    tINT32 getInt(const std::string& name, tINT32 def) const;
    // The same without allocating; a null name is missing.
    tINT32 getInt(const char* name, tINT32 def) const;
    void setInt(const std::string& name, tINT32 value);

private:
    static CConfiguration* s_pInstance;
};

// Counters kept as options, dumped to the log.
class CStatisticsOptions : public CConfiguration
{
public:
    virtual ~CStatisticsOptions();

    // Removes every option.
    virtual void reset();
    // Adds 1 to the counter (a missing one starts at 0); returns the new value.
    virtual tINT32 increment(const std::string& name);
    virtual tINT32 increment(const char* name);
    // One plain message "name => value" per option, in name order.
    virtual void dump();
};
