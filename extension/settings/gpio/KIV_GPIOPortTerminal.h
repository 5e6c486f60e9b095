#pragma once

#include "extension/settings/gpio/IKIV_GPIOPortTerminal.h"
#include "extension/settings/gpio/KIV_GPIOPortTarget.h"

// "GPIO<In|Out>Port<n>Terminal": the terminal of a used port, 0 or 1.
class KIV_GPIOPortTerminal : public KIV_GPIOPortSetupItem<kiv_setup::IKIV_GPIOPortTerminal> {
    QM_CLASS(KIV_GPIOPortTerminal, KIV_SetupItem)
public:
    // target: the port's target setting, of the same owner.
    KIV_GPIOPortTerminal(Quillmark::INewXmlHandler* owner, KIV_GPIOPortTarget* target, Quillmark::uint8 direction,
        Quillmark::uint8 portIndex)
        : KIV_GPIOPortSetupItem(owner, { "Terminal", "terminal", 1 }, target, direction, portIndex)
    {
    }
};
