// The XML parser over Expat.
#pragma once

#include "core/xml/xmlparser.h"

class tavXMLExpatParser : public CXMLParser
{
public:
    // Makes an Expat parser the singleton; a bare parser made earlier gives
    // way to it. Returns the singleton.
    static CXMLParser* create();

    // Reads the input in 1024-byte chunks; errors go out as a message.
    bool parse(CXMLDocument* document, tavXMLStreamCallbackHandler* handler) override;
    // Parses the whole buffer at once; errors are logged.
    bool parseBuffer(CXMLDocument* document, const char* buffer, tUINT32 size) override;
};
