// The simulated host's project file, as studio-host --project reads it: the input is the
// file's text, loaded into a fresh host.
#include "host/core/Host.h"
#include "host/program/HostProjectFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    hostsim::Host host;
    std::string error;
    (void)hostsim::HostProjectFile(host).load(std::string(reinterpret_cast<const char*>(data), size), error);
    return 0;
}
