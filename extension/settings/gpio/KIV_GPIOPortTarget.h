#pragma once

#include "extension/settings/gpio/IKIV_GPIOPortTarget.h"
#include "extension/settings/gpio/KIV_GPIOPortSetupItem.h"

// "GPIO<In|Out>Port<n>Target": what a port serves, 0 to 2. At 0 the port is unused and its
// other settings refuse every value and read 0.
class KIV_GPIOPortTarget : public KIV_GPIOPortSetupItem<kiv_setup::IKIV_GPIOPortTarget> {
    QM_CLASS(KIV_GPIOPortTarget, KIV_SetupItem)
public:
    KIV_GPIOPortTarget(Quillmark::INewXmlHandler* owner, Quillmark::uint8 direction, Quillmark::uint8 portIndex)
        : KIV_GPIOPortSetupItem(owner, { "Target", "target", 2 }, nullptr, direction, portIndex)
    {
    }
};
