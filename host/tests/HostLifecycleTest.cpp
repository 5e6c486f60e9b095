/*
 * Takes real module libraries through a host's whole life: loading, starting, running, following
 * the project, keeping state and ending. HostWithTestModule loads the test module for the
 * HostLifecycle tests, which then watch it through the host's record, its object tree and the
 * attributes the module writes. The HostLoading tests make their own hosts, because they check
 * what is left after a host has gone or need files in place before the load. The helpers
 * loadsOfTheTestModule and isMapped look past the host at the process itself, to see which copy of
 * a library is loaded and whether it has left.
 */
#include "HostTestModuleClasses.h"

#include "host/core/Host.h"
#include "host/modules/HostClassService.h"
#include "host/core/HostContext.h"
#include "host/objects/HostObject.h"
#include "host/project/HostProject.h"
#include "host/project/HostProjectRegistry.h"
#include "host/runtime/HostShutdownGate.h"

#include "base/core/object/OPtr.h"
#include "base/modules/components/IComponentRegistry.h"
#include "base/modules/host/IHostClassService.h"
#include "base/modules/host/IHostObjectTree.h"
#include "base/modules/host/IHostProject.h"
#include "platform/process/DynamicLibrary.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace Quillmark;
using hostsim::Host;

namespace {

// A host with the test module loaded and its service started.
struct HostWithTestModule : ::testing::Test {
    // googletest's ASSERT macros cannot be used in a constructor, so a failed load is only
    // reported here; tests that would go astray without the module check loaded themselves.
    HostWithTestModule()
    {
        std::string error;
        loaded = host.load(QM_HOST_TEST_MODULE, error);
        EXPECT_TRUE(loaded) << error;
    }

    // Gives "(none)" when the host has no such value, so that a missing attribute differs from an
    // empty one in a failed comparison.
    std::string attribute(const std::string& path) const
    {
        std::string text;
        return host.getValue(path, text) ? text : "(none)";
    }

    Host host;
    bool loaded = false;
};

using HostLifecycle = HostWithTestModule;

TEST_F(HostLifecycle, TheServiceStartsAndItsPrivateInstanceJoinsTheTreeUnderItsClassName)
{
    ASSERT_TRUE(loaded);
    EXPECT_EQ(host.countServices(), 1);
    FUnknown* setup = host.tree().child(kHostTestSetupName);
    ASSERT_NE(setup, nullptr);
    OPtr<IHostObjectTree> root = adoptRef(queryInterfaceOf<IHostObjectTree>(static_cast<IHostObjectTree*>(&host.tree())));
    // The interface's search by name must lead to the very object that the host's own child()
    // gave.
    EXPECT_EQ(root->findChild(kHostTestSetupName, 0), setup);
    EXPECT_TRUE(host.record().contains("instance create Host Test Setup"));
    EXPECT_TRUE(host.record().contains("command add Host Test/Hello"));

    // A second instance of the class, made and destroyed through the service.
    IHostClassService& classes = host.classes();
    TUID cid;
    kHostTestSetupClassId.toTUID(cid);
    IHostClassService::InstanceHandle second = classes.createPrivateInstance(cid, 0, 0);
    ASSERT_NE(second, nullptr);
    // One instance was made when the service started, the other by the call above.
    EXPECT_EQ(host.classes().privateInstances().size(), 2u);
    EXPECT_EQ(classes.destroyPrivateInstance(second), kResultOk);
    // A handle is good for one destruction; given again, it is answered with kInvalidArgument.
    EXPECT_EQ(classes.destroyPrivateInstance(second), kInvalidArgument);
    EXPECT_EQ(host.tree().child(kHostTestSetupName), setup) << "the first one stays";

    TUID unknown;
    kHostTestServiceClassId.toTUID(unknown);
    // Flipping one bit of a known class id gives an id of the right form that belongs to no class.
    unknown[0] ^= 1;
    EXPECT_EQ(classes.createPrivateInstance(unknown, 0, 0), nullptr);
    EXPECT_EQ(classes.reserved6(), kNotImplemented);
}

// The plug-in registry makes objects of the modules' classes by class id and by category
// and name, and takes them back with the caller's reference.
TEST_F(HostLifecycle, ThePluginRegistryMakesAModulesClassByItsIdOrItsName)
{
    ASSERT_TRUE(loaded);
    void* found = nullptr;
    ASSERT_EQ(host.context().lookupService(IComponentRegistry::iid, &found), kResultOk);
    OPtr<IComponentRegistry> registry = adoptRef(static_cast<IComponentRegistry*>(found));
    // Room for the 32 characters of the id's text and the terminating zero.
    char8 uid[33];
    kHostTestSetupClassId.toString(uid);
    // Under the category "UID" the second argument is the text of a class id; under a class's own
    // category, as in the "Private" call below, it is the class's name.
    FUnknown* byId = registry->createComponent("UID", uid, nullptr);
    ASSERT_NE(byId, nullptr);
    EXPECT_TRUE(host.record().contains(std::string("object by UID ") + uid));
    FUnknown* byName = registry->createComponent("Private", kHostTestSetupName, nullptr);
    ASSERT_NE(byName, nullptr);
    EXPECT_NE(byName, byId) << "each a new object";
    EXPECT_EQ(registry->releaseComponent(byId), kResultOk);
    EXPECT_EQ(registry->releaseComponent(byName), kResultOk);
    EXPECT_EQ(registry->releaseComponent(nullptr), kInvalidArgument);

    EXPECT_EQ(registry->countComponents("Private"), 1);
    EXPECT_STREQ(registry->getComponentName("Private", 0), kHostTestSetupName);
    // The count is 1, so index 1 is the first one past the end and gives null.
    EXPECT_EQ(registry->getComponentName("Private", 1), nullptr);
    EXPECT_EQ(registry->countComponents("Nothing"), 0);
    // Exchanges the first digit for another valid one, so the text is still a well-formed id but
    // names no class. The next call passes text that is no id at all.
    uid[0] = uid[0] == '0' ? '1' : '0';
    EXPECT_EQ(registry->createComponent("UID", uid, nullptr), nullptr) << "no class of that id";
    EXPECT_EQ(registry->createComponent("UID", "not hex", nullptr), nullptr);
    EXPECT_EQ(registry->createComponent("Private", "Host Test Other", nullptr), nullptr);
}

TEST_F(HostLifecycle, RunningUntilQuietPumpsWhileTheModuleWritesToTheHost)
{
    // The module keeps the host busy for kHostTestBusyIdles rounds, and one more round finds it
    // quiet. A second call therefore needs just that one round, and a limit of 0 allows none.
    EXPECT_EQ(host.runUntilQuiet(), kHostTestBusyIdles + 1);
    EXPECT_EQ(attribute(kHostTestIdleAttribute), std::to_string(kHostTestBusyIdles));
    EXPECT_TRUE(host.record().contains("command run Host Test/Hello"));
    EXPECT_EQ(host.runUntilQuiet(), 1);
    EXPECT_EQ(host.runUntilQuiet(0), 0);
}

TEST_F(HostLifecycle, TheModuleFollowsTheProjectThroughTheRegistryAndTheUpdateHandler)
{
    // The rate is set before the project is activated, so the module's 44100 comes from reading
    // the project on activation and not from a change message.
    host.project().setSampleRate(44100);
    host.projects().activate(static_cast<IHostProject*>(&host.project()));
    EXPECT_EQ(attribute(kHostTestProjectAttribute), "44100");
    EXPECT_TRUE(host.setValue("Project/sampleRate", "96000"));
    EXPECT_EQ(attribute(kHostTestUpdateAttribute), "1");
    // After this the module is no dependent of the project: neither a write of the rate nor a
    // direct change message may raise its count from 1.
    host.projects().deactivate();
    EXPECT_TRUE(host.setValue("Project/sampleRate", "48000"));
    host.changed(static_cast<IHostProject*>(&host.project()), 7);
    EXPECT_EQ(attribute(kHostTestUpdateAttribute), "1") << "no dependent any more";
}

TEST_F(HostLifecycle, TheGateHoldsTheServiceUntilItOpens)
{
    host.shutdownGate().setMayTerminate(false);
    // A refused end leaves the service and its instance in place, so that terminate can simply be
    // called again once the gate is open.
    EXPECT_FALSE(host.terminate());
    EXPECT_EQ(host.countServices(), 1);
    EXPECT_NE(host.tree().child(kHostTestSetupName), nullptr) << "nothing released";
    EXPECT_TRUE(host.record().contains("service terminate refused"));

    host.shutdownGate().setMayTerminate(true);
    EXPECT_TRUE(host.terminate());
    EXPECT_EQ(host.countServices(), 0);
    EXPECT_EQ(host.tree().child(kHostTestSetupName), nullptr);
    EXPECT_TRUE(host.record().contains("instance destroy Host Test Setup"));
    EXPECT_TRUE(host.record().contains("command remove Host Test/Hello"));
    EXPECT_EQ(host.pump(), 0) << "its idle handler is gone";
}

TEST_F(HostLifecycle, PrivateInstancesKeepTheirStateInTheHostsContainers)
{
    host.saveStates();
    EXPECT_EQ(attribute("State/Host Test Setup/Number"), std::to_string(kHostTestFirstNumber));
    EXPECT_TRUE(host.setValue("State/Host Test Setup/Number", "9"));
    host.loadStates();
    // Cleared so that the next save is seen alone. It can write 9 only if the instance took that
    // number in from the container; otherwise it would write kHostTestFirstNumber again.
    host.record().clear();
    host.saveStates();
    EXPECT_EQ(host.record().lines(), std::vector<std::string> { "set State/Host Test Setup/Number = 9" });
}

// How often the loaded copy of the test module was loaded; 0 when it is not loaded.
int loadsOfTheTestModule()
{
    // While the host has the module loaded, this is a further handle to the same copy, so the
    // function found in it reads that copy's own counter.
    platform::LibraryHandle library = platform::openLibrary(QM_HOST_TEST_MODULE);
    if (!library)
        return 0;
    auto loads = reinterpret_cast<int (*)()>(platform::librarySymbol(library, kHostTestLoadsFunction));
    const int answer = loads ? loads() : 0;
    // The extra handle has to be given back, or the library would stay mapped after the host's end
    // and isMapped would still find it.
    platform::closeLibrary(library);
    return answer;
}

bool isMapped(const char* path)
{
    // Linux lists the files mapped into the process here, by path. The search is for plain text,
    // so the given path must be spelled as the kernel writes it.
    return TestSupport::readFile("/proc/self/maps").find(path) != std::string::npos;
}

// Both modules attach their event loops to the host's run loop; each goes for good when
// the host ends, so the second round gets fresh copies of their statics.
TEST(HostLoading, LoadsStartsAndEndsModulesTwiceInOneProcess)
{
    TestSupport::TemporaryFolder home;
    // Set before any host exists, so that the modules look for their files in the temporary folder
    // and not in the user's own.
    TestSupport::ScopedVariable configHome("XDG_CONFIG_HOME", home.at("config"));
    TestSupport::ScopedVariable dataHome("XDG_DATA_HOME", home.at("data"));
    for (int round = 0; round < 2; ++round) {
        {
            // The inner block ends the host within the round; the checks for mapped libraries
            // after it would otherwise run while they are still in use.
            Host host;
            std::string error;
            ASSERT_TRUE(host.load(QM_HOST_TEST_MODULE, error)) << error;
            ASSERT_TRUE(host.load(QM_DESKBRIDGE_MODULE, error)) << error;
            EXPECT_EQ(host.countServices(), 2);
            EXPECT_EQ(host.classes().modules().size(), 2u);
            // Has to be 1 in both rounds: a copy left over from the first round would answer 2 in
            // the second.
            EXPECT_EQ(loadsOfTheTestModule(), 1) << "round " << round;
            host.runUntilQuiet();
            EXPECT_TRUE(host.terminate());
        }
        EXPECT_FALSE(isMapped(QM_HOST_TEST_MODULE)) << "round " << round;
        EXPECT_FALSE(isMapped(QM_DESKBRIDGE_MODULE)) << "round " << round;
    }
    Host host;
    std::string error;
    EXPECT_FALSE(host.load("/nowhere/module.so", error));
    EXPECT_EQ(error, "no module there: No such file or directory");
    TestSupport::TemporaryFolder folder;
    // This file exists but is no library, which has to give another error than the missing file
    // above.
    TestSupport::writeFile(folder.at("text.so"), "no module");
    EXPECT_FALSE(host.load(folder.at("text.so"), error));
    EXPECT_EQ(error, "not a module that can be loaded");
}

// The extension has the host make its setup model, which reads setup.xml in the
// extension's settings folder as it is made and writes it when the extension ends.
TEST(HostLoading, TheExtensionsSetupModelKeepsItsFileAcrossARun)
{
    TestSupport::TemporaryFolder settings;
    TestSupport::ScopedVariable configHome { "XDG_CONFIG_HOME", settings.path() };
    const std::string folder = settings.at("quillmark/Ulmero VORDA Extension_64");
    std::filesystem::create_directories(folder);
    TestSupport::writeFile(folder + "/setup.xml",
        "<VORDA-Setup><JMX-100><PanelBrightness brightness=\"7\"/></JMX-100></VORDA-Setup>");

    Host host;
    std::string error;
    ASSERT_TRUE(host.load(QM_DESKBRIDGE_MODULE, error)) << error;
    EXPECT_TRUE(host.record().contains("instance create VORDA-Setup"));
    EXPECT_NE(host.tree().child("VORDA-Setup"), nullptr);
    host.runUntilQuiet();
    ASSERT_TRUE(host.terminate());
    EXPECT_TRUE(host.record().contains("instance destroy VORDA-Setup"));
    EXPECT_EQ(host.tree().child("VORDA-Setup"), nullptr);

    const std::string written = TestSupport::readFile(folder + "/setup.xml");
    // The three bytes are the UTF-8 byte order mark.
    EXPECT_EQ(written.substr(0, 3), "\xEF\xBB\xBF");
    // The file put there had the brightness under JMX-100; the written one has it under Common.
    // Finding 7 there shows that the model both read the old file and wrote it anew in its own
    // layout, with CRLF line ends and tabs.
    EXPECT_NE(written.find("\r\n\t<Common>\r\n\t\t<PanelBrightness brightness=\"7\"/>\r\n"), std::string::npos)
        << written.substr(0, 200);
    EXPECT_FALSE(std::filesystem::exists(folder + "/setup.xml.tmp"));
}

} // namespace
