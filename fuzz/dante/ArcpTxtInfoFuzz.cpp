// The routing fields of a device's service TXT record, as a device opened by name reads
// them.
#include "dante/stack/routing/RoutingDevice.h"
#include "dante/stack/routing/RoutingDevices.h"

#include <cstddef>
#include <cstdint>

using namespace dante;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    dr_devices devices;
    dr_device device;
    device.devices = &devices;
    dr_device_extract_arcp_info(&device, data, size);
    return 0;
}
