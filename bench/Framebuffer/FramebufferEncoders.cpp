// The framebuffer server's encoders on 800 x 480 frames (a page of flat areas, a gradient,
// noise), raw, hextile and ZRLE at 32 and 16 bits, on the whole frame, 400 x 240 and a 64 x
// 64 button, beside libvncserver's encoders on the same rectangles, in turn, each writing
// every byte once into a buffer that a sink empties as a socket would (libvncserver's update
// buffer; the product's message stream, which a large raw rectangle hands on in parts, as
// the server's connection queues them): time per rectangle, and the data bytes of the first
// one from a fresh encoder (a fresh zlib stream for ZRLE on both sides); ZRLE's bytes also
// off the origin. Then raw 32 bpp updates as the server sends them, through its connection's
// send queue, and the raw encoder alone with the portable copy of equal formats, beside
// libvncserver's; the pixel translation per pixel beside memcpy, and rectangle regions beside
// pixman's.
#include "IterationSeconds.h"

#include "extension/rfb/encoders/EncoderRegistry.h"
#include "extension/rfb/encoders/EncoderBase.h"
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/rfb/encoders/IUpdateSink.h"
#include "extension/rfb/encoders/PixelTranslator.h"
#include "extension/rfb/SendQueue.h"
#include "extension/rfb/ServerConnection.h"
#include "extension/rfb/ServerProtocol.h"
#include "extension/rfb/URegion.h"

#include "base/core/object/OPtr.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/UBitmap.h"

#include <benchmark/benchmark.h>
#include <pixman.h>
#include <rfb/rfb.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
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
// server's connection sends it, each part and the rest, with the stream's memory, into the
// connection's send queue (SendQueue), from which each is taken at once as the connection's
// send thread takes it for a client that reads as fast as it is sent (as the flush below
// has the socket take libvncserver's buffer), and written nowhere. The first encode, from a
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
                RFB::ServerConnection::kDrainTimeoutMs);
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
        if (!m_queue->take(part))
            return false;
        // Taken and sent at once; the send thread's next call of next drops it.
        RFB::SendQueue::Message message;
        m_queue->next(message, kWatchPeriodMs, [] { return false; });
        benchmark::DoNotOptimize(message.bytes.get());
        return true;
    }

private:
    // A message is taken from the queue as soon as it is queued: no wait.
    static constexpr int64 kWatchPeriodMs = 100;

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
    LibVncServerEncoder(const Cell& cell, UBitmap* frame)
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
        // A new client is sent the version on its socket; nothing else goes there.
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
            return;
        m_client = rfbNewClient(m_screen, ends[0]);
        ::close(ends[1]);
        if (!m_client)
            return;
        m_client->clientData = &m_bytes;
        setFormat(cell.sixteen);
        encode();
        m_firstBytes = m_bytes - kHeaderBytes;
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
        m_bytes = 0;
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
        benchmark::DoNotOptimize(m_bytes);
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
    // The bytes the client was sent since the last encode began.
    int64_t m_bytes = 0;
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
// "bytes" and "libvncserver bytes" the first rectangle's data from fresh encoders.
void encodeInTurn(benchmark::State& state, ServerEncoder& ours, LibVncServerEncoder& theirs)
{
    if (!theirs.ready()) {
        state.SkipWithError("no libvncserver client");
        return;
    }
    const double once = std::max(timeBlock(ours, 1), timeBlock(theirs, 1));
    const auto passes = int32(std::clamp(kBlockSeconds / std::max(once, 1e-9), 1.0, double(kMostPassesPerBlock)));
    double ourSeconds = 0;
    double theirSeconds = 0;
    for (auto _ : state) {
        const double block = timeBlock(ours, passes);
        state.SetIterationTime(block);
        ourSeconds += block;
        theirSeconds += timeBlock(theirs, passes);
    }
    const double rectangles = double(state.iterations()) * passes;
    state.counters["per rectangle"] = ourSeconds / rectangles;
    state.counters["libvncserver"] = theirSeconds / rectangles;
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
// them. Visible to the library (the program's link exports it).
__attribute__((visibility("default"))) rfbBool rfbSendUpdateBuf(rfbClientPtr client)
{
    *static_cast<int64_t*>(client->clientData) += client->ublen;
    client->ublen = 0;
    return TRUE;
}
