/*
 * Resizes and moves views in small trees and compares the frames, notices and invalidated
 * rectangles that result with values worked out by hand. A parent's setSize lays out its children
 * by their attach bits, and they lay out their own in turn, so most tests make one call at the top
 * and look further down. CountingView counts the notices that arrive, while other subclasses act
 * in the middle of a layout pass or record what a parent is asked to invalidate. Trees that need a
 * window hang below a ShownWindow, whose platform window records rectangles in window coordinates.
 */
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/view/AncestorChains.h"
#include "ui/views/view/UView.h"
#include "ui/views/window/UWindow.h"

#include "base/objects/containers/CmLinkedList.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace Quillmark::ViewTests {
namespace {

// A view that counts its layout and ancestor notices.
class CountingView : public UView {
public:
    using UView::UView;
    // Counts first and then hands on to UView, so the view still behaves as a plain one when its
    // size changes.
    void onSize(const URect& oldClient) override
    {
        ++sizes;
        lastOldClient = oldClient;
        UView::onSize(oldClient);
    }
    void onMove() override
    {
        ++moves;
        UView::onMove();
    }
    void onPositionChanged() override { ++positionChanges; }

    int32 sizes = 0;
    int32 moves = 0;
    int32 positionChanges = 0;
    Rect lastOldClient;
};

// Makes a CountingView but returns it as a UView, so a test that needs the counters casts it back.
// The parent takes over the reference, and the child lives as long as the parent holds it.
UView* addChild(UView& parent, const Rect& frame, uint32 attach)
{
    auto* child = new CountingView(URect(frame), nullptr);
    child->setAttach(uint16(attach));
    parent.addSubview(child);
    return child;
}

// The parent grows by 10 in width and 5 in height. On each axis a child attached to the far edge
// alone moves by the growth, one attached to both edges stretches by it, and one attached to the
// near edge or to none stays.
TEST(ViewGeometry, AttachBitsFollowTheParentsGrowth)
{
    struct Case {
        uint32 attach;
        Rect after;
    } cases[] = {
        { 0, Rect(10, 10, 30, 30) },
        { UView::kAttachLeft, Rect(10, 10, 30, 30) },
        { UView::kAttachRight, Rect(20, 10, 40, 30) },
        { UView::kAttachLeft | UView::kAttachRight, Rect(10, 10, 40, 30) },
        { UView::kAttachBottom, Rect(10, 15, 30, 35) },
        { UView::kAttachTop | UView::kAttachBottom, Rect(10, 10, 30, 35) },
        { UView::kAttachMask, Rect(10, 10, 40, 35) },
    };
    for (const Case& c : cases) {
        // Each case gets a new parent, so no growth carries over from the case before.
        OPtr<UView> parent = adoptRef(new UView(URect(0, 0, 100, 100), nullptr));
        UView* child = addChild(*parent, Rect(10, 10, 30, 30), c.attach);
        parent->setSize(URect(0, 0, 110, 105), false);
        EXPECT_EQ(static_cast<const Rect&>(child->getFrame()), c.after) << "attach " << c.attach;
    }
}

TEST(ViewGeometry, LockedOrHiddenChildrenKeepTheirFrames)
{
    OPtr<CountingView> parent = adoptRef(new CountingView(URect(0, 0, 100, 100), nullptr));
    UView* right = addChild(*parent, Rect(10, 10, 30, 30), UView::kAttachRight);
    UView* hidden = addChild(*parent, Rect(40, 10, 60, 30), UView::kAttachRight);
    hidden->hide();

    // While the lock is on, the children keep their frames although the parent itself is resized
    // and notified.
    parent->setChildLayoutLocked(true, false);
    parent->setSize(URect(0, 0, 110, 100), false);
    EXPECT_EQ(right->getFrame().left, 10);
    EXPECT_EQ(parent->sizes, 1) << "onSize still runs";

    parent->setChildLayoutLocked(false, false);
    parent->setFlags(UView::kVisibleChildrenOnly, true);
    // The right child goes from 10 to 20 and not to 30: only the step from 110 to 120 counts, and
    // the growth missed under the lock is not made up for.
    parent->setSize(URect(0, 0, 120, 100), false);
    EXPECT_EQ(right->getFrame().left, 20);
    EXPECT_EQ(hidden->getFrame().left, 40);

    EXPECT_TRUE(parent->setSize(URect(0, 0, 120, 100), false));
    EXPECT_EQ(parent->sizes, 2) << "the same frame changes nothing";
}

TEST(ViewGeometry, ParentSizeNotifyGetsOnSizeWithItsOwnClient)
{
    OPtr<UView> parent = adoptRef(new UView(URect(0, 0, 100, 100), nullptr));
    // With attach 0 the child's frame does not change. The notice comes from the flag set below,
    // and the old client it carries is the child's own 20 by 10, not the parent's.
    auto* child = static_cast<CountingView*>(addChild(*parent, Rect(5, 5, 25, 15), 0));
    child->setParentSizeNotify(true);
    parent->setSize(URect(0, 0, 150, 100), false);
    EXPECT_EQ(child->sizes, 1);
    EXPECT_EQ(child->lastOldClient, Rect(0, 0, 20, 10));
}

TEST(ViewGeometry, WideningInvalidatesOneStripInTheParent)
{
    ShownWindow shown;
    OPtr<UView> view = adoptRef(new UView(URect(30, 40, 130, 90), nullptr));
    // addSubview takes over a reference, and the pointer held here needs one as well.
    view->addRef();
    shown.window->addSubview(view);
    shown.platform->invalidated.clear();

    view->setSize(URect(30, 40, 150, 90), true);
    ASSERT_EQ(shown.platform->invalidated.size(), 1U);
    // The strip begins one pixel inside the old right edge, at 130 - 1 = 129, and ends at the new
    // edge 150.
    EXPECT_EQ(shown.platform->invalidated[0], Rect(30 + 99, 40, 30 + 120, 90));

    shown.platform->invalidated.clear();
    // Only the left edge changes, but that shifts the view's origin, so a strip is not enough.
    view->setSize(URect(35, 40, 150, 90), true);
    ASSERT_EQ(shown.platform->invalidated.size(), 2U) << "a move redraws both frames";
    EXPECT_EQ(shown.platform->invalidated[0], Rect(30, 40, 150, 90));
    EXPECT_EQ(shown.platform->invalidated[1], Rect(35, 40, 150, 90));
}

// A view that, the first time its size or place changes, moves the view given to it: the
// ancestors' geometry changes in the middle of a layout pass.
class ShiftingView : public UView {
public:
    using UView::UView;
    void onSize(const URect& oldClient) override
    {
        UView::onSize(oldClient);
        if (!target)
            return;
        UView* moved = target;
        // Cleared before the move, so an onSize that the move itself sets off finds no target and
        // the shift happens once.
        target = nullptr;
        const Rect& f = moved->getFrame();
        // The new frame is worked out from f before the call starts; f refers to the frame that
        // the call then changes.
        moved->setSize(URect(f.left + 7, f.top + 3, f.right + 7, f.bottom + 3), true);
    }
    UView* target = nullptr;
};

// Each child of the inner view stands for one case: staying, moving, stretching, reaching past its
// parent, shifting an ancestor, being hidden and having a child of its own. They are laid out in
// the order they were added, and the expected lists follow that order.
TEST(ViewGeometry, ALayoutPassTellsTheWindowWhatChanged)
{
    ShownWindow shown;
    auto* outer = new UView(URect(10, 20, 210, 170), nullptr);
    shown.window->addSubview(outer);
    UView* inner = addChild(*outer, Rect(5, 5, 105, 95), UView::kAttachMask);
    addChild(*inner, Rect(0, 0, 20, 20), UView::kAttachLeft | UView::kAttachTop);
    addChild(*inner, Rect(30, 0, 50, 20), UView::kAttachRight);
    addChild(*inner, Rect(0, 30, 40, 50), UView::kAttachLeft | UView::kAttachRight);
    addChild(*inner, Rect(50, 30, 70, 50), UView::kAttachBottom);
    // Reaches past the inner view, whose client is 100 by 90, so part of what it invalidates is
    // cut away.
    addChild(*inner, Rect(80, 60, 120, 120), UView::kAttachMask);
    auto* shifting = new ShiftingView(URect(60, 70, 70, 80), nullptr);
    shifting->setAttach(UView::kAttachRight);
    shifting->target = outer;
    inner->addSubview(shifting);
    addChild(*inner, Rect(85, 10, 95, 20), UView::kAttachRight);
    // Hidden, so it adds no rectangle to either list.
    addChild(*inner, Rect(0, 70, 20, 80), UView::kAttachRight)->hide();
    UView* nested = addChild(*inner, Rect(10, 75, 30, 85), UView::kAttachMask);
    addChild(*nested, Rect(2, 2, 8, 8), UView::kAttachRight);
    shown.platform->invalidated.clear();

    // The outer view grows: the strips it gains, then each moved or resized view's old and
    // new rectangles in its parent, cut to what is visible. The shifting view moves the outer
    // view in the middle (both frames), and the rectangles after it follow the new place.
    outer->setSize(URect(10, 20, 230, 180), true);
    // The outer view gains 20 by 10, and the inner view begins at (15, 25) in the window. The
    // child at (30, 0, 50, 20) therefore gives (45, 25, 65, 45) and, 20 further right, (65, 25,
    // 85, 45). The overhanging child's right strip is cut to the one column 134, and its bottom
    // strip falls outside and is dropped. After the shift by (7, 3) the inner view begins at (22,
    // 28), so the child at (85, 10) gives (107, 38).
    const std::vector<Rect> grown {
        Rect(209, 20, 230, 180),
        Rect(10, 169, 210, 180),
        Rect(114, 25, 135, 125),
        Rect(15, 114, 115, 125),
        Rect(45, 25, 65, 45),
        Rect(65, 25, 85, 45),
        Rect(54, 55, 75, 75),
        Rect(65, 55, 85, 75),
        Rect(65, 65, 85, 85),
        Rect(134, 85, 135, 125),
        Rect(75, 95, 85, 105),
        Rect(95, 95, 105, 105),
        Rect(10, 20, 230, 180),
        Rect(17, 23, 237, 183),
        Rect(107, 38, 117, 48),
        Rect(127, 38, 137, 48),
        Rect(51, 103, 72, 123),
        Rect(32, 112, 52, 123),
        Rect(34, 105, 40, 111),
        Rect(54, 105, 60, 111),
    };
    EXPECT_EQ(shown.platform->invalidated, grown);

    shown.platform->invalidated.clear();
    outer->setSize(URect(17, 23, 207, 163), true);
    // The outer view loses 30 by 20, and a strip now runs from one pixel inside the new edge, 207
    // - 1 = 206, to the old edge 237. The inner view ends at (112, 108), which cuts away both
    // strips of the overhanging child and the old place of the child now at (97, 38). The nested
    // view shrinks to no height, so its own child adds nothing.
    const std::vector<Rect> shrunk {
        Rect(206, 23, 237, 183),
        Rect(17, 162, 207, 183),
        Rect(111, 28, 142, 128),
        Rect(22, 107, 112, 128),
        Rect(72, 28, 92, 48),
        Rect(42, 28, 62, 48),
        Rect(51, 58, 82, 78),
        Rect(72, 68, 92, 88),
        Rect(72, 48, 92, 68),
        Rect(102, 98, 112, 108),
        Rect(72, 98, 82, 108),
        Rect(97, 38, 107, 48),
        Rect(41, 103, 72, 108),
        Rect(32, 102, 42, 108),
    };
    EXPECT_EQ(shown.platform->invalidated, shrunk);
}

// A view that runs a step the first time its size changes: the window's state changes in
// the middle of its parent's layout pass.
class WindowTurningView : public UView {
public:
    using UView::UView;
    void onSize(const URect& oldClient) override
    {
        UView::onSize(oldClient);
        // The exchange empties the member before the step runs, so it runs once, and the local
        // copy keeps the function alive while it does.
        if (std::function<void()> run = std::exchange(step, nullptr))
            run();
    }
    std::function<void()> step;
};

TEST(ViewGeometry, ALayoutPassHandsTheWindowItsRectanglesFromWhenItTakesThem)
{
    // The window takes nothing until the middle subview's notice: the redraw is held by
    // another window, or the window has no platform window yet.
    for (bool platformWindowLater : { false, true }) {
        ShownWindow shown;
        OPtr<TestWindow> other = adoptRef(new TestWindow);
        auto* panel = new UView(URect(0, 0, 100, 100), nullptr);
        shown.window->addSubview(panel);
        addChild(*panel, Rect(0, 0, 10, 10), UView::kAttachRight);
        auto* turning = new WindowTurningView(URect(20, 0, 30, 10), nullptr);
        turning->setAttach(UView::kAttachRight);
        panel->addSubview(turning);
        addChild(*panel, Rect(40, 0, 50, 10), UView::kAttachRight);
        if (platformWindowLater) {
            // The window loses its platform window here and gets the same one back from the step,
            // so what it takes from then on ends up in the list checked below.
            shown.window->setPlatformWindow(nullptr);
            turning->step = [&shown] {
                shown.window->setPlatformWindow(IPtr<RecordingPlatformWindow>(shown.platform).take());
            };
        } else {
            UWindow::setExclusiveRedrawWindow(other);
            turning->step = [] { UWindow::setExclusiveRedrawWindow(nullptr); };
        }
        shown.platform->invalidated.clear();

        panel->setSize(URect(0, 0, 110, 100), true);
        // The list lacks the panel's own strip, the first child's move and also the turning view's
        // own move, since the window took nothing before the notice. Only the last child, moved
        // from 40 to 50 after it, is recorded.
        const std::vector<Rect> lastMove { Rect(40, 0, 50, 10), Rect(50, 0, 60, 10) };
        EXPECT_EQ(shown.platform->invalidated, lastMove) << "platform window later " << platformWindowLater;
        // The setting is static and outlives the windows of this round, so it is cleared before
        // the other window goes and before the next round or test begins.
        UWindow::setExclusiveRedrawWindow(nullptr);
    }
}

// A view that records the rectangles it is asked to invalidate.
class AskedParent : public UView {
public:
    using UView::invalidate;
    using UView::UView;
    // Records the rectangle as it was asked for, in this view's own coordinates and before
    // anything is cut, and then lets UView handle it.
    bool invalidate(const URect& r) override
    {
        asked.push_back(r);
        return UView::invalidate(r);
    }
    std::vector<Rect> asked;
};

TEST(ViewGeometry, AParentOfItsOwnClassIsAskedForTheChangedAreasThatTheWindowWouldDrop)
{
    ShownWindow shown;
    // Without a platform window nothing can be recorded there, so the parent's own list is the
    // only trace of the requests.
    shown.window->setPlatformWindow(nullptr);
    auto* parent = new AskedParent(URect(0, 0, 100, 100), nullptr);
    shown.window->addSubview(parent);
    addChild(*parent, Rect(0, 0, 10, 10), UView::kAttachLeft | UView::kAttachRight);
    addChild(*parent, Rect(20, 0, 30, 10), UView::kAttachRight);
    parent->asked.clear();

    parent->setSize(URect(0, 0, 110, 100), true);
    // The first child stretches from 10 to 20 and asks for the strip from 10 - 1 = 9; the second
    // moves and asks for its old and its new place. The parent's own strip is absent, as that
    // concerns the window and not the parent.
    const std::vector<Rect> asked { Rect(9, 0, 20, 10), Rect(20, 0, 30, 10), Rect(30, 0, 40, 10) };
    EXPECT_EQ(parent->asked, asked);
}

TEST(ViewGeometry, AutoSizeFitsTheVisibleSubviews)
{
    OPtr<UView> view = adoptRef(new UView(URect(10, 10, 110, 60), nullptr));
    addChild(*view, Rect(0, 0, 20, 30), 0);
    addChild(*view, Rect(10, 20, 40, 70), 0);
    addChild(*view, Rect(0, 0, 300, 300), 0)->hide();

    // The lowest visible subview ends at 70, so with the margin of 5 the view becomes 75 high. The
    // -1 leaves the width at 100, and the hidden 300 by 300 child does not count.
    EXPECT_TRUE(view->autoSize(-1, 5));
    EXPECT_EQ(static_cast<const Rect&>(view->getFrame()), Rect(10, 10, 110, 10 + 70 + 5));
    EXPECT_FALSE(view->hasFlags(UView::kChildLayoutLocked));

    // With no subviews there is nothing to fit, and the call reports false.
    OPtr<UView> empty = adoptRef(new UView(URect(0, 0, 10, 10), nullptr));
    EXPECT_FALSE(empty->autoSize(0, 0));
}

TEST(ViewGeometry, AncestorMoveRelaysComeAndGo)
{
    ShownWindow shown;
    auto* outer = new CountingView(URect(0, 0, 200, 200), nullptr);
    auto* middle = new CountingView(URect(10, 10, 190, 190), nullptr);
    auto* leaf = new CountingView(URect(5, 5, 50, 50), nullptr);
    // The flag is set before the leaf joins the tree, so the relay flags of its ancestors have to
    // come from the attaching.
    leaf->setFlags(UView::kAncestorMoveDependent, true);
    outer->addSubview(middle);
    middle->addSubview(leaf);
    shown.window->addSubview(outer);

    EXPECT_TRUE(middle->hasFlags(UView::kAncestorMoveRelay));
    EXPECT_TRUE(outer->hasFlags(UView::kAncestorMoveRelay));
    // Both horizontal edges move by 3 and the size stays the same, so this is a pure move of the
    // leaf's grandparent.
    outer->setSize(URect(3, 0, 203, 200), false);
    EXPECT_EQ(leaf->moves, 1) << "the move reaches the dependent through the relays";

    middle->removeSubview(leaf);
    EXPECT_FALSE(middle->hasFlags(UView::kAncestorMoveRelay));
    EXPECT_FALSE(outer->hasFlags(UView::kAncestorMoveRelay));
    EXPECT_TRUE(ancestorMoveDependents(*outer)->isEmpty());
    // removeSubview gives the parent's reference back to the caller, who has to release it.
    leaf->release();
}

TEST(ViewGeometry, AncestorSizeDependentsHearOfSizeChanges)
{
    ShownWindow shown;
    auto* outer = new UView(URect(0, 0, 200, 200), nullptr);
    auto* leaf = new CountingView(URect(5, 5, 50, 50), nullptr);
    leaf->setFlags(UView::kAncestorSizeDependent, true);
    outer->addSubview(leaf);
    shown.window->addSubview(outer);
    // The outer view gets wider without moving, and the leaf hears of it through
    // onPositionChanged.
    outer->setSize(URect(0, 0, 220, 200), false);
    EXPECT_EQ(leaf->positionChanges, 1);
}

TEST(ViewGeometry, GrowToGrowsTheAncestorsUpToOneThatRefuses)
{
    OPtr<UView> root = adoptRef(new UView(URect(0, 0, 100, 100), nullptr));
    UView* middle = addChild(*root, Rect(0, 0, 80, 80), UView::kAttachMask);
    UView* leaf = addChild(*middle, Rect(10, 10, 50, 50), 0);

    URect size(0, 0, 50, 60);
    // The leaf goes from 40 by 40 to 50 by 60, so each ancestor grows by 10 and 20 as well. The
    // middle view is attached to all edges; laid out again when the root grew, it would end at (0,
    // 0, 100, 120).
    leaf->growTo(size, false);
    EXPECT_EQ(static_cast<const Rect&>(leaf->getFrame()), Rect(10, 10, 60, 70));
    EXPECT_EQ(static_cast<const Rect&>(middle->getFrame()), Rect(0, 0, 90, 100))
        << "kGrowing kept the attach layout from sizing it twice";
    EXPECT_EQ(static_cast<const Rect&>(root->getFrame()), Rect(0, 0, 110, 120));

    // A middle view that may not grow ends the chain: the leaf still gets its size and reaches
    // further into it, but neither the middle view nor the root changes.
    middle->setFlags(UView::kNoGrow, true);
    size = URect(0, 0, 60, 70);
    leaf->growTo(size, false);
    EXPECT_EQ(static_cast<const Rect&>(leaf->getFrame()), Rect(10, 10, 70, 80));
    EXPECT_EQ(static_cast<const Rect&>(middle->getFrame()), Rect(0, 0, 90, 100));

    leaf->setFlags(UView::kNoGrow, true);
    size = URect(0, 0, 99, 99);
    // The size is passed by reference and also carries the answer: the leaf refuses 99 by 99 and
    // writes back the 60 by 70 it has.
    leaf->growTo(size, true);
    EXPECT_EQ(static_cast<const Rect&>(size), Rect(0, 0, 60, 70)) << "reports the unchanged size";
    EXPECT_FALSE(leaf->hasFlags(UView::kChildLayoutLocked));
}

TEST(ViewGeometry, CheckSizeAsksStretchingSubviews)
{
    // A subview that cannot become narrower than 30.
    class MinimumWidth : public UView {
    public:
        using UView::UView;
        // The proposed size is corrected in place, and false tells the caller that it was changed.
        bool checkSize(URect& proposed) override
        {
            if (proposed.right - proposed.left >= 30)
                return true;
            proposed.right = proposed.left + 30;
            return false;
        }
    };
    OPtr<UView> parent = adoptRef(new UView(URect(0, 0, 100, 100), nullptr));
    auto* child = new MinimumWidth(URect(0, 0, 50, 50), nullptr);
    child->setAttach(UView::kAttachLeft | UView::kAttachRight);
    parent->addSubview(child);

    URect proposed(0, 0, 90, 100);
    // At a width of 90 the child would be 50 - 10 = 40 wide, which it accepts.
    EXPECT_TRUE(parent->checkSize(proposed));
    proposed = URect(0, 0, 60, 100);
    // At 60 the child would be only 10 wide and asks for 30. The missing 20 go back onto the
    // parent's proposal, which becomes 80.
    EXPECT_FALSE(parent->checkSize(proposed));
    EXPECT_EQ(static_cast<const Rect&>(proposed), Rect(0, 0, 80, 100));
}

TEST(ViewGeometry, ConversionsThroughTheTree)
{
    ShownWindow shown;
    auto* panel = new UView(URect(10, 20, 200, 200), nullptr);
    auto* leaf = new UView(URect(5, 6, 50, 50), nullptr);
    panel->addSubview(leaf);
    shown.window->addSubview(panel);

    UPoint p(1, 1);
    leaf->clientToWindow(p);
    // The leaf begins at (10 + 5, 20 + 6) = (15, 26) in the window, and the point (1, 1) is added
    // to that.
    EXPECT_EQ(static_cast<Point&>(p), Point(16, 27));
    leaf->windowToClient(p);
    EXPECT_EQ(static_cast<Point&>(p), Point(1, 1));
    leaf->clientToScreen(p);
    // The difference from the window coordinates shows that the test window lies at (1000, 2000)
    // on the screen.
    EXPECT_EQ(static_cast<Point&>(p), Point(1016, 2027));
    leaf->screenToClient(p);
    EXPECT_EQ(static_cast<Point&>(p), Point(1, 1));

    URect visible;
    EXPECT_TRUE(leaf->getVisibleRect(visible));
    EXPECT_EQ(static_cast<const Rect&>(visible), Rect(0, 0, 45, 44));
}

TEST(ViewGeometry, PushingAndPullingNeighbours)
{
    OPtr<UView> column = adoptRef(new UView(URect(0, 0, 100, 300), nullptr));
    UView* top = addChild(*column, Rect(0, 0, 100, 50), 0);
    UView* filler = addChild(*column, Rect(0, 50, 100, 200), UView::kAttachTop | UView::kAttachBottom);
    UView* bottom = addChild(*column, Rect(0, 200, 100, 250), 0);

    auto* inserted = new UView(URect(0, 50, 100, 70), nullptr);
    // The new view is 20 high and keeps a distance of 5, so what follows has to make room for 25.
    // The filler takes this up by moving its top from 50 to 75 with its bottom still at 200, so
    // the view below it need not move.
    EXPECT_TRUE(column->insertSubviewPushing(inserted, 5, UView::kStackBelow));
    EXPECT_EQ(static_cast<const Rect&>(top->getFrame()), Rect(0, 0, 100, 50));
    EXPECT_EQ(static_cast<const Rect&>(filler->getFrame()), Rect(0, 75, 100, 200))
        << "a stretching neighbour only gives up its near edge";
    EXPECT_EQ(static_cast<const Rect&>(bottom->getFrame()), Rect(0, 200, 100, 250));

    EXPECT_TRUE(column->removeSubviewPulling(inserted, 5, UView::kStackBelow));
    EXPECT_EQ(static_cast<const Rect&>(filler->getFrame()), Rect(0, 50, 100, 200));
    // The removed view is the caller's again and has to be released here.
    inserted->release();
}

} // namespace
} // namespace Quillmark::ViewTests
