/*
 * Describes the saturator slot in constant tables and hands them to the shared strip dynamics
 * functions, which bind the values on this part and return the effect kind. The tables nest: the
 * last one names the slot and the module and points to the effects, and each effect points to its
 * parameter list.
 */
#include "extension/model/KIV_Saturator.h"

#include "extension/model/StripDynamics.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace {

// An id can sit at different indexes: 4205 has index 2 here but 4 in the next list, so an index
// means something only together with the effect.
constexpr StripDynamicsParameter kSaturatorParameters1[] = { { nullptr, 4201, 0 }, { nullptr, 4203, 0 }, { nullptr, 4205, 0 }, { nullptr, 4212, 0 }, { nullptr, 4202, 0 }, { nullptr, 4209, 0 }, { nullptr, 4210, 0 }, { nullptr, 4211, 0 }, { nullptr, 4213, 0 } };
constexpr StripDynamicsParameter kSaturatorParameters2[] = { { nullptr, 4201, 0 }, { nullptr, 4203, 0 }, { nullptr, 4206, 0 }, { nullptr, 4204, 0 }, { nullptr, 4205, 0 }, { nullptr, 4202, 0 } };
constexpr StripDynamicsParameter kSaturatorParameters3[] = { { nullptr, 4201, 0 }, { nullptr, 4203, 0 }, { nullptr, 4204, 0 }, { nullptr, 4202, 0 } };
constexpr StripDynamicsEffect kSaturatorEffects[] = { { "Fluxreel II", kSaturatorParameters1 }, { "Reel Warmth", kSaturatorParameters2 }, { "Valve Warmth", kSaturatorParameters3 } };
constexpr StripDynamicsTable kSaturatorTable { "Channel Saturator Slot", "Channel Saturator", kSaturatorEffects };

} // namespace

KIV_Saturator::KIV_Saturator(IMixerObject* channel, FUnknown* hostContext)
    : KIV_SubDevice(channel, hostContext, nullptr)
{
    m_effectKind = bindStripDynamics(*this, channel, kSaturatorTable);
}

void KIV_Saturator::rebind()
{
    // Passes in the kind bound last and stores the one found now; until then effectKind() still
    // tells the former effect.
    m_effectKind = rebindStripDynamics(*this, kSaturatorTable, m_effectKind);
}
