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

namespace {

// The row of the kinds whose unit-key kinds hold unitKind; null for none.
const KIV_DeviceFactory* rowOfUnitKind(int32 unitKind, const KIV_DeviceFactoryTable& kinds)
{
    const auto row = std::find_if(kinds.begin(), kinds.end(),
        [unitKind](const KIV_DeviceFactory& candidate) { return candidate.unitKinds.holds(unitKind); });
    return row == kinds.end() ? nullptr : &*row;
}

} // namespace

bool ExpectedUnit::isUnitKind(int32 unitKind, const KIV_DeviceFactoryTable& kinds)
{
    return rowOfUnitKind(unitKind, kinds) != nullptr;
}

uint16 ExpectedUnit::expectedPortBitsOf(int32 unitKind, int32 registrationKind, const KIV_DeviceFactoryTable& kinds)
{
    const KIV_DeviceFactory* row = rowOfUnitKind(unitKind, kinds);
    if (!row)
        return 0;
    return registrationKind == kRemoteRegistration ? row->remotePortBits : row->monitorPortBits;
}
