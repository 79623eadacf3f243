/*
 * Checks the XML node tree by itself, with nodes built by hand and no parser. A parent takes a
 * child either as a pointer, keeping that very node, or as a reference, making a deep copy of its
 * own. Attributes keep the order they were added in and may repeat a name, and text grows by
 * appending. Getters and setters tell through their result whether a name was found or new, while
 * values come back through the caller's variable.
 */
#include "core/xml/xmlnode.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string textOf(const CXMLNode& node)
{
    std::string text;
    node.getText(text);
    return text;
}
} // namespace

TEST(XMLNode, DocumentRootIsXmlWithVersionAndEncoding)
{
    CXMLDocument document;
    const CXMLNode* root = document.getRoot();
    ASSERT_NE(nullptr, root);
    EXPECT_EQ("xml", root->getName());
    const tavXMLAttributeList expected = {{"version", "1.0"}, {"encoding", "UTF-8"}};
    EXPECT_EQ(expected, root->getAttributes());
    EXPECT_EQ(0u, root->getChildCount());
}

TEST(XMLNode, ChildrenAreFoundByExactNameAndIndex)
{
    CXMLNode parent("parent");
    // The parent takes over the node made with new, so the test does not delete it; the pointer
    // returned stays good while the parent lives.
    CXMLNode* first = parent.addChild(new CXMLNode("item"));
    CXMLNode* other = parent.addChild(new CXMLNode("Item"));
    parent.addChild(new CXMLNode("item"));

    // Two children are named item, at indexes 0 and 2, and the search gives the earlier one.
    EXPECT_EQ(first, parent.findChild("item"));
    EXPECT_EQ(other, parent.findChild("Item"));
    EXPECT_EQ(nullptr, parent.findChild("ITEM"));
    EXPECT_EQ(nullptr, parent.findChild("ite"));
    EXPECT_EQ(nullptr, parent.findChild("items"));
    EXPECT_EQ(nullptr, parent.findChild(nullptr));

    EXPECT_EQ(first, parent.getChild(0));
    EXPECT_EQ(other, parent.getChild(1));
    // Three children use the indexes 0 to 2, so 3 is the first index out of range and gives null.
    EXPECT_EQ(nullptr, parent.getChild(3));
    EXPECT_EQ(3u, parent.getChildCount());
}

TEST(XMLNode, SetAttributeReplacesTheFirstOrAppends)
{
    CXMLNode node("n");
    node.addAttribute("a", "1");
    node.addAttribute("a", "2");

    // The result is 1 when an attribute was appended and 0 when one was replaced. Here the first a
    // becomes x and the second keeps its 2; b is appended as -15 and later changed in place, so it
    // stays before c. The char is stored as the letter Q, not as its code.
    EXPECT_EQ(0, node.setAttribute("a", "x"));
    EXPECT_EQ(1, node.setAttribute("b", -15));
    EXPECT_EQ(1, node.setAttribute("c", 'Q'));
    EXPECT_EQ(0, node.setAttribute("b", 2147483647));

    const tavXMLAttributeList expected = {{"a", "x"}, {"a", "2"}, {"b", "2147483647"}, {"c", "Q"}};
    EXPECT_EQ(expected, node.getAttributes());
}

TEST(XMLNode, AttributeGetters)
{
    CXMLNode node("n");
    node.addAttribute("num", "12abc");
    node.addAttribute("neg", "  -40");
    node.addAttribute("word", "none");
    node.addAttribute("Num", "99");

    std::string text = "unchanged";
    EXPECT_EQ(0, node.getAttribute("missing", text));
    EXPECT_EQ("unchanged", text);
    EXPECT_EQ(1, node.getAttribute("Num", text));
    EXPECT_EQ("99", text);

    struct Case
    {
        const char* name;
        tINT32 found;
        tINT32 value;
    } cases[] = {{"num", 1, 12}, {"neg", 1, -40}, {"word", 1, 0}, {"missing", 0, 7}};
    // Leading spaces are skipped and reading stops at the first character that is no digit, so
    // "12abc" gives 12. A word without digits gives 0 and still counts as found; the default of 7
    // serves only a missing name.
    for (const Case& c : cases)
    {
        tINT32 value = -1;
        EXPECT_EQ(c.found, node.getAttributeInt(c.name, value, 7)) << c.name;
        EXPECT_EQ(c.value, value) << c.name;
    }

    // Without a default, a missing attribute leaves the caller's variable as it was.
    tINT32 untouched = 5;
    EXPECT_EQ(0, node.getAttributeInt("missing", untouched));
    EXPECT_EQ(5, untouched);
}

TEST(XMLNode, TextIsAppended)
{
    CXMLNode node;
    node.setName("t");
    node.appendText("one ");
    node.appendText("two");
    EXPECT_EQ("t", node.getName());
    EXPECT_EQ("one two", textOf(node));
}

TEST(XMLNode, CopyIsDeepAndOutlivesItsSource)
{
    CXMLNode holder("holder");
    const CXMLNode* copy = nullptr;
    {
        // The source and its children end with this block, so the checks after it would read dead
        // nodes if the copy shared any of them.
        CXMLNode source("source");
        source.addAttribute("k", "v");
        source.appendText("text");
        CXMLNode* child = source.addChild(new CXMLNode("child"));
        child->addChild(new CXMLNode("grandchild"))->appendText("deep");
        copy = holder.addChild(source);
        EXPECT_NE(&source, copy);
        EXPECT_NE(child, copy->getChild(0));
    }
    ASSERT_EQ(copy, holder.getChild(0));
    EXPECT_EQ("source", copy->getName());
    EXPECT_EQ("text", textOf(*copy));
    EXPECT_EQ((tavXMLAttributeList{{"k", "v"}}), copy->getAttributes());
    const CXMLNode* grandchild = copy->findChild("child")->findChild("grandchild");
    ASSERT_NE(nullptr, grandchild);
    EXPECT_EQ("deep", textOf(*grandchild));
}
