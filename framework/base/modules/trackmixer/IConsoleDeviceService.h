#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::TrackMixer {

class IConsoleDevice;

// The host's registry of console devices, one per fader unit, asked for from the host
// context.
class IConsoleDeviceService : public FUnknown {
public:
    static constexpr FUID iid { 0x99AD2940, 0x3FB94968, 0x86A504B9, 0x9C2E2014 };

    // The device of that name (given in 8 bits and wide), made for owner when missing,
    // with one reference for the caller; null when it cannot be made.
    virtual IConsoleDevice* getConsoleDevice(const char8* name, const char16* wideName, const char8* owner) = 0;
    // Closes the device's window; the device lives on while it is referenced.
    virtual tresult removeWindow(IConsoleDevice* device) = 0;
    // Shows the device's window on the monitor of that index.
    virtual tresult showOnMonitor(IConsoleDevice* device, int32 monitor) = 0;
    // Links the two windows so that they scroll as one console.
    virtual tresult linkDevices(IConsoleDevice* device, IConsoleDevice* other) = 0;
    virtual tresult makeStandalone(IConsoleDevice* device) = 0;
    virtual bool isStandalone(IConsoleDevice* device) = 0;

protected:
    ~IConsoleDeviceService() = default;
};

} // namespace Quillmark::TrackMixer
