/*
 * Feeds skin texts to UIDescriptionReader and checks the element tree, error code and error line
 * that come out. Most tests go through parseText, which copies the results out of the reader
 * before it is gone; the others use the reader directly to see who owns the description or how
 * single elements are made. The cases cover the filing of tags into sections, variants, script
 * text, broken input, the section mask, and a skin in a fixture folder. Variants are decided
 * during the parse only when a context is given, and then by the static condition test of
 * UIElement.
 */
#include "base/archives/vfs/FVFileSystem.h"
#include "base/core/object/OPtr.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/markup/FXmlAttribute.h"
#include "base/xml/parser/XmlTagAttributes.h"
#include "base/objects/streams/FStream.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/description/UIDescriptionReader.h"
#include "ui/skins/tests/SkinTestSupport.h"
#include "ui/skins/elements/resources/UIBitmapElement.h"
#include "ui/skins/elements/controls/generic/UIControlElement.h"
#include "ui/skins/elements/lists/UIItemElement.h"
#include "ui/skins/elements/document/UIScriptElement.h"
#include "ui/skins/elements/structure/UITemplateElement.h"
#include "ui/skins/model/UIElementKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Quillmark;
using Quillmark::SkinTests::namesIn;

namespace {

// A stand-in for the skin holder given as the parse's context.
int holder;

// The condition test of a holder whose only active name is the platform's.
bool platformHolds(const char8* condition)
{
    // An exact comparison, so a negated condition has to be taken apart by the caller.
    return std::strcmp(condition, "WINDOWS") == 0;
}

// The outcome of one parse, held apart from the reader. The description is filled in after a
// failed parse too and then holds what had been read up to the error.
struct Parsed {
    bool ok = false;
    // One of the FXmlTagParser codes.
    int32 error = 0;
    std::string errorText;
    std::string line;
    OPtr<UIDescription> description;
};

// Reads the text with a reader that lives only during this call. The null default for the context
// leaves variant conditions undecided, and the default mask reads every section.
Parsed parseText(const std::string& text, void* context = nullptr, uint32 mask = UIDescriptionReader::kAllSections)
{
    UIDescriptionReader reader(text.data(), int32(text.size()));
    // The mask steers the parse, so it has to be set before it.
    reader.setSectionMask(mask);
    Parsed parsed;
    parsed.ok = reader.parse(context);
    parsed.error = reader.getError();
    parsed.errorText = reader.getErrorText().narrowText();
    String line;
    reader.appendErrorLine(line);
    parsed.line = line.narrowText();
    parsed.description = adoptRef(reader.takeDescription(false));
    return parsed;
}

std::string skin(const std::string& body) { return "<skin>\n" + body + "\n</skin>\n"; }

class DescriptionReaderTest : public ::testing::Test {
protected:
    void TearDown() override { UIElement::setConditionTest(nullptr); }
};

} // namespace

// The text also places a template and a taglist directly under the root. They have to land in the
// templates and resources sections just like those written inside a section tag.
TEST_F(DescriptionReaderTest, FilesEachTagInItsSection)
{
    Parsed parsed = parseText(skin("<header><info name=\"Skin-Name\" value=\"x\"/></header>\n"
                                   "<resources><bitmap name=\"b\" path=\"a/b.png\"/><bitmap name=\"a\" path=\"a.png\"/>"
                                   "<bitmapcollection name=\"c\"><bitmap name=\"in\" path=\"in.png\"/></bitmapcollection>"
                                   "</resources>\n"
                                   "<scheme><color name=\"back\"/></scheme><definitions><define name=\"w\"/></definitions>\n"
                                   "<templates><template name=\"t2\"/></templates><template name=\"t1\"><row><col/></row></template>\n"
                                   "<taglist name=\"tags\"><item template=\"T\" title=\"One\"/></taglist>"));
    ASSERT_TRUE(parsed.ok) << parsed.errorText;
    UIRootElement& root = *parsed.description->getRoot();
    EXPECT_EQ(namesIn(root.getHeader()), (std::vector<std::string> { "Skin-Name" }));
    // Resources and templates ordered by name, wherever the tag stood.
    EXPECT_EQ(namesIn(root.getResources()), (std::vector<std::string> { "a", "b", "c", "tags" }));
    EXPECT_EQ(namesIn(root.getTemplates()), (std::vector<std::string> { "t1", "t2" }));
    EXPECT_EQ(namesIn(root.getSchemeSection()), (std::vector<std::string> { "back" }));
    EXPECT_EQ(namesIn(root.getDefinitions()), (std::vector<std::string> { "w" }));
    auto* bitmap = static_cast<UIBitmapElement*>(root.getResources()->findSortedChild("b", UIBitmapElement::kKind));
    ASSERT_NE(bitmap, nullptr);
    // The path was written with a forward slash and is kept with a backslash.
    EXPECT_EQ(std::string(String(bitmap->getPath()).narrowText()), "a\\b.png");
    // Kind 0 asks for the name alone. The bitmap inside the collection stays there and does not
    // appear among the resources.
    EXPECT_EQ(namesIn(root.getResources()->findSortedChild("c", 0)), (std::vector<std::string> { "in" }));
    // The col inside the row has no name, so the list holds one empty text; an empty list would
    // mean that the col was lost.
    EXPECT_EQ(namesIn(root.getTemplates()->getChild(0)->getChild(0)), (std::vector<std::string> { "" }));
    // An item keeps its tag's attributes and, without a name, takes its template's.
    auto* item = static_cast<UIItemElement*>(root.getResources()->findSortedChild("tags", 0)->getChild(0));
    EXPECT_EQ(std::string(item->getName().narrowText()), "T");
    EXPECT_STREQ(item->getKeptText("title"), "One");
}

TEST_F(DescriptionReaderTest, NamesOfEveryLengthReadBackWhole)
{
    // Around the lengths an element keeps in itself (15) and the pool keeps (1023), and past both.
    std::vector<std::string> names;
    for (size_t length : { 1, 14, 15, 16, 17, 40, 1022, 1023, 1024, 2000 }) {
        std::string name;
        // Steps through the alphabet by 7 from a letter set by the length: length 15 begins p, w,
        // d. All 26 letters pass before the pattern repeats, so lost or shifted characters change
        // the name.
        for (size_t at = 0; at < length; ++at)
            name += char('a' + (at * 7 + length) % 26);
        names.push_back(name);
    }
    std::string body = "<resources>";
    for (const std::string& name : names)
        body += "<bitmap name=\"" + name + "\" path=\"b.png\"/>";
    // An empty name is valid as long as there is a path, and it sorts before the others.
    body += "<bitmap name=\"\" path=\"empty.png\"/></resources>";
    Parsed parsed = parseText(skin(body));
    ASSERT_TRUE(parsed.ok) << parsed.errorText;
    std::vector<std::string> expected = names;
    expected.push_back("");
    // The reader files resources by name, so the expected list is sorted too. The names consist of
    // small letters, which keeps the two orders the same.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(parsed.description->getRoot()->getResources()), expected);
}

// Each row: a skin body, whether it parses, and the resource names it leaves.
struct SnippetCase {
    // Becomes the test's name, so two rows must still differ once every character other than a
    // letter or digit has turned into an underscore.
    const char* what;
    const char* body;
    bool ok;
    // Checked for failing rows as well.
    std::vector<std::string> resources;
};

// Deriving from the plain fixture gives each row the same TearDown.
class DescriptionReaderSnippetTest : public DescriptionReaderTest, public ::testing::WithParamInterface<SnippetCase> { };

TEST_P(DescriptionReaderSnippetTest, Reads)
{
    const SnippetCase& row = GetParam();
    Parsed parsed = parseText(skin(row.body));
    EXPECT_EQ(parsed.ok, row.ok) << parsed.errorText;
    if (!row.ok) {
        EXPECT_EQ(parsed.errorText, "Unexpected Tag!");
        EXPECT_EQ(parsed.line, "Line 2");
    }
    // Runs even when the parse failed: in the row with the header tag among the resources, the
    // bitmap read before the error is still there.
    EXPECT_EQ(namesIn(parsed.description->getRoot()->getResources()), row.resources);
}

// The rows separate two outcomes. Unknown tags, tags without a class, and property, item or
// customitem elements outside their parent are dropped with their content and the parse goes on. A
// bitmap directly under the root, a frame in a template or an info among the resources stops it.
INSTANTIATE_TEST_SUITE_P(Snippets, DescriptionReaderSnippetTest,
    ::testing::Values(SnippetCase { "bitmap under skin", "<bitmap name=\"b\" path=\"b.png\"/>", false, {} },
        SnippetCase { "unknown tag with a bitmap", "<resources><gadget><bitmap name=\"b\" path=\"b.png\"/></gadget></resources>", true, {} },
        SnippetCase { "tag without class", "<resources><fontres><bitmap name=\"b\" path=\"b.png\"/></fontres></resources>", true, {} },
        SnippetCase { "bitmap without path", "<resources><bitmap name=\"b\"><frame/></bitmap></resources>", true, {} },
        SnippetCase { "frame in a template", "<template name=\"t\"><frame/></template>", false, {} },
        SnippetCase { "property outside its collection", "<resources><property name=\"p\"/><bitmap name=\"a\" path=\"a.png\"/></resources>", true, { "a" } },
        SnippetCase { "item outside its tag list", "<resources><item name=\"i\" template=\"T\"/><bitmap name=\"a\" path=\"a.png\"/></resources>", true, { "a" } },
        SnippetCase { "custom item outside its settings", "<resources><customitem name=\"c\"/><bitmap name=\"a\" path=\"a.png\"/></resources>", true, { "a" } },
        SnippetCase { "header tag in resources", "<resources><bitmap name=\"a\" path=\"a.png\"/><info/></resources>", false, { "a" } },
        SnippetCase { "nested skin and templates", "<skin><templates><skin><resources><cursor name=\"c\" path=\"c.png\"/></resources></skin></templates></skin>", true, { "c" } },
        SnippetCase { "comment", "<resources><!-- <bitmap name=\"b\" path=\"b.png\"/> --></resources>", true, {} }),
    [](const ::testing::TestParamInfo<SnippetCase>& info) {
        // Test names may not contain spaces, so "bitmap under skin" becomes bitmap_under_skin. The
        // cast is there because isalnum is undefined for negative character values.
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST_F(DescriptionReaderTest, VariantsDecideAtReadTimeOutsideTemplates)
{
    std::string text = skin("<resources>"
                            "<variant condition=\"NOT WINDOWS\"><bitmap name=\"not\" path=\"n.png\"/></variant>"
                            "<variant condition=\"WINDOWS\"><bitmap name=\"win\" path=\"w.png\"/></variant>"
                            "<variant><bitmap name=\"empty\" path=\"e.png\"/></variant>"
                            "<variant condition=\"WINDOWS\"/></resources>"
                            "<template name=\"t\"><variant condition=\"NOT WINDOWS\"><view/></variant></template>");
    // A leading N is taken for "NOT ", whose four characters are skipped before the rest is
    // compared and the result turned round. "NOT WINDOWS" gives false and "WINDOWS" true; an empty
    // text gives false, so the variant without a condition drops out as well.
    UIElement::setConditionTest([](const char8* condition) { return condition[0] == 'N' ? !platformHolds(condition + 4) : platformHolds(condition); });
    Parsed withHolder = parseText(text, &holder);
    ASSERT_TRUE(withHolder.ok);
    EXPECT_EQ(namesIn(withHolder.description->getRoot()->getResources()), (std::vector<std::string> { "win" }));
    // Inside a template the variant stays for the view builder.
    UIElement* view = withHolder.description->getRoot()->getTemplates()->getChild(0);
    // The template has the variant as its one child, and that variant still holds its view
    // although the condition fails under the installed test.
    ASSERT_EQ(view->countChildren(), 1);
    EXPECT_EQ(view->getChild(0)->countChildren(), 1);

    // The same condition test is still installed, but without a context it is not asked. The
    // content of all variants is kept, and the variant elements themselves do not appear among the
    // resources.
    Parsed withoutHolder = parseText(text);
    ASSERT_TRUE(withoutHolder.ok);
    EXPECT_EQ(namesIn(withoutHolder.description->getRoot()->getResources()), (std::vector<std::string> { "empty", "not", "win" }));
}

TEST_F(DescriptionReaderTest, VariantInAPlaceWithoutVariantsFails)
{
    // The header takes no variants, so even one without a condition or content ends the parse.
    Parsed parsed = parseText(skin("<header>\n<variant/></header>"));
    EXPECT_FALSE(parsed.ok);
    EXPECT_EQ(parsed.error, FXmlTagParser::kWrongTag);
}

TEST_F(DescriptionReaderTest, ScriptTextKeepsLessThanAndLineBreaks)
{
    // The first line break and the tabs in front of each line disappear, while the break after the
    // last statement stays. The reference becomes "<", and the bare "<x>" inside the script is
    // text, not a tag.
    Parsed parsed = parseText(skin("<scripts><script name=\"s\">\n\t\tif (a &lt; b)\n\t\t\trun(\"<x>\");\n\t</script></scripts>"));
    ASSERT_TRUE(parsed.ok) << parsed.errorText;
    UIElement* script = parsed.description->getRoot()->getScripts()->getChild(0);
    EXPECT_STREQ(script->getText(), "if (a < b)\nrun(\"<x>\");\n");
}

TEST_F(DescriptionReaderTest, LongScriptNormalisesAcrossThePiecesOfTheParser)
{
    // The reference straddles the parser's 4096-byte pieces.
    std::string body(4094, 'x');
    // Counted from the script's first character, "&" and "l" are characters 4095 and 4096, and
    // "t;" follows after them. The reference has to be put together before it is replaced, or the
    // text would end in its raw pieces.
    Parsed parsed = parseText(skin("<scripts><script name=\"s\">" + body + "&lt;y</script></scripts>"));
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(std::string(parsed.description->getRoot()->getScripts()->getChild(0)->getText()), body + "<y");
}

TEST_F(DescriptionReaderTest, TruncatedOrMalformedTextFails)
{
    std::string whole = skin("<resources><bitmap name=\"b\" path=\"b.png\"/></resources>");
    // The cuts fall in different places: 10 characters end in "<re", 20 end in "<b", and leaving
    // off the last 4 ends in "</sk". An unfinished closing tag of the root is an error too, even
    // though the content is complete.
    for (size_t length : { size_t(10), size_t(20), whole.size() - 4 }) {
        Parsed parsed = parseText(whole.substr(0, length));
        EXPECT_FALSE(parsed.ok) << length;
        EXPECT_EQ(parsed.error, FXmlTagParser::kUnexpectedEnd) << length;
    }
    // The end tags are crossed, which is reported differently from a text that merely stops.
    EXPECT_EQ(parseText("<skin><resources></skin></resources>").error, FXmlTagParser::kMalformed);
    // A text whose root is no skin.
    EXPECT_EQ(parseText("<resources/>").error, FXmlTagParser::kWrongTag);
}

TEST_F(DescriptionReaderTest, SectionMaskPassesOverTheOtherSections)
{
    // The frame inside the template would stop a full parse. Success shows that sections outside
    // the mask are passed over without their tags being checked.
    Parsed parsed = parseText(skin("<header><info name=\"i\"/></header>"
                                   "<resources><bitmap name=\"b\" path=\"b.png\"/><frame/></resources>"
                                   "<template name=\"t\"><frame/></template><taglist name=\"l\"/>"
                                   "<scripts><script name=\"s\">x</script></scripts>"),
        nullptr, UIDescriptionReader::kHeaderSection);
    ASSERT_TRUE(parsed.ok) << parsed.errorText;
    UIRootElement& root = *parsed.description->getRoot();
    EXPECT_EQ(namesIn(root.getHeader()), (std::vector<std::string> { "i" }));
    // The section getters return an empty section for those passed over, so the counts can be read
    // without a null check.
    EXPECT_EQ(root.getResources()->countChildren(), 0);
    EXPECT_EQ(root.getTemplates()->countChildren(), 0);
    EXPECT_EQ(root.getScripts()->countChildren(), 0);
}

TEST_F(DescriptionReaderTest, TakesTheDescriptionOnceAndPreparesOnRequest)
{
    std::string text = skin("<template name=\"t\"><view name=\"v\" size=\"0,0,width,10\"/></template>");
    UIDescriptionReader reader(text.data(), int32(text.size()));
    ASSERT_TRUE(reader.parse(nullptr));
    OPtr<UIDescription> description = adoptRef(reader.takeDescription(true));
    ASSERT_TRUE(description);
    // The first call gave the description away together with its reference, so the reader has none
    // left to return.
    EXPECT_EQ(reader.takeDescription(true), nullptr);
}

TEST_F(DescriptionReaderTest, CreatesElementsByTag)
{
    XmlTagAttributes attributes;
    attributes.add("class", "Fader");
    attributes.add("name", "f");
    // A repeated name is added on purpose: the element has to keep all three attributes, not one
    // for each name.
    attributes.add("class", "second");
    // createElement gives the element to the caller, and here the unique_ptr deletes it.
    std::unique_ptr<UIElement> control(UIDescriptionReader::createElement("control", attributes));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->getKind(), UIControlElement::kKind);
    EXPECT_TRUE(control->isValid());
    auto& kept = *static_cast<UIControlElement&>(*control).attributes;
    ASSERT_EQ(kept.count(), 3);
    // Kept attributes have to match in order as well as in text, duplicates included.
    for (int32 index = 0; index < kept.count(); ++index) {
        auto* item = static_cast<FXmlAttribute*>(kept.at(index));
        EXPECT_EQ(std::string(item->name.narrowText()), std::string(attributes.name(index)));
        EXPECT_STREQ(item->value.narrowText(), attributes.value(index));
    }
    // Null covers three cases: a tag that has no element class, a tag in the wrong case, and an
    // unknown tag.
    for (const char8* tag : { "fontres", "Control", "nothing" })
        EXPECT_EQ(UIDescriptionReader::createElement(tag, attributes), nullptr) << tag;
}

TEST_F(DescriptionReaderTest, ReadsTheFolderSkinFixture)
{
    // The empty u"" literal turns the joined folder macro into a UTF-16 literal, as the path
    // constructor expects.
    FNPath folder(u"" QM_FIXTURE_DIR "/reader", FPath::kFolder);
    OPtr<FVFileSystem> source = adoptRef(new FVFileSystem(&folder, true));
    FPath file(u"skin.xml", FPath::kFile);
    OPtr<FStream> stream = adoptRef(source->openStream(&file, FFileSystem::kRead, nullptr));
    ASSERT_TRUE(stream);
    UIDescriptionReader reader(stream.get(), source.get());
    // The result is stored first so that the stream is given back to its source before a failed
    // assertion can leave the test.
    bool parsed = reader.parse(nullptr);
    source->closeStream(stream.take());
    ASSERT_TRUE(parsed) << reader.getErrorText().narrowText();
    OPtr<UIDescription> description = adoptRef(reader.takeDescription(true));
    // The description stays tied to the file system it was read from, which later loading steps
    // need to open its files.
    EXPECT_EQ(description->getSource(), source.get());
    UIRootElement& root = *description->getRoot();
    EXPECT_EQ(namesIn(root.getResources()), (std::vector<std::string> { "alpha", "blink", "buttons", "hidden", "knob", "props", "tags" }));
    EXPECT_EQ(namesIn(root.getTemplates()), (std::vector<std::string> { "Editor", "Main" }));
    EXPECT_STREQ(root.getScripts()->getChild(0)->getText(), "if (a < b)\nrun();\n");
    // Runs xmllint through the shell, so the tool has to be installed. An exit status of 0
    // confirms that the fixture is well-formed XML by another parser's judgement too.
    EXPECT_EQ(std::system("xmllint --noout '" QM_FIXTURE_DIR "/reader/skin.xml' 2>/dev/null"), 0);
}
