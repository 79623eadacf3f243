/*
 * Opens a file and parses it into a document: read makes the file object, readFile opens it, and
 * the parser singleton is given tavXMLFileCallbackHandler to pull the bytes through.
 */
#include "core/xml/xmlreader.h"

#include "core/tavlib/utils.h"
#include "filesystem/file.h"

tUINT32 tavXMLFileCallbackHandler::read(void* buffer, tUINT32 size)
{
    return m_pFile->read(buffer, size);
}

bool tavXMLParseFile(CXMLDocument* document, CTAVFile* file)
{
    if (!file)
        return false;
    tavXMLFileCallbackHandler handler(file);
    return CXMLParser::get()->parse(document, &handler);
}

bool CXMLReader::readFile(CTAVFile* file)
{
    if (!file || !file->open())
        return false;
    if (tavXMLParseFile(m_pDocument, file))
        return true;
    // Reached only when the parse fails; a null or unopened file returns false above without this
    // message.
    TAV_LOG(eLogWarn, "Could not read the XML file '%s'", file->getPath().c_str());
    return false;
}

bool CXMLReader::read(const char* path)
{
    if (!path)
        return false;
    CTAVFile file(path, "r");
    bool result = readFile(&file);
    file.close();
    return result;
}
