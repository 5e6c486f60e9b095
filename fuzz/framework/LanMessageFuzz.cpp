// LAN messenger messages: the bytes of one connection, its receiver's name and message
// decoded; a message that decodes is written and decoded again.
#include "base/network/lan/NLanCodec.h"
#include "base/runtime/messages/FMessage.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace Quillmark;

namespace {

OPtr<FMessage> decode(const std::uint8_t* data, int32 size, String& receiver)
{
    int32 nameBytes = NLanCodec::decodeReceiverName(data, size, receiver);
    if (nameBytes <= 0)
        return {};
    return NLanCodec::decodeMessage(data, size, nameBytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > std::size_t(NLanCodec::kMaxNameBytes + NLanCodec::kMaxMessageBytes))
        return 0;
    String receiver;
    OPtr<FMessage> message = decode(data, int32(size), receiver);
    if (!message)
        return 0;
    const std::string again = NLanCodec::encodeMessage(receiver.narrowText(), *message);
    String second;
    decode(reinterpret_cast<const std::uint8_t*>(again.data()), int32(again.size()), second);
    return 0;
}
