// JSON text: parsed from UTF-8 and from UTF-16, written back, and the
// written text parsed again.
#include "core/tavlib/json.h"
#include "fuzzsupport.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// Compares the first written text with the second, not with the input, which may spell the same
// value differently. The value stays the caller's to delete.
void checkRoundTrip(const JsonValue* value)
{
    std::u16string written;
    JsonValue::stringify(value, written);
    JsonValue* again = JsonValue::parse(written);
    // What the writer makes, the parser must take.
    if (!again)
    {
        fprintf(stderr, "the written JSON text does not parse again\n");
        abort();
    }
    std::u16string rewritten;
    JsonValue::stringify(again, rewritten);
    if (rewritten != written)
    {
        fprintf(stderr, "the written JSON text changes when read and written again\n");
        abort();
    }
    delete again;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavFuzzInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const tUINT8* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    // Passing c_str() ends the text at the first zero byte; whatever follows one reaches only the
    // UTF-16 pass.
    if (JsonValue* value = JsonValue::parse(text.c_str()))
    {
        checkRoundTrip(value);
        delete value;
    }
    std::u16string units;
    // Each pair of bytes makes one unit, low byte first: 7B 00 becomes 0x007B, an opening brace.
    // An odd last byte is dropped, so 5 bytes give 2 units.
    for (size_t i = 0; i + 1 < size; i += 2)
        units += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    if (JsonValue* value = JsonValue::parse(units))
    {
        checkRoundTrip(value);
        delete value;
    }
    return 0;
}
