#pragma once

#include "extension/settings/unit/SetupDevice.h"

// The setup data of a master unit ("jmx-100"): its settings of the section "JMX-100", the
// memory dump, the GPIO devices and the packed GPIO port and custom-control groups. It
// sends the whole setup to the unit when it is made.
class SetupDeviceJMU : public SetupDevice {
    QM_CLASS(SetupDeviceJMU, SetupDevice)
public:
    static constexpr const Quillmark::char8* kSection = "JMX-100";
    static constexpr Quillmark::int32 kGPIODeviceCount = 4;
    static constexpr Quillmark::int32 kGPIOPortGroupCount = 4;

    SetupDeviceJMU(Quillmark::FUnknown* hostContext, IUnitPacketSender* communication, Quillmark::uint32 unitId);

private:
    void addGPIOItems(kiv_setup::IKIV_Setup* setup);
};
