/*
 * Checks two services of a view tree: saving and restoring the state of its views, and finding
 * views by point, class or filter. The state tests store a tree into an attribute list, change the
 * tree or its values, restore, and look at what came back. The search tests build small
 * overlapping or nested trees and compare results and their order. A marker attribute set on
 * chosen views lets a filter accept those and refuse the others.
 */
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/view/UView.h"
#include "ui/views/view/UViewClassFilter.h"
#include "ui/views/view/UViewHasAttributeFilter.h"

#include "base/objects/attributes/FAttributes.h"
#include "base/objects/containers/CmLinkedList.h"

#include <gtest/gtest.h>

namespace Quillmark::ViewTests {
namespace {

// A view whose state is one integer.
class StatefulView : public UView {
    QM_CLASS(StatefulView, UView)
public:
    using UView::UView;
    bool storeAttributes(FAttributes& attributes) override
    {
        return attributes.setInt64("state", state);
    }
    bool restoreAttributes(FAttributes& attributes) override
    {
        // Counted before the value is read, so a restore call shows up even if the attribute is
        // missing.
        ++restores;
        return attributes.getInt32("state", state);
    }
    int32 state = 0;
    int32 restores = 0;
};

struct StateTree {
    StateTree()
        : root(adoptRef(new UView(URect(0, 0, 100, 100), nullptr)))
    {
        auto* panel = new UView(URect(0, 0, 100, 100), nullptr);
        // The panel follows root's edges, so resizing root also moves deep, which is attached to
        // the panel's right edge. Widening root from 100 to 150 takes deep's left from 0 to 50.
        panel->setAttach(UView::kAttachMask);
        // The panel goes in before top, so a depth-first walk would meet deep first. That makes
        // the stored order tell the two kinds of walk apart.
        root->addSubview(panel);
        deep = new StatefulView(URect(0, 0, 10, 10), nullptr);
        deep->setFlags(UView::kSavesState, true);
        deep->setAttach(UView::kAttachRight);
        panel->addSubview(deep);
        top = new StatefulView(URect(50, 0, 60, 10), nullptr);
        top->setFlags(UView::kSavesState, true);
        root->addSubview(top);
    }
    OPtr<UView> root;
    StatefulView* deep;
    StatefulView* top;
};

TEST(ViewState, StoresTheSavedViewsBreadthFirst)
{
    StateTree tree;
    tree.deep->state = 7;
    tree.top->state = 3;
    OPtr<FAttributes> stored = adoptRef(new FAttributes);
    ASSERT_TRUE(tree.root->storeViewState(*stored));
    // One entry each for top and deep. The panel lacks kSavesState and gets none.
    ASSERT_EQ(stored->getListCount("SubViews"), 2);
    OPtr<FAttributes> first = adoptRef(stored->getSubList("SubViews"));
    EXPECT_EQ(first->getInt64Value("state"), 3) << "the upper level first";
    // Depth counts levels below the view that stores: top is a direct subview, at 1, and deep sits
    // inside the panel, at 2.
    EXPECT_EQ(first->getInt64Value("View Depth"), 1);
    // The same name again gives the next entry. The restore below still finds both, so reading
    // does not use them up.
    OPtr<FAttributes> second = adoptRef(stored->getSubList("SubViews"));
    EXPECT_EQ(second->getInt64Value("View Depth"), 2);

    // Cleared so that the values checked below can come from nowhere but the restore.
    tree.deep->state = 0;
    tree.top->state = 0;
    EXPECT_TRUE(tree.root->restoreViewState(*stored));
    EXPECT_EQ(tree.deep->state, 7);
    EXPECT_EQ(tree.top->state, 3);
}

TEST(ViewState, WithoutSavedViewsOnlyTheGeometryIsStored)
{
    OPtr<UView> root = adoptRef(new UView(URect(0, 0, 100, 100), nullptr));
    root->addSubview(new UView(URect(0, 0, 10, 10), nullptr));
    OPtr<FAttributes> stored = adoptRef(new FAttributes);
    root->storeViewState(*stored);
    // No view has kSavesState, so there is no SubViews list beside the two geometry attributes.
    EXPECT_EQ(stored->countAttributes(), 2);
    EXPECT_TRUE(stored->hasAttribute("ClientSize"));
    EXPECT_TRUE(stored->hasAttribute("FrameRect"));

    OPtr<FAttributes> empty = adoptRef(new FAttributes);
    EXPECT_FALSE(root->restoreViewState(*empty));
}

TEST(ViewState, ADifferentClientSizeRestoresAtTheStoredSizeAndLaysOutBack)
{
    StateTree tree;
    tree.deep->state = 5;
    OPtr<FAttributes> stored = adoptRef(new FAttributes);
    tree.root->storeViewState(*stored);
    tree.deep->state = 0;

    // The state was stored at a width of 100, and root is now 150 wide. After the restore root
    // must be 150 wide again, with deep back at 50 and its state set.
    tree.root->setSize(URect(0, 0, 150, 100), false);
    ASSERT_EQ(tree.deep->getFrame().left, 50);
    EXPECT_TRUE(tree.root->restoreViewState(*stored));
    EXPECT_EQ(static_cast<const Rect&>(tree.root->getFrame()), Rect(0, 0, 150, 100));
    EXPECT_EQ(tree.deep->getFrame().left, 50);
    EXPECT_EQ(tree.deep->state, 5);
}

TEST(ViewState, AMismatchedListIsIgnoredAndADepthMismatchStops)
{
    StateTree tree;
    OPtr<FAttributes> stored = adoptRef(new FAttributes);
    tree.root->storeViewState(*stored);

    // Two entries are stored but one view still saves its state. The counts differ, so no view is
    // restored, yet the call answers true.
    tree.top->setFlags(UView::kSavesState, false);
    EXPECT_TRUE(tree.root->restoreViewState(*stored));
    EXPECT_EQ(tree.deep->restores + tree.top->restores, 0);

    tree.top->setFlags(UView::kSavesState, true);
    OPtr<FAttributes> moved = adoptRef(new FAttributes);
    tree.root->storeViewState(*moved);
    UView* panel = tree.root->getFirstSubview();
    // The view is added again without taking a reference, so this relies on removeSubview leaving
    // it alive.
    tree.root->removeSubview(tree.top);
    panel->addSubview(tree.top);
    // Both views now sit at depth 2 and the count still matches. The first entry was stored for
    // depth 1, so the restore stops before it calls any view.
    tree.root->restoreViewState(*moved);
    EXPECT_EQ(tree.deep->restores + tree.top->restores, 0)
        << "the first entry's depth no longer matches";
}

TEST(ViewSearch, FindViewAtAnswersTheDeepestTopmostView)
{
    ShownWindow shown;
    auto* lower = new UView(URect(0, 0, 100, 100), nullptr);
    auto* upper = new UView(URect(50, 50, 150, 150), nullptr);
    auto* leaf = new UView(URect(10, 10, 20, 20), nullptr);
    upper->addSubview(leaf);
    shown.window->addSubview(lower);
    shown.window->addSubview(upper);

    // The leaf covers 60,60 to 70,70 in the window, since upper starts at 50,50. The point 55,55
    // is in upper but outside the leaf, and with false the search stays at the direct subviews.
    EXPECT_EQ(shown.window->findViewAt(UPoint(65, 65), true, nullptr), leaf);
    EXPECT_EQ(shown.window->findViewAt(UPoint(55, 55), true, nullptr), upper);
    EXPECT_EQ(shown.window->findViewAt(UPoint(65, 65), false, nullptr), upper);
    EXPECT_EQ(shown.window->findViewAt(UPoint(10, 10), true, nullptr), lower);
    // No subview covers this point, so the window answers itself.
    EXPECT_EQ(shown.window->findViewAt(UPoint(300, 250), true, nullptr), shown.window.get());

    // Hiding upper takes its leaf out of the search too, and lower, which also covers 65,65, is
    // found.
    upper->hide();
    EXPECT_EQ(shown.window->findViewAt(UPoint(65, 65), true, nullptr), lower);

    leaf->setInt("mark", 1);
    upper->show();
    UViewHasAttributeFilter marked("mark");
    EXPECT_EQ(shown.window->findViewAt(UPoint(65, 65), true, &marked), leaf);
    // With a filter there is no fallback: upper, lower and the window are all unmarked, so the
    // answer is null.
    EXPECT_EQ(shown.window->findViewAt(UPoint(55, 55), true, &marked), nullptr);
}

TEST(ViewSearch, CollectViewsAtSearchesBelowARefusedView)
{
    ShownWindow shown;
    auto* panel = new UView(URect(0, 0, 100, 100), nullptr);
    auto* first = new UView(URect(0, 0, 50, 50), nullptr);
    auto* second = new UView(URect(10, 10, 60, 60), nullptr);
    first->setInt("mark", 1);
    second->setInt("mark", 1);
    panel->addSubview(first);
    panel->addSubview(second);
    shown.window->addSubview(panel);

    CmLinkedList all;
    EXPECT_TRUE(shown.window->collectViewsAt(UPoint(20, 20), all, true, nullptr));
    ASSERT_EQ(all.count(), 4);
    // Parents come before their subviews and lower siblings before upper ones: window, panel,
    // first, second.
    EXPECT_EQ(all.at(0), shown.window.get());
    EXPECT_EQ(all.at(3), second);

    UViewHasAttributeFilter marked("mark");
    CmLinkedList found;
    EXPECT_TRUE(shown.window->collectViewsAt(UPoint(20, 20), found, true, &marked));
    // The window and the panel are refused, but their subviews are still searched.
    ASSERT_EQ(found.count(), 2);
    EXPECT_EQ(found.at(0), first);
    EXPECT_EQ(found.at(1), second);
}

TEST(ViewSearch, FindParentAndSubviews)
{
    OPtr<UView> root = adoptRef(new UView);
    root->setInt("mark", 1);
    auto* middle = new UView;
    middle->setInt("mark", 1);
    auto* leaf = new UView;
    auto* sibling = new UView;
    sibling->setInt("mark", 1);
    root->addSubview(middle);
    middle->addSubview(leaf);
    root->addSubview(sibling);

    UViewHasAttributeFilter marked("mark");
    // Both ancestors are marked. With false the nearest one answers, with true the outermost.
    EXPECT_EQ(leaf->findParent(marked, false), middle);
    EXPECT_EQ(leaf->findParent(marked, true), root.get());
    EXPECT_EQ(leaf->findParentIsA("UView"), middle);
    EXPECT_EQ(leaf->findParentIsA("CmObject"), nullptr) << "isA takes no bases";
    EXPECT_EQ(leaf->findScrollView(5), nullptr);

    EXPECT_EQ(root->findSubview(marked, false), middle);
    CmLinkedList list;
    EXPECT_TRUE(root->findSubviews(marked, list, true));
    // The marked root is not counted: the search covers the views below it, here middle and
    // sibling.
    EXPECT_EQ(list.count(), 2);
    CmLinkedList views;
    EXPECT_TRUE(root->findSubviewsOfClass("UView", views, true));
    EXPECT_EQ(views.count(), 3);

    leaf->setInt("mark", 1);
    CmLinkedList innermost;
    // With the leaf marked, middle has a match inside it and drops out. The sibling has none below
    // it and stays.
    EXPECT_TRUE(root->collectInnermostViews(marked, innermost));
    ASSERT_EQ(innermost.count(), 2);
    EXPECT_EQ(innermost.at(0), leaf);
    EXPECT_EQ(innermost.at(1), sibling);
}

TEST(ViewSearch, ViewFiltersRefuseOtherObjects)
{
    class CountingFilter : public UViewFilter {
    public:
        bool testView(UView*) override
        {
            ++calls;
            return true;
        }
        int32 calls = 0;
    };
    CountingFilter filter;
    OPtr<FAttributes> notAView = adoptRef(new FAttributes);
    EXPECT_FALSE(filter.matches(notAView));
    EXPECT_FALSE(filter.matches(nullptr));
    // matches turns away null and objects that are not views before testView runs, so a filter's
    // testView need not check for them.
    EXPECT_EQ(filter.calls, 0);
    UView view;
    EXPECT_TRUE(filter.matches(&view));

    UViewHasAttributeFilter named("x");
    EXPECT_FALSE(named.matches(&view)) << "a view without attributes";
    view.setInt("x", 1);
    EXPECT_TRUE(named.matches(&view));
}

TEST(ViewSearch, TipexIdCountsAsATooltip)
{
    UView view;
    EXPECT_FALSE(view.hasTooltip());
    // The id alone is enough, with no tooltip text set. Passing null below clears it again.
    view.setTipexId("help.key");
    EXPECT_TRUE(view.hasTooltip());
    EXPECT_STREQ(view.getTipexId(), "help.key");
    view.setTipexId(nullptr);
    EXPECT_EQ(view.getTipexId(), nullptr);
}

} // namespace
} // namespace Quillmark::ViewTests
