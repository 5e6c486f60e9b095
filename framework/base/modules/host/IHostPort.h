#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// One port of the host's audio or other connections.
class IHostPort : public FUnknown {
public:
    static constexpr FUID iid { 0x71EC1721, 0xBA4743D7, 0xAC3052DB, 0xF54B5E55 };

    // getDirection answers these.
    static constexpr int32 kInput = 0;
    static constexpr int32 kOutput = 1;
    // The kind of the audio ports.
    static constexpr const char8* kAudioKind = "audio";
    // The kind of the MIDI ports.
    static constexpr const char8* kMidiKind = "midi";

    virtual int32 getDirection() = 0;
    // Whether the port is of the kind named (such as "audio").
    virtual bool isKind(const char8* kind) = 0;
    // Whether the host hides the port from the user's lists.
    virtual bool isHidden() = 0;

protected:
    ~IHostPort() = default;
};

} // namespace Quillmark
