/*
 * Builds a slot's preset menu, prunes it to one flat column of rows and applies the row the user
 * picks. The pruned menu is kept after opening because a row number is also a position in it; that
 * is how a choice finds its tag again. Closing drops the menu, so a choice has to be read before
 * that.
 */
#include "extension/panel/popups/PluginPresetList.h"

#include "extension/model/KIV_Model.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"

#include "ui/application/menus/UMenu.h"

#include "base/core/string/String.h"
#include "base/modules/trackmixer/IMixerObject.h"

#include <vector>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace {

constexpr const char8* kPresetValue = "soundshelfPresetSyncronous";

bool presetMenu(IMixerObject* slot, IPtr<UMenu>& menu)
{
    return slot && buildValueMenu(slot, menu, kPresetValue, false) && menu;
}

} // namespace

PluginPresetList::PluginPresetList(ListBoxPopupSingle& list)
    : m_list(list)
{
}

void PluginPresetList::refresh(IMixerObject* slot)
{
    IPtr<UMenu> menu;
    presetMenu(slot, menu);
}

bool PluginPresetList::open(IMixerObject* slot, int32 current, const URect& anchor)
{
    IPtr<UMenu> menu;
    if (!presetMenu(slot, menu))
        return false;
    for (int32 index = 0; index < menu->countItems();) {
        IPtr<UMenuItem> item(menu->getItem(index));
        bool keep = !item->isSeparator() && item->isEnabled();
        if (UMenu* folder = item->getSubMenu(); keep && folder) {
            // Flattening comes before the count, so the test sees what the folder holds
            // afterwards.
            folder->flattenSubMenus(0);
            keep = folder->countItems() > 0;
        }
        if (keep)
            ++index;
        else
            menu->removeItem(item.get());
    }
    // Stored only after pruning, so that row n of the list and item n of the menu are the same
    // entry.
    m_menu = menu;
    std::vector<String> rows;
    int32 chosen = -1;
    for (int32 index = 0; index < menu->countItems(); ++index) {
        UMenuItem* item = menu->getItem(index);
        rows.emplace_back(item->getTitle());
        // The first match wins when tags repeat, and a negative current matches nothing, even an
        // item with a negative tag.
        if (chosen < 0 && current >= 0 && item->getTag() == current)
            chosen = index;
    }
    m_list.setItems(rows);
    if (chosen >= 0 && chosen != m_list.chosen())
        m_list.select(chosen);
    m_list.setPopupRect(anchor);
    m_list.buttonPressed();
    return true;
}

void PluginPresetList::chosen(IMixerObject* slot)
{
    const int32 row = m_list.chosen();
    // The item belongs to the menu that close lets go, so its tag is used before closing. Without
    // a menu, row or slot the popup just closes.
    UMenuItem* item = m_menu && row >= 0 ? m_menu->getItem(row) : nullptr;
    if (item && slot)
        setSoundshelfPresetSync(slot, item->getTag());
    close(true);
}

void PluginPresetList::close(bool animate)
{
    if (!animate || m_list.isOpen())
        m_list.buttonReleased(animate);
    m_menu = nullptr;
}
