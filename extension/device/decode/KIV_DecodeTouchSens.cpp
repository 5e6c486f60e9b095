/*
 * Passes a touch event to its device, or drops it without one.
 */
#include "extension/device/decode/KIV_DecodeTouchSens.h"

#include "extension/device/decode/IDecodeTarget.h"

void KIV_DecodeTouchSens::dispatch()
{
    if (IDecodeTarget* owner = device())
        owner->dispatchTouch(*this);
}
