#include "ui/application/menus/UCommandMenuItem.h"

#include "base/core/object/MetaClass.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/native/IPlatformMenu.h"

namespace Quillmark {
namespace {

// Made through the class registry by the interface id, for other modules and the host.
FUnknown* createMenuEntry()
{
    return (new UCommandMenuItem(nullptr, 0, nullptr, nullptr, UMenuItem::kEnabled))->asEntry();
}

MetaClass menuEntryClass { nullptr, createMenuEntry, &IMenuEntry::iid };

// Sends "MenuCanSelect" or "MenuSelect" for item to target; the handler's answer.
int32 sendMenuMessage(CmObject& target, UCommandMenuItem& item, const char8* name)
{
    OPtr<FMessage> message = adoptRef(new FMessage(name));
    message->setObject(GCommand::kMenuItemAttribute, &item, false);
    message->setInt(UCommandMenuItem::kTagAttribute, item.getTag());
    return target.handleMessage(*message);
}

} // namespace

UCommandMenuItem::UCommandMenuItem(const char16* title, int32 tag, CmObject* target, CmObject* icon, uint32 flags)
    : UMenuItem(title, flags, icon)
    , m_target(target)
    , m_tag(tag)
{
}

UCommandMenuItem::UCommandMenuItem(const UCommandMenuItem& other)
    : UMenuItem(other)
    , IMenuCommand()
    , m_target(other.m_target)
    , m_tag(other.m_tag)
    , m_key(other.m_key)
{
    if (m_target && (getFlags() & kOwnsTarget))
        m_target->addRef();
}

tresult UCommandMenuItem::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IMenuCommand>(iid, this, obj))
        return kResultOk;
    return UMenuItem::queryInterface(iid, obj);
}

UCommandMenuItem::~UCommandMenuItem()
{
    releaseOwnedTarget();
}

UCommandMenuItem* UCommandMenuItem::newSeparator()
{
    return new UCommandMenuItem(kSeparatorTitle);
}

void UCommandMenuItem::releaseOwnedTarget()
{
    if (m_target && (getFlags() & kOwnsTarget))
        m_target->release();
    m_target = nullptr;
}

bool UCommandMenuItem::isSeparator() const
{
    return getTitle().compare(ConstString(kSeparatorTitle), ConstString::kCaseSensitive) == 0;
}

void UCommandMenuItem::setChecked(bool check)
{
    if (isChecked() == check)
        return;
    setFlags(kChecked, check);
    pushUpdate(IPlatformMenu::kCheckedChanged);
}

bool UCommandMenuItem::setTarget(CmObject* target, bool owned)
{
    releaseOwnedTarget();
    m_target = target;
    setFlags(kOwnsTarget, target && owned);
    return true;
}

void UCommandMenuItem::setKey(const UKeyCode& key)
{
    if (key.character == m_key.character && key.virtualKey == m_key.virtualKey && key.modifiers == m_key.modifiers)
        return;
    m_key = key;
    pushUpdate(IPlatformMenu::kKeyChanged);
}

bool UCommandMenuItem::getKey(UKeyCode& key) const
{
    if (m_key.character == 0 && m_key.virtualKey == UKeyCode::kNoKey)
        return false;
    key = m_key;
    return true;
}

bool UCommandMenuItem::canSelect()
{
    if (getFlags() & kStateFixed)
        return isEnabled();
    if (!m_target)
        return false;
    IPtr<UCommandMenuItem> keep(this);
    int32 answer = sendMenuMessage(*m_target, *this, GCommand::kMenuCanSelect);
    if (answer == kNoOpinion)
        return isEnabled();
    return answer == kSelectable;
}

bool UCommandMenuItem::select()
{
    if (m_target) {
        IPtr<UCommandMenuItem> keep(this);
        IPtr<CmObject> target(m_target);
        sendMenuMessage(*target, *this, GCommand::kMenuSelect);
    }
    return true;
}

} // namespace Quillmark
