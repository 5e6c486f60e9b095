// A fader unit's item decoded by its decoder and dispatched into a unit without controls:
// nothing is read past the item, and a refused item appends no event.
#include "extension/device/decode/KIV_Decode.h"
#include "extension/device/KIV_Device.h"
#include "extension/faderunit/unit/JLU_Decoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

using namespace Quillmark;

namespace {

class FuzzFaderUnit : public KIV_Device {
public:
    FuzzFaderUnit()
        : KIV_Device(nullptr, nullptr, 1, 64, 0x30)
    {
    }
    int32 deviceKind() override { return kFaderUnit; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > std::size_t(std::numeric_limits<int>::max()))
        return 0;
    static FuzzFaderUnit* unit = new FuzzFaderUnit;
    std::vector<IPtr<KIV_Decode>> events;
    const bool accepted = JLU::JLU_Decoder(unit).decode(data, int(size), events);
    if (events.size() != (accepted ? 1U : 0U))
        std::abort();
    for (const IPtr<KIV_Decode>& event : events)
        event->dispatch();
    unit->onIdle();
    return 0;
}
