// The framebuffer server's encoders on 800 x 480 frames (a page of flat areas, a gradient,
// noise), raw, hextile and ZRLE at 32 and 16 bits, beside libvncserver's encoders on the
// same frames in the same run: time per frame, and the bytes of one frame as the counter
// "bytes". Then the pixel translation per pixel beside memcpy, and rectangle regions of
// 10^4 random rectangles.
#include "extension/rfb/EncoderRegistry.h"
#include "extension/rfb/EncoderBase.h"
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/rfb/PixelTranslator.h"
#include "extension/rfb/URegion.h"

#include "base/core/object/OPtr.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/UBitmap.h"

#include <benchmark/benchmark.h>
#include <rfb/rfb.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <random>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Quillmark;

namespace {

constexpr int32 kWidth = 800;
constexpr int32 kHeight = 480;
const int32 kEncodings[] = { 0, 5, 16 };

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

// Arguments: frame, encoding index, 16 bits (1) or 32 (0).
void ServerEncoders(benchmark::State& state)
{
    const std::vector<uint32> pixels = framePixels(int32(state.range(0)));
    OPtr<UBitmap> bitmap = frameBitmap(pixels);
    RFB::FramebufferBitmap framebuffer(bitmap);
    RFB::PixelTranslator translator;
    translator.setFormats(&framebuffer, clientFormat(state.range(2) != 0, framebuffer.getPixelFormat()), nullptr);
    OPtr<RFB::Encoder::Base> encoder = RFB::EncoderRegistry::createEncoder(kEncodings[state.range(1)]);
    OPtr<FMemoryStream> out = adoptRef(new FMemoryStream);
    out->setByteOrder(FStreamer::kBigEndian);
    for (auto _ : state) {
        out->clear();
        encoder->encode(Rect(0, 0, kWidth, kHeight), translator, *out);
        benchmark::DoNotOptimize(out->getData());
    }
    state.counters["bytes"] = double(out->getSize());
}

// libvncserver's encoders for one client over a socket pair, whose other end is drained.
void LibVncServerEncoders(benchmark::State& state)
{
    std::vector<uint32> pixels = framePixels(int32(state.range(0)));
    rfbLogEnable(0);
    rfbScreenInfoPtr screen = rfbGetScreen(nullptr, nullptr, kWidth, kHeight, 8, 3, 4);
    screen->frameBuffer = reinterpret_cast<char*>(pixels.data());
    screen->serverFormat.redShift = 16;
    screen->serverFormat.greenShift = 8;
    screen->serverFormat.blueShift = 0;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) {
        state.SkipWithError("no socket pair");
        return;
    }
    std::atomic<int64_t> drained { 0 };
    std::thread drain([fd = ends[1], &drained] {
        static char sink[1 << 16];
        for (ssize_t n; (n = ::recv(fd, sink, sizeof(sink), 0)) > 0;)
            drained += n;
    });
    // The bytes that reached the other end, once they stop coming.
    auto settledBytes = [&drained] {
        for (int64_t last = -1; last != drained.load();) {
            last = drained.load();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return drained.load();
    };
    rfbClientPtr client = rfbNewClient(screen, ends[0]);
    if (state.range(2) != 0) {
        client->format.bitsPerPixel = 16;
        client->format.depth = 16;
        client->format.redMax = 31;
        client->format.greenMax = 63;
        client->format.blueMax = 31;
        client->format.redShift = 11;
        client->format.greenShift = 5;
        client->format.blueShift = 0;
    } else {
        client->format = screen->serverFormat;
    }
    rfbSetTranslateFunction(client);
    auto encode = [&] {
        switch (kEncodings[state.range(1)]) {
        case 0: rfbSendRectEncodingRaw(client, 0, 0, kWidth, kHeight); break;
        case 5: rfbSendRectEncodingHextile(client, 0, 0, kWidth, kHeight); break;
        default: rfbSendRectEncodingZRLE(client, 0, 0, kWidth, kHeight); break;
        }
        rfbSendUpdateBuf(client);
    };
    const int64_t before = settledBytes();
    encode();
    state.counters["bytes"] = double(settledBytes() - before);
    for (auto _ : state)
        encode();
    ::shutdown(ends[1], SHUT_RDWR);
    drain.join();
    ::close(ends[1]);
    rfbClientConnectionGone(client);
    screen->frameBuffer = nullptr;
    rfbScreenCleanup(screen);
}

void encoderArguments(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({ "frame", "encoding", "sixteen" });
    for (int64_t frame = 0; frame < 3; ++frame)
        for (int64_t encoding = 0; encoding < 3; ++encoding)
            for (int64_t sixteen = 0; sixteen < 2; ++sixteen)
                benchmark->Args({ frame, encoding, sixteen });
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(ServerEncoders)->Apply(encoderArguments);
BENCHMARK(LibVncServerEncoders)->Apply(encoderArguments);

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

// Regions of range(0) random rectangles on the panel: united one by one, then the union
// intersected with and subtracted from a second such region.
void RegionOperations(benchmark::State& state)
{
    std::mt19937 random(10);
    auto randomRegion = [&] {
        RFB::URegion region;
        for (int64_t i = 0; i < state.range(0); ++i) {
            const int32 x = int32(random() % kWidth), y = int32(random() % kHeight);
            region.uniteWith(RFB::URegion(Rect(x, y, x + 1 + int32(random() % 40), y + 1 + int32(random() % 40))));
        }
        return region;
    };
    for (auto _ : state) {
        const RFB::URegion a = randomRegion();
        const RFB::URegion b = randomRegion();
        benchmark::DoNotOptimize(a.intersect(b).count() + a.subtract(b).count());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(RegionOperations)->RangeMultiplier(10)->Range(100, 10000)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace
