#pragma once

#include "extension/device/KIV_DeviceManager.h"
#include "extension/iounit/DanteDeviceInfo.h"
#include "extension/iounit/DirectMonitorInfo.h"
#include "extension/iounit/IoUnits.h"
#include "extension/iounit/TQ16D.h"
#include "extension/iounit/TQ64D_MADI.h"
#include "extension/iounit/tests/RecordingCore.h"

#include "host/core/Host.h"
#include "host/core/HostContext.h"
#include "host/audio/HostPortList.h"
#include "host/mixer/routing/HostChannelBus.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/parameters/HostMixerObject.h"

#include "base/modules/host/IHostPort.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace IoUnitTest {

using namespace Quillmark;
using hostsim::HostMixerObject;
using RUX::DanteDeviceInfo;
using RUX::IoUnits;
using RUX::TQ16D;

inline const KIV_DeviceFactoryTable& hostRackFactories()
{
    static const KIV_DeviceFactoryTable table { KIV_DeviceFactory {}, KIV_DeviceFactory {}, TQ16D::deviceFactory(),
        VAMO::TQ64D_MADI::deviceFactory() };
    return table;
}

// The simulated host's control room with two speaker outputs over 32 visible audio ports,
// the mixer's "Channels" for its output buses, and a registry of racks on it.
class SpeakerRig : public ::testing::Test {
protected:
    SpeakerRig()
    {
        host.mixer().addSpeakerOutput();
        host.mixer().addSpeakerOutput();
        host.ports().addPorts(32, IHostPort::kOutput, "audio");
        host.mixer().mixerObject().addObject("Channels");
    }
    IHostServiceDirectory* context() { return static_cast<IHostServiceDirectory*>(&host.context()); }
    // A channel of the mixer's "Channels" with its title.
    HostMixerObject& outputBus(const std::string& title, const std::string& identifier = "OutputChannel")
    {
        return host.mixer().mixerObject().part("Channels")->addObject(identifier, title);
    }
    HostMixerObject& controlRoomChild(const std::string& identifier, const std::string& title)
    {
        return host.mixer().controlRoom().part("Channels")->addObject(identifier, title);
    }

    HostMixerObject& speakers(int32 index)
    {
        HostMixerObject* channel = host.mixer().speakerOutput(index);
        EXPECT_NE(channel, nullptr) << "speaker output " << index;
        return channel ? *channel : *host.mixer().controlRoom().part("Channels");
    }
    // Routes the speaker output to consecutive ports from first, one per speaker bit of mask.
    void route(HostMixerObject& channel, uint64 mask, int32 first = 0)
    {
        hostsim::HostMixer::routeSpeakers(channel, host.ports(), mask, first);
    }
    TQ16D& join(int32 key, uint64 descriptor)
    {
        int32 id = 0;
        EXPECT_TRUE(registry->createDevice(KIV_Device::kIoRack, id, &core, key, descriptor));
        registry->startDevice(id);
        return TQ16D::of(IoUnits::rackAt(key));
    }
    static DanteDeviceInfo* entry(const char* name, int32 type)
    {
        DanteDeviceInfo* info = new DanteDeviceInfo;
        info->name.assign(name);
        info->type = type;
        info->active = true;
        return info;
    }

    // Names the first count ports "Out 1", "Out 2", ... in the host's port list.
    void nameOutputs(int32 count)
    {
        for (int32 index = 0; index < count; ++index) {
            const std::string number = std::to_string(index + 1);
            host.ports().setPortName(index, u"Out " + std::u16string(number.begin(), number.end()));
        }
    }

    // One rack, "Rack-A" under key 96, whose receive channel n the driver's transmit
    // channel n feeds, for every visible audio port.
    TQ16D& joinFedRack()
    {
        host.setAudioDevice(u"Dante Virtual Soundcard");
        core.names = { { 0xB10050, "Rack-A" } };
        TQ16D& rack = join(96, 0xB10050);
        rack.deviceEntries().add(entry("PC-DVS", DanteDeviceInfo::kVirtualSoundcard));
        DanteDeviceInfo* unit = entry("Rack-A", DanteDeviceInfo::kOtherDevice);
        unit->channelCount = 32;
        for (int32 channel = 0; channel < unit->channelCount; ++channel)
            unit->channels.add(channel, new RUX::TxPortObject { channel, String("PC-DVS"), false });
        rack.deviceEntries().add(unit);
        return rack;
    }
    static RUX::DirectMonitorInfo* record(TrackMixer::IMixerObject* channel, const char* className, int32 portCount)
    {
        auto* made = new RUX::DirectMonitorInfo;
        made->type = RUX::DirectMonitorInfo::kOtherChannel;
        made->className.assign(className);
        made->channel = channel;
        made->portCount = portCount;
        return made;
    }

    hostsim::Host host;
    RecordingCore core;
    std::unique_ptr<KIV_DeviceManager> registry
        = std::make_unique<KIV_DeviceManager>(&host.context(), nullptr, hostRackFactories());
};

} // namespace IoUnitTest
