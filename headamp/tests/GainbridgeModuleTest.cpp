// The module "gainbridge.so" in the simulated host: its exports and classes, the manager
// beside the Dante module, and the serial head amps of sim_headamp on a pseudo-terminal.
#include "HeadAmpProcess.h"

#include "host/core/Host.h"
#include "host/modules/HostClassService.h"
#include "host/core/HostContext.h"
#include "host/modules/HostModule.h"
#include "host/objects/HostObject.h"
#include "host/runtime/HostShutdownGate.h"
#include "host/tests/GoldenClassRecord.h"

#include "base/core/object/OPtr.h"
#include "base/modules/components/IPluginFactory3.h"
#include "base/modules/headamp/IPRAM_PrmAccessor3.h"
#include "base/modules/host/IPlugDevice.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/process/DynamicLibrary.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace Quillmark;
using Clock = HeadAmpProcess::Clock;

namespace {

using hostsim::tests::goldenClassRecord;

using GetPluginFactoryFunction = IPluginFactory* (*)();

// Compares the module's records byte for byte, then goes past HostModule to the raw export to
// check how the factory and the first class count their references.
TEST(GainbridgeModule, OffersItsThreeClassesThroughOneFactory)
{
    std::unique_ptr<hostsim::HostModule> module = hostsim::HostModule::load(QM_GAINBRIDGE_MODULE);
    ASSERT_NE(module, nullptr);
    FactoryInfoRecord info;
    // The whole record is compared below, so the bytes behind the vendor must be zero. The 18
    // characters copied next leave out the terminator, which this supplies.
    std::memset(&info, 0, sizeof info);
    std::memcpy(info.vendor, "Ulmero Corporation", 18);
    EXPECT_EQ(std::memcmp(&module->factoryInfo(), &info, sizeof info), 0);
    ASSERT_EQ(module->classes().size(), 3u);
    // The order counts as well as the contents: record i is compared with class i, and class 0 is
    // the one created twice below.
    const ClassInfoWideRecord records[3] = {
        goldenClassRecord({ 0xF2, 0x0B, 0x63, 0x00, 0xF0, 0x4F, 0xCF, 0x49, 0xBF, 0x01, 0xF4, 0x80, 0x32, 0x10, 0xAB, 0x96 },
            "Service", "Ulmero VORDA PRAM Extension", "1.2.0"),
        goldenClassRecord({ 0x5E, 0xCD, 0xF1, 0xA1, 0x5A, 0xAC, 0x21, 0x4B, 0xAC, 0xC5, 0x58, 0x55, 0xD4, 0x89, 0x71, 0xA2 },
            "Private", "PRAM Param Accessor", ""),
        goldenClassRecord({ 0x4B, 0x2B, 0x72, 0x6E, 0xA0, 0x59, 0xEE, 0x49, 0x83, 0x0B, 0x52, 0x11, 0x95, 0x9D, 0xCD, 0x91 },
            "Private", "VORDA HA Remote Setup", ""),
    };
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(std::memcmp(&module->classes()[i], &records[i], sizeof records[i]), 0) << i;

    // A second handle to the library the host has already loaded, closed at the end of the test
    // once the objects are released.
    platform::LibraryHandle library = platform::openLibrary(QM_GAINBRIDGE_MODULE);
    ASSERT_NE(library, nullptr);
    auto getFactory = reinterpret_cast<GetPluginFactoryFunction>(platform::librarySymbol(library, "GetPluginFactory"));
    ASSERT_NE(getFactory, nullptr);
    IPluginFactory* again = getFactory();
    EXPECT_EQ(again, &module->factory()) << "the same factory, with one more reference";
    // release() returns the references left: the call above added one, and the one that remains is
    // the loaded module's own.
    EXPECT_EQ(again->release(), 1u);

    TUID anyInterface;
    FUnknown::iid.toTUID(anyInterface);
    void* first = nullptr;
    void* second = nullptr;
    const char8* manager = reinterpret_cast<const char8*>(module->classes()[0].cid);
    ASSERT_EQ(module->factory().createClassInstance(manager, reinterpret_cast<const char8*>(anyInterface), &first),
        kResultOk);
    ASSERT_EQ(module->factory().createClassInstance(manager, reinterpret_cast<const char8*>(anyInterface), &second),
        kResultOk);
    EXPECT_EQ(first, second) << "class 1 is one manager";
    static_cast<FUnknown*>(second)->release();
    // The two creations gave one reference each, so the second release must reach 0. Any other
    // count would mean that something else still holds the manager.
    EXPECT_EQ(static_cast<FUnknown*>(first)->release(), 0u);
    platform::closeLibrary(library);
}

// Runs the module in the simulated host against a sim_headamp process. A test calls start() first,
// and from then on the host's work is done only while the test pumps.
class GainbridgeSerial : public ::testing::Test {
protected:
    void load(const char* module)
    {
        std::string error;
        ASSERT_TRUE(host.load(module, error)) << error;
    }
    // The order matters: the simulator names its port in its first line, the settings file carries
    // that name, and only then is the module loaded, so that it finds the port in its settings.
    void start(std::vector<std::string> units)
    {
        sim = std::make_unique<HeadAmpProcess>(std::move(units));
        ASSERT_TRUE(pumpUntil([&] { return !sim->lines().empty(); }, 3000));
        const std::string ready = sim->lines().front().text;
        ASSERT_EQ(ready.rfind("ready ", 0), 0u) << ready;
        std::filesystem::create_directories(settingsFolder());
        // The unnamed stream is destroyed at the end of this statement, which writes out and
        // closes the file before the module is loaded. substr(6) drops "ready ", so "ready
        // /dev/pts/3" would give "/dev/pts/3".
        std::ofstream(settingsFolder() + "/Setup.xml")
            << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VORDA-HA-Remote>\n<ComPortName str=\""
            << ready.substr(6) << "\"/>\n</VORDA-HA-Remote>\n";
        load(QM_GAINBRIDGE_MODULE);
    }
    // The framework's application object of the module keeps its settings in a folder of
    // its own name.
    std::string settingsFolder() const { return home.path() + "/quillmark/VORDA PRAM Extension_64"; }
    // The condition is tested before the first pump and once more after each, so one that already
    // holds costs no pump. It may have side effects, as it runs exactly once per turn.
    template<class Condition>
    bool pumpUntil(Condition condition, int milliseconds)
    {
        const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
        while (!condition()) {
            if (Clock::now() > end)
                return false;
            host.pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    void pumpFor(int milliseconds)
    {
        // The condition is never true, so this pumps for the full time, and the false result is
        // expected.
        pumpUntil([] { return false; }, milliseconds);
    }
    // Null until the object is in the host's tree, so the tests wait on it together with a second
    // condition.
    PRAM::IPRAM_PrmAccessor3* accessor() const
    {
        FUnknown* object = host.tree().child("PRAM Param Accessor");
        if (!object)
            return nullptr;
        void* view = nullptr;
        if (object->queryInterface(PRAM::IPRAM_PrmAccessor3::iid, &view) != kResultOk)
            return nullptr;
        // The reference is given back at once and the caller gets a borrowed pointer, which it
        // must not release. The tests ask again for each use.
        static_cast<FUnknown*>(view)->release();
        return static_cast<PRAM::IPRAM_PrmAccessor3*>(view);
    }
    // Counts whole requests that match exactly, over everything since the simulator started, not
    // since the last call.
    std::size_t countOf(const std::string& request)
    {
        std::vector<std::string> all = sim->requests();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), request));
    }

    // The order of these members is needed: config reads the path of home, and the variable is set
    // before the host exists. Destruction runs backwards, so the simulator ends first and the
    // folder goes last.
    TestSupport::TemporaryFolder home;
    TestSupport::ScopedVariable config { "XDG_CONFIG_HOME", home.path() };
    hostsim::Host host;
    std::unique_ptr<HeadAmpProcess> sim;
};

TEST_F(GainbridgeSerial, AUnitIsFoundReadAndDrivenFromTheConsole)
{
    start({ "--unit", "1" });
    ASSERT_TRUE(pumpUntil([&] { return accessor() && accessor()->getChangeSignal(); }, 5000));
    // The signal as it was before the pump in which the accessor became ready.
    int32 unready = 0;
    ASSERT_TRUE(pumpUntil(
        [&] {
            // The test comes before the store below: a turn that finds the accessor ready leaves
            // unready at the value noted before the last pump. Stored first, it would already hold
            // the toggled value and the comparison would fail.
            if (accessor()->isReady())
                return true;
            unready = accessor()->getChangeSignal()->getValue();
            return false;
        },
        5000));
    EXPECT_NE(accessor()->getChangeSignal()->getValue(), unready)
        << "the first end of the answer window tells the console to look for its head amps again";
    ASSERT_TRUE(pumpUntil([&] { return countOf("05 68 01 00 08 8E") == 1; }, 3000)) << "the last of the nine reads";
    // Gives surplus requests time to arrive, as the exact counts below would otherwise be taken
    // too early.
    pumpFor(200);
    std::vector<std::string> requests = sim->requests();
    // Guards the fixed indexes that follow.
    ASSERT_GE(requests.size(), 4u);
    EXPECT_EQ(requests[0], "03 00 00 FF");
    EXPECT_EQ(requests[1], "04 01 01 03 FA") << "the found unit is started";
    EXPECT_EQ(requests[2], "03 41 01 BD") << "and asked for its status";
    EXPECT_EQ(countOf("03 00 00 FF"), 1u) << "the unit's answer ends the searching";
    EXPECT_EQ(countOf("04 01 01 03 FA"), 2u) << "a status that differs from the stored one is written back";
    // The first five characters are the first two bytes as text. The write of the gain at the end
    // of this test is a request that starts so.
    for (const std::string& request : requests)
        EXPECT_NE(request.substr(0, 5), "05 20") << "a value taken from a reply is not sent back";

    PRAM::IPRAM_PrmAccessor3* prm = accessor();
    IValue* gain = prm->getParamValue(1, 10302);
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->getValue(), 30) << "the unit's gain";
    EXPECT_EQ(prm->getUnitCount(), 1);
    // No such request can have gone out before, as the loop above has shown, so a count of 1
    // belongs to this change.
    gain->setValueNotify(42, true);
    EXPECT_TRUE(pumpUntil([&] { return countOf("05 20 01 02 1E BE") == 1; }, 2000));
}

// The simulator runs without units, so nothing answers and the accessor has to become ready by the
// passing of time alone.
TEST_F(GainbridgeSerial, WithoutAnAnswerFourSearchesGoOutAndTheAccessorIsReadyAfterTheLast)
{
    start({});
    ASSERT_TRUE(pumpUntil([&] { return accessor() && accessor()->isReady(); }, 8000));
    const Clock::time_point ready = Clock::now();
    // Pumps on past the ready state, so that a fifth search would be seen.
    pumpFor(1500);
    std::vector<HeadAmpProcess::Line> searches;
    // Reads the raw lines, because requests() drops the times that are needed below.
    for (const HeadAmpProcess::Line& line : sim->lines()) {
        if (line.text == "rx 03 00 00 FF")
            searches.push_back(line);
    }
    ASSERT_EQ(searches.size(), 4u);
    // Runs from the arrival of the last search at the reader thread to the turn in which the test
    // saw the accessor ready. A search at 3000 ms and readiness at 4100 ms give 1100, which lies
    // within the bounds.
    const auto after = std::chrono::duration_cast<std::chrono::milliseconds>(ready - searches.back().time).count();
    EXPECT_GE(after, 1050);
    EXPECT_LE(after, 1500);
    EXPECT_EQ(accessor()->getUnitCount(), 0);
}

TEST_F(GainbridgeSerial, AnEndTheHostRefusesKeepsThePortOpenAndTheEndSavesTheSettings)
{
    start({ "--unit", "1" });
    ASSERT_TRUE(pumpUntil([&] { return accessor() && accessor()->isReady(); }, 5000));
    // Waits for the last read, so that the refused end meets a unit that is fully read.
    ASSERT_TRUE(pumpUntil([&] { return countOf("05 68 01 00 08 8E") == 1; }, 3000));
    host.shutdownGate().setMayTerminate(false);
    EXPECT_FALSE(host.terminate());
    IValue* gain = accessor()->getParamValue(1, 10302);
    ASSERT_NE(gain, nullptr);
    gain->setValueNotify(42, true);
    EXPECT_TRUE(pumpUntil([&] { return countOf("05 20 01 02 1E BE") == 1; }, 2000)) << "the port is still open";

    // Removes the file that start() wrote. What is read back below can then only come from the
    // module's end, and if nothing was saved the text is empty and the search in it fails.
    std::filesystem::remove(settingsFolder() + "/Setup.xml");
    host.shutdownGate().setMayTerminate(true);
    EXPECT_TRUE(host.terminate());
    std::ifstream saved(settingsFolder() + "/Setup.xml");
    std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<ComPortName str=\"" + sim->lines().front().text.substr(6) + "\"/>"), std::string::npos)
        << text;
}

// The setup window's object that the manager made opens the window from the module's own
// skin archive; an open window only comes to the front, and the module's end closes it
// before the parameter store goes.
TEST_F(GainbridgeSerial, TheSetupWindowOpensFromTheModulesSkinAndTheEndClosesIt)
{
    start({ "--unit", "1" });
    OPtr<IPlugDevice> device;
    for (const hostsim::HostClassService::PrivateInstance& instance : host.classes().privateInstances()) {
        // The setup object is found by its class name among the host's private instances. adoptRef
        // takes over the reference the query gave, so device must be cleared before the module
        // ends.
        if (instance.name == "VORDA HA Remote Setup")
            device = adoptRef(queryInterfaceOf<IPlugDevice>(instance.object.get()));
    }
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->open(), kResultOk);
    EXPECT_EQ(host.context().getWindowService().getArchiveCount(), 1) << "PRAM.qrf";
    // The second call meets a window that is already open and must succeed too.
    EXPECT_EQ(device->open(), kResultOk);
    EXPECT_EQ(device->getWindow(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return accessor() && accessor()->isReady(); }, 8000));
    // Drops the test's own reference before the end, so that it does not keep the setup object
    // alive beyond it.
    device = nullptr;
    EXPECT_TRUE(host.terminate());
}

// Each module keeps its own framework: the console extension's application object does not
// stand in for the head-amp module's, whose settings folder names the port.
TEST_F(GainbridgeSerial, RunsBesideTheConsoleExtensionAndFindsTheDanteModule)
{
    // Both other modules are loaded before start() loads the head-amp module, so the Dante module
    // is already there when the manager looks for it.
    load(QM_PATCHBRIDGE_MODULE);
    load(QM_DESKBRIDGE_MODULE);
    start({ "--unit", "1" });
    EXPECT_EQ(host.countServices(), 3);
    EXPECT_TRUE(host.record().contains("object by UID 876B872C0B9839BF0CB7914FAB134B82"));
    EXPECT_FALSE(host.record().contains("object by UID 876B872B0B9839BE0CB7914EAB134B81"))
        << "the older accessor only when the current one gives no module";
    // The manager's listener starts the Dante module's interface object, which without a
    // DNS-SD daemon holds the main thread for some seconds.
    ASSERT_TRUE(pumpUntil([&] { return accessor() && accessor()->isReady(); }, 30000));
    // At least one is enough here, while the tests with this module alone ask for exactly one.
    ASSERT_TRUE(pumpUntil([&] { return countOf("05 68 01 00 08 8E") >= 1; }, 3000));
    pumpFor(200);
    IValue* gain = accessor()->getParamValue(1, 10302);
    ASSERT_NE(gain, nullptr);
    // The same gain as when the module runs alone, which shows that the port came from this
    // module's own settings folder.
    EXPECT_EQ(gain->getValue(), 30);
    // The console extension asks the host's class list for the accessor, is handed the
    // manager's and becomes the target of the unit's values.
    EXPECT_TRUE(pumpUntil([&] { return gain->getTarget() != nullptr; }, 5000));
}

} // namespace
