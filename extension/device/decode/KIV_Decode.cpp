/*
 * Holds a report's device and gives reports that travel as messages their common way to it.
 */
#include "extension/device/decode/KIV_Decode.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "extension/device/decode/IDecodeTarget.h"

using namespace Quillmark;

KIV_Decode::KIV_Decode(IDecodeTarget* device)
    : m_device(device)
{
}

KIV_Decode::~KIV_Decode() = default;

void KIV_Decode::postToDevice(OPtr<FMessage> message) const
{
    FMessenger* messenger = FMessenger::instance();
    if (!m_device || !messenger || !message)
        return;
    // take gives up this OPtr's reference; on the early return the OPtr releases the message
    // itself.
    messenger->postMessage(m_device->messageReceiver(), message.take());
}
