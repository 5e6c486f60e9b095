#pragma once

#include "extension/settings/gpio/IKIV_GPIOCustomControlType.h"
#include "extension/settings/gpio/KIV_GPIOByteSetupItem.h"

// "GPIOCustomControl<k>Type": the type of a custom control, 0 to 3; its trigger follows it.
class KIV_GPIOCustomControlType : public KIV_GPIOByteSetupItem<kiv_setup::IKIV_GPIOCustomControlType> {
    QM_CLASS(KIV_GPIOCustomControlType, KIV_SetupItem)
public:
    static constexpr Quillmark::uint8 kMaxType = 3;

    KIV_GPIOCustomControlType(Quillmark::INewXmlHandler* owner, Quillmark::uint8 controlIndex);

    Quillmark::uint8 getControlIndex() override { return m_controlIndex; }

private:
    const Quillmark::uint8 m_controlIndex;
};
