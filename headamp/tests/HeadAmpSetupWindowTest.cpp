// The head-amp setup window in the test's own process, on the simulated host's window
// service and values, over the manager and sim_headamp's serial head amps on a
// pseudo-terminal; its picture under Xvfb.
#include "HeadAmpProcess.h"

#include "headamp/PRAM_DataManager.h"
#include "headamp/PRAM_Manager.h"
#include "headamp/setup/MainViewController.h"
#include "headamp/setup/MainWindowManager.h"

#include "host/core/Host.h"
#include "host/core/HostContext.h"
#include "host/audio/HostPortList.h"
#include "host/windows/HostWindow.h"
#include "host/testing/TestPramAccessor.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/host/IHostPort.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "platform/tests/support/XvfbServer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/views/tests/GoldenPicture.h"
#include "ui/views/window/UWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace PRAM_HWSetup;

namespace {

// The server is started by the first call and lives until the process ends, so all tests of the
// fixture share one display and start no server of their own.
TestSupport::XvfbServer& headAmpWindowServer()
{
    static TestSupport::XvfbServer xvfb(1024, 768);
    return xvfb;
}

// The buffer starts zeroed, so a value that writes nothing reads as an empty string.
std::u16string textOf(IValue* value)
{
    char16 text[IValue::kTextSize] = {};
    value->getText(text);
    return text;
}

// Collects the texts of a list value by stepping it through its whole range, both ends included: a
// range of 0 to 2 gives three texts, and a maximum below the minimum gives none. The steps are set
// without notification, so that reading the choices is not itself taken for a choice.
std::vector<std::u16string> choicesOf(IValue* value)
{
    const int32 kept = value->getValue();
    std::vector<std::u16string> texts;
    for (int32 i = value->getMin(); i <= value->getMax(); ++i) {
        value->setValueNotify(i, false);
        texts.push_back(textOf(value));
    }
    // Put back silently, so the callers that read the value's text next still see the entry shown
    // before.
    value->setValueNotify(kept, false);
    return texts;
}

// The callers use the result without a null check or a release, so the name must be one the page
// has registered and the page must stay open meanwhile.
IValue* valueOf(const PageController& page, const char8* name)
{
    return page.getValues().valueObjectByName(name);
}

// Each test gets its own settings folder, simulator, host, manager and window manager; only the X
// server is shared. The tests act through the page's values and then check the store, or change
// the store and check what the page shows, with pumpUntil driving the host's message loop in
// between.
class HeadAmpWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        headAmpWindowServer();
        setenv("DISPLAY", headAmpWindowServer().display().c_str(), 1);
        // The simulator's first line carries the pseudo-terminal's path. The assertion ends the
        // set-up when the line does not come, since front() on an empty list is undefined.
        ASSERT_TRUE(pumpUntil([&] { return !sim.lines().empty(); }, 3000));
        // Drops the six characters before the path.
        portPath = sim.lines().front().text.substr(6);
        std::filesystem::create_directories(settingsFolder());
        // The file has to be there before initialize, from which the manager gets its port. The
        // stream is a temporary, so it is flushed and closed at the end of this statement.
        std::ofstream(settingsFolder() + "/Setup.xml") << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VORDA-HA-Remote>\n"
                                                       << "<ComPortName str=\"" << portPath << "\"/>\n</VORDA-HA-Remote>\n";
        // Twenty active inputs make two whole blocks of eight; the four left over make none. The
        // four ports added next must not count: 24 inputs would make a third block and change the
        // choices the tests expect.
        host.ports().addPorts(20, IHostPort::kInput, IHostPort::kAudioKind);
        host.ports().addPorts(4, IHostPort::kInput, IHostPort::kAudioKind, true);
        // Offered before the manager and the window manager are made, so that it is in place
        // whenever they look for it.
        accessor = hostsim::TestPramAccessor::offer(host.classes(), host.updates());
        made = static_cast<IPluginBase*>(PRAM::PRAM_Manager::createInstance(nullptr));
        ASSERT_EQ(made->initialize(directory()), kResultOk);
        store = PRAM::PRAM_Manager::instance()->parameterStore();
        ASSERT_NE(store, nullptr);
        // adoptRef takes over the reference that createInstance hands out, so clearing the pointer
        // later gives it up.
        windows = adoptRef(static_cast<MainWindowManager*>(static_cast<IPlugDevice*>(MainWindowManager::createInstance(nullptr))));
        windows->attach(directory(), store, PRAM::PRAM_Manager::instance());
        // Found once before a test opens the window, so that the window's reopening of the
        // port is seen (openFilled).
        ASSERT_TRUE(pumpUntil([&] { return store->unitParams.count() == 2; }, 10000));
    }
    // GoogleTest also calls this when SetUp stopped at a failed assertion, so both pointers may
    // still be null. The window goes first, because its pages work on the store of the manager
    // that is ended after it.
    void TearDown() override
    {
        if (windows)
            windows->closeWindow();
        windows = nullptr;
        terminate();
    }
    // Clearing the pointer makes a second call do nothing: a test may end the manager itself and
    // TearDown then finds nothing left to do. The store pointer is not cleared and must not be
    // used afterwards.
    void terminate()
    {
        if (!made)
            return;
        made->terminate();
        made->release();
        made = nullptr;
    }

    IHostServiceDirectory* directory() { return static_cast<IHostServiceDirectory*>(&host.context()); }
    // Lies below the folder that XDG_CONFIG_HOME names for this test, so the user's own settings
    // are neither read nor written.
    std::string settingsFolder() const { return home.path() + "/quillmark/VORDA PRAM Extension_64"; }
    // The condition is tested before the clock, so one that already holds returns true without
    // pumping. A condition that is always false turns the call into plain pumping for the given
    // time, which some tests use to let late effects happen; its false result is then ignored.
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
    // The search done once both units are in the store, as the accessor then tells.
    void searchUnits()
    {
        // Not ready while a unit may still be missing, so that the page cannot take the search for
        // done before both units can be listed.
        accessor->setReady(false);
        EXPECT_TRUE(pumpUntil([&] { return store->unitParams.count() == 2; }, 10000));
        accessor->setReady(true);
    }
    // The window opened and its serial page filled. The opening reopens the port, which drops
    // the units found so far: the search done is the one after that. The store's records of
    // the units found before are held, so that those of the new search are told apart from
    // them (the store may be without units too briefly to be seen).
    MainViewController& openFilled()
    {
        // While this record is held its address cannot be used again for a new one, which makes
        // comparing the two pointers reliable. SetUp has already waited for two units, so entry 0
        // exists.
        const std::shared_ptr<PRAM::PRAM_DataManager::UnitParams> before = store->unitParams.at(0).value;
        EXPECT_EQ(windows->open(), kResultOk);
        MainViewController* root = windows->getOpenController();
        EXPECT_NE(root, nullptr);
        // The count alone would be met at once by the units found before the opening; the changed
        // record proves that the new search has put them there.
        EXPECT_TRUE(pumpUntil(
            [&] { return store->unitParams.count() == 2 && store->unitParams.at(0).value != before; }, 10000))
            << "both units found again after the port reopened";
        searchUnits();
        // The page learns of the finished search only while the host is pumped, so its rows may be
        // read only after this wait.
        EXPECT_TRUE(pumpUntil([&] { return !root->serialPage()->isWaiting(); }, 5000));
        return *root;
    }

    // The order of the members matters: the variable needs the folder's path, and it must be set
    // before the simulator, the host and the manager come to life. Destruction runs the other way
    // round, so the folder goes last.
    TestSupport::TemporaryFolder home;
    TestSupport::ScopedVariable config { "XDG_CONFIG_HOME", home.path() };
    // The ids are the ones the tests look up: the first row of the serial page shows unit 3 and
    // the second unit 7.
    HeadAmpProcess sim { { "--unit", "3", "--unit", "7" } };
    hostsim::Host host;
    OPtr<hostsim::TestPramAccessor> accessor;
    std::string portPath;
    IPluginBase* made = nullptr;
    PRAM::PRAM_DataManager* store = nullptr;
    OPtr<MainWindowManager> windows;
};

// Unit 3 starts on input 16, the third block (inputs 17 to 24), which 20 active inputs do not
// fill. The test then follows the blocks through the filling, the user's choices and a refill by
// the signal.
TEST_F(HeadAmpWindow, TheSerialPageListsThePortAndTheFoundUnitsAndMovesABlockBetweenUnits)
{
    // A block beyond the host's inputs now: shown as none, and kept.
    store->setUnitInput(3, 16);
    MainViewController& root = openFilled();
    IPlugController* page = nullptr;
    ASSERT_EQ(root.getController("PRAM_Zelk8ViewController", &page), kResultOk);
    // The controller came with a reference of its own, given back here; the pointer is not used
    // again. The next lookup differs from the first in one letter's case and must find nothing.
    page->release();
    EXPECT_EQ(root.getController("PRAM_zelk8ViewController", &page), kResultFalse);
    IPlugValue* none = nullptr;
    EXPECT_EQ(root.getValue("comPort", &none), kResultFalse) << "the root has no values";
    EXPECT_EQ(windows->open(), kResultOk);
    EXPECT_EQ(windows->getOpenController(), &root) << "an open window only comes to the front";

    Zelk8ViewController& serial = *root.serialPage();
    EXPECT_TRUE(valueOf(serial, "comPort")->isEnabled());
    // The path is narrow text while the value gives UTF-16, so it is widened before the
    // comparison.
    String port(portPath.c_str());
    port.toWideString();
    EXPECT_EQ(textOf(valueOf(serial, "comPort")), std::u16string(port.wideText())) << "the pty of the units";
    EXPECT_EQ(textOf(valueOf(serial, "id1")), u"3");
    EXPECT_EQ(textOf(valueOf(serial, "id2")), u"7");
    EXPECT_EQ(textOf(valueOf(serial, "id3")), u"");
    EXPECT_FALSE(valueOf(serial, "channel3")->isEnabled());
    // The entry's index gives the block: 0 starts at input 0, 1 at input 8, and the last one, here
    // 2, stands for no block.
    EXPECT_EQ(choicesOf(valueOf(serial, "channel1")), (std::vector<std::u16string> { u"1 - 8", u"9 - 16", u"-----" }))
        << "20 active audio inputs make two whole blocks";
    EXPECT_EQ(textOf(valueOf(serial, "channel1")), u"-----");
    EXPECT_EQ(store->unitInputs.lookup(3).value, 16) << "what the filling shows is no choice";
    EXPECT_EQ(textOf(valueOf(serial, "channel2")), u"-----") << "no block yet";

    // Only a difference from this value is checked, not a certain number, because the signal
    // carries no meaning beyond having changed.
    const int32 signal = store->inputAssignmentSignal->getValue();
    valueOf(serial, "channel2")->applyValue(0);
    EXPECT_EQ(store->unitInputs.lookup(7).value, 0);
    EXPECT_NE(store->inputAssignmentSignal->getValue(), signal) << "the console is told";
    // Unit 7 holds input 0 from the choice above. Giving the same block to unit 3 must take it
    // from unit 7, both in the store and in the row shown.
    valueOf(serial, "channel1")->applyValue(0);
    EXPECT_EQ(store->unitInputs.lookup(3).value, 0);
    EXPECT_EQ(store->unitInputs.lookup(7).value, PRAM::PRAM_DataManager::kNoInput) << "a block feeds one unit";
    EXPECT_EQ(textOf(valueOf(serial, "channel2")), u"-----");
    // Index 1 gives unit 7 input 8. Index 2 is then "-----" for unit 3, which clears that unit
    // alone.
    valueOf(serial, "channel2")->applyValue(1);
    valueOf(serial, "channel1")->applyValue(2);
    EXPECT_EQ(store->unitInputs.lookup(3).value, PRAM::PRAM_DataManager::kNoInput);
    EXPECT_EQ(store->unitInputs.lookup(7).value, 8) << "\"-----\" leaves the others";

    // Another change of the signal shows the store's blocks again.
    pumpUntil([] { return false; }, 100);
    // Written straight to the store, past the page, so the rows change only through the signal.
    // Unit 7 gets input 16, which no entry offers: its row must show "-----" while the store keeps
    // 16.
    store->setUnitInput(3, 0);
    store->setUnitInput(7, 16);
    // Switching between 0 and 1 makes sure that the value set differs from the one held.
    store->inputAssignmentSignal->setValueNotify(store->inputAssignmentSignal->getValue() ? 0 : 1, true);
    pumpUntil([&] { return textOf(valueOf(serial, "channel1")) == u"1 - 8"; }, 1000);
    EXPECT_EQ(textOf(valueOf(serial, "channel1")), u"1 - 8");
    EXPECT_EQ(textOf(valueOf(serial, "channel2")), u"-----");
    EXPECT_EQ(store->unitInputs.lookup(7).value, 16) << "a refill outside the wait chooses nothing either";
}

TEST_F(HeadAmpWindow, ChoosingThePortBlanksTheRowsUntilTheNextSearchIsDone)
{
    MainViewController& root = openFilled();
    Zelk8ViewController& serial = *root.serialPage();
    // Set before the port is chosen, so that the wait begun by the choice cannot end before the
    // checks.
    accessor->setReady(false);
    IValue* port = valueOf(serial, "comPort");
    // Applying the entry already shown counts as a choice too: the wait begins although the index
    // stays the same.
    port->applyValue(port->getValue());
    EXPECT_TRUE(serial.isWaiting());
    EXPECT_EQ(textOf(valueOf(serial, "id1")), u"");
    EXPECT_FALSE(valueOf(serial, "channel1")->isEnabled());
    // The row is disabled, but a value can still be applied from code; the page itself must refuse
    // it while it waits.
    valueOf(serial, "channel1")->applyValue(0);
    EXPECT_EQ(store->unitInputs.lookup(3).value, PRAM::PRAM_DataManager::kNoInput) << "no choice while it waits";
    searchUnits();
    EXPECT_TRUE(pumpUntil([&] { return !serial.isWaiting(); }, 5000));
    EXPECT_EQ(textOf(valueOf(serial, "id2")), u"7");
}

TEST_F(HeadAmpWindow, TheStageBoxPageOffersTheDriversDevicesAndKeepsWhatTheRefillShows)
{
    // The driver is set before the opening, so the stage box page fills for this card from the
    // start.
    host.setAudioDevice(u"Ulmero NCX-D");
    MainViewController& root = openFilled();
    VoaSeriesViewController& boxes = *root.stageBoxPage();
    EXPECT_EQ(choicesOf(valueOf(boxes, "danteInterface")), (std::vector<std::u16string> { u"-----" }));
    EXPECT_FALSE(valueOf(boxes, "identify")->isEnabled());

    // The list's first entry is empty and appears as "-----", so the devices have indices 1 and 2.
    store->ncxdList.removeAll();
    for (const char* name : { "", "stage-box-A", "stage-box-B" })
        store->ncxdList.add(String(name));
    store->danteListSignal->setValueNotify(store->danteListSignal->getValue() ? 0 : 1, true);
    // The signal only marks the page for a refill. The list is rebuilt later, while the host is
    // pumped, so the choices must not be read before the mark is gone.
    EXPECT_TRUE(boxes.isRefreshPending());
    EXPECT_TRUE(pumpUntil([&] { return !boxes.isRefreshPending(); }, 2000)) << "refilled at the next idle pass";
    EXPECT_EQ(choicesOf(valueOf(boxes, "danteInterface")),
        (std::vector<std::u16string> { u"-----", u"stage-box-A", u"stage-box-B" }));
    valueOf(boxes, "danteInterface")->applyValue(2);
    EXPECT_EQ(PRAM::PRAM_Manager::instance()->parameterStore()->getNcxdName(), String("stage-box-B"));
    EXPECT_TRUE(valueOf(boxes, "identify")->isEnabled());
    // The manager scans the Dante devices anew (none here) and the page refills: what it
    // shows then is no choice.
    pumpUntil([&] { return false; }, 300);
    EXPECT_EQ(store->getNcxdName(), String("stage-box-B"));
    valueOf(boxes, "identify")->applyValue(1);
    valueOf(boxes, "reload")->applyValue(1);
    EXPECT_EQ(store->getNcxdName(), String("stage-box-B")) << "without the Dante module nothing is reloaded";
}

TEST_F(HeadAmpWindow, ThePortTheBlocksAndTheInterfaceAreInTheSettingsFileAfterTheEnd)
{
    // With this driver the chosen interface goes to the DVS name, which is why the file is
    // searched for DanteDVSName below.
    host.setAudioDevice(u"Dante Virtual Soundcard");
    MainViewController& root = openFilled();
    // Row 2 is unit 7 and index 1 is the block from input 8, hence id 7 with ch 8 in the saved
    // file.
    valueOf(*root.serialPage(), "channel2")->applyValue(1);
    store->dvsList.removeAll();
    for (const char* name : { "", "pc-dante" })
        store->dvsList.add(String(name));
    store->danteListSignal->setValueNotify(store->danteListSignal->getValue() ? 0 : 1, true);
    ASSERT_TRUE(pumpUntil([&] { return !root.stageBoxPage()->isRefreshPending(); }, 2000));
    valueOf(*root.stageBoxPage(), "danteInterface")->applyValue(1);
    windows->closeWindow();
    EXPECT_EQ(windows->getOpenWindow(), nullptr);
    // Removed after the window is closed, so what is read below can only have been written by what
    // follows, not left from SetUp or from the choices.
    std::filesystem::remove(settingsFolder() + "/Setup.xml");
    windows = nullptr;
    terminate();
    const std::string saved = TestSupport::readFile(settingsFolder() + "/Setup.xml");
    EXPECT_NE(saved.find("<ComPortName str=\"" + portPath + "\"/>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<DevId-Ch id=\"7\" ch=\"8\"/>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<DanteDVSName str=\"pc-dante\"/>"), std::string::npos) << saved;
    // xmllint ends with 0 only for well-formed XML. The path is quoted because the folder's name
    // contains blanks.
    EXPECT_EQ(std::system(("xmllint --noout '" + settingsFolder() + "/Setup.xml'").c_str()), 0);
}

TEST_F(HeadAmpWindow, TheWindowMatchesItsGoldenPicture)
{
    if (!headAmpWindowServer().isRunning())
        GTEST_SKIP() << "Xvfb is needed";
    MainViewController& root = openFilled();
    // A port name that does not change with the pseudo-terminal's number.
    store->portList.removeAll();
    store->portList.add(String("/dev/ttyHA0"));
    // Set without notification: a notified change would make the manager close and reopen the
    // port. As nothing is told, the menu is filled by hand.
    store->portNameValue->setTextNotify(u"/dev/ttyHA0", false);
    root.serialPage()->fillPortMenu();
    auto* opened = static_cast<hostsim::HostWindow*>(windows->getOpenWindow());
    auto* window = static_cast<UWindow*>(CmObject::fromInterface(opened->getWindow()));
    ASSERT_NE(window, nullptr);
    constexpr int32 kWidth = 330;
    constexpr int32 kHeight = 539;
    OPtr<UBitmap> drawn = adoptRef(new UBitmap(Point(kWidth, kHeight), 0));
    OPtr<UOffscreen> device = adoptRef(new UOffscreen(drawn.get()));
    // Paints into the bitmap instead of the screen. The device is a local and the window lives
    // until TearDown, so it is taken off again before the device goes.
    window->setDrawDevice(device.get());
    window->paint(URect(0, 0, kWidth, kHeight));
    window->setDrawDevice(nullptr);
    // The last argument grows with the picture: 330 * 539 / 1000 is 177 in whole numbers.
    ViewTests::expectGoldenPicture(*drawn, QM_HEADAMP_GOLDEN_DIR, "headamp-window", 48, kWidth * kHeight / 1000);
}

} // namespace
