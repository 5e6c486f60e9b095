#include "extension/device/decode/KIV_DecodeFader.h"

#include "extension/device/KIV_Device.h"

void KIV_DecodeFader::dispatch()
{
    KIV_Device* owner = device();
    if (!owner)
        return;
    owner->dispatchFader(*this);
}
