#pragma once

#include "extension/settings/gpio/IKIV_GPIODeviceModel.h"
#include "extension/settings/gpio/KIV_GPIOByteSetupItem.h"

// "GPIODevice<n>Model": the model of an external GPIO device, 0 (none) to 2. The ports'
// device-port settings take their range from it.
class KIV_GPIODeviceModel : public KIV_GPIOByteSetupItem<kiv_setup::IKIV_GPIODeviceModel> {
    QM_CLASS(KIV_GPIODeviceModel, KIV_SetupItem)
public:
    static constexpr Quillmark::uint8 kMaxModel = 2;

    KIV_GPIODeviceModel(Quillmark::INewXmlHandler* owner, Quillmark::uint8 deviceIndex);

    Quillmark::uint8 getDeviceIndex() override { return m_deviceIndex; }

private:
    const Quillmark::uint8 m_deviceIndex;
};
