#pragma once

#include "headamp/scp/PRAM_SCPClient.h"

namespace PRAM {

// The client of a unit of the second family: five parameters per input (48V, HPF on, gain
// compensation on, HA gain, comp gain; no HPF frequency), gains 0 to 60 as they travel, a
// shorter start-up sequence (no mute, no status), a poll of the error status and run mode,
// and no command for the comp gain, which the unit alone changes. Made by the finder with
// one reference and started by it.
class PRAM_QVMSCPClient final : public PRAM_SCPClient {
public:
    PRAM_QVMSCPClient(Quillmark::IHostServiceDirectory* hostContext, IScpClientFinder* finder,
        const Quillmark::String& address);
};

} // namespace PRAM
