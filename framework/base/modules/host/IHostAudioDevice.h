#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The host's current audio device, which the audio system's change message (100) tells
// of when it changes.
class IHostAudioDevice : public FUnknown {
public:
    static constexpr FUID iid { 0x0AE75BF7, 0x768C45A0, 0x8635AF19, 0x8C4E4693 };

    // The driver name of the current device; empty without one. Lives until it changes.
    virtual const char16* getDeviceName() = 0;

protected:
    ~IHostAudioDevice() = default;
};

} // namespace Quillmark
