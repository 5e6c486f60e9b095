#include "ui/views/layout/UAlignView.h"

#include <gtest/gtest.h>

namespace Quillmark {
namespace {

// An align view of the size with one child of the child's frame.
struct Aligned {
    Aligned(uint32 style, const Rect& viewFrame, const Rect& childFrame)
        : view(adoptRef(new UAlignView(URect(viewFrame), style, nullptr)))
        , child(new UView(URect(childFrame), nullptr))
    {
        view->addSubview(child);
    }
    OPtr<UAlignView> view;
    UView* child;
};

TEST(AlignView, PlacesTheFirstChildByItsStyle)
{
    struct Case {
        uint32 style;
        Rect viewFrame;
        Rect childFrame;
        Rect expected;
    };
    const Case cases[] = {
        { UAlignView::kHCenter, Rect(0, 0, 101, 50), Rect(3, 4, 33, 14), Rect(35, 4, 65, 14) },
        { UAlignView::kVCenter, Rect(0, 0, 101, 51), Rect(3, 4, 33, 14), Rect(3, 20, 33, 30) },
        { UAlignView::kRight | UAlignView::kBottom, Rect(0, 0, 100, 50), Rect(3, 4, 33, 14), Rect(70, 40, 100, 50) },
        { UAlignView::kHCenterLimitLeft, Rect(0, 0, 100, 50), Rect(3, 4, 33, 14), Rect(35, 4, 65, 14) },
        { UAlignView::kHCenterLimitLeft, Rect(0, 0, 100, 50), Rect(3, 4, 133, 14), Rect(0, 4, 130, 14) },
        { UAlignView::kHCenterLimitRight, Rect(0, 0, 100, 50), Rect(3, 4, 133, 14), Rect(-30, 4, 100, 14) },
        { UAlignView::kVCenterLimitTop, Rect(0, 0, 100, 50), Rect(3, 4, 13, 64), Rect(3, 0, 13, 60) },
        { UAlignView::kVCenterLimitBottom, Rect(0, 0, 100, 50), Rect(3, 4, 13, 64), Rect(3, -10, 13, 50) },
        { UAlignView::kHCenter | UAlignView::kRight, Rect(0, 0, 100, 50), Rect(0, 0, 20, 10), Rect(40, 0, 60, 10) },
        { 0, Rect(0, 0, 100, 50), Rect(7, 8, 27, 18), Rect(7, 8, 27, 18) },
        { UAlignView::kHCenter, Rect(0, 0, 11, 50), Rect(0, 0, 20, 10), Rect(-4, 0, 16, 10) },
    };
    for (const Case& c : cases) {
        Aligned aligned(c.style, c.viewFrame, c.childFrame);
        EXPECT_EQ(Rect(aligned.child->getFrame()), c.expected) << "style " << c.style;
    }
}

TEST(AlignView, AlignsAgainOnEveryChange)
{
    Aligned aligned(UAlignView::kHCenter | UAlignView::kVCenter, Rect(0, 0, 100, 50), Rect(0, 0, 20, 10));
    aligned.view->resizeSubview(aligned.child, URect(0, 0, 40, 20), true);
    EXPECT_EQ(Rect(aligned.child->getFrame()), Rect(30, 15, 70, 35));
    aligned.view->setSize(URect(0, 0, 200, 50), false);
    EXPECT_EQ(Rect(aligned.child->getFrame()), Rect(80, 15, 120, 35));
}

TEST(AlignView, HidesAClippedChildAndGrowsToIt)
{
    Aligned clipped(UAlignView::kHideClipped, Rect(0, 0, 100, 50), Rect(81, 0, 101, 10));
    EXPECT_FALSE(clipped.child->isVisible()) << "one pixel over the edge";
    clipped.view->resizeSubview(clipped.child, URect(80, 0, 100, 10), true);
    EXPECT_TRUE(clipped.child->isVisible());

    Aligned grown(UAlignView::kResizeToChild | UAlignView::kHCenter, Rect(10, 10, 60, 30), Rect(0, 0, 80, 10));
    EXPECT_EQ(Rect(grown.view->getFrame()), Rect(10, 10, 90, 30)) << "width grows, height stays";
    EXPECT_EQ(grown.child->getFrame().left, 0);
    Aligned kept(UAlignView::kResizeToChild, Rect(10, 10, 60, 30), Rect(0, 0, 5, 5));
    EXPECT_EQ(Rect(kept.view->getFrame()), Rect(10, 10, 60, 30)) << "never shrinks";
}

TEST(AlignView, AdjustModesFillTheRoomBesideTheFirst)
{
    Aligned beside(UAlignView::kHAdjust, Rect(0, 0, 100, 50), Rect(0, 0, 30, 10));
    auto* second = new UView(URect(0, 0, 1, 1), nullptr);
    beside.view->addSubview(second);
    EXPECT_EQ(Rect(second->getFrame()), Rect(30, 0, 100, 50));
    EXPECT_EQ(Rect(beside.child->getFrame()), Rect(0, 0, 30, 10)) << "the first stays";

    Aligned below(UAlignView::kVAdjust, Rect(0, 0, 100, 50), Rect(0, 0, 30, 10));
    auto* filler = new UView(URect(0, 0, 1, 1), nullptr);
    below.view->addSubview(filler);
    EXPECT_EQ(Rect(filler->getFrame()), Rect(0, 10, 100, 50));

    auto* third = new UView(URect(5, 5, 6, 6), nullptr);
    below.view->addSubview(third);
    below.view->resizeSubview(below.child, URect(0, 0, 30, 20), true);
    EXPECT_EQ(Rect(filler->getFrame()), Rect(0, 10, 100, 50)) << "three subviews: nothing";
    EXPECT_EQ(Rect(third->getFrame()), Rect(5, 5, 6, 6));
}

TEST(AlignView, KeepsItsSizeOnceAttachedOrSized)
{
    Aligned aligned(0, Rect(0, 0, 100, 50), Rect(0, 0, 20, 10));
    EXPECT_TRUE(aligned.view->autoSize(0, 0));
    EXPECT_EQ(Rect(aligned.view->getFrame()), Rect(0, 0, 100, 50));
    Aligned empty(0, Rect(5, 5, 5, 5), Rect(0, 0, 20, 10));
    empty.view->autoSize(0, 0);
    EXPECT_EQ(Rect(empty.view->getFrame()), Rect(5, 5, 25, 15)) << "a detached empty view sizes to its child";
    EXPECT_TRUE(aligned.view->hasFlags(UView::kNoGrow));
}

TEST(AlignView, GroupsAreKeyedByTheirNamesHash)
{
    OPtr<UAlignView> view = adoptRef(new UAlignView(URect(0, 0, 10, 10), 0, "ab"));
    EXPECT_EQ(view->getGroupKey(), uint32('a' * 64 + 'b'));
    EXPECT_TRUE(view->isGroup("ab"));
    EXPECT_FALSE(view->isGroup("ba"));
    view->setGroup(nullptr);
    EXPECT_EQ(view->getGroupKey(), 0u);
    OPtr<UAlignView> copy = adoptRef(static_cast<UAlignView*>(view->clone()));
    EXPECT_EQ(copy->getGroupKey(), 0u);
}

} // namespace
} // namespace Quillmark
