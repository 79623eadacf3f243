/*
 * Turns XML text into a tree of nodes with Expat. Each parse makes a builder on the stack, which
 * feeds bytes to Expat; Expat calls back for starts, ends and text, and the callbacks hang nodes
 * below the innermost open element. parse() reads from a handler in chunks, and parseBuffer()
 * passes one block. A failed parse returns false but leaves the nodes built so far in the
 * document.
 */
#include "drivers/common/expat/expat.h"

#include "core/memory/cmemory.h"
#include "core/tavlib/singleton.h"
#include "core/tavlib/utils.h"
#include "core/xml/xmlnode.h"

#include <expat.h>

#include <climits>
#include <vector>

namespace
{
const tUINT32 kChunkSize = 1024;
// Trees are freed and copied recursively; outside data may not nest without end.
const size_t kMaxDepth = 1000;

// Expat's memory comes from the engine's C allocation functions.
const XML_Memory_Handling_Suite kEngineMemory = {tavCMalloc, tavCRealloc, tavCFree};

// One parse: an Expat parser building nodes below the document's root.
class CExpatTreeBuilder
{
public:
    explicit CExpatTreeBuilder(CXMLDocument* document)
        : m_Parser(XML_ParserCreate_MM(nullptr, &kEngineMemory, nullptr))
    {
        // Pushed before the parser is checked, so that current() has a node to return from the
        // start.
        m_Open.push_back(document->getRoot());
        if (!m_Parser)
            return;
        XML_SetUserData(m_Parser, this);
        XML_SetElementHandler(m_Parser, onElementStart, onElementEnd);
        XML_SetCharacterDataHandler(m_Parser, onCharacterData);
    }
    ~CExpatTreeBuilder()
    {
        if (m_Parser)
            XML_ParserFree(m_Parser);
    }
    CExpatTreeBuilder(const CExpatTreeBuilder&) = delete;
    CExpatTreeBuilder& operator=(const CExpatTreeBuilder&) = delete;

    bool isReady() const { return m_Parser != nullptr; }

    bool feed(const char* bytes, tUINT32 size, bool last)
    {
        // The cast to int holds because parse() passes at most 1024 bytes and parseBuffer()
        // refuses more than INT_MAX.
        return XML_Parse(m_Parser, bytes, static_cast<int>(size), last) == XML_STATUS_OK;
    }

    const char* errorText() const
    {
        // Tested first, since Expat itself would only report that parsing was aborted.
        if (m_bTooDeep)
            return "elements nested deeper than 1000 levels";
        const XML_LChar* text = XML_ErrorString(XML_GetErrorCode(m_Parser));
        return text ? text : "unknown XML error";
    }
    int errorLine() const { return static_cast<int>(XML_GetCurrentLineNumber(m_Parser)); }

private:
    CXMLNode* current() const { return m_Open.back(); }

    static void XMLCALL onElementStart(void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        CExpatTreeBuilder* builder = static_cast<CExpatTreeBuilder*>(userData);
        // The stack also holds the document's root, so an element at level n starts with n
        // entries. Level 1000 passes; level 1001 finds 1001 entries and is refused.
        if (builder->m_Open.size() > kMaxDepth)
        {
            builder->m_bTooDeep = true;
            // XML_FALSE makes the stop final: XML_Parse then returns an error, and feed() returns
            // false.
            XML_StopParser(builder->m_Parser, XML_FALSE);
            return;
        }
        CXMLNode* node = new CXMLNode(name);
        // Expat passes names and values in turn, ended by a null: a="1" b="2" comes as a, 1, b, 2,
        // null.
        for (const XML_Char** pair = attributes; pair[0] && pair[1]; pair += 2)
            node->addAttribute(pair[0], pair[1]);
        // Attached before the push, because the push makes the new node the current one.
        builder->current()->addChild(node);
        builder->m_Open.push_back(node);
    }

    static void XMLCALL onElementEnd(void* userData, const XML_Char* name)
    {
        CExpatTreeBuilder* builder = static_cast<CExpatTreeBuilder*>(userData);
        // The document's root stays open: an unbalanced end never empties the stack.
        if (builder->m_Open.size() > 1)
            builder->m_Open.pop_back();
    }

    static void XMLCALL onCharacterData(void* userData, const XML_Char* text, int length)
    {
        CExpatTreeBuilder* builder = static_cast<CExpatTreeBuilder*>(userData);
        // The text has no closing zero, so its length counts. Expat may deliver one run of text in
        // several calls, which is why it is appended.
        builder->current()->appendText(std::string(text, static_cast<size_t>(length)));
    }

    XML_Parser m_Parser;
    // The path from the document's root to the innermost open element. The builder does not free
    // these nodes.
    std::vector<CXMLNode*> m_Open;
    bool m_bTooDeep = false;
};

bool reportNoExpat()
{
    TAV_LOG(eLogError, "Could not create an Expat parser");
    return false;
}
} // namespace

CXMLParser* tavXMLExpatParser::create()
{
    if (hasWorkingParser())
        TAV_WARN_RECREATE("tavXMLExpatParser");
    else
        install(new tavXMLExpatParser);
    return get();
}

bool tavXMLExpatParser::parse(CXMLDocument* document, tavXMLStreamCallbackHandler* handler)
{
    if (!document || !handler)
        return false;
    CExpatTreeBuilder builder(document);
    if (!builder.isReady())
        return reportNoExpat();

    char chunk[kChunkSize];
    bool last = false;
    while (!last)
    {
        tUINT32 size = handler->read(chunk, kChunkSize);
        // A reader that reports more than it was asked for must not make Expat read past the
        // chunk.
        if (size > kChunkSize)
            size = kChunkSize;
        // A short read marks the end. 2500 bytes come as 1024, 1024 and 452; exactly 2048 bytes
        // need a third read of 0, which closes the parse.
        last = size < kChunkSize;
        if (!builder.feed(chunk, size, last))
        {
            tavMessage(tavLogGet(), "%s at line %d\n", builder.errorText(), builder.errorLine());
            return false;
        }
    }
    return true;
}

bool tavXMLExpatParser::parseBuffer(CXMLDocument* document, const char* buffer, tUINT32 size)
{
    // A null buffer is accepted only with size 0; Expat then fails because it finds no element.
    if (!document || (!buffer && size))
        return false;
    if (size > static_cast<tUINT32>(INT_MAX))
    {
        TAV_LOG(eLogError, "XML buffer of %u bytes is too large", size);
        return false;
    }
    CExpatTreeBuilder builder(document);
    if (!builder.isReady())
        return reportNoExpat();
    if (!builder.feed(buffer, size, true))
    {
        TAV_LOG(eLogError, "%s at line %d\n", builder.errorText(), builder.errorLine());
        return false;
    }
    return true;
}
