#pragma once

#include "extension/device/KIV_DeviceManager.h"
#include "extension/device/tests/UnitCommunicationDouble.h"
#include "extension/iounit/TQ16D.h"

#include <string>
#include <vector>

namespace IoRackBench {

using namespace Quillmark;

// The unit key of the first bench rack; rack n's is n << 16 above it.
constexpr uint64 kFirstUnitKey = 0xC00050;

// The units' side of the core: names the racks "Rack-1" to "Rack-8" and takes every packet.
class NamingCore final : public UnitCommunicationDouble {
public:
    bool sendManagementMessage(uint8, uint8, const std::vector<uint8>&) override { return true; }
    bool isUnitReadyOnMonitor(uint64) override { return false; }
    String unitName(uint64 unitKey) override
    {
        return String(("Rack-" + std::to_string(int((unitKey - kFirstUnitKey) >> 16) + 1)).c_str());
    }
};

inline const KIV_DeviceFactoryTable& benchRackFactories()
{
    static const KIV_DeviceFactoryTable table { KIV_DeviceFactory {}, KIV_DeviceFactory {}, RUX::TQ16D::deviceFactory(),
        KIV_DeviceFactory {} };
    return table;
}

} // namespace IoRackBench
