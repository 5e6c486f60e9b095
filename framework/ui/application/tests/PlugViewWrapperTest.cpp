/*
 * Tests the wrapper that puts a foreign view into a native child window, using headless windows
 * instead of a display. The fixture installs CountingChildWindows, which passes window calls on to
 * HeadlessChildWindows and counts moves, destructions and focus releases. ForeignView records what
 * it is handed during attachPlugView(), including a parent that is different again once the call
 * is over. The tests then compare these records with the state of the wrapper, its owner view and
 * the window.
 */
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/native/HeadlessChildWindows.h"
#include "ui/application/native/PlugViewWrapperView.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

// Headless child windows that count the moves and can hold the focus.
class CountingChildWindows : public INativeChildWindows {
public:
    // The object installs itself for the whole process and its destructor installs null, so two of
    // them must not overlap.
    CountingChildWindows() { INativeChildWindows::install(this); }
    ~CountingChildWindows() { INativeChildWindows::install(nullptr); }

    void* createWindow(void* parent, const char8* title) override
    {
        lastTitle = title;
        return windows.createWindow(parent, title);
    }
    void destroyWindow(void* handle) override
    {
        ++destroyed;
        windows.destroyWindow(handle);
    }
    Rect getWindowRect(void* handle) override { return windows.getWindowRect(handle); }
    // Counts calls, not real changes, so a repeated rectangle that the wrapper does not filter out
    // would show up in moves.
    void setWindowRect(void* handle, const Rect& rect) override
    {
        ++moves;
        windows.setWindowRect(handle, rect);
    }
    void* getParent(void* handle) override { return windows.getParent(handle); }
    void setParent(void* handle, void* parent) override { windows.setParent(handle, parent); }
    // The handle is ignored: a test decides through focusInside whether the focus counts as
    // inside.
    bool holdsFocus(void*) override { return focusInside; }
    void clearFocus() override { ++focusCleared; }

    HeadlessChildWindows windows;
    std::string lastTitle;
    int moves = 0;
    int destroyed = 0;
    bool focusInside = false;
    int focusCleared = 0;
};

// A foreign view that notes where it was attached and who its window's parent was then.
class ForeignView : public IForeignViewAttach {
public:
    explicit ForeignView(INativeChildWindows& windows)
        : windows(windows)
    {
    }
    tresult attachForeignView(void* parent, const char8* type) override
    {
        attachedTo = parent;
        platformType = type;
        // Has to be read during the call, since the wrapper puts the window back under its parent
        // before attachPlugView() returns.
        parentWhileAttaching = windows.getParent(parent);
        return kResultOk;
    }
    INativeChildWindows& windows;
    void* attachedTo = nullptr;
    std::string platformType;
    // Starts as a pointer that is not null, so the test for a null parent cannot pass when
    // attachForeignView() was never called.
    void* parentWhileAttaching = this;
};

// The order of the members matters: the child windows are installed before the window is created,
// and they are destroyed after it.
struct PlugViewWrapper : ::testing::Test {
    PlugViewWrapper()
    {
        window->setPlatformWindow(new ViewTests::RecordingPlatformWindow);
        owner->setWantsFocus(true);
        window->addSubview(owner);
        window->show();
    }
    // Closes the window while the members are still alive, since they are destroyed only after
    // this body.
    ~PlugViewWrapper() override { window->closeNow(); }

    ApplicationFixture application;
    CountingChildWindows windows;
    ForeignView foreign { windows };
    OPtr<ViewTests::TestWindow> window = adoptRef(new ViewTests::TestWindow);
    UView* owner = new UView(URect(10, 20, 110, 70), u"plug");
};

} // namespace

TEST_F(PlugViewWrapper, TheWrapperWindowFollowsItsViewAndHostsTheForeignView)
{
    // This view is never added to a window, so there is nothing to create the child window in.
    OPtr<UView> loose = adoptRef(new UView(URect(0, 0, 10, 10), nullptr));
    EXPECT_EQ(PlugViewWrapperView::createPlugViewFrame(loose, &foreign), nullptr) << "no window, no wrapper";

    OPtr<PlugViewWrapperView> wrapper = PlugViewWrapperView::createPlugViewFrame(owner, &foreign);
    ASSERT_NE(wrapper, nullptr);
    void* handle = wrapper->getSystemHandle();
    EXPECT_EQ(windows.lastTitle, "Plugin View");
    EXPECT_EQ(windows.getParent(handle), window->getSystemWindow());
    EXPECT_EQ(PlugViewWrapperView::fromHandle(handle), wrapper.get());
    EXPECT_STREQ(wrapper->getPlatformType(), PlugViewWrapperView::kPlatformType);

    wrapper->setRect(Rect(10, 20, 110, 70));
    wrapper->setRect(Rect(10, 20, 110, 70));
    EXPECT_EQ(windows.moves, 1) << "the rectangle it has already moves nothing";
    EXPECT_EQ(windows.getWindowRect(handle), Rect(10, 20, 110, 70));

    EXPECT_EQ(wrapper->attachPlugView(), kResultOk);
    EXPECT_EQ(foreign.attachedTo, handle);
    EXPECT_EQ(foreign.platformType, PlugViewWrapperView::kPlatformType);
    EXPECT_EQ(foreign.parentWhileAttaching, nullptr) << "in no shown tree while it builds its windows";
    EXPECT_EQ(windows.getParent(handle), window->getSystemWindow()) << "back in place";

    // The owner starts at 10, 20, so a native size of 60 by 40 gives the right edge 70 and the
    // bottom edge 60.
    wrapper->onNativeSize(60, 40);
    EXPECT_EQ(Rect(owner->getFrame()), Rect(10, 20, 70, 60)) << "the top-left corner stays";

    // Dropping the last reference destroys the child window once and ends the lookup by handle.
    // The old handle serves only as a key from here on.
    wrapper = nullptr;
    EXPECT_EQ(windows.destroyed, 1);
    EXPECT_EQ(PlugViewWrapperView::fromHandle(handle), nullptr);
}

TEST_F(PlugViewWrapper, FocusFollowsClicksAndIsReleasedOnlyFromInside)
{
    OPtr<PlugViewWrapperView> wrapper = PlugViewWrapperView::createPlugViewFrame(owner, &foreign);
    ASSERT_NE(wrapper, nullptr);
    // With focusInside still false the wrapper must not clear the focus, as that would take it
    // from some other window.
    wrapper->releaseFocus();
    EXPECT_EQ(windows.focusCleared, 0) << "the focus is elsewhere";
    windows.focusInside = true;
    EXPECT_EQ(wrapper->releaseFocus(), kResultOk);
    EXPECT_EQ(windows.focusCleared, 1);

    EXPECT_FALSE(owner->hasFocus());
    // Called directly in place of a real button press, because headless windows deliver no events.
    wrapper->onChildButtonDown();
    EXPECT_TRUE(owner->hasFocus()) << "a click in the foreign view gives its view the focus";
}
