/*
 * Measures how much processor time a motionless press in drag mode costs. holdStill sets the mouse
 * state, starts a one-second timer and calls onMouseDown, which returns once the timer's message
 * has reached the fixture and cleared the buttons. The elapsed time is left in wall and the
 * processor time is returned, so that a test can compare the two.
 */
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/controller/UController.h"
#include "ui/application/controller/UEventLoopPlatform.h"
#include "ui/application/tests/FakeControllerPlatform.h"
#include "ui/application/timers/UTimer.h"
#include "ui/controls/valueboxes/UValueBox.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace Quillmark::ControlTests {
namespace {

// A value box in a shown window on the event-loop platform; a timer lets the button go
// after a second of holding.
struct ValueBoxHold : ::testing::Test, CmObject {
    ValueBoxHold()
    {
        OPtr<UIntValue> value = adoptRef(new UIntValue(0, 100));
        value->setValue(50);
        shown.window->addSubview(new UValueBox(URect(10, 10, 110, 30), 0, value.get(), nullptr, 0));
    }
    ~ValueBoxHold() override { UValueBox::setMouseMode(UValueBox::kTextInputMode); }
    // The test framework owns the fixture, so references are not counted: a release by the timer
    // must not delete it.
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }

    int32 handleMessage(FMessage& message) override
    {
        if (!message.isMessage("Timer"))
            return 0;
        shown.platform->mouseButtons = 0;
        return 1;
    }
    // The process time in ms that a press held still for a second at the box's point costs.
    double holdStill(Point at)
    {
        // The unchecked cast relies on the constructor having added the box as the window's last
        // subview.
        auto* box = static_cast<UValueBox*>(shown.window->getLastSubview());
        shown.platform->hasMouse = true;
        shown.platform->mousePosition = Point(10 + at.x, 10 + at.y);
        shown.platform->mouseButtons = IViewEventController::kPrimaryButton;
        controller.setMouseState(UPoint(10 + at.x, 10 + at.y), IViewEventController::kPrimaryButton);
        UTimer release(this, 0, 1000);
        release.start();
        auto wallStart = std::chrono::steady_clock::now();
        // std::clock counts processor time and steady_clock elapsed time, so a loop that sleeps
        // while it waits advances the second far more than the first.
        std::clock_t cpuStart = std::clock();
        UPoint p(at.x, at.y);
        box->onMouseDown(p);
        double cpu = 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
        return cpu;
    }

    UEventLoopPlatform platform;
    // Members are built in this order and destroyed in reverse. The platform must come first,
    // because this object holds its address.
    AppTest::PlatformInstalled installed { &platform };
    UController controller { 0 };
    ViewTests::SchemeApplication application;
    ViewTests::ShownWindow shown;
    double wall = 0;
};

TEST_F(ValueBoxHold, AMotionlessHeldButtonWaitsInsteadOfSpinning)
{
    UValueBox::setMouseMode(UValueBox::kDragStepMode);
    double cpu = holdStill(Point(50, 10));
    EXPECT_GE(wall, 990) << "the drag lasted until the button came up";
    // For a hold of 1000 ms the limit is 100 ms; a loop that polled without waiting would use
    // close to the full second.
    EXPECT_LT(cpu, 0.1 * wall) << "a second of holding costs next to no processor time";
}

} // namespace
} // namespace Quillmark::ControlTests
