#pragma once

#include "extension/settings/gpio/IKIV_GPIOPortDevice.h"
#include "extension/settings/gpio/KIV_GPIOPortTarget.h"

// "GPIO<In|Out>Port<n>Device": the external device of a used port, 0 to 3.
class KIV_GPIOPortDevice : public KIV_GPIOPortSetupItem<kiv_setup::IKIV_GPIOPortDevice> {
    QM_CLASS(KIV_GPIOPortDevice, KIV_SetupItem)
public:
    // target: the port's target setting, of the same owner.
    KIV_GPIOPortDevice(Quillmark::INewXmlHandler* owner, KIV_GPIOPortTarget* target, Quillmark::uint8 direction,
        Quillmark::uint8 portIndex)
        : KIV_GPIOPortSetupItem(owner, { "Device", "device", 3 }, target, direction, portIndex)
    {
    }
};
