/*
 * Drives one complete drag and drop between two pads by queued input, with the controller and
 * event loop doing the dispatch. The fixture puts both pads in a shown window, and a log
 * registered as dependent of both values writes down their changes in order. The test queues a
 * press and a move, lets a timer supply the rest, and then compares the log with the expected
 * sequence of highlights and pulses.
 */
#include "ui/application/controller/UController.h"
#include "ui/application/controller/UEventLoopPlatform.h"
#include "ui/application/tests/FakeControllerPlatform.h"
#include "ui/application/tests/TestWindow.h"
#include "ui/controls/pads/UDragPad.h"
#include "ui/views/dragdrop/UDragPack.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"

#include "base/runtime/idle/IIdleClock.h"
#include "platform/loop/EventLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark::ControlTests {
namespace {

using Kind = PlatformInputQueue::Kind;
constexpr uint16 kLeft = 1;

// Writes each change of the named values as "<name> <value>".
class PulseLog : public CmObject {
public:
    void watch(UValue* value, const std::string& name)
    {
        m_names.emplace_back(value, name);
        value->addDependent(this);
    }
    void notify(CmObject* sender, int32 message) override
    {
        // Other messages from a value are dropped. The number is read when the message arrives, so
        // a pulse up and down gives two entries only if each change is notified on its own.
        if (message != UValue::kChanged)
            return;
        for (auto& [value, name] : m_names) {
            if (value == sender)
                changes.push_back(name + " " + std::to_string(value->getValue()));
        }
    }
    std::vector<std::string> changes;

private:
    std::vector<std::pair<UValue*, std::string>> m_names;
};

// The application's controller on the headless event loop with a shown window holding
// the drag pad A at 10, 10 and the pad B at 200, 10, which accepts A's type.
struct PadWindow : ::testing::Test {
    PadWindow()
        : installed(&platform)
        , controller(0)
        , window(adoptRef(new AppTest::TestWindow(UWindow::kFloating)))
    {
        window->setSize(URect(0, 0, 300, 100), false);
        window->show();
        a = addPad(URect(10, 10, 40, 40), valueA, "track", nullptr);
        b = addPad(URect(200, 10, 230, 40), valueB, nullptr, "track");
        log.watch(valueA, "A");
        log.watch(valueB, "B");
    }
    ~PadWindow() override
    {
        // The log is a plain member that is destroyed before the values, so it has to leave their
        // dependents first. The window closes here while the platform and controller members still
        // exist.
        valueA->removeDependent(&log);
        valueB->removeDependent(&log);
        window->closeNow();
    }

    UDragPad* addPad(const URect& frame, UValue* value, const char8* dragTypes, const char8* acceptTypes)
    {
        auto* pad = new UDragPad(frame, value, dragTypes, acceptTypes, 0, UColor(kWhite), URect());
        window->addSubview(pad);
        return pad;
    }

    void post(Kind kind, int32 x, int32 y, uint16 button = 0)
    {
        // This only queues the event; nothing reaches a pad until the platform processes its
        // queue.
        PlatformInputQueue::Event event;
        event.kind = kind;
        event.window = window.get();
        event.point = UPoint(x, y);
        event.button = button;
        platform.getInputQueue()->post(std::move(event));
    }

    // Declaration order matters: installed takes the address of platform, and members are
    // destroyed in reverse, so platform outlasts both installed and controller.
    UEventLoopPlatform platform;
    AppTest::PlatformInstalled installed;
    UController controller;
    ViewTests::SchemeApplication application;
    OPtr<AppTest::TestWindow> window;
    OPtr<UIntValue> valueA = ViewTests::immediateValue(0, 1);
    OPtr<UIntValue> valueB = ViewTests::immediateValue(0, 1);
    UDragPad* a;
    UDragPad* b;
    PulseLog log;
};

TEST_F(PadWindow, ADragPadsDragStartsAndDropsOnTheOtherPad)
{
    // The press and a move past the drag threshold start the drag; the rest comes while
    // the drag loop runs.
    post(Kind::kButtonDown, 20, 20, kLeft);
    // The move goes 40 down from the press, which leaves A (10 to 40) without touching B.
    post(Kind::kMouseMove, 20, 60);
    platform::EventLoop& loop = platform::EventLoop::current();
    // The callback captures later by reference and removes its own timer, so the events are posted
    // once. Both points lie inside B, which spans 200 to 230 across and 10 to 40 down.
    platform::EventLoop::SourceId later = loop.addTimer(30, [&] {
        post(Kind::kMouseMove, 210, 20);
        post(Kind::kMouseMove, 215, 25);
        post(Kind::kButtonUp, 215, 25, kLeft);
        loop.remove(later);
    });
    while (platform.hasPendingEvent())
        platform.processEvent(false);
    EXPECT_EQ(log.changes, (std::vector<std::string> { "A 1", "B 1", "B 0", "A 0", "A 1", "B 1", "B 0", "A 0" }))
        << "A lit while dragged, B lit while the drag was over it, then the drop's pulses";
    EXPECT_EQ(UDragPack::getCurrent(), nullptr);
}

} // namespace
} // namespace Quillmark::ControlTests
