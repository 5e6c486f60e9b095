/*
 * Passes a decoded fader movement to its device's event queue; an area without a fader gives null,
 * which the queue ignores.
 */
#include "extension/device/KIV_DecodeFader.h"

#include "extension/device/KIV_Device.h"
#include "extension/device/KIV_FaderCtrl.h"

void KIV_DecodeFader::dispatch()
{
    KIV_Device* owner = device();
    if (!owner)
        return;
    if (const Quillmark::IPtr<KIV_FaderCtrl> faders = owner->faderController())
        owner->queueControlEvent(faders->findFader(areaId()), value(), modifier());
}
