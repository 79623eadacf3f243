/*
 * Keeps options as text in one ordered map and converts to and from integers at the edges. The
 * engine-wide set is created on first use by get(), and the statistics counters reuse the same
 * storage, each counter being an option whose decimal text is read, raised by one and stored
 * again.
 */
#include "core/settings/configuration.h"

#include "core/helpers/tavlog.h"
#include "core/tavlib/utils.h"

tINT32 CTAVParameters::getString(std::string& out, const std::string& name, const std::string& def) const
{
    const auto found = m_Options.find(name);
    if (found == m_Options.end())
    {
        out = def;
        return 0;
    }
    out = found->second;
    return 1;
}

void CTAVParameters::setString(const std::string& name, const std::string& value)
{
    m_Options[name] = value;
}

CConfiguration* CConfiguration::s_pInstance = nullptr;

CConfiguration* CConfiguration::get()
{
    if (!s_pInstance)
        s_pInstance = new CConfiguration();
    return s_pInstance;
}

void CConfiguration::destroy()
{
    // Pointers obtained from get() earlier are dangling after this; a later get() starts with an
    // empty set.
    delete s_pInstance;
    s_pInstance = nullptr;
}

tINT32 CConfiguration::getInt(tINT32& out, const std::string& name, tINT32 def) const
{
    std::string text;
    // The return value, not the text, tells a missing option from one stored as empty text.
    if (!getString(text, name, std::string()))
    {
        out = def;
        return 0;
    }
    out = tavAtoi(text);
    return 1;
}

tINT32 CConfiguration::getInt(const std::string& name, tINT32 def) const
{
    tINT32 value = def;
    getInt(value, name, def);
    return value;
}

tINT32 CConfiguration::getInt(const char* name, tINT32 def) const
{
    const auto found = name ? m_Options.find(name) : m_Options.end();
    return found == m_Options.end() ? def : tavAtoi(found->second);
}

void CConfiguration::setInt(const std::string& name, tINT32 value)
{
    setString(name, std::to_string(value));
}

CStatisticsOptions::~CStatisticsOptions() {}

void CStatisticsOptions::reset()
{
    m_Options.clear();
}

tINT32 CStatisticsOptions::increment(const std::string& name)
{
    tINT32 value = getInt(name, 0) + 1;
    setInt(name, value);
    return value;
}

tINT32 CStatisticsOptions::increment(const char* name)
{
    // A null name is counted under the empty name.
    return increment(std::string(name ? name : ""));
}

void CStatisticsOptions::dump()
{
    for (const auto& option : m_Options)
        tavMessage(tavLogGet(), "%s => %d", option.first.c_str(), tavAtoi(option.second));
}
