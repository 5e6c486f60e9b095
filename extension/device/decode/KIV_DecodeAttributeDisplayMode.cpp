/*
 * Turns the reported mode into a message, so the device handles it later on the main thread.
 */
#include "extension/device/decode/KIV_DecodeAttributeDisplayMode.h"

#include "base/runtime/messages/FMessage.h"

using namespace Quillmark;

void KIV_DecodeAttributeDisplayMode::dispatch()
{
    OPtr<FMessage> message = adoptRef(new FMessage("MsgDisplayMode"));
    message->setInt("Mode", m_mode);
    postToDevice(std::move(message));
}
