// The key command editor's macros, alternate key command sets and imports.
#include "ui/editing/keycommands/GCommandEditController.h"

#include "base/core/runtime/Alert.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/files/FFileType.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/text/TranslationTable.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "ui/application/commands/GAlternateKeySets.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandCategory.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/commands/GMacroCommand.h"
#include "ui/controls/dialogs/AskText.h"
#include "ui/controls/dialogs/FileSelection.h"
#include "ui/editing/keycommands/GCommandInformer.h"
#include "ui/editing/keycommands/GMacroCommandInformer.h"
#include "ui/tree/viewer/GTreeViewerBase.h"
#include "ui/tree/views/GTreeView.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

namespace {

// Gives null both for a null object and for an object that is not a macro, so callers test the
// result alone.
GMacroCommand* macroOf(CmObject* object)
{
    return object && object->isTypeOf("GMacroCommand", true) ? static_cast<GMacroCommand*>(object) : nullptr;
}

// The first macro other than macro whose steps hold macro.
GMacroCommand* macroUsing(GCommandManager& manager, GMacroCommand* macro)
{
    // Without a macro category the loop never starts and the result is null, which
    // deleteMacroEntry takes as "no other macro uses it".
    GCommandCategory* macros = manager.findCategory(GMacroCommand::kCategory);
    for (int32 i = 0; macros && i < macros->countCommands(); ++i) {
        GMacroCommand* other = macroOf(macros->commandAt(i));
        if (other && other != macro && other->containsCommand(macro))
            return other;
    }
    return nullptr;
}

// The spacing the macro controls take beside their neighbours.
int32 macroSpacing(UView& view)
{
    UScheme* scheme = view.getScheme();
    return scheme ? scheme->getMetric(UScheme::kMargin) : 0;
}

} // namespace

// Macros

GTreeEntry* GCommandEditController::currentMacroEntry() const
{
    GTreeViewerBase* viewer = m_macroTreeView ? m_macroTreeView->getViewer() : nullptr;
    return viewer ? viewer->getCurrentEntry() : nullptr;
}

// The controls have two holders: m_macroControls owns them while they are hidden,
// m_macroControlsView points at them while the parent view has them. Showing and hiding move them
// from one holder to the other and change the parent's height by the same amount.
void GCommandEditController::setMacrosShown(bool shown)
{
    if (shown == m_macrosShown)
        return;
    // This tests the holder that the change starts from. If it is empty the views stay as they
    // are, but the flag and the button's label below still change.
    if (m_macroControlsParent && (shown ? m_macroControls.get() : m_macroControlsView)) {
        URect size = m_macroControlsParent->getFrame();
        if (shown) {
            UView* view = m_macroControls.get();
            // The height added is that of the controls plus one margin: controls 100 high with a
            // margin of 8 make the parent 108 taller. hideMacroControls takes off the same sum, so
            // both must use one formula.
            const int32 grow = view->getHeight() + macroSpacing(*view);
            size.bottom += grow;
            m_macroControlsParent->growTo(size, false);
            m_macroControlsView = view;
            m_macroControlsParent->addSubview(m_macroControls.take());
        } else {
            hideMacroControls();
        }
    }
    m_macrosShown = shown;
    // The label names what the next click does, not the present state: it reads "Hide Macros"
    // while the macros show.
    if (m_showMacrosView) {
        m_showMacrosView->setName(tr(shown ? u"Hide Macros" : u"Show Macros"));
        m_showMacrosView->redraw();
    }
}

void GCommandEditController::hideMacroControls()
{
    UView* view = m_macroControlsView;
    const int32 shrink = view->getHeight() + macroSpacing(*view);
    if (!m_macroControlsParent->removeSubview(view))
        return;
    // After removeSubview the reference the parent held belongs to the caller. Adopting it keeps
    // the controls alive while hidden, ready for the next setMacrosShown(true).
    m_macroControls = adoptRef(view);
    m_macroControlsView = nullptr;
    URect size = m_macroControlsParent->getFrame();
    size.bottom -= shrink;
    m_macroControlsParent->growTo(size, false);
}

// Hidden controls are in no parent view, so nothing resizes them along with the window. This
// applies the window's change in size to them by hand; while they show, m_macroControls is empty
// and the method returns at once.
void GCommandEditController::windowSized(FMessage& message)
{
    CmObject* window = message.getObject("Window");
    auto* oldSize = static_cast<URect*>(message.getObject("OldSize"));
    if (!m_macroControls || !oldSize || !window || !window->isTypeOf("UView", true))
        return;
    URect newSize;
    static_cast<UView*>(window)->getClientSize(newSize);
    const int32 dx = width(newSize) - width(*oldSize);
    const int32 dy = height(newSize) - height(*oldSize);
    URect frame = m_macroControls->getFrame();
    const uint32 attach = m_macroControls->getAttach();
    // An edge attached to the right moves with the window. When the window gets 20 wider, controls
    // attached right but not left shift by 20, while controls attached on both sides keep their
    // left edge and get 20 wider. The bottom and top edges below follow the same rule.
    if (attach & UView::kAttachRight) {
        frame.right += dx;
        if (!(attach & UView::kAttachLeft))
            frame.left += dx;
    }
    if (attach & UView::kAttachBottom) {
        frame.bottom += dy;
        if (!(attach & UView::kAttachTop))
            frame.top += dy;
    }
    m_macroControls->setSize(frame, false);
}

void GCommandEditController::newMacro()
{
    GCommandCategory* macros = m_manager->findCategory(GMacroCommand::kCategory);
    String name(kNewMacroName);
    name.toMultiByte();
    // Tries the plain name first, then the name with " 01", " 02" and so on until the category has
    // no command of that name. The name is built anew in each round so that the suffixes don't
    // pile up, and made multibyte again because findCommand takes narrow text.
    for (int32 number = 1; macros && macros->findCommand(name.narrowText()); ++number) {
        name.assign(kNewMacroName);
        name.append(String().printf(u" %02d", number));
        name.toMultiByte();
    }
    String title(name);
    title.toWideString();
    GCommand* macro = m_manager->addMacro(name.narrowText(), title.wideText());
    // The trees are refreshed before the lookup below, since the new macro has to have an entry
    // before it can be selected.
    refreshTrees();
    GTreeViewerBase* viewer = m_macroTreeView ? m_macroTreeView->getViewer() : nullptr;
    GTreeEntry* entry = macro && m_macroInformer ? m_macroInformer->getTree()->findEntryOfObject(macro) : nullptr;
    if (viewer && entry)
        viewer->setCurrentEntry(entry, false, true, true);
}

// Adds the command focused in the command tree to the macro selected in the macro tree. With the
// macro itself selected the command goes to the end; with one of its steps selected it goes right
// after that step.
void GCommandEditController::addToMacro()
{
    GTreeEntry* target = currentMacroEntry();
    GCommand* command = focusedCommand();
    if (!target || !command || !m_macroInformer)
        return;
    auto* macro = static_cast<GMacroCommand*>(GMacroCommandInformer::macroOf(target));
    GTreeEntry* step = nullptr;
    // The selected entry is no top-level macro, so it may be a step. Its parent then has to be
    // one; for the root, which has no parent, macro stays null and nothing is added.
    if (!macro) {
        GTreeEntry* parent = target->getParentEntry();
        macro = static_cast<GMacroCommand*>(GMacroCommandInformer::macroOf(parent));
        step = macro ? target : nullptr;
    }
    // A macro must not become a step of itself.
    if (!macro || command == macro)
        return;
    // This check comes before markModified, so a refused command leaves the editor's state
    // unchanged.
    if (!GCommand::isAllowedInMacro(command->getCategory().narrowText(), command->getName().narrowText())) {
        showAlert(tr(kNotInMacro), kAlertWarning, nullptr);
        return;
    }
    markModified();
    GTree* tree = m_macroInformer->getTree();
    GTreeEntry* macroEntry = step ? step->getParentEntry() : target;
    int32 position = 0;
    if (step) {
        // The count includes the step itself, which gives the index just behind it: for the third
        // step (index 2) the loop runs three times and the command is inserted at 3.
        for (GTreeEntry* before = step; before; before = before->previousSibling())
            ++position;
        macro->insertCommand(position, command);
    } else {
        macro->appendCommand(command);
    }
    m_macroInformer->entryChanged(macroEntry, true, true);
    GTreeViewerBase* viewer = m_macroTreeView ? m_macroTreeView->getViewer() : nullptr;
    if (!step) {
        if (!macroEntry->hasFlag(GTreeEntry::kEntryExpanded))
            tree->setExpanded(macroEntry, true);
    } else if (viewer) {
        // The macro's entry was updated above, so the child at position is now the inserted step.
        // Selecting it makes the next added command follow this one.
        if (GTreeEntry* inserted = macroEntry->getChildAt(position))
            viewer->setCurrentEntry(inserted, false, true, true);
    }
    if (m_macroTreeView)
        m_macroTreeView->redraw();
}

// Deletes what is selected in the macro tree, either a single step or a whole macro. The root and
// entries that are neither do nothing.
void GCommandEditController::deleteMacroEntry()
{
    GTreeEntry* entry = currentMacroEntry();
    if (!entry || !m_macroInformer)
        return;
    GTreeViewerBase* viewer = m_macroTreeView ? m_macroTreeView->getViewer() : nullptr;
    auto* macro = static_cast<GMacroCommand*>(GMacroCommandInformer::macroOf(entry));
    if (!macro) {
        GTreeEntry* parent = entry->getParentEntry();
        auto* owner = static_cast<GMacroCommand*>(GMacroCommandInformer::macroOf(parent));
        CmObject* object = entry->getDataObject();
        if (!owner || !object || !object->isTypeOf("GCommand", true))
            return;
        int32 index = 0;
        for (GTreeEntry* before = entry->previousSibling(); before; before = before->previousSibling())
            ++index;
        // The next selection is chosen while the entry still has its siblings: the following step,
        // else the one before, else the macro itself when its last step goes.
        GTreeEntry* next = entry->nextSibling() ? entry->nextSibling() : entry->previousSibling();
        if (!next)
            next = parent;
        owner->removeCommand(owner->commandAt(index));
        // The selection leaves the entry before removeEntry takes it out of the tree.
        if (viewer)
            viewer->setCurrentEntry(next, false, true, true);
        m_macroInformer->getTree()->removeEntry(entry);
        markModified();
        if (m_macroTreeView)
            m_macroTreeView->redraw();
        return;
    }
    // A question is asked just when another macro holds this one as a step, and it names the first
    // such macro. An unused macro goes without asking.
    if (GMacroCommand* user = macroUsing(*m_manager, macro)) {
        String question;
        question.printf(tr(kMacroUsedQuestion), user->getTitle().wideText());
        if (!ask(question.wideText(), kAlertWarning, u"Delete"))
            return;
    }
    // The selected entry stands for the macro about to be removed, so the selection is cleared
    // first.
    if (viewer)
        viewer->setCurrentEntry(nullptr, false, false, false);
    m_manager->removeCommand(GMacroCommand::kCategory, macro->getName().narrowText());
    refreshTrees();
}

// GMacroCommandInformer::setTitle calls this after a rename. The command tree lists macros too, so
// its entry must be updated as well; a macro without an entry there needs nothing.
void GCommandEditController::macroRenamed(GMacroCommand* macro)
{
    if (!m_commandInformer || !macro)
        return;
    GTree* tree = m_commandInformer->getTree();
    if (GTreeEntry* entry = tree->findEntryOfObject(macro))
        m_commandInformer->entryChanged(entry, false, true);
}

// Alternate key command sets

void GCommandEditController::listAlternateSets()
{
    // The rows follow the order in which collect gives the paths. loadAlternateSet and
    // deleteAlternateSet hand the selected row to GAlternateKeySets as an index, so the list has
    // to be filled again after a set is stored or removed.
    if (!m_alternateSetValue)
        return;
    m_alternateSetValue->removeAll();
    CmArray paths;
    paths.setOwnership(CmContainer::kOwned);
    GAlternateKeySets::collect(paths);
    for (CmObject* path : paths) {
        String name;
        GAlternateKeySets::getName(*static_cast<FPath*>(path), name);
        m_alternateSetValue->addString(name.wideText());
    }
    m_alternateSetValue->changed(UValue::kChanged);
}

void GCommandEditController::storeAlternateSet()
{
    String name;
    if (!askText(tr(u"Name"), tr(u"Name"), name))
        return;
    OPtr<FAttributes> attributes = adoptRef(new FAttributes);
    // Nothing is stored when the name is cancelled or when collectStoredKeys fails.
    if (!collectStoredKeys(*attributes))
        return;
    GAlternateKeySets::store(name, *attributes);
    listAlternateSets();
}

void GCommandEditController::loadAlternateSet()
{
    const int32 row = selectedRow(m_alternateSetValue.get());
    if (row < 0)
        return;
    OPtr<FAttributes> attributes = adoptRef(new FAttributes);
    if (!GAlternateKeySets::read(row, *attributes))
        return;
    // The manager takes the stored keys first; the trees, the key list and the key input are then
    // brought up to date from it.
    m_manager->restoreAttributes(*attributes);
    refreshTrees();
    markModified();
    redrawCommandTree();
    fillKeyList();
    keyInputChanged();
}

void GCommandEditController::deleteAlternateSet()
{
    const int32 row = selectedRow(m_alternateSetValue.get());
    // The row is tested first, so the question does not appear when no set is selected.
    if (row < 0 || !ask(tr(kRemoveSetQuestion), kAlertQuestion, u"Remove"))
        return;
    GAlternateKeySets::remove(row);
    listAlternateSets();
}

// Imports

void GCommandEditController::importKeyFile()
{
    CmArray types;
    // The array owns the file types created here and releases them when it goes out of scope.
    types.setOwnership(CmContainer::kOwned);
    types.add(new FFileType(tr(u"Key Commands File"), u"TEXT", u"key", nullptr, nullptr, nullptr));
    types.add(new FFileType(tr(u"Macro Commands File"), u"TEXT", u"mac", nullptr, nullptr, nullptr));
    OPtr<FNPath> path = askOpenPath(tr(u"Import Key Commands"), &types, 0, nullptr, 0, 0);
    // The path is null when no file was chosen. The editor is refreshed just when the manager
    // reports a successful import.
    if (path && m_manager->importKeyCommands(*path))
        refreshAll();
}

} // namespace Quillmark
