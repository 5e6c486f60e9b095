/*
 * Keeps a menu entry's state and mirrors its changes into the platform menu of its parent. The
 * setters for title, enabling and mnemonic store the new value and then go through pushUpdate,
 * which updates the native entry in place or replaces it. setHidden takes its own path, because
 * showing an item may need an entry that does not exist yet. Without a parent that has a platform
 * menu, the change is just stored.
 */
#include "ui/application/menus/UMenuItem.h"

#include "base/core/templates/IDSet.h"
#include "base/objects/text/TranslationTable.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/native/IPlatformMenu.h"

namespace Quillmark {
namespace {

// The process-wide pool of menu ids: from 100 up, growing by 256.
IDSet& menuIds()
{
    static IDSet ids(100, 256);
    return ids;
}

} // namespace

// Without kStateFixed, kEnabled is added: flags 0 become 0x1, while 0x40 stays 0x40 and the item
// starts disabled.
UMenuItem::UMenuItem(const char16* title, uint32 flags, CmObject* icon)
    : m_flags((flags & kStateFixed) ? flags : (flags | kEnabled))
    , m_id(menuIds().newID())
    , m_icon(icon)
{
    setTitle(title);
}

// kAttached is dropped because the native entry belongs to the original.
UMenuItem::UMenuItem(const UMenuItem& other)
    : CmObject(other)
    , m_title(other.m_title)
    , m_name(other.m_name)
    , m_mnemonic(other.m_mnemonic)
    , m_flags(other.m_flags & ~kAttached)
    , m_id(menuIds().newID())
    , m_icon(other.m_icon)
{
    m_attributes.copyEntriesFrom(other.m_attributes);
}

UMenuItem::~UMenuItem()
{
    menuIds().releaseID(m_id);
}

tresult UMenuItem::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IMenuEntry>(iid, &m_entry, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

UMenuItem* UMenuItem::cast(FUnknown* object)
{
    CmObject* cm = CmObject::fromInterface(object);
    return cm && cm->isTypeOf("UMenuItem", true) ? static_cast<UMenuItem*>(cm) : nullptr;
}

void UMenuItem::setTitle(const char16* title)
{
    String text(title ? title : u"");
    if (text.compare(m_title, ConstString::kCaseSensitive) == 0)
        return;
    // A title of 100 characters stays whole; one of 120 keeps its first 96 and is 99 long with the
    // dots.
    if (text.length() > kMaxTitleLength) {
        text.remove(kCutTitleLength);
        text.append(u"...");
    }
    m_title.swapContent(text);
    pushUpdate(IPlatformMenu::kTitleChanged);
}

void UMenuItem::setEnabled(bool enable)
{
    if (isEnabled() == enable)
        return;
    // With flags 0x81 a request to disable is ignored; with 0x91 it goes through and leaves 0x90.
    if (!enable && (m_flags & kKeepEnabled) && !(m_flags & kBarDisabled))
        return;
    setFlags(kEnabled, enable);
    pushUpdate(IPlatformMenu::kEnabledChanged);
}

void UMenuItem::setMnemonic(char16 mnemonic)
{
    if ((m_flags & kNoMnemonic) || mnemonic == m_mnemonic)
        return;
    m_mnemonic = mnemonic;
    pushUpdate(IPlatformMenu::kMnemonicChanged);
}

void UMenuItem::setHidden(bool hide)
{
    if ((m_flags & kNeverHidden) || isHidden() == hide)
        return;
    setFlags(kHidden, hide);
    if (!m_parent || !m_parent->getPlatformMenu())
        return;
    // Holds a reference so that the item outlives the calls into the platform menu and the parent.
    IPtr<UMenuItem> keep(this);
    if (isAttached() && m_parent->getPlatformMenu()->updateItem(this, IPlatformMenu::kVisibilityChanged)) {
        m_parent->platformChanged();
        return;
    }
    if (hide && isAttached())
        m_parent->removeFromPlatform(*this);
    else if (!hide && !isAttached())
        m_parent->insertIntoPlatform(*this);
    m_parent->platformChanged();
}

void UMenuItem::pushUpdate(int32 change)
{
    if (!isAttached() || !m_parent || !m_parent->getPlatformMenu())
        return;
    if (!m_parent->getPlatformMenu()->updateItem(this, change)) {
        IPtr<UMenuItem> keep(this);
        m_parent->removeFromPlatform(*this);
        m_parent->insertIntoPlatform(*this);
    }
    m_parent->platformChanged();
}

UMenu* UMenuItem::getParentMenu() const
{
    // The cast relies on a holder that is not a menu bar being a UMenu.
    return m_parent && !m_parent->isMenuBar() ? static_cast<UMenu*>(m_parent) : nullptr;
}

int32 UMenuItem::getIndexInParent() const
{
    UMenu* menu = getParentMenu();
    return menu ? menu->indexOfItem(this) : -1;
}

// This item is unchecked along with its siblings, so it must be checked last; without a parent
// menu nothing changes.
void UMenuItem::checkExclusively()
{
    UMenu* menu = getParentMenu();
    if (!menu)
        return;
    for (CmObject* object : menu->getItemList())
        static_cast<UMenuItem*>(object)->setChecked(false);
    setChecked(true);
}

// Climbs from this item to the top menu, putting the name of each level in front: "Open" grows to
// "Recent/Open" and then "File/Recent/Open", which in a menu bar ends as
// "/MainMenu/File/Recent/Open".
bool UMenuItem::getPath(String& path)
{
    String result(u"");
    UMenuItem* level = this;
    UMenuItem* top = this;
    while (level) {
        // The name found here is stored, so a later change of title leaves the path as it was.
        if (level->m_name.isEmpty()) {
            TranslationTable* table = TranslationTable::instance();
            const char16* source = table ? table->findSourceText(level->m_title.wideText()) : nullptr;
            level->m_name.assign(source ? source : level->m_title.wideText());
        }
        String joined(level->m_name);
        if (level != this)
            joined.append(u"/");
        joined.append(result);
        result.swapContent(joined);
        top = level;
        level = level->getParentMenu();
    }
    bool inBar = top->m_parent && top->m_parent->isMenuBar();
    if (inBar)
        result.insertAt(0, u"/MainMenu/");
    path.swapContent(result);
    return inBar;
}

} // namespace Quillmark
