#include "extension/panel/tests/KeypadPageTest.h"

#include "extension/panel/base/NumKeyPopup.h"
#include "extension/panel/base/NumKeyPopupView.h"

#include "ui/application/timers/UTimer.h"
#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/input/UKeyCode.h"

#include "base/runtime/messages/FMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using namespace PanelTest;

namespace {

constexpr int32 kLocateMode = 0;
constexpr int32 kMarkerMode = 1;
constexpr int32 kNoPageMode = 3;
constexpr uint8 kPadModeKind = 1;

using Event = RecordingCore::Event;

// A keypad page of one flat colour that logs its calls.
class FlatKeypadPage final : public NumKeyPopupView {
public:
    FlatKeypadPage(NumKeyPopup* popup, uint32 argb, std::vector<std::string>& log)
        : NumKeyPopupView(nullptr, nullptr, popup)
        , m_argb(argb)
        , m_log(log)
    {
    }
    void draw(UDrawDevice& device, const URect&) override
    {
        device.setBrush(UBrush(UColor(m_argb)));
        device.fillRect(Rect(0, 0, 800, 480));
    }
    bool onKeyDown(const UKeyCode& key) override
    {
        m_log.push_back("key " + std::string(1, char(key.character)));
        return true;
    }
    void requestClose() override { m_log.push_back("request close"); }

private:
    uint32 m_argb;
    std::vector<std::string>& m_log;
};

class KeypadPopup : public ::testing::Test {
protected:
    void SetUp() override
    {
        panel.addFlatPage(1, 0xFF000000);
        panel.pageValue->setValue(1);
        panel.start();
        popup = panel.manager->keypadPopup();
        ASSERT_NE(popup, nullptr);
        popup->registerPage(kLocateMode, new FlatKeypadPage(popup, 0xFFFFFFFF, log));
        popup->registerPage(NumKeyPopup::kSetMode, new FlatKeypadPage(popup, 0xFF00FF00, log));
        panel.keypadMode->setValue(kMarkerMode);
        panel.keypadMode->setValue(kLocateMode);
        panel.core.events.clear();
    }
    void step(int32 ms) { tickPopupFade(panel, *popup, ms); }
    bool inManager() const { return panel.manager->contains(popup); }
    TouchPanelView& page() { return *panel.manager->page(1); }

    Harness panel;
    NumKeyPopup* popup = nullptr;
    std::vector<std::string> log;
};

TEST_F(KeypadPopup, OpensAndClosesWithItsFadesAndReportsItsState)
{
    popup->open();
    EXPECT_TRUE(inManager());
    EXPECT_TRUE(popup->isFading());
    EXPECT_EQ(page().suspendCount(), 1);
    EXPECT_EQ(panel.core.events, (std::vector<Event> { { kPadModeKind, 0, 0, 1 } }));
    step(125);
    EXPECT_DOUBLE_EQ(popup->fadeProgress(), 0.5);
    EXPECT_NEAR(int32(panel.pixel(400, 240) & 0xFF), 128, 2) << "half of the white page";
    step(125);
    EXPECT_FALSE(popup->isFading());
    EXPECT_EQ(panel.pixel(400, 240), 0xFFFFFFu);

    popup->close(true);
    EXPECT_EQ(page().suspendCount(), 0);
    step(250);
    EXPECT_TRUE(inManager()) << "closing takes 500 ms";
    step(250);
    EXPECT_FALSE(inManager());
    EXPECT_EQ(popup->displayedPage(), nullptr);
    EXPECT_EQ(panel.core.events.back(), (Event { kPadModeKind, 0, 0, 0 }));
}

TEST_F(KeypadPopup, AClosingDuringTheOpeningFadeTurnsRound)
{
    popup->open();
    step(50);
    EXPECT_DOUBLE_EQ(popup->fadeProgress(), 0.2);
    popup->close(true);
    EXPECT_DOUBLE_EQ(popup->fadeProgress(), 0.8);
    EXPECT_FALSE(popup->isOpen());
    step(100);
    EXPECT_FALSE(inManager());
}

TEST_F(KeypadPopup, ClosingWithoutFadeIsImmediate)
{
    popup->open();
    step(250);
    panel.core.events.clear();
    popup->close(false);
    EXPECT_FALSE(inManager());
    EXPECT_FALSE(popup->isFading());
    EXPECT_EQ(panel.core.events, (std::vector<Event> { { kPadModeKind, 0, 0, 0 } }));
}

TEST_F(KeypadPopup, SetModeOpensAtOnceAndGivesTheModeBack)
{
    panel.keypadMode->setValue(NumKeyPopup::kSetMode);
    EXPECT_TRUE(inManager());
    EXPECT_EQ(panel.core.events.back(), (Event { kPadModeKind, 0, 0, 2 }));
    popup->close(false);
    EXPECT_EQ(panel.keypadMode->getValue(), kLocateMode);
    EXPECT_FALSE(inManager());
}

TEST_F(KeypadPopup, AModeWithoutPageDimsTheLedsAndStaysClosed)
{
    popup->setLed(1, NumKeyPopup::kLedLit);
    panel.keypadMode->setValue(kNoPageMode);
    for (int32 led = 1; led <= 3; ++led)
        EXPECT_EQ(popup->ledState(led), NumKeyPopup::kLedDark) << led;
    popup->open();
    EXPECT_FALSE(inManager());
    EXPECT_FALSE(panel.manager->onKeyDown({ u'5', UKeyCode::kNoKey, 0 })) << "mode 3 has no receiver";
}

TEST_F(KeypadPopup, KeysOfItsModesGoToTheInputPage)
{
    EXPECT_TRUE(panel.manager->onKeyDown({ u'7', UKeyCode::kNoKey, 0 }));
    EXPECT_EQ(log, (std::vector<std::string> { "key 7" }));
}

TEST_F(KeypadPopup, TheUnitClosingThePopupClosesItAtOnce)
{
    popup->open();
    step(250);
    panel.manager->setPendingNumPadMode(kLocateMode, 0);
    panel.runIdleOnce();
    EXPECT_FALSE(inManager());
    EXPECT_EQ(page().suspendCount(), 0);
    EXPECT_EQ(log.back(), "request close");
}

TEST_F(KeypadPopup, PageSwitchAndModalModeCloseIt)
{
    // Id 3 has no built page.
    panel.addFlatPage(3, 0xFF0000FF);
    popup->open();
    step(250);
    panel.pageValue->setValue(3);
    EXPECT_FALSE(popup->isOpen());
    step(500);
    EXPECT_FALSE(inManager());

    popup->open();
    step(250);
    panel.host.modalMode().set(true);
    EXPECT_FALSE(popup->isOpen());
}

} // namespace
