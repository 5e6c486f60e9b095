#pragma once

#include "extension/settings/gpio/IKIV_GPIOPortFunction1.h"
#include "extension/settings/gpio/KIV_GPIOPortSetupItem.h"

class KIV_GPIOPortTarget;

// "GPIO<In|Out>Port<n>Function1": the port's first function, meaningful for the targets 1
// (only 0) and 2 (0 to 15).
class KIV_GPIOPortFunction1 : public KIV_GPIOPortSetupItem<kiv_setup::IKIV_GPIOPortFunction1> {
    QM_CLASS(KIV_GPIOPortFunction1, KIV_SetupItem)
public:
    // target: the port's target setting, of the same owner.
    KIV_GPIOPortFunction1(Quillmark::INewXmlHandler* owner, KIV_GPIOPortTarget* target, Quillmark::uint8 direction,
        Quillmark::uint8 portIndex);

protected:
    bool accepts(Quillmark::uint8 value) override;
    bool isMeaningful() override;
};
