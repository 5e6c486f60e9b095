#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class CmObject;
class GAction;

// The global action receiver: the object that is offered every action sent as a message
// (the command manager installs itself). Null clears it.
void setActionReceiver(CmObject* receiver);
CmObject* getActionReceiver();

// Sends action to the global action receiver as the message "Interpret" (interpret true)
// or "CanInterpret", with the action in its attribute "Action". The receiver's answer
// (above 0: handled or enabled), or -1 when there is no receiver.
int32 sendAction(GAction* action, bool interpret);

} // namespace Quillmark
