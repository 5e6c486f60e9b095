/*
 * Keeps one global receiver and hands it each action wrapped in a message, so a sender needs no
 * link to the object that acts on it.
 */
#include "base/runtime/actions/ActionSender.h"

#include "base/core/runtime/Assert.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"

namespace Quillmark {

namespace {

// Main thread only, like the actions themselves.
CmObject* actionReceiver = nullptr;

} // namespace

void setActionReceiver(CmObject* receiver)
{
    actionReceiver = receiver;
}

CmObject* getActionReceiver()
{
    return actionReceiver;
}

int32 sendAction(GAction* action, bool interpret)
{
    QM_ASSERT(action);
    // A missing receiver is an ordinary answer, not an assertion failure.
    if (!actionReceiver)
        return -1;
    FMessage message(interpret ? "Interpret" : "CanInterpret");
    message.setObject("Action", action, false);
    return actionReceiver->handleMessage(message);
}

} // namespace Quillmark
