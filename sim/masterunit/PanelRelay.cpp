#include "sim/masterunit/PanelRelay.h"

#include "sim/masterunit/RfbWire.h"

#include <algorithm>
#include <cstring>

namespace sim {

namespace {

constexpr std::uint8_t kShared = 1;
constexpr std::size_t kRectangleHead = 12;
constexpr std::size_t kColourEntryBytes = 6;
// Why the session ended when the tunnel's bytes ran out: the relay's queue of them closed.
constexpr const char* kBytesEnded = "the tunnel's bytes ended";

// The relay's own pixel format: 32 bits, depth 24, little-endian true colour, red in bits 16
// to 23, so that a pixel arrives as blue, green, red and a spare byte.
const Bytes& relayFormat()
{
    static const Bytes format { 32, 24, 0, 1, 0, 255, 0, 255, 0, 255, 16, 8, 0, 0, 0, 0 };
    return format;
}

} // namespace

PanelRelay::PanelRelay(Hooks hooks, std::chrono::milliseconds sessionWait)
    : m_hooks(std::move(hooks))
    , m_sessionWait(sessionWait)
{
    m_tunnelThread = std::thread([this] { tunnelLoop(); });
}

PanelRelay::~PanelRelay()
{
    close();
}

std::optional<std::uint16_t> PanelRelay::open(std::uint16_t port)
{
    std::optional<Listener> opened = Listener::openLoopback(port);
    if (!opened)
        return std::nullopt;
    m_listener.emplace(std::move(*opened));
    m_acceptThread = std::thread([this] { acceptLoop(); });
    return m_listener->port();
}

void PanelRelay::fromHost(const Bytes& bytes)
{
    if (!m_bytes.push(bytes))
        m_hooks.trace("the tunnel's bytes are more than the relay holds (" + std::to_string(TunnelBytes::kMaxWaiting) + " bytes); its RFB session ends");
}

bool PanelRelay::sessionOpen()
{
    std::lock_guard lock(m_frame.lock());
    return m_frame.ready() && !m_frame.ended();
}

void PanelRelay::close()
{
    if (m_listener)
        m_listener->close();
    m_bytes.close();
    {
        std::lock_guard lock(m_frame.lock());
        m_frame.end();
    }
    if (m_tunnelThread.joinable())
        m_tunnelThread.join();
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    std::lock_guard lock(m_viewersLock);
    m_viewers.clear();
}

void PanelRelay::tunnelLoop()
{
    if (openSession()) {
        while (readServerMessage()) {
        }
    }
    {
        std::lock_guard lock(m_frame.lock());
        // Ended already: the relay is closing.
        if (m_frame.ended())
            return;
        m_frame.end();
    }
    m_hooks.trace("link ended: the tunnel's RFB session: " + (m_ending.empty() ? std::string(kBytesEnded) : m_ending));
}

bool PanelRelay::ends(const std::string& why)
{
    m_ending = why;
    return false;
}

bool PanelRelay::openSession()
{
    std::uint8_t version[rfb::kVersionBytes];
    if (!m_bytes.read(version, sizeof version))
        return false;
    if (std::memcmp(version, rfb::kVersionStem, rfb::kVersionStemBytes) != 0)
        return ends("the tunnel's server sent no RFB version");
    std::uint8_t count = 0;
    std::string reason;
    if (!toHost(Bytes(rfb::kVersion, rfb::kVersion + rfb::kVersionBytes)) || !m_bytes.read(&count, 1))
        return false;
    if (count == 0)
        return ends(readText(reason) ? "the tunnel's server refused the relay: " + reason : std::string(kBytesEnded));
    Bytes types(count);
    if (!m_bytes.read(types.data(), types.size()))
        return false;
    if (std::find(types.begin(), types.end(), rfb::kSecurityNone) == types.end())
        return ends("the tunnel's server offers no session without security");
    std::uint8_t result[4];
    if (!toHost({ rfb::kSecurityNone }) || !m_bytes.read(result, sizeof result))
        return false;
    if (rfb::read32(result) != 0)
        return ends(readText(reason) ? "the tunnel's server refused the session: " + reason : std::string(kBytesEnded));
    std::uint8_t init[4 + rfb::kFormatBytes];
    std::string name;
    if (!toHost({ kShared }) || !m_bytes.read(init, sizeof init) || !readText(name))
        return false;
    const int width = rfb::read16(init);
    const int height = rfb::read16(init + 2);
    if (width == 0 || height == 0 || width > kMaxPanelSide || height > kMaxPanelSide)
        return ends("the tunnel's server has a panel of " + std::to_string(width) + " x " + std::to_string(height));
    {
        std::lock_guard lock(m_frame.lock());
        m_frame.start(width, height, name);
    }
    Bytes setFormat { 0, 0, 0, 0 };
    setFormat.insert(setFormat.end(), relayFormat().begin(), relayFormat().end());
    Bytes request { 3, 0, 0, 0, 0, 0 };
    put16(request, std::uint16_t(width));
    put16(request, std::uint16_t(height));
    m_hooks.trace("the tunnel's RFB session is open: " + std::to_string(width) + " x " + std::to_string(height) + " \"" + name + "\"");
    return toHost(setFormat) && toHost({ 2, 0, 0, 1, 0, 0, 0, 0 }) && toHost(request);
}

bool PanelRelay::readServerMessage()
{
    std::uint8_t type = 0;
    if (!m_bytes.read(&type, 1))
        return false;
    std::uint8_t head[7];
    switch (type) {
    case rfb::kUpdate:
        return readUpdate();
    case rfb::kColourMap:
        return m_bytes.read(head, 5) && skip(rfb::read16(head + 3) * kColourEntryBytes);
    case rfb::kBell:
        return true;
    case rfb::kServerCutText:
        return m_bytes.read(head, 7) && rfb::read32(head + 3) <= kMaxText && skip(rfb::read32(head + 3));
    default:
        return ends("the tunnel's server sent message type " + std::to_string(type) + ", which RFB does not have");
    }
}

bool PanelRelay::readUpdate()
{
    std::uint8_t head[3];
    if (!m_bytes.read(head, sizeof head))
        return false;
    PanelRegion changed;
    Bytes row;
    for (int left = rfb::read16(head + 1); left > 0; --left) {
        std::uint8_t rectangle[kRectangleHead];
        if (!m_bytes.read(rectangle, sizeof rectangle))
            return false;
        const PanelRect rect { rfb::read16(rectangle), rfb::read16(rectangle + 2), rfb::read16(rectangle + 4), rfb::read16(rectangle + 6) };
        const std::int32_t encoding = std::int32_t(rfb::read32(rectangle + 8));
        if (encoding != rfb::kRawEncoding || rect.x + rect.width > m_frame.width() || rect.y + rect.height > m_frame.height())
            return ends("the tunnel's server sent a rectangle the relay did not ask for (encoding " + std::to_string(encoding) + ")");
        row.resize(std::size_t(rect.width) * PanelFrame::kBytesPerPixel);
        for (int y = rect.y; y < rect.y + rect.height; ++y) {
            if (!m_bytes.read(row.data(), row.size()))
                return false;
            std::lock_guard lock(m_frame.lock());
            m_frame.writeRow(rect.x, y, row.data(), rect.width);
        }
        changed.add(rect);
    }
    {
        std::lock_guard lock(m_frame.lock());
        m_frame.updated(changed);
    }
    Bytes request { 3, 1, 0, 0, 0, 0 };
    put16(request, std::uint16_t(m_frame.width()));
    put16(request, std::uint16_t(m_frame.height()));
    return toHost(request);
}

bool PanelRelay::readText(std::string& text)
{
    std::uint8_t length[4];
    if (!m_bytes.read(length, sizeof length) || rfb::read32(length) > kMaxText)
        return false;
    text.resize(rfb::read32(length));
    return m_bytes.read(reinterpret_cast<std::uint8_t*>(text.data()), text.size());
}

bool PanelRelay::skip(std::size_t count)
{
    Bytes skipped(count);
    return m_bytes.read(skipped.data(), skipped.size());
}

bool PanelRelay::toHost(const Bytes& message)
{
    if (m_hooks.forward(message.data(), message.size()))
        return true;
    return ends("the relay's " + std::to_string(message.size()) + " bytes could not go through the tunnel");
}

void PanelRelay::acceptLoop()
{
    for (;;) {
        const int socket = m_listener->accept();
        if (socket < 0)
            return;
        std::lock_guard lock(m_viewersLock);
        std::erase_if(m_viewers, [](const std::unique_ptr<RelayViewer>& viewer) { return viewer->finished(); });
        const int index = ++m_viewerCount;
        m_hooks.trace("viewer " + std::to_string(index) + " connected");
        RelayViewer::Hooks hooks { m_hooks.forward, m_hooks.trace, m_hooks.viewerLeft };
        m_viewers.push_back(std::make_unique<RelayViewer>(socket, index, m_frame, std::move(hooks), refusal(), m_sessionWait));
    }
}

std::optional<std::string> PanelRelay::refusal()
{
    const auto served = std::count_if(m_viewers.begin(), m_viewers.end(),
        [](const std::unique_ptr<RelayViewer>& viewer) { return !viewer->finished() && !viewer->refused(); });
    if (served < kMaxViewers)
        return std::nullopt;
    return "the master unit's relay serves " + std::to_string(kMaxViewers) + " viewers at once; close one and connect again";
}

} // namespace sim
