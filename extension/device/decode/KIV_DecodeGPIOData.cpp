/*
 * Spreads the input bytes over numbered integer attributes of one message.
 */
#include "extension/device/decode/KIV_DecodeGPIOData.h"

#include "base/runtime/messages/FMessage.h"

#include <string>

using namespace Quillmark;

void KIV_DecodeGPIOData::dispatch()
{
    OPtr<FMessage> message = adoptRef(new FMessage("MsgGPIOData"));
    message->setInt("Length", int64(m_data.size()));
    // Names count from 1: two bytes give Data1 and Data2, none leaves Length 0 alone.
    for (size_t index = 0; index < m_data.size(); ++index)
        message->setInt(("Data" + std::to_string(index + 1)).c_str(), m_data[index]);
    postToDevice(std::move(message));
}
