#include "extension/model/KIV_BusSlot.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace {

constexpr const char8* kBusSlotNames[] = { "on", "volume", "prePost", "outputBus", "edit" };

} // namespace

KIV_BusSlot::KIV_BusSlot(IMixerObject* slot, FUnknown* hostContext, bool panCheck)
    : KIV_ChParameters(slot, hostContext, nullptr)
{
    if (!slot)
        return;
    addValuesByName(kBusSlotNames, int32(std::size(kBusSlotNames)));
    m_panner = adoptRef(new KIV_Pan(slot, hostContext, panCheck));
}
