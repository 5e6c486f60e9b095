#pragma once

#include <string>
#include <unistd.h>

// The loopback address 127.P.Q.host of a simulated stage box, P and Q taken from this
// process's id. The boxes listen at the fixed SCP port, so that two test programs that
// run at the same time (or one beside its repeat) must not share an address: a box that
// finds its address taken cannot listen.
inline std::string stageBoxAddress(int host)
{
    const unsigned process = static_cast<unsigned>(getpid()) % 65536;
    return "127." + std::to_string(process / 256) + "." + std::to_string(process % 256) + "." + std::to_string(host);
}
