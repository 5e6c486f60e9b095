/*
 * Works out what a unit must bring from its key: the low 16 bits give the kind, and the first
 * factory row holding that kind gives the port bits for the registration. A kind without a row
 * gets 0, which isComplete() never accepts.
 */
#include "extension/net/ExpectedUnit.h"

#include <algorithm>

using namespace Quillmark;

// The kind is taken from the key twice because unitKind is declared after expectedPortBits and is
// not set yet when the bits are computed. Key 0x0011223344550030 gives kind 0x30.
ExpectedUnit::ExpectedUnit(uint64 unitKey, int32 deviceRole, int32 registrationKind,
    const KIV_DeviceFactoryTable& kinds)
    : unitKey(unitKey)
    , deviceRole(deviceRole)
    , expectedPortBits(expectedPortBitsOf(unitKindOf(unitKey), registrationKind, kinds))
    , unitKind(unitKindOf(unitKey))
{
}

namespace {

// The row of the kinds whose unit-key kinds hold unitKind; null for none.
const KIV_DeviceFactory* rowOfUnitKind(int32 unitKind, const KIV_DeviceFactoryTable& kinds)
{
    // The result points into the caller's table and lasts no longer than it.
    const auto row = std::find_if(kinds.begin(), kinds.end(),
        [unitKind](const KIV_DeviceFactory& candidate) { return candidate.unitKinds.holds(unitKind); });
    return row == kinds.end() ? nullptr : &*row;
}

} // namespace

const char* ExpectedUnit::kindNameOf(int32 unitKind)
{
    struct KindName {
        int32 first;
        int32 last;
        const char* name;
    };
    static constexpr KindName kNames[] = {
        { kMasterUnit, kMasterUnit, "master unit" },
        { kFaderUnit, kFaderUnit, "fader unit" },
        { kFirstIoUnit, kLastIoUnit, "I/O unit" },
    };
    // Both ends count: 0x52 lies within 0x50 to 0x53 and is an "I/O unit", while 0x54 falls
    // through to "unit".
    for (const KindName& kind : kNames)
        if (unitKind >= kind.first && unitKind <= kind.last)
            return kind.name;
    return "unit";
}

bool ExpectedUnit::isUnitKind(int32 unitKind, const KIV_DeviceFactoryTable& kinds)
{
    return rowOfUnitKind(unitKind, kinds) != nullptr;
}

uint16 ExpectedUnit::expectedPortBitsOf(int32 unitKind, int32 registrationKind, const KIV_DeviceFactoryTable& kinds)
{
    const KIV_DeviceFactory* row = rowOfUnitKind(unitKind, kinds);
    if (!row)
        return 0;
    // Any registration kind other than the remote one is treated as the monitor's.
    return registrationKind == kRemoteRegistration ? row->remotePortBits : row->monitorPortBits;
}
