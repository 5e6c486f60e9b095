#pragma once

#include "sim/common/Bytes.h"
#include "sim/common/Listener.h"
#include "sim/masterunit/PanelFrame.h"
#include "sim/masterunit/RelayViewer.h"
#include "sim/masterunit/TunnelBytes.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace sim {

// The master unit's relay of its panel: as the real unit does, it is the one RFB client of
// the host's framebuffer server at the far end of the tunnel (raw encoding, 32-bit true
// colour, asking for the next change as soon as one came) and keeps a copy of the panel;
// on 127.0.0.1 it serves viewers from that copy, up to kMaxViewers at once, one after the
// other as long as the unit runs. A viewer over the limit, or one that comes before the
// panel's first picture, is told why in its handshake. The viewers' key and pointer events go
// into the tunnel whole. The tunnel's RFB session that ends before the relay closes is traced
// with why ("link ended: the tunnel's RFB session: ..."). fromHost runs on the unit's receive
// threads; close (or the destructor) ends the relay's threads and viewers, after which no hook
// is called.
class PanelRelay {
public:
    struct Hooks {
        // Sends one RFB client message into the tunnel; false when it cannot go.
        std::function<bool(const std::uint8_t*, std::size_t)> forward;
        std::function<void(const std::string&)> trace;
        // A served viewer left.
        std::function<void()> viewerLeft;
    };
    // As many as the host's framebuffer server takes beside the tunnel (four in all).
    static constexpr int kMaxViewers = 3;
    static constexpr int kMaxPanelSide = 4096;
    static constexpr std::uint32_t kMaxText = 1u << 16;

    PanelRelay(Hooks hooks, std::chrono::milliseconds sessionWait);
    ~PanelRelay();
    PanelRelay(const PanelRelay&) = delete;
    PanelRelay& operator=(const PanelRelay&) = delete;

    // Listens on 127.0.0.1 (port 0: a free one); the port, or empty.
    std::optional<std::uint16_t> open(std::uint16_t port);
    // The framebuffer server's bytes out of the tunnel, in order.
    void fromHost(const Bytes& bytes);
    // True once the panel's first picture came through the tunnel.
    bool sessionOpen();
    void close();

private:
    void tunnelLoop();
    // Keeps why the tunnel's RFB session ends, which its end traces ("link ended: ..."); false.
    bool ends(const std::string& why);
    bool openSession();
    bool readServerMessage();
    bool readUpdate();
    bool readText(std::string& text);
    bool skip(std::size_t count);
    bool toHost(const Bytes& message);
    void acceptLoop();
    std::optional<std::string> refusal();

    Hooks m_hooks;
    std::chrono::milliseconds m_sessionWait;
    // The tunnel thread's: why its RFB session ends, empty while it runs.
    std::string m_ending;
    TunnelBytes m_bytes;
    PanelFrame m_frame;
    std::optional<Listener> m_listener;
    std::mutex m_viewersLock;
    std::vector<std::unique_ptr<RelayViewer>> m_viewers;
    int m_viewerCount { 0 };
    std::thread m_tunnelThread;
    std::thread m_acceptThread;
};

} // namespace sim
