#include "extension/panel/tests/PanelPageTest.h"

#include "extension/panel/pages/userassign/UserAssignableView.h"
#include "extension/panel/widgets/UActionSwitch.h"
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/assign/IKIV_UserAssign.h"
#include "extension/settings/assign/IKIV_UserAssignBank.h"

#include "ui/application/timers/UTimer.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;
using namespace PanelTest;
using ExtensionTest::HostCallRecord;

namespace {

// The skin's key-cell colours under the name: lit, available, unavailable; and the page
// background.
constexpr uint32 kKeyLit = 0x402C12;
constexpr uint32 kKeyAvailable = 0x504030;
constexpr uint32 kKeyUnavailable = 0x2C2C2C;
constexpr uint32 kKeyPanelBackground = 0x20242A;
// The key's number and its name's two greys.
constexpr uint32 kNumberInk = 0x000000;
constexpr uint32 kNameInk = 0xDEDEDE;
constexpr uint32 kUnavailableNameInk = 0xA0A0A0;

class UserAssignablePage : public SetupPageTest<UserAssignableView> {
protected:
    void SetUp() override
    {
        SetupPageTest::SetUp();
        if (HasFatalFailure())
            return;
        panel.host.commandTable().define({ { "Transport", { u"Start", u"Stop", u"Record" } } }, { "Start", "Stop", "Record" });
        panel.host.commandTable().disable("Transport", "Record");
        for (int32 bank = 0; bank < tree().getBankCount(); ++bank) {
            for (int32 position = 0; position < 24; ++position)
                tree().getBank(bank)->removeItem(position);
        }
        tree().getBank(0)->setItem(0, "Transport", "Start", false, nullptr);
        tree().getBank(0)->setItem(1, "Transport", "Record", false, nullptr);
        tree().getBank(3)->setItem(12, "Transport", "Stop", false, u"Halt");
        tree().getBank(3)->setItem(5, "Transport", "Start", false, nullptr);
        FMessenger::instance()->dispatchMessages();
        panel.displayManager->setUserKeyState(keys.get());
    }
    kiv_setup::IKIV_UserAssign& tree()
    {
        OPtr<kiv_setup::IKIV_UserAssign> face
            = adoptRef(queryInterfaceOf<kiv_setup::IKIV_UserAssign>(findSetupItem("JMX-100", &panel.host, "UserAssign")));
        return *face;
    }
    void touchIcon(bool right, int32 value)
    {
        page->sideIcon(right)->getValueObject()->setValueNotify(value, true);
        FMessenger::instance()->dispatchMessages();
    }
    std::string header() { return page->headerText().narrowText(); }
    int32 lit(bool right) { return page->sideIcon(right)->getValueObject()->getValue(); }
    uint32 keyPixel(int32 k)
    {
        const URect cell = UserAssignableView::keyCell(k);
        return panel.pixel(cell.left + 100, cell.top + 2);
    }
    // Whether key k's number, or its name, is drawn in the colour (inside the cell's frame;
    // the name's thin strokes within a wider tolerance).
    bool numberIn(int32 k, uint32 rgb)
    {
        const URect cell = UserAssignableView::keyCell(k);
        return panel.holdsColour(URect(cell.left + 2, cell.top + 2, cell.left + 34, cell.bottom - 2), rgb);
    }
    bool nameIn(int32 k, uint32 rgb)
    {
        const URect cell = UserAssignableView::keyCell(k);
        return panel.holdsColour(URect(cell.left + 39, cell.top + 2, cell.right - 2, cell.bottom - 2), rgb, kThinInkTolerance);
    }
    static constexpr int32 kThinInkTolerance = 16;

    OPtr<UIntValue> keys = adoptRef(new UIntValue(0, 8191));
};

// The side icons hand a half of the shown bank to the hardware keys, and the header and the
// icons follow the setup item's message.
TEST_F(UserAssignablePage, TheSideIconsHandABankHalfToTheHardwareKeys)
{
    show();
    EXPECT_EQ(header(), "U1-U12");
    page->setBank(2);
    touchIcon(true, 1);
    EXPECT_EQ(getUserAssignBank(&panel.host), 3);
    EXPECT_EQ(getUserAssignFlag(&panel.host), 1);
    EXPECT_EQ(header(), "BANK3 (U13-U24)");
    EXPECT_EQ(page->panelOffset(), 12);
    EXPECT_EQ(lit(true), 1);
    EXPECT_EQ(lit(false), 0);

    touchIcon(false, 1);
    EXPECT_EQ(getUserAssignBank(&panel.host), 3) << "the bank stays";
    EXPECT_EQ(getUserAssignFlag(&panel.host), 0);
    EXPECT_EQ(header(), "BANK3 (U1-U12)");
    EXPECT_EQ(lit(false), 1);
    EXPECT_EQ(lit(true), 0);

    touchIcon(true, 1);
    touchIcon(true, 0);
    EXPECT_EQ(getUserAssignBank(&panel.host), 0);
    EXPECT_EQ(getUserAssignFlag(&panel.host), 0);
    EXPECT_EQ(header(), "U1-U12");

    // Another tab than the panel bank's shows both icons off.
    setUserAssignBank(&panel.host, 1);
    FMessenger::instance()->dispatchMessages();
    page->setBank(0);
    EXPECT_EQ(lit(false), 1);
    page->setBank(1);
    EXPECT_EQ(lit(false) + lit(true), 0);
}

// On this host (not the one with ADR), and while the panel is not live, the ADR bank shows
// as bank 0.
TEST_F(UserAssignablePage, ShowsTheAdrBankAsBankZeroHere)
{
    show();
    setUserAssignBank(&panel.host, UserAssignableView::kAdrBank);
    FMessenger::instance()->dispatchMessages();
    EXPECT_EQ(page->panelBank(), 0);
    EXPECT_EQ(header(), "U1-U12");
}

// The key panel shows bank 0's items: lit by the hardware key's state bit, dark while the
// host can run the command, off while it cannot; a key without an item is empty.
TEST_F(UserAssignablePage, ShowsTheHardwareKeysState)
{
    show();
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    EXPECT_EQ(keyPixel(0), kKeyAvailable);
    EXPECT_EQ(keyPixel(1), kKeyUnavailable);
    EXPECT_EQ(keyPixel(2), kKeyPanelBackground);
    keys->setValueNotify(1 << 1, true);
    settle();
    panel.runIdleOnce();
    EXPECT_EQ(keyPixel(0), kKeyLit);
}

// The number is black on every cell; the name light grey while the host can run the
// command, lit or not, and a darker grey while it cannot.
TEST_F(UserAssignablePage, DrawsTheNumberBlackAndTheNameInItsGrey)
{
    show();
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    EXPECT_TRUE(numberIn(0, kNumberInk));
    EXPECT_TRUE(numberIn(1, kNumberInk));
    EXPECT_TRUE(nameIn(0, kNameInk));
    EXPECT_TRUE(nameIn(1, kUnavailableNameInk));
    EXPECT_FALSE(nameIn(1, kNameInk));
    keys->setValueNotify(1 << 1, true);
    settle();
    panel.runIdleOnce();
    EXPECT_TRUE(numberIn(0, kNumberInk));
    EXPECT_TRUE(nameIn(0, kNameInk));
}

// A press runs the shown bank's item of that key index from the press timer.
TEST_F(UserAssignablePage, RunsTheBanksFunctions)
{
    show();
    page->setBank(2);
    EXPECT_EQ(std::string(page->label(12).narrowText()), "Halt");
    EXPECT_EQ(std::string(page->label(5).narrowText()), "Start");
    EXPECT_FALSE(page->button(6)->isValueEnabled());
    page->button(12)->getValueObject()->setValueNotify(1, true);
    FMessage tick("Timer");
    tick.setObject("Timer", page->pressTimer(), false);
    page->handleMessage(tick);
    ASSERT_FALSE(panel.host.calls().commandsPerformed.empty());
    EXPECT_EQ(panel.host.calls().commandsPerformed.back(), (HostCallRecord::Command { "Transport", "Stop" }));
}

TEST_F(UserAssignablePage, ThePageMatchesItsGoldenPicture)
{
    keys->setValue(1 << 1);
    show();
    page->setBank(2);
    panel.clock.now += 300;
    FMessage tick("Timer");
    tick.setObject("Timer", page->crossFade().timer(), false);
    page->handleMessage(tick);
    settle();
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "userassignable", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
