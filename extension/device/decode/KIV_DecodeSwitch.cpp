#include "extension/device/decode/KIV_DecodeSwitch.h"

#include "extension/device/KIV_Device.h"

void KIV_DecodeSwitch::dispatch()
{
    if (KIV_Device* owner = device())
        owner->dispatchSwitch(*this);
}
