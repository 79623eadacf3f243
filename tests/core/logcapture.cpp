/*
 * Routes log output into one file-wide list from the construction of a capture object to its
 * destruction. Instances share that list and the single hook, so two captures must not overlap in
 * time.
 */
#include "logcapture.h"

namespace
{
std::vector<std::string> g_lines;

void captureLine(const char* text)
{
    g_lines.push_back(text);
}
} // namespace

CLogCapture::CLogCapture()
{
    g_lines.clear();
    tavSetOutputHook(captureLine);
}

CLogCapture::~CLogCapture()
{
    tavSetOutputHook(nullptr);
}

const std::vector<std::string>& CLogCapture::lines() const
{
    return g_lines;
}

bool CLogCapture::hasLine(const std::string& prefix, const std::string& suffix) const
{
    for (const std::string& line : g_lines)
    {
        // The size check stops prefix and suffix from sharing characters: "ab" does not match "ab"
        // plus "b".
        if (line.size() >= prefix.size() + suffix.size() && line.compare(0, prefix.size(), prefix) == 0 &&
            line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    }
    return false;
}

std::string literalRegex(const std::string& text)
{
    std::string pattern;
    for (char c : text)
    {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}
