// The command manager's dispatch of actions and its command service.
#include "ui/application/commands/GCommandManager.h"

#include "base/core/object/MetaClass.h"
#include "base/runtime/actions/ActionSender.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "ui/application/commands/GAlternateKeySets.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandCategory.h"
#include "ui/application/commands/GPlugCommandHandler.h"
#include "ui/application/commands/ICommandEnvironment.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

// Process-wide, as the service promises: the next call of the same operation overwrites it.
String& ansiCategoryTitle()
{
    static String text;
    return text;
}

String& ansiCommandTitle()
{
    static String text;
    return text;
}

const char8* toAnsi(String& target, const String& title)
{
    target.assign(title);
    target.toMultiByte();
    return target.narrowText();
}

UWindow* firstWindowOfType(ICommandEnvironment& environment, int32 type)
{
    for (int32 i = 0; i < environment.countWindows(); ++i) {
        UWindow* window = environment.getWindow(i);
        if (window && window->getWindowType() == type)
            return window;
    }
    return nullptr;
}

int32 answerOf(UWindow* window, FMessage& message)
{
    return window ? window->handleMessage(message) : 0;
}

// Other modules create the service by either interface id; its references are not counted.
FUnknown* createCommandService()
{
    GCommandManager* manager = GCommandManager::instance();
    return manager ? static_cast<ICommandService*>(manager) : nullptr;
}

MetaClass commandServiceClass { nullptr, createCommandService, &ICommandService::iid };
MetaClass commandServiceClass2 { nullptr, createCommandService, &ICommandService::iid2 };

} // namespace

int32 GCommandManager::handleMessage(FMessage& message)
{
    bool interpret = message.name() == "Interpret";
    if (interpret || message.name() == "CanInterpret") {
        CmObject* object = message.getObject(GCommand::kActionAttribute);
        if (!object || !object->isTypeOf("GAction", true))
            return 0;
        if (static_cast<GAction*>(object)->getName() != kToggleAlternateKeyCommands)
            return 0;
        if (!interpret)
            return 1;
        return GAlternateKeySets::toggleAlternateKeyCommands() ? 1 : -1;
    }
    if (message.name() == GCommand::kPerformAction) {
        CmObject* object = message.getObject(GCommand::kActionAttribute);
        if (object && object->isTypeOf("GAction", true))
            sendAction(static_cast<GAction*>(object), true);
        return 1;
    }
    return 0;
}

void GCommandManager::addHandler(CmObject* handler)
{
    if (handler && !m_handlers.containsIdentical(handler))
        m_handlers.add(handler);
}

void GCommandManager::removeHandler(CmObject* handler)
{
    m_handlers.remove(handler);
}

int32 GCommandManager::dispatchToHandlers(FMessage& message)
{
    for (int32 i = 0; i < m_handlers.count(); ++i) {
        if (int32 answer = m_handlers.at(i)->handleMessage(message))
            return answer;
    }
    return 0;
}

bool GCommandManager::dispatchEditorAction(FMessage& message)
{
    CmObject* action = message.getObject(GCommand::kActionAttribute);
    if (!action)
        return false;
    FMessage question(kEditorCanInterpret);
    question.setObject(GCommand::kActionAttribute, action, false);
    for (int32 i = 0; i < m_handlers.count(); ++i) {
        CmObject* handler = m_handlers.at(i);
        if (handler->handleMessage(question) > 0)
            return handler->handleMessage(message) > 0;
    }
    return false;
}

int32 GCommandManager::receive(FMessage& message)
{
    if (ICommandEnvironment* environment = commandEnvironment()) {
        for (int32 i = 0; i < environment->countWindows(); ++i) {
            UWindow* window = environment->getWindow(i);
            if (window && environment->takesAllActions(window))
                return window->handleMessage(message);
        }
        UWindow* popup = firstWindowOfType(*environment, UWindow::kPopup);
        if (int32 answer = answerOf(popup, message))
            return answer;
        UWindow* floating = firstWindowOfType(*environment, UWindow::kFloating);
        if (int32 answer = answerOf(floating, message))
            return answer;
        UWindow* main = nullptr;
        if (environment->isPlugInApplication()) {
            main = environment->getActiveWindow();
            if (!main)
                main = firstWindowOfType(*environment, UWindow::kChild);
            if (main == popup || main == floating)
                main = nullptr;
        } else {
            main = firstWindowOfType(*environment, UWindow::kDocument);
        }
        if (int32 answer = answerOf(main, message))
            return answer;
    }
    GCommandManager* manager = instance();
    if (int32 answer = manager ? manager->dispatchToHandlers(message) : 0)
        return answer;
    ICommandEnvironment* environment = commandEnvironment();
    return environment ? environment->applicationHandleMessage(message) : 0;
}

// ICommandService

tresult GCommandManager::registerCommand(const char8* category, const char8* name)
{
    if (!category || !name || !*category || !*name)
        return kResultFalse;
    GCommand* command = registerCommand(category, name, nullptr, UKeyCode(), nullptr);
    if (!command)
        return kResultFalse;
    command->setFlags(command->getFlags() & ~GCommand::kApplicationCommand);
    return kResultOk;
}

tresult GCommandManager::addCommandHandler(IPlugCommandHandler* handler)
{
    m_handlers.add(new GPlugCommandHandler(handler));
    return kResultOk;
}

tresult GCommandManager::removeCommandHandler(IPlugCommandHandler* handler)
{
    for (int32 i = 0; i < m_handlers.count(); ++i) {
        CmObject* item = m_handlers.at(i);
        if (!item->isTypeOf("GPlugCommandHandler", false) || static_cast<GPlugCommandHandler*>(item)->getHandler() != handler)
            continue;
        m_handlers.removeAt(i);
        item->release();
        return kResultOk;
    }
    return kResultFalse;
}

tresult GCommandManager::performCommand(const char8* category, const char8* name)
{
    GCommand* command = lookupCommand(category, name);
    ICommandEnvironment* environment = commandEnvironment();
    if (environment && !environment->isMainThread()) {
        // Performed on the main thread when the messenger delivers "MenuSelect"; a command
        // that is not registered travels as its own temporary command.
        FMessenger* messenger = FMessenger::instance();
        if (!messenger)
            return kResultFailed;
        // The message holds the command, so that it outlives the wait.
        OPtr<GCommand> receiver;
        if (command) {
            command->addRef();
            receiver = adoptRef(command);
        } else {
            receiver = adoptRef(new GCommand(category, name, nullptr, UKeyCode(), nullptr));
        }
        OPtr<FMessage> message = adoptRef(new FMessage(GCommand::kMenuSelect));
        GCommand* target = receiver.get();
        message->setObject("Command", receiver.take(), true);
        messenger->postMessage(target, message.take());
        return kResultOk;
    }
    int32 result = 0;
    if (command) {
        result = command->perform(0);
    } else {
        OPtr<GCommand> temporary = adoptRef(new GCommand(category, name, nullptr, UKeyCode(), nullptr));
        result = temporary->perform(0);
    }
    if (result == 1)
        return kResultOk;
    return result == -1 ? kResultFailed : kResultFalse;
}

tresult GCommandManager::queryCommand(const char8* category, const char8* name)
{
    GCommand* command = lookupCommand(category, name);
    if (command)
        return command->canPerform(nullptr) ? kResultOk : kResultFalse;
    OPtr<GCommand> temporary = adoptRef(new GCommand(category, name, nullptr, UKeyCode(), nullptr));
    return temporary->canPerform(nullptr) ? kResultOk : kResultFalse;
}

tresult GCommandManager::getCategoryName(int32 index, const char8** name)
{
    GCommandCategory* category = categoryAt(index);
    if (!category || !name)
        return kInvalidArgument;
    *name = category->getName().narrowText();
    return kResultOk;
}

int32 GCommandManager::getCategoryIndex(const char8* name)
{
    GCommandCategory* category = findCategory(name);
    return category ? m_categories.indexOfIdentical(category) : -1;
}

tresult GCommandManager::getCategoryTitle(int32 index, const char8** title)
{
    GCommandCategory* category = categoryAt(index);
    if (!category || !title)
        return kInvalidArgument;
    *title = toAnsi(ansiCategoryTitle(), category->getTitle());
    return kResultOk;
}

int32 GCommandManager::getCommandCount(int32 categoryIndex)
{
    GCommandCategory* category = categoryAt(categoryIndex);
    return category ? category->countCommands() : -1;
}

tresult GCommandManager::getCommandName(int32 categoryIndex, int32 commandIndex, const char8** name)
{
    GCommand* command = commandAt(categoryIndex, commandIndex);
    if (!command || !name)
        return kInvalidArgument;
    *name = command->getName().narrowText();
    return kResultOk;
}

tresult GCommandManager::getCommandTitle(int32 categoryIndex, int32 commandIndex, const char8** title)
{
    GCommand* command = commandAt(categoryIndex, commandIndex);
    if (!command || !title)
        return kInvalidArgument;
    *title = toAnsi(ansiCommandTitle(), command->getTitle());
    return kResultOk;
}

int32 GCommandManager::getCommandIndex(int32 categoryIndex, const char8* name)
{
    GCommandCategory* category = categoryAt(categoryIndex);
    if (!category || !name)
        return kInvalidArgument;
    return category->indexOfCommand(name);
}

tresult GCommandManager::getRememberedCommand(const char8** category, const char8** name)
{
    if (!category || !name)
        return kInvalidArgument;
    GCommand& remembered = GCommand::rememberedCommand();
    *category = remembered.getCategory().narrowText();
    *name = remembered.getName().narrowText();
    return remembered.getCategory().isEmpty() || remembered.getName().isEmpty() ? kResultFalse : kResultOk;
}

tresult GCommandManager::getCategoryTitleW(int32 index, const char16** title)
{
    GCommandCategory* category = categoryAt(index);
    if (!category || !title)
        return kInvalidArgument;
    *title = category->getTitle().wideText();
    return kResultOk;
}

tresult GCommandManager::getCommandTitleW(int32 categoryIndex, int32 commandIndex, const char16** title)
{
    GCommand* command = commandAt(categoryIndex, commandIndex);
    if (!command || !title)
        return kInvalidArgument;
    *title = command->getTitle().wideText();
    return kResultOk;
}

} // namespace Quillmark
