/*
 * Drives a view manager through a test harness holding two flat-coloured pages, red and blue, and
 * checks what it shows, reports and draws. Tests write the page value, keypad mode or modal mode,
 * or hand in keys and timer messages directly, then read the result from the manager, the recorded
 * events or a panel pixel. Starting the panel matters: before it, invalid rectangles are dropped
 * and a page switch has no fade. Drawing and some mode changes take effect in the idle pass, so
 * tests run one before they look at the outcome.
 */
#include "extension/panel/tests/PanelHarness.h"

#include "extension/panel/pages/automation/AutomationView.h"
#include "extension/panel/widgets/NumKeyEdit.h"

#include "ui/application/timers/UTimer.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/input/UKeyCode.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UStringValue.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using namespace PanelTest;

namespace {

constexpr int32 kFlatPageId = 1;
// The top byte is alpha. The pixel checks below compare colours without it, so a red page reads
// back as 0xFF0000.
constexpr uint32 kRed = 0xFFFF0000;
constexpr uint32 kBlue = 0xFF0000FF;
constexpr uint8 kDisplayModeKind = 0;

using Event = RecordingCore::Event;

// Registers both pages but does not start the panel, so each test decides which page value and
// modes are in place at the start.
class ViewManagers : public ::testing::Test {
protected:
    void SetUp() override
    {
        red = &panel.addFlatPage(kFlatPageId, kRed);
        blue = &panel.addFlatPage(AutomationView::kPageId, kBlue);
    }
    // Hands the manager a timer message directly, so a test need not wait for real time. The
    // message carries the timer itself as its object.
    void tick(UTimer& timer)
    {
        FMessage message("Timer");
        message.setObject("Timer", &timer, false);
        panel.manager->handleMessage(message);
    }

    Harness panel;
    // Plain pointers to the pages that addFlatPage returned by reference; the fixture does not
    // delete them.
    FlatPage* red = nullptr;
    FlatPage* blue = nullptr;
};

TEST_F(ViewManagers, PageValueSelectsThePageAndReportsItsDisplayMode)
{
    panel.pageValue->setValue(kFlatPageId);
    panel.start();
    EXPECT_EQ(panel.manager->currentPage(), red);
    EXPECT_TRUE(red->isActive());
    panel.core.events.clear();

    // The rows depend on their order, since each starts from the page the previous one left. The
    // second row repeats a selection only because the first has already shown blue. The last
    // number of an event tells the session: 0 for remote control, 1 for monitor.
    struct Case {
        int32 pageValue;
        TouchPanelView* shown;
        std::vector<Event> sent;
    } cases[] {
        // The automation page is display mode 3, through the remote-control session.
        { AutomationView::kPageId, blue, { { kDisplayModeKind, 3, 0 } } },
        // Selecting the page shown again goes to its next tab and reports nothing.
        { AutomationView::kPageId, blue, {} },
        // Ids without a page keep the page shown and report 2 (3 to 5) or 0.
        { 4, blue, { { kDisplayModeKind, 2, 0 } } },
        // Display mode 0 goes through the monitor session while this host manages.
        { 14, blue, { { kDisplayModeKind, 0, 1 } } },
    };
    for (const Case& c : cases) {
        panel.core.events.clear();
        panel.pageValue->setValue(c.pageValue);
        EXPECT_EQ(panel.manager->currentPage(), c.shown) << c.pageValue;
        EXPECT_EQ(panel.core.events, c.sent) << c.pageValue;
    }
    EXPECT_FALSE(red->isActive());
    EXPECT_TRUE(blue->isActive());
    // Without the management role every report takes the remote-control session.
    panel.core.role = 5;
    panel.core.events.clear();
    // Page value 0 reports display mode 0, as 14 did above, so the session number is what differs:
    // 0 here, 1 there.
    panel.pageValue->setValue(0);
    EXPECT_EQ(panel.core.events, (std::vector<Event> { { kDisplayModeKind, 0, 0 } }));
}

TEST_F(ViewManagers, RepeatedSelectionAdvancesTheTab)
{
    panel.pageValue->setValue(kFlatPageId);
    panel.start();
    // The notice is sent directly with the value still at 1, so the manager sees the shown page
    // selected again. A count of exactly 1 also proves that the first selection did not advance
    // the tab.
    panel.manager->update(static_cast<IValue*>(panel.pageValue.get()), UValue::kChanged);
    EXPECT_EQ(red->nextTabs, 1);
}

TEST_F(ViewManagers, PageSwitchFadesOverTheClockAndEnds)
{
    panel.pageValue->setValue(kFlatPageId);
    panel.start();
    EXPECT_EQ(panel.pixel(400, 240), 0xFF0000u);
    panel.pageValue->setValue(AutomationView::kPageId);
    ASSERT_TRUE(panel.manager->crossFade().isFading());

    // Half the progress after 125 ms means the whole fade takes 250 ms.
    panel.stepFade(125);
    EXPECT_DOUBLE_EQ(panel.manager->crossFade().progress(), 0.5);
    // Half the red snapshot over the blue page.
    const uint32 mixed = panel.pixel(400, 240);
    EXPECT_NEAR(int32(mixed >> 16 & 0xFF), 128, 2);
    EXPECT_NEAR(int32(mixed & 0xFF), 128, 2);

    // Steps of 20 ms each add their share (whole steps, not rounded to nothing).
    for (int32 step = 0; step < 6; ++step)
        panel.stepFade(20);
    // 125 + 6 x 20 = 245 ms, just short of 250; the next step reaches 265 and ends the fade.
    EXPECT_TRUE(panel.manager->crossFade().isFading());
    panel.stepFade(20);
    EXPECT_FALSE(panel.manager->crossFade().isFading());
    EXPECT_FALSE(panel.manager->crossFade().timer()->isRunning());
    EXPECT_EQ(panel.pixel(400, 240), 0x0000FFu);
}

TEST_F(ViewManagers, SwitchWhileHiddenHasNoFade)
{
    panel.pageValue->setValue(kFlatPageId);
    // Creates the views without showing the panel, so the switch below neither fades nor activates
    // the blue page.
    panel.manager->createViews();
    panel.pageValue->setValue(AutomationView::kPageId);
    EXPECT_FALSE(panel.manager->crossFade().isFading());
    EXPECT_FALSE(blue->isActive());
}

TEST_F(ViewManagers, InvalidRectsCollectTheirUnionUntilTheIdlePass)
{
    panel.manager->invalidRect(URect(10, 10, 20, 20));
    EXPECT_TRUE(panel.manager->pendingRect().isEmpty()) << "dropped before show";
    panel.start();
    panel.manager->invalidRect(URect(10, 10, 20, 20));
    panel.manager->invalidRect(URect(30, 5, 40, 15));
    const URect pending = panel.manager->pendingRect();
    // The union takes the outermost edges: left 10, top 5 from the second rectangle, right 40,
    // bottom 20 from the first.
    EXPECT_EQ(Rect(pending), Rect(10, 5, 40, 20));
    panel.runIdleOnce();
    EXPECT_TRUE(panel.manager->pendingRect().isEmpty());

    panel.manager->invalidRect(URect(10, 10, 20, 20));
    // An empty rectangle marks the whole panel dirty and clears the pending one; the small
    // rectangle after it then adds nothing.
    panel.manager->invalidRect(URect());
    panel.manager->invalidRect(URect(1, 1, 2, 2));
    EXPECT_TRUE(panel.manager->wholePanelDirty());
    EXPECT_TRUE(panel.manager->pendingRect().isEmpty());
    panel.runIdleOnce();
    EXPECT_FALSE(panel.manager->wholePanelDirty());
}

TEST_F(ViewManagers, ModifierKeysSetTheirBits)
{
    panel.start();
    EXPECT_FALSE(panel.manager->onKeyDown({ 0, UKeyCode::kShiftKey, 0 }));
    panel.manager->onKeyDown({ 0, 55, 0 });
    // Shift holds bit value 2 and key code 55 holds 1, giving 3 together; releasing Shift leaves
    // 1.
    EXPECT_EQ(panel.modifiers->getValue(), 3);
    panel.manager->onKeyUp({ 0, UKeyCode::kShiftKey, 0 });
    EXPECT_EQ(panel.modifiers->getValue(), 1);
}

class FocusedFields : public ViewManagers {
protected:
    void SetUp() override
    {
        ViewManagers::SetUp();
        panel.keypadMode->setValue(ViewManager::kFieldKeypadMode);
        panel.start();
        text = adoptRef(new UStringValue(u""));
        // Makes the value tell its dependents at once, without a deferred update pass.
        text->setImmediate(true);
        field = adoptRef(new NumKeyEdit(URect(0, 0, 100, 30), text.get(), nullptr, 8, UFont(kSansFont, 18), 2,
            u'.', UColor(0xFF000000), UColor(0xFFFFFFFF)));
        field->activate();
    }
    void TearDown() override
    {
        // The field is a member of this derived fixture, so it is destroyed before the panel. The
        // focus is therefore cleared while both still exist.
        panel.manager->setFocusedEdit(nullptr);
        field->deactivate();
    }
    OPtr<UStringValue> text;
    OPtr<NumKeyEdit> field;
};

TEST_F(FocusedFields, HeldDigitRepeatsAfter650ThenEvery50)
{
    ASSERT_TRUE(panel.manager->setFocusedEdit(field.get()));
    panel.manager->onKeyDown({ u'5', UKeyCode::kNoKey, 0 });
    EXPECT_EQ(field->entryText(), u"5");
    UTimer& repeat = panel.manager->repeatTimer();
    EXPECT_TRUE(repeat.isRunning());
    EXPECT_EQ(repeat.getInterval(), ViewManager::kFirstRepeatMs);
    // The key press typed the first digit. This tick types the second and shortens the interval;
    // the next tick types the third.
    tick(repeat);
    EXPECT_EQ(repeat.getInterval(), ViewManager::kRepeatMs);
    tick(repeat);
    EXPECT_EQ(field->entryText(), u"555");
    panel.manager->onKeyUp({ u'5', UKeyCode::kNoKey, 0 });
    EXPECT_FALSE(repeat.isRunning());
}

TEST_F(FocusedFields, FocusStateGoesToTheUnitInPadInputMode2)
{
    panel.manager->setPendingNumPadMode(2, 0);
    // The pending pad mode is applied in the idle pass, so it must run before the field takes the
    // focus.
    panel.runIdleOnce();
    panel.core.events.clear();
    ASSERT_TRUE(panel.manager->setFocusedEdit(field.get()));
    EXPECT_EQ(panel.core.events, (std::vector<Event> { { ViewManager::kFocusStateEvent, 1, 1 } }));
    panel.manager->onKeyDown({ u'7', UKeyCode::kNoKey, 0 });
    // Return ends the entry: the field loses the focus and the last event reports state 0.
    panel.manager->onKeyDown({ 0, UKeyCode::kReturnKey, 0 });
    EXPECT_EQ(panel.manager->focusedEdit(), nullptr);
    EXPECT_EQ(panel.core.events.back(), (Event { ViewManager::kFocusStateEvent, 0, 1 }));
}

// In another mode no field takes the focus; mode 3 has no popup page either to take the key.
TEST_F(FocusedFields, FocusOnlyInKeypadMode2)
{
    panel.keypadMode->setValue(3);
    EXPECT_FALSE(panel.manager->setFocusedEdit(field.get()));
    EXPECT_EQ(panel.manager->focusedEdit(), nullptr);
    EXPECT_FALSE(panel.manager->onKeyDown({ u'5', UKeyCode::kNoKey, 0 }));
}

TEST_F(ViewManagers, ModalVeilDarkensThePanelAndSuspendsThePages)
{
    panel.pageValue->setValue(kFlatPageId);
    panel.start();
    panel.host.modalMode().set(true);
    EXPECT_TRUE(panel.manager->isModal());
    EXPECT_EQ(red->suspendCount(), 1);
    // The page that is not shown is suspended as well.
    EXPECT_EQ(blue->suspendCount(), 1);
    panel.runIdleOnce();
    // 0xC0000000 over red leaves 255 x 63 / 255.
    EXPECT_NEAR(int32(panel.pixel(400, 240) >> 16), 63, 1);
    EXPECT_FALSE(panel.manager->onKeyDown({ 0, UKeyCode::kReturnKey, 0 }));

    panel.host.modalMode().set(false);
    EXPECT_FALSE(panel.manager->isModal());
    EXPECT_EQ(red->suspendCount(), 0);
    panel.runIdleOnce();
    EXPECT_EQ(panel.pixel(400, 240), 0xFF0000u);
}

TEST_F(ViewManagers, ShowWhileModalEntersModalAndHideLeavesIt)
{
    panel.host.modalMode().set(true);
    // Modal mode was set before the start, so starting must pick up the existing state. Hiding
    // then leaves modal although the test never switches the mode off.
    panel.start();
    EXPECT_TRUE(panel.manager->isModal());
    panel.manager->hidePanel();
    EXPECT_FALSE(panel.manager->isModal());
    EXPECT_EQ(panel.host.modalMode().count(), 0u);
}

} // namespace
