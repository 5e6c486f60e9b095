/*
 * Checks how a view tree routes clicks, releases, mouse tracking and focus. The click tests build
 * a small tree of probe views that share one log, send a point to the panel or the window, and
 * compare the log with the expected handler calls and local coordinates. Calls on the panel name
 * UView explicitly, because the probe's own override answers without passing the click to its
 * subviews. The focus tests use a second tree of plain views and compare the views their searches
 * return.
 */
#include "ui/views/input/UKeyCode.h"
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"

#include "base/objects/containers/CmLinkedList.h"
#include "ui/views/input/UFocusCandidateFilter.h"

#include <gtest/gtest.h>

#include <string>

namespace Quillmark::ViewTests {
namespace {

using Log = std::vector<std::string>;

std::string text(const UPoint& p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

// A view that logs its mouse and focus calls and answers as told.
class ProbeView : public UView {
    QM_CLASS(ProbeView, UView)
public:
    // The log is kept by reference, so it must outlive the view.
    ProbeView(const char8* tag, const URect& frame, Log& log)
        : UView(frame, nullptr)
        , m_tag(tag)
        , m_log(log)
    {
    }

    bool onMouseDown(UPoint& p) override
    {
        // The base handler is not called, so a click that reaches a probe goes no further down its
        // subtree.
        m_log.push_back(m_tag + " down " + text(p));
        return takesClick;
    }
    bool onMouseUp(UPoint& p) override
    {
        m_log.push_back(m_tag + " up " + text(p));
        return true;
    }
    bool onFrameMouseDown(UPoint& p) override
    {
        m_log.push_back(m_tag + " frame " + text(p));
        return true;
    }
    void onFocus() override { m_log.push_back(m_tag + " focus"); }
    void onFocusLost() override { m_log.push_back(m_tag + " lost"); }
    // The client area inset from the frame by inset on every side.
    void setInset(int32 inset)
    {
        {
            const URect& frame = getFrame();
            // The client rect is relative to the frame's corner, hence the width and height. For
            // b, 100 by 50, an inset of 5 gives 5,5 to 95,45.
            setClientRectValue(Rect(inset, inset, frame.right - frame.left - inset, frame.bottom - frame.top - inset));
        }
    }

    // Read after the call is logged, so a refusal still leaves an entry.
    bool takesClick = true;

private:
    std::string m_tag;
    Log& m_log;
};

// A shown window holding a panel at 10,10 with two overlapping views: a (0,0)-(100,50)
// and b (50,0)-(150,50) above it.
struct ClickTree {
    ClickTree()
    {
        panel = new ProbeView("panel", URect(10, 10, 210, 110), log);
        shown.window->addSubview(panel);
        a = new ProbeView("a", URect(0, 0, 100, 50), log);
        b = new ProbeView("b", URect(50, 0, 150, 50), log);
        panel->addSubview(a);
        panel->addSubview(b);
    }

    // Declared first and so destroyed last: the views in the shown window refer to it.
    Log log;
    TestDesktop desktop;
    TestEventController controller;
    ShownWindow shown;
    ProbeView* panel;
    ProbeView* a;
    ProbeView* b;
};

TEST(ViewInput, ClicksGoToTheTopmostViewThatTakesThem)
{
    struct Case {
        const char8* name;
        bool bTakes;
        bool bEnabled;
        Log expected;
    };
    // The point 70,10 lies in both views. It becomes 20,10 in b, whose left edge is at 50, and
    // stays 70,10 in a. A refusing b is logged before a, while a disabled b gets no call.
    const Case cases[] = {
        { "the later view takes it", true, true, { "b down 20,10" } },
        { "the lower view when the upper refuses", false, true, { "b down 20,10", "a down 70,10" } },
        { "a disabled view is passed over", true, false, { "a down 70,10" } },
    };
    for (const Case& c : cases) {
        ClickTree tree;
        tree.b->takesClick = c.bTakes;
        tree.b->setEnabled(c.bEnabled);
        UPoint p(70, 10);
        tree.panel->UView::onMouseDown(p);
        EXPECT_EQ(tree.log, c.expected) << c.name;
    }

    // The window dispatches into its tree in client coordinates.
    ClickTree tree;
    // The panel starts at 10,10, so 80,20 becomes 70,10. Here the panel's override is reached and
    // takes the click, so a and b log nothing.
    UPoint p(80, 20);
    EXPECT_TRUE(tree.shown.window->onMouseDown(p));
    EXPECT_EQ(tree.log, Log { "panel down 70,10" });
}

TEST(ViewInput, ARightClickPassesOverTheHandlerOfAViewThatIsNoRightClickTarget)
{
    ClickTree tree;
    tree.controller.mouseState = IViewEventController::kSecondaryButton;
    auto* inner = new ProbeView("inner", URect(0, 0, 20, 20), tree.log);
    inner->setFlags(UView::kRightClickTarget, true);
    tree.b->addSubview(inner);
    UPoint p(55, 5);
    // The point is 5,5 in b and in inner. Had b's handler been called, it would have logged and
    // taken the click, so the single entry shows that the search went past b to its subview.
    EXPECT_TRUE(tree.panel->UView::onMouseDown(p));
    EXPECT_EQ(tree.log, Log { "inner down 5,5" });

    tree.log.clear();
    tree.b->setFlags(UView::kRightClickTarget, true);
    p = UPoint(55, 5);
    EXPECT_TRUE(tree.panel->UView::onMouseDown(p));
    EXPECT_EQ(tree.log, Log { "b down 5,5" });
}

TEST(ViewInput, AClickOnTheBorderGoesToTheFrameHandlerInFrameCoordinates)
{
    ClickTree tree;
    tree.b->setInset(5);
    // In b's frame this is 2,20, left of the client area that starts at x 5. Client coordinates
    // would have been -3,15.
    UPoint p(52, 20);
    EXPECT_TRUE(tree.panel->UView::onMouseDown(p));
    EXPECT_EQ(tree.log, Log { "b frame 2,20" });
}

TEST(ViewInput, MouseUpGoesToTheTopmostViewUnderTheReleasePoint)
{
    ClickTree tree;
    UPoint down(20, 10);
    tree.panel->UView::onMouseDown(down);
    tree.log.clear();
    // The press at 20,10 hit a alone. The release lies over both views and goes to b, so having
    // been pressed gives a no claim to it.
    UPoint up(70, 10);
    EXPECT_TRUE(tree.panel->UView::onMouseUp(up));
    EXPECT_EQ(tree.log, Log { "b up 20,10" });
}

TEST(ViewInput, TrackingAViewTellsThePreviousOneTheMouseLeftIt)
{
    ClickTree tree;
    struct Leaving : ProbeView {
        using ProbeView::ProbeView;
        bool onMouseLeave(UPoint& p) override
        {
            leftAt.push_back(text(p));
            return true;
        }
        std::vector<std::string> leftAt;
    };
    // With the panel at 10,10 this view covers 10,70 to 20,80 in the window, so the mouse at 15,75
    // is at 5,5 in it.
    auto* first = new Leaving("first", URect(0, 60, 10, 70), tree.log);
    tree.panel->addSubview(first);
    tree.shown.platform->mousePosition = Point(15, 75);
    tree.shown.platform->hasMouse = true;
    first->trackMouse();
    // Tracking the same view again is no change: leftAt ends with one entry, from the switch to a.
    first->trackMouse();
    tree.a->trackMouse();
    EXPECT_EQ(first->leftAt, std::vector<std::string> { "5,5" });
    EXPECT_EQ(tree.shown.window->getTrackingView(), tree.a);
}

TEST(ViewInput, AClickMovesTheFocusUnlessItFallsOnTheFocusedChild)
{
    ClickTree tree;
    tree.a->setWantsFocus(true);
    tree.b->setWantsFocus(true);
    auto* child = new ProbeView("child", URect(10, 10, 30, 30), tree.log);
    child->setWantsFocus(true);
    tree.a->addSubview(child);
    child->takeFocus();
    ASSERT_TRUE(child->hasFocus());
    tree.log.clear();

    // Inside a, on the focused child: the focus stays.
    UPoint onChild(15, 15);
    // The view a wants the focus too and takes the click, yet its child under the point keeps the
    // focus.
    tree.panel->UView::onMouseDown(onChild);
    EXPECT_TRUE(child->hasFocus());

    // On b, a sibling that takes the focus: it moves.
    tree.log.clear();
    UPoint onB(120, 10);
    tree.panel->UView::onMouseDown(onB);
    EXPECT_TRUE(tree.b->hasFocus());
    // The order is part of the check: the old view loses the focus before the new one gets it, and
    // the click handler runs last.
    EXPECT_EQ(tree.log, (Log { "child lost", "b focus", "b down 70,10" }));

    // Only the primary button moves the focus.
    tree.controller.mouseState = IViewEventController::kMiddleButton;
    UPoint onA(10, 10);
    tree.panel->UView::onMouseDown(onA);
    EXPECT_TRUE(tree.b->hasFocus());
}

// Views of a panel: first (a subtree with two focusable views), middle, last.
struct FocusTree {
    FocusTree()
        : root(adoptRef(new TestWindow))
    {
        root->setFlags(UView::kVisible, true);
        first = add(root, URect(0, 0, 100, 100));
        firstA = add(first, URect(0, 0, 10, 10));
        firstB = add(first, URect(20, 0, 30, 10));
        middle = add(root, URect(100, 0, 200, 100));
        last = add(root, URect(200, 0, 300, 100));
    }

    UView* add(UView* parent, const URect& frame)
    {
        auto* view = new UView(frame, nullptr);
        view->setWantsFocus(true);
        parent->addSubview(view);
        return view;
    }

    OPtr<TestWindow> root;
    UView* first;
    UView* firstA;
    UView* firstB;
    UView* middle;
    UView* last;
};

TEST(ViewInput, FocusSearchesVisitASubtreeBeforeItsView)
{
    FocusTree tree;
    UFocusCandidateFilter filter(0);
    EXPECT_EQ(tree.root->findFirstFocusable(0), tree.firstA);
    EXPECT_EQ(tree.root->findLastFocusable(0), tree.last);
    EXPECT_EQ(tree.root->findNextView(filter, tree.firstA), tree.firstB);
    // A view comes after its subviews, so the forward order is firstA, firstB, first, middle,
    // last.
    EXPECT_EQ(tree.root->findNextView(filter, tree.firstB), tree.first);
    EXPECT_EQ(tree.root->findNextView(filter, tree.first), tree.middle);
    EXPECT_EQ(tree.root->findNextView(filter, tree.last), nullptr);
    // Going back also enters a subtree before its view, so this lands on firstB and not on first.
    // The backward order is not the forward one reversed.
    EXPECT_EQ(tree.root->findPreviousView(filter, tree.middle), tree.firstB);
    EXPECT_EQ(tree.root->findPreviousView(filter, tree.firstB), tree.firstA);

    // Refused: a skipped view in navigation mode, and a view clipped away by its parent.
    tree.firstA->setFlags(UView::kSkipFocusNavigation, true);
    // The skip flag counts when the caller passes kNavigationSkips. With 0, firstA is still found.
    EXPECT_EQ(tree.root->findFirstFocusable(UView::kNavigationSkips), tree.firstB);
    EXPECT_EQ(tree.root->findFirstFocusable(0), tree.firstA);
    // The parent is 100 wide, so a view from x 150 to 160 lies wholly outside it.
    tree.firstB->setSize(URect(150, 0, 160, 10), false);
    EXPECT_FALSE(tree.firstB->isFocusable(0));
}

TEST(ViewInput, SiblingHelpersStopAtTheEnds)
{
    FocusTree tree;
    UFocusCandidateFilter filter(0);
    EXPECT_EQ(tree.root->getNextSibling(tree.first), tree.middle);
    EXPECT_EQ(tree.root->getNextSibling(tree.last), nullptr);
    EXPECT_EQ(tree.root->getPreviousSibling(tree.first), nullptr);
    // firstA is not a direct subview of root, so there is no sibling to answer.
    EXPECT_EQ(tree.root->getPreviousSibling(tree.firstA), nullptr);
    tree.middle->setEnabled(false);
    // The filter refuses the disabled middle, and the search goes on to the next sibling.
    EXPECT_EQ(tree.root->findSubviewAfter(filter, tree.first), tree.last);
    EXPECT_EQ(tree.root->findSubviewBefore(filter, tree.last), tree.first);
    // These helpers stay among direct subviews: the answer is first, where findFirstFocusable
    // would go down to firstA.
    EXPECT_EQ(tree.root->findFirstSubview(filter), tree.first);
    EXPECT_EQ(tree.root->findLastSubview(filter), tree.last);
}

} // namespace
} // namespace Quillmark::ViewTests
