/*
 * Checks the skin elements for images, texts and simple controls in both directions: from an XML
 * snippet to fields, and from fields to attributes or to the binary form and back. snippetCases
 * drives the attribute test and also fills the page that xmllint checks at the end, so a snippet
 * added there is used twice. The binary tests divide the work: one round-trips snippets whose
 * fields the binary form carries, one fixes the order of the bytes, and one pins the fields that
 * get lost. Expected flag values are written as numbers, so a renumbered flag fails here.
 */
#include "base/objects/tests/XmlTestSupport.h"
#include "ui/skins/elements/images/UIBitmapDisplayElement.h"
#include "ui/skins/elements/images/UIBitmapScaleElement.h"
#include "ui/skins/elements/layout/UIDecorElement.h"
#include "ui/skins/elements/images/UIGraphicsElement.h"
#include "ui/skins/elements/images/UIImageElement.h"
#include "ui/skins/elements/texts/UILabelElement.h"
#include "ui/skins/elements/texts/UILinkElement.h"
#include "ui/skins/elements/texts/UIPathSelectorElement.h"
#include "ui/skins/elements/images/UIProgressBarElement.h"
#include "ui/skins/elements/images/UIScrollDisplayElement.h"
#include "ui/skins/elements/structure/UITemplateElement.h"
#include "ui/skins/elements/texts/UITextEditorElement.h"
#include "ui/skins/elements/texts/UITextViewElement.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/tests/SkinTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One namespace for the whole file: the helpers share a unity batch with other tests.
namespace Quillmark::DisplayElementTests {

using namespace SkinTests;

// Gives a std::string, so that comparisons go by content and not by pointer.
std::string text(const String& value) { return value.narrowText(); }

// A case holds the snippet, a check of the parsed fields, the pieces that the written tag must
// contain and, last, the pieces it must not contain. The list is static, so it is built once and
// shared by the tests that walk it.
const std::vector<SnippetCase>& snippetCases()
{
    static const std::vector<SnippetCase> cases {
        { "<label just=\"center\"/>", [](UIElement& e) { EXPECT_EQ(as<UILabelElement>(e).just, 0); },
            { "just=\"center\"" }, { "style=" } },
        // "center" is no flag, and the value is not exactly "center".
        { "<label just=\"center|wordwrap\"/>", [](UIElement& e) { EXPECT_EQ(as<UILabelElement>(e).just, 0x40); },
            { "just=\"wordwrap\"" } },
        { "<label just=\"wordwrap right\" style=\"autoheight autowidth\"/>",
            [](UIElement& e) {
                // Spaces separate words as well as bars do. "right" is 0x2 and "wordwrap" 0x40,
                // together 0x42. On writing, the words come in table order and are joined by bars.
                EXPECT_EQ(as<UILabelElement>(e).just, 0x42);
                EXPECT_EQ(as<UILabelElement>(e).style, 0x3u);
            },
            { "just=\"right|wordwrap\"", "style=\"autowidth|autoheight\"" } },
        { "<label name=\"l\" style=\"autoheightx\"/>",
            [](UIElement& e) {
                // Words match as a whole, so "autoheightx" sets nothing. just keeps its initial
                // value 1, and an initial value is not written.
                EXPECT_EQ(as<UILabelElement>(e).just, 1);
                EXPECT_EQ(as<UILabelElement>(e).style, 0u);
            },
            {}, { "just=", "style=" } },
        { "<textview just=\"center\" style=\"edit\"/>",
            [](UIElement& e) {
                // Justification and style share this one field. "edit" is 0x1000 and "center" adds
                // no bit, yet it replaces the initial 1.
                EXPECT_EQ(as<UITextViewElement>(e).style, 0x1000);
                // -1 stands for no maximum width and is left out of the written tag.
                EXPECT_EQ(as<UITextViewElement>(e).maxWidth, -1);
            },
            { "just=\"center\"", "style=\"edit\"" }, { "maxwidth=" } },
        { "<textview style=\"auto-size fit-string\" maxwidth=\"0\"/>",
            [](UIElement& e) {
                // "fit-string" is 0x2000 and "auto-size" 0x4000. The final 1 is the initial
                // justification, which stays because the snippet has no just attribute.
                EXPECT_EQ(as<UITextViewElement>(e).style, 0x6001);
                // A width of 0 is kept in the field, unlike -1, but is not written either.
                EXPECT_EQ(as<UITextViewElement>(e).maxWidth, 0);
            },
            { "style=\"fit-string|auto-size\"" }, { "just=", "maxwidth=" } },
        { "<textview just=\"bottom|left\" maxwidth=\"120px\"/>",
            [](UIElement& e) {
                // "left" is 0x1 and "bottom" 0x20. The width is read up to its unit, so "120px"
                // gives 120 and is written back as a bare number.
                EXPECT_EQ(as<UITextViewElement>(e).style, 0x21);
                EXPECT_EQ(as<UITextViewElement>(e).maxWidth, 120);
            },
            { "just=\"left|bottom\"", "maxwidth=\"120\"" }, { "style=" } },
        // "animate" shares its bit 0x8 with "hrepeatmargin".
        { "<image bitmap=\"knob\" style=\"animate\" margins=\"1,2,3,4\"/>",
            [](UIElement& e) {
                auto& image = as<UIImageElement>(e);
                EXPECT_EQ(text(image.bitmap), "knob");
                // "animate" stands for two bits, 0x20 and 0x8. The second is all that
                // "hrepeatmargin" needs, so the writer names both words.
                EXPECT_EQ(image.style, 0x28u);
                EXPECT_EQ(image.margins, Rect(1, 2, 3, 4));
            },
            { "bitmap=\"knob\"", "style=\"hrepeatmargin|animate\"", "margins=\"1,2,3,4\"" } },
        { "<image collection=\"icons\" style=\"keepaspect|scale\" margins=\"1,2,3\"/>",
            [](UIElement& e) {
                auto& image = as<UIImageElement>(e);
                EXPECT_EQ(text(image.collection), "icons");
                EXPECT_EQ(image.style, 0x10001u);
                // Three numbers do not make a rectangle. The margins stay at zero as a whole and
                // are not filled in part.
                EXPECT_EQ(image.margins, Rect());
            },
            { "collection=\"icons\"", "style=\"scale|keepaspect\"", "margins=\"0,0,0,0\"" } },
        { "<decor style=\"framerect\" bgcolor=\"#102030\"/>",
            [](UIElement& e) {
                // A decor style is one choice and not a set of flags: the frames and other shapes
                // are negative numbers, and 0 is "workarea", which is written even when the
                // snippet names no style.
                EXPECT_EQ(as<UIDecorElement>(e).style, -3);
                EXPECT_EQ(text(as<UIDecorElement>(e).bgColor), "#102030");
            },
            { "style=\"framerect\"", "bgcolor=\"#102030\"" } },
        { "<decor style=\"frameroundrect\"/>", [](UIElement& e) { EXPECT_EQ(as<UIDecorElement>(e).style, -4); },
            { "style=\"frameroundrect\"" } },
        { "<decor/>", [](UIElement& e) { EXPECT_EQ(as<UIDecorElement>(e).style, 0); }, { "style=\"workarea\"" } },
        // The first word in table order counts, not the first in the value.
        { "<decor style=\"separator solidrect\"/>", [](UIElement& e) { EXPECT_EQ(as<UIDecorElement>(e).style, -1); },
            { "style=\"solidrect\"" } },
        { "<bitmapscale style=\"horizontal\" offset=\"5\"/>",
            [](UIElement& e) {
                auto& scale = as<UIBitmapScaleElement>(e);
                // "horizontal" sets no bit: it is simply the absence of "vertical".
                EXPECT_EQ(scale.style, 0u);
                EXPECT_EQ(scale.segmentSize, 1);
                // One number is not a point, so the offset stays at 0,0 and does not become 5,0.
                EXPECT_EQ(scale.offset, Point(0, 0));
            },
            { "segmentsize=\"1\"", "offset=\"0,0\"" }, { "style=" } },
        { "<bitmapscale maximum=\"max\" style=\"sizable|vertical\" bitmap=\"b\" segmentsize=\"8\" background=\"bg\" "
          "offset=\"3,-4\"/>",
            [](UIElement& e) {
                auto& scale = as<UIBitmapScaleElement>(e);
                EXPECT_EQ(text(scale.maximum), "max");
                // "vertical" is 0x1 and "sizable" 0x4.
                EXPECT_EQ(scale.style, 0x5u);
                EXPECT_EQ(scale.segmentSize, 8);
                EXPECT_EQ(text(scale.background), "bg");
                // Coordinates may be negative, and the sign survives writing.
                EXPECT_EQ(scale.offset, Point(3, -4));
            },
            { "maximum=\"max\"", "style=\"vertical|sizable\"", "bitmap=\"b\"", "segmentsize=\"8\"",
                "background=\"bg\"", "offset=\"3,-4\"" } },
        { "<bitmapdisplay bitmap=\"led\" icon=\"i\" icon2=\"j\" style=\"blink inactive-nodraw\" offset=\"-2,7\"/>",
            [](UIElement& e) {
                auto& display = as<UIBitmapDisplayElement>(e);
                // "inactive-nodraw" is 0x2 and "blink" 0x8, together 0xA.
                EXPECT_EQ(display.style, 0xAu);
                EXPECT_EQ(text(display.icon2), "j");
                EXPECT_EQ(display.offset, Point(-2, 7));
            },
            { "bitmap=\"led\"", "icon=\"i\"", "icon2=\"j\"", "style=\"inactive-nodraw|blink\"", "offset=\"-2,7\"" } },
        { "<graphics script=\"draw()\"/>",
            [](UIElement& e) { EXPECT_EQ(text(as<UIGraphicsElement>(e).script), "draw()"); },
            { "script=\"draw()\"" } },
        { "<a href=\"https://example.org/a?b=1\"/>",
            [](UIElement& e) {
                // The address is held as a wide string, which also shows in its binary form
                // further down.
                EXPECT_TRUE(as<UILinkElement>(e).href.isWideString());
                EXPECT_EQ(text(as<UILinkElement>(e).href), "https://example.org/a?b=1");
            },
            { "href=\"https://example.org/a?b=1\"" } },
        { "<progressbar style=\"animated border\"/>",
            [](UIElement& e) { EXPECT_EQ(as<UIProgressBarElement>(e).style, 0x5u); },
            { "style=\"border|animated\"" } },
        { "<scrolldisplay bitmapfont=\"digits\" modeval=\"m\" style=\"only-if-hidden|nodrag\"/>",
            [](UIElement& e) {
                auto& display = as<UIScrollDisplayElement>(e);
                // Reading a snippet without a rate gives 0, although a newly constructed element
                // starts at 150. A missing step, in contrast, reads as 1.
                EXPECT_EQ(display.rate, 0);
                EXPECT_EQ(display.step, 1);
                EXPECT_EQ(display.distance, 0);
                EXPECT_EQ(display.style, 0x12u);
            },
            { "bitmapfont=\"digits\"", "step=\"1\"", "distance=\"0\"", "modeval=\"m\"", "rate=\"0\"",
                "style=\"nodrag|only-if-hidden\"" } },
        { "<scrolldisplay step=\"-2\" distance=\"x\" rate=\"#1FF\"/>",
            [](UIElement& e) {
                auto& display = as<UIScrollDisplayElement>(e);
                EXPECT_EQ(display.step, -2);
                // Text that is no number reads as 0.
                EXPECT_EQ(display.distance, 0);
                // "#" introduces a hexadecimal number. 1FF is 511, but the field ends at 255, and
                // that is written in decimal.
                EXPECT_EQ(display.rate, 255);
            },
            { "step=\"-2\"", "rate=\"255\"" } },
        { "<texteditor style=\"sync-on-focus|wordwrap\" bgcolor=\"white\"/>",
            [](UIElement& e) {
                // The two words set the bits 0x2 and 0x8.
                EXPECT_EQ(as<UITextEditorElement>(e).style, 0xAu);
                EXPECT_EQ(text(as<UITextEditorElement>(e).bgColor), "white");
            },
            { "style=\"wordwrap|sync-on-focus\"", "bgcolor=\"white\"" } },
        { "<pathselector style=\"dirs-only lable-top allow-open-packages\"/>",
            [](UIElement& e) { EXPECT_EQ(as<UIPathSelectorElement>(e).style, 0x29u); },
            { "style=\"lable-top|allow-open-packages|dirs-only\"" } },
        { "<pathselector style=\"label-top\"/>", [](UIElement& e) { EXPECT_EQ(as<UIPathSelectorElement>(e).style, 0u); },
            {}, { "style=" } },
    };
    // The last two cases above pin the accepted spelling: "lable-top" sets a bit, while
    // "label-top" is an unknown word that sets none and is not written.
    return cases;
}

TEST(DisplayElements, AttributesReadAndWriteBack)
{
    for (const SnippetCase& c : snippetCases())
        expectSnippetCase(c);
}

// The fields are set directly here, so the writer is tested without the parser in front of it.
TEST(DisplayElements, TextViewWritesItsJustificationAlone)
{
    UITextViewElement view;
    view.style = 0x1000 | 0x2000;
    CmArray list(0, 10);
    // writeAttributes adds its attributes to this list, and the list has to own them for them to
    // be released with it.
    list.setOwnership(CmContainer::kOwned);
    view.writeAttributes(list);
    // The flags carry no justification bit: that is "center".
    ASSERT_NE(SkinAttributes::getAttribute(list, "just"), nullptr);
    EXPECT_STREQ(SkinAttributes::getAttribute(list, "just"), "center");
    // The style attribute must name just the style bits, although justification sits in the same
    // field.
    EXPECT_STREQ(SkinAttributes::getAttribute(list, "style"), "edit|fit-string");
}

TEST(DisplayElements, Completeness)
{
    // An image needs a bitmap or a collection, a link a name or an address, a bitmapdisplay its
    // bitmap and a graphics element its script. An icon or a style alone is not enough. The
    // remaining kinds are complete without attributes.
    const std::vector<CompletenessCase> cases {
        { "<image style=\"scale\"/>", false },
        { "<image bitmap=\"b\"/>", true },
        { "<image collection=\"c\"/>", true },
        { "<bitmapdisplay icon=\"i\"/>", false },
        { "<bitmapdisplay bitmap=\"b\"/>", true },
        { "<graphics name=\"g\"/>", false },
        { "<graphics script=\"s\"/>", true },
        { "<a/>", false },
        { "<a name=\"home\"/>", true },
        { "<a href=\"h\"/>", true },
        { "<label/>", true },
        { "<textview/>", true },
        { "<decor/>", true },
        { "<bitmapscale/>", true },
        { "<progressbar/>", true },
        { "<scrolldisplay/>", true },
        { "<texteditor/>", true },
        { "<pathselector/>", true },
    };
    expectCompleteness(cases);
}

TEST(DisplayElements, KindsAndInitialValues)
{
    const std::vector<std::pair<const char*, int32>> cases {
        { "<image bitmap=\"b\"/>", 69 },
        { "<label/>", 70 },
        { "<textview/>", 71 },
        { "<bitmapscale/>", 75 },
        { "<bitmapdisplay bitmap=\"b\"/>", 76 },
        { "<decor/>", 77 },
        { "<progressbar/>", 80 },
        { "<graphics script=\"s\"/>", 82 },
        { "<a href=\"h\"/>", 83 },
        { "<scrolldisplay/>", 85 },
        { "<texteditor/>", 86 },
        { "<pathselector/>", 87 },
    };
    for (const auto& [snippet, kind] : cases) {
        std::unique_ptr<UIElement> element = elementFromSnippet(snippet);
        ASSERT_NE(element, nullptr) << snippet;
        EXPECT_EQ(element->getKind(), kind) << snippet;
        // An element must answer to its own kind and to the two base kinds 45 and 0.
        for (int32 base : { kind, 45, 0 })
            EXPECT_TRUE(element->isKindOf(base)) << snippet << " " << base;
        // The neighbouring kind 46 has to be refused, which catches an isKindOf that accepts too
        // much.
        EXPECT_FALSE(element->isKindOf(46)) << snippet;
    }
    // These elements are constructed directly, so the values are those that hold before anything
    // is parsed.
    EXPECT_EQ(UIScrollDisplayElement().rate, 150);
    EXPECT_EQ(UIScrollDisplayElement().step, 1);
    EXPECT_EQ(UITextViewElement().style, 1);
    EXPECT_EQ(UITextViewElement().maxWidth, -1);
    EXPECT_EQ(UILabelElement().just, 1);
    EXPECT_EQ(UIBitmapScaleElement().segmentSize, 1);
}

// Snippets of every kind, with fields that are not their initial values.
const std::vector<std::string>& binarySnippets()
{
    // The snippets set only fields that the binary form keeps. A maxwidth, a bgcolor or a
    // bitmapdisplay's offset would be lost on the way and belongs in the test of omitted fields
    // below.
    static const std::vector<std::string> snippets {
        "<image name=\"i\" size=\"1,2,3,4\" bitmap=\"b\" style=\"scale|tiledborder\" margins=\"-1,2,3,4\"/>",
        "<label title=\"Gain\" just=\"right|bottom\" style=\"autowidth\"/>",
        "<textview just=\"center\" style=\"edit\"/>",
        "<decor style=\"menuarrow\"/>",
        "<decor style=\"wheelmovetrue\"/>",
        "<bitmapscale maximum=\"m\" style=\"manipulate\" bitmap=\"b\" segmentsize=\"3\" background=\"g\" offset=\"5,6\"/>",
        "<bitmapdisplay bitmap=\"b\" icon=\"i\" icon2=\"j\" style=\"horizontal\"/>",
        "<graphics script=\"draw()\"/>",
        "<a name=\"n\" href=\"h\"/>",
        "<progressbar name=\"p\" attach=\"all\"/>",
        "<scrolldisplay step=\"2\" distance=\"-3\" rate=\"40\" modeval=\"m\"/>",
        "<texteditor style=\"border|sync-on-detach\"/>",
        "<pathselector style=\"files-only\"/>",
    };
    return snippets;
}

TEST(DisplayElements, BinaryFormsRoundTripAndRefuseTruncation)
{
    // Every field of the XML form that these snippets set is carried by the binary form.
    for (const std::string& snippet : binarySnippets())
        expectBinaryForm(snippet, true);
}

TEST(DisplayElements, BinaryFieldsFollowTheViewFormInOrder)
{
    // An element's binary form begins with that of a plain view. Cutting off that many characters
    // leaves the element's own fields, provided the snippet sets no view attribute such as name or
    // title, which would change the length of the first part.
    const std::string viewForm = binaryOf(UIViewElement());
    auto ownPart = [&viewForm](const char* snippet) { return binaryOf(*elementFromSnippet(snippet)).substr(viewForm.size()); };
    using namespace std::string_literals;
    // Style comes before just: 1 for "autowidth", then 2 for "right", as 32-bit numbers with the
    // low byte first. The s suffix matters, since without it the string would end at the first
    // zero byte.
    EXPECT_EQ(ownPart("<label just=\"right\" style=\"autowidth\"/>"), "\x01\0\0\0\x02\0\0\0"s);
    // One number holds both attributes: 0x1000 for "edit" and nothing for "center".
    EXPECT_EQ(ownPart("<textview just=\"center\" style=\"edit\"/>"), "\0\x10\0\0"s);
    // The style is -5 in two's complement, low byte first.
    EXPECT_EQ(ownPart("<decor style=\"invisible\"/>"), "\xFB\xFF\xFF\xFF"s);
    // The style 4, four margins, then the bitmap's name. A string is preceded by its length
    // including the terminating zero, so "b" counts 2. The collection does not appear.
    EXPECT_EQ(ownPart("<image bitmap=\"b\" style=\"vrepeat\" margins=\"1,2,3,4\" collection=\"c\"/>"),
        "\x04\0\0\0\x01\0\0\0\x02\0\0\0\x03\0\0\0\x04\0\0\0\x02\0\0\0b\0"s);
    // The order differs from that of the XML attributes: style and segment size first, then the
    // three names, then the offset.
    EXPECT_EQ(ownPart("<bitmapscale maximum=\"m\" style=\"vertical\" bitmap=\"b\" segmentsize=\"3\" background=\"g\" "
                      "offset=\"5,6\"/>"),
        "\x01\0\0\0\x03\0\0\0\x02\0\0\0m\0\x02\0\0\0b\0\x02\0\0\0g\0\x05\0\0\0\x06\0\0\0"s);
    // Here the bitmap's name stands before the style, and the offset is absent.
    EXPECT_EQ(ownPart("<bitmapdisplay bitmap=\"b\" icon=\"i\" icon2=\"j\" style=\"blink\" offset=\"1,1\"/>"),
        "\x02\0\0\0b\0\x08\0\0\0\x02\0\0\0i\0\x02\0\0\0j\0"s);
    // Three numbers and modeval. The font and the style are not stored.
    EXPECT_EQ(ownPart("<scrolldisplay step=\"2\" distance=\"3\" rate=\"4\" modeval=\"m\" bitmapfont=\"f\" style=\"nodrag\"/>"),
        "\x02\0\0\0\x03\0\0\0\x04\0\0\0\x02\0\0\0m\0"s);
    // A progress bar adds nothing to the view's fields, so its style is lost as well.
    EXPECT_EQ(ownPart("<progressbar style=\"border\"/>"), ""s);
    // The length 5 counts the character, its terminating zero and the three bytes that follow a
    // wide string.
    EXPECT_EQ(ownPart("<a href=\"h\"/>"), "\x05\0\0\0h\0\xEF\xBB\xBF"s);
}

TEST(DisplayElements, BinaryFormsLeaveOutWhatTheyDoNotCarry)
{
    struct Case {
        const char* snippet;
        // Takes the copy that was read back, not the element that was written.
        std::function<void(UIElement&)> check;
    };
    const std::vector<Case> cases {
        { "<image bitmap=\"b\" collection=\"c\"/>",
            [](UIElement& e) { EXPECT_TRUE(as<UIImageElement>(e).collection.isEmpty()); } },
        { "<decor bgcolor=\"red\"/>", [](UIElement& e) { EXPECT_TRUE(as<UIDecorElement>(e).bgColor.isEmpty()); } },
        { "<texteditor bgcolor=\"red\"/>",
            [](UIElement& e) { EXPECT_TRUE(as<UITextEditorElement>(e).bgColor.isEmpty()); } },
        { "<bitmapdisplay bitmap=\"b\" offset=\"3,4\"/>",
            [](UIElement& e) { EXPECT_EQ(as<UIBitmapDisplayElement>(e).offset, Point(0, 0)); } },
        { "<progressbar style=\"nodigits\"/>",
            [](UIElement& e) { EXPECT_EQ(as<UIProgressBarElement>(e).style, 0u); } },
        { "<textview maxwidth=\"30\"/>", [](UIElement& e) { EXPECT_EQ(as<UITextViewElement>(e).maxWidth, -1); } },
        { "<scrolldisplay bitmapfont=\"f\" style=\"nodrag\" rate=\"9\"/>",
            [](UIElement& e) {
                auto& display = as<UIScrollDisplayElement>(e);
                EXPECT_TRUE(display.bitmapFont.isEmpty());
                EXPECT_EQ(display.style, 0u);
                // The rate sits next to two lost fields and must survive, which shows that the
                // element's own part was read at all.
                EXPECT_EQ(display.rate, 9);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.snippet);
        std::unique_ptr<UIElement> element = elementFromSnippet(c.snippet);
        bool read = false;
        std::unique_ptr<UIElement> copy = readBinaryBack(*element, binaryOf(*element), read);
        // The checks look into the copy, so a failed read has to end the test first.
        ASSERT_TRUE(read);
        c.check(*copy);
    }
}

TEST(DisplayElements, WrittenSkinPassesXmllint)
{
    UITemplateElement page;
    page.setName(String("page"));
    // release hands the element over to the page, which becomes its owner.
    for (const SnippetCase& c : snippetCases())
        page.addChild(elementFromSnippet(c.snippet).release());
    // Values that need escaping.
    std::unique_ptr<UIElement> link = elementFromSnippet("<a href=\"x&lt;y&quot;&amp;z\" title=\"&gt;\"/>");
    // The parser has resolved the entities, so the field holds the bare characters and the writer
    // has to escape them again.
    EXPECT_EQ(text(as<UILinkElement>(*link).href), "x<y\"&z");
    page.addChild(link.release());

    const std::string written = xmlOf(page);
    ASSERT_FALSE(written.empty());
    std::string messages;
    EXPECT_TRUE(passesXmllint(written, messages)) << messages << written;
    // The blank after the tag name asks for an element with attributes, here one from the end of
    // the snippet list.
    EXPECT_NE(written.find("<pathselector "), std::string::npos) << written;
}

} // namespace Quillmark::DisplayElementTests
