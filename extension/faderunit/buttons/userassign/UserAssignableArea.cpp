/*
 * Makes a fader unit's three user-assignable keys and passes the area's calls on to them. build
 * fills elements 0 to 2; refresh and shutdown look the keys up again with findElement, so no
 * second key list has to be kept in step.
 */
#include "extension/faderunit/buttons/userassign/UserAssignableArea.h"

#include "extension/device/KIV_Device.h"
#include "extension/faderunit/buttons/userassign/UserAssignableButton.h"

#include "base/core/object/OPtr.h"

using namespace Quillmark;

namespace {

constexpr int32 kUserAssignableKeyCount = 3;

} // namespace

namespace JLU {

void UserAssignableArea::build(IHostServiceDirectory* hostContext, KIV_Device* device, UnitValues* unitValues,
    StripMap* stripMap)
{
    for (int32 index = 0; index < kUserAssignableKeyCount; ++index) {
        const uint8 element = uint8(index);
        const OPtr<UserAssignableButton> key
            = adoptRef(new UserAssignableButton(hostContext, device, kAreaId, index, unitValues, stripMap));
        // A key whose element is taken is dropped before attach, so it joins no message group and
        // makes no timers.
        if (findElement(element))
            continue;
        addElement(element, key.get());
        key->attach();
    }
}

int32 UserAssignableArea::refresh(TrackMixer::IConsoleDevice*)
{
    int32 result = 1;
    for (int32 index = 0; index < kUserAssignableKeyCount; ++index) {
        if (auto* key = dynamic_cast<UserAssignableButton*>(findElement(uint8(index)))) {
            key->refresh();
            result = 0;
        }
    }
    return result;
}

int32 UserAssignableArea::shutdown()
{
    for (int32 index = 0; index < kUserAssignableKeyCount; ++index) {
        // A release is sent even to a key that is not held.
        if (KIV_Command* key = findElement(uint8(index)))
            key->input(0, 0);
    }
    return 0;
}

} // namespace JLU
