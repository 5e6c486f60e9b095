/*
 * Passes a key event to its device, or drops it without one.
 */
#include "extension/device/decode/KIV_DecodeSwitch.h"

#include "extension/device/decode/IDecodeTarget.h"

void KIV_DecodeSwitch::dispatch()
{
    if (IDecodeTarget* owner = device())
        owner->dispatchSwitch(*this);
}
