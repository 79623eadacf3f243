// JSON values: a tree built from JSON text and written back as JSON text.
// Strings are UTF-16 code units.
#pragma once

#include "core/tavlib/types.h"

#include <map>
#include <string>
#include <vector>

class JsonValue;

typedef std::vector<JsonValue*> JsonArray;
typedef std::map<std::u16string, JsonValue*> JsonObject;

enum JsonType
{
    eJsonNull = 0,
    eJsonString = 1,
    eJsonBool = 2,
    eJsonNumber = 3,
    eJsonArray = 4,
    eJsonObject = 5
};

class JsonValue
{
public:
    JsonValue();
    explicit JsonValue(const char16_t* text);
    explicit JsonValue(const std::u16string& text);
    explicit JsonValue(bool value);
    explicit JsonValue(double number);
    // The two containers take ownership of the values they are given.
    explicit JsonValue(const JsonArray& elements);
    explicit JsonValue(const JsonObject& members);
    virtual ~JsonValue();

    JsonValue(const JsonValue&) = delete;
    JsonValue& operator=(const JsonValue&) = delete;

    // The text is read as UTF-8; a bad byte widens to U+FFFD. Returns null on
    // any error or leftover text; the caller owns the result.
    static JsonValue* parse(const char* text);
    static JsonValue* parse(const std::u16string& text);
    // Writes the value's JSON text into out; an empty text for null.
    static void stringify(const JsonValue* value, std::u16string& out);

    JsonType getType() const { return m_eType; }
    bool isNull() const { return m_eType == eJsonNull; }
    bool isString() const { return m_eType == eJsonString; }
    bool isBool() const { return m_eType == eJsonBool; }
    bool isNumber() const { return m_eType == eJsonNumber; }
    bool isArray() const { return m_eType == eJsonArray; }
    bool isObject() const { return m_eType == eJsonObject; }

    const std::u16string& asString() const { return m_String; }
    bool asBool() const { return m_bBool != 0; }
    double asNumber() const { return m_dNumber; }
    const JsonArray& asArray() const { return m_Array; }
    const JsonObject& asObject() const { return m_Object; }

    // The member of an object under the key, or null.
    const JsonValue* find(const std::u16string& key) const;

private:
    JsonType m_eType;
    std::u16string m_String;
    tUINT8 m_bBool;
    double m_dNumber;
    JsonArray m_Array;
    JsonObject m_Object;
};
