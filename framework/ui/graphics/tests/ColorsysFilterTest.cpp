/*
 * Fills a small image with random opaque colours and shifts its hue twice, once with a Python
 * script and once with the AdjustHSL filter. The two results must agree within 2 per colour
 * channel. A folder named after the process id carries the script, the input and the script's
 * output between the two programs, so runs side by side do not share files.
 */
#include "ui/graphics/tests/FilterTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

// AdjustHSL's hue shift beside Python's colorsys conversions on opaque colours.

using namespace Quillmark;
using namespace Quillmark::Graphics;
using namespace Quillmark::Graphics::FilterTestSupport;

namespace {

// Only the first three line breaks split the data, so a pixel byte of value 10 stays in the body.
// The "% 1" wraps the hue for negative shifts: 0.1 - 75/360 is about -0.108 and becomes 0.892.
constexpr const char8* kShiftHue = R"(
import colorsys, sys
data = open(sys.argv[1], 'rb').read()
header, body = data.split(b'\n', 3)[:3], data.split(b'\n', 3)[3]
out = bytearray()
for i in range(0, len(body), 3):
    h, l, s = colorsys.rgb_to_hls(*(c / 255 for c in body[i:i + 3]))
    out += bytes(int(c * 255) for c in colorsys.hls_to_rgb((h + float(sys.argv[3]) / 360) % 1, l, s))
open(sys.argv[2], 'wb').write(b'\n'.join(header) + b'\n' + out)
)";

TEST(ColorsysFilterTest, HueShiftsMatchPythonsConversion)
{
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("qm-colorsys-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The unnamed stream closes at the end of this statement, so the script is on disk before
    // Python starts.
    std::ofstream(folder / "shift.py") << kShiftHue;
    // A fixed seed gives the same 1024 pixels on each run, so a reported pixel index can be
    // reproduced.
    std::mt19937 random(3);
    Rgb input { 64, 16, {} };
    for (int32 i = 0; i < input.width * input.height; ++i)
        input.pixels.push_back(0xFF000000 | (random() & 0xFFFFFF));
    writePpm(folder / "in.ppm", input);

    FilterFixture fixture;
    for (int32 degrees : { 120, -75 }) {
        std::string command = "/usr/bin/python3 " + (folder / "shift.py").string() + " " + (folder / "in.ppm").string() + " "
            + (folder / "out.ppm").string() + " " + std::to_string(degrees);
        if (std::system(command.c_str()) != 0)
            GTEST_SKIP() << "python3 is needed";
        Rgb expected = readPpm(folder / "out.ppm");
        ASSERT_EQ(expected.pixels.size(), input.pixels.size());

        OPtr<IBitmapFilter> hsl = fixture.filter("AdjustHSL");
        // An offset of 0.5 means no shift here: 120 degrees becomes about 0.833 and -75 about
        // 0.292.
        ASSERT_EQ(FilterFixture::set(hsl, "hueOffset", 0.5 + degrees / 360.0), kResultOk);
        OPtr<IBitmap> bitmap = fixture.make(input.width, input.height, input.pixels);
        std::vector<uint32> actual = FilterFixture::pixels(FilterFixture::run(hsl, bitmap));
        ASSERT_EQ(actual.size(), expected.pixels.size());
        // The filter looks its lightness up at whole steps of 1/255.
        for (size_t i = 0; i < actual.size(); ++i)
            for (int32 shift : { 0, 8, 16 })
                ASSERT_LE(std::abs(int32(actual[i] >> shift & 0xFF) - int32(expected.pixels[i] >> shift & 0xFF)), 2)
                    << degrees << " pixel " << i << " input " << std::hex << input.pixels[i];
    }
    std::filesystem::remove_all(folder);
}

} // namespace
