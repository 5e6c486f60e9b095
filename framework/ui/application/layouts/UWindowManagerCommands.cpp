// The window manager's Workspaces menu, its key commands and the dispatch of its menu tags
// and command actions.
#include "ui/application/layouts/UWindowManager.h"

#include "base/objects/text/TranslatableText.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/controller/UController.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/menus/UMenuBar.h"

#include <cstdlib>
#include <cstring>

namespace Quillmark {

namespace {

// The category names are used twice: the command table and bindEntry register entries under them,
// and handleMessage compares an action's category with them to pick the interpreter. Both uses
// must keep the same text.
constexpr const char8* kWorkspacesCategory = "Workspaces";
constexpr const char8* kLayoutCategory = "Window Layout";
constexpr const char8* kInterpret = "Interpret";
// The table adds the workspace number to this code, so kPad0 + 3 goes with "Workspace 3"; the nine
// codes after it have to be consecutive.
constexpr uint8 kPad0 = 24;
constexpr uint8 kAlt = 0x2;
constexpr uint8 kCtrl = 0x4;
// The answer to a command that is refused.
constexpr int32 kRefused = -1;
// The menu option bits of the Workspaces menu.
constexpr uint32 kWorkspacesMenuFlags = UMenuItem::kStateFixed | UMenuItem::kNoTidy;

// interpretWorkspaceCommand matches these names as literal text and buildWorkspacesMenu binds its
// entries by them, so renaming a command here means renaming it in both places. In the numbered
// names the digit has to follow "Workspace " directly, because it is read from offset 10.
const GCommandManager::TableEntry kWorkspaceCommands[] = {
    { kWorkspacesCategory, "New", 0, kPad0, kCtrl, nullptr, nullptr },
    { kWorkspacesCategory, "Lock/Unlock Active Workspace", 0, kPad0, kAlt, nullptr, nullptr },
    { kWorkspacesCategory, "Organize", 'W', 0, 0, nullptr, nullptr },
    { kWorkspacesCategory, "Workspace 1", 0, kPad0 + 1, kAlt, nullptr, nullptr },
    { kWorkspacesCategory, "Workspace 2", 0, kPad0 + 2, kAlt, nullptr, nullptr },
    { kWorkspacesCategory, "Workspace 3", 0, kPad0 + 3, kAlt, nullptr, nullptr },
    { kWorkspacesCategory, "Workspace 4", 0, kPad0 + 4, kAlt, nullptr, nullptr },
    { kWorkspacesCategory, "Workspace 5", 0, kPad0 + 5, kAlt, nullptr, nullptr },
    { kWorkspacesCategory, "Workspace 6", 0, kPad0 + 6, kAlt, nullptr, nullptr },
    { kWorkspacesCategory, "Workspace 7", 0, kPad0 + 7, kAlt, nullptr, nullptr },
    { kWorkspacesCategory, "Workspace 8", 0, kPad0 + 8, kAlt, nullptr, nullptr },
    { kWorkspacesCategory, "Workspace 9", 0, kPad0 + 9, kAlt, nullptr, nullptr },
    { kWorkspacesCategory, "Workspace X", 0, kPad0, kAlt | kCtrl, nullptr, nullptr },
};

TranslatableText workspacesTitle { u"Workspaces" };
TranslatableText lockTitle { u"Lock Active Workspace" };
TranslatableText unlockTitle { u"Unlock Active Workspace" };
TranslatableText newWorkspaceEntry { u"New Workspace" };
TranslatableText organizeTitle { u"Organize..." };
TranslatableText moreTitle { u"More..." };
TranslatableText windowTitle { u"Window" };
TranslatableText activateWorkspaceTitle { u"Activate Workspace:" };

// Both hooks are null until their setters install a function. Without an opener openOrganizer does
// nothing, and without an asker "Workspace X" is refused.
UWindowManager::OrganizerOpener g_organizerOpener = nullptr;
UWindowManager::NumberAsker g_numberAsker = nullptr;

// Ties a menu entry to the command of the same name in the Workspaces category. A null item, or an
// application that is absent or not a GApplication, leaves the entry unbound, but it still works
// through its tag.
void bindEntry(UMenuItem* item, const char8* name)
{
    UApplication* application = UApplication::instance();
    if (item && application && application->isTypeOf("GApplication", true))
        application->bindMenuItem(item, kWorkspacesCategory, name, nullptr);
}

// The decimal number at offset of text, 0 when there is none.
int32 numberAt(const String& text, int32 offset)
{
    const char8* chars = text.narrowText();
    // Text shorter than offset is rejected before the pointer is advanced, so strtol never starts
    // past the terminator. "Workspace" has 9 characters and gives 0 at offset 10, while "Workspace
    // 12" gives 12.
    if (!chars || int32(std::strlen(chars)) < offset)
        return 0;
    return int32(std::strtol(chars + offset, nullptr, 10));
}

bool startsWith(const String& text, const char8* prefix)
{
    const char8* chars = text.narrowText();
    return chars && std::strncmp(chars, prefix, std::strlen(prefix)) == 0;
}

} // namespace

void UWindowManager::setOrganizerOpener(OrganizerOpener opener) { g_organizerOpener = opener; }

void UWindowManager::setNumberAsker(NumberAsker asker) { g_numberAsker = asker; }

void UWindowManager::openOrganizer()
{
    if (g_organizerOpener)
        g_organizerOpener();
}

void UWindowManager::registerCommands()
{
    GCommandManager* commands = GCommandManager::instance();
    if (!commands)
        return;
    commands->addHandler(this);
    commands->addCommands(kWorkspaceCommands, int32(sizeof(kWorkspaceCommands) / sizeof(kWorkspaceCommands[0])));
}

// The menu is filled at once and also recorded in m_menus, which is how rebuildMenus finds it
// again when workspaces change.
UMenu* UWindowManager::createWorkspacesMenu()
{
    auto* menu = new UMenu(workspacesTitle.get(), kWorkspacesMenuFlags);
    buildWorkspacesMenu(*menu);
    m_menus.push_back(menu);
    return menu;
}

// Only appends entries, so the menu must be empty on entry; rebuildMenus clears a menu before
// passing it here.
void UWindowManager::buildWorkspacesMenu(UMenu& menu)
{
    UWindowLayout* active = m_activeWorkspace;
    bool locked = active && active->isLocked();
    // Both titles share one tag because dispatchTag toggles the lock whatever the title says. The
    // entry is disabled when no workspace is active.
    UCommandMenuItem* lock = menu.addCommandItem(locked ? unlockTitle.get() : lockTitle.get(), kLockWorkspaceTag, this);
    lock->setEnabled(active != nullptr);
    bindEntry(lock, "Lock/Unlock Active Workspace");
    bindEntry(menu.addCommandItem(newWorkspaceEntry.get(), kNewWorkspaceTag, this), "New");
    bindEntry(menu.addCommandItem(organizeTitle.get(), kOrganizeTag, this), "Organize");
    menu.addSeparator();
    for (int32 c = 1; c <= getWorkspaceCount(); ++c) {
        // At most kMenuWorkspaces workspaces are listed. The next one is replaced by a single
        // "More..." entry that opens the organizer, and the loop ends there.
        if (c > kMenuWorkspaces) {
            menu.addCommandItem(moreTitle.get(), kOrganizeTag, this);
            break;
        }
        UWindowLayout* workspace = m_workspaces[size_t(c - 1)].get();
        String title;
        // A dot after the number marks a locked workspace: the second one reads "(2.) - Name" when
        // locked and "(2) - Name" otherwise. getWindowMenuTitle uses the same mark.
        title.printf(workspace->isLocked() ? u"(%d.) - " : u"(%d) - ", c);
        title.append(workspace->getName().wideText());
        // The tag encodes the position counted from 1. dispatchTag subtracts kFirstWorkspaceTag to
        // get the index counted from 0, so the two tag constants have to stay in step.
        UCommandMenuItem* entry = menu.addCommandItem(title.wideText(), c + kNewWorkspaceTag, this);
        entry->setChecked(workspace == active);
        // The entry is bound to the command that would really activate it. With kUseLayoutIds a
        // workspace in second place with id 5 is bound to "Workspace 5", the same rule positionFor
        // follows. Numbers outside 1 to kMenuWorkspaces get no binding.
        int32 n = (m_flags & kUseLayoutIds) ? workspace->getId() : c;
        if (n >= 1 && n <= kMenuWorkspaces) {
            String name;
            name.printf("Workspace %d", n);
            bindEntry(entry, name.narrowText());
        }
    }
}

String UWindowManager::getWindowMenuTitle() const
{
    String title(windowTitle.get());
    int32 active = getActiveWorkspaceIndex();
    // The index test also guards the use of m_activeWorkspace below. An active index of 2 gives
    // "Window (3)", while no active workspace or switched-off commands leave the plain title.
    if ((m_flags & kCommandsOn) && active >= 0) {
        String suffix;
        suffix.printf(m_activeWorkspace->isLocked() ? u" (%d.)" : u" (%d)", active + 1);
        title.append(suffix.wideText());
    }
    return title;
}

// The controller's menu bar, when there is one, is the only one retitled; otherwise the menu bar
// of each desktop window is visited.
void UWindowManager::retitleWindowMenus()
{
    String title = getWindowMenuTitle();
    auto retitle = [&title](IWindowMenuBar* bar) {
        auto* menuBar = bar ? static_cast<UMenuBar*>(CmObject::fromInterface(bar)) : nullptr;
        UMenu* windows = menuBar && menuBar->isTypeOf("UMenuBar", true) ? menuBar->getWindowsMenu() : nullptr;
        // The title is set only when it differs, so repeated rebuilds leave an up-to-date menu
        // untouched.
        if (windows && !(windows->getTitle() == title))
            windows->setTitle(title.wideText());
    };
    UController* controller = UController::instance();
    if (controller && controller->getMenuBar()) {
        retitle(controller->getMenuBar());
        return;
    }
    if (UDesktop* desktop = UDesktop::instance())
        for (auto it = desktop->getWindows().newIterator(); !it->done();)
            retitle(static_cast<UWindow*>(it->next())->getMenuBar());
}

// Refreshes everything that shows workspace state: the recorded menus, the window menu titles and
// whoever listens for changes. With commands off the menus are left empty and disabled, but titles
// and listeners are still updated.
void UWindowManager::rebuildMenus()
{
    if (!isEnabled())
        return;
    bool on = m_flags & kCommandsOn;
    for (CmObject* object : m_menus) {
        auto* menu = static_cast<UMenu*>(object);
        menu->removeAllItems();
        menu->setEnabled(on);
        if (on)
            buildWorkspacesMenu(*menu);
    }
    retitleWindowMenus();
    changed(1);
}

// Turns the number a user names into a list index. Without kUseLayoutIds number 3 is simply index
// 2, with no check against the list size; with it the first entry whose id is 3 wins, even if a
// later one has the same id, and -1 means no match.
int32 UWindowManager::positionFor(const LayoutList& list, int32 number) const
{
    if (!(m_flags & kUseLayoutIds))
        return number - 1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->getId() == number)
            return int32(i);
    return -1;
}

// The single tags are tested before the two ranges, whose tags carry an index as their distance
// from the first tag of the range. A tag that matches nothing is ignored.
void UWindowManager::dispatchTag(int32 tag)
{
    if (tag == kNewLayoutTag)
        newLayout(true);
    else if (tag == kNewWorkspaceTag)
        newWorkspace(true);
    else if (tag == kRecaptureTag)
        recaptureLayout();
    else if (tag == kOrganizeLayoutsTag || tag == kOrganizeTag)
        openOrganizer();
    else if (tag == kLockWorkspaceTag && m_activeWorkspace)
        toggleWorkspaceLock(getActiveWorkspaceIndex());
    else if (tag >= kFirstLayoutTag && tag <= kLastLayoutTag)
        applyLayout(tag - kFirstLayoutTag);
    else if (tag >= kFirstWorkspaceTag && tag <= kLastWorkspaceTag)
        activateWorkspace(tag - kFirstWorkspaceTag);
}

int32 UWindowManager::interpretLayoutCommand(const String& name)
{
    if (name == "New") {
        newLayout(true);
    } else if (name == "Recapture") {
        recaptureLayout();
    } else if (name == "Organize") {
        openOrganizer();
    } else if (startsWith(name, "Layout")) {
        // "Layout " takes 7 characters, so "Layout 3" yields 3 and positionFor then gives the
        // index. A missing or zero number applies nothing, yet the command still counts as
        // handled.
        int32 n = numberAt(name, 7);
        if (n > 0)
            applyLayout(positionFor(getCurrentList(), n));
    }
    return 1;
}

int32 UWindowManager::interpretWorkspaceCommand(const String& name)
{
    if (name == "New") {
        newWorkspace(true);
        return 1;
    }
    if (name == "Lock/Unlock Active Workspace") {
        toggleWorkspaceLock(getActiveWorkspaceIndex());
        return 1;
    }
    if (name == "Organize") {
        openOrganizer();
        return 1;
    }
    int32 n = 0;
    if (name == "Workspace X") {
        // The asker writes the chosen number into n. When it is not installed or answers false,
        // the command is refused and the active workspace stays as it is.
        if (!g_numberAsker || !g_numberAsker(String(activateWorkspaceTitle.get()), n))
            return kRefused;
    } else if (startsWith(name, "Workspace")) {
        n = numberAt(name, 10);
    }
    // A positive number goes through positionFor, so "Workspace 3" becomes index 2, or the
    // position of id 3 when layout ids are in use.
    activateWorkspace(n > 0 ? positionFor(m_workspaces, n) : n);
    return 1;
}

// Answers kRefused for a command that cannot run, 0 for a message that is not handled here, and 1
// once a command was carried out or at least recognised.
int32 UWindowManager::handleMessage(FMessage& message)
{
    if (!isEnabled())
        return kRefused;
    bool on = m_flags & kCommandsOn;
    // Menu choices arrive with a tag and go to dispatchTag; key commands arrive as an Interpret
    // message with an action and are told apart by category further down.
    if (message.isMessage(GCommand::kMenuSelect)) {
        if (!on)
            return kRefused;
        dispatchTag(int32(message.getInt(UCommandMenuItem::kTagAttribute)));
        return 1;
    }
    if (!message.isMessage(kInterpret) || !on)
        return 0;
    CmObject* object = message.getObject(GCommand::kActionAttribute);
    // The type is checked first because the static_cast below does no checking of its own.
    if (!object || !object->isTypeOf("GAction", true))
        return kRefused;
    auto* action = static_cast<GAction*>(object);
    if (action->getCategory() == kLayoutCategory)
        return interpretLayoutCommand(action->getName());
    if (action->getCategory() == kWorkspacesCategory)
        return interpretWorkspaceCommand(action->getName());
    return 0;
}

} // namespace Quillmark
