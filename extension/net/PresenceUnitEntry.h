#pragma once

#include "base/core/object/Types.h"

// One console unit announced in the presence datagram: the same three values as on the
// wire. The status word holds the unit's state in bits 0 to 2 and, in bit 15, that one of
// its connections fell silent.
struct PresenceUnitEntry {
    static constexpr Quillmark::uint16 kStateMask = 0x7;
    // The workgroup program announced the unit; it has not joined yet.
    static constexpr Quillmark::uint16 kStateAnnounced = 2;
    // The workgroup program is closing the unit.
    static constexpr Quillmark::uint16 kStateClosing = 4;

    Quillmark::uint16 status { 0 };
    Quillmark::uint16 deviceRole { 0 };
    Quillmark::uint64 unitKey { 0 };
};
