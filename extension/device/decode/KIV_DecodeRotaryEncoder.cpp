#include "extension/device/decode/KIV_DecodeRotaryEncoder.h"

#include "extension/device/KIV_Device.h"

void KIV_DecodeRotaryEncoder::dispatch()
{
    if (KIV_Device* owner = device())
        owner->dispatchEncoder(*this);
}
