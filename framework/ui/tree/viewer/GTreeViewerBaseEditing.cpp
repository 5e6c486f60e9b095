// The commands, the inline editors and the "ResetEditControl" and "ContextMenu" messages
// of GTreeViewerBase.

#include "ui/tree/viewer/GTreeViewerBase.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/text/TranslationTable.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/actions/GActionProcessor.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/tree/commands/GTreeInsertCommand.h"
#include "ui/tree/commands/GTreeRemoveCommand.h"
#include "ui/tree/editing/GEditController.h"
#include "ui/tree/informers/GTreeInformer.h"
#include "ui/tree/selection/GTreeSelection.h"
#include "ui/tree/viewer/EditInput.h"
#include "ui/views/dragdrop/UDragPack.h"
#include "ui/views/dragdrop/ole/QlmkClipboard.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/lists/UColumnList.h"

#include <algorithm>
#include <cstring>

namespace Quillmark {

namespace {

// The title editor: a bordered text edit without a title, in the data font.
constexpr uint32 kTitleEditorStyle = UTextDisplay::kBorder | UTextDisplay::kNoTitle;
// The title editor starts this much left of the title and reaches this much above and below it.
constexpr int32 kTitleEditorLead = 2;
constexpr int32 kTitleEditorOverhang = 2;
// How far past the title a tree viewer's title editor reaches at least.
constexpr int32 kTitleEditorReach = 5;
// The informer's beginEdit mode of "Open".
constexpr int32 kOpenEditMode = 4;
// The change a control tells its dependents when its editing ends (a text edit's editor
// closed); its moves and size changes end nothing.
constexpr int32 kControlChanged = UTextEdit::kEditorClosed;

bool isNamed(const char8* name, const char8* wanted)
{
    return name && std::strcmp(name, wanted) == 0;
}

void deliverDeferredUpdates()
{
    if (UpdateHandler* updates = UpdateHandler::instance(false))
        updates->triggerDeferedUpdates(nullptr);
}

// Null for a null control and for a view that is not a UControl, so callers must test the result.
UValue* valueOf(UView* control)
{
    return control && control->isTypeOf("UControl", true) ? static_cast<UControl*>(control)->getValueObject() : nullptr;
}

} // namespace

// An edit controller's processor is returned as it is, even when null. The default one serves only
// viewers without a controller, and callers must be ready for null.
GActionProcessorBase* GTreeViewerBase::getActionProcessor()
{
    if (GEditController* controller = getEditController())
        return controller->getActionProcessor();
    return GActionProcessorBase::getDefault();
}

int32 GTreeViewerBase::handleMessage(FMessage& message)
{
    const char8* name = message.getName();
    // "Interpret" carries a command out, while "CanInterpret" only asks whether it is available.
    // Both run through the same code with perform telling them apart, so the query must change
    // nothing.
    bool perform = isNamed(name, "Interpret");
    if (perform || isNamed(name, "CanInterpret")) {
        CmObject* object = message.getObject("Action");
        int32 answer = 0;
        if (object && object->isTypeOf("GAction", true))
            answer = interpretCommand(message, *static_cast<GAction*>(object), perform);
        // A command not known here goes on to the base class when it is to be performed, but a
        // mere query is answered with 0.
        if (answer != kNotACommand)
            return answer;
        return perform ? GViewer::handleMessage(message) : 0;
    }
    if (isNamed(name, "ResetEditControl"))
        return resetEditControl(message);
    if (isNamed(name, "ContextMenu")) {
        int32 answer = contextMenu(message);
        return answer != kNotACommand ? answer : GViewer::handleMessage(message);
    }
    return GViewer::handleMessage(message);
}

int32 GTreeViewerBase::interpretCommand(FMessage&, GAction& action, bool perform)
{
    const String& category = action.getCategory();
    const String& name = action.getName();
    int32 flags = m_informer->getFlags();
    if (category == ConstString("Navigate")) {
        if (name != ConstString("Toggle Selection") || !hasTreeOption(kMultiSelect))
            return kNotACommand;
        if (!perform)
            return 1;
        // Toggles the current entry alone and leaves the rest of the selection untouched.
        if (m_currentEntry && getSelection()->contains(m_currentEntry))
            getSelection()->remove(m_currentEntry);
        else if (m_currentEntry)
            getSelection()->add(m_currentEntry);
        return 2;
    }
    if (category != ConstString("Edit"))
        return kNotACommand;
    if (name == ConstString("Delete")) {
        if (flags & GTreeInformer::kNoDelete)
            return -1;
        // The incoming action is handed on so that the remove commands are added to it.
        return deleteSelection(&action, !perform);
    }
    if (name == ConstString("Copy"))
        return copySelection(perform);
    if (name == ConstString("Paste"))
        return paste(action, perform);
    if (name == ConstString("Open"))
        return openCurrent(perform);
    if (name == ConstString("Rename")) {
        // If the informer edits titles itself, or there is no current entry, the command counts as
        // not handled here.
        if (!m_currentEntry || (flags & GTreeInformer::kEditsTitles))
            return kNotACommand;
        return perform ? int32(renameEntry(m_currentEntry)) : 1;
    }
    return interpretSelectionCommand(name, perform);
}

int32 GTreeViewerBase::interpretSelectionCommand(const String& name, bool perform)
{
    bool multi = hasTreeOption(kMultiSelect);
    if (name == ConstString("Select All") && multi) {
        if (perform)
            selectAll(true);
        return perform ? 2 : 1;
    }
    if (name == ConstString("Invert Selection") && multi) {
        if (perform)
            invertSelection();
        return perform ? 2 : 1;
    }
    // The query answers 0 when nothing is selected, so that the command shows as unavailable.
    // Performing it answers 1 either way.
    if (name == ConstString("Select None") && !hasTreeOption(kKeepsSelectionBelowRows)) {
        if (!perform)
            return getSelection()->isEmpty() ? 0 : 1;
        selectAll(false);
        return 1;
    }
    return kNotACommand;
}

int32 GTreeViewerBase::copySelection(bool perform)
{
    if (!(m_informer->getFlags() & GTreeInformer::kCanCopy))
        return -1;
    GSelection* selection = getSelection();
    if (selection->isEmpty())
        return 0;
    // The data is built for a query too, since only the number of objects it took tells whether
    // there is anything to copy.
    OPtr<IDataPackageWriter> data = UDragPack::createData();
    for (auto objects = selection->newIterator(); !objects->done(); objects->next()) {
        CmObject* object = objects->current();
        if (object && object->isTypeOf("CmObject", true))
            data->addObject(object);
    }
    if (!perform)
        return data->countObjects() > 0 ? 1 : 0;
    QlmkClipboard::putDataOnClipboard(data);
    return 1;
}

int32 GTreeViewerBase::paste(GAction& action, bool perform)
{
    if (getSelection()->isEmpty() || !(m_informer->getFlags() & GTreeInformer::kCanPaste) || !m_currentEntry)
        return -1;
    IDataPackage* clipboard = QlmkClipboard::getClipboard()->getData();
    CmLinkedList accepted;
    // Runs from the last object to the first, so clipboard objects A, B, C are handed to the
    // informer as C, B, A.
    for (int32 i = clipboard->countObjects() - 1; i >= 0; --i) {
        CmObject* object = clipboard->getObject(i);
        if (object && getTree()->canAccept(m_currentEntry, object))
            accepted.add(object);
    }
    if (!perform)
        return accepted.isEmpty() ? 0 : 1;
    CmLinkedList inserted;
    if (!accepted.isEmpty())
        m_informer->collectDropObjects(accepted, inserted);
    if (inserted.isEmpty())
        return 0;
    // Everything goes into the current entry, however many entries are selected.
    insertObjects(m_currentEntry, inserted, action, u"Insert");
    return 1;
}

// A target flagged kEntryFetched takes the objects directly through the tree, and the action stays
// unused. For other targets each object becomes an insert command in the action. False means that
// the tree or the processor refused, or that there is no processor.
bool GTreeViewerBase::insertObjects(GTreeEntry* target, CmContainer& objects, GAction& action, const char16* title)
{
    GTree* tree = getTree();
    if (target->hasFlag(GTreeEntry::kEntryFetched)) {
        if (!tree->addObjects(target, objects))
            return false;
        tree->changed(1);
        return true;
    }
    GActionProcessorBase* processor = getActionProcessor();
    if (!processor)
        return false;
    for (auto items = objects.newIterator(); !items->done(); items->next())
        action.addTarget(new GTreeInsertCommand(*tree, target, items->current(), nullptr, false), false);
    return processor->perform(&action, TranslationTable::translateText(title));
}

int32 GTreeViewerBase::openCurrent(bool perform)
{
    if (!m_currentEntry || (m_informer->getFlags() & GTreeInformer::kNoEditing))
        return 0;
    if (!perform)
        return 1;
    GTreeRowLocation location;
    location.entry = m_currentEntry;
    URect cell;
    if (!locateLabel(location, cell))
        return 1;
    int32 column = m_informer->getTitleColumn();
    int32 left = 0;
    int32 right = 0;
    // The editor gets the full width of the title column if its extent is known, and otherwise
    // just the label's rectangle. Top and bottom come from the label in both cases.
    if (m_columns && m_columns->getColumnExtentByNumber(column, left, right)) {
        cell.left = left;
        cell.right = right;
    }
    // Recorded before beginEdit, because closing an editor hands this entry and column to the
    // informer's endEdit.
    setEditTarget(m_currentEntry, column, kCellEditor);
    m_informer->beginEdit(m_currentEntry, cell, column, this, kOpenEditMode);
    return 1;
}

int32 GTreeViewerBase::deleteSelection(GAction* action, bool checkOnly)
{
    GSelection* selection = getSelection();
    if (!selection || selection->isEmpty())
        return 0;
    if (checkOnly)
        return 1;
    // The first selected row is noted before anything is removed, as its position decides what is
    // selected afterwards.
    int32 firstRow = 0;
    int32 row = 0;
    for (auto rows = newRowIterator(); rows && !rows->done(); rows->next(), ++row) {
        if (selection->contains(rows->current())) {
            firstRow = row;
            break;
        }
    }
    GTree* tree = getTree();
    CmLinkedList doomed;
    GTreeEntry* parent = nullptr;
    bool refused = false;
    for (auto entries = selection->newEntryIterator(); !entries->done(); entries->next()) {
        auto* entry = static_cast<GTreeEntry*>(entries->current());
        // The root is never deleted. If it is all that was selected, the list stays empty and the
        // method ends below.
        if (entry == tree->getRoot())
            continue;
        GTreeEntry* entryParent = entry->getParentEntry();
        // The first entry's parent is the measure for all others. A different parent is allowed
        // only if neither of the two is flagged kEntryFetched, because the removal below takes one
        // route for the whole list and chooses it by this parent.
        if (doomed.isEmpty())
            parent = entryParent;
        else if (entryParent != parent
            && ((parent && parent->hasFlag(GTreeEntry::kEntryFetched))
                || (entryParent && entryParent->hasFlag(GTreeEntry::kEntryFetched))))
            refused = true;
        doomed.add(entry);
    }
    if (doomed.isEmpty())
        return 1;
    // The informer is asked first, even for a mix that is refused below. 0 leaves the removal to
    // this method, 1 means it is done and only the selection must be set, and any other answer
    // ends here.
    int32 answer = m_informer->removeEntries(doomed);
    if (answer == 0) {
        CmLinkedList removable;
        for (auto entries = doomed.newIterator(); !entries->done(); entries->next()) {
            if (tree->canRemove(static_cast<GTreeEntry*>(entries->current()), false))
                removable.add(entries->current());
        }
        if (refused || removable.isEmpty())
            return 1;
        // Children of a fetched parent are removed directly in the tree, without the action.
        // Others become one command each within the single action.
        if (parent && parent->hasFlag(GTreeEntry::kEntryFetched)) {
            if (!tree->removeEntries(removable))
                return 1;
            tree->changed(1);
        } else if (GActionProcessorBase* processor = getActionProcessor(); processor && action) {
            for (auto entries = removable.newIterator(); !entries->done(); entries->next())
                action->addTarget(new GTreeRemoveCommand(*tree, static_cast<GTreeEntry*>(entries->current()), false), false);
            processor->perform(action, TranslationTable::translateText(u"Remove"));
        }
    } else if (answer != 1) {
        return 1;
    }
    selectRowAfterDelete(firstRow);
    return 1;
}

void GTreeViewerBase::selectRowAfterDelete(int32 row)
{
    // Pending updates are delivered first so that the row count below reflects the deletion.
    deliverDeferredUpdates();
    GSelection* selection = getSelection();
    // Notifications are off while the selection is emptied and refilled, so its dependents do not
    // see the state in between. The earlier setting is put back at the end.
    bool notifying = selection->setNotify(false);
    selection->removeAll();
    m_currentEntry = nullptr;
    GTreeRowLocation location;
    // Keeps the index within the rows left: with rows 0 to 3 remaining, an old row 4 becomes 3. In
    // an empty tree it becomes 0, and the selection stays empty if locateRow fails.
    location.row = std::max(0, std::min(row, getRowCount() - 1));
    if (locateRow(location))
        selectRow(location, true, true);
    selection->setNotify(notifying);
}

int32 GTreeViewerBase::resetEditControl(FMessage& message)
{
    // The message was posted, so another editor may be open by the time it arrives. Comparing tags
    // keeps a late message for an old editor from closing the new one.
    if (!m_editControl || !m_editControl->isTypeOf("UControl", true)
        || message.getInt("Tag") != static_cast<UControl*>(m_editControl.get())->getTag())
        return 1;
    // Cleared before the editor closes, because closeEditControl passes the value to endEdit only
    // while this is set.
    if (message.getInt("Canceled") > 0)
        m_editValueChanged = false;
    setEditControl(nullptr);
    if (getMouseButtons() == 0)
        m_editedRow = -1;
    return 1;
}

int32 GTreeViewerBase::contextMenu(FMessage& message)
{
    auto* where = static_cast<UPoint*>(message.getObject("Where"));
    if (!where || EditInput::mouseButtons() != IViewEventController::kSecondaryButton)
        return kNotACommand;
    takeFocus();
    GTreeEntry* entry = nullptr;
    int32 row = -1;
    // On empty space or an already selected entry the selection stays as it is and the base class
    // handles the message.
    if (!entryAt(*where, entry, row) || getSelection()->contains(entry))
        return kNotACommand;
    // A secondary click on an unselected entry goes through the normal selection tracking first.
    // The result 0 keeps the message from the base class.
    trackSelection(*where, false);
    return 0;
}

// Title editor

bool GTreeViewerBase::renameEntry(GTreeEntry* entry)
{
    GTreeRowLocation location;
    location.entry = entry;
    URect label;
    return locateLabel(location, label) && beginRename(entry, label);
}

bool GTreeViewerBase::beginRename(GTreeEntry* entry, const URect& rect)
{
    QM_ASSERT(entry, "a rename needs an entry");
    s_titleEditorRect = rect;
    CmObject* data = entry->getDataObject();
    const char16* title = getTree()->getTitle(entry);
    // The entry must be editable, a data object must be renamable in the informer's view, and the
    // current title must not be empty.
    if (!entry->hasFlag(GTreeEntry::kEntryEditable) || (data && !m_informer->canRename(data)) || !title || !*title)
        return false;
    // An open title editor is committed and closed before setEditTarget below. commitRename works
    // on m_editedEntry, which would otherwise already name the new entry and receive the old
    // editor's text.
    if (m_editControl && m_editKind == kTitleEditor) {
        FMessage sync("SyncValue");
        m_editControl->handleMessage(sync);
        if (UValue* value = valueOf(m_editControl))
            notify(value, UValue::kChanged);
        setEditControl(nullptr);
    }
    // The kind stays kCellEditor until openEditControl has closed any previous editor, so that a
    // change told during that closing is not taken for a rename.
    setEditTarget(entry, m_informer->getTitleColumn(), kCellEditor);
    URect editor = rect;
    // With rect.left at 10 and an icon width of 20 the editor starts at 10 + 20 - 2 = 28. A rect
    // from 40 to 58 in height becomes 38 to 60.
    editor.left += getIconWidth(entry) - kTitleEditorLead;
    editor.top -= kTitleEditorOverhang;
    editor.bottom += kTitleEditorOverhang;
    if (isTypeOf("GTreeViewer", true))
        widenTitleEditor(editor, rect);
    s_titleEditorRect = editor;
    OPtr<UTextEdit> edit = adoptRef(new UTextEdit(editor, kTitleEditorStyle, title, nullptr, 0));
    edit->setDisplayMode(true);
    // The viewer takes its own reference in installEditControl, so the editor outlives the local
    // pointer.
    openEditControl(edit, editor, kTitleEditor);
    return true;
}

// The editor ends at the right edge of the visible area, or of the title column if that comes
// first and at least two columns are visible. A title ending at 120 in a column ending at 200,
// with 180 visible, gives an editor up to 180.
void GTreeViewerBase::widenTitleEditor(URect& editor, const URect& title)
{
    URect visible;
    getVisibleRect(visible);
    editor.right = title.right + kTitleEditorReach;
    if (m_columns) {
        int32 right = visible.right;
        int32 left = 0;
        int32 columnRight = 0;
        if (m_columns->countVisible() >= 2
            && m_columns->getColumnExtentByNumber(m_informer->getTitleColumn(), left, columnRight))
            right = std::min(columnRight, visible.right);
        editor.right = std::max(editor.right, right);
    }
    // Applied last, so the minimum width holds even if the editor then leaves the column or the
    // visible area.
    editor.right = std::max(editor.right, editor.left + kMinTitleEditorWidth);
}

void GTreeViewerBase::commitRename(UValue* value)
{
    GTreeEntry* entry = m_editedEntry;
    // Reset at once, so that further changes of the same value do not start a second rename.
    m_editKind = kCellEditor;
    if (!entry)
        return;
    const char16* old = getTree()->getTitle(entry);
    String oldTitle(old ? old : u"");
    String text;
    value->toText(text);
    // An emptied editor keeps the old title, and an unchanged text causes neither a rename nor a
    // redraw.
    if (text.isEmpty() || text == oldTitle)
        return;
    // For an entry with a data object the informer must accept the title first. If it refuses, the
    // entry's name stays unchanged.
    if (entry->getDataObject() && !m_informer->setTitle(entry, text.wideText()))
        return;
    entry->setName(text.wideText());
    bool resorted = false;
    if ((getTree()->getFlags() & GTree::kTreeSorted) && entry->getParentEntry()) {
        entry->getParentEntry()->resortChild(getTree(), entry);
        resorted = true;
    }
    updateSize(true, true);
    // A resorted entry may have moved to another row, so every viewer is redrawn whole, as for a
    // fetched entry. Otherwise this viewer redraws only the strip of the editor, and the others
    // redraw fully.
    bool everywhere = entry->hasFlag(GTreeEntry::kEntryFetched) || resorted;
    if (!everywhere)
        invalidate(URect(0, m_editRect.top, getFrame().right - getFrame().left, m_editRect.bottom));
    for (int32 i = 0; GViewer* viewer = m_informer->getViewer(i); ++i) {
        if (everywhere || viewer != this)
            viewer->invalidate();
    }
}

// Edit controls

void GTreeViewerBase::setEditTarget(GTreeEntry* entry, int32 column, int32 kind)
{
    m_editedEntry = entry;
    m_editedColumn = column;
    m_editKind = kind;
}

void GTreeViewerBase::setEditControl(UView* control)
{
    // The static guard is shared by all viewers. Closing and installing call into the informer and
    // move the focus, and a nested call arriving from there is ignored, its control included.
    if (s_installing)
        return;
    s_installing = true;
    // The previous editor is closed first. A null control therefore just ends the current editing.
    closeEditControl(false);
    if (control)
        installEditControl(control);
    s_installing = false;
}

void GTreeViewerBase::openEditControl(UView* control, const URect& rect, int32 kind)
{
    if (s_installing)
        return;
    s_installing = true;
    closeEditControl(false);
    // Set only after the old editor is closed, because closeEditControl passes the old m_editRect
    // to endEdit.
    m_editRect = rect;
    m_editKind = kind;
    if (control)
        installEditControl(control);
    s_installing = false;
}

// The text an open editor holds goes to the value first ("SyncValue"), so that closing
// commits what was typed; a value that then told a change goes to the informer.
void GTreeViewerBase::closeEditControl(bool destroying)
{
    if (!m_editControl)
        return;
    // These pointers keep control and value alive to the end of the method, past the release
    // below.
    IPtr<UView> control = m_editControl;
    IPtr<UValue> value = valueOf(control);
    FMessage sync("SyncValue");
    // m_editControl must still be set here, as followEditControl ignores changes without it and
    // m_editValueChanged would then miss the text just synchronized.
    control->handleMessage(sync);
    if (value && m_editValueChanged)
        m_informer->endEdit(m_editedEntry, m_editedColumn, value, m_editRect);
    m_editControl = nullptr;
    m_editValueChanged = false;
    if (value) {
        // Updates still queued for the value are dropped, so that none is delivered once the
        // editor is gone.
        if (UpdateHandler* updates = UpdateHandler::instance(false))
            updates->cancelUpdates(static_cast<FObject*>(value.get()));
        if (value->getTarget() == this)
            value->setTarget(nullptr, 0, false);
    }
    control->removeDependent(this);
    // Gives back the reference taken by addRef in installEditControl.
    if (removeSubview(control))
        control->release();
    // A viewer being destroyed needs neither the redraw nor the focus.
    if (destroying)
        return;
    URect frame = control->getFrame();
    frame.left = 0;
    invalidate(frame);
    // installEditControl turned this off, so it is turned on again before the viewer takes the
    // focus back.
    setWantsFocus(true);
    takeFocus();
}

void GTreeViewerBase::installEditControl(UView* control)
{
    // Tags count down from kFirstEditTag and start over at the end of the range. Successive
    // editors thus differ in tag, which resetEditControl relies on.
    if (s_editTag <= kLastEditTag)
        s_editTag = kFirstEditTag;
    UValue* value = valueOf(control);
    if (UpdateHandler* updates = UpdateHandler::instance(false); value && updates)
        updates->cancelUpdates(static_cast<FObject*>(value));
    if (control->isTypeOf("UTextDisplay", true)) {
        auto* display = static_cast<UTextDisplay*>(control);
        // A display mode the control's creator has already chosen is left alone.
        if (display->getDisplayMode() == 0)
            display->setDisplayMode(true);
        display->setBackgroundColor(m_informer->getBrush().getColor());
        display->setFont(m_informer->getFont());
    }
    m_editControl = control;
    m_editValueChanged = false;
    // This reference belongs to the viewer and is released in closeEditControl, so the caller may
    // drop its own.
    control->addRef();
    addSubview(control);
    if (control->isTypeOf("UControl", true))
        static_cast<UControl*>(control)->setTarget(this, s_editTag--);
    control->addDependent(this);
    control->takeFocus();
    setWantsFocus(false);
}

// True means the change came from the open editor or its value and has been dealt with.
bool GTreeViewerBase::followEditControl(CmObject* changed, int32 message)
{
    if (!m_editControl || !changed)
        return false;
    if (changed == m_editControl.get()) {
        if (message != kControlChanged || hasTreeOption(kNoFocusFrame) || !m_editControl->isTypeOf("UControl", true))
            return true;
        // The reset is posted rather than done here, because the control is still in the middle of
        // telling its change and must not be removed under it. The tag ties the message to this
        // editor.
        auto* reset = new FMessage("ResetEditControl");
        reset->setInt("Tag", static_cast<UControl*>(m_editControl.get())->getTag());
        // An editor whose value never changed is reported as canceled, so that closing it commits
        // nothing.
        if (!m_editValueChanged)
            reset->setInt("Canceled", 1);
        FMessenger::instance()->postMessage(this, reset);
        return true;
    }
    UValue* value = valueOf(m_editControl);
    if (changed != value || message == UValue::kDestroyed)
        return false;
    m_editValueChanged = true;
    // A title is committed as soon as its value changes, without waiting for the editor to close.
    if (m_editKind == kTitleEditor && m_editedColumn == m_informer->getTitleColumn())
        commitRename(value);
    return true;
}

void GTreeViewerBase::createFolder(GTreeEntry* parent)
{
    GActionProcessorBase* processor = getActionProcessor();
    if (!parent || !processor)
        return;
    auto* command = new GTreeInsertCommand(*getTree(), parent, nullptr, TranslationTable::translateText(u"New Folder"), false);
    OPtr<GAction> action = adoptRef(new GAction);
    // This method keeps its own reference to the command, since it asks for the inserted entry
    // after the action is performed. The reference is released only after that.
    action->addTarget(command, true);
    processor->perform(action, TranslationTable::translateText(u"Create Folder"));
    GTreeEntry* created = command->getInserted();
    command->release();
    if (!created)
        return;
    // The new entry must have its row before its label can be located, so pending updates are
    // delivered first.
    deliverDeferredUpdates();
    GTreeRowLocation location;
    location.entry = created;
    URect label;
    if (!locateLabel(location, label))
        return;
    // The new folder is selected first and then opened for renaming, so its default name can be
    // typed over at once.
    selectRow(location, true, true);
    beginRename(created, label);
}

} // namespace Quillmark
