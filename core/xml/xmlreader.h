// Reading XML files of the virtual file system into documents.
#pragma once

#include "core/xml/xmlparser.h"

class CTAVFile;
class CXMLDocument;

// Feeds a parse from an open file.
class tavXMLFileCallbackHandler : public tavXMLStreamCallbackHandler
{
public:
    explicit tavXMLFileCallbackHandler(CTAVFile* file) : m_pFile(file) {}
    tUINT32 read(void* buffer, tUINT32 size) override;

private:
    CTAVFile* m_pFile;
};

// Parses an open file into the document with the parser singleton.
bool tavXMLParseFile(CXMLDocument* document, CTAVFile* file);

class CXMLReader
{
public:
    explicit CXMLReader(CXMLDocument* document) : m_pDocument(document) {}
    virtual ~CXMLReader() {}

    // Opens the file and parses it; a file that does not parse is logged.
    virtual bool readFile(CTAVFile* file);
    virtual bool read(const char* path);

private:
    CXMLDocument* m_pDocument;
};
