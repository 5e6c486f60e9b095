#include "extension/device/encode/IUnitCommunication.h"
#include "extension/device/tests/TestUnitDevice.h"
#include "extension/faderunit/buttons/strip/CSEditButton.h"
#include "extension/faderunit/buttons/strip/CSMFKnobButton.h"
#include "extension/faderunit/buttons/strip/CSMonitorButton.h"
#include "extension/faderunit/buttons/strip/CSMuteButton.h"
#include "extension/faderunit/buttons/strip/CSReadButton.h"
#include "extension/faderunit/buttons/strip/CSRecButton.h"
#include "extension/faderunit/buttons/strip/CSSelectButton.h"
#include "extension/faderunit/buttons/strip/CSSoloButton.h"
#include "extension/faderunit/buttons/strip/CSWriteButton.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/console/IKIV_MuteButton.h"
#include "extension/settings/console/IKIV_Setup.h"
#include "extension/settings/console/IKIV_SoloListen.h"
#include "extension/device/tests/PacketRecorder.h"

#include "host/core/Host.h"
#include "host/core/HostContext.h"
#include "host/objects/HostRecord.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/parameters/HostMixerObject.h"

#include "base/core/object/FObject.h"
#include "base/objects/object/CmObject.h"
#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/timers/UTimer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace Quillmark;
using JLU::CSMultiSettingButton;
using Quillmark::TrackMixer::IMixerObject;

namespace {

// The unit's mixer window as the buttons ask it: each channel's zone ("centerZone" unless
// set) and the hidden channels.
class ZoneWindow final : public FObject, public TrackMixer::IConsoleDevice {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<TrackMixer::IConsoleDevice>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult addSlotTarget(TrackMixer::IChannelSlotTarget*) override { return kResultOk; }
    tresult removeSlotTarget(TrackMixer::IChannelSlotTarget*) override { return kResultOk; }
    tresult addNotification(TrackMixer::IMixerUIControllerNotification*) override { return kResultOk; }
    tresult removeNotification(TrackMixer::IMixerUIControllerNotification*) override { return kResultOk; }
    void alignChannels(bool) override { }
    void enableFreeScroll(bool) override { }
    IValue* findValue(const char8*) override { return nullptr; }
    int32 testChannel(IMixerObject* channel, const char8* place) override
    {
        const std::string name(place);
        if (name == "hidden")
            return hidden.count(channel) ? 0 : 1;
        const auto zone = zones.find(channel);
        return name == (zone == zones.end() ? std::string("centerZone") : zone->second) ? 0 : 1;
    }
    TrackMixer::IConsoleStrip* getStrip(int32) override { return nullptr; }
    TrackMixer::IPopupSelector* createSelector(IValue*, int32) override { return nullptr; }
    int32 openEditor(FUnknown*, FUnknown*) override { return 1; }
    void getEditorObjects(FUnknown**, FUnknown**) override { }
    void closeEditor() override { }
    void showSection(const char8*) override { }
    void remoteButton(int32, int32) override { }
    void runAgent(const char8*) override { }
    void viewMemory(int32, bool) override { }
    void setTargetChannels(IMixerObject* a, IMixerObject* b) override
    {
        targets.push_back(std::string(a ? a->getObjectName() : "-") + " " + (b ? b->getObjectName() : "-"));
    }
    void clearTargetDisplay() override { targets.push_back("clear"); }

    std::map<IMixerObject*, std::string> zones;
    std::set<IMixerObject*> hidden;
    std::vector<std::string> targets;
};

// The names of the messages a group delivers.
class MessageLog final : public CmObject {
public:
    int32 handleMessage(FMessage& message) override
    {
        names.push_back(message.getName());
        return 1;
    }
    std::vector<std::string> names;
};

constexpr int kChannels = 8;
constexpr const char* kToggleValues[] = { "monitor", "recordEnable", "writeEnable", "readEnable", "freeze" };

using ButtonMaker = std::function<CSMultiSettingButton*(IHostServiceDirectory*, IControlDevice*, uint8, JLU::UnitValues*,
    JLU::StripMap*, TrackMixer::IConsoleDevice*)>;

template<typename Button>
ButtonMaker maker()
{
    return [](IHostServiceDirectory* host, IControlDevice* device, uint8 area, JLU::UnitValues* values,
               JLU::StripMap* map, TrackMixer::IConsoleDevice* window) -> CSMultiSettingButton* {
        return new Button(host, device, area, values, map, window);
    };
}

struct ToggleKind {
    const char* title;
    ButtonMaker make;
    const char* value;
    // Nothing on a frozen channel or without an active value.
    bool needsLiveValue;
    // Dark while no channel is assigned.
    bool darkUnassigned;
};

const ToggleKind kSoloKind { "solo", maker<JLU::CSSoloButton>(), "solo", true, true };
const ToggleKind kSelectKind { "select", maker<JLU::CSSelectButton>(), "selected", false, true };
const ToggleKind kMuteKind { "mute", maker<JLU::CSMuteButton>(), "mute", true, true };

const ToggleKind kToggleKinds[] = {
    { "monitor", maker<JLU::CSMonitorButton>(), "monitor", true, false },
    { "rec", maker<JLU::CSRecButton>(), "recordEnable", true, true },
    { "write", maker<JLU::CSWriteButton>(), "writeEnable", false, true },
    { "read", maker<JLU::CSReadButton>(), "readEnable", false, true },
};

// Eight audio channels with the toggle values, and one button per strip (strip = channel)
// of the kind a test makes.
class StripToggleButtons : public testing::Test {
protected:
    StripToggleButtons()
    {
        host_.tree().addChild(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(setup.get()));
        setChFilterAudio(host(), 0);
        unit.create(host());
        JLU::SharedValues::getInstance().create(host());
        for (int index = 0; index < kChannels; ++index) {
            hostsim::HostMixerObject& channel
                = host_.mixer().addChannel("Ch" + std::to_string(index), hostsim::HostMixer::kAudioChannel, 0);
            for (const char* name : kToggleValues)
                channel.addValue(name, adoptRef(new UValue));
            channels.push_back(&channel);
        }
        settle();
    }
    ~StripToggleButtons() override
    {
        buttons.clear();
        settle();
        unit.release();
        JLU::SharedValues::destroyInstance();
    }

    IHostServiceDirectory* host() { return static_cast<IHostServiceDirectory*>(&host_.context()); }
    static void settle()
    {
        UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
        FMessenger::instance()->dispatchMessages();
    }
    void makeButtons(const ToggleKind& kind)
    {
        buttons.clear();
        for (int strip = 0; strip < kChannels; ++strip) {
            OPtr<CSMultiSettingButton> button
                = adoptRef(kind.make(host(), &device, uint8(10 + strip), &unit, &map, window.get()));
            button->attach();
            button->setAssigned(true);
            button->assignChannel(channels[size_t(strip)]);
            buttons.push_back(button);
        }
        valueName = kind.value;
    }
    IValue* value(int index, const char* name = nullptr) const
    {
        return channels[size_t(index)]->findValue(name ? name : valueName);
    }
    void set(int index, int32 state) { value(index)->setValueNotify(state, true); }
    // The channels whose value is on, as a string of 0 and 1 in mixer order.
    std::string states() const
    {
        std::string shown;
        for (int index = 0; index < kChannels; ++index)
            shown += value(index)->getValue() ? '1' : '0';
        return shown;
    }
    void press(int strip) { buttons[size_t(strip)]->input(1, 0); }
    void release(int strip) { buttons[size_t(strip)]->input(0, 0); }
    void tap(int strip)
    {
        press(strip);
        release(strip);
    }
    void modifier(int32 keys)
    {
        unit.value(JLU::UnitValues::modifierKeys)->setValueNotify(keys, true);
        settle();
    }

    OPtr<KIV_Setup> setup = adoptRef(new KIV_Setup(nullptr));
    hostsim::Host host_;
    PacketRecorder communication;
    TestUnitDevice device { KIV_Device::kFaderUnit, &communication, 4, 64, 0x30, host() };
    JLU::UnitValues unit;
    JLU::StripMap map;
    OPtr<ZoneWindow> window = adoptRef(new ZoneWindow);
    std::vector<hostsim::HostMixerObject*> channels;
    std::vector<OPtr<CSMultiSettingButton>> buttons;
    const char* valueName = nullptr;
};

// A plain press toggles the strip's own channel and its LED follows, lit on and dim off;
// the release of the anchor ends the gesture, so the next press toggles again.
TEST_F(StripToggleButtons, APlainPressTogglesTheStripsChannelAndTheLedFollows)
{
    for (const ToggleKind& kind : kToggleKinds) {
        SCOPED_TRACE(kind.title);
        makeButtons(kind);
        EXPECT_EQ(buttons[2]->ledState(), KIV_Button::kLedDim);
        tap(2);
        settle();
        EXPECT_EQ(states(), "00100000");
        EXPECT_EQ(buttons[2]->ledState(), KIV_Button::kLedOn);
        tap(2);
        settle();
        EXPECT_EQ(states(), "00000000");
        EXPECT_EQ(buttons[2]->ledState(), KIV_Button::kLedDim);
    }
}

// Hold one strip's button and press others: the channels between take the anchor's new
// state, except those of another zone or hidden; a strip of another zone changes nothing.
// The gesture ends with the anchor's release.
TEST_F(StripToggleButtons, HoldingOneStripSetsTheRangeToAnotherInItsZone)
{
    makeButtons(kToggleKinds[0]);
    window->zones[channels[3]] = "leftZone";
    window->zones[channels[6]] = "leftZone";
    window->hidden.insert(channels[4]);
    set(2, 1);
    press(1);
    press(5);
    release(5);
    EXPECT_EQ(states(), "01100100") << "1, 2 and 5 on; 3 (other zone) and 4 (hidden) untouched";
    tap(6);
    EXPECT_EQ(states(), "01100100") << "a strip of another zone changes nothing";
    release(1);
    tap(7);
    EXPECT_EQ(states(), "01100101") << "after the anchor's release a press is a toggle again";
}

// Shift: with no channel on only the own one goes on; with an earlier channel on, the range
// from it to the own channel; with the own channel on, it goes off.
TEST_F(StripToggleButtons, ShiftExtendsFromTheFirstChannelThatIsOn)
{
    makeButtons(kToggleKinds[1]);
    modifier(JLU::UnitValues::kShiftAlone);
    tap(5);
    EXPECT_EQ(states(), "00000100");
    set(5, 0);
    set(2, 1);
    tap(5);
    EXPECT_EQ(states(), "00111100");
    tap(5);
    EXPECT_EQ(states(), "00111000");
    window->zones[channels[2]] = "leftZone";
    set(3, 0);
    set(4, 0);
    tap(6);
    EXPECT_EQ(states(), "00100000") << "the first channel on is of another zone: nothing";
}

// Alt: every visible channel off when one is on, else every one on. A hidden channel, or
// every channel once the filter shows none, is left alone, but its own strip still switches.
TEST_F(StripToggleButtons, AltSwitchesEveryVisibleChannel)
{
    makeButtons(kToggleKinds[0]);
    window->hidden.insert(channels[7]);
    modifier(JLU::UnitValues::kAltAlone);
    tap(0);
    EXPECT_EQ(states(), "11111110");
    tap(3);
    EXPECT_EQ(states(), "00000000");
    modifier(0);
    tap(7);
    EXPECT_EQ(states(), "00000001") << "the hidden channel's own strip";
    unit.value(JLU::UnitValues::channelFilter)->setValueNotify(0, true);
    modifier(JLU::UnitValues::kAltAlone);
    tap(0);
    EXPECT_EQ(states(), "00000001") << "the filter leaves every channel out";
}

// Monitor and rec do nothing on a frozen channel or without an active value; write and read
// go on, and without their value a press only makes the strip the anchor of a range.
TEST_F(StripToggleButtons, FrozenOrInactiveChannelsStopOnlyMonitorAndRec)
{
    for (const ToggleKind& kind : kToggleKinds) {
        SCOPED_TRACE(kind.title);
        makeButtons(kind);
        value(1, "freeze")->setValueNotify(1, false);
        tap(1);
        EXPECT_EQ(states(), kind.needsLiveValue ? "00000000" : "01000000");
        value(1, "freeze")->setValueNotify(0, false);
        set(1, 0);
        value(1)->setEnabled(false);
        tap(1);
        EXPECT_EQ(states(), kind.needsLiveValue ? "00000000" : "01000000");
        value(1)->setValueNotify(0, false);
        value(1)->setEnabled(true);
    }
    makeButtons(kToggleKinds[2]);
    hostsim::HostMixerObject& bare = host_.mixer().addChannel("Bare", hostsim::HostMixer::kAudioChannel, 0);
    OPtr<CSMultiSettingButton> last = adoptRef(new JLU::CSWriteButton(host(), &device, 18, &unit, &map, window.get()));
    last->attach();
    last->setAssigned(true);
    last->assignChannel(&bare);
    EXPECT_EQ(last->ledState(), KIV_Button::kLedOff);
    for (int index : { 5, 6, 7 })
        set(index, 1);
    last->input(1, 0);
    tap(5);
    last->input(0, 0);
    EXPECT_EQ(states(), "00000000") << "the range from the bare strip's anchor set 5 to 7 to its state 0";
}

// Modal presses and unassigned strips do nothing; releasing a modifier during a hold ends
// the gesture; read and write keep separate gestures.
TEST_F(StripToggleButtons, GesturesEndAndStayApart)
{
    makeButtons(kToggleKinds[3]);
    buttons[0]->enterModalMode();
    tap(0);
    buttons[0]->leaveModalMode();
    buttons[1]->setAssigned(false);
    tap(1);
    EXPECT_EQ(states(), "00000000");

    press(2);
    modifier(JLU::UnitValues::kControlAlone);
    modifier(0);
    tap(5);
    release(2);
    EXPECT_EQ(states(), "00100100") << "the modifier change ended the hold: 5 toggled alone";

    std::vector<OPtr<CSMultiSettingButton>> readButtons = std::move(buttons);
    makeButtons(kToggleKinds[2]);
    readButtons[4]->input(1, 0);
    tap(6);
    readButtons[4]->input(0, 0);
    EXPECT_EQ(states(), "00000010") << "holding READ does not make WRITE a range";
    EXPECT_EQ(value(4, "readEnable")->getValue(), 1);
}

// The LED is dark by each class's rule: unassigned (all but monitor), no value, or an
// inactive value (monitor and rec).
TEST_F(StripToggleButtons, TheLedGoesDarkByTheClassesRules)
{
    for (const ToggleKind& kind : kToggleKinds) {
        SCOPED_TRACE(kind.title);
        makeButtons(kind);
        buttons[0]->setAssigned(false);
        buttons[0]->refreshLed();
        EXPECT_EQ(buttons[0]->ledState(), kind.darkUnassigned ? KIV_Button::kLedOff : KIV_Button::kLedDim);
        value(1)->setEnabled(false);
        buttons[1]->refreshLed();
        EXPECT_EQ(buttons[1]->ledState(), kind.needsLiveValue ? KIV_Button::kLedOff : KIV_Button::kLedDim);
        value(1)->setEnabled(true);
        buttons[2]->assignChannel(nullptr);
        EXPECT_EQ(buttons[2]->ledState(), KIV_Button::kLedOff);
    }
}

// With "MuteButton" 1 a press mutes at once and the release keeps it, the next tap unmutes
// at its release; a strip pressed while another is held toggles alone.
TEST_F(StripToggleButtons, MuteLatchesByTapsAndTogglesEachStripAloneWithBehaviourOne)
{
    getMuteButtonSetup(host())->setValue(1);
    makeButtons(kMuteKind);
    press(2);
    EXPECT_EQ(states(), "00100000");
    release(2);
    settle();
    EXPECT_EQ(states(), "00100000");
    EXPECT_EQ(buttons[2]->ledState(), KIV_Button::kLedOn);
    press(2);
    EXPECT_EQ(states(), "00100000") << "the unmute waits for the release";
    release(2);
    EXPECT_EQ(states(), "00000000");
    press(2);
    tap(5);
    release(2);
    EXPECT_EQ(states(), "00100100");
}

// With "MuteButton" 0 the strips pressed while one is held widen its range, in either
// direction: muting sets the range at each press, unmuting at the release. A strip of another
// zone changes nothing.
TEST_F(StripToggleButtons, MuteRangesWidenFromTheHeldStripWithBehaviourZero)
{
    getMuteButtonSetup(host())->setValue(0);
    makeButtons(kMuteKind);
    press(2);
    press(5);
    release(5);
    release(2);
    settle();
    EXPECT_EQ(states(), "00111100");
    press(3);
    press(6);
    EXPECT_EQ(states(), "00111100");
    release(6);
    release(3);
    settle();
    EXPECT_EQ(states(), "00100000");

    press(5);
    press(1);
    release(1);
    release(5);
    settle();
    EXPECT_EQ(states(), "01111100") << "a strip before the anchor";
    set(6, 1);
    set(7, 1);
    settle();
    press(1);
    press(0);
    tap(6);
    release(0);
    release(1);
    EXPECT_EQ(states(), "00000001") << "the anchor moved to 0 and the far end widened to 6";

    window->zones[channels[7]] = "rightZone";
    settle();
    press(3);
    tap(7);
    release(3);
    EXPECT_EQ(states(), "00010001") << "the strip of another zone is left alone";
}

// Alt + MUTE does nothing at the press and unmutes every visible channel at the release;
// without an active "mute" or while assigned to nothing the key does nothing, dark.
TEST_F(StripToggleButtons, MuteWithAltUnmutesEveryVisibleChannelAtTheRelease)
{
    makeButtons(kMuteKind);
    for (int index : { 0, 4, 6 })
        set(index, 1);
    window->hidden.insert(channels[6]);
    modifier(JLU::UnitValues::kAltAlone);
    press(1);
    EXPECT_EQ(states(), "10001010");
    release(1);
    EXPECT_EQ(states(), "00000010");
    modifier(0);
    value(3)->setEnabled(false);
    buttons[3]->refreshLed();
    tap(3);
    EXPECT_EQ(states(), "00000010");
    EXPECT_EQ(buttons[3]->ledState(), KIV_Button::kLedOff);
    buttons[4]->setAssigned(false);
    buttons[4]->refreshLed();
    EXPECT_EQ(buttons[4]->ledState(), KIV_Button::kLedOff);
}

// The solo buttons, with "SoloListen" off unless a test turns it on.
class SoloButtons : public StripToggleButtons {
protected:
    SoloButtons() { soloListen(0); }
    void soloListen(uint8 on)
    {
        OPtr<kiv_setup::IKIV_SoloListen> item = adoptRef(queryInterfaceOf<kiv_setup::IKIV_SoloListen>(
            findSetupItem(kiv_setup::kFaderSection, host(), "SoloListen")));
        ASSERT_TRUE(item);
        item->setValue(on);
        settle();
    }
    JLU::CSSoloButton& solo(int strip) const { return static_cast<JLU::CSSoloButton&>(*buttons[size_t(strip)]); }
    void fireBlink(int strip)
    {
        FMessage message("Timer");
        message.setObject("Timer", solo(strip).blinkTimer(), false);
        solo(strip).handleMessage(message);
    }
    // The host's solo and listen mode sets since the last call.
    std::vector<std::string> modeSets()
    {
        std::vector<std::string> sets;
        const std::vector<std::string>& lines = host_.record().lines();
        for (size_t line = m_seen; line < lines.size(); ++line) {
            if (lines[line].find(" mode = ") != std::string::npos && lines[line].rfind("selection", 0) != 0)
                sets.push_back(lines[line]);
        }
        m_seen = lines.size();
        return sets;
    }

private:
    size_t m_seen = 0;
};

// "MuteButton" 1: a press toggles "solo" in solo mode 0, Control in mode 2, each time setting
// the host's mode back; with "SoloListen" on the key acts on and shows "listen" instead.
TEST_F(SoloButtons, SoloTogglesInsideTheHostsModeAndSwitchesListenBySetting)
{
    getMuteButtonSetup(host())->setValue(1);
    makeButtons(kSoloKind);
    modeSets();
    press(2);
    tap(4);
    release(2);
    EXPECT_EQ(states(), "00101000") << "no range with behaviour 1";
    EXPECT_EQ(modeSets(), (std::vector<std::string> { "solo mode = 0", "solo mode = 0", "solo mode = 0", "solo mode = 0" }));
    modifier(JLU::UnitValues::kControlAlone);
    tap(4);
    EXPECT_EQ(states(), "00100000");
    EXPECT_EQ(modeSets(), (std::vector<std::string> { "solo mode = 2", "solo mode = 0" }));
    modifier(0);

    soloListen(1);
    value(5, "soloDefeat")->setValueNotify(1, false);
    tap(5);
    settle();
    EXPECT_EQ(states(), "00100000");
    EXPECT_EQ(value(5, "listen")->getValue(), 1) << "solo defeat is not looked at for listen";
    EXPECT_EQ(solo(5).ledState(), KIV_Button::kLedOn);
    EXPECT_EQ(solo(2).ledState(), KIV_Button::kLedDim) << "the LED shows listen, which is off";
    EXPECT_EQ(modeSets(), (std::vector<std::string> { "listen mode = 0", "listen mode = 0" }));
}

// A press on a solo-defeated channel changes nothing and blinks: eight steps of the timer,
// ending dim and stopped; a press again starts over from the first step.
TEST_F(SoloButtons, ASoloDefeatedStripBlinksEightTimesEndingDim)
{
    makeButtons(kSoloKind);
    value(3, "soloDefeat")->setValueNotify(1, false);
    tap(3);
    EXPECT_EQ(states(), "00000000");
    ASSERT_TRUE(solo(3).blinkTimer()->isRunning());
    EXPECT_EQ(solo(3).blinkTimer()->getInterval(), JLU::CSSoloButton::kBlinkMs);
    std::vector<int32> shown;
    for (int step = 0; step < 3; ++step) {
        fireBlink(3);
        shown.push_back(solo(3).ledState());
    }
    EXPECT_EQ(shown, (std::vector<int32> { KIV_Button::kLedOn, KIV_Button::kLedDim, KIV_Button::kLedOn }));
    tap(3);
    for (int step = 0; step < 7; ++step)
        fireBlink(3);
    EXPECT_TRUE(solo(3).blinkTimer()->isRunning()) << "the press started the count over";
    fireBlink(3);
    EXPECT_FALSE(solo(3).blinkTimer()->isRunning());
    EXPECT_EQ(solo(3).ledState(), KIV_Button::kLedDim);
}

// "MuteButton" 0: hold SOLO on one strip and press others: the range takes the held strip's
// new state, a channel of another zone between is left alone. Alt clears every visible one.
TEST_F(SoloButtons, HeldSoloMakesARangeAndAltClearsAll)
{
    getMuteButtonSetup(host())->setValue(0);
    makeButtons(kSoloKind);
    window->zones[channels[4]] = "leftZone";
    press(2);
    press(6);
    release(6);
    release(2);
    EXPECT_EQ(states(), "00110110");
    window->hidden.insert(channels[3]);
    modifier(JLU::UnitValues::kAltAlone);
    tap(0);
    EXPECT_EQ(states(), "00010000") << "the hidden channel keeps its solo";
}

// The select buttons, with the lock and edit groups heard.
class SelectButtons : public StripToggleButtons {
protected:
    SelectButtons()
    {
        makeButtons(kSelectKind);
        FMessenger::instance()->addToGroup(JLU::SharedValues::getInstance().group(JLU::SharedValues::lockGroup), locks.get());
        FMessenger::instance()->addToGroup(unit.group(JLU::UnitValues::editGroup), edits.get());
        settle();
        locks->names.clear();
    }
    ~SelectButtons() override
    {
        settle();
        FMessenger::instance()->removeFromGroup(unit.group(JLU::UnitValues::editGroup), edits.get());
        FMessenger::instance()->removeFromGroup(
            JLU::SharedValues::getInstance().group(JLU::SharedValues::lockGroup), locks.get());
    }
    std::vector<std::string> selectionModes()
    {
        std::vector<std::string> sets;
        for (const std::string& line : host_.record().lines()) {
            if (line.rfind("selection mode", 0) == 0)
                sets.push_back(line.substr(line.rfind(' ') + 1));
        }
        return sets;
    }

    OPtr<MessageLog> locks = adoptRef(new MessageLog);
    OPtr<MessageLog> edits = adoptRef(new MessageLog);
};

// A plain press writes "selected" directly, a held strip makes a range, Control toggles in
// selection mode 3 and back; each press and release tells the lock buttons.
TEST_F(SelectButtons, SelectWritesDirectlyOrInTheGestureModeAndTellsTheLocks)
{
    press(1);
    tap(3);
    release(1);
    settle();
    EXPECT_EQ(states(), "01110000");
    EXPECT_EQ(selectionModes(), (std::vector<std::string> { "3", "0", "3", "0", "3", "0" }))
        << "the range's three writes only";
    EXPECT_GE(locks->names.size(), 4u);
    EXPECT_EQ(buttons[1]->ledState(), KIV_Button::kLedOn);
    modifier(JLU::UnitValues::kControlAlone);
    tap(1);
    EXPECT_EQ(states(), "00110000");
    EXPECT_EQ(selectionModes().size(), 8u);
}

// Alt selects the strip and makes it a target: with none set nothing more; replacing a lone
// target A; pairing with A in mixer order when two are set; leaving the plug-in mode 11 for 6
// with the open insert cleared. Each change tells the window and the edit group.
TEST_F(SelectButtons, AltMakesTheStripsChannelATargetChannel)
{
    modifier(JLU::UnitValues::kAltAlone);
    tap(4);
    settle();
    EXPECT_EQ(states(), "00001000");
    EXPECT_TRUE(window->targets.empty());
    EXPECT_TRUE(edits->names.empty());

    map.focusChannelA = channels[2];
    tap(5);
    settle();
    EXPECT_EQ(map.focusChannelA.get(), static_cast<IMixerObject*>(channels[5]));
    EXPECT_EQ(window->targets, (std::vector<std::string> { "Ch5 -" }));
    EXPECT_EQ(edits->names, (std::vector<std::string> { "EditMessage" }));

    map.focusChannelB = channels[6];
    unit.value(JLU::UnitValues::paneSection2)->setValueNotify(JLU::UnitValues::kPluginSection, false);
    map.openInsertList = channels[6];
    map.openPlugin = static_cast<IMixerObject*>(channels[6]);
    tap(1);
    EXPECT_EQ(map.focusChannelA.get(), static_cast<IMixerObject*>(channels[1]));
    EXPECT_EQ(map.focusChannelB.get(), static_cast<IMixerObject*>(channels[5]));
    EXPECT_FALSE(map.openInsertList);
    EXPECT_EQ(unit.value(JLU::UnitValues::paneSection2)->getValue(), JLU::UnitValues::kInsertsSection);
    EXPECT_EQ(window->targets, (std::vector<std::string> { "Ch5 -", "clear", "Ch1 Ch5" }));
    tap(5);
    EXPECT_EQ(window->targets.size(), 3u) << "the strip is a target already: nothing";
}

// A knob switch writes its strip's flag of its knob row, 1 while pressed; a press while the
// host is modal is dropped but its release goes on; a strip above 15 writes nothing.
TEST_F(StripToggleButtons, KnobSwitchesSetTheirStripsFlag)
{
    using JLU::UnitValues;
    const auto flags = [this](UnitValues::StripArray array) {
        std::string shown;
        for (int32 strip = 0; strip < UnitValues::kStripCount; ++strip)
            shown += unit.stripFlag(array, strip)->getValue() ? '1' : '0';
        return shown;
    };
    OPtr<JLU::CSMFKnobButton> upper = adoptRef(new JLU::CSMFKnobButton(host(), &device, 13, 3, true, &unit));
    OPtr<JLU::CSMFKnobButton> lower = adoptRef(new JLU::CSMFKnobButton(host(), &device, 13, 3, false, &unit));
    OPtr<JLU::CSMFKnobButton> outside = adoptRef(new JLU::CSMFKnobButton(host(), &device, 26, 16, true, &unit));
    EXPECT_EQ(upper->ledId(), JLU::CSMFKnobButton::kUpperElement);
    EXPECT_EQ(lower->ledId(), JLU::CSMFKnobButton::kLowerElement);
    upper->input(1, 0);
    outside->input(1, 0);
    EXPECT_EQ(flags(UnitValues::knobSwitchA), "0001000000000000");
    EXPECT_EQ(flags(UnitValues::knobSwitchB), "0000000000000000");
    lower->input(1, 0);
    upper->input(0, 0);
    EXPECT_EQ(flags(UnitValues::knobSwitchA), "0000000000000000");
    EXPECT_EQ(flags(UnitValues::knobSwitchB), "0001000000000000");
    lower->enterModalMode();
    lower->input(0, 0);
    lower->input(1, 0);
    EXPECT_EQ(flags(UnitValues::knobSwitchB), "0000000000000000");
    EXPECT_TRUE(communication.sent.empty()) << "no LED is sent";
}

// One EDIT button per strip, receivers of the edit group, with the slot group heard.
class EditButtons : public StripToggleButtons {
protected:
    EditButtons()
    {
        for (int strip = 0; strip < kChannels; ++strip) {
            OPtr<JLU::CSEditButton> button
                = adoptRef(new JLU::CSEditButton(host(), &device, uint8(10 + strip), &unit, window.get(), &map));
            button->attach();
            FMessenger::instance()->addToGroup(unit.group(JLU::UnitValues::editGroup), button.get());
            button->setAssigned(true);
            button->assignChannel(channels[size_t(strip)]);
            edits.push_back(button);
        }
        FMessenger::instance()->addToGroup(unit.group(JLU::UnitValues::slotGroup), slots.get());
    }
    ~EditButtons() override
    {
        settle();
        FMessenger::instance()->removeFromGroup(unit.group(JLU::UnitValues::slotGroup), slots.get());
        for (OPtr<JLU::CSEditButton>& button : edits)
            FMessenger::instance()->removeFromGroup(unit.group(JLU::UnitValues::editGroup), button.get());
        edits.clear();
    }
    void pressEdit(int strip) { edits[size_t(strip)]->input(1, 0); }
    void releaseEdit(int strip) { edits[size_t(strip)]->input(0, 0); }
    void tapEdit(int strip)
    {
        pressEdit(strip);
        releaseEdit(strip);
        settle();
    }
    // The lit EDIT LEDs as 0 and 1 by strip.
    std::string lit() const
    {
        std::string shown;
        for (const OPtr<JLU::CSEditButton>& button : edits)
            shown += button->ledState() == KIV_Button::kLedOn ? '1' : '0';
        return shown;
    }
    IMixerObject* a() const { return map.focusChannelA; }
    IMixerObject* b() const { return map.focusChannelB; }
    IMixerObject* channel(int index) const { return channels[size_t(index)]; }

    std::vector<OPtr<JLU::CSEditButton>> edits;
    OPtr<MessageLog> slots = adoptRef(new MessageLog);
};

// EDIT alone makes the strip's channel target A and lights only its LED; one pressed while
// another is held pairs them in mixer order; a press on a target channel clears the targets.
TEST_F(EditButtons, EditSetsPairsAndClearsTheTargetChannels)
{
    tapEdit(4);
    EXPECT_EQ(a(), channel(4));
    EXPECT_EQ(b(), nullptr);
    EXPECT_EQ(lit(), "00001000");
    pressEdit(6);
    EXPECT_EQ(a(), channel(6)) << "no EDIT held: the strip alone";
    pressEdit(2);
    releaseEdit(2);
    releaseEdit(6);
    settle();
    EXPECT_EQ(a(), channel(2));
    EXPECT_EQ(b(), channel(6));
    EXPECT_EQ(lit(), "00100010");
    tapEdit(6);
    EXPECT_EQ(a(), nullptr);
    EXPECT_EQ(lit(), "00000000");
    EXPECT_EQ(window->targets, (std::vector<std::string> { "Ch4 -", "Ch6 -", "Ch2 Ch6", "clear", "clear" }));
}

// Shift adds the strip to a lone target, and with two targets pairs it with A in place of B.
TEST_F(EditButtons, ShiftEditAddsToTheTargets)
{
    tapEdit(5);
    modifier(JLU::UnitValues::kShiftAlone);
    tapEdit(3);
    EXPECT_EQ(a(), channel(3));
    EXPECT_EQ(b(), channel(5));
    tapEdit(7);
    EXPECT_EQ(a(), channel(3));
    EXPECT_EQ(b(), channel(7));
    tapEdit(7);
    EXPECT_EQ(b(), channel(7)) << "already a target: nothing";
}

// In mode 11 EDIT on the strip of the open insert only leaves the mode for 6 and posts
// nothing; a detach that finds both targets gone from the mixer clears everything and tells
// the slot group.
TEST_F(EditButtons, ModeElevenAndTargetsThatLeftTheMixer)
{
    IValue* mode = unit.value(JLU::UnitValues::paneSection2);
    map.openInsertList = channel(2);
    mode->setValueNotify(JLU::UnitValues::kPluginSection, true);
    settle();
    EXPECT_EQ(lit(), "00100000") << "the LEDs follow the open insert";
    OPtr<MessageLog> posted = adoptRef(new MessageLog);
    FMessenger::instance()->addToGroup(unit.group(JLU::UnitValues::editGroup), posted.get());
    tapEdit(2);
    FMessenger::instance()->removeFromGroup(unit.group(JLU::UnitValues::editGroup), posted.get());
    EXPECT_TRUE(posted->names.empty());
    EXPECT_EQ(mode->getValue(), JLU::UnitValues::kInsertsSection);
    EXPECT_EQ(a(), nullptr);
    EXPECT_EQ(edits[0]->ledState(), KIV_Button::kLedDim);

    pressEdit(1);
    pressEdit(3);
    releaseEdit(3);
    releaseEdit(1);
    ASSERT_EQ(b(), channel(3));
    host_.mixer().removeChannel(*channels[1]);
    host_.mixer().removeChannel(*channels[3]);
    for (OPtr<JLU::CSEditButton>& button : edits)
        button->detach();
    settle();
    EXPECT_EQ(a(), nullptr);
    EXPECT_EQ(b(), nullptr);
    EXPECT_EQ(slots->names, (std::vector<std::string> { "UpdateEPSlotMessage" }));
}

} // namespace
