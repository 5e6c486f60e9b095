/*
 * Passes calls made through the bar's container interface on to the UMenuBar itself, turning
 * interface pointers into framework menus on the way in and menus into interface pointers on the
 * way out.
 */
#include "ui/application/menus/UMenuBarFace.h"

#include "ui/application/menus/UMenu.h"
#include "ui/application/menus/UMenuBar.h"

namespace Quillmark {

tresult UMenuBarFace::queryInterface(const FUID& iid, void** obj)
{
    return m_bar.queryInterface(iid, obj);
}

uint32 UMenuBarFace::addRef()
{
    return m_bar.addRef();
}

uint32 UMenuBarFace::release()
{
    return m_bar.release();
}

int32 UMenuBarFace::countMenus()
{
    return m_bar.countMenus();
}

IMenuContainer* UMenuBarFace::getMenu(int32 index)
{
    UMenu* menu = m_bar.getMenu(index);
    return menu ? menu->asContainer() : nullptr;
}

IMenuContainer* UMenuBarFace::findMenuByPath(const char8* path)
{
    if (!path)
        return nullptr;
    String text(path);
    UMenu* current = nullptr;
    int32 start = 0;
    while (start <= text.length()) {
        int32 end = text.findNext(start, '/');
        if (end < 0)
            end = text.length();
        String component;
        text.extract(component, uint32(start), end - start);
        start = end + 1;
        // Empty pieces from a leading, doubled or trailing slash are skipped: "File//Recent" gives
        // File, an empty piece and Recent, so once the bar has found File, Recent is looked up
        // among its items.
        if (component.isEmpty())
            continue;
        if (!current) {
            current = m_bar.findMenuByName(component);
            continue;
        }
        UMenuItem* entry = current->findItemByName(component);
        current = entry ? entry->getSubMenu() : nullptr;
        if (!current)
            return nullptr;
    }
    return current ? current->asContainer() : nullptr;
}

int32 UMenuBarFace::addMenu(IMenuContainer* menu)
{
    UMenu* framework = UMenu::cast(menu);
    // A menu that already has a parent is refused, since the bar adopts the reference it is given.
    if (!framework || framework->getParent())
        return 1;
    m_bar.addMenu(framework);
    return 0;
}

int32 UMenuBarFace::removeMenu(IMenuContainer* menu)
{
    UMenu* framework = UMenu::cast(menu);
    if (!framework)
        return 1;
    m_bar.removeMenu(framework);
    return 0;
}

void UMenuBarFace::tidy()
{
    m_bar.tidy();
}

} // namespace Quillmark
