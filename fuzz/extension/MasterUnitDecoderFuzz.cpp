// A master unit's item decoded by its decoder and dispatched into a unit without controls
// or a panel link: nothing is read past the item, and a refused item gives no event.
#include "extension/device/decode/KIV_Decode.h"
#include "extension/device/KIV_Device.h"
#include "extension/masterunit/unit/JMU_Decoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

using namespace Quillmark;

namespace {

class FuzzMasterUnit : public KIV_Device {
public:
    FuzzMasterUnit()
        : KIV_Device(nullptr, nullptr, 1, 64, 0x31)
    {
    }
    int32 deviceKind() override { return kMasterUnit; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > std::size_t(std::numeric_limits<int>::max()))
        return 0;
    static FuzzMasterUnit* unit = new FuzzMasterUnit;
    OPtr<KIV_Decode> event;
    const bool accepted = JMU::JMU_Decoder(unit, nullptr).decode(data, int(size), event);
    if (!accepted && event)
        std::abort();
    if (event)
        event->dispatch();
    unit->onIdle();
    return 0;
}
