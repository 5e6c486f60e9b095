/*
 * Checks how a UScrollView keeps its scroll values, bars, client and content in step when sizes
 * change or the user scrolls by wheel, key, mouse or request. ScrollTree builds a view around a
 * plain content, and ShownScrollTree places one in a window whose platform side records pixel
 * copies and invalidated areas. A scroll position can be read as soon as it is set, but the
 * content's frame follows when the deferred updates are delivered, so tests that look at frames
 * call deliverScrollChanges first. Animated scrolling also needs the test clock to run.
 */
#include "base/core/object/OneTimeProcedure.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/views/controls/UScrollValue.h"
#include "ui/views/drawing/UScreen.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/tests/AnimationTestSupport.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/DrawingTestSupport.h"
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/view/UScrollClient.h"
#include "ui/views/view/UScrollView.h"
#include "ui/views/view/UScroller.h"

#include <gtest/gtest.h>

namespace Quillmark::ViewTests {
namespace {

constexpr int32 kTestBarWidth = SchemeApplication::kScrollBarWidth;

// Moves the content after the values changed, as the idle pass does.
void deliverScrollChanges()
{
    UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
}

// The cast is unchecked: the value passed in must really be a UScrollValue. The tests need that
// type for the visible range and the page step.
UScrollValue* asScrollValue(UValue* value)
{
    return static_cast<UScrollValue*>(value);
}

// Installs the scheme's scroll-bar maker before the members are made.
struct ControlCreators {
    ControlCreators() { OneTimeProcedure::runInit(50); }
};

// A scroll view of a class of its own, as the matrix and tree views are.
class OwnClassScrollView : public UScrollView {
    QM_CLASS(OwnClassScrollView, UScrollView)
public:
    using UScrollView::UScrollView;
};

// A scroll view of the size around a content of the size, with no title; of a class of
// its own with ownClass.
struct ScrollTree : ControlCreators {
    // The creators are a base class because bases are made before members, and the view may make
    // its bars while it is being constructed. The content is declared before the view and handed
    // to it; the plain pointer kept here is good only while the view holds the content.
    ScrollTree(const Point& size, const Point& contentSize, uint64 style = 0, bool ownClass = false)
        : content(new UView(URect(0, 0, contentSize.x, contentSize.y), nullptr))
        , view(adoptRef(ownClass ? new OwnClassScrollView(URect(0, 0, size.x, size.y), style, content, 0)
                                 : new UScrollView(URect(0, 0, size.x, size.y), style, content, 0)))
    {
    }

    // Tells whether the view handled the message. Axis 1 scrolls vertically and axis 2
    // horizontally.
    bool wheel(double distance, int64 axis = 1)
    {
        OPtr<FMessage> message = adoptRef(new FMessage("Wheel"));
        message->setInt("Axis", axis);
        message->setFloat("Distance", distance);
        return view->handleMessage(*message) != 0;
    }

    int32 countBars() const
    {
        int32 bars = 0;
        // Looks at the view's direct children and counts the bars that exist, whether or not they
        // are visible.
        view->forEachSubview([&](UView* subview) { bars += subview->isTypeOf("UScrollBar", true) ? 1 : 0; });
        return bars;
    }

    SchemeApplication application;
    UView* content;
    OPtr<UScrollView> view;
};

TEST(ScrollView, RangesFollowTheClientAndTheContent)
{
    struct Case {
        int32 unit;
        int32 contentHeight;
        int32 visibleRange;
        int32 maximum;
        int32 lineStep;
        int32 pageStep;
    };
    // The client is 40 high. In units of 16, 40 / 16 gives 2 whole rows; a content of 100 needs 7
    // started rows, so the maximum is 7 - 2 = 5, and one of 40 needs 3, so it is 1. With unit -1
    // the values are pixels: the maximum is 100 - 40 = 60, a line is a fifth of the client (8) and
    // a page nine tenths (36). A content of 30 limits the visible range to 30, but the steps still
    // come from the client.
    for (Case c : { Case { 16, 100, 2, 5, 1, 2 }, Case { -1, 100, 40, 60, 8, 36 }, Case { -1, 30, 30, 0, 8, 36 },
             Case { 16, 40, 2, 1, 1, 2 } }) {
        ScrollTree tree({ 40, 40 }, { 40, c.contentHeight });
        tree.view->setScrollUnits(c.unit, c.unit);
        UScrollValue* value = asScrollValue(tree.view->getVScrollValue());
        EXPECT_EQ(value->getVisibleRange(), c.visibleRange) << c.unit << " " << c.contentHeight;
        EXPECT_EQ(value->getMax(), c.maximum) << c.unit << " " << c.contentHeight;
        EXPECT_EQ(value->getLineStep(), c.lineStep) << c.unit << " " << c.contentHeight;
        EXPECT_EQ(value->getPageStep(), c.pageStep) << c.unit << " " << c.contentHeight;
    }
}

TEST(ScrollView, AutoHiddenBarsComeAndGoWithTheContentSize)
{
    constexpr uint64 kStyle = UScrollView::kHScroll | UScrollView::kVScroll | UScrollView::kAutoHideHorizontal
        | UScrollView::kAutoHideVertical;
    ScrollTree tree({ 100, 100 }, { 50, 50 }, kStyle);
    EXPECT_EQ(tree.countBars(), 0);
    EXPECT_EQ(Rect(tree.view->getClient()->getFrame()), Rect(0, 0, 100, 100));
    EXPECT_EQ(tree.view->getVScrollValue()->getMax(), 0);

    // A width of 300 overflows the client while the height of 50 still fits, so just the
    // horizontal bar appears. It takes its thickness from the client's height and leaves 300 - 100
    // = 200 to scroll.
    tree.view->getClient()->resizeSubview(tree.content, URect(0, 0, 300, 50), false);
    EXPECT_EQ(tree.countBars(), 1);
    EXPECT_EQ(Rect(tree.view->getClient()->getFrame()), Rect(0, 0, 100, 100 - kTestBarWidth));
    EXPECT_EQ(tree.view->getHScrollValue()->getMax(), 200);
    EXPECT_EQ(tree.view->getHScrollValue()->getValue(), 0);

    tree.view->getClient()->resizeSubview(tree.content, URect(0, 0, 300, 400), false);
    EXPECT_EQ(tree.countBars(), 2);
    // The vertical position must be above 0 here, or the return to 0 further down would prove
    // nothing.
    tree.view->getVScrollValue()->setValue(50);
    deliverScrollChanges();
    EXPECT_EQ(tree.content->getFrame().top, -50);

    // Without the bars the positions go back to 0 and a smaller content stretches to the
    // client.
    tree.view->getClient()->resizeSubview(tree.content, URect(0, -50, 40, 10), false);
    EXPECT_EQ(tree.countBars(), 0);
    EXPECT_EQ(tree.view->getVScrollValue()->getValue(), 0);
    EXPECT_EQ(Rect(tree.content->getFrame()), Rect(0, 0, 100, 100));
}

TEST(ScrollView, ABarMadeInUnitModeStartsAtTheTop)
{
    ScrollTree tree({ 100, 100 }, { 100, 800 });
    tree.view->setScrollUnits(16, 16);
    // The result tells whether anything changed: adding the same bar a second time gives false.
    EXPECT_TRUE(tree.view->addScrollBars(UScrollView::kVScroll));
    EXPECT_EQ(tree.countBars(), 1);
    EXPECT_EQ(tree.view->getVScrollValue()->getValue(), 0);
    // 800 / 16 = 50 rows of content, less the 6 whole rows that fit into 100.
    EXPECT_EQ(tree.view->getVScrollValue()->getMax(), 50 - 6);
    EXPECT_FALSE(tree.view->addScrollBars(UScrollView::kVScroll));
    EXPECT_TRUE(tree.view->removeScrollBars(UScrollView::kVScroll));
    EXPECT_EQ(tree.countBars(), 0);
}

TEST(ScrollView, DisplacedNeighboursFollowTheBarLength)
{
    // The two widths lie on either side of the limit. Less the vertical bar and the inset of 20,
    // the horizontal bar would be 44 or 45 long. At 44 it is too short, so the neighbour is hidden
    // and the bar starts at 0; at 45 the neighbour stays and the bar starts at 20.
    for (int32 width : { 44 + 20 + kTestBarWidth, 45 + 20 + kTestBarWidth }) {
        ScrollTree tree({ width, 100 }, { 400, 400 },
            UScrollView::kHScroll | UScrollView::kVScroll | UScrollView::kDisplaceNeighbours);
        // Fills the 20 units at the left end of the row that the horizontal bar lies in.
        auto* neighbour = new UView(URect(0, 100 - kTestBarWidth, 20, 100), nullptr);
        tree.view->addSubview(neighbour);
        tree.view->setHScrollBarInsets(20, -2);
        // Both bars exist already. This call comes after the neighbour and the inset are in place,
        // so that the row is arranged with them.
        tree.view->addScrollBars(UScrollView::kDisplaceNeighbours);
        UView* bar = nullptr;
        // The top edge tells the horizontal bar from the vertical one, which has the same type.
        tree.view->forEachSubview([&](UView* subview) {
            if (subview->isTypeOf("UScrollBar", true) && subview->getFrame().top == 100 - kTestBarWidth)
                bar = subview;
        });
        ASSERT_NE(bar, nullptr);
        bool isShort = width - kTestBarWidth - 20 < 45;
        EXPECT_EQ(neighbour->isVisible(), !isShort) << width;
        EXPECT_EQ(bar->getFrame().left, isShort ? 0 : 20) << width;
    }
}

// A content that records the "UpdateSize" messages of its client.
class SizeWatchingContent : public UView {
public:
    SizeWatchingContent()
        : UView(URect(0, 0, 300, 300), nullptr)
    {
    }
    int32 handleMessage(FMessage& message) override
    {
        if (!message.isMessage("UpdateSize"))
            return UView::handleMessage(message);
        auto* newSize = static_cast<URect*>(message.getObject("NewSize"));
        // A message without a "NewSize" is kept as an empty rectangle, so it still counts and a
        // wrong number of messages shows up.
        sizes.push_back(newSize ? Rect(*newSize) : Rect());
        return 1;
    }
    std::vector<Rect> sizes;
};

TEST(ScrollView, TheTitleFollowsHorizontalScrollingAndTheClientTellsItsSize)
{
    SchemeApplication application;
    auto* content = new SizeWatchingContent;
    // The title takes the top 20 units, so the client begins at 20.
    OPtr<UScrollView> view = adoptRef(new UScrollView(URect(0, 0, 100, 100),
        UScrollView::kTitle | UScrollView::kMoveTitle | UScrollView::kAdjustTargetWidth, content, 20));
    EXPECT_EQ(Rect(view->getClient()->getFrame()), Rect(0, 20, 100, 100));
    auto* title = new UView(URect(0, 0, 300, 20), nullptr);
    EXPECT_TRUE(view->setTitleView(title));
    // Content and title both move left by 50. The title's top stays at 0, since it follows
    // horizontal scrolling alone.
    view->setHScrollValue(50);
    deliverScrollChanges();
    EXPECT_EQ(content->getFrame().left, -50);
    EXPECT_EQ(Rect(title->getFrame()), Rect(-50, 0, 300, 20));

    // A wider scroll view widens its client, which tells the content and fits its width.
    content->sizes.clear();
    view->setSize(URect(0, 0, 150, 100), false);
    ASSERT_EQ(content->sizes.size(), 1U);
    // The size is given from the client's own origin: 150 wide and 100 - 20 = 80 high.
    EXPECT_EQ(content->sizes[0], Rect(0, 0, 150, 80));
    EXPECT_EQ(content->getFrame().right - content->getFrame().left, 150);

    // Without kTitle the height of 20 has no effect: the client fills the view and setting a title
    // view is refused.
    OPtr<UScrollView> plain = adoptRef(new UScrollView(URect(0, 0, 100, 100), 0, nullptr, 20));
    EXPECT_FALSE(plain->setTitleView(nullptr));
    EXPECT_EQ(Rect(plain->getClient()->getFrame()), Rect(0, 0, 100, 100));
}

TEST(ScrollView, WheelScrollsByAFifthVerticallyAndATenthHorizontally)
{
    ScrollTree tree({ 300, 300 }, { 1000, 1000 });
    tree.view->setVScrollValue(100);
    // A fifth of the 300 high client is 60 per unit of distance, and a positive distance scrolls
    // up: 100 - 60 = 40. Then -0.5 scrolls down by 30 to 70.
    EXPECT_TRUE(tree.wheel(1));
    EXPECT_EQ(tree.view->getVScrollPos(), 40);
    EXPECT_TRUE(tree.wheel(-0.5));
    EXPECT_EQ(tree.view->getVScrollPos(), 70);

    // A tenth of 300 is 30. Horizontally a positive distance raises the position.
    EXPECT_TRUE(tree.wheel(1, 2));
    EXPECT_EQ(tree.view->getHScrollPos(), 30);
    TestEventController controller;
    // Shift turns a wheel message for the vertical axis into a horizontal one: 30 + 2 x 30 = 90,
    // while the vertical position stays at 70.
    controller.modifiers = UKeyCode::kShift;
    EXPECT_TRUE(tree.wheel(2));
    EXPECT_EQ(tree.view->getHScrollPos(), 90);
    EXPECT_EQ(tree.view->getVScrollPos(), 70);

    // Fixed steps replace the fractions. The second number is the vertical one: 70 - 16 = 54.
    tree.view->setWheelSteps(50, 16);
    controller.modifiers = 0;
    EXPECT_TRUE(tree.wheel(1));
    EXPECT_EQ(tree.view->getVScrollPos(), 54);

    // A content smaller than the client has nothing to scroll, so the message is reported as not
    // handled.
    ScrollTree small({ 300, 300 }, { 200, 200 });
    EXPECT_FALSE(small.wheel(1));
}

TEST(ScrollView, ScrollIntoViewMovesOnlyForHiddenTargets)
{
    ScrollTree tree({ 100, 100 }, { 100, 1000 });
    // The target is in view already: the result is false and the position stays.
    EXPECT_FALSE(tree.view->scrollRectVisible(URect(0, 10, 10, 20), 0));
    EXPECT_EQ(tree.view->getVScrollPos(), 0);

    // A target below the visible area is brought to its lower edge: 520 - 100 = 420.
    EXPECT_TRUE(tree.view->scrollRectVisible(URect(0, 500, 10, 520), 0));
    EXPECT_EQ(tree.view->getVScrollPos(), 420);
    deliverScrollChanges();
    EXPECT_EQ(tree.content->getFrame().top, -420);

    // Taller than the visible area: the tops align.
    EXPECT_TRUE(tree.view->scrollRectVisible(URect(0, 100, 10, 300), 0));
    EXPECT_EQ(tree.view->getVScrollPos(), 100);
    deliverScrollChanges();

    // Above: the tops align; with whole steps the position is a step count.
    tree.view->setScrollUnits(-1, 16);
    EXPECT_TRUE(tree.view->scrollRectVisible(URect(0, 40, 10, 60), 0));
    // 40 / 16 is rounded down to 2, which puts the content at 32, so the target's top at 40 is in
    // view.
    EXPECT_EQ(tree.view->getVScrollPos(), 2);
}

TEST(ScrollView, ScrollingIntoViewAnimatesOnlyWhereTheControllerAllowsIt)
{
    AnimationClock clock;
    TestEventController controller;
    ScrollTree tree({ 100, 100 }, { 100, 1000 });
    // The flag alone is not enough. With the controller's setting off, the position jumps to its
    // end at once.
    EXPECT_TRUE(tree.view->scrollRectVisible(URect(0, 500, 10, 520), IScrollIntoView::kAnimate));
    EXPECT_EQ(tree.view->getVScrollPos(), 420) << "animated scrolling is off by default";
    deliverScrollChanges();

    controller.animatedScrolling = true;
    EXPECT_TRUE(tree.view->scrollRectVisible(URect(0, 100, 10, 120), IScrollIntoView::kAnimate));
    EXPECT_EQ(tree.view->getVScrollPos(), 420) << "nothing moves before the first tick";
    // The first tick just starts the animation, so the position is still the old one.
    clock.run(1);
    EXPECT_EQ(tree.view->getVScrollPos(), 420);
    // Half the animation's ticks: the position must lie strictly between start and end. The exact
    // value is left open, so the test does not depend on the curve.
    clock.run(UScrollView::kScrollAnimationTime / AnimationEngine::kTickPeriod / 2);
    EXPECT_LT(tree.view->getVScrollPos(), 420);
    EXPECT_GT(tree.view->getVScrollPos(), 100);
    // A full animation time on top of the half is more than is left, so the end is reached and the
    // animation must be gone.
    clock.run(UScrollView::kScrollAnimationTime / AnimationEngine::kTickPeriod);
    EXPECT_EQ(tree.view->getVScrollPos(), 100);
    EXPECT_FALSE(isAnimationRunning(tree.view.get()));
}

TEST(ScrollView, AFocusedChildBringsItselfIntoViewThroughTheViewTree)
{
    ScrollTree tree({ 100, 100 }, { 100, 400 });
    auto* row = new UView(URect(5, 200, 95, 220), nullptr);
    auto* cell = new UView(URect(10, 3, 20, 13), nullptr);
    tree.content->addSubview(row);
    row->addSubview(cell);

    // The rectangle is converted from parent to parent: its lower edge is at 200 + 3 + 10 = 213 in
    // the content, so a client of 100 has to scroll to 113.
    EXPECT_TRUE(cell->makeRectVisible(URect(0, 0, 10, 10), 0));
    EXPECT_EQ(tree.view->getVScrollPos(), 213 - 100);
    // The request goes to the views above. This scroll view has no parent that could scroll it, so
    // the result is false.
    EXPECT_FALSE(tree.view->makeRectVisible(URect(0, 0, 1, 1), 0));

    deliverScrollChanges();
    // The cell does not use the key itself; the scroll view above does and moves by its page step,
    // nine tenths of 100: 113 - 90 = 23, and page down leads back to 113.
    EXPECT_TRUE(cell->onKeyDown(UKeyCode(0, UKeyCode::kPageUpKey, 0)));
    EXPECT_EQ(tree.view->getVScrollPos(), 113 - 90);
    EXPECT_TRUE(cell->onKeyDown(UKeyCode(0, UKeyCode::kPageDownKey, 0)));
    EXPECT_EQ(tree.view->getVScrollPos(), 113);
    // With Shift held, the page keys are left unhandled.
    EXPECT_FALSE(cell->onKeyDown(UKeyCode(0, UKeyCode::kPageDownKey, UKeyCode::kShift)));
}

TEST(ScrollView, PageKeysScrollTheNearestScrollViewOfAnyClass)
{
    ControlCreators creators;
    SchemeApplication application;
    auto* content = new UView(URect(0, 0, 100, 400), nullptr);
    OPtr<UScrollView> view = adoptRef(new OwnClassScrollView(URect(0, 0, 100, 100), 0, content, 0));
    auto* cell = new UView(URect(10, 3, 20, 13), nullptr);
    content->addSubview(cell);

    deliverScrollChanges();
    EXPECT_TRUE(cell->onKeyDown(UKeyCode(0, UKeyCode::kPageDownKey, 0)));
    EXPECT_EQ(view->getVScrollPos(), 90);
    EXPECT_TRUE(cell->onKeyDown(UKeyCode(0, UKeyCode::kPageUpKey, 0)));
    EXPECT_EQ(view->getVScrollPos(), 0);
}

// The view lies at (10, 20) in the window, so window coordinates differ from view coordinates and
// a test notices if the two are mixed up.
struct ShownScrollTree : ShownWindow {
    explicit ShownScrollTree(uint64 style, const Point& contentSize = { 100, 1000 }, bool ownClass = false)
        : tree({ 100, 100 }, contentSize, style, ownClass)
    {
        tree.view->setSize(URect(10, 20, 110, 120), false);
        // The window gets a reference of its own, and the tree keeps the one it has.
        window->addSubview(IPtr<UScrollView>(tree.view).take());
        // Forgets what was invalidated while the view was being placed, so that the tests see just
        // the effects of their own scrolling.
        platform->invalidated.clear();
    }

    ScrollTree tree;
};

TEST(ScrollView, ScrollingCopiesPixelsAndInvalidatesThroughTheClient)
{
    ShownScrollTree shown(0);
    // One pixel down leaves nearly everything in view, so the client's area, in window
    // coordinates, is copied up by 1.
    shown.tree.view->setVScrollValue(1);
    deliverScrollChanges();
    ASSERT_EQ(shown.platform->scrolls.size(), 1u);
    EXPECT_EQ(shown.platform->scrolls[0].rect, Rect(10, 20, 110, 120));
    EXPECT_EQ(shown.platform->scrolls[0].dy, -1);
    EXPECT_EQ(shown.tree.content->getFrame().top, -1);

    // Further than the visible height: the client is repainted instead.
    shown.tree.view->setVScrollValue(500);
    deliverScrollChanges();
    EXPECT_EQ(shown.platform->scrolls.size(), 1u);
    EXPECT_EQ(shown.tree.content->getFrame().top, -500);

    // With kNoScreenCopy even a single pixel invalidates the whole client area.
    ShownScrollTree noCopy(UScrollView::kNoScreenCopy);
    noCopy.tree.view->setVScrollValue(1);
    deliverScrollChanges();
    EXPECT_TRUE(noCopy.platform->scrolls.empty());
    ASSERT_FALSE(noCopy.platform->invalidated.empty());
    EXPECT_EQ(noCopy.platform->invalidated.back(), Rect(10, 20, 110, 120));
}

TEST(ScrollView, TheClientPaintsItsBackgroundAsTheStyleSays)
{
    // The content covers 60 by 60 of the 100 by 100 client. Of the points read, (30, 30) lies in
    // the content, (80, 30) to its right and (30, 80) below it. Style 0 fills all three,
    // kTransparentContent the two around the content, and kTransparent none.
    for (uint64 style : { uint64(0), UScrollView::kTransparentContent, UScrollView::kTransparent }) {
        ShownScrollTree shown(style, { 60, 60 });
        shown.platform->makeBackBuffer(400, 300);
        shown.tree.view->setBackground(UBrush(UColor(kBlue)));
        OPtr<UScreen> screen = adoptRef(new UScreen(shown.window.get(), nullptr, nullptr));
        shown.window->paint(URect(0, 0, 400, 300));
        UBitmap& pixels = *shown.platform->backBuffer;
        bool filled = style != UScrollView::kTransparent;
        EXPECT_EQ(pixelAt(pixels, 10 + 30, 20 + 30), style == 0 ? kBlue : 0U) << style;
        EXPECT_EQ(pixelAt(pixels, 10 + 80, 20 + 30), filled ? kBlue : 0U) << style;
        EXPECT_EQ(pixelAt(pixels, 10 + 30, 20 + 80), filled ? kBlue : 0U) << style;
        // This point is outside the scroll view, so the background must not reach it in any style.
        EXPECT_EQ(pixelAt(pixels, 5, 5), 0U) << style;
    }
}

TEST(ScrollView, TheMiddleButtonDragsTheContent)
{
    ShownScrollTree shown(0);
    TestEventController controller;
    controller.mouseState = IViewEventController::kMiddleButton;
    shown.platform->hasMouse = true;
    // These points are in window coordinates. (60, 70) less the view's origin (10, 20) is the
    // start point (50, 50); the last one is 40 higher, so the content is dragged up and the
    // position becomes 40.
    holdMouseAlong(controller, *shown.platform, { { 60, 70 }, { 60, 40 }, { 60, 30 } },
        IViewEventController::kMiddleButton);
    UPoint start(50, 50);
    EXPECT_TRUE(shown.tree.view->onMouseDown(start));
    EXPECT_EQ(shown.tree.view->getVScrollPos(), 40);
    EXPECT_EQ(shown.tree.view->getHScrollPos(), 0);

    // Other buttons go to the views under the mouse.
    controller.mouseState = IViewEventController::kPrimaryButton;
    // Set back to 0 because the drag above used the same controller; it must still be 0 after a
    // press that starts no drag.
    controller.flushes = 0;
    EXPECT_FALSE(shown.tree.view->onMouseDown(start));
    EXPECT_EQ(controller.flushes, 0);
}

TEST(ScrollView, ScrollerStepsTowardsTheMouseNearAnEdge)
{
    // The scroller has to find the scroll view above the content both for UScrollView itself and
    // for a class derived from it.
    for (bool ownClass : { false, true }) {
        SCOPED_TRACE(ownClass ? "a scroll view of its own class" : "a plain scroll view");
        ShownScrollTree shown(0, { 100, 1000 }, ownClass);
        shown.platform->hasMouse = true;
        // The mouse is at (50, 95) in the view. The border is 20 wide and begins at 80, so the
        // vertical step is 95 - 80 = 15; 50 is clear of the left and right borders.
        shown.platform->mousePosition = Point(10 + 50, 20 + 95);
        UScroller scroller(20);
        EXPECT_TRUE(scroller.check(shown.tree.content));
        EXPECT_EQ(scroller.getDY(), 15);
        EXPECT_EQ(scroller.getDX(), 0);
        scroller.step();
        EXPECT_EQ(shown.tree.view->getVScrollPos(), 15);
        EXPECT_EQ(shown.tree.content->getFrame().top, -15) << "the step delivers the change at once";

        // In the middle of the view no border is touched, so there is nothing to scroll. A null
        // view gives false as well.
        shown.platform->mousePosition = Point(10 + 50, 20 + 50);
        EXPECT_FALSE(scroller.check(shown.tree.content));
        EXPECT_FALSE(scroller.check(nullptr));
        OPtr<CmObject> copy = adoptRef(scroller.clone());
        EXPECT_TRUE(copy->isTypeOf("UScroller", true));
    }
}

TEST(ScrollView, SharedValuesDriveTheContentAndStepByLine)
{
    ScrollTree tree({ 100, 100 }, { 100, 1000 }, UScrollView::kVScroll);
    OPtr<UScrollValue> shared = adoptRef(new UScrollValue);
    // The new value object takes over the range of the view: 1000 - 100 = 900.
    tree.view->setVScrollValueObject(shared);
    EXPECT_EQ(tree.view->getVScrollValue(), shared.get());
    EXPECT_EQ(shared->getMax(), 900);
    // A line is a fifth of the client's height, here 20. The sign of the axis gives the direction,
    // and a number that is no axis, such as 3, is refused.
    EXPECT_TRUE(tree.view->scrollByLine(UScrollView::kVerticalAxis));
    EXPECT_EQ(shared->getValue(), 20);
    EXPECT_TRUE(tree.view->scrollByLine(-UScrollView::kVerticalAxis));
    EXPECT_EQ(shared->getValue(), 0);
    EXPECT_FALSE(tree.view->scrollByLine(3));
    // The value is changed directly, not through the view, and the content still follows once the
    // change is delivered.
    shared->setValue(300);
    deliverScrollChanges();
    EXPECT_EQ(tree.content->getFrame().top, -300);

    OPtr<CmObject> copy = adoptRef(tree.view->clone());
    auto* copied = static_cast<UScrollView*>(copy.get());
    // The copy refers to the same content view and the same value object as its source; neither is
    // duplicated.
    EXPECT_EQ(copied->getContentView(), tree.content);
    EXPECT_EQ(copied->getVScrollValue(), shared.get());
}

} // namespace
} // namespace Quillmark::ViewTests
