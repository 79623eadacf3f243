/*
 * Keeps texts in two maps, by number and by the CRC-32 of a key, and fills them from text-table
 * files. tavLoadTextTable feeds lines to a tavTextTableReader, which builds one current entry at a
 * time and stores it through tavSetTextById or tavSetText; lookups then pick the text that fits a
 * count. Storing and removing go through tavTextTableSlots, whose reference counts decide when a
 * stored entry is deleted. The maps are made on the first store and dropped together by
 * tavFreeText, after which a store makes them anew.
 */
#include "core/text/tavtext.h"

#include "core/crc/crc32.h"
#include "core/tavlib/utils.h"
#include "filesystem/file.h"

#include <climits>

namespace
{
typedef std::map<tINT32, tavTextEntry*> tTextNumberTable;
typedef std::map<tUINT32, tavTextEntry*> tTextKeyTable;

tTextNumberTable* g_pNumberTable = nullptr;
tTextKeyTable* g_pKeyTable = nullptr;

const std::string& missingNumberText()
{
    static const std::string text("*No String*");
    return text;
}

// Everything after the first ':'. A line without one is its own value, but a
// '+' line such as "+First" gives the text after the '+'.
std::string valueOf(const std::string& line)
{
    const size_t colon = line.find(':');
    if (colon != std::string::npos)
        return line.substr(colon + 1);
    return line[0] == '+' ? line.substr(1) : line;
}
} // namespace

// An entry may stand in several slots (one ':' block, several keys); the
// slots count it so that it is deleted exactly once.
struct tavTextTableSlots
{
    static void store(tavTextEntry*& slot, tavTextEntry* entry)
    {
        // Without this test, storing an entry again in its only slot would drop its count to 0 and
        // delete it just before it is stored.
        if (slot == entry)
            return;
        release(slot);
        slot = entry;
        if (entry)
            ++entry->m_iTableReferences;
    }

    static void release(tavTextEntry* entry)
    {
        if (entry && --entry->m_iTableReferences <= 0)
            delete entry;
    }

    template <typename tTable>
    static void releaseAll(tTable*& table)
    {
        if (!table)
            return;
        // An entry that also stands in the other table only loses a count here and goes with its
        // last slot.
        for (auto& slot : *table)
            release(slot.second);
        delete table;
        table = nullptr;
    }
};

void tavCreateTextTables()
{
    if (g_pKeyTable)
        return;
    g_pKeyTable = new tTextKeyTable;
    if (!g_pNumberTable)
        g_pNumberTable = new tTextNumberTable;
}

void tavSetTextById(tINT32 number, tavTextEntry* entry)
{
    tavCreateTextTables();
    tavTextTableSlots::store((*g_pNumberTable)[number], entry);
}

void tavSetText(const std::string& key, tavTextEntry* entry)
{
    tavCreateTextTables();
    tavTextTableSlots::store((*g_pKeyTable)[tavCRC32(key)], entry);
}

// For the text "file", the alternative "files" and a count text "no files" for 0: n = 0 gives "no
// files", 1 gives "file" and 5 gives "files". The reference is good only while the entry lives.
const std::string& tavGetEntryText(const tavTextEntry* pEntry, tINT32 n)
{
    TAV_ASSERT(pEntry);
    auto counted = pEntry->m_CountTexts.find(n);
    if (counted != pEntry->m_CountTexts.end())
        return counted->second;
    if (n != 1 && !pEntry->m_AltText.empty())
        return pEntry->m_AltText;
    return pEntry->m_Text;
}

const std::string& tavGetTextById(tINT32 number, tINT32 n)
{
    if (!g_pNumberTable)
        return missingNumberText();
    auto found = g_pNumberTable->find(number);
    if (found == g_pNumberTable->end() || !found->second)
        return missingNumberText();
    return tavGetEntryText(found->second, n);
}

// An unknown key comes back as the caller's own pointer, so that result lives no longer than key
// does; a found text lives until its entry changes or is deleted.
const char* tavGetText(const char* key, tINT32 n)
{
    if (!g_pKeyTable || !key)
        return "";
    auto found = g_pKeyTable->find(tavCRC32(key));
    if (found == g_pKeyTable->end() || !found->second)
        return key;
    return tavGetEntryText(found->second, n).c_str();
}

tINT32 tavRemoveTextIds(tINT32 from, tINT32 to)
{
    if (!g_pNumberTable)
        return 1;
    // With 9, 10, 15 and 20 stored, the range 10 to 20 starts at 10, erases 10 and 15 and stops at
    // 20. When to is not above from, nothing goes.
    auto slot = g_pNumberTable->lower_bound(from);
    while (slot != g_pNumberTable->end() && slot->first < to)
    {
        tavTextTableSlots::release(slot->second);
        slot = g_pNumberTable->erase(slot);
    }
    return 1;
}

void tavFreeText()
{
    tavTextTableSlots::releaseAll(g_pNumberTable);
    tavTextTableSlots::releaseAll(g_pKeyTable);
}

tavTextTableReader::tavTextTableReader(const std::string& sourceName) : m_SourceName(sourceName) {}

tavTextTableReader::~tavTextTableReader()
{
    makeCurrent(nullptr);
}

void tavTextTableReader::makeCurrent(tavTextEntry* entry)
{
    // A ':' block that never got an 'S' line is reachable from nowhere else.
    if (m_pCurrent && m_pCurrent->getTableReferences() == 0)
        delete m_pCurrent;
    m_pCurrent = entry;
}

bool tavTextTableReader::needsCurrent(char record) const
{
    switch (record)
    {
    case ':':
    case 'H':
    case 'h':
    case 'I':
    case 'i':
        return false;
    default:
        return true;
    }
}

void tavTextTableReader::warnAtLine(const char* problem) const
{
    TAV_LOG(eLogWarn, "Text table '%s', line %d: %s", m_SourceName.c_str(), m_iLineNumber, problem);
}

void tavTextTableReader::readLine(const std::string& line)
{
    ++m_iLineNumber;
    if (line.empty() || line[0] == '#' || line[0] == ';')
        return;
    const char record = line[0];
    const std::string value = valueOf(line);
    if (needsCurrent(record) && !m_pCurrent)
    {
        warnAtLine("no text entry has been started, the line is skipped");
        return;
    }

    switch (record)
    {
    case '+':
    {
        // The text completes the current entry and the next number is opened: after "I:100", the
        // lines "+First" and "+Second" give 100 "First" and 101 "Second", and leave 102 stored
        // with an empty text.
        m_pCurrent->m_Text = value;
        m_bPendingKey = false;
        // Counting on would overflow. With no current entry left, records that need one are
        // skipped until an 'I', 'H' or ':' line.
        if (m_iLastNumber == INT_MAX)
        {
            makeCurrent(nullptr);
            warnAtLine("no text number follows 2147483647");
            return;
        }
        makeCurrent(new tavTextEntry);
        tavSetTextById(++m_iLastNumber, m_pCurrent);
        break;
    }
    case ':':
        makeCurrent(new tavTextEntry);
        m_bPendingKey = true;
        break;
    case 'H':
    case 'h':
        makeCurrent(new tavTextEntry);
        m_pCurrent->m_Text = value;
        tavSetText(value, m_pCurrent);
        m_bPendingKey = false;
        break;
    case 'I':
    case 'i':
        // Made current before it is stored: storing may delete the previous entry when the number
        // repeats, and makeCurrent still has to read that entry's count.
        makeCurrent(new tavTextEntry);
        m_iLastNumber = tavAtoi(value);
        tavSetTextById(m_iLastNumber, m_pCurrent);
        m_bPendingKey = false;
        break;
    case 'P':
    case 'p':
        m_pCurrent->m_AltText = value;
        break;
    case 'S':
    case 's':
        // Each 'S' line of a ':' block adds a key for the same entry, and the last one gives the
        // text: "S:Yes" then "S:OK" makes both keys show "OK". After 'H' or 'I' it only replaces
        // the text.
        m_pCurrent->m_Text = value;
        if (m_bPendingKey)
            tavSetText(value, m_pCurrent);
        break;
    default:
        m_pCurrent->m_CountTexts[tavAtoi(line)] = value;
        break;
    }
}

tINT32 tavLoadTextTable(const char* path)
{
    if (!path)
        return 0;
    CTAVFile file(path, "r");
    if (!file.open())
        return 0;
    // Far beyond any table of texts: a larger file is not one.
    const tUINT32 kLargestTable = 4u << 20;
    if (file.getOpenSize() > kLargestTable)
    {
        TAV_LOG(eLogWarn, "Text table '%s' is larger than %u bytes; it is not read", path, kLargestTable);
        return 0;
    }
    tavTextTableReader reader(path);
    std::string line;
    bool atEnd = false;
    while (!atEnd)
    {
        const tUINT32 before = file.tell();
        // The last line counts even without a line end after it.
        atEnd = file.readLine(line) != 0;
        reader.readLine(line);
        // A device that stops giving bytes before its end ends the table too.
        if (file.tell() == before)
            break;
    }
    file.close();
    return 1;
}
