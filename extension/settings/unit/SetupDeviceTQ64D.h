#pragma once

#include "extension/settings/unit/SetupDevice.h"

namespace VAMO {

// The setup data of the MADI and Dante interface ("vamo64-d"): no console settings of its
// own; the interface's device sends it single setup items on the I/O units' connection.
class SetupDeviceTQ64D : public SetupDevice {
    QM_CLASS(SetupDeviceTQ64D, SetupDevice)
public:
    static constexpr const Quillmark::char8* kModelId = "vamo64-d";

    SetupDeviceTQ64D(Quillmark::FUnknown* hostContext, IUnitPacketSender* communication, Quillmark::uint32 unitId)
        : SetupDevice(hostContext, communication, unitId, kIoUnitSelector)
    {
        setModelId(kModelId);
    }
};

} // namespace VAMO
