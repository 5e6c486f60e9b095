/*
 * Checks how labels take their font and colour from the scheme, size themselves to their text, and
 * decide when to redraw. Expected frames are computed from text measured in the label's own font,
 * so the tests hold for whatever font the scheme supplies. Redraws are counted by a subclass that
 * intercepts invalidation. The blinking label is driven by idle messages and the test controller's
 * tick, without waiting for real time.
 */
#include "ui/views/labels/UBlinkingLabel.h"
#include "ui/views/labels/ULabel.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/InputTestSupport.h"

#include <gtest/gtest.h>

namespace Quillmark {
namespace {

// A label that counts what it invalidates.
class CountingLabel : public ULabel {
public:
    using ULabel::invalidate;
    using ULabel::ULabel;
    // Counts the call and passes it on, so the label still behaves normally. The override would
    // hide the base's other overloads of the name, hence the using declaration above.
    bool invalidate(const URect& r) override
    {
        ++invalidations;
        return ULabel::invalidate(r);
    }
    int invalidations = 0;
};

struct LabelFixture : ::testing::Test {
    // The width and height of text in a new label's font.
    Point extentOf(const char16* text)
    {
        // The probe's own frame does not matter, since sizing is 0 and just its font is used.
        OPtr<ULabel> probe = adoptRef(new ULabel(URect(0, 0, 10, 10), nullptr, 0, 0));
        Rect extent;
        UFont(probe->getFont()).getStringExtent(text, extent);
        return Point(extent.right - extent.left, extent.bottom - extent.top);
    }

    ViewTests::SchemeApplication application;
};

using Label = LabelFixture;

TEST_F(Label, TakesTheSchemesLabelFontAndColour)
{
    // The colour is set before the label is built, because the label takes it from the scheme on
    // construction.
    application.scheme->setColor(UScheme::kLabelColor, UColor(0xFF123456u), 0);
    OPtr<ULabel> label = adoptRef(new ULabel(URect(0, 0, 50, 20), u"Gain", ULabel::kLeft, 0));
    EXPECT_EQ(label->getFont().getSize(), application.scheme->getFont(UScheme::kLabelFont).getSize());
    EXPECT_EQ(label->getFont().getColor(), UColor(0xFF123456u));
    EXPECT_EQ(label->getFrame(), URect(0, 0, 50, 20)) << "no sizing asked";

    OPtr<ULabel> copy = adoptRef(static_cast<ULabel*>(label->clone()));
    EXPECT_STREQ(copy->getClassName(), "ULabel");
    EXPECT_EQ(copy->getAlignment(), ULabel::kLeft);
    EXPECT_TRUE(copy->getFont().equals(label->getFont()));
}

TEST_F(Label, AutoSizingKeepsTheEdgeItsAlignmentHolds)
{
    Point hello = extentOf(u"Hello");
    // Stops here if the font measures next to nothing, since the expected frames below would then
    // prove little.
    ASSERT_GT(hello.x, 10);
    struct Case {
        int32 alignment;
        int32 sizing;
        Rect expected;
    };
    // 100 wide and 40 high, which leaves room to shrink on either side.
    const Rect start(100, 50, 200, 90);
    // The edge named by the alignment stays and the opposite one moves. Without a horizontal flag
    // the text is centred: a text 60 wide gives a left edge of 100 + (100 - 60) / 2 = 120 and a
    // right edge of 180. Vertically the middle is (50 + 90) / 2 = 70, so a height of 16 gives 62
    // to 78.
    const Case cases[] = {
        { ULabel::kLeft | ULabel::kTop, ULabel::kAutoWidth, Rect(100, 50, 100 + hello.x, 90) },
        { ULabel::kRight, ULabel::kAutoWidth, Rect(200 - hello.x, 50, 200, 90) },
        { 0, ULabel::kAutoWidth, Rect(100 + (100 - hello.x) / 2, 50, 100 + (100 - hello.x) / 2 + hello.x, 90) },
        { ULabel::kLeft | ULabel::kTop, ULabel::kAutoHeight, Rect(100, 50, 200, 50 + hello.y) },
        { ULabel::kBottom, ULabel::kAutoHeight, Rect(100, 90 - hello.y, 200, 90) },
        { ULabel::kLeft, ULabel::kAutoHeight, Rect(100, (140 - hello.y) / 2, 200, (140 - hello.y) / 2 + hello.y) },
        { ULabel::kLeft | ULabel::kTop, ULabel::kAutoWidth | ULabel::kAutoHeight,
            Rect(100, 50, 100 + hello.x, 50 + hello.y) },
    };
    for (const Case& c : cases) {
        OPtr<ULabel> label = adoptRef(new ULabel(URect(start), u"Hello", c.alignment, c.sizing));
        EXPECT_EQ(Rect(label->getFrame()), c.expected) << "alignment " << c.alignment << " sizing " << c.sizing;
    }

    // A right-aligned label whose text grows keeps its right edge.
    OPtr<ULabel> label = adoptRef(new ULabel(URect(start), u"Hello", ULabel::kRight, ULabel::kAutoWidth));
    // Changing the text sizes the label again, not just the construction.
    label->setName(u"Hello, world");
    EXPECT_EQ(label->getFrame().right, 200);
    EXPECT_EQ(label->getFrame().left, 200 - extentOf(u"Hello, world").x);

    OPtr<ULabel> empty = adoptRef(new ULabel(URect(start), u"", ULabel::kLeft, ULabel::kAutoWidth));
    EXPECT_EQ(Rect(empty->getFrame()), start) << "an empty text keeps the frame";
}

TEST_F(Label, InvalidatesOnlyWhereTheTextMoves)
{
    OPtr<CountingLabel> label = adoptRef(new CountingLabel(URect(0, 0, 50, 20), u"Text", ULabel::kLeft, 0));
    // Setting an equal text must not cause a redraw.
    label->setName(u"Text");
    EXPECT_EQ(label->invalidations, 0) << "the same text again";
    label->setName(u"Other");
    EXPECT_EQ(label->invalidations, 1);

    struct Case {
        int32 alignment;
        Rect frame;
        int invalidations;
    };
    // A redraw is due when the text's position depends on an edge that moved. Text at the left and
    // top stays put however the frame grows, while text at the left and bottom moves with the
    // height but not with the width.
    const Case cases[] = {
        { 0, Rect(0, 0, 60, 20), 1 }, // centred both ways: every change
        { 0, Rect(0, 0, 50, 30), 1 },
        { ULabel::kLeft | ULabel::kTop, Rect(0, 0, 60, 30), 0 },
        { ULabel::kRight | ULabel::kTop, Rect(0, 0, 60, 20), 1 },
        { ULabel::kTop, Rect(0, 0, 60, 20), 1 }, // horizontally centred
        { ULabel::kLeft, Rect(0, 0, 50, 30), 1 }, // vertically centred
        { ULabel::kLeft | ULabel::kBottom, Rect(0, 0, 50, 30), 1 },
        { ULabel::kLeft | ULabel::kBottom, Rect(0, 0, 60, 20), 0 },
    };
    for (const Case& c : cases) {
        // A new label for each case, so the count starts at zero and holds the effect of one
        // resize.
        OPtr<CountingLabel> sized = adoptRef(new CountingLabel(URect(0, 0, 50, 20), u"Text", c.alignment, 0));
        sized->setSize(URect(c.frame), false);
        EXPECT_EQ(sized->invalidations, c.invalidations) << "alignment " << c.alignment;
    }
}

TEST_F(Label, SetFontResizesAnAutoSizedLabel)
{
    OPtr<ULabel> label = adoptRef(new ULabel(URect(0, 0, 10, 10), u"Wide text", ULabel::kLeft | ULabel::kTop,
        ULabel::kAutoWidth | ULabel::kAutoHeight));
    // The left edge is at 0, so the right edge can stand for the width.
    int32 before = label->getFrame().right;
    UFont large = label->getFont();
    large.setSize(large.getSize() * 2);
    label->setFont(large);
    EXPECT_GT(label->getFrame().right, before);
    // Replaces the doubled font by the scheme's, with a given colour and style. Bold text may be
    // wider than at the start, so the width is compared with twice the first one and not with the
    // first itself.
    label->setSchemeFont(UScheme::kLabelFont, UColor(0xFF00FF00u), UFont::kBold);
    EXPECT_EQ(label->getFont().getColor(), UColor(0xFF00FF00u));
    EXPECT_EQ(label->getFont().getStyle(), UFont::kBold);
    EXPECT_LT(label->getFrame().right, before * 2) << "back to the scheme's size";
}

TEST(BlinkingLabel, ShowsInTheSecondHalfOfEveryPeriodWhileBlinking)
{
    // Declared before the label so that the label can still unregister when it is destroyed.
    ViewTests::TestEventController controller;
    OPtr<UBlinkingLabel> label = adoptRef(new UBlinkingLabel(URect(0, 0, 40, 12), u"REC", ULabel::kLeft, 0));
    EXPECT_STREQ(label->getClassName(), "ULabel");
    EXPECT_EQ(label->getPeriod(), 500);
    label->setBlinking(true);
    ASSERT_EQ(controller.idleHandlers.size(), 1u);

    FMessage idle("Idle");
    struct Tick {
        uint32 tick;
        bool shown;
    };
    // The label is visible when the tick modulo 500 is above 250. So 250 is still hidden and 251
    // shown, 500 starts a new period hidden, and 1260 leaves 260 and is shown.
    for (Tick t : { Tick { 100, false }, Tick { 250, false }, Tick { 251, true }, Tick { 499, true },
             Tick { 500, false }, Tick { 1260, true } }) {
        controller.tick = t.tick;
        EXPECT_EQ(label->handleMessage(idle), 1);
        EXPECT_EQ(label->isVisible(), t.shown) << "tick " << t.tick;
    }
    // Messages other than "Idle" are left unhandled.
    FMessage other("Timer");
    EXPECT_EQ(label->handleMessage(other), 0);

    // Tick 100 hides the label first, so its being visible afterwards is the work of switching the
    // blinking off.
    controller.tick = 100;
    label->handleMessage(idle);
    label->setBlinking(false);
    EXPECT_TRUE(controller.idleHandlers.empty());
    EXPECT_TRUE(label->isVisible()) << "shown again";

    label->setBlinking(true);
    // Destroyed while still blinking, which leaves the unregistering to the destructor.
    label = nullptr;
    EXPECT_TRUE(controller.idleHandlers.empty()) << "the destructor unregisters";
}

} // namespace
} // namespace Quillmark
