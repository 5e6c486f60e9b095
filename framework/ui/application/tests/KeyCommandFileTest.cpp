/*
 * Exercises the import of key commands from text and attribute files, and the folder of alternate
 * key sets that a toggle action steps through. The fixture registers three commands with the
 * global manager, sends the application data folder to a temporary one and records alerts in a
 * list. Tests change bindings through the manager and read them back as text with keysOf, so a
 * result shows as a string such as "Ctrl+C". The manager outlives a single test, which is why the
 * fixture empties it both before and after.
 */
#include "base/core/object/OneTimeProcedure.h"
#include "base/core/runtime/Alert.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/files/FNPath.h"
#include "base/runtime/actions/ActionSender.h"
#include "base/runtime/actions/GAction.h"
#include "base/xml/attributes/FAttributesFile.h"
#include "platform/files/StandardFolders.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/application/commands/GAlternateKeySets.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/commands/GKeyCommand.h"
#include "ui/application/commands/GKeyCommandsTextFile.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/popups/UPopupWindow.h"
#include "ui/application/tests/NativeTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace Quillmark;

namespace {

// Kept at namespace scope so that the alert handler can reach it without capturing anything; the
// fixture's constructor empties it for the next test.
std::vector<std::u16string> alerts;

// Commands Edit/Copy (Ctrl+C), Edit/Paste (Ctrl+V) and Edit/Divide (none); the settings
// folder in a temporary folder; alerts recorded.
class KeyCommandFileTest : public ::testing::Test {
protected:
    KeyCommandFileTest()
    {
        application.application.createDefaultSchemes();
        // From here on stored sets land in the temporary folder, not in the user's own settings.
        platform::setApplicationDataFolder(folder.path());
        alerts.clear();
        previousAlert = setAlertHandler([](const char16* text) { alerts.push_back(text); });
        // Commands registered earlier would be known to the import. The cases count on Edit/Cut
        // and Misc/Copy being unknown.
        manager().removeAll();
        manager().registerCommand("Edit", "Copy", nullptr, UKeyCode(u'c', 0, UKeyCode::kCtrl), nullptr);
        manager().registerCommand("Edit", "Paste", nullptr, UKeyCode(u'v', 0, UKeyCode::kCtrl), nullptr);
        manager().registerCommand("Edit", "Divide", nullptr, UKeyCode(), nullptr);
    }
    ~KeyCommandFileTest() override
    {
        manager().removeAll();
        setAlertHandler(previousAlert);
        // Ends only because a closed window leaves the desktop's list, so that the next search
        // finds another message window or none.
        while (UWindow* window = messageWindow())
            window->closeNow();
        application.platform.tick();
        platform::setApplicationDataFolder({});
    }

    static GCommandManager& manager() { return *GCommandManager::instance(); }

    // The keys of the command as untranslated texts, joined with ",".
    static std::string keysOf(const char8* name)
    {
        CmArray keys;
        manager().getKeys("Edit", name, keys);
        std::string joined;
        for (CmObject* item : keys) {
            String text;
            static_cast<GKeyCommand*>(item)->getKey().toString(text, false);
            // The comma goes in only once something is there: F1 and F2 give "F1,F2", and a
            // command without keys gives an empty string.
            joined += (joined.empty() ? "" : ",") + std::string(text.narrowText());
        }
        return joined;
    }

    static GKeyCommandsTextFile::Result readText(const std::string& text)
    {
        // The length is passed along with the bytes, so a NUL inside the text does not cut it
        // short before the reader sees it.
        return GKeyCommandsTextFile::read(reinterpret_cast<const uint8*>(text.data()), int64(text.size()), manager());
    }

    std::string setFile(const std::string& name) const { return folder.at("Alt_Keycommands/" + name); }

    // The set's tree: Copy on the key.
    static OPtr<FAttributes> setBinding(const char8* key)
    {
        // Clearing first leaves Copy's new key as the only binding in the tree. The manager itself
        // keeps that binding afterwards, so a test that needs the registered keys back calls
        // resetKeyCommands.
        manager().clearKeyCommands();
        UKeyCode code;
        code.fromString(String(key), false);
        manager().assignKey("Edit", "Copy", code);
        OPtr<FAttributes> tree = adoptRef(new FAttributes);
        manager().storeAttributes(*tree);
        return tree;
    }

    // The message is read from the name of the window's first subview; without a message window or
    // a subview the result is empty.
    static std::u16string messageText()
    {
        UWindow* window = messageWindow();
        if (!window || !window->getFirstSubview())
            return {};
        return std::u16string(window->getFirstSubview()->getName().wideText());
    }

    static UWindow* messageWindow()
    {
        for (auto it = UDesktop::instance()->getWindows().newIterator(); !it->done();) {
            auto* window = static_cast<UWindow*>(static_cast<UView*>(it->next()));
            int64 marked = 0;
            // The presence of the attribute marks a message window; the value it delivers is not
            // looked at.
            if (window->attributes().getInt(UPopupWindow::kPopupMessageAttribute, marked))
                return window;
        }
        return nullptr;
    }

    // Declared first and so destroyed last, which keeps the folder on disk until the application
    // is gone.
    TestSupport::TemporaryFolder folder;
    AppTest::ApplicationFixture application;
    AlertHandler previousAlert = nullptr;
};

// A free first line, then the line that identifies the format. The cases below show that an empty
// first line is refused even when the second is right.
const std::string kHeader = "Exported\r\n# Key Commands File\r\n";

TEST_F(KeyCommandFileTest, TextFileCases)
{
    using Result = GKeyCommandsTextFile::Result;
    struct Case {
        std::string text;
        Result result;
        // The keys expected after the read, as keysOf gives them; an empty string means the
        // command has none.
        const char8* copyKeys;
        const char8* divideKeys;
    };
    // One comment of over 2000 characters that ends in what looks like a command line. A reader
    // that took the overflow for a new line would put Copy on K.
    const std::string longComment = "#" + std::string(2000, 'x') + "\"Edit\"\t\"Copy\"\t\"K\"\n";
    // The first known command in a readable file wipes the bindings of every command. So a version
    // 1.1 file that names only Divide leaves Divide on "/" and Copy and Paste without keys, while
    // a refused file leaves Copy on Ctrl+C.
    const Case cases[] = {
        // The bare keypad characters of version 1.0 and below.
        { kHeader + "# Version: 1.0\r\n\"Edit\"\t\"Divide\"\t\"/\"\r\n", GKeyCommandsTextFile::kRead, "", "Pad /" },
        { kHeader + "# Version: 1.1\n\"Edit\"\t\"Divide\"\t\"/\"\n", GKeyCommandsTextFile::kRead, "", "/" },
        { kHeader + "# Version: 1.2\n\"Edit\"\t\"Divide\"\t\"/\"\n", GKeyCommandsTextFile::kWrongVersion, "Ctrl+C", "" },
        { kHeader + "# Version: 0\n", GKeyCommandsTextFile::kWrongVersion, "Ctrl+C", "" },
        { kHeader + "# Comment\n\"Edit\"\t\"Divide\"\t\"/\"\n", GKeyCommandsTextFile::kWrongVersion, "Ctrl+C", "" },
        { kHeader, GKeyCommandsTextFile::kWrongVersion, "Ctrl+C", "" },
        { "\r\n# Key Commands File\r\n# Version: 1.1\r\n", GKeyCommandsTextFile::kNotKeyCommandsFile, "Ctrl+C", "" },
        { "", GKeyCommandsTextFile::kNotKeyCommandsFile, "Ctrl+C", "" },
        { "x\n# Key Command File\n# Version: 1.1\n", GKeyCommandsTextFile::kNotKeyCommandsFile, "Ctrl+C", "" },
        // Arrow keys with Shift are never imported; everything else went at the first known command.
        { kHeader + "# Version: 1.1\n\"Edit\"\t\"Copy\"\t\"Shift+Left Arrow\"\n", GKeyCommandsTextFile::kRead, "", "" },
        { kHeader + "# Version: 1.1\n\"Edit\"\t\"Divide\"\t\"Ctrl++\"\n", GKeyCommandsTextFile::kRead, "", "Ctrl++" },
        // Comments and unknown commands change nothing.
        { kHeader + "# Version: 1.1\n# \"Edit\"\t\"Copy\"\t\"K\"\n\"Edit\"\t\"Cut\"\t\"K\"\n\"Misc\"\t\"Copy\"\t\"K\"\n",
            GKeyCommandsTextFile::kRead, "Ctrl+C", "" },
        // A key taken from another command; an empty key text leaves the command without one.
        { kHeader + "# Version: 1.1\n\"Edit\"\t\"Copy\"\t\"\"\n\"Edit\"\t\"Divide\"\t\"Ctrl+C\"\n", GKeyCommandsTextFile::kRead, "", "Ctrl+C" },
        // A long line keeps its start; its rest is no line of its own.
        { kHeader + "# Version: 1.1\n" + longComment, GKeyCommandsTextFile::kRead, "Ctrl+C", "" },
        // A NUL ends the line; what follows it up to the line end is skipped.
        { kHeader + "# Version: 1.1\n\"Edit\"\t\"Divide\"\t\"F2\"" + std::string(1, '\0') + "\"Edit\"\t\"Copy\"\t\"K\"\n",
            GKeyCommandsTextFile::kRead, "", "F2" },
    };
    for (const Case& c : cases) {
        // Cut to 120 characters so that the long comment does not flood a failure message.
        SCOPED_TRACE(c.text.substr(0, 120));
        // The previous case has changed the shared manager, so each one starts again from the
        // registered keys.
        manager().resetKeyCommands();
        ASSERT_EQ(keysOf("Copy"), "Ctrl+C");
        EXPECT_EQ(readText(c.text), c.result);
        EXPECT_EQ(keysOf("Copy"), c.copyKeys);
        EXPECT_EQ(keysOf("Divide"), c.divideKeys);
        // No case names Paste, so its key tells whether the wipe took place. It is gone when the
        // file was read and Copy lost Ctrl+C, and stays Ctrl+V when the file was refused or held
        // no known command. The std::string makes this a comparison of contents, not of pointers.
        EXPECT_EQ(keysOf("Paste"), c.result == GKeyCommandsTextFile::kRead && c.copyKeys != std::string("Ctrl+C") ? "" : "Ctrl+V");
    }
}

TEST_F(KeyCommandFileTest, ImportTellsARefusalAndReadsTheAttributeForm)
{
    std::string textFile = folder.at("old.key");
    TestSupport::writeFile(textFile, kHeader + "# Version: 1.2\n\"Edit\"\t\"Divide\"\t\"F2\"\n");
    FNPath text;
    text.setNativePath(textFile.c_str(), FPath::kFile);
    EXPECT_FALSE(manager().importKeyCommands(text));
    EXPECT_EQ(alerts, std::vector<std::u16string>({ u"Cannot import this version of key commands file!" }));
    // A lone line break has neither header line, so the refusal is now about the kind of file and
    // no longer about its version.
    TestSupport::writeFile(textFile, "\n");
    EXPECT_FALSE(manager().importKeyCommands(text));
    EXPECT_EQ(alerts.back(), u"This is not a key commands file!");
    EXPECT_EQ(keysOf("Copy"), "Ctrl+C");

    FNPath missing;
    missing.setNativePath(folder.at("missing.key").c_str(), FPath::kFile);
    EXPECT_FALSE(manager().importKeyCommands(missing));
    // A file that is not there fails without an alert: the count still stands at the two from
    // above.
    EXPECT_EQ(alerts.size(), 2u);

    // The attribute form the manager writes, under any extension but "mac".
    OPtr<FAttributes> tree = setBinding("F7");
    // setBinding left Copy on F7, so without this reset the last check would pass even if the
    // import did nothing.
    manager().resetKeyCommands();
    FNPath xml;
    xml.setNativePath(folder.at("set.xml").c_str(), FPath::kFile);
    ASSERT_TRUE(FAttributesFile::writeTreeFile(xml, GCommandManager::kAttributeRoot, *tree));
    EXPECT_TRUE(manager().importKeyCommands(xml));
    EXPECT_EQ(keysOf("Copy"), "F7");
}

TEST_F(KeyCommandFileTest, AlternateSetsCycleAndStayInTheirFolder)
{
    GAction toggle("Any", GCommandManager::kToggleAlternateKeyCommands);
    // With no set stored the action answers -1; once there are sets it answers 1.
    EXPECT_EQ(sendAction(&toggle, true), -1);

    EXPECT_TRUE(GAlternateKeySets::store(String("One"), *setBinding("F1")));
    EXPECT_TRUE(GAlternateKeySets::store(String("Three"), *setBinding("F3")));
    EXPECT_TRUE(GAlternateKeySets::store(String("Two"), *setBinding("F2")));
    manager().resetKeyCommands();

    // Sets take their turns by name, One, Three, Two, and the fourth toggle comes round to One
    // again.
    const char8* expected[] = { "F1", "F3", "F2", "F1" };
    const char16* names[] = { u"'One' Key Commands Loaded", u"'Three' Key Commands Loaded", u"'Two' Key Commands Loaded",
        u"'One' Key Commands Loaded" };
    for (int32 i = 0; i < 4; ++i) {
        EXPECT_EQ(sendAction(&toggle, true), 1);
        EXPECT_EQ(keysOf("Copy"), expected[i]);
        EXPECT_EQ(messageText(), names[i]);
    }

    // Deleting the last set while the cursor stands past the sets starts again at 0.
    EXPECT_EQ(sendAction(&toggle, true), 1);
    EXPECT_EQ(sendAction(&toggle, true), 1);
    // The loop left the cursor at 1, after One. The two toggles loaded Three and Two, and passing
    // the last of three sets brings the cursor back to 0.
    EXPECT_EQ(GAlternateKeySets::getCursor(), 0);
    EXPECT_EQ(sendAction(&toggle, true), 1);
    EXPECT_EQ(sendAction(&toggle, true), 1);
    // One and Three have been loaded again, so the cursor points at Two, which has index 2.
    EXPECT_EQ(GAlternateKeySets::getCursor(), 2);
    EXPECT_TRUE(GAlternateKeySets::remove(2));
    // Two is gone and the sets left have indexes 0 and 1, so the same index is now refused.
    EXPECT_FALSE(GAlternateKeySets::remove(2));
    EXPECT_EQ(sendAction(&toggle, true), 1);
    EXPECT_EQ(keysOf("Copy"), "F1");

    // A set that does not read moves nothing.
    TestSupport::writeFile(setFile("Pbroken.xml"), "<KeyCommands");
    // The name sorts between One and Three, so the broken set takes index 1, exactly where the
    // cursor stands after loading One.
    EXPECT_EQ(GAlternateKeySets::getCursor(), 1);
    // The action still answers 1; that nothing was loaded shows in the cursor, which stays on the
    // broken set.
    EXPECT_EQ(sendAction(&toggle, true), 1);
    EXPECT_EQ(GAlternateKeySets::getCursor(), 1);

    // Names cannot lead out of the folder; storing under an existing name replaces it.
    EXPECT_TRUE(GAlternateKeySets::store(String("../x"), *setBinding("F5")));
    // The slash has become an underscore, so "../x" is a plain file name inside the folder.
    EXPECT_TRUE(std::filesystem::exists(setFile(".._x.xml")));
    EXPECT_FALSE(GAlternateKeySets::store(String(".."), *setBinding("F5")));
    EXPECT_FALSE(GAlternateKeySets::store(String(""), *setBinding("F5")));
    EXPECT_TRUE(GAlternateKeySets::store(String("One"), *setBinding("F9")));
    OPtr<FAttributes> read = adoptRef(new FAttributes);
    CmArray paths;
    // The array owns the paths that collect puts in and frees them with itself.
    paths.setOwnership(CmContainer::kOwned);
    // By name these are .._x, One, Pbroken and Three. The broken file counts too, and One now has
    // index 1 because a dot sorts before letters.
    ASSERT_EQ(GAlternateKeySets::collect(paths), 4);
    String name;
    GAlternateKeySets::getName(*static_cast<FPath*>(paths.at(1)), name);
    EXPECT_STREQ(name.narrowText(), "One");
    ASSERT_TRUE(GAlternateKeySets::read(1, *read));
    manager().restoreAttributes(*read);
    EXPECT_EQ(keysOf("Copy"), "F9");
}

TEST_F(KeyCommandFileTest, FactorySetsAreCopiedOnlyWhenTheUserHasNone)
{
    // The factory sets lie beside the running module, outside the temporary folder, so the test
    // has to remove them itself at the end.
    std::string factory = platform::moduleFolder() + "/Alt_Keycommands";
    std::filesystem::create_directories(factory);
    TestSupport::writeFile(factory + "/Factory.xml", "<KeyCommands/>");
    // Both calls below share this one record, and that is what makes the second call differ from
    // the first.
    static OneTimeProcedure record { false, [](OneTimeProcedure&) { return true; }, "KeyCommandFileTest", 0 };
    EXPECT_TRUE(GAlternateKeySets::copyFactorySets(record));
    EXPECT_TRUE(std::filesystem::exists(setFile("Factory.xml")));

    // With the user's copy deleted, a second copying would show as the file coming back.
    std::filesystem::remove(setFile("Factory.xml"));
    // Answers true again although nothing is copied: the user's folder is empty, but the record
    // has already been used.
    EXPECT_TRUE(GAlternateKeySets::copyFactorySets(record));
    EXPECT_FALSE(std::filesystem::exists(setFile("Factory.xml")));
    std::filesystem::remove_all(factory);
}

} // namespace
