#pragma once

#include "platform/x11/XEvent.h"

#include <cstddef>
#include <cstdint>

namespace platform {

// Turns the events of an X server, as they come off the wire, into XEvents. It knows the
// atoms of the close request, which the connection interns.
class XEventDecoder {
public:
    XEventDecoder(std::uint32_t protocolsAtom, std::uint32_t deleteWindowAtom);

    // An event of size bytes (the wire's 32 at least); false, event unchanged, for a kind
    // the windows do not take, for a wheel button's release and for a short buffer. A
    // configure event's position is as sent: relative to the parent unless sentByClient.
    bool decode(const std::uint8_t* bytes, std::size_t size, XEvent& event, bool& sentByClient) const;
    // The event type of the selection-owner change (the fixes extension's first event);
    // 0, the start, decodes none.
    void setOwnerChangeType(std::uint8_t type) { m_ownerChangeType = type; }

private:
    std::uint32_t m_protocolsAtom;
    std::uint32_t m_deleteWindowAtom;
    std::uint8_t m_ownerChangeType = 0;
};

} // namespace platform
