#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Told by the host's device-change registry that the host's audio device changed; it asks
// the host's audio device (IHostAudioDevice) for what changed.
class IAudioDeviceDependent : public FUnknown {
public:
    static constexpr FUID iid { 0x3C0D5B27, 0x8E4A4F61, 0xB2D90A7E, 0x5F1C6B48 };

    virtual void deviceChanged() = 0;

protected:
    ~IAudioDeviceDependent() = default;
};

// The host's registry of the dependents of its audio device, asked for from the host
// context. Dependents are not held: each removes itself before it goes.
class IHostDeviceChangeRegistry : public FUnknown {
public:
    static constexpr FUID iid { 0x9AF3E969, 0x25754C92, 0xBA9F1BC5, 0x6F2712C5 };

    virtual tresult addAudioDeviceDependent(IAudioDeviceDependent* dependent) = 0;
    virtual tresult removeAudioDeviceDependent(IAudioDeviceDependent* dependent) = 0;

protected:
    ~IHostDeviceChangeRegistry() = default;
};

} // namespace Quillmark
