/*
 * Checks which view a focus move ends on, for three ways of searching: the nearest candidate of a
 * window, a step to a view of the same class inside a scope, and a walk through a parent's
 * subviews. The fixture holds one shown window and one nearest-view navigator. Tests add views at
 * chosen frames, keep plain pointers to them and compare those with the view a move returns.
 * Candidate rectangles are in window coordinates and one unit larger on each side, which matters
 * for the edge cases.
 */
#include "ui/views/input/FocusableSubviews.h"
#include "ui/views/input/IFocusNavigator.h"
#include "ui/views/input/UNavigationCandidateList.h"
#include "ui/views/input/UNearestViewNavigator.h"
#include "ui/views/input/USteppingViewNavigator.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/view/UViewClassFilter.h"

#include <gtest/gtest.h>

namespace Quillmark::ViewTests {
namespace {

// A view that takes the focus, of a class of its own.
class Knob : public UView {
    QM_CLASS(Knob, UView)
public:
    explicit Knob(const URect& frame)
        : UView(frame, nullptr)
    {
        setWantsFocus(true);
    }
};

class Fader : public Knob {
    QM_CLASS(Fader, Knob)
public:
    using Knob::Knob;
};

// A group that answers the focus navigation question, making itself the scope.
class Scope : public UView, public IFocusNavigator {
    QM_CLASS(Scope, UView)
public:
    explicit Scope(const URect& frame)
        : UView(frame, nullptr)
    {
    }
    // Both bases ask for reference counting, so these overrides send both to the one count kept by
    // UView.
    uint32 addRef() override { return UView::addRef(); }
    uint32 release() override { return UView::release(); }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IFocusNavigator>(iid, this, obj))
            return kResultOk;
        return UView::queryInterface(iid, obj);
    }
    // Picks no view itself; the scope serves the stepping tests only as a border.
    UView* getNextFocus(UView*, bool, bool, int32) override { return nullptr; }
};

// Never asks for the focus, so searches must pass over it.
class Plain : public UView {
public:
    explicit Plain(const URect& frame)
        : UView(frame, nullptr)
    {
    }
};

struct NavigationFixture : ::testing::Test {
    // Turns position and size into edges: add(10, 50) gives the frame 10, 50, 20, 60. Without a
    // parent the view goes straight into the window.
    template<class View = Knob>
    View* add(int32 left, int32 top, int32 width = 10, int32 height = 10, UView* parent = nullptr)
    {
        auto* view = new View(URect(left, top, left + width, top + height));
        (parent ? parent : shown.window.get())->addSubview(view);
        return view;
    }

    ShownWindow shown;
    UNearestViewNavigator nearest;
};

TEST_F(NavigationFixture, TabOrderIsLeftEdgeThenTopEdgeAndWraps)
{
    // Added before upper on purpose, so that insertion order cannot pass for sorting. The left
    // edges are 10, 10 and 40; the tops 20 and 50 settle the tie, and right comes last although
    // its top is 0.
    UView* lower = add(10, 50);
    UView* upper = add(10, 20);
    UView* right = add(40, 0);
    // The filter is a temporary that dies at the end of this statement, so the list may use it
    // only while it is being built.
    UNavigationCandidateList sorted(lower, *std::make_unique<UFocusableViewFilter>(), true);
    ASSERT_EQ(sorted.count(), 3);
    EXPECT_EQ(sorted.at(0).view, upper);
    EXPECT_EQ(sorted.at(1).view, lower);
    EXPECT_EQ(sorted.at(2).view, right);
    EXPECT_EQ(sorted.at(0).rect, Rect(9, 19, 21, 31)) << "window coordinates, grown by one";

    EXPECT_EQ(nearest.move(upper, UViewNavigator::kNext, nullptr), lower);
    EXPECT_EQ(nearest.move(right, UViewNavigator::kNext, nullptr), upper);
    EXPECT_EQ(nearest.move(upper, UViewNavigator::kPrevious, nullptr), right);
    EXPECT_EQ(nearest.move(upper, UViewNavigator::kNoMove, nullptr), nullptr);
    EXPECT_EQ(nearest.move(nullptr, UViewNavigator::kNext, nullptr), nullptr);

    // Once disabled, the start view is no candidate. Next then answers null, while a direction
    // answers the start view itself.
    lower->setEnabled(false);
    EXPECT_EQ(nearest.move(lower, UViewNavigator::kNext, nullptr), nullptr) << "no candidate";
    EXPECT_EQ(nearest.move(lower, UViewNavigator::kLeft, nullptr), lower);
}

TEST_F(NavigationFixture, ASingleCandidateIsItsOwnNeighbour)
{
    UView* only = add(10, 10);
    EXPECT_EQ(nearest.next(only), only);
    EXPECT_EQ(nearest.previous(only), only);
}

TEST_F(NavigationFixture, DirectionsPickTheNearestFacingEdge)
{
    // The focused candidate spans 99..121 x 99..121 (grown), centre 110, 110.
    UView* focused = add(100, 100, 20, 20);
    UView* west = add(60, 100, 20, 20);
    UView* farWest = add(0, 100, 20, 20);
    UView* north = add(100, 40, 20, 20);
    UView* east = add(160, 140, 20, 20);
    EXPECT_EQ(nearest.left(focused), west);
    EXPECT_EQ(nearest.up(focused), north);
    // East spans 159..181 x 139..161 when grown. Its left edge and its top edge both lie beyond
    // the centre at 110, so it answers right as well as down.
    EXPECT_EQ(nearest.right(focused), east);
    EXPECT_EQ(nearest.down(focused), east);
    EXPECT_EQ(nearest.left(west), farWest);
    EXPECT_EQ(nearest.left(farWest), nullptr);

    // Only Fader views: the extra filter holds for the call alone.
    UViewClassFilter faders("Fader");
    UView* fader = add<Fader>(60, 60, 20, 20);
    EXPECT_EQ(nearest.move(focused, UViewNavigator::kLeft, &faders), focused) << "the focused knob is no fader";
    // The fader passes the filter but has no other fader to its right, so the answer is null and
    // not the start view.
    EXPECT_EQ(nearest.move(fader, UViewNavigator::kRight, &faders), nullptr);
    EXPECT_EQ(nearest.move(fader, UViewNavigator::kRight, nullptr), north);
}

TEST_F(NavigationFixture, EqualDistancesPickTheFirstCollectedAndTheCentreIsExclusive)
{
    UView* focused = add(100, 100, 20, 20);
    // Grown, both views on the left end at 81, and their centres at y 90 and 130 are each 20 away
    // from 110. Only the order of adding separates them.
    UView* first = add(60, 80, 20, 20);
    add(60, 120, 20, 20);
    EXPECT_EQ(nearest.left(focused), first);

    // A candidate whose right edge, grown by one, lies at the focused centre (110).
    ShownWindow other;
    // A second window keeps the two views on the left out of this search.
    UView* centred = new Knob(URect(100, 100, 120, 120));
    other.window->addSubview(centred);
    other.window->addSubview(new Knob(URect(90, 105, 109, 115)));
    EXPECT_EQ(nearest.left(centred), nullptr) << "a right edge at the centre is not to the left";
}

TEST(NavigationKind, MapsTheFocusQuestion)
{
    // The flag reads differently with tab: on axis 0 a true flag means previous with tab but right
    // without it. An axis such as 3 gives no move.
    struct Case {
        int32 axis;
        bool flag;
        bool tab;
        int32 kind;
    };
    const Case cases[] = {
        { 0, false, true, UViewNavigator::kNext },
        { 0, true, true, UViewNavigator::kPrevious },
        { 0, true, false, UViewNavigator::kRight },
        { 1, false, false, UViewNavigator::kLeft },
        { 2, true, false, UViewNavigator::kDown },
        { 2, false, false, UViewNavigator::kUp },
        { 3, true, false, UViewNavigator::kNoMove },
    };
    for (const Case& c : cases)
        EXPECT_EQ(UViewNavigator::navigationKind(c.axis, c.flag, c.tab), c.kind) << c.axis << c.flag << c.tab;
}

TEST_F(NavigationFixture, SteppingMeetsTheNextViewOfTheSameClassInsideTheScope)
{
    USteppingViewNavigator stepping;
    Scope* scope = add<Scope>(0, 0, 300, 60);
    UView* focused = add<Fader>(10, 10, 20, 20, scope);
    UView* knob = add<Knob>(60, 10, 20, 20, scope);
    UView* fader = add<Fader>(110, 10, 20, 20, scope);
    UView* outside = add<Fader>(200, 200, 20, 20);
    // Class matching goes one way: a fader passes over a knob, but a knob accepts a fader, which
    // derives from it.
    EXPECT_EQ(stepping.right(focused), fader) << "the knob is of another class";
    EXPECT_EQ(stepping.left(fader), focused);
    // A step that finds nothing returns its start view, unlike next below, which gives null.
    EXPECT_EQ(stepping.down(focused), focused) << "the scope ends before the fader below";
    EXPECT_EQ(stepping.next(focused), nullptr);
    EXPECT_EQ(stepping.left(knob), focused) << "a fader is a knob";
    EXPECT_EQ(stepping.up(outside), outside) << "nothing above inside the window";
    // Shares the column 200..220 with outside, which the faders in the scope do not.
    UView* above = add<Fader>(200, 120, 20, 20);
    EXPECT_EQ(stepping.up(outside), above);
}

TEST_F(NavigationFixture, FocusableSubviewsAndSiblings)
{
    UView* group = add<Plain>(0, 0, 100, 100);
    UView* first = add(0, 0, 10, 10, group);
    // Takes no focus, yet works as the starting point of a sibling search. Such a search does not
    // wrap at the last view.
    UView* middle = add<Plain>(20, 0, 10, 10, group);
    UView* last = add(40, 0, 10, 10, group);
    EXPECT_EQ(firstFocusableSubview(group), first);
    EXPECT_EQ(lastFocusableSubview(group), last);
    EXPECT_EQ(nextFocusableSibling(first), last);
    EXPECT_EQ(previousFocusableSibling(middle), first);
    EXPECT_EQ(nextFocusableSibling(last), nullptr);
    EXPECT_EQ(firstFocusableSubview(nullptr), nullptr);
}

} // namespace
} // namespace Quillmark::ViewTests
