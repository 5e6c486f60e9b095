// The Cairo back end's PNG decoding beside plain libpng on the same data, and a
// straight-alpha lock beside a premultiplied one.
#include "ui/graphics/interfaces/IBitmapAccessor.h"
#include "ui/graphics/cairo/bitmaps/CairoBitmap.h"
#include "ui/graphics/cairo/codecs/ImageFormat.h"
#include "base/core/object/OPtr.h"
#include "base/objects/streams/FMemoryStream.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <vector>

using namespace Quillmark;
using namespace Quillmark::Graphics;

namespace {

// A bitmap whose pixels have every kind of alpha.
OPtr<CairoBitmap> pattern(int32 size)
{
    OPtr<CairoBitmap> bitmap = adoptRef(new CairoBitmap(size, size));
    for (int32 y = 0; y < size; ++y) {
        uint8* row = bitmap->row(y);
        for (int32 x = 0; x < size; ++x) {
            // The low eight bits of x ^ y run through all 256 alphas in every aligned block of 256
            // pixels in a row.
            uint8 alpha = uint8(x ^ y);
            // The remainder by alpha + 1 keeps this channel at or below alpha, and the + 1 avoids
            // a division by zero where alpha is 0. At x = 200, y = 0, alpha is 200: 120000 / 255
            // gives 470, and 470 % 201 gives 68.
            row[4 * x] = uint8(x * 3 * alpha / 255 % (alpha + 1));
            row[4 * x + 1] = uint8(y * alpha / 255);
            row[4 * x + 2] = uint8(alpha / 2);
            row[4 * x + 3] = alpha;
        }
    }
    return bitmap;
}

const std::vector<uint8>& encodedPng()
{
    // Encoded on the first call only. Both decoders call this ahead of their loops, so the
    // encoding stays out of their times.
    static std::vector<uint8> bytes = [] {
        OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
        ImageFormat::get(ImageFormat::kPng).encode(*pattern(2048), stream);
        return std::vector<uint8>(stream->getData(), stream->getData() + stream->getStreamSize());
    }();
    return bytes;
}

void decodeThroughCodec(benchmark::State& state)
{
    std::vector<uint8> bytes = encodedPng();
    for (auto _ : state) {
        // A new stream for each pass makes every decode start at the first byte; making it is part
        // of the time.
        OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(bytes.data(), int64(bytes.size())));
        OPtr<CairoBitmap> bitmap = adoptRef(ImageFormat::decode(stream));
        benchmark::DoNotOptimize(bitmap.get());
    }
}
BENCHMARK(decodeThroughCodec)->Unit(benchmark::kMillisecond);

void decodeWithPlainLibpng(benchmark::State& state)
{
    const std::vector<uint8>& bytes = encodedPng();
    // Kept across passes, so only the first resize has to allocate.
    std::vector<uint8> pixels;
    for (auto _ : state) {
        png_image image {};
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, bytes.data(), bytes.size());
        // Set between the two calls, because the first fills in the format from the header and
        // PNG_IMAGE_SIZE depends on it: four bytes a pixel, 2048 * 2048 * 4 = 16777216.
        image.format = PNG_FORMAT_BGRA;
        pixels.resize(PNG_IMAGE_SIZE(image));
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(decodeWithPlainLibpng)->Unit(benchmark::kMillisecond);

void lockAndRelease(benchmark::State& state)
{
    OPtr<CairoBitmap> bitmap = pattern(1024);
    int32 mode = int32(state.range(0));
    for (auto _ : state) {
        // The accessor goes at the end of each pass, so its release is timed with the lock.
        OPtr<IBitmapAccessor> access = adoptRef(bitmap->lock(mode));
        benchmark::DoNotOptimize(access->getRow(0));
    }
}
BENCHMARK(lockAndRelease)->Arg(0)->Arg(kLockPremultiplied)->Unit(benchmark::kMicrosecond);

} // namespace
