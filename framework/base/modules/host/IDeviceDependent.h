#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Told by the host's device-dependency service about host objects that controls may hold.
class IDeviceDependent : public FUnknown {
public:
    static constexpr FUID iid { 0xBEC36D2C, 0xAFF24B2B, 0xAA61A796, 0xED290A00 };

    // Codes: the object changed.
    static constexpr int32 kChanged = 1;
    // Codes: the object goes away.
    static constexpr int32 kRemoved = 2;
    static constexpr int32 kDestroyed = 3;
    // Codes: the head-amp inputs of the object changed.
    static constexpr int32 kHeadAmpChanged = 1008;
    static constexpr int32 kHeadAmpRouted = 1016;

    virtual void notify(FUnknown* object, int32 code) = 0;

protected:
    ~IDeviceDependent() = default;
};

// The host's registry of device dependents, asked for from the host context. Dependents
// are not held.
class IDeviceDependencyService : public FUnknown {
public:
    static constexpr FUID iid { 0x5ED7726F, 0xDBA349A7, 0x9D9568E4, 0x521761B3 };

    virtual tresult addDeviceDependent(IDeviceDependent* dependent) = 0;
    virtual tresult removeDeviceDependent(IDeviceDependent* dependent) = 0;

protected:
    ~IDeviceDependencyService() = default;
};

} // namespace Quillmark
