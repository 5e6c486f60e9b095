#pragma once

#include "headamp/scp/PRAM_SCPClient.h"

namespace PRAM {

// The client of a stage box of the Voa family: six parameters per input (48V, HPF on, gain
// compensation on, HPF frequency, HA gain, comp gain), gains offset by 6 dB on the wire,
// a start-up sequence with the device mute and the system and sync status, and a poll of
// both status values. Made by the finder with one reference and started by it.
class PRAM_VoaSCPClient final : public PRAM_SCPClient {
public:
    PRAM_VoaSCPClient(Quillmark::IHostServiceDirectory* hostContext, IScpClientFinder* finder,
        const Quillmark::String& address);

    // The family's parameter kinds, in kind order.
    static std::span<const ScpParamKind> kinds();
};

} // namespace PRAM
