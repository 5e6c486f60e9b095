#include "ui/controls/menus/ValueMenus.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/controls/menus/UMenuValue.h"

namespace Quillmark::ValueMenus {

namespace {

void uncheckAll(UMenu& menu)
{
    for (int32 index = 0; index < menu.countItems(); ++index) {
        UMenuItem* item = menu.getItem(index);
        if (UMenu* subMenu = item->getSubMenu())
            uncheckAll(*subMenu);
        else
            item->setChecked(false);
    }
}

// The menu value's own menu; only the current entry is checked.
OPtr<UMenu> menuOfMenuValue(UMenuValue& value, bool noCheck)
{
    IPtr<UMenu> menu(value.getMenuObject());
    if (!noCheck) {
        uncheckAll(*menu);
        int32 current = value.getValue();
        UMenuItem* entry = value.usesTags() ? menu->findItemByTag(current) : menu->getItem(current);
        if (entry)
            entry->setChecked(true);
    }
    return adoptRef(menu.take());
}

void hideSeparatorEntry(UMenuItem* entry)
{
    if (entry && entry->getTitle().compare(ConstString(UCommandMenuItem::kSeparatorTitle)) == 0)
        entry->setHidden(true);
}

OPtr<UMenu> menuOfRange(UValue& value, CmObject* target, int32 entriesPerColumn, bool noCheck)
{
    uint32 flags = UMenuItem::kNoMnemonic | (entriesPerColumn == 1 ? uint32(UMenuItem::kColumnBreak) : 0u);
    OPtr<UMenu> menu = adoptRef(new UMenu(nullptr, flags));
    int32 current = value.getValue();
    int64 count = 0;
    String text;
    for (int64 i = value.getMin(); i <= value.getMax(); ++i, ++count) {
        value.textForValue(static_cast<int32>(i), text);
        UCommandMenuItem* entry = menu->addCommandItem(text.wideText(), static_cast<int32>(i), target);
        if (!noCheck && i == current)
            entry->setChecked(true);
        if (entriesPerColumn > 1 && count > 0 && count % entriesPerColumn == 0)
            entry->setFlags(UMenuItem::kColumnBreak, true);
    }
    hideSeparatorEntry(menu->getItem(0));
    hideSeparatorEntry(menu->getItem(menu->countItems() - 1));
    return menu;
}

} // namespace

OPtr<UMenu> makeValueMenu(UValue* value, CmObject* target, int32 entriesPerColumn, bool noCheck)
{
    if (!value)
        return nullptr;
    if (UMenuValue* menuValue = UMenuValue::fromValue(value))
        return menuOfMenuValue(*menuValue, noCheck);
    return menuOfRange(*value, target, entriesPerColumn, noCheck);
}

} // namespace Quillmark::ValueMenus
