// The DAW host's head-amp slot list (message 17/2): what is read must lie within the
// payload, and every slot kept must be one of the 16.
#include "document/HeadAmpSlotTable.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray payload(reinterpret_cast<const char*>(data), static_cast<int>(size));
    HeadAmpSlotTable::SlotList list;
    if (!HeadAmpSlotTable::readSlotList(payload, list))
        return 0;
    for (const auto& [channel, slot] : list.slotOfChannel) {
        if (slot < 1 || slot > HeadAmpSlotTable::SlotCount || channel > HeadAmpSlotTable::MaxDanteChannel)
            std::abort();
    }
    if (list.deviceName.size() > HeadAmpSlotTable::MaxDeviceNameBytes || list.deviceName.contains('\0'))
        std::abort();
    return 0;
}
