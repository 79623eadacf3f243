/*
 * Builds and searches a tree in which each node owns its children, so deleting a document's root
 * deletes everything below it. Lookups by name run in the order of adding and stop at the first
 * match. The integer and character forms of setAttribute turn their value into text and use the
 * string form.
 */
#include "core/xml/xmlnode.h"

#include "core/tavlib/utils.h"

CXMLNode::CXMLNode() {}

CXMLNode::CXMLNode(const std::string& name) : m_Name(name) {}

CXMLNode::CXMLNode(const CXMLNode& node)
    : m_Name(node.m_Name), m_Attributes(node.m_Attributes), m_Text(node.m_Text)
{
    m_Children.reserve(node.m_Children.size());
    for (const CXMLNode* child : node.m_Children)
        m_Children.push_back(new CXMLNode(*child));
}

CXMLNode::~CXMLNode()
{
    for (CXMLNode* child : m_Children)
        delete child;
}

CXMLNode* CXMLNode::getChild(tUINT32 index) const
{
    return index < m_Children.size() ? m_Children[index] : nullptr;
}

CXMLNode* CXMLNode::findChild(const char* name) const
{
    if (!name)
        return nullptr;
    for (CXMLNode* child : m_Children)
    {
        if (child->m_Name == name)
            return child;
    }
    return nullptr;
}

// The node must come from new and be added only once, since the destructor deletes every child
// pointer; null is passed back without being added.
CXMLNode* CXMLNode::addChild(CXMLNode* node)
{
    if (node)
        m_Children.push_back(node);
    return node;
}

// The copy is complete before it is appended, so a node can even be given itself: it gains a child
// that holds its former state.
CXMLNode* CXMLNode::addChild(const CXMLNode& node)
{
    return addChild(new CXMLNode(node));
}

void CXMLNode::addAttribute(const std::string& name, const std::string& value)
{
    m_Attributes.emplace_back(name, value);
}

tINT32 CXMLNode::setAttribute(const std::string& name, const char* value)
{
    // A null value is stored as an empty string.
    const char* text = value ? value : "";
    for (tavXMLAttribute& attribute : m_Attributes)
    {
        if (attribute.first == name)
        {
            attribute.second = text;
            return 0;
        }
    }
    addAttribute(name, text);
    return 1;
}

tINT32 CXMLNode::setAttribute(const std::string& name, tINT32 value)
{
    return setAttribute(name, std::to_string(value).c_str());
}

tINT32 CXMLNode::setAttribute(const std::string& name, char value)
{
    const char text[2] = {value, '\0'};
    return setAttribute(name, text);
}

const tavXMLAttribute* CXMLNode::findAttribute(const std::string& name) const
{
    for (const tavXMLAttribute& attribute : m_Attributes)
    {
        if (attribute.first == name)
            return &attribute;
    }
    return nullptr;
}

tINT32 CXMLNode::getAttribute(const std::string& name, std::string& out) const
{
    const tavXMLAttribute* attribute = findAttribute(name);
    if (!attribute)
        return 0;
    out = attribute->second;
    return 1;
}

tINT32 CXMLNode::getAttributeInt(const std::string& name, tINT32& out, tINT32 defaultValue) const
{
    // The overload leaves out alone when the attribute is absent, so the default is written here.
    // An attribute that is present never gets the default, whatever its text.
    if (getAttributeInt(name, out))
        return 1;
    out = defaultValue;
    return 0;
}

tINT32 CXMLNode::getAttributeInt(const std::string& name, tINT32& out) const
{
    const tavXMLAttribute* attribute = findAttribute(name);
    if (!attribute)
        return 0;
    out = tavAtoi(attribute->second);
    return 1;
}

CXMLDocument::CXMLDocument() : m_pRoot(new CXMLNode("xml"))
{
    m_pRoot->addAttribute("version", "1.0");
    m_pRoot->addAttribute("encoding", "UTF-8");
}

CXMLDocument::~CXMLDocument()
{
    delete m_pRoot;
}
