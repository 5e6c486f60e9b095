/*
 * Checks templates, controls and view elements as they pass from XML to fields and back, through
 * the binary form and into a complete document. The table in templateCases feeds both the
 * attribute test and the xmllint test, while the remaining tests pick out single rules. Two of
 * these recur throughout: a style preset is stored beside the resulting window style, and controls
 * keep their original attribute list, which has to be merged with the common view attributes on
 * writing without producing duplicates.
 */
#include "base/core/object/OPtr.h"
#include "base/objects/markup/FXmlAttribute.h"
#include "base/objects/tests/XmlTestSupport.h"
#include "ui/skins/elements/controls/generic/UIControlElement.h"
#include "ui/skins/elements/controls/generic/UIKeyCommandMemoElement.h"
#include "ui/skins/elements/controls/pads/UISizeHandleElement.h"
#include "ui/skins/elements/structure/UITemplateElement.h"
#include "ui/skins/elements/lists/UIViewListElement.h"
#include "ui/skins/elements/layout/UIWindowComposerViewElement.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/tests/SkinTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// One namespace for the whole file: the helpers share a unity batch with other tests.
namespace Quillmark::TemplateElementTests {

using namespace SkinTests;

// The cast is unchecked, so pass only elements read from a template snippet.
UITemplateElement& asTemplate(UIElement& element) { return static_cast<UITemplateElement&>(element); }

// Meant for the control and key command memo cases; the view list is cast to its own class
// instead. The result goes straight into a std::string, so ask only for attributes that the
// snippet really has.
std::string keptText(UIElement& element, const char8* name)
{
    return static_cast<UIControlElement&>(element).getKeptText(name);
}

const std::vector<SnippetCase>& templateCases()
{
    // Expected output is again the normalised form. A preset is followed by the single flags it
    // contains, and a word such as "no-title", which leaves no bit, disappears.
    static const std::vector<SnippetCase> cases {
        { "<template name=\"w\" style=\"windowstyle|sizable\"/>",
            [](UIElement& e) {
                // The preset already contains the sizable bit 0x1, so adding the word changes
                // nothing and both fields hold 0xFD. The seven bits of that value match the seven
                // words written after the preset's name.
                EXPECT_EQ(asTemplate(e).stylePreset, 0xFDu);
                EXPECT_EQ(asTemplate(e).windowStyle, 0xFDu);
            },
            { "style=\"windowstyle|sizable|maximize|minimize|closebutton|title|frame|menu\"" } },
        { "<template name=\"d\" style=\"dialogstyle\"/>",
            [](UIElement& e) {
                // The low part 0xF0 accounts for the four flag words in the output. The bit
                // 0x80000 has no word of its own there, so it is the preset's name that carries it
                // through the text.
                EXPECT_EQ(asTemplate(e).stylePreset, 0x800F0u);
                EXPECT_EQ(asTemplate(e).windowStyle, 0x800F0u);
            },
            { "style=\"dialogstyle|closebutton|title|frame|menu\"" } },
        { "<template name=\"c\" style=\"closewindow\"/>",
            [](UIElement& e) {
                // Although closewindow is written back by name, it does not count as a preset, so
                // that field stays 0. It stands for two bits, 0x60000, which the output also names
                // as close-on-enter and close-on-escape.
                EXPECT_EQ(asTemplate(e).stylePreset, 0u);
                EXPECT_EQ(asTemplate(e).windowStyle, 0x60000u);
            },
            { "style=\"closewindow|close-on-enter|close-on-escape\"" } },
        { "<template name=\"n\" style=\"no-title|frame\"/>",
            [](UIElement& e) { EXPECT_EQ(asTemplate(e).windowStyle, 0x80u); }, { "style=\"frame\"" } },
        { "<template name=\"l\" sizelimit=\"100,50,*,*\" buttons=\"ok|cancel-is-default\" "
          "background-style=\"scale|animate\" view-style=\"strippable|focusController\" background=\"bg\" "
          "wallpaper=\"wp\" scheme=\"dialog\" help=\"h1\"/>",
            [](UIElement& e) {
                auto& page = asTemplate(e);
                // An asterisk means no limit and is stored as the largest 32-bit signed integer.
                // The output shows that number and not the asterisk.
                EXPECT_EQ(page.sizeLimits, URect(100, 50, 2147483647, 2147483647));
                EXPECT_EQ(page.buttons, 0x81);
                // Two words give three bits, 0x20, 0x08 and 0x01, because one word's value covers
                // more than a single bit. That is why the output also names hrepeatmargin, which
                // the snippet never mentions.
                EXPECT_EQ(page.backgroundStyle, 0x29u);
                EXPECT_EQ(page.viewStyle, UITemplateElement::kStrippable | UITemplateElement::kFocusController);
                EXPECT_STREQ(page.background.narrowText(), "bg");
                EXPECT_STREQ(page.wallpaper.narrowText(), "wp");
                EXPECT_STREQ(page.scheme.narrowText(), "dialog");
                EXPECT_STREQ(page.help.narrowText(), "h1");
            },
            { "sizelimit=\"100,50,2147483647,2147483647\"", "buttons=\"ok|cancel-is-default\"",
                "background-style=\"scale|hrepeatmargin|animate\"", "view-style=\"focusController|strippable\"" } },
        { "<template name=\"e\" size=\"0,0,300,200\" sizelimit=\"-1,-1,600,400\"/>",
            [](UIElement& e) { EXPECT_EQ(asTemplate(e).sizeLimits, URect(-1, -1, 600, 400)); },
            { "sizelimit=\"-1,-1,600,400\"" } },
        { "<template name=\"x\" sizelimit=\"def.a, 2, 3, 4\"/>",
            [](UIElement& e) {
                // A limit that refers to a definition cannot be turned into numbers while reading.
                // Its text is kept for later, the rectangle stays empty, and the text is not
                // written back.
                EXPECT_STREQ(asTemplate(e).sizeLimitText.narrowText(), "def.a, 2, 3, 4");
                EXPECT_EQ(asTemplate(e).sizeLimits, URect());
            },
            {}, { "sizelimit=\"def.a" } },
        { "<control name=\"k\" class=\"UKnob\" range=\"5\" size=\"1,2,3,4\"/>",
            [](UIElement& e) {
                EXPECT_TRUE(e.isValid());
                // The kept list holds attributes of the control's own, such as range, together
                // with common ones such as size. The forbidden text of this case guards against
                // the name being written once from each source.
                EXPECT_EQ(keptText(e, "range"), "5");
                EXPECT_EQ(keptText(e, "size"), "1,2,3,4");
                // The size is kept as text and also parsed into the view's fields. The order is
                // left, top, width, height, so "1,2,3,4" gives a width of 3.
                EXPECT_EQ(static_cast<UIViewElement&>(e).width, 3);
            },
            { "class=\"UKnob\"", "range=\"5\"", "size=\"1,2,3,4\"" }, { "name=\"k\" name=" } },
        { "<control name=\"k\" class=\"\"/>", [](UIElement& e) { EXPECT_TRUE(e.isValid()); } },
        { "<keycommandmemo name=\"m\" extra=\"1\"/>",
            [](UIElement& e) {
                // Valid without a class attribute, unlike a plain control.
                EXPECT_TRUE(e.isValid());
                EXPECT_EQ(keptText(e, "extra"), "1");
            },
            { "extra=\"1\"" } },
        { "<viewlist name=\"v\" columns=\"3\"/>",
            [](UIElement& e) {
                // A view list keeps its attributes too, but unlike a control it must not write a
                // class.
                EXPECT_TRUE(e.isValid());
                EXPECT_EQ(static_cast<UIViewListElement&>(e).getKeptText("columns"), std::string("3"));
            },
            { "columns=\"3\"" }, { "class=" } },
        { "<sizehandle name=\"s\" size=\"1,2,3,4\"/>", [](UIElement& e) { EXPECT_TRUE(e.isValid()); },
            { "size=\"1,2,3,4\"" } },
        { "<windowcomposerview name=\"wc\" attach=\"all\"/>", [](UIElement& e) { EXPECT_TRUE(e.isValid()); },
            { "attach=\"all\"" } },
    };
    return cases;
}

TEST(TemplateElements, AttributesReadAndWriteBack)
{
    for (const SnippetCase& c : templateCases())
        expectSnippetCase(c, false);
}

TEST(TemplateElements, APresetWrittenBackRestoresItsUnnamedBits)
{
    // The preset gives 0x800F0 and sizable adds 0x1. The output has no separate word for 0x80000,
    // so a writer that listed single flags without the preset's name would lose that bit on the
    // second reading.
    std::unique_ptr<UIElement> element = elementFromSnippet("<template name=\"d\" style=\"dialogstyle|sizable\"/>");
    std::unique_ptr<UIElement> again = elementFromSnippet(snippetOf(*element));
    // The preset field stays free of the extra flag. Only the combined window style shows it.
    EXPECT_EQ(asTemplate(*again).stylePreset, 0x800F0u);
    EXPECT_EQ(asTemplate(*again).windowStyle, 0x800F1u);
}

TEST(TemplateElements, AControlWithoutClassIsIncomplete)
{
    std::unique_ptr<UIElement> control = elementFromSnippet("<control name=\"k\" range=\"5\"/>");
    // The attribute has to be present, but it may be empty: the table above has a control with
    // class="" that is valid.
    EXPECT_FALSE(control->isValid());
    // An element built directly, without any attributes read, follows the same rules as one that
    // came from a snippet.
    EXPECT_FALSE(UIControlElement().isValid());
    EXPECT_TRUE(UIKeyCommandMemoElement().isValid());
}

TEST(TemplateElements, KeptListsAreWrittenWithEveryCommonAttribute)
{
    // A null keptClass means that the attribute must be missing, while an empty string means that
    // it must be present without a value.
    struct Case {
        const char* snippet;
        const char* keptClass;
    };
    const Case cases[] = {
        { "<control name=\"k\" class=\"C\" range=\"5\"/>", "C" },
        { "<keycommandmemo name=\"m\"/>", "" },
        { "<viewlist name=\"v\"/>", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.snippet);
        std::unique_ptr<UIElement> element = elementFromSnippet(c.snippet);
        // Copying an empty array gives a fresh list that the test owns, so what is found in it was
        // put there by writeAttributes.
        OPtr<CmArray> written = SkinAttributes::copyList(CmArray());
        element->writeAttributes(*written);
        // The snippets set hardly any of these, yet each one has to be found, even without a
        // value.
        for (const char* common : { "name", "data", "size", "attach", "title", "tip", "command", "cursor" })
            EXPECT_NE(SkinAttributes::find(*written, common), nullptr) << common;
        const char8* keptClass = SkinAttributes::getAttribute(*written, "class");
        if (c.keptClass) {
            ASSERT_NE(keptClass, nullptr);
            EXPECT_STREQ(keptClass, c.keptClass);
        } else {
            EXPECT_EQ(keptClass, nullptr);
        }
        // The name is in the kept list as well as in the element itself. Finding an attribute
        // would not reveal a second copy, so the entries are counted: each comparison adds 1 for a
        // match and 0 otherwise.
        int32 names = 0;
        for (CmObject* item : *written)
            names += static_cast<FXmlAttribute*>(item)->name.compare(ConstString("name")) == 0;
        EXPECT_EQ(names, 1);
    }
}

TEST(TemplateElements, CommonAttributesReplaceKeptOnesOnWriting)
{
    // The kept list still holds the old title after the field is changed. The writer must let the
    // field win, or edits made in code would be lost on saving.
    std::unique_ptr<UIElement> element = elementFromSnippet("<control name=\"k\" class=\"C\" title=\"old\"/>");
    static_cast<UIViewElement&>(*element).title = String("new");
    const std::string written = snippetOf(*element);
    EXPECT_NE(written.find("title=\"new\""), std::string::npos) << written;
    EXPECT_EQ(written.find("old"), std::string::npos) << written;
}

TEST(TemplateElements, BinaryFormsRoundTripAndRefuseTruncation)
{
    // The parentheses mark the two adjoining literals as one entry, so that the break does not
    // look like a forgotten comma.
    const char* snippets[] = {
        ("<template name=\"t\" size=\"1,2,3,4\" background=\"bg\" wallpaper=\"wp\" scheme=\"s\" buttons=\"ok\" "
         "style=\"windowstyle\" help=\"h\"/>"),
        "<control name=\"k\" class=\"UKnob\" range=\"5\"/>",
        "<keycommandmemo name=\"m\" extra=\"1\"/>",
        "<viewlist name=\"v\" columns=\"3\"/>",
        "<sizehandle name=\"s\" size=\"1,2,3,4\"/>",
        "<windowcomposerview name=\"w\"/>",
        "<view name=\"v\" title=\"T\"/>",
    };
    for (const char* snippet : snippets)
        expectBinaryForm(snippet, false);
}

TEST(TemplateElements, BinaryFormsCarryWhatTheirKindsSay)
{
    // Sets more attributes than the binary form carries, so that the checks can tell stored fields
    // from lost ones.
    std::unique_ptr<UIElement> page = elementFromSnippet(
        "<template name=\"t\" background=\"bg\" wallpaper=\"wp\" scheme=\"s\" buttons=\"cancel\" "
        "style=\"panelstyle|sizable\" view-style=\"strippable\" sizelimit=\"1,2,3,4\" help=\"h\"/>");
    // Begins with default values. A field that still has its default after the reading was not in
    // the stream.
    UITemplateElement read;
    ASSERT_TRUE(readBinaryInto(read, binaryOf(*page)));
    EXPECT_STREQ(read.background.narrowText(), "bg");
    EXPECT_STREQ(read.scheme.narrowText(), "s");
    EXPECT_STREQ(read.help.narrowText(), "h");
    EXPECT_EQ(read.buttons, 0x02);
    // Sizable is 0x1, which leaves 0xD0 for the panel preset. The stream carries the combined
    // bits.
    EXPECT_EQ(read.windowStyle, 0xD1u);
    // From here on the fields are ones that the snippet set but the binary form drops. The preset
    // is among them, so after a binary round trip only the bits remain, not the knowledge of which
    // preset they came from.
    EXPECT_TRUE(read.wallpaper.isEmpty());
    EXPECT_EQ(read.stylePreset, 0u);
    EXPECT_EQ(read.viewStyle, 0u);
    EXPECT_EQ(read.sizeLimits, URect());

    std::unique_ptr<UIElement> list = elementFromSnippet("<viewlist name=\"v\" columns=\"3\"/>");
    UIViewListElement readList;
    ASSERT_TRUE(readBinaryInto(readList, binaryOf(*list)));
    // The columns attribute was kept when the XML was read, but a view list does not store its
    // kept list, so the pointer stays null.
    EXPECT_FALSE(readList.attributes);

    // A control differs from the view list: even when nothing was kept, reading it back creates a
    // list, which is empty and not null.
    UIControlElement bare;
    UIControlElement readControl;
    ASSERT_TRUE(readBinaryInto(readControl, binaryOf(bare)));
    ASSERT_TRUE(readControl.attributes);
    EXPECT_EQ(readControl.attributes->count(), 0);
}

TEST(TemplateElements, WrittenSkinPassesXmllint)
{
    // The template acts as the document's root and takes the elements of the table as its
    // children, so the whole mixture has to be well formed in one piece.
    UITemplateElement page;
    page.setName(String("page"));
    for (const SnippetCase& c : templateCases())
        page.addChild(elementFromSnippet(c.snippet).release());
    // The parser turns the entities into a bare ampersand, less-than sign and quotation mark.
    // These have to be escaped again on writing, since any one of them would break the attribute
    // or the document.
    page.addChild(elementFromSnippet("<control name=\"q\" class=\"C\" text=\"a&amp;b&lt;c&quot;\"/>").release());

    const std::string written = xmlOf(page);
    ASSERT_FALSE(written.empty());
    std::string messages;
    EXPECT_TRUE(passesXmllint(written, messages)) << messages << written;
    // The memo has to keep its own tag name and must not be written as a plain control.
    EXPECT_NE(written.find("<keycommandmemo "), std::string::npos) << written;
}

} // namespace Quillmark::TemplateElementTests
