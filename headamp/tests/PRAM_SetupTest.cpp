// The module's settings file: read into the parameter store and written back.
#include "headamp/PRAM_Setup.h"

#include "headamp/PRAM_DataManager.h"

#include "host/core/Host.h"
#include "host/core/HostContext.h"

#include "base/core/object/FObject.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "platform/tests/support/WaitedFifo.h"
#include "platform/tests/support/WatchedDebugOutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace Quillmark;
using PRAM::PRAM_DataManager;
using PRAM::PRAM_Setup;

namespace {

// Counts the changes of the values it depends on.
class SetupWatcher final : public FObject {
    QM_REFCOUNT_METHODS(FObject)
public:
    // Only message 1 counts as a change: the comparison adds 1 for it and 0 for other messages.
    void update(FUnknown*, int32 message) override { changes += message == 1; }
    int changes = 0;
};

std::string narrowTextOf(const String& text)
{
    // The conversion works in place, so it is done on a copy and the caller's text stays as it
    // was. The null check is needed because a std::string must not be built from a null pointer.
    String narrow(text);
    narrow.toMultiByte();
    return narrow.narrowText() ? narrow.narrowText() : "";
}

class SetupFixture : public ::testing::Test {
protected:
    void SetUp() override { store.createSettingsValues(); }
    std::string file() const { return home.path() + "/quillmark/Setup.xml"; }
    IHostServiceDirectory& directory() { return static_cast<IHostServiceDirectory&>(host.context()); }
    void writeFile(const std::string& text)
    {
        // The folder is created first because opening a stream does not create one. The unnamed
        // stream closes at the end of its statement, so the file is complete before a test loads
        // it.
        std::filesystem::create_directories(home.path() + "/quillmark");
        std::ofstream(file(), std::ios::binary) << text;
    }

    // The variable is built from the folder's path, so the folder has to be declared first. Being
    // destroyed in reverse, the store goes before the host whose context it was given.
    TestSupport::TemporaryFolder home;
    TestSupport::ScopedVariable config { "XDG_CONFIG_HOME", home.path() };
    hostsim::Host host;
    PRAM_DataManager store { static_cast<IHostServiceDirectory*>(&host.context()), nullptr };
};

TEST_F(SetupFixture, TheFileFillsTheStore)
{
    // The lines are one case each: a name in the wrong case, a unit past the last one, a missing
    // id, a missing channel, an unknown attribute, a repeated id and an unknown element. None of
    // them may stop the elements after it from being read.
    writeFile("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VORDA-HA-Remote>\n"
              "<ComPortName str=\"/dev/ttyUSB1\"/>\n<comportname str=\"wrong case\"/>\n"
              "<DevId-Ch id=\"3\" ch=\"16\"/>\n<DevId-Ch id=\"25\" ch=\"8\"/>\n<DevId-Ch ch=\"24\"/>\n"
              "<DevId-Ch id=\"5\"/>\n<DevId-Ch id=\"6\" ch=\"8\" extra=\"x\"/>\n<DevId-Ch id=\"6\" ch=\"40\"/>\n"
              "<DanteDVSName str=\"studio &amp; pc\"/>\n<DanteNCX-DName str=\"ncx-d 1\"/>\n<Other str=\"x\"/>\n"
              "</VORDA-HA-Remote>\n");
    SetupWatcher watcher;
    OPtr<IUpdateHandler> updates = lookupHostService<IUpdateHandler>(&directory());
    // The watcher is attached before the load, so the one change it counts comes from the load
    // itself.
    updates->addDependent(store.portNameValue.get(), &watcher);
    OPtr<PRAM_Setup> setup = adoptRef(new PRAM_Setup(&store));
    setup->load();
    // Pumping before the check lets a notification that is still queued arrive and be counted.
    host.pump();
    EXPECT_EQ(watcher.changes, 1) << "the port name is set with notification";
    // The watcher lives on the stack, so it must be taken off the value before the test ends, or
    // the value would keep a dependent that is gone.
    updates->removeDependent(store.portNameValue.get(), &watcher);
    EXPECT_EQ(narrowTextOf(store.getPortName()), "/dev/ttyUSB1");
    EXPECT_EQ(narrowTextOf(store.getDvsName()), "studio & pc");
    EXPECT_EQ(narrowTextOf(store.getNcxdName()), "ncx-d 1");
    EXPECT_EQ(store.unitInputs.lookup(3).value, 16);
    EXPECT_EQ(store.unitInputs.lookup(5).value, 0) << "no channel counts as 0";
    EXPECT_EQ(store.unitInputs.lookup(6).value, 40) << "the last one wins";
    EXPECT_FALSE(store.unitInputs.contains(25));
    EXPECT_EQ(store.unitInputs.lookup(1).value, PRAM_DataManager::kNoInput);
    EXPECT_EQ(store.unitInputs.count(), PRAM_DataManager::kAssignableUnits) << "an element without id adds nothing";
    // The file only records the assignment. Unit 3 is made present here before the store is asked
    // which unit has input 16.
    store.addUnit(3);
    EXPECT_EQ(store.getUnitForInput(16), 3);
}

// A setup file larger than the bound, or one that is not a regular file (a FIFO), is not
// read: a line names it, the store keeps its defaults, and a save leaves the file.
TEST_F(SetupFixture, AFileThatIsTooLargeOrNoRegularFileIsNotRead)
{
    // The blanks lie between well-formed elements, so size is the only ground for refusing the
    // file. The port name comes before them, and the empty name checked below shows that not even
    // the beginning was applied.
    writeFile("<?xml version=\"1.0\"?><VORDA-HA-Remote><ComPortName str=\"/dev/ttyS4\"/>"
        + std::string(size_t(PRAM_Setup::kMaxFileSize), ' ') + "</VORDA-HA-Remote>");
    TestSupport::WatchedDebugOutput watch;
    OPtr<PRAM_Setup> setup = adoptRef(new PRAM_Setup(&store));
    setup->load();
    EXPECT_NE(watch.take().find(file() + " is larger than 1048576 bytes: the defaults are used"), std::string::npos);
    EXPECT_EQ(narrowTextOf(store.getPortName()), "");
    // The refusal is remembered in the setup object from load to save, which is why the same
    // object is used for both.
    const std::string refused = file() + " was refused when it was read: it is not written over";
    setup->save();
    // The markup around the blanks takes 21 + 17 + 31 + 18 = 87 bytes, so the size shows that the
    // save left the file alone.
    EXPECT_EQ(std::filesystem::file_size(file()), uintmax_t(PRAM_Setup::kMaxFileSize) + 87);
    EXPECT_NE(watch.take().find(refused), std::string::npos);
    // The name has to be free before a FIFO can be made under it.
    std::remove(file().c_str());
    TestSupport::WaitedFifo fifo(file());
    ASSERT_TRUE(fifo.made());
    setup->load();
    // Opening a FIFO to read normally blocks until a writer opens it, so the load has to find out
    // the file's kind without waiting for one.
    EXPECT_FALSE(fifo.end()) << "the load waited on the FIFO";
    EXPECT_NE(watch.take().find(file() + " is not a regular file: it is not read"), std::string::npos);
    setup->save();
    // Replacing the name with a newly written file would have left a regular file here.
    EXPECT_TRUE(std::filesystem::is_fifo(file()));
    EXPECT_NE(watch.take().find(refused), std::string::npos);
}

TEST_F(SetupFixture, AFileThatBreaksOffKeepsWhatCameBefore)
{
    // The text stops inside an attribute of the last element. Elements completed before that are
    // already in the store and are not rolled back, while unit 3 stays unassigned.
    writeFile("<?xml version=\"1.0\"?><VORDA-HA-Remote><ComPortName str=\"/dev/ttyS4\"/><DevId-Ch id=\"2\" ch=\"8\"/>"
              "<DevId-Ch id=\"3\" ch=");
    OPtr<PRAM_Setup> setup = adoptRef(new PRAM_Setup(&store));
    setup->load();
    EXPECT_EQ(narrowTextOf(store.getPortName()), "/dev/ttyS4");
    EXPECT_EQ(store.unitInputs.lookup(2).value, 8);
    EXPECT_EQ(store.unitInputs.lookup(3).value, PRAM_DataManager::kNoInput);
}

TEST_F(SetupFixture, SavingWritesTheWholeFileAnewAndReadsBack)
{
    OPtr<PRAM_Setup> setup = adoptRef(new PRAM_Setup(&store));
    // A missing file is not a refused one: the save that follows must still create it.
    setup->load();
    EXPECT_TRUE(store.getPortName().isEmpty()) << "no file: the store as created";
    setup->save();
    std::string unassigned = TestSupport::readFile(file());
    // The comparison is byte for byte, so the byte order mark, the tabs and the CR LF ends are
    // part of the format. A change to any of them fails here.
    std::string expected = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<VORDA-HA-Remote>\r\n"
                           "\t<ComPortName str=\"\"/>\r\n";
    // No unit was added to the store, yet all 24 are written, with -1 for an unassigned one.
    for (int unit = 1; unit <= 24; ++unit)
        expected += "\t<DevId-Ch id=\"" + std::to_string(unit) + "\" ch=\"-1\"/>\r\n";
    expected += "\t<DanteDVSName str=\"\"/>\r\n\t<DanteNCX-DName str=\"\"/>\r\n</VORDA-HA-Remote>\r\n";
    EXPECT_EQ(unassigned, expected);

    store.portNameValue->setTextNotify(u"/dev/ttyUSB0", false);
    // These characters have a meaning in XML. They must be escaped when written and come back
    // unchanged below.
    store.dvsNameValue->setTextNotify(u"a<b>\"c\"", false);
    store.setUnitInput(7, 48);
    setup->save();
    EXPECT_FALSE(std::filesystem::exists(file() + ".tmp")) << "the temporary file replaced the old one";
    // The outside check runs only where xmllint is installed. The quotes keep a path with blanks
    // in one piece.
    if (std::system("command -v xmllint >/dev/null") == 0) {
        EXPECT_EQ(std::system(("xmllint --noout '" + file() + "'").c_str()), 0);
    }

    // A second store with values of its own plays the restart, so what it holds after the load can
    // only have come from the file.
    PRAM_DataManager restarted(static_cast<IHostServiceDirectory*>(&host.context()), nullptr);
    restarted.createSettingsValues();
    OPtr<PRAM_Setup> again = adoptRef(new PRAM_Setup(&restarted));
    again->load();
    EXPECT_EQ(narrowTextOf(restarted.getPortName()), "/dev/ttyUSB0");
    EXPECT_EQ(narrowTextOf(restarted.getDvsName()), "a<b>\"c\"");
    EXPECT_EQ(restarted.unitInputs.lookup(7).value, 48);
    EXPECT_EQ(restarted.unitInputs.lookup(8).value, PRAM_DataManager::kNoInput);
}

} // namespace
