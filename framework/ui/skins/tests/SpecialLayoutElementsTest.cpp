/*
 * Checks skin elements for layouts, pads, lists and images by turning short tags into elements and
 * comparing their fields, their written tags and their binary forms. One table of snippets drives
 * the attribute test and also fills the page that xmllint judges; a second list drives the binary
 * round trips. The remaining tests pin down what the tables cannot show: completeness, kinds,
 * initial values, refused reads and the exact bytes of one record. The lambdas cast without a
 * check, so the tag of a snippet and the class its lambda names must agree.
 */
#include "base/objects/tests/XmlTestSupport.h"
#include "ui/skins/elements/layout/UIAlignElement.h"
#include "ui/skins/elements/structure/UIAlternativeElement.h"
#include "ui/skins/elements/layout/UICustomViewElement.h"
#include "ui/skins/elements/layout/UIDependentContentViewElement.h"
#include "ui/skins/elements/controls/pads/UIDragPadElement.h"
#include "ui/skins/elements/structure/UIExchangeableElement.h"
#include "ui/skins/elements/layout/UIExpandableElement.h"
#include "ui/skins/elements/layout/UIExtensibleElement.h"
#include "ui/skins/elements/controls/pads/UIHoverPadElement.h"
#include "ui/skins/elements/lists/UIListBoxElement.h"
#include "ui/skins/elements/layout/UIMultiPaneElement.h"
#include "ui/skins/elements/controls/buttons/UIPopupOverlayGadgetElement.h"
#include "ui/skins/elements/images/UIRenderElement.h"
#include "ui/skins/elements/layout/UIRowColElement.h"
#include "ui/skins/elements/layout/UIScrollViewElement.h"
#include "ui/skins/elements/layout/UISeparatedElement.h"
#include "ui/skins/elements/structure/UITemplateElement.h"
#include "ui/skins/elements/images/UITextureElement.h"
#include "ui/skins/tests/SkinTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// One namespace for the whole file: the helpers share a unity batch with other tests.
namespace Quillmark::SpecialLayoutTests {

using namespace SkinTests;

std::string text(const String& value) { return value.narrowText(); }

// The shared table of attribute cases. Each lambda runs before the element is written back, so a
// change it makes shows up in the written tag. A case without lists of attributes is checked only
// for its fields and for a stable second write.
const std::vector<SnippetCase>& snippetCases()
{
    static const std::vector<SnippetCase> cases {
        { "<hoverpad name=\"h\" style=\"persist|hesitate\"/>",
            [](UIElement& e) {
                auto& pad = as<UIHoverPadElement>(e);
                // Both names together give 0x3. The written form lists them as hesitate|persist,
                // so the order comes from the element and not from the snippet.
                EXPECT_EQ(pad.style, 0x3u);
                // A delay that the tag leaves out is -1, and it is written back as -1 rather than
                // dropped.
                EXPECT_EQ(pad.showDelay, -1);
                EXPECT_EQ(pad.hideDelay, -1);
                EXPECT_EQ(pad.setting, 1);
            },
            { "style=\"hesitate|persist\"", "show-delay=\"-1\"", "hide-delay=\"-1\"", "setting=\"1\"" } },
        { "<hoverpad show-delay=\"#1FF\" hide-delay=\"12ms\" setting=\"abc\" style=\"off-on-remove\"/>",
            [](UIElement& e) {
                auto& pad = as<UIHoverPadElement>(e);
                EXPECT_EQ(pad.style, 0x8u);
                // A leading # marks a hexadecimal number. 0x1FF would be 511, yet the delay must
                // come out as 255.
                EXPECT_EQ(pad.showDelay, 255);
                // Digits at the front are enough: "12ms" gives 12.
                EXPECT_EQ(pad.hideDelay, 12);
                // Text without digits gives 0, not the 1 that a missing attribute leaves, so a
                // malformed value and an absent one differ.
                EXPECT_EQ(pad.setting, 0);
            },
            { "show-delay=\"255\"", "hide-delay=\"12\"", "setting=\"0\"" } },
        { "<popupoverlaygadget name=\"p\" template=\"Overlay\" maskcolor=\"#FF00FF\"/>",
            [](UIElement& e) {
                auto& gadget = as<UIPopupOverlayGadgetElement>(e);
                EXPECT_EQ(text(gadget.templateName), "Overlay");
                EXPECT_EQ(text(gadget.maskColor), "#FF00FF");
            },
            { "template=\"Overlay\"", "maskcolor=\"#FF00FF\"" } },
        { "<texture bitmap=\"wood\" align=\"ancestor3\" alpha=\"#80\"/>",
            [](UIElement& e) {
                auto& texture = as<UITextureElement>(e);
                // The number after "ancestor" becomes the value, here 3, while "client" in the
                // next case gives 0. Both are written back as words.
                EXPECT_EQ(texture.align, 3);
                EXPECT_EQ(texture.alpha, 128);
                EXPECT_EQ(texture.style, 0u);
            },
            { "bitmap=\"wood\"", "align=\"ancestor3\"", "alpha=\"128\"" }, { "style=" } },
        { "<texture bitmap=\"wood\" align=\"client\" alpha=\"70000\" style=\"scale tiled\"/>",
            [](UIElement& e) {
                auto& texture = as<UITextureElement>(e);
                EXPECT_EQ(texture.align, 0);
                // The value wraps at 16 bits instead of being limited: 70000 - 65536 = 4464. The
                // wrapped number is also what gets written.
                EXPECT_EQ(texture.alpha, 4464);
                // Spaces separate style names just as | does, but the written form uses |.
                EXPECT_EQ(texture.style, 0x3u);
            },
            { "align=\"client\"", "alpha=\"4464\"", "style=\"tiled|scale\"" } },
        { "<render template=\"Page\" scale=\"50\" alpha=\"#40\" clip=\"1,2,30,40\"/>",
            [](UIElement& e) {
                auto& render = as<UIRenderElement>(e);
                EXPECT_EQ(render.scale, 50);
                EXPECT_EQ(render.alpha, 64);
                EXPECT_EQ(render.clipOrigin, Point(1, 2));
                // The last two numbers are a size and not a second corner, so 30 and 40 arrive
                // unchanged and 1 and 2 are not subtracted.
                EXPECT_EQ(render.clipSize, Point(30, 40));
            },
            { "template=\"Page\"", "scale=\"50\"", "alpha=\"64\"", "clip=\"1,2,30,40\"" } },
        { "<render template=\"Page\" clip=\"1,2,w,40\"/>",
            [](UIElement& e) {
                auto& render = as<UIRenderElement>(e);
                EXPECT_EQ(render.scale, 100);
                EXPECT_EQ(render.alpha, 255);
                // One field that is not a number discards the whole clip. The valid 1 and 2 are
                // dropped too, and 0,0,0,0 is written.
                EXPECT_EQ(render.clipOrigin, Point(0, 0));
                EXPECT_EQ(render.clipSize, Point(0, 0));
            },
            { "clip=\"0,0,0,0\"", "scale=\"100\"", "alpha=\"255\"" } },
        { "<dragpad target=\"drop\" color=\"red\" style=\"framed filled\" margins=\"1,2,3,4\"/>",
            [](UIElement& e) {
                auto& pad = as<UIDragPadElement>(e);
                // The tag has no source, yet the element has to be complete, since a target alone
                // is enough for a drag pad.
                EXPECT_TRUE(pad.source.isEmpty());
                EXPECT_EQ(text(pad.target), "drop");
                EXPECT_EQ(pad.style, 0x6u);
                EXPECT_EQ(pad.margins, Rect(1, 2, 3, 4));
            },
            { "style=\"filled|framed\"", "target=\"drop\"", "color=\"red\"", "margins=\"1,2,3,4\"" } },
        { "<dragpad source=\"drag\" margins=\"1,2,3\" style=\"allow-copy|ignore-touching\"/>",
            [](UIElement& e) {
                auto& pad = as<UIDragPadElement>(e);
                // Three numbers instead of four give an empty rectangle, not one that is filled in
                // part.
                EXPECT_EQ(pad.margins, Rect());
                EXPECT_EQ(pad.style, 0x9u);
            },
            { "source=\"drag\"", "margins=\"0,0,0,0\"", "style=\"ignore-touching|allow-copy\"" } },
        { "<extensible base=\"b\" extension=\"x\" style=\"separator|left\" separator-size=\"6px\"/>",
            [](UIElement& e) {
                auto& view = as<UIExtensibleElement>(e);
                EXPECT_EQ(view.style, 0x21u);
                // The unit is ignored, so "6px" reads as 6 and is written back without it.
                EXPECT_EQ(view.separatorSize, 6);
                EXPECT_EQ(view.minTopLeft, -1);
                EXPECT_EQ(view.minBottomRight, -1);
            },
            { "style=\"left|separator\"", "base=\"b\"", "extension=\"x\"", "separator-size=\"6\"",
                "min-topleft=\"-1\"", "min-bottomright=\"-1\"" } },
        { "<extensible base=\"b\" extension=\"x\" style=\"resize inv\" min-topleft=\"none\" min-bottomright=\"20\"/>",
            [](UIElement& e) {
                auto& view = as<UIExtensibleElement>(e);
                EXPECT_EQ(view.style, 0x6u);
                // "none" is no special word here: it has no digits and reads as 0, whereas the
                // missing attribute in the case before leaves -1.
                EXPECT_EQ(view.minTopLeft, 0);
                EXPECT_EQ(view.minBottomRight, 20);
            },
            { "style=\"inv|resize\"", "min-topleft=\"0\"" } },
        { "<dependentcontentview template=\"Detail\" style=\"sizechild\"/>",
            [](UIElement& e) {
                auto& view = as<UIDependentContentViewElement>(e);
                EXPECT_EQ(text(view.templateName), "Detail");
                EXPECT_EQ(view.style, 0x2u);
            },
            { "template=\"Detail\"", "style=\"sizechild\"" } },
        { "<align name=\"a\" group=\"g\"/>", [](UIElement& e) { EXPECT_EQ(as<UIAlignElement>(e).style, 0x3u); },
            { "group=\"g\"", "style=\"hcenter|vcenter\"" } },
        { "<align style=\"centered\"/>", [](UIElement& e) { EXPECT_EQ(as<UIAlignElement>(e).style, 0x3u); } },
        { "<align style=\"right resizeToChild\"/>",
            [](UIElement& e) { EXPECT_EQ(as<UIAlignElement>(e).style, 0x804u); },
            { "style=\"right|resizeToChild\"" } },
        { "<alternative style=\"animated resizeToChild\"/>",
            [](UIElement& e) { EXPECT_EQ(as<UIAlternativeElement>(e).style, 0x81u); },
            { "style=\"resizeToChild|animated\"" } },
        { "<exchangeable templatelist=\"a;b\" style=\"alwaysActive\"/>",
            [](UIElement& e) {
                // The list stays one text with its semicolon; reading does not split it into
                // template names.
                EXPECT_EQ(text(as<UIExchangeableElement>(e).templateList), "a;b");
                EXPECT_EQ(as<UIExchangeableElement>(e).style, 0x10u);
            },
            { "templatelist=\"a;b\"", "style=\"alwaysActive\"" } },
        { "<rowcol style=\"vertical\" rowheight=\"20\" colwidth=\"30\" spacing=\"1,2,3,4\"/>",
            [](UIElement& e) {
                auto& rowcol = as<UIRowColElement>(e);
                EXPECT_EQ(rowcol.style, 0x2u);
                // The style decides which attribute feeds the single extent. Vertical takes
                // rowheight, 20, and the colwidth of 30 is lost on writing. The horizontal rack in
                // the next case keeps 30 and loses rowheight instead.
                EXPECT_EQ(rowcol.itemExtent, 20);
                EXPECT_EQ(rowcol.spacingOrigin, Point(1, 2));
                EXPECT_EQ(rowcol.spacingSize, Point(3, 4));
                EXPECT_TRUE(rowcol.spacingText.isEmpty());
            },
            { "style=\"vertical\"", "rowheight=\"20\"", "spacing=\"1,2,3,4\"" }, { "colwidth=" } },
        { "<rack style=\"horizontal|table\" rowheight=\"20\" colwidth=\"30\"/>",
            [](UIElement& e) { EXPECT_EQ(as<UIRowColElement>(e).itemExtent, 30); },
            { "style=\"horizontal|table\"", "colwidth=\"30\"", "spacing=\"0,0,0,0\"" }, { "rowheight=" } },
        { "<rowcol style=\"virtical -vertical xvertical\" rowheight=\"20\" spacing=\"4,5\"/>",
            [](UIElement& e) {
                auto& rowcol = as<UIRowColElement>(e);
                // Style names must match exactly, so none of these three sets a bit. Without the
                // vertical bit the element looks for colwidth, which is missing, and that is why
                // rowheight 20 is ignored and the extent stays -1.
                EXPECT_EQ(rowcol.style, 0u);
                EXPECT_EQ(rowcol.itemExtent, -1);
                // Spacing that is not four numbers is kept as text until resolve() turns it into
                // numbers. "4,5" then fills the origin, leaves the size at zero and clears the
                // text.
                EXPECT_EQ(text(rowcol.spacingText), "4,5");
                rowcol.resolve();
                EXPECT_EQ(rowcol.spacingOrigin, Point(4, 5));
                EXPECT_EQ(rowcol.spacingSize, Point(0, 0));
                EXPECT_TRUE(rowcol.spacingText.isEmpty());
            },
            { "colwidth=\"-1\"" } },
        { "<multipane tabwidth=\"\"/>",
            [](UIElement& e) {
                // A tag without style reads as 0, although a newly constructed multipane starts
                // with 2. Reading therefore replaces the initial style even when the attribute is
                // absent.
                EXPECT_EQ(as<UIMultiPaneElement>(e).style, 0u);
                // An empty tabwidth counts as absent and gives -1, while "x" in the next case
                // gives 0.
                EXPECT_EQ(as<UIMultiPaneElement>(e).tabWidth, -1);
            },
            { "tabwidth=\"-1\"" }, { "style=" } },
        { "<multipane style=\"tabsTop|noPlatformTabs\" tabwidth=\"x\"/>",
            [](UIElement& e) {
                EXPECT_EQ(as<UIMultiPaneElement>(e).style, 0x41u);
                EXPECT_EQ(as<UIMultiPaneElement>(e).tabWidth, 0);
            },
            { "style=\"tabsTop|noPlatformTabs\"", "tabwidth=\"0\"" } },
        { "<scrollview style=\"border|hscroll\" horizontal-value=\"h\" vertical-value=\"v\" child=\"Inner\" bgcolor=\"#102030\"/>",
            [](UIElement& e) {
                auto& scroll = as<UIScrollViewElement>(e);
                EXPECT_EQ(scroll.style, 0x11u);
                EXPECT_EQ(text(scroll.child), "Inner");
                EXPECT_EQ(text(scroll.bgColor), "#102030");
            },
            { "style=\"hscroll|border\"", "horizontal-value=\"h\"", "vertical-value=\"v\"", "child=\"Inner\"",
                "bgcolor=\"#102030\"" } },
        { "<listbox style=\"extLastCol select vscroll\"/>",
            [](UIElement& e) { EXPECT_EQ(as<UIListBoxElement>(e).style, 0x400200002ull); },
            { "style=\"vscroll|select|extLastCol\"" } },
        { "<matrix style=\"hlines\"/>", [](UIElement& e) { EXPECT_EQ(as<UIListBoxElement>(e).style, 0x100000ull); },
            { "style=\"hlines\"" } },
        { "<expandable style=\"start-expand|vertical\" base=\"b\" expandtemplate=\"more\" sizer=\"s\" id=\"e1\"/>",
            [](UIElement& e) {
                auto& expandable = as<UIExpandableElement>(e);
                EXPECT_EQ(expandable.style, 0x3u);
                EXPECT_EQ(text(expandable.expandTemplate), "more");
            },
            { "style=\"vertical|start-expand\"", "base=\"b\"", "expandtemplate=\"more\"", "sizer=\"s\"",
                "id=\"e1\"" } },
        { "<separated style=\"horizontal\" min-topleft=\"x\" bitmap=\"grip\"/>",
            [](UIElement& e) {
                auto& separated = as<UISeparatedElement>(e);
                // "horizontal" adds no bit for this element, so no style attribute is written
                // back.
                EXPECT_EQ(separated.style, 0u);
                EXPECT_EQ(separated.minTopLeft, 0);
                // A missing minimum is 35 here, unlike the -1 of the extensible element.
                EXPECT_EQ(separated.minBottomRight, 35);
            },
            { "bitmap=\"grip\"", "min-topleft=\"0\"", "min-bottomright=\"35\"" }, { "style=" } },
        { "<separated style=\"vertical|sep-beneath|multiple\"/>",
            [](UIElement& e) { EXPECT_EQ(as<UISeparatedElement>(e).style, 0x2081u); },
            { "style=\"vertical|multiple|sep-beneath\"" } },
        { "<customview spacing=\"1,2,3,4\"/>",
            [](UIElement& e) {
                // The four numbers are read into the fields, but the written tag leaves spacing
                // out.
                EXPECT_EQ(as<UICustomViewElement>(e).spacingOrigin, Point(1, 2));
                EXPECT_EQ(as<UICustomViewElement>(e).spacingSize, Point(3, 4));
            },
            {}, { "spacing=" } },
        { "<customview spacing=\"def.gap\"/>",
            [](UIElement& e) { EXPECT_EQ(text(as<UICustomViewElement>(e).spacingText), "def.gap"); } },
    };
    return cases;
}

TEST(SpecialLayoutElements, AttributesReadAndWriteBack)
{
    // A fatal failure inside the helper returns only from the helper, so the remaining cases still
    // run.
    for (const SnippetCase& c : snippetCases())
        expectSnippetCase(c);
}

TEST(SpecialLayoutElements, Completeness)
{
    // The false cases lack something their kind needs: a template, a bitmap, one end of a drag, or
    // for the extensible element its extension or a style. With base, extension and style all
    // given, the extensible element is complete.
    const std::vector<CompletenessCase> cases {
        { "<hoverpad/>", true },
        { "<popupoverlaygadget maskcolor=\"red\"/>", false },
        { "<texture align=\"window\"/>", false },
        { "<render scale=\"50\"/>", false },
        { "<dragpad color=\"red\"/>", false },
        { "<dragpad source=\"s\"/>", true },
        { "<extensible base=\"b\" extension=\"x\"/>", false },
        { "<extensible base=\"b\" style=\"left\"/>", false },
        { "<extensible base=\"b\" extension=\"x\" style=\"resize\"/>", true },
        { "<dependentcontentview style=\"sizewindow\"/>", false },
        { "<align/>", true },
        { "<alternative/>", true },
        { "<exchangeable/>", true },
        { "<rowcol/>", true },
        { "<rack/>", true },
        { "<multipane/>", true },
        { "<scrollview/>", true },
        { "<listbox/>", true },
        { "<matrix/>", true },
        { "<expandable/>", true },
        { "<separated/>", true },
        { "<customview/>", true },
    };
    expectCompleteness(cases);
}

TEST(SpecialLayoutElements, KindsAndInitialValues)
{
    struct Case {
        const char* snippet;
        // The element's own kind comes first, followed by the other kinds it must also answer to.
        // The list must not be empty, because front() is taken from it.
        std::vector<int32> kinds;
    };
    const std::vector<Case> cases {
        { "<popupoverlaygadget template=\"t\"/>", { 96, 52, 45, 0 } },
        { "<rack/>", { 74, 73, 45, 0 } },
        { "<matrix/>", { 89, 79, 45, 0 } },
        { "<hoverpad/>", { 94, 45, 0 } },
    };
    for (const Case& c : cases) {
        std::unique_ptr<UIElement> element = elementFromSnippet(c.snippet);
        EXPECT_EQ(element->getKind(), c.kinds.front()) << c.snippet;
        for (int32 kind : c.kinds)
            EXPECT_TRUE(element->isKindOf(kind)) << c.snippet << " " << kind;
        // 46 is in none of the lists, so an isKindOf that agreed to everything would fail here.
        EXPECT_FALSE(element->isKindOf(46)) << c.snippet;
    }
    // These elements are constructed directly, without a tag, because reading can overwrite the
    // initial style, as it does for the multipane.
    EXPECT_EQ(UIMultiPaneElement().style, 2u);
    EXPECT_EQ(UIAlignElement().style, 3u);
    EXPECT_EQ(UIRowColElement().reserved, 0u);
}

// Snippets of every kind that has a binary form, with fields that are not their initial
// values.
const std::vector<std::string>& binarySnippets()
{
    // Initial values would prove little, since a fresh copy holds them even if the binary form
    // lost the field. Attributes that the form does not carry, such as the bgcolor of a
    // scrollview, must stay out, or the comparison of tags fails.
    static const std::vector<std::string> snippets {
        "<hoverpad name=\"h\" size=\"1,2,3,4\" style=\"persist\"/>",
        "<extensible name=\"e\" base=\"b\" extension=\"x\" style=\"top|full-sep\"/>",
        "<dependentcontentview name=\"d\" template=\"Detail\" style=\"sizewindow\"/>",
        "<align group=\"g\" style=\"bottom\"/>",
        "<alternative style=\"limitLast\"/>",
        "<exchangeable name=\"x\"/>",
        "<rowcol style=\"vertical\" spacing=\"1,2,3,4\" rowheight=\"9\"/>",
        "<rack style=\"table\" spacing=\"-1,-2,3,4\" colwidth=\"7\"/>",
        "<multipane style=\"hideTabs\" tabwidth=\"80\"/>",
        "<scrollview style=\"vscroll\" horizontal-value=\"h\" vertical-value=\"v\" child=\"c\"/>",
        "<listbox style=\"select|border\"/>",
        "<matrix style=\"keyselection\"/>",
        "<expandable style=\"overlap\" expandtemplate=\"more\" id=\"e1\"/>",
        "<separated style=\"vertical\" min-topleft=\"10\" min-bottomright=\"12\" bitmap=\"grip\"/>",
        "<customview name=\"c\" size=\"5,6,7,8\"/>",
    };
    return snippets;
}

// No tail is spared, so every cut from 0 bytes up to one byte short of the full length must be
// refused. The argument true also demands that the copy writes the same tag.
TEST(SpecialLayoutElements, BinaryFormsRoundTripAndRefuseTruncation)
{
    // Every field of the XML form that the binary form carries came back.
    for (const std::string& snippet : binarySnippets())
        expectBinaryForm(snippet, true);
}

TEST(SpecialLayoutElements, KindsWithoutBinaryFormFailBothWays)
{
    for (const char* snippet : { "<popupoverlaygadget template=\"t\"/>", "<texture bitmap=\"b\"/>",
             "<render template=\"t\"/>", "<dragpad source=\"s\"/>" }) {
        std::unique_ptr<UIElement> element = elementFromSnippet(snippet);
        EXPECT_EQ(binaryOf(*element), "") << snippet;
        // Starts as true so that the expected false can only come from the read itself.
        bool read = true;
        // The 64 bytes ensure that the refusal is not merely the result of an empty stream.
        readBinaryBack(*element, std::string(64, '\0'), read);
        EXPECT_FALSE(read) << snippet;
    }
}

TEST(SpecialLayoutElements, BinaryFormsLeaveOutWhatTheyDoNotCarry)
{
    std::unique_ptr<UIElement> list = elementFromSnippet("<listbox style=\"extLastCol|select|hscroll\"/>");
    bool read = false;
    std::unique_ptr<UIElement> copy = readBinaryBack(*list, binaryOf(*list), read);
    ASSERT_TRUE(read);
    // extLastCol is 0x400000000, beyond the low 32 bits, and does not come back. hscroll, 0x1, and
    // select, 0x200000, do.
    EXPECT_EQ(as<UIListBoxElement>(*copy).style, 0x200001ull);
    // Reading replaces the style, bits above 32 included.
    as<UIListBoxElement>(*copy).style = 0x400000080ull;
    // The style set beforehand has a high bit and 0x80, neither of which is in the stored form.
    // Merging instead of replacing would give 0x400200081.
    EXPECT_TRUE(readBinaryInto(*copy, binaryOf(*list)));
    EXPECT_EQ(as<UIListBoxElement>(*copy).style, 0x200001ull);

    std::unique_ptr<UIElement> scroll = elementFromSnippet("<scrollview bgcolor=\"red\" child=\"c\"/>");
    copy = readBinaryBack(*scroll, binaryOf(*scroll), read);
    ASSERT_TRUE(read);
    // The color is missing from the binary form, so the copy has none, while the child stored in
    // the same element arrives.
    EXPECT_TRUE(as<UIScrollViewElement>(*copy).bgColor.isEmpty());
    EXPECT_EQ(text(as<UIScrollViewElement>(*copy).child), "c");
}

TEST(SpecialLayoutElements, DependentContentTemplateIsAPlainByteRecord)
{
    UIDependentContentViewElement written;
    written.templateName = String("abc");
    written.style = 0x2;
    const std::string bytes = binaryOf(written);
    const std::string viewForm = binaryOf(UIViewElement());
    // After the part shared with a plain view come a 4-byte count, 4 bytes of text and a 4-byte
    // style, 12 in all. The view fields are untouched in both elements, which makes the shorter
    // form a valid offset.
    ASSERT_EQ(bytes.size(), viewForm.size() + 4 + 4 + 4);
    // The count is 4 because it includes the closing zero of "abc", and its low byte comes first.
    // The explicit length 12 is needed because the literal contains zero bytes that would
    // otherwise end the string early.
    EXPECT_EQ(bytes.substr(viewForm.size()), std::string("\x04\0\0\0abc\0\x02\0\0\0", 12));

    // A count of 0 leaves the template as it was.
    UIDependentContentViewElement empty;
    const std::string none = binaryOf(empty);
    // With an empty template the count is 0 and no text bytes follow, not even a closing zero.
    // Only count and style remain, 8 bytes.
    EXPECT_EQ(none.substr(viewForm.size()), std::string(8, '\0'));
    UIDependentContentViewElement kept;
    kept.templateName = String("kept");
    // The target needs a template beforehand: in a fresh element, a skipped field and one
    // overwritten with nothing would look the same.
    EXPECT_TRUE(readBinaryInto(kept, none));
    EXPECT_EQ(text(kept.templateName), "kept");

    // A negative count is damage.
    std::string damaged = bytes;
    // Four FF bytes are -1 as a signed 32-bit count. The length and all other bytes stay as
    // written, so only the count can cause the refusal.
    damaged.replace(viewForm.size(), 4, std::string("\xFF\xFF\xFF\xFF", 4));
    bool read = true;
    readBinaryBack(written, damaged, read);
    EXPECT_FALSE(read);
}

TEST(SpecialLayoutElements, WrittenSkinPassesXmllint)
{
    UITemplateElement page;
    page.setName(String("page"));
    // The checks of the cases do not run here, so spacing such as "4,5" is still unresolved when
    // the page is written. release() gives up the pointer, which the page holds from then on.
    for (const SnippetCase& c : snippetCases())
        page.addChild(elementFromSnippet(c.snippet).release());
    // A value that needs escaping.
    std::unique_ptr<UIElement> escaped = elementFromSnippet("<exchangeable templatelist=\"a&amp;b&lt;c&quot;\"/>");
    // The parser has already decoded the entities, so the writer must encode them again. A bare &,
    // < or quote in the attribute would make the page malformed.
    EXPECT_EQ(text(as<UIExchangeableElement>(*escaped).templateList), "a&b<c\"");
    page.addChild(escaped.release());

    const std::string written = xmlOf(page);
    ASSERT_FALSE(written.empty());
    std::string messages;
    EXPECT_TRUE(passesXmllint(written, messages)) << messages << written;
    // A page that lost its children would still be well formed, so this looks for one of them in
    // the text.
    EXPECT_NE(written.find("<listbox "), std::string::npos) << written;
}

} // namespace Quillmark::SpecialLayoutTests
