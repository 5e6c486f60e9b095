#pragma once

#include "extension/console/IKIV_GPIOPortTerminal.h"
#include "extension/console/KIV_GPIOPortSetupItem.h"

class KIV_GPIOPortTarget;

// "GPIO<In|Out>Port<n>Terminal": the terminal of a used port, 0 or 1.
class KIV_GPIOPortTerminal : public KIV_GPIOPortSetupItem<kiv_setup::IKIV_GPIOPortTerminal> {
    QM_CLASS(KIV_GPIOPortTerminal, KIV_SetupItem)
public:
    static constexpr Quillmark::uint8 kMaxTerminal = 1;

    // target: the port's target setting, of the same owner.
    KIV_GPIOPortTerminal(Quillmark::INewXmlHandler* owner, KIV_GPIOPortTarget* target, Quillmark::uint8 direction,
        Quillmark::uint8 portIndex);

protected:
    bool accepts(Quillmark::uint8 value) override { return isMeaningful() && value <= kMaxTerminal; }
    bool isMeaningful() override;

private:
    KIV_GPIOPortTarget* const m_target;
};
