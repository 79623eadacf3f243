// Log checks of the audio tests, over the texts the shared fixture captured.
#pragma once

#include "tests/support/logcapture.h"

#include <algorithm>
#include <string>
#include <vector>

// How many captured texts hold the part.
inline int countHolding(const std::vector<std::string>& texts, const std::string& part)
{
    return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&part](const std::string& text) {
        return text.find(part) != std::string::npos;
    }));
}
