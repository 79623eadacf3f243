/*
 * Collects log texts in one shared list through the output hook; stopping removes the hook but
 * keeps the texts for checking.
 */
#include "tests/support/logcapture.h"

namespace tavtest
{
namespace
{
void captureText(const char* text)
{
    capturedLog().push_back(text);
}
} // namespace

std::vector<std::string>& capturedLog()
{
    static std::vector<std::string> texts;
    return texts;
}

void startLogCapture()
{
    capturedLog().clear();
    tavSetOutputHook(captureText);
}

void stopLogCapture()
{
    tavSetOutputHook(nullptr);
}

bool loggedEnding(const std::string& text)
{
    for (const std::string& line : capturedLog())
    {
        // The size test must come first: for a shorter line the unsigned subtraction would wrap
        // around.
        if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0)
            return true;
    }
    return false;
}

bool logged(const char* level, const std::string& text)
{
    return loggedEnding(std::string(": ") + level + " : " + text);
}
} // namespace tavtest
