// The XML parser singleton and its input interface.
#pragma once

#include "core/tavlib/types.h"

class CXMLDocument;

// Where a parse reads its input from.
class tavXMLStreamCallbackHandler
{
public:
    virtual ~tavXMLStreamCallbackHandler() {}
    // Fills at most size bytes; the number delivered, 0 at the end.
    virtual tUINT32 read(void* buffer, tUINT32 size) = 0;
};

// The base parser parses nothing; a driver's parser (the platform set-up
// installs the Expat one) does the work. Whenever it exists it is the one in use.
class CXMLParser
{
public:
    // Makes a bare parser the singleton when there is none yet.
    static CXMLParser* create();
    // The singleton; a bare parser when none was made yet.
    static CXMLParser* get();
    static void destroy();

    // Both add the parsed top element as a child of the document's root.
    virtual bool parse(CXMLDocument* document, tavXMLStreamCallbackHandler* handler);
    virtual bool parseBuffer(CXMLDocument* document, const char* buffer, tUINT32 size);
    virtual ~CXMLParser() {}
    CXMLParser(const CXMLParser&) = delete;
    CXMLParser& operator=(const CXMLParser&) = delete;

protected:
    CXMLParser() {}
    // True when the singleton is a parser that does the work.
    static bool hasWorkingParser();
    // Makes the parser the singleton, in place of none or a bare one.
    static void install(CXMLParser* parser);
};
