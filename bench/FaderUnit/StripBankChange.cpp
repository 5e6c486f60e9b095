// A bank change on three fader units: each unit's 16 strip areas take the channels of the
// next bank, and every strip's seven toggle buttons, its EDIT button and its four
// multi-function buttons (on the send switches of the knob function 4) bind again and send
// their LEDs. Beside it, one idle tick of the same simulated host with the 48 strip areas
// built (its idle handlers and run loop). Goal: the bank change well inside one 10 ms tick;
// the counter "led bytes" is what one change sends to the three units.
#include "extension/device/tests/UnitCommunicationDouble.h"
#include "extension/device/KIV_Device.h"
#include "extension/device/encode/IUnitCommunication.h"
#include "extension/faderunit/buttons/JLU_BtnCtrl.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitState.h"
#include "extension/faderunit/core/UnitValues.h"
#include "host/core/Host.h"
#include "host/core/HostContext.h"
#include "host/mixer/consoles/HostConsoleDeviceService.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/parameters/HostMixerObject.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

constexpr int kBankUnits = 3;
constexpr int kBankStrips = 16;
constexpr int kBanks = 2;

// The communication core as far as the units' LEDs need it: every unit ready, the bytes
// queued for the units counted and dropped.
class CountingCommunication final : public UnitCommunicationDouble {
public:
    uint8 sendToUnit(int32, uint16, const std::vector<uint8>& packet, uint8, uint8) override
    {
        bytes += packet.size();
        return 1;
    }
    uint8 sendToUnitChunked(int32, uint16, const uint8*, int32 length, uint8, uint8) override
    {
        bytes += size_t(length);
        return 1;
    }

    size_t bytes = 0;
};

class BankUnitDevice final : public KIV_Device {
public:
    BankUnitDevice(IHostServiceDirectory* hostContext, IUnitCommunication* communication, int32 unitId)
        : KIV_Device(hostContext, communication, unitId, 64 + unitId, 0x30)
    {
    }

    int32 deviceKind() override { return kFaderUnit; }
};

// One fader unit: its records, its console device and its button controller with the 16
// strip areas.
struct BankUnit {
    OPtr<BankUnitDevice> device;
    std::unique_ptr<JLU::UnitValues> values = std::make_unique<JLU::UnitValues>();
    std::unique_ptr<JLU::StripMap> map = std::make_unique<JLU::StripMap>();
    std::unique_ptr<JLU::UnitState> state = std::make_unique<JLU::UnitState>();
    OPtr<TrackMixer::IConsoleDevice> consoleDevice;
    OPtr<JLU::JLU_BtnCtrl> buttons;
};

// The simulated host with two banks of 48 channels, each channel with a send, and three
// units.
class BankRig {
public:
    BankRig()
    {
        JLU::SharedValues::getInstance().create(host());
        for (int bank = 0; bank < kBanks; ++bank) {
            for (int index = 0; index < kBankUnits * kBankStrips; ++index)
                m_channels[size_t(bank)].push_back(&addChannel(bank * kBankUnits * kBankStrips + index));
        }
        for (int unitIndex = 0; unitIndex < kBankUnits; ++unitIndex) {
            BankUnit& unit = m_units[size_t(unitIndex)];
            unit.device = adoptRef(new BankUnitDevice(host(), &m_communication, unitIndex));
            unit.values->create(host());
            unit.values->value(JLU::UnitValues::paneSection2)->setValueNotify(JLU::UnitValues::kSendsSection, false);
            unit.map->unitIndex = unitIndex;
            unit.state->unitIndex = unitIndex;
            const std::string name = "VORDA Sumdeck-" + std::to_string(unitIndex + 1);
            unit.consoleDevice = adoptRef(m_host.consoleDevices().getConsoleDevice(name.c_str(), nullptr, "JLU"));
            unit.buttons = adoptRef(new JLU::JLU_BtnCtrl(unit.consoleDevice.get(), unit.map.get()));
            unit.buttons->buildStripAreas(host(), unit.device.get(), unit.values.get(), unit.state.get());
        }
        showBank(0);
    }
    ~BankRig()
    {
        for (BankUnit& unit : m_units) {
            unit.buttons = nullptr;
            unit.values->release();
        }
        settle();
        JLU::SharedValues::destroyInstance();
    }

    // Every strip of every unit takes its channel of the bank; the LED bytes it sent.
    size_t showBank(int bank)
    {
        const size_t before = m_communication.bytes;
        for (int unitIndex = 0; unitIndex < kBankUnits; ++unitIndex) {
            for (int strip = 0; strip < kBankStrips; ++strip)
                m_units[size_t(unitIndex)].buttons->setSlotChannel(
                    strip, m_channels[size_t(bank)][size_t(unitIndex * kBankStrips + strip)], 0);
        }
        settle();
        return m_communication.bytes - before;
    }
    void idleTick() { m_host.pump(); }

private:
    IHostServiceDirectory* host() { return static_cast<IHostServiceDirectory*>(&m_host.context()); }
    static void settle()
    {
        UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
        FMessenger::instance()->dispatchMessages();
    }
    hostsim::HostMixerObject& addChannel(int index)
    {
        hostsim::HostMixerObject& channel = m_host.mixer().addChannel("Ch " + std::to_string(index), "AudioChannel", 0);
        for (const char* name : { "monitor", "recordEnable", "writeEnable", "readEnable" })
            channel.addValue(name, adoptRef(new UValue));
        hostsim::HostMixerObject& send = channel.addObject("Sends").addObject("Send");
        for (const char* name : { "on", "prePost" })
            send.addValue(name, adoptRef(new UValue));
        send.addValue("outputBus", adoptRef(new UIntValue(0, 8)));
        send.addObject("Panner").addValue("panX", adoptRef(new UIntValue(0, 100)));
        return channel;
    }

    hostsim::Host m_host;
    CountingCommunication m_communication;
    std::array<std::vector<hostsim::HostMixerObject*>, kBanks> m_channels;
    std::array<BankUnit, kBankUnits> m_units;
};

void stripBankChange(benchmark::State& state)
{
    BankRig rig;
    int bank = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        bank = 1 - bank;
        bytes = rig.showBank(bank);
    }
    state.counters["buttons"] = double(kBankUnits * kBankStrips * (8 + 4));
    state.counters["led bytes"] = double(bytes);
}
BENCHMARK(stripBankChange)->Unit(benchmark::kMillisecond);

void idleTickWithStripAreas(benchmark::State& state)
{
    BankRig rig;
    for (auto _ : state)
        rig.idleTick();
}
BENCHMARK(idleTickWithStripAreas)->Unit(benchmark::kMillisecond);

} // namespace
