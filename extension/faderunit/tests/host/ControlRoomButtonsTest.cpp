/*
 * Presses the control-room keys of one unit and checks what changes in the simulated host's
 * monitor section, in its mixer, in the settings and in the unit's own values. A press is a press
 * and a release followed by settling the queued work; where a key acts differently while held, the
 * two halves are given apart. Blinking and refreshing advance only by tick(). The LED state is
 * read from the button, and the packet recorder tells whether the last LED went out on the monitor
 * session.
 */
#include "extension/faderunit/tests/host/FaderUnitRig.h"
#include "extension/device/tests/PacketRecorder.h"
#include "extension/device/tests/TestUnitDevice.h"
#include "extension/faderunit/buttons/controlroom/CRButton.h"
#include "extension/faderunit/buttons/controlroom/CRDownMixButton.h"
#include "extension/faderunit/buttons/controlroom/CRSoloClearButton.h"
#include "extension/faderunit/buttons/controlroom/MonitorArea.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/console/IKIV_Setup.h"

#include "host/core/Host.h"
#include "host/core/HostContext.h"
#include "host/objects/HostRecord.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/parameters/HostMixerObject.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/timers/UTimer.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;
using JLU::CRButton;

namespace {

// The control-room area of one unit on the simulated host's monitor section, with two
// channels and a speaker output.
class ControlRoomButtons : public FaderUnitRig {
protected:
    ControlRoomButtons()
        : FaderUnitRig(Settings::kInTree)
    {
        for (const char* name : { "Kick", "Snare" })
            channels.push_back(&host_.mixer().addChannel(name, hostsim::HostMixer::kAudioChannel, 0));
        // The down-mix key needs a speaker output channel; without one it goes dark and its press
        // changes nothing.
        host_.mixer().addSpeakerOutput();
        // This setting decides whether key 3 watches solos or listens, so it is fixed before the
        // area is built.
        setSoloListen(host(), false);
        area->build(host(), &device, &unit);
        settle();
    }
    ~ControlRoomButtons() override
    {
        // The area was built with the unit's address, so it goes before the unit is released.
        area = nullptr;
        releaseUnit();
    }

    CRButton* button(uint8 element) const { return dynamic_cast<CRButton*>(area->findElement(element)); }
    void press(uint8 element)
    {
        button(element)->input(1, 0);
        button(element)->input(0, 0);
        settle();
    }
    IValue* controlRoomValue(const char* name) const { return host_.mixer().controlRoom().findValue(name); }
    IValue* alertDim() const
    {
        return host_.mixer().controlRoom().part("Channels")->part("ControlRoomChannel")->findValue("enableAlertDim");
    }
    IValue* mixerValue(const char* name) const { return host_.mixer().mixerObject().findValue(name); }
    // With nothing sent yet the answer is false, and back() is not called on an empty list.
    bool lastLedOnMonitor() const { return !communication.onMonitor.empty() && communication.onMonitor.back(); }

    OPtr<JLU::MonitorArea> area = adoptRef(new JLU::MonitorArea);
    std::vector<hostsim::HostMixerObject*> channels;
};

TEST_F(ControlRoomButtons, TheAreaHoldsTheSevenButtonsAndShowsTheirStartingLeds)
{
    // The assertion ends the test at a missing button, before the lines below would use its null
    // pointer.
    for (uint8 element = 0; element <= 6; ++element)
        ASSERT_TRUE(button(element)) << int(element);
    EXPECT_EQ(button(0)->ledState(), KIV_Button::kLedDim) << "down-mix at preset 0";
    EXPECT_EQ(button(1)->ledState(), KIV_Button::kLedDim) << "dim off";
    EXPECT_EQ(button(4)->ledState(), KIV_Button::kLedDim) << "listen off";
    EXPECT_EQ(button(5)->ledState(), KIV_Button::kLedDim) << "reset meters";
    EXPECT_EQ(button(6)->ledState(), KIV_Button::kLedDim) << "phones off";
    EXPECT_EQ(unit.value(JLU::UnitValues::phonesSelect)->getValue(), 0);
}

TEST_F(ControlRoomButtons, DownMixCyclesThePresetAndDimTogglesTheAlertDimOnTheMonitorSession)
{
    IValue* preset = controlRoomValue("blendshiftor:presetSelect");
    // Four presets wrap around: from 3 the next press leads to 0, the one value with a dim LED.
    // The loop ends on 0, so a press that still worked on the disabled control room would show as
    // 1.
    for (int32 expected : { 1, 2, 3, 0 }) {
        press(0);
        EXPECT_EQ(preset->getValue(), expected);
        EXPECT_EQ(button(0)->ledState(), expected ? KIV_Button::kLedOn : KIV_Button::kLedDim);
        EXPECT_TRUE(lastLedOnMonitor());
    }
    press(1);
    EXPECT_EQ(alertDim()->getValue(), 1);
    EXPECT_EQ(button(1)->ledState(), KIV_Button::kLedOn);
    EXPECT_TRUE(lastLedOnMonitor());

    // A disabled control room darkens both; the dim press still switches its value.
    controlRoomValue("disableControlRoom")->setValueNotify(1, true);
    settle();
    area->refresh(nullptr);
    EXPECT_EQ(button(0)->ledState(), KIV_Button::kLedOff);
    EXPECT_EQ(button(1)->ledState(), KIV_Button::kLedOff);
    press(0);
    EXPECT_EQ(preset->getValue(), 0);
    // The dim is still on from the press further up, so this press takes it from 1 to 0.
    press(1);
    EXPECT_EQ(alertDim()->getValue(), 0);
}

TEST_F(ControlRoomButtons, TheDownMixTimerFollowsTheSpeakerOutChannel)
{
    hostsim::HostMixerObject& controlRoomChannels = *host_.mixer().controlRoom().part("Channels");
    auto* downMix = dynamic_cast<JLU::CRDownMixButton*>(button(0));
    ASSERT_TRUE(downMix->refreshTimer()->isRunning());
    ASSERT_TRUE(controlRoomChannels.removeChild(
        static_cast<IHostObjectTree*>(controlRoomChannels.part("SpeakerOutChannel"))));
    // The key finds out about the missing channel through its refresh timer, so the tick has to
    // come before the LED is read.
    tick(downMix, downMix->refreshTimer());
    EXPECT_EQ(downMix->ledState(), KIV_Button::kLedOff);
    press(0);
    EXPECT_EQ(controlRoomValue("blendshiftor:presetSelect")->getValue(), 0);
}

TEST_F(ControlRoomButtons, ListenSwitchesSoloListenForTheWholeConsole)
{
    press(4);
    EXPECT_TRUE(getSoloListen(host()));
    EXPECT_EQ(button(4)->ledState(), KIV_Button::kLedOn);
    press(4);
    EXPECT_FALSE(getSoloListen(host()));
    EXPECT_EQ(button(4)->ledState(), KIV_Button::kLedDim);
}

TEST_F(ControlRoomButtons, SoloClearFlashesWhileAnyChannelIsSoloedAndClearsThemAll)
{
    auto* soloClear = dynamic_cast<JLU::CRSoloClearButton*>(button(3));
    press(3);
    EXPECT_FALSE(soloClear->blinkTimer()->isRunning()) << "nothing soloed: nothing happens";

    channels[0]->findValue("solo")->setValueNotify(1, true);
    channels[1]->findValue("solo")->setValueNotify(1, true);
    settle();
    ASSERT_EQ(mixerValue("soloDisplay")->getValue(), 1);
    ASSERT_TRUE(soloClear->blinkTimer()->isRunning());
    // Two ticks make one full blink, on and then off. The key is therefore dark when it is pressed
    // below, and the lit LED there comes from the hold.
    tick(soloClear, soloClear->blinkTimer());
    EXPECT_EQ(soloClear->ledState(), KIV_Button::kLedOn);
    tick(soloClear, soloClear->blinkTimer());
    EXPECT_EQ(soloClear->ledState(), KIV_Button::kLedOff);

    // Press and release are given apart because the press alone has to clear the solos, while the
    // LED stays lit until the release.
    soloClear->input(1, 0);
    settle();
    EXPECT_EQ(channels[0]->findValue("solo")->getValue(), 0);
    EXPECT_EQ(channels[1]->findValue("solo")->getValue(), 0);
    EXPECT_EQ(soloClear->ledState(), KIV_Button::kLedOn) << "lit while held";
    soloClear->input(0, 0);
    EXPECT_EQ(soloClear->ledState(), KIV_Button::kLedOff);
    EXPECT_FALSE(soloClear->blinkTimer()->isRunning());

    // Under "SoloListen" it watches and clears the listens.
    press(4);
    channels[1]->findValue("listen")->setValueNotify(1, true);
    settle();
    EXPECT_TRUE(soloClear->blinkTimer()->isRunning());
    // The same key now clears a listen instead of a solo, because key 4 has switched the setting.
    press(3);
    EXPECT_EQ(channels[1]->findValue("listen")->getValue(), 0);
}

TEST_F(ControlRoomButtons, ResetMetersPhonesAndLevelActInTheHost)
{
    button(5)->input(1, 0);
    EXPECT_TRUE(host_.record().contains("command run Mixer/Meters: Reset"));
    EXPECT_EQ(button(5)->ledState(), KIV_Button::kLedOn);
    button(5)->input(0, 0);
    EXPECT_EQ(button(5)->ledState(), KIV_Button::kLedDim);

    press(6);
    EXPECT_EQ(unit.value(JLU::UnitValues::phonesSelect)->getValue(), 1);
    EXPECT_EQ(button(6)->ledState(), KIV_Button::kLedOn);
    EXPECT_TRUE(lastLedOnMonitor());

    // The fine value belongs to the shared values, not to the unit, and is 1 only while the key is
    // held, so it is read between press and release.
    IValue* fine = JLU::SharedValues::getInstance().levelFine();
    button(2)->input(1, 0);
    EXPECT_EQ(fine->getValue(), 1);
    button(2)->input(0, 0);
    EXPECT_EQ(fine->getValue(), 0);
}

TEST_F(ControlRoomButtons, PressesWaitWhileTheHostIsModal)
{
    // Modal mode is set button by button. Without it the press of key 0 would lead to preset 1 and
    // that of key 6 would switch the phones on.
    button(0)->enterModalMode();
    button(6)->enterModalMode();
    press(0);
    press(6);
    EXPECT_EQ(controlRoomValue("blendshiftor:presetSelect")->getValue(), 0);
    EXPECT_EQ(unit.value(JLU::UnitValues::phonesSelect)->getValue(), 0);
}

} // namespace
