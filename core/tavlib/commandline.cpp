/*
 * Turns a command line into named options and loose words. The constructor splits the text and
 * passes the pieces to parse(), which remembers a dashed name until the following word shows
 * whether it has a value.
 */
#include "core/tavlib/commandline.h"

#include "core/tavlib/utils.h"

CTAVCommandLine::CTAVCommandLine(const char* applicationName, const char* text, char separator)
    : m_ApplicationName(applicationName ? applicationName : "")
{
    std::vector<std::string> pieces;
    tavSplit(pieces, text, separator);
    std::vector<const char*> arguments;
    // Argument 0 must be filled because parse() starts at 1. The pointers stay valid as neither
    // the name nor the pieces change before parse() returns.
    arguments.push_back(m_ApplicationName.c_str());
    for (const std::string& piece : pieces)
        arguments.push_back(piece.c_str());
    parse(static_cast<int>(arguments.size()), arguments.data());
}

// From "-a -b 5 x" come a = "1", b = "5" and the loose word x.
void CTAVCommandLine::parse(int count, const char* const* arguments)
{
    std::string pendingName;
    bool pending = false;
    for (int i = 1; i < count; ++i)
    {
        const char* word = arguments[i];
        if (word[0] == '-')
        {
            // A dashed word is always a name, also where a value was expected.
            if (pending)
                m_Options.emplace(pendingName, "1");
            pendingName = word + 1;
            pending = true;
        }
        else if (pending)
        {
            m_Options.emplace(pendingName, word);
            pending = false;
        }
        else
        {
            m_LooseWords.push_back(word);
            if (!m_LooseText.empty())
                m_LooseText += ' ';
            m_LooseText += word;
        }
    }
    if (pending)
        m_Options.emplace(pendingName, "1");
}

int CTAVCommandLine::get(std::string& value, const char* name) const
{
    // The map's order respects case, so a lookup by key would miss names typed in another case.
    for (const auto& option : m_Options)
    {
        if (tavStricmp(option.first.c_str(), name) == 0)
        {
            value = option.second;
            return 1;
        }
    }
    return 0;
}
