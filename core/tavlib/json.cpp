/*
 * Reads JSON text into a tree of JsonValue nodes and writes such a tree back as UTF-16 text.
 * Narrow input is first widened from UTF-8, then a recursive reader moves one cursor through the
 * text, creating a node per value. A failure at any depth comes back as null, and the containers
 * on the way up free what they had collected. Each array or object node owns its children, so
 * deleting the root deletes the tree. Writing walks the same tree recursively and appends to one
 * output string.
 */
#include "core/tavlib/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

namespace
{
// Nesting beyond this fails the parse instead of exhausting the stack.
const int kMaxDepth = 512;
const char16_t kReplacement = 0xFFFD;

// Code points from 0x10000 up become a surrogate pair: 0x1F600 leaves 0xF600, whose upper bits
// give 0xD83D and whose lower ten bits give 0xDE00.
void appendCodePoint(std::u16string& out, tUINT32 codePoint)
{
    if (codePoint < 0x10000)
    {
        out.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    codePoint -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
}

// UTF-8 to UTF-16; malformed, overlong and surrogate sequences become U+FFFD.
std::u16string widen(const char* text)
{
    std::u16string out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p)
    {
        unsigned char lead = *p++;
        // The lead byte's top bits tell how many continuation bytes follow. A stray continuation
        // byte or a lead of 0xF8 and above gives -1.
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
        if (extra < 0)
        {
            out.push_back(kReplacement);
            continue;
        }
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three extra
        // bytes. For C3 A9 this is 3, and the loop makes it 0xE9.
        tUINT32 codePoint = extra == 0 ? lead : (lead & (0x3F >> extra));
        int read = 0;
        // The terminator is not a continuation byte, so a cut-off sequence stops here without
        // reading past the end. The byte that breaks a sequence stays unread and is taken as the
        // next lead.
        while (read < extra && (*p & 0xC0) == 0x80)
        {
            codePoint = (codePoint << 6) | (*p++ & 0x3F);
            ++read;
        }
        // The smallest code point that needs each length. C0 80 decodes to 0, which is below 0x80,
        // and is therefore refused as overlong.
        static const tUINT32 kSmallest[4] = {0, 0x80, 0x800, 0x10000};
        bool valid = read == extra && codePoint >= kSmallest[extra] && codePoint <= 0x10FFFF &&
                     (codePoint < 0xD800 || codePoint > 0xDFFF);
        if (valid)
            appendCodePoint(out, codePoint);
        else
            out.push_back(kReplacement);
    }
    return out;
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

char16_t lowerAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
}

// The power of ten of the first significant digit of a number's checked
// text, its exponent counted in; only its sign matters, so the exponent
// saturates.
long long leadingPowerOfTen(const std::string& text)
{
    // find() returns the largest size_t when nothing is found, so min() turns a missing exponent
    // or point into the end of the part before it.
    const size_t exponentAt = std::min(text.find('e'), text.size());
    const size_t pointAt = std::min(text.find('.'), exponentAt);
    const size_t firstDigit = text.find_first_of("123456789");
    // The digits before the exponent must include a nonzero one, which holds for a number out of
    // range. "250" gives 3 - 0, then 2 after the decrement; "0.001" gives 1 - 4 = -3.
    long long power = static_cast<long long>(pointAt) - static_cast<long long>(firstDigit);
    if (firstDigit < pointAt)
        --power; // the digits between it and the point are whole tens
    // Capping at each digit keeps an exponent of any length from overflowing.
    const long long kSaturated = 1000000000;
    long long exponent = 0;
    for (size_t at = exponentAt + 1; at < text.size(); ++at)
        if (isDigit(text[at]))
            exponent = std::min(exponent * 10 + (text[at] - '0'), kSaturated);
    const bool negativeExponent = exponentAt + 1 < text.size() && text[exponentAt + 1] == '-';
    return power + (negativeExponent ? -exponent : exponent);
}

// Correctly rounded and the same in every locale. A number beyond the range
// of a double is infinite when large and zero when small.
double numberOfText(const std::string& text)
{
    double value = 0.0;
    const std::from_chars_result result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars leaves the value untouched when the number is out of range and does not tell too
    // large from too small, so the power of ten decides: "1e400" has 400 and becomes infinite,
    // "1e-400" has -400 and becomes zero.
    if (result.ec != std::errc::result_out_of_range)
        return value;
    const double limit = leadingPowerOfTen(text) > 0 ? HUGE_VAL : 0.0;
    return text[0] == '-' ? -limit : limit;
}

// A recursive-descent reader over text it does not own; the string must outlive it. The parse
// methods return a new node that belongs to the caller, or null on failure, when the cursor may be
// left anywhere and the parse is given up.
class JsonReader
{
public:
    explicit JsonReader(const std::u16string& text) : m_pText(text.c_str()), m_pEnd(text.c_str() + text.size()) {}

    JsonValue* parseDocument()
    {
        skipWhitespace();
        JsonValue* value = parseValue(0);
        // Text left after the value makes the whole document fail, so "1 2" gives null.
        if (value && skipWhitespace())
        {
            delete value;
            return nullptr;
        }
        return value;
    }

private:
    bool atEnd() const { return m_pText >= m_pEnd; }
    // The 0 returned at the end matches no digit or punctuation, so callers can test the result
    // without checking for the end first.
    char16_t peek() const { return atEnd() ? 0 : *m_pText; }

    // Skips blanks, tabs, carriage returns and line feeds; true when text remains.
    bool skipWhitespace()
    {
        while (!atEnd() && (*m_pText == u' ' || *m_pText == u'\t' || *m_pText == u'\r' || *m_pText == u'\n'))
            ++m_pText;
        return !atEnd();
    }

    bool consume(char16_t c)
    {
        if (atEnd() || *m_pText != c)
            return false;
        ++m_pText;
        return true;
    }

    // Expects the cursor on the value's first character, with blanks already skipped. The
    // document's value has depth 0 and each container adds 1, so 513 nested arrays are accepted
    // and a value inside the innermost one is refused.
    JsonValue* parseValue(int depth)
    {
        if (atEnd() || depth > kMaxDepth)
            return nullptr;
        char16_t c = *m_pText;
        if (c == u'"')
        {
            std::u16string text;
            return extractString(text) ? new JsonValue(text) : nullptr;
        }
        if (c == u'-' || isDigit(c))
            return parseNumber();
        if (c == u'[')
            return parseArray(depth);
        if (c == u'{')
            return parseObject(depth);
        if (matchWord(u"true"))
            return new JsonValue(true);
        if (matchWord(u"false"))
            return new JsonValue(false);
        if (matchWord(u"null"))
            return new JsonValue();
        return nullptr;
    }

    // Literals are compared without case.
    bool matchWord(const char16_t* word)
    {
        // The cursor moves only after a full match, so the next literal can be tried from the same
        // place. In "nullx" the x is left over and makes the caller fail.
        const char16_t* p = m_pText;
        for (; *word; ++word, ++p)
        {
            if (p >= m_pEnd || lowerAscii(*p) != *word)
                return false;
        }
        m_pText = p;
        return true;
    }

    // Copies decimal digits to the text; false when there is none.
    bool copyDigits(std::string& text)
    {
        if (!isDigit(peek()))
            return false;
        while (isDigit(peek()))
            text.push_back(static_cast<char>(*m_pText++));
        return true;
    }

    // The number's text is checked here and converted as a whole.
    JsonValue* parseNumber()
    {
        std::string text;
        if (consume(u'-'))
            text.push_back('-');
        // A leading zero stands alone: in "01" the 1 stays unread and the caller rejects it.
        if (consume(u'0'))
            text.push_back('0');
        else if (!copyDigits(text))
            return nullptr;

        if (consume(u'.'))
        {
            // At least one digit must follow the point, so "1." fails.
            text.push_back('.');
            if (!copyDigits(text))
                return nullptr;
        }

        if (peek() == u'e' || peek() == u'E')
        {
            ++m_pText;
            // Either case is stored as a small e, the one leadingPowerOfTen() searches for.
            text.push_back('e');
            if (peek() == u'-' || peek() == u'+')
                text.push_back(static_cast<char>(*m_pText++));
            if (!copyDigits(text))
                return nullptr;
        }
        return new JsonValue(numberOfText(text));
    }

    bool readHexUnit(char16_t& unit)
    {
        // The length is checked before any of the four digits is read, and the cursor moves only
        // when all four are valid.
        if (m_pEnd - m_pText < 4)
            return false;
        tUINT32 code = 0;
        for (int i = 0; i < 4; ++i)
        {
            int digit = hexValue(m_pText[i]);
            if (digit < 0)
                return false;
            code = code * 16 + static_cast<tUINT32>(digit);
        }
        m_pText += 4;
        unit = static_cast<char16_t>(code);
        return true;
    }

    bool readEscape(std::u16string& out)
    {
        if (atEnd())
            return false;
        char16_t c = *m_pText++;
        switch (c)
        {
        case u'"':
        case u'\\':
        case u'/': out.push_back(c); return true;
        case u'b': out.push_back(u'\b'); return true;
        case u'f': out.push_back(u'\f'); return true;
        case u'n': out.push_back(u'\n'); return true;
        case u'r': out.push_back(u'\r'); return true;
        case u't': out.push_back(u'\t'); return true;
        case u'u':
        {
            char16_t unit = 0;
            if (!readHexUnit(unit))
                return false;
            // The unit is stored as it is. A character beyond 0xFFFF written as two escapes thus
            // arrives as its two surrogates in order, and a lone surrogate is kept too.
            out.push_back(unit);
            return true;
        }
        default: return false;
        }
    }

    // Reads a quoted string; the text starts at its opening quotation mark.
    bool extractString(std::u16string& out)
    {
        if (!consume(u'"'))
            return false;
        while (!atEnd())
        {
            // A raw tab is accepted inside a string, while other characters below 32 fail. Running
            // out of text before the closing quotation mark ends the loop and fails as well.
            char16_t c = *m_pText++;
            if (c == u'"')
                return true;
            if (c == u'\\')
            {
                if (!readEscape(out))
                    return false;
            }
            else if (c < 32 && c != u'\t')
                return false;
            else
                out.push_back(c);
        }
        return false;
    }

    // Reads items separated by ',' up to the closing character, starting at
    // the opening one; false on any error.
    template <typename ReadItem>
    bool readSequence(char16_t closer, ReadItem readItem)
    {
        // The opening character was already recognised by parseValue(), so it is skipped
        // unchecked.
        ++m_pText;
        skipWhitespace();
        if (consume(closer))
            return true;
        // After a comma another item has to follow: in "[1,]" the item reader meets the closing
        // bracket and fails.
        for (;;)
        {
            if (!readItem())
                return false;
            skipWhitespace();
            if (consume(closer))
                return true;
            if (!consume(u','))
                return false;
            skipWhitespace();
        }
    }

    JsonValue* parseArray(int depth)
    {
        // The local list holds the elements until the new node takes the pointers over; on failure
        // they must be deleted here, as the list itself frees only its storage.
        JsonArray elements;
        bool read = readSequence(u']', [&] {
            JsonValue* element = parseValue(depth + 1);
            if (element)
                elements.push_back(element);
            return element != nullptr;
        });
        return read ? new JsonValue(elements) : freeAndFail(elements);
    }

    // A repeated key keeps the last value.
    bool readMember(JsonObject& members, int depth)
    {
        std::u16string key;
        if (peek() != u'"' || !extractString(key))
            return false;
        skipWhitespace();
        if (!consume(u':'))
            return false;
        skipWhitespace();
        JsonValue* value = parseValue(depth + 1);
        if (!value)
            return false;
        // The value is parsed before the slot is made, so a failed member leaves no null entry
        // behind. A new key starts with a null slot, which delete ignores; for a repeated key the
        // earlier value is freed, so {"a":1,"a":2} keeps 2.
        JsonValue*& slot = members[key];
        delete slot;
        slot = value;
        return true;
    }

    JsonValue* parseObject(int depth)
    {
        JsonObject members;
        bool read = readSequence(u'}', [&] { return readMember(members, depth); });
        return read ? new JsonValue(members) : freeAndFail(members);
    }

    // Deleting an element also deletes everything below it through the JsonValue destructor.
    static JsonValue* freeAndFail(JsonArray& elements)
    {
        for (JsonValue* element : elements)
            delete element;
        return nullptr;
    }

    static JsonValue* freeAndFail(JsonObject& members)
    {
        for (auto& member : members)
            delete member.second;
        return nullptr;
    }

    // The next unread character; m_pEnd is one past the last.
    const char16_t* m_pText;
    const char16_t* m_pEnd;
};

void appendAscii(std::u16string& out, const std::string& text)
{
    // Each char becomes one UTF-16 unit, which is right for ASCII text only.
    out.append(text.begin(), text.end());
}

void writeString(const std::u16string& text, std::u16string& out)
{
    out.push_back(u'"');
    for (char16_t c : text)
    {
        switch (c)
        {
        case u'"': out += u"\\\""; break;
        case u'\\': out += u"\\\\"; break;
        // The slash may stand bare in JSON; the reader takes both forms back to the same
        // character.
        case u'/': out += u"\\/"; break;
        case u'\b': out += u"\\b"; break;
        case u'\f': out += u"\\f"; break;
        case u'\n': out += u"\\n"; break;
        case u'\r': out += u"\\r"; break;
        case u'\t': out += u"\\t"; break;
        default:
            if (c < 32)
            {
                char escape[8];
                snprintf(escape, sizeof(escape), "\\u%04X", static_cast<unsigned>(c));
                appendAscii(out, escape);
            }
            else
                out.push_back(c);
        }
    }
    out.push_back(u'"');
}

void writeNumber(double number, std::u16string& out)
{
    // JSON has no notation for these values, so a number that was read as infinite is written as
    // null.
    if (std::isinf(number) || std::isnan(number))
    {
        out += u"null";
        return;
    }
    std::ostringstream stream;
    // The classic locale fixes the decimal point and adds no digit grouping, whatever the global
    // locale is. The stream's default precision gives six significant digits, so 1234567 is
    // written as 1.23457e+06.
    stream.imbue(std::locale::classic());
    stream << number;
    appendAscii(out, stream.str());
}

void writeValue(const JsonValue& value, std::u16string& out)
{
    switch (value.getType())
    {
    case eJsonNull: out += u"null"; break;
    case eJsonString: writeString(value.asString(), out); break;
    case eJsonBool: out += value.asBool() ? u"true" : u"false"; break;
    case eJsonNumber: writeNumber(value.asNumber(), out); break;
    case eJsonArray:
    {
        out.push_back(u'[');
        // Empty before the first element and a comma from then on, so no comma trails. Elements
        // are dereferenced without a check and must not be null; the reader never stores one.
        const char16_t* separator = u"";
        for (const JsonValue* element : value.asArray())
        {
            out += separator;
            writeValue(*element, out);
            separator = u",";
        }
        out.push_back(u']');
        break;
    }
    case eJsonObject:
    {
        out.push_back(u'{');
        const char16_t* separator = u"";
        for (const auto& member : value.asObject())
        {
            out += separator;
            writeString(member.first, out);
            out.push_back(u':');
            writeValue(*member.second, out);
            separator = u",";
        }
        out.push_back(u'}');
        break;
    }
    }
}
} // namespace

JsonValue::JsonValue() : m_eType(eJsonNull), m_bBool(0), m_dNumber(0.0) {}

// A null text gives an empty string node, not a null node.
JsonValue::JsonValue(const char16_t* text) : m_eType(eJsonString), m_String(text ? text : u""), m_bBool(0), m_dNumber(0.0)
{
}

JsonValue::JsonValue(const std::u16string& text) : m_eType(eJsonString), m_String(text), m_bBool(0), m_dNumber(0.0) {}

JsonValue::JsonValue(bool value) : m_eType(eJsonBool), m_bBool(value ? 1 : 0), m_dNumber(0.0) {}

JsonValue::JsonValue(double number) : m_eType(eJsonNumber), m_bBool(0), m_dNumber(number) {}

// The node takes ownership of the elements, so they must be on the heap and belong to no other
// node.
JsonValue::JsonValue(const JsonArray& elements) : m_eType(eJsonArray), m_bBool(0), m_dNumber(0.0), m_Array(elements)
{
}

JsonValue::JsonValue(const JsonObject& members) : m_eType(eJsonObject), m_bBool(0), m_dNumber(0.0), m_Object(members)
{
}

JsonValue::~JsonValue()
{
    // Works for every type, because nodes that are not containers have both collections empty. The
    // recursion goes as deep as the tree.
    for (JsonValue* element : m_Array)
        delete element;
    for (auto& member : m_Object)
        delete member.second;
}

JsonValue* JsonValue::parse(const char* text)
{
    if (!text)
        return nullptr;
    // The widened text is a temporary that lives until the inner parse has returned, which is as
    // long as the reader needs it.
    return parse(widen(text));
}

JsonValue* JsonValue::parse(const std::u16string& text)
{
    JsonReader reader(text);
    return reader.parseDocument();
}

void JsonValue::stringify(const JsonValue* value, std::u16string& out)
{
    // Earlier contents are dropped even for a null pointer, which yields empty text; a node of
    // type null yields the word null.
    out.clear();
    if (value)
        writeValue(*value, out);
}

const JsonValue* JsonValue::find(const std::u16string& key) const
{
    auto found = m_Object.find(key);
    // A node that is not an object has no members and gives null. The returned member stays owned
    // by this node and must not be deleted by the caller.
    return found == m_Object.end() ? nullptr : found->second;
}
