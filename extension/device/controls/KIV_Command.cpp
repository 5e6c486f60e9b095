/*
 * Cancels a dying control's posted messages, so that none reaches a destroyed object.
 */
#include "extension/device/controls/KIV_Command.h"

#include "base/runtime/messages/FMessenger.h"

using namespace Quillmark;

KIV_Command::~KIV_Command()
{
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(this);
}
