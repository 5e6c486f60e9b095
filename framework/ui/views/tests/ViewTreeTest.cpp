/*
 * Checks how views form a tree: who holds which reference, when a view counts as attached, shown
 * or enabled, and what a change invalidates. addSubview takes over a reference of the caller, so a
 * test that keeps its own OPtr calls addRef first, while a view made with a bare new is simply
 * handed over. Tests about invalidation clear the recorded rectangles after the set-up, so that
 * only the steps under test are counted.
 */
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/view/UView.h"

#include <gtest/gtest.h>

namespace Quillmark::ViewTests {
namespace {

// The new view starts with one reference, which adoptRef takes over without adding another; the
// counts expected below rest on this.
OPtr<UView> makeView(int32 left, int32 top, int32 right, int32 bottom)
{
    return adoptRef(new UView(URect(left, top, right, bottom), nullptr));
}

TEST(ViewTree, ParentOwnsOneReferenceAndReleasesEachSubviewOnce)
{
    OPtr<UView> parent = makeView(0, 0, 100, 100);
    OPtr<UView> a = makeView(0, 0, 10, 10);
    OPtr<UView> b = makeView(10, 0, 20, 10);
    OPtr<UView> c = makeView(20, 0, 30, 10);
    for (UView* view : { a.get(), b.get(), c.get() }) {
        // This extra reference is for the parent. addSubview adds none itself, so the count is 2:
        // the OPtr's and the parent's.
        view->addRef();
        ASSERT_TRUE(parent->addSubview(view));
        EXPECT_EQ(view->getParent(), parent.get());
        EXPECT_EQ(refCount(view), 2U);
    }

    // Removal clears the parent link but leaves the count at 2, so the caller now owns the
    // parent's former reference and has to release it.
    ASSERT_TRUE(parent->removeSubview(b));
    EXPECT_EQ(refCount(b), 2U) << "a removed subview goes back to the caller unreleased";
    EXPECT_EQ(b->getParent(), nullptr);
    b->release();

    // Unlike removeSubview, removeAll releases the subviews itself: a and c fall from 2 to 1, the
    // reference of their OPtr.
    parent->removeAll();
    EXPECT_EQ(parent->getSubviewCount(), 0);
    EXPECT_EQ(refCount(a), 1U);
    EXPECT_EQ(refCount(c), 1U);
    EXPECT_EQ(a->getParent(), nullptr);
}

TEST(ViewTree, DestroyingTheParentReleasesTheSubviews)
{
    OPtr<UView> child = makeView(0, 0, 10, 10);
    {
        // The parent dies with this inner scope while the child's OPtr lives on, so the child can
        // still be examined afterwards.
        OPtr<UView> parent = makeView(0, 0, 100, 100);
        child->addRef();
        parent->addSubview(child);
    }
    EXPECT_EQ(refCount(child), 1U);
    EXPECT_EQ(child->getParent(), nullptr);
}

TEST(ViewTree, RemovingAViewThatIsNoSubviewIsRefusedAndChangesNothing)
{
    ShownWindow shown;
    OPtr<UView> panel = makeView(0, 0, 100, 100);
    OPtr<UView> stranger = makeView(5, 5, 15, 15);
    panel->addRef();
    shown.window->addSubview(panel);
    OPtr<UView> other = makeView(0, 0, 50, 50);
    other->addRef();
    shown.window->addSubview(other);
    // The stranger is attached under a sibling of the panel. A removal that checked only for some
    // parent, and not for itself as the parent, would wrongly succeed here.
    stranger->addRef();
    other->addSubview(stranger);
    shown.platform->invalidated.clear();

    EXPECT_FALSE(panel->removeSubview(stranger));
    EXPECT_FALSE(panel->removeSubview(nullptr));
    EXPECT_EQ(stranger->getParent(), other.get());
    EXPECT_TRUE(stranger->isAttached());
    EXPECT_EQ(refCount(stranger), 2U);
    EXPECT_TRUE(shown.platform->invalidated.empty());
}

TEST(ViewTree, OnlyAttachedParentsAttachAndInvalidate)
{
    ShownWindow shown;
    ASSERT_TRUE(shown.window->isAttached());
    shown.platform->invalidated.clear();

    OPtr<UView> detached = makeView(0, 0, 100, 100);
    OPtr<UView> child = makeView(10, 20, 30, 40);
    child->addRef();
    detached->addSubview(child);
    EXPECT_FALSE(child->isAttached());

    OPtr<UView> panel = makeView(5, 5, 200, 200);
    panel->addRef();
    shown.window->addSubview(panel);
    EXPECT_TRUE(panel->isAttached());
    ASSERT_EQ(shown.platform->invalidated.size(), 1U);
    EXPECT_EQ(shown.platform->invalidated[0], Rect(5, 5, 200, 200));

    detached->addRef();
    panel->addSubview(detached);
    EXPECT_TRUE(child->isAttached()) << "attaching runs down the shown subtree";
    // The rectangle is in window coordinates: 0, 0, 100, 100 moved by the panel's corner 5, 5. The
    // child is attached along with its parent but adds no rectangle of its own.
    ASSERT_EQ(shown.platform->invalidated.size(), 2U);
    EXPECT_EQ(shown.platform->invalidated[1], Rect(5, 5, 105, 105));

    shown.platform->invalidated.clear();
    ASSERT_TRUE(panel->removeSubview(detached));
    EXPECT_FALSE(detached->isAttached());
    EXPECT_FALSE(child->isAttached());
    EXPECT_EQ(shown.platform->invalidated.size(), 1U);
    detached->release();
}

TEST(ViewTree, ShowAndHideAttachOnlyUnderAttachedParents)
{
    ShownWindow shown;
    OPtr<UView> panel = makeView(0, 0, 100, 100);
    panel->addRef();
    shown.window->addSubview(panel);
    OPtr<UView> child = makeView(0, 0, 10, 10);
    child->addRef();
    panel->addSubview(child);
    ASSERT_TRUE(child->isAttached());

    child->hide();
    EXPECT_FALSE(child->isAttached());
    EXPECT_FALSE(child->isVisible());
    child->show();
    EXPECT_TRUE(child->isAttached());

    // Without a parent there is nothing to attach to, so show only brings the visible flag back.
    OPtr<UView> loose = makeView(0, 0, 10, 10);
    loose->hide();
    loose->show();
    EXPECT_TRUE(loose->isVisible());
    EXPECT_FALSE(loose->isAttached());
}

TEST(ViewTree, EnabledAndShownAskTheParents)
{
    OPtr<UView> root = makeView(0, 0, 100, 100);
    OPtr<UView> child = makeView(0, 0, 10, 10);
    child->addRef();
    root->addSubview(child);

    EXPECT_FALSE(child->isShown()) << "a root that is no window is never shown";
    EXPECT_TRUE(child->isEnabled());
    // isEnabled answers for the chain of parents, while the child's own kDisabled flag stays
    // clear.
    root->setEnabled(false);
    EXPECT_FALSE(child->isEnabled());
    EXPECT_FALSE(child->hasFlags(UView::kDisabled));

    ShownWindow shown;
    root->addRef();
    shown.window->addSubview(root);
    EXPECT_TRUE(child->isShown());
    // Hiding the root makes isShown false for the child, whose own visible flag stays set.
    root->hide();
    EXPECT_FALSE(child->isShown());
    EXPECT_TRUE(child->isVisible());
}

TEST(ViewTree, SetEnabledInvalidatesOnlyOnAChange)
{
    ShownWindow shown;
    OPtr<UView> view = makeView(1, 2, 3, 4);
    view->addRef();
    shown.window->addSubview(view);
    shown.platform->invalidated.clear();

    view->setEnabled(false);
    view->setEnabled(false);
    EXPECT_EQ(shown.platform->invalidated.size(), 1U);
}

TEST(ViewTree, StackingOrder)
{
    OPtr<UView> parent = makeView(0, 0, 100, 100);
    UView* views[3];
    // The parent gets the only reference to these views, so the test releases none of them, and
    // the raw pointers hold as long as the parent does.
    for (UView*& view : views) {
        view = new UView(URect(0, 0, 10, 10), nullptr);
        parent->addSubview(view);
    }
    // Index 0 is the back, the last index the front. views[2] is in front already, so this call
    // changes nothing. Moving views[0] to the front turns 0, 1, 2 into 1, 2, 0, which leaves
    // views[1] at the back before sendToBack is even called.
    parent->bringToFront(views[2]);
    EXPECT_EQ(parent->indexOfSubview(views[2]), 2);
    EXPECT_EQ(parent->getLastSubview(), views[2]);
    parent->bringToFront(views[0]);
    parent->sendToBack(views[1]);
    EXPECT_EQ(parent->getSubviewAt(0), views[1]);
    EXPECT_EQ(parent->getSubviewAt(1), views[2]);
    EXPECT_EQ(parent->getSubviewAt(2), views[0]);
    EXPECT_EQ(parent->getSubviewAt(3), nullptr);
    EXPECT_EQ(parent->indexOfSubview(nullptr), -1);
    EXPECT_TRUE(parent->contains(views[0]));
}

TEST(ViewTree, InsertSubviewPlacesAtTheIndex)
{
    OPtr<UView> parent = makeView(0, 0, 100, 100);
    UView* first = new UView;
    UView* second = new UView;
    parent->addSubview(second);
    EXPECT_TRUE(parent->insertSubview(0, first));
    EXPECT_EQ(parent->getFirstSubview(), first);
    EXPECT_FALSE(parent->addSubview(nullptr));
}

TEST(ViewTree, ContainsAndDepthWalkTheTree)
{
    OPtr<UView> root = makeView(0, 0, 100, 100);
    UView* middle = new UView;
    UView* leaf = new UView;
    root->addSubview(middle);
    middle->addSubview(leaf);
    EXPECT_TRUE(root->contains(leaf));
    EXPECT_FALSE(middle->contains(root));
    EXPECT_TRUE(leaf->isDescendantOf(root));
    // Depth counts the parents above a view: middle and root make 2 for the leaf.
    EXPECT_EQ(leaf->getDepth(), 2);
    EXPECT_EQ(root->getDepth(), 0);
}

TEST(ViewTree, CopyTakesValuesAndNoSubviews)
{
    OPtr<UView> source = makeView(1, 2, 30, 40);
    source->setName(u"name");
    source->setTooltip(u"tip");
    source->setAttach(UView::kAttachRight);
    source->setInt("kept", 7);
    source->setInt("dropped", 8, kAttributeNotCopied);
    source->addSubview(new UView);

    OPtr<UView> copy = adoptRef(static_cast<UView*>(source->clone()));
    EXPECT_EQ(copy->getSubviewCount(), 0);
    EXPECT_EQ(copy->getName().compare(ConstString(u"name")), 0);
    String tip;
    EXPECT_EQ(copy->getTooltip(tip).compare(ConstString(u"tip")), 0);
    EXPECT_EQ(copy->getFlags(), source->getFlags());
    EXPECT_EQ(static_cast<const Rect&>(copy->getFrame()), Rect(1, 2, 30, 40));
    int64 value = 0;
    EXPECT_TRUE(copy->getInt("kept", value));
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(copy->getInt("dropped", value));
    // The two views must not share one attribute entry, or a change through one would show in the
    // other.
    EXPECT_NE(copy->find("kept"), source->find("kept"));
}

TEST(ViewTree, SingleFlagAccessors)
{
    UView view;
    // Only bit 0x1 is carried over, into kSkipFocusNavigation; 0x2 neither sets that flag nor can
    // be read back.
    view.setNavigationFlags(0x2, true);
    EXPECT_FALSE(view.hasFlags(UView::kSkipFocusNavigation));
    view.setNavigationFlags(0x1, true);
    EXPECT_TRUE(view.hasNavigationFlags(0x1));
    EXPECT_FALSE(view.hasNavigationFlags(0x2));
    view.setAttach(UView::kAttachLeft | UView::kAttachTop);
    // setAttach replaces the attach bits as a group, so left and top are gone afterwards, while
    // flags outside the group must survive.
    view.setAttach(UView::kAttachRight);
    EXPECT_EQ(view.getAttach(), uint32(UView::kAttachRight));
    EXPECT_TRUE(view.hasFlags(UView::kVisible | UView::kSkipFocusNavigation));
}

} // namespace
} // namespace Quillmark::ViewTests
