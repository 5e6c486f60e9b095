/*
 * Checks the view that lends its place in a window to a client known only through interfaces. The
 * view passes drawing, input and idle calls on, and the interfaces a client answers in
 * queryInterface() decide which of them it gets. One client has just the primary face and the
 * other adds several more; both write their calls to a log that the tests compare in order. A
 * client's time in the view starts with setClient() and ends when the client is cleared or the
 * view leaves its window.
 */
#include "base/core/object/ClassFactory.h"
#include "base/core/object/FObject.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/hostviews/IHostViewClient2.h"
#include "ui/application/hostviews/IHostViewClientEx.h"
#include "ui/application/hostviews/IHostViewMouse.h"
#include "ui/application/hostviews/UHostView.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/views/host/IHostDrawContext.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark {
namespace {

// A client with only its primary face.
class PlainClient : public FObject, public IHostViewContent {
    QM_REFCOUNT_METHODS(FObject)
public:
    // Adds no interface of its own, so a view that queries for more faces finds none and has to do
    // with the pointer given to setClient().
    tresult queryInterface(const FUID& iid, void** obj) override { return FObject::queryInterface(iid, obj); }
    tresult draw(IHostDrawContext* context, const Rect& update) override
    {
        log.push_back("draw " + std::to_string(update.right));
        context->setBrush(0xFFFF0000u, 1.0f);
        return kResultOk;
    }
    tresult onMouseDown(int32 x, int32 y, int32) override
    {
        log.push_back("down " + std::to_string(x) + "," + std::to_string(y));
        return kResultOk;
    }
    std::vector<std::string> log;
};

// A client with every face; its answers take the events unless told otherwise.
class FullClient : public PlainClient, public IHostViewClientEx, public IHostViewMouse, public IHostViewClient2 {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // IHostViewClient is not listed as a base of this class, so its face is reached through
        // IHostViewClientEx. Whatever matches none of the four goes on to PlainClient.
        if (answerInterface<IHostViewClient>(iid, static_cast<IHostViewClientEx*>(this), obj)
            || answerInterface<IHostViewClientEx>(iid, this, obj) || answerInterface<IHostViewMouse>(iid, this, obj)
            || answerInterface<IHostViewClient2>(iid, this, obj))
            return kResultOk;
        return PlainClient::queryInterface(iid, obj);
    }
    tresult attached(void* systemWindow) override
    {
        // A null window gets its own text, so attaching before there is a window would show in the
        // compared log.
        log.push_back(systemWindow ? "attached" : "attached nowhere");
        return kResultOk;
    }
    tresult removed() override
    {
        log.push_back("removed");
        return kResultOk;
    }
    tresult onIdle() override
    {
        log.push_back("idle");
        return kResultOk;
    }
    tresult onWheel(float distance) override
    {
        // The distance is cut to a whole number for the log: 3.0 becomes "wheel 3".
        log.push_back("wheel " + std::to_string(int(distance)));
        return takesWheel ? kResultOk : kResultFalse;
    }
    tresult onKeyDown(char16 character, int16, int16) override
    {
        // Narrowing to char is enough for the plain letters the tests send.
        log.push_back(std::string("key ") + char(character));
        return kResultOk;
    }
    tresult onSize(const Rect& frame) override
    {
        log.push_back("size " + std::to_string(frame.right));
        return kResultOk;
    }
    tresult onFocus(bool focused) override
    {
        log.push_back(focused ? "focus" : "focus lost");
        return kResultOk;
    }
    tresult getSize(Rect& size) override
    {
        // The view takes this as its frame; the right edge, 105, is what onSize() then logs.
        size = Rect(5, 6, 105, 56);
        return kResultOk;
    }
    tresult reserved() override { return kResultOk; }
    tresult onKeyUp(char16 character, int16, int16) override
    {
        // Logged but declined, so a test can tell an event that was delivered from one that was
        // taken.
        log.push_back(std::string("key up ") + char(character));
        return kResultFalse;
    }
    // Writes nothing, so entering never shows in the expected logs.
    tresult onMouseEnter(int32, int32, int32) override { return kResultOk; }
    tresult onMouseMove(int32 x, int32, int32) override
    {
        log.push_back("move " + std::to_string(x));
        return kResultOk;
    }
    tresult onMouseLeave(int32, int32, int32) override { return kResultFalse; }

    bool takesWheel = false;
};

// Creation and query each yield a reference. The first goes when made is destroyed; the second
// passes through take() into the result, so the caller holds exactly one. The cast relies on the
// factory making a UHostView for this interface.
OPtr<UHostView> makeHostView()
{
    OPtr<FUnknown> made = adoptRef(ClassFactory::instance()->createObject(IHostView::iid));
    OPtr<IHostView> face = adoptRef(queryInterfaceOf<IHostView>(made.get()));
    return adoptRef(static_cast<UHostView*>(face.take()));
}

// The window comes last, so its reference is dropped while the application still exists.
struct HostViews : ::testing::Test {
    AppTest::ApplicationFixture application;
    UDesktop& desktop = *application.controller.getDesktop();
    OPtr<ViewTests::TestWindow> window = adoptRef(new ViewTests::TestWindow);
};

TEST_F(HostViews, APlainClientDrawsAndTakesPressesWhileTheRestPassesBy)
{
    OPtr<UHostView> view = makeHostView();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isTypeOf("UView", true));
    EXPECT_TRUE(view->hasFlags(UView::kWantsFocus | UView::kRightClickTarget));
    OPtr<PlainClient> client = adoptRef(new PlainClient);
    view->setClient(client.get());
    view->setSize(URect(0, 0, 40, 30), false);
    // The copy adds a reference that take() hands to the window, so the test's own pointer stays
    // valid.
    window->addSubview(IPtr<UHostView>(view).take());
    view->draw(URect(0, 0, 40, 30));
    UPoint p(3, 4);
    EXPECT_TRUE(view->onMouseDown(p));
    // Keys, moves and the wheel need faces this client lacks: the view answers false or 0 and the
    // log stays at two entries.
    EXPECT_FALSE(view->onKeyDown(UKeyCode(u'a', 0, 0)));
    EXPECT_FALSE(view->onMouseMove(p));
    FMessage wheel("Wheel");
    wheel.setFloat("Distance", 2);
    EXPECT_EQ(view->handleMessage(wheel), 0);
    EXPECT_EQ(client->log, (std::vector<std::string> { "draw 40", "down 3,4" }));
}

TEST_F(HostViews, AFullClientGetsEveryEventAndJoinsTheIdleList)
{
    OPtr<UHostView> view = makeHostView();
    OPtr<FullClient> client = adoptRef(new FullClient);
    // FullClient has several interface bases; the cast names the one whose primary face is handed
    // over.
    view->setClient(static_cast<PlainClient*>(client.get()));
    EXPECT_EQ(Rect(view->getFrame()), Rect(5, 6, 105, 56)) << "sized by the client";
    // The view is on the idle list as soon as the client is set, before it has a window.
    EXPECT_TRUE(desktop.getIdleViews().containsIdentical(view.get()));
    // Shown first, so that the view joins a window with a system window to pass on and the client
    // logs "attached".
    window->show();
    window->addSubview(IPtr<UHostView>(view).take());

    UPoint p(7, 8);
    EXPECT_TRUE(view->onMouseMove(p));
    EXPECT_FALSE(view->onMouseLeave(p));
    EXPECT_TRUE(view->onKeyDown(UKeyCode(u'k', 0, 0)));
    EXPECT_FALSE(view->onKeyUp(UKeyCode(u'k', 0, 0)));
    view->onFocus();
    view->onFocusLost();
    view->onIdle(nullptr);
    FMessage wheel("Wheel");
    wheel.setFloat("Distance", 3);
    // The client sees the wheel both times, hence two equal log entries; only its answer changes
    // the result from 0 to 1.
    EXPECT_EQ(view->handleMessage(wheel), 0) << "not taken: the wheel goes on";
    client->takesWheel = true;
    EXPECT_EQ(view->handleMessage(wheel), 1);
    FMessage second("GetIHostViewClient2");
    EXPECT_EQ(view->handleMessage(second), 1);
    EXPECT_NE(second.getInterface("Client"), nullptr);
    EXPECT_EQ(client->log,
        (std::vector<std::string> { "size 105", "attached", "move 7", "key k", "key up k", "focus", "focus lost", "idle", "wheel 3",
            "wheel 3" }));

    // Clearing the client also takes the view off the idle list, before the window closes.
    view->setClient(nullptr);
    EXPECT_FALSE(desktop.getIdleViews().containsIdentical(view.get()));
    window->closeNow();
}

TEST_F(HostViews, TheCaptureIsTakenOnceAndGivenBackBeforeTheClientIsRemoved)
{
    OPtr<UHostView> view = makeHostView();
    OPtr<FullClient> client = adoptRef(new FullClient);
    view->setClient(static_cast<PlainClient*>(client.get()));
    window->show();
    window->addSubview(IPtr<UHostView>(view).take());
    EXPECT_EQ(view->setCapture(false), kResultFailed) << "nothing to give back";
    EXPECT_EQ(view->setCapture(true), kResultOk);
    EXPECT_EQ(desktop.getCaptureWindow(), window.get());
    // The view already has the capture, so asking again fails and does not nest.
    EXPECT_EQ(view->setCapture(true), kResultFailed);

    // Drops the entries from setting up, leaving only what removing the view causes.
    client->log.clear();
    window->removeSubview(view.get());
    // Gives back the reference handed to the window by addSubview(). The test's own pointer still
    // holds the view, so the log entry comes from leaving the window and not from destruction.
    view->release();
    EXPECT_EQ(desktop.getCaptureWindow(), nullptr) << "the window that had it before";
    EXPECT_EQ(client->log, (std::vector<std::string> { "removed" }));
    window->closeNow();
}

} // namespace
} // namespace Quillmark
