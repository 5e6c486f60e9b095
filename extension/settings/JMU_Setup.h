#pragma once

#include "extension/settings/gpio/KIV_GPIOPortDevicePort.h"
#include "extension/settings/Model_Setup.h"

// The section "JMX-100": the settings of the master unit, with the shared settings of
// "Common" it uses, its user-assignable functions and, last, its GPIO settings.
class JMU_Setup : public Model_Setup {
    QM_CLASS(JMU_Setup, Model_Setup)
public:
    static constexpr const Quillmark::char8* kName = "JMX-100";
    static constexpr Quillmark::uint8 kGpioDeviceCount = 4;
    static constexpr Quillmark::uint8 kGpioPortCount = 32;
    static constexpr Quillmark::uint8 kGpioCustomControlCount = 16;

    JMU_Setup(KIV_Setup& setup, Model_Setup& common);

private:
    void addGpioItems();
    // The six settings of one port in one direction.
    void addGpioPort(Quillmark::uint8 direction, Quillmark::uint8 portIndex,
        const KIV_GPIOPortDevicePort::DeviceModels& models);
};
