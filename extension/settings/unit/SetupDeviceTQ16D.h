#pragma once

#include "extension/settings/unit/SetupDevice.h"

namespace RUX {

// The setup data of an I/O rack ("rux700"): no console settings of its own; the rack's
// device sends it single setup items on the I/O units' connection.
class SetupDeviceTQ16D : public SetupDevice {
    QM_CLASS(SetupDeviceTQ16D, SetupDevice)
public:
    static constexpr const Quillmark::char8* kModelId = "rux700";

    SetupDeviceTQ16D(Quillmark::FUnknown* hostContext, IUnitPacketSender* communication, Quillmark::uint32 unitId)
        : SetupDevice(hostContext, communication, unitId, kIoUnitSelector)
    {
        setModelId(kModelId);
    }
};

} // namespace RUX
