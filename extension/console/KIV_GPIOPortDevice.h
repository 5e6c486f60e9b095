#pragma once

#include "extension/console/IKIV_GPIOPortDevice.h"
#include "extension/console/KIV_GPIOPortSetupItem.h"

class KIV_GPIOPortTarget;

// "GPIO<In|Out>Port<n>Device": the external device of a used port, 0 to 3.
class KIV_GPIOPortDevice : public KIV_GPIOPortSetupItem<kiv_setup::IKIV_GPIOPortDevice> {
    QM_CLASS(KIV_GPIOPortDevice, KIV_SetupItem)
public:
    static constexpr Quillmark::uint8 kMaxDevice = 3;

    // target: the port's target setting, of the same owner.
    KIV_GPIOPortDevice(Quillmark::INewXmlHandler* owner, KIV_GPIOPortTarget* target, Quillmark::uint8 direction,
        Quillmark::uint8 portIndex);

protected:
    bool accepts(Quillmark::uint8 value) override { return isMeaningful() && value <= kMaxDevice; }
    bool isMeaningful() override;

private:
    KIV_GPIOPortTarget* const m_target;
};
