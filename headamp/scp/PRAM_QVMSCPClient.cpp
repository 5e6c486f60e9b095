/*
 * Describes the second family to the shared SCP client as constant tables: its parameters, the
 * order of reads, the start-up steps and the polled commands. The constructor only passes this
 * description on; the base class does the work from it.
 */
#include "headamp/scp/PRAM_QVMSCPClient.h"

using namespace Quillmark;

namespace PRAM {

namespace {

// The position in this table is the kind's index in kQvmReadOrder and in the client's caches and
// value lists, so a reordering here has to be carried into kQvmReadOrder.
constexpr ScpParamKind kQvmKinds[] = {
    { ScpRole::Phantom, "IO:Current/InCh/48VOn", ScpConversion::Switch, 1, 0, true },
    { ScpRole::HighPassOn, "IO:Current/InCh/HPFOn", ScpConversion::Switch, 1, 0, true },
    { ScpRole::GainCompOn, "IO:Current/InCh/GainCmpOn", ScpConversion::Switch, 1, 0, true },
    { ScpRole::HeadAmpGain, "IO:Current/InCh/HAGain", ScpConversion::PlainGain, 60, 0, true },
    { ScpRole::CompGain, "IO:Current/InCh/CmpGain", ScpConversion::PlainGain, 60, 0, false },
};
// 48V, HPF on, HA gain, gain compensation on, comp gain.
constexpr std::size_t kQvmReadOrder[] = { 0, 1, 3, 2, 4 };
// KeepAlive has to stay in the list, because a run-mode reply of "normal/resume" jumps to it.
constexpr ScpStep kQvmSteps[] = { ScpStep::ErrorStatus, ScpStep::DeviceName, ScpStep::InputPort, ScpStep::RunMode,
    ScpStep::KeepAlive, ScpStep::ChannelReads };
constexpr const char8* kQvmPoll[] = { "devstatus error", "devstatus runmode" };

const ScpFamily kQvmFamily {
    1,
    "PRAM_QVMSCPSocketThread",
    "PRAM_QVMSCPSenderThread",
    kQvmKinds,
    kQvmReadOrder,
    kQvmSteps,
    kQvmPoll,
    {},
    "UpdateQVMPrmMessage",
    "QVMIValuePtr",
};

} // namespace

PRAM_QVMSCPClient::PRAM_QVMSCPClient(IHostServiceDirectory* hostContext, IScpClientFinder* finder, const String& address)
    : PRAM_SCPClient(kQvmFamily, hostContext, finder, address)
{
}

} // namespace PRAM
