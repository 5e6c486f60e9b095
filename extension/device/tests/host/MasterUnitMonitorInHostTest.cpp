#include "extension/device/tests/UnitCommunicationDouble.h"
#include "extension/masterunit/JMU.h"
#include "extension/masterunit/StudioMuteBtn.h"
#include "extension/masterunit/TalkbackBtn.h"
#include "host/Host.h"
#include "host/HostContext.h"
#include "host/mixer/HostMixer.h"
#include "host/mixer/HostMixerObject.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UValue.h"

#include <gtest/gtest.h>

#include <string>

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
    UnitCommunicationDouble core;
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
