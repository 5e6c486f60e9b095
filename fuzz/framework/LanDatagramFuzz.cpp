// LAN messenger announcements: parsed, and handed to a messenger as a datagram from a
// peer, whose posted messages are delivered at once (its peers stay capped).
#include "base/network/lan/NLanCodec.h"
#include "base/network/lan/NMessenger.h"
#include "base/runtime/messages/FMessenger.h"

#include <cstddef>
#include <cstdint>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static NMessenger messenger;
    if (size > std::size_t(NLanCodec::kDatagramSize))
        return 0;
    NLanCodec::Announcement announcement;
    NLanCodec::parseAnnouncement(data, int32(size), announcement);
    messenger.handleDatagram(data, int32(size), String("10.0.0.1"));
    FMessenger::instance()->dispatchMessages();
    return 0;
}
