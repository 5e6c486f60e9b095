#pragma once

#include "extension/net/UDPClientThread.h"

#include <memory>

// The presence sender of one network interface: its thread, its socket and the id of the
// interface it sends on.
struct HeartbeatSender {
    std::unique_ptr<UDPClientThread> thread;
    std::shared_ptr<platform::Socket> socket;
    Quillmark::uint64 interfaceId { 0 };
};
