// The framebuffer server's encoders on 800 x 480 frames (a page of flat areas, a gradient,
// noise), raw, hextile and ZRLE at 32 and 16 bits, on the whole frame, 400 x 240 and a 64 x
// 64 button, beside libvncserver's encoders on the same rectangles, in turn, each writing
// every byte once into a buffer that a sink empties as a socket would (libvncserver's update
// buffer; the product's message stream, which a large raw rectangle hands on in parts, as
// the server's connection queues them): time per rectangle, and the data bytes of the first
// one from a fresh encoder (a fresh zlib stream for ZRLE on both sides); ZRLE's bytes also
// off the origin. Then raw 32 bpp updates as the server sends them, through its connection's
// send queue, and the raw encoder alone with the portable copy of equal formats, beside
// libvncserver's, and end to end into a socket read by a drain thread, the server's
// connection beside libvncserver's threaded server; the pixel translation per pixel beside memcpy, and rectangle regions beside
// pixman's.
#include "IterationSeconds.h"

#include "extension/rfb/encoders/EncoderRegistry.h"
#include "extension/rfb/encoders/EncoderBase.h"
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/rfb/IServer.h"
#include "extension/rfb/ISourceView.h"
#include "extension/rfb/encoders/IUpdateSink.h"
#include "extension/rfb/encoders/PixelTranslator.h"
#include "extension/rfb/SendQueue.h"
#include "extension/rfb/ServerConnection.h"
#include "extension/rfb/ServerProtocol.h"
#include "extension/rfb/URegion.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/sockets/NSocket.h"
#include "base/objects/sockets/NStream.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/UBitmap.h"

#include <benchmark/benchmark.h>
#include <pixman.h>
#include <rfb/rfb.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <iterator>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using namespace Quillmark;

namespace {

constexpr int32 kWidth = 800;
constexpr int32 kHeight = 480;
const int32 kEncodings[] = { 0, 5, 16 };
// What precedes a rectangle's data on both sides, as in an update of one rectangle: the
// update's header (type, padding, count), then the rectangle's (position, size, encoding).
constexpr int64_t kUpdateHeaderBytes = 4;
constexpr int64_t kHeaderBytes = kUpdateHeaderBytes + 12;
// The rectangles encoded and timed: the whole frame, a quarter of it, a button; then, for
// ZRLE's bytes alone, a button and a larger odd rectangle off the origin, whose tiles do not
// line up with the frames' features as the origin's do.
const Rect kAreas[] = { Rect(0, 0, kWidth, kHeight), Rect(0, 0, kWidth / 2, kHeight / 2), Rect(0, 0, 64, 64),
    Rect(37, 53, 37 + 64, 53 + 64), Rect(101, 77, 101 + 333, 77 + 211) };
constexpr int64_t kTimedAreas = 3;
constexpr int64_t kAllAreas = int64_t(std::size(kAreas));
constexpr int32 kZrleEncoding = 2;

// 0: a page of flat panels, bars and text-like stripes; 1: a gradient; 2: noise.
uint32 framePixel(int32 frame, int32 x, int32 y, std::mt19937& random)
{
    switch (frame) {
    case 0: {
        const bool panel = (x / 200 + y / 120) % 2 == 0;
        const bool text = y % 40 > 10 && y % 40 < 22 && x % 200 > 20 && x % 200 < 180 && (x * 7 + y) % 5 < 2;
        return text ? 0xFF202020 : panel ? 0xFF3A3F4A
                                         : 0xFF5A6270;
    }
    case 1: return 0xFF000000 | uint32(x * 255 / kWidth) << 16 | uint32(y * 255 / kHeight) << 8 | uint32((x + y) & 0xFF);
    default: return 0xFF000000 | (random() & 0xFFFFFF);
    }
}

std::vector<uint32> framePixels(int32 frame)
{
    std::mt19937 random(uint32(frame) + 1);
    std::vector<uint32> pixels(size_t(kWidth * kHeight));
    for (int32 y = 0; y < kHeight; ++y)
        for (int32 x = 0; x < kWidth; ++x)
            pixels[size_t(y * kWidth + x)] = framePixel(frame, x, y, random);
    return pixels;
}

OPtr<UBitmap> frameBitmap(const std::vector<uint32>& pixels)
{
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(kWidth, kHeight), 0));
    BitmapPixelAccess access(bitmap->getImage(), Graphics::kLockWrite | Graphics::kLockPremultiplied);
    for (int32 y = 0; y < kHeight; ++y)
        std::memcpy(access.row(y), pixels.data() + y * kWidth, size_t(kWidth) * 4);
    return bitmap;
}

RFB::PixelFormat clientFormat(bool sixteen, const RFB::PixelFormat& framebuffer)
{
    if (!sixteen)
        return framebuffer;
    RFB::PixelFormat format;
    format.bitsPerPixel = 16;
    format.depth = 16;
    format.redMax = 31;
    format.greenMax = 63;
    format.blueMax = 31;
    format.redShift = 11;
    format.greenShift = 5;
    format.blueShift = 0;
    return format;
}

// One rectangle to encode: which frame, encoding index, 16 bits or 32, which area.
struct Cell {
    int32 frame;
    int32 encoding;
    bool sixteen;
    Rect area;
};

// The product's update of the cell's rectangle of frame, as the server writes it, into its
// stream, its translator copying equal formats as given. Encoders alone: the parts the
// encoder hands on are counted and dropped, as the stream's rest at the end, as libvncserver's
// flush below takes its buffer, without a copy. Through the send queue: the update goes as the
// server's connection sends it to a client that reads as fast as it is sent, each part and the
// rest into the connection's send queue (SendQueue), which writes each through at once to a
// socket that takes it whole (as the flush below has the socket take libvncserver's buffer),
// written nowhere; the stream keeps its memory for the next part. The first encode, from a
// fresh encoder, gives the data bytes.
class ServerEncoder : public RFB::IUpdateSink {
public:
    enum class Route { kEncoderAlone,
        kSendQueue };

    ServerEncoder(const Cell& cell, UBitmap* frame, Route route = Route::kEncoderAlone,
        RFB::PixelTranslator::RowCopy rowCopy = RFB::PixelTranslator::RowCopy::kFastest)
        : m_framebuffer(frame)
        , m_translator(rowCopy)
        , m_encoder(RFB::EncoderRegistry::createEncoder(kEncodings[cell.encoding]))
        , m_area(cell.area)
        , m_out(adoptRef(new FMemoryStream))
    {
        if (route == Route::kSendQueue)
            m_queue = std::make_unique<RFB::SendQueue>(RFB::ServerConnection::kMaxBacklogBytes,
                RFB::ServerConnection::kDrainTimeoutMs, [](const uint8* bytes, int64 length) {
                    benchmark::DoNotOptimize(bytes);
                    return length;
                });
        m_translator.setFormats(&m_framebuffer, clientFormat(cell.sixteen, m_framebuffer.getPixelFormat()), nullptr);
        m_out->setByteOrder(FStreamer::kBigEndian);
        encode();
        m_firstBytes = m_bytes - kHeaderBytes;
    }

    int64_t firstBytes() const { return m_firstBytes; }

    void encode()
    {
        m_bytes = 0;
        RFB::ServerProtocol::writeFramebufferUpdate(m_area, m_translator, *m_encoder, *m_out, this);
        benchmark::DoNotOptimize(m_out->getData());
        takeUpdatePart(*m_out);
    }

    bool takeUpdatePart(FMemoryStream& part) override
    {
        m_bytes += part.getSize();
        if (!m_queue) {
            part.clear();
            return true;
        }
        return m_queue->take(part);
    }

private:
    RFB::FramebufferBitmap m_framebuffer;
    RFB::PixelTranslator m_translator;
    OPtr<RFB::Encoder::Base> m_encoder;
    RFB::URegion m_area;
    OPtr<FMemoryStream> m_out;
    std::unique_ptr<RFB::SendQueue> m_queue;
    // The bytes of the encode going on or last done.
    int64_t m_bytes = 0;
    int64_t m_firstBytes = 0;
};

// Where libvncserver's flushes of one client go (rfbSendUpdateBuf below): the bytes flushed
// since the client's last encode began, and whether they are written into its socket.
struct UpdateFlush {
    int64_t bytes = 0;
    bool writes = false;
};

// libvncserver's encoders for one client, into memory, reading the same pixels as the
// product's (frame's, locked for reading while the encoder lives), after an update's header
// as libvncserver's update writes it: they fill the client's update buffer and flush it when
// full and at the end of a rectangle (rfbSendUpdateBuf, which the benchmark's own definition
// below takes the place of), here emptying it as a socket would take it, without a copy:
// each side writes every byte once into memory, libvncserver into the update buffer, the
// product into its stream. The flushes count the first rectangle's bytes. ready() is false
// when the client could not be set up.
class LibVncServerEncoder {
public:
    // Without a socket, the client's flushes go nowhere; with one, libvncserver writes each
    // flush into it (the client owns it), after the version a new client is sent.
    LibVncServerEncoder(const Cell& cell, UBitmap* frame, int socket = -1)
        : m_pixels(frame->getImage(), Graphics::kLockPremultiplied)
        , m_encoding(kEncodings[cell.encoding])
        , m_area(cell.area)
    {
        rfbLogEnable(0);
        m_screen = rfbGetScreen(nullptr, nullptr, kWidth, kHeight, 8, 3, 4);
        m_screen->frameBuffer = reinterpret_cast<char*>(m_pixels.row(0));
        m_screen->serverFormat.redShift = 16;
        m_screen->serverFormat.greenShift = 8;
        m_screen->serverFormat.blueShift = 0;
        m_flush.writes = socket >= 0;
        // A new client is sent the version on its socket; without a socket of the caller's
        // nothing else goes there.
        int ends[2] = { socket, -1 };
        if (socket < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
            return;
        m_client = rfbNewClient(m_screen, ends[0]);
        if (ends[1] >= 0)
            ::close(ends[1]);
        if (!m_client)
            return;
        m_client->clientData = &m_flush;
        setFormat(cell.sixteen);
        encode();
        m_firstBytes = m_flush.bytes - kHeaderBytes;
        m_ready = true;
    }

    ~LibVncServerEncoder()
    {
        if (m_client)
            rfbClientConnectionGone(m_client);
        m_screen->frameBuffer = nullptr;
        rfbScreenCleanup(m_screen);
    }

    bool ready() const { return m_ready; }
    int64_t firstBytes() const { return m_firstBytes; }

    void encode()
    {
        m_flush.bytes = 0;
        const rfbFramebufferUpdateMsg header { rfbFramebufferUpdate, 0, Swap16IfLE(1) };
        std::memcpy(m_client->updateBuf, &header, kUpdateHeaderBytes);
        m_client->ublen = kUpdateHeaderBytes;
        const int x = m_area.left, y = m_area.top, w = width(m_area), h = height(m_area);
        switch (m_encoding) {
        case 0: rfbSendRectEncodingRaw(m_client, x, y, w, h); break;
        case 5: rfbSendRectEncodingHextile(m_client, x, y, w, h); break;
        default: rfbSendRectEncodingZRLE(m_client, x, y, w, h); break;
        }
        rfbSendUpdateBuf(m_client);
        benchmark::DoNotOptimize(m_flush.bytes);
    }

private:
    void setFormat(bool sixteen)
    {
        if (sixteen) {
            m_client->format.bitsPerPixel = 16;
            m_client->format.depth = 16;
            m_client->format.redMax = 31;
            m_client->format.greenMax = 63;
            m_client->format.blueMax = 31;
            m_client->format.redShift = 11;
            m_client->format.greenShift = 5;
            m_client->format.blueShift = 0;
        } else {
            m_client->format = m_screen->serverFormat;
        }
        rfbSetTranslateFunction(m_client);
    }

    BitmapPixelAccess m_pixels;
    int32 m_encoding;
    Rect m_area;
    rfbScreenInfoPtr m_screen = nullptr;
    rfbClientPtr m_client = nullptr;
    UpdateFlush m_flush;
    bool m_ready = false;
    int64_t m_firstBytes = 0;
};

// A block of encodes takes about this long, so that the clock's own cost stays small beside
// a button's encode, and at most this many encodes.
constexpr double kBlockSeconds = 200e-6;
constexpr int32 kMostPassesPerBlock = 256;

template<typename Encoder>
double timeBlock(Encoder& encoder, int32 passes)
{
    return secondsOf([&] {
        for (int32 pass = 0; pass < passes; ++pass)
            encoder.encode();
    });
}

// The two encoders in turn, in blocks of as many encodes each: this machine's speed changes
// within seconds (either side may run 2x slower from one second to the next), so the two
// sides of the ratio are measured a few hundred microseconds apart, at the same speed. An
// iteration is one block of the product's (its manual time) and one of libvncserver's. The
// counters: "per rectangle" the product's time per rectangle, "libvncserver" libvncserver's,
// "processor per rectangle" and "libvncserver processor" the processor time of the whole
// process per rectangle (every thread of the side's), "bytes" and "libvncserver bytes" the
// first rectangle's data from fresh encoders.
template<typename Ours, typename Theirs>
void encodeInTurn(benchmark::State& state, Ours& ours, Theirs& theirs)
{
    if (!theirs.ready()) {
        state.SkipWithError("no libvncserver client");
        return;
    }
    const double once = std::max(timeBlock(ours, 1), timeBlock(theirs, 1));
    const auto passes = int32(std::clamp(kBlockSeconds / std::max(once, 1e-9), 1.0, double(kMostPassesPerBlock)));
    double ourSeconds = 0;
    double theirSeconds = 0;
    std::clock_t ourProcessor = 0;
    std::clock_t theirProcessor = 0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        const double block = timeBlock(ours, passes);
        const std::clock_t middle = std::clock();
        state.SetIterationTime(block);
        ourSeconds += block;
        theirSeconds += timeBlock(theirs, passes);
        ourProcessor += middle - start;
        theirProcessor += std::clock() - middle;
    }
    const double rectangles = double(state.iterations()) * passes;
    state.counters["per rectangle"] = ourSeconds / rectangles;
    state.counters["libvncserver"] = theirSeconds / rectangles;
    state.counters["processor per rectangle"] = double(ourProcessor) / CLOCKS_PER_SEC / rectangles;
    state.counters["libvncserver processor"] = double(theirProcessor) / CLOCKS_PER_SEC / rectangles;
    state.counters["bytes"] = double(ours.firstBytes());
    state.counters["libvncserver bytes"] = double(theirs.firstBytes());
}

// Arguments: frame, encoding index, 16 bits (1) or 32 (0), area index: the encoders alone.
void Encoders(benchmark::State& state)
{
    const Cell cell { int32(state.range(0)), int32(state.range(1)), state.range(2) != 0, kAreas[state.range(3)] };
    const OPtr<UBitmap> frame = frameBitmap(framePixels(cell.frame));
    ServerEncoder ours(cell, frame);
    LibVncServerEncoder theirs(cell, frame);
    encodeInTurn(state, ours, theirs);
}

void encoderArguments(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({ "frame", "encoding", "sixteen", "area" });
    for (int64_t frame = 0; frame < 3; ++frame)
        for (int64_t encoding = 0; encoding < 3; ++encoding)
            for (int64_t sixteen = 0; sixteen < 2; ++sixteen)
                for (int64_t area = 0; area < kTimedAreas; ++area)
                    benchmark->Args({ frame, encoding, sixteen, area });
    benchmark->UseManualTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK(Encoders)->Apply(encoderArguments);

// Arguments: frame, area index, the way (0: a raw 32 bpp update as the server sends it,
// through its connection's send queue, with the copy this processor runs fastest; 1: the
// encoder alone with the portable copy, which processors without 64-byte vectors take),
// beside libvncserver's update of the same rectangle.
void RawUpdates(benchmark::State& state)
{
    constexpr int32 kRawEncoding = 0;
    const Cell cell { int32(state.range(0)), kRawEncoding, false, kAreas[state.range(1)] };
    const bool portable = state.range(2) != 0;
    const OPtr<UBitmap> frame = frameBitmap(framePixels(cell.frame));
    ServerEncoder ours(cell, frame, portable ? ServerEncoder::Route::kEncoderAlone : ServerEncoder::Route::kSendQueue,
        portable ? RFB::PixelTranslator::RowCopy::kPortable : RFB::PixelTranslator::RowCopy::kFastest);
    LibVncServerEncoder theirs(cell, frame);
    encodeInTurn(state, ours, theirs);
}

void rawUpdateArguments(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({ "frame", "area", "portable" });
    for (int64_t frame = 0; frame < 3; ++frame)
        for (int64_t area = 0; area < kTimedAreas; ++area)
            for (int64_t portable = 0; portable < 2; ++portable)
                benchmark->Args({ frame, area, portable });
    benchmark->UseManualTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK(RawUpdates)->Apply(rawUpdateArguments);

// The client's end of a socket pair, read on a thread of its own as fast as the bytes come,
// as by a viewer on a fast link; it keeps the first keptBytes bytes it reads. Ends when the
// server's end closes, or on its destruction.
class SocketDrain {
public:
    SocketDrain(int socket, int64_t keptBytes)
        : m_socket(socket)
        , m_keptBytes(keptBytes)
        , m_thread([this] { drain(); })
    {
    }

    ~SocketDrain()
    {
        ::shutdown(m_socket, SHUT_RDWR);
        m_thread.join();
        ::close(m_socket);
    }

    // Waits until bytes more than at the last wait were read; false when the socket ended
    // first.
    bool take(int64_t bytes)
    {
        m_expected += bytes;
        std::unique_lock<std::mutex> lock(m_mutex);
        m_arrived.wait(lock, [this] { return m_read.load() >= m_expected.load() || m_ended; });
        return m_read.load() >= m_expected.load();
    }

    // The first bytes read, once take has waited for them.
    const std::vector<uint8>& kept() const { return m_kept; }

private:
    static constexpr size_t kReadBytes = 65536;

    void drain()
    {
        std::vector<uint8> buffer(kReadBytes);
        for (;;) {
            const ssize_t got = ::recv(m_socket, buffer.data(), buffer.size(), 0);
            if (got <= 0)
                break;
            const size_t keep = size_t(std::clamp<int64_t>(m_keptBytes - int64_t(m_kept.size()), 0, got));
            m_kept.insert(m_kept.end(), buffer.begin(), buffer.begin() + std::ptrdiff_t(keep));
            if ((m_read += got) >= m_expected.load()) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_arrived.notify_one();
            }
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ended = true;
        m_arrived.notify_one();
    }

    const int m_socket;
    const int64_t m_keptBytes;
    std::vector<uint8> m_kept;
    std::atomic<int64_t> m_read { 0 };
    std::atomic<int64_t> m_expected { 0 };
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    bool m_ended = false;
    std::thread m_thread;
};

// Reads exactly count bytes from a blocking socket; false when it ends first.
bool readExactly(int socket, size_t count)
{
    std::vector<uint8> bytes(count);
    for (size_t got = 0; got < count;) {
        const ssize_t read = ::recv(socket, bytes.data() + got, count - got, 0);
        if (read <= 0)
            return false;
        got += size_t(read);
    }
    return true;
}

bool sendAll(int socket, const std::string& bytes)
{
    return ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
}

// The client's side of the handshake: version 3.8, security None, a shared ClientInit, and
// the ServerInit (a desktop name of kDesktopName).
constexpr char kDesktopName[] = "bench";
bool clientHandshake(int socket)
{
    constexpr size_t kVersionBytes = 12;
    constexpr size_t kSecurityTypesBytes = 2;
    constexpr size_t kSecurityResultBytes = 4;
    constexpr size_t kServerInitBytes = 24;
    return readExactly(socket, kVersionBytes) && sendAll(socket, "RFB 003.008\n")
        && readExactly(socket, kSecurityTypesBytes) && sendAll(socket, std::string(1, '\1'))
        && readExactly(socket, kSecurityResultBytes) && sendAll(socket, std::string(1, '\1'))
        && readExactly(socket, kServerInitBytes + sizeof(kDesktopName) - 1);
}

// A FramebufferUpdateRequest of the rectangle, not incremental.
std::string updateRequest(const Rect& area)
{
    constexpr char kUpdateRequest = 3;
    std::string request { kUpdateRequest, 0 };
    for (const int32 value : { area.left, area.top, width(area), height(area) })
        request += { char(value >> 8), char(value & 0xFF) };
    return request;
}

// The bytes of a raw 32 bpp update of one rectangle.
int64_t rawUpdateBytes(const Rect& area)
{
    return kHeaderBytes + int64_t(width(area)) * height(area) * 4;
}

// The product's server end to end: the connection (ServerConnection) over the server's end
// of a socket pair, through its handshake with its receive thread, asked for a rectangle of
// the frame whole, as its receive thread asks on the client's request; it encodes the
// update and hands it to its send queue and send thread, which write it into the socket,
// which a drain reads. A pass is one update, from the request to its last byte read.
class ServerRoute : public RFB::IServer, public RFB::ISourceView {
public:
    ServerRoute(UBitmap* frame, const Rect& area)
        : m_framebuffer(frame)
        , m_area(area)
    {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
            return;
        const OPtr<NStream> stream = adoptRef(new NStream(new NSocket(ends[0])));
        m_connection = adoptRef(new RFB::ServerConnection(this, stream));
        m_connection->startReceiving();
        m_receiving = std::thread([this] { m_connection->receiveLoop(); });
        // The first update is asked for by the client, so that it comes once the handshake has
        // ended on the server's side too.
        if (!clientHandshake(ends[1]) || !sendAll(ends[1], updateRequest(area))) {
            ::close(ends[1]);
            return;
        }
        m_drain = std::make_unique<SocketDrain>(ends[1], rawUpdateBytes(area));
        m_ready = m_drain->take(rawUpdateBytes(area));
    }

    ~ServerRoute()
    {
        if (!m_connection)
            return;
        m_connection->close();
        m_receiving.join();
    }

    bool ready() const { return m_ready; }
    int64_t firstBytes() const { return rawUpdateBytes(m_area) - kHeaderBytes; }
    const std::vector<uint8>& firstUpdate() const { return m_drain->kept(); }

    void encode()
    {
        m_connection->updateRequest(m_area, false);
        m_drain->take(rawUpdateBytes(m_area));
    }

    // IServer
    bool getDesktopName(String& name) override
    {
        name = kDesktopName;
        return true;
    }
    ISourceView* getSource() override { return this; }
    bool setClientActive(bool) override { return true; }
    bool flushDirtyRegion() override { return false; }
    bool removeConnection(RFB::ServerConnection* connection) override { return connection->close(); }
    bool disconnectOthers(RFB::ServerConnection*) override { return true; }
    bool limitsInput(RFB::ServerConnection*) override { return false; }

    // ISourceView
    void setHandler(RFB::ISourceViewHandler*) override { }
    void getSize(int32& width, int32& height) override
    {
        width = kWidth;
        height = kHeight;
    }
    void setActive(bool) override { }
    RFB::FramebufferBitmap* getBitmap() override { return &m_framebuffer; }
    bool isDrawn() override { return true; }
    void lockBitmap(bool lock) override
    {
        if (lock)
            m_bitmapLock.lock();
        else
            m_bitmapLock.unlock();
    }
    bool keyEvent(uint32, bool) override { return true; }
    bool pointerEvent(const Point&, uint8) override { return true; }
    void cutText(const char8*, int32) override { }

private:
    RFB::FramebufferBitmap m_framebuffer;
    std::mutex m_bitmapLock;
    const Rect m_area;
    IPtr<RFB::ServerConnection> m_connection;
    std::thread m_receiving;
    std::unique_ptr<SocketDrain> m_drain;
    bool m_ready = false;
};

// libvncserver's side end to end, as its threaded server sends an update: its client's
// output thread, woken once per update, encodes it and flushes it with the library's own
// writes into the server's end of a socket pair, which a drain reads. A pass is one update,
// from the wake to its last byte read.
class LibVncServerRoute {
public:
    LibVncServerRoute(UBitmap* frame, const Rect& area)
        : m_area(area)
    {
        constexpr int64_t kVersionBytes = 12;
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
            return;
        // The drain reads the version and the update the encoder sends as it is made.
        m_drain = std::make_unique<SocketDrain>(ends[1], kVersionBytes + rawUpdateBytes(area));
        constexpr int32 kRawEncoding = 0;
        m_encoder = std::make_unique<LibVncServerEncoder>(Cell { 0, kRawEncoding, false, area }, frame, ends[0]);
        m_ready = m_encoder->ready() && m_drain->take(kVersionBytes + rawUpdateBytes(area));
        m_output = std::thread([this] { output(); });
    }

    ~LibVncServerRoute()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopped = true;
        }
        m_asked.notify_one();
        if (m_output.joinable())
            m_output.join();
        // The client closes its socket, which ends the drain.
        m_encoder.reset();
    }

    bool ready() const { return m_ready; }
    int64_t firstBytes() const { return m_encoder->firstBytes(); }
    // The first update, after the version.
    std::vector<uint8> firstUpdate() const
    {
        const std::vector<uint8>& kept = m_drain->kept();
        return std::vector<uint8>(kept.end() - std::min<std::ptrdiff_t>(std::ptrdiff_t(kept.size()), std::ptrdiff_t(rawUpdateBytes(m_area))),
            kept.end());
    }

    void encode()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_updateAsked = true;
        }
        m_asked.notify_one();
        m_drain->take(rawUpdateBytes(m_area));
    }

private:
    void output()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_asked.wait(lock, [this] { return m_updateAsked || m_stopped; });
            if (m_stopped)
                return;
            m_updateAsked = false;
            lock.unlock();
            m_encoder->encode();
            lock.lock();
        }
    }

    const Rect m_area;
    std::unique_ptr<SocketDrain> m_drain;
    std::unique_ptr<LibVncServerEncoder> m_encoder;
    std::mutex m_mutex;
    std::condition_variable m_asked;
    bool m_updateAsked = false;
    bool m_stopped = false;
    std::thread m_output;
    bool m_ready = false;
};

// Argument: area index (every area). A raw 32 bpp update of the page frame's rectangle end to
// end, from its encoding to its last byte read out of a socket pair by a drain thread: the
// product's server (ServerRoute) beside libvncserver's threaded server (LibVncServerRoute),
// in turn; the first update's bytes on both wires must be the same.
void RawUpdatesIntoASocket(benchmark::State& state)
{
    const Rect area = kAreas[state.range(0)];
    const OPtr<UBitmap> frame = frameBitmap(framePixels(0));
    ServerRoute ours(frame, area);
    LibVncServerRoute theirs(frame, area);
    if (!ours.ready() || !theirs.ready()) {
        state.SkipWithError("an end of a route could not be set up");
        return;
    }
    if (ours.firstUpdate() != theirs.firstUpdate()) {
        state.SkipWithError("the update's bytes on the wire are not libvncserver's");
        return;
    }
    encodeInTurn(state, ours, theirs);
}

BENCHMARK(RawUpdatesIntoASocket)
    ->ArgName("area")
    ->DenseRange(0, kAllAreas - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Arguments: frame, 16 bits (1) or 32 (0), area index (those off the origin; Encoders counts
// the others). ZRLE's data bytes of the rectangle from fresh encoders on both sides, nothing
// timed: the counters "bytes" and "libvncserver bytes".
void ZrleBytes(benchmark::State& state)
{
    const Cell cell { int32(state.range(0)), kZrleEncoding, state.range(1) != 0, kAreas[state.range(2)] };
    const OPtr<UBitmap> frame = frameBitmap(framePixels(cell.frame));
    const ServerEncoder ours(cell, frame);
    const LibVncServerEncoder theirs(cell, frame);
    if (!theirs.ready()) {
        state.SkipWithError("no libvncserver client");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ours.firstBytes());
    state.counters["bytes"] = double(ours.firstBytes());
    state.counters["libvncserver bytes"] = double(theirs.firstBytes());
}

void zrleBytesArguments(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({ "frame", "sixteen", "area" });
    for (int64_t frame = 0; frame < 3; ++frame)
        for (int64_t sixteen = 0; sixteen < 2; ++sixteen)
            for (int64_t area = kTimedAreas; area < kAllAreas; ++area)
                benchmark->Args({ frame, sixteen, area });
    benchmark->Iterations(1);
}

BENCHMARK(ZrleBytes)->Apply(zrleBytesArguments);

// Translation of the whole frame to 5-6-5, per pixel, beside a plain copy.
void TranslateTo565(benchmark::State& state)
{
    OPtr<UBitmap> bitmap = frameBitmap(framePixels(1));
    RFB::FramebufferBitmap framebuffer(bitmap);
    RFB::PixelTranslator translator;
    translator.setFormats(&framebuffer, clientFormat(true, framebuffer.getPixelFormat()), nullptr);
    std::vector<uint16> out(size_t(kWidth * kHeight));
    for (auto _ : state) {
        translator.translateRect(out.data(), Rect(0, 0, kWidth, kHeight), 0);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(TranslateTo565);

void CopyFrame(benchmark::State& state)
{
    const std::vector<uint32> in = framePixels(1);
    std::vector<uint32> out(in.size());
    for (auto _ : state) {
        std::memcpy(out.data(), in.data(), in.size() * 4);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(CopyFrame);

// range(0) random rectangles of at most 40 x 40 on the panel.
std::vector<Rect> randomRects(int64_t count, uint32 seed)
{
    std::mt19937 random(seed);
    std::vector<Rect> rects;
    for (int64_t i = 0; i < count; ++i) {
        const int32 x = int32(random() % kWidth), y = int32(random() % kHeight);
        rects.emplace_back(x, y, x + 1 + int32(random() % 40), y + 1 + int32(random() % 40));
    }
    return rects;
}

// Distinct sets of random rectangles that the region benchmarks take in turn, one pair per
// iteration: walking the same small set again and again, the processor learns its branches
// by heart, which made 100 rectangles read half of what they cost.
constexpr uint32 kRegionSets = 16;

struct RegionSet {
    std::vector<Rect> first;
    std::vector<Rect> second;
};

std::vector<RegionSet> regionSets(int64_t count)
{
    std::vector<RegionSet> sets;
    for (uint32 k = 0; k < kRegionSets; ++k)
        sets.push_back({ randomRects(count, 10 + 2 * k), randomRects(count, 11 + 2 * k) });
    return sets;
}

// Two regions of range(0) random rectangles, each united one by one, then the first
// intersected with and less the second. The counter "united rectangles" is the size of the
// two united regions of the first set.
void RegionOperations(benchmark::State& state)
{
    const std::vector<RegionSet> sets = regionSets(state.range(0));
    auto unite = [](const std::vector<Rect>& rects) {
        RFB::URegion region;
        for (const Rect& r : rects)
            region.uniteWith(RFB::URegion(r));
        return region;
    };
    uint32 next = 0;
    for (auto _ : state) {
        const RegionSet& set = sets[next++ % kRegionSets];
        const RFB::URegion a = unite(set.first);
        const RFB::URegion b = unite(set.second);
        benchmark::DoNotOptimize(a.intersect(b).count() + a.subtract(b).count());
    }
    state.SetComplexityN(state.range(0));
    state.counters["united rectangles"] = unite(sets[0].first).count() + unite(sets[0].second).count();
}
BENCHMARK(RegionOperations)->RangeMultiplier(10)->Range(100, 10000)->Complexity()->Unit(benchmark::kMillisecond);

// The same with pixman's 32-bit regions.
void PixmanRegionOperations(benchmark::State& state)
{
    const std::vector<RegionSet> sets = regionSets(state.range(0));
    auto unite = [](pixman_region32_t& region, const std::vector<Rect>& rects) {
        pixman_region32_init(&region);
        for (const Rect& r : rects)
            pixman_region32_union_rect(&region, &region, r.left, r.top, uint32(width(r)), uint32(height(r)));
    };
    uint32 next = 0;
    for (auto _ : state) {
        const RegionSet& set = sets[next++ % kRegionSets];
        pixman_region32_t a, b, both, less;
        unite(a, set.first);
        unite(b, set.second);
        pixman_region32_init(&both);
        pixman_region32_init(&less);
        pixman_region32_intersect(&both, &a, &b);
        pixman_region32_subtract(&less, &a, &b);
        int count = 0;
        pixman_region32_rectangles(&both, &count);
        int lessCount = 0;
        pixman_region32_rectangles(&less, &lessCount);
        benchmark::DoNotOptimize(count + lessCount);
        for (pixman_region32_t* region : { &a, &b, &both, &less })
            pixman_region32_fini(region);
    }
    pixman_region32_t a, b;
    unite(a, sets[0].first);
    unite(b, sets[0].second);
    state.SetComplexityN(state.range(0));
    state.counters["united rectangles"] = pixman_region32_n_rects(&a) + pixman_region32_n_rects(&b);
    pixman_region32_fini(&a);
    pixman_region32_fini(&b);
}
BENCHMARK(PixmanRegionOperations)->RangeMultiplier(10)->Range(100, 10000)->Complexity()->Unit(benchmark::kMillisecond);

// The rectangles united one by one into a region that is read after every union, as the
// server's region of a client's changes is when the client's update requests come between the
// changes; then the same with pixman's 32-bit regions.
void readAfterEveryUnion(const std::vector<Rect>& rects)
{
    RFB::URegion region;
    for (const Rect& r : rects) {
        region.uniteWith(RFB::URegion(r));
        benchmark::DoNotOptimize(region.begin());
    }
}

void pixmanReadAfterEveryUnion(const std::vector<Rect>& rects)
{
    pixman_region32_t region;
    pixman_region32_init(&region);
    for (const Rect& r : rects) {
        pixman_region32_union_rect(&region, &region, r.left, r.top, uint32(width(r)), uint32(height(r)));
        int count = 0;
        benchmark::DoNotOptimize(pixman_region32_rectangles(&region, &count));
    }
    pixman_region32_fini(&region);
}

// range(0) random rectangles, ours and pixman's in turn on the same sets: the benchmark's time
// is ours (manual time), the counter "pixman" pixman's.
void RegionReadAfterEveryUnion(benchmark::State& state)
{
    const std::vector<RegionSet> sets = regionSets(state.range(0));
    uint32 ours = 0;
    uint32 theirs = 0;
    state.counters["pixman"] = referenceSecondsInTurn(
        state, [&] { readAfterEveryUnion(sets[ours++ % kRegionSets].first); },
        [&] { pixmanReadAfterEveryUnion(sets[theirs++ % kRegionSets].first); });
}
BENCHMARK(RegionReadAfterEveryUnion)->RangeMultiplier(10)->Range(100, 1000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

// libvncserver's flush of a client's update buffer, defined here in the place of the
// library's own, which writes the buffer to the client's socket: the buffer's bytes are
// counted into the client's (LibVncServerEncoder) and the buffer emptied, with no copy of
// them, or, for a client on a socket of the benchmark's, written as the library's own flush
// writes them (rfbWriteExact). Visible to the library (the program's link exports it).
__attribute__((visibility("default"))) rfbBool rfbSendUpdateBuf(rfbClientPtr client)
{
    auto* flush = static_cast<UpdateFlush*>(client->clientData);
    flush->bytes += client->ublen;
    if (flush->writes && rfbWriteExact(client, client->updateBuf, client->ublen) < 0)
        return FALSE;
    client->ublen = 0;
    return TRUE;
}
