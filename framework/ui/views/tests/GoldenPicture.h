#pragma once

#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace Quillmark::ViewTests {

// The picture as compare_golden.py reads it: width and height as little-endian 32-bit
// numbers, then R, G, B of each pixel over white, row by row.
inline std::string rgbOverWhite(UBitmap& bitmap)
{
    std::string data;
    for (uint32 value : { uint32(bitmap.getWidth()), uint32(bitmap.getHeight()) })
        for (int32 shift = 0; shift < 32; shift += 8)
            data += char(value >> shift);
    BitmapPixelAccess access(bitmap.getImage(), Graphics::kLockPremultiplied);
    for (int32 y = 0; y < bitmap.getHeight(); ++y) {
        const uint8* row = access.row(y);
        for (int32 x = 0; x < bitmap.getWidth(); ++x) {
            uint32 argb = row ? access.argb(row + x * 4) : 0;
            for (int32 shift : { 16, 8, 0 })
                data += char((argb >> shift & 0xFF) + (255 - (argb >> 24)));
        }
    }
    return data;
}

// Whether the bitmap matches goldenDir/NAME.png by views/tests/compare_golden.py: a pixel
// differs when a channel differs by more than tolerance; at most allowed pixels may
// differ. With update the golden picture is written anew instead. QM_KEEP_ACTUAL=DIR keeps
// the rendered picture.
inline bool matchesGoldenPicture(UBitmap& bitmap, const std::string& goldenDir, const std::string& name,
    int32 tolerance, int32 allowed, bool update)
{
    TestSupport::TemporaryFolder folder("qm-golden");
    std::string actual = folder.at(name + ".rgb");
    TestSupport::writeFile(actual, rgbOverWhite(bitmap));
    std::string command = "/usr/bin/python3 " + std::string(QM_VIEWS_TEST_DIR) + "/compare_golden.py " + actual + " "
        + goldenDir + "/" + name + ".png " + std::to_string(tolerance) + " " + std::to_string(allowed);
    if (update)
        command += " --update";
    if (const char* keep = std::getenv("QM_KEEP_ACTUAL"))
        TestSupport::writeFile(std::string(keep) + "/" + name + ".rgb", rgbOverWhite(bitmap));
    return std::system(command.c_str()) == 0;
}

// True when python3 with PIL is there to compare pictures; asked once per program.
inline bool canCompareGoldenPictures()
{
    static const bool available = std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") == 0;
    return available;
}

// Expects the bitmap to match goldenDir/NAME.png (matchesGoldenPicture); QM_UPDATE_GOLDEN=1
// writes the golden picture anew.
inline void expectGoldenPicture(UBitmap& bitmap, const std::string& goldenDir, const std::string& name,
    int32 tolerance, int32 allowed)
{
    if (!canCompareGoldenPictures())
        GTEST_SKIP() << "python3 with PIL is needed";
    EXPECT_TRUE(matchesGoldenPicture(bitmap, goldenDir, name, tolerance, allowed, std::getenv("QM_UPDATE_GOLDEN") != nullptr))
        << name << " differs from its golden picture";
}

} // namespace Quillmark::ViewTests
