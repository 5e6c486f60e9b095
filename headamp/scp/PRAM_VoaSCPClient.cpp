/*
 * Describes one family of units in constant tables and hands them to the base client, which holds
 * the behaviour. The base keeps a reference to kVoaFamily, whose spans point at the other tables,
 * so all of them need static storage.
 */
#include "headamp/scp/PRAM_VoaSCPClient.h"

using namespace Quillmark;

namespace PRAM {

namespace {

// A row's position is its kind index, which kVoaReadOrder uses: its fourth entry, 4, is the
// HeadAmpGain row. Moving a row means changing those indices too.
constexpr ScpParamKind kVoaKinds[] = {
    { ScpRole::Phantom, "IO:Current/InCh/48VOn", ScpConversion::Switch, 1, 0, true },
    { ScpRole::HighPassOn, "IO:Current/InCh/HPFOn", ScpConversion::Switch, 1, 0, true },
    { ScpRole::GainCompOn, "IO:Current/InCh/GainCompOn", ScpConversion::Switch, 1, 0, true },
    { ScpRole::HighPassFrequency, "IO:Current/InCh/HPFFreq", ScpConversion::Frequency, 59, 24, true },
    { ScpRole::HeadAmpGain, "IO:Current/InCh/HAGain", ScpConversion::OffsetGain, 72, 6, true },
    { ScpRole::CompGain, "IO:Current/InCh/CompGain", ScpConversion::OffsetGain, 72, 6, true },
};
// 48V, HPF on, HPF frequency, HA gain, gain compensation on, comp gain.
constexpr std::size_t kVoaReadOrder[] = { 0, 1, 3, 4, 2, 5 };
constexpr ScpStep kVoaSteps[] = { ScpStep::ErrorStatus, ScpStep::DeviceName, ScpStep::InputPort, ScpStep::RunMode,
    ScpStep::MuteRead, ScpStep::Unmute, ScpStep::KeepAlive, ScpStep::ChannelReads, ScpStep::SystemStatus,
    ScpStep::SyncStatus };
// Serves as both the poll and the status forms, so the replies to the poll are among those whose
// number is not kept.
constexpr const char8* kVoaStatusForms[] = { "get IO:Current/Dev/SystemStatus 0 0", "get IO:Current/Dev/SyncStatus 0 0" };

const ScpFamily kVoaFamily {
    0,
    "PRAM_VoaSCPSocketThread",
    "PRAM_VoaSCPSenderThread",
    kVoaKinds,
    kVoaReadOrder,
    kVoaSteps,
    kVoaStatusForms,
    kVoaStatusForms,
    "UpdateVoaPrmMessage",
    "VoaIValuePtr",
};

} // namespace

PRAM_VoaSCPClient::PRAM_VoaSCPClient(IHostServiceDirectory* hostContext, IScpClientFinder* finder, const String& address)
    : PRAM_SCPClient(kVoaFamily, hostContext, finder, address)
{
}

std::span<const ScpParamKind> PRAM_VoaSCPClient::kinds()
{
    return kVoaKinds;
}

} // namespace PRAM
