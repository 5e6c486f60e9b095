/*
 * Implements a menu as an owned, ordered list of items, mirrored into a platform menu while one is
 * attached. The list is the master copy: an item is placed in it first, then inserted natively at
 * a position derived from the kAttached flags of the items before it. Those flags, m_platformMenu
 * and the parent pointers are the state that inserting, removing, attaching and detaching must
 * keep in step. Enabling, tidying, lookups and copying walk the same list and recurse through
 * getSubMenu. popup ties these together: it attaches if needed, tracks, reports or selects the
 * choice, then detaches.
 */
#include "ui/application/menus/UMenu.h"

#include "base/core/object/MetaClass.h"
#include "base/core/runtime/Assert.h"
#include "base/objects/text/CmString.h"
#include "base/objects/text/FLanguage.h"
#include "base/objects/text/TranslationTable.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/commands/GKeyCommand.h"
#include "ui/application/controller/UController.h"
#include "ui/application/menus/IMenuItemFilter.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/native/IPlatformMenu.h"
#include "ui/application/native/IPopupMenuObserver.h"
#include "ui/graphics/types/UPoint.h"

#include <bitset>

namespace Quillmark {
namespace {

// Made through the class registry by the interface id, for other modules and the host.
FUnknown* createMenuContainer()
{
    // asContainer adds no reference, so the one that comes with new passes to the caller.
    return (new UMenu)->asContainer();
}

MetaClass menuContainerClass { nullptr, createMenuContainer, &IMenuContainer::iid };

// Unchecked cast: m_items is filled through insertItem, and a list handed to assignMnemonics must
// hold menu items too.
UMenuItem* itemOf(CmObject* object)
{
    return static_cast<UMenuItem*>(object);
}

// The text a mnemonic is taken from: the title, or in the double-byte languages its
// untranslated form (else the name of a target command).
String mnemonicSource(UMenuItem& item, bool doubleByte)
{
    if (!doubleByte)
        return String(item.getTitle());
    // Without a translation table, or without an entry for the title, the search goes on to the
    // target command and ends with an empty text, which yields no mnemonic.
    TranslationTable* table = TranslationTable::instance();
    if (const char16* source = table ? table->findSourceText(item.getTitle().wideText()) : nullptr)
        return String(source);
    CmObject* target = item.getTarget();
    if (target && target->isTypeOf("GCommand", true))
        return String(static_cast<GCommand*>(target)->getName());
    return String(u"");
}

char16 upperAscii(char16 c)
{
    return c >= u'a' && c <= u'z' ? char16(c - u'a' + u'A') : c;
}

bool isAsciiAlphanumeric(char16 c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

UMenu::UMenu(const char16* title, uint32 flags, CmObject* icon)
    : UMenuItem(title, flags, icon)
{
    // The list owns its items, so insertItem takes over the caller's reference and removeAt gives
    // it up.
    m_items.setOwnership(CmContainer::kOwned);
}

// Clones go through insertItem to get this menu as parent. The copy has no platform menu yet, so
// nothing is inserted natively here.
UMenu::UMenu(const UMenu& other)
    : UMenuItem(other)
{
    m_items.setOwnership(CmContainer::kOwned);
    for (CmObject* object : other.m_items) {
        auto* copy = static_cast<UMenuItem*>(object->clone());
        // No clone is in a platform menu yet, so the flag must be off; platformPositionOf counts
        // by it and would otherwise give positions that are too high.
        copy->setFlags(kAttached, false);
        insertItem(copy, -1);
    }
}

UMenu::~UMenu()
{
    // The application passes it on to whoever keeps a list of the menus it fills.
    if (UApplication* application = UApplication::instance())
        application->menuRemoved(this);
    // The native side goes first, while the items are still in the list and know their parent.
    detach();
    // An item can outlive the menu if somebody else holds a reference, so its parent pointer is
    // cleared before the list lets go.
    for (CmObject* object : m_items)
        itemOf(object)->setParent(nullptr);
    m_items.removeAll();
}

// The two menu interfaces are answered by m_face, not by the menu object itself; other ids go to
// the base class.
tresult UMenu::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IMenuContainer>(iid, &m_face, obj) || answerInterface<IMenuPopup>(iid, &m_face, obj))
        return kResultOk;
    return UMenuItem::queryInterface(iid, obj);
}

// The type is checked before the downcast, so an object that is no menu gives null.
UMenu* UMenu::cast(FUnknown* object)
{
    CmObject* cm = CmObject::fromInterface(object);
    return cm && cm->isTypeOf("UMenu", true) ? static_cast<UMenu*>(cm) : nullptr;
}

// Items

UMenuItem* UMenu::insertItem(UMenuItem* item, int32 position)
{
    if (!item)
        return nullptr;
    QM_ASSERT(!item->getParent()); // an item belongs to one menu at a time
    // A sub-menu takes over this menu's kNoMnemonic, set or cleared. The flag governs the
    // sub-menu's own mnemonic as an entry here; its items are not touched.
    if (item->getSubMenu())
        item->setFlags(kNoMnemonic, getFlags() & kNoMnemonic);
    // A negative position or one beyond the end appends. With three items, 3 still goes through
    // insertAt and lands at the end, while 4 is appended.
    if (position < 0 || position > m_items.count())
        m_items.add(item);
    else
        m_items.insertAt(position, item);
    // List and parent must be settled before the native insertion, because platformPositionOf
    // looks for the item in the list. A hidden item stays in the list without a native entry.
    item->setParent(this);
    if (m_platformMenu && !item->isHidden())
        insertIntoPlatform(*item);
    return item;
}

UCommandMenuItem* UMenu::addCommandItem(const char16* title, int32 tag, CmObject* target, CmObject* icon, uint32 flags)
{
    return insertCommandItem(-1, title, tag, target, icon, flags);
}

UCommandMenuItem* UMenu::insertCommandItem(int32 position, const char16* title, int32 tag, CmObject* target,
    CmObject* icon, uint32 flags)
{
    // A null title creates nothing. An item without a usual title is made with addSeparator
    // instead.
    if (!title)
        return nullptr;
    auto* item = new UCommandMenuItem(title, tag, target, icon, flags);
    insertItem(item, position);
    return item;
}

UCommandMenuItem* UMenu::addCommand(const char8* category, const char8* name, const char16* title, int32 position,
    int32 tag, CmObject* icon)
{
    GCommandManager* manager = GCommandManager::instance();
    // The command is registered with an empty key and may come back null, in which case no entry
    // is made.
    GCommand* command = manager ? manager->registerCommand(category, name, title, UKeyCode(), nullptr) : nullptr;
    if (!command)
        return nullptr;
    const char16* shown = title && *title ? title : command->getTitle().wideText();
    // Entries of other commands are marked kNeverHidden. An application command instead shows or
    // hides with its enabled state: enabled gives no flags, disabled gives kHidden, so the entry
    // is in the list but not in the platform menu.
    uint32 flags = kNeverHidden;
    if (command->isApplicationCommand())
        flags = command->isEnabled() ? 0u : uint32(kHidden);
    auto* item = new UCommandMenuItem(shown, tag, command, icon, flags);
    CmArray keys;
    // A command can have several keys; the first one is shown beside the title.
    if (manager->getKeys(category, name, keys) && keys.count() > 0) {
        item->setKey(GCommandManager::menuKeyOf(static_cast<GKeyCommand*>(keys.at(0))->getKey()));
    }
    insertItem(item, position);
    return item;
}

void UMenu::addItemsFromTitles(const char16* const* titles)
{
    // The items share tag 0 and have no target, so a caller tells them apart by position, such as
    // the flat index that popup returns. A null list adds nothing.
    for (; titles && *titles; ++titles)
        addCommandItem(*titles, 0, nullptr);
}

UMenuItem* UMenu::addSeparator(int32 position)
{
    return insertItem(UCommandMenuItem::newSeparator(), position);
}

void UMenu::removeItem(UMenuItem* item)
{
    // An item that is null or not in this menu is ignored.
    int32 index = indexOfItem(item);
    if (index < 0)
        return;
    // Native removal comes before the list removal. Releasing the list's reference may destroy the
    // item, so a caller that still needs it must hold one of its own, as flattenSubMenus does.
    if (item->isAttached())
        removeFromPlatform(*item);
    item->setParent(nullptr);
    m_items.removeAt(index);
}

void UMenu::removeAllItems()
{
    // Taking the first item until none is left sends each one through removeItem, so native
    // entries and parent pointers are handled too.
    while (m_items.count() > 0)
        removeItem(itemOf(m_items.at(0)));
}

UMenuItem* UMenu::getItem(int32 index) const
{
    return index >= 0 && index < m_items.count() ? itemOf(m_items.at(index)) : nullptr;
}

int32 UMenu::indexOfItem(const UMenuItem* item) const
{
    return item ? m_items.indexOfIdentical(item) : -1;
}

int32 UMenu::getPlatformHandle() const
{
    return m_platformMenu ? m_platformMenu->nativeMenuId() : 0;
}

void UMenu::refreshPlatformMenu()
{
    if (m_platformMenu)
        m_platformMenu->refreshMenu(this);
}

// Platform binding

int32 UMenu::platformPositionOf(const UMenuItem& item) const
{
    // Native positions skip items that are not attached. With A attached, B hidden and C to be
    // inserted, C is third in the list but gets native position 1.
    int32 position = 0;
    for (CmObject* object : m_items) {
        if (object == &item)
            break;
        if (itemOf(object)->isAttached())
            ++position;
    }
    return position;
}

bool UMenu::insertIntoPlatform(UMenuItem& item)
{
    if (!m_platformMenu)
        return false;
    // Mnemonics are assigned anew for the whole menu, since a new item in the middle can take a
    // character that a later one had.
    assignMnemonics();
    // Attaching first gives a sub-menu its own platform menu before its entry is inserted into
    // this one.
    item.attach();
    bool inserted = m_platformMenu->insertItem(&item, platformPositionOf(item));
    item.setFlags(kAttached, inserted);
    return inserted;
}

bool UMenu::removeFromPlatform(UMenuItem& item)
{
    // The item is detached even when the native removal fails, but kAttached is cleared only on
    // success, so that the flag keeps telling whether the native entry is there.
    bool removed = m_platformMenu && m_platformMenu->removeItem(&item);
    item.detach();
    if (removed)
        item.setFlags(kAttached, false);
    return removed;
}

void UMenu::attach()
{
    // A menu that is already bound stays as it is, so repeated calls do no harm to the native
    // entries.
    if (m_platformMenu)
        return;
    assignMnemonics();
    m_platformMenu = IPlatformMenu::create(this);
    if (!m_platformMenu)
        return;
    for (CmObject* object : m_items) {
        UMenuItem* item = itemOf(object);
        if (item->isHidden())
            continue;
        item->attach();
        // The flag is set item by item, so each position counts the entries inserted so far: with
        // a hidden second item the first three items get 0, none and 1. For a sub-menu, the attach
        // before this has already filled its own platform menu.
        item->setFlags(kAttached, m_platformMenu->insertItem(item, platformPositionOf(*item)));
    }
    m_platformMenu->menuFilled();
}

void UMenu::detach()
{
    if (!m_platformMenu)
        return;
    // Items go first, and sub-menus release their platform menus through the same call, before
    // this menu drops its own.
    for (CmObject* object : m_items) {
        itemOf(object)->detach();
        itemOf(object)->setFlags(kAttached, false);
    }
    m_platformMenu = nullptr;
}

// Mnemonics

void UMenu::assignMnemonics(const CmArray& items)
{
    bool doubleByte = FLanguage::isDoubleByteLanguage(FLanguage::uiLanguageIndex());
    // Indexed by the upper-case character, so "a" and "A" count as the same mnemonic.
    std::bitset<256> used;
    for (CmObject* object : items) {
        UMenuItem* item = itemOf(object);
        // A skipped item keeps the mnemonic it has and does not reserve that character for itself.
        if (item->getFlags() & kNoMnemonic)
            continue;
        String text = mnemonicSource(*item, doubleByte);
        char16 mnemonic = 0;
        // The first free letter or digit wins. "Save" takes S; "Save As" finds S used and takes a.
        // If every usable character is taken the mnemonic becomes 0, which also clears an earlier
        // one.
        for (int32 i = 0; i < text.length(); ++i) {
            char16 c = text.getChar16(uint32(i));
            if (c >= 128 || !isAsciiAlphanumeric(c) || used.test(upperAscii(c)))
                continue;
            // The double-byte languages get the upper-case form; elsewhere the character keeps the
            // case it has in the title.
            mnemonic = doubleByte ? upperAscii(c) : c;
            used.set(upperAscii(c));
            break;
        }
        item->setMnemonic(mnemonic);
    }
}

// Enabling

bool UMenu::hasFixedStateOnChain() const
{
    // kStateFixed on this menu or on a menu above it exempts the whole branch from the enabling
    // pass.
    if (getFlags() & kStateFixed)
        return true;
    for (UMenu* menu = getParentMenu(); menu; menu = menu->getParentMenu()) {
        if (menu->getFlags() & kStateFixed)
            return true;
    }
    return false;
}

bool UMenu::canSelect()
{
    if (getFlags() & kBarDisabled)
        return false;
    // With a fixed state the items are not asked and the present enabled bit is the answer.
    if (!hasFixedStateOnChain()) {
        // Asking an item can run code of its target, which might release this menu or change the
        // list. Hence the references to menu and item, and the count read anew in each round.
        IPtr<UMenu> keep(this);
        for (int32 i = 0; i < m_items.count(); ++i) {
            IPtr<UMenuItem> item(itemOf(m_items.at(i)));
            if (item->canSelect())
                item->setEnabled(true);
            else if (!item->getSubMenu())
                item->setEnabled(false);
        }
        // Having items is enough to be enabled, even if all of them are disabled. A menu directly
        // in a menu bar keeps its enabled bit whatever it contains.
        if (!getParent() || !getParent()->isMenuBar())
            setEnabled(m_items.count() > 0);
    }
    return isEnabled();
}

bool UMenu::isSelectable() const
{
    if (getFlags() & (kBarDisabled | kHidden))
        return false;
    if (hasFixedStateOnChain())
        return isEnabled();
    // One selectable entry at any depth is enough; an empty menu gives false. Sub-menus are asked
    // through isSelectable, since their canSelect would alter enabled bits.
    for (CmObject* object : m_items) {
        UMenuItem* item = itemOf(object);
        UMenu* subMenu = item->getSubMenu();
        if (subMenu ? subMenu->isSelectable() : item->canSelect())
            return true;
    }
    return false;
}

// Lookups

UMenuItem* UMenu::findItemByTag(int32 tag) const
{
    // Two passes make an entry of this menu win over one with the same tag in a sub-menu that
    // stands before it. Sub-menus themselves never match by tag.
    for (CmObject* object : m_items) {
        UMenuItem* item = itemOf(object);
        if (!item->getSubMenu() && !item->isSeparator() && item->getTag() == tag)
            return item;
    }
    for (CmObject* object : m_items) {
        if (UMenu* subMenu = itemOf(object)->getSubMenu()) {
            if (UMenuItem* found = subMenu->findItemByTag(tag))
                return found;
        }
    }
    return nullptr;
}

UMenuItem* UMenu::findItemById(int32 id) const
{
    for (CmObject* object : m_items) {
        UMenuItem* item = itemOf(object);
        // Unlike the search by tag, this one can return a sub-menu's own entry, which is tested
        // before its contents.
        if (item->getId() == id)
            return item;
        if (UMenu* subMenu = item->getSubMenu()) {
            if (UMenuItem* found = subMenu->findItemById(id))
                return found;
        }
    }
    return nullptr;
}

UMenuItem* UMenu::findItemByName(const ConstString& name) const
{
    for (CmObject* object : m_items) {
        if (itemOf(object)->getName().compare(name, ConstString::kIgnoreCase) == 0)
            return itemOf(object);
    }
    return nullptr;
}

UMenuItem* UMenu::findItemByTitle(const ConstString& title) const
{
    for (CmObject* object : m_items) {
        if (itemOf(object)->getTitle().compare(title, ConstString::kCaseSensitive) == 0)
            return itemOf(object);
    }
    return nullptr;
}

UMenu* UMenu::findMenuByPlatformHandle(void* handle)
{
    // A menu without a platform menu cannot match itself, but its sub-menus are still searched.
    if (m_platformMenu && m_platformMenu->isNativeHandle(handle))
        return this;
    for (CmObject* object : m_items) {
        if (UMenu* subMenu = itemOf(object)->getSubMenu()) {
            if (UMenu* found = subMenu->findMenuByPlatformHandle(handle))
                return found;
        }
    }
    return nullptr;
}

int32 UMenu::countItemsFlat() const
{
    // The flat numbering counts leaves and not the sub-menu entries. For A, Sub(B, C), D the count
    // is 4, with A 0, B 1, C 2 and D 3. Separators and hidden items count as well, and an empty
    // sub-menu adds nothing.
    int32 count = 0;
    for (CmObject* object : m_items) {
        UMenu* subMenu = itemOf(object)->getSubMenu();
        count += subMenu ? subMenu->countItemsFlat() : 1;
    }
    return count;
}

UMenuItem* UMenu::getItemFlat(int32 position) const
{
    if (position < 0)
        return nullptr;
    for (CmObject* object : m_items) {
        UMenu* subMenu = itemOf(object)->getSubMenu();
        if (!subMenu) {
            if (position == 0)
                return itemOf(object);
            --position;
            continue;
        }
        // Either the position lies inside this sub-menu or its whole size is skipped. In A, Sub(B,
        // C), D, position 3 becomes 2 after A and 0 after Sub, which gives D.
        int32 inside = subMenu->countItemsFlat();
        if (position < inside)
            return subMenu->getItemFlat(position);
        position -= inside;
    }
    return nullptr;
}

int32 UMenu::getFlatIndex(const UMenuItem* item) const
{
    // The inverse of getItemFlat. base is the number of leaves passed so far, and a hit inside a
    // sub-menu is shifted by it. A sub-menu's own entry has no flat index and gives -1.
    int32 base = 0;
    for (CmObject* object : m_items) {
        UMenu* subMenu = itemOf(object)->getSubMenu();
        if (!subMenu) {
            if (object == item)
                return base;
            ++base;
            continue;
        }
        int32 inside = subMenu->getFlatIndex(item);
        if (inside >= 0)
            return base + inside;
        base += subMenu->countItemsFlat();
    }
    return -1;
}

int32 UMenu::countVisibleItems() const
{
    int32 count = 0;
    for (CmObject* object : m_items) {
        UMenuItem* item = itemOf(object);
        // The contents of a sub-menu are counted even if the sub-menu itself is hidden. tidy needs
        // this to notice that a hidden one has entries to show again.
        if (UMenu* subMenu = item->getSubMenu())
            count += subMenu->countVisibleItems();
        else if (!item->isHidden())
            ++count;
    }
    return count;
}

int32 UMenu::countAllEntries() const
{
    // Sub-menu entries count here in addition to their contents: A, Sub(B, C), D gives 5, where
    // countItemsFlat gives 4.
    int32 count = m_items.count();
    for (CmObject* object : m_items) {
        if (UMenu* subMenu = itemOf(object)->getSubMenu())
            count += subMenu->countAllEntries();
    }
    return count;
}

bool UMenu::findPathByTag(int32 tag, TArray<int32>& positions) const
{
    for (int32 i = 0; i < m_items.count(); ++i) {
        UMenuItem* item = itemOf(m_items.at(i));
        // positions serves as a stack: the index is pushed before the descent and popped on
        // failure. The second item of a sub-menu at index 2 leaves 2, 1. The array is not cleared
        // first, and without a match it ends as it came in.
        positions.add(i);
        if (item->getTag() == tag && !item->getSubMenu())
            return true;
        if (UMenu* subMenu = item->getSubMenu()) {
            if (subMenu->findPathByTag(tag, positions))
                return true;
        }
        positions.removeAt(positions.count() - 1);
    }
    return false;
}

bool UMenu::findPathOfItem(const UMenuItem* item, TArray<int32>& positions) const
{
    for (int32 i = 0; i < m_items.count(); ++i) {
        UMenuItem* entry = itemOf(m_items.at(i));
        positions.add(i);
        // Compares identity and tests the entry before descending, so the path to a sub-menu's own
        // entry can be found as well.
        if (entry == item)
            return true;
        if (UMenu* subMenu = entry->getSubMenu()) {
            if (subMenu->findPathOfItem(item, positions))
                return true;
        }
        positions.removeAt(positions.count() - 1);
    }
    return false;
}

// Flattening, copies and titles

void UMenu::flattenSubMenus(int32 depth)
{
    // The index advances only when an entry stays or a lifted one is inserted; after a removal the
    // next item has moved to the same index.
    for (int32 i = 0; i < m_items.count();) {
        // The reference keeps a removed sub-menu alive while its entries are read further down.
        IPtr<UMenuItem> item(itemOf(m_items.at(i)));
        UMenu* subMenu = item->getSubMenu();
        if (!subMenu && (item->isSeparator() || !item->isEnabled())) {
            removeItem(item);
            continue;
        }
        if (!subMenu) {
            ++i;
            continue;
        }
        // The sub-menu is flattened first, so at depth 0 it holds plain entries by the time they
        // are lifted, however deep they were nested.
        subMenu->flattenSubMenus(depth > 0 ? depth - 1 : 0);
        if (depth > 0) {
            // On a level that is kept, a sub-menu left with nothing after its own flattening is
            // removed.
            if (subMenu->countItems() == 0)
                removeItem(item);
            else
                ++i;
            continue;
        }
        removeItem(item);
        for (CmObject* object : subMenu->getItemList()) {
            UMenuItem* entry = itemOf(object);
            // The lifted entries take the place of the sub-menu in their order: A, Sub(B, C), D
            // becomes A, B, C, D, and the loop goes on at D.
            insertItem(new UCommandMenuItem(entry->getTitle().wideText(), entry->getTag(), nullptr), i++);
        }
    }
}

OPtr<UMenu> UMenu::copyFiltered(uint32 menuFlags, int32 options, IMenuItemFilter* filter)
{
    OPtr<UMenu> copy = adoptRef(new UMenu(getTitle().wideText(), menuFlags, getIcon()));
    for (CmObject* object : m_items) {
        UMenuItem* item = itemOf(object);
        if (item->isHidden())
            continue;
        if (UMenu* subMenu = item->getSubMenu()) {
            // Sub-menus are not shown to the filter; their entries are. With
            // kDropEmptyOrWalkSubMenus an empty sub-copy is null and left out, which can in turn
            // empty the level above.
            if (OPtr<UMenu> subCopy = subMenu->copyFiltered(menuFlags, options, filter))
                copy->insertItem(subCopy.take(), -1);
            continue;
        }
        // The filter is asked first, so canSelect, which may query the target, runs just for
        // accepted items.
        if ((filter && !filter->accept(*item)) || ((options & kOnlySelectable) && !item->canSelect()))
            continue;
        UCommandMenuItem* entry = copy->addCommandItem(item->getTitle().wideText(), item->getTag(), item->getTarget(),
            item->getIcon());
        // A target the source owns dies with the source: the copy gets its own.
        if (item->getTarget() && (item->getFlags() & kOwnsTarget))
            entry->setTarget(item->getTarget()->clone(), true);
        entry->setChecked(item->isChecked());
    }
    if ((options & kDropEmptyOrWalkSubMenus) && copy->countItems() == 0)
        return nullptr;
    return copy;
}

bool UMenu::collectTitles(CmContainer& list, int32 options, IMenuItemFilter* filter)
{
    int32 before = list.count();
    for (CmObject* object : m_items) {
        UMenuItem* item = itemOf(object);
        if (item->isHidden())
            continue;
        if (UMenu* subMenu = item->getSubMenu()) {
            // A sub-menu's title follows the titles of its entries and is added only if there were
            // some: A, Sub(B) gives A, B, Sub. Without the option sub-menus are passed over.
            if ((options & kDropEmptyOrWalkSubMenus) && subMenu->collectTitles(list, options, filter))
                list.add(new CmString(subMenu->getTitle().wideText()));
            continue;
        }
        if ((filter && !filter->accept(*item)) || ((options & kOnlySelectable) && !item->canSelect()))
            continue;
        list.add(new CmString(item->getTitle().wideText()));
    }
    return list.count() > before;
}

// Tidy pass

void UMenu::tidy()
{
    if (getFlags() & kNoTidy)
        return;
    IPtr<UMenu> keep(this);
    for (int32 i = 0; i < m_items.count(); ++i) {
        UMenu* subMenu = itemOf(m_items.at(i))->getSubMenu();
        if (!subMenu || (subMenu->getFlags() & kNoTidy))
            continue;
        // The sub-menu is tidied before it is counted, so separators hidden by that pass no longer
        // make it look filled.
        subMenu->tidy();
        if (subMenu->getFlags() & kNeverHidden)
            continue;
        bool empty = subMenu->countVisibleItems() == 0;
        // An empty sub-menu disappears; one that got visible entries again comes back.
        if (empty != subMenu->isHidden())
            subMenu->setHidden(empty);
    }
    tidySeparators();
}

void UMenu::tidySeparators()
{
    UMenuItem* lastVisible = nullptr;
    for (int32 i = 0; i < m_items.count(); ++i) {
        UMenuItem* item = itemOf(m_items.at(i));
        // A separator is shown only after a visible item that is not a separator. Setting the
        // state both ways also brings back one hidden by an earlier pass.
        if (item->isSeparator() && !(item->getFlags() & kNeverHidden))
            item->setHidden(!lastVisible || lastVisible->isSeparator());
        if (!item->isHidden())
            lastVisible = item;
    }
    // A trailing separator is known only after the loop. For separator, A, separator, separator,
    // B, separator, the loop hides the first and fourth and this line the last, leaving A,
    // separator, B.
    if (lastVisible && lastVisible->isSeparator() && !(lastVisible->getFlags() & kNeverHidden))
        lastVisible->setHidden(true);
}

// Popup

int32 UMenu::popup(const UPoint& where, int32 preselectPosition, int32* tag, int32 preselectTag, UMenuItem** itemOut,
    UView*)
{
    if (m_items.count() == 0)
        return -1;
    if (UMenuItem* preselected = preselectPosition != -1 ? getItem(preselectPosition) : nullptr)
        preselected->setChecked(true);
    IPtr<UMenu> keep(this);
    // Remembers whether the binding was made here; a menu that was already attached must stay so
    // after the popup.
    bool attachedHere = !m_platformMenu;
    if (attachedHere)
        attach();
    if (!m_platformMenu)
        return -1;
    UController* controller = UController::instance();
    if (controller)
        controller->setMenuTracking(true);
    if (preselectTag != kNoPreselectTag) {
        // Marks the path to the entry from the inside out: the entry in its own menu, then that
        // sub-menu in its parent, up to this menu. The walk ends early at a menu that has no
        // platform menu.
        for (UMenuItem* entry = findItemByTag(preselectTag); entry && entry != this; entry = entry->getParentMenu()) {
            UMenu* parent = entry->getParentMenu();
            if (!parent || !parent->m_platformMenu)
                break;
            parent->m_platformMenu->setDefaultItem(entry, parent->platformPositionOf(*entry));
        }
    }
    IPopupMenuObserver* observer = IPopupMenuObserver::installed();
    if (observer)
        observer->popupOpening(this);
    // Tracking ends before the choice is acted on. The reference keeps the chosen item alive while
    // its target runs, even if the target rebuilds the menu.
    IPtr<UMenuItem> chosen(m_platformMenu->popup(this, where));
    if (observer)
        observer->popupClosed(this);
    int32 answer = -1;
    if (chosen) {
        answer = getFlatIndex(chosen);
        if (controller)
            controller->updateModifierState();
        if (tag)
            *tag = chosen->getTag();
        // With itemOut the caller decides what to do and select is not called. The pointer comes
        // without a reference of its own.
        if (itemOut)
            *itemOut = chosen;
        else
            chosen->select();
    }
    if (controller)
        controller->setMenuTracking(false);
    if (attachedHere)
        detach();
    return answer;
}

} // namespace Quillmark
