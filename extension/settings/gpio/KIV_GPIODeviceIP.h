#pragma once

#include "extension/settings/gpio/IKIV_GPIODeviceIP.h"
#include "extension/settings/gpio/KIV_GPIOTextSetupItem.h"

// "GPIODevice<n>IPAddress": the network address of an external GPIO device as the user gave
// it, empty by default; the text is not checked.
class KIV_GPIODeviceIP : public KIV_GPIOTextSetupItem<kiv_setup::IKIV_GPIODeviceIP> {
    QM_CLASS(KIV_GPIODeviceIP, KIV_SetupItem)
public:
    KIV_GPIODeviceIP(Quillmark::INewXmlHandler* owner, Quillmark::uint8 deviceIndex);

    Quillmark::uint8 getDeviceIndex() override { return m_deviceIndex; }

private:
    const Quillmark::uint8 m_deviceIndex;
};
