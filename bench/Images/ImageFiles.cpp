// Writing a 2048 x 2048 bitmap as a PNG file through UBitmap::saveToFile (codec lookup,
// encoder, the framework's file stream), beside plain libpng encoding the same pixels into
// a file in the same run; each reports the median of one write.

#include "IterationSeconds.h"
#include "base/objects/files/FNPath.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/interfaces/IBitmapAccessor.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace Quillmark {
namespace {

constexpr int32 kSide = 2048;

// The pixels both writers store: opaque, every row different.
struct Picture {
    // Fills both buffers in one loop so that they hold the same picture: the bitmap's bytes in the
    // order blue, green, red, alpha, the vector's in the order red, green, blue, alpha that libpng
    // is given.
    Picture()
        : bitmap(adoptRef(new UBitmap(Point(kSide, kSide), 0)))
        , rgba(size_t(kSide) * kSide * 4)
    {
        OPtr<Graphics::IBitmapAccessor> access = adoptRef(bitmap->getImage()->lock(Graphics::kLockWrite));
        for (int32 y = 0; y < kSide; ++y) {
            uint8* row = access->getRow(y);
            for (int32 x = 0; x < kSide; ++x) {
                // The casts keep the low 8 bits, so the pattern repeats every 256 columns and
                // rows. At x = 3, y = 1 the colour is red 2, green 5, blue 1, stored at rgba[8204]
                // onwards.
                uint8 red = uint8(x ^ y);
                uint8 green = uint8(x + 2 * y);
                uint8 blue = uint8(y);
                uint8* out = &rgba[(size_t(y) * kSide + x) * 4];
                row[4 * x] = out[2] = blue;
                row[4 * x + 1] = out[1] = green;
                row[4 * x + 2] = out[0] = red;
                row[4 * x + 3] = out[3] = 255;
            }
        }
    }
    OPtr<UBitmap> bitmap;
    std::vector<uint8> rgba;
};

// The first call builds the picture, inside the first timed write of whichever benchmark runs
// first; the median keeps that one long sample from setting the result.
Picture& picture()
{
    static Picture shared;
    return shared;
}

std::string outputPath(const char* name)
{
    // The process id keeps concurrent runs from writing to the same file.
    return "/tmp/qm-bench-" + std::to_string(::getpid()) + "-" + name;
}

void report(benchmark::State& state, const std::vector<double>& seconds)
{
    // Expects ascending times: 10 writes give index 5, the upper of the two middle values. With no
    // samples the counter is left out.
    if (!seconds.empty())
        state.counters["median per write"] = seconds[seconds.size() / 2];
}

void BM_SaveToFilePng(benchmark::State& state)
{
    std::string file = outputPath("framework.png");
    FNPath path(FPath::kFile);
    path.setNativePath(file.c_str(), FPath::kFile);
    report(state, sortedIterationSeconds(state, [&] { benchmark::DoNotOptimize(picture().bitmap->saveToFile(path)); }));
    std::remove(file.c_str());
}

bool writeWithLibpng(const std::string& file, const std::vector<uint8>& rgba)
{
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A libpng error jumps back here with a nonzero value, which makes written false and leads
    // straight to the cleanup.
    bool written = png && info && !setjmp(png_jmpbuf(png));
    if (written) {
        png_init_io(png, out);
        // No compression level or filter choice is set, so libpng's defaults apply.
        png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
            PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int32 y = 0; y < kSide; ++y)
            png_write_row(png, &rgba[size_t(y) * kSide * 4]);
        png_write_end(png, nullptr);
    }
    // This accepts null pointers, so a failed creation takes the same way out.
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    return written;
}

void BM_PlainLibpng(benchmark::State& state)
{
    std::string file = outputPath("libpng.png");
    report(state, sortedIterationSeconds(state, [&] { benchmark::DoNotOptimize(writeWithLibpng(file, picture().rgba)); }));
    std::remove(file.c_str());
}

// The unit applies to the library's own time columns; the median counter stays in seconds.
BENCHMARK(BM_SaveToFilePng)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PlainLibpng)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace Quillmark
