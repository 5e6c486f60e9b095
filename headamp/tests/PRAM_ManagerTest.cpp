// The manager in the test's own process, on the simulated host's services, with the
// serial head amps of sim_headamp: what the module test cannot reach from outside.
#include "HeadAmpProcess.h"

#include "headamp/PRAM_DataManager.h"
#include "headamp/PRAM_Manager.h"

#include "host/core/Host.h"
#include "host/core/HostContext.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace Quillmark;
using namespace PRAM;

namespace {

// Unlike a test through the module's interface, this holds the manager and its store directly, so
// it can call notify and change values itself. The simulator's record of requests shows what
// really went over the port.
class ManagerInProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pumpUntil([&] { return !sim.lines().empty(); }, 3000));
        // The text after the first six characters is the pseudo-terminal's path; the wait above
        // makes sure that there is a line to take it from.
        portPath = sim.lines().front().text.substr(6);
        const std::string folder = home.path() + "/quillmark/VORDA PRAM Extension_64";
        std::filesystem::create_directories(folder);
        // Written and closed before initialize, so that the manager finds its port name there.
        std::ofstream(folder + "/Setup.xml") << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VORDA-HA-Remote>\n"
                                             << "<ComPortName str=\"" << portPath << "\"/>\n</VORDA-HA-Remote>\n";
        made = static_cast<IPluginBase*>(PRAM_Manager::createInstance(nullptr));
        ASSERT_EQ(made->initialize(static_cast<IHostServiceDirectory*>(&host.context())), kResultOk);
        manager = PRAM_Manager::instance();
        store = manager->parameterStore();
        ASSERT_NE(store, nullptr);
    }
    void TearDown() override
    {
        // Null when SetUp stopped before the manager was made.
        if (!made)
            return;
        made->terminate();
        made->release();
    }
    // Tests the condition before the time, then pumps the host in this thread; the manager's
    // reopening and searching go on only while this runs.
    template<class Condition>
    bool pumpUntil(Condition condition, int milliseconds)
    {
        const auto end = HeadAmpProcess::Clock::now() + std::chrono::milliseconds(milliseconds);
        while (!condition()) {
            if (HeadAmpProcess::Clock::now() > end)
                return false;
            host.pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // Counts the requests whose text is exactly the given one. The list is copied once, so both
    // iterators belong to the same state even while the simulator goes on.
    std::size_t countOf(const std::string& request)
    {
        std::vector<std::string> all = sim.requests();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), request));
    }

    TestSupport::TemporaryFolder home;
    TestSupport::ScopedVariable config { "XDG_CONFIG_HOME", home.path() };
    HeadAmpProcess sim { { "--unit", "1" } };
    hostsim::Host host;
    std::string portPath;
    IPluginBase* made = nullptr;
    PRAM_Manager* manager = nullptr;
    PRAM_DataManager* store = nullptr;
};

TEST_F(ManagerInProcess, TheDanteModulesEndEmptiesBothCardLists)
{
    // One name in each list, so that the single empty entry expected afterwards cannot be what was
    // there before.
    store->dvsList.add(String("dvs-studio"));
    store->ncxdList.add(String("ncxd-stage"));
    IValue* signal = store->danteListSignal.get();
    ASSERT_NE(signal, nullptr);
    const int32 before = signal->getValue();
    // Called directly, as if the Dante module had announced its end; no such module runs in this
    // test.
    manager->notify("Ulmero VELT Extension", Dante::kModuleAnnouncement, Dante::kModuleTerminated, 0);
    // The lists are not left without entries: the empty one stays as the choice of no device. The
    // count is asserted first because at(0) needs an entry.
    ASSERT_EQ(store->dvsList.count(), 1);
    EXPECT_TRUE(store->dvsList.at(0).isEmpty());
    ASSERT_EQ(store->ncxdList.count(), 1);
    EXPECT_TRUE(store->ncxdList.at(0).isEmpty());
    EXPECT_NE(signal->getValue(), before) << "the device-list signal tells the setup window";
}

// The Dante lists are read again when the host's audio driver changes, not when the same
// driver is reported again.
TEST_F(ManagerInProcess, ANewAudioDriverRefreshesTheDanteLists)
{
    IValue* signal = store->danteListSignal.get();
    ASSERT_NE(signal, nullptr);
    // Shows that the list is rebuilt and not added to: the count must be 1 after the change,
    // without this name beside the empty entry.
    store->dvsList.add(String("left over"));
    const int32 before = signal->getValue();
    host.setAudioDevice(u"Dante Virtual Soundcard");
    // Nothing is pumped in between, so the manager has to react within the host's call.
    EXPECT_NE(signal->getValue(), before);
    EXPECT_EQ(store->dvsList.count(), 1);
    const int32 after = signal->getValue();
    host.setAudioDevice(u"Dante Virtual Soundcard");
    EXPECT_EQ(signal->getValue(), after);
}

// A new port name (here another name of the same pseudo-terminal) closes the port, forgets the units and
// opens it again from the message loop; the search then finds the unit anew.
TEST_F(ManagerInProcess, APortNameChangeReopensThePortAndSearchesAgain)
{
    // Waits until the unit found first has been asked this request once, so that the second one
    // counted below can only come from the new search.
    ASSERT_TRUE(pumpUntil([&] { return countOf("05 68 01 00 08 8E") == 1; }, 5000));
    ASSERT_EQ(store->unitParams.count(), 1);
    // The path begins with a slash, so one more gives a form such as //dev/pts/4. On Linux that is
    // the same device, but the text differs and counts as a new name.
    String path(("/" + portPath).c_str());
    path.toWideString();
    store->portNameValue->setTextNotify(path.wideText(), true);
    // One search was sent at the start; the second shows that the port is open again.
    EXPECT_TRUE(pumpUntil([&] { return countOf("03 00 00 FF") == 2; }, 3000));
    EXPECT_TRUE(pumpUntil([&] { return countOf("05 68 01 00 08 8E") == 2; }, 5000)) << "the unit is read again";
    // Still one: the old record was dropped and the unit was not entered twice.
    EXPECT_EQ(store->unitParams.count(), 1);
}

} // namespace
