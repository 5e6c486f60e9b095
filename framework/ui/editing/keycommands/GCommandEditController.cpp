/*
 * Runs a modal editor for key commands on top of a skin template. The skin asks for views, values
 * and objects by name; the controller makes them and keeps plain pointers to the views it needs
 * later. User input returns through notify, which hands a changed value to runValue, where the tag
 * picks the method, or brings the key list and owner text up to date. Edits go straight to the
 * command manager, and the ok value also has them written to file. "Before Close" drops the view
 * pointers, so methods test them for null. Selection, search and storing share the tree of one
 * command informer.
 */
#include "ui/editing/keycommands/GCommandEditController.h"

#include "base/core/runtime/Alert.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/text/CmRegularExpression.h"
#include "base/objects/text/TranslationTable.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "base/objects/tree/GTreeIterator.h"
#include "base/presets/FPresetList.h"
#include "base/presets/FPresetPool.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandCategory.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/commands/GKeyCommand.h"
#include "ui/application/commands/GMacroCommand.h"
#include "base/runtime/actions/GAction.h"
#include "ui/controls/container/UValueContainer.h"
#include "ui/controls/keycommands/UKeyCodeEdit.h"
#include "ui/controls/presets/UPresetListValue.h"
#include "ui/editing/application/GApplication.h"
#include "ui/editing/keycommands/GCommandInformer.h"
#include "ui/editing/keycommands/GMacroCommandInformer.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/presets/UPresetController.h"
#include "ui/tree/viewer/GTreeViewerBase.h"
#include "ui/tree/views/GTreeView.h"
#include "ui/views/matrix/UListBox.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UScrollView.h"
#include "ui/views/window/UWindow.h"
#include "ui/views/window/UWindowUpdateCollector.h"

#include <cstring>

namespace Quillmark {

namespace {

constexpr const char8* kPresetObjectName = "Preset";
constexpr const char16* kPresetListName = u"KeyCommands";
constexpr const char8* kMacroCondition = "macroCommands";
constexpr const char8* kShowMacrosName = "showMacros";
constexpr const char8* kMacroControlsName = "macroControls";
// Shared by the command tree, the key command list and the macro tree, so a change here alters all
// three.
constexpr uint32 kTreeViewerFlags = GTreeViewerBase::kShowLeaves | GTreeViewerBase::kHideRoot
    | GTreeViewerBase::kTypeSelect | GTreeViewerBase::kReportsHover | GTreeViewerBase::kDropOnRowOnly;
// Kept apart from kTreeViewerFlags because setStoreColumnShown switches these bits on and off
// while the dialog is open.
constexpr uint32 kStoreColumnFlags = GTreeViewerBase::kColumnLines | GTreeViewerBase::kRowLines;
constexpr uint64 kTreeScrollFlags = UScrollView::kBorder | UScrollView::kVScroll | UScrollView::kHScroll;
constexpr uint32 kListStyle = UMatrixView::kSelect | UScrollView::kBorder | UScrollView::kVScroll;
// The first button of a question answers 1.
constexpr int32 kFirstButton = 1;
constexpr int32 kFirstNewMacroNumber = 1;

// Gives null for a null entry, for an entry without an object and for one that holds something
// else, such as a category. Tree walks use this to skip category rows.
GCommand* commandOf(GTreeEntry* entry)
{
    CmObject* object = entry ? entry->getDataObject() : nullptr;
    return object && object->isTypeOf("GCommand", true) ? static_cast<GCommand*>(object) : nullptr;
}

GTreeViewerBase* viewerOf(GTreeView* view)
{
    return view ? view->getViewer() : nullptr;
}

// The translated title of the command's category.
String categoryTitle(GCommandManager& manager, const GCommand& command)
{
    // For a category the manager does not know, the category name itself is translated, so there
    // is a text to show either way.
    GCommandCategory* category = manager.findCategory(command.getCategory().narrowText());
    return String(TranslationTable::translateText(category ? category->getTitle().wideText() : command.getCategory().wideText()));
}

// The key list shows one row per text of the list value.
UListBox* newList(UIElement* element, UStringListValue* value, const char16* title)
{
    const URect size(static_cast<UIViewElement*>(element)->getSize());
    return new UListBox(size, kListStyle, TranslationTable::translateText(title), value);
}

// The command manager's editor: the dialog runs only with its template in the skin.
void openEditor(GCommandManager& manager)
{
    UIWizard* holder = UIWizard::current();
    UIDescription* description = holder ? holder->getDescription() : nullptr;
    if (!description || !description->findTemplate(GCommandEditController::kTemplateName))
        return;
    // The local pointer owns the controller for the length of the modal run. When it goes out of
    // scope the destructor runs, and that is where the menus are updated after changes.
    OPtr<GCommandEditController> editor = adoptRef(new GCommandEditController(&manager));
    editor->runModal(GCommandEditController::kDialogStyle, TranslationTable::translateText(GCommandEditController::kTitle));
}

// The bool exists so that its initialiser runs once with the program's other globals and registers
// both hooks. The opener looks up the manager at each call and does nothing while there is none.
const bool editorInstalled = [] {
    GCommandManager::setKeyCommandEditor(&openEditor);
    GApplication::setKeyCommandEditorOpener([] {
        if (GCommandManager* manager = GCommandManager::instance())
            manager->editKeyCommands();
    });
    return true;
}();

} // namespace

// The manager is kept as a plain pointer and used later without a null test, so it must be valid
// here and stay so until the destructor has finished.
GCommandEditController::GCommandEditController(GCommandManager* manager)
    : UDialogController(kTemplateName, nullptr)
    , m_values(adoptRef(new UValueContainer))
    , m_manager(manager)
{
    QM_ASSERT(manager, "the key command editor needs a command manager");
    // Pairs the name by which the skin finds a value with the tag that runValue switches on. A new
    // command needs a row here, a tag in the enum and a case in runValue; with the case missing, a
    // change of the value ends in the default branch.
    static constexpr struct {
        int32 tag;
        const char8* name;
    } kCommandValues[] = {
        { kOk, "ok" },
        { kResetAll, "resetAll" },
        { kResetCurrent, "resetCurrent" },
        { kShowMacros, "showMacros" },
        { kNewMacro, "newMacro" },
        { kDeleteMacro, "deleteMacro" },
        { kAddToMacro, "addToMacro" },
        { kExpandAll, "expandAll" },
        { kCollapseAll, "collapseAll" },
        { kRemoveKeyCommand, "removeKeyCommand" },
        { kAssignKeyCommand, "assignKeyCommand" },
        { kFindCommandFromKey, "findCommandFromKey" },
        { kSearch, "search" },
        { kStorageFilter, "storageFilter" },
        { kImportKeyFile, "importKeyFile" },
        { kStoreAlternateSet, "storeAlternateSet" },
        { kDeleteAlternateSet, "deleteAlternateSet" },
        { kLoadAlternateSet, "loadAlternateSet" },
    };
    for (const auto& value : kCommandValues)
        m_values->addValue(this, value.tag, value.name);
    // These two carry text instead of a number: one is read by searchNext, the other is written by
    // keyInputChanged.
    m_values->addStringValue(this, kSearchText, "searchText");
    m_values->addStringValue(this, kAssignedCommand, "assignedCommand");
}

GCommandEditController::~GCommandEditController()
{
    // Menus are brought up to date once, at the end, however many edits set the flag.
    if (m_modified) {
        m_manager->updateMenuKeys();
        m_manager->updateMacroMenus();
    }
    // Detaches each value from this controller while keeping its tag, so a value still referenced
    // elsewhere has no target that is about to be destroyed.
    for (int32 i = 0; i < m_values->countValues(); i++)
        m_values->getValueAt(i)->setTarget(nullptr, m_values->getValueAt(i)->getTag(), false);
}

const char16* GCommandEditController::tr(const char16* text)
{
    return TranslationTable::translateText(text);
}

// The question is shown as given, so callers translate it first, while the label of the yes button
// is translated here. An answer other than the first button counts as no.
bool GCommandEditController::ask(const char16* text, int32 icon, const char16* yes)
{
    return showAlert(text, icon, tr(yes), tr(u"Cancel")) == kFirstButton;
}

void GCommandEditController::editKeyCommands(GCommandManager& manager)
{
    openEditor(manager);
}

// Skin controller

UValue* GCommandEditController::findValue(const char8* name)
{
    return m_values->findValue(name);
}

bool GCommandEditController::checkCondition(const char8* name)
{
    return name && std::strcmp(name, kMacroCondition) == 0 && m_manager->areMacrosEnabled();
}

CmObject* GCommandEditController::getObject(const char8* name)
{
    // The null test has to come first, because strcmp must not be given a null pointer.
    if (!name)
        return nullptr;
    // The skin binds its controls to the values it asks for by name.
    if (std::strcmp(name, kPresetObjectName) != 0)
        return m_values->findValue(name);
    // Made on the first request and reused after that, so repeated requests get the same
    // controller. Passing this as the handler ties the presets to createPresetData and
    // applyPresetData.
    if (!m_presetHandler) {
        FPresetList* list = FPresetPool::instance().getPresetList(kPresetListName, FPresetList::kMemory, nullptr);
        auto* value = new UPresetListValue(m_manager, list, this, UPresetListValue::kHandlerMode);
        m_presetHandler = adoptRef(new UPresetController(value));
    }
    return m_presetHandler.get();
}

UView* GCommandEditController::createView(UIElement* element)
{
    if (!element)
        return nullptr;
    const char8* name = element->getName().narrowText();
    // The cast is unchecked and happens before the name is compared, so each element passed in
    // must be a UIViewElement, even one whose name is not handled below.
    const URect size(static_cast<UIViewElement*>(element)->getSize());
    auto is = [name](const char8* wanted) { return std::strcmp(name, wanted) == 0; };
    if (is("commandTree")) {
        m_commandInformer = adoptRef(new GCommandInformer(m_manager, GCommandInformer::kAllCommands));
        auto* view = new GTreeView(size, m_commandInformer.get(), kTreeViewerFlags | GTreeView::kColumnHeader,
            kTreeScrollFlags);
        m_commandTreeView = view;
        // Registers for the viewer's messages, which notify uses to follow the selection. "Before
        // Close" has to undo this while the view pointer is still set.
        if (GTreeViewerBase* viewer = view->getViewer())
            viewer->addDependent(this);
        return view;
    }
    if (is("keyCommandList")) {
        OPtr<GCommandInformer> informer = adoptRef(new GCommandInformer(m_manager, GCommandInformer::kCommandsWithKeys));
        // This tree lists just the commands that have keys and starts fully expanded. Its informer
        // is not kept in a member, so refreshTrees does not reach it.
        informer->getTree()->expandAll(true);
        return new GTreeView(size, informer.get(), kTreeViewerFlags | GTreeView::kColumnHeader, kTreeScrollFlags);
    }
    if (is("keyList")) {
        // The value is kept in a member because fillKeyList, assignKey and removeKey work on its
        // strings. It is not part of m_values, so notify ignores its changes and selecting a row
        // runs no command.
        m_keyListValue = adoptRef(new UStringListValue);
        UListBox* list = newList(element, m_keyListValue.get(), u"Keys");
        list->setTag(kKeyList);
        return list;
    }
    if (is("keyInput")) {
        m_keyInput = new UKeyCodeEdit(size);
        m_keyInput->addDependent(this);
        return m_keyInput;
    }
    if (is("macroView")) {
        m_macroInformer = adoptRef(new GMacroCommandInformer(this, m_manager, 0));
        m_macroTreeView = new GTreeView(size, m_macroInformer.get(), kTreeViewerFlags, kTreeScrollFlags);
        return m_macroTreeView;
    }
    if (is("altKeySetList")) {
        m_alternateSetValue = adoptRef(new UStringListValue);
        return newList(element, m_alternateSetValue.get(), u"Alternative Key Sets");
    }
    return nullptr;
}

// Remembers two views that the skin builds by itself, so that the macro controls can be taken out
// of the dialog and put back later.
void GCommandEditController::viewCreated(UView* view, UIElement* element)
{
    if (!view || !element)
        return;
    const char8* name = element->getName().narrowText();
    if (std::strcmp(name, kShowMacrosName) == 0)
        m_showMacrosView = view;
    else if (std::strcmp(name, kMacroControlsName) == 0)
        m_macroControlsView = view;
}

// Messages

int32 GCommandEditController::handleMessage(FMessage& message)
{
    if (message.isMessage("Before Open")) {
        // The parent must be noted before the controls are hidden, since it is the place they
        // return to. The second test keeps a repeated message from doing this again. As
        // m_macrosShown starts out true, this call is what makes the dialog open without the macro
        // controls.
        if (m_macroControlsView && !m_macroControlsParent) {
            m_macroControlsParent = m_macroControlsView->getParent();
            setMacrosShown(false);
        }
        listAlternateSets();
        if (m_commandInformer)
            m_commandInformer->getTree()->fetchAll();
        // Returns to the command that was focused when the editor last closed. If it no longer
        // exists, selectCommand gets null and leaves the selection alone.
        const GCommand& remembered = GCommand::rememberedCommand();
        selectCommand(m_manager->findCommand(remembered.getCategory().narrowText(), remembered.getName().narrowText()));
        return 0;
    }
    if (message.isMessage("Before Close")) {
        // Has to come before the pointers are cleared, because focusedCommand reads the selection
        // through m_commandTreeView.
        if (GCommand* command = focusedCommand())
            command->remember();
        if (GTreeViewerBase* viewer = viewerOf(m_commandTreeView))
            viewer->removeDependent(this);
        if (m_keyInput)
            m_keyInput->removeDependent(this);
        // Releases the macro controls if they are held here because they are hidden. The pointers
        // below are merely forgotten, as those views belong to the dialog.
        m_macroControls = nullptr;
        m_commandTreeView = nullptr;
        m_macroTreeView = nullptr;
        m_keyInput = nullptr;
        m_showMacrosView = nullptr;
        m_macroControlsView = nullptr;
        m_macroControlsParent = nullptr;
        return 1;
    }
    if (message.isMessage("MsgWindowSized")) {
        windowSized(message);
        return 1;
    }
    if (message.isMessage("Interpret")) {
        CmObject* object = message.getObject(GCommand::kActionAttribute);
        auto* action = object && object->isTypeOf("GAction", true) ? static_cast<GAction*>(object) : nullptr;
        // The action named here closes the dialog when it arrives while the editor is open. Other
        // actions are answered with 0 and do not reach the base class.
        if (action && action->getCategory() == "File" && action->getName() == "Key Commands") {
            closeDialog();
            return 1;
        }
        return 0;
    }
    return UDialogController::handleMessage(message);
}

void GCommandEditController::notify(CmObject* sender, int32 message)
{
    if (!sender)
        return;
    if (sender->isTypeOf("UValue", true)) {
        // Tags are compared only for values found in m_values, so a foreign value that happens to
        // have the same tag cannot start a command.
        if (message == UValue::kChanged && m_values->indexOfValue(static_cast<UValue*>(sender)) >= 0)
            runValue(*static_cast<UValue*>(sender));
        return;
    }
    // Reacts to whatever message the viewer sends, so fillKeyList and keyInputChanged must be
    // cheap and must not change the selection themselves.
    if (m_commandTreeView && sender == static_cast<CmObject*>(viewerOf(m_commandTreeView))) {
        fillKeyList();
        keyInputChanged();
        return;
    }
    if (m_keyInput && sender == static_cast<CmObject*>(m_keyInput)) {
        keyInputChanged();
        return;
    }
    if (sender->isTypeOf("GMacroCommand", true))
        macroRenamed(static_cast<GMacroCommand*>(sender));
}

void GCommandEditController::runValue(UValue& value)
{
    const int32 tag = value.getTag();
    const bool on = value.getValue() != 0;
    // Cases in this first switch run whatever the number is, either because zero has a meaning of
    // its own or because the value holds text. The second switch is reached with a non-zero value
    // only, so a button that goes to 1 and back to 0 runs its command once.
    switch (tag) {
    case kOk:
        closeDialog();
        m_manager->saveKeyCommandsFile();
        return;
    case kShowMacros: setMacrosShown(!m_macrosShown); return;
    case kSearchText: searchNext(); return;
    case kStorageFilter: setStoreColumnShown(value.getValue() > 0); return;
    // This text is output written by keyInputChanged; the early return keeps a change to it from
    // running anything.
    case kAssignedCommand: return;
    default: break;
    }
    if (!on)
        return;
    switch (tag) {
    case kResetAll: resetAll(); break;
    case kResetCurrent: resetCurrent(); break;
    case kNewMacro: newMacro(); break;
    case kDeleteMacro: deleteMacroEntry(); break;
    case kAddToMacro: addToMacro(); break;
    case kExpandAll:
    case kCollapseAll:
        if (GTreeViewerBase* viewer = viewerOf(m_commandTreeView))
            viewer->expandAll(tag == kExpandAll);
        break;
    case kRemoveKeyCommand: removeKey(); break;
    case kAssignKeyCommand: assignKey(); break;
    case kFindCommandFromKey: findCommandFromKey(); break;
    case kSearch: searchNext(); break;
    case kImportKeyFile: importKeyFile(); break;
    case kStoreAlternateSet: storeAlternateSet(); break;
    case kDeleteAlternateSet: deleteAlternateSet(); break;
    case kLoadAlternateSet: loadAlternateSet(); break;
    default: break;
    }
}

// The command tree and the keys

GCommand* GCommandEditController::focusedCommand() const
{
    GTreeViewerBase* viewer = viewerOf(m_commandTreeView);
    return viewer ? commandOf(viewer->getCurrentEntry()) : nullptr;
}

// Fetches the whole tree first, so that an entry not loaded yet can be found. A null command, a
// missing view and a command without an entry all give false and leave the current entry as it
// was.
bool GCommandEditController::selectCommand(GCommand* command)
{
    GTreeViewerBase* viewer = viewerOf(m_commandTreeView);
    if (!viewer || !command || !m_commandInformer)
        return false;
    GTree* tree = m_commandInformer->getTree();
    tree->fetchAll();
    GTreeEntry* entry = tree->findEntryOfObject(command);
    if (!entry)
        return false;
    viewer->setCurrentEntry(entry, false, true, true);
    return true;
}

void GCommandEditController::redrawCommandTree()
{
    if (m_commandTreeView)
        m_commandTreeView->redraw();
}

void GCommandEditController::refreshTrees()
{
    markModified();
    UWindow* window = getDialog();
    {
        // Lives to the end of the block, so the updates of both trees are gathered under the
        // dialog window, or under the command tree view when there is no window.
        UWindowUpdateCollector collector(window ? static_cast<UView*>(window) : m_commandTreeView);
        if (m_macroInformer) {
            GTree* macros = m_macroInformer->getTree();
            m_macroInformer->entryChanged(macros->getRoot(), true, true);
            macros->fetchAll();
        }
        if (m_commandInformer) {
            GTree* commands = m_commandInformer->getTree();
            GCommandCategory* macroCategory = m_manager->findCategory(GMacroCommand::kCategory);
            // If the macro category has an entry, just that branch is rebuilt. Without one, for
            // example before the first macro exists, the rebuild starts at the root.
            GTreeEntry* start = macroCategory ? commands->findEntryOfObject(macroCategory) : nullptr;
            m_commandInformer->entryChanged(start ? start : commands->getRoot(), true, true);
            commands->fetchAll();
        }
        if (m_macroTreeView)
            m_macroTreeView->redraw();
        redrawCommandTree();
    }
}

// For changes that may touch any command. The trees come first because the key list is filled from
// the current entry, which the rebuild can affect.
void GCommandEditController::refreshAll()
{
    refreshTrees();
    markModified();
    redrawCommandTree();
    fillKeyList();
    keyInputChanged();
}

void GCommandEditController::fillKeyList()
{
    if (!m_keyListValue)
        return;
    // Emptied before the test for a command, so that selecting a category leaves an empty list and
    // not the keys of the command selected before. Rows follow the order of getKeys, which
    // removeKey depends on.
    m_keyListValue->removeAll();
    if (GCommand* command = focusedCommand()) {
        CmArray keys;
        m_manager->getKeys(command->getCategory().narrowText(), command->getName().narrowText(), keys);
        for (CmObject* item : keys) {
            String text;
            static_cast<GKeyCommand*>(item)->getKey().toString(text, true);
            m_keyListValue->addString(text.wideText());
        }
    }
    m_keyListValue->changed(UValue::kChanged);
}

// Shows who owns the captured key, such as "Edit - Cut" for the command titled "Cut" in the
// category titled "Edit". The text becomes empty when no key is entered, nobody owns the key or
// the owner's command cannot be found.
void GCommandEditController::keyInputChanged()
{
    String text;
    if (m_keyInput) {
        String keyText;
        m_keyInput->getKeyText(keyText);
        GKeyCommand* owner = keyText.isEmpty() ? nullptr : m_manager->findKeyCommand(m_keyInput->getKey());
        GCommand* command = owner
            ? m_manager->findCommand(owner->getCategory().narrowText(), owner->getName().narrowText())
            : nullptr;
        if (command) {
            text.assign(categoryTitle(*m_manager, *command));
            text.append(u" - ");
            text.append(command->getTitle());
        }
    }
    m_values->getValueByTag(kAssignedCommand)->setText(text.wideText());
}

void GCommandEditController::assignKey()
{
    GCommand* command = focusedCommand();
    if (!m_keyListValue || !m_keyInput || !command)
        return;
    String keyText;
    m_keyInput->getKeyText(keyText);
    // A key already in the list belongs to the focused command, so there is nothing to assign and
    // no question to ask.
    if (keyText.isEmpty() || m_keyListValue->hasString(keyText.wideText()))
        return;
    const UKeyCode key = m_keyInput->getKey();
    GKeyCommand* owner = m_manager->findKeyCommand(key);
    GCommand* ownerCommand
        = owner ? m_manager->findCommand(owner->getCategory().narrowText(), owner->getName().narrowText()) : nullptr;
    if (ownerCommand) {
        String question;
        question.printf(tr(kReassignQuestion), keyText.wideText(), categoryTitle(*m_manager, *ownerCommand).wideText(),
            ownerCommand->getTitle().wideText());
        if (!ask(question.wideText(), kAlertWarning, u"Assign"))
            return;
        // The previous owner loses the key before the new one gets it. A refusal returns above
        // this line, before anything has been changed.
        m_manager->removeKeyCommand(key);
    }
    m_manager->assignKey(command->getCategory().narrowText(), command->getName().narrowText(), key);
    markModified();
    redrawCommandTree();
    fillKeyList();
    keyInputChanged();
}

int32 GCommandEditController::selectedRow(UStringListValue* list)
{
    if (!list)
        return -1;
    const int32 row = int32(list->getValue());
    // Guards against a selection that no longer fits the list: with three strings, rows 0 to 2 are
    // returned as they are, while 3 or a negative value gives -1.
    return row >= 0 && row < list->countStrings() ? row : -1;
}

void GCommandEditController::removeKey()
{
    const int32 row = selectedRow(m_keyListValue.get());
    if (row < 0)
        return;
    String rowText(m_keyListValue->getString(row));
    String question;
    question.printf(tr(kRemoveKeyQuestion), rowText.wideText());
    if (!ask(question.wideText(), kAlertQuestion, u"Remove"))
        return;
    UKeyCode key;
    CmArray keys;
    if (GCommand* command = focusedCommand())
        m_manager->getKeys(command->getCategory().narrowText(), command->getName().narrowText(), keys);
    // Row n of the list stands for key n of getKeys, as fillKeyList adds one text per key in that
    // order. Should the command now have fewer keys than the list has rows, the key is read back
    // from the text of the row.
    if (row < keys.count())
        key = static_cast<GKeyCommand*>(keys.at(row))->getKey();
    else
        key.fromString(rowText, true);
    // If the manager removes nothing, the list stays as it is and the editor is not marked as
    // modified.
    if (!m_manager->removeKeyCommand(key))
        return;
    m_keyListValue->removeAt(row);
    m_keyListValue->changed(UValue::kChanged);
    markModified();
    redrawCommandTree();
    if (m_keyInput) {
        String inputText;
        m_keyInput->getKeyText(inputText);
        // Empties the capture field when it still holds the key just removed. Other input is left
        // for the user.
        if (inputText == rowText)
            m_keyInput->setKey(UKeyCode());
    }
}

void GCommandEditController::resetCurrent()
{
    GCommand* command = focusedCommand();
    if (!command)
        return;
    const char8* category = command->getCategory().narrowText();
    const char8* name = command->getName().narrowText();
    // Drops the command's present keys, then gives it those it carries itself. Each of these is
    // first removed from whatever command holds it now, without a question. A command that carries
    // none ends up with no keys.
    m_manager->unassignKeys(category, name);
    for (int32 i = 0; i < command->keyCount(); ++i) {
        m_manager->removeKeyCommand(command->keyAt(i));
        m_manager->assignKey(category, name, command->keyAt(i));
    }
    markModified();
    redrawCommandTree();
    fillKeyList();
    keyInputChanged();
}

void GCommandEditController::resetAll()
{
    if (!ask(tr(kResetAllQuestion), kAlertQuestion, u"Reset All"))
        return;
    m_manager->resetKeyCommands();
    refreshAll();
}

// Selects the owner of the captured key in the command tree. Without a key or an owner the
// selection does not move.
void GCommandEditController::findCommandFromKey()
{
    if (!m_keyInput)
        return;
    String keyText;
    m_keyInput->getKeyText(keyText);
    GKeyCommand* owner = keyText.isEmpty() ? nullptr : m_manager->findKeyCommand(m_keyInput->getKey());
    if (owner)
        selectCommand(m_manager->findCommand(owner->getCategory().narrowText(), owner->getName().narrowText()));
}

bool GCommandEditController::searchNext()
{
    String text;
    m_values->getValueByTag(kSearchText)->toText(text);
    if (text.isEmpty() || !m_commandInformer)
        return false;
    // Turns the input into a pattern that matches anywhere in a title: "cut" becomes "*cut*" and
    // "*cut" becomes "*cut*" too. Stars already at either end are not doubled.
    if (!text.startsWith(u"*"))
        text.insertAt(0, u"*");
    if (!text.endsWith(u"*"))
        text.append(u"*");
    const CmRegularExpression pattern(text.wideText(), false);
    GTree* tree = m_commandInformer->getTree();
    tree->fetchAll();
    GTreeViewerBase* viewer = viewerOf(m_commandTreeView);
    // Null when no command is current, for instance on a category row; the search then makes a
    // single pass from the top.
    GTreeEntry* after = viewer && commandOf(viewer->getCurrentEntry()) ? viewer->getCurrentEntry() : nullptr;
    // With B current among A, B and C, the first pass skips A and B and tests C, and the second
    // tests A, B and C. The current command can therefore be found again if it is the sole match.
    // The wrapped flag ends the loop after the second pass.
    for (bool wrapped = false;; wrapped = true) {
        bool matching = after == nullptr;
        const GCommand* previous = nullptr;
        for (GTreeIterator walk(*tree, GTreeIterator::kIterDescend); !walk.done(); walk.next()) {
            GTreeEntry* entry = walk.current();
            GCommand* command = commandOf(entry);
            if (!command)
                continue;
            // The category title is tested at the first command of each category only, otherwise
            // every command in a matching category would be a hit. Updating previous for skipped
            // commands too keeps a search that starts in mid-category from taking the next command
            // for a first one.
            const bool newCategory = !previous || previous->getCategory() != command->getCategory();
            previous = command;
            if (!matching) {
                matching = entry == after;
                continue;
            }
            if (pattern.match(command->getTitle().wideText())
                || (newCategory && pattern.match(categoryTitle(*m_manager, *command).wideText()))) {
                if (viewer)
                    viewer->setCurrentEntry(entry, false, true, true);
                return true;
            }
        }
        if (wrapped || !after)
            return false;
        after = nullptr;
    }
}

void GCommandEditController::setStoreColumnShown(bool shown)
{
    if (!m_commandInformer || !m_commandTreeView || !m_commandTreeView->isTypeOf("GTreeView", true))
        return;
    GTreeViewerBase* viewer = m_commandTreeView->getViewer();
    UWindowUpdateCollector collector(m_commandTreeView);
    // The informer must know the new state before setupColumns builds the columns from it. The
    // same state decides in collectStoredKeys whether everything or just the marked commands are
    // stored.
    m_commandInformer->setStoreHidden(!shown);
    UColumnList* columns = viewer ? viewer->getColumns() : nullptr;
    if (columns)
        m_commandInformer->setupColumns(nullptr, columns, true);
    if (viewer) {
        const uint32 options = viewer->getTreeOptions();
        // Sets or clears the line bits alone, so the viewer's other options survive the switch.
        viewer->setTreeOptions(shown ? (options | kStoreColumnFlags) : (options & ~kStoreColumnFlags));
    }
    if (columns)
        m_commandTreeView->setColumnList(columns);
    m_commandTreeView->redraw();
}

bool GCommandEditController::collectStoredKeys(FAttributes& attributes)
{
    if (!m_commandInformer || m_commandInformer->isStoreHidden())
        return m_manager->storeAttributes(attributes);
    constexpr const char8* kCategories = "Categories";
    constexpr const char8* kCommands = "Commands";
    constexpr const char8* kName = "Name";
    GTree* tree = m_commandInformer->getTree();
    CmArray macros;
    OPtr<FAttributes> categoryTree;
    const GCommand* previous = nullptr;
    bool collected = false;
    // Hands the open category over to the attributes. As take leaves the pointer empty, a call
    // with no category open, like the one at the first marked command, does nothing.
    auto closeCategory = [&] {
        if (categoryTree)
            attributes.addToSubList(kCategories, categoryTree.take());
    };
    for (GTreeIterator walk(*tree, GTreeIterator::kIterDescend); !walk.done(); walk.next()) {
        GTreeEntry* entry = walk.current();
        GCommand* command = commandOf(entry);
        if (!command || !entry->hasFlag(GCommandInformer::kStoreMark))
            continue;
        if (command->isTypeOf("GMacroCommand", true))
            macros.add(command);
        // Starts a new list whenever the category changes, which relies on the tree keeping the
        // commands of a category together. With A1, A2 and B1 marked, A1 opens A, A2 joins it, and
        // B1 closes A and opens B.
        if (!previous || previous->getCategory() != command->getCategory()) {
            closeCategory();
            categoryTree = adoptRef(new FAttributes);
            categoryTree->setString(kName, command->getCategory(), true);
        }
        previous = command;
        categoryTree->addToSubList(kCommands, m_manager->storeCommandKeys(*command).take());
        collected = true;
    }
    // The loop closes a category only when another one follows, so the last one is added here.
    closeCategory();
    // A marked macro is stored twice over: its keys with its category above, and the macro itself
    // here.
    if (macros.count() > 0)
        m_manager->storeMacros(attributes, &macros);
    return collected;
}

// Presets

CmObject* GCommandEditController::createPresetData(CmObject*)
{
    OPtr<FAttributes> attributes = adoptRef(new FAttributes);
    // With no key commands collected there is no preset data, and the caller gets null. Otherwise
    // the caller takes over the attributes.
    if (!collectStoredKeys(*attributes))
        return nullptr;
    return attributes.take();
}

void GCommandEditController::applyPresetData(CmObject*, CmObject* data)
{
    if (!data || !data->isTypeOf("FAttributes", true))
        return;
    // Restoring can change any command, hence the full refresh. Data that is null or of another
    // type has been turned away above, with the manager untouched.
    m_manager->restoreAttributes(*static_cast<FAttributes*>(data));
    refreshAll();
}

} // namespace Quillmark
