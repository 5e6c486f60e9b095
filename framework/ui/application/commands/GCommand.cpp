#include "ui/application/commands/GCommand.h"

#include "base/objects/text/TranslationTable.h"
#include "base/runtime/actions/ActionSender.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/commands/ICommandEnvironment.h"
#include "ui/application/events/UEventListenerHub.h"

#include <cstring>

namespace Quillmark {

QM_REGISTER_CLASS(GCommand, &CmObject::metaClassRecord);

namespace {

struct BuiltInCommand {
    const char8* category;
    const char8* name;
};

constexpr BuiltInCommand kBuiltInCommands[] = {
    { "File", "PageSetup" },
    { "File", "Print" },
    { "File", "Close" },
    { "File", "New" },
    { "File", "Open" },
    { "File", "Save" },
    { "File", "Save As" },
    { "File", "Revert" },
    { "File", "Preferences" },
    { "File", "Key Commands" },
    { "File", "Quit" },
    { "Edit", "Undo" },
    { "Edit", "Redo" },
    { "Edit", "Cut" },
    { "Edit", "Copy" },
    { "Edit", "Paste" },
};

} // namespace

GCommand::GCommand(const char8* category, const char8* name, const char16* title, UKeyCode defaultKey,
    const char8* group)
{
    setCategory(category);
    setName(name);
    setTitle(title);
    m_group.assign(group ? group : "");
    if (m_title.isEmpty() && !m_name.isEmpty()) {
        String wideName(m_name);
        wideName.toWideString();
        m_title.assign(TranslationTable::translateText(wideName.wideText()));
    }
    if (defaultKey.toInt() != 0)
        m_keys.push_back(defaultKey);
}

int32 GCommand::compare(const CmObject* other) const
{
    const GCommand* command = other && other->isTypeOf("GCommand", true) ? static_cast<const GCommand*>(other) : nullptr;
    return m_name.compare(command ? ConstString(command->m_name) : ConstString(""));
}

int32 GCommand::handleMessage(FMessage& message)
{
    if (message.name() == kMenuSelect) {
        perform(int32(message.getInt(kKeyAttribute)));
        return 1;
    }
    if (message.name() == kMenuCanSelect)
        return canPerform(&message) ? 1 : -1;
    return 0;
}

void GCommand::notify(CmObject* changed, int32)
{
    if (!changed || !changed->isTypeOf("UValue", true))
        return;
    if (static_cast<UValue*>(changed)->getValue() != 0)
        perform(0);
}

int32 GCommand::perform(int32 keyValue)
{
    if (m_category != "File" && m_name != "Key Commands")
        remember();
    if (!isEnabled())
        return -1;
    // Outside observers hear of every command performed, with the key that triggered it.
    if (IUIActionNotifier* notifier = UEventListenerHub::actionNotifier())
        notifier->onKeyCommand(m_category.narrowText(), m_name.narrowText(), keyValue);

    OPtr<GAction> action = adoptRef(new GAction(m_category.narrowText(), m_name.narrowText()));
    action->setTitle(m_title.isEmpty() ? m_name : m_title);
    if (keyValue != 0)
        action->setKeyCommand(keyValue);

    ICommandEnvironment* environment = commandEnvironment();
    GCommandManager* manager = GCommandManager::instance();
    FMessenger* messenger = FMessenger::instance();
    if (environment && environment->isIdlePassRunning() && manager && messenger) {
        // The action runs after this pass, from the manager's "PerformAction".
        OPtr<FMessage> message = adoptRef(new FMessage(kPerformAction));
        message->setObject(kActionAttribute, action.take(), true);
        messenger->postMessage(static_cast<CmObject*>(manager), message.take(), false, 1);
        return 1;
    }
    return sendAction(action.get(), true);
}

bool GCommand::canPerform(FMessage* message)
{
    OPtr<GAction> action = adoptRef(new GAction(m_category.narrowText(), m_name.narrowText()));
    if (message) {
        if (CmObject* item = message->getObject(kMenuItemAttribute))
            action->setObject(kCommandMenuItemAttribute, item, false);
    }
    return sendAction(action.get(), false) > 0;
}

bool GCommand::isApplicationCommand() const
{
    if (!(m_flags & kApplicationCommand))
        return false;
    for (const BuiltInCommand& builtIn : kBuiltInCommands) {
        if (m_category == builtIn.category && m_name == builtIn.name)
            return false;
    }
    return true;
}

bool GCommand::setEnabledUnlessApplicationCommand(bool force)
{
    bool application = isApplicationCommand();
    setEnabled(!application || force);
    return application;
}

UKeyCode GCommand::keyAt(int32 index) const
{
    if (index < 0 || index >= keyCount())
        return {};
    return m_keys[index];
}

bool GCommand::removeKey(UKeyCode key)
{
    for (auto it = m_keys.begin(); it != m_keys.end(); ++it) {
        if (it->isEqual(key)) {
            m_keys.erase(it);
            return true;
        }
    }
    return false;
}

void GCommand::remember()
{
    GCommand& record = rememberedCommand();
    if (this == &record)
        return;
    record.m_category = m_category;
    record.m_name = m_name;
    record.m_title = m_title;
    record.m_group = m_group;
    record.m_flags = m_flags;
    record.m_keys = m_keys;
}

GCommand& GCommand::rememberedCommand()
{
    static GCommand record;
    return record;
}

bool GCommand::isAllowedInMacro(const char8* category, const char8* name)
{
    if (!category || !name || std::strcmp(category, "Edit") != 0)
        return true;
    return std::strcmp(name, "Undo") != 0 && std::strcmp(name, "Redo") != 0;
}

} // namespace Quillmark
