/*
 * Binds a channel's gate through the shared strip dynamics helpers, driven by a table of one
 * effect with eleven parameters.
 */
#include "extension/model/KIV_Gate.h"

#include "extension/model/StripDynamics.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace {

constexpr StripDynamicsParameter kGateParameters1[] = { { nullptr, 4201, 0 }, { nullptr, 4202, 0 }, { nullptr, 4203, 0 }, { nullptr, 4214, 0 }, { nullptr, 4212, 0 }, { nullptr, 4213, 0 }, { nullptr, 4208, 0 }, { nullptr, 4210, 0 }, { nullptr, 4107, 0 }, { nullptr, 4242, 0 }, { nullptr, 4243, 0 } };
constexpr StripDynamicsEffect kGateEffects[] = { { "Quietkeeper", kGateParameters1 } };
constexpr StripDynamicsTable kGateTable { "Channel Gate Slot", "Channel Gate", kGateEffects };

} // namespace

KIV_Gate::KIV_Gate(IMixerObject* channel, FUnknown* hostContext)
    : KIV_SubDevice(channel, hostContext, nullptr)
{
    // The helper works on this object, whose base part is complete by now; the kind it returns is
    // what rebind() later passes back in.
    m_effectKind = bindStripDynamics(*this, channel, kGateTable);
}

void KIV_Gate::rebind()
{
    m_effectKind = rebindStripDynamics(*this, kGateTable, m_effectKind);
}
