#include "extension/setup/JLU_OtherSetupViewController.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/JLU_Setup.h"
#include "extension/settings/console/IKIV_Setup.h"
#include "extension/settings/unit/SetupItemBrightness.h"
#include "extension/settings/unit/SetupItemCapSliderFaderScroll.h"
#include "extension/settings/unit/SetupItemCapSliderSense.h"
#include "extension/settings/unit/SetupItemFaderMotor.h"
#include "extension/settings/unit/SetupItemFaderSense.h"
#include "extension/settings/unit/SetupItemFaderTouch.h"
#include "extension/settings/unit/SetupItemKnobSense.h"
#include "extension/settings/unit/SetupItemMuteButtonBehavior.h"
#include "extension/settings/unit/SetupItemOLEDDispMode.h"
#include "extension/settings/unit/SetupItemOLEDOffTime.h"

#include <string>

using namespace Quillmark;

namespace JLU_HardwareSetup {

namespace {

constexpr const char16* kOffOn[] = { u"Off", u"On", nullptr };
constexpr const char16* kOffTimes[] = { u"Off", u"1min", u"2min", u"3min", u"5min", u"10min", u"30min", u"60min", nullptr };
constexpr const char16* kMuteBehaviours[] = { u"Cont", u"Togl", nullptr };

constexpr int32 kLevelMin = 1;
constexpr int32 kLevelMax = 8;

// One control of the page: its value (a level 1 to 8 when it has no choices), the setup
// item it is bound to and the maker of that item's converter.
struct Binding {
    const char8* valueName;
    const char16* const* choices;
    int32 initial;
    const char8* itemName;
    OPtr<SetupItem> (*makeConverter)();
};

template<class Converter>
OPtr<SetupItem> make()
{
    return adoptRef<SetupItem>(new Converter);
}

template<const char8* Path>
OPtr<SetupItem> makeBrightness()
{
    return adoptRef<SetupItem>(new SetupItemBrightness(Path));
}

constexpr char8 kLedLow[] = "LED/BRIGHTNESS/LOW";
constexpr char8 kLedHigh[] = "LED/BRIGHTNESS/HIGH";
constexpr char8 kOled[] = "OLED/BRIGHTNESS";

// By binding index, which is also the control's tag; the "_active" values follow.
constexpr Binding kBindingRows[OtherSetupViewController::kBindings] = {
    { "sensitibity_knob", nullptr, 3, "KnobTouchSenseSensitivity", &make<SetupItemKnobSense> },
    { "sensitibity_slider", nullptr, 1, "SliderTouchSenseSensitivity", &make<SetupItemCapSliderSense> },
    { "sensitibity_fader", nullptr, 1, "FaderTouchSenseSensitivity", &make<SetupItemFaderSense> },
    { "brightness_ledlow", nullptr, 1, "PanelDarkBrightness", &makeBrightness<kLedLow> },
    { "brightness_ledhigh", nullptr, 1, "PanelBrightness", &makeBrightness<kLedHigh> },
    { "brightness_oled", nullptr, 1, "OLEDBrightness", &makeBrightness<kOled> },
    { "fader_followsliderscroll", kOffOn, 0, "SliderFaderScroll", &make<SetupItemCapSliderFaderScroll> },
    { "fader_motor", kOffOn, 0, "FaderMotor", &make<SetupItemFaderMotor> },
    { "fader_chselect", kOffOn, 0, "FaderTouch", &make<SetupItemFaderTouch> },
    { "fader_oledofftime", kOffTimes, 0, "OLEDOffTime", &make<SetupItemOLEDOffTime> },
    { "fader_dispmode", nullptr, 1, "OLEDDispMode", &make<SetupItemOLEDDispMode> },
    { "fader_mutesolobehavior", kMuteBehaviours, 0, "MuteButton", &make<SetupItemMuteButtonBehavior> },
};

} // namespace

OtherSetupViewController::OtherSetupViewController(IHostServiceDirectory* hostContext, bool workgroup)
    : SetupController(hostContext, false)
    , m_workgroup(workgroup)
    , m_listener([this](FMessage& message) { return handleMessage(message); })
{
}

tresult OtherSetupViewController::initialize()
{
    for (int32 index = 0; index < kBindings; ++index) {
        const Binding& row = kBindingRows[index];
        if (row.choices)
            values().addListValue(index, row.valueName, row.choices, row.choices[row.initial]);
        else
            values().addIntValue(index, row.valueName, kLevelMin, kLevelMax, row.initial);
    }
    for (int32 index = 0; index < kBindings; ++index)
        values().addBoolValue(kBindings + index, (std::string(kBindingRows[index].valueName) + "_active").c_str(), true);
    if (kiv_setup::IKIV_Setup* setup = findHostSetup(hostContext())) {
        for (int32 index = 0; index < kBindings; ++index)
            bindSetupItem(*setup, index);
    }
    m_ready = true;
    for (int32 index = 0; index < kBindings; ++index) {
        setValue(kBindings + index, m_workgroup ? 1 : 0, false);
        enableValue(index, m_workgroup);
    }
    return kResultOk;
}

void OtherSetupViewController::bindSetupItem(kiv_setup::IKIV_Setup& setup, int32 index)
{
    const Binding& row = kBindingRows[index];
    IPtr<kiv_setup::IKIV_SetupItem> item;
    setup.getSetupItem(JLU_Setup::kName, row.itemName, item);
    if (!item)
        return;
    OPtr<SetupItem> converter = row.makeConverter();
    converter->attachHostItem(item);
    converter->setParamIndex(index);
    setValue(index, converter->getValue(), false);
    enableValue(index, m_workgroup);
    m_listener.join(item);
    m_converters[index] = std::move(converter);
}

tresult OtherSetupViewController::onValueChanged(int32 tag, IValue& value)
{
    if (!m_workgroup || !m_ready || tag < 0 || tag >= 2 * kBindings)
        return kResultFalse;
    if (tag < kBindings && m_converters[tag])
        m_converters[tag]->setValue(value.getValue());
    return kResultOk;
}

int32 OtherSetupViewController::handleMessage(FMessage& message)
{
    for (int32 index = 0; index < kBindings; ++index) {
        if (m_converters[index] && message.isMessage(kBindingRows[index].itemName)) {
            setValue(index, m_converters[index]->getValue(), false);
            return 1;
        }
    }
    return 0;
}

} // namespace JLU_HardwareSetup
