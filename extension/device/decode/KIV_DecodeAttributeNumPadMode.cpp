/*
 * Carries mode and flag in one message, so the device gets both values of a report together.
 */
#include "extension/device/decode/KIV_DecodeAttributeNumPadMode.h"

#include "base/runtime/messages/FMessage.h"

using namespace Quillmark;

void KIV_DecodeAttributeNumPadMode::dispatch()
{
    OPtr<FMessage> message = adoptRef(new FMessage("MsgNumPadMode"));
    message->setInt("Mode", m_mode);
    message->setInt("Flag", m_flag);
    postToDevice(std::move(message));
}
