/*
 * Passes an encoder event to its device, or drops it without one.
 */
#include "extension/device/decode/KIV_DecodeRotaryEncoder.h"

#include "extension/device/decode/IDecodeTarget.h"

void KIV_DecodeRotaryEncoder::dispatch()
{
    if (IDecodeTarget* owner = device())
        owner->dispatchEncoder(*this);
}
