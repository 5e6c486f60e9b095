/*
 * Checks how view elements of a skin get their coordinates and how they are read and written. A
 * size can be held as text with sums and references; resolving evaluates it into numbers and
 * empties the text, working out referenced elements first. Templates and containers resolve
 * further texts, for size limits and spacing, in the same way. The other tests cover the extent of
 * nested views, the binary form, and the attributes read from and written back to markup snippets.
 */
#include "base/core/object/OPtr.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ui/skins/elements/controls/generic/UIControlElement.h"
#include "ui/skins/elements/layout/UICustomViewElement.h"
#include "ui/skins/elements/document/UIDefineElement.h"
#include "ui/skins/elements/layout/UIRackElement.h"
#include "ui/skins/elements/structure/UITemplateElement.h"
#include "ui/skins/model/UIRootElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/tests/SkinTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// A description tree: a root with one define "gap" (7) and one template "page".
struct PageFixture : ::testing::Test {
    // createElement() answers the base type, so each cast must agree with the kind asked for. The
    // fixture deletes nothing itself; the new elements hang in the tree under root.
    PageFixture()
    {
        auto* define = static_cast<UIDefineElement*>(UIElement::createElement(UIDefineElement::kKind));
        define->setName(String("gap"));
        define->value = 7;
        root.getDefinitions()->addChild(define);
        page = static_cast<UITemplateElement*>(UIElement::createElement(UITemplateElement::kKind));
        page->setName(String("page"));
        root.getTemplates()->addChild(page);
    }

    // Without a parent the view goes directly under page. The size text is just stored; it needs a
    // resolve call before the numbers mean anything.
    UIViewElement* view(const char* name, const char* sizeText, UIElement* parent = nullptr)
    {
        auto* element = static_cast<UIViewElement*>(UIElement::createElement(UIViewElement::kKind));
        element->setName(String(name));
        element->setSizeText(String(sizeText));
        (parent ? parent : page)->addChild(element);
        return element;
    }

    // The order is left, top, width, height, not the four sides, which matters when comparing with
    // a Rect.
    static std::vector<int32> box(const UIViewElement& element)
    {
        return { element.origin.x, element.origin.y, element.width, element.height };
    }

    UIRootElement root;
    UITemplateElement* page = nullptr;
};

} // namespace

TEST_F(PageFixture, SizeTextsEvaluateLeftToRight)
{
    struct Case {
        const char* text;
        std::vector<int32> box;
    };
    // Operators have no precedence: 2 + 3 * 4 is 5 * 4 = 20. Dividing by zero leaves the left
    // number, so 8/0 is 8, and 9/2 is cut to 4. Unknown names and absent parts count as 0, and a
    // fifth part is ignored. With gap at 7, def.gap*2 is 14 and 1-def.gap is -6.
    const std::vector<Case> cases {
        { "10,20,30,40", { 10, 20, 30, 40 } },
        { "10,10", { 10, 10, 0, 0 } },
        { " 2 + 3 * 4 , 0-5+3, 8/0, 9/2", { 20, -2, 8, 4 } },
        { "def.gap*2, def.missing, 1-def.gap, 0", { 14, 0, -6, 0 } },
        { "0,0,2147483647,20", { 0, 0, 2147483647, 20 } },
        { "1,2,3,4,5", { 1, 2, 3, 4 } },
        { "scheme.nosuchmetric,0,0,0", { 0, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        UIViewElement* element = view("v", c.text);
        EXPECT_TRUE(element->resolveSize(0));
        EXPECT_EQ(box(*element), c.box) << c.text;
        // The text is used up by resolving, so a second resolve would have nothing left to
        // evaluate.
        EXPECT_TRUE(element->getSizeText().isEmpty()) << c.text;
    }
}

TEST_F(PageFixture, ReferencesResolveTheOtherElementFirst)
{
    // The frame puts top one level deeper than the others, so references have to work across
    // levels as well as forwards.
    UIElement* frame = UIElement::createElement(34);
    page->addChild(frame);
    UIViewElement* below = view("below", "0, top.bottom + 1, top.width, 5"); // refers to a later element
    UIViewElement* top = view("top", "a.right + 10, a.top, a.width / 2, 20", frame);
    UIViewElement* a = view("a", "5,5,100,20");
    // An unqualified width or height reads the element's own field as it stands before the
    // evaluation: 4 + 3 gives 7.
    UIViewElement* own = view("own", "1,1,width+3,height");
    own->width = 4;
    own->height = 6;

    page->resolve();
    EXPECT_EQ(box(*a), (std::vector<int32> { 5, 5, 100, 20 }));
    // a spans 5 to 105, so top starts at 105 + 10 = 115 with half of a's width, 50. Its bottom is
    // 5 + 20 = 25, which puts below at 26.
    EXPECT_EQ(box(*top), (std::vector<int32> { 115, 5, 50, 20 }));
    EXPECT_EQ(box(*below), (std::vector<int32> { 0, 26, 50, 5 }));
    EXPECT_EQ(box(*own), (std::vector<int32> { 1, 1, 7, 6 }));
}

TEST_F(PageFixture, ACycleEndsWithThePriorCoordinatesAndAMissingElementCountsZero)
{
    UIViewElement* x = view("x", "y.left, 0, 10, 10");
    UIViewElement* y = view("y", "z.left, 0, 10, 10");
    UIViewElement* z = view("z", "x.left, 0, 10, 10");
    UIViewElement* lost = view("lost", "nobody.width + 4, 0, 10, 10");
    // A left of 3 makes the outcome telling: had the cut read the unresolved left of x, the 3
    // would have gone round the cycle instead of 0.
    x->origin = Point(3, 4);

    // Level 11 is refused, and this is what ends a cycle. The size text survives the refusal,
    // since the width of 10 below can still be read from it.
    EXPECT_FALSE(x->resolveSize(11));
    for (UIViewElement* element : { x, y, z, lost }) {
        EXPECT_TRUE(element->resolveSize(0));
        EXPECT_TRUE(element->getSizeText().isEmpty());
    }
    // The element at the cut reads the unresolved left of the next one.
    EXPECT_EQ(box(*x), (std::vector<int32> { 0, 0, 10, 10 }));
    EXPECT_EQ(box(*y), (std::vector<int32> { 0, 0, 10, 10 }));
    EXPECT_EQ(box(*z), (std::vector<int32> { 0, 0, 10, 10 }));
    // A missing element counts as 0 inside the sum, so 0 + 4 gives 4; the rest of the expression
    // is still used.
    EXPECT_EQ(box(*lost), (std::vector<int32> { 4, 0, 10, 10 }));
    Rect result;
    // An empty text and a level that is too deep are both failures, even though the second text is
    // valid by itself.
    EXPECT_FALSE(x->evaluateLayoutExpression("", result, 0));
    EXPECT_FALSE(x->evaluateLayoutExpression("1,2,3,4", result, 11));
}

TEST_F(PageFixture, TemplateSizeLimit)
{
    page->setSizeText(String("0,0,300,200"));
    // A -1 in the first two sides means the template's own size, here 300 and 200; the other two
    // sides are kept.
    page->sizeLimits = URect(-1, -1, 800, 600);
    page->resolve();
    EXPECT_EQ(page->sizeLimits, URect(300, 200, 800, 600));

    // A limit text replaces the four numbers altogether, including the 10 set here. Its width and
    // height are the template's own, still 300 and 200 from the first resolve, so the result is 7,
    // 2, 300, 201.
    page->sizeLimits = URect(-1, 10, 0, 0);
    page->sizeLimitText = String("def.gap, 2, width, height + 1");
    page->resolve();
    EXPECT_EQ(page->sizeLimits, URect(7, 2, 300, 201));

    // A name that cannot be found gives 0 and still uses up the text; the limits do not fall back
    // to their former values.
    page->sizeLimitText = String("nobody.width, 0, 0, 0");
    page->resolve();
    EXPECT_TRUE(page->sizeLimitText.isEmpty());
    EXPECT_EQ(page->sizeLimits, URect(0, 0, 0, 0));
}

TEST_F(PageFixture, SpacingTextsOfContainers)
{
    auto* rack = static_cast<UIRackElement*>(UIElement::createElement(UIRackElement::kKind));
    page->addChild(rack);
    // The first two parts become the spacing origin and the last two its size. The size text of
    // the same element resolves in the same pass.
    rack->spacingText = String("def.gap, 2, def.gap, 4");
    rack->setSizeText(String("0,0,def.gap,def.gap"));
    page->resolve();
    EXPECT_EQ(rack->spacingOrigin, Point(7, 2));
    EXPECT_EQ(rack->spacingSize, Point(7, 4));
    EXPECT_TRUE(rack->spacingText.isEmpty());
    EXPECT_EQ(rack->width, 7);

    auto* custom = static_cast<UICustomViewElement*>(UIElement::createElement(UICustomViewElement::kKind));
    page->addChild(custom);
    custom->spacingText = String("nobody.left, 0, 0, 0");
    // Resolved directly, without going through the page; the missing name gives 0 and the text is
    // emptied.
    custom->resolve();
    EXPECT_TRUE(custom->spacingText.isEmpty());
    EXPECT_EQ(custom->spacingSize, Point(0, 0));
}

TEST_F(PageFixture, ExtentAndTemplate)
{
    UIViewElement* outer = view("outer", "");
    UIElement* frame = UIElement::createElement(34);
    outer->addChild(frame);
    UIViewElement* first = view("first", "10,10,20,20", frame);
    view("second", "40,0,10,10", frame);
    page->resolve();
    // outer has no size of its own, so the extent joins the views inside the frame: 10,10 to 30,30
    // and 40,0 to 50,10 give the sides 10, 0, 50, 30.
    EXPECT_EQ(outer->getExtent(), Rect(10, 0, 50, 30));
    // A view without children answers its own rectangle as sides.
    EXPECT_EQ(first->getExtent(), Rect(10, 10, 30, 30));
    EXPECT_EQ(UIViewElement().getExtent(), Rect());

    // The search climbs through the frame and outer up to the page. A template answers itself, and
    // an element outside a tree answers null.
    EXPECT_EQ(first->getTemplate(), page);
    EXPECT_EQ(outer->getTemplate(), page);
    EXPECT_EQ(page->getTemplate(), page);
    EXPECT_EQ(UIViewElement().getTemplate(), nullptr);
    // The right measure is left plus width, 10 + 20. Measure names compare with case, and an
    // unknown one gives 0 without an error.
    EXPECT_EQ(first->getMeasure("right"), 30);
    EXPECT_EQ(first->getMeasure("Right"), 0);
}

TEST(ViewElement, BinaryFormKeepsTheWrittenFieldsOnly)
{
    UIViewElement written;
    written.setName(String("knob"));
    written.setRect(Rect(1, 2, 11, 22));
    written.attach = UIViewElement::kAttachAll;
    written.title = String(u"Lautstärke");
    written.setTip(String("tip"));
    written.setCursor(String("hand"));
    written.setCommand(String("Edit/Undo"));
    // This text and the three fields after it are not part of the binary form. They are set to
    // something other than their defaults, so that the checks on the read element would notice if
    // they were carried over.
    written.setSizeText(String("a.width"));
    written.noFocus = true;
    written.noRemoteFocus = 1;
    written.translateTitle = false;

    OPtr<FMemoryStream> memory = adoptRef(new FMemoryStream);
    ASSERT_TRUE(written.writeBinary(*memory));
    // Writing leaves the stream at its end, so it has to be rewound before reading.
    memory->seek(0, FStreamer::kSeekSet);
    UIViewElement read;
    ASSERT_TRUE(read.readBinary(*memory));
    EXPECT_STREQ(read.getName().narrowText(), "knob");
    EXPECT_EQ(read.getSize(), Rect(1, 2, 11, 22));
    EXPECT_EQ(read.attach, UIViewElement::kAttachAll);
    EXPECT_EQ(read.title.compare(ConstString(u"Lautstärke")), 0);
    EXPECT_STREQ(read.getTip().narrowText(), "tip");
    EXPECT_STREQ(read.getCursor().narrowText(), "hand");
    EXPECT_STREQ(read.getCommand().narrowText(), "Edit/Undo");
    EXPECT_TRUE(read.getSizeText().isEmpty());
    EXPECT_FALSE(read.noFocus);
    EXPECT_EQ(read.noRemoteFocus, 0);
    EXPECT_TRUE(read.translateTitle);

    // Three bytes less must make reading fail instead of giving a partly filled element as a
    // success.
    memory->setStreamSize(memory->getSize() - 3);
    memory->seek(0, FStreamer::kSeekSet);
    UIViewElement truncated;
    EXPECT_FALSE(truncated.readBinary(*memory));
}

TEST(ViewElementForms, CommonAttributesReadAsWritten)
{
    struct Case {
        const char* snippet;
        std::vector<int32> box;
        const char* sizeText;
        uint32 attach;
    };
    // A star becomes the largest int32. A name such as w can't be evaluated while reading, so the
    // whole text is kept and the box stays zero. A rect attribute beats the size and drops that
    // text; it gives sides, so 10,20,30,50 is 20 wide and 30 high. "All" with a capital matches no
    // attach word and leaves 0.
    const std::vector<Case> cases {
        { R"(<view size="10,20,30,40"/>)", { 10, 20, 30, 40 }, "", 0 },
        { R"(<view size="0,0,*,*"/>)", { 0, 0, 2147483647, 2147483647 }, "", 0 },
        { R"(<view size="0,0,w,40"/>)", { 0, 0, 0, 0 }, "0,0,w,40", 0 },
        { R"(<view size="0,0,w,40" rect="10,20,30,50"/>)", { 10, 20, 20, 30 }, "", 0 },
        { R"(<view attach="left|right"/>)", { 0, 0, 0, 0 }, "", 0x500 },
        { R"(<view attach="all"/>)", { 0, 0, 0, 0 }, "", 0xF00 },
        { R"(<view attach="All"/>)", { 0, 0, 0, 0 }, "", 0 },
    };
    for (const Case& c : cases) {
        std::unique_ptr<UIElement> element = SkinTests::elementFromSnippet(c.snippet);
        ASSERT_TRUE(element) << c.snippet;
        const auto& view = static_cast<const UIViewElement&>(*element);
        EXPECT_EQ(std::vector<int32>({ view.origin.x, view.origin.y, view.width, view.height }), c.box) << c.snippet;
        EXPECT_STREQ(view.getSizeText().narrowText(), c.sizeText) << c.snippet;
        EXPECT_EQ(view.attach, c.attach) << c.snippet;
    }
}

TEST(ViewElementForms, TitleFocusAndWriteBack)
{
    // Ownership moves from the base pointer to one of the view type. The check is an EXPECT
    // because ASSERT cannot return from a lambda that answers a value.
    auto read = [](const char* snippet) {
        std::unique_ptr<UIElement> element = SkinTests::elementFromSnippet(snippet);
        EXPECT_TRUE(element) << snippet;
        return std::unique_ptr<UIViewElement>(static_cast<UIViewElement*>(element.release()));
    };
    auto untranslated = read(R"(<view titleNT="X" focus="noRemote"/>)");
    EXPECT_STREQ(untranslated->title.narrowText(), "X");
    EXPECT_FALSE(untranslated->translateTitle);
    EXPECT_FALSE(untranslated->noFocus);
    EXPECT_EQ(untranslated->noRemoteFocus, 1);
    // With both attributes present the text comes from title, yet titleNT still switches the
    // translation off.
    auto both = read(R"(<view title="T" titleNT="X" focus="no"/>)");
    EXPECT_STREQ(both->title.narrowText(), "T");
    EXPECT_FALSE(both->translateTitle);
    EXPECT_TRUE(both->noFocus);

    EXPECT_EQ(SkinTests::snippetOf(*both), R"(<view title="T" focus="no"/>)");
    // The flags come back in a fixed order, so "top|left" is written as "left|top"; the other
    // attributes keep the order given here.
    auto full = read(R"(<view name="v" size="1,2,3,4" attach="top|left" tip="t" tipexID="id" command="c" cursor="k"/>)");
    EXPECT_EQ(SkinTests::snippetOf(*full),
        R"(<view name="v" size="1,2,3,4" attach="left|top" tip="t" tipexID="id" command="c" cursor="k"/>)");
    // The text is written as title whichever attribute it came from, so reading this result again
    // would turn the translation back on.
    EXPECT_EQ(SkinTests::snippetOf(*untranslated), R"(<view title="X" focus="noRemote"/>)");
}

TEST(ViewElementForms, KeptAttributesOfAControl)
{
    std::unique_ptr<UIElement> element
        = SkinTests::elementFromSnippet(R"(<control class="UKnob" style="repeat|default" just="left" range="12x" empty=""/>)");
    ASSERT_TRUE(element);
    const auto& control = static_cast<const UIControlElement&>(*element);
    String text;
    EXPECT_TRUE(control.getKeptClass(text));
    EXPECT_STREQ(text.narrowText(), "UKnob");
    int32 number = -1;
    // Leading digits are enough: "12x" reads as 12. With no digits or no such attribute the call
    // fails and leaves the number untouched, hence the reset to -1.
    EXPECT_TRUE(control.getKeptInt("range", number));
    EXPECT_EQ(number, 12);
    number = -1;
    EXPECT_FALSE(control.getKeptInt("empty", number));
    EXPECT_FALSE(control.getKeptInt("missing", number));
    EXPECT_EQ(number, -1);
    // A missing text answers an empty string, not null.
    EXPECT_STREQ(control.getKeptText("missing"), "");
    EXPECT_TRUE(control.isDefaultButton());
    int32 style = 0;
    EXPECT_TRUE(control.getButtonStyle(style));
    EXPECT_EQ(style & 0xFF, 8);
    int32 alignment = -1;
    EXPECT_TRUE(control.getKeptAlignment(alignment));

    UIControlElement unread;
    // On failure these two calls clear what they were given: text still held "UKnob" and flags was
    // 7. That differs from getKeptInt, which leaves its argument alone.
    EXPECT_FALSE(unread.getKeptClass(text));
    EXPECT_TRUE(text.isEmpty());
    uint32 flags = 7;
    EXPECT_FALSE(unread.getTextStyle(flags));
    EXPECT_EQ(flags, 0u);
}

TEST(ViewElementForms, SnippetWritesBackAndBinaryFormRoundTrips)
{
    std::unique_ptr<UIElement> element = SkinTests::elementFromSnippet(R"(<view name="v" size="1,2,3,4" title="T" tip="tip"/>)");
    ASSERT_TRUE(element);
    const auto& view = static_cast<const UIViewElement&>(*element);
    EXPECT_EQ(std::vector<int32>({ view.origin.x, view.origin.y, view.width, view.height }), std::vector<int32>({ 1, 2, 3, 4 }));
    EXPECT_NE(SkinTests::snippetOf(view).find(R"(title="T")"), std::string::npos);
    EXPECT_TRUE(SkinTests::binaryRoundTrips(view));
    // An unknown tag gives a null element, which is why other tests check the pointer before
    // casting it.
    EXPECT_EQ(SkinTests::elementFromSnippet("<nothing/>"), nullptr);
}
