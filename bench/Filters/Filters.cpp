// The bitmap filters on a 1024 x 1024 bitmap: AdjustHSL and PNMScale, beside netpbm's
// pamscale on the same image (a whole program run: reading, scaling and writing the file).
#include "ui/graphics/filters/Vector.h"
#include "ui/graphics/interfaces/IBitmap.h"
#include "ui/graphics/interfaces/IBitmapAccessor.h"
#include "ui/graphics/interfaces/IBitmapFactory.h"
#include "ui/graphics/interfaces/IBitmapFilter.h"
#include "ui/graphics/interfaces/IBitmapFilterFactory.h"
#include "ui/graphics/interfaces/IGraphicsFactory.h"
#include "ui/graphics/interfaces/IVector.h"
#include "ui/graphics/selection/GraphicsFactorySelection.h"
#include "base/core/object/OPtr.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace Quillmark;
using namespace Quillmark::Graphics;

namespace {

constexpr int32 kSize = 1024;
// 1024 / 317 is about 3.23, so the scaler works at a ratio that is not a whole number.
constexpr int32 kScaledSize = 317;

// Opaque ARGB: red rises with x, green with y, and blue is the low byte of x ^ y. At (512, 256)
// this gives 127, 63 and 0, so 0xFF7F3F00. Full alpha makes the premultiplied and the plain value
// the same, so the bitmap and the PPM file can share it.
uint32 patternPixel(int32 x, int32 y)
{
    return 0xFF000000 | uint32(x * 255 / kSize) << 16 | uint32(y * 255 / kSize) << 8 | uint32((x ^ y) & 0xFF);
}

// The factory is declared before the bitmap because members initialise in that order and the
// bitmap is created from it.
struct Setup {
    OPtr<IGraphicsFactory> factory = adoptRef(createGraphicsFactory("default"));
    OPtr<IBitmap> bitmap = adoptRef(factory->getBitmapFactory()->createBitmap({ kSize, kSize }));

    Setup()
    {
        OPtr<IBitmapAccessor> access = adoptRef(bitmap->lock(kLockWrite | kLockPremultiplied));
        for (int32 y = 0; y < kSize; ++y) {
            // Each row's address is asked for anew, so no assumption is made about padding between
            // rows.
            auto* row = reinterpret_cast<uint32*>(access->getRow(y));
            for (int32 x = 0; x < kSize; ++x)
                row[x] = patternPixel(x, y);
        }
    }

    OPtr<IBitmapFilter> filter(const char8* name) { return adoptRef(factory->getBitmapFilterFactory()->createFilter(name)); }
};

void setDouble(IBitmapFilter* filter, const char8* name, double number)
{
    VariantValue value;
    value.type = VariantValue::kFloat;
    value.floatValue = number;
    filter->setParameter(name, value);
}

// The variant carries a bare pointer; the callers hold their own reference to the object until the
// run is over.
void setObject(IBitmapFilter* filter, const char8* name, FUnknown* object)
{
    VariantValue value;
    value.type = VariantValue::kObject;
    value.object = object;
    filter->setParameter(name, value);
}

// Each iteration sets the input again, which drops the kept output, and reads the result.
void runFilter(benchmark::State& state, IBitmapFilter* filter, IBitmap* input)
{
    for (auto _ : state) {
        setObject(filter, "Bitmap", input);
        VariantValue output;
        filter->getParameter("Bitmap", output, 1);
        benchmark::DoNotOptimize(output.object);
    }
    // Counts input pixels, 1,048,576 per iteration, whatever the output size. The pamscale run
    // counts the same way, so the rates compare.
    state.SetItemsProcessed(state.iterations() * kSize * kSize);
}

void adjustHSL(benchmark::State& state)
{
    Setup setup;
    OPtr<IBitmapFilter> filter = setup.filter("AdjustHSL");
    // Set once before the loop: runFilter replaces only the bitmap between iterations.
    setDouble(filter, "hueOffset", 0.75);
    setDouble(filter, "saturationShift", 0.6);
    setDouble(filter, "luminanceShift", 0.55);
    runFilter(state, filter, setup.bitmap);
}
BENCHMARK(adjustHSL)->Unit(benchmark::kMillisecond);

void pnmScale(benchmark::State& state)
{
    Setup setup;
    OPtr<IBitmapFilter> filter = setup.filter("PNMScale");
    OPtr<Vector> size = adoptRef(new Vector(kScaledSize, kScaledSize));
    // The cast selects the IVector base first, so the FUnknown handed over is the one belonging to
    // that interface.
    setObject(filter, "destinationSize", static_cast<IVector*>(size.get()));
    runFilter(state, filter, setup.bitmap);
}
BENCHMARK(pnmScale)->Unit(benchmark::kMillisecond);

// netpbm's scaler as a program on the same image; skipped without it.
void pamscaleProgram(benchmark::State& state)
{
    // The shell's lookup fails when the program is absent. SkipWithError does not leave the
    // function, hence the return, which comes before any folder exists.
    if (std::system("command -v pamscale > /dev/null 2>&1") != 0) {
        state.SkipWithError("pamscale is not installed");
        return;
    }
    // The process id keeps runs at the same time out of each other's files.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("qm-filter-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        // The inner block closes the stream, so the whole image is flushed before the program
        // reads it.
        std::ofstream out(folder / "in.ppm", std::ios::binary);
        out << "P6\n"
            << kSize << " " << kSize << "\n255\n";
        for (int32 y = 0; y < kSize; ++y)
            for (int32 x = 0; x < kSize; ++x) {
                uint32 argb = patternPixel(x, y);
                // PPM has no alpha, so only red, green and blue are written, in that order:
                // 0xFF7F3F00 becomes 7F 3F 00.
                const char bytes[3] = { char(argb >> 16), char(argb >> 8), char(argb) };
                out.write(bytes, 3);
            }
    }
    std::string command = "pamscale -linear -xsize=" + std::to_string(kScaledSize) + " -ysize=" + std::to_string(kScaledSize) + " "
        + (folder / "in.ppm").string() + " > " + (folder / "out.ppm").string();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            // Leaves the loop instead of returning, so the folder is still removed below.
            state.SkipWithError("pamscale failed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations() * kSize * kSize);
    std::filesystem::remove_all(folder);
}
// Manual time is needed because the work happens in a child process, whose CPU time this process's
// own does not include; the wall time set in each iteration also covers starting the shell.
BENCHMARK(pamscaleProgram)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
