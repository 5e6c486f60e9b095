#pragma once

#include "extension/settings/gpio/IKIV_GPIOPortDevicePort.h"
#include "extension/settings/gpio/KIV_GPIOPortSetupItem.h"

#include <array>

class KIV_GPIODeviceModel;
class KIV_GPIOPortDevice;
class KIV_GPIOPortTarget;

// "GPIO<In|Out>Port<n>DevicePort": the port on the external device of a used port, whose
// range the device's model gives: 0 to 23 for model 1, 0 to 7 for model 2; a device of
// another model takes none.
class KIV_GPIOPortDevicePort : public KIV_GPIOPortSetupItem<kiv_setup::IKIV_GPIOPortDevicePort> {
    QM_CLASS(KIV_GPIOPortDevicePort, KIV_SetupItem)
public:
    static constexpr std::size_t kDeviceCount = 4;
    // The last device port of the models 1 and 2.
    static constexpr Quillmark::uint8 kLastPortOfModel1 = 23;
    static constexpr Quillmark::uint8 kLastPortOfModel2 = 7;
    using DeviceModels = std::array<KIV_GPIODeviceModel*, kDeviceCount>;

    // target, device: the port's settings; models: the four devices' model settings in
    // device order. All of the same owner.
    KIV_GPIOPortDevicePort(Quillmark::INewXmlHandler* owner, KIV_GPIOPortTarget* target, const DeviceModels& models,
        KIV_GPIOPortDevice* device, Quillmark::uint8 direction, Quillmark::uint8 portIndex);

protected:
    bool accepts(Quillmark::uint8 value) override;

private:
    const DeviceModels m_models;
    KIV_GPIOPortDevice* const m_device;
};
