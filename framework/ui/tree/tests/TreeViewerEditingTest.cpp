/*
 * Checks the editing side of the tree viewer: commands, deletion, the clipboard, title editors,
 * context clicks and drops. A command travels as a message to a viewer in a shown window. The
 * viewer asks the informer, which logs the edits and answers as the test has set it. Changes that
 * can be undone go to the action processor installed as the default. The checks read the tree, the
 * selection and the log, then often undo the change and compare again. The default processor and
 * the clipboard outlive a single test, so the fixture resets both.
 */
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/actions/GActionProcessor.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/tree/tests/TreeViewerTestSupport.h"
#include "ui/views/dragdrop/UDragPack.h"
#include "ui/views/dragdrop/ole/QlmkClipboard.h"
#include "ui/views/input/UKeyCode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark {
namespace {

using TreeTests::RowViewer;

// A data object with a title.
class Item : public CmObject {
    // Gives the class its runtime type name. The informer below recognises items with
    // isTypeOf("Item", true), so that test depends on this line.
    QM_CLASS(Item, CmObject)
public:
    explicit Item(const char16* title)
        : title(title)
    {
    }
    [[nodiscard]] CmObject* clone() const override { return new Item(*this); }
    String title;
};

// Takes items (never as targets) into entries; records the edits it is asked about and
// answers as set.
class EditingInformer : public GTreeInformer {
public:
    // Copying and pasting have to be allowed explicitly through flags. The command table replaces
    // these flags case by case, while the other tests start from this set.
    explicit EditingInformer(GTree* tree)
        : GTreeInformer(tree, kCanCopy | kCanPaste | kMixedParents)
    {
    }
    // The cast is unchecked, so the objects whose title is asked for must be Items.
    const char16* getTitle(CmObject* object) override { return static_cast<Item*>(object)->title.wideText(); }
    // A null object is accepted and turns the call into a question about the target alone. The
    // target is read first and must not be null. An entry offered as an object is refused because
    // it is no Item, which is why pasting item one together with beta adds a single entry.
    bool canInsert(CmObject* object, CmObject* target) override
    {
        return !target->isTypeOf("Item", true) && (!object || object->isTypeOf("Item", true));
    }
    // Records the request and returns the preset answer, but does not write the title into the
    // item. A title that stays the same is therefore no sign that the viewer failed to ask; the
    // log is.
    bool setTitle(GTreeEntry*, const char16* text) override
    {
        calls.push_back(std::string("setTitle ") + String(text).narrowText());
        return acceptsTitles;
    }
    bool endEdit(GTreeEntry*, int32, CmObject*, const URect&) override
    {
        calls.push_back("endEdit");
        return true;
    }
    // The mode goes into the log as a number, and the false answer means the informer supplies no
    // editor of its own.
    bool beginEdit(GTreeEntry*, const URect&, int32, GViewer*, int32 mode) override
    {
        calls.push_back("beginEdit " + std::to_string(mode));
        return false;
    }
    // Three outcomes can be set. With 0 the viewer carries out the delete itself, with 1 the
    // entries are removed here directly from the tree, and with another value nothing is removed
    // although the informer has taken charge. The count is logged before the removal, while the
    // container is still as it was passed.
    int32 removeEntries(CmContainer& entries) override
    {
        calls.push_back("removeEntries " + std::to_string(entries.count()));
        if (removeAnswer == 1)
            getTree()->removeEntries(entries);
        return removeAnswer;
    }
    // With 0 the viewer handles the drop itself; another value is passed on as the result of
    // onDrop.
    int32 dropObjects(CmContainer&, GTreeEntry*, UDragPack*) override { return dropAnswer; }

    std::vector<std::string> calls;
    bool acceptsTitles = true;
    int32 removeAnswer = 0;
    int32 dropAnswer = 0;
};

// The tree viewer's stand-in: its title editor reaches past the title as a tree viewer's does.
class TitleViewer : public RowViewer {
public:
    using RowViewer::RowViewer;
    [[nodiscard]] CmObject* clone() const override { return new TitleViewer(*this); }
    // Answers to one additional type name, whether or not base classes are asked for; other names
    // go on to RowViewer.
    bool isTypeOf(const char8* name, bool askBaseClass) const override
    {
        return isClassName(name, "GTreeViewer") || RowViewer::isTypeOf(name, askBaseClass);
    }
};

// A shown window with a multi-select viewer over root > alpha(a1, a2), beta, gamma, where
// a1 and a2 carry items, every entry is editable (as new entries are) and only root and
// alpha take children; the edits go to the default action processor.
struct TreeEditing : ControlTests::ControlFixture {
    // The order matters in places: the tree is complete before it is expanded, and the processor
    // becomes the default before a viewer exists that could send it an action. Clearing both flags
    // on the four leaves makes root and alpha the only possible places for a paste or a drop.
    TreeEditing()
    {
        root = tree->getRoot();
        a = tree->addChild(root, u"alpha", -1);
        a1 = tree->addChild(a, item1, nullptr, -1);
        a2 = tree->addChild(a, item2, nullptr, -1);
        b = tree->addChild(root, u"beta", -1);
        g = tree->addChild(root, u"gamma", -1);
        tree->expandAll(true);
        for (GTreeEntry* entry : { a1, a2, b, g })
            entry->setFlag(GTreeEntry::kEntryMayHaveChildren | GTreeEntry::kEntryAcceptsChildren, false);
        GActionProcessorBase::setDefault(processor);
        viewer = show(adoptRef(new TitleViewer(informer, GTreeViewerBase::kShowLeaves | GTreeViewerBase::kMultiSelect)));
    }
    // This body runs while the fixture's members still exist. An open editor is closed first, as
    // ending it calls the informer. The default processor is then taken back, since the pointer
    // would otherwise outlive the processor held by this fixture, and the clipboard is emptied so
    // that no item reaches the next test.
    ~TreeEditing() override
    {
        viewer->setEditControl(nullptr);
        GActionProcessorBase::setDefault(nullptr);
        QlmkClipboard::clearClipboard();
    }

    // The same message path serves asking and doing; only the message name differs. The action is
    // held here until handleMessage has returned. The raw number is passed back, because the tests
    // distinguish -1, 0, 1 and 2.
    int32 command(const char8* category, const char8* name, bool perform)
    {
        OPtr<GAction> action = adoptRef(new GAction(category, name));
        FMessage message(perform ? "Interpret" : "CanInterpret");
        message.setObject("Action", action.get(), false);
        return viewer->handleMessage(message);
    }
    // Replaces the selection and makes the first entry of the list the current one, so the order
    // of the argument matters. An empty list clears both.
    void select(std::vector<GTreeEntry*> entries)
    {
        viewer->getSelection()->removeAll();
        for (GTreeEntry* entry : entries)
            viewer->getSelection()->add(entry);
        viewer->setCurrent(entries.empty() ? nullptr : entries.front());
    }
    std::vector<GTreeEntry*> selection()
    {
        std::vector<GTreeEntry*> entries;
        for (auto items = viewer->getSelection()->newEntryIterator(); !items->done(); items->next())
            entries.push_back(static_cast<GTreeEntry*>(items->current()));
        return entries;
    }
    // Lists direct children in sibling order, without going deeper. Comparing with this list
    // checks the position of an inserted entry as well as its presence.
    std::vector<GTreeEntry*> children(GTreeEntry* parent)
    {
        std::vector<GTreeEntry*> entries;
        for (GTreeEntry* child = parent->getFirstChild(); child; child = child->nextSibling())
            entries.push_back(child);
        return entries;
    }
    // Returns null both when nothing is being edited and when the open control is not a text
    // field, so the cast is made on a matching type only.
    UTextEdit* editor()
    {
        UView* control = viewer->getEditControl();
        return control && control->isTypeOf("UTextEdit", true) ? static_cast<UTextEdit*>(control) : nullptr;
    }
    // The title editor's value takes text, as a closing editor writes it.
    void type(const char16* text) { editor()->getValueObject()->setText(text); }
    // Here the root is shown and takes row 0, so alpha is row 1, beta 4 and gamma 5. Row 6 gives y
    // = 105, just below the last row, which ends at 102, and serves as the empty area.
    static UPoint rowPoint(int32 row) { return UPoint(10, 6 + 16 * row + 3); }

    OPtr<GTree> tree = adoptRef(new GTree(u"root"));
    OPtr<EditingInformer> informer = adoptRef(new EditingInformer(tree));
    OPtr<GActionProcessor> processor = adoptRef(new GActionProcessor);
    OPtr<Item> item1 = adoptRef(new Item(u"item one"));
    OPtr<Item> item2 = adoptRef(new Item(u"item two"));
    GTreeEntry* root = nullptr;
    GTreeEntry* a = nullptr;
    GTreeEntry* a1 = nullptr;
    GTreeEntry* a2 = nullptr;
    GTreeEntry* b = nullptr;
    GTreeEntry* g = nullptr;
    TitleViewer* viewer = nullptr;
};

TEST_F(TreeEditing, TheCommandTableAnswersAsTheFlagsAndTheSelectionSay)
{
    struct Case {
        const char* what;
        const char8* category;
        const char8* name;
        int32 informerFlags;
        uint32 options;
        // True selects beta and gamma with beta as the current entry; false leaves both selection
        // and current entry empty.
        bool selected;
        // In this table 1 means available and 0 not available. A -1 appears for delete, copy and
        // paste when the informer's flags forbid them, and for a paste without a selection. Open
        // and Rename answer 0 when they are forbidden.
        int32 answer;
    };
    constexpr int32 kUsual = GTreeInformer::kCanCopy | GTreeInformer::kCanPaste;
    constexpr uint32 kMulti = GTreeViewerBase::kShowLeaves | GTreeViewerBase::kMultiSelect;
    const Case cases[] = {
        { "delete refused", "Edit", "Delete", kUsual | GTreeInformer::kNoDelete, kMulti, true, -1 },
        { "delete", "Edit", "Delete", kUsual, kMulti, true, 1 },
        { "delete nothing", "Edit", "Delete", kUsual, kMulti, false, 0 },
        { "select all, single", "Edit", "Select All", kUsual, GTreeViewerBase::kShowLeaves, true, 0 },
        { "select all", "Edit", "Select All", kUsual, kMulti, false, 1 },
        { "invert, single", "Edit", "Invert Selection", kUsual, GTreeViewerBase::kShowLeaves, true, 0 },
        { "select none, empty", "Edit", "Select None", kUsual, kMulti, false, 0 },
        { "select none", "Edit", "Select None", kUsual, kMulti, true, 1 },
        { "select none, kept", "Edit", "Select None", kUsual, kMulti | GTreeViewerBase::kKeepsSelectionBelowRows, true, 0 },
        { "copy not allowed", "Edit", "Copy", GTreeInformer::kCanPaste, kMulti, true, -1 },
        { "copy nothing", "Edit", "Copy", kUsual, kMulti, false, 0 },
        { "copy", "Edit", "Copy", kUsual, kMulti, true, 1 },
        { "paste not allowed", "Edit", "Paste", GTreeInformer::kCanCopy, kMulti, true, -1 },
        { "paste without a selection", "Edit", "Paste", kUsual, kMulti, false, -1 },
        { "open not allowed", "Edit", "Open", kUsual | GTreeInformer::kNoEditing, kMulti, true, 0 },
        { "open", "Edit", "Open", kUsual, kMulti, true, 1 },
        { "rename not allowed", "Edit", "Rename", kUsual | GTreeInformer::kEditsTitles, kMulti, true, 0 },
        { "rename", "Edit", "Rename", kUsual, kMulti, true, 1 },
        { "toggle, single", "Navigate", "Toggle Selection", kUsual, GTreeViewerBase::kShowLeaves, true, 0 },
        { "toggle", "Navigate", "Toggle Selection", kUsual, kMulti, true, 1 },
        { "another name", "Edit", "Frobnicate", kUsual, kMulti, true, 0 },
        { "another category", "View", "Zoom", kUsual, kMulti, true, 0 },
    };
    for (const Case& c : cases) {
        // Flags, options and selection are all set again for each case, so the cases do not depend
        // on their order.
        informer->setFlags(c.informerFlags);
        viewer->setTreeOptions(c.options);
        select(c.selected ? std::vector<GTreeEntry*> { b, g } : std::vector<GTreeEntry*> {});
        EXPECT_EQ(command(c.category, c.name, false), c.answer) << c.what;
        EXPECT_EQ(viewer->getEditControl(), nullptr) << c.what << ": asking opens no editor";
        EXPECT_EQ(selection().size(), c.selected ? 2U : 0U) << c.what << ": asking keeps the selection";
    }
    EXPECT_EQ(tree->getRoot()->getFirstChild(), a) << "nothing was deleted by asking";
}

TEST_F(TreeEditing, SelectionCommandsActAndAnswerTwo)
{
    // Toggling acts on the current entry, which stays beta after it has been deselected; that is
    // why the second toggle can select it again.
    select({ b });
    EXPECT_EQ(command("Navigate", "Toggle Selection", true), 2);
    EXPECT_EQ(selection(), (std::vector<GTreeEntry*> {}));
    EXPECT_EQ(command("Navigate", "Toggle Selection", true), 2);
    EXPECT_EQ(selection(), (std::vector<GTreeEntry*> { b }));

    // The root is shown and counts as a row, so of six rows five are selected once beta is
    // inverted. Select None answers 1 where the toggle and the inversion answer 2.
    EXPECT_EQ(command("Edit", "Invert Selection", true), 2);
    EXPECT_EQ(selection().size(), 5U);
    EXPECT_FALSE(viewer->getSelection()->contains(b));
    EXPECT_EQ(command("Edit", "Select None", true), 1);
    EXPECT_EQ(selection(), (std::vector<GTreeEntry*> {}));

    // The informer declined to provide an editor, yet the viewer still notes alpha as the edited
    // entry and the kind as a cell editor.
    select({ a });
    EXPECT_EQ(command("Edit", "Open", true), 1);
    EXPECT_EQ(informer->calls, (std::vector<std::string> { "beginEdit 4" }));
    EXPECT_EQ(viewer->getEditedEntry(), a);
    EXPECT_EQ(viewer->getEditKind(), GTreeViewerBase::kCellEditor);
}

// The root is taken out of the selection before anything is deleted. With the root alone there is
// nothing left, so the command counts as handled, but neither the informer nor the history hears
// of it.
TEST_F(TreeEditing, DeleteNeverRemovesTheRootSelectsTheLastRemainingRowAndUndoes)
{
    select({ root });
    EXPECT_EQ(command("Edit", "Delete", true), 1);
    EXPECT_EQ(children(root), (std::vector<GTreeEntry*> { a, b, g }));
    EXPECT_EQ(processor->getUndoAction(), nullptr) << "with only the root selected nothing happens";
    EXPECT_EQ(informer->calls, (std::vector<std::string> {}));

    // The informer is asked once for both entries. Beta was row 4; afterwards the rows are root,
    // alpha, a1 and a2, so row 4 no longer exists and the choice falls back to row 3, a2.
    select({ g, b });
    EXPECT_EQ(command("Edit", "Delete", true), 1);
    EXPECT_EQ(children(root), (std::vector<GTreeEntry*> { a }));
    EXPECT_EQ(informer->calls, (std::vector<std::string> { "removeEntries 2" }));
    EXPECT_EQ(selection(), (std::vector<GTreeEntry*> { a2 })) << "the row of beta, now past the end";
    EXPECT_EQ(viewer->getCurrentEntry(), a2);

    // Undo puts back the same entry objects, which is why beta can still be asked for its parent.
    // The pending updates are delivered before the tree is compared.
    ASSERT_TRUE(processor->undo());
    deliver();
    EXPECT_EQ(children(root).size(), 3U);
    EXPECT_EQ(b->getParentEntry(), root);
    ASSERT_TRUE(processor->redo());
    deliver();
    EXPECT_EQ(children(root), (std::vector<GTreeEntry*> { a }));

    // Alpha is deleted and the root is spared. The first selected row was the root's row 0, which
    // still exists, so the root is selected afterwards.
    select({ a, root });
    EXPECT_EQ(command("Edit", "Delete", true), 1);
    EXPECT_EQ(children(root), (std::vector<GTreeEntry*> {}));
    EXPECT_EQ(selection(), (std::vector<GTreeEntry*> { root })) << "the root's row was the first";
}

TEST_F(TreeEditing, TheInformerCanTakeOverADelete)
{
    struct Case {
        int32 answer;
        std::vector<GTreeEntry*> left;
        std::vector<GTreeEntry*> selectedAfter;
    };
    // The case with answer 2 has to come first, as it leaves gamma in place and the case with
    // answer 1 then removes it. Gamma was row 5; after its removal the last row is 4, beta. In
    // neither case does the viewer add anything to the history.
    for (const Case& c : { Case { 2, { a, b, g }, { g } }, Case { 1, { a, b }, { b } } }) {
        informer->removeAnswer = c.answer;
        select({ g });
        EXPECT_EQ(command("Edit", "Delete", true), 1);
        EXPECT_EQ(children(root), c.left) << c.answer << ": the informer removes them itself";
        EXPECT_EQ(selection(), c.selectedAfter) << c.answer << ": 1 selects again, other answers end the delete";
        EXPECT_EQ(processor->getUndoAction(), nullptr);
    }

    // Under children the informer fetched the tree changes directly, out of the history.
    informer->removeAnswer = 0;
    // The flag is set on the parent, not on the entry being deleted. It changes how the viewer
    // removes a1, so the entry goes but there is nothing to undo.
    a->setFlag(GTreeEntry::kEntryFetched, true);
    select({ a1 });
    EXPECT_EQ(command("Edit", "Delete", true), 1);
    EXPECT_EQ(children(a), (std::vector<GTreeEntry*> { a2 }));
    EXPECT_EQ(processor->getUndoAction(), nullptr);
}

// The two selected entries cover both kinds of clipboard object: a1 stands for its item, while
// beta, which has no data, stands for itself. The paste then filters them through canInsert.
TEST_F(TreeEditing, CopyPutsTheSelectedObjectsOnTheClipboardAndPasteInsertsTheAcceptedOnes)
{
    select({ a1, b });
    EXPECT_EQ(command("Edit", "Copy", true), 1);
    IDataPackage* clipboard = QlmkClipboard::getClipboard()->getData();
    ASSERT_EQ(clipboard->countObjects(), 2);
    EXPECT_EQ(clipboard->getObject(0), item1.get()) << "an entry's data object";
    EXPECT_EQ(clipboard->getObject(1), b) << "an entry without one is its own item";

    select({ a });
    EXPECT_EQ(command("Edit", "Paste", false), 1);
    EXPECT_EQ(command("Edit", "Paste", true), 1);
    std::vector<GTreeEntry*> pasted = children(a);
    ASSERT_EQ(pasted.size(), 3U) << "the item only: the tree takes no entry";
    // The new entry refers to the very object that was copied, not to a duplicate of the item.
    EXPECT_EQ(pasted.back()->getDataObject(), item1.get());
    ASSERT_TRUE(processor->undo());
    EXPECT_EQ(children(a), (std::vector<GTreeEntry*> { a1, a2 }));

    // The clipboard still holds the item, so the refusal comes from the target alone: beta had its
    // kEntryAcceptsChildren flag cleared in the fixture.
    select({ b });
    EXPECT_EQ(command("Edit", "Paste", false), 0) << "beta takes no children";
    EXPECT_EQ(command("Edit", "Paste", true), 0);
}

// The viewer distinguishes who owns the title. An entry without data is renamed directly, while
// for an entry with a data object the informer is asked and may refuse. An unchanged text and an
// empty one are both dropped.
TEST_F(TreeEditing, RenamingCommitsTheTypedTitleOnlyWhenItChanged)
{
    b->setFlag(GTreeEntry::kEntryEditable, false);
    EXPECT_FALSE(viewer->renameEntry(b));
    b->setFlag(GTreeEntry::kEntryEditable, true);

    select({ b });
    EXPECT_EQ(command("Edit", "Rename", true), 1);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(viewer->getEditKind(), GTreeViewerBase::kTitleEditor);
    EXPECT_GE(editor()->getFrame().right - editor()->getFrame().left, GTreeViewerBase::kMinTitleEditorWidth);
    String shown;
    editor()->getText(shown);
    EXPECT_TRUE(shown == ConstString("beta"));

    for (const char16* unchanged : { u"beta", u"" }) {
        type(unchanged);
        EXPECT_STREQ(String(b->getName()).narrowText(), "beta");
        // Opens the editor anew for the next text. These extra rounds can leave entries in the
        // informer's log, so it is cleared before the real change is typed.
        viewer->renameEntry(b);
    }
    informer->calls.clear();
    type(u"delta");
    EXPECT_STREQ(String(b->getName()).narrowText(), "delta");
    EXPECT_EQ(informer->calls, (std::vector<std::string> {})) << "an entry without a data object renames itself";
    // Typing alone does not end the edit; endEdit is reached when the control is taken away.
    viewer->setEditControl(nullptr);
    EXPECT_EQ(informer->calls, (std::vector<std::string> { "endEdit" }));
    EXPECT_EQ(viewer->getEditControl(), nullptr);

    informer->calls.clear();
    informer->acceptsTitles = false;
    ASSERT_TRUE(viewer->renameEntry(a1));
    type(u"other");
    EXPECT_EQ(informer->calls, (std::vector<std::string> { "setTitle other" }));
    EXPECT_TRUE(item1->title == ConstString("item one")) << "the informer kept the old title";
}

TEST_F(TreeEditing, ResetEditControlClosesOnlyTheControlItNames)
{
    select({ g });
    ASSERT_TRUE(viewer->renameEntry(g));
    FMessage stale("ResetEditControl");
    // Tags count down, so a tag one higher belongs to a control before this one. The message is
    // answered with 1 as handled, but the open editor must survive it; otherwise a late message
    // would close the next editor.
    stale.setInt("Tag", editor()->getTag() + 1);
    EXPECT_EQ(viewer->handleMessage(stale), 1);
    EXPECT_NE(editor(), nullptr) << "a message for an earlier control";
    URect moved = editor()->getFrame();
    moved.moveTo(Point(moved.left, moved.top + 16));
    editor()->setSize(moved, true);
    deliver();
    deliver();
    EXPECT_NE(editor(), nullptr) << "moving the control does not end it";

    // Closing does not remove the control at once. The reset arrives as a message, so updates are
    // delivered before the editor is expected to be gone. The log stays empty, so a canceled edit
    // reaches neither setTitle nor endEdit.
    editor()->closeEditField(false, false);
    deliver();
    deliver();
    EXPECT_EQ(editor(), nullptr) << "the closing editor posted its reset";
    EXPECT_EQ(informer->calls, (std::vector<std::string> {})) << "canceled: nothing committed";
    EXPECT_EQ(viewer->getEditedRow(), -1);

    // Tags count down, one per control.
    ASSERT_TRUE(viewer->renameEntry(g));
    int32 first = editor()->getTag();
    ASSERT_TRUE(viewer->renameEntry(b));
    EXPECT_EQ(editor()->getTag(), first - 1);
}

// The folder is appended behind a1 and a2, so it is the last of three children. The editor is
// closed before the undo, because undoing takes away the entry it is editing.
TEST_F(TreeEditing, ANewFolderIsSelectedWithItsTitleEditorOpenAndUndoes)
{
    viewer->createFolder(a);
    std::vector<GTreeEntry*> made = children(a);
    ASSERT_EQ(made.size(), 3U);
    GTreeEntry* folder = made.back();
    EXPECT_STREQ(String(folder->getName()).narrowText(), "New Folder");
    EXPECT_EQ(selection(), (std::vector<GTreeEntry*> { folder }));
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(viewer->getEditedEntry(), folder);
    viewer->setEditControl(nullptr);
    ASSERT_TRUE(processor->undo());
    EXPECT_EQ(children(a), (std::vector<GTreeEntry*> { a1, a2 }));
}

// While an editor is open the viewer leaves pointer moves unhandled. The Down key first closes the
// editor and then moves from beta to gamma, so one key press does both. Afterwards the same
// pointer position is handled again.
TEST_F(TreeEditing, AnOpenEditorClosesBeforeUpAndDownAndTakesThePointerMoves)
{
    select({ b });
    ASSERT_TRUE(viewer->renameEntry(b));
    UPoint point = rowPoint(1);
    EXPECT_FALSE(viewer->onMouseMove(point));
    EXPECT_FALSE(viewer->onMouseEnter(point));
    EXPECT_TRUE(viewer->onKeyDown(UKeyCode(0, UKeyCode::kDownKey, 0)));
    EXPECT_EQ(viewer->getEditControl(), nullptr);
    EXPECT_EQ(selection(), (std::vector<GTreeEntry*> { g }));
    EXPECT_TRUE(viewer->onMouseMove(point));
}

TEST_F(TreeEditing, ARightClickSelectsTheUnselectedEntryUnderIt)
{
    select({ b });
    // The message carries a pointer to this point and is sent several times, so it must stay alive
    // and in the viewer's coordinates. The copy named screen is used for the conversion.
    UPoint where = rowPoint(5);
    UPoint screen = where;
    mouse(where.x, where.y, 0);
    controller.setMouseState(viewer->clientToScreen(screen), IViewEventController::kSecondaryButton);
    FMessage message("ContextMenu");
    message.setObject("Where", &where, false);
    EXPECT_EQ(viewer->handleMessage(message), 0);
    EXPECT_EQ(selection(), (std::vector<GTreeEntry*> { g }));
    EXPECT_TRUE(viewer->hasFocus());

    // Gamma is under the pointer and already part of the selection, so a right click must keep
    // both entries; reducing the selection here would make a context menu for several entries
    // impossible.
    select({ b, g });
    EXPECT_EQ(viewer->handleMessage(message), 0) << "GViewer answers for a selected entry";
    EXPECT_EQ(selection(), (std::vector<GTreeEntry*> { b, g }));
    // With the primary button down the same message must not change the selection: beta stays
    // selected although the pointer is on gamma.
    controller.setMouseState(screen, IViewEventController::kPrimaryButton);
    select({ b });
    viewer->handleMessage(message);
    EXPECT_EQ(selection(), (std::vector<GTreeEntry*> { b })) << "not a right click";
}

TEST_F(TreeEditing, ADragThatEndsAtOnceLeavesNoDropTarget)
{
    select({ a1 });
    // A target is set beforehand, so that a null target afterwards shows that startDrag cleared
    // it. The entry a1 must still be below alpha.
    informer->setDropTarget(a);
    viewer->startDrag();
    EXPECT_EQ(informer->getDropTarget(), nullptr);
    EXPECT_EQ(UDragPack::getCurrent(), nullptr);
    EXPECT_EQ(a1->getParentEntry(), a);
}

TEST_F(TreeEditing, APressWithColumnsEditsTheColumnUnderThePointer)
{
    // This second viewer shares the tree but has its own informer, the one that sets up a column
    // of 100 pixels. Row 4 is beta. At x = 10 the press is in column 0; at x = 150 it is right of
    // the column and the edited column goes back to -1.
    OPtr<TreeTests::FixtureInformer> columned = adoptRef(new TreeTests::FixtureInformer(tree));
    auto* inColumns = show(adoptRef(new RowViewer(columned, GTreeViewerBase::kShowLeaves, true)));
    ASSERT_NE(inColumns->getColumns(), nullptr);
    UPoint point = rowPoint(4);
    mouse(point.x, point.y, 0);
    inColumns->trackSelection(point, false);
    EXPECT_EQ(inColumns->getEditedColumn(), 0);
    inColumns->trackSelection(UPoint(150, point.y), false);
    EXPECT_EQ(inColumns->getEditedColumn(), -1) << "right of the only column";
}

// A drag from another view, of one item, over the viewer.
struct TreeDrop : TreeEditing {
    // Asking has a lasting effect: it also sets the informer's drop target, which a following
    // onDrop uses.
    bool over(int32 row) { return viewer->acceptsDrop(rowPoint(row), package); }

    // The source is a view other than the viewer, so the viewer treats the package as coming from
    // outside. The object and the source must be declared before the package that is built from
    // them.
    OPtr<UView> elsewhere = adoptRef(new UView(URect(0, 0, 10, 10), nullptr));
    OPtr<Item> dragged = adoptRef(new Item(u"dragged"));
    OPtr<UDragPack> package = adoptRef(new UDragPack(dragged, elsewhere, 0));
};

TEST_F(TreeDrop, TheTargetIsTheNearestAcceptingRowAboveThePointer)
{
    // From beta in row 4 the search goes up over a2 and a1, which take no children either, to
    // alpha in row 1. Below the last row the root is used instead of searching upwards.
    EXPECT_TRUE(over(4)) << "beta takes no children";
    EXPECT_EQ(informer->getDropTarget(), a);
    EXPECT_TRUE(over(6)) << "below the last row the root takes it";
    EXPECT_EQ(informer->getDropTarget(), root);

    viewer->setTreeOptions(viewer->getTreeOptions() | GTreeViewerBase::kDropOnRowOnly);
    EXPECT_FALSE(over(4));
    EXPECT_EQ(informer->getDropTarget(), nullptr) << "only the leaf under the pointer counts";
    EXPECT_TRUE(over(1));

    // With editing forbidden the answer comes before the target is looked at, so alpha from the
    // previous call is still set. Only leaving the viewer clears it.
    informer->setFlags(informer->getFlags() | GTreeInformer::kNoEditing);
    EXPECT_FALSE(over(1));
    EXPECT_EQ(informer->getDropTarget(), a) << "refused at once";
    viewer->onDragLeave(package);
    EXPECT_EQ(informer->getDropTarget(), nullptr);
}

TEST_F(TreeDrop, ADropBelowTheLastRowInsertsUnderTheRootAndUndoes)
{
    // The target has to be set by a pointer move before the drop. The item comes from elsewhere,
    // so the result is a duplicate added as the fourth child of the root, and the target is
    // cleared afterwards.
    over(6);
    EXPECT_EQ(viewer->onDrop(package), GViewer::kDropDuplicated);
    EXPECT_EQ(informer->getDropTarget(), nullptr);
    std::vector<GTreeEntry*> entries = children(root);
    ASSERT_EQ(entries.size(), 4U);
    EXPECT_EQ(entries.back()->getDataObject(), dragged.get());
    ASSERT_TRUE(processor->undo());
    EXPECT_EQ(children(root), (std::vector<GTreeEntry*> { a, b, g }));

    // A non-zero answer from the informer is returned unchanged and the viewer inserts nothing, so
    // the root keeps its three children.
    informer->dropAnswer = 7;
    over(6);
    EXPECT_EQ(viewer->onDrop(package), 7) << "the informer took the drop";
    EXPECT_EQ(children(root).size(), 3U);
}

TEST_F(TreeEditing, OwnEntriesDroppedOnAnotherParentMoveAndUndo)
{
    select({ a1 });
    // The package contains the viewer's own selection and names the viewer as its source, which
    // makes the drop a move and not a copy.
    OPtr<UDragPack> own = adoptRef(new UDragPack(viewer->getSelection(), viewer, 0));
    // Row 3 is a2, which takes no children, so the target is alpha. Hovering is accepted, but the
    // drop is refused, since a1 would end up where it already is.
    EXPECT_TRUE(viewer->acceptsDrop(rowPoint(3), own));
    EXPECT_EQ(viewer->onDrop(own), GViewer::kDropRefused) << "alpha is a1's parent already";

    // Over the empty area the target is the root. The same entry a1 is moved there, behind gamma,
    // and undo returns it to alpha.
    viewer->acceptsDrop(rowPoint(6), own);
    EXPECT_EQ(viewer->onDrop(own), GViewer::kDropMoved);
    EXPECT_EQ(children(root), (std::vector<GTreeEntry*> { a, b, g, a1 }));
    ASSERT_TRUE(processor->undo());
    EXPECT_EQ(a1->getParentEntry(), a);
}

} // namespace
} // namespace Quillmark
