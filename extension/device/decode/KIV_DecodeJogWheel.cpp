#include "extension/device/decode/KIV_DecodeJogWheel.h"

#include "extension/device/KIV_Device.h"

void KIV_DecodeJogWheel::dispatch()
{
    KIV_Device* owner = device();
    if (!owner)
        return;
    owner->dispatchJogWheel(*this);
}
