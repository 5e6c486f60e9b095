/*
 * Builds the Windows menu, keeps its window entries in step with the open windows and carries out
 * its commands. Windows beyond kMaxWindowEntries wait in the menu's overflow list, and removing a
 * listed entry brings the first waiting window back into the menu. A choice arrives in
 * handleMessage either as an action from the command manager or as a menu message carrying a tag,
 * and both routes share the helpers that close, minimize and restore. buildWindowsMenu has to run
 * first: until m_windowsMenu is set, the entry methods return without doing anything.
 */
#include "ui/application/layouts/UWindowManager.h"
#include "ui/application/menus/UMenuBar.h"

#include "base/core/object/ClassFactory.h"
#include "base/objects/text/TranslationTable.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UWindowsMenu.h"
#include "ui/views/input/UDesktopFocus.h"

#include <algorithm>
#include <vector>

namespace Quillmark {
namespace {

// The Windows menu's commands, registered with the command manager.
const GCommandManager::TableEntry kWindowsCommands[] = {
    { UMenuBar::kWindowsCategory, "Minimize", 0, 0, 0, nullptr, nullptr },
    { UMenuBar::kWindowsCategory, "Maximize", 0, 0, 0, nullptr, nullptr },
    { UMenuBar::kWindowsCategory, "Close All", 0, 0, 0, nullptr, nullptr },
    { UMenuBar::kWindowsCategory, "Minimize All", 0, 0, 0, nullptr, nullptr },
    { UMenuBar::kWindowsCategory, "Restore All", 0, 0, 0, nullptr, nullptr },
};

const char16* translated(const char16* text)
{
    return TranslationTable::translateText(text);
}

// The runtime type check comes before the static_cast, so null and objects that are not windows
// both give null.
UWindow* windowOf(CmObject* object)
{
    return object && object->isTypeOf("UWindow", true) ? static_cast<UWindow*>(object) : nullptr;
}

// The window that owns window, or null at the desktop.
UWindow* parentWindowOf(UWindow* window)
{
    UWindow* owner = window->getOwnerWindow();
    return owner && owner->getWindowType() != UWindow::kDesktop ? owner : nullptr;
}

// A window counts as lying inside itself, which lets addWindowEntry treat the parent's own entry
// as part of its family. The walk climbs the owners and stops below the desktop.
bool liesInside(UWindow* window, UWindow* ancestor)
{
    for (UWindow* w = window; w; w = parentWindowOf(w)) {
        if (w == ancestor)
            return true;
    }
    return false;
}

UWindow* activeWindow()
{
    UDesktop* desktop = UDesktop::instance();
    return desktop ? desktop->getActiveWindow() : nullptr;
}

} // namespace

bool UMenuBar::buildWindowsMenu()
{
    if (m_windowsMenu)
        return false;
    // The local pointer owns the new menu until take() hands that reference to addMenu, which
    // adopts it.
    OPtr<UWindowsMenu> menu = adoptRef(new UWindowsMenu(translated(u"Window")));
    GCommandManager* manager = GCommandManager::instance();
    // With a manager the entries are named commands and come back as "Interpret" actions. Without
    // one there are no Minimize and Maximize entries, and the others target the bar itself, so
    // they come back as menu messages with their tags.
    if (manager) {
        manager->addCommands(kWindowsCommands, int32(sizeof(kWindowsCommands) / sizeof(kWindowsCommands[0])));
        menu->setFlags(UMenuItem::kStateFixed, false);
        menu->addCommand(kWindowsCategory, "Minimize", nullptr, -1, kMinimizeTag);
        menu->addCommand(kWindowsCategory, "Maximize", nullptr, -1, kMaximizeTag);
        menu->addSeparator();
        menu->addCommand(kWindowsCategory, "Close All", nullptr, -1, kCloseAllTag);
        menu->addCommand(kWindowsCategory, "Minimize All", nullptr, -1, kMinimizeAllTag);
        menu->addCommand(kWindowsCategory, "Restore All", nullptr, -1, kRestoreAllTag);
        // The commands reach the bar as actions through the manager's handlers.
        manager->addHandler(this);
    } else {
        menu->setFlags(UMenuItem::kStateFixed, true);
        menu->addCommandItem(translated(u"Close All"), kCloseAllTag, this);
        menu->addCommandItem(translated(u"Minimize All"), kMinimizeAllTag, this);
        menu->addCommandItem(translated(u"Restore All"), kRestoreAllTag, this);
    }
    menu->addSeparator();
    menu->addCommandItem(translated(u"Windows..."), kWindowsBrowserTag, this);
    if (UWindowManager::isEnabled()) {
        menu->addSeparator();
        menu->addItem(UWindowManager::instance()->createWorkspacesMenu());
    }
    // Taken after the permanent entries and before the first window entry, so that it covers the
    // permanent ones alone: eight with a manager and no workspaces menu, counting the two
    // separators.
    menu->setFixedEntryCount(menu->countItems());
    // A borrowed pointer, set before take() gives the reference away; the bar's menu list holds
    // the menu from then on.
    m_windowsMenu = menu;
    addMenu(menu.take());
    if (UDesktop* desktop = UDesktop::instance())
        desktop->addDependent(this);
    return true;
}

// Under kFrameOwned, owned windows are shown as nested only if the bar's window carries
// kWindowListsOwned. In the other modes, or without an application, nesting is shown.
bool UMenuBar::showsNesting() const
{
    UApplication* application = UApplication::instance();
    bool modeOne = application && application->getWindowMode() == IViewApplication::kFrameOwned;
    return !modeOne || (m_window && (m_window->getWindowFlags() & UWindow::kWindowListsOwned));
}

void UMenuBar::entryTitleFor(UWindow* window, String& title) const
{
    title.assign(u"");
    if (showsNesting()) {
        // Two spaces for each owner between the window and the bar's own window. A palette owned
        // by a document that the bar's window owns is indented once, and the document itself not
        // at all.
        for (UWindow* parent = parentWindowOf(window); parent && parent != m_window; parent = parentWindowOf(parent))
            title.append(u"  ");
    }
    title.append(window->getTitle());
}

void UMenuBar::addWindowEntry(UWindow* window)
{
    if (!m_windowsMenu || !window || window->getWindowType() == UWindow::kPopup
        || window->getWindowType() == UWindow::kOverlay)
        return;
    UWindowsMenu& menu = *m_windowsMenu;
    if (!menu.isEnabled())
        menu.setEnabled(true);
    int32 listed = menu.countWindowEntries();
    bool full = listed >= kMaxWindowEntries;
    UWindow* parent = showsNesting() ? parentWindowOf(window) : nullptr;
    // Windows owned directly by the bar's window form the top level, so they are placed like
    // windows without a parent, at the end.
    if (parent == m_window)
        parent = nullptr;
    // Where the entry goes: after the last entry of its parent's family, else at the end.
    int32 position = menu.countItems();
    // How many window entries will stand ahead of the new one; without a listed relative that is
    // all of them.
    int32 entriesBefore = listed;
    if (parent) {
        int32 seen = 0;
        for (int32 i = 0; i < menu.countItems(); ++i) {
            UMenuItem* item = menu.getItem(i);
            if (item->getTag() != kWindowEntryTag)
                continue;
            ++seen;
            UWindow* listedWindow = windowOf(item->getTarget());
            // The last match wins, so the entry lands behind the parent and its listed
            // descendants. With A, its child A1 and B at items 9, 10 and 11, another child of A
            // gets position 11 and entriesBefore 2, which puts it ahead of B.
            if (listedWindow && liesInside(listedWindow, parent)) {
                position = i + 1;
                entriesBefore = seen;
            }
        }
    }
    if (full) {
        // With ten entries listed, a window without a parent has ten before it and goes to the
        // overflow list. One whose family ends at the fourth entry has four before it, so it is
        // listed and the last entry makes room.
        if (entriesBefore >= kMaxWindowEntries) {
            // Further down than the listed entries: the window waits in the overflow list,
            // after the overflowing windows of its parent's family.
            std::vector<UWindow*>& overflow = menu.getOverflow();
            auto at = overflow.end();
            if (parent) {
                for (auto it = overflow.begin(); it != overflow.end(); ++it) {
                    if (liesInside(*it, parent))
                        at = it + 1;
                }
            }
            overflow.insert(at, window);
            return;
        }
        UMenuItem* last = menu.getItem(menu.countItems() - 1);
        if (last && last->getTag() == kWindowEntryTag) {
            std::vector<UWindow*>& overflow = menu.getOverflow();
            // The displaced window goes to the front because it stood directly before the waiting
            // ones; this keeps the menu followed by the overflow list in one continuous order.
            overflow.insert(overflow.begin(), windowOf(last->getTarget()));
            menu.removeItem(last);
        }
        // Taking out the last entry shortened the menu, so the position must not exceed the new
        // count.
        position = std::min(position, menu.countItems());
    }
    // The first window entry brings its own separator, which moves the end of the menu, so the
    // position is read again. removeWindowEntry takes the separator away with the last entry.
    if (listed == 0) {
        menu.addSeparator();
        position = menu.countItems();
    }
    String title;
    entryTitleFor(window, title);
    // The window is stored as the entry's target, which is how the other methods get from an entry
    // back to its window.
    menu.insertCommandItem(position, title.wideText(), kWindowEntryTag, window, nullptr,
        UMenuItem::kStateFixed | UMenuItem::kEnabled);
}

void UMenuBar::removeWindowEntry(UWindow* window)
{
    if (!m_windowsMenu || !window)
        return;
    UWindowsMenu& menu = *m_windowsMenu;
    std::vector<UWindow*>& overflow = menu.getOverflow();
    // A waiting window has no entry, so dropping it from the list is enough and the menu stays
    // unchanged.
    if (auto waiting = std::find(overflow.begin(), overflow.end(), window); waiting != overflow.end()) {
        overflow.erase(waiting);
        return;
    }
    UMenuItem* entry = menu.findWindowEntry(window);
    if (!entry)
        return;
    menu.removeItem(entry);
    // The freed place goes to the window that has waited longest at the front. It leaves the list
    // before being added, as otherwise it would be both listed and waiting.
    if (!overflow.empty()) {
        UWindow* next = overflow.front();
        overflow.erase(overflow.begin());
        addWindowEntry(next);
    }
    if (menu.countWindowEntries() == 0) {
        UMenuItem* last = menu.getItem(menu.countItems() - 1);
        if (last && last->isSeparator())
            menu.removeItem(last);
    }
}

void UMenuBar::updateWindowEntryTitle(UWindow* window)
{
    // A window in the overflow list has no entry to update; its current title is read when
    // addWindowEntry lists it.
    UMenuItem* entry = m_windowsMenu && window ? m_windowsMenu->findWindowEntry(window) : nullptr;
    if (!entry)
        return;
    String title;
    entryTitleFor(window, title);
    entry->setTitle(title.wideText());
}

// Covers the entries in the menu only; showOrRestoreListed appends the overflow windows itself.
void UMenuBar::collectListedWindows(CmContainer& list) const
{
    if (!m_windowsMenu)
        return;
    for (CmObject* object : m_windowsMenu->getItemList()) {
        auto* item = static_cast<UMenuItem*>(object);
        if (item->getTag() == kWindowEntryTag && item->getTarget())
            list.add(item->getTarget());
    }
}

void UMenuBar::notify(CmObject* changed, int32 message)
{
    if (message != UDesktopFocus::kActiveWindowChanged || !m_windowsMenu || changed != UDesktop::instance())
        return;
    UWindow* active = activeWindow();
    for (CmObject* object : m_windowsMenu->getItemList()) {
        auto* item = static_cast<UMenuItem*>(object);
        if (item->getTag() != kWindowEntryTag)
            continue;
        // Both outcomes are written, so the entry of the previously active window loses its check
        // mark in the same pass.
        if (UWindow* window = windowOf(item->getTarget()))
            item->setChecked(window == active);
    }
}

// The Windows menu's actions

void UMenuBar::closeListedWindows()
{
    CmArray windows;
    collectListedWindows(windows);
    // The windows are gathered and referenced before the first close(), because closing may remove
    // entries and so change the item list, and a window must outlive its turn in the loop.
    std::vector<IPtr<UWindow>> held;
    for (CmObject* object : windows) {
        if (UWindow* window = windowOf(object))
            held.emplace_back(window);
    }
    for (const IPtr<UWindow>& window : held)
        window->close();
}

void UMenuBar::showOrRestoreListed(bool minimize)
{
    CmArray windows;
    collectListedWindows(windows);
    std::vector<IPtr<UWindow>> held;
    for (CmObject* object : windows) {
        if (UWindow* window = windowOf(object))
            held.emplace_back(window);
    }
    if (m_windowsMenu) {
        for (UWindow* waiting : m_windowsMenu->getOverflow())
            held.emplace_back(waiting);
    }
    for (const IPtr<UWindow>& window : held) {
        // Windows without the kMinimize style are left alone in both directions, so restoring does
        // not touch them either.
        if (!(window->getStyle() & UWindow::kMinimize))
            continue;
        if (minimize) {
            // The maximized state is cleared before minimizing, as selectWindowsEntry does for a
            // single window.
            window->maximize(false);
            window->minimize(true);
        } else {
            window->setShowState(UWindow::kNormal);
        }
    }
}

void UMenuBar::showWindowsBrowser()
{
    UApplication* application = UApplication::instance();
    // Without an application the browser is treated as stand-alone, and so runs modally.
    int32 mode = application ? application->getWindowMode() : UApplication::kStandAlone;
    UDesktop* desktop = UDesktop::instance();
    // Outside the stand-alone mode a browser that is already open is activated instead of creating
    // a second one.
    if (mode != UApplication::kStandAlone && desktop) {
        std::unique_ptr<CmIterator> windows = desktop->getWindows().newIterator();
        while (!windows->done()) {
            UWindow* window = windowOf(windows->next());
            if (window && window->isTypeOf(kWindowsBrowserName, true)) {
                window->activate();
                return;
            }
        }
    }
    const char8* browserClass = mode != UApplication::kStandAlone ? kWindowsBrowserName : kWindowsBrowserDialogName;
    OPtr<CmObject> made = adoptRef(CmObject::takeOver(ClassFactory::instance()->createObject(browserClass)));
    // Null if nothing was created or the created object is not a window; then no browser appears.
    UWindow* browser = windowOf(made);
    if (!browser)
        return;
    if (mode != UApplication::kStandAlone)
        browser->show();
    else
        browser->beginModal();
}

// Returns 1 when the action is carried out or could be, 0 when it belongs to another category or
// has an unknown name, and -1 when there is no action, no Windows menu or no suitable active
// window. With perform false it only answers: Maximize on an active window lacking kSizable gives
// -1, on a sizable one 1, and nothing is changed.
int32 UMenuBar::interpretWindowsAction(FMessage& message, bool perform)
{
    CmObject* object = message.getObject(GCommand::kActionAttribute);
    if (!object || !object->isTypeOf("GAction", true))
        return -1;
    auto* action = static_cast<GAction*>(object);
    if (action->getCategory().compare(ConstString(kWindowsCategory), ConstString::kCaseSensitive) != 0)
        return 0;
    if (!m_windowsMenu)
        return -1;
    const String& name = action->getName();
    UWindow* active = activeWindow();
    if (name == "Minimize") {
        if (!active || !(active->getStyle() & UWindow::kMinimize))
            return -1;
        if (perform)
            active->minimize(true);
    } else if (name == "Maximize") {
        if (!active || !(active->getStyle() & UWindow::kSizable))
            return -1;
        // A toggle: choosing it on a maximized window takes it back out of that state.
        if (perform)
            active->maximize(!active->isMaximized());
    } else if (name == "Close All") {
        if (perform)
            closeListedWindows();
    } else if (name == "Minimize All" || name == "Restore All") {
        if (perform)
            showOrRestoreListed(name == "Minimize All");
    } else {
        return 0;
    }
    return 1;
}

int32 UMenuBar::canSelectWindowsEntry(int32 tag)
{
    UDesktop* desktop = UDesktop::instance();
    UWindow* first = desktop && desktop->countWindows() > 0 ? windowOf(desktop->getWindows().at(0)) : nullptr;
    switch (tag) {
    case kWindowsBrowserTag:
        return 1;
    case kMinimizeTag:
        return first && (first->getStyle() & UWindow::kMinimize) ? 1 : 0;
    case kMaximizeTag:
        return first && (first->getStyle() & UWindow::kMaximize) ? 1 : 0;
    default:
        // The entries that act on the whole list are available as soon as the desktop has one
        // window.
        return desktop && desktop->countWindows() > 0 ? 1 : 0;
    }
}

int32 UMenuBar::selectWindowsEntry(int32 tag)
{
    // The reference keeps the window alive while its state changes, which takes two calls when
    // minimizing.
    IPtr<UWindow> active(activeWindow());
    switch (tag) {
    case kCloseAllTag:
        closeListedWindows();
        break;
    case kWindowsBrowserTag:
        showWindowsBrowser();
        break;
    case kMinimizeTag:
        if (active) {
            active->maximize(false);
            active->minimize(true);
        }
        break;
    case kMaximizeTag:
        if (active)
            active->maximize(!active->isMaximized());
        break;
    case kMinimizeAllTag:
        showOrRestoreListed(true);
        break;
    case kRestoreAllTag:
        showOrRestoreListed(false);
        break;
    default:
        break;
    }
    // The message counts as handled even when no window is active or the tag is unknown.
    return 1;
}

int32 UMenuBar::handleMessage(FMessage& message)
{
    bool interpret = message.name() == "Interpret";
    // "Interpret" performs the action and "CanInterpret" only asks, so the flag doubles as the
    // perform argument.
    if (interpret || message.name() == "CanInterpret")
        return interpretWindowsAction(message, interpret);
    bool canSelect = message.name() == GCommand::kMenuCanSelect;
    if (!canSelect && !(message.name() == GCommand::kMenuSelect))
        return 0;
    if (!m_windowsMenu)
        return -1;
    // Closing windows may drop references to the bar, so it holds itself until the selection has
    // returned.
    IPtr<UMenuBar> keep(this);
    int32 tag = int32(message.getInt(UCommandMenuItem::kTagAttribute));
    return canSelect ? canSelectWindowsEntry(tag) : selectWindowsEntry(tag);
}

} // namespace Quillmark
