/*
 * Keeps the ordered top menus of a window and mirrors them into a platform bar, unless
 * kNoPlatformBar is set or none can be created. install creates and fills the bar, uninstall takes
 * it apart, and menus added or removed in between are passed on at once. Native positions come
 * from the kAttached flags of the menus, as in UMenu. When the platform reports an opened menu,
 * the enabling pass runs on it; a reported command or a key is resolved to an entry, which is then
 * selected.
 */
#include "ui/application/menus/UMenuBar.h"

#include "base/core/object/MetaClass.h"
#include "base/core/runtime/Assert.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/controller/UController.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/menus/UWindowsMenu.h"
#include "ui/application/native/IPlatformMenu.h"

namespace Quillmark {
namespace {

// Asked of the class registry by the interface id: no new object, the controller's menu
// bar with a reference for the caller.
FUnknown* currentMenuBar()
{
    // Without a controller or a menu bar the answer is null.
    UController* controller = UController::instance();
    IWindowMenuBar* bar = controller ? controller->getMenuBar() : nullptr;
    return bar ? queryInterfaceOf<IMenuBarContainer>(bar) : nullptr;
}

MetaClass menuBarContainerClass { nullptr, currentMenuBar, &IMenuBarContainer::iid };

// Unchecked cast: insertMenuBefore, which takes a UMenu, is what fills the list.
UMenu* menuOf(CmObject* object)
{
    return static_cast<UMenu*>(object);
}

// The first visible entry below menu (depth first) with the id in a menu that reports the
// handle.
UMenuItem* findVisibleEntry(UMenu& menu, int32 handle, int32 id)
{
    for (CmObject* object : menu.getItemList()) {
        auto* item = static_cast<UMenuItem*>(object);
        // Skipping a hidden item skips everything below it.
        if (item->isHidden())
            continue;
        // Id and handle must match together, so an entry with the same id in a menu with another
        // handle is passed over.
        if (item->getId() == id && menu.getPlatformHandle() == handle)
            return item;
        if (UMenu* subMenu = item->getSubMenu()) {
            if (UMenuItem* found = findVisibleEntry(*subMenu, handle, id))
                return found;
        }
    }
    return nullptr;
}

UMenuItem* findEntryWithKey(UMenu& menu, const UKeyCode& key)
{
    for (CmObject* object : menu.getItemList()) {
        auto* item = static_cast<UMenuItem*>(object);
        UKeyCode itemKey;
        // The first match in display order wins, with a sub-menu's own key tested before its
        // contents.
        if (item->getKey(itemKey) && itemKey == key)
            return item;
        if (UMenu* subMenu = item->getSubMenu()) {
            if (UMenuItem* found = findEntryWithKey(*subMenu, key))
                return found;
        }
    }
    return nullptr;
}

} // namespace

// Of the flags passed in just kNoPlatformBar is taken; installed and disabled are states that
// install and setDisabled set.
UMenuBar::UMenuBar(uint32 flags)
    : m_flags(flags & kNoPlatformBar)
{
    m_menus.setOwnership(CmContainer::kOwned);
}

UMenuBar::UMenuBar(const UMenuBar& other)
    : CmObject(other)
    , m_flags(other.m_flags & kNoPlatformBar)
{
    m_menus.setOwnership(CmContainer::kOwned);
    for (CmObject* object : other.m_menus) {
        OPtr<UMenu> copy = adoptRef(static_cast<UMenu*>(object->clone()));
        // The fixed menu is recognised by the original object, since its clone is a different one.
        // It is noted before take hands the reference over to the list.
        if (object == other.m_fixedMenu)
            m_fixedMenu = copy;
        addMenu(copy.take());
    }
}

UMenuBar::~UMenuBar()
{
    if (m_windowsMenu) {
        if (UDesktop* desktop = UDesktop::instance())
            desktop->removeDependent(this);
        if (GCommandManager* manager = GCommandManager::instance())
            manager->removeHandler(this);
    }
    // The platform bar is taken down while the menus still exist and know their parent; then
    // parents are cleared, because a menu may be held elsewhere, and last the list is released.
    uninstall();
    for (CmObject* object : m_menus)
        menuOf(object)->setParent(nullptr);
    m_menus.removeAll();
}

tresult UMenuBar::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IWindowMenuBar>(iid, this, obj) || answerInterface<IKeyHandler>(iid, this, obj)
        || answerInterface<IMenuBarContainer>(iid, &m_face, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

UMenu* UMenuBar::getMenu(int32 index) const
{
    return index >= 0 && index < m_menus.count() ? menuOf(m_menus.at(index)) : nullptr;
}

UMenu* UMenuBar::getWindowsMenu() const
{
    return m_windowsMenu;
}

// Top menus

void UMenuBar::addMenu(UMenu* menu)
{
    insertMenuBefore(menu, nullptr);
}

void UMenuBar::insertMenuBefore(UMenu* menu, UMenu* before)
{
    if (!menu)
        return;
    QM_ASSERT(!menu->getParent()); // a menu belongs to one menu or bar at a time
    // A null before, or one that is not in this bar, appends. With File and Help in the bar,
    // inserting before Help gives index 1 and puts the menu between them.
    int32 index = before ? m_menus.indexOfIdentical(before) : -1;
    if (index < 0)
        m_menus.add(menu);
    else
        m_menus.insertAt(index, menu);
    menu->setParent(this);
    // Before installation the list alone changes; install inserts the visible menus later.
    if (m_platformBar && !menu->isHidden()) {
        insertIntoPlatform(*menu);
        redrawBar();
    }
}

void UMenuBar::addFixedMenu(UMenu* menu)
{
    if (!menu)
        return;
    m_fixedMenu = menu;
    // Set before the menu is added. UMenu checks this flag along the parent chain, so the enabling
    // pass leaves the sub-menus of this menu alone too.
    menu->setFlags(UMenuItem::kStateFixed, true);
    addMenu(menu);
}

void UMenuBar::removeMenu(UMenu* menu)
{
    // A menu that is null or not in this bar changes nothing, and no reference is handed out.
    int32 index = menu ? m_menus.indexOfIdentical(menu) : -1;
    if (index < 0)
        return;
    if (menu->isAttached())
        removeFromPlatform(*menu);
    redrawBar();
    // The bar's own pointers to the menu are cleared, so that they do not refer to one that has
    // left.
    if (menu == m_fixedMenu)
        m_fixedMenu = nullptr;
    if (menu == m_windowsMenu)
        m_windowsMenu = nullptr;
    // Taken before removeAt, which releases the list's reference and could otherwise destroy the
    // menu the caller is to receive.
    menu->addRef(); // the caller's reference
    menu->setParent(nullptr);
    m_menus.removeAt(index);
}

UMenu* UMenuBar::findMenuByName(const ConstString& name) const
{
    for (CmObject* object : m_menus) {
        if (menuOf(object)->getName().compare(name, ConstString::kIgnoreCase) == 0)
            return menuOf(object);
    }
    return nullptr;
}

UMenu* UMenuBar::findMenuByPlatformHandle(void* handle) const
{
    // Looks at the top menus alone, unlike the function of the same name in UMenu, which also
    // descends into sub-menus.
    for (CmObject* object : m_menus) {
        IPlatformMenu* platform = menuOf(object)->getPlatformMenu();
        if (platform && platform->isNativeHandle(handle))
            return menuOf(object);
    }
    return nullptr;
}

// Installation

bool UMenuBar::insertIntoPlatform(UMenuItem& item)
{
    if (!m_platformBar)
        return false;
    // The top menus share one set of mnemonics, assigned anew with each insertion because a new
    // menu can claim a character used further on.
    UMenu::assignMnemonics(m_menus);
    // Attaching creates and fills the menu's own platform menu before the bar receives its entry.
    item.attach();
    int32 position = 0;
    for (CmObject* object : m_menus) {
        if (object == &item)
            break;
        // Menus that are not attached take no native position: with the second of three hidden,
        // the third gets position 1.
        if (menuOf(object)->isAttached())
            ++position;
    }
    bool inserted = m_platformBar->insertItem(&item, position);
    item.setFlags(UMenuItem::kAttached, inserted);
    return inserted;
}

bool UMenuBar::removeFromPlatform(UMenuItem& item)
{
    // As in UMenu, the menu is detached in any case, but kAttached goes only if the bar really
    // gave up the entry.
    bool removed = m_platformBar && m_platformBar->removeItem(&item);
    item.detach();
    if (removed)
        item.setFlags(UMenuItem::kAttached, false);
    return removed;
}

void UMenuBar::redrawBar()
{
    if (m_platformBar)
        m_platformBar->redraw(m_window);
}

bool UMenuBar::install(UWindow* window)
{
    m_window = window;
    if (!m_platformBar) {
        UMenu::assignMnemonics(m_menus);
        // Creation may be skipped or yield nothing. The bar counts as installed all the same, so
        // performCommand accepts calls without a platform bar.
        if (!(m_flags & kNoPlatformBar))
            m_platformBar = IPlatformMenu::create(this);
        if (m_platformBar) {
            // Insertion in list order lets each position count the menus already attached. The bar
            // is filled before it is attached to the window and drawn.
            for (CmObject* object : m_menus) {
                if (!menuOf(object)->isHidden())
                    insertIntoPlatform(*menuOf(object));
            }
            m_platformBar->attachToWindow(window);
            m_platformBar->redraw(window);
        }
    }
    m_flags |= kInstalled;
    return true;
}

void UMenuBar::uninstall()
{
    // Nothing native is undone if no bar was created, so the destructor can call this for a menu
    // bar that was never installed.
    if (m_platformBar) {
        for (CmObject* object : m_menus) {
            menuOf(object)->detach();
            menuOf(object)->setFlags(UMenuItem::kAttached, false);
        }
        // Needs m_window, which is therefore cleared afterwards.
        m_platformBar->detachFromWindow(m_window);
        m_platformBar = nullptr;
    }
    m_window = nullptr;
    m_flags &= ~kInstalled;
}

// Platform notifications and keys

bool UMenuBar::onMenuOpen(void* barHandle, void* menuHandle)
{
    // A notification about another bar is answered with false, as is one for a menu that is not a
    // top menu here.
    if (!m_platformBar || !m_platformBar->isNativeHandle(barHandle))
        return false;
    UMenu* menu = findMenuByPlatformHandle(menuHandle);
    if (!menu)
        return false;
    IPtr<UMenu> keep(menu);
    // Runs for its effect on the items, so they show their current state; the result is not used.
    // The reference covers targets that release the menu while being asked.
    menu->canSelect();
    return true;
}

bool UMenuBar::performCommand(int32 platformHandle, int32 itemId)
{
    if (!isInstalled())
        return false;
    IPtr<UMenuItem> entry;
    // The search stops at the first visible entry. Holding it by reference keeps it valid through
    // the calls to the focus view and the target.
    for (CmObject* object : m_menus) {
        if (!menuOf(object)->isHidden() && (entry = findVisibleEntry(*menuOf(object), platformHandle, itemId)))
            break;
    }
    if (!entry)
        return false;
    int32 tag = entry->getTag();
    UDesktop* desktop = UDesktop::instance();
    UView* focus = desktop ? desktop->getFocusView() : nullptr;
    // Entries with tags 8 to 15 are offered to the focused view first. A non-zero answer ends the
    // matter; with 0, or without a focused view, the entry's own target gets the command. Tag 7 or
    // 16 goes straight to the target.
    if (tag >= 8 && tag <= 15 && focus) {
        // Handling the message may remove the view, so it is held until the call returns.
        IPtr<UView> keep(focus);
        OPtr<FMessage> message = adoptRef(new FMessage(GCommand::kMenuSelect));
        message->setInt(UCommandMenuItem::kTagAttribute, tag);
        if (focus->handleMessage(*message) != 0)
            return true;
    }
    entry->select();
    return true;
}

bool UMenuBar::handleKey(const UKeyCode& key)
{
    // Without a platform bar the Alt key pressed alone is reported as handled and reaches no
    // entry.
    if ((m_flags & kNoPlatformBar) && key.virtualKey == UKeyCode::kAltKey && key.character == 0)
        return true;
    for (int32 i = 0; i < m_menus.count(); ++i) {
        if (IPtr<UMenuItem> entry = findEntryWithKey(*menuOf(m_menus.at(i)), key)) {
            // The loop is left right after the selection, since the target may have changed the
            // list of menus.
            entry->select();
            return true;
        }
    }
    return false;
}

void UMenuBar::setDisabled(bool disable)
{
    // Repeating the present state does nothing, which spares the platform calls and the redraw.
    if (bool(m_flags & kDisabled) == disable)
        return;
    m_flags = disable ? (m_flags | kDisabled) : (m_flags & ~kDisabled);
    if (m_platformBar)
        m_platformBar->barModeChanged(disable);
    for (CmObject* object : m_menus) {
        // kBarDisabled makes a menu's canSelect answer false before its items are asked. The
        // enabled bits are not touched, so they still hold when the bar is enabled again, and the
        // platform menus are then refreshed.
        menuOf(object)->setFlags(UMenuItem::kBarDisabled, disable);
        if (!disable)
            menuOf(object)->refreshPlatformMenu();
    }
    redrawBar();
}

void UMenuBar::tidy()
{
    IPtr<UMenuBar> keep(this);
    for (int32 i = 0; i < m_menus.count(); ++i) {
        UMenu* menu = menuOf(m_menus.at(i));
        // Top menus are tidied inside but not hidden when they turn out empty, as UMenu::tidy does
        // with its sub-menus.
        if (!(menu->getFlags() & UMenuItem::kNoTidy))
            menu->tidy();
    }
    redrawBar();
}

} // namespace Quillmark
