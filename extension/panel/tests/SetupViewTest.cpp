#include "extension/panel/tests/PanelPageTest.h"

#include "extension/masterunit/knobs/MFC_Values.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/pages/setup/SetupPage1View.h"
#include "extension/panel/pages/setup/SetupView.h"
#include "extension/panel/widgets/NumKeyEdit.h"
#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/console/IKIV_Brightness.h"
#include "extension/settings/console/IKIV_CapSliderTouchSenseSensitivity.h"
#include "extension/settings/console/IKIV_FaderTouchSenseSensitivity.h"
#include "extension/settings/console/IKIV_KnobTouchSenseSensitivity.h"
#include "extension/settings/console/IKIV_LcdTouchSenseSensitivity.h"

#include "platform/tests/support/ChildProcess.h"
#include "ui/controls/checkboxes/UBitmapCheckBox.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using namespace PanelTest;

namespace {

// A setting's value through its own interface (-1 without it), and a change of it.
template<class Face>
int32 readSetting(kiv_setup::IKIV_SetupItem* item)
{
    OPtr<Face> face = adoptRef(queryInterfaceOf<Face>(item));
    return face ? int32(face->getValue()) : -1;
}
template<class Face>
void writeSetting(kiv_setup::IKIV_SetupItem* item, int32 value)
{
    OPtr<Face> face = adoptRef(queryInterfaceOf<Face>(item));
    ASSERT_NE(face, nullptr);
    face->setValue(typename Face::Value(value));
}

// The rows' settings by section and key, in row order, and the values the setup starts with.
struct RowSetting {
    const char8* section;
    const char8* key;
    int32 start;
    int32 (*read)(kiv_setup::IKIV_SetupItem*);
    void (*write)(kiv_setup::IKIV_SetupItem*, int32);
};
template<class Face>
constexpr RowSetting rowSetting(const char8* section, const char8* key, int32 start)
{
    return { section, key, start, &readSetting<Face>, &writeSetting<Face> };
}
using namespace kiv_setup;
const RowSetting kRowSettings[SetupPage1View::kRowCount] {
    rowSetting<IKIV_KnobTouchSenseSensitivity>("JMX-100", "KnobTouchSenseSensitivity", 5),
    rowSetting<IKIV_CapSliderTouchSenseSensitivity>("JLX-100", "SliderTouchSenseSensitivity", 5),
    rowSetting<IKIV_FaderTouchSenseSensitivity>("JLX-100", "FaderTouchSenseSensitivity", 5),
    rowSetting<IKIV_LcdTouchSenseSensitivity>("JMX-100", "LCDTouchSenseSensitivity", 5),
    rowSetting<IKIV_Brightness>("JMX-100", "PanelDarkBrightness", 3),
    rowSetting<IKIV_Brightness>("JMX-100", "PanelBrightness", 5),
    rowSetting<IKIV_Brightness>("JMX-100", "OLEDBrightness", 3),
    rowSetting<IKIV_Brightness>("JMX-100", "ScreenBrightness", 5),
};
constexpr int32 kSliderRow = 1;
constexpr int32 kFaderRow = 2;
constexpr int32 kLcdSenseRow = 3;
constexpr int32 kPanelDarkRow = 4;
constexpr int32 kPanelRow = 5;
constexpr int32 kScreenRow = 7;
constexpr int32 kFaderUnitKind = 48;

class SetupPage : public SetupPageTest<SetupView> {
protected:
    SetupPage1View& tab() { return *static_cast<SetupPage1View*>(page->tabAt(0)); }
    IHostServiceDirectory* directory() { return &panel.host; }
    kiv_setup::IKIV_SetupItem* item(int32 row)
    {
        return findSetupItem(kRowSettings[row].section, directory(), kRowSettings[row].key);
    }
    int32 setting(int32 row) { return kRowSettings[row].read(item(row)); }
    // A change made elsewhere, as the hardware-setup dialog makes it, and its message.
    void setElsewhere(int32 row, int32 value)
    {
        kRowSettings[row].write(item(row), value);
        FMessenger::instance()->dispatchMessages();
        settle();
    }
    // A turn of the multi-function knob of the slot to the value.
    void turnKnob(int32 slot, int32 value)
    {
        IValue* target = panel.displayManager->knob(slot).target(JMU::MFC_Values::kMainTarget);
        ASSERT_NE(target, nullptr) << "slot " << slot;
        target->setValueNotify(value, true);
        settle();
        FMessenger::instance()->dispatchMessages();
    }
    void idleAfter(int32 ms)
    {
        panel.clock.now += ms;
        panel.host.pump().idleCall();
    }
    // The panel's pixels over the row's knob, every fourth one.
    std::vector<uint32> knobPixels(int32 left)
    {
        panel.manager->invalidRect(URect());
        panel.runIdleOnce();
        std::vector<uint32> pixels;
        for (int32 y = 340; y < 340 + SetupPage1View::kKnobSize; y += 4) {
            for (int32 x = left; x < left + SetupPage1View::kKnobSize; x += 4)
                pixels.push_back(panel.pixel(x, y));
        }
        return pixels;
    }
    int xpath(const std::string& expression)
    {
        return TestSupport::runProgram("/usr/bin/xmllint",
            { "--noout", "--xpath", expression, settings.at("setup.xml") }, {}, "/");
    }
};

TEST_F(SetupPage, OpensOnItsFirstTabAndStepsThroughTheThree)
{
    show();
    page->setClock(panel.clock);
    EXPECT_EQ(page->currentIndex(), 0);
    EXPECT_TRUE(tab().isActive());
    for (int32 button = 0; button < SetupView::kTabCount; ++button)
        EXPECT_TRUE(page->tabButton(button)->isVisible()) << button;
    for (int32 next : { 1, 2, 0 }) {
        EXPECT_TRUE(page->selectNextTab());
        endTabFade(panel, *page);
        EXPECT_EQ(page->currentIndex(), next);
        EXPECT_TRUE(page->currentTab()->isActive()) << next;
    }
    EXPECT_FALSE(page->selectTab(3));
    EXPECT_EQ(page->currentIndex(), 0);
    ASSERT_TRUE(page->selectTab(2));
    endTabFade(panel, *page);

    page->deactivate();
    EXPECT_FALSE(page->currentTab()->isActive());
    page->activate();
    EXPECT_EQ(page->currentIndex(), 2) << "it reopens on the tab shown last";
    EXPECT_TRUE(page->currentTab()->isActive());
}

// Not live: black, no touches, no tab buttons, suspended; the same flag twice invalidates and
// suspends once; live again shows the buttons and resumes.
TEST_F(SetupPage, BlanksWhileThePanelIsNotLive)
{
    show();
    page->setAvailable(false);
    EXPECT_TRUE(panel.manager->wholePanelDirty());
    EXPECT_EQ(page->suspendCount(), 1);
    for (int32 button = 0; button < SetupView::kTabCount; ++button)
        EXPECT_FALSE(page->tabButton(button)->isVisible()) << button;
    panel.runIdleOnce();
    EXPECT_EQ(panel.pixel(100, 200), 0x000000u);
    EXPECT_EQ(panel.pixel(600, 20), 0x000000u);
    panel.keypadMode->setValueNotify(ViewManager::kFieldKeypadMode, true);
    UPoint field(SetupPage1View::kKnobSize + 12 + 2, 380);
    page->onMouseDown(field);
    EXPECT_EQ(panel.manager->focusedEdit(), nullptr) << "no touch while not live";

    page->setAvailable(false);
    EXPECT_EQ(page->suspendCount(), 1);
    page->setAvailable(true);
    EXPECT_EQ(page->suspendCount(), 0);
    EXPECT_TRUE(page->tabButton(2)->isVisible());
    page->onMouseDown(field);
    EXPECT_EQ(panel.manager->focusedEdit(), tab().rowField(0));
}

// Each row shows its setting on its value, its field and its knob of the label pane; the
// knob graphic's frame is the value's place in its range.
TEST_F(SetupPage, RowsShowTheirSettingsThreeWays)
{
    panel.core.connectedKinds = { kFaderUnitKind };
    show();
    LabelPane* pane = tab().labelPane();
    ASSERT_NE(pane, nullptr);
    const char* labels[] { "Knob", "Slider", "Fader", "LCD", "LED Low", "LED High", "OLED", "LCD" };
    for (int32 row = 0; row < SetupPage1View::kRowCount; ++row) {
        SCOPED_TRACE(kRowSettings[row].key);
        ASSERT_NE(item(row), nullptr);
        EXPECT_EQ(tab().rowValue(row)->getValue(), kRowSettings[row].start);
        EXPECT_EQ(tab().rowValue(row)->getMin(), 1);
        EXPECT_EQ(tab().rowValue(row)->getMax(), 8);
        EXPECT_EQ(tab().rowField(row)->getValue(), tab().rowValue(row));
        EXPECT_EQ(tab().rowField(row)->getValueText(), std::u16string(1, char16(u'0' + kRowSettings[row].start)));
        EXPECT_EQ(pane->slotData(uint8(row)).mainValue, tab().rowValue(row));
        EXPECT_EQ(pane->slotData(uint8(row)).firstText, String(labels[row]));
        EXPECT_EQ(pane->slotData(uint8(row)).ledColor, row < 4 ? 5 : 1);
        EXPECT_EQ(panel.displayManager->knob(row).target(JMU::MFC_Values::kMainTarget), tab().rowValue(row));
    }
    EXPECT_EQ(pane->slotData(6).secondValue, nullptr);
    EXPECT_EQ(pane->slotData(6).secondColor, 255);

    const struct {
        int32 value;
        int32 frame;
    } frames[] { { 1, 0 }, { 8, 119 }, { 4, 51 }, { 5, 68 } };
    for (const auto& expected : frames) {
        tab().rowValue(0)->setValueNotify(expected.value, true);
        EXPECT_EQ(tab().knobFrame(0), expected.frame) << expected.value;
    }

    page->deactivate();
    for (int32 row = 0; row < SetupPage1View::kRowCount; ++row) {
        EXPECT_EQ(pane->slotData(uint8(row)).mainValue, nullptr) << row;
        EXPECT_EQ(tab().rowField(row)->getValue(), nullptr) << row;
    }
}

// The LCD brightness knob writes "ScreenBrightness" into the setup, which saves it in
// setup.xml; a value beyond the range is refused by the setting.
TEST_F(SetupPage, TurningTheScreenKnobWritesTheSetting)
{
    show();
    turnKnob(kScreenRow, 7);
    EXPECT_EQ(setting(kScreenRow), 7);
    turnKnob(kPanelDarkRow, 2);
    EXPECT_EQ(setting(kPanelDarkRow), 2);
    EXPECT_EQ(tab().rowValue(kPanelDarkRow)->getValue(), 2) << "its own change does not come back changed";
    ASSERT_EQ(setup->saveSetup(), kResultOk);
    EXPECT_EQ(TestSupport::runProgram("/usr/bin/xmllint", { "--noout", settings.at("setup.xml") }, {}, "/"), 0);
    EXPECT_EQ(xpath("/VORDA-Setup/JMX-100/ScreenBrightness[@brightness='7']"), 0);
    EXPECT_EQ(xpath("//PanelDarkBrightness[@brightness='2']"), 0);
}

// A followed setting changed elsewhere is read at once; the LCD rows follow no messages and
// show a change only after the page is shown again.
TEST_F(SetupPage, ReadsAChangeMadeElsewhere)
{
    show();
    setElsewhere(kPanelRow, 2);
    EXPECT_EQ(tab().rowValue(kPanelRow)->getValue(), 2);
    setElsewhere(kScreenRow, 8);
    setElsewhere(kLcdSenseRow, 1);
    EXPECT_EQ(tab().rowValue(kScreenRow)->getValue(), 5);
    EXPECT_EQ(tab().rowValue(kLcdSenseRow)->getValue(), 5);
    page->deactivate();
    page->activate();
    EXPECT_EQ(tab().rowValue(kScreenRow)->getValue(), 8);
    EXPECT_EQ(tab().rowValue(kLcdSenseRow)->getValue(), 1);
    EXPECT_EQ(setting(kScreenRow), 8) << "reading writes nothing new";
}

// Without a fader unit the slider and fader rows are disabled, refuse the keypad and draw the
// grey knob; a linked unit enables them at the first idle call a second after the last check.
TEST_F(SetupPage, FaderRowsWaitForALinkedFaderUnit)
{
    show();
    panel.keypadMode->setValueNotify(ViewManager::kFieldKeypadMode, true);
    for (int32 row : { kSliderRow, kFaderRow })
        EXPECT_FALSE(tab().rowValue(row)->isEnabled()) << row;
    EXPECT_TRUE(tab().rowValue(0)->isEnabled());
    const std::vector<uint32> greyKnob = knobPixels(111);
    EXPECT_NE(greyKnob, knobPixels(12)) << "the slider's knob is the grey one, the knob row's is not";
    UPoint slider(111 + 50 + 4, 380);
    page->onMouseDown(slider);
    EXPECT_FALSE(tab().rowField(kSliderRow)->isFocused());
    EXPECT_EQ(panel.manager->focusedEdit(), nullptr) << "a field that refused is not held";

    panel.core.connectedKinds = { kFaderUnitKind };
    idleAfter(SetupPage1View::kLinkCheckMs - 1);
    EXPECT_FALSE(tab().isFaderUnitLinked());
    idleAfter(1);
    EXPECT_TRUE(tab().isFaderUnitLinked());
    for (int32 row : { kSliderRow, kFaderRow })
        EXPECT_TRUE(tab().rowValue(row)->isEnabled()) << row;
    EXPECT_EQ(knobPixels(111), knobPixels(12)) << "both at 5, both drawn from the film strip";
    page->onMouseDown(slider);
    EXPECT_TRUE(tab().rowField(kSliderRow)->isFocused());
    EXPECT_EQ(panel.manager->focusedEdit(), tab().rowField(kSliderRow));

    panel.core.connectedKinds.clear();
    idleAfter(SetupPage1View::kLinkCheckMs);
    EXPECT_FALSE(tab().rowValue(kFaderRow)->isEnabled());
}

// Tab 0 with the settings at their defaults and a fader unit linked: a golden picture, which
// the demonstration's panel taken through the framebuffer server must match too.
TEST_F(SetupPage, DrawsItsFirstTab)
{
    panel.core.connectedKinds = { kFaderUnitKind };
    show();
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "setup-tab0", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
