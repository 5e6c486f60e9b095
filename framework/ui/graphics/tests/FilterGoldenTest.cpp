/*
 * Runs filters by name over one generated picture and compares the results with PPM files in the
 * golden folder. The test parameter selects the branch in runNamed and also forms the file name,
 * so a new case needs a branch, an entry in the instantiation at the end and an image.
 */
#include "ui/graphics/tests/FilterTestSupport.h"

#include "ui/graphics/filters/Vector.h"
#include "ui/graphics/interfaces/IVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

// The filters on one opaque picture, compared with golden images within one step per
// channel. QM_UPDATE_GOLDEN=1 writes them anew.

using namespace Quillmark;
using namespace Quillmark::Graphics;
using namespace Quillmark::Graphics::FilterTestSupport;

namespace {

// Even, so that kSize / 2 is the exact centre. The picture depends on it, so a new size needs new
// golden images.
constexpr int32 kSize = 48;

// Colour wheel rings over a grey ramp: hues, saturations and lightnesses in one picture.
Rgb picture()
{
    Rgb image { kSize, kSize, {} };
    for (int32 y = 0; y < kSize; ++y)
        for (int32 x = 0; x < kSize; ++x) {
            // Distances are taken from pixel centres: columns 23 and 24 lie at -0.5 and 0.5, which
            // keeps the wheel symmetric.
            double dx = x - kSize / 2 + 0.5, dy = y - kSize / 2 + 0.5;
            double radius = std::sqrt(dx * dx + dy * dy) / (kSize / 2);
            uint32 grey = uint32(x * 255 / (kSize - 1));
            uint32 argb = 0xFF000000 | grey << 16 | grey << 8 | grey;
            if (radius < 1) {
                double angle = std::atan2(dy, dx) + M_PI;
                // With a radius below 1 the value stays between 0 and 255, so the channels cannot
                // overlap when shifted together. The phases are thirds of a turn, and near the
                // centre all three approach 127.
                auto channel = [&](double phase) { return uint32(127.5 + 127.5 * radius * std::cos(angle + phase)); };
                argb = 0xFF000000 | channel(0) << 16 | channel(2.0944) << 8 | channel(4.18879);
            }
            image.pixels.push_back(argb);
        }
    return image;
}

class FilterGoldenTest : public testing::TestWithParam<const char8*>, public FilterFixture {
protected:
    // The name must match a branch, as run calls methods on the filter made there. An empty result
    // stands for a filter without output.
    Rgb runNamed(const std::string& name)
    {
        Rgb input = picture();
        OPtr<IBitmap> bitmap = make(input.width, input.height, input.pixels);
        OPtr<IBitmapFilter> made;
        if (name == "adjust-hsl") {
            made = filter("AdjustHSL");
            set(made, "hueOffset", 0.5 + 120.0 / 360);
            set(made, "saturationShift", 0.6);
            set(made, "luminanceShift", 0.4);
        } else if (name == "tint") {
            made = filter("Tint");
            setInteger(made, "color", 0xFF2060E0);
            set(made, "factor", 0.8);
        } else if (name == "desaturate") {
            made = filter("Desaturate");
        } else if (name == "rotate") {
            made = filter("Rotate");
            set(made, "angle", 30.0 / 360);
            set(made, "interpolation", 1.0);
            set(made, "extend", 1.0);
        } else if (name == "pnm-scale") {
            made = filter("PNMScale");
            OPtr<Vector> size = adoptRef(new Vector(31, 20));
            setObject(made, "destinationSize", static_cast<IVector*>(size.get()));
        }
        IPtr<IBitmap> output = run(made, bitmap);
        if (!output)
            return {};
        // Opaque over black, as a PPM shows it.
        Rgb result { int32(output->getSize().x), int32(output->getSize().y), pixels(output, kLockPremultiplied) };
        // Premultiplied colours are already those seen over black: half-transparent white is
        // stored as 0x80808080 and becomes 0xFF808080.
        for (uint32& pixel : result.pixels)
            pixel |= 0xFF000000;
        return result;
    }
};

} // namespace

TEST_P(FilterGoldenTest, MatchesTheGoldenImage)
{
    std::string name = GetParam();
    Rgb actual = runNamed(name);
    ASSERT_FALSE(actual.pixels.empty()) << name;
    std::filesystem::path path = std::filesystem::path(QM_GRAPHICS_TEST_DIR) / "golden" / ("filter-" + name + ".ppm");
    // Any value counts, even an empty one. The file is read back straight after, so such a run
    // compares the result with itself.
    if (std::getenv("QM_UPDATE_GOLDEN"))
        writePpm(path, actual);
    Rgb golden = readPpm(path);
    // A missing or unreadable image comes back as 0 x 0 and stops here. Equal sizes are also what
    // allows one index for both pixel lists below.
    ASSERT_EQ(actual.width, golden.width) << name;
    ASSERT_EQ(actual.height, golden.height) << name;
    for (size_t i = 0; i < golden.pixels.size(); ++i)
        for (int32 shift : { 0, 8, 16 })
            ASSERT_LE(std::abs(int32(actual.pixels[i] >> shift & 0xFF) - int32(golden.pixels[i] >> shift & 0xFF)), 1)
                << name << " pixel " << i;
}

INSTANTIATE_TEST_SUITE_P(Filters, FilterGoldenTest, testing::Values("adjust-hsl", "tint", "desaturate", "rotate", "pnm-scale"));
