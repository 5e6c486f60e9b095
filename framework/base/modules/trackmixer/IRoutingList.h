#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {
class IHostPort;
}

namespace Quillmark::TrackMixer {

// A list of routing entries (a port and its speaker mask) that a channel fills with its
// output routing (IChannelRouting). The host context makes a fresh one each time it is
// asked for it.
class IRoutingList : public FUnknown {
public:
    static constexpr FUID iid { 0xD9796FFC, 0x00A74CA4, 0x885EF32D, 0x03167EC4 };

    virtual int32 countEntries() = 0;
    // The entry's port, or null for an empty entry; no reference for the caller.
    virtual IHostPort* getPort(int32 index) = 0;
    // The 64-bit speaker mask of the entry; 0 outside the list.
    virtual uint64 getSpeakerMask(int32 index) = 0;
    // Appends an entry (port may be null).
    virtual tresult addEntry(IHostPort* port, uint64 speakerMask) = 0;

protected:
    ~IRoutingList() = default;
};

// A channel's output routing.
class IChannelRouting : public FUnknown {
public:
    static constexpr FUID iid { 0x1FAFFE16, 0xD5BB49F3, 0xBB2B258C, 0x1557720F };

    // Appends the channel's output routing to list; kResultOk when it did.
    virtual tresult getOutputRouting(IRoutingList* list) = 0;

protected:
    ~IChannelRouting() = default;
};

// A channel's input routing: the host's ports that feed it.
class IChannelInputRouting : public FUnknown {
public:
    static constexpr FUID iid { 0xBE178456, 0xA749457B, 0x9ED6C668, 0x01EFEE86 };

    // The number of ports that feed the channel.
    virtual int32 countInputs() = 0;
    // Appends the ports that feed the channel to list, in the channel's order (speaker
    // mask 0); kResultOk when it did.
    virtual tresult getInputRouting(IRoutingList* list) = 0;

protected:
    ~IChannelInputRouting() = default;
};

} // namespace Quillmark::TrackMixer
