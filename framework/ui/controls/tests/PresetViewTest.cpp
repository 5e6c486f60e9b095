/*
 * Drives the preset panel, the organize dialog and the option menu through their buttons and mouse
 * clicks, then checks what the views show against what the list or its folder holds.
 * UPresetListValue joins the parts: a view acts on the value, the value changes its list, and a
 * folder list writes one XML file for each preset. Panels and dialogs are tested on
 * PresetViewFixture without being shown, while in-place renames need PresetMenuFixture, which
 * shows the view so that an edit can take and lose the focus. No user is needed, since names,
 * alerts, dialogs and popups are answered by scripts that have to be set before the press or click
 * that asks. A rename ends in two steps, first the loss of focus and then the dispatch of
 * messages, and its result can be checked only after both.
 */
#include "base/objects/files/FNPath.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/objects/tests/AttributeTestSupport.h"
#include "base/presets/FFilePresetList.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/lists/UStringList.h"
#include "ui/application/tests/RecordingPlatformMenu.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/controls/presets/UOrganizePresetsDialog.h"
#include "ui/controls/presets/UPresetOptionMenu.h"
#include "ui/controls/presets/UPresetView.h"
#include "ui/controls/tests/PresetTestSupport.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/graphics/tests/FontTestSupport.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/panes/UFrame.h"
#include "ui/views/window/ModalAnswerPolicy.h"

#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

// The preset views and dialogs: the panel's layout and buttons over a folder list, the
// organize dialog's working copy, and the option menu's in-place rename and preset menu.

namespace Quillmark::PresetTests {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::u16string>;

// The initializer does the work: it registers the font environment during static initialization,
// before any test runs. googletest takes ownership of the object, so nothing here may delete it.
const testing::Environment* const presetFonts = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

// PresetViewFixture puts these two into its scheme, so the expected frames below can be computed
// instead of depending on the scheme's defaults.
constexpr int32 kMargin = 4;
constexpr int32 kFieldHeight = 18;

// Lists the files at any depth as paths relative to root, such as "Levels/Level x.xml". The set
// sorts them, so a comparison does not depend on the order in which the file system returns them.
std::set<std::string> filesBelow(const fs::path& root)
{
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Folders are left out, so an empty result means that no file exists; the list's own
        // folder may still be there. The iterator throws if root itself is missing.
        if (entry.is_regular_file())
            files.insert(fs::relative(entry.path(), root).string());
    }
    return files;
}

// Presses the button of the tag below root: its value turns on and tells its target.
void pressButton(UView& root, int32 tag)
{
    // The fatal assertion leaves this helper only, not the calling test, which goes on after a
    // missing button. It also needs the helper to return void.
    UControl* button = findControlByTag(&root, tag);
    ASSERT_NE(button, nullptr) << tag;
    button->getValueObject()->applyValue(1);
}

struct PresetViewFixture : PresetFixture {
    PresetViewFixture()
    {
        // The metrics must be in place before the test body builds its views. The base fixture has
        // already made this same scheme the dialog scheme, so the dialogs take the margin too.
        application.scheme->setMetric(UScheme::kMargin, kMargin);
        application.scheme->setMetric(UScheme::kDataFieldHeight, kFieldHeight);
    }
    // Each call makes a separate list object over the same folder. A second call with the same
    // name therefore shows what the first list really wrote to disk, not what it holds in memory.
    OPtr<FFilePresetList> folderList(const char8* name)
    {
        String path((root / name).string().c_str());
        return adoptRef(new FFilePresetList(new FNPath(path.wideText(), FPath::kFolder)));
    }

    // Declared before root because members are initialized in this order and root copies its path.
    // The lists in a test body are locals and are gone before the folder is.
    TestSupport::TemporaryFolder temporary { "qm-preset-views" };
    fs::path root = temporary.path();
};

TEST_F(PresetViewFixture, APanelLaysOutItsMenuAndButtonsInARowOrAColumn)
{
    const int32 bh = ViewTests::SchemeApplication::kButtonHeight;
    OPtr<FPresetList> list = makeLevelList(u"Row", { { u"A", 1 } });
    OPtr<UPresetListValue> value = adoptRef(new UPresetListValue(nullptr, list, UPresetListValue::kCloneMode));
    OPtr<UPresetView> row = adoptRef(new UPresetView(UPoint(10, 20), false, value));
    // Position (10, 20) plus the panel's own size: right is 10 + 264 = 274, bottom is 20 + bh + 4
    // + 20.
    EXPECT_EQ(row->getFrame(), URect(10, 20, 10 + 264, 20 + bh + kMargin + 20));
    UFrame* frame = row->getFrameView();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getKind(), UFrame::kGroupFrame);
    EXPECT_EQ(textOf(frame->getName()), u"Presets");
    // The frame fills the panel and is placed in the panel's coordinates, so it starts at 0, 0 and
    // not at 10, 20.
    EXPECT_EQ(frame->getFrame(), URect(0, 0, 264, bh + kMargin + 20));
    // The row runs left to right with a gap of 4: the menu takes 4..92, Store 96..174 and Remove
    // 178..256, which leaves 8 to the frame's right edge at 264.
    EXPECT_EQ(row->getPresetMenu()->getFrame(), URect(4, 0, 92, bh));
    EXPECT_EQ(row->getPresetMenu()->getValueObject(), value.get());
    EXPECT_TRUE(row->getPresetMenu()->getStyle() & UTextDisplay::kLed);
    UControl* store = findControlByTag(frame, UPresetView::kStoreTag);
    UControl* remove = findControlByTag(frame, UPresetView::kRemoveTag);
    ASSERT_NE(store, nullptr);
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(store->getFrame(), URect(96, 0, 174, bh));
    EXPECT_EQ(remove->getFrame(), URect(178, 0, 256, bh)) << "Remove at 178..256 inside the frame";
    EXPECT_EQ(textOf(remove->getName()), u"Remove");

    OPtr<UPresetView> column = adoptRef(new UPresetView(UPoint(0, 0), true, value));
    // With the metrics above this is 4 + 2 * bh + 18 + 34 = 2 * bh + 56.
    const int32 height = kMargin + 2 * bh + kFieldHeight + 34;
    EXPECT_EQ(column->getFrame(), URect(0, 0, 100, height));
    UFrame* columnFrame = column->getFrameView();
    const int32 w = columnFrame->getWidth();
    const int32 h = columnFrame->getHeight();
    // The column is checked from the bottom up: Remove ends one margin above the frame's lower
    // edge, Store one margin above Remove, and the menu one margin above Store. The frame's own
    // width and height are used, so the check holds whatever inset the frame has in the panel.
    EXPECT_EQ(findControlByTag(columnFrame, UPresetView::kRemoveTag)->getFrame(), URect(kMargin, h - kMargin - bh, w - kMargin, h - kMargin));
    EXPECT_EQ(findControlByTag(columnFrame, UPresetView::kStoreTag)->getFrame(),
        URect(kMargin, h - 2 * kMargin - 2 * bh, w - kMargin, h - 2 * kMargin - bh));
    // Three margins and two buttons lie below the menu: with h = 100 and bh = 20, its bottom would
    // be 100 - 12 - 40 = 48 and its top 30.
    const int32 menuBottom = h - 3 * kMargin - 2 * bh;
    EXPECT_EQ(column->getPresetMenu()->getFrame(), URect(kMargin, menuBottom - kFieldHeight, w - kMargin, menuBottom));

    OPtr<UPresetView> copy = adoptRef(static_cast<UPresetView*>(row->clone()));
    // The original goes before the copy is looked at, so the copy cannot pass by leaning on the
    // original's menu. The value is not copied: both panels work on the same one.
    row = nullptr;
    ASSERT_NE(copy->getPresetMenu(), nullptr) << "a clone builds its own panel";
    EXPECT_EQ(copy->getPresetMenu()->getValueObject(), value.get());
}

TEST_F(PresetViewFixture, APanelOverAFolderListSavesLoadsAndRemovesPresetsInsideTheListsFolder)
{
    OPtr<FFilePresetList> list = folderList("Levels");
    OPtr<Quillmark::Test::TestShape> live = adoptRef(new Quillmark::Test::TestShape(3, 4, "saved"));
    OPtr<UPresetListValue> value = adoptRef(new UPresetListValue(live, list, UPresetListValue::kCloneMode));
    ScriptedNames names;
    // One name is used up by each Store press, in this order, so the first press tries the path
    // that leads out of the folder and the second one the plain name.
    names.names = { u"../x", u"Level x" };
    value->setNameCallback(&names);
    OPtr<UPresetView> view = adoptRef(new UPresetView(UPoint(0, 0), false, value));

    pressButton(*view, UPresetView::kStoreTag);
    EXPECT_TRUE(filesBelow(root).empty()) << "a name that would leave the folder is refused";
    pressButton(*view, UPresetView::kStoreTag);
    EXPECT_EQ(filesBelow(root), (std::set<std::string> { "Levels/Level x.xml" }));
    // Storing also selects the new preset; as the first press stored nothing, it has index 0.
    EXPECT_EQ(value->getValue(), 0);
    EXPECT_EQ(valueText(*value), u"Level x");

    // A fresh list reads the folder again, which proves that the file can be loaded and not just
    // that it exists.
    OPtr<FFilePresetList> loaded = folderList("Levels");
    ASSERT_EQ(loaded->getPresetCount(), 1);
    OPtr<CmObject> state = adoptRef(loaded->getPresetObject(0));
    ASSERT_TRUE(state && state->isA("TestShape"));
    EXPECT_EQ(std::string(static_cast<Quillmark::Test::TestShape*>(state.get())->label.narrowText()), "saved");

    live->label = "changed";
    // The value already stands at 0, so it goes to -1 first to make the return to 0 a change that
    // applies the preset.
    value->setValue(-1);
    value->setValue(0);
    // The target is asked for again because applying puts the object read from the preset in place
    // of the old one; live still carries the label "changed".
    auto* applied = static_cast<Quillmark::Test::TestShape*>(value->getTarget());
    EXPECT_EQ(std::string(applied->label.narrowText()), "saved") << "the preset read back replaces the target";

    pressButton(*view, UPresetView::kRemoveTag);
    EXPECT_EQ(value->getValue(), -1);
    EXPECT_TRUE(filesBelow(root).empty());
}

TEST_F(PresetViewFixture, TheOrganizeDialogChangesTheListOnlyOnOk)
{
    const int32 bw = ViewTests::SchemeApplication::kButtonWidth;
    // Four presets at the top level with the second one read-only, and a fifth in a sub-list,
    // which must neither show up as a row nor get lost on OK.
    OPtr<FPresetList> list = makeLevelList(u"Org", { { u"A", 1 }, { u"Fixed", 2 }, { u"C", 3 }, { u"D", 4 } }, { u"Fixed" });
    list->newSubList(u"Sub")->addPreset(new LevelObject(5), u"Inner", true, -1);

    OPtr<UOrganizePresetsDialog> dialog = adoptRef(new UOrganizePresetsDialog(list, nullptr));
    EXPECT_EQ(textOf(dialog->getName()), u"Organize Presets");
    EXPECT_TRUE(dialog->getStyle() & UWindow::kRememberPosition);
    UStringList* rows = dialog->getListBox();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->getCount(), 4) << "the sub-list's presets are not shown";
    EXPECT_EQ(rows->getAttach(), uint32(UView::kAttachMask));
    UControl* remove = findControlByTag(dialog, UOrganizePresetsDialog::kDeleteTag);
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->getFrame().right - remove->getFrame().left, bw);
    EXPECT_EQ(findControlByTag(dialog, UOrganizePresetsDialog::kRenameTag)->getFrame().right, remove->getFrame().left - kMargin);
    EXPECT_EQ(rows->getFrame().left, kMargin);
    EXPECT_NE(findControlByTag(dialog, UOrganizePresetsDialog::kOkTag), nullptr);

    pressButton(*dialog, UOrganizePresetsDialog::kRenameTag);
    EXPECT_TRUE(modalAnswers().empty()) << "no row selected: nothing asked";
    // Selections add up, so this picks A, Fixed and D. Delete drops rows 0 and 3 but skips the
    // read-only row 1, which leaves Fixed and C.
    for (int32 row : { 0, 1, 3 })
        rows->select(row);
    pressButton(*dialog, UOrganizePresetsDialog::kDeleteTag);
    EXPECT_EQ(rows->getCount(), 2);
    EXPECT_EQ(textOf(rows->getStringAt(0)), u"Fixed") << "the read-only preset keeps its row";
    EXPECT_EQ(textOf(rows->getStringAt(1)), u"C");
    // The deletion reaches the working copy at once, while the list itself waits for OK.
    EXPECT_EQ(presetNames(*dialog->getWorkingCopy()), (Names { u"Fixed", u"C" }));
    rows->deselectAll();
    // After the deletion C has moved from row 2 to row 1. The old selection is cleared first so
    // that the rename has a single row to work on.
    rows->select(1);
    pressButton(*dialog, UOrganizePresetsDialog::kRenameTag);
    // A single entry also shows that the earlier Rename press without a selection opened no
    // dialog. Confirmed with no text typed, the dialog leaves the name C as it was.
    EXPECT_EQ(modalAnswers(), (std::vector<std::string> { "Modal window \"Type In Preset Name\" answered with its default button" }));
    EXPECT_EQ(textOf(rows->getStringAt(1)), u"C");
    pressButton(*dialog, UOrganizePresetsDialog::kCancelTag);
    EXPECT_EQ(presetNames(*list), (Names { u"A", u"Fixed", u"C", u"D" })) << "Cancel keeps the list";

    OPtr<UOrganizePresetsDialog> again = adoptRef(new UOrganizePresetsDialog(list, u"Tidy"));
    EXPECT_EQ(textOf(again->getName()), u"Tidy");
    // This dialog starts from the untouched list, so rows 0 and 3 are A and D again. OK then
    // writes the result back to the same list object and leaves its sub-list alone.
    again->getListBox()->select(0);
    again->getListBox()->select(3);
    pressButton(*again, UOrganizePresetsDialog::kDeleteTag);
    pressButton(*again, UOrganizePresetsDialog::kOkTag);
    EXPECT_EQ(presetNames(*list), (Names { u"Fixed", u"C" }));
    EXPECT_EQ(list->countSubLists(), 1) << "sub-lists stay";
}

TEST_F(PresetViewFixture, CancellingTheOrganizeDialogLeavesAFolderListsFiles)
{
    OPtr<FFilePresetList> list = folderList("Files");
    // One shape serves both presets; what counts here is which files exist, not their contents.
    OPtr<Quillmark::Test::TestShape> shape = adoptRef(new Quillmark::Test::TestShape(1, 1, "one"));
    ASSERT_GE(list->addPreset(shape, u"one", true, -1), 0);
    ASSERT_GE(list->addPreset(shape, u"two", true, -1), 0);

    OPtr<UOrganizePresetsDialog> cancelled = adoptRef(new UOrganizePresetsDialog(list, nullptr));
    cancelled->getListBox()->select(0);
    pressButton(*cancelled, UOrganizePresetsDialog::kDeleteTag);
    pressButton(*cancelled, UOrganizePresetsDialog::kCancelTag);
    // Both files are still there after Cancel, so deleting a row in the working copy must not
    // touch the folder.
    EXPECT_EQ(filesBelow(root), (std::set<std::string> { "Files/one.xml", "Files/two.xml" }));

    OPtr<UOrganizePresetsDialog> confirmed = adoptRef(new UOrganizePresetsDialog(list, nullptr));
    confirmed->getListBox()->select(0);
    pressButton(*confirmed, UOrganizePresetsDialog::kDeleteTag);
    pressButton(*confirmed, UOrganizePresetsDialog::kOkTag);
    // Row 0 is "one", and its file goes when OK applies the copy to the list.
    EXPECT_EQ(filesBelow(root), (std::set<std::string> { "Files/two.xml" }));
    EXPECT_EQ(presetNames(*list), (Names { u"two" }));
}

// The name dialog gets the typed text and is confirmed.
UView* findTextEdit(UView& root)
{
    // Searches depth first and gives the first match in that order, or null if there is none. The
    // walk cannot be stopped from within, so once found is set the remaining subviews are passed
    // over.
    UView* found = nullptr;
    root.forEachSubview([&](UView* view) {
        if (!found)
            found = view->isTypeOf("UTextEdit", true) ? view : findTextEdit(*view);
    });
    return found;
}

TEST_F(PresetViewFixture, ARenameInTheOrganizeDialogShowsOnlyANameThePresetTook)
{
    OPtr<FPresetList> list = makeLevelList(u"Org", { { u"A", 1 }, { u"Fixed", 2 } }, { u"Fixed" });
    OPtr<UOrganizePresetsDialog> dialog = adoptRef(new UOrganizePresetsDialog(list, nullptr));
    UStringList* rows = dialog->getListBox();
    // The script is shared by all modal windows, so the earlier one is kept and put back below. Up
    // to that point only non-fatal expectations are used in this body, so no early return can skip
    // the restore.
    ModalAnswerPolicy::WindowScript previous = ModalAnswerPolicy::setWindowScript([](UWindow& window) {
        UView* edit = findTextEdit(window);
        EXPECT_NE(edit, nullptr);
        if (edit)
            static_cast<UTextEdit*>(edit)->setText(u"Typed");
        return false;
    });
    // The read-only row goes first. In the other order "Typed" would already be taken when it is
    // its turn, and the refusal could come from the duplicate name instead of the read-only mark.
    for (int32 row : { 1, 0 }) {
        rows->deselectAll();
        rows->select(row);
        pressButton(*dialog, UOrganizePresetsDialog::kRenameTag);
    }
    ModalAnswerPolicy::setWindowScript(std::move(previous));
    EXPECT_EQ(textOf(rows->getStringAt(0)), u"Typed");
    EXPECT_EQ(textOf(rows->getStringAt(1)), u"Fixed") << "a read-only preset keeps its row's name";
    EXPECT_EQ(presetNames(*dialog->getWorkingCopy()), (Names { u"Typed", u"Fixed" }));
}

// Lists that outlive the window of the fixture, and so the values its menus hold.
struct KeptPresetLists {
    FPresetList* keep(OPtr<FPresetList> list)
    {
        lists.push_back(list);
        return list.get();
    }
    // PresetMenuFixture names this struct as its first base. Bases are destroyed in reverse order,
    // so the lists go after ControlFixture and its window; swapping the two bases would turn that
    // round.
    std::vector<OPtr<FPresetList>> lists;
};

// A shown option menu on the controller's desktop, answering as PresetAnswers does.
struct PresetMenuFixture : KeptPresetLists, ControlTests::ControlFixture {
    UPresetOptionMenu* make(UPresetListValue* value)
    {
        return show(adoptRef(new UPresetOptionMenu(URect(10, 10, 110, 30), 0, value, u"")));
    }
    bool click(UPresetOptionMenu& menu, bool alt)
    {
        // The modifier state stays on the controller after the click, so each click sets it, also
        // to none.
        controller.setModifierState(alt ? UKeyCode::kAlt : 0);
        // Counted from the menu's own corner, this point lies inside its 100 by 20 area.
        UPoint inside(5, 5);
        return menu.onMouseDown(inside);
    }
    // Popups record the titles of the menu's entries and choose none.
    void recordPopups()
    {
        recording.script().popupAnswer = [this](UMenu& menu) -> UMenuItem* {
            // The counter adds up over a test, while shown keeps the titles of the latest popup
            // only.
            ++popups;
            shown.clear();
            for (int32 index = 0; index < menu.countItems(); ++index)
                shown.push_back(textOf(menu.getItem(index)->getTitle()));
            // With answerLast set, the last entry is chosen; the menu must then have at least one.
            // Null stands for no choice.
            return answerLast ? menu.getItem(menu.countItems() - 1) : nullptr;
        };
    }

    // Members are built after the bases, so application.scheme exists here. They are also
    // destroyed before them, so the alert and dialog handlers are put back while the window still
    // stands.
    PresetAnswers answers { application.scheme };
    MenuTest::Recording recording;
    Names shown;
    int32 popups = 0;
    bool answerLast = false;
};

TEST_F(PresetMenuFixture, AltClickRenamesAWritablePresetInPlace)
{
    FPresetList* list = keep(makeLevelList(u"Menu", { { u"A", 1 }, { u"Fixed", 2 }, { u"C", 3 } }, { u"Fixed" }));
    OPtr<UPresetListValue> value = adoptRef(new UPresetListValue(nullptr, list, UPresetListValue::kCloneMode));
    UPresetOptionMenu* menu = make(value);
    recordPopups();

    value->setValue(1);
    EXPECT_TRUE(click(*menu, true));
    EXPECT_EQ(menu->getRenameEdit(), nullptr) << "a read-only preset opens no editor";
    EXPECT_EQ(popups, 1) << "the plain option menu pops up";

    value->setValue(0);
    ASSERT_TRUE(click(*menu, true));
    UTextEdit* edit = menu->getRenameEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->getParent(), menu);
    EXPECT_TRUE(edit->isEditing()) << "the edit has the focus";
    String text;
    edit->getText(text);
    EXPECT_EQ(textOf(text), u"A");
    edit->setText(u"C");
    // Losing the focus ends the edit and hands over its text, here "C", which the third preset
    // already has.
    UDesktop::instance()->getFocus().clearFocus();
    EXPECT_EQ(menu->getRenameEdit(), edit) << "removed later, not inside its own notification";
    // The edit is taken out by a message sent from its own notification. Until the messages are
    // dispatched it is still a subview of the menu, so the checks for its removal have to come
    // after this line.
    FMessenger::instance()->dispatchMessages();
    EXPECT_EQ(menu->getRenameEdit(), nullptr);
    EXPECT_EQ(menu->getSubviewCount(), 0);
    ASSERT_EQ(recordedAlerts().size(), 1u) << "an existing name is refused";
    EXPECT_EQ(presetNames(*list), (Names { u"A", u"Fixed", u"C" }));

    // The refused rename must leave the menu able to open a new editor, which this second click
    // shows.
    ASSERT_TRUE(click(*menu, true));
    menu->getRenameEdit()->setText(u"Renamed");
    UDesktop::instance()->getFocus().clearFocus();
    FMessenger::instance()->dispatchMessages();
    EXPECT_EQ(presetNames(*list), (Names { u"Renamed", u"Fixed", u"C" }));
    EXPECT_EQ(valueText(*value), u"Renamed");
}

TEST_F(PresetMenuFixture, AListWithSubListsPopsUpThePresetMenu)
{
    FPresetList* list = keep(makeLevelList(u"Deep", { { u"A", 1 }, { u"B", 2 } }));
    list->newSubList(u"S")->addPreset(new LevelObject(3), u"C", true, -1);
    OPtr<UPresetListValue> value = adoptRef(new UPresetListValue(nullptr, list, UPresetListValue::kCloneMode));
    UPresetOptionMenu* menu = make(value);
    recordPopups();
    answerLast = true;
    // No preset has been selected yet, so there is nothing to rename and the click goes on to the
    // popup.
    EXPECT_TRUE(click(*menu, true)) << "Alt without a current preset opens no editor";
    EXPECT_EQ(menu->getRenameEdit(), nullptr);
    // The sub-list comes before the presets although it was added last. The last entry is
    // therefore B, whose index among the presets is 1.
    EXPECT_EQ(shown, (Names { u"S", u"A", u"B" }));
    EXPECT_EQ(value->getValue(), 1) << "the choice reaches the value";
}

TEST_F(PresetMenuFixture, APanelRenamesAFolderListsPresetInPlaceWithinTheFolder)
{
    TestSupport::TemporaryFolder temporary { "qm-preset-rename" };
    fs::path root = temporary.path();
    String path((root / "Named").string().c_str());
    // The fixture keeps the list under its base type, and the cast back is valid because the
    // object was made as a folder list just here.
    auto* list = static_cast<FFilePresetList*>(keep(adoptRef(new FFilePresetList(new FNPath(path.wideText(), FPath::kFolder)))));
    OPtr<Quillmark::Test::TestShape> live = adoptRef(new Quillmark::Test::TestShape(1, 2, "kept"));
    OPtr<UPresetListValue> value = adoptRef(new UPresetListValue(live, list, UPresetListValue::kCloneMode));
    ScriptedNames names;
    names.names = { u"first" };
    value->setNameCallback(&names);
    UPresetView* view = show(adoptRef(new UPresetView(UPoint(0, 0), false, value)));
    pressButton(*view, UPresetView::kStoreTag);
    ASSERT_EQ(filesBelow(root), (std::set<std::string> { "Named/first.xml" }));

    UPresetOptionMenu* menu = view->getPresetMenu();
    ASSERT_TRUE(click(*menu, true));
    ASSERT_NE(menu->getRenameEdit(), nullptr);
    menu->getRenameEdit()->setText(u"../second");
    UDesktop::instance()->getFocus().clearFocus();
    FMessenger::instance()->dispatchMessages();
    // The refusal leaves the file and the preset in place, so the menu can open an editor again
    // for the next try.
    EXPECT_EQ(filesBelow(root), (std::set<std::string> { "Named/first.xml" })) << "a name that would leave the folder is refused";

    ASSERT_TRUE(click(*menu, true));
    ASSERT_NE(menu->getRenameEdit(), nullptr);
    menu->getRenameEdit()->setText(u"second");
    UDesktop::instance()->getFocus().clearFocus();
    FMessenger::instance()->dispatchMessages();
    // The set holds a single name, so the rename has to move the preset's file, not write a second
    // one beside it.
    EXPECT_EQ(filesBelow(root), (std::set<std::string> { "Named/second.xml" }));
    EXPECT_EQ(valueText(*value), u"second");

    // Read again from disk, the preset must carry its new name, not just sit in a file of that
    // name.
    OPtr<FFilePresetList> loaded = adoptRef(new FFilePresetList(new FNPath(path.wideText(), FPath::kFolder)));
    ASSERT_EQ(loaded->getPresetCount(), 1);
    EXPECT_EQ(textOf(String(loaded->getPresetName(0))), u"second");
}

} // namespace
} // namespace Quillmark::PresetTests
