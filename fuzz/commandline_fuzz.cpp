// The command line: the text Windows hands to the program, split at spaces
// as the entry point does, and at a separator the input picks.
#include "core/tavlib/commandline.h"
#include "fuzzsupport.h"

#include <string>

namespace
{
void readBack(const CTAVCommandLine& commandLine, const std::string& text)
{
    std::string value;
    commandLine.get(value, "w");
    commandLine.get(value, text.substr(0, 8).c_str());
    for (const auto& option : commandLine.getOptions())
        commandLine.get(value, option.first.c_str());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavFuzzInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const tUINT8* data, size_t size)
{
    CFuzzInput input(data, size);
    char separator = static_cast<char>(input.takeByte());
    std::string text(reinterpret_cast<const char*>(input.rest()), input.restSize());
    {
        CTAVCommandLine commandLine("unknown.exe", text.c_str(), ' ');
        readBack(commandLine, text);
    }
    // Split at zeros, the text is a list of strings ended by an empty one.
    std::string list = text;
    list.push_back('\0');
    CTAVCommandLine commandLine("unknown.exe", separator ? text.c_str() : list.c_str(), separator);
    readBack(commandLine, text);
    return 0;
}
