/*
 * Checks how unit setup items present a console setting to a document and to a control: path,
 * unit, value text, range, default, display name and the text shown after a change. The tests pair
 * an item with a fresh setting, attach it through the face that UnitSetupHost::faceOf gives, then
 * drive the item and look at its answers or at the setting itself. Two tables of factories, one
 * for texts and one for ranges, let a single loop cover many kinds of item. A setting is declared
 * before the item attached to it, so reverse destruction lets it outlive that item.
 */
#include "UnitSetupTestSupport.h"

#include "extension/settings/console/KIV_Brightness.h"
#include "extension/settings/console/KIV_CapSliderFaderScroll.h"
#include "extension/settings/console/KIV_CapSliderTouchSenseSensitivity.h"
#include "extension/settings/console/KIV_ChDisplayLightingTime.h"
#include "extension/settings/console/KIV_ChFilter.h"
#include "extension/settings/console/KIV_dBSPL.h"
#include "extension/settings/console/KIV_FaderMotor.h"
#include "extension/settings/console/KIV_FaderTouchChSelect.h"
#include "extension/settings/console/KIV_FaderTouchSenseSensitivity.h"
#include "extension/settings/gpio/KIV_GPIOCustomControlTrigger.h"
#include "extension/settings/gpio/KIV_GPIOCustomControlType.h"
#include "extension/settings/gpio/KIV_GPIODeviceEnable.h"
#include "extension/settings/gpio/KIV_GPIODeviceIP.h"
#include "extension/settings/gpio/KIV_GPIODeviceModel.h"
#include "extension/settings/gpio/KIV_GPIOPortTarget.h"
#include "extension/settings/console/KIV_JogOperation.h"
#include "extension/settings/console/KIV_KnobTouchSenseSensitivity.h"
#include "extension/settings/console/KIV_LcdTouchSenseSensitivity.h"
#include "extension/settings/console/KIV_MuteButton.h"
#include "extension/settings/console/KIV_NumericPad.h"
#include "extension/settings/console/KIV_OLEDDispMode.h"
#include "extension/settings/console/KIV_PCKeyboardEmulation.h"
#include "extension/settings/console/KIV_SaveButton.h"
#include "extension/settings/console/KIV_SectionControl.h"
#include "extension/settings/console/KIV_SmartSwitchOthersDelay.h"
#include "extension/settings/console/KIV_SmartSwitchTalkBackDelay.h"
#include "extension/settings/unit/SetupItemBrightness.h"
#include "extension/settings/unit/SetupItemCapSliderFaderScroll.h"
#include "extension/settings/unit/SetupItemCapSliderSense.h"
#include "extension/settings/unit/SetupItemChannelFilter.h"
#include "extension/settings/unit/SetupItemdBSPL.h"
#include "extension/settings/unit/SetupItemFaderMotor.h"
#include "extension/settings/unit/SetupItemFaderSense.h"
#include "extension/settings/unit/SetupItemFaderTouch.h"
#include "extension/settings/unit/SetupItemGPIOCustomControlTrigger.h"
#include "extension/settings/unit/SetupItemGPIOCustomControlType.h"
#include "extension/settings/unit/SetupItemGPIODeviceEnable.h"
#include "extension/settings/unit/SetupItemGPIODeviceIP.h"
#include "extension/settings/unit/SetupItemGPIODeviceModel.h"
#include "extension/settings/unit/SetupItemGPIOMasterEnable.h"
#include "extension/settings/unit/SetupItemGPIOPortTarget.h"
#include "extension/settings/unit/SetupItemJogOperationDuringPlayback.h"
#include "extension/settings/unit/SetupItemKnobSense.h"
#include "extension/settings/unit/SetupItemLCDSense.h"
#include "extension/settings/unit/SetupItemMuteButtonBehavior.h"
#include "extension/settings/unit/SetupItemNumericPadInputMode.h"
#include "extension/settings/unit/SetupItemOLEDDispMode.h"
#include "extension/settings/unit/SetupItemOLEDOffTime.h"
#include "extension/settings/unit/SetupItemPCKeyboardEmulationMode.h"
#include "extension/settings/unit/SetupItemSaveButtonOperation.h"
#include "extension/settings/unit/SetupItemSectionControl.h"
#include "extension/settings/unit/SetupItemSmartSwitchOthersDelay.h"
#include "extension/settings/unit/SetupItemSmartSwitchTalkBackDelay.h"
#include "ui/views/controls/UControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// Answers a factory instead of an item, so that a table row holds no live object and each run of a
// row starts from a new item. The arguments, such as a path literal, are taken by value and copied
// into the closure, which outlives this call.
template<typename Item, typename... Arguments>
std::function<OPtr<SetupItem>()> unitItem(Arguments... arguments)
{
    // The new item's first reference is handed to the OPtr; the base type is spelled out so that
    // all item kinds fit one std::function type.
    return [=] { return adoptRef<SetupItem>(new Item(arguments...)); };
}

// The counterpart of unitItem for the console settings. Argument types are deduced from the call,
// which is why the tables write a device index as uint8(1) and not as a plain 1.
template<typename Host, typename... Arguments>
std::function<OPtr<KIV_SetupItem>()> hostItem(Arguments... arguments)
{
    // The first constructor argument is null for each setting made here, so the rows run without a
    // host context; the row's own arguments follow it.
    return [=] { return adoptRef<KIV_SetupItem>(new Host(nullptr, arguments...)); };
}

// The display name as a std::string, so that a value without a name can be compared with "".
std::string nameOf(SetupItem& item, int32 value)
{
    String name = item.getValueName(value);
    return name.isEmpty() ? std::string() : name.narrowText();
}

// One unit setup item on a fresh console setting: its path and unit, its text with the
// setting's default, a text it takes and the text it then gives, and a text it refuses
// (which leaves that text as it is).
struct ItemCase {
    // Goes into SCOPED_TRACE so that a failure names its row. AnEmptyItemGivesTheTextsOfNothing
    // also picks its expected text by some of these labels, so renaming one can change what is
    // expected there.
    const char* label;
    std::function<OPtr<SetupItem>()> makeItem;
    std::function<OPtr<KIV_SetupItem>()> makeHost;
    // Null means that the item must answer a null path: EXPECT_STREQ takes null as equal to null
    // but not to "".
    const char* path;
    const char* unit;
    // Also read by AnEmptyItemGivesTheTextsOfNothing, where a default of "on" or "off" marks the
    // row as a flag.
    const char* defaultText;
    // Need not be spelled as the item writes it: "level 2" is read as 2, and "3,5" comes back as
    // "3.5". The channel filter and section button rows give "5" here and still expect "0" after
    // it, since those items do not change by text.
    const char* takenText;
    const char* textAfter;
    // Null skips the refusal step. Several rows use near misses, such as "off " with a trailing
    // space or "On" with a capital, to pin that flag texts are matched exactly.
    const char* refusedText;
};

// The rows shared by the two tests that go through the item kinds by text.
const std::vector<ItemCase>& itemCases()
{
    // Built once, at the first call, and then shared; this is harmless to the tests because the
    // rows hold factories and constants, not items. In rows for one GPIO device the path counts
    // from 1 and the setting's index from 0, so gpi_device_2 goes with uint8(1) and gpi_device_4
    // with uint8(3). The off time row works in minutes, not in the item's values: its default text
    // is "10" while its default value is 5, and "4" is refused although 4 is a value in range.
    static const std::vector<ItemCase> cases {
        { "knob sense", unitItem<SetupItemKnobSense>(), hostItem<KIV_KnobTouchSenseSensitivity>(),
            "MF_KNOB/TOUCH_SENSE", "", "5", "7", "7", "9" },
        { "fader sense", unitItem<SetupItemFaderSense>(), hostItem<KIV_FaderTouchSenseSensitivity>(),
            "FADER/TOUCH_SENSE", "", "5", "level 2", "2", "none" },
        { "slider sense", unitItem<SetupItemCapSliderSense>(), hostItem<KIV_CapSliderTouchSenseSensitivity>(),
            "CAP_SLIDER/TOUCH_SENSE", "", "5", "8", "8", "0" },
        { "screen sense", unitItem<SetupItemLCDSense>(), hostItem<KIV_LcdTouchSenseSensitivity>(),
            "MF_DISP/TOUCH_SENSE", "", "5", "1", "1", "257" },
        { "panel brightness", unitItem<SetupItemBrightness>("LED/BRIGHTNESS/HIGH"),
            hostItem<KIV_Brightness>(KIV_Brightness::kPanel), "LED/BRIGHTNESS/HIGH", "", "5", "8", "8", "-1" },
        { "dark brightness", unitItem<SetupItemBrightness>("LED/BRIGHTNESS/LOW"),
            hostItem<KIV_Brightness>(KIV_Brightness::kPanelDark), "LED/BRIGHTNESS/LOW", "", "3", "2", "2", "" },
        { "off time", unitItem<SetupItemOLEDOffTime>(), hostItem<KIV_ChDisplayLightingTime>(), "OLED/OFFTIME",
            "min", "10", "60", "60", "4" },
        { "display mode", unitItem<SetupItemOLEDDispMode>(), hostItem<KIV_OLEDDispMode>(),
            "extension/ch_name_disp_mode", "", "3", "6", "6", "9" },
        { "fader touch", unitItem<SetupItemFaderTouch>(), hostItem<KIV_FaderTouchChSelect>(), "fader/ch_select", "",
            "off", "on", "on", "off " },
        { "fader motor", unitItem<SetupItemFaderMotor>(), hostItem<KIV_FaderMotor>(), "fader/motor", "", "on",
            "off", "off", "On" },
        { "slider scroll", unitItem<SetupItemCapSliderFaderScroll>(), hostItem<KIV_CapSliderFaderScroll>(),
            "fader/follow_slider_scroll", "", "off", "on", "on", "1" },
        { "level offset", unitItem<SetupItemdBSPL>(), hostItem<KIV_dBSPL>(), "ctrl_room/spl_offset", "", "0.0",
            "3,5", "3.5", "minus" },
        { "numeric pad", unitItem<SetupItemNumericPadInputMode>(), hostItem<KIV_NumericPad>(),
            "extension/num_pad_input_mode", "", "left", "right", "right", "Left" },
        { "gpio enable", unitItem<SetupItemGPIOMasterEnable>(),
            hostItem<KIV_GPIODeviceEnable>(kiv_setup::IKIV_GPIODeviceItem::kMasterDevice), "gpi/gpi_enable", "",
            "on", "off", "off", "0" },
        { "device model", unitItem<SetupItemGPIODeviceModel>("gpi/gpi_device_2/model"),
            hostItem<KIV_GPIODeviceModel>(uint8(1)), "gpi/gpi_device_2/model", "", "0", "2", "2", "3" },
        { "device enable", unitItem<SetupItemGPIODeviceEnable>("gpi/gpi_device_4/enable"),
            hostItem<KIV_GPIODeviceEnable>(uint8(3)), "gpi/gpi_device_4/enable", "", "on", "off", "off", "no" },
        { "device address", unitItem<SetupItemGPIODeviceIP>("gpi/gpi_device_1/addr"),
            hostItem<KIV_GPIODeviceIP>(uint8(0)), "gpi/gpi_device_1/addr", "", "", "192.168.0.10", "192.168.0.10",
            nullptr },
        { "talk-back delay", unitItem<SetupItemSmartSwitchTalkBackDelay>(),
            hostItem<KIV_SmartSwitchTalkBackDelay>(), nullptr, "", "mid", "momentary", "momentary", "Long" },
        { "others delay", unitItem<SetupItemSmartSwitchOthersDelay>(), hostItem<KIV_SmartSwitchOthersDelay>(),
            nullptr, "", "mid", "off", "off", "4" },
        { "mute button", unitItem<SetupItemMuteButtonBehavior>(), hostItem<KIV_MuteButton>(), nullptr, "", "0",
            "1", "1", "Togl" },
        { "jog", unitItem<SetupItemJogOperationDuringPlayback>(), hostItem<KIV_JogOperation>(), nullptr, "", "1",
            "0", "0", "off" },
        { "save button", unitItem<SetupItemSaveButtonOperation>(), hostItem<KIV_SaveButton>(), nullptr, "", "0",
            "1", "1", "2" },
        { "keyboard", unitItem<SetupItemPCKeyboardEmulationMode>(), hostItem<KIV_PCKeyboardEmulation>(), nullptr,
            "", "0", "1", "1", "on" },
        { "channel filter", unitItem<SetupItemChannelFilter>(), hostItem<KIV_ChFilter>(), nullptr, "", "0", "5", "0",
            nullptr },
        { "section buttons", unitItem<SetupItemSectionControl>(), hostItem<KIV_SectionControl>(), nullptr, "", "0",
            "5", "0", nullptr },
    };
    return cases;
}

TEST(UnitSetupItem, GivesItsSettingAsPathValueTextAndUnitBothWays)
{
    for (const ItemCase& row : itemCases()) {
        SCOPED_TRACE(row.label);
        // Made before the item, which is then attached by a plain pointer to this setting's face,
        // so the setting has to stay alive until the item is gone.
        OPtr<KIV_SetupItem> host = row.makeHost();
        OPtr<SetupItem> item = row.makeItem();
        item->attachHostItem(UnitSetupHost::faceOf(*host));
        // The name is the setting's own, while path and unit are compared with the row's
        // constants.
        EXPECT_STREQ(item->getName(), host->name());
        EXPECT_STREQ(item->getXmlPath(), row.path);
        EXPECT_STREQ(item->getUnit(), row.unit);
        // Nothing has been set yet, so this is the new setting's own default as seen through the
        // item.
        EXPECT_EQ(valueTextOf(*item), row.defaultText);
        // Reading the text back shows both directions: text to value here, value to text in the
        // next check.
        item->setValueText(String(row.takenText));
        EXPECT_EQ(valueTextOf(*item), row.textAfter);
        // A row without a refused text has been checked in full at this point.
        if (!row.refusedText)
            continue;
        item->setValueText(String(row.refusedText));
        // A refused text must leave the accepted one in place, not bring the default back. For
        // knob sense the text goes from "5" to "7" and stays "7" after "9", which lies above the
        // range of 1 to 8.
        EXPECT_EQ(valueTextOf(*item), row.textAfter) << "after " << row.refusedText;
    }
}

// Runs the same rows without a setting. The items have to answer neutral values here instead of
// reaching through a missing interface.
TEST(UnitSetupItem, AnEmptyItemGivesTheTextsOfNothing)
{
    for (const ItemCase& row : itemCases()) {
        SCOPED_TRACE(row.label);
        OPtr<SetupItem> item = row.makeItem();
        // With a setting attached the name is the setting's; without one it is an empty string and
        // not null, which EXPECT_STREQ would tell apart.
        EXPECT_STREQ(item->getName(), "");
        // -1 stands for no parameter, since 0 could be taken for a real index.
        EXPECT_EQ(item->getParamIndex(), -1);
        // The same text that a row with a setting is given, for instance "60" for the off time;
        // with nothing to store it in, the value has to stay 0.
        item->setValueText(String(row.takenText));
        EXPECT_EQ(item->getValue(), 0);
        // An item attached to nothing keeps nothing.
        item->attachHostItem(nullptr);
        // The expected text is value 0 written in the item's own form. That is not the row's
        // default: the fader motor reads "on" with a new setting but "off" here, and knob sense
        // goes from "5" to "0".
        const std::string text = valueTextOf(*item);
        // The flag rows are found by their default text and the other special rows by label. The
        // two smart switch delays default to "mid", so they pass this test and are caught by the
        // search for "delay" further down.
        if (std::string(row.defaultText) == "on" || std::string(row.defaultText) == "off")
            EXPECT_EQ(text, "off");
        else if (std::string(row.label) == "level offset")
            EXPECT_EQ(text, "0.0");
        else if (std::string(row.label) == "numeric pad")
            EXPECT_EQ(text, "left");
        else if (std::string(row.label) == "device address")
            EXPECT_EQ(text, "");
        else if (std::string(row.label).find("delay") != std::string::npos)
            EXPECT_EQ(text, "off");
        else
            EXPECT_EQ(text, "0");
    }
}

// Attaches items to settings of the wrong kind. The generic part, such as the name, still works,
// while typed() is null and values go neither way.
TEST(UnitSetupItem, KeepsNothingFromARelatedSettingOfAnotherKind)
{
    // Each item asks for the interface of its own setting first.
    OPtr<KIV_KnobTouchSenseSensitivity> knob = adoptRef(new KIV_KnobTouchSenseSensitivity(nullptr));
    // The two sense settings look alike from outside, as both start at 5 with numbers as text, so
    // only the check of the interface keeps them apart.
    OPtr<SetupItemFaderSense> faderSense = adoptRef(new SetupItemFaderSense);
    faderSense->attachHostItem(UnitSetupHost::faceOf(*knob));
    EXPECT_EQ(faderSense->typed(), nullptr);
    // The knob setting holds 5, so "0" shows that the value is not read through the unrelated
    // setting.
    EXPECT_EQ(valueTextOf(*faderSense), "0");
    // The name comes from the face that was attached, which does not depend on the typed
    // interface.
    EXPECT_STREQ(faderSense->getName(), "KnobTouchSenseSensitivity");

    OPtr<KIV_FaderTouchChSelect> touch = adoptRef(new KIV_FaderTouchChSelect(nullptr));
    OPtr<SetupItemFaderMotor> motor = adoptRef(new SetupItemFaderMotor);
    motor->attachHostItem(UnitSetupHost::faceOf(*touch));
    // "on" is a text that the motor item takes with its own setting, so it is the kind of the
    // setting that stops it here.
    motor->setValueText(String("on"));
    // The touch setting starts off, so a value written by mistake would show as 1.
    EXPECT_EQ(touch->getValue(), 0);

    // The GPIO settings of a device share one interface; a number item keeps nothing of the
    // address and the address item nothing of a number.
    OPtr<KIV_GPIODeviceIP> address = adoptRef(new KIV_GPIODeviceIP(nullptr, 0));
    // Made now but attached later: first to the address item, which must not change it, and at the
    // end to the model item, which must.
    OPtr<KIV_GPIODeviceModel> model = adoptRef(new KIV_GPIODeviceModel(nullptr, 0));
    OPtr<SetupItemGPIODeviceModel> modelItem = adoptRef(new SetupItemGPIODeviceModel("gpi/gpi_device_1/model"));
    modelItem->attachHostItem(UnitSetupHost::faceOf(*address));
    // Finding the shared GPIO interface is not enough for the item to keep it; the setting behind
    // it has to be of the right sort as well.
    EXPECT_EQ(modelItem->typed(), nullptr);
    // 2 is within the model range of 0 to 2, and the same call takes effect below once the right
    // setting is attached.
    modelItem->setValue(2);
    OPtr<SetupItemGPIODeviceIP> addressItem = adoptRef(new SetupItemGPIODeviceIP("gpi/gpi_device_1/addr"));
    addressItem->attachHostItem(UnitSetupHost::faceOf(*model));
    EXPECT_EQ(addressItem->typed(), nullptr);
    addressItem->setValueText(String("10.0.0.1"));
    EXPECT_EQ(model->getValue(), 0);

    // Re-attaching replaces both the setting and the interface.
    modelItem->attachHostItem(UnitSetupHost::faceOf(*model));
    // This repeats the call made above while the address was attached, so the change of the model
    // to 2 comes from the new attachment alone.
    modelItem->setValue(2);
    EXPECT_EQ(model->getValue(), 2);
}

// Pins that a number is checked before it is narrowed to the setting's type. A check made after
// narrowing would see a small number in range and accept it.
TEST(UnitSetupItem, NumbersBeyondTheSettingsValueTypeChangeNothing)
{
    OPtr<KIV_KnobTouchSenseSensitivity> knob = adoptRef(new KIV_KnobTouchSenseSensitivity(nullptr));
    OPtr<SetupItemKnobSense> item = adoptRef(new SetupItemKnobSense);
    item->attachHostItem(UnitSetupHost::faceOf(*knob));
    // 257 and 4294967298 would reach the byte setter as 1 and the item as 2.
    for (const char* text : { "257", "4294967298", "-255" }) {
        item->setValueText(String(text));
        EXPECT_EQ(knob->getValue(), 5) << text;
    }
    // The same rule for a number given directly and not as text.
    OPtr<KIV_GPIOPortTarget> target = adoptRef(new KIV_GPIOPortTarget(nullptr, 0, 0));
    OPtr<SetupItemGPIOPortTarget> targetItem = adoptRef(new SetupItemGPIOPortTarget);
    targetItem->attachHostItem(UnitSetupHost::faceOf(*target));
    // 258 - 256 = 2, and 2 is a target in range, so a narrowed value would show up as 2 in the
    // next check.
    targetItem->setValue(258);
    EXPECT_EQ(target->getValue(), 0);
    // A plain 2 is accepted, which shows that the 0 before it came from a refusal and not from a
    // setting that cannot change.
    targetItem->setValue(2);
    EXPECT_EQ(target->getValue(), 2);
}

// An item's range, default and display names, some the setting's and some the item's own.
struct RangeCase {
    const char* label;
    std::function<OPtr<SetupItem>()> makeItem;
    std::function<OPtr<KIV_SetupItem>()> makeHost;
    int32 minimum;
    int32 maximum;
    // The item's answer, which can differ from what a new setting holds, as the talk-back delay
    // row shows.
    int32 defaultValue;
    // Pairs of a value and its expected display name, where "" means that the value has none. An
    // empty list leaves the names of that row unchecked.
    std::vector<std::pair<int32, const char*>> names;
};

TEST(UnitSetupItem, ReportsRangeDefaultAndDisplayNames)
{
    // Ranges are in the item's values, not in the units of its text: the off time runs from 0 to
    // 7, where 4 is named "5min" and 7 "60min", and the values just outside, -1 and 8, have no
    // name. One item class can give different defaults by its setting, as SetupItemBrightness does
    // with 5 for the screen and 3 for the OLED. Items whose content is not a number answer fixed
    // ranges, such as 0 to 0 for the device address.
    const std::vector<RangeCase> cases {
        { "knob sense", unitItem<SetupItemKnobSense>(), hostItem<KIV_KnobTouchSenseSensitivity>(), 1, 8, 5,
            { { 4, "4" } } },
        { "screen brightness", unitItem<SetupItemBrightness>("MF_DISP/BRIGHTNESS"),
            hostItem<KIV_Brightness>(KIV_Brightness::kScreen), 1, 8, 5, { { 8, "8" } } },
        { "oled brightness", unitItem<SetupItemBrightness>("OLED/BRIGHTNESS"),
            hostItem<KIV_Brightness>(KIV_Brightness::kOLED), 1, 8, 3, {} },
        { "off time", unitItem<SetupItemOLEDOffTime>(), hostItem<KIV_ChDisplayLightingTime>(), 0, 7, 5,
            { { 0, "Off" }, { 4, "5min" }, { 7, "60min" }, { 8, "" }, { -1, "" } } },
        { "display mode", unitItem<SetupItemOLEDDispMode>(), hostItem<KIV_OLEDDispMode>(), 1, 8, 3, {} },
        { "fader touch", unitItem<SetupItemFaderTouch>(), hostItem<KIV_FaderTouchChSelect>(), 0, 1, 0,
            { { 0, "Off" }, { 1, "On" }, { 2, "" } } },
        { "fader motor", unitItem<SetupItemFaderMotor>(), hostItem<KIV_FaderMotor>(), 0, 1, 1, {} },
        { "jog", unitItem<SetupItemJogOperationDuringPlayback>(), hostItem<KIV_JogOperation>(), 0, 1, 1,
            { { 1, "On" } } },
        { "keyboard", unitItem<SetupItemPCKeyboardEmulationMode>(), hostItem<KIV_PCKeyboardEmulation>(), 0, 1, 0,
            {} },
        { "mute button", unitItem<SetupItemMuteButtonBehavior>(), hostItem<KIV_MuteButton>(), 0, 1, 0,
            { { 0, "Cont" }, { 1, "Togl" }, { 2, "" } } },
        { "save button", unitItem<SetupItemSaveButtonOperation>(), hostItem<KIV_SaveButton>(), 0, 1, 0,
            { { 0, "Ver." }, { 1, "Save" } } },
        // The host's default delay is 2.
        { "talk-back delay", unitItem<SetupItemSmartSwitchTalkBackDelay>(),
            hostItem<KIV_SmartSwitchTalkBackDelay>(), 0, 4, 1, { { 3, "3" } } },
        { "others delay", unitItem<SetupItemSmartSwitchOthersDelay>(), hostItem<KIV_SmartSwitchOthersDelay>(), 0,
            4, 1, {} },
        { "numeric pad", unitItem<SetupItemNumericPadInputMode>(), hostItem<KIV_NumericPad>(), 0, 1, 0, {} },
        { "level offset", unitItem<SetupItemdBSPL>(), hostItem<KIV_dBSPL>(), 0, 1, 0, {} },
        { "gpio enable", unitItem<SetupItemGPIOMasterEnable>(),
            hostItem<KIV_GPIODeviceEnable>(kiv_setup::IKIV_GPIODeviceItem::kMasterDevice), 0, 1, 1,
            { { 1, "1" } } },
        { "device model", unitItem<SetupItemGPIODeviceModel>("gpi/gpi_device_1/model"),
            hostItem<KIV_GPIODeviceModel>(uint8(0)), 0, 2, 0, {} },
        { "device address", unitItem<SetupItemGPIODeviceIP>("gpi/gpi_device_1/addr"),
            hostItem<KIV_GPIODeviceIP>(uint8(0)), 0, 0, 0, {} },
        { "channel filter", unitItem<SetupItemChannelFilter>(), hostItem<KIV_ChFilter>(), 0, 0, 0,
            { { 0, "" }, { 3, "" } } },
        { "port target", unitItem<SetupItemGPIOPortTarget>(), hostItem<KIV_GPIOPortTarget>(uint8(1), uint8(4)), 0,
            2, 0, { { 2, "2" } } },
        { "control type", unitItem<SetupItemGPIOCustomControlType>(), hostItem<KIV_GPIOCustomControlType>(uint8(0)),
            0, 3, 0, {} },
    };
    for (const RangeCase& row : cases) {
        SCOPED_TRACE(row.label);
        OPtr<KIV_SetupItem> host = row.makeHost();
        OPtr<SetupItem> item = row.makeItem();
        // Has to come before the checks, because part of what they read belongs to the setting.
        item->attachHostItem(UnitSetupHost::faceOf(*host));
        EXPECT_EQ(item->getMinValue(), row.minimum);
        EXPECT_EQ(item->getMaxValue(), row.maximum);
        EXPECT_EQ(item->getDefaultValue(), row.defaultValue);
        for (const auto& [value, name] : row.names)
            EXPECT_EQ(nameOf(*item, value), name) << value;
    }
}

// Follows an offset from the setting to the item's two views of it. The text has at least one
// digit after the point, so 20.0 gives "20.0", and further digits stay, as in "-12.25"; the
// integer value drops the fraction.
TEST(UnitSetupItem, TheLevelOffsetKeepsOneDigitAfterThePoint)
{
    OPtr<KIV_dBSPL> host = adoptRef(new KIV_dBSPL(nullptr));
    OPtr<SetupItemdBSPL> item = adoptRef(new SetupItemdBSPL);
    item->attachHostItem(UnitSetupHost::faceOf(*host));
    // The integer is cut toward zero: 40.9 gives 40 and -3.5 gives -3, where rounding down would
    // give -4. -1e12 does not fit in int32, and casting such a double is undefined in C++, so the
    // item has to answer the lowest int32 instead. 20.0 must stay the last row, since the check
    // after the loop relies on it.
    for (const auto& [offset, text, value] : std::vector<std::tuple<double, const char*, int32>> {
             { -12.25, "-12.25", -12 }, { 40.9, "40.9", 40 }, { 97.5, "97.5", 97 }, { -3.5, "-3.5", -3 },
             { -1e12, "-1000000000000.0", std::numeric_limits<int32>::min() }, { 20.0, "20.0", 20 } }) {
        // ASSERT and not EXPECT: had the offset been refused, the checks below would be reading
        // the one from the row before.
        ASSERT_EQ(host->setOffset(offset), kResultOk);
        EXPECT_EQ(valueTextOf(*item), text);
        EXPECT_EQ(item->getValue(), value);
    }
    // The item sets the offset only through its text.
    item->setValue(5);
    // Still the offset of the loop's last row, so the 5 was dropped and not stored as 5.0.
    EXPECT_EQ(host->getOffset(), 20.0);
}

// A control that records the text it was given and whether its value was enabled then.
class RecordingControl : public UControl {
public:
    // Item code shows a value by setting the control's name, so overriding this catches the moment
    // of showing.
    void setName(const char16* name) override
    {
        // The base call comes first so that the control really holds the text, which textOf reads
        // back later.
        UControl::setName(name);
        shownWhileEnabled.push_back(isValueEnabled());
    }

    // One entry for each text shown, so its size also tells how often the control was written to.
    std::vector<bool> shownWhileEnabled;
};

// Reads what a control or plain view shows, with no text answered as an empty string.
std::string textOf(const UView& view)
{
    String name(view.getName());
    return name.isEmpty() ? std::string() : name.narrowText();
}

// Follows setValue to the display: which text is shown, in which view, and in what state the
// control is left.
TEST(UnitSetupItem, ShowsASetValueInTheBoundControl)
{
    OPtr<KIV_KnobTouchSenseSensitivity> knob = adoptRef(new KIV_KnobTouchSenseSensitivity(nullptr));
    OPtr<SetupItemKnobSense> item = adoptRef(new SetupItemKnobSense);
    item->attachHostItem(UnitSetupHost::faceOf(*knob));
    OPtr<RecordingControl> control = adoptRef(new RecordingControl);
    item->bindControl(control);
    // Disabled on purpose, so that the test can tell an item that enables the control for the
    // update and then restores it from one that leaves the state alone.
    control->setValueEnabled(false);

    // The value read back is shown, the refused 9 as the 5 kept.
    item->setValue(9);
    EXPECT_EQ(textOf(*control), "5");
    EXPECT_FALSE(control->isValueEnabled());
    // Binding and attaching must not have shown anything, so the single setValue accounts for one
    // entry. ASSERT also keeps the index below from reading an empty vector.
    ASSERT_EQ(control->shownWhileEnabled.size(), 1u);
    EXPECT_TRUE(control->shownWhileEnabled[0]);

    // A fader flag shows what was asked, a display-named item the name read back.
    OPtr<KIV_FaderMotor> motor = adoptRef(new KIV_FaderMotor(nullptr));
    OPtr<SetupItemFaderMotor> motorItem = adoptRef(new SetupItemFaderMotor);
    motorItem->attachHostItem(UnitSetupHost::faceOf(*motor));
    // The control moves on to another item. The knob item is not driven again, so the texts from
    // here on come from the item bound last.
    motorItem->bindControl(control);
    motorItem->setValue(3);
    EXPECT_EQ(textOf(*control), "On");
    // -1 shows "Off" while 3 showed "On", so the text does not follow a plain test for nonzero.
    motorItem->setValue(-1);
    EXPECT_EQ(textOf(*control), "Off");
    OPtr<KIV_SaveButton> save = adoptRef(new KIV_SaveButton(nullptr));
    OPtr<SetupItemSaveButtonOperation> saveItem = adoptRef(new SetupItemSaveButtonOperation);
    saveItem->attachHostItem(UnitSetupHost::faceOf(*save));
    saveItem->bindControl(control);
    saveItem->setValue(1);
    // The shown text is the display name of value 1, not the "1" that the value text would give.
    EXPECT_EQ(textOf(*control), "Save");

    // The text view, when bound, is the one that shows; a smart switch shows nothing.
    OPtr<UView> view = adoptRef(new UView);
    saveItem->bindTextView(view);
    saveItem->setValue(0);
    EXPECT_EQ(textOf(*view), "Ver.");
    // The control keeps the text from before the view was bound, which shows that the view
    // replaces it and is not served in addition.
    EXPECT_EQ(textOf(*control), "Save");
    OPtr<KIV_SmartSwitchTalkBackDelay> delay = adoptRef(new KIV_SmartSwitchTalkBackDelay(nullptr));
    OPtr<SetupItemSmartSwitchTalkBackDelay> delayItem = adoptRef(new SetupItemSmartSwitchTalkBackDelay);
    delayItem->attachHostItem(UnitSetupHost::faceOf(*delay));
    delayItem->bindTextView(view);
    // 4 is the highest delay in range, so the setting takes it; the view must still hold the save
    // button's last text.
    delayItem->setValue(4);
    EXPECT_EQ(delay->getValue(), 4);
    EXPECT_EQ(textOf(*view), "Ver.");
}

} // namespace
