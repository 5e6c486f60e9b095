/*
 * Compares the PNMScale and Mirror filters with netpbm's pamscale and pamflip on generated opaque
 * images. The fixture writes an image as a PPM file in a folder of its own, runs the tool on it
 * through the shell and reads the tool's output back. The same pixels also go through the filter,
 * and the two results are compared channel by channel. An empty image stands for failure along
 * both paths, so a broken tool run shows up as missing pixels. The tests are skipped where the
 * tools are not installed.
 */
#include "ui/graphics/tests/FilterTestSupport.h"

#include "ui/graphics/filters/Vector.h"
#include "ui/graphics/interfaces/IVector.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

// The geometric filters beside netpbm's own tools on opaque images: PNMScale beside the
// scaler's pixel mixing on the samples as they stand (-linear: no gamma conversion), Mirror
// beside the flipper.

using namespace Quillmark;
using namespace Quillmark::Graphics;
using namespace Quillmark::Graphics::FilterTestSupport;

namespace {

// Pixels are 0xAARRGGBB, row by row from the top, width * height of them. A default-constructed
// value, with no pixels, means failure.
struct Rgb {
    int32 width = 0;
    int32 height = 0;
    std::vector<uint32> pixels;
};

void writePpm(const std::filesystem::path& path, const Rgb& image)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << image.width << " " << image.height << "\n255\n";
    for (uint32 argb : image.pixels) {
        // PPM has no alpha, so the top byte is dropped: 0xFF102030 is written as 10 20 30.
        const char bytes[3] = { char(argb >> 16), char(argb >> 8), char(argb) };
        out.write(bytes, 3);
    }
}

Rgb readPpm(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int32 maxval = 0;
    Rgb image;
    in >> magic >> image.width >> image.height >> maxval;
    // Exactly one whitespace byte separates the header from the samples. Skipping more could
    // swallow a first sample that happens to equal a blank or a line end.
    in.get();
    if (magic != "P6" || maxval != 255)
        return {};
    for (int32 i = 0; i < image.width * image.height; ++i) {
        // Zeroed for each pixel, so a file that ends early gives black pixels, not leftovers, and
        // the pixel count still matches the header.
        unsigned char bytes[3] {};
        in.read(reinterpret_cast<char*>(bytes), 3);
        image.pixels.push_back(0xFF000000 | uint32(bytes[0]) << 16 | uint32(bytes[1]) << 8 | bytes[2]);
    }
    return image;
}

bool haveTool(const char8* name)
{
    // The shell's exit status is the answer; both output streams are discarded to keep the test
    // log quiet.
    return std::system((std::string("command -v ") + name + " > /dev/null 2>&1").c_str()) == 0;
}

class NetpbmFilterTest : public testing::Test, public FilterFixture {
protected:
    void SetUp() override
    {
        if (!haveTool("pamscale") || !haveTool("pamflip"))
            GTEST_SKIP() << "netpbm is needed";
        // The process id keeps test processes running at the same time out of each other's files.
        folder = std::filesystem::temp_directory_path() / ("qm-netpbm-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    // Also runs after a skipped SetUp; folder is then still an empty path and nothing is removed.
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Gradients with noise, opaque.
    static Rgb sample(int32 width, int32 height, uint32 seed)
    {
        // A fixed seed makes a failing image reproducible from run to run.
        std::mt19937 random(seed);
        std::uniform_int_distribution<int32> noise(-40, 40);
        Rgb image { width, height, {} };
        for (int32 y = 0; y < height; ++y)
            for (int32 x = 0; x < width; ++x) {
                auto channel = [&](int32 base) { return uint32(std::clamp(base + noise(random), 0, 255)); };
                image.pixels.push_back(0xFF000000 | channel(x * 255 / width) << 16 | channel(y * 255 / height) << 8 | channel(128));
            }
        return image;
    }

    Rgb tool(const std::string& arguments, const Rgb& input)
    {
        // Each call overwrites the same two files, so the result is read into memory before the
        // next call.
        writePpm(folder / "in.ppm", input);
        std::string command = arguments + " " + (folder / "in.ppm").string() + " > " + (folder / "out.ppm").string() + " 2>/dev/null";
        if (std::system(command.c_str()) != 0)
            return {};
        return readPpm(folder / "out.ppm");
    }

    Rgb filtered(IBitmapFilter* filter, const Rgb& input)
    {
        OPtr<IBitmap> bitmap = make(input.width, input.height, input.pixels);
        IPtr<IBitmap> output = run(filter, bitmap);
        if (!output)
            return {};
        return { int32(output->getSize().x), int32(output->getSize().y), pixels(output) };
    }

    // Every sample within the tolerance; answers the mean difference.
    static double expectWithin(const Rgb& actual, const Rgb& expected, int32 tolerance, const std::string& name)
    {
        EXPECT_EQ(actual.width, expected.width) << name;
        EXPECT_EQ(actual.height, expected.height) << name;
        // Pixels cannot be paired when the sizes differ. The largest possible difference is
        // returned, so a caller's limit on the mean fails as well.
        if (actual.pixels.size() != expected.pixels.size())
            return 255;
        double total = 0;
        for (size_t i = 0; i < expected.pixels.size(); ++i)
            for (int32 shift : { 0, 8, 16, 24 }) {
                int32 a = int32(actual.pixels[i] >> shift & 0xFF);
                int32 e = int32(expected.pixels[i] >> shift & 0xFF);
                EXPECT_LE(std::abs(a - e), tolerance) << name << " pixel " << i << " shift " << shift;
                total += std::abs(a - e);
            }
        // Alpha counts as a fourth channel. With equal alpha, colours that are all off by one give
        // a mean of 3 / 4 = 0.75.
        return total / double(expected.pixels.size() * 4);
    }

    std::filesystem::path folder;
};

} // namespace

TEST_F(NetpbmFilterTest, PNMScaleMatchesTheAreaAveragingScaler)
{
    struct Case {
        int32 width, height, newWidth, newHeight;
    };
    // Covers shrinking, exact halving, enlarging, a change of one side only, and one side
    // shrinking while the other grows (257 to 5, 3 to 9).
    const Case cases[] = {
        { 100, 60, 37, 23 },
        { 64, 64, 32, 32 },
        { 40, 30, 97, 71 },
        { 50, 50, 50, 20 },
        { 33, 17, 80, 17 },
        { 257, 3, 5, 9 },
    };
    uint32 seed = 1;
    for (const Case& c : cases) {
        Rgb input = sample(c.width, c.height, seed++);
        std::ostringstream arguments;
        arguments << "pamscale -linear -xsize=" << c.newWidth << " -ysize=" << c.newHeight;
        Rgb expected = tool(arguments.str(), input);
        ASSERT_FALSE(expected.pixels.empty()) << arguments.str();

        OPtr<IBitmapFilter> scale = filter("PNMScale");
        OPtr<Vector> size = adoptRef(new Vector(c.newWidth, c.newHeight));
        ASSERT_EQ(setObject(scale, "destinationSize", static_cast<IVector*>(size.get())), kResultOk);
        // The filter truncates where the tool rounds: after the vertical and again after the
        // horizontal step when both sizes change, so a result can lie two below.
        bool bothChange = c.width != c.newWidth && c.height != c.newHeight;
        double mean = expectWithin(filtered(scale, input), expected, bothChange ? 2 : 1, arguments.str());
        // Bounds the overall drift: single samples may use up the tolerance, but not most of them.
        EXPECT_LT(mean, 0.5) << arguments.str();
    }
}

TEST_F(NetpbmFilterTest, MirrorEqualsTheFlipper)
{
    // Sides that are odd and unequal give a middle row and column that must stay in place, and
    // would expose swapped axes.
    Rgb input = sample(31, 17, 7);
    struct Case {
        const char8* arguments;
        double horizontal, vertical;
    };
    const Case cases[] = {
        { "pamflip -lr", 1, 0 },
        { "pamflip -tb", 0, 1 },
        { "pamflip -r180", 1, 1 },
    };
    for (const Case& c : cases) {
        OPtr<IBitmapFilter> mirror = filter("Mirror");
        set(mirror, "horizontal", c.horizontal);
        set(mirror, "vertical", c.vertical);
        // Mirroring only moves pixels, so the tolerance is zero and the returned mean is of no
        // interest.
        expectWithin(filtered(mirror, input), tool(c.arguments, input), 0, c.arguments);
    }
}
