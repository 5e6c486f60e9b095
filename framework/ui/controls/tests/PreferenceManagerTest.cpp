/*
 * Tests the tree that files preference items under folder paths and what builds on it: key
 * commands, presets, the defaults file, the editor's opening position, lookup by name, the
 * language choice and two control modes. The fixture installs a new manager as the module's
 * instance and takes it out again, since that instance, the command list, the defaults pool and
 * the desktop's windows are shared by the whole process. Tests pass new items to addPreference()
 * and keep plain pointers to them, which are usable while the manager holds the items. Persistence
 * across a restart is tested with two child processes that share one settings folder.
 */
#include "base/core/object/OneTimeProcedure.h"
#include "base/core/runtime/Alert.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/text/FLanguage.h"
#include "base/objects/text/TranslationTable.h"
#include "base/objects/tree/GTreeEntry.h"
#include "base/preferences/FDefaultPool.h"
#include "base/preferences/FDefaults.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/application/application/UPluginApplication.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/popups/UPopupWindow.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/controls/preferences/ControlModePreferences.h"
#include "ui/controls/preferences/GPrefBoolValue.h"
#include "ui/controls/preferences/GPreferenceManager.h"
#include "ui/controls/preferences/GPreferenceValue.h"
#include "ui/controls/preferences/GPreferenceValueAccessor.h"
#include "ui/controls/preferences/LanguagePreference.h"
#include "ui/controls/sliders/USlider.h"
#include "ui/controls/valueboxes/UValueBox.h"
#include "ui/views/labels/ULabel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// One namespace for the whole file: the helpers share a unity batch with other tests.
namespace Quillmark::PreferenceManagerTests {

constexpr const char8* kSection = "PreferenceManagerTest";

// Converts a copy, so the caller's text stays as it is, and returns a string of its own because
// the buffer of the copy goes away with it.
std::string narrow(const String& text) { return String(text).narrowText(); }

struct PreferenceManagerFixture : ::testing::Test {
    PreferenceManagerFixture()
    {
        application.application.createDefaultSchemes();
        GPreferenceManager::setInstance(manager);
    }
    // Undoes what a test may have left in process-wide objects: open messages, the command
    // category and the stored section. The manager is still alive here, because members are
    // destroyed after this body.
    ~PreferenceManagerFixture() override
    {
        closeMessages();
        manager->enableCommands(false);
        GPreferenceManager::setInstance(nullptr);
        GCommandManager::instance()->removeCategory(GPreferenceManager::kCommandCategory);
        FDefaultPool::global().removeDefaults(kSection, 0);
    }

    static UWindow* messageWindow()
    {
        for (auto it = UDesktop::instance()->getWindows().newIterator(); !it->done();) {
            auto* window = static_cast<UWindow*>(static_cast<UView*>(it->next()));
            // Only the success of getInt() counts, as it tells a popup message from other windows.
            // The number itself is not used.
            int64 marked = 0;
            if (window->attributes().getInt(UPopupWindow::kPopupMessageAttribute, marked))
                return window;
        }
        return nullptr;
    }
    // The text of the popup message shown, empty for none; the message is closed.
    static std::string takeMessage()
    {
        UWindow* window = messageWindow();
        if (!window || window->getSubviewCount() == 0)
            return {};
        // The text is the name of the first subview. It has to be copied before the window closes
        // and takes its views with it.
        std::string text = narrow(window->getFirstSubview()->getName());
        closeMessages();
        return text;
    }
    static void closeMessages()
    {
        // Searches from the start after each close instead of going on with an iterator, because
        // closing a window changes the list being walked. The loop ends once closed windows are
        // gone from that list.
        while (UWindow* window = messageWindow())
            window->closeNow();
    }

    // Sends "Interpret" (or "CanInterpret") of a "Preferences" command to the manager.
    int32 interpret(const char8* name, const char16* title, const char8* message = "Interpret")
    {
        OPtr<GAction> action = adoptRef(new GAction(GPreferenceManager::kCommandCategory, name));
        action->setTitle(String(title));
        FMessage request(message);
        // The local OPtr keeps the action alive until handleMessage() has returned, so the message
        // needs no hold of its own.
        request.setObject(GCommand::kActionAttribute, action.get(), false);
        return manager->handleMessage(request);
    }

    // Declared before the manager, so it is built first and destroyed last: the manager lives
    // wholly within the application's lifetime.
    AppTest::ApplicationFixture application;
    OPtr<GPreferenceManager> manager = adoptRef(new GPreferenceManager);
};

using PreferenceTree = PreferenceManagerFixture;

TEST_F(PreferenceTree, ItemsUnderTheSamePathTextShareAFolderAndLetterCaseMakesAnother)
{
    // A path is an array of folder names closed by a null pointer, which is the only mark of its
    // end.
    const char16* audio[] = { u"Audio", nullptr };
    const char16* lowerAudio[] = { u"audio", nullptr };
    // After the path come the sort key and a flag that refuses a key command. "Rate" has the key
    // "b" and is added before "Size" with "a", so the order check further down shows that children
    // stand as added and are not sorted by key.
    ASSERT_TRUE(manager->addPreference(new GPreferenceValue(GPreferenceValue::kValueBox, u"Rate", nullptr), audio, "b", false));
    ASSERT_TRUE(manager->addPreference(new GPreferenceValue(GPreferenceValue::kValueBox, u"Size", nullptr), audio, "a", false));
    ASSERT_TRUE(manager->addPreference(new GPreference(u"About"), lowerAudio, nullptr, false));
    GTreeEntry* root = manager->getRoot();
    EXPECT_EQ(narrow(root->name()), "Preferences");
    ASSERT_EQ(root->countChildren(false), 2);
    GTreeEntry* folder = manager->findFolder(audio, false);
    ASSERT_NE(folder, nullptr);
    ASSERT_EQ(folder->countChildren(false), 2);
    EXPECT_EQ(narrow(static_cast<GPreference*>(folder->getChildAt(0)->getDataObject())->title()), "Rate")
        << "in the order added";
    EXPECT_STREQ(static_cast<GPreference*>(folder->getChildAt(1)->getDataObject())->sortKey().narrowText(), "a");
    // Marks for storing belong to folders and plain items. A value item cannot carry one and is
    // stored through the mark of its folder.
    EXPECT_FALSE(folder->getChildAt(0)->hasFlag(GPreferenceManager::kMarkableEntry)) << "a value item";
    EXPECT_TRUE(folder->hasFlag(GPreferenceManager::kMarkableEntry));
    EXPECT_TRUE(manager->findFolder(lowerAudio, false)->getFirstChild()->hasFlag(GPreferenceManager::kMarkableEntry))
        << "a plain item stays markable";

    // For findItem() the last part is the title of the item: "Audio" is the folder and "Size" the
    // item in it.
    const char16* size[] = { u"Audio", u"Size", nullptr };
    ASSERT_NE(manager->findItem(size), nullptr);
    EXPECT_EQ(narrow(manager->findItem(size)->title()), "Size");
    const char16* missing[] = { u"Video", nullptr };
    EXPECT_EQ(manager->findFolder(missing, false), nullptr);
    // No path at all means the root, while a path that matches nothing gives null.
    EXPECT_EQ(manager->findFolder(nullptr, false), root);
    CmArray items(0, 10);
    EXPECT_TRUE(manager->collectItems(audio, items));
    EXPECT_EQ(items.count(), 2);
    CmArray none(0, 10);
    EXPECT_FALSE(manager->collectItems(missing, none));
}

TEST_F(PreferenceTree, KeyCommandsStepSwitchesAndWrapListsAndShowTheirState)
{
    manager->enableCommands(true);
    const char16* general[] = { u"General", nullptr };
    auto* tips = new GPreferenceValue(GPreferenceValue::kCheckBox, u"Show Tips", nullptr);
    ASSERT_TRUE(manager->addPreference(tips, general, nullptr, false));
    // The name is made of the folder and the title with " - " between them, and the same text
    // finds the command in the command manager.
    EXPECT_EQ(narrow(tips->getCommandName()), "General - Show Tips");
    GCommand* command = GCommandManager::instance()->findCommand("Preferences", "General - Show Tips");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(narrow(command->getTitle()), "General - Show Tips");
    auto* quiet = new GPreferenceValue(GPreferenceValue::kCheckBox, u"Quiet", nullptr);
    manager->addPreference(quiet, general, nullptr, true);
    EXPECT_TRUE(quiet->getCommandName().isEmpty()) << "asked for no command";
    auto* number = new GPreferenceValue(GPreferenceValue::kValueBox, u"Number", nullptr);
    manager->addPreference(number, general, nullptr, false);
    EXPECT_TRUE(number->getCommandName().isEmpty()) << "only switches and lists";

    // "CanInterpret" only asks. The value is still 0 after it, or the next call would switch it
    // off instead of on.
    EXPECT_EQ(interpret("General - Show Tips", u"General - Show Tips", "CanInterpret"), 1);
    EXPECT_EQ(interpret("General - Show Tips", u"General - Show Tips"), 1);
    EXPECT_EQ(tips->getValue()->getValue(), 1);
    EXPECT_EQ(takeMessage(), "Activated: General - Show Tips");
    EXPECT_EQ(interpret("General - Show Tips", u"General - Show Tips"), 1);
    EXPECT_EQ(tips->getValue()->getValue(), 0);
    EXPECT_EQ(takeMessage(), "Deactivated: General - Show Tips");

    OPtr<UStringListValue> modes = adoptRef(new UStringListValue);
    for (const char16* mode : { u"Jump", u"Touch", u"Ramp" })
        modes->addString(mode);
    // Index 2 is the last of three, so a single step has to wrap round to 0, which is "Jump".
    modes->setValue(2);
    // take() gives the list's reference to the item and leaves modes empty, so from here on the
    // list is reached through the item.
    auto* list = new GPreferenceValue(GPreferenceValue::kOptionMenu, u"Mode", modes.take());
    manager->addPreference(list, general, nullptr, false);
    EXPECT_EQ(interpret("General - Mode", u"General - Mode"), 1);
    EXPECT_EQ(list->getValue()->getValue(), 0) << "from the maximum to the minimum";
    EXPECT_EQ(takeMessage(), "General - Mode: Jump");

    // With an editor open the command still answers 1 but changes nothing and shows no message, so
    // the return value does not tell whether a step was made.
    OPtr<UView> editor = tips->createEditor(URect(0, 0, 100, 20));
    EXPECT_EQ(interpret("General - Show Tips", u"General - Show Tips"), 1) << "handled";
    EXPECT_EQ(tips->getValue()->getValue(), 0) << "but not stepped while the editor shows it";
    EXPECT_EQ(takeMessage(), "");
    tips->endEdit();

    // A name without an item answers 0 and yet shows a message, which uses the text from the
    // action.
    EXPECT_EQ(interpret("General - Gone", u"General - Gone"), 0);
    EXPECT_EQ(takeMessage(), "Changed: General - Gone");
    // Carries the name of an existing command, so that only the category can be the reason for the
    // refusal.
    OPtr<GAction> other = adoptRef(new GAction("Edit", "General - Show Tips"));
    FMessage request("Interpret");
    request.setObject(GCommand::kActionAttribute, other.get(), false);
    EXPECT_EQ(manager->handleMessage(request), 0) << "another category";
}

TEST_F(PreferenceTree, PresetsHoldEachItemUnderItsStorageNameAndRestorePartly)
{
    const char16* general[] = { u"General", nullptr };
    const char16* audio[] = { u"Audio", nullptr };
    auto* level = new GPreferenceValue(GPreferenceValue::kValueBox, u"Level", nullptr);
    level->bind(kSection, "Level");
    bool loud = true;
    auto* flag = new GPrefBoolValue(u"Loud", &loud);
    flag->bind(kSection, "Loud");
    auto* unkeyed = new GPreferenceValue(GPreferenceValue::kValueBox, u"Free", nullptr);
    manager->addPreference(level, general, nullptr, false);
    manager->addPreference(flag, audio, nullptr, false);
    manager->addPreference(unkeyed, audio, nullptr, false);
    // Set on the value and not saved to the defaults. A preset that holds 40 must therefore have
    // read it from the item.
    level->getValue()->setValue(40);

    OPtr<FAttributes> preset = adoptRef(new FAttributes);
    ASSERT_TRUE(manager->storeAttributes(*preset));
    EXPECT_EQ(preset->countAttributes(), 2) << "items without a key are never stored";
    // The member's name is section and key put together without a separator. Inside it a number
    // sits under "Value" and a bool under "State".
    ASSERT_NE(preset->getAttributes("PreferenceManagerTestLevel"), nullptr);
    EXPECT_EQ(preset->getAttributes("PreferenceManagerTestLevel")->getInt64Value("Value"), 40);
    EXPECT_EQ(preset->getAttributes("PreferenceManagerTestLoud")->getInt64Value("State"), 1);

    // Makes the preset partial and then changes both items, so that restoring can show the
    // difference: the level returns to 40 and counts as edited, the bool keeps its false.
    preset->removeAttribute("PreferenceManagerTestLoud");
    level->getValue()->setValue(1);
    loud = false;
    ASSERT_TRUE(manager->restoreAttributes(*preset));
    EXPECT_EQ(level->getValue()->getValue(), 40);
    EXPECT_TRUE(level->isEdited());
    EXPECT_FALSE(loud) << "no member: untouched";
    EXPECT_FALSE(flag->isEdited());

    manager->setStoreMarkedOnly(true);
    OPtr<FAttributes> marked = adoptRef(new FAttributes);
    manager->storeAttributes(*marked);
    EXPECT_EQ(marked->countAttributes(), 0) << "nothing marked";
    // The mark on the folder is enough to bring in its item "Loud". "Free" lies in the same folder
    // and stays out for want of a key.
    manager->findFolder(audio, false)->setFlag(GPreferenceManager::kStoreMarkEntry, true);
    manager->storeAttributes(*marked);
    EXPECT_EQ(marked->countAttributes(), 1) << "the keyed item of the marked folder";
    EXPECT_NE(marked->getAttributes("PreferenceManagerTestLoud"), nullptr);
}

TEST_F(PreferenceTree, TheDefaultsFileIsWellFormedAfterASaveAndReloadsEqual)
{
    const char16* general[] = { u"General", nullptr };
    auto* level = new GPreferenceValue(GPreferenceValue::kValueBox, u"Level", nullptr);
    level->bind(kSection, "Level");
    auto* name = new GPreferenceValue(GPreferenceValue::kTextEdit, u"Name", nullptr);
    name->bind(kSection, "Name");
    manager->addPreference(level, general, nullptr, false);
    manager->addPreference(name, general, nullptr, false);
    FDefaultPool& pool = FDefaultPool::global();
    // Stored values are taken over here, ahead of the assignments below, so they cannot replace
    // the 321.
    ASSERT_TRUE(pool.applyLoaded());
    level->getValue()->setValue(321);
    // The text has letters outside ASCII as well as & and angle brackets. Written without escapes,
    // these would make the file malformed XML, which the check below would report.
    static_cast<UStringValue*>(name->getValue())->setString(u"Gr\u00FC\u00DFe & <more>");
    ASSERT_TRUE(pool.save(true));
    std::string folder;
    application.controller.getApplicationDataFolder().getNativePath(folder);
    const std::string file = folder + "/Defaults.xml";
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    // Needs xmllint on the machine. Without it the shell answers with a non-zero code and the test
    // fails here, with the message thrown away.
    EXPECT_EQ(std::system(("xmllint --noout '" + file + "' 2>/dev/null").c_str()), 0);

    // Spoils both values in memory, so that the equal values after loading can come only from the
    // file.
    level->getValue()->setValue(0);
    static_cast<UStringValue*>(name->getValue())->setString(u"");
    ASSERT_TRUE(pool.load());
    // No item is asked to load here: load() followed by applyLoaded() is enough to bring the
    // values back into the tree.
    pool.applyLoaded();
    EXPECT_EQ(level->getValue()->getValue(), 321) << "the auto-loader loaded the tree";
    EXPECT_EQ(std::u16string(static_cast<UStringValue*>(name->getValue())->getString().wideText()),
        u"Gr\u00FC\u00DFe & <more>");
    std::filesystem::remove(file);
}

TEST_F(PreferenceTree, TheEditorOpensAtTheEntryOfAPathText)
{
    const char16* audio[] = { u"Audio", nullptr };
    const char16* midi[] = { u"Audio", u"MIDI", nullptr };
    manager->addPreference(new GPreferenceValue(GPreferenceValue::kValueBox, u"Rate", nullptr), audio, nullptr, false);
    manager->addPreference(new GPreferenceValue(GPreferenceValue::kValueBox, u"Port", nullptr), midi, nullptr, false);
    // Walked: Audio (item children), Rate (an item), MIDI, Port.
    EXPECT_EQ(manager->focusPositionOf(u"Audio"), 0);
    // Positions count from 0, depth first and without the root, and every entry takes a number,
    // items as well as folders. That puts "MIDI" at 2, behind "Audio" and its item "Rate".
    EXPECT_EQ(manager->focusPositionOf(u"Audio-MIDI"), 2);
    EXPECT_EQ(manager->focusPositionOf(u"Audio-MIDI-Port"), 3);
    EXPECT_EQ(manager->focusPositionOf(u"Video"), -1);
    EXPECT_EQ(manager->focusPositionOf(nullptr), -1);

    // Static because the opener is a lambda without captures, which can reach a static variable
    // but not a local one. It keeps its content if the test runs again in the same process, hence
    // the clear().
    static std::vector<int32> opened;
    opened.clear();
    manager->showEditor(u"Audio-MIDI");
    EXPECT_TRUE(opened.empty()) << "no editor installed";
    GPreferenceManager::setEditorOpener([](GPreferenceManager&, int32 position) { opened.push_back(position); });
    manager->showEditor(u"Audio-MIDI");
    // A missing path still opens the editor, with -1 as the position for no entry.
    manager->showEditor(nullptr);
    // The opener is shared by the module. Left in place it would go on writing to this test's list
    // from other tests.
    GPreferenceManager::setEditorOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<int32> { 2, -1 }));
}

TEST_F(PreferenceTree, PrefNamesTranslateEachPartBeforeTheSearch)
{
    // The module's table in German, with texts of this test alone.
    TranslationTable& table = *TranslationTable::instance();
    // Copied into a string, because the pointer may no longer hold the old code once another
    // language is set.
    const std::string savedCode = table.getLanguageCode();
    table.setLanguageCode("de");
    table.setEnabled(true);
    table.addTranslation(u"Pref Test Editing", "de", u"Pref Test Bearbeitung");
    table.addTranslation(u"Pref Test Level", "de", u"Pref Test Pegel");
    const char16* editing[] = { TranslationTable::translateText(u"Pref Test Editing"), nullptr };
    ASSERT_EQ(std::u16string(editing[0]), u"Pref Test Bearbeitung");
    auto* level = new GPreferenceValue(
        GPreferenceValue::kValueBox, TranslationTable::translateText(u"Pref Test Level"), nullptr);
    manager->addPreference(level, editing, nullptr, false);
    manager->addPreference(new GPreference(u"Plain"), editing, nullptr, false);

    // The tree holds German titles, so the English name can match only because each part is
    // translated first: "Pref Test Level" becomes "Pref Test Pegel". The German name in the next
    // check has no entry in the table and is searched as it stands.
    EXPECT_EQ(GPreferenceValueAccessor::findValue("pref:Pref Test Editing:Pref Test Level"), level->getValue());
    EXPECT_EQ(GPreferenceValueAccessor::findValue("pref:Pref Test Bearbeitung:Pref Test Pegel"), level->getValue());
    EXPECT_EQ(GPreferenceValueAccessor::findValue("pref:Pref Test Editing"), nullptr) << "a folder";
    EXPECT_EQ(GPreferenceValueAccessor::findValue("pref:Pref Test Editing:Plain"), nullptr) << "no value item";
    EXPECT_EQ(GPreferenceValueAccessor::findValue("pref:Pref Test Editing:Gone"), nullptr);
    // The prefix is required and its letter case counts: neither a name without it nor one with
    // "Pref:" finds the item.
    EXPECT_EQ(GPreferenceValueAccessor::findValue("Pref Test Editing:Pref Test Level"), nullptr);
    EXPECT_EQ(GPreferenceValueAccessor::findValue("Pref:Pref Test Editing:Pref Test Level"), nullptr);
    table.setLanguageCode(savedCode.c_str());

    // Any number of parts.
    std::vector<std::u16string> deep;
    std::string name = "pref:";
    // Makes 24 nested folders, "Fa" to "Fx", and the matching name "pref:Fa:Fb:" and so on, which
    // ends in a colon ready for the title.
    for (int32 part = 0; part < 24; ++part) {
        deep.push_back(u"F" + std::u16string(1, char16(u'a' + part)));
        name += "F" + std::string(1, char('a' + part)) + ":";
    }
    // Filled in a second pass, because it points into the strings of deep. Adding to deep
    // afterwards could move those strings and leave the pointers dangling.
    std::vector<const char16*> path;
    for (const std::u16string& text : deep)
        path.push_back(text.c_str());
    path.push_back(nullptr);
    auto* far = new GPreferenceValue(GPreferenceValue::kValueBox, u"Far", nullptr);
    manager->addPreference(far, path.data(), nullptr, false);
    EXPECT_EQ(GPreferenceValueAccessor::findValue((name + "Far").c_str()), far->getValue());

    GPreferenceManager::setInstance(nullptr);
    EXPECT_EQ(GPreferenceValueAccessor::findValue((name + "Far").c_str()), nullptr) << "no manager";
}

TEST_F(PreferenceTree, TheLanguagePreferenceListsTheLanguagesAndSavesTheChoiceForTheNextStart)
{
    // The chosen language is kept as a bare key in lang.cfg in the application's data folder. It
    // starts as "de" here and has to read "fr" after the choice.
    std::string settings;
    application.controller.getApplicationDataFolder().getNativePath(settings);
    const std::string config = settings + "/lang.cfg";
    std::filesystem::create_directories(settings);
    TestSupport::writeFile(config, "de");
    TestSupport::TemporaryFolder folder("qm-language");
    // The French name is split into two literals because a hex escape takes in every hex digit
    // after it: joined up, the "a" of "ais" would count as part of the escape.
    TestSupport::writeFile(folder.at("translation.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Translation>\n <LanguageTable><language key=\"de\">Deutsch</language>"
        "<language key=\"fr\">Fran\xC3\xA7"
        "ais</language></LanguageTable>\n <StringTable>\n  <String Key=\"Open\"><de>Auf</de></String>\n"
        " </StringTable>\n</Translation>\n");
    // Static for the same reason as the opener's list: the alert handler is a lambda without
    // captures.
    static std::vector<std::u16string> alerts;
    alerts.clear();
    AlertHandler saved = setAlertHandler([](const char16* text) { alerts.emplace_back(text); });
    // The language index belongs to the process and not to the table below, so it is kept here and
    // put back after the block.
    const int32 savedLanguage = FLanguage::uiLanguageIndex();
    {
        TranslationTable table;
        String file(folder.at("translation.xml").c_str());
        file.toWideString(kCodePageUtf8);
        FNPath path(file.wideText(), FPath::kFile);
        ASSERT_TRUE(table.loadFileForLanguage("de", &path));
        table.load(false);
        // No call here adds the item: it joins the tree as the table is loaded, which requires the
        // fixture's manager to be the installed instance by then.
        const char16* general[] = { TranslationTable::preferenceCategoryText.get(), u"Language", nullptr };
        auto* item = static_cast<GPreferenceValue*>(manager->findItem(general));
        ASSERT_NE(item, nullptr);
        auto* languages = static_cast<UStringListValue*>(item->getValue());
        // The maximum is the last index, so 1 stands for two languages. An assertion is used
        // because the later choice of index 1 depends on it.
        ASSERT_EQ(languages->getMax(), 1);
        EXPECT_EQ(languages->indexOfString(u"Deutsch"), 0);
        EXPECT_EQ(languages->indexOfString(u"Fran\u00E7ais"), 1);
        EXPECT_EQ(languages->getValue(), 0) << "the current language";

        OPtr<UView> editor = item->createEditor(URect(0, 0, 300, 20));
        // Picks French. apply() then writes its key and not its name to the file and shows one
        // alert, while the loaded table stays with "de".
        item->getEditCopy()->setValue(1);
        item->apply();
        item->endEdit();
        EXPECT_EQ(TestSupport::readFile(config), "fr");
        EXPECT_EQ(alerts,
            std::vector<std::u16string> { u"You must restart the application for the language switch to take effect." });
        EXPECT_STREQ(table.getLanguageCode(), "de") << "the switch waits for the next start";
    }
    FLanguage::setUILanguageIndex(savedLanguage);
    setAlertHandler(saved);
    std::filesystem::remove(config);

    // A table with nothing loaded offers a single entry, the built-in language, and so has a
    // maximum of 0.
    TranslationTable alone;
    GPreferenceManager::setInstance(nullptr);
    // A second manager is needed, because the fixture's own already holds a Language item that
    // findItem() would return.
    OPtr<GPreferenceManager> other = adoptRef(new GPreferenceManager);
    GPreferenceManager::setInstance(other);
    LanguagePreference::add(alone);
    const char16* general[] = { TranslationTable::preferenceCategoryText.get(), u"Language", nullptr };
    auto* builtIn = static_cast<GPreferenceValue*>(other->findItem(general));
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(builtIn->getValue()->getMax(), 0);
    EXPECT_EQ(static_cast<UStringListValue*>(builtIn->getValue())->indexOfString(u"American English (built-in)"), 0);
    // Has to happen before other is released at the end of the test, or the instance would point
    // to a manager that is gone.
    GPreferenceManager::setInstance(manager);
}

// The test application: a plug-in application on the fake platform, which reads the
// Defaults file as it starts and writes it as it ends.
class PreferenceApplication : public UPluginApplication {
public:
    PreferenceApplication()
        : UPluginApplication("Preference Test")
    {
    }
};

// Runs one start of the application in the settings folder: the slider mode preference
// joins a new manager, then step runs; the process ends with the failures' count.
template<typename Step>
[[noreturn]] void runApplication(const std::string& configuration, Step step)
{
    setenv("XDG_CONFIG_HOME", configuration.c_str(), 1);
    // Kept outside the block so that the result survives the teardown. The teardown has to be
    // complete before std::exit(), which does not destroy local objects: the application writes
    // its Defaults file as it ends, and without that the next start would find nothing.
    bool passed = false;
    {
        AppTest::FakeControllerPlatform platform;
        AppTest::PlatformInstalled installed(&platform);
        OPtr<GPreferenceManager> manager = adoptRef(new GPreferenceManager);
        GPreferenceManager::setInstance(manager);
        manager->enableCommands(true);
        {
            PreferenceApplication application;
            // Added before initialize(), so that the item is already in the tree when the start
            // reads the stored mode.
            ControlModePreferences::addSliderMode();
            const bool started = application.initialize();
            // The step runs only after a successful start. A failed start counts as a failure of
            // its own.
            passed = started && step(*manager);
            if (!passed)
                std::fprintf(stderr, "started %d\n", started);
        }
        // Runs after the application's block has ended, so the manager and its commands are in
        // place for the whole of the application's life, including its last save.
        manager->enableCommands(false);
        GPreferenceManager::setInstance(nullptr);
    }
    std::exit(passed ? 0 : 1);
}

TEST(ControlModePreferences, TheSliderModeSetThroughTheManagerSurvivesARestart)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // In this style the child process runs the program again from its beginning and comes through
    // the lines above the EXPECT_EXIT once more, instead of continuing from a copy of the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each start runs in a new run of the program, which finds the folder of the first
    // through the environment.
    constexpr const char* kHomeVariable = "QM_PREFERENCE_RESTART_HOME";
    std::optional<TestSupport::TemporaryFolder> made;
    std::string home;
    // The parent makes the folder and publishes its path. A child finds the variable, uses the
    // same folder and leaves made empty, so it does not delete the folder as it ends. With a
    // folder per process the second start could not see what the first one saved.
    if (const char* given = std::getenv(kHomeVariable)) {
        home = given;
    } else {
        made.emplace("qm-slider-mode");
        home = made->path();
        setenv(kHomeVariable, home.c_str(), 1);
    }
    EXPECT_EXIT(runApplication(home,
                    [](GPreferenceManager& manager) {
                        const char16* path[] = { u"Editing", u"Controls", u"Slider Mode", nullptr };
                        auto* item = static_cast<GPreferenceValue*>(manager.findItem(path));
                        // The mode has to start at 0. If it were 1 already, the step below and the
                        // second start would prove nothing.
                        if (!item || USlider::getSliderMode() != 0) {
                            std::fprintf(stderr, "item %p, mode %d\n", static_cast<void*>(item), USlider::getSliderMode());
                            return false;
                        }
                        // Only the innermost folder goes into the command name: "Editing",
                        // "Controls", "Slider Mode" gives "Controls - Slider Mode".
                        OPtr<GAction> action = adoptRef(new GAction("Preferences", "Controls - Slider Mode"));
                        FMessage request("Interpret");
                        request.setObject(GCommand::kActionAttribute, action.get(), false);
                        return manager.handleMessage(request) == 1 && USlider::getSliderMode() == 1;
                    }),
        ::testing::ExitedWithCode(0), "");
    // The second start changes nothing and only reads the mode. As a new process it can have the 1
    // only from the settings folder.
    EXPECT_EXIT(runApplication(home,
                    [](GPreferenceManager&) { return USlider::getSliderMode() == 1; }),
        ::testing::ExitedWithCode(0), "");
    // Left set, the variable would send a repeated run in this process to a folder that has been
    // deleted by then.
    unsetenv(kHomeVariable);
    GTEST_FLAG_SET(death_test_style, style);
}

TEST(ControlModePreferences, TheValueBoxMouseModeFollowsItsPreference)
{
    OPtr<GPreferenceManager> manager = adoptRef(new GPreferenceManager);
    // The local manager is not installed yet, so this call must leave its tree empty. The same
    // call after setInstance() adds the item.
    ControlModePreferences::addValueBoxMouseMode();
    EXPECT_EQ(manager->getRoot()->countChildren(false), 0) << "not the module's manager";
    GPreferenceManager::setInstance(manager);
    ControlModePreferences::addValueBoxMouseMode();
    // The slash belongs to the title. Parts are separated by the array alone, so "Value Box/Time
    // Control Mode" is one part.
    const char16* path[] = { u"Editing", u"Controls", u"Value Box/Time Control Mode", nullptr };
    auto* item = static_cast<GPreferenceValue*>(manager->findItem(path));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getValue()->getMax(), 2);
    item->getValue()->applyValue(2);
    EXPECT_EQ(UValueBox::getMouseMode(), 2);
    // The mouse mode is static and outlives the manager, so it is set back to 0 for later tests,
    // as are the instance and the stored section.
    UValueBox::setMouseMode(0);
    GPreferenceManager::setInstance(nullptr);
    FDefaultPool::global().removeDefaults(ControlModePreferences::kMouseModeSection, 0);
}

} // namespace Quillmark::PreferenceManagerTests
