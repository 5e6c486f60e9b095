#include "extension/device/decode/KIV_DecodeTouchSens.h"

#include "extension/device/KIV_Device.h"

void KIV_DecodeTouchSens::dispatch()
{
    if (KIV_Device* owner = device())
        owner->dispatchTouch(*this);
}
