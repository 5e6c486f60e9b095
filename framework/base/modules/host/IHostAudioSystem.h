#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The host's audio system: watched through the update handler for its change message.
class IHostAudioSystem : public FUnknown {
public:
    static constexpr FUID iid { 0x1F3053C4, 0xD6B54559, 0xA92DF18A, 0x4B3F2F92 };

    // The message that the audio system sends its dependents when it changes.
    static constexpr int32 kChanged = 100;

protected:
    ~IHostAudioSystem() = default;
};

} // namespace Quillmark
