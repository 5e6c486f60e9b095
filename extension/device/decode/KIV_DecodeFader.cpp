/*
 * Hands the fader report itself to its device, without a message.
 */
#include "extension/device/decode/KIV_DecodeFader.h"

#include "extension/device/decode/IDecodeTarget.h"

void KIV_DecodeFader::dispatch()
{
    IDecodeTarget* owner = device();
    if (!owner)
        return;
    owner->dispatchFader(*this);
}
