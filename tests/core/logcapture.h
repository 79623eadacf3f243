// Collects every log text while a test runs.
#pragma once

#include "core/helpers/tavlog.h"

#include <string>
#include <vector>

class CLogCapture
{
public:
    CLogCapture();
    ~CLogCapture();

    const std::vector<std::string>& lines() const;
    // 1 when some line starts with prefix and ends with suffix.
    bool hasLine(const std::string& prefix, const std::string& suffix) const;
};

// The text as a POSIX regular expression that matches it literally.
std::string literalRegex(const std::string& text);
