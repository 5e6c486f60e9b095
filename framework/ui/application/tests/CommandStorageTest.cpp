/*
 * Checks how key bindings, macros and groups are written and read back, as an attribute file, an
 * attribute tree and a binary file or stream. The tests share one pattern: register commands and
 * bind keys, store, change or clear the manager's state, restore, and look the keys up again. The
 * change in between matters, as otherwise the old state would satisfy the checks. The fixture
 * points the settings folder at a temporary folder and counts alerts, so a damaged file can be
 * told from a good one by the alert count.
 */
#include "ui/application/tests/CommandTestSupport.h"

#include "base/core/runtime/Alert.h"
#include "platform/files/StandardFolders.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "base/objects/streams/CmObjectStreamContext.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/preferences/FDefaultPool.h"
#include "ui/application/commands/GKeyCommand.h"
#include "ui/application/commands/GMacroCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace Quillmark::CommandTests {
namespace {

// At namespace scope because the alert handler is a lambda without captures and has no other way
// to reach it.
int32 alertCount = 0;

// The settings folder in a temporary folder, alerts counted, and "Key Commands.bin" of the
// module's folder removed again afterwards.
class CommandStorageTest : public ::testing::Test {
protected:
    CommandStorageTest()
    {
        // The counter outlives a single test, so it starts from 0 here.
        alertCount = 0;
        previousAlert = setAlertHandler([](const char16*) { ++alertCount; });
    }
    ~CommandStorageTest() override
    {
        setAlertHandler(previousAlert);
        // This file lies in the module's folder, outside the temporary one, and would otherwise be
        // read by the next test that loads bindings. Removing a file that does not exist is no
        // error.
        std::filesystem::remove(binaryFile());
    }

    static GCommandManager& manager() { return ManagerReset::manager(); }
    static std::string binaryFile() { return platform::moduleFolder() + "/Key Commands.bin"; }
    // The quillmark subfolder is where the settings end up once XDG_CONFIG_HOME names the
    // temporary folder.
    std::string settingsFile(const std::string& name) const { return folder.at("quillmark/" + name); }

    // Writes "Key Commands.bin" with python3's struct: texts with the form's count and
    // terminator, "Sing" as UTF-8 with the mark after it, a character of 256 or more.
    void writeBinaryFixture(bool damaged) const
    {
        // A text is a little-endian 32-bit count and then that many bytes. The count includes the
        // terminator and, for the wide form, the three mark bytes: "Edit" counts 5, the marked
        // "Sing" 4 + 1 + 3 = 8. Each record ends in three key bytes, the third holding the
        // modifiers: 4 is read back as Ctrl, 2 as Alt. The bit 0x80 says that the second byte is
        // the high half of the character, so 0x3A and 0x26 make 0x263A.
        std::string script = "import struct,sys\n"
                             "def text(t, wide=False):\n"
                             "    b = t.encode('utf-8') + b'\\0' + (b'\\xef\\xbb\\xbf' if wide else b'')\n"
                             "    return struct.pack('<i', len(b)) + b\n"
                             "recs = [text('Edit') + text('Find') + bytes([ord('F'), 0, 4]),\n"
                             "        text('Edit') + text('Sing', True) + bytes([0x3A, 0x26, 0x80 | 2])]\n";
        // The extra record announces 60000 bytes of text but brings 100. It comes last, so the two
        // good records before it can still be read.
        script += damaged ? "recs.append(struct.pack('<i', 60000) + b'x' * 100)\n" : "";
        // The file opens with the number of records, which is 3 when the damaged one is included.
        script += "open(sys.argv[1], 'wb').write(struct.pack('<i', len(recs)) + b''.join(recs))\n";
        std::string scriptFile = folder.at("write-key-commands.py");
        TestSupport::writeFile(scriptFile, script);
        std::string command = "python3 '" + scriptFile + "' '" + binaryFile() + "'";
        // A fatal assertion leaves this helper and not the calling test; it also requires the void
        // return type.
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    ManagerReset reset;
    // Must be declared before the variable below, which takes its path. Destruction runs the other
    // way, so the variable is restored before the folder goes.
    TestSupport::TemporaryFolder folder { "qm-keycommands" };
    TestSupport::ScopedVariable configuration { "XDG_CONFIG_HOME", folder.path() };
    AlertHandler previousAlert = nullptr;
};

TEST_F(CommandStorageTest, BindingsSurviveARestartThroughTheAttributeFile)
{
    manager().registerCommand("File", "Save", nullptr, UKeyCode(u's', 0, UKeyCode::kCtrl), nullptr);
    // A second key besides the default, with no character but virtual key 40, whose text form is
    // F1.
    manager().assignKey("File", "Save", UKeyCode(0, 40, UKeyCode::kShift));
    manager().registerCommand("Edit", "Paste", nullptr, UKeyCode(u'v', 0, UKeyCode::kCtrl), nullptr);
    manager().registerCommand("Edit", "Copy", nullptr, UKeyCode(u'c', 0, UKeyCode::kCtrl), nullptr);
    // Leaves Copy without a key, a state the file has to preserve against the default Ctrl+C.
    manager().unassignKeys("Edit", "Copy");
    ASSERT_TRUE(manager().saveKeyCommands());

    std::string file = settingsFile("Key Commands.xml");
    std::string xml = TestSupport::readFile(file);
    // Keys are stored as readable text, not as numbers.
    EXPECT_NE(xml.find("Shift+F1"), std::string::npos) << xml;
    EXPECT_EQ(std::system(("xmllint --noout '" + file + "'").c_str()), 0);

    // Back to the defaults, so Copy has Ctrl+C again and Save has lost Shift+F1. Loading must undo
    // both.
    manager().resetKeyCommands();
    EXPECT_TRUE(manager().hasKeys("Edit", "Copy"));
    // This binding is not in the file. Loading replaces the bindings and does not merge them, so
    // it must be gone afterwards.
    manager().assignKey("Edit", "Paste", UKeyCode(0, 41, 0));
    ASSERT_TRUE(manager().loadKeyCommands());
    EXPECT_FALSE(manager().hasKeys("Edit", "Copy"));
    EXPECT_EQ(manager().findKeyCommand(UKeyCode(0, 41, 0)), nullptr);
    String text;
    ASSERT_TRUE(manager().getKeyText("File", "Save", text));
    EXPECT_EQ(std::u16string(text.wideText()), u"(Ctrl+S, Shift+F1)");
    ASSERT_TRUE(manager().getKeyText("Edit", "Paste", text));
    EXPECT_EQ(std::u16string(text.wideText()), u"(Ctrl+V)");
}

TEST_F(CommandStorageTest, MacrosAndGroupsInTheAttributeTree)
{
    // Comes first because addMacro returns null while macros are disabled.
    manager().setMacrosEnabled(true);
    GCommand* find = manager().registerCommand("Edit", "Find", nullptr, UKeyCode(), nullptr);
    GCommand* undo = manager().registerCommand("Edit", "Undo", nullptr, UKeyCode(), nullptr);
    manager().registerCommand("Mixer", "Mute", nullptr, UKeyCode(u'm', 0, UKeyCode::kAlt), "Channel");
    auto* macro = static_cast<GMacroCommand*>(manager().addMacro("Steps", nullptr));
    macro->appendCommand(find);
    macro->appendCommand(undo);
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    ASSERT_TRUE(manager().storeAttributes(*tree));

    // Macro and key are taken away so that what is found below can come from nothing but the tree.
    manager().removeCommand("Macro", "Steps");
    manager().unassignKeys("Mixer", "Mute");
    ASSERT_TRUE(manager().restoreAttributes(*tree));
    GCommand* restored = manager().findCommand("Macro", "Steps");
    ASSERT_NE(restored, nullptr);
    // Has to be checked before the static casts below rely on the type.
    ASSERT_TRUE(restored->isTypeOf("GMacroCommand", true));
    // "Edit" / "Undo" is left out of a restored macro.
    EXPECT_EQ(static_cast<GMacroCommand*>(restored)->countCommands(), 1);
    EXPECT_EQ(static_cast<GMacroCommand*>(restored)->commandAt(0), find);
    // Stored under its group, the key goes back to the real category.
    GKeyCommand* mute = manager().findKeyCommand(UKeyCode(u'M', 0, UKeyCode::kAlt));
    ASSERT_NE(mute, nullptr);
    EXPECT_TRUE(mute->isCommand(ConstString("Mixer"), ConstString("Mute")));
    // The manager is shared between tests, so the setting is put back.
    manager().setMacrosEnabled(false);
}

TEST_F(CommandStorageTest, BindingsLoadAfterThePreferencesAndAreSavedWithThem)
{
    manager().registerCommand("File", "Save", nullptr, UKeyCode(u's', 0, UKeyCode::kCtrl), nullptr);
    manager().assignKey("File", "Save", UKeyCode(0, 40, UKeyCode::kShift));
    OPtr<FDefaultPool> pool = adoptRef(new FDefaultPool);
    // The settings folder holds no bindings yet, and the key assigned above survives this pass: it
    // is what gets saved next.
    ASSERT_TRUE(pool->applyLoaded());
    // The test does not call saveKeyCommands or loadKeyCommands itself; saving and applying the
    // preferences has to do both.
    ASSERT_TRUE(pool->save(true));
    EXPECT_TRUE(std::filesystem::exists(settingsFile("Key Commands.xml")));

    manager().clearKeyCommands();
    ASSERT_TRUE(pool->applyLoaded());
    EXPECT_NE(manager().findKeyCommand(UKeyCode(0, 40, UKeyCode::kShift)), nullptr);
}

TEST_F(CommandStorageTest, ReadsTheBinaryFile)
{
    writeBinaryFixture(false);
    // Sing is left unregistered on purpose, so its record from the file has to wait as a pending
    // binding until it is registered below.
    manager().registerCommand("Edit", "Find", nullptr, UKeyCode(), nullptr);
    ASSERT_TRUE(manager().loadKeyCommands());
    EXPECT_EQ(alertCount, 0);
    EXPECT_TRUE(manager().findKeyCommand(UKeyCode(u'f', 0, UKeyCode::kCtrl))->isCommand(ConstString("Edit"), ConstString("Find")));
    EXPECT_EQ(manager().countPendingKeyCommands(), 1);
    manager().registerCommand("Edit", "Sing", nullptr, UKeyCode(), nullptr);
    GKeyCommand* sing = manager().findKeyCommand(UKeyCode(0x263A, 0, UKeyCode::kAlt));
    ASSERT_NE(sing, nullptr);
    // Without the 0x80 bit the second byte, 0x26, would be a virtual key. It went into the
    // character instead.
    EXPECT_EQ(sing->getKey().virtualKey, 0);

    // Written back, the wide character keeps its high byte in the second key byte.
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        // The second argument selects the direction, 1 here for writing and 0 below for reading.
        // The block ends the writer before the stream is read.
        CmObjectStreamContext writer(stream.get(), 1);
        ASSERT_TRUE(manager().writeToStream(writer));
    }
    manager().clearKeyCommands();
    // Writing left the position at the end, so the reader needs it back at the start.
    stream->seek(0, FStreamer::kSeekSet);
    CmObjectStreamContext reader(stream.get(), 0);
    ASSERT_TRUE(manager().readFromStream(reader));
    EXPECT_NE(manager().findKeyCommand(UKeyCode(0x263A, 0, UKeyCode::kAlt)), nullptr);
    EXPECT_NE(manager().findKeyCommand(UKeyCode(u'F', 0, UKeyCode::kCtrl)), nullptr);
}

TEST_F(CommandStorageTest, ADamagedBinaryFileIsKeptAndReplacedByTheAttributeFile)
{
    writeBinaryFixture(true);
    // Taken before loading, to compare both the file and its backup with it byte by byte.
    std::string original = TestSupport::readFile(binaryFile());
    manager().registerCommand("Edit", "Find", nullptr, UKeyCode(), nullptr);
    EXPECT_FALSE(manager().loadKeyCommands());
    EXPECT_EQ(alertCount, 1);
    // The records ahead of the damaged one are kept, even though loading reports failure.
    EXPECT_NE(manager().findKeyCommand(UKeyCode(u'f', 0, UKeyCode::kCtrl)), nullptr);
    EXPECT_EQ(TestSupport::readFile(binaryFile()), original);
    EXPECT_EQ(TestSupport::readFile(settingsFile("Key Commands.bin.bak")), original);
    EXPECT_TRUE(std::filesystem::exists(settingsFile("Key Commands.xml")));

    // With both files present only the attribute file is read.
    manager().clearKeyCommands();
    // The damaged file still lies in the module's folder. Success and an unchanged alert count
    // show that it was not opened again.
    EXPECT_TRUE(manager().loadKeyCommands());
    EXPECT_EQ(alertCount, 1);
    EXPECT_NE(manager().findKeyCommand(UKeyCode(u'f', 0, UKeyCode::kCtrl)), nullptr);
}

} // namespace
} // namespace Quillmark::CommandTests
