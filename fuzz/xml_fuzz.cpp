// XML documents: a file of the tree parsed in chunks by the reader, and the
// same bytes parsed whole from memory.
#include "core/xml/xmlnode.h"
#include "core/xml/xmlreader.h"
#include "drivers/common/expat/expat.h"
#include "fuzzsupport.h"

#include <string>

namespace
{
// Reads every node the way readers of documents do.
void visit(const CXMLNode* node)
{
    std::string text;
    node->getText(text);
    tINT32 number = 0;
    node->getAttributeInt("id", number, 0);
    node->findChild("item");
    for (tUINT32 i = 0; i < node->getChildCount(); ++i)
        visit(node->getChild(i));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavFuzzInit();
    tavXMLExpatParser::create();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const tUINT8* data, size_t size)
{
    {
        CFuzzRamFile ram("/fuzz_doc.xml", data, size);
        CXMLDocument document;
        CXMLReader reader(&document);
        if (reader.read(ram.getPath().c_str()))
        {
            visit(document.getRoot());
            CXMLNode copy(*document.getRoot());
        }
    }
    CXMLDocument whole;
    if (CXMLParser::get()->parseBuffer(&whole, reinterpret_cast<const char*>(data), static_cast<tUINT32>(size)))
        visit(whole.getRoot());
    return 0;
}
