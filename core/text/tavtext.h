// The two process-wide text tables, one by text number and one by the
// CRC-32 of a text key, and the reader of text-table files.
#pragma once

#include "core/tavlib/types.h"

#include <map>
#include <string>

class tavTextEntry
{
public:
    tavTextEntry() {}
    tavTextEntry(const tavTextEntry&) = delete;
    tavTextEntry& operator=(const tavTextEntry&) = delete;

    std::string m_Text;
    std::string m_AltText;
    // Texts for particular counts.
    std::map<tINT32, std::string> m_CountTexts;

    // How many table slots hold this entry; it is deleted when the last goes.
    tINT32 getTableReferences() const { return m_iTableReferences; }

private:
    friend struct tavTextTableSlots;
    tINT32 m_iTableReferences = 0;
};

void tavCreateTextTables();
// Both take the entry over; what was stored under the number or key goes.
void tavSetTextById(tINT32 number, tavTextEntry* entry);
void tavSetText(const std::string& key, tavTextEntry* entry);

// The text of the entry that fits the count n.
const std::string& tavGetEntryText(const tavTextEntry* pEntry, tINT32 n);
// "*No String*" when nothing is stored under the number.
const std::string& tavGetTextById(tINT32 number, tINT32 n);
// The key itself when nothing is stored under it; "" before the tables exist.
const char* tavGetText(const char* key, tINT32 n);

// Removes the numbers from .. to - 1; returns 1.
tINT32 tavRemoveTextIds(tINT32 from, tINT32 to);
// Deletes every entry and both tables.
void tavFreeText();

// Stores the records of a text-table file, fed one line at a time (without
// its line end). The source name is used in messages.
class tavTextTableReader
{
public:
    explicit tavTextTableReader(const std::string& sourceName);
    ~tavTextTableReader();
    tavTextTableReader(const tavTextTableReader&) = delete;
    tavTextTableReader& operator=(const tavTextTableReader&) = delete;

    void readLine(const std::string& line);

private:
    // Makes the entry current; a current entry that was never stored goes.
    void makeCurrent(tavTextEntry* entry);
    bool needsCurrent(char record) const;
    void warnAtLine(const char* problem) const;

    std::string m_SourceName;
    tINT32 m_iLineNumber = 0;
    tavTextEntry* m_pCurrent = nullptr;
    tINT32 m_iLastNumber = 0;
    bool m_bPendingKey = false;
};

// Reads a text-table file of the virtual file system into the tables:
// 1 when it opened, 0 when it did not (the tables are then unchanged).
tINT32 tavLoadTextTable(const char* path);
