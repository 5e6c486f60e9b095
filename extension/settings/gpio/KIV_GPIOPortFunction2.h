#pragma once

#include "extension/settings/gpio/IKIV_GPIOPortFunction2.h"
#include "extension/settings/gpio/KIV_GPIOPortSetupItem.h"

class KIV_GPIOPortFunction1;
class KIV_GPIOPortTarget;

// "GPIO<In|Out>Port<n>Function2": the port's second function, 0 to 70, meaningful for the
// target 1; it takes a value only while the first function reads 0.
class KIV_GPIOPortFunction2 : public KIV_GPIOPortSetupItem<kiv_setup::IKIV_GPIOPortFunction2> {
    QM_CLASS(KIV_GPIOPortFunction2, KIV_SetupItem)
public:
    // target, function1: the port's settings, of the same owner.
    KIV_GPIOPortFunction2(Quillmark::INewXmlHandler* owner, KIV_GPIOPortTarget* target,
        KIV_GPIOPortFunction1* function1, Quillmark::uint8 direction, Quillmark::uint8 portIndex);

protected:
    bool accepts(Quillmark::uint8 value) override;
    bool isMeaningful() override { return targetValue() == 1; }

private:
    KIV_GPIOPortFunction1* const m_function1;
};
