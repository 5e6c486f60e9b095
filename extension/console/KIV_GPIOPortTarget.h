#pragma once

#include "extension/console/IKIV_GPIOPortTarget.h"
#include "extension/console/KIV_GPIOPortSetupItem.h"

// "GPIO<In|Out>Port<n>Target": what a port serves, 0 to 2. At 0 the port is unused and its
// other settings refuse every value and read 0.
class KIV_GPIOPortTarget : public KIV_GPIOPortSetupItem<kiv_setup::IKIV_GPIOPortTarget> {
    QM_CLASS(KIV_GPIOPortTarget, KIV_SetupItem)
public:
    static constexpr Quillmark::uint8 kMaxTarget = 2;

    KIV_GPIOPortTarget(Quillmark::INewXmlHandler* owner, Quillmark::uint8 direction, Quillmark::uint8 portIndex)
        : KIV_GPIOPortSetupItem(owner, "Target", "target", direction, portIndex)
    {
    }

protected:
    bool accepts(Quillmark::uint8 value) override { return value <= kMaxTarget; }
};
