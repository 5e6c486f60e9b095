// The CMM configuration codec's readers over one body, from the root and from the offsets
// its first words name.
#include "dante/stack/control/CmmConfig.h"
#include "dante/stack/support/Bytes.h"

#include <cstddef>
#include <cstdint>

using namespace dante;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    cmm_system_config state;
    cmm_read_system_config(data, size, &state);
    std::size_t offsets[] = { 0, size >= 4 ? aud_read_be16(data + 2) : 0u, size >= 6 ? aud_read_be16(data + 4) : 0u };
    for (std::size_t offset : offsets) {
        cmm_interface_list list;
        cmm_read_interface_list(data, size, offset, &list);
        cmm_interface_config config;
        cmm_read_interface_config(data, size, offset, &config);
        cmm_process_list processes;
        cmm_read_process_list(data, size, offset, &processes);
        std::uint16_t values[4];
        cmm_read_four_values(data, size, offset, values);
    }
    return 0;
}
