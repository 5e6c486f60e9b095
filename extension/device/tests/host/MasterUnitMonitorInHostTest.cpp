#include "extension/device/encode/KIV_EncodeMultiColorLEDWithFlag.h"
#include "extension/device/tests/PacketRecorder.h"
#include "extension/device/tests/UnitControlItem.h"
#include "extension/masterunit/monitor/CueIndicator.h"
#include "extension/masterunit/unit/JMU.h"
#include "extension/masterunit/unit/JMU_BtnCtrl.h"
#include "extension/masterunit/framebuffer/RFBServer.h"
#include "extension/masterunit/monitor/StudioMuteBtn.h"
#include "extension/masterunit/comm/TalkbackBtn.h"
#include "host/core/Host.h"
#include "host/core/HostContext.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/mixer/meters/HostMeterSource.h"
#include "host/parameters/HostMixerObject.h"
#include "host/mixer/controlroom/HostMonitorSources.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// The master unit's monitor keys on the simulated host, whose control room has three studios,
// two talkback channels and three external returns.
class MasterUnitMonitorInHost : public testing::Test {
protected:
    MasterUnitMonitorInHost()
    {
        host.mixer().addMonitorSection(3, 2, 3);
        unit = adoptRef(new JMU::JMU(directory(), &core, 5, 32, 0x10));
    }
    ~MasterUnitMonitorInHost() override
    {
        unit = nullptr;
        FMessenger::instance()->dispatchMessages();
    }
    IHostServiceDirectory* directory() { return static_cast<IHostServiceDirectory*>(&host.context()); }
    hostsim::HostMixerObject& controlRoom()
    {
        return *hostsim::HostMixerObject::cast(host.tree().child(hostsim::HostMixer::kControlRoom));
    }
    // The n-th (from 1) channel of the control room whose name holds text.
    hostsim::HostMixerObject* channel(const std::string& text, int number)
    {
        hostsim::HostMixerObject& channels = *controlRoom().part(hostsim::HostMixer::kChannels);
        for (int32 place = 0; place < channels.countChildren(); ++place) {
            hostsim::HostMixerObject* child = hostsim::HostMixerObject::cast(channels.childAt(place));
            if (child && child->name().find(text) != std::string::npos && --number == 0)
                return child;
        }
        return nullptr;
    }

    hostsim::Host host;
    PacketRecorder core;
    OPtr<JMU::JMU> unit;
};

} // namespace

// A studio mute key mutes its studio of the host's control room, and a tap on the talkback
// key latches the host's talkback, the next one ends it.
TEST_F(MasterUnitMonitorInHost, MonitorKeysDriveTheHostsControlRoom)
{
    const OPtr<JMU::StudioMuteBtn> studio = adoptRef(new JMU::StudioMuteBtn(directory(), 2, unit.get()));
    studio->input(1, 0);
    studio->input(0, 0);
    ASSERT_NE(channel("StudioChannel", 2), nullptr);
    EXPECT_EQ(channel("StudioChannel", 2)->value("mute")->getValue(), 1);
    EXPECT_EQ(channel("StudioChannel", 1)->value("mute")->getValue(), 0);

    const OPtr<JMU::TalkbackBtn> talkback = adoptRef(new JMU::TalkbackBtn(directory(), unit.get()));
    talkback->input(1, 0);
    talkback->input(0, 0);
    const bool talks = channel("TalkbackChannel", 1)->value("talkbackEnable")->getValue() != 0
        || controlRoom().value("talkback")->getValue() != 0;
    EXPECT_TRUE(talks) << "a tap latches the talkback";
    talkback->input(1, 0);
    talkback->input(0, 0);
    EXPECT_EQ(channel("TalkbackChannel", 1)->value("talkbackEnable")->getValue(), 0);
}

// A studio's cue LED shows the level of the host's cue meter of that studio, in decibels:
// green from -40 dB, amber from -18 dB, red from 0 dB, off below -40 dB and at silence.
TEST_F(MasterUnitMonitorInHost, CueLedsShowTheHostsStudioMeters)
{
    constexpr uint8 kArea = JMU::CueIndicator::kAreaId;
    constexpr uint8 kSecond = JMU::CueIndicator::kFirstLed + 1;
    const OPtr<JMU::CueIndicator> cue = adoptRef(new JMU::CueIndicator(directory(), kSecond, unit.get()));
    UValue* meter = channel("StudioChannel", 2)->value("allMeter");
    ASSERT_NE(meter, nullptr);
    struct Case {
        float decibels;
        uint8 red;
        uint8 green;
        uint8 blue;
    };
    const Case cases[] = { { -40, 0, 255, 0 }, { -18, 200, 150, 0 }, { -12.5f, 200, 150, 0 }, { 0, 255, 0, 0 },
        { -40.5f, 0, 0, 0 }, { 6, 255, 0, 0 }, { hostsim::HostMeterSource::kSilence, 0, 0, 0 } };
    for (const Case& c : cases) {
        meter->setFloatValue(c.decibels, true);
        cue->refreshLed();
        ASSERT_FALSE(core.sent.empty());
        EXPECT_EQ(core.sent.back(), KIV_EncodeMultiColorLEDWithFlag(kArea, kSecond, c.red, c.green, c.blue, false).packet())
            << c.decibels << " dB";
    }
    // The first studio's meter is its own: silent, its LED off.
    const OPtr<JMU::CueIndicator> first = adoptRef(new JMU::CueIndicator(directory(), kSecond - 1, unit.get()));
    EXPECT_EQ(core.sent.back(), KIV_EncodeMultiColorLEDWithFlag(kArea, kSecond - 1, 0, 0, 0, false).packet());
}

namespace {

// The started unit on a control room with two monitors and three monitor sources, the
// third not available: its monitor section's keys are reached by switch items.
class MasterUnitSwitchesInHost : public MasterUnitMonitorInHost {
protected:
    MasterUnitSwitchesInHost()
    {
        host.mixer().addSpeakerOutput();
        host.mixer().addSpeakerOutput();
        host.mixer().outputSelect();
        for (int32 state : { 0, 0, 1 })
            host.mixer().monitorSources().addSource("Source", state);
        JMU::RFBServer::setPortCounter(kFirstPort);
        EXPECT_TRUE(unit->initialize());
        host.record().clear();
        core.sent.clear();
    }
    // A press and release of the key, then what it left in the host's record.
    std::vector<std::string> tap(uint8 area, uint8 element)
    {
        host.record().clear();
        for (uint8 value : { 1, 0 }) {
            const std::vector<uint8> item = unitSwitchItem(area, element, value);
            EXPECT_TRUE(unit->onMessage(item.data(), int32(item.size()), true));
        }
        unit->onIdle();
        host.runUntilQuiet();
        FMessenger::instance()->dispatchMessages();
        return host.record().lines();
    }
    bool sent(uint8 area, uint8 element, uint8 red, uint8 green, uint8 blue, bool dim) const
    {
        const std::vector<uint8> packet = KIV_EncodeMultiColorLEDWithFlag(area, element, red, green, blue, dim).packet();
        return std::find(core.sent.begin(), core.sent.end(), packet) != core.sent.end();
    }

    static constexpr uint16 kFirstPort = 61300;
    static constexpr uint8 kMonitorArea = 6;
    static constexpr uint8 kSourceArea = 5;
};

} // namespace

// Down-mix and speaker-set keys choose the host's preset and monitor, each key lit while its
// choice holds; the key of a monitor the control room lacks does nothing.
TEST_F(MasterUnitSwitchesInHost, DownMixAndSpeakerKeysChooseTheHostsPresetAndMonitor)
{
    const std::string room = hostsim::HostMixer::kControlRoom;
    EXPECT_EQ(tap(kMonitorArea, 7), (std::vector<std::string> { "value " + room + "/blendshiftor:presetSelect = 2" }));
    EXPECT_EQ(controlRoom().value("blendshiftor:presetSelect")->getValue(), 2);
    EXPECT_TRUE(sent(kMonitorArea, 7, 0, 255, 0, false));
    EXPECT_EQ(tap(kMonitorArea, 10), (std::vector<std::string> { "value " + room + "/outputSelect = 1" }));
    EXPECT_EQ(host.mixer().outputSelect().getValue(), 1);
    EXPECT_TRUE(sent(kMonitorArea, 10, 255, 165, 0, false));
    EXPECT_TRUE(sent(kMonitorArea, 9, 255, 165, 0, true));
    EXPECT_TRUE(tap(kMonitorArea, 12).empty());
    EXPECT_EQ(host.mixer().outputSelect().getValue(), 1);
}

// A monitor-source key switches its source of the host's control room, green while the host
// has the source available, red while not; a key beyond the host's sources is off.
TEST_F(MasterUnitSwitchesInHost, MonitorSourceKeysSwitchTheHostsSources)
{
    const std::string room = hostsim::HostMixer::kControlRoom;
    EXPECT_EQ(tap(kSourceArea, 17), (std::vector<std::string> { "value " + room + "/monitorSourceSelect1 = On" }));
    EXPECT_TRUE(sent(kSourceArea, 17, 0, 255, 0, false));
    EXPECT_EQ(tap(kSourceArea, 19), (std::vector<std::string> { "value " + room + "/monitorSourceSelect3 = On" }));
    EXPECT_TRUE(sent(kSourceArea, 19, 255, 0, 0, false));
    EXPECT_EQ(tap(kSourceArea, 17), (std::vector<std::string> { "value " + room + "/monitorSourceSelect1 = Off" }));
    EXPECT_TRUE(sent(kSourceArea, 17, 0, 255, 0, true));
    core.sent.clear();
    unit->buttonController()->refresh();
    EXPECT_TRUE(sent(kSourceArea, 18, 0, 255, 0, true));
    EXPECT_TRUE(sent(kSourceArea, 20, 0, 0, 0, false));
}
