#include "ui/views/controls/UControl.h"
#include "ui/views/input/UDesktopWheel.h"
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/window/WindowMessageProcedure.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark::ViewTests {
namespace {

// Every "Wheel" it is offered goes into one shared log as "name:axis:distance"; it takes
// them when told so.
class WheelView : public UView {
public:
    WheelView(const URect& frame, const char* name, std::vector<std::string>& log, bool takes = true)
        : UView(frame, nullptr)
        , m_name(name)
        , m_log(log)
        , m_takes(takes)
    {
    }
    int32 handleMessage(FMessage& message) override
    {
        if (!message.isMessage("Wheel"))
            return 0;
        std::string entry = m_name + ":" + std::to_string(message.getInt("Axis")) + ":"
            + std::to_string(static_cast<int>(message.getFloat("Distance")));
        if (message.getInt("Inverted"))
            entry += ":inverted";
        m_log.push_back(entry);
        return m_takes ? 1 : 0;
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
    bool m_takes;
};

using Log = std::vector<std::string>;

class DesktopWheelTest : public ::testing::Test {
protected:
    DesktopWheelTest()
    {
        shown.window->addSubview(outer = new WheelView(URect(0, 0, 200, 200), "outer", log));
        outer->addSubview(inner = new WheelView(URect(10, 10, 100, 100), "inner", log));
        controller.tick = 5000;
    }
    bool turn(double dx, double dy, UPoint where, int32 flags = 0)
    {
        return WindowMessageProcedure::wheelTurned(shown.window, where, dx, dy, flags);
    }

    TestEventController controller;
    TestDesktop desktop;
    ShownWindow shown;
    Log log;
    WheelView* outer;
    WheelView* inner;
};

TEST_F(DesktopWheelTest, TheInnermostViewUnderThePointTakesTheWheelPerAxis)
{
    EXPECT_TRUE(turn(0, -1, UPoint(20, 20)));
    EXPECT_EQ(log, Log { "inner:1:-1" });
    EXPECT_EQ(desktop.wheel.getWheelTarget(), inner);
    log.clear();
    controller.tick += 2000;
    EXPECT_TRUE(turn(2, 1, UPoint(150, 150), UDesktopWheel::kInverted));
    EXPECT_EQ(log, (Log { "outer:2:2:inverted", "outer:1:1:inverted" }));
    log.clear();
    EXPECT_FALSE(turn(0, 0, UPoint(150, 150))) << "no distance, no message";
    EXPECT_TRUE(log.empty());
}

TEST_F(DesktopWheelTest, TheViewThatTookTheWheelKeepsItForASecondWhileTheMouseStaysPut)
{
    ASSERT_TRUE(turn(0, 1, UPoint(20, 20)));
    // A view that lies on top by now does not take the wheel from the one that has it.
    auto* cover = new WheelView(URect(0, 0, 200, 200), "cover", log);
    shown.window->addSubview(cover);
    log.clear();
    controller.tick += 900;
    turn(0, 1, UPoint(23, 24));
    EXPECT_EQ(log, Log { "inner:1:1" });
    log.clear();
    controller.tick += 1100;
    turn(0, 1, UPoint(23, 24));
    EXPECT_EQ(log, Log { "cover:1:1" }) << "after more than a second the view is looked for again";
    log.clear();
    controller.tick += 10;
    shown.window->removeSubview(cover);
    EXPECT_EQ(desktop.wheel.getWheelTarget(), nullptr) << "a view that leaves its tree is forgotten";
    cover->release();
    turn(0, 1, UPoint(23, 24));
    EXPECT_EQ(log, Log { "inner:1:1" });
    log.clear();
    controller.tick += 10;
    shown.window->addSubview(cover = new WheelView(URect(0, 0, 200, 200), "cover", log));
    turn(0, 1, UPoint(29, 24));
    EXPECT_EQ(log, Log { "cover:1:1" }) << "a move of 6 pixels looks again";
}

TEST_F(DesktopWheelTest, AViewDestroyedWithItsParentIsForgotten)
{
    ASSERT_TRUE(turn(0, 1, UPoint(20, 20)));
    ASSERT_EQ(desktop.wheel.getWheelTarget(), inner);
    shown.window->removeSubview(outer);
    outer->release();
    EXPECT_EQ(desktop.wheel.getWheelTarget(), nullptr);
}

TEST_F(DesktopWheelTest, DisabledViewsAreSkippedAndViewsThatDeclinePassItOutwards)
{
    inner->setEnabled(false);
    EXPECT_TRUE(turn(0, 1, UPoint(20, 20)));
    EXPECT_EQ(log, Log { "outer:1:1" });
    log.clear();
    inner->setEnabled(true);
    auto* declining = new WheelView(URect(0, 0, 50, 50), "declining", log, false);
    inner->addSubview(declining);
    controller.tick += 2000;
    EXPECT_TRUE(turn(0, 1, UPoint(20, 20)));
    EXPECT_EQ(log, (Log { "declining:1:1", "inner:1:1" }));
}

TEST_F(DesktopWheelTest, ACaptureElsewhereOrADisabledWindowRefusesTheWheelAndAnEditTakesAll)
{
    ShownWindow other;
    desktop.setCaptureWindow(other.window);
    EXPECT_FALSE(turn(0, 1, UPoint(20, 20)));
    desktop.setCaptureWindow(nullptr);
    shown.window->setEnabled(false);
    EXPECT_FALSE(turn(0, 1, UPoint(20, 20)));
    EXPECT_TRUE(log.empty());
    shown.window->setEnabled(true);

    ASSERT_TRUE(turn(0, 1, UPoint(20, 20)));
    log.clear();
    auto* edit = new WheelView(URect(0, 0, 10, 10), "edit", log);
    other.window->addSubview(edit);
    desktop.focus.setEditingView(edit);
    EXPECT_TRUE(turn(0, 1, UPoint(20, 20)));
    EXPECT_EQ(log, Log { "edit:1:1" });
    EXPECT_EQ(desktop.wheel.getWheelTarget(), nullptr);
    desktop.focus.setEditingView(nullptr);
}

TEST_F(DesktopWheelTest, AControlUnderTheMouseMovesItsValue)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 1000));
    inner->addSubview(new UControl(URect(0, 0, 40, 40), nullptr, value, 0));
    EXPECT_TRUE(turn(0, 1, UPoint(15, 15)));
    EXPECT_EQ(value->getValue(), 10);
    EXPECT_TRUE(log.empty());
}

} // namespace
} // namespace Quillmark::ViewTests
