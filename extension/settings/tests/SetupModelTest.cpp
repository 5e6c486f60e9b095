/*
 * Runs KIV_Setup against a real setup.xml: a test may write a file below a temporary folder, makes
 * a model that reads it, and then checks items, return codes and what a save puts on disk.
 * XDG_CONFIG_HOME points at that folder while a test runs, so the file has to be in place before
 * the model is made. Items are looked up by section and key and used through a typed face while an
 * IPtr holds them. Saved files are judged from outside, by their bytes and by xmllint. A small
 * host list stands in for the host's side and records the texts handed to it.
 */
#include "extension/settings/console/IKIV_Brightness.h"
#include "extension/settings/gpio/IKIV_GPIOPortFunction1.h"
#include "extension/settings/console/IKIV_OLEDDispMode.h"
#include "extension/settings/console/IKIV_SoloListen.h"
#include "extension/settings/assign/IKIV_UserAssign.h"
#include "extension/settings/assign/IKIV_UserAssignBank.h"
#include "extension/settings/assign/IKIV_UserAssignItem.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/tests/support/CountedReferences.h"
#include "extension/tests/support/TestHost.h"

#include "base/modules/host/IHostListItems.h"
#include "base/modules/host/IHostListValue.h"
#include "base/objects/tests/MemoryStreamContent.h"
#include "base/xml/writer/XmlStreamWriter.h"
#include "platform/tests/support/ChildProcess.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "platform/tests/support/WaitedFifo.h"
#include "platform/tests/support/WatchedDebugOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace Quillmark;
using kiv_setup::IKIV_SetupItem;

namespace {

// A setup model over a settings folder of its own; the model is made by each test, as it
// reads setup.xml when it is made.
class SetupModel : public testing::Test {
protected:
    // Nothing passes this path to the model: it gets there through XDG_CONFIG_HOME, so the
    // subfolder and file name here have to match the ones KIV_Setup looks for.
    std::string file() const { return m_folder.at("quillmark/setup.xml"); }
    void writeSetup(const std::string& body) const
    {
        // The temporary folder starts without this subfolder, and the file needs its parent first.
        // An existing folder is no error to create_directories, so a test can call writeSetup
        // again to replace the file.
        std::filesystem::create_directories(m_folder.at("quillmark"));
        TestSupport::writeFile(file(), body);
    }
    // xmllint's exit code for the expression over the file: 0 when it selects something,
    // 10 when it selects nothing.
    int xpath(const std::string& expression) const
    {
        return TestSupport::runProgram("/usr/bin/xmllint", { "--noout", "--xpath", expression, file() }, {}, "/");
    }

    OPtr<KIV_Setup> made() { return adoptRef(new KIV_Setup); }

    // The item's typed face, which getSetupItem hands out as its IKIV_SetupItem face.
    template<class Typed>
    static Typed* typed(KIV_Setup& setup, const char8* section, const char8* key, IPtr<IKIV_SetupItem>& held)
    {
        // Lets go of the item from an earlier lookup, so that one IPtr can serve a whole test and
        // a failed lookup does not leave the previous item in it.
        held = nullptr;
        if (setup.getSetupItem(section, key, held) != kResultOk)
            return nullptr;
        // The cast is unchecked: the caller has to name the interface that belongs to the key,
        // such as IKIV_Brightness for PanelBrightness. The result is borrowed and is good only
        // while held keeps the item.
        return static_cast<Typed*>(held.get());
    }
    // Reads one value in a single expression, for items whose face is IKIV_Brightness. An item
    // that is not found gives -1, a value no test here expects, so a wrong key shows up as a
    // failed comparison and not as a null access.
    static int32 brightness(KIV_Setup& setup, const char8* section, const char8* key)
    {
        IPtr<IKIV_SetupItem> held;
        auto* item = typed<kiv_setup::IKIV_Brightness>(setup, section, key, held);
        return item ? item->getValue() : -1;
    }

    // The folder has to be declared before the variable, whose initializer asks it for its path.
    // Members are destroyed in reverse, so the variable's guard goes first and the folder after
    // it.
    TestSupport::TemporaryFolder m_folder;
    TestSupport::ScopedVariable m_configHome { "XDG_CONFIG_HOME", m_folder.path() };
};

// A host list that keeps the texts it is given.
class KeptList : public IHostListValue, public IHostListItems {
public:
    // Each interface is answered through its own base class, as the two bases lie at different
    // places in the object. A refused request sets the caller's pointer to null.
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IHostListItems>(iid, this, obj) || answerInterface<IHostListValue>(iid, this, obj))
            return kResultOk;
        *obj = nullptr;
        return kNoInterface;
    }
    // Counting does not delete the list, which the test keeps on its stack. The count is there so
    // that a test can see whether the model gave back the references it took.
    uint32 addRef() override { return m_counted.addRef(); }
    uint32 release() override { return m_counted.release(); }
    // The model needs just setItems from this list. The other IHostListValue calls refuse, apart
    // from tag, which answers 0, and none of them records anything.
    tresult reserved1() override { return kNotImplemented; }
    tresult reserved2() override { return kNotImplemented; }
    tresult reserved3() override { return kNotImplemented; }
    tresult reserved4() override { return kNotImplemented; }
    tresult reserved5() override { return kNotImplemented; }
    tresult reserved6() override { return kNotImplemented; }
    tresult setTarget(FUnknown*, int32) override { return kNotImplemented; }
    tresult reserved8() override { return kNotImplemented; }
    int32 tag() override { return 0; }
    tresult reserved10() override { return kNotImplemented; }
    tresult reserved11() override { return kNotImplemented; }
    tresult reserved12() override { return kNotImplemented; }
    tresult reserved13() override { return kNotImplemented; }
    tresult reserved14() override { return kNotImplemented; }
    tresult reserved15() override { return kNotImplemented; }
    tresult setText(const char16*, int32) override { return kNotImplemented; }
    tresult setValue(int32, int32) override { return kNotImplemented; }
    tresult setMin(int32) override { return kNotImplemented; }
    tresult setMax(int32) override { return kNotImplemented; }
    tresult setItems(const char16* const* items) override
    {
        // The array ends with a null pointer, so an empty list is a lone null. The texts are
        // copied, and they are appended: a test that has the list filled twice must clear texts in
        // between.
        for (; *items; ++items)
            texts.emplace_back(*items);
        return kResultOk;
    }

    uint32 references() const { return m_counted.references(); }
    std::vector<std::u16string> texts;

private:
    ExtensionTest::CountedReferences m_counted;
};

} // namespace

TEST_F(SetupModel, AMissingFileGivesTheDefaultsAndSaveWritesThemAll)
{
    OPtr<KIV_Setup> setup = made();
    // Making a model without a file must not create one; the defaults stay in memory until
    // saveSetup.
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_EQ(brightness(*setup, "Common", "PanelBrightness"), 5);
    EXPECT_EQ(brightness(*setup, "JMX-100", "ScreenBrightness"), 5);
    ASSERT_EQ(setup->saveSetup(), kResultOk);

    const std::string written = TestSupport::readFile(file());
    ASSERT_EQ(written.substr(0, 3), "\xEF\xBB\xBF");
    // Three bytes of byte order mark come first. With the line feed at position p, the first line
    // runs from 3 to p inclusive, which is p - 2 characters, CR and LF included.
    EXPECT_EQ(written.substr(3, written.find('\n') - 2), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n");
    // Visits each line feed and looks at the byte before it. The byte order mark guarantees that
    // at - 1 is never below zero.
    for (size_t at = written.find('\n'); at != std::string::npos; at = written.find('\n', at + 1))
        ASSERT_EQ(written[at - 1], '\r') << "a line without CR at " << at;
    // Two tabs are the depth of an item: the root has none and a section has one.
    EXPECT_NE(written.find("\r\n\t\t<PanelBrightness brightness=\"5\"/>\r\n"), std::string::npos);
    EXPECT_EQ(TestSupport::runProgram("/usr/bin/xmllint", { "--noout", file() }, {}, "/"), 0);
    struct Expectation {
        const char* expression;
        bool selects;
    };
    // Misses are checked as carefully as hits. The expression that ends in /@* must select
    // nothing, and the next one uses the same condition and does select, which shows that the
    // condition holds and that the root simply has no attributes. Counts together with first and
    // last names pin both the number of items and their order.
    const Expectation expectations[] = {
        { "/VORDA-Setup/Common/PanelBrightness[@brightness='5']", true },
        { "/VORDA-Setup/JMX-100/PanelBrightness", false },
        { "/VORDA-Setup/JLX-100/PanelBrightness", false },
        { "//JLX-100/ChAlign | //JMX-100/SoloListen", false },
        { "/VORDA-Setup[count(*)=3 and *[1][self::Common] and *[2][self::JMX-100] and *[3][self::JLX-100]]/@*", false },
        { "/VORDA-Setup[count(*)=3 and *[1][self::Common] and *[2][self::JMX-100] and *[3][self::JLX-100]]/Common/ChAlign", true },
        { "/VORDA-Setup/Common[count(*)=8 and *[1][self::PanelBrightness] and *[8][self::FreeScroll]]/ChAlign", true },
        { "/VORDA-Setup/JMX-100[count(*)=459 and *[1][self::ScreenBrightness]]/JogOperation", true },
        { "/VORDA-Setup/JMX-100/*[last()][self::GPIOCustomControl16Trigger]", true },
        { "/VORDA-Setup/JMX-100/GPIOCustomControl3Name[@name='Control 3']", true },
        { "/VORDA-Setup/JLX-100[count(*)=13 and *[1][self::OLEDDispMode] and *[13][self::SectionControl]]/MuteButton", true },
        // The default trees, banks and entries.
        { "//UserAssign[@panelBank='0' and count(bank)=6 and count(bank/item)=115]/@num", true },
        { "//UserAssign/bank[6][count(item)=7]/item[4][@assignName='Mute Guide CUE 1']", true },
        { "//Edit[count(bank)=4 and count(bank/item)=96]/@num", true },
        { "//Automation[count(item)=8]/item[1][@command='Fill To Punch']", true },
        { "//Communication[count(bank)=2 and count(bank/item)=0]/@num", true },
        { "//UserAssignJLU3/bank[count(item)=3]/item[2][@category='Transport' and @command='StartStop']", true },
    };
    // The expression is added to the failure text because the exit codes 0 and 10 alone would not
    // tell which entry failed.
    for (const Expectation& expectation : expectations)
        EXPECT_EQ(xpath(expectation.expression), expectation.selects ? 0 : 10) << expectation.expression;
}

TEST_F(SetupModel, SectionsListTheirOwnKeysAndTheSharedOnes)
{
    OPtr<KIV_Setup> setup = made();
    struct Case {
        const char8* section;
        const char8* key;
        bool found;
    };
    const Case cases[] = {
        { "Common", "ScreenBrightness", false },
        { "JMX-100", "ChAlign", false },
        { "JLX-100", "ChAlign", true },
        { "jmx-100", "ScreenBrightness", false },
        { "JMX-100", "GPIOOutPort32Terminal", true },
        { "JMX-100", "UserAssignJLU1", false },
        { "JLX-100", "UserAssignJLU3", true },
        { "Other", "PanelBrightness", false },
        { nullptr, "PanelBrightness", false },
        { "Common", nullptr, false },
    };
    // Section names are compared with their case, so jmx-100 is not found. A null section or key
    // counts as not found too, and a failed lookup has to leave the pointer null.
    for (const Case& c : cases) {
        IPtr<IKIV_SetupItem> item;
        EXPECT_EQ(setup->getSetupItem(c.section, c.key, item), c.found ? kResultOk : kResultFalse)
            << (c.section ? c.section : "null") << " " << (c.key ? c.key : "null");
        EXPECT_EQ(item != nullptr, c.found);
    }

    // A shared item is one object reached through several sections, not a copy for each. A change
    // made under Common is therefore seen under JLX-100 at once.
    IPtr<IKIV_SetupItem> common;
    IPtr<IKIV_SetupItem> fader;
    setup->getSetupItem("Common", "ChAlign", common);
    setup->getSetupItem("JLX-100", "ChAlign", fader);
    EXPECT_EQ(common.get(), fader.get());
    EXPECT_EQ(std::string(fader->getName()), "ChAlign");

    // The keys as a host list, shared ones included; without a host there is none.
    IPtr<IHostListValue> names;
    // The model makes no list itself but asks the host for one, so before initialize there is
    // nothing to fill.
    EXPECT_EQ(setup->getItemNames("JLX-100", names), kResultFalse);
    // The host's directory lends the one kept list.
    KeptList list;
    ExtensionTest::TestHost host;
    host.offer(IHostListValue::iid, static_cast<IHostListValue*>(&list));
    ASSERT_EQ(setup->initialize(host.context()), kResultOk);
    // The host is present now, so this refusal comes from the unknown section name alone.
    EXPECT_EQ(setup->getItemNames("JLX-101", names), kResultFalse);
    ASSERT_EQ(setup->getItemNames("JLX-100", names), kResultOk);
    EXPECT_EQ(names.get(), static_cast<IHostListValue*>(&list));
    // The 21 names are the 8 items written under Common plus the 13 of JLX-100. The section's own
    // keys do not simply follow the shared ones: OLEDDispMode, its first, stands at index 4, while
    // the shared FreeScroll comes last.
    ASSERT_EQ(list.texts.size(), 21u);
    EXPECT_EQ(list.texts[0], u"PanelBrightness");
    EXPECT_EQ(list.texts[4], u"OLEDDispMode");
    EXPECT_EQ(list.texts[20], u"FreeScroll");
    // Once the caller lets go, the count must be back at 1; a higher number would mean that the
    // model kept a reference to the list.
    names = nullptr;
    EXPECT_EQ(list.references(), 1u);
    list.texts.clear();
    ASSERT_EQ(setup->getItemNames("JMX-100", names), kResultOk);
    // The 459 items of JMX-100 and 6 shared ones make 465, so two of the 8 items under Common are
    // not listed here. ChAlign is one of them, as the lookups above show.
    ASSERT_EQ(list.texts.size(), 465u);
    EXPECT_EQ(list.texts[20], u"GPIOMasterEnable");
    EXPECT_EQ(list.texts[464], u"GPIOCustomControl16Trigger");
    // names is declared before list and so is destroyed after it. It has to be empty by the end of
    // the test, or its destructor would release a list that no longer exists.
    names = nullptr;
    // Initializing with null takes the host away again, and the list of names goes with it. The
    // model also outlives host and list, which were declared after it.
    EXPECT_EQ(setup->initialize(nullptr), kResultOk);
    EXPECT_EQ(setup->getItemNames("JLX-100", names), kResultFalse);
}

TEST_F(SetupModel, ReadsSectionsInAnyOrderAndWritesSharedItemsOnce)
{
    // The root's name is not the one the model writes, and ChFilter stands outside any section.
    // Shared items turn up in two sections, JLX-100 appears twice, and the two GPIO ports give
    // target and function in opposite order, so that one document covers all these cases.
    writeSetup("<?xml version=\"1.0\"?>\n"
               "<Other>\n"
               "<ChFilter inputs=\"7\"/>\n"
               "<Common><PanelBrightness brightness=\"2\"/><SoloListen val=\"0\"/></Common>\n"
               "<JMX-100><PanelBrightness brightness=\"7\"/><ScreenBrightness brightness=\"9\"/>"
               "<Unknown brightness=\"1\"><OLEDBrightness brightness2=\"6\"/></Unknown>"
               "<GPIOInPort1Function1 function1=\"3\"/><GPIOInPort1Target target=\"2\"/>"
               "<GPIOInPort2Target target=\"2\"/><GPIOInPort2Function1 function1=\"4\"/>"
               "<UserAssign panelBank=\"3\"><bank bankNo=\"0\"><item index=\"0\" category=\"Zoom\" "
               "command=\"Zoom In\"/></bank></UserAssign></JMX-100>\n"
               "<JLX-100><MuteButton behavior=\"1\"/></JLX-100>\n"
               "<JLX-100><MuteButton behavior=\"0\"/><OLEDDispMode DispMode=\"4\"/></JLX-100>\n"
               "</Other>\n");
    OPtr<KIV_Setup> setup = made();
    // Common sets 2 and JMX-100 later sets 7 on the same shared item, so the value read last wins,
    // whichever section is asked.
    EXPECT_EQ(brightness(*setup, "JLX-100", "PanelBrightness"), 7);
    EXPECT_EQ(brightness(*setup, "JMX-100", "ScreenBrightness"), 5) << "9 is refused";
    EXPECT_EQ(brightness(*setup, "Common", "OLEDBrightness"), 6) << "nested elements are still looked up";
    IPtr<IKIV_SetupItem> held;
    EXPECT_EQ(typed<kiv_setup::IKIV_SoloListen>(*setup, "JMX-100", "SoloListen", held)->getValue(), 0);
    // A function is accepted only if the port's target already allows it. Port 1 names function 3
    // while its target is still unset and stays at 0; port 2 gets target 2 first and keeps
    // function 4.
    EXPECT_EQ(typed<kiv_setup::IKIV_GPIOPortFunction1>(*setup, "JMX-100", "GPIOInPort1Function1", held)->getValue(),
        0)
        << "read before its target";
    EXPECT_EQ(typed<kiv_setup::IKIV_GPIOPortFunction1>(*setup, "JMX-100", "GPIOInPort2Function1", held)->getValue(),
        4);
    auto* userAssign = typed<kiv_setup::IKIV_UserAssign>(*setup, "JMX-100", "UserAssign", held);
    EXPECT_EQ(userAssign->getPanelBank(), 3);
    // The item that was read is expected as the bank's last one, although its index attribute says
    // 0.
    kiv_setup::IKIV_UserAssignBank* keys = userAssign->getBank(0);
    EXPECT_EQ(std::string(keys->getItem(keys->getItemCount() - 1)->getCommand()), "Zoom In");
    ASSERT_EQ(setup->saveSetup(), kResultOk);
    // The save uses the model's own root name in place of Other, and the shared item goes under
    // Common only, with the value that came from JMX-100.
    EXPECT_EQ(xpath("/VORDA-Setup/Common/PanelBrightness[@brightness='7']"), 0);
    EXPECT_EQ(xpath("//JMX-100/PanelBrightness | //JLX-100/PanelBrightness"), 10);
    // Both JLX-100 sections were read in turn: the second one overrides MuteButton, from 1 to 0,
    // and adds OLEDDispMode.
    EXPECT_EQ(xpath("/VORDA-Setup/JLX-100/MuteButton[@behavior='0']"), 0);
    EXPECT_EQ(xpath("/VORDA-Setup/JLX-100/OLEDDispMode[@DispMode='4']"), 0);
    EXPECT_EQ(xpath("/VORDA-Setup/JLX-100/ChFilter[@inputs='1']"), 0) << "outside any section";

    // Here the section is the root element itself, with nothing around it, and it is still
    // recognized.
    writeSetup("<Common><SoloListen val=\"0\"/></Common>");
    setup = made();
    EXPECT_EQ(typed<kiv_setup::IKIV_SoloListen>(*setup, "JLX-100", "SoloListen", held)->getValue(), 0);
}

// A file cut off keeps what was read before the cut; the rest keeps its defaults. Saving
// writes a whole new file, and a save that cannot finish leaves the old file as it was.
TEST_F(SetupModel, ABrokenFileOrAFailedSaveLosesNothingAlreadyWritten)
{
    // The text stops inside the LCDTouch tag, so the parser fails after two complete items have
    // been applied.
    writeSetup("<VORDA-Setup><Common><PanelBrightness brightness=\"8\"/></Common>"
               "<JMX-100><ScreenBrightness brightness=\"2\"/><LCDTouch");
    {
        OPtr<KIV_Setup> setup = made();
        EXPECT_EQ(brightness(*setup, "Common", "PanelBrightness"), 8);
        EXPECT_EQ(brightness(*setup, "JMX-100", "ScreenBrightness"), 2);
        EXPECT_EQ(brightness(*setup, "Common", "PanelDarkBrightness"), 3);
        // terminate saves as well: the cut file is well-formed XML afterwards. It also gives up
        // the items, so a lookup that worked before now fails.
        ASSERT_EQ(setup->terminate(), kResultOk);
        IPtr<IKIV_SetupItem> none;
        EXPECT_EQ(setup->getSetupItem("Common", "PanelBrightness", none), kResultFalse);
    }
    const std::string whole = TestSupport::readFile(file());
    EXPECT_EQ(TestSupport::runProgram("/usr/bin/xmllint", { "--noout", file() }, {}, "/"), 0);

    // Written but not put in place (the temporary file is left), or not writable at all:
    // the settings come from the complete file.
    TestSupport::writeFile(file() + ".tmp", whole.substr(0, whole.size() / 2));
    {
        // The half-written temporary file is ignored, as the value 2 can only come from the
        // complete file.
        OPtr<KIV_Setup> setup = made();
        EXPECT_EQ(brightness(*setup, "JMX-100", "ScreenBrightness"), 2);
    }
    std::filesystem::remove(file() + ".tmp");
    // A directory with something in it now has the temporary file's name, so it can neither be
    // opened for writing nor be removed like a file. That makes the save fail before the real file
    // is touched.
    std::filesystem::create_directories(file() + ".tmp/blocked");
    OPtr<KIV_Setup> setup = made();
    IPtr<IKIV_SetupItem> held;
    // The value has to differ from the saved 2; otherwise a file that was rewritten after all
    // could look the same as the old one.
    typed<kiv_setup::IKIV_Brightness>(*setup, "JMX-100", "ScreenBrightness", held)->setValue(6);
    EXPECT_EQ(setup->saveSetup(), kResultFalse);
    EXPECT_EQ(TestSupport::readFile(file()), whole);
}

// A setup file that is not a regular file (a FIFO) or too large is not waited on nor read:
// a line names it, the settings keep their defaults, and the save writes nothing over it.
TEST_F(SetupModel, ASetupFileThatIsNoRegularFileOrTooLargeGivesTheDefaults)
{
    // Just the folder is made, as the FIFO itself has to take the name setup.xml.
    std::filesystem::create_directories(m_folder.at("quillmark"));
    {
        TestSupport::WaitedFifo fifo(file());
        ASSERT_TRUE(fifo.made());
        // The watch has to exist before the model, because the line about the file is written
        // while the model is being made.
        TestSupport::WatchedDebugOutput watch;
        OPtr<KIV_Setup> setup = made();
        EXPECT_FALSE(fifo.end()) << "the start waited on the FIFO";
        EXPECT_NE(watch.take().find(file() + " is not a regular file: it is not read"), std::string::npos);
        EXPECT_EQ(brightness(*setup, "JMX-100", "ScreenBrightness"), 5);
        EXPECT_EQ(setup->saveSetup(), kResultFalse);
        EXPECT_NE(watch.take().find(file() + " was refused when it was read: it is not written over"), std::string::npos);
        // A save that renamed a new file into place would have replaced the FIFO, so its type is
        // checked as well as the return code.
        EXPECT_TRUE(std::filesystem::is_fifo(file()));
    }
    // The FIFO has to go first: opening it for writing would wait for a reader.
    std::filesystem::remove(file());
    // One byte more than the limit, 16777217 in all, is the smallest size that is refused. The
    // content does not matter, since the size alone decides.
    writeSetup(std::string(size_t(KIV_Setup::kMaxFileSize) + 1, ' '));
    TestSupport::WatchedDebugOutput watch;
    OPtr<KIV_Setup> setup = made();
    EXPECT_NE(watch.take().find(file() + " is larger than 16777216 bytes: the defaults are used"), std::string::npos);
    EXPECT_EQ(brightness(*setup, "JMX-100", "ScreenBrightness"), 5);
    EXPECT_EQ(setup->saveSetup(), kResultFalse);
    EXPECT_EQ(std::filesystem::file_size(file()), uintmax_t(KIV_Setup::kMaxFileSize) + 1);
}

TEST_F(SetupModel, ReadSectionAndWriteItemServeTheUserAssignableFiles)
{
    OPtr<KIV_Setup> setup = made();
    // After the section's own end tag, the setup takes further sections.
    const std::string document = "<File><JMX-100><UserAssign panelBank=\"2\"><bank bankNo=\"1\">"
                                 "<item index=\"0\" category=\"File\" command=\"Close\"/></bank></UserAssign>"
                                 "<ScreenBrightness brightness=\"1\"/></JMX-100>"
                                 "<JLX-100><OLEDDispMode DispMode=\"7\"/></JLX-100></File>";
    // The named section may lie inside another element, here File. JLX-100 is read as well,
    // although only JMX-100 was asked for, which is why OLEDDispMode becomes 7.
    EXPECT_EQ(setup->readSection("JMX-100", streamOf(document)), kResultOk);
    IPtr<IKIV_SetupItem> held;
    EXPECT_EQ(typed<kiv_setup::IKIV_UserAssign>(*setup, "JMX-100", "UserAssign", held)->getPanelBank(), 2);
    EXPECT_EQ(brightness(*setup, "JMX-100", "ScreenBrightness"), 1);
    EXPECT_EQ(typed<kiv_setup::IKIV_OLEDDispMode>(*setup, "JLX-100", "OLEDDispMode", held)->getValue(), 7);
    // The end tag is missing, so the call fails, yet the brightness of 4 stays. Items are applied
    // as they are read and are not rolled back, so a false result does not mean that nothing
    // changed.
    EXPECT_EQ(setup->readSection("JMX-100", streamOf("<JMX-100><ScreenBrightness brightness=\"4\"/>")), kResultFalse);
    EXPECT_EQ(brightness(*setup, "JMX-100", "ScreenBrightness"), 4);
    EXPECT_EQ(setup->readSection("JMX-101", streamOf(document)), kResultFalse);
    EXPECT_EQ(setup->readSection("JMX-100", nullptr), kResultFalse);

    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        // The writer lives in a scope of its own and is gone before the stream's content is
        // compared.
        XmlStreamWriter writer(stream);
        writer.startElement("Fader", 0);
        setup->writeItem("JLX-100", "UserAssignJLU2", writer);
        // UserAssign belongs to JMX-100 and JMX-101 is no section, so these two calls add nothing
        // to the output and do not disturb the element that is open.
        setup->writeItem("JLX-100", "UserAssign", writer);
        setup->writeItem("JMX-101", "UserAssignJLU2", writer);
        writer.endElement("Fader", true);
    }
    // No header was asked for, so the text starts directly with the element. The item is indented
    // from the writer's current depth, here one tab, and not from its depth in setup.xml.
    EXPECT_EQ(contentOf(*stream),
        "<Fader>\r\n"
        "\t<UserAssignJLU2 num=\"1\">\r\n"
        "\t\t<bank bankNo=\"0\" num=\"3\">\r\n"
        "\t\t\t<item index=\"0\" category=\"Transport\" command=\"Rewind\" repeat=\"0\" assignName=\"\"/>\r\n"
        "\t\t\t<item index=\"1\" category=\"Transport\" command=\"StartStop\" repeat=\"0\" assignName=\"\"/>\r\n"
        "\t\t\t<item index=\"2\" category=\"Transport\" command=\"Forward\" repeat=\"0\" assignName=\"\"/>\r\n"
        "\t\t</bank>\r\n"
        "\t</UserAssignJLU2>\r\n"
        "</Fader>\r\n");
}

TEST_F(SetupModel, AnswersItsFacesAndFixedDeviceAnswers)
{
    OPtr<KIV_Setup> setup = made();
    struct Case {
        FUID iid;
        bool answered;
    };
    const Case cases[] = {
        { FUnknown::iid, true },
        { IPluginBase::iid, true },
        { IPlugDevice::iid, true },
        { kiv_setup::IKIV_Setup::iid, true },
        { INewXmlHandler::iid, false },
        { IKIV_SetupItem::iid, false },
    };
    for (const Case& c : cases) {
        // The pointer starts as something other than null, so a null afterwards proves that
        // queryInterface cleared it on refusal.
        void* face = &face;
        EXPECT_EQ(setup->queryInterface(c.iid, &face), c.answered ? kResultOk : kNoInterface);
        EXPECT_EQ(face != nullptr, c.answered);
        // An answered request carries a reference that belongs to the caller; without this release
        // the model would not be destroyed at the end of the test.
        if (face)
            static_cast<FUnknown*>(face)->release();
    }
    // These answers do not depend on any state: open and close succeed without a host, and the
    // device counts as enabled and visible although it has neither a name nor a window.
    IPlugDevice& device = *setup;
    EXPECT_EQ(device.getName(), nullptr);
    EXPECT_EQ(device.open(), kResultOk);
    EXPECT_EQ(device.close(), kResultOk);
    EXPECT_EQ(device.edit(), kResultFalse);
    EXPECT_EQ(device.getWindow(), nullptr);
    EXPECT_TRUE(device.isEnabled());
    EXPECT_TRUE(device.isVisible());
}
