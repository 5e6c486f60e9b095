#include "extension/faderunit/tests/host/FaderUnitRig.h"
#include "extension/device/tests/PacketRecorder.h"
#include "extension/device/tests/TestUnitDevice.h"
#include "extension/faderunit/buttons/modifiers/FlipButton.h"
#include "extension/faderunit/buttons/modifiers/IsolateButton.h"
#include "extension/faderunit/core/LinkedUnits.h"
#include "extension/faderunit/buttons/masterpane/MasterPaneArrowButton.h"
#include "extension/faderunit/buttons/masterpane/MasterPaneControlArea.h"
#include "extension/faderunit/buttons/extendedpane/MeterTypeButton.h"
#include "extension/faderunit/buttons/modifiers/ModifierArea.h"
#include "extension/faderunit/buttons/modifiers/ModifierButton.h"
#include "extension/faderunit/core/SharedState.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitState.h"
#include "extension/faderunit/core/UnitValues.h"

#include "host/core/Host.h"
#include "host/core/HostContext.h"
#include "host/objects/HostRecord.h"
#include "host/mixer/consoles/HostConsoleDevice.h"
#include "host/mixer/consoles/HostConsoleDeviceService.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/parameters/HostMixerObject.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/input/SyntheticKeyRecorder.h"
#include "ui/application/timers/UTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using UnitValues = JLU::UnitValues;

namespace {

// The master-pane and modifier areas and the meter-type button of unit 0 on the simulated
// host's console device "VORDA Sumdeck-1"; keys go to a recorder.
class PaneButtons : public FaderUnitRig {
protected:
    PaneButtons()
    {
        platform::ISyntheticKeyboard::setSystem(&keys);
        JLU::LinkedUnits::create(host());
        consoleDevice = adoptRef(host_.consoleDevices().getConsoleDevice("VORDA Sumdeck-1", nullptr, "JLU"));
        masterPane->build(host(), &device, consoleDevice.get());
        modifiers->build(host(), &device, &unit, &map, &state, consoleDevice.get());
        meterType->initialize(consoleDevice.get());
        settle();
        host_.record().clear();
    }
    ~PaneButtons() override
    {
        meterType = nullptr;
        masterPane = nullptr;
        modifiers = nullptr;
        releaseUnit();
        JLU::LinkedUnits::destroyInstance();
        JLU::SharedState::destroyInstance();
        platform::ISyntheticKeyboard::setSystem(nullptr);
    }

    KIV_Button* paneKey(uint8 element) const { return dynamic_cast<KIV_Button*>(masterPane->findElement(element)); }
    KIV_Button* modifierKey(uint8 element) const
    {
        return dynamic_cast<KIV_Button*>(modifiers->findElement(element));
    }
    IValue* own(UnitValues::Role role) const { return unit.value(role); }
    IValue* shared(UnitValues::Role role) const { return JLU::SharedValues::getInstance().value(role); }

    platform::SyntheticKeyRecorder keys;
    JLU::StripMap map;
    JLU::UnitState state;
    OPtr<TrackMixer::IConsoleDevice> consoleDevice;
    OPtr<JLU::MasterPaneControlArea> masterPane = adoptRef(new JLU::MasterPaneControlArea);
    OPtr<JLU::ModifierArea> modifiers = adoptRef(new JLU::ModifierArea);
    OPtr<JLU::MeterTypeButton> meterType = adoptRef(new JLU::MeterTypeButton(host(), &device, &unit, &state));
};

TEST_F(PaneButtons, MasterPaneKeysPassTheirIdsToTheConsoleDevice)
{
    const struct {
        uint8 element;
        int id;
    } keysOfPane[] = { { 3, 12 }, { 4, 14 }, { 5, 11 }, { 6, 13 }, { 1, 6 }, { 2, 4 } };
    for (const auto& key : keysOfPane) {
        paneKey(key.element)->input(1, 0);
        paneKey(key.element)->input(0, 0);
        const std::string id = std::to_string(key.id);
        EXPECT_EQ(events(), (std::vector<std::string> { "button " + id + " press", "button " + id + " release" }))
            << int(key.element);
    }
    EXPECT_EQ(paneKey(1)->ledState(), KIV_Button::kLedDim);
    paneKey(0)->input(1, 0);
    EXPECT_EQ(paneKey(0)->ledState(), KIV_Button::kLedOn);
    EXPECT_EQ(consoleDevice->findValue("mixerSetupPage")->getValue(), 0);
}

TEST_F(PaneButtons, AHeldArrowRepeatsAfter600AndEvery100Milliseconds)
{
    auto* arrow = dynamic_cast<JLU::MasterPaneArrowButton*>(paneKey(3));
    arrow->input(1, 0);
    EXPECT_EQ(arrow->repeatTimer()->getInterval(), 600);
    tick(arrow, arrow->repeatTimer());
    EXPECT_EQ(arrow->repeatTimer()->getInterval(), 100);
    tick(arrow, arrow->repeatTimer());
    arrow->input(0, 0);
    EXPECT_FALSE(arrow->repeatTimer()->isRunning());
    EXPECT_EQ(events(), (std::vector<std::string> { "button 12 press", "button 12 press", "button 12 press", "button 12 release" }));

    arrow->input(1, 0);
    arrow->enterModalMode();
    tick(arrow, arrow->repeatTimer());
    EXPECT_FALSE(arrow->repeatTimer()->isRunning()) << "a modal dialog stops the repeat";
    arrow->input(1, 0);
    EXPECT_EQ(events(), (std::vector<std::string> { "button 12 press" })) << "nothing while modal";
    EXPECT_EQ(masterPane->shutdown(), 0);
    EXPECT_FALSE(arrow->repeatTimer()->isRunning());
}

TEST_F(PaneButtons, MeterTypeKeepsTheConsoleDeviceTheInverseOfItsFlag)
{
    IValue* hostMeterType = consoleDevice->findValue("meterType");
    EXPECT_EQ(hostMeterType->getValue(), 0);
    EXPECT_EQ(meterType->ledState(), KIV_Button::kLedOn);
    meterType->input(1, 0);
    settle();
    EXPECT_EQ(hostMeterType->getValue(), 1);
    EXPECT_EQ(meterType->ledState(), KIV_Button::kLedDim);
    meterType->input(1, 0);
    settle();
    EXPECT_EQ(hostMeterType->getValue(), 0);

    hostMeterType->setValueNotify(1, true);
    settle();
    EXPECT_EQ(own(UnitValues::meterType)->getValue(), 0) << "a change in the host sets the flag";
    EXPECT_EQ(meterType->ledState(), KIV_Button::kLedDim);

    // Linked, the shared flag (still 1) applies.
    JLU::SharedState::instance().linked[0] = 1;
    FMessage link("LinkMessage");
    meterType->handleMessage(link);
    EXPECT_EQ(hostMeterType->getValue(), 0);
    EXPECT_EQ(meterType->ledState(), KIV_Button::kLedOn);
}

TEST_F(PaneButtons, TheFlipButtonsShareTheFlipModeAndAKnobFunctionClearsIt)
{
    KIV_Button* flip1 = modifierKey(1);
    KIV_Button* flip2 = modifierKey(2);
    flip1->input(1, 0);
    settle();
    EXPECT_EQ(own(UnitValues::flipMode)->getValue(), 1);
    EXPECT_EQ(flip1->ledState(), KIV_Button::kLedOn);
    flip2->input(1, 0);
    settle();
    EXPECT_EQ(own(UnitValues::flipMode)->getValue(), 2);
    EXPECT_EQ(flip1->ledState(), KIV_Button::kLedDim);
    EXPECT_EQ(flip2->ledState(), KIV_Button::kLedOn);
    own(UnitValues::paneSection2)->setValueNotify(UnitValues::kEqSection, true);
    settle();
    EXPECT_EQ(own(UnitValues::flipMode)->getValue(), 0);
    EXPECT_EQ(flip1->ledState(), KIV_Button::kLedDim);
    EXPECT_EQ(flip2->ledState(), KIV_Button::kLedDim);
}

TEST_F(PaneButtons, ModifierButtonsHoldTheirKeysAndBitsAndLetGoAtShutdown)
{
    modifierKey(3)->input(1, 0);
    modifierKey(5)->input(1, 0);
    EXPECT_EQ(own(UnitValues::modifierKeys)->getValue(), 1 | 4);
    EXPECT_EQ(modifierKey(5)->ledState(), KIV_Button::kLedOn);
    modifierKey(5)->enterModalMode();
    modifierKey(5)->input(0, 0);
    EXPECT_EQ(own(UnitValues::modifierKeys)->getValue(), 1) << "a release passes while modal";
    modifierKey(4)->enterModalMode();
    modifierKey(4)->input(1, 0);
    EXPECT_EQ(keys.events, (std::vector<std::string> { "down 16", "down 18", "up 18" }));

    EXPECT_EQ(modifiers->shutdown(), 0);
    EXPECT_TRUE(keys.held.empty()) << "no key is left down";
    EXPECT_EQ(own(UnitValues::modifierKeys)->getValue(), 0);

    modifierKey(3)->input(1, 0);
    shared(UnitValues::modifierKeys)->setValueNotify(2, true);
    FMessage link("LinkMessage");
    FMessenger::instance()->sendToGroup(unit.group(UnitValues::linkGroup), &link);
    EXPECT_EQ(own(UnitValues::modifierKeys)->getValue(), 0);
    EXPECT_EQ(shared(UnitValues::modifierKeys)->getValue(), 0);
}

TEST_F(PaneButtons, IsolateLinksTheUnitWithTheOthersAndBack)
{
    JLU::SharedState& links = JLU::SharedState::instance();
    links.linked[1] = 1;
    auto* other = dynamic_cast<hostsim::HostConsoleDevice*>(
        adoptRef(host_.consoleDevices().getConsoleDevice("VORDA Sumdeck-2", nullptr, "JLU")).get());
    auto* own0 = dynamic_cast<hostsim::HostConsoleDevice*>(consoleDevice.get());
    hostsim::HostMixerObject& channel = host_.mixer().addChannel("Vox", hostsim::HostMixer::kAudioChannel, 0);
    map.focusChannelA = &channel;
    JLU::SharedValues::getInstance().value(UnitValues::paneSection2)->setValueNotify(UnitValues::kPluginSection, false);
    auto* modifier = dynamic_cast<JLU::ModifierButton*>(modifierKey(3));
    EXPECT_EQ(modifier->knobModeValue(), own(UnitValues::modifierKeys));

    modifierKey(0)->input(1, 0);
    EXPECT_TRUE(links.isLinked(0));
    EXPECT_NE(own0->linkGroup(), 0);
    EXPECT_EQ(own0->linkGroup(), other->linkGroup()) << "the console devices are linked in the host";
    EXPECT_FALSE(map.focusChannelA);
    EXPECT_EQ(JLU::SharedValues::getInstance().value(UnitValues::paneSection2)->getValue(), UnitValues::kInsertsSection);
    EXPECT_EQ(events(), (std::vector<std::string> { "close editor", "close editor", "linked with VORDA Sumdeck-2" }));
    EXPECT_EQ(modifier->knobModeValue(), shared(UnitValues::modifierKeys)) << "the controls read the shared values";

    modifierKey(0)->input(0, 0);
    EXPECT_FALSE(links.isLinked(0));
    EXPECT_EQ(own0->linkGroup(), 0);
    EXPECT_EQ(modifier->knobModeValue(), own(UnitValues::modifierKeys));
}

} // namespace
