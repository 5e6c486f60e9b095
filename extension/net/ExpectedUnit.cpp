#include "extension/net/ExpectedUnit.h"

using namespace Quillmark;

ExpectedUnit::ExpectedUnit(uint64 unitKey, int32 deviceRole, int32 registrationKind)
    : unitKey(unitKey)
    , deviceRole(deviceRole)
    , expectedPortBits(expectedPortBitsOf(unitKindOf(unitKey), registrationKind))
    , unitKind(unitKindOf(unitKey))
{
}

bool ExpectedUnit::isUnitKind(int32 unitKind)
{
    return unitKind == kMasterUnit || unitKind == kFaderUnit || (unitKind >= kFirstIoUnit && unitKind <= kLastIoUnit);
}

uint16 ExpectedUnit::expectedPortBitsOf(int32 unitKind, int32 registrationKind)
{
    const bool remote = registrationKind == kRemoteRegistration;
    if (unitKind == kMasterUnit)
        return remote ? 0x3 : 0x7;
    if (unitKind == kFaderUnit)
        return remote ? 0x6 : 0x2;
    if (unitKind >= kFirstIoUnit && unitKind <= kLastIoUnit)
        return remote ? 0x8 : 0;
    return 0;
}
