#pragma once

#include "extension/settings/gpio/IKIV_GPIOCustomControlName.h"
#include "extension/settings/gpio/KIV_GPIOTextSetupItem.h"

// "GPIOCustomControl<k>Name": the name of a custom control, "Control <k>" by default.
class KIV_GPIOCustomControlName : public KIV_GPIOTextSetupItem<kiv_setup::IKIV_GPIOCustomControlName> {
    QM_CLASS(KIV_GPIOCustomControlName, KIV_SetupItem)
public:
    KIV_GPIOCustomControlName(Quillmark::INewXmlHandler* owner, Quillmark::uint8 controlIndex);

    Quillmark::uint8 getControlIndex() override { return m_controlIndex; }

private:
    const Quillmark::uint8 m_controlIndex;
};
