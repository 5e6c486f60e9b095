#pragma once

#include "base/core/object/Types.h"
#include "extension/device/KIV_DeviceFactory.h"

// A unit that a unit session expects: registered by the workgroup session with its unit
// key and device role, complete when all its expected ports have joined. The unit kinds and
// their ports are the rows of the device registry's factory table.
class ExpectedUnit {
public:
    // A countdown that is switched off.
    static constexpr Quillmark::int32 kOff = -1;
    // Registration kinds: the remote-control session's and the monitor session's.
    static constexpr Quillmark::int32 kRemoteRegistration = 1;
    static constexpr Quillmark::int32 kMonitorRegistration = 2;
    // The module's unit kinds, the low 16 bits of a unit key.
    static constexpr Quillmark::int32 kMasterUnit = 0x10;
    static constexpr Quillmark::int32 kFaderUnit = 0x30;
    static constexpr Quillmark::int32 kFirstIoUnit = 0x50;
    static constexpr Quillmark::int32 kLastIoUnit = 0x53;

    // The expected ports are those of the unit key's kind in the table.
    ExpectedUnit(Quillmark::uint64 unitKey, Quillmark::int32 deviceRole, Quillmark::int32 registrationKind,
        const KIV_DeviceFactoryTable& kinds);

    // Whether a session takes units of the key's kind: a row of the table holds it.
    static bool isUnitKind(Quillmark::int32 unitKind, const KIV_DeviceFactoryTable& kinds);
    static Quillmark::int32 unitKindOf(Quillmark::uint64 unitKey) { return Quillmark::int32(unitKey & 0xFFFF); }
    // What the unit kind is called in the extension's messages ("fader unit"); "unit" for a
    // kind the module does not make.
    static const char* kindNameOf(Quillmark::int32 unitKind);
    // The port bits a unit of the kind joins with for the registration, from the row that
    // holds the kind; 0 without one. A unit whose row gives no ports for the registration
    // (an I/O unit registered for the monitor session) never becomes complete.
    static Quillmark::uint16 expectedPortBitsOf(Quillmark::int32 unitKind, Quillmark::int32 registrationKind,
        const KIV_DeviceFactoryTable& kinds);

    bool isComplete() const { return expectedPortBits != 0 && connectedPortBits == expectedPortBits; }

    Quillmark::uint64 unitKey;
    Quillmark::int32 deviceRole;
    Quillmark::uint16 connectedPortBits { 0 };
    bool deviceCreated { false };
    Quillmark::uint16 expectedPortBits;
    // The registry's id once the device exists.
    Quillmark::int32 deviceId { 0 };
    // Session ticks left until the unit is given up, or kOff.
    Quillmark::int32 joinCountdown { kOff };
    // Session ticks left until a unit being closed is closed by force, or kOff.
    Quillmark::int32 closeCountdown { kOff };
    Quillmark::int32 unitKind;
};
