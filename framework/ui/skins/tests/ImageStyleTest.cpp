#include "ui/controls/images/UImage.h"
#include "ui/controls/images/URepeatedHorizontalMarginImage.h"
#include "ui/controls/images/UScaledImage.h"
#include "ui/controls/images/UScaledMarginImage.h"
#include "ui/controls/images/USnapScaledImage.h"
#include "ui/controls/images/UTiledBorderImage.h"
#include "ui/controls/images/UTiledMarginImage.h"
#include "ui/graphics/UBitmap.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/skins/syntax/SkinWordTables.h"

#include <gtest/gtest.h>

#include <string>

namespace Quillmark::ImageStyleTests {
namespace {

// The margins a margin kind keeps; none for the other kinds.
URect keptMargins(UImage& image)
{
    if (image.isA("UScaledMarginImage"))
        return static_cast<UScaledMarginImage&>(image).getMargins();
    if (image.isA("UTiledMarginImage"))
        return static_cast<UTiledMarginImage&>(image).getMargins();
    if (image.isA("UTiledBorderImage"))
        return static_cast<UTiledBorderImage&>(image).getMargins();
    if (image.isA("URepeatedHorizontalMarginImage"))
        return static_cast<URepeatedHorizontalMarginImage&>(image).getMargins();
    return URect(-1, -1, -1, -1);
}

TEST(ImageStyle, TheStyleWordsOfAnImageElementChooseItsKind)
{
    struct Case {
        const char8* words;
        uint32 type;
        const char8* kind;
        URect margins;
    };
    const URect none(-1, -1, -1, -1);
    const Case cases[] = {
        { "scale tiledmargin", 129, "UScaledMarginImage", URect(18, 18, 18, 18) },
        { "tiledmargin", 128, "UTiledMarginImage", URect(18, 18, 18, 18) },
        { "tiledborder", 256, "UTiledBorderImage", URect(18, 18, 18, 18) },
        { "hrepeatmargin", 8, "URepeatedHorizontalMarginImage", URect(0, 0, 0, 0) },
        { "hrepeat scale", 3, "UImage", none },
        { "hrepeatmargin hrepeat", 8, "URepeatedHorizontalMarginImage", URect(0, 0, 0, 0) },
        { "hrepeat|vrepeat", 6, "URepeatedImage", none },
        { "vrepeat", 4, "URepeatedImage", none },
        { "vrepeatmargin", 16, "URepeatedVerticalMarginImage", none },
        { "animate scale", 41, "UAnimatedImage", none },
        { "animate", 40, "UAnimatedImage", none },
        { "scale keepaspect", 0x10001, "UScaledImage", none },
        { "hcachescale", 0x200, "USnapScaledImage", none },
        { "vcachescale", 0x400, "USnapScaledImage", none },
        { "", 0, "UImage", none },
        { "x-scale", 0, "UImage", none },
    };
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(60, 60), 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        uint32 type = SkinSyntax::parseStyle(c.words, SkinWordTables::kImageStyle);
        EXPECT_EQ(type, c.type);
        OPtr<UImage> image = UImage::create(URect(0, 0, 100, 50), bitmap.get(), int32(type), URect());
        ASSERT_TRUE(image);
        EXPECT_EQ(std::string(image->getClassName()), c.kind);
        EXPECT_TRUE(image->isTypeOf("UImage", true) && image->isTypeOf("UView", true));
        if (c.margins != none) {
            EXPECT_EQ(keptMargins(*image), c.margins);
        }
    }
    OPtr<UImage> fitted = UImage::create(URect(0, 0, 10, 10), bitmap.get(), 0x10001, URect());
    EXPECT_EQ(static_cast<UScaledImage&>(*fitted).getFlags(), UImage::kKeepAspect);
    OPtr<UImage> snapped = UImage::create(URect(0, 0, 10, 10), bitmap.get(), 0x400, URect());
    EXPECT_EQ(static_cast<USnapScaledImage&>(*snapped).getSnapKind(), USnapScaledImage::kSnapHeight);
    OPtr<UImage> given = UImage::create(URect(0, 0, 10, 10), bitmap.get(), 129, URect(1, 2, 3, 4));
    EXPECT_EQ(keptMargins(*given), URect(1, 2, 3, 4)) << "margins that are given are kept";
}

} // namespace
} // namespace Quillmark::ImageStyleTests
