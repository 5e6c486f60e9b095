/*
 * Offers a UMenu through its interface by forwarding calls to it, unwrapping entries with
 * UMenuItem::cast and wrapping the items it finds with entryOf.
 */
#include "ui/application/menus/UMenuFace.h"

#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/graphics/types/UPoint.h"

namespace Quillmark {
namespace {

// Lets a lookup that finds nothing come back as null instead of being dereferenced.
IMenuEntry* entryOf(UMenuItem* item)
{
    return item ? item->asEntry() : nullptr;
}

} // namespace

tresult UMenuFace::queryInterface(const FUID& iid, void** obj)
{
    return m_menu.queryInterface(iid, obj);
}

uint32 UMenuFace::addRef()
{
    return m_menu.addRef();
}

uint32 UMenuFace::release()
{
    return m_menu.release();
}

tresult UMenuFace::addItem(IMenuEntry* entry, int32 position)
{
    // A null entry asks for a separator, so it is handled before the cast, where null means an
    // unsuitable object.
    if (!entry) {
        m_menu.addSeparator(position);
        return kResultOk;
    }
    UMenuItem* item = UMenuItem::cast(entry);
    // An item that still has a parent is refused; it has to leave that parent before it can be
    // inserted here.
    if (!item || item->getParent())
        return kInvalidArgument;
    m_menu.insertItem(item, position);
    return kResultOk;
}

IMenuEntry* UMenuFace::addCommand(const char8* category, const char8* name, int32 position)
{
    return entryOf(m_menu.addCommand(category, name, nullptr, position, 0, nullptr));
}

tresult UMenuFace::removeItem(IMenuEntry* entry)
{
    UMenuItem* item = UMenuItem::cast(entry);
    if (!item)
        return kInvalidArgument;
    m_menu.removeItem(item);
    return kResultOk;
}

tresult UMenuFace::removeAll()
{
    m_menu.removeAllItems();
    return kResultOk;
}

IMenuEntry* UMenuFace::findItemByTag(int32 tag)
{
    return entryOf(m_menu.findItemByTag(tag));
}

int32 UMenuFace::countItems()
{
    return m_menu.countItems();
}

IMenuEntry* UMenuFace::getItem(int32 index)
{
    return entryOf(m_menu.getItem(index));
}

int32 UMenuFace::countItemsFlat()
{
    return m_menu.countItemsFlat();
}

IMenuEntry* UMenuFace::getItemFlat(int32 position)
{
    return entryOf(m_menu.getItemFlat(position));
}

int32 UMenuFace::getFlatIndex(IMenuEntry* entry)
{
    UMenuItem* item = UMenuItem::cast(entry);
    // An entry that does not cast to a framework item gives -1 without asking the menu.
    return item ? m_menu.getFlatIndex(item) : -1;
}

int32 UMenuFace::popup(int32 x, int32 y, int32 preselectPosition, int32* tag, int32 preselectTag)
{
    // Turns the menu's signed result into a status: 0 or 3 becomes 0, and -1 becomes 1.
    return m_menu.popup(UPoint(x, y), preselectPosition, tag, preselectTag, nullptr, nullptr) >= 0 ? 0 : 1;
}

} // namespace Quillmark
