// The XML tree: nodes with ordered attributes, concatenated text and owned
// children, under a document whose root is "xml".
#pragma once

#include "core/tavlib/types.h"

#include <string>
#include <utility>
#include <vector>

typedef std::pair<std::string, std::string> tavXMLAttribute;
typedef std::vector<tavXMLAttribute> tavXMLAttributeList;

class CXMLNode
{
public:
    CXMLNode();
    explicit CXMLNode(const std::string& name);
    // Deep copy: name, attributes, text and copies of every child.
    CXMLNode(const CXMLNode& node);
    CXMLNode& operator=(const CXMLNode&) = delete;
    virtual ~CXMLNode();

    void setName(const std::string& name) { m_Name = name; }
    const std::string& getName() const { return m_Name; }

    void getText(std::string& out) const { out = m_Text; }
    void appendText(const std::string& text) { m_Text += text; }

    tUINT32 getChildCount() const { return static_cast<tUINT32>(m_Children.size()); }
    CXMLNode* getChild(tUINT32 index) const;
    // The first child with exactly this name (case and length), or null.
    CXMLNode* findChild(const char* name) const;
    // Takes ownership of the node and returns it.
    CXMLNode* addChild(CXMLNode* node);
    // Adds a deep copy and returns the copy.
    CXMLNode* addChild(const CXMLNode& node);

    const tavXMLAttributeList& getAttributes() const { return m_Attributes; }
    // Appends without looking for an existing name.
    void addAttribute(const std::string& name, const std::string& value);
    // Replaces the first attribute of that name (0) or appends one (1).
    tINT32 setAttribute(const std::string& name, const char* value);
    tINT32 setAttribute(const std::string& name, tINT32 value);
    tINT32 setAttribute(const std::string& name, char value);
    // 1 and the value of the first attribute of that name; 0, out unchanged.
    tINT32 getAttribute(const std::string& name, std::string& out) const;
    // The attribute read as a decimal integer; 0 and the default when absent.
    tINT32 getAttributeInt(const std::string& name, tINT32& out, tINT32 defaultValue) const;
    tINT32 getAttributeInt(const std::string& name, tINT32& out) const;

private:
    const tavXMLAttribute* findAttribute(const std::string& name) const;

    std::string m_Name;
    tavXMLAttributeList m_Attributes;
    std::string m_Text;
    std::vector<CXMLNode*> m_Children;
};

class CXMLDocument
{
public:
    CXMLDocument();
    CXMLDocument(const CXMLDocument&) = delete;
    CXMLDocument& operator=(const CXMLDocument&) = delete;
    virtual ~CXMLDocument();

    // The "xml" node; a parsed file's top element is its child.
    CXMLNode* getRoot() const { return m_pRoot; }

private:
    CXMLNode* m_pRoot;
};
