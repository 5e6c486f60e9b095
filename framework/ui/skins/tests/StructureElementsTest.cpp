/*
 * Checks how skin elements move between three forms: XML attributes, element fields and a binary
 * stream. Two static tables feed most tests: snippetCases pairs a snippet with a check on the
 * parsed element and with text that its written form must or must not contain, and binarySnippets
 * lists the snippets sent through the binary form. Further tests read whole skins through
 * UIDescriptionReader to look at tag lists, comments and scripts. The skin option word is global
 * state, so the comment test changes it through SkinOptionsScope, and the order of that scope and
 * the reading decides the result.
 */
#include "base/core/object/OPtr.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/tests/XmlTestSupport.h"
#include "base/xml/parser/XmlTagAttributes.h"
#include "ui/skins/attributes/UTagList.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/description/UIDescriptionReader.h"
#include "ui/skins/elements/lists/UIColumnElement.h"
#include "ui/skins/elements/lists/UIColumnsElement.h"
#include "ui/skins/elements/document/UICommentElement.h"
#include "ui/skins/elements/document/UICustomItemElement.h"
#include "ui/skins/elements/document/UICustomSettingsElement.h"
#include "ui/skins/elements/document/UIDefineElement.h"
#include "ui/skins/elements/structure/UIForElement.h"
#include "ui/skins/elements/layout/UIFrameElement.h"
#include "ui/skins/elements/document/UIIncludeElement.h"
#include "ui/skins/elements/document/UIInfoElement.h"
#include "ui/skins/elements/lists/UIItemElement.h"
#include "ui/skins/elements/structure/UIMutableElement.h"
#include "ui/skins/elements/resources/UIPropertyElement.h"
#include "ui/skins/elements/document/UIScriptElement.h"
#include "ui/skins/scripting/UIScript.h"
#include "ui/skins/elements/structure/UIValueDefineElement.h"
#include "ui/skins/elements/layout/UIWindowComposerElement.h"
#include "ui/skins/syntax/SkinOptions.h"
#include "ui/skins/tests/SkinTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// One namespace for the whole file: the helpers share a unity batch with other tests.
namespace Quillmark::StructureElementsTests {

using namespace SkinTests;

// Narrows the string so that a failed comparison prints readable text. Names built from paths are
// compared as wide strings instead.
std::string text(const String& value) { return value.narrowText(); }

// Shared by the attribute test and the xmllint test. The second one adds an element for each entry
// to a single document, so a new case must also be well formed when it is written beside the
// others.
const std::vector<SnippetCase>& snippetCases()
{
    // Each entry holds the snippet, a check on the element read from it, text expected in the
    // written form and, optionally, text that must be absent from it. The expected text is the
    // normalised form, not the input: flag words come back joined with a bar and in an order of
    // the writer's own, so "sort|move" is expected as "move|sort".
    static const std::vector<SnippetCase> cases {
        { "<comment comment=\" note \" name=\"n\"/>", [](UIElement& e) { EXPECT_EQ(text(e.getName()), " note "); },
            { "comment=\" note \"" }, { "name=" } },
        { "<info name=\"Skin-Name\" data=\"d\" value=\"Demo\"/>",
            [](UIElement& e) { EXPECT_EQ(text(as<UIInfoElement>(e).value), "Demo"); },
            { "name=\"Skin-Name\"", "data=\"d\"", "value=\"Demo\"" } },
        { "<include name=\"ignored\" file=\"parts/sub/a.xml\" condition=\"A\"/>",
            [](UIElement& e) {
                // The path becomes the element's name with its slashes turned round:
                // parts/sub/a.xml is held as parts\sub\a.xml. The name attribute of the snippet is
                // ignored and does not come back on writing.
                EXPECT_EQ(e.getName().compare(ConstString(u"parts\\sub\\a.xml")), 0);
                // A path name is held as a wide string, even when it contains nothing but ASCII.
                EXPECT_TRUE(e.getName().isWideString());
                EXPECT_EQ(text(as<UIIncludeElement>(e).condition), "A");
            },
            { "file=\"parts\\sub\\a.xml\"", "condition=\"A\"" }, { "name=" } },
        { "<translations file=\"lang/de.xml\"/>",
            [](UIElement& e) {
                // The language file path gets the same slash conversion as an include.
                EXPECT_EQ(e.getName().compare(ConstString(u"lang\\de.xml")), 0);
                // The translations element has to count as an include, so that code which tests
                // for the include kind also finds it.
                EXPECT_TRUE(e.isKindOf(UIIncludeElement::kKind));
            },
            { "file=\"lang\\de.xml\"" } },
        { "<define name=\"w\" value=\"#1FF\"/>", [](UIElement& e) { EXPECT_EQ(as<UIDefineElement>(e).value, 255); },
            { "name=\"w\"", "value=\"255\"" } },
        { "<define name=\"w\"/>", [](UIElement& e) { EXPECT_EQ(as<UIDefineElement>(e).value, 0); }, { "value=\"0\"" } },
        { "<customsettings name=\"c\" titleNT=\"Raw\" style=\"nomenu grouping bogus\" category=\"cat\"/>",
            [](UIElement& e) {
                // The snippet separates its style words with spaces, the written form with bars,
                // and both are read. The unknown word "bogus" is dropped without spoiling the
                // words beside it.
                auto& settings = as<UICustomSettingsElement>(e);
                // The text arrives as titleNT but is stored in the plain title field, and so it is
                // written back as title.
                EXPECT_EQ(text(settings.title), "Raw");
                // Two words give two bits, 0x10 and 0x01. Nothing is added for the unknown third
                // word.
                EXPECT_EQ(settings.style, 0x11u);
                EXPECT_EQ(text(settings.category), "cat");
            },
            { "title=\"Raw\"", "style=\"grouping|nomenu\"", "category=\"cat\"" } },
        { "<customitem name=\"i\" title=\"T\" style=\"hidden|floating\" group=\"g\" condition=\"c\" command=\"cmd\" "
          "alternative=\"alt\" controller=\"ctl\" family=\"f\" shortcut=\"Ctrl+F5\"/>",
            [](UIElement& e) {
                // Apart from the name, the attributes of the snippet are expected back, which
                // makes this the case to extend when the element gains one.
                auto& item = as<UICustomItemElement>(e);
                EXPECT_EQ(text(item.title), "T");
                EXPECT_EQ(item.style, 0x22u);
                EXPECT_EQ(text(item.alternative), "alt");
                // "Ctrl+F5" is split into a modifier and a virtual key, which are put together
                // again on writing.
                EXPECT_EQ(item.shortcut.modifiers, UKeyCode::kCtrl);
                // Function keys are numbered consecutively from F1, so F5 is F1 plus 4.
                EXPECT_EQ(item.shortcut.virtualKey, UKeyCode::kF1Key + 4);
            },
            { "style=\"hidden|floating\"", "group=\"g\"", "condition=\"c\"", "command=\"cmd\"", "alternative=\"alt\"",
                "controller=\"ctl\"", "family=\"f\"", "shortcut=\"Ctrl+F5\"" } },
        { "<customitem name=\"i\" shortcut=\"not a key\"/>",
            [](UIElement& e) { EXPECT_FALSE(as<UICustomItemElement>(e).shortcut.isBound()); }, {}, { "shortcut=" } },
        { "<frame name=\"f\" width=\"100\" height=\"\" margin=\"3\" spacing=\"4\" attach=\"all\" "
          "style=\"horizontal vertical clip table\" title=\"Hi\"/>",
            [](UIElement& e) {
                // This case covers the numeric fields together with both flag words. The expected
                // output shows which of the style words survive.
                auto& frame = as<UIFrameElement>(e);
                EXPECT_EQ(frame.width, 100);
                // An empty number reads as 0 and is then written out as height="0", so an empty
                // attribute does not stay empty.
                EXPECT_EQ(frame.height, 0);
                EXPECT_EQ(frame.margin, 3);
                EXPECT_EQ(frame.spacing, 4);
                // "all" sets the four edge bits 0xF00. The next case shows that left and right
                // make up 0x500 of them, which leaves 0xA00 for the other two edges. With the four
                // bits set, the writer goes back to the single word "all".
                EXPECT_EQ(frame.attach, 0xF00u);
                // Clip is 0x20, as the binary field test shows for that word alone, and table
                // supplies the remaining 0x400. Horizontal and vertical leave no bit in the result
                // and are missing from the written style.
                EXPECT_EQ(frame.style, 0x420u);
                EXPECT_EQ(text(frame.title), "Hi");
            },
            { "width=\"100\"", "height=\"0\"", "margin=\"3\"", "spacing=\"4\"", "attach=\"all\"",
                "style=\"clip|table\"", "title=\"Hi\"" } },
        { "<row attach=\"left right\" style=\"resizeParents\"/>",
            [](UIElement& e) {
                // A row is read into the same class as a frame, so its attach and style flags use
                // the same bits.
                EXPECT_EQ(as<UIFrameElement>(e).attach, 0x500u);
                // This flag lies far above those of the frame case, so the style field needs more
                // than 16 bits.
                EXPECT_EQ(as<UIFrameElement>(e).style, 0x20000u);
            },
            { "attach=\"left|right\"", "style=\"resizeParents\"" } },
        { "<variant name=\"n\" condition=\"NOT WINDOWS\"/>",
            [](UIElement& e) { EXPECT_EQ(text(e.getName()), "NOT WINDOWS"); }, { "condition=\"NOT WINDOWS\"" },
            { "name=" } },
        { "<set condition=\"A|B\"/>", [](UIElement& e) { EXPECT_EQ(text(e.getName()), "A|B"); },
            { "condition=\"A|B\"" } },
        { "<property name=\"p\" value=\"v\" data=\"ignored\" title=\"T\" extra=\"x\" condition=\"c\" style=\"embedded\"/>",
            [](UIElement& e) {
                // The value attribute supplies the element's data. An attribute that is itself
                // called data is ignored here and must not appear in the output.
                auto& property = as<UIPropertyElement>(e);
                EXPECT_EQ(text(property.getName()), "p");
                EXPECT_EQ(text(property.getData()), "v");
                EXPECT_EQ(property.style, UIPropertyElement::kEmbedded);
            },
            { "name=\"p\"", "value=\"v\"", "title=\"T\"", "extra=\"x\"", "condition=\"c\"", "style=\"embedded\"" },
            { "data=" } },
        { "<for variable=\"[i]\" range=\"1,24\"/>",
            [](UIElement& e) {
                // With only a variable and a range given, the other loop fields take defaults:
                // offset 0,0, step 1 and no style. Offset and step are still written out, so the
                // written loop is more explicit than the one that was read.
                auto& loop = as<UIForElement>(e);
                EXPECT_EQ(text(loop.getName()), "[i]");
                // The two numbers are stored as the x and y of one point.
                EXPECT_EQ(loop.range, Point(1, 24));
                EXPECT_EQ(loop.offset, Point(0, 0));
                // A missing step means 1. A step given as 0 is a different thing and stays 0, as
                // the next case shows.
                EXPECT_EQ(loop.step, 1);
                EXPECT_EQ(loop.style, 0u);
            },
            { "variable=\"[i]\"", "range=\"1,24\"", "offset=\"0,0\"", "step=\"1\"" } },
        { "<for variable=\"[k]\" range=\"5\" offset=\"0,30\" step=\"0\" condition=\"c[k]\" style=\"failspace\"/>",
            [](UIElement& e) {
                auto& loop = as<UIForElement>(e);
                // A range needs two numbers. The lone "5" is not taken as half of a pair but
                // leaves the point at 0,0, and that is also what gets written.
                EXPECT_EQ(loop.range, Point(0, 0));
                EXPECT_EQ(loop.offset, Point(0, 30));
                // Kept as read: the loop builder refuses it.
                EXPECT_EQ(loop.step, 0);
                EXPECT_EQ(loop.style, 0x2u);
            },
            { "range=\"0,0\"", "offset=\"0,30\"", "step=\"0\"", "condition=\"c[k]\"", "style=\"failspace\"" } },
        { "<mutable variable=\"[a]|[b]\" setting=\"1|2\" impose=\"X\" condition=\"c\" child=\"Inner\"/>",
            [](UIElement& e) {
                // The bar-separated lists are kept as plain text in one field each. Reading does
                // not split them or compare the number of variables with the number of settings.
                auto& mutableElement = as<UIMutableElement>(e);
                EXPECT_EQ(text(mutableElement.variable), "[a]|[b]");
                EXPECT_EQ(text(mutableElement.setting), "1|2");
                EXPECT_EQ(text(mutableElement.child), "Inner");
            },
            { "variable=\"[a]|[b]\"", "setting=\"1|2\"", "impose=\"X\"", "condition=\"c\"", "child=\"Inner\"" } },
        { "<columns name=\"c\" style=\"sort|move\" autosave=\"cols\"/>",
            [](UIElement& e) { EXPECT_EQ(as<UIColumnsElement>(e).style, 0x9u); },
            { "style=\"move|sort\"", "autosave=\"cols\"" } },
        { "<columns name=\"c\"/>", [](UIElement&) {}, {}, { "autosave=" } },
        { "<column name=\"icon\" style=\"bitmap|edit\" bitmap=\"pic\" width=\"20\" minwidth=\"x\" just=\"right top\" "
          "disable=\"size hideable\"/>",
            [](UIElement& e) {
                // The snippet mixes bars and spaces as separators and includes a width that is not
                // a number.
                auto& column = as<UIColumnElement>(e);
                // The bits are 0x10 for bitmap and 0x10000 for edit. The cases below combine edit
                // with counter (0x10002) and text with doubleclick (0x20001).
                EXPECT_EQ(column.style, 0x10010u);
                // For a bitmap column the bitmap attribute fills the data field, and the writer
                // then puts out the same text under both names, bitmap and data.
                EXPECT_EQ(text(column.getData()), "pic");
                EXPECT_EQ(column.width, 20);
                // "x" is not a number and reads as 0, with no error reported.
                EXPECT_EQ(column.minWidth, 0);
                // Right and top are separate bits that combine to 0x12, so one field holds both
                // the horizontal and the vertical alignment.
                EXPECT_EQ(column.just, 0x12);
                EXPECT_EQ(column.disable, 0x12u);
            },
            { "style=\"bitmap|edit\"", "bitmap=\"pic\"", "data=\"pic\"", "just=\"right|top\"", "width=\"20\"",
                "disable=\"size|hideable\"" } },
        { "<column name=\"t\" data=\"d\" style=\"text|doubleclick\" bitmap=\"pic\"/>",
            [](UIElement& e) {
                auto& column = as<UIColumnElement>(e);
                EXPECT_EQ(column.style, 0x20001u);
                // Without the bitmap style the data attribute keeps its role. The bitmap attribute
                // is ignored and must be missing from the output.
                EXPECT_EQ(text(column.getData()), "d");
                // A missing just attribute means left, and that default is not written. A reader
                // of the output therefore has to assume the same default.
                EXPECT_EQ(column.just, UIColumnElement::kLeft);
            },
            { "style=\"text|doubleclick\"" }, { "bitmap=", "just=" } },
        { "<column just=\"center\" style=\"edit checkmark counter\"/>",
            [](UIElement& e) {
                // Centre has no bit, so it reads as 0. It differs from the default of left and
                // must be written, or the column would come back left-aligned. Combined with left,
                // as in the next case, centre adds nothing and the result is 0x1.
                EXPECT_EQ(as<UIColumnElement>(e).just, 0);
                // The value is 0x10000 for edit plus 0x2 for counter. The word checkmark leaves no
                // bit beside counter and does not return on writing.
                EXPECT_EQ(as<UIColumnElement>(e).style, 0x10002u);
            },
            { "just=\"center\"", "style=\"counter|edit\"" } },
        { "<column just=\"left center\"/>", [](UIElement& e) { EXPECT_EQ(as<UIColumnElement>(e).just, 0x1); } },
        { "<windowcomposer name=\"w\" storage-id=\"s\" controller-id=\"c\"/>",
            [](UIElement& e) {
                // Both ids are optional: the case after this one expects neither attribute in the
                // output when the snippet has none.
                EXPECT_EQ(text(as<UIWindowComposerElement>(e).storageId), "s");
                EXPECT_EQ(text(as<UIWindowComposerElement>(e).controllerId), "c");
            },
            { "storage-id=\"s\"", "controller-id=\"c\"" } },
        { "<windowcomposer name=\"w\"/>", [](UIElement&) {}, {}, { "storage-id=", "controller-id=" } },
        { "<item template=\"Page\" title=\"T\" data=\"d\" extra=\"e\"/>",
            [](UIElement& e) {
                // The template attribute serves as the item's name, and the output carries the
                // text under both template and name.
                auto& item = as<UIItemElement>(e);
                EXPECT_EQ(text(item.getName()), "Page");
                EXPECT_EQ(text(item.title), "T");
                // The extra attribute is looked up by name among the element's kept texts rather
                // than in a field of its own.
                EXPECT_STREQ(item.getKeptText("extra"), "e");
            },
            { "template=\"Page\"", "extra=\"e\"", "name=\"Page\"", "data=\"d\"", "title=\"T\"" } },
        { "<valuedefine name=\"v\" scope=\"local\" type=\"int\" min=\"-5\" max=\"#10\" setting=\"3\" default=\"2\" "
          "lookup=\"l\"/>",
            [](UIElement& e) {
                // The limits accept signed decimal numbers as well as hexadecimal ones marked with
                // a hash.
                auto& value = as<UIValueDefineElement>(e);
                EXPECT_EQ(value.scope, UIValueDefineElement::kScopeLocal);
                EXPECT_EQ(value.type, UIValueDefineElement::kTypeInt);
                EXPECT_EQ(value.min, -5);
                // "#10" is hexadecimal, so it reads as 16. The output uses decimal, so the value
                // survives but its notation does not.
                EXPECT_EQ(value.max, 16);
                EXPECT_EQ(value.setting, 3);
                EXPECT_EQ(value.defaultValue, 2);
            },
            { "type=\"int\"", "scope=\"local\"", "min=\"-5\"", "max=\"16\"", "setting=\"3\"", "default=\"2\"",
                "lookup=\"l\"" } },
        { "<valuedefine name=\"v\" type=\"float\"/>",
            [](UIElement& e) {
                // "float" is not a type word known here. The type stays at 0, just like the scope
                // that was not given, and a 0 in either field suppresses its attribute on writing.
                EXPECT_EQ(as<UIValueDefineElement>(e).type, 0);
                EXPECT_EQ(as<UIValueDefineElement>(e).scope, 0);
            },
            {}, { "type=", "scope=" } },
        { "<controller name=\"sub\" data=\"d\"/>", [](UIElement&) {}, { "name=\"sub\"", "data=\"d\"" } },
        { "<taglist name=\"tags\"/>", [](UIElement&) {}, { "name=\"tags\"" } },
    };
    return cases;
}

TEST(StructureElements, AttributesReadAndWriteBack)
{
    for (const SnippetCase& c : snippetCases())
        expectSnippetCase(c);
}

TEST(StructureElements, FrameWithoutMarginOrSpacingTakesTheSchemeMargin)
{
    // Without an application there is no default scheme: its margin counts as 0.
    std::unique_ptr<UIElement> frame = elementFromSnippet("<col width=\"5\"/>");
    // The snippet sets only a width, so both values come from the fallback rather than from
    // attributes.
    EXPECT_EQ(as<UIFrameElement>(*frame).margin, 0);
    EXPECT_EQ(as<UIFrameElement>(*frame).spacing, 0);
    // A col is a frame as well, which the casts above depend on.
    EXPECT_TRUE(frame->isKindOf(UIFrameElement::kKind));
}

// A compiled script belongs to the text it was made from, so both ways of reading into an existing
// element, binary and attributes, have to discard it.
TEST(StructureElements, ScriptReadingDropsTheCompiledScript)
{
    std::unique_ptr<UIElement> element = elementFromSnippet("<script name=\"onLoad\"/>");
    auto& script = as<UIScriptElement>(*element);
    // The text holds a less-than sign and a line break, two characters that a careless text format
    // could alter.
    script.setText("a < b;\nrun()");
    // Any non-null object will do as a marker here, since the test never runs it. It must be set
    // before the reading, or the later check would pass without proving anything.
    script.compiled = adoptRef(new UIScript(nullptr));
    OPtr<FMemoryStream> memory = adoptRef(new FMemoryStream);
    ASSERT_TRUE(script.writeBinary(*memory));
    // Writing leaves the position behind the data, so reading back has to start from the beginning
    // again.
    memory->seek(0, FStreamer::kSeekSet);
    ASSERT_TRUE(script.readBinary(*memory));
    // Reading into the same element proves that the field is actively cleared. A fresh element
    // would have it empty anyway.
    EXPECT_FALSE(script.compiled);
    EXPECT_STREQ(script.getText(), "a < b;\nrun()");
    // The binary reading has just cleared the field, so it needs a new marker before the attribute
    // path can be tested.
    script.compiled = adoptRef(new UIScript(nullptr));
    XmlTagAttributes attributes;
    // The attribute list is empty: even a reading that brings no new values drops the compiled
    // script.
    script.readAttributes(attributes);
    EXPECT_FALSE(script.compiled);
}

// Snippets of every kind of these elements that has a binary form.
const std::vector<std::string>& binarySnippets()
{
    static const std::vector<std::string> snippets {
        "<comment comment=\"c\"/>",
        "<header name=\"h\"/>",
        "<info name=\"i\" value=\"v\"/>",
        "<include file=\"a/b.xml\" condition=\"c\"/>",
        "<translations file=\"de.xml\"/>",
        "<resources name=\"r\"/>",
        "<scheme name=\"s\"/>",
        "<scripts name=\"s\"/>",
        "<script name=\"onLoad\"/>",
        "<definitions/>",
        "<define name=\"d\" value=\"-7\"/>",
        "<customsettings name=\"c\" title=\"T\" style=\"vertical\" category=\"k\"/>",
        "<customitem name=\"i\" title=\"T\" style=\"fixed\" group=\"g\" condition=\"c\"/>",
        "<templates/>",
        "<frame name=\"f\" width=\"1\" height=\"2\" margin=\"3\" spacing=\"4\" style=\"clip\"/>",
        "<row width=\"-1\" style=\"stretchviews\"/>",
        "<col height=\"9\"/>",
        "<variant condition=\"A\"/>",
        "<controller name=\"c\"/>",
        "<property name=\"p\" value=\"v\"/>",
        "<for variable=\"[i]\" range=\"1,3\"/>",
        "<set condition=\"A|B\"/>",
        "<mutable variable=\"v\"/>",
        "<columns name=\"c\" style=\"move\"/>",
        "<column name=\"c\" style=\"bitmap\" bitmap=\"b\"/>",
        "<taglist name=\"t\"/>",
        "<item name=\"i\" data=\"d\"/>",
    };
    return snippets;
}

TEST(StructureElements, BinaryFormsRoundTripAndRefuseTruncation)
{
    // The truncation half of the test needs the failing snippet to be identifiable, so keep the
    // entries short and distinct.
    for (const std::string& snippet : binarySnippets())
        expectBinaryForm(snippet, false);
}

// Goes further than the round trip above by naming the fields that survive the binary form and
// those that are lost on the way. A change to what an element stores shows up here.
TEST(StructureElements, BinaryFieldsOfTheKindsThatCarryThem)
{
    // The check runs on the copy that was read from the binary form, never on the element parsed
    // from the snippet.
    struct Case {
        const char* snippet;
        std::function<void(UIElement&)> check;
    };
    const std::vector<Case> cases {
        { "<define name=\"d\" value=\"-7\"/>", [](UIElement& e) { EXPECT_EQ(as<UIDefineElement>(e).value, -7); } },
        { "<info name=\"i\" value=\"v\"/>", [](UIElement& e) { EXPECT_EQ(text(as<UIInfoElement>(e).value), "v"); } },
        { "<customsettings title=\"T\" style=\"vertical\" category=\"k\"/>",
            [](UIElement& e) {
                EXPECT_EQ(as<UICustomSettingsElement>(e).style, 0x20u);
                EXPECT_EQ(text(as<UICustomSettingsElement>(e).category), "k");
            } },
        // Only style, title, group and condition travel.
        { "<customitem title=\"T\" style=\"fixed\" group=\"g\" condition=\"c\" command=\"x\"/>",
            [](UIElement& e) {
                // The command is present in the snippet, so the final check that it is empty shows
                // that it was left out of the stream and not merely unset.
                auto& item = as<UICustomItemElement>(e);
                EXPECT_EQ(item.style, 0x1u);
                EXPECT_EQ(text(item.title), "T");
                EXPECT_EQ(text(item.group), "g");
                EXPECT_EQ(text(item.condition), "c");
                EXPECT_TRUE(item.command.isEmpty());
            } },
        // The attach flags and the title do not travel.
        { "<frame width=\"1\" height=\"2\" margin=\"3\" spacing=\"4\" style=\"clip\" attach=\"all\" title=\"T\"/>",
            [](UIElement& e) {
                auto& frame = as<UIFrameElement>(e);
                EXPECT_EQ(frame.width, 1);
                EXPECT_EQ(frame.spacing, 4);
                EXPECT_EQ(frame.style, 0x20u);
                // The source element had attach set to "all". A 0 in the copy means that the flags
                // were not stored, and the same goes for the title.
                EXPECT_EQ(frame.attach, 0u);
                EXPECT_TRUE(frame.title.isEmpty());
            } },
        // A loop travels as its variable alone.
        { "<for variable=\"[i]\" range=\"1,3\"/>",
            [](UIElement& e) {
                EXPECT_EQ(text(e.getName()), "[i]");
                // The point 0,0 is the value of a loop without a usable range, so a loop restored
                // from binary cannot repeat what the original described.
                EXPECT_EQ(as<UIForElement>(e).range, Point(0, 0));
            } },
        { "<include file=\"a/b.xml\"/>",
            [](UIElement& e) { EXPECT_EQ(e.getName().compare(ConstString(u"a\\b.xml")), 0); } },
    };
    // A failed ASSERT in this loop ends the whole test, whereas a failed check inside a case lets
    // the remaining cases run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.snippet);
        std::unique_ptr<UIElement> element = elementFromSnippet(c.snippet);
        // A new instance of the same class begins with default fields. Whatever differs from the
        // defaults afterwards must have come from the binary data.
        std::unique_ptr<UIElement> copy(element->newInstance());
        ASSERT_TRUE(readBinaryInto(*copy, binaryOf(*element)));
        c.check(*copy);
    }
}

TEST(StructureElements, TagListEntriesCarryTheItemTitles)
{
    // This local string hides the helper function of the same name, so the checks below call
    // narrowText or compare directly. The second item has only a template attribute, to show that
    // it can name an entry.
    const std::string text = "<skin><resources><taglist name=\"tags\"><item name=\"a\" title=\"Alpha\" data=\"1\"/>"
                             "<item template=\"B\"/></taglist></resources></skin>";
    // The reader is given a pointer and a length, so the string has to stay alive and unchanged
    // while it parses.
    UIDescriptionReader reader(text.data(), int32(text.size()));
    ASSERT_TRUE(reader.parse(nullptr));
    // The taken description arrives with a reference that adoptRef takes over without adding
    // another. The tag list below is handled in the same way.
    OPtr<UIDescription> description = adoptRef(reader.takeDescription(false));
    OPtr<UTagList> list = adoptRef(description->createTagList("tags"));
    ASSERT_TRUE(list);
    // The count is asserted first because the two lines that follow index the entries.
    ASSERT_EQ(list->entries().count(), 2);
    EXPECT_EQ(list->entryAt(0).title.compare(ConstString(u"Alpha")), 0);
    EXPECT_STREQ(list->entryAt(1).name.narrowText(), "B");
}

// Restores the skin option word at its end.
class SkinOptionsScope {
public:
    // The initialiser list runs before the body, so the old word is saved before it is replaced.
    // Moving the saving into the body after the call to set would store the new word instead.
    explicit SkinOptionsScope(uint32 options)
        : m_saved(SkinOptions::get())
    {
        SkinOptions::set(options);
    }
    // Runs on early exits too, so an ASSERT that fails inside the scope does not leak the changed
    // options into later tests.
    ~SkinOptionsScope() { SkinOptions::set(m_saved); }
    // A copy would restore the same word a second time, possibly long after the options had been
    // changed again.
    SkinOptionsScope(const SkinOptionsScope&) = delete;
    SkinOptionsScope& operator=(const SkinOptionsScope&) = delete;

private:
    uint32 m_saved;
};

// Uses EXPECT because the fatal ASSERT macros work only in functions that return void. After a
// failed parse the test therefore goes on with whatever description the reader hands out. The
// caller owns the result.
OPtr<UIDescription> readSkin(const std::string& text)
{
    UIDescriptionReader reader(text.data(), int32(text.size()));
    EXPECT_TRUE(reader.parse(nullptr));
    return adoptRef(reader.takeDescription(false));
}

// The text of the first comment element among the children of element, or "<none>".
std::string commentIn(UIElement* element)
{
    for (int32 index = 0; element && index < element->countChildren(); ++index) {
        if (element->getChild(index)->getKind() == UICommentElement::kKind)
            return element->getChild(index)->getName().narrowText();
    }
    return "<none>";
}

// The same text is read twice, first with comments kept and then with the options restored, so
// only the option word can explain the different results.
TEST(StructureElements, CommentsBecomeElementsOnlyWhenKept)
{
    // The length is chosen so that the comment does not reach the reader in one piece. The reader
    // has to join the pieces, and 5000 equal characters make a lost part show up as a shorter
    // text.
    const std::string longText(5000, 'x');
    const std::string text = "<skin><!-- top --><header/><resources><!-- res --></resources>"
                             "<scheme><!-- colours --></scheme>"
                             "<templates><template name=\"T\"><!--"
        + longText + "--></template></templates></skin>";
    {
        // The option must be in force while the text is read, because that is when the comment
        // elements are created. The inner block limits it to this half of the test.
        SkinOptionsScope keep(SkinOptions::kInitial | SkinOptions::kKeepComments);
        OPtr<UIDescription> description = readSkin(text);
        UIRootElement* root = description->getRoot();
        EXPECT_EQ(commentIn(root), " top ");
        EXPECT_EQ(commentIn(root->getResources()), " res ");
        EXPECT_EQ(commentIn(root->getSchemeSection()), " colours ");
        UIElement* page = description->findTemplate("T");
        ASSERT_NE(page, nullptr);
        // A comment split over two elements would give a count of 2 here, although the first piece
        // alone might look right.
        ASSERT_EQ(page->countChildren(), 1) << "the pieces of one comment make one element";
        EXPECT_EQ(commentIn(page), longText);
        // A comment element written as a snippet carries its text in an attribute. Written as a
        // whole document it becomes a real XML comment, which the xmllint test looks for.
        EXPECT_NE(snippetOf(*page->getChild(0)).find("comment=\"xxx"), std::string::npos);
    }
    // The scope has ended, so the earlier option word applies again. This half relies on that word
    // not containing the flag that keeps comments.
    OPtr<UIDescription> description = readSkin(text);
    EXPECT_EQ(commentIn(description->getRoot()), "<none>");
    EXPECT_EQ(commentIn(description->getRoot()->getResources()), "<none>");
    // No empty element may stand in for the dropped comment, so the template has to have no
    // children at all.
    EXPECT_EQ(description->findTemplate("T")->countChildren(), 0);
}

// Puts an element for each snippet case under one root, so the writer's output is judged as a
// complete document by an outside parser and not just by this library's own reader.
TEST(StructureElements, WrittenSkinPassesXmllint)
{
    // The root lives on the stack, while its children come from the heap and are passed on with
    // release, after which the unique_ptr no longer deletes them.
    UIElement root("skin");
    for (const SnippetCase& c : snippetCases())
        root.addChild(elementFromSnippet(c.snippet).release());
    std::unique_ptr<UIElement> script = elementFromSnippet("<script name=\"s\"/>");
    // A bare less-than sign or ampersand is not allowed in XML character data, so this text passes
    // only if the writer protects it.
    script->setText("if (a < b && c) run();\n");
    root.addChild(script.release());

    const std::string written = xmlOf(root);
    ASSERT_FALSE(written.empty());
    std::string messages;
    EXPECT_TRUE(passesXmllint(written, messages)) << messages << written;
    EXPECT_NE(written.find("<!--"), std::string::npos) << written;

    // The script's text reads back as it was.
    const size_t begin = written.find("<script ");
    // The opening tag is searched for with a trailing space, so that "<scripts" cannot match. The
    // closing tag marks where the cut ends.
    const size_t end = written.find("</script>");
    ASSERT_NE(end, std::string::npos);
    // The 9 is the length of "</script>", so the cut includes the closing tag. The piece is
    // wrapped in a skin and a scripts section because the reader expects a complete skin.
    OPtr<UIDescription> description = readSkin("<skin><scripts>" + written.substr(begin, end + 9 - begin) + "</scripts></skin>");
    UIElement* read = description->findScript("s");
    ASSERT_NE(read, nullptr);
    // Looks for the statement within the text instead of comparing the whole, so the line break at
    // its end and any white space around it do not matter.
    EXPECT_NE(std::string(read->getText()).find("if (a < b && c) run();"), std::string::npos) << read->getText();
}

} // namespace Quillmark::StructureElementsTests
