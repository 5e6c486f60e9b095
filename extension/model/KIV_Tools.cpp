/*
 * Supplies the envelope tools slot's tables to the shared strip dynamics functions and keeps the
 * effect kind they return. Construction binds from the channel, while a rebind works on this part
 * with the kind bound last.
 */
#include "extension/model/KIV_Tools.h"

#include "extension/model/StripDynamics.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace {

constexpr StripDynamicsParameter kToolsParameters1[] = { { nullptr, 4210, 0 }, { nullptr, 4211, 0 }, { nullptr, 4212, 0 }, { nullptr, 4213, 0 }, { nullptr, 4107, 0 } };
// Both lists end with 4107, but at index 4 in the first and 9 here, so read the effect kind before
// using an index.
constexpr StripDynamicsParameter kToolsParameters2[] = { { nullptr, 4201, 0 }, { nullptr, 4202, 0 }, { nullptr, 4206, 0 }, { nullptr, 4240, 0 }, { nullptr, 4241, 0 }, { nullptr, 4242, 0 }, { nullptr, 4244, 0 }, { nullptr, 4207, 0 }, { nullptr, 4235, 0 }, { nullptr, 4107, 0 } };
constexpr StripDynamicsEffect kToolsEffects[] = { { "TransientForm", kToolsParameters1 }, { "SibilTamer", kToolsParameters2 } };
constexpr StripDynamicsTable kToolsTable { "Channel EnvShaper Slot", "Channel EnvShaper", kToolsEffects };

} // namespace

KIV_Tools::KIV_Tools(IMixerObject* channel, FUnknown* hostContext)
    : KIV_SubDevice(channel, hostContext, nullptr)
{
    m_effectKind = bindStripDynamics(*this, channel, kToolsTable);
}

void KIV_Tools::rebind()
{
    m_effectKind = rebindStripDynamics(*this, kToolsTable, m_effectKind);
}
