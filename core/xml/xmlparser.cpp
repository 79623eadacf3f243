#include "core/xml/xmlparser.h"

#include "core/tavlib/utils.h"

namespace
{
CXMLParser* g_pParser = nullptr;

// A stand-in that never holds state; kept static so that a real parser can
// take its place while callers may still hold a pointer to it.
class CBareXMLParser : public CXMLParser
{
};

CXMLParser* bareParser()
{
    static CBareXMLParser bare;
    return &bare;
}

bool warnNothingParsed()
{
    TAV_LOG(eLogWarn, "No XML parser has been made; nothing was parsed");
    return false;
}
} // namespace

CXMLParser* CXMLParser::create()
{
    if (!g_pParser)
        g_pParser = bareParser();
    return g_pParser;
}

CXMLParser* CXMLParser::get()
{
    return create();
}

void CXMLParser::destroy()
{
    if (g_pParser != bareParser())
        delete g_pParser;
    g_pParser = nullptr;
}

bool CXMLParser::hasWorkingParser()
{
    return g_pParser && g_pParser != bareParser();
}

void CXMLParser::install(CXMLParser* parser)
{
    TAV_ASSERT(!hasWorkingParser() && "Only a bare parser may be replaced");
    g_pParser = parser;
}

bool CXMLParser::parse(CXMLDocument* document, tavXMLStreamCallbackHandler* handler)
{
    return warnNothingParsed();
}

bool CXMLParser::parseBuffer(CXMLDocument* document, const char* buffer, tUINT32 size)
{
    return warnNothingParsed();
}
