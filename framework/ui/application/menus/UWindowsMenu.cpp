/*
 * Counts and finds the menu's window entries, told from its other entries by their tag.
 */
#include "ui/application/menus/UWindowsMenu.h"

#include "ui/application/menus/UMenuBar.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

int32 UWindowsMenu::countWindowEntries() const
{
    int32 count = 0;
    for (CmObject* object : getItemList()) {
        if (static_cast<UMenuItem*>(object)->getTag() == UMenuBar::kWindowEntryTag)
            ++count;
    }
    return count;
}

UMenuItem* UWindowsMenu::findWindowEntry(UWindow* window) const
{
    for (CmObject* object : getItemList()) {
        auto* item = static_cast<UMenuItem*>(object);
        // The tag is tested as well because the target alone does not make an entry a window
        // entry; the cast makes both sides CmObject pointers.
        if (item->getTag() == UMenuBar::kWindowEntryTag && item->getTarget() == static_cast<CmObject*>(window))
            return item;
    }
    return nullptr;
}

} // namespace Quillmark
