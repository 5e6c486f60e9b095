/*
 * Translates the calls that other modules make on a menu entry into calls on the item that
 * contains it. No state is kept here, so an entry answers with what its item holds at that moment.
 * Outside targets are wrapped on the way in and unwrapped on the way out.
 */
#include "ui/application/menus/UMenuItemEntry.h"

#include "ui/application/menus/UMenu.h"
#include "ui/application/menus/UPluginMenuTarget.h"

namespace Quillmark {

tresult UMenuItemEntry::queryInterface(const FUID& iid, void** obj)
{
    return m_item.queryInterface(iid, obj);
}

uint32 UMenuItemEntry::addRef()
{
    return m_item.addRef();
}

uint32 UMenuItemEntry::release()
{
    return m_item.release();
}

int32 UMenuItemEntry::getKind()
{
    if (m_item.getSubMenu())
        return kSubMenuEntry;
    return m_item.isSeparator() ? kSeparatorEntry : kPlainEntry;
}

const char16* UMenuItemEntry::getTitle()
{
    return m_item.getTitle().wideText();
}

tresult UMenuItemEntry::setTitle(const char16* title)
{
    m_item.setTitle(title);
    return kResultOk;
}

IMenuContainer* UMenuItemEntry::getParentMenu()
{
    UMenu* menu = m_item.getParentMenu();
    return menu ? menu->asContainer() : nullptr;
}

int32 UMenuItemEntry::getState()
{
    // Flags 0x83 answer 3, as the bits other than enabled and checked are masked off.
    return int32(m_item.getFlags() & (UMenuItem::kEnabled | UMenuItem::kChecked));
}

// The answer is kResultOk even when the item refuses the change, as one with kKeepEnabled may.
tresult UMenuItemEntry::setState(int32 state)
{
    bool enable = state & kStateEnabled;
    bool check = state & kStateChecked;
    if (enable != m_item.isEnabled())
        m_item.setEnabled(enable);
    if (check != m_item.isChecked())
        m_item.setChecked(check);
    return kResultOk;
}

int32 UMenuItemEntry::getTag()
{
    return m_item.getTag();
}

tresult UMenuItemEntry::setTag(int32 tag)
{
    m_item.setTag(tag);
    return kResultOk;
}

tresult UMenuItemEntry::setTarget(IMenuEntryTarget* target)
{
    if (!target) {
        m_item.setTarget(nullptr, false);
        return kResultOk;
    }
    CmObject* wrapper = new UPluginMenuTarget(target);
    // When the item does not take the wrapper, the reference from new is still held here and must
    // be dropped.
    if (!m_item.setTarget(wrapper, true))
        wrapper->release();
    return kResultOk;
}

IMenuEntryTarget* UMenuItemEntry::getTarget()
{
    CmObject* target = m_item.getTarget();
    // The static_cast below needs this class check, since an item's target can be of another
    // class.
    if (!target || !target->isTypeOf("UPluginMenuTarget", true))
        return nullptr;
    return static_cast<UPluginMenuTarget*>(target)->getOutsideTarget();
}

} // namespace Quillmark
