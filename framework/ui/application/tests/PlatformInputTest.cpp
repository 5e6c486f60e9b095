/*
 * Posts made-up input events to the queue of the event-loop platform and checks what a window's
 * view, a key handler and the controller make of them. Posting only queues an event; draining or
 * flushing delivers it. The view and the key handler write to one log, so the order of keys
 * against mouse events can be compared. Some state, such as held buttons and Escape, already
 * changes on posting and is asked for before the drain. The last test adds the input state of a
 * host.
 */
#include "ui/application/controller/UController.h"
#include "ui/application/controller/UEventLoopPlatform.h"

#include "base/modules/host/IHostInputState.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/controller/HostInputLink.h"
#include "ui/application/controller/IKeyHandler.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/tests/FakeControllerPlatform.h"
#include "ui/application/tests/TestWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

using Log = std::vector<std::string>;
using Kind = PlatformInputQueue::Kind;

// A clock that moves only when told to.
class StoppedClock : public IIdleClock {
public:
    int32 ticks() override { return now; }
    // Moves the time on instead of waiting, so a sleep on this clock takes no real time.
    void sleep(int32 milliseconds) override { now += milliseconds; }
    int32 now = 1000;
};

class InputLoggingView : public UView {
public:
    explicit InputLoggingView(Log& log)
        : UView(URect(0, 0, 200, 100), nullptr)
        , m_log(log)
    {
        // Needed for the swapped buttons, where a press that arrives as 0x4 must still reach this
        // view.
        setFlags(kRightClickTarget, true);
    }
    bool onMouseEnter(UPoint&) override { return note("enter"); }
    bool onMouseMove(UPoint&) override { return note("move"); }
    // Logs the button the controller reports during the press, which is how a test sees the
    // swapped value.
    bool onMouseDown(UPoint&) override { return note("down " + std::to_string(viewEventController()->getMouseState())); }
    bool onMouseUp(UPoint&) override { return note("up"); }

private:
    // Answers true, so each logged mouse event also counts as handled.
    bool note(const std::string& what)
    {
        m_log.push_back(what);
        return true;
    }
    Log& m_log;
};

class KeyLog : public FObject, public IKeyHandler {
public:
    explicit KeyLog(Log& log)
        : m_log(log)
    {
    }
    QM_REFCOUNT_METHODS(FObject)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IKeyHandler>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    bool onKeyDown(const UKeyCode& key) override
    {
        // The narrowing to char is enough for the plain letters posted here.
        m_log.push_back(std::string("key ") + char(key.character));
        return true;
    }
    // Handled but not logged, so expected logs hold no entry for a key release.
    bool onKeyUp(const UKeyCode&) override { return true; }

private:
    Log& m_log;
};

// A controller on the event-loop platform with one shown window whose view logs the
// mouse, and a key handler that logs the keys.
struct InputFixture : ::testing::Test {
    // The initialisers rely on the order of the members: the platform is installed before the
    // controller is built, and the log exists before the key handler takes a reference to it.
    InputFixture()
        : installed(&platform)
        , controller(0)
        , window(adoptRef(new TestWindow(UWindow::kFloating)))
        , keys(log)
    {
        controller.getIdlePass().setClock(&clock);
        window->setSize(URect(0, 0, 200, 100), false);
        window->show();
        window->addSubview(new InputLoggingView(log));
        controller.addKeyHandler(&keys);
    }
    // Runs before any member is destroyed. The clock goes before the controller and the log before
    // the window, so the handler, the view and the clock are unhooked here while all of them still
    // exist.
    ~InputFixture() override
    {
        controller.removeKeyHandler(&keys);
        window->closeNow();
        controller.getIdlePass().setClock(nullptr);
    }

    // Fills in one event for the fixture's window. Mouse events carry a key made from character 0,
    // and key events keep point and button at zero.
    void post(Kind kind, int32 x = 0, int32 y = 0, uint16 button = 0, char16 character = 0, uint32 modifiers = 0)
    {
        PlatformInputQueue::Event event;
        event.kind = kind;
        event.window = window.get();
        event.point = UPoint(x, y);
        event.button = button;
        event.modifiers = modifiers;
        event.key = UKeyCode(character, UKeyCode::virtualKeyOf(character), 0);
        platform.getInputQueue()->post(std::move(event));
    }

    // Delivers events until none is pending, including those that handling adds on the way.
    void drain()
    {
        while (platform.hasPendingEvent())
            platform.processEvent(false);
    }

    UEventLoopPlatform platform;
    PlatformInstalled installed;
    UController controller;
    StoppedClock clock;
    OPtr<TestWindow> window;
    Log log;
    KeyLog keys;
};

using PlatformInput = InputFixture;

TEST_F(PlatformInput, FlushingKeepsKeysAndReleasesBackAndReplaysThemInOrder)
{
    // Delivered at once, so the button is already held when the mixed events below are queued.
    post(Kind::kButtonDown, 10, 10, 0x1);
    drain();
    post(Kind::kKeyDown, 0, 0, 0, u'a');
    post(Kind::kButtonUp, 10, 10, 0x1);
    post(Kind::kMouseMove, 12, 10);
    post(Kind::kKeyDown, 0, 0, 0, u'b');
    log.clear();

    // Repeated flushes must neither lose nor reorder what is held back: the drain still brings key
    // a, the release and key b in the order they were posted.
    controller.flushDisplay();
    controller.flushDisplay();
    controller.flushDisplay();
    EXPECT_EQ(log, Log { "enter" }) << "only the move was acted on during the long operation";
    EXPECT_TRUE(platform.hasPendingEvent());

    drain();
    EXPECT_EQ(log, (Log { "enter", "key a", "up", "move", "key b" })) << "after the release the view tracks again";
}

TEST_F(PlatformInput, TheIdleTickIsDroppedWhileFlushing)
{
    struct Counter : CmObject {
        int32 handleMessage(FMessage& message) override
        {
            passes += message.isMessage("Idle") ? 1 : 0;
            return 1;
        }
        int32 passes = 0;
    } counter;
    controller.addIdleHandler(&counter);
    // Moves only the idle pass's clock. The loop's own tick goes by real time, which is why a real
    // sleep follows.
    clock.now += 1000;
    // Long enough for the 10 ms tick of the loop to be due during the flush.
    IIdleClock::system().sleep(25);
    controller.flushDisplay();
    EXPECT_EQ(counter.passes, 1) << "the flush's own pass, no nested tick";
    // The counter is a local object, so the controller must let go of it before the test returns.
    controller.removeIdleHandler(&counter);
}

TEST_F(PlatformInput, DoubleClicksEndWithTheTimeOrOutsideTheSquare)
{
    // Asked while the first press is handled, as a view's press handler asks.
    post(Kind::kButtonDown, 50, 50, 0x1);
    drain();
    // Queued and not drained: the question looks for the second press among the waiting events and
    // removes it when the answer is yes.
    post(Kind::kButtonDown, 50, 50, 0x1);
    EXPECT_TRUE(platform.isDoubleClick()) << "the second press waits in the queue";
    EXPECT_FALSE(platform.hasPendingEvent()) << "and was taken by the double click";
    post(Kind::kButtonUp, 50, 50, 0x1);
    drain();

    struct Case {
        // Offset of the second press from the first, and the milliseconds that pass before the
        // question.
        int32 dx;
        int32 dy;
        int32 later;
        bool inside;
    };
    // The square runs from 3 less to 2 more than the click.
    const Case cases[] = { { -3, -3, 0, true }, { 2, 2, 0, true }, { 3, 0, 0, false }, { 0, 3, 0, false },
        { -4, 0, 0, false }, { 0, 0, PlatformInputQueue::kDoubleClickTime, false } };
    // With the first click at 50, a second at 52 is inside and one at 53 outside; to the left, 47
    // is inside and 46 outside. A wait of exactly kDoubleClickTime is already too long.
    for (const Case& test : cases) {
        post(Kind::kButtonDown, 50, 50, 0x1);
        drain();
        post(Kind::kMouseMove, 50 + test.dx, 50 + test.dy);
        post(Kind::kButtonDown, 50 + test.dx, 50 + test.dy, 0x1);
        // The clock moves after both presses were posted, so the time limit must count up to the
        // moment of the question.
        clock.now += test.later;
        EXPECT_EQ(platform.isDoubleClick(), test.inside) << test.dx << ", " << test.dy << " after " << test.later;
        // After a no, the second press is still queued and is delivered here as an ordinary one.
        drain();
        post(Kind::kButtonUp, 50, 50, 0x1);
        drain();
    }
}

TEST_F(PlatformInput, EscapeIsDownFromItsPressToItsRelease)
{
    EXPECT_FALSE(controller.isEscapeDown());
    PlatformInputQueue::Event escape;
    escape.kind = Kind::kKeyDown;
    // Built by hand because post() derives the virtual key from a character, and this event has
    // none.
    escape.key = UKeyCode(0, UKeyCode::kEscapeKey, 0);
    platform.getInputQueue()->post(escape);
    EXPECT_TRUE(controller.isEscapeDown()) << "at once, while the press waits";
    post(Kind::kKeyDown, 0, 0, 0, u'a');
    EXPECT_TRUE(controller.isEscapeDown()) << "another key leaves it held";
    // The same event is reused for the release; only its kind changes.
    escape.kind = Kind::kKeyUp;
    platform.getInputQueue()->post(escape);
    EXPECT_FALSE(controller.isEscapeDown());
    drain();
}

TEST_F(PlatformInput, SwappedButtonsReportThePhysicalLeftAsRight)
{
    platform.getInputQueue()->setButtonsSwapped(true);
    post(Kind::kButtonDown, 10, 10, 0x1);
    EXPECT_EQ(platform.mouseButtons(), 0x4);
    log.clear();
    drain();
    EXPECT_EQ(log, Log { "down 4" });
    post(Kind::kButtonUp, 10, 10, 0x1);
    // The release also counts on posting, before it is drained.
    EXPECT_EQ(platform.mouseButtons(), 0);
    drain();
    // The swap works in both directions: the physical right, 0x4, now reports as 0x1.
    post(Kind::kButtonDown, 10, 10, 0x4, 0, UKeyCode::kShift);
    EXPECT_EQ(platform.mouseButtons(), 0x1);
    EXPECT_EQ(platform.modifierKeys(), UKeyCode::kShift) << "the modifiers of the last event";
    post(Kind::kButtonUp, 10, 10, 0x4);
    drain();
}

// The host's input state as a host offers it: through its service directory.
class FakeHostInput : public FObject, public IHostServiceDirectory, public IHostInputState {
public:
    QM_REFCOUNT_METHODS(FObject)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IHostServiceDirectory>(iid, this, obj))
            return kResultOk;
        // IHostInputState is not answered here, so the link has to ask lookupService() for it.
        return FObject::queryInterface(iid, obj);
    }
    tresult lookupService(const FUID& iid, void** obj) override
    {
        *obj = nullptr;
        // The result pointer is cleared beforehand, so a failed lookup leaves null behind.
        return answerInterface<IHostInputState>(iid, this, obj) ? kResultOk : kNoInterface;
    }
    int32 getMouseButtons() override { return buttons; }
    int32 getMilliseconds() override { return 0; }

    int32 buttons = 0;
};

TEST_F(PlatformInput, InsideAHostTheButtonsAreTheHosts)
{
    OPtr<FakeHostInput> host = adoptRef(new FakeHostInput);
    host->buttons = 0x2;
    EXPECT_EQ(controller.getMouseButtonState(), 0) << "not attached";
    // Attaching without a host is refused.
    EXPECT_FALSE(HostInputLink::attach(nullptr));
    ASSERT_TRUE(HostInputLink::attach(static_cast<IHostServiceDirectory*>(host.get())));
    EXPECT_EQ(controller.getMouseButtonState(), 0x2);
    post(Kind::kButtonDown, 10, 10, 0x1);
    // The two sources are combined bit by bit: 0x2 from the host and 0x1 from the window give 0x3.
    EXPECT_EQ(controller.getMouseButtonState(), 0x3) << "the windows' own buttons count as well";
    post(Kind::kButtonUp, 10, 10, 0x1);
    drain();
    HostInputLink::detach();
    EXPECT_FALSE(HostInputLink::isAttached());
    // The host still reports 0x2, so a zero shows that it is no longer asked after the detach.
    EXPECT_EQ(controller.getMouseButtonState(), 0);
}

} // namespace
