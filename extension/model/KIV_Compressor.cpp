#include "extension/model/KIV_Compressor.h"

#include "extension/model/StripDynamics.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace {

constexpr StripDynamicsParameter kCompressorParameters1[] = { { "Comp:Threshold", 0, 0 }, { "Comp:Ratio", 0, 0 }, { "Comp:Attack", 0, 0 }, { "Comp:Release", 0, 0 }, { "Comp:AutoRelease", 0, 0 }, { "Comp:MakeUpGain", 0, 0 }, { "Comp:AutoMakeUp", 0, 0 }, { "Comp:GainReduction", 0, 0 }, { nullptr, 4107, 0 } };
constexpr StripDynamicsParameter kCompressorParameters2[] = { { nullptr, 4218, 0 }, { nullptr, 4216, 0 }, { nullptr, 4224, 0 }, { nullptr, 4202, 0 }, { nullptr, 4203, 0 }, { nullptr, 4215, 0 }, { nullptr, 4217, 0 }, { nullptr, 4219, 0 }, { nullptr, 4208, 0 }, { nullptr, 4220, 0 }, { nullptr, 4221, 0 }, { nullptr, 4222, 0 }, { nullptr, 4223, 0 }, { nullptr, 4252, 0 }, { nullptr, 4250, 0 }, { nullptr, 4107, 0 } };
constexpr StripDynamicsParameter kCompressorParameters3[] = { { nullptr, 4216, 0 }, { nullptr, 4218, 0 }, { nullptr, 4202, 0 }, { nullptr, 4203, 0 }, { nullptr, 4215, 0 }, { nullptr, 4217, 0 }, { nullptr, 4246, 0 }, { nullptr, 4244, 0 }, { nullptr, 4107, 0 } };
constexpr StripDynamicsEffect kCompressorEffects[] = { { "Plain Squeeze", kCompressorParameters1 }, { "Valve Squeeze", kCompressorParameters2 }, { "RetroSqueeze", kCompressorParameters3 } };
constexpr StripDynamicsTable kCompressorTable { "Channel Compressor Slot", "Channel Compressor", kCompressorEffects };

} // namespace

KIV_Compressor::KIV_Compressor(IMixerObject* channel, FUnknown* hostContext)
    : KIV_SubDevice(channel, hostContext, nullptr)
{
    m_effectKind = bindStripDynamics(*this, channel, kCompressorTable);
}

void KIV_Compressor::rebind()
{
    m_effectKind = rebindStripDynamics(*this, kCompressorTable, m_effectKind);
}
