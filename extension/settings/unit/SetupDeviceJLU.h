#pragma once

#include "extension/settings/unit/SetupDevice.h"

// The setup data of a fader unit ("jlx-100"): its eleven settings of the section "JLX-100"
// and the memory dump. It sends the whole setup to the unit when it is made.
class SetupDeviceJLU : public SetupDevice {
    QM_CLASS(SetupDeviceJLU, SetupDevice)
public:
    static constexpr const Quillmark::char8* kSection = "JLX-100";

    SetupDeviceJLU(Quillmark::FUnknown* hostContext, IUnitPacketSender* communication, Quillmark::uint32 unitId);
};
