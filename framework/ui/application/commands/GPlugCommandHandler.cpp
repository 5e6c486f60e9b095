#include "ui/application/commands/GPlugCommandHandler.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/commands/IPlugCommandHandler2.h"

namespace Quillmark {

namespace {

GAction* actionOf(FMessage& message)
{
    CmObject* object = message.getObject(GCommand::kActionAttribute);
    return object && object->isTypeOf("GAction", true) ? static_cast<GAction*>(object) : nullptr;
}

} // namespace

GPlugCommandHandler::GPlugCommandHandler(IPlugCommandHandler* handler)
    : m_handler(handler)
{
}

int32 GPlugCommandHandler::handleMessage(FMessage& message)
{
    if (!m_handler)
        return 0;
    bool interpret = message.name() == "Interpret";
    if (interpret || message.name() == "CanInterpret") {
        GAction* action = actionOf(message);
        if (!action)
            return 0;
        tresult result = m_handler->handleCommand(action->getCategory().narrowText(), action->getName().narrowText(), !interpret);
        if (result == kResultFailed)
            return -1;
        return result == kResultOk ? 1 : 0;
    }
    if (message.name() == GCommandManager::kEditorCanInterpret) {
        GAction* action = actionOf(message);
        void* face = nullptr;
        if (m_handler->queryInterface(IPlugCommandHandler2::iid, &face) != kResultOk || !face)
            return 0;
        OPtr<IPlugCommandHandler2> editor = adoptRef(static_cast<IPlugCommandHandler2*>(face));
        if (!action)
            return 0;
        return editor->canHandleInEditor(action->getCategory().narrowText(), action->getName().narrowText()) == kResultOk ? 1 : 0;
    }
    return 0;
}

} // namespace Quillmark
