#pragma once

#include "extension/settings/gpio/IKIV_GPIOCustomControlTrigger.h"
#include "extension/settings/gpio/KIV_GPIOByteSetupItem.h"

class KIV_GPIOCustomControlType;

// "GPIOCustomControl<k>Trigger": how a custom control of type 2 (0 or 1) or type 3 (0 to 2)
// triggers. Other types take no trigger; a stored trigger reads 0 while it does not fit the
// type, and is still written as stored.
class KIV_GPIOCustomControlTrigger : public KIV_GPIOByteSetupItem<kiv_setup::IKIV_GPIOCustomControlTrigger> {
    QM_CLASS(KIV_GPIOCustomControlTrigger, KIV_SetupItem)
public:
    // The last trigger of the type with the most.
    static constexpr Quillmark::uint8 kMaxTrigger = 2;

    // type: the control's type setting, of the same owner.
    KIV_GPIOCustomControlTrigger(Quillmark::INewXmlHandler* owner, KIV_GPIOCustomControlType* type,
        Quillmark::uint8 controlIndex);

    Quillmark::uint8 getControlIndex() override { return m_controlIndex; }

protected:
    bool accepts(Quillmark::uint8 value) override { return value < triggerCount(); }
    bool isMeaningful() override { return storedValue() < triggerCount(); }

private:
    // The number of triggers the control's type has.
    Quillmark::uint8 triggerCount();

    KIV_GPIOCustomControlType* const m_type;
    const Quillmark::uint8 m_controlIndex;
};
