/*
 * Turns a nested menu into rows for a two-column list and turns the chosen rows back into menu
 * items. Opening prunes the menu first, because from then on rows and path entries are plain
 * positions in it. Each touch walks the path from the top menu to the level in the left column,
 * then reads the list's two chosen rows against that level. Path and list history must move
 * together: both grow when a touch drills down and both shrink on a parent request.
 */
#include "extension/panel/popups/PluginMenuBrowser.h"

#include "extension/panel/popups/ListBoxPopupScroll.h"

#include "ui/application/menus/UMenu.h"
#include "ui/graphics/types/URect.h"

#include "base/core/string/String.h"
#include "base/core/templates/TArray.h"

using namespace Quillmark;

namespace {

// Separators, disabled entries and the folders that end up empty go, at every level.
void pruneMenu(UMenu& menu)
{
    // The index moves on only past a kept item, since a removal brings the next item to the same
    // position.
    for (int32 index = 0; index < menu.countItems();) {
        // The counted pointer keeps the item alive while it is being removed.
        IPtr<UMenuItem> item(menu.getItem(index));
        UMenu* folder = item->getSubMenu();
        // Children go first, so a folder holding only separators is already empty when it is
        // tested below. A folder is judged by its content alone; its own enabled state is not
        // looked at.
        if (folder)
            pruneMenu(*folder);
        const bool drop = folder ? folder->countItems() == 0 : item->isSeparator() || !item->isEnabled();
        if (drop)
            menu.removeItem(item.get());
        else
            ++index;
    }
}

void entriesOf(UMenu& menu, std::vector<String>& texts, std::vector<bool>& folders)
{
    texts.clear();
    folders.clear();
    for (int32 index = 0; index < menu.countItems(); ++index) {
        UMenuItem* item = menu.getItem(index);
        texts.emplace_back(item->getTitle());
        folders.push_back(item->getSubMenu() != nullptr);
    }
}

} // namespace

PluginMenuBrowser::PluginMenuBrowser(ListBoxPopupScroll& list)
    : m_list(list)
{
}

void PluginMenuBrowser::open(IPtr<UMenu> menu, int32 current, const URect& anchor)
{
    if (!menu)
        return;
    pruneMenu(*menu);
    m_menu = menu;
    m_path.clear();
    TArray<int32> found;
    UMenu* level = menu.get();
    std::vector<String> texts;
    std::vector<bool> folders;
    if (menu->findPathByTag(current, found)) {
        // The last two positions belong to the two visible columns, so only those before them
        // become history. With found = 3, 1, 4 the top level is pushed with row 3, and the columns
        // then show row 1 and its entry 4. One or two positions push nothing.
        for (int32 depth = 0; depth + 2 < found.count(); ++depth) {
            UMenuItem* folder = level->getItem(found.at(depth));
            entriesOf(*level, texts, folders);
            m_list.pushLevel(folder->getTitle(), found.at(depth), texts, folders);
            m_path.push_back(found.at(depth));
            level = folder->getSubMenu();
        }
    }
    int32 left = -1;
    int32 right = -1;
    UMenu* chosenFolder = nullptr;
    // Looks for the tag again in the level reached, which also covers a tag that was not found:
    // both positions then stay -1 and the top level opens with no row selected here.
    for (int32 row = 0; row < level->countItems() && left < 0; ++row) {
        UMenuItem* item = level->getItem(row);
        UMenu* folder = item->getSubMenu();
        if (!folder) {
            if (item->getTag() == current)
                left = row;
            continue;
        }
        for (int32 entry = 0; entry < folder->countItems(); ++entry) {
            UMenuItem* inner = folder->getItem(entry);
            if (!inner->getSubMenu() && inner->getTag() == current) {
                left = row;
                right = entry;
                chosenFolder = folder;
            }
        }
    }
    entriesOf(*level, texts, folders);
    m_list.setFirstColumnItems(texts, folders);
    m_list.clearSecondColumn();
    m_list.setActiveColumn(0);
    if (left >= 0)
        m_list.selectFirst(left);
    if (chosenFolder) {
        entriesOf(*chosenFolder, texts, folders);
        m_list.setSecondColumnItems(texts, folders);
        m_list.selectSecond(right);
        m_list.setActiveColumn(1);
    }
    m_list.setPopupRect(anchor);
    m_list.buttonPressed();
}

UMenu* PluginMenuBrowser::pathLevel() const
{
    UMenu* level = m_menu.get();
    for (int32 position : m_path) {
        // A position that no longer leads to a folder makes the level null, and it stays null for
        // the rest of the walk.
        UMenuItem* item = level ? level->getItem(position) : nullptr;
        level = item ? item->getSubMenu() : nullptr;
    }
    return level;
}

PluginMenuBrowser::Outcome PluginMenuBrowser::close()
{
    m_list.buttonReleased(true);
    release();
    return kClosed;
}

void PluginMenuBrowser::release()
{
    m_menu = nullptr;
    m_path.clear();
}

PluginMenuBrowser::Outcome PluginMenuBrowser::touched(int32& tag)
{
    if (m_list.parentRequested()) {
        if (!m_path.empty())
            m_path.pop_back();
        m_list.ascend();
        return kBrowsing;
    }
    if (!m_menu)
        return close();
    UMenu* level = pathLevel();
    if (!level)
        return kBrowsing;
    const int32 first = m_list.firstChosen();
    const int32 second = m_list.secondChosen();
    UMenuItem* item = first >= 0 ? level->getItem(first) : nullptr;
    std::vector<String> texts;
    std::vector<bool> folders;
    // With no right-hand row chosen, the touch concerns the left column: a folder fills the right
    // column, while a plain item is itself the choice.
    if (second < 0) {
        if (item && item->getSubMenu()) {
            entriesOf(*item->getSubMenu(), texts, folders);
            m_list.setSecondColumnItems(texts, folders);
            m_list.setActiveColumn(1);
            return kBrowsing;
        }
        if (!item)
            return close();
        tag = item->getTag();
        return kChosen;
    }
    UMenu* folder = item ? item->getSubMenu() : nullptr;
    UMenuItem* entry = folder ? folder->getItem(second) : nullptr;
    if (entry && entry->getSubMenu()) {
        // Only the left row joins the path, because the folder shown on the right becomes the new
        // left level. From an empty path, rows 2 and 5 give the path 2, and the next touch looks
        // up its left row inside that folder.
        m_path.push_back(first);
        entriesOf(*entry->getSubMenu(), texts, folders);
        m_list.descend(item->getTitle(), texts, folders);
        return kBrowsing;
    }
    if (!entry)
        return close();
    tag = entry->getTag();
    return kChosen;
}
