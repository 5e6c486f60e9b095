/*
 * Connects the application's File and Edit commands to menus, keys, documents and undo processors.
 * A command arrives in handleMessage as "CanInterpret" (may it run) or "Interpret" (run it) and
 * goes to the interpreter of its category; what that leaves at 0 goes on to UApplication. Undo,
 * Redo and History work on m_currentProcessor, which follows the active window and falls back to
 * the override processor, then to the default one. A change of it posts an update of the edit
 * menus, which later writes the action titles into the Undo and Redo entries. The constructor
 * hooks the object into process-wide state that the destructor must detach before members go.
 */
#include "ui/editing/application/GApplication.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/object/CmObjectFilter.h"
#include "base/objects/text/TranslatableText.h"
#include "base/preferences/FDefaultPool.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/actions/GActionProcessor.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/commands/GKeyCommand.h"
#include "ui/application/controller/UController.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/views/input/UDesktopFocus.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/menus/UMenuBar.h"
#include "ui/application/menus/UMenuItem.h"
#include "ui/controls/preferences/GPreferenceManager.h"
#include "ui/editing/application/GDocument.h"
#include "ui/editing/application/GRecentDocumentPaths.h"
#include "ui/editing/history/EditHistory.h"
#include "ui/tree/editing/GEditController.h"

#include <cstring>

namespace Quillmark {

namespace {

// relabel finds the menu entries by these texts, so they must equal the beginning of the titles
// the base gives its Undo and Redo entries in the language in use.
TranslatableText undoLabel { u"Undo" };
TranslatableText redoLabel { u"Redo" };
TranslatableText preferencesTitle { u"Preferences..." };
TranslatableText keyCommandsTitle { u"Key Commands..." };

constexpr uint8 kCtrl = UKeyCode::kCtrl;
constexpr uint8 kShift = UKeyCode::kShift;
constexpr uint8 kAlt = UKeyCode::kAlt;

// Category, name, character, virtual key and modifiers of each command. A row uses either a
// character ('S' with kCtrl) or a key code (kHomeKey with 0), and leaves both 0 when the command
// has no default key, as "Revert" does. "Delete" has two rows because two keys trigger it.
// Category and name are what interpretFile and interpretEdit compare, so a spelling changed here
// must change there too.
const GCommandManager::TableEntry kDefaultKeyCommands[] = {
    { "File", "New", 'N', 0, kCtrl, nullptr, nullptr },
    { "File", "Open", 'O', 0, kCtrl, nullptr, nullptr },
    { "File", "Close", 'W', 0, kCtrl, nullptr, nullptr },
    { "File", "Save", 'S', 0, kCtrl, nullptr, nullptr },
    { "File", "Save New Version", 'S', 0, kCtrl | kAlt, nullptr, nullptr },
    { "File", "Save As", 'S', 0, kCtrl | kShift, nullptr, nullptr },
    { "File", "Revert", 0, 0, 0, nullptr, nullptr },
    { "File", "Quit", 'Q', 0, kCtrl, nullptr, nullptr },
    { "File", "Preferences", 0, 0, 0, nullptr, nullptr },
    { "File", "Key Commands", 0, 0, 0, nullptr, nullptr },
    { "Edit", "Undo", 'Z', 0, kCtrl, nullptr, nullptr },
    { "Edit", "Redo", 'Z', 0, kCtrl | kShift, nullptr, nullptr },
    { "Edit", "History", 0, 0, 0, nullptr, nullptr },
    { "Edit", "Cut", 'X', 0, kCtrl, nullptr, nullptr },
    { "Edit", "Copy", 'C', 0, kCtrl, nullptr, nullptr },
    { "Edit", "Paste", 'V', 0, kCtrl, nullptr, nullptr },
    { "Edit", "Delete", 0, UKeyCode::kDeleteKey, 0, nullptr, nullptr },
    { "Edit", "Delete", 0, UKeyCode::kBackspaceKey, 0, nullptr, nullptr },
    { "Edit", "Select All", 'A', 0, kCtrl, nullptr, nullptr },
    { "Edit", "Select None", 'A', 0, kCtrl | kShift, nullptr, nullptr },
    { "Navigate", "Left", 0, UKeyCode::kLeftKey, 0, nullptr, nullptr },
    { "Navigate", "Right", 0, UKeyCode::kRightKey, 0, nullptr, nullptr },
    { "Navigate", "Up", 0, UKeyCode::kUpKey, 0, nullptr, nullptr },
    { "Navigate", "Down", 0, UKeyCode::kDownKey, 0, nullptr, nullptr },
    { "Navigate", "Add Left", 0, UKeyCode::kLeftKey, kShift, nullptr, nullptr },
    { "Navigate", "Add Right", 0, UKeyCode::kRightKey, kShift, nullptr, nullptr },
    { "Navigate", "Add Up", 0, UKeyCode::kUpKey, kShift, nullptr, nullptr },
    { "Navigate", "Add Down", 0, UKeyCode::kDownKey, kShift, nullptr, nullptr },
    { "Navigate", "Top", 0, UKeyCode::kHomeKey, 0, nullptr, nullptr },
    { "Navigate", "Bottom", 0, UKeyCode::kEndKey, 0, nullptr, nullptr },
};

// The tagged entries of the base's menus and the commands they stand for.
struct MenuBinding {
    int32 tag;
    // Chooses the menu that is searched for the tag: the file menu when true, else the edit menu.
    bool inFileMenu;
    const char8* category;
    const char8* name;
    // Given to the menu item through setName; the title the user sees stays apart from it.
    const char16* itemName;
};

// Tags 1 to 7 lie in the file menu, 8 to 15 in the edit menu. A tag that its menu lacks is
// skipped, so a menu without some of these entries does no harm.
const MenuBinding kMenuBindings[] = {
    { 1, true, "File", "New", u"kNewMenuItem" },
    { 2, true, "File", "Open", u"kOpenMenuItem" },
    { 3, true, "File", "Close", u"kCloseMenuItem" },
    { 4, true, "File", "Save", u"kSaveMenuItem" },
    { 5, true, "File", "Save As", u"kSaveAsMenuItem" },
    { 6, true, "File", "Revert", u"kRevertMenuItem" },
    { 7, true, "File", "Quit", u"quit item" },
    { 8, false, "Edit", "Undo", u"kUndoMenuItem" },
    { 9, false, "Edit", "Redo", u"kRedoMenuItem" },
    { 10, false, "Edit", "Cut", u"kCutMenuItem" },
    { 11, false, "Edit", "Copy", u"kCopyMenuItem" },
    { 12, false, "Edit", "Paste", u"kPasteMenuItem" },
    { 13, false, "Edit", "Delete", u"kDeleteMenuItem" },
    { 14, false, "Edit", "Select All", u"kSelectAllMenuItem" },
    { 15, false, "Edit", "Select None", u"kSelectNoneMenuItem" },
};

// Registers the recent documents with the preference pool once the controller exists.
bool registerRecentDocuments(OneTimeProcedure&)
{
    if (UController::instance())
        FDefaultPool::global().registerObject(&GRecentDocumentPaths::global());
    return true;
}

OneTimeProcedure recentDocumentsProcedure { true, registerRecentDocuments, "GApplication", 50 };

// Null when the object behind the interface is no UMenuBar, so callers can work on the menus
// directly after one null check.
UMenuBar* menuBarOf(IWindowMenuBar* bar)
{
    CmObject* object = CmObject::fromInterface(bar);
    return object && object->isA("UMenuBar") ? static_cast<UMenuBar*>(object) : nullptr;
}

// Only a GActionProcessor has the flags to ask; a processor of another class counts as not busy.
bool isBusy(GActionProcessorBase* processor)
{
    return processor->isA("GActionProcessor")
        && (static_cast<GActionProcessor*>(processor)->getFlags() & GActionProcessor::kBusy);
}

// Relabels the entry of tag when its title starts with label; true when it did.
bool relabel(UMenu& menu, int32 tag, const char16* label, GAction* action, bool busy)
{
    UMenuItem* item = menu.findItemByTag(tag);
    if (!item)
        return false;
    String labelText(label);
    int32 length = labelText.length();
    const String& title = item->getTitle();
    // Compares only the label's length, in bytes: for "Undo" 4 characters of sizeof(char16) each.
    // An entry already relabelled "Undo Typing" therefore still matches next time, while a shorter
    // title is rejected before memcmp could read past its end.
    if (title.length() < length || std::memcmp(title.wideText(), label, size_t(length) * sizeof(char16)) != 0)
        return false;
    // With nothing to undo, or while the processor is busy, the entry goes back to the bare label
    // and is disabled, so no title of an earlier action is left standing.
    if (!action || busy) {
        item->setTitle(label);
        item->setEnabled(false);
        return true;
    }
    // Built from the label and not from the present title, or the names would pile up. Label
    // "Undo" and action "Typing" give "Undo Typing".
    String shown(label);
    shown.append(u" ").append(action->getTitle());
    item->setTitle(shown.wideText());
    item->setEnabled(true);
    return true;
}

// The processor of the window's controller, when it is an edit controller.
GActionProcessor* processorOfWindow(UWindow* window)
{
    CmObject* controller = window ? CmObject::fromInterface(window->getWindowController()) : nullptr;
    // The type check guards the cast below. Null thus means no window, no controller or a
    // controller that edits nothing, and setActionProcessor takes null as a request for the
    // fallback.
    if (!controller || !controller->isTypeOf("GEditController", true))
        return nullptr;
    return static_cast<GEditController*>(controller)->getActionProcessor();
}

// Accepts the windows whose processor is the given one.
class ProcessorWindowFilter : public CmObjectFilter {
public:
    explicit ProcessorWindowFilter(GActionProcessorBase* processor)
        : m_processor(processor)
    {
    }
    bool matches(CmObject* item) override
    {
        // A window without an edit controller yields null here, so a filter made with a null
        // processor would match such windows. openHistory returns early without a current
        // processor for that reason.
        return item->isTypeOf("UWindow", true) && processorOfWindow(static_cast<UWindow*>(item)) == m_processor;
    }

private:
    GActionProcessorBase* m_processor;
};

// The window that holds window as a view; null for a top window.
UWindow* enclosingWindow(UWindow* window)
{
    UView* parent = window ? window->getParent() : nullptr;
    return parent ? parent->getWindow() : nullptr;
}

// Null until setKeyCommandEditorOpener is called; "Key Commands" then counts as handled but opens
// nothing.
GApplication::KeyCommandEditorOpener keyCommandEditorOpener = nullptr;

} // namespace

GApplication::GApplication(int32 mode, const char8* name)
    : UApplication(mode, name)
    , m_defaultProcessor(adoptRef(new GActionProcessor))
{
    // The default processor is current from the start, so Undo and Redo have a target before any
    // edit window is active.
    GActionProcessorBase::setDefault(m_defaultProcessor);
    GRecentDocumentPaths::global().setApplication(this);
    m_currentProcessor = m_defaultProcessor;
    GActionProcessorBase::setEditMenuReceiver(this);
    GActionProcessorBase::setDestroyHook(processorDestroyed);
    // As a dependent of the desktop the application hears of kActiveWindowChanged in notify, which
    // is how the current processor follows the windows.
    if (UDesktop* desktop = UDesktop::instance())
        desktop->addDependent(this);
}

GApplication::~GApplication()
{
    if (UDesktop* desktop = UDesktop::instance())
        desktop->removeDependent(this);
    UController* controller = UController::instance();
    if (controller && UApplication::instance())
        controller->removeIdleHandler(this);
    GActionProcessorBase::setEditMenuReceiver(nullptr);
    // A menu update may still be posted to this object; it must not arrive after the destruction.
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(this);
    // Both raw pointers are cleared before the default processor is released. Should the destroy
    // hook run during that release, it finds neither pointer equal to the dying processor and
    // switches nothing.
    m_currentProcessor = nullptr;
    m_overrideProcessor = nullptr;
    m_defaultProcessor = nullptr;
    GActionProcessorBase::setDestroyHook(nullptr);
    GPreferenceManager::setInstance(nullptr);
    GRecentDocumentPaths::global().setApplication(nullptr);
    m_serviceObject = nullptr;
    m_documents.removeAll();
    m_recentMenus.removeAll();
}

GApplication* GApplication::instance()
{
    UApplication* application = UApplication::instance();
    // The type check makes the cast valid when the running application is of another class;
    // callers then get null.
    return application && application->isTypeOf("GApplication", true) ? static_cast<GApplication*>(application)
                                                                      : nullptr;
}

void GApplication::processorDestroyed(GActionProcessorBase* processor)
{
    GApplication* application = instance();
    // The default processor belongs to the application itself and needs no replacement; only
    // processors owned elsewhere can leave dangling pointers in the two members below.
    if (!application || processor == application->m_defaultProcessor.get())
        return;
    // Must come before the current processor is replaced: setActionProcessor(nullptr) asks
    // getActionProcessor, which would otherwise hand back the override that is being destroyed.
    if (application->m_overrideProcessor == processor)
        application->m_overrideProcessor = nullptr;
    if (application->m_currentProcessor == processor) {
        // Cleared first so that the fallback differs from the current value and setActionProcessor
        // goes through to the menu update.
        application->m_currentProcessor = nullptr;
        application->setActionProcessor(nullptr);
    }
}

void GApplication::notify(CmObject* changed, int32 message)
{
    UDesktop* desktop = UDesktop::instance();
    if (changed && changed == desktop && message == UDesktopFocus::kActiveWindowChanged) {
        // A window without an edit controller gives null, which selects the override or default
        // processor, so Undo never stays tied to the window that was left.
        setActionProcessor(processorOfWindow(desktop->getActiveWindow()));
        return;
    }
    UApplication::notify(changed, message);
}

void GApplication::startUp()
{
    UApplication::startUp();
    updateRecentDocumentsMenus(nullptr);
}

void GApplication::runInit()
{
    UApplication::runInit();
}

// Processors

GActionProcessorBase* GApplication::getActionProcessor() const
{
    // Names the fallback, not the processor in use: while an edit window is active,
    // m_currentProcessor may differ from this.
    return m_overrideProcessor ? m_overrideProcessor : m_defaultProcessor.get();
}

void GApplication::setActionProcessor(GActionProcessorBase* processor)
{
    // A processor passed in wins over the override; the override counts only when the caller has
    // none to offer.
    if (!processor)
        processor = getActionProcessor();
    // Moving between windows that share a processor posts no menu update.
    if (processor == m_currentProcessor)
        return;
    m_currentProcessor = processor;
    GActionProcessorBase::postUpdateEditMenus();
}

void GApplication::setOverrideActionProcessor(GActionProcessorBase* processor)
{
    GActionProcessorBase* old = m_overrideProcessor;
    m_overrideProcessor = processor;
    // The override replaces the current processor only where the fallback is in use. If an edit
    // window's processor is current, setting or clearing the override leaves it alone; if the
    // default is current, a new override takes its place at once, and clearing that override
    // brings the default back.
    bool clearedWhileCurrent = !processor && old && m_currentProcessor == old;
    bool givenWhileDefault = processor && m_currentProcessor == m_defaultProcessor.get();
    if (!clearedWhileCurrent && !givenWhileDefault)
        return;
    m_currentProcessor = processor ? processor : m_defaultProcessor.get();
    GActionProcessorBase::postUpdateEditMenus();
}

// Menus

OPtr<UMenuBar> GApplication::createMenuBar()
{
    OPtr<UMenuBar> bar = UApplication::createMenuBar();
    // The base must have built the menus first, since the binding looks up their entries by tag.
    bindDefaultMenus();
    return bar;
}

void GApplication::bindDefaultMenus()
{
    for (const MenuBinding& binding : kMenuBindings) {
        UMenu* menu = binding.inFileMenu ? getFileMenu() : getEditMenu();
        if (UMenuItem* item = menu ? bindMenuTag(menu, binding.tag, binding.category, binding.name, nullptr) : nullptr)
            item->setName(binding.itemName);
    }
    UMenu* fileMenu = getFileMenu();
    UMenuItem* revert = findMenuItem(kRevertTag);
    if (!fileMenu || !revert)
        return;
    // Everything below is inserted at this one position, each insertion pushing the earlier ones
    // down, so the calls run in reverse of the menu's order. With Revert at index 5 the position
    // is 6, and the result is separator at 6, Preferences at 7, Key Commands at 8.
    int32 position = fileMenu->indexOfItem(revert) + 1;
    addMenuCommand(fileMenu, "File", "Key Commands", keyCommandsTitle.get(), position, 0, nullptr);
    if (UMenuItem* preferences
        = addMenuCommand(fileMenu, "File", "Preferences", preferencesTitle.get(), position, 0, nullptr))
        preferences->setName(u"preferences item");
    fileMenu->addSeparator(position);
}

UMenuItem* GApplication::addMenuCommand(UMenu* menu, const char8* category, const char8* name, const char16* title,
    int32 position, int32 tag, CmObject* icon)
{
    QM_ASSERT(menu);
    return static_cast<UMenuItem*>(menu->addCommand(category, name, title, position, tag, icon));
}

UMenuItem* GApplication::bindMenuTag(UMenu* menu, int32 tag, const char8* category, const char8* name,
    const char16* title)
{
    QM_ASSERT(menu);
    UMenuItem* item = menu->findItemByTag(tag);
    // A missing tag is no error: the null result tells the caller there is nothing to name.
    if (item)
        bindMenuItem(item, category, name, title);
    return item;
}

void GApplication::bindMenuItem(UMenuItem* item, const char8* category, const char8* name, const char16* title)
{
    QM_ASSERT(item);
    GCommandManager* manager = GCommandManager::instance();
    // Registered with an empty UKeyCode; the key shown in the menu is looked up separately below.
    GCommand* command = manager ? manager->registerCommand(category, name, title, UKeyCode(), nullptr) : nullptr;
    if (!command)
        return;
    item->setTarget(command, false);
    // Entries of commands that are not application commands get kNeverHidden; a command that is
    // not enabled has its entry hidden.
    item->setFlags(UMenuItem::kNeverHidden, !command->isApplicationCommand());
    if (!command->isEnabled())
        item->setHidden(true);
    CmArray keys;
    // The menu shows a single key. A command with several, such as "Delete", displays only the
    // first in the list.
    if (manager->getKeys(category, name, keys) && keys.count() > 0)
        item->setKey(GCommandManager::menuKeyOf(static_cast<GKeyCommand*>(keys.at(0))->getKey()));
}

void GApplication::menuRemoved(UMenu* menu)
{
    // The menu is offered to each possible holder in turn: recent documents, macro menus, then the
    // base. The first that knows it ends the search.
    if (m_recentMenus.remove(menu))
        return;
    GCommandManager* manager = GCommandManager::instance();
    if (manager && manager->removeMacroMenu(menu))
        return;
    UApplication::menuRemoved(menu);
}

void GApplication::registerKeyCommands()
{
    if (GCommandManager* manager = GCommandManager::instance())
        manager->addCommands(kDefaultKeyCommands, int32(std::size(kDefaultKeyCommands)));
}

// Edit menus

void GApplication::updateEditMenus()
{
    // Without menu bars in the windows there is one shared bar, which shows the current processor.
    // Otherwise each window's bar shows that window's own processor, whichever window is active.
    if (getMode() != kWindowMenuBars) {
        UController* controller = UController::instance();
        if (UMenuBar* bar = controller ? menuBarOf(controller->getMenuBar()) : nullptr)
            updateEditMenusOf(*bar, m_currentProcessor);
        return;
    }
    UDesktop* desktop = UDesktop::instance();
    if (!desktop)
        return;
    CmArray windows;
    desktop->collectWindowsOfClass("UWindow", windows);
    for (CmObject* item : windows) {
        auto* window = static_cast<UWindow*>(item);
        UMenuBar* bar = menuBarOf(window->getMenuBar());
        GActionProcessorBase* processor = processorOfWindow(window);
        // A window without a processor is passed over, leaving its menu bar as it is.
        if (bar && processor)
            updateEditMenusOf(*bar, processor);
    }
}

void GApplication::updateEditMenusOf(UMenuBar& menuBar, GActionProcessorBase* processor)
{
    const char16* undo = undoLabel.get();
    const char16* redo = redoLabel.get();
    bool busy = processor && isBusy(processor);
    GAction* undoAction = processor ? processor->getUndoAction() : nullptr;
    GAction* redoAction = processor ? processor->getRedoAction() : nullptr;
    int32 found = 0;
    // Undo and Redo may sit in any menu of the bar, so all are tried until both entries have been
    // relabelled.
    for (int32 index = 0; index < menuBar.countMenus() && found < 2; ++index) {
        UMenu* menu = menuBar.getMenu(index);
        found += relabel(*menu, kUndoTag, undo, undoAction, busy) ? 1 : 0;
        found += relabel(*menu, kRedoTag, redo, redoAction, busy) ? 1 : 0;
    }
}

// Messages

int32 GApplication::handleMessage(FMessage& message)
{
    if (message.isMessage("UpdateEditMenus")) {
        updateEditMenus();
        return 1;
    }
    if (message.isMessage("ServiceAction")) {
        const char8* command = message.getString8("Command");
        if (!command || std::strcmp(command, "OpenFile") != 0)
            return 0;
        // A path that is absent or no FNPath opens nothing, yet the message counts as handled. An
        // unusable "ProjectDir" only drops the folder; the file is still opened.
        CmObject* path = message.getObject("Path");
        CmObject* project = message.getObject("ProjectDir");
        auto* folder = project && project->isTypeOf("FNPath", true) ? static_cast<FNPath*>(project) : nullptr;
        if (UApplication* application = UApplication::instance(); application && path && path->isTypeOf("FNPath", true))
            application->openFile(*static_cast<FNPath*>(path), folder);
        return 1;
    }
    // Both messages take the same route and differ only in this flag: without it the interpreters
    // answer whether the command is available and change nothing.
    bool interpret = message.isMessage("Interpret");
    CmObject* object = interpret || message.isMessage("CanInterpret") ? message.getObject("Action") : nullptr;
    if (!object || !object->isA("GAction"))
        return UApplication::handleMessage(message);
    auto* action = static_cast<GAction*>(object);
    const char8* category = action->getCategory().narrowText();
    if (std::strcmp(category, "File") == 0) {
        // Any result but 0 ends the search, including -1 for a command that is known but refused.
        // With 0, as for "Cut" in interpretEdit, the base class gets its turn.
        if (int32 result = interpretFile(action->getName().narrowText(), interpret))
            return result;
    } else if (std::strcmp(category, "Edit") == 0) {
        if (int32 result = interpretEdit(action->getName().narrowText(), interpret))
            return result;
    } else if (std::strcmp(category, "Windows") == 0) {
        if (int32 result = interpretWindows(message))
            return result;
    }
    return UApplication::handleMessage(message);
}

int32 GApplication::interpretFile(const char8* name, bool interpret)
{
    auto is = [name](const char8* command) { return std::strcmp(name, command) == 0; };
    if (is("New")) {
        if (interpret)
            newDocument(nullptr);
        return 1;
    }
    if (is("Open")) {
        if (interpret)
            openDocument(nullptr, false);
        return 1;
    }
    if (is("Save") || is("Save New Version")) {
        GDocument* document = getActiveDocument();
        // An unmodified document refuses both save commands with -1; "Save As" below needs only an
        // active document.
        if (!document || !document->isModified())
            return -1;
        return interpret ? saveActive(is("Save New Version")) : 1;
    }
    if (is("Save As")) {
        if (!getActiveDocument())
            return -1;
        return interpret ? saveActiveAs() : 1;
    }
    if (is("Revert")) {
        GDocument* document = getActiveDocument();
        // Reverting reads the document back from its path, so a document without one refuses.
        if (!document || !document->getPath())
            return -1;
        return interpret ? revertActive() : 1;
    }
    if (is("Close"))
        return closeWindow(interpret);
    if (is("Preferences")) {
        GPreferenceManager* manager = GPreferenceManager::instance();
        if (!manager)
            return -1;
        if (interpret)
            manager->showEditor(nullptr);
        return 1;
    }
    if (is("Key Commands")) {
        if (interpret && keyCommandEditorOpener)
            keyCommandEditorOpener();
        return 1;
    }
    if (is("Quit")) {
        if (interpret) {
            if (UController* controller = UController::instance())
                controller->quit(nullptr);
        }
        return 1;
    }
    return 0;
}

int32 GApplication::closeWindow(bool interpret)
{
    UDesktop* desktop = UDesktop::instance();
    UWindow* window = desktop ? desktop->findWindowOfType(UWindow::kDocument) : nullptr;
    if (!window)
        return 1;
    // The query asks canClose and leaves the window open. When run, close may still fail, which is
    // reported as -1.
    if (!interpret)
        return window->canClose() ? 1 : 0;
    return window->close() ? 1 : -1;
}

int32 GApplication::interpretEdit(const char8* name, bool interpret)
{
    bool undo = std::strcmp(name, "Undo") == 0;
    if (undo || std::strcmp(name, "Redo") == 0) {
        GActionProcessorBase* processor = m_currentProcessor;
        if (interpret) {
            if (processor)
                undo ? processor->undo() : processor->redo();
            return 1;
        }
        // While the processor is busy the query answers 0, in step with the disabled menu entries.
        if (!processor || isBusy(processor))
            return 0;
        return (undo ? processor->getUndoAction() : processor->getRedoAction()) ? 1 : 0;
    }
    if (std::strcmp(name, "History") == 0) {
        if (!interpret)
            return m_currentProcessor ? 1 : 0;
        return openHistory();
    }
    return 0;
}

int32 GApplication::interpretWindows(FMessage& message)
{
    UController* controller = UController::instance();
    UMenuBar* bar = controller ? menuBarOf(controller->getMenuBar()) : nullptr;
    // The message goes on whole, so the menu bar itself tells "CanInterpret" from "Interpret".
    return bar ? bar->handleMessage(message) : 0;
}

void GApplication::setKeyCommandEditorOpener(KeyCommandEditorOpener opener)
{
    keyCommandEditorOpener = opener;
}

// The parent is the first window of the current processor; the processor is the current
// one when it keeps a history, else that of the nearest enclosing window that has one.
int32 GApplication::openHistory()
{
    if (!m_currentProcessor)
        return 0;
    UDesktop* desktop = UDesktop::instance();
    ProcessorWindowFilter filter(m_currentProcessor);
    UWindow* parent = desktop ? desktop->findWindow(filter) : nullptr;
    GActionProcessor* processor = nullptr;
    if (m_currentProcessor->isA("GActionProcessor")) {
        processor = static_cast<GActionProcessor*>(m_currentProcessor);
    } else {
        // Climbs from the parent's enclosing window outwards and stops at the desktop. Without a
        // parent the loop does not start and no history opens.
        for (UWindow* window = enclosingWindow(parent); window && window != desktop; window = enclosingWindow(window)) {
            if ((processor = processorOfWindow(window))) {
                // The history then belongs to the window whose processor it shows, not to the
                // inner one where the search began.
                parent = window;
                break;
            }
        }
    }
    if (!processor)
        return 0;
    openEditHistory(processor, parent);
    return 1;
}

} // namespace Quillmark
