/*
 * Expands and collapses UExpandView inside a test window and checks frames, focus, state values
 * and messages on the way. The fixture's add() puts views into an expand-aware stack; their header
 * and content come by name from ExpandTemplates, and reset messages end up in ResetController.
 * Animations advance only when a test ticks the clock, so states halfway through can be checked
 * exactly. Most expected frames follow from a header of 20 and a content of 80: 20 collapsed, 100
 * expanded.
 */
#include "ui/application/expand/UExpandView.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/expand/UFocusPath.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/application/tests/TestWindow.h"
#include "ui/views/controller/FController.h"
#include "ui/views/controls/IControlPopups.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/tests/AnimationTestSupport.h"
#include "ui/views/view/UScrollView.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Quillmark {
namespace {

// Builds "header" (100 x 20) and "content" views (two subviews that make it 100 x
// contentHeight when auto-sized) and records the names asked for; other names build nothing.
class ExpandTemplates : public IControlPopups {
public:
    // Installs itself as the provider of control popups for as long as it lives. The destructor
    // resets the provider to null rather than to a former one, so two of these must not overlap.
    ExpandTemplates() { setControlPopups(this); }
    ~ExpandTemplates() { setControlPopups(nullptr); }
    OPtr<UView> createView(const char8* name, IController*) override
    {
        std::string text = name;
        // Recorded before the name is checked, so the list also shows requests that build nothing.
        built.push_back(text);
        if (text == "header")
            return adoptRef(new UView(URect(0, 0, 100, 20), u"header"));
        if (text != "content")
            return nullptr;
        OPtr<UView> content = adoptRef(new UView(URect(0, 0, 100, contentHeight), u"content"));
        // "field" comes first so that it has index 0 in the content, which the focus path test
        // relies on. Together with "filler", from 10 to 80, it spans the full height.
        content->addSubview(new UView(URect(0, 0, 50, 10), u"field"));
        content->addSubview(new UView(URect(0, 10, 100, contentHeight), u"filler"));
        return content;
    }
    bool findTemplate(const char8*, TemplateStyle&) override { return false; }
    UWindow* moveIntoWindow(UView*, int32) override { return nullptr; }
    void addDialogButtons(UWindow*, bool) override { }
    void runPopup(UWindow*) override { }

    std::vector<std::string> built;
    int32 contentHeight = 80;
};

// Counts "Reset State" and remembers its "Parent".
class ResetController : public FController {
public:
    int32 handleMessage(FMessage& message) override
    {
        if (std::strcmp(message.getName(), UExpandView::kResetStateMessage) != 0)
            return 0;
        // Stored as a bare pointer and used only to tell which view sent the message.
        parents.push_back(message.getObject("Parent"));
        return 1;
    }
    std::vector<CmObject*> parents;
};

// The expand-aware ancestor of the accordion cases.
class AwareStack : public UView {
public:
    AwareStack()
        : UView(URect(0, 0, 100, 400), u"stack")
    {
    }
    int32 handleMessage(FMessage& message) override
    {
        // Answering 1 is what makes this view the one that findExpandAware() returns for the views
        // below it.
        return std::strcmp(message.getName(), UExpandView::kExpandAwareMessage) == 0 ? 1 : 0;
    }
};

// A vertical view that toggles on a click in its header; without kTitleExpand the click is
// refused.
constexpr uint32 kHeaderClick = UExpandView::kVertical | UExpandView::kTitleExpand;

struct ExpandViewFixture : ::testing::Test {
    // The window is visible and attached before the stack goes in, so a view passed to add() is
    // attached at once and can expand right there. The modifiers are cleared so that a click is a
    // plain one unless a test says otherwise.
    ExpandViewFixture()
    {
        window->setSize(URect(0, 0, 300, 500), false);
        window->setFlags(UView::kVisible, true);
        window->attached(nullptr);
        window->addSubview(stack);
        app.controller.setAnimationEnabled(true);
        app.controller.setModifierState(0);
    }
    // Removes the views while the controller, templates, clock and application still exist, since
    // members are destroyed only after this body.
    ~ExpandViewFixture() override { window->removeAll(); }

    // A vertical expand view of the stack at top, 20 high while collapsed.
    UExpandView* add(int32 top, uint32 style, UValue* state = nullptr, const char16* id = u"")
    {
        auto* view = new UExpandView(URect(0, top, 100, top + 20), style, u"expand", "header", "content", controller.get(), state, id);
        stack->addSubview(view);
        return view;
    }
    // y counts from the view's own top, not the stack's: 5 hits the header of a view at 100 as
    // well as of one at 0.
    bool click(UExpandView* view, int32 y)
    {
        UPoint p(5, y);
        return view->onMouseDown(p);
    }
    // Runs the animations past their end.
    void settle() { clock.run(UExpandView::kAnimationTime / AnimationEngine::kTickPeriod + 2); }

    AppTest::ApplicationFixture app;
    ViewTests::AnimationClock clock;
    ExpandTemplates templates;
    OPtr<ResetController> controller = adoptRef(new ResetController);
    OPtr<AppTest::TestWindow> window = adoptRef(new AppTest::TestWindow);
    // Handed to the window in the constructor; this pointer is only for access.
    AwareStack* stack = new AwareStack;
};

using ExpandView = ExpandViewFixture;

TEST_F(ExpandView, AHeaderClickExpandsExclusivelyOver350MillisecondsAndRefusesASecondExpand)
{
    UExpandView* first = add(0, kHeaderClick);
    UExpandView* second = add(100, kHeaderClick);
    ASSERT_EQ(first->getHeaderExtent(), 20);
    ASSERT_TRUE(first->expand(true));
    EXPECT_EQ(first->getFrame(), Rect(0, 0, 100, 100)) << "without animation: at once";
    UView* firstContent = first->getContent();

    // A plain click opens second and closes first. Both flags change as the animation starts, so
    // isExpanded() says where the view is heading, not that it has arrived.
    EXPECT_TRUE(click(second, 5));
    EXPECT_TRUE(second->isExpanded());
    EXPECT_TRUE(isAnimationRunning(second));
    EXPECT_TRUE(first->isCollapsing());
    // The target extent is that of the content alone: 80, without the header's 20.
    EXPECT_EQ(second->getTargetExtent(), 80);
    EXPECT_FALSE(second->expand(false)) << "a second expand during the animation";

    clock.run(17); // 170 ms
    int32 halfway = second->getFrame().bottom - second->getFrame().top;
    // Only the bounds are checked, so the test doesn't depend on the curve of the animation.
    EXPECT_GT(halfway, 20);
    EXPECT_LT(halfway, 100);
    EXPECT_TRUE(isAnimationRunning(second));
    clock.run(18); // 340 ms
    // The full bottom edge is 100 + 20 + 80 = 200, and one tick before the end it is not yet
    // reached.
    EXPECT_LT(second->getFrame().bottom, 200);
    clock.tick(); // 350 ms
    EXPECT_EQ(second->getFrame(), Rect(0, 100, 100, 200));
    EXPECT_EQ(second->getContent()->getFrame(), Rect(0, 20, 100, 100));
    settle();
    EXPECT_FALSE(isAnimationRunning(second));
    EXPECT_EQ(second->getFocusKeeper(), nullptr);

    EXPECT_FALSE(first->isExpanded());
    EXPECT_FALSE(first->isCollapsing());
    EXPECT_EQ(first->getContent(), nullptr) << "thrown away on collapse";
    EXPECT_EQ(first->getFrame(), Rect(0, 0, 100, 20));
    // Only the collapse sends the reset message, so there is one, from first, although second
    // expanded in the same click.
    ASSERT_EQ(controller->parents.size(), 1U);
    EXPECT_EQ(controller->parents[0], first);
    EXPECT_NE(firstContent, nullptr);
}

TEST_F(ExpandView, ModifierKeysChooseTheViewAloneOrAllAlike)
{
    UExpandView* a = add(0, kHeaderClick);
    UExpandView* b = add(100, kHeaderClick);
    UExpandView* c = add(200, kHeaderClick);
    a->expand(true);

    // A plain click on b would close a, as in the exclusive case; with Control a stays open.
    app.controller.setModifierState(UKeyCode::kCtrl);
    EXPECT_TRUE(click(b, 5));
    settle();
    EXPECT_TRUE(a->isExpanded()) << "Control: this view alone";
    EXPECT_TRUE(b->isExpanded());
    EXPECT_FALSE(c->isExpanded());

    // a and b are open here. The click collapses b, and a goes with it; the next click opens c,
    // and the two others follow.
    app.controller.setModifierState(UKeyCode::kAlt);
    EXPECT_TRUE(click(b, 5));
    settle();
    EXPECT_FALSE(a->isExpanded()) << "Alt: the others follow the collapse";
    EXPECT_FALSE(b->isExpanded());
    EXPECT_FALSE(c->isExpanded());
    EXPECT_TRUE(click(c, 5));
    settle();
    EXPECT_TRUE(a->isExpanded() && b->isExpanded() && c->isExpanded()) << "Alt: and the expansion";

    app.controller.setModifierState(0);
    EXPECT_TRUE(click(a, 5));
    settle();
    EXPECT_FALSE(a->isExpanded()) << "a plain collapse";
    EXPECT_TRUE(b->isExpanded() && c->isExpanded()) << "concerns this view alone";
}

TEST_F(ExpandView, OnlyAClickInsideTheHeaderOfATitleExpandViewToggles)
{
    UExpandView* titled = add(0, kHeaderClick);
    UExpandView* plain = add(100, UExpandView::kVertical);
    // The header covers y from 0 to 19, so 20 is the first position outside and 19, tried below,
    // the last one inside.
    EXPECT_FALSE(click(titled, 20)) << "exactly at the header's extent";
    EXPECT_FALSE(click(plain, 5)) << "without title-expand";
    EXPECT_FALSE(titled->isExpanded());
    EXPECT_FALSE(plain->isExpanded());
    EXPECT_TRUE(click(titled, 19));
    EXPECT_TRUE(titled->isExpanded());

    // Placed directly in the window, beside the stack, so the search through its ancestors meets
    // no expand-aware view and setExpanded() refuses.
    auto* loose = new UExpandView(URect(0, 300, 100, 320), kHeaderClick, u"loose", "header", "content", controller.get(), nullptr, u"");
    window->addSubview(loose);
    EXPECT_FALSE(loose->setExpanded(true, true, false)) << "no expand-aware ancestor";
    EXPECT_EQ(loose->findExpandAware(), nullptr);
    EXPECT_EQ(titled->findExpandAware(), stack);
}

TEST_F(ExpandView, AnAlwaysOpenViewExpandsOnAttachAndNeverCollapses)
{
    OPtr<UValue> state = adoptRef(new UValue);
    // The state value is still 0, so it is the style alone that opens the view.
    UExpandView* view = add(0, UExpandView::kVertical | UExpandView::kAlwaysOpen, state.get());
    EXPECT_TRUE(view->isExpanded());
    EXPECT_FALSE(isAnimationRunning(view)) << "attaching never animates";
    EXPECT_TRUE(app.controller.isAnimationEnabled()) << "the controller's flag is restored";
    EXPECT_EQ(view->getFrame(), Rect(0, 0, 100, 100));
    EXPECT_FALSE(view->collapse(false));
    EXPECT_FALSE(view->setExpanded(false));
    EXPECT_TRUE(view->isExpanded());

    OPtr<UValue> closed = adoptRef(new UValue);
    UExpandView* starting = add(200, UExpandView::kVertical | UExpandView::kStartExpand, closed.get());
    EXPECT_FALSE(starting->isExpanded()) << "start-expand waits for a state value that allows it";
    OPtr<UValue> open = adoptRef(new UValue);
    // Set before the view is added, because start-expand looks at the state when the view is
    // attached.
    open->setValue(1);
    UExpandView* opened = add(300, UExpandView::kVertical | UExpandView::kStartExpand, open.get());
    EXPECT_TRUE(opened->isExpanded());
}

TEST_F(ExpandView, WithAnimationDenyTheContentShowsAtOnceAndTheFocusKeepsItsPath)
{
    // With kAnimationDeny the animated form of expand() also finishes at once, so no ticks are
    // needed before the frames are checked.
    UExpandView* view = add(0, UExpandView::kVertical | UExpandView::kAnimationDeny | UExpandView::kStaticExpand);
    ASSERT_TRUE(view->expand(false));
    EXPECT_FALSE(isAnimationRunning(view));
    EXPECT_EQ(view->getFrame(), Rect(0, 0, 100, 100));
    UView* field = view->getContent()->getFirstSubview();

    UFocusPath path(stack);
    EXPECT_FALSE(path.isRecorded()) << "no focus inside";
    IViewDesktop* desktop = viewDesktop();
    ASSERT_NE(desktop, nullptr);
    // The focus has to be inside the stack before the second path is made, since a path records at
    // construction; the first one, made without focus, stays empty.
    field->setWantsFocus(true);
    ASSERT_TRUE(desktop->setFocus(field));
    ASSERT_EQ(desktop->getFocusView(), field);
    UFocusPath inside(stack);
    EXPECT_TRUE(inside.isRecorded());
    // Read from the stack down: subview 0 is the expand view, its subview 1 is the content behind
    // the header at 0, and the content's subview 0 is the field.
    EXPECT_EQ(inside.getIndices(), (std::vector<int32> { 0, 1, 0 }));
    EXPECT_EQ(inside.findTarget(), field);

    UView* content = view->getContent();
    ASSERT_TRUE(view->collapse(false));
    EXPECT_EQ(view->getFrame(), Rect(0, 0, 100, 20));
    EXPECT_EQ(view->getContent(), content) << "static-expand keeps the content";
    EXPECT_EQ(content->getParent(), nullptr);
    EXPECT_TRUE(view->contains(field)) << "the kept content still counts as inside";
    // The reset message belongs to throwing the content away, which kStaticExpand avoids.
    EXPECT_TRUE(controller->parents.empty());
    ASSERT_TRUE(view->expand(false));
    EXPECT_EQ(view->getContent(), content);
    EXPECT_EQ(content->getParent(), view) << "back in the tree";
    EXPECT_EQ(view->getFrame(), Rect(0, 0, 100, 100));
    EXPECT_EQ(templates.built, (std::vector<std::string> { "header", "content" })) << "built once";
}

TEST_F(ExpandView, TheFocusGoesToTheViewOnItsFormerPathAfterARelayout)
{
    UExpandView* view = add(0, UExpandView::kVertical | UExpandView::kOverlap | UExpandView::kAnimationDeny);
    UView* header = view->getHeader();
    ASSERT_NE(header, nullptr);
    IViewDesktop* desktop = viewDesktop();
    // The header is the view's first subview. Expanding removes it and puts the content at the
    // same index, so the recorded path now leads to the content.
    ASSERT_TRUE(desktop->setFocus(header));
    ASSERT_TRUE(view->expand(false));
    EXPECT_EQ(view->getHeader(), nullptr) << "the content took the header's place";
    EXPECT_EQ(desktop->getFocusView(), view->getContent()) << "the first subview again";
}

TEST_F(ExpandView, TheStateValueDrivesTheViewAndFollowsIt)
{
    OPtr<UValue> state = adoptRef(new UValue);
    // Changes have to reach the view within setValue(), since the expectations follow directly
    // with no event loop in between.
    state->setImmediate(true);
    UExpandView* view = add(0, UExpandView::kVertical, state.get());
    state->setValue(1);
    EXPECT_TRUE(view->isExpanded());
    settle();
    EXPECT_EQ(view->getFrame(), Rect(0, 0, 100, 100));
    ASSERT_TRUE(view->collapse(false));
    EXPECT_EQ(state->getValue(), 0) << "set as the collapse starts";
    settle();
    EXPECT_FALSE(view->isExpanded());

    ASSERT_TRUE(view->expand(true));
    EXPECT_EQ(state->getValue(), 0) << "only the animation sets it";
    // The unanimated expand left the state at 0, and setting 0 again would be no change. Going to
    // 1 first changes only the value, as the view is already open; the step back to 0 then
    // collapses it.
    state->setValue(1);
    state->setValue(0);
    EXPECT_TRUE(view->isCollapsing()) << "a state of 0 collapses";
    settle();
    EXPECT_FALSE(view->isExpanded());
}

TEST_F(ExpandView, ASizeValueSetsTheContentExtentAndAChangeAnimatesFromTheCurrentOne)
{
    OPtr<UIntValue> size = adoptRef(new UIntValue(0, 500));
    size->setImmediate(true);
    // Takes the place of the content's own height of 80: the view becomes 20 + 60 = 80 high, and
    // after the change below 20 + 120 = 140.
    size->setValue(60);
    UExpandView* view = add(0, UExpandView::kVertical);
    view->setSizeValue(size.get());
    ASSERT_TRUE(view->expand(false));
    settle();
    EXPECT_EQ(view->getFrame(), Rect(0, 0, 100, 80));
    size->setValue(120);
    EXPECT_TRUE(isAnimationRunning(view));
    clock.tick();
    // After the first tick the content still ends at 80, an extent of 60. Starting again from 0
    // would make it jump shut first.
    EXPECT_EQ(view->getContent()->getFrame(), Rect(0, 20, 100, 80)) << "starts at the current extent";
    settle();
    EXPECT_EQ(view->getFrame(), Rect(0, 0, 100, 140));
}

TEST_F(ExpandView, AResizedHeaderOrContentResizesTheView)
{
    UExpandView* view = add(0, UExpandView::kVertical);
    UView* header = view->getHeader();
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(view->resizeSubview(header, URect(0, 0, 100, 30), false));
    EXPECT_EQ(view->getHeaderExtent(), 30);
    EXPECT_EQ(view->getFrame(), Rect(0, 0, 100, 30));
    ASSERT_TRUE(view->expand(true));
    // The frame is in the view's coordinates, right below the header of 30. The content is now 40
    // high, which makes the view 30 + 40 = 70.
    EXPECT_TRUE(view->resizeSubview(view->getContent(), URect(0, 30, 100, 70), false));
    EXPECT_EQ(view->getFrame(), Rect(0, 0, 100, 70));
}

TEST_F(ExpandView, AContentThatCannotBeBuiltLeavesTheViewCollapsed)
{
    auto* view = new UExpandView(URect(0, 0, 100, 20), UExpandView::kVertical, u"broken", "header", "missing", controller.get(), nullptr, u"");
    stack->addSubview(view);
    EXPECT_FALSE(view->expand(false));
    EXPECT_FALSE(view->isExpanded());
    view->hide();
    // Cleared so that the list shows only what the hidden view asks for. It has to stay empty, as
    // the refusal comes before anything is built.
    templates.built.clear();
    auto* hidden = new UExpandView(URect(0, 50, 100, 70), UExpandView::kVertical, u"hidden", "", "content", controller.get(), nullptr, u"");
    stack->addSubview(hidden);
    hidden->hide();
    EXPECT_FALSE(hidden->expand(false)) << "a hidden view";
    EXPECT_TRUE(templates.built.empty());
}

TEST_F(ExpandView, OverlapPutsTheContentInTheHeadersPlaceAndBringsTheHeaderBack)
{
    UExpandView* view = add(0, UExpandView::kVertical | UExpandView::kOverlap);
    ASSERT_NE(view->getHeader(), nullptr);
    ASSERT_TRUE(view->expand(false));
    settle();
    EXPECT_EQ(view->getHeader(), nullptr) << "removed once the content covers it";
    // The content starts at 0 instead of below the header, so the expanded view is 80 high and not
    // 100.
    EXPECT_EQ(view->getContent()->getFrame(), Rect(0, 0, 100, 80));
    EXPECT_EQ(view->getFrame(), Rect(0, 0, 100, 80));
    ASSERT_TRUE(view->collapse(false));
    // The header is back in the tree from the start of the collapse, but is shown only when the
    // content has gone.
    ASSERT_NE(view->getHeader(), nullptr);
    EXPECT_FALSE(view->getHeader()->isVisible()) << "hidden while the content shrinks";
    settle();
    EXPECT_TRUE(view->getHeader()->isVisible());
    EXPECT_EQ(view->getFrame(), Rect(0, 0, 100, 20));
}

TEST_F(ExpandView, AnEnclosingScrollViewIsAskedToShowTheExpandedArea)
{
    auto* content = new UView(URect(0, 0, 100, 400), u"content");
    auto* scroll = new UScrollView(URect(0, 0, 100, 100), 0, content, 0);
    window->addSubview(scroll);
    auto* shown = new UExpandView(URect(0, 90, 100, 110), UExpandView::kVertical, u"shown", "", "content", controller.get(), nullptr, u"");
    content->addSubview(shown);
    auto* quiet = new UExpandView(URect(0, 200, 100, 220), UExpandView::kVertical | UExpandView::kNoShowRect, u"quiet", "", "content", controller.get(), nullptr, u"");
    content->addSubview(quiet);
    ASSERT_EQ(scroll->getVScrollPos(), 0);

    // quiet goes first, while the position is still 0; after shown has scrolled, the check would
    // prove nothing. At 200 it lies entirely below the visible 100, so the style alone keeps the
    // view from scrolling. Neither view has an expand-aware ancestor, which expand() doesn't need,
    // unlike setExpanded().
    ASSERT_TRUE(quiet->expand(true));
    EXPECT_EQ(scroll->getVScrollPos(), 0) << "no-showrect";
    ASSERT_TRUE(shown->expand(true));
    EXPECT_EQ(shown->getFrame(), Rect(0, 90, 100, 190));
    EXPECT_GT(scroll->getVScrollPos(), 0) << "scrolled towards the content";
}

TEST_F(ExpandView, AnExpandedStateIsMarkedWhileTheViewIsOutOfTheTree)
{
    OPtr<UValue> state = adoptRef(new UValue);
    UExpandView* view = add(0, UExpandView::kVertical, state.get());
    ASSERT_TRUE(view->expand(true));
    // Set by hand, because expanding without animation leaves the state at 0.
    state->setValue(1);
    ASSERT_TRUE(stack->removeSubview(view));
    // Takes over the reference that the stack gave up on removal; held.take() below passes it back
    // to the stack.
    OPtr<UExpandView> held = adoptRef(view);
    EXPECT_TRUE(state->isEditing()) << "marked on removal from an open window";
    stack->addSubview(held.take());
    EXPECT_FALSE(state->isEditing()) << "cleared when attached again";
    EXPECT_TRUE(view->isExpanded());

    OPtr<UExpandView> copy = adoptRef(static_cast<UExpandView*>(view->clone()));
    // A clone shares the content view and the state value with the original, and only the curtain
    // is its own. Changes to the content through one therefore show in the other.
    EXPECT_EQ(copy->getContent(), view->getContent());
    EXPECT_EQ(copy->getStateValue(), state.get());
    EXPECT_NE(copy->getCurtain(), view->getCurtain());
    EXPECT_TRUE(copy->isExpanded());
}

} // namespace
} // namespace Quillmark
