// The console extension module as the host runs it: started, its extension setup kept in
// the host's state containers, and ended through the host's shutdown gate.
#include "host/core/Host.h"
#include "host/core/HostContext.h"
#include "host/program/HostControl.h"
#include "host/audio/HostDirectMonitorDriver.h"
#include "host/runtime/HostIdleService.h"
#include "host/objects/HostObject.h"
#include "host/runtime/HostRunLoop.h"
#include "host/runtime/HostShutdownGate.h"
#include "host/modules/HostClassService.h"
#include "host/testing/TestPramAccessor.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/core/tests/ThreadTestSupport.h"
#include "base/modules/headamp/PRAM_ParamId.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/modules/host/IExtensionSetup.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace Quillmark;
using hostsim::Host;
using hostsim::HostObject;

namespace {

constexpr const char* kExtensionSetupName = "VORDA Setup";
// The same name as a path below the host's state node, where attribute() reads what saveStates()
// wrote.
constexpr const char* kExtensionSetupState = "State/VORDA Setup";

// A host with the module loaded and its extension started; the module's settings go to a
// folder of the test.
struct DeskbridgeInHost : ::testing::Test {
    // The module loads in the constructor's body, after the members below are built, so it already
    // sees both folder variables. ASSERT_TRUE cannot be used in a constructor, so the outcome is
    // kept in started for a case to assert.
    DeskbridgeInHost()
    {
        std::string error;
        started = host.load(QM_DESKBRIDGE_MODULE, error);
        EXPECT_TRUE(started) << error;
    }

    // Looks the object up in the host's tree at each call, so the fixture holds no reference to it
    // across host.terminate().
    OPtr<IExtensionSetup> extensionSetup() const
    {
        return adoptRef(queryInterfaceOf<IExtensionSetup>(host.tree().child(kExtensionSetupName)));
    }

    std::vector<int32> monitors() const
    {
        // Without a setup the answer is an empty vector, which fails a comparison with three
        // numbers instead of dereferencing null.
        OPtr<IExtensionSetup> setup = extensionSetup();
        if (!setup)
            return {};
        return { setup->getMonitor(0), setup->getMonitor(1), setup->getMonitor(2) };
    }

    std::string attribute(const std::string& path) const
    {
        std::string text;
        // "(none)" keeps a path without a value apart from one whose value is empty text.
        return host.getValue(path, text) ? text : "(none)";
    }

    // The order of these members matters: the variables take their paths from home, and the host
    // comes after both. Destruction runs in reverse, so the host ends while the variables and the
    // folder still exist.
    TestSupport::TemporaryFolder home;
    TestSupport::ScopedVariable configHome { "XDG_CONFIG_HOME", home.at("config") };
    TestSupport::ScopedVariable dataHome { "XDG_DATA_HOME", home.at("data") };
    Host host;
    bool started = false;
};

TEST_F(DeskbridgeInHost, StartsWithTheExtensionSetupOfThreeFaderUnits)
{
    ASSERT_TRUE(started);
    EXPECT_EQ(host.countServices(), 1);
    EXPECT_TRUE(host.record().contains("instance create VORDA Setup"));
    ASSERT_TRUE(extensionSetup());
    EXPECT_EQ(monitors(), (std::vector<int32> { 1, 2, 3 }));
    // Units run from 0 to 2. Reading one outside that range gives 0, and writing one, as with unit
    // 5 below, changes none of the three.
    EXPECT_EQ(extensionSetup()->getMonitor(3), 0);
    EXPECT_EQ(extensionSetup()->getMonitor(-1), 0);
    extensionSetup()->setMonitor(5, 7);
    EXPECT_EQ(monitors(), (std::vector<int32> { 1, 2, 3 }));
}

TEST_F(DeskbridgeInHost, TheMonitorsLiveInTheHostsStateContainer)
{
    ASSERT_TRUE(started);
    // A container that holds unit 1's number alone.
    OPtr<HostObject> container = adoptRef(new HostObject(kExtensionSetupName));
    host.tree().findObject(Host::kState)->addChild(kExtensionSetupName, static_cast<IHostObjectTree*>(container.get()));
    // The attribute's digit is the unit counted from 0, so "FD Monitor1" is the second entry: 1,
    // 2, 3 becomes 1, 4, 3. Units without an attribute keep the number they had.
    container->setAttributeText("FD Monitor1", "4");
    host.loadStates();
    EXPECT_EQ(monitors(), (std::vector<int32> { 1, 4, 3 }));

    extensionSetup()->setMonitor(0, 2);
    host.saveStates();
    EXPECT_EQ(attribute(std::string(kExtensionSetupState) + "/FD Monitor0"), "2");
    EXPECT_EQ(attribute(std::string(kExtensionSetupState) + "/FD Monitor1"), "4");
    // Unit 2 had no attribute in the container; saving writes its current number as well.
    EXPECT_EQ(attribute(std::string(kExtensionSetupState) + "/FD Monitor2"), "3");

    // Overwrites all three numbers without saving, so the 2, 4, 3 expected after loading can only
    // come from the container.
    for (int32 unit = 0; unit < 3; ++unit)
        extensionSetup()->setMonitor(unit, 9);
    host.loadStates();
    EXPECT_EQ(monitors(), (std::vector<int32> { 2, 4, 3 }));
}

TEST_F(DeskbridgeInHost, TheGateHoldsEverythingUntilItOpens)
{
    ASSERT_TRUE(started);
    host.runUntilQuiet();
    hostsim::HostRunLoop& runLoop = host.context().runLoop();
    // Counted once the host is quiet, as the baseline that a refused terminate must leave
    // unchanged.
    const int32 descriptors = runLoop.countDescriptors();
    EXPECT_GT(descriptors, 0) << "the module's event loop is attached";

    host.shutdownGate().setMayTerminate(false);
    EXPECT_FALSE(host.terminate());
    EXPECT_TRUE(host.record().contains("service terminate refused"));
    EXPECT_EQ(host.countServices(), 1);
    EXPECT_NE(host.tree().child(kExtensionSetupName), nullptr);
    EXPECT_EQ(host.idle().countHandlers(), 1);
    EXPECT_EQ(runLoop.countDescriptors(), descriptors);
    // The pump's answer matches the count of idle handlers: 1 while the module's handler is
    // registered, 0 after the end.
    EXPECT_EQ(host.pump(), 1) << "still called";

    host.shutdownGate().setMayTerminate(true);
    EXPECT_TRUE(host.terminate());
    EXPECT_EQ(host.countServices(), 0);
    EXPECT_EQ(host.tree().child(kExtensionSetupName), nullptr);
    EXPECT_TRUE(host.record().contains("instance destroy VORDA Setup"));
    EXPECT_EQ(host.idle().countHandlers(), 0);
    // A descriptor or timer left in the run loop could still call into the module after its end.
    EXPECT_EQ(runLoop.countDescriptors(), 0);
    EXPECT_EQ(runLoop.countTimers(), 0);
    EXPECT_EQ(host.pump(), 0);
}

TEST_F(DeskbridgeInHost, TheExtensionFollowsTheHeadAmpStandInOnceItIsReadyAndLeavesItAtTheEnd)
{
    ASSERT_TRUE(started);
    host.runUntilQuiet();
    // Offered after the extension started, not ready yet.
    OPtr<hostsim::TestPramAccessor> headAmps = hostsim::TestPramAccessor::offer(host.classes(), host.updates());
    headAmps->addSerialUnit();
    headAmps->addStageBox(hostsim::TestPramAccessor::kVoaFamily, 0, 1);
    IValue* gain = headAmps->getParamValue(1, PRAM::kParamGain);
    IValue* stageBoxGain = headAmps->getVoaParamValue(0, PRAM::kVoaGain);
    // Uses the answer of triggerUpdates as a probe: kResultOk is taken to mean that something is
    // registered for the value.
    auto watched = [this](IValue* value) { return host.updates().triggerUpdates(value, 1) == kResultOk; };
    // Pumps until the serial gain has a target or the limit has passed.
    auto attachedWithin = [&](std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!gain->getTarget() && std::chrono::steady_clock::now() < end) {
            host.pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Reads the target once more, so an attachment made by the last pump before the limit
        // still counts.
        return gain->getTarget() != nullptr;
    };
    // Nothing may attach here, so this call waits out its full 200 ms; the one after
    // setReady(true) returns as soon as the target appears.
    EXPECT_FALSE(attachedWithin(std::chrono::milliseconds(200)));
    EXPECT_FALSE(watched(headAmps->getChangeSignal()));

    headAmps->setReady(true);
    ASSERT_TRUE(attachedWithin(std::chrono::milliseconds(ThreadTestSupport::kPatienceMs)));
    EXPECT_TRUE(watched(headAmps->getAssignmentSignal()));
    EXPECT_TRUE(watched(stageBoxGain));
    headAmps->change(gain, 30);
    host.runUntilQuiet();

    EXPECT_TRUE(host.terminate());
    EXPECT_EQ(gain->getTarget(), nullptr);
    for (IValue* value : { headAmps->getChangeSignal(), headAmps->getAssignmentSignal(), stageBoxGain })
        EXPECT_FALSE(watched(value));
    // From here the module's code may be unmapped. A target or registration left behind in the
    // head amps, which the test still holds, would make the changes below call into it.
    host.classes().unloadModules();
    // Nothing of the unloaded module is called.
    headAmps->change(gain, 31);
    headAmps->change(stageBoxGain, 31);
}

// The audio driver's direct monitoring over the module's five "ZEVO3" classes: started once,
// then the control command "routes" hands the current object a request, whose time stamp
// the record shows.
TEST_F(DeskbridgeInHost, TheDirectMonitoringDriverTakesTheRoutesCommand)
{
    hostsim::HostControl control(host);
    // The count is valid, so the refusal comes from the missing driver alone.
    EXPECT_EQ(control.execute("routes 3"), "error the host has no direct-monitoring driver\n");
    ASSERT_TRUE(host.startDirectMonitorDriver());
    ASSERT_NE(host.directMonitorDriver(), nullptr);
    EXPECT_EQ(host.directMonitorDriver()->count(), 5);
    EXPECT_TRUE(host.directMonitorDriver()->current().isDirectMonitorEnabled()) << "the driver enables it";
    EXPECT_TRUE(host.startDirectMonitorDriver()) << "made once";
    EXPECT_EQ(host.directMonitorDriver()->count(), 5);
    // The count may be 0 to 4096 and the gain may be left out: 300 and "0 0.5" pass, while 4097 is
    // one too many, "loud" is no number and the last line has no count.
    const struct {
        const char* line;
        const char* reply;
    } steps[] = {
        { "routes 300", "ok\n" },
        { "routes 0 0.5", "ok\n" },
        { "routes 4097", "error routes takes a count from 0 to 4096 and a gain\n" },
        { "routes 2 loud", "error routes takes a count from 0 to 4096 and a gain\n" },
        { "routes", "error routes takes a count from 0 to 4096 and a gain\n" },
    };
    for (const auto& step : steps)
        EXPECT_EQ(control.execute(step.line), step.reply) << step.line;
    int requests = 0;
    // rfind with position 0 matches only at the line's start. Each matching line adds 1, and just
    // the two accepted commands may leave one; a count of 0 still makes a request.
    for (const std::string& line : host.record().lines())
        requests += line.rfind("direct monitoring ", 0) == 0 && line.find(" routes, time stamp ") != std::string::npos;
    EXPECT_EQ(requests, 2);
}

} // namespace
