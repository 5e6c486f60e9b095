/*
 * Exercises child windows against an offscreen platform window: when they gain and lose their
 * native window, and how a wrapper moves an ordinary view into one and back. The tests build shown
 * windows, attach a child by handle or through the view tree, or wrap a subview, and then read
 * frames, parents and attach bits through the public calls. The application fixture comes first,
 * since the desktop that lists the windows belongs to its controller. Frames are given as left,
 * top, right, bottom, relative to the parent.
 */
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/native/UChildWindow.h"
#include "ui/application/native/UWrapPlaceholderView.h"
#include "ui/application/native/UWrapViewIntoChildWindow.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/window/IPlatformWindow.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

// A shown document window with its offscreen platform window, holding a container view.
struct ShownWindow {
    explicit ShownWindow(const URect& frame = URect(100, 100, 500, 400))
        : window(adoptRef(new ViewTests::TestWindow(UWindow::kDocument, frame)))
        , container(new UView(URect(10, 10, 210, 110), u"container"))
    {
        // The window takes over the container's reference, so the raw pointer kept in this struct
        // is good only while the window holds the view.
        window->addSubview(container);
        window->show();
    }
    ~ShownWindow() { window->closeNow(); }

    OPtr<ViewTests::TestWindow> window;
    UView* container;
};

struct ChildWindows : ::testing::Test {
    ApplicationFixture application;
    // Initialised from the fixture above, so it has to stay declared after it.
    UDesktop& desktop = *application.controller.getDesktop();
};

} // namespace

TEST_F(ChildWindows, AChildWindowLivesInTheNativeWindowOfItsParentOfTheMoment)
{
    OPtr<UChildWindow> child = adoptRef(new UChildWindow);
    EXPECT_FALSE(child->isVisible());
    EXPECT_EQ(child->getRequestedSize(), UPoint(800, 600));
    EXPECT_FALSE(child->show()) << "without a parent no native window is made";
    EXPECT_EQ(child->getPlatformWindow(), nullptr);
    EXPECT_FALSE(desktop.containsWindow(child));

    ShownWindow first;
    ShownWindow second;
    ASSERT_NE(first.window->getSystemWindow(), nullptr);
    // A container takes over one reference to the view it is given. This extra one pays for that,
    // so the OPtr keeps its own; after the first removal the returned reference pays for the
    // second addSubview.
    child->addRef();
    first.container->addSubview(child);
    EXPECT_EQ(child->getParentHandle(), first.window->getSystemWindow());
    EXPECT_NE(child->getPlatformWindow(), nullptr);
    EXPECT_TRUE(desktop.containsWindow(child));
    EXPECT_FALSE(child->keepOnScreen());
    EXPECT_EQ(child->getWindowType(), UWindow::kChild);

    ASSERT_TRUE(first.container->removeSubview(child));
    EXPECT_EQ(child->getParentHandle(), nullptr) << "removal forgets the parent";
    EXPECT_EQ(child->getPlatformWindow(), nullptr);
    EXPECT_FALSE(desktop.containsWindow(child));

    second.container->addSubview(child);
    EXPECT_EQ(child->getParentHandle(), second.window->getSystemWindow());
    EXPECT_NE(child->getPlatformWindow(), nullptr);
    EXPECT_TRUE(child->show());
    // The two document windows and the child make 3. Entering the tree had already listed the
    // child, so the show() above must not add it again.
    EXPECT_EQ(desktop.countWindows(), 3) << "listed once";
    // Hiding differs from removeSubview: both drop the native window, but after a hide the child
    // still knows which parent to return to.
    child->hide();
    EXPECT_EQ(child->getPlatformWindow(), nullptr) << "hidden in a tree, it leaves it";
    EXPECT_TRUE(child->show());
    EXPECT_EQ(child->getParentHandle(), second.window->getSystemWindow()) << "and comes back to the same parent";
    EXPECT_NE(child->getPlatformWindow(), nullptr);
    ASSERT_TRUE(second.container->removeSubview(child));
    child->release(); // the reference removeSubview handed back
}

TEST_F(ChildWindows, TheRequestedSizeResizesFromTheTopLeftCorner)
{
    ShownWindow parent;
    OPtr<UChildWindow> child = adoptRef(new UChildWindow(parent.window->getSystemWindow(), URect(5, 6, 105, 56), 0, u"child"));
    EXPECT_EQ(child->getRequestedSize(), UPoint(100, 50));
    EXPECT_TRUE(child->show());
    EXPECT_TRUE(child->setRequestedSize(120, 30));
    // The corner at 5, 6 stays and the far edges are computed from it: 5 + 120 = 125 and 6 + 30 =
    // 36.
    EXPECT_EQ(Rect(child->getFrame()), Rect(5, 6, 125, 36));
    EXPECT_EQ(child->getRequestedSize(), UPoint(120, 30));
    // This child was given a parent handle and is in no view tree, so no container ends it; it is
    // closed here while the parent window still exists.
    child->closeNow();
}

TEST_F(ChildWindows, AWrappedViewFollowsItsPlaceholderAndComesBackWithItsFrameAndAttachBits)
{
    ShownWindow shown;
    auto* view = new UView(URect(20, 30, 120, 80), u"wrapped");
    view->setAttach(UView::kAttachLeft | UView::kAttachTop);
    shown.container->addSubview(view);

    OPtr<UWrapViewIntoChildWindow> wrapper = adoptRef(new UWrapViewIntoChildWindow(view));
    ASSERT_TRUE(wrapper->wrapView());
    EXPECT_FALSE(wrapper->wrapView()) << "wrapped once";
    UWrapPlaceholderView* placeholder = wrapper->getPlaceholder();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->getParent(), shown.container);
    EXPECT_EQ(Rect(placeholder->getFrame()), Rect(20, 30, 120, 80));
    // The placeholder takes over the view's slot in the layout, attach bits included. The view
    // keeps none while wrapped, because its size then comes from the wrapper.
    EXPECT_EQ(placeholder->getAttach(), uint32(UView::kAttachLeft | UView::kAttachTop));
    EXPECT_EQ(view->getParent(), wrapper.get());
    EXPECT_EQ(view->getAttach(), 0U);
    EXPECT_EQ(Rect(view->getFrame()), Rect(0, 0, 100, 50));
    // The container's origin 10, 10 is added to the view's 20, 30, which gives 30, 40; the size
    // stays 100 by 50.
    EXPECT_EQ(Rect(wrapper->getFrame()), Rect(30, 40, 130, 90)) << "the view's place in window coordinates";
    EXPECT_EQ(wrapper->getParentHandle(), shown.window->getSystemWindow());
    EXPECT_NE(wrapper->getPlatformWindow(), nullptr) << "shown with its placeholder";
    EXPECT_TRUE(wrapper->isVisible());

    // The layout moves and widens the placeholder: the child window follows.
    placeholder->setSize(URect(40, 30, 160, 80), true);
    EXPECT_EQ(Rect(wrapper->getFrame()), Rect(50, 40, 170, 90));
    EXPECT_EQ(Rect(view->getFrame()), Rect(0, 0, 120, 50));

    // Partly out of its parent's view, the child window covers only the visible part.
    shown.container->setSize(URect(10, 10, 140, 110), true);
    // The container now ends at x = 140 in the window, while the placeholder would reach 160 + 10
    // = 170. The wrapper is cut to 50..140, so the view inside becomes 90 wide; the height still
    // fits.
    wrapper->followPlaceholder();
    EXPECT_EQ(Rect(wrapper->getFrame()), Rect(50, 40, 140, 90));
    EXPECT_EQ(Rect(view->getFrame()), Rect(0, 0, 90, 50));

    placeholder->hide();
    EXPECT_FALSE(wrapper->isVisible()) << "hidden with its placeholder";
    placeholder->show();
    EXPECT_TRUE(wrapper->isVisible());

    // Changed only on the placeholder, so that the checks below can tell its current bits from the
    // ones the view had before wrapping.
    placeholder->setAttach(UView::kAttachRight);
    ASSERT_TRUE(wrapper->unwrapView());
    EXPECT_FALSE(wrapper->unwrapView());
    EXPECT_EQ(view->getParent(), shown.container);
    // The frame is the placeholder's full 120 by 50, not the 90 by 50 the view had while clipped.
    EXPECT_EQ(Rect(view->getFrame()), Rect(40, 30, 160, 80)) << "the placeholder's frame";
    EXPECT_EQ(view->getAttach(), uint32(UView::kAttachRight)) << "the placeholder's attach bits";
    EXPECT_EQ(shown.container->indexOfSubview(placeholder), -1);
    EXPECT_TRUE(wrapper->isClosing());
}

TEST_F(ChildWindows, WrappingNeedsAParentInAWindowAndEndsWithTheWrapper)
{
    OPtr<UView> loose = adoptRef(new UView(URect(0, 0, 10, 10), nullptr));
    OPtr<UWrapViewIntoChildWindow> noParent = adoptRef(new UWrapViewIntoChildWindow(loose));
    EXPECT_FALSE(noParent->wrapView());
    EXPECT_FALSE(noParent->unwrapView());

    ShownWindow shown;
    auto* view = new UView(URect(5, 5, 25, 25), nullptr);
    shown.container->addSubview(view);
    {
        // The inner scope drops the only reference the test holds to the wrapper without calling
        // unwrapView, while the container is still alive to take the view back.
        OPtr<UWrapViewIntoChildWindow> wrapper = adoptRef(new UWrapViewIntoChildWindow(view));
        ASSERT_TRUE(wrapper->wrapView());
        EXPECT_EQ(shown.container->getSubviewCount(), 1) << "the placeholder stands in";
    }
    EXPECT_EQ(view->getParent(), shown.container) << "the wrapper's end unwraps";
    EXPECT_EQ(Rect(view->getFrame()), Rect(5, 5, 25, 25));
    EXPECT_EQ(shown.container->getSubviewCount(), 1);
}
