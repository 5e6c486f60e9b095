#include "extension/device/encode/KIV_EncodeMultiColorLEDWithFlag.h"
#include "extension/device/tests/PacketRecorder.h"
#include "extension/masterunit/unit/JMU.h"
#include "extension/masterunit/transport/StopBtn.h"
#include "extension/masterunit/transport/TransportBtn.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/console/IKIV_Setup.h"
#include "host/core/Host.h"
#include "host/core/HostADRController.h"
#include "host/core/HostContext.h"
#include "host/program/HostControl.h"
#include "host/objects/HostObject.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using JMU::TransportBtn;

namespace {

// The master unit's transport keys on the simulated host playing the product with the ADR
// controller, with the console setup in the host's tree and its "Transport" at 1: the ADR
// transport mode.
class MasterUnitADRInHost : public testing::Test {
protected:
    MasterUnitADRInHost()
    {
        host.setApplication(hostsim::Host::kADRApplication, hostsim::HostContext::kApplicationVersion);
        host.tree().addChild(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(setup.get()));
        unit = adoptRef(new JMU::JMU(directory(), &core, 5, 32, 0x10));
        setTransportSetupValue(directory(), 1);
        settle();
    }
    ~MasterUnitADRInHost() override
    {
        unit = nullptr;
        settle();
    }
    IHostServiceDirectory* directory() { return static_cast<IHostServiceDirectory*>(&host.context()); }
    static void settle()
    {
        UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
        FMessenger::instance()->dispatchMessages();
    }
    OPtr<TransportBtn> key(uint8 element, const char8* name)
    {
        return adoptRef(new TransportBtn(directory(), unit.get(), element, name));
    }
    // What the key's press and release left in the host's record.
    std::vector<std::string> tap(JMU::Jmu_Btn& key)
    {
        host.record().clear();
        key.input(1, 0);
        key.input(0, 0);
        settle();
        return host.record().lines();
    }
    bool lastLed(uint8 element, uint8 red, uint8 green, uint8 blue, bool dim) const
    {
        return !core.sent.empty()
            && core.sent.back() == KIV_EncodeMultiColorLEDWithFlag(11, element, red, green, blue, dim).packet();
    }

    hostsim::Host host;
    OPtr<KIV_Setup> setup = adoptRef(new KIV_Setup(nullptr));
    PacketRecorder core;
    OPtr<JMU::JMU> unit;
};

} // namespace

// In the ADR transport mode record records the selected take, post-roll switches the host's
// free-run, and start and stop together replay the recorded take: the host's record shows
// each, and the LEDs follow the host's ADR values.
TEST_F(MasterUnitADRInHost, TransportKeysDriveTheHostsADRController)
{
    ASSERT_EQ(unit->hostProductKind(), IUnitCommunication::kTessly);
    const OPtr<TransportBtn> record = key(TransportBtn::kRecord, "record");
    const OPtr<TransportBtn> postRoll = key(TransportBtn::kPostRoll, "usePostRoll");
    const OPtr<TransportBtn> start = key(TransportBtn::kStart, "start");
    const OPtr<JMU::StopBtn> stop = adoptRef(new JMU::StopBtn(directory(), unit.get()));
    EXPECT_EQ(host.adrController()->countReceivers(), 3);

    EXPECT_EQ(tap(*record), (std::vector<std::string> { "command run ADR/Record the selected take" }));
    EXPECT_EQ(tap(*postRoll), (std::vector<std::string> { "value ADR/freerun = 1" }));
    EXPECT_EQ(host.adrController()->value("freerun")->getValue(), 1);
    EXPECT_EQ(postRoll->ledState(), KIV_Button::kLedOn);

    // The host records the take: the record LED follows its value.
    hostsim::HostControl control(host);
    EXPECT_EQ(control.execute("adr record 1"), "ok\n");
    EXPECT_EQ(record->ledState(), KIV_Button::kLedOn);
    EXPECT_EQ(control.execute("adr record 0"), "ok\n");
    EXPECT_EQ(record->ledState(), KIV_Button::kLedDim);

    host.record().clear();
    stop->input(1, 0);
    start->input(1, 0);
    start->input(0, 0);
    stop->input(0, 0);
    settle();
    const std::vector<std::string> replay { "command run Transport/Stop",
        "command run ADR/Play back the recorded take for review" };
    EXPECT_EQ(host.record().lines(), replay);

    // The controller closing puts the ADR keys out and lets them go.
    EXPECT_EQ(control.execute("adr close"), "ok\n");
    EXPECT_EQ(postRoll->ledState(), KIV_Button::kLedOff);
    EXPECT_EQ(record->ledState(), KIV_Button::kLedOff);
    EXPECT_EQ(host.adrController()->countReceivers(), 0);
}
