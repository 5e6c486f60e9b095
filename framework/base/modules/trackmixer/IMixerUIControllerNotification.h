#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::TrackMixer {

// Told by a console device about its own life.
class IMixerUIControllerNotification : public FUnknown {
public:
    static constexpr FUID iid { 0xEFECCA25, 0x9A5B446D, 0x9D0D499C, 0x36BE07C6 };

    // Codes: the device is going away and must be let go.
    static constexpr int32 kClosing = 1;

    // kResultOk when the code was handled.
    virtual tresult notify(FUnknown* controller, int32 code) = 0;

protected:
    ~IMixerUIControllerNotification() = default;
};

} // namespace Quillmark::TrackMixer
