#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/templates/TArray.h"
#include "base/objects/containers/CmArray.h"
#include "ui/application/menus/IMenuItemHolder.h"
#include "ui/application/menus/UMenuFace.h"
#include "ui/application/menus/UMenuItem.h"

namespace Quillmark {

class CmContainer;
class IMenuItemFilter;
class IPlatformMenu;
class UCommandMenuItem;
class UPoint;
class UView;

// A menu: an item that holds an ordered list of items it owns, and so serves as sub-menu,
// top menu of a menu bar or popup. It is bound to a platform menu only while it is shown
// (attach/detach). Beside the list operations it offers popup tracking, the enabling pass,
// the tidy pass, automatic mnemonics, lookups, flattening and filtered copies.
// Main thread only.
class UMenu : public UMenuItem, public IMenuItemHolder {
    QM_CLASS(UMenu, UMenuItem)
public:
    // The preselect tag of popup that stands for none.
    static constexpr int32 kNoPreselectTag = int32(0xFA0A1F01);
    // Options of copyFiltered and collectTitles.
    static constexpr int32 kOnlySelectable = 0x1;
    // copyFiltered: an empty copy answers null; collectTitles: walks sub-menus too.
    static constexpr int32 kDropEmptyOrWalkSubMenus = 0x2;

    explicit UMenu(const char16* title = nullptr, uint32 flags = 0, CmObject* icon = nullptr);
    // A copy with clones of the items, unattached.
    UMenu(const UMenu& other);
    ~UMenu() override;

    tresult queryInterface(const FUID& iid, void** obj) override;
    [[nodiscard]] CmObject* clone() const override { return new UMenu(*this); }

    static UMenu* cast(FUnknown* object);

    // UMenuItem
    UMenu* getSubMenu() override { return this; }
    // The enabling pass.
    bool canSelect() override;
    void attach() override;
    void detach() override;

    // Items. Inserting adopts the caller's reference; removing releases it.
    UMenuItem* insertItem(UMenuItem* item, int32 position);
    UMenuItem* addItem(UMenuItem* item) { return insertItem(item, -1); }
    UCommandMenuItem* addCommandItem(const char16* title, int32 tag, CmObject* target, CmObject* icon = nullptr,
        uint32 flags = 0);
    UCommandMenuItem* insertCommandItem(int32 position, const char16* title, int32 tag, CmObject* target,
        CmObject* icon = nullptr, uint32 flags = 0);
    // An entry bound to the command of the command manager (registered when needed); null
    // when there is no command.
    UCommandMenuItem* addCommand(const char8* category, const char8* name, const char16* title = nullptr,
        int32 position = -1, int32 tag = 0, CmObject* icon = nullptr);
    // One enabled item without target for each title of a null-terminated list.
    void addItemsFromTitles(const char16* const* titles);
    UMenuItem* addSeparator(int32 position = -1);
    void removeItem(UMenuItem* item);
    void removeAllItems();
    UMenuItem* getItem(int32 index) const;
    int32 countItems() const { return m_items.count(); }
    int32 indexOfItem(const UMenuItem* item) const;
    const CmArray& getItemList() const { return m_items; }
    bool hasPlatformMenu() const { return m_platformMenu; }
    // The id by which the platform reports the menu's commands; 0 without platform menu.
    int32 getPlatformHandle() const;
    void refreshPlatformMenu();

    // Lookups; null or -1 when nothing matches.
    // Own non-separator entries first, then the sub-menus in order.
    UMenuItem* findItemByTag(int32 tag) const;
    // Depth first in display order.
    UMenuItem* findItemById(int32 id) const;
    // Own items only: the name ignoring case, the title exactly.
    UMenuItem* findItemByName(const ConstString& name) const;
    UMenuItem* findItemByTitle(const ConstString& title) const;
    // This menu or the first sub-menu (depth first) whose native menu is handle.
    UMenu* findMenuByPlatformHandle(void* handle);
    int32 countItemsFlat() const;
    UMenuItem* getItemFlat(int32 position) const;
    int32 getFlatIndex(const UMenuItem* item) const;
    int32 countVisibleItems() const;
    int32 countAllEntries() const;
    bool findPathByTag(int32 tag, TArray<int32>& positions) const;
    bool findPathOfItem(const UMenuItem* item, TArray<int32>& positions) const;

    // Removes separators and disabled items; depth 0 lifts the entries of every sub-menu
    // into this menu as new items with their titles and tags, depth n keeps n levels.
    void flattenSubMenus(int32 depth);
    // A new menu with copies of the visible items the filter accepts.
    OPtr<UMenu> copyFiltered(uint32 menuFlags, int32 options, IMenuItemFilter* filter);
    // Appends a CmString per accepted title; true when the list grew.
    bool collectTitles(CmContainer& list, int32 options, IMenuItemFilter* filter);
    // Gives each item without kNoMnemonic the first unused alphanumeric character of its
    // text (its untranslated title in the double-byte languages).
    void assignMnemonics() { assignMnemonics(m_items); }
    static void assignMnemonics(const CmArray& items);
    // Like canSelect without changing anything.
    bool isSelectable() const;
    // Hides empty sub-menus and leading, doubled and trailing separators.
    void tidy();
    // Tracks the menu as a popup at a screen point. The chosen item's flat index (its tag
    // and the item to out-parameters; without itemOut the item is selected), -1 when none
    // was chosen or the menu is empty.
    int32 popup(const UPoint& where, int32 preselectPosition = -1, int32* tag = nullptr,
        int32 preselectTag = kNoPreselectTag, UMenuItem** itemOut = nullptr, UView* view = nullptr);

    // IMenuItemHolder
    bool isMenuBar() const override { return false; }
    IPlatformMenu* getPlatformMenu() const override { return m_platformMenu; }
    bool insertIntoPlatform(UMenuItem& item) override;
    bool removeFromPlatform(UMenuItem& item) override;
    void platformChanged() override { }

    // The menu as other modules see it; borrowed.
    IMenuContainer* asContainer() { return &m_face; }

private:
    int32 platformPositionOf(const UMenuItem& item) const;
    bool hasFixedStateOnChain() const;
    void tidySeparators();

    UMenuFace m_face { *this };
    OPtr<IPlatformMenu> m_platformMenu;
    CmArray m_items { 10, 5 };
};

} // namespace Quillmark
