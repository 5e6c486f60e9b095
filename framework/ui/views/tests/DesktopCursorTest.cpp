#include "ui/views/cursor/PlatformCursor.h"
#include "ui/views/input/UWaitCursorSuspender.h"
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

namespace Quillmark::ViewTests {
namespace {

struct DesktopCursorFixture : ::testing::Test {
    DesktopCursorFixture()
        : one(adoptRef(new UCursor(createStandardCursor(PlatformCursor::kCross))))
        , two(adoptRef(new UCursor(createStandardCursor(PlatformCursor::kBeam))))
        , owner(adoptRef(new UView))
    {
    }
    ~DesktopCursorFixture() override { UCursor::releaseAll(); }

    static const IPlatformCursor* shown() { return PlatformCursor::currentCursor(); }
    static const IPlatformCursor* named(const char8* name) { return UCursor::getNamedCursor(name)->getPlatformCursor(); }

    TestDesktop desktop;
    TestEventController controller;
    OPtr<UCursor> one;
    OPtr<UCursor> two;
    OPtr<UView> owner;
};

TEST_F(DesktopCursorFixture, TheWaitCursorCoversTheChosenCursorUntilItEnds)
{
    desktop.cursor.setWaitCursor(true, nullptr);
    EXPECT_EQ(shown(), named("wait"));
    int32 shows = PlatformCursor::showCount();
    desktop.cursor.setWaitCursor(true, nullptr);
    EXPECT_EQ(PlatformCursor::showCount(), shows) << "a second switch on shows nothing";
    EXPECT_EQ(refCount(UCursor::getNamedCursor("wait")), 2U) << "the list's and the desktop's";

    EXPECT_TRUE(desktop.cursor.setCursor(one, owner));
    EXPECT_EQ(shown(), named("wait"));
    desktop.cursor.setWaitCursor(false, nullptr);
    EXPECT_EQ(shown(), one->getPlatformCursor());
    shows = PlatformCursor::showCount();
    desktop.cursor.setWaitCursor(false, nullptr);
    EXPECT_EQ(PlatformCursor::showCount(), shows);
}

TEST_F(DesktopCursorFixture, PushedStatesComeBackInReverseOrder)
{
    EXPECT_FALSE(desktop.cursor.popCursor()) << "nothing pushed";
    desktop.cursor.setCursor(one, owner);
    desktop.cursor.setCursor(nullptr, nullptr);
    EXPECT_EQ(shown(), named("arrow")) << "no cursor after one: the arrow";

    OPtr<UView> other = adoptRef(new UView);
    desktop.cursor.pushCursor(one, owner);
    desktop.cursor.pushCursor(two, other);
    EXPECT_EQ(shown(), two->getPlatformCursor());
    EXPECT_TRUE(desktop.cursor.popCursor());
    EXPECT_EQ(desktop.cursor.getCursor(), one.get());
    EXPECT_EQ(desktop.cursor.getCursorOwner(), owner.get());
    EXPECT_EQ(shown(), one->getPlatformCursor());
    EXPECT_TRUE(desktop.cursor.popCursor());
    EXPECT_EQ(desktop.cursor.getCursor(), nullptr);
    EXPECT_EQ(shown(), named("arrow"));
    EXPECT_FALSE(desktop.cursor.popCursor());
    EXPECT_EQ(refCount(one), 1U) << "the stack let go of its cursors";
}

TEST_F(DesktopCursorFixture, AViewsResetShowsTheDefaultCursorAgain)
{
    EXPECT_TRUE(owner->setCursor(one));
    EXPECT_EQ(shown(), one->getPlatformCursor());
    EXPECT_TRUE(owner->resetCursor());
    EXPECT_EQ(desktop.cursor.getCursor(), nullptr);
    EXPECT_EQ(shown(), named("arrow"));
}

TEST_F(DesktopCursorFixture, AForgottenOwnerTakesItsCursorWithIt)
{
    desktop.cursor.setCursor(one, owner);
    desktop.forgetView(owner);
    EXPECT_EQ(desktop.cursor.getCursor(), nullptr);
    EXPECT_EQ(shown(), named("arrow"));
    desktop.cursor.refreshCursor();
    EXPECT_EQ(shown(), named("arrow"));
}

TEST_F(DesktopCursorFixture, TheSuspenderHidesTheWaitCursorForItsScopeOnTheUIThreadOnly)
{
    desktop.cursor.setWaitCursor(true, nullptr);
    {
        UWaitCursorSuspender suspender;
        EXPECT_FALSE(desktop.cursor.isWaitCursorShown());
    }
    EXPECT_TRUE(desktop.cursor.isWaitCursorShown());

    controller.uiThread = false;
    {
        UWaitCursorSuspender suspender;
        EXPECT_TRUE(desktop.cursor.isWaitCursorShown());
    }
}

// A view that counts its idle calls and may remove itself during one.
class IdleView : public UView {
public:
    void onIdle(const uint32* tick) override
    {
        ++calls;
        lastTick = *tick;
        if (removeSelf)
            setIdleEnabled(false);
    }
    int32 calls = 0;
    uint32 lastTick = 0;
    bool removeSelf = false;
};

TEST_F(DesktopCursorFixture, AViewRegisteredTwiceIsCalledTwicePerPassUntilItDies)
{
    auto* twice = new IdleView;
    OPtr<IdleView> leaving = adoptRef(new IdleView);
    twice->setIdleEnabled(true);
    twice->setIdleEnabled(true);
    leaving->setIdleEnabled(true);
    leaving->removeSelf = true;
    uint32 tick = 500;
    desktop.idle.onIdle(&tick);
    EXPECT_EQ(twice->calls, 2);
    EXPECT_EQ(twice->lastTick, 500U);
    desktop.idle.onIdle(&tick);
    EXPECT_EQ(leaving->calls, 1) << "it left during its call";

    twice->release();
    EXPECT_EQ(desktop.idle.getIdleViews().count(), 0);
    desktop.idle.onIdle(&tick);
}

TEST_F(DesktopCursorFixture, TheNextDocumentIsActivatedOnceOutsideModalLoops)
{
    ShownWindow document;
    struct Activating : TestWindow {
        void activate() override { ++activations; }
        int32 activations = 0;
    };
    OPtr<Activating> next = adoptRef(new Activating);
    desktop.windows = { next };
    uint32 tick = 0;

    desktop.idle.changeModalCount(true);
    desktop.idle.documentWindowRemoved();
    desktop.idle.onIdle(&tick);
    desktop.idle.changeModalCount(false);
    desktop.idle.onIdle(&tick);
    EXPECT_EQ(next->activations, 0) << "the flag was consumed during the modal loop";

    desktop.idle.documentWindowRemoved();
    desktop.idle.onIdle(&tick);
    desktop.idle.onIdle(&tick);
    EXPECT_EQ(next->activations, 1);
}

} // namespace
} // namespace Quillmark::ViewTests
