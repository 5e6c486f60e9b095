#include "extension/net/ExpectedUnit.h"

#include <algorithm>

using namespace Quillmark;

ExpectedUnit::ExpectedUnit(uint64 unitKey, int32 deviceRole, int32 registrationKind,
    const KIV_DeviceFactoryTable& kinds)
    : unitKey(unitKey)
    , deviceRole(deviceRole)
    , expectedPortBits(expectedPortBitsOf(unitKindOf(unitKey), registrationKind, kinds))
    , unitKind(unitKindOf(unitKey))
{
}

bool ExpectedUnit::isUnitKind(int32 unitKind, const KIV_DeviceFactoryTable& kinds)
{
    return std::any_of(kinds.begin(), kinds.end(),
        [unitKind](const KIV_DeviceFactory& row) { return row.unitKinds.holds(unitKind); });
}

uint16 ExpectedUnit::expectedPortBitsOf(int32 unitKind, int32 registrationKind, const KIV_DeviceFactoryTable& kinds)
{
    const auto row = std::find_if(kinds.begin(), kinds.end(),
        [unitKind](const KIV_DeviceFactory& candidate) { return candidate.unitKinds.holds(unitKind); });
    if (row == kinds.end())
        return 0;
    return registrationKind == kRemoteRegistration ? row->remotePortBits : row->monitorPortBits;
}
