#pragma once

#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/controller/UController.h"
#include "ui/application/tests/FakeControllerPlatform.h"
#include "ui/views/tests/AnimationTestSupport.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace Quillmark::ControlTests {

// Records the values its values tell it, and the messages it is sent.
class RecordingTarget : public CmObject {
public:
    void notify(CmObject* changed, int32 message) override
    {
        if (message == UValue::kChanged)
            values.push_back(static_cast<UValue*>(changed)->getValue());
    }
    int32 handleMessage(FMessage& message) override
    {
        messages.push_back(message.getName());
        return answer;
    }
    std::vector<int32> values;
    std::vector<std::string> messages;
    int32 answer = 1;
};

// A controller on a platform the test drives, whose idle pass and animations run on the
// test's clock, and a shown window whose platform window holds the mouse. A nested event
// loop of a control runs script on each event; the clock moves 1 ms per event.
struct ControlFixture : ::testing::Test {
    ControlFixture()
    {
        controller.getIdlePass().setClock(&clock);
        platform.onEvent = [this] {
            clock.now += 1;
            ++eventCount;
            if (script)
                script(eventCount);
        };
    }
    ~ControlFixture() override { controller.getIdlePass().setClock(nullptr); }

    // Adds the control to the window at its frame.
    template<class T>
    T* show(OPtr<T> control)
    {
        shown.window->addSubview(control.take());
        return static_cast<T*>(shown.window->getLastSubview());
    }
    // The mouse in window coordinates with the buttons held.
    void mouse(int32 x, int32 y, uint16 buttons)
    {
        window().hasMouse = true;
        window().mousePosition = Point(x, y);
        window().mouseButtons = buttons;
    }
    ViewTests::RecordingPlatformWindow& window() { return *shown.platform; }
    // The deferred changes of values reach their dependents.
    void deliver() { controller.deliverPending(); }

    AppTest::FakeControllerPlatform platform;
    AppTest::PlatformInstalled installed { &platform };
    UController controller { 3 };
    ViewTests::AnimationClock clock;
    ViewTests::SchemeApplication application;
    ViewTests::ShownWindow shown;
    std::function<void(int32 event)> script;
    int32 eventCount = 0;
};

} // namespace Quillmark::ControlTests
