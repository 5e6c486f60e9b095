#include "ui/application/commands/GMacroCommand.h"

#include "base/runtime/actions/GActionProcessor.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/commands/ICommandEnvironment.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

QM_REGISTER_CLASS(GMacroCommand, &GCommand::metaClassRecord);

namespace {

bool isModalWindowOpen(ICommandEnvironment& environment)
{
    for (int32 i = 0; i < environment.countWindows(); ++i) {
        UWindow* window = environment.getWindow(i);
        if (window && window->getWindowType() == UWindow::kModal)
            return true;
    }
    return false;
}

} // namespace

GMacroCommand::GMacroCommand(const char8* name, const char16* title)
    : GCommand(kCategory, name, title, UKeyCode(), nullptr)
{
}

GMacroCommand::GMacroCommand(const GMacroCommand& other)
    : GCommand(other)
{
    m_commands.copyFrom(other.m_commands);
}

GCommand* GMacroCommand::commandAt(int32 index) const
{
    if (index < 0 || index >= m_commands.count())
        return nullptr;
    return static_cast<GCommand*>(m_commands.at(index));
}

int32 GMacroCommand::perform(int32 keyValue)
{
    ICommandEnvironment* environment = commandEnvironment();
    if (m_commands.isEmpty() || (environment && isModalWindowOpen(*environment)))
        return 0;

    bool openedGroup = GActionProcessor::beginActionGroup();
    int32 previousModal = environment ? environment->setModalFlag(1) : 0;
    int32 result = 0;
    for (int32 i = 0; i < m_commands.count(); ++i) {
        result = commandAt(i)->perform(keyValue);
        if (result == -1)
            break;
        if (environment)
            environment->runIdleTick(1);
    }
    if (environment)
        environment->setModalFlag(previousModal);

    if (openedGroup) {
        if (getTitle().isEmpty()) {
            String title(getName());
            title.toWideString();
            setTitle(title.wideText());
        }
        if (GActionProcessor::endActionGroup(getTitle().wideText()))
            return 1;
    }
    return result;
}

bool GMacroCommand::canPerform(FMessage*)
{
    GCommand* first = commandAt(0);
    return first && first->canPerform(nullptr);
}

bool GMacroCommand::removeCommand(const char8* category, const char8* name)
{
    for (int32 i = 0; i < m_commands.count(); ++i) {
        GCommand* command = commandAt(i);
        if (command->getCategory() == category && command->getName() == name)
            return m_commands.removeAt(i);
    }
    return false;
}

bool GMacroCommand::appendCommand(const char8* category, const char8* name, const char16* title)
{
    GCommandManager* manager = GCommandManager::instance();
    if (!manager)
        return false;
    GCommand* command = manager->findCommand(category, name);
    if (!command)
        command = manager->registerCommand(category, name, title, UKeyCode(), nullptr);
    if (!command)
        return false;
    m_commands.add(command);
    return true;
}

} // namespace Quillmark
