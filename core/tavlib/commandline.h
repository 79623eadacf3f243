// The command line: dash-prefixed option names with their values, and the
// loose words between them.
#pragma once

#include <map>
#include <string>
#include <vector>

class CTAVCommandLine
{
public:
    // The text is split at every separator; the application name stands
    // before the pieces as argument 0.
    CTAVCommandLine(const char* applicationName, const char* text, char separator);

    // Reads arguments 1 to count - 1. An option without a value gets "1";
    // the first value given for a name stays.
    void parse(int count, const char* const* arguments);

    // The value of the first option, in map order, whose name matches
    // without regard to case. Returns 0 and leaves value alone when none does.
    int get(std::string& value, const char* name) const;

    const std::string& getApplicationName() const { return m_ApplicationName; }
    const std::string& getLooseText() const { return m_LooseText; }
    const std::vector<std::string>& getLooseWords() const { return m_LooseWords; }
    const std::map<std::string, std::string>& getOptions() const { return m_Options; }

private:
    std::string m_ApplicationName;
    std::string m_LooseText;
    std::vector<std::string> m_LooseWords;
    // Byte-wise order of the names as typed: upper case sorts first.
    std::map<std::string, std::string> m_Options;
};
