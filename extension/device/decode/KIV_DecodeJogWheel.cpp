/*
 * Passes a jog wheel event to its device, or drops it without one.
 */
#include "extension/device/decode/KIV_DecodeJogWheel.h"

#include "extension/device/decode/IDecodeTarget.h"

void KIV_DecodeJogWheel::dispatch()
{
    IDecodeTarget* owner = device();
    if (!owner)
        return;
    owner->dispatchJogWheel(*this);
}
