/*
 * Tests the preference editor on a small tree of bound values that the fixture builds afresh for
 * each test. A test opens an editor on the fixture's manager, selects an entry, changes an edit
 * copy or a control, and then checks the items themselves. Edits stay in an item's edit copy until
 * they are applied to its value. The manager instance, the defaults pool and the text button
 * creator are shared by the whole process, so the destructor takes back what the constructor set
 * there.
 */
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "base/preferences/FDefaultPool.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/files/StandardFolders.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/controls/dialogs/UModalDialog.h"
#include "ui/controls/preferences/GPreference.h"
#include "ui/controls/preferences/GPreferenceManager.h"
#include "ui/controls/preferences/GPreferenceValue.h"
#include "ui/editing/preferences/GPreferenceEditor.h"
#include "ui/editing/preferences/PreferenceTreeInformer.h"
#include "ui/tree/viewer/GTreeViewerBase.h"
#include "ui/tree/views/GTreeView.h"
#include "ui/views/controls/UTextButton.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/ModalAnswerPolicy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

constexpr const char8* kSection = "PreferenceEditorTest";
// Raised by the action item's callback. At namespace scope it can be reached by a lambda without
// captures; the fixture sets it to 0 for each test.
int32 actions = 0;

// A manager with folders Audio (Rate, and MIDI with Port) and Video (Size), buttons of the
// scheme, and the settings in a temporary folder.
class PreferenceEditor : public ::testing::Test {
protected:
    PreferenceEditor()
    {
        app.application.createDefaultSchemes();
        platform::setApplicationDataFolder(folder.path());
        UScheme::setControlCreator(UScheme::kTextButton, [](const URect& rect, int32, UValue* value, const char16* title) {
            return adoptRef<UView>(new UTextButton(rect, value, title, 0));
        });
        GPreferenceManager::setInstance(manager);
        rate = add(u"Rate", audio, nullptr, 10);
        add(u"Port", midi, nullptr, 1);
        add(u"Size", video, nullptr, 2);
        // Removes a selection left in the pool, so that the first editor of a test opens at the
        // first entry.
        FDefaultPool::global().removeDefaults(GPreferenceEditor::kSettingsSection, 0);
        actions = 0;
    }
    // This body runs before the members are destroyed, so the shared instance is cleared while the
    // manager still exists.
    ~PreferenceEditor() override
    {
        GPreferenceManager::setInstance(nullptr);
        UScheme::setControlCreator(UScheme::kTextButton, nullptr);
        FDefaultPool::global().removeDefaults(GPreferenceEditor::kSettingsSection, 0);
        FDefaultPool::global().removeDefaults(kSection, 0);
        platform::setApplicationDataFolder({});
    }

    // Binds the item under kSection with its title as the key, so two items of the same title
    // would share a key. The manager takes the item; the plain pointer returned is for use while
    // the fixture holds the manager. A refused insertion fails the test without stopping it.
    GPreferenceValue* add(const char16* title, const char16* const* path, const char8* sortKey, int32 value)
    {
        auto* item = new GPreferenceValue(GPreferenceValue::kValueBox, title, nullptr);
        item->getValue()->setValue(value);
        item->bind(kSection, String(title).narrowText());
        EXPECT_TRUE(manager->addPreference(item, path, sortKey, true));
        return item;
    }
    GTreeEntry* folderOf(const char16* const* path) { return manager->findFolder(path, false); }
    // Gives a path such as "Audio-MIDI". The text "(none)" for no selection makes a comparison
    // fail readably instead of following a null pointer.
    std::string selected(GPreferenceEditor& editor)
    {
        GTreeEntry* entry = editor.selectedEntry();
        return entry ? std::string(GPreferenceManager::pathTextOf(*entry).narrowText()) : std::string("(none)");
    }

    AppTest::ApplicationFixture app;
    TestSupport::TemporaryFolder folder;
    OPtr<GPreferenceManager> manager = adoptRef(new GPreferenceManager);
    // Paths hold one title per level and end with nullptr, because they are passed without a
    // length.
    const char16* audio[2] = { u"Audio", nullptr };
    const char16* midi[3] = { u"Audio", u"MIDI", nullptr };
    const char16* video[2] = { u"Video", nullptr };
    GPreferenceValue* rate = nullptr;
};

// The first editor is released before the second opens, so "Video" has to come from what was
// stored. A position from focusPositionOf() goes before the stored selection: the third editor
// opens at Audio-MIDI although Video was selected last.
TEST_F(PreferenceEditor, ReopeningSelectsTheEntryLastSelected)
{
    {
        OPtr<GPreferenceEditor> editor = adoptRef(new GPreferenceEditor(*manager, -1));
        EXPECT_EQ(selected(*editor), "Audio") << "nothing stored: the first entry";
        editor->selectEntry(folderOf(video));
        EXPECT_EQ(selected(*editor), "Video");
    }
    OPtr<GPreferenceEditor> again = adoptRef(new GPreferenceEditor(*manager, -1));
    EXPECT_EQ(selected(*again), "Video");
    OPtr<GPreferenceEditor> atMidi = adoptRef(new GPreferenceEditor(*manager, manager->focusPositionOf(u"Audio-MIDI")));
    EXPECT_EQ(selected(*atMidi), "Audio-MIDI") << "the manager's positions";
}

// Added as B, A first, A second, the items must appear as A first, A second, B: the two equal keys
// keep the order of their insertion.
TEST_F(PreferenceEditor, APageShowsItsItemsBySortKeyWithEqualKeysInTheirOrder)
{
    const char16* order[] = { u"Order", nullptr };
    add(u"B", order, "B", 0);
    add(u"A first", order, "A", 0);
    add(u"A second", order, "A", 0);
    OPtr<GPreferenceEditor> editor = adoptRef(new GPreferenceEditor(*manager, -1));
    editor->selectEntry(folderOf(order));
    UView* page = editor->getCurrentPage();
    ASSERT_NE(page, nullptr);
    std::vector<std::string> names;
    // Below 0, so that a first control at top 0 still passes the strict comparison.
    int32 lastTop = -1;
    for (int32 i = 0; page->getSubviewAt(i); ++i) {
        UView* control = page->getSubviewAt(i);
        names.push_back(String(control->getName()).narrowText());
        EXPECT_GT(control->getFrame().top, lastTop) << "stacked downwards";
        lastTop = control->getFrame().top;
    }
    EXPECT_EQ(names, (std::vector<std::string> { "A first", "A second", "B" }));
}

// The edit is started by calling the informer directly with the store column. Started on Audio, it
// must mark Audio and its subfolder MIDI, but neither the item Rate nor the neighbouring folder
// Video.
TEST_F(PreferenceEditor, TheStoreCellMarksAFolderAndTheGroupsBelowIt)
{
    OPtr<GPreferenceEditor> editor = adoptRef(new GPreferenceEditor(*manager, -1));
    editor->setStoreMarkedOnly(true);
    EXPECT_TRUE(manager->isStoreMarkedOnly());
    auto* informer = static_cast<PreferenceTreeInformer*>(
        static_cast<GTreeInformer*>(editor->getTreeView()->getViewer()->getInformer()));
    GTreeEntry* rateEntry = manager->getTree().findEntryOfObject(rate);
    ASSERT_TRUE(informer->beginEdit(folderOf(audio), URect(), PreferenceTreeInformer::kStoreColumn, nullptr, 0));
    EXPECT_TRUE(folderOf(audio)->hasFlag(GPreferenceManager::kStoreMarkEntry));
    EXPECT_TRUE(folderOf(midi)->hasFlag(GPreferenceManager::kStoreMarkEntry));
    EXPECT_FALSE(rateEntry->hasFlag(GPreferenceManager::kStoreMarkEntry)) << "items are not groups";
    EXPECT_FALSE(folderOf(video)->hasFlag(GPreferenceManager::kStoreMarkEntry));
    EXPECT_FALSE(informer->beginEdit(folderOf(video), URect(), 0, nullptr, 0)) << "the title column";
    editor->setStoreMarkedOnly(false);
    EXPECT_FALSE(manager->isStoreMarkedOnly());
}

// Rate starts at 10. The first applyAll() carries 20 from the copy to the value, and the second
// must leave it there. The 30 set afterwards is never applied, so close() drops it and 20 remains.
TEST_F(PreferenceEditor, ApplyTwiceIsHarmlessAndCancelKeepsWhatWasApplied)
{
    {
        OPtr<GPreferenceEditor> editor = adoptRef(new GPreferenceEditor(*manager, -1));
        ASSERT_NE(rate->getEditCopy(), nullptr) << "the Audio page made the edit copy";
        rate->getEditCopy()->setValue(20);
        EXPECT_EQ(rate->getValue()->getValue(), 10) << "edits wait for Apply";
        editor->applyAll(false);
        editor->applyAll(false);
        EXPECT_EQ(rate->getValue()->getValue(), 20);
        rate->getEditCopy()->setValue(30);
        editor->close();
    }
    EXPECT_EQ(rate->getValue()->getValue(), 20) << "Cancel keeps the applied value";
    EXPECT_EQ(rate->getEditCopy(), nullptr) << "the edit copies end with the dialog";
}

TEST_F(PreferenceEditor, AnActionItemActsAtOnce)
{
    const char16* tools[] = { u"Tools", nullptr };
    // The comparison adds 1 for a call with kTakeOver and 0 for other flags, so other
    // notifications do not change the count.
    auto* action = new GPreferenceValue(
        GPreferenceValue::kAction, u"Rescan", [](UValue*, int32 flag) { actions += flag == GPreferenceValue::kTakeOver; },
        0, nullptr);
    ASSERT_TRUE(manager->addPreference(action, tools, nullptr, true));
    OPtr<GPreferenceEditor> editor = adoptRef(new GPreferenceEditor(*manager, -1));
    editor->selectEntry(folderOf(tools));
    UControl* button = findControlByTag(editor->getCurrentPage(), GPreferenceValue::kEditTag);
    ASSERT_NE(button, nullptr);
    // Read after the page is built, so that calls made while opening it do not count as the press.
    const int32 before = actions;
    button->getValueObject()->setValueNotify(1, true);
    EXPECT_EQ(actions, before + 1) << "at once";
    editor->applyAll(false);
    EXPECT_EQ(actions, before + 1) << "Apply does nothing further";
}

// "Defaults" on a page entry resets its item only when the item has defaults to give.
TEST_F(PreferenceEditor, DefaultsResetAPageItemOnlyWhenItHasDefaults)
{
    // Counts the resets instead of passing them on to GPreference, and answers hasDefaults() with
    // the constructor's argument.
    struct PageItem : GPreference {
        PageItem(const char16* title, bool defaults)
            : GPreference(title)
            , defaults(defaults)
        {
        }
        void resetToDefault() override { ++resets; }
        bool hasDefaults() const override { return defaults; }
        bool defaults;
        int32 resets = 0;
    };
    const char16* pages[] = { u"Pages", nullptr };
    auto* withDefaults = new PageItem(u"Cursor", true);
    auto* without = new PageItem(u"About", false);
    ASSERT_TRUE(manager->addPreference(withDefaults, pages, nullptr, true));
    ASSERT_TRUE(manager->addPreference(without, pages, nullptr, true));
    OPtr<GPreferenceEditor> editor = adoptRef(new GPreferenceEditor(*manager, -1));
    // Within this test the name hides the fixture's temporary folder.
    GTreeEntry* folder = folderOf(pages);
    ASSERT_NE(folder, nullptr);
    // Each item is selected itself, not its folder. The same two calls must reset Cursor once and
    // leave About at 0 resets.
    for (GTreeEntry* entry = folder->getFirstChild(); entry; entry = entry->nextSibling()) {
        editor->selectEntry(entry);
        editor->resetToDefaults();
    }
    EXPECT_EQ(withDefaults->resets, 1);
    EXPECT_EQ(without->resets, 0);
}

TEST_F(PreferenceEditor, OkSavesTheItemsAndWritesADefaultsFileThatReadsAsXml)
{
    const std::filesystem::path file = std::filesystem::path(folder.path()) / "Defaults.xml";
    // As after the start: the pool was read, so it is written back.
    FDefaultPool::global().applyLoaded();
    const bool wasScripted = ModalAnswerPolicy::setScripted(true);
    bool pressed = false;
    // Windows other than the editor are passed over. The script holds references to locals of this
    // test, so it has to be removed before the test returns.
    ModalAnswerPolicy::setWindowScript([&](UWindow& window) {
        if (!window.isTypeOf("GPreferenceEditor", true))
            return false;
        rate->getEditCopy()->setValue(42);
        UControl* ok = findControlByTag(&window, GPreferenceEditor::kOk);
        if (ok) {
            pressed = true;
            ok->getValueObject()->setValue(1);
            ok->getValueObject()->notifyTarget();
        }
        return false;
    });
    manager->showEditor(u"Audio");
    ModalAnswerPolicy::setWindowScript({});
    ModalAnswerPolicy::setScripted(wasScripted);
    // Checked after the policy is put back, because a failed ASSERT leaves the test at once and
    // would skip the restoring.
    ASSERT_TRUE(pressed);
    EXPECT_EQ(rate->getValue()->getValue(), 42);
    ASSERT_TRUE(std::filesystem::exists(file));
    // Needs xmllint on the machine: a command that cannot be started also gives a result other
    // than 0. The quotes keep a path with spaces together.
    const std::string command = "xmllint --noout '" + file.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

} // namespace
