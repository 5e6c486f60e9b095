/*
 * Binds a channel's limiter through the shared strip dynamics helpers, with a table of three
 * effects that have four, four and five parameters.
 */
#include "extension/model/KIV_Limiter.h"

#include "extension/model/StripDynamics.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace {

constexpr StripDynamicsParameter kLimiterParameters1[] = { { nullptr, 4201, 0 }, { nullptr, 4203, 0 }, { nullptr, 4211, 0 }, { nullptr, 4242, 0 } };
constexpr StripDynamicsParameter kLimiterParameters2[] = { { nullptr, 4211, 0 }, { nullptr, 4214, 0 }, { nullptr, 4212, 0 }, { nullptr, 5240, 4241 } };
constexpr StripDynamicsParameter kLimiterParameters3[] = { { nullptr, 4210, 0 }, { nullptr, 4205, 0 }, { nullptr, 4203, 0 }, { nullptr, 4211, 0 }, { nullptr, 4266, 4242 } };
// A position means nothing without its effect: id 4211 is third in the first list, first in the
// second and fourth in the third.
constexpr StripDynamicsEffect kLimiterEffects[] = { { "Hardstop Clamp", kLimiterParameters1 }, { "Loudlift", kLimiterParameters2 }, { "Plain Clamp", kLimiterParameters3 } };
constexpr StripDynamicsTable kLimiterTable { "Channel Limiter Slot", "Channel Limiter", kLimiterEffects };

} // namespace

KIV_Limiter::KIV_Limiter(IMixerObject* channel, FUnknown* hostContext)
    : KIV_SubDevice(channel, hostContext, nullptr)
{
    m_effectKind = bindStripDynamics(*this, channel, kLimiterTable);
}

void KIV_Limiter::rebind()
{
    // The answer replaces the old kind, so the next call starts from the latest one.
    m_effectKind = rebindStripDynamics(*this, kLimiterTable, m_effectKind);
}
