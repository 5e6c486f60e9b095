/*
 * Drives one MADI and Dante interface through its setters and notifications and checks what it
 * sends, read back from the recording core. Each test but the first starts with openMadi, which
 * joins the device, opens its gate with a virtual sound card entry and then clears the recorded
 * packets, so that the checks see only what the test itself caused. The same order matters within
 * a test: packets add up until they are cleared.
 */
#include "extension/iounit/OutputPatches.h"
#include "extension/iounit/TQ64D_MADI.h"
#include "extension/iounit/tests/SpeakerRig.h"

#include "host/audio/HostPortOwner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace IoUnitTest;
using VAMO::ITQ64D_MADI_Device;
using VAMO::TQ64D_MADI;

namespace {

constexpr uint64 kMadiDescriptor = 0xB10053;

// The MADI and Dante interface "Madi-A" under key 98, whose device list holds the active
// virtual sound card of the host's driver, so that its gate is open.
class MadiRig : public SpeakerRig {
protected:
    MadiRig()
    {
        host.setAudioDevice(u"Dante Virtual Soundcard");
        core.names = { { kMadiDescriptor, "Madi-A" } };
    }
    // Null can mean that the registry refused to create the device or that the device under the
    // key does not answer the interface. The defaults are the accepted combination, so a test
    // changes one argument to try one refusal.
    TQ64D_MADI* joinMadi(int32 key = 98, uint64 descriptor = kMadiDescriptor)
    {
        int32 id = 0;
        if (!registry->createDevice(KIV_Device::kMadiDanteInterface, id, &core, key, descriptor))
            return nullptr;
        registry->startDevice(id);
        auto* device = static_cast<ITQ64D_MADI_Device*>(registry->queryDevice(ITQ64D_MADI_Device::iid, key));
        return device ? static_cast<TQ64D_MADI*>(device->getDevice()) : nullptr;
    }
    TQ64D_MADI& openMadi()
    {
        // Dereferenced without a check: this relies on the default key and descriptor being
        // accepted, which the first test asserts.
        TQ64D_MADI& madi = *joinMadi();
        madi.danteDevices().add(entry("PC-DVS", RUX::DanteDeviceInfo::kVirtualSoundcard));
        core.unitPackets.clear();
        return madi;
    }
    std::string lastDocument()
    {
        const std::vector<std::string> documents = core.setupDocuments();
        return documents.empty() ? "" : documents.back();
    }
    // Looks through all packets since the last clear, so a test must clear them before it asks
    // about a new step.
    bool sentClose() const
    {
        for (const RecordingCore::UnitPacket& sent : core.unitPackets) {
            const std::vector<uint8>& packet = sent.packet;
            // Only the last four bytes are compared. The size check comes first because end() - 4
            // would otherwise point before the start of a short packet.
            if (packet.size() >= 4 && std::vector<uint8>(packet.end() - 4, packet.end()) == std::vector<uint8> { 4, 1, 0, 0 })
                return true;
        }
        return false;
    }
};

} // namespace

TEST_F(MadiRig, OnlyTheInterfacesDescriptorUnderAnIoUnitKeyMakesTheDevice)
{
    TQ64D_MADI* madi = joinMadi();
    ASSERT_NE(madi, nullptr);
    EXPECT_EQ(madi->deviceKind(), KIV_Device::kMadiDanteInterface);
    EXPECT_EQ(IoUnits::rackAt(98), nullptr) << "no rack";
    EXPECT_EQ(joinMadi(99, 0xB10050), nullptr) << "a rack's descriptor";
    EXPECT_EQ(joinMadi(104), nullptr) << "outside the keys";
}

TEST_F(MadiRig, AnotherCardClosesTheDirectMonitoringFirstAndTheSameOneDoesNothing)
{
    TQ64D_MADI& madi = openMadi();
    madi.setSelectedCardName(String("Card-A"));
    EXPECT_TRUE(sentClose());
    String name;
    madi.getSelectedCardName(name);
    EXPECT_EQ(name.compare("Card-A"), 0);
    core.unitPackets.clear();
    madi.setSelectedCardName(String("Card-A"));
    EXPECT_TRUE(core.unitPackets.empty());
    // Differs from the selected name only in case and still has to count as another card.
    madi.setSelectedCardName(String("card-a"));
    EXPECT_TRUE(sentClose()) << "card names compare exactly";
}

// Rates are taken down to the step below, not rounded: 191999.9 is 0.1 short of 192000 and gives
// 176400, while exactly 48000 reaches its own step.
TEST_F(MadiRig, TheSampleRateTextIsTheHighestRateReached)
{
    TQ64D_MADI& madi = openMadi();
    const struct {
        double rate;
        const char* text;
    } cases[] { { 191999.9, "176400" }, { 48000, "48000" }, { 47999.9, "44100" }, { 192000, "192000" } };
    // Nothing is cleared between the cases. Each expects a text different from the one before, so
    // a rate that sent no document would fail on the previous one.
    for (const auto& test : cases) {
        madi.sendSampleRate(test.rate);
        EXPECT_NE(lastDocument().find(std::string("<fs value=\"") + test.text + "\""), std::string::npos)
            << test.rate << "\n"
            << lastDocument();
    }
}

TEST_F(MadiRig, TheSystemLinkSourceIsTheReceiveChannelOfTheSynclanePort)
{
    TQ64D_MADI& madi = openMadi();
    madi.updateSystemLinkSource();
    EXPECT_NE(lastDocument().find("<system_link_source value=\"off\"/>"), std::string::npos) << "no Synclane device";
    EXPECT_EQ(madi.systemLinkChannel(), -1);

    // The entry bears the interface's own name, so its channels are the ones the interface
    // receives. Receive channel 40 is connected to transmit channel 5 of "PC-DVS".
    RUX::DanteDeviceInfo* unit = entry("Madi-A", RUX::DanteDeviceInfo::kOtherDevice);
    unit->channelCount = 64;
    unit->channels.add(40, new RUX::TxPortObject { 5, String("PC-DVS"), false });
    madi.danteDevices().add(unit);
    OPtr<hostsim::HostPortOwner> synclane = adoptRef(new hostsim::HostPortOwner(RUX::kSynclaneObject));
    host.tree().addChild(RUX::kSynclaneObject, static_cast<IHostObjectTree*>(synclane.get()));
    // Its first port is port 5, after five ports that are not its own: transmit channel 5.
    for (int32 own : { 7, 5 })
        synclane->assignPort(host.ports().port(own));
    // Port 5 leads to transmit channel 5, which receive channel 40 carries. The document counts
    // from 1 and says 41, while systemLinkChannel counts from 0 and says 40. The ports were
    // assigned as 7 and then 5, so the lower port has to be found whatever the order.
    madi.updateSystemLinkSource();
    EXPECT_NE(lastDocument().find("<system_link_source value=\"41\"/>"), std::string::npos) << lastDocument();
    EXPECT_EQ(madi.systemLinkChannel(), 40);
    // Taken out of the tree while the local reference still keeps the object alive.
    host.tree().removeChild(static_cast<IHostObjectTree*>(synclane.get()));
}

TEST_F(MadiRig, AChangeOfTheComputersInterfacesEmptiesTheListAndClosesTheGate)
{
    TQ64D_MADI& madi = openMadi();
    EXPECT_TRUE(madi.isGateOpen());
    madi.notify("", 257, 0, 0);
    EXPECT_TRUE(madi.danteDevices().isEmpty());
    EXPECT_FALSE(madi.isGateOpen());
    EXPECT_FALSE(madi.setSetupValue("mixer/system_link_source", String("off"), String(""), true));
    EXPECT_FALSE(madi.sendDirectMonitorCommand(nullptr, 0)) << "a closed gate answers not sent";
    // Nothing was cleared since openMadi, so this covers the notification as well as the two
    // refused calls.
    EXPECT_TRUE(core.unitPackets.empty());
}
