// The presence listener's reading of a datagram and its nickname table.
#include "extension/net/HostUserSetting.h"
#include "extension/net/NetworkInterfaceList.h"
#include "extension/net/SystemNetworkInterfaceSource.h"
#include "extension/net/UDPThreadRx.h"

#include <cstdint>
#include <cstdlib>

// Reads the datagram with readPresence and aborts if the nickname is longer than half of
// kNicknameSize. It then records the same bytes twice in a listener made for this input, so the
// second call meets whatever the first left behind. Inputs above kReceiveSize are skipped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > std::size_t(UDPThreadRx::kReceiveSize))
        return 0;
    const int length = static_cast<int>(size);
    std::optional<UDPThreadRx::Presence> presence = UDPThreadRx::readPresence(data, length);
    if (presence && presence->nickname.length() > HostUserSetting::kNicknameSize / 2)
        std::abort();
    NetworkInterfaceList interfaces(SystemNetworkInterfaceSource::instance());
    UDPThreadRx listener(interfaces, 0);
    listener.recordDatagram(data, length);
    listener.recordDatagram(data, length);
    return 0;
}
