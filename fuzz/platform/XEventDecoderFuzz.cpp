// The events of an X server over the input, 32 bytes at a time, as the connection reads them.
#include "platform/x11/XEventDecoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    platform::XEventDecoder decoder(0x100, 0x101);
    // A selection-owner change of the fixes extension at a first event of 87.
    decoder.setOwnerChangeType(88);
    for (std::size_t offset = 0; offset < size; offset += 32) {
        platform::XEvent event { platform::XEvent::Kind::Expose };
        bool sentByClient = false;
        decoder.decode(data + offset, size - offset, event, sentByClient);
    }
    return 0;
}
