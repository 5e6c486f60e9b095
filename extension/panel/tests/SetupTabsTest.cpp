/*
 * Runs the setup page's second and third tabs inside a test panel and checks their rows from the
 * knob down to the saved XML. The fixture adds a control room to the host's object tree, shows the
 * page, gives it the panel's clock and selects a tab. A test then turns knobs, touches fields or
 * changes settings directly, lets the panel settle and compares row values, focus, offsets or
 * pictures. A test that needs a linked fader unit from the start fills panel.core.connectedKinds
 * before the page is shown.
 */
#include "extension/panel/tests/PanelPageTest.h"

#include "extension/masterunit/knobs/MFC_Values.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/pages/controlroom/VolumeNumKeyEdit.h"
#include "extension/panel/pages/setup/SetupPage2View.h"
#include "extension/panel/pages/setup/SetupPage3View.h"
#include "extension/panel/pages/setup/SetupView.h"
#include "extension/panel/widgets/NumKeyEdit.h"
#include "extension/panel/widgets/PanelText.h"
#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/console/IKIV_FaderMotor.h"
#include "extension/settings/console/IKIV_SmartSwitchTalkBackDelay.h"
#include "extension/settings/console/IKIV_dBSPL.h"

#include "platform/tests/support/ChildProcess.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UStringValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Quillmark;
using namespace PanelTest;

namespace {

// Tab indices count from 0, so the second tab is 1 and the third is 2.
constexpr int32 kTab2 = 1;
constexpr int32 kTab3 = 2;

// A touch at the middle of a row's field, the row's knob at knobLeft.
UPoint fieldTouch(int32 knobLeft)
{
    // Callers pass row * 99 + 12 as the knob's left edge: row 3 gives 309.
    const Rect field = SetupTabView::fieldRect(knobLeft);
    return UPoint((field.left + field.right) / 2, (field.top + field.bottom) / 2);
}

// The setup page on its second or third tab, with the host's control room, whose level text
// the test sets.
class SetupTabs : public SetupPageTest<SetupView> {
protected:
    void addHostObjects() override
    {
        SetupPageTest<SetupView>::addHostObjects();
        panel.host.objectTree().add(controlRoom->getObjectName(), controlRoom->face());
        ExtensionTest::MixerObject* channels = controlRoom->addChild("Channels", "Channels");
        // level borrows the string value that the channel keeps, so a test can change the text
        // later without looking the object up again.
        level = &channels->addChild("ControlRoomChannel", "ControlRoomChannel")
                     ->keep("volume", adoptRef(new UStringValue(u"-12.50 dB")));
    }
    // Starts the panel on the setup page and brings the tab up, its fade over.
    void showTab(int32 index)
    {
        show();
        // idleAfter moves this clock by hand, so the page's timed checks depend on the test and
        // not on real time.
        page->setClock(panel.clock);
        ASSERT_TRUE(page->selectTab(index));
        endTabFade(panel, *page);
        ASSERT_TRUE(tab().isActive());
    }
    SetupTabView& tab() { return *static_cast<SetupTabView*>(page->currentTab()); }
    // Valid only while the third tab is current, because static_cast does not check the tab's real
    // type.
    SetupPage3View& tab3() { return *static_cast<SetupPage3View*>(page->currentTab()); }
    IHostServiceDirectory* directory() { return &panel.host; }
    kiv_setup::IKIV_SetupItem* item(const char8* section, const char8* key)
    {
        return findSetupItem(section, directory(), key);
    }
    double soundLevelOffset()
    {
        OPtr<kiv_setup::IKIV_dBSPL> face = adoptRef(queryInterfaceOf<kiv_setup::IKIV_dBSPL>(item("JMX-100", "dBSPL")));
        // NAN compares equal to nothing, so a missing setting fails the caller's comparison
        // instead of passing as an offset of 0.
        return face ? face->getOffset() : NAN;
    }
    void turnKnob(int32 slot, int32 value)
    {
        // The value is reached through the knob's main target and not through the tab's row, so a
        // turn also proves that the row is bound to that knob.
        IValue* target = panel.displayManager->knob(slot).target(JMU::MFC_Values::kMainTarget);
        // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
        ASSERT_NE(target, nullptr) << "slot " << slot;
        target->setValueNotify(value, true);
        settle();
        // Settings changes may still be queued as messages; delivering them here lets the caller
        // read the outcome straight away.
        FMessenger::instance()->dispatchMessages();
    }
    void idleAfter(int32 ms)
    {
        // The clock moves before the idle call, so the work done in that call already sees the
        // later time.
        panel.clock.now += ms;
        panel.host.pump().idleCall();
    }
    int xmllint(std::vector<std::string> arguments)
    {
        // The options come first and the file last. Without further arguments xmllint only checks
        // that the file is well formed; with --xpath it also returns non-zero when the expression
        // selects no node, so 0 means that the setting was found.
        arguments.insert(arguments.begin(), "--noout");
        arguments.push_back(settings.at("setup.xml"));
        return TestSupport::runProgram("/usr/bin/xmllint", arguments, {}, "/");
    }
    void drawsItsGolden(const char* name)
    {
        settle();
        // The redraw is requested after settling and carried out by the idle run, so the bitmap
        // read next shows the final state.
        panel.manager->invalidRect(URect());
        panel.runIdleOnce();
        UBitmap* picture = panel.frame->getBitmap()->getBitmap();
        ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", name, 2,
            TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
    }

    OPtr<ExtensionTest::MixerObject> controlRoom
        = adoptRef(new ExtensionTest::MixerObject("PLX Control Room", "ControlRoom"));
    // Null until addHostObjects has run; owned by the control room's channel.
    UStringValue* level = nullptr;
};

// Each row of both tabs on its knob of the label pane, over the setup's defaults.
TEST_F(SetupTabs, RowsShowTheirSettingsOnTheKnobs)
{
    // The rows are grouped by tab, so each tab is selected once and the third is still showing
    // when the loop ends, which the checks after it rely on.
    const struct {
        int32 tab;
        int32 row;
        const char* label;
        int32 value;
        const char16* text;
        uint8 slotFlag;
        uint32 style;
    } rows[] {
        { kTab2, 0, "Slider Scroll", 0, u"Off", 5, 87 },
        { kTab2, 1, "Motor", 1, u"On", 5, 87 },
        { kTab2, 2, "Ch Select", 0, u"Off", 5, 87 },
        { kTab2, 3, "Disp Mode", 3, u"3", 5, 0 },
        { kTab2, 4, "Talk Back", 2, u"Mid", 8, 0 },
        { kTab2, 5, "Others", 2, u"Mid", 8, 0 },
        { kTab3, 0, "OLED Off Time", 5, u"10min", 8, 0 },
        { kTab3, 1, "SPL dB", 85, u"85", 8, 7 },
        { kTab3, 2, "Num Pad Input", 0, u"Left", 8, 0 },
        { kTab3, 3, "MUTE / SOLO", 0, u"Cont", 8, 0 },
        { kTab3, 4, "JOG Operation", 1, u"On", 8, 0 },
        { kTab3, 5, "SAVE Operation", 0, u"Ver.", 8, 0 },
        { kTab3, 6, "PC KBD Emu", 0, u"Off", 8, 0 },
    };
    // Set before the page is shown, as the fader-unit rows are disabled while no unit is linked.
    panel.core.connectedKinds = { SetupTabView::kFaderUnitKind };
    show();
    page->setClock(panel.clock);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        if (page->currentIndex() != row.tab) {
            ASSERT_TRUE(page->selectTab(row.tab));
            endTabFade(panel, *page);
        }
        IValue* value = tab().rowValue(row.row);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->getValue(), row.value);
        EXPECT_EQ(valueText(value), row.text);
        const LabelPane::Slot& slot = tab().labelPane()->slotData(uint8(row.row));
        EXPECT_EQ(slot.mainValue, value);
        EXPECT_EQ(slot.firstText, String(row.label));
        EXPECT_EQ(slot.ledColor, row.slotFlag);
        EXPECT_EQ(slot.style, row.style);
    }
    // The third tab has seven rows, 0 to 6, so slot 7 must stay empty.
    EXPECT_EQ(tab().labelPane()->slotData(7).mainValue, nullptr);
    const LabelPane::Slot& set = tab().labelPane()->slotData(SetupPage3View::kReferenceRow);
    // The reference row's knob carries two values: the reference level as its main value and the
    // flag that starts the calibration as its second.
    EXPECT_EQ(set.secondValue, tab3().calibrateFlag());
    EXPECT_NE(set.secondIcon, nullptr);
    EXPECT_EQ(set.secondColor, 1);
    EXPECT_EQ(tab().rowValue(SetupPage3View::kReferenceRow)->getMin(), 70);
    EXPECT_EQ(tab().rowValue(SetupPage3View::kReferenceRow)->getMax(), 90);
}

// The knobs of both tabs write their settings, which the setup saves into setup.xml.
TEST_F(SetupTabs, KnobsWriteTheirSettingsIntoSetupXml)
{
    // Each value differs from the default that the row starts with, such as 3 turned to 6 for the
    // display mode, so a match in the file proves a write and not an untouched default. The third
    // tab's row 1, the calibration reference, has no entry here.
    const struct {
        int32 tab;
        int32 slot;
        int32 value;
        const char* xpath;
    } turns[] {
        { kTab2, 0, 1, "/VORDA-Setup/JLX-100/SliderFaderScroll[@flag='1']" },
        { kTab2, 1, 0, "/VORDA-Setup/JLX-100/FaderMotor[@flag='0']" },
        { kTab2, 2, 1, "/VORDA-Setup/JLX-100/FaderTouch[@flag='1']" },
        { kTab2, 3, 6, "/VORDA-Setup/JLX-100/OLEDDispMode[@DispMode='6']" },
        { kTab2, 4, 3, "/VORDA-Setup/JMX-100/SmartSwitchTalkBackDelay[@delay='3']" },
        { kTab2, 5, 4, "/VORDA-Setup/JMX-100/SmartSwitchOthersDelay[@delay='4']" },
        { kTab3, 0, 7, "//OLEDOffTime[@time2='7']" },
        { kTab3, 2, 1, "/VORDA-Setup/JMX-100/NumericPad[@inputMode='1']" },
        { kTab3, 3, 1, "/VORDA-Setup/JLX-100/MuteButton[@behavior='1']" },
        { kTab3, 4, 0, "/VORDA-Setup/JMX-100/JogOperation[@duringPlayback='0']" },
        { kTab3, 5, 1, "/VORDA-Setup/JMX-100/SaveButton[@operation='1']" },
        { kTab3, 6, 1, "/VORDA-Setup/JMX-100/PCKeyboardEmulation[@mode='1']" },
    };
    panel.core.connectedKinds = { SetupTabView::kFaderUnitKind };
    show();
    page->setClock(panel.clock);
    for (const auto& turn : turns) {
        if (page->currentIndex() != turn.tab) {
            ASSERT_TRUE(page->selectTab(turn.tab));
            endTabFade(panel, *page);
        }
        turnKnob(turn.slot, turn.value);
        EXPECT_EQ(tab().rowValue(turn.slot)->getValue(), turn.value) << turn.xpath;
    }
    // The XPath checks read the file on disk, so the save has to come first. The run without
    // arguments tells a malformed file from a wrong setting.
    ASSERT_EQ(setup->saveSetup(), kResultOk);
    EXPECT_EQ(xmllint({}), 0);
    for (const auto& turn : turns)
        EXPECT_EQ(xmllint({ "--xpath", turn.xpath }), 0) << turn.xpath;
}

// The calibration: the reference minus the control room's level, beyond the offset's
// reported range where it falls there, so that the dB SPL display reads the reference right
// after; a level at minus infinity and a flag going back to 0 change nothing.
TEST_F(SetupTabs, TheSetKnobCalibratesTheSoundLevelOffset)
{
    showTab(kTab3);
    // The order matters, since the offset carries over between cases. 85 - (-12.5) gives 97.5, and
    // 75 - 68.25 gives 6.75; "-oo" then leaves that 6.75 in place. "Off" counts as level 0, so 72
    // - 0 gives 72. The leading space of " 95.5" is skipped, and 90 - 95.5 gives -5.5.
    const struct {
        int32 reference;
        const char16* level;
        double offset;
        const char16* display;
    } cases[] {
        { 85, u"-12.50 dB", 97.5, u"85.00" },
        { 75, u"68.25", 6.75, u"75.00" },
        { 70, u"-oo", 6.75, u"-oo" },
        { 72, u"Off", 72.0, u"72.00" },
        { 90, u" 95.5", -5.5, u"90.00" },
    };
    IValue* flag = tab3().calibrateFlag();
    ASSERT_NE(flag, nullptr);
    setdBSPLEnabled(directory(), 1);
    for (const auto& calibration : cases) {
        SCOPED_TRACE(calibration.reference);
        // The reference and the level are both in place before the flag goes to 1, because that
        // change is what starts the calculation.
        tab().rowValue(SetupPage3View::kReferenceRow)->setValueNotify(calibration.reference, true);
        level->setText(calibration.level);
        flag->setValueNotify(1, true);
        settle();
        EXPECT_DOUBLE_EQ(soundLevelOffset(), calibration.offset);
        EXPECT_EQ(VolumeNumKeyEdit::soundLevelText(directory(), calibration.level), calibration.display);
        // Back at 0, the flag can change to 1 again in the next case.
        flag->setValueNotify(0, true);
        settle();
        EXPECT_DOUBLE_EQ(soundLevelOffset(), calibration.offset) << "a flag going back to 0 starts nothing";
    }
}

// The boxes that no value is bound to take no focus: a touch there takes it from the bound
// box and nothing holds it; the bound boxes take it.
TEST_F(SetupTabs, OnlyTheBoundBoxesTakeTheKeypadFocus)
{
    panel.core.connectedKinds = { SetupTabView::kFaderUnitKind };
    show();
    page->setClock(panel.clock);
    panel.keypadMode->setValueNotify(ViewManager::kFieldKeypadMode, true);
    const struct {
        int32 tab;
        int32 boundRow;
        // The third tab has one unbound row to try, row 0, listed twice to fill the array.
        int32 unboundRows[2];
    } tabs[] { { kTab2, 3, { 4, 5 } }, { kTab3, 1, { 0, 0 } } };
    for (const auto& shown : tabs) {
        SCOPED_TRACE(shown.tab);
        ASSERT_TRUE(page->selectTab(shown.tab));
        endTabFade(panel, *page);
        for (int32 row : shown.unboundRows) {
            EXPECT_EQ(tab().rowField(row), nullptr) << row;
            // The bound box is touched first on each pass, so the null focus further down shows
            // that the second touch took the focus away and not that there was none to begin with.
            UPoint bound = fieldTouch(shown.boundRow * 99 + 12);
            page->onMouseDown(bound);
            EXPECT_EQ(panel.manager->focusedEdit(), tab().rowField(shown.boundRow));
            UPoint unbound = fieldTouch(row * 99 + 12);
            page->onMouseDown(unbound);
            EXPECT_EQ(panel.manager->focusedEdit(), nullptr) << row;
        }
    }
}

// Without a linked fader unit the fader-unit rows are disabled and the display mode's box
// refuses the focus; the delays keep working; a unit linked enables them within a second.
TEST_F(SetupTabs, FaderUnitRowsWaitForALinkedUnit)
{
    // No unit kind has been set at this point, so the tab comes up with no fader unit linked.
    showTab(kTab2);
    panel.keypadMode->setValueNotify(ViewManager::kFieldKeypadMode, true);
    for (int32 row : { 0, 1, 2, 3 })
        EXPECT_FALSE(tab().rowValue(row)->isEnabled()) << row;
    // 309 is the left edge of row 3's knob, 3 * 99 + 12: the display mode.
    UPoint mode = fieldTouch(309);
    page->onMouseDown(mode);
    EXPECT_EQ(panel.manager->focusedEdit(), nullptr);
    // Row 4, the talk-back delay, is no fader-unit row, so its knob still takes it from the
    // default 2 to 0.
    turnKnob(4, 0);
    EXPECT_EQ(tab().rowValue(4)->getValue(), 0);

    panel.core.connectedKinds = { SetupTabView::kFaderUnitKind };
    // The link is looked at periodically, so the new unit is noticed only once the clock has moved
    // by the check interval and an idle call has run.
    idleAfter(SetupTabView::kLinkCheckMs);
    for (int32 row : { 0, 1, 2, 3 })
        EXPECT_TRUE(tab().rowValue(row)->isEnabled()) << row;
    // The same touch was refused above; the linked unit is what makes it take the focus now.
    page->onMouseDown(mode);
    EXPECT_EQ(panel.manager->focusedEdit(), tab().rowField(3));
}

// "FaderMotor" changed elsewhere is read at once; the talk-back delay follows no messages and
// shows a change only after the tab is shown again.
TEST_F(SetupTabs, ReadsAChangeMadeElsewhere)
{
    panel.core.connectedKinds = { SetupTabView::kFaderUnitKind };
    showTab(kTab2);
    OPtr<kiv_setup::IKIV_FaderMotor> motor
        = adoptRef(queryInterfaceOf<kiv_setup::IKIV_FaderMotor>(item("JLX-100", "FaderMotor")));
    OPtr<kiv_setup::IKIV_SmartSwitchTalkBackDelay> delay = adoptRef(
        queryInterfaceOf<kiv_setup::IKIV_SmartSwitchTalkBackDelay>(item("JMX-100", "SmartSwitchTalkBackDelay")));
    ASSERT_NE(motor, nullptr);
    ASSERT_NE(delay, nullptr);
    // Both settings are written through their own interfaces, past the tab's rows, and both leave
    // their defaults: the motor goes from 1 to 0, the delay from 2 to 4.
    motor->setValue(0);
    delay->setValue(4);
    FMessenger::instance()->dispatchMessages();
    settle();
    EXPECT_EQ(tab().rowValue(1)->getValue(), 0);
    // Still the old 2, although the messages have been delivered and the setting already holds 4.
    EXPECT_EQ(tab().rowValue(4)->getValue(), 2);
    // Deactivating and activating the page makes the tab read its settings again, which brings the
    // 4 into the row.
    page->deactivate();
    page->activate();
    EXPECT_EQ(tab().rowValue(4)->getValue(), 4);
}

// Tabs 2 and 3 with the settings at their defaults and a fader unit linked: golden pictures,
// which the demonstration's panel taken through the framebuffer server must match too.
TEST_F(SetupTabs, DrawsTheSecondAndThirdTabs)
{
    panel.core.connectedKinds = { SetupTabView::kFaderUnitKind };
    showTab(kTab2);
    // The picture names use the index from 0, so "setup-tab1" is the second tab and "setup-tab2"
    // the third.
    drawsItsGolden("setup-tab1");
    ASSERT_TRUE(page->selectTab(kTab3));
    endTabFade(panel, *page);
    drawsItsGolden("setup-tab2");
}

} // namespace
