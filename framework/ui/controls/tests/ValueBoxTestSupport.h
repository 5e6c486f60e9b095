#pragma once

#include "base/runtime/valueobjects/UValue.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/views/environment/IViewEventController.h"

#include <functional>
#include <utility>
#include <vector>

namespace Quillmark::ControlTests {

// Records when (ms after start) its values told it of a change, and the value then.
class TimedTarget : public CmObject {
public:
    explicit TimedTarget(ViewTests::AnimationClock& clock)
        : m_clock(clock)
    {
    }
    void notify(CmObject* changed, int32 message) override
    {
        if (message == UValue::kChanged)
            changes.emplace_back(m_clock.now - start, static_cast<UValue*>(changed)->getValue());
    }
    std::vector<int32> times() const
    {
        std::vector<int32> out;
        for (const auto& change : changes)
            out.push_back(change.first);
        return out;
    }
    std::vector<int32> values() const
    {
        std::vector<int32> out;
        for (const auto& change : changes)
            out.push_back(change.second);
        return out;
    }
    int32 start = 0;
    std::vector<std::pair<int32, int32>> changes;

private:
    ViewTests::AnimationClock& m_clock;
};

// A control fixture whose press holds the buttons until a given event, 1 ms each.
struct HoldFixture : ControlFixture {
    // Presses at the window point, runs press, and releases at event releaseAt; move, when
    // given, runs on every event before that.
    void hold(Point at, uint16 buttons, int32 releaseAt, const std::function<void()>& press,
        const std::function<void(int32 event)>& move = nullptr)
    {
        mouse(at.x, at.y, buttons);
        controller.setMouseState(UPoint(at.x, at.y), static_cast<int16>(buttons));
        eventCount = 0;
        target.start = clock.now;
        script = [=, this](int32 event) {
            if (move)
                move(event);
            if (event >= releaseAt)
                window().mouseButtons = 0;
        };
        press();
        script = nullptr;
        controller.setMouseState(UPoint(at.x, at.y), 0);
    }
    TimedTarget target { clock };
};

} // namespace Quillmark::ControlTests
