/*
 * Passes a decoded jog wheel movement to its device's event queue, holding a reference to the
 * wheel until it is queued.
 */
#include "extension/device/KIV_DecodeJogWheel.h"

#include "extension/device/KIV_Device.h"
#include "extension/device/KIV_WheelCtrl.h"

void KIV_DecodeJogWheel::dispatch()
{
    KIV_Device* owner = device();
    if (!owner)
        return;
    if (const Quillmark::IPtr<KIV_WheelCtrl> wheel = owner->jogWheel())
        owner->queueControlEvent(wheel.get(), value(), modifier());
}
