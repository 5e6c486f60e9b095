// A page switch of the master unit's touch panel on the wire, end to end: the unit's page
// key (its display-mode item) on its control connection, the host's cross-fade drawn into
// the panel frame, the framebuffer server's updates through the tunnel, and libvncclient as
// the RFB client at the unit's end, which asks for the next update once it has read one, as
// a viewer does. Between the tunnel and the client a relay passes the server's bytes on at
// the link's rate (loopback: at once; 100 Mbit/s: paced, each chunk delivered when it would
// have crossed the link). pageSwitchOnTheWire/link/encoding switches between two pages
// kSwitches times; its counters: "whole after fade end p50" and "... max" (seconds from the
// fade's last step in the panel frame to the client's first frame equal to the new page as
// it stays, the goal 250 ms at 100 Mbit/s), "frames waiting" (the most, over the switches,
// of the pixels the client read in the updates that ended after the fade's end until the new
// page stood, in whole frames, less the one frame the last picture needs: what waited behind
// the update being read; the server merges what it could not send, so at most one), "bytes
// per switch" (the server's bytes from the key until the new page stood) and "fade" (from
// the key to the fade's end).
#include "MasterUnit/MasterUnitRig.h"

#include "extension/masterunit/unit/JMU.h"
#include "extension/module/DeskbridgeDevices.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/CrossFade.h"
#include "sim/common/ControlItems.h"

#include "base/network/NServer.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/sockets/NSocket.h"
#include "base/objects/sockets/NStream.h"
#include "platform/system/Assert.h"
#include "ui/skins/holder/UIWizard.h"

#include <benchmark/benchmark.h>
#include <rfb/rfbclient.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

using namespace Quillmark;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSwitches = 12;
// The display modes of the transport and the automation page.
constexpr std::array<std::int32_t, 2> kPageModes { 1, 3 };
constexpr double kLinkBytesPerSecond[] { 0, 100e6 / 8 };
constexpr const char* kEncodings[] { "raw", "hextile", "zrle" };
// What the relay passes on at a time on a paced link (0.66 ms at 100 Mbit/s).
constexpr std::size_t kPacedChunk = 8192;
// The page has settled when the client's frame did not change for this long after the fade's
// end (a page may redraw the same pixels meanwhile).
constexpr auto kSettled = std::chrono::milliseconds(400);
constexpr auto kPatience = std::chrono::seconds(10);
constexpr auto kPumpPause = std::chrono::microseconds(200);
constexpr int kClientWaitMicroseconds = 20000;
constexpr int kBitsPerSample = 8;
constexpr int kSamplesPerPixel = 3;
constexpr int kBytesPerPixel = 4;

double seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// The framebuffer server's bytes out of the tunnel to the client, on one loopback connection
// at the link's rate (0: unpaced), and the client's bytes back into the tunnel unpaced. The
// tunnel's bytes wait from the start until the client is accepted. fromServer runs on the
// unit's receive threads; close ends the relay's threads (the client's leaving ends the
// reading one), after which toServer is not called.
class PacedRelay {
public:
    using ToServer = std::function<bool(const std::uint8_t*, std::size_t)>;

    explicit PacedRelay(ToServer toServer)
        : m_toServer(std::move(toServer))
    {
    }
    ~PacedRelay() { close(); }
    PacedRelay(const PacedRelay&) = delete;
    PacedRelay& operator=(const PacedRelay&) = delete;

    // The loopback port the client connects to, or empty.
    std::optional<std::uint16_t> listen()
    {
        if (!m_listener->listen(1))
            return std::nullopt;
        return m_listener->getPort();
    }
    // Takes the client that connected and starts passing bytes; false when none came.
    bool accept()
    {
        QM_ASSERT(!m_client, "a relay takes one client");
        m_client = adoptRef(m_listener->accept());
        if (!m_client)
            return false;
        m_client->getSocket()->setNoDelay(true);
        m_reader = std::thread([this] { readLoop(); });
        m_writer = std::thread([this] { writeLoop(); });
        return true;
    }
    void close()
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_stopped = true;
        }
        m_changed.notify_all();
        if (m_client)
            m_client->abort();
        m_listener->close();
        if (m_reader.joinable())
            m_reader.join();
        if (m_writer.joinable())
            m_writer.join();
    }
    void fromServer(const std::uint8_t* bytes, std::size_t count)
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_waiting.insert(m_waiting.end(), bytes, bytes + count);
        }
        m_changed.notify_all();
    }
    void setRate(double bytesPerSecond) { m_rate.store(bytesPerSecond); }
    std::int64_t bytesToClient() const { return m_written.load(); }

private:
    void readLoop()
    {
        std::array<std::uint8_t, 4096> buffer {};
        for (;;) {
            const int32 got = m_client->getSocket()->receive(buffer.data(), int32(buffer.size()));
            if (got <= 0 || !m_toServer(buffer.data(), std::size_t(got)))
                return;
        }
    }
    // Takes the next chunk to pass on; false once closed.
    bool take(std::vector<std::uint8_t>& chunk)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        m_changed.wait(guard, [this] { return m_stopped || m_taken < m_waiting.size(); });
        if (m_stopped)
            return false;
        const std::size_t count = std::min(kPacedChunk, m_waiting.size() - m_taken);
        chunk.assign(m_waiting.begin() + std::ptrdiff_t(m_taken), m_waiting.begin() + std::ptrdiff_t(m_taken + count));
        m_taken += count;
        if (m_taken == m_waiting.size()) {
            m_waiting.clear();
            m_taken = 0;
        }
        return true;
    }
    void writeLoop()
    {
        std::vector<std::uint8_t> chunk;
        Clock::time_point linkFree = Clock::now();
        while (take(chunk)) {
            const double rate = m_rate.load();
            if (rate > 0) {
                // The chunk crosses the link after what went before it, or at once on an idle link.
                linkFree = std::max(linkFree, Clock::now())
                    + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(double(chunk.size()) / rate));
                std::this_thread::sleep_until(linkFree);
            }
            if (m_client->writeRaw(chunk.data(), int64(chunk.size())) != int64(chunk.size()))
                return;
            m_written += std::int64_t(chunk.size());
        }
    }

    ToServer m_toServer;
    OPtr<NServer> m_listener { adoptRef(new NServer(0, platform::kProtocolTcp, NSocket::kLoopbackAddress)) };
    OPtr<NStream> m_client;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::uint8_t> m_waiting;
    std::size_t m_taken = 0;
    bool m_stopped = false;
    std::atomic<double> m_rate { 0 };
    std::atomic<std::int64_t> m_written { 0 };
    std::thread m_reader;
    std::thread m_writer;
};

// libvncclient on its own thread, connected to the relay: after each whole update it asks
// for the next (the library's own request) and records when the update ended and a hash of
// its frame. An encoding set with useEncodings goes to the server between two messages.
class Viewer {
public:
    // An update the client read whole: when it ended, the hash of the frame then, the pixels
    // of its rectangles and the bytes the client had been sent until then.
    struct Frame {
        Clock::time_point at;
        std::size_t hash;
        std::int64_t pixels;
        std::int64_t bytes;
    };

    // bytesSent tells how many bytes the client was sent so far.
    Viewer(std::uint16_t port, std::function<std::int64_t()> bytesSent)
        : m_client(rfbGetClient(kBitsPerSample, kSamplesPerPixel, kBytesPerPixel))
        , m_bytesSent(std::move(bytesSent))
    {
        rfbClientLog = rfbClientErr = &quiet;
        m_client->serverHost = strdup("127.0.0.1");
        m_client->serverPort = port;
        m_client->appData.encodingsString = kEncodings[0];
        rfbClientSetClientData(m_client, &s_tag, this);
        m_client->GotFrameBufferUpdate = [](rfbClient* client, int, int, int width, int height) {
            static_cast<Viewer*>(rfbClientGetClientData(client, &s_tag))->m_updatePixels += std::int64_t(width) * height;
        };
        m_client->FinishedFrameBufferUpdate = [](rfbClient* client) {
            static_cast<Viewer*>(rfbClientGetClientData(client, &s_tag))->finished();
        };
        m_thread = std::thread([this] { run(); });
    }
    ~Viewer()
    {
        m_stopped = true;
        m_thread.join();
    }
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;

    // True once the client's thread ended: its handshake or its reading failed.
    bool ended()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_ended;
    }
    void useEncodings(const char* encodings) { m_pendingEncodings.store(encodings); }
    std::vector<Frame> frames()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_frames;
    }
    // The pixels of the client's frame, once the first update came.
    std::int64_t framePixels() const { return m_framePixels.load(); }

private:
    // The key of the viewer in the client's data.
    static inline char s_tag = 0;

    static void quiet(const char*, ...) { }

    void run()
    {
        // The library frees the client when its start fails.
        const bool began = rfbInitClient(m_client, nullptr, nullptr);
        if (!began)
            m_client = nullptr;
        while (began && !m_stopped) {
            if (const char* encodings = m_pendingEncodings.exchange(nullptr)) {
                m_client->appData.encodingsString = encodings;
                if (!SetFormatAndEncodings(m_client))
                    break;
            }
            const int ready = WaitForMessage(m_client, kClientWaitMicroseconds);
            if (ready < 0 || (ready > 0 && !HandleRFBServerMessage(m_client)))
                break;
        }
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_ended = true;
        }
        if (m_client)
            rfbClientCleanup(m_client);
    }
    void finished()
    {
        m_framePixels = std::int64_t(m_client->width) * m_client->height;
        const std::size_t size = std::size_t(m_framePixels.load()) * kBytesPerPixel;
        const std::size_t hash = std::hash<std::string_view> {}(
            std::string_view(reinterpret_cast<const char*>(m_client->frameBuffer), size));
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_frames.push_back({ Clock::now(), hash, m_updatePixels, m_bytesSent() });
        }
        m_updatePixels = 0;
    }

    rfbClient* m_client;
    std::function<std::int64_t()> m_bytesSent;
    // The client thread's: the pixels of the update being read.
    std::int64_t m_updatePixels = 0;
    std::atomic<bool> m_stopped { false };
    std::atomic<const char*> m_pendingEncodings { nullptr };
    std::mutex m_lock;
    std::vector<Frame> m_frames;
    bool m_ended = false;
    std::atomic<std::int64_t> m_framePixels { 0 };
    std::thread m_thread;
};

// What one switch measured.
struct SwitchFigures {
    double wholeAfterFadeEnd;
    double fade;
    double framesWaiting;
    std::int64_t bytes;
};

// The master unit's factory of the module, which also keeps the unit it made for the session.
JMU::JMU* g_madeUnit = nullptr;

OPtr<KIV_Device> createKeptMasterUnit(IHostServiceDirectory* hostContext, IUnitCommunication* communication,
    int32 deviceId, int32 deviceRole, uint64 unitKey)
{
    OPtr<KIV_Device> device = deskbridgeDeviceFactories()[KIV_Device::kMasterUnit].create(
        hostContext, communication, deviceId, deviceRole, unitKey);
    g_madeUnit = static_cast<JMU::JMU*>(device.get());
    return device;
}

KIV_DeviceFactoryTable keptMasterUnitFactories()
{
    KIV_DeviceFactoryTable factories = deskbridgeDeviceFactories();
    factories[KIV_Device::kMasterUnit].create = &createKeptMasterUnit;
    return factories;
}

// The module's skin, loaded for the session's life.
class LoadedSkin {
public:
    LoadedSkin()
    {
        String path(QM_DESKBRIDGE_SKIN_FOLDER "/skin.xml");
        path.toWideString(kCodePageUtf8);
        UIWizard::instance().loadFromPath(FNPath(path.wideText(), FPath::kFile));
    }
    ~LoadedSkin() { UIWizard::releaseInstance(); }
    LoadedSkin(const LoadedSkin&) = delete;
    LoadedSkin& operator=(const LoadedSkin&) = delete;
};

// The host with the master unit, its tunnel's relay and the viewer, made once for the program:
// the tunnel holds one RFB session.
class WireSession {
public:
    WireSession()
    {
        const std::optional<std::uint16_t> port = m_relay.listen();
        if (!m_rig.joined() || !port || !g_madeUnit)
            return;
        m_viewer = std::make_unique<Viewer>(*port, [this] { return m_relay.bytesToClient(); });
        m_ready = m_relay.accept() && awaitStart();
    }
    ~WireSession()
    {
        m_viewer.reset();
        m_relay.close();
        g_madeUnit = nullptr;
    }
    WireSession(const WireSession&) = delete;
    WireSession& operator=(const WireSession&) = delete;

    bool ready() const { return m_ready; }
    // The link's rate and the encoding for the switches that follow, once the page settled.
    bool use(double bytesPerSecond, const char* encodings)
    {
        m_relay.setRate(bytesPerSecond);
        m_viewer->useEncodings(encodings);
        return settle(Clock::now()).has_value();
    }
    // One switch to the next page; empty, with why in failure, when the fade did not run or
    // the client's frame did not change.
    std::optional<SwitchFigures> switchPage(const char*& failure)
    {
        const std::size_t framesBefore = m_viewer->frames().size();
        const std::int64_t bytesBefore = m_relay.bytesToClient();
        m_mode = (m_mode + 1) % kPageModes.size();
        sim::control::MasterReport key;
        key.kind = sim::control::MasterReport::Kind::DisplayMode;
        key.value = kPageModes[m_mode];
        const Clock::time_point pressed = Clock::now();
        failure = "the page key could not be sent";
        if (!m_rig.sendControl(*sim::control::masterPayload(key)))
            return std::nullopt;
        failure = "the page did not fade";
        const std::optional<Clock::time_point> fadeEnd = awaitFadeEnd();
        if (!fadeEnd)
            return std::nullopt;
        failure = "the client's frame did not settle";
        const std::optional<std::vector<Viewer::Frame>> frames = settle(*fadeEnd);
        if (!frames)
            return std::nullopt;
        failure = "the client's frame did not change";
        if (frames->size() <= framesBefore || frames->back().hash == (*frames)[framesBefore - 1].hash)
            return std::nullopt;
        // The first frame from which on the client showed the new page.
        std::size_t standing = frames->size() - 1;
        while (standing > framesBefore && (*frames)[standing - 1].hash == frames->back().hash)
            --standing;
        const Clock::time_point stood = (*frames)[standing].at;
        std::int64_t pixelsAfterFade = 0;
        for (std::size_t frame = framesBefore; frame <= standing; ++frame)
            pixelsAfterFade += (*frames)[frame].at > *fadeEnd ? (*frames)[frame].pixels : 0;
        const double waiting = std::max(0.0, double(pixelsAfterFade) / double(m_viewer->framePixels()) - 1);
        return SwitchFigures { seconds(stood - *fadeEnd), seconds(*fadeEnd - pressed), waiting,
            (*frames)[standing].bytes - bytesBefore };
    }

private:
    bool awaitStart()
    {
        const Clock::time_point until = Clock::now() + kPatience;
        while (Clock::now() < until && !m_viewer->ended()) {
            m_rig.pump();
            if (!m_viewer->frames().empty())
                return true;
            std::this_thread::sleep_for(kPumpPause);
        }
        return false;
    }
    const CrossFade& crossFade() const { return static_cast<ViewManager*>(g_madeUnit->panelViews())->crossFade(); }
    // Pumps the main thread until the fade the key started ended; when, or empty.
    std::optional<Clock::time_point> awaitFadeEnd()
    {
        const Clock::time_point until = Clock::now() + kPatience;
        bool began = false;
        while (Clock::now() < until) {
            m_rig.pump();
            const bool fading = crossFade().isFading();
            if (began && !fading)
                return Clock::now();
            began = began || fading;
            std::this_thread::sleep_for(kPumpPause);
        }
        return std::nullopt;
    }
    // Pumps the main thread until the client's frame did not change for kSettled after since;
    // the client's frames, or empty.
    std::optional<std::vector<Viewer::Frame>> settle(Clock::time_point since)
    {
        const Clock::time_point until = Clock::now() + kPatience;
        while (Clock::now() < until) {
            m_rig.pump();
            std::vector<Viewer::Frame> frames = m_viewer->frames();
            std::size_t last = frames.size();
            while (last > 1 && frames[last - 1].hash == frames[last - 2].hash)
                --last;
            const Clock::time_point changed = last > 0 ? std::max(since, frames[last - 1].at) : since;
            if (Clock::now() - changed > kSettled)
                return frames;
            std::this_thread::sleep_for(kPumpPause);
        }
        return std::nullopt;
    }

    LoadedSkin m_skin;
    const KIV_DeviceFactoryTable m_factories { keptMasterUnitFactories() };
    // Before the rig, whose receive threads hand it the tunnel's bytes until the unit left.
    PacedRelay m_relay { [this](const std::uint8_t* bytes, std::size_t count) { return m_rig.sendTunnel(bytes, count); } };
    MasterUnitRig m_rig { m_factories, [](int, std::uint8_t, const sim::VrcmItem&) {},
        [this](const std::uint8_t* bytes, std::size_t count) { m_relay.fromServer(bytes, count); } };
    std::unique_ptr<Viewer> m_viewer;
    std::size_t m_mode = 0;
    bool m_ready = false;
};

WireSession& wireSession()
{
    static WireSession session;
    return session;
}

void pageSwitchOnTheWire(benchmark::State& state)
{
    WireSession& session = wireSession();
    if (!session.ready() || !session.use(kLinkBytesPerSecond[state.range(0)], kEncodings[state.range(1)])) {
        state.SkipWithError("the master unit did not join, or its tunnel's client did not start");
        return;
    }
    std::vector<SwitchFigures> switches;
    for (auto _ : state) {
        const char* failure = nullptr;
        const std::optional<SwitchFigures> figures = session.switchPage(failure);
        if (!figures) {
            state.SkipWithError(failure);
            return;
        }
        switches.push_back(*figures);
    }
    std::vector<double> whole;
    double fade = 0;
    double bytes = 0;
    double waiting = 0;
    for (const SwitchFigures& figures : switches) {
        whole.push_back(figures.wholeAfterFadeEnd);
        fade += figures.fade;
        bytes += double(figures.bytes);
        waiting = std::max(waiting, figures.framesWaiting);
    }
    std::sort(whole.begin(), whole.end());
    state.counters["whole after fade end p50"] = whole[whole.size() / 2];
    state.counters["whole after fade end max"] = whole.back();
    state.counters["frames waiting"] = waiting;
    state.counters["bytes per switch"] = bytes / double(switches.size());
    state.counters["fade"] = fade / double(switches.size());
}
BENCHMARK(pageSwitchOnTheWire)
    ->ArgNames({ "link", "encoding" })
    ->ArgsProduct({ { 0, 1 }, { 0, 1, 2 } })
    ->Iterations(kSwitches)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
