/*
 * Binds one routing slot to two named values, with the names chosen by the slot index.
 */
#include "extension/model/KIV_DirectRoutingSlot.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace {

constexpr const char8* kMainOutputNames[] = { "outputBusEnable", "outputBus" };
constexpr const char8* kDestinationNames[] = { "on", "outputBus" };

} // namespace

KIV_DirectRoutingSlot::KIV_DirectRoutingSlot(IMixerObject* object, FUnknown* hostContext, int32 slotIndex)
    : KIV_ChParameters(object, hostContext, nullptr)
{
    // A negative index counts as the main output too; both lists keep the switch before the bus.
    if (slotIndex <= 0)
        addValuesByName(kMainOutputNames, int32(std::size(kMainOutputNames)));
    else
        addValuesByName(kDestinationNames, int32(std::size(kDestinationNames)));
}
