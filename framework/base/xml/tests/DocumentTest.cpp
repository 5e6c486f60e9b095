/*
 * Parses short XML strings into node trees, inspects, edits and copies those trees, and compares
 * what is written back byte for byte. Input goes from a string through a memory stream into a
 * Document; output takes the reverse path and must also pass xmllint before it is compared.
 * Expected output is a fixed head plus the body, so a change to the writer's declaration or
 * spacing shows up in several tests at once.
 */
#include "base/core/object/OPtr.h"
#include "base/core/string/CodePage.h"
#include "base/xml/document/Comment.h"
#include "base/xml/document/Document.h"
#include "base/xml/document/DocumentBuilder.h"
#include "base/xml/document/ElementData.h"
#include "base/objects/tests/XmlTestSupport.h"

#include <gtest/gtest.h>

using namespace Quillmark;

namespace {

// The inputs here carry neither byte-order mark nor declaration, so both come from the writer.
const std::string kHead = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// toMultiByte converts the string in place, hence the copy: the caller's text keeps its form.
std::string utf8Of(const String& text)
{
    String copy(text);
    copy.toMultiByte(kCodePageUtf8);
    return copy.narrowText();
}

// Uses EXPECT because gtest's ASSERT macros can't be used in a function that returns a value.
// After a failed load the document is still returned, so its root may be null.
OPtr<Document> loaded(const std::string& xml)
{
    OPtr<Document> document = adoptRef(new Document);
    OPtr<FMemoryStream> stream = streamOf(xml);
    EXPECT_TRUE(document->load(*stream)) << xml;
    return document;
}

std::string written(Document& document, bool indent)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    EXPECT_TRUE(document.write(*stream, indent));
    std::string bytes = contentOf(*stream);
    std::string messages;
    EXPECT_TRUE(passesXmllint(bytes, messages)) << bytes << "\n"
                                                << messages;
    return bytes;
}

std::string textOf(const Element& element)
{
    String text;
    element.getText(text);
    return utf8Of(text);
}

// The index counts elements alone: the && skips the decrement for comments and text. In
// <a><!--c--><b/></a>, index 0 gives b although it is the second child. Too large an index gives
// null.
Element* childElement(const Element& parent, int index)
{
    for (const IPtr<Node>& child : parent.getChildren()) {
        auto* element = dynamic_cast<Element*>(child.get());
        if (element && index-- == 0)
            return element;
    }
    return nullptr;
}

} // namespace

TEST(Document, LoadsElementsAttributesCommentsAndText)
{
    OPtr<Document> document = loaded("<!--before--><a x=\"1\"><!--c--><b>t</b></a>");
    Element* root = document->getRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(utf8Of(root->getName()), "a");
    ASSERT_EQ(root->getAttributes().size(), 1u);
    Attribute* x = root->findAttribute(String("x"));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(utf8Of(x->getValue()), "1");
    // Attribute names are matched with regard to case.
    EXPECT_EQ(root->findAttribute(String("X")), nullptr);

    // The comment ahead of the root is not among the root's children; c and b are.
    ASSERT_EQ(root->getChildren().size(), 2u);
    auto* comment = dynamic_cast<Comment*>(root->getChildren().front().get());
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(utf8Of(comment->getText()), "c");
    Element* b = childElement(*root, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getParent(), root);
    ASSERT_EQ(b->getChildren().size(), 1u);
    auto* data = dynamic_cast<ElementData*>(b->getChildren().front().get());
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(data->getData(), "t");
    EXPECT_EQ(textOf(*b), "t");
}

TEST(Document, TextJoinsRealRunsAndTrims)
{
    OPtr<Document> document = loaded("<a>\n  <b> one &amp;\n two </b>\n  <c> \n\t</c>\n</a>");
    Element* root = document->getRoot();
    EXPECT_EQ(textOf(*childElement(*root, 0)), "one &\n two");
    // The old content shows that a failed getText also empties its argument.
    String text("stale");
    EXPECT_FALSE(childElement(*root, 1)->getText(text));
    EXPECT_TRUE(text.isEmpty());
    // The root's own runs are blank, and the text inside b is not counted as the root's.
    EXPECT_FALSE(root->getText(text));
}

TEST(Document, FailedLoadLeavesNoRoot)
{
    std::string deep;
    // The <= opens kMaxDepth + 1 elements, one too many. The second loop closes the same number,
    // so depth is the sole reason for the failure.
    for (int i = 0; i <= DocumentBuilder::kMaxDepth; ++i)
        deep += "<e>";
    for (int i = 0; i <= DocumentBuilder::kMaxDepth; ++i)
        deep += "</e>";
    for (const std::string& xml : { std::string("<a><b></a>"), std::string("<a>"), std::string(), deep }) {
        // Starting from a document that has a root proves that a failed load drops the earlier
        // tree too.
        OPtr<Document> document = loaded("<old/>");
        OPtr<FMemoryStream> stream = streamOf(xml);
        EXPECT_FALSE(document->load(*stream)) << xml.substr(0, 40);
        EXPECT_EQ(document->getRoot(), nullptr);
    }
}

TEST(Document, WritesLoadedDocumentsBack)
{
    struct Case {
        std::string input;
        bool indent;
        std::string output;
    } cases[] = {
        { "<r></r>", false, "<r/>" },
        { "<a>\n\t<b/>\n</a>", true, "<a>\n\t<b/>\n</a>" },
        { "<a><b>x</b>  <!--c-->  <d><e/></d></a>", true, "<a>\n\t<b>x</b>\n\t<!--c-->\n\t<d>\n\t\t<e/></d>\n</a>" },
        // A text keeps its line breaks and entities through re-indenting.
        { "<a><b>one\ntwo &amp; &lt; &gt; three</b>\n</a>", true, "<a>\n\t<b>one\ntwo &amp; &lt; &gt; three</b>\n</a>" },
        { "<a v='a&amp;&quot;b&apos;'>q\"</a>", false, "<a v=\"a&amp;&quot;b'\">q&quot;</a>" },
        { "<\xC3\xA9 \xC3\xBC=\"\xE2\x82\xAC\">\xC3\x9F</\xC3\xA9>", false, "<\xC3\xA9 \xC3\xBC=\"\xE2\x82\xAC\">\xC3\x9F</\xC3\xA9>" },
    };
    // Spacing depends on the input: with indent on, the third case gains a line break before </a>
    // but none before </d>. Quoting is normalised as well: single-quoted attributes come out
    // double-quoted, &apos; becomes a plain apostrophe, and a bare quote in text becomes &quot;.
    for (const Case& c : cases) {
        OPtr<Document> document = loaded(c.input);
        EXPECT_EQ(written(*document, c.indent), kHead + c.output) << c.input;
    }
}

TEST(Document, WritesTreesBuiltInMemory)
{
    OPtr<Element> root = adoptRef(new Element(String("r"), nullptr));
    // The document shares this root instead of copying it, so later edits through root appear in
    // what it writes.
    OPtr<Document> document = adoptRef(new Document(root));
    EXPECT_EQ(written(*document, false), kHead + "<r/>");

    OPtr<Element> b = adoptRef(new Element(String("b"), nullptr));
    root->appendChild(b);
    EXPECT_EQ(b->getParent(), root.get());
    root->addAttribute(adoptRef(new Attribute(String("x"), String(u"a&\"b'"))));
    // An indented write changes the tree: it puts a line-break text in front of b, which is then
    // child 0.
    EXPECT_EQ(written(*document, true), kHead + "<r x=\"a&amp;&quot;b'\">\n\t<b/></r>");

    EXPECT_TRUE(root->removeChildAt(0)); // the line break
    EXPECT_TRUE(root->removeChild(b));
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_FALSE(root->removeChild(b));
    EXPECT_FALSE(root->removeChildAt(0));
    EXPECT_EQ(written(*document, false), kHead + "<r x=\"a&amp;&quot;b'\"/>");

    OPtr<Document> empty = adoptRef(new Document);
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    EXPECT_FALSE(empty->write(*stream, false));
}

TEST(Document, WriteStopsAtTheFirstFailedWrite)
{
    OPtr<Document> document = loaded("<a><b>text</b></a>");
    // The head takes 42 bytes and the body 18, so 60 are needed. Room for 2 ends inside the
    // byte-order mark, 45 right after <a>, and 50 inside the word text.
    for (int64 size : { 2, 45, 50 }) {
        std::string memory(size_t(size), '\0');
        OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(memory.data(), size));
        stream->rewind();
        EXPECT_FALSE(document->write(*stream, false)) << size;
    }
}

TEST(Document, CopiesElementsDeeply)
{
    OPtr<Document> document = loaded("<a k=\"v\"><!--c--><b>t<c/></b>x</a>");
    Element* root = document->getRoot();
    OPtr<Element> copy = adoptRef(new Element(*root));
    EXPECT_EQ(copy->getParent(), nullptr);
    // Copied children must point to the copy as their parent, not to the source element.
    EXPECT_EQ(childElement(*copy, 0)->getParent(), copy.get());
    EXPECT_NE(childElement(*copy, 0), childElement(*root, 0));
    EXPECT_NE(copy->findAttribute(String("k")), root->findAttribute(String("k")));

    // The source is changed after copying; the copy must still write the old attribute value and
    // the text t.
    root->findAttribute(String("k"))->setValue(String("changed"));
    childElement(*root, 0)->removeChildAt(0);
    OPtr<Document> copied = adoptRef(new Document(copy));
    EXPECT_EQ(written(*copied, false), kHead + "<a k=\"v\"><!--c--><b>t<c/></b>x</a>");
}
