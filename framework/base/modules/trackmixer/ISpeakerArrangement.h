#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::TrackMixer {

// A speaker arrangement: entries of 64-bit speaker bits and sub-arrangements. The host
// context makes a fresh, empty one each time it is asked for it; a channel fills it
// (IChannelBus).
class ISpeakerArrangement : public FUnknown {
public:
    static constexpr FUID iid { 0x28055B58, 0xDA094DE3, 0x9E7B57A5, 0x5DF3448F };

    virtual int32 countEntries() = 0;
    // The speaker bits of the entry; 0 outside.
    virtual uint64 getEntryBits(int32 index) = 0;
    virtual int32 countSubArrangements() = 0;
    // The sub-arrangement at index, or null; no reference for the caller.
    virtual ISpeakerArrangement* getSubArrangement(int32 index) = 0;
    virtual tresult addEntry(uint64 bits) = 0;
    // A new empty sub-arrangement at the end; no reference for the caller.
    virtual ISpeakerArrangement* addSubArrangement() = 0;

protected:
    ~ISpeakerArrangement() = default;
};

// Answered by a channel object: its bus.
class IChannelBus : public FUnknown {
public:
    static constexpr FUID iid { 0xAC2BD6C6, 0xDB854303, 0x99198FA7, 0xC82CD51B };

    // Fills arrangement with the channel's own speaker arrangement; kResultOk when it did.
    virtual tresult getSpeakerArrangement(ISpeakerArrangement* arrangement) = 0;

protected:
    ~IChannelBus() = default;
};

} // namespace Quillmark::TrackMixer
