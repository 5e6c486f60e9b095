/*
 * Paints texture views, scales and displays into small in-memory pictures, then reads single
 * pixels back or compares the whole picture with a stored golden one. markedTile and TexturedRow
 * serve the texture cases: a row gathers views under one parent, and its first read hangs that
 * parent into the picture's root before painting. The parent starts at 0, so view coordinates and
 * picture coordinates agree. The parser test draws just at its end, where a parsed alpha goes into
 * an image view.
 */
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/controls/scales/UBitmapDisplay.h"
#include "ui/controls/scales/UBitmapScale.h"
#include "ui/controls/scales/UDrawnScale.h"
#include "ui/controls/tests/ImageTestSupport.h"
#include "ui/controls/textures/UTexture.h"
#include "ui/controls/textures/UTextureImageView.h"
#include "ui/controls/textures/UTextureView.h"
#include "ui/views/tests/DrawingTestSupport.h"
#include "ui/views/tests/GoldenPicture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace Quillmark::ControlTests {
namespace {

// A 64-px red tile whose first column is green, so that tile starts show.
OPtr<UBitmap> markedTile()
{
    OPtr<UBitmap> tile = ImageTests::paintedBitmap(64, 8, ViewTests::kRed);
    ImageTests::paintRect(*tile, Rect(0, 0, 1, 8), ViewTests::kGreen);
    return tile;
}

// A parent of the width holding one texture view at x over the tile; the picture.
struct TexturedRow {
    TexturedRow(int32 width)
        : picture(width, 8)
        , parent(adoptRef(new UView(URect(0, 0, width, 8), nullptr)))
    {
    }
    void add(int32 left, int32 right, UTexture* texture)
    {
        parent->addSubview(new UTextureView(URect(left, 0, right, 8), texture));
    }
    uint32 paintAndRead(int32 x)
    {
        // Attached once, since later reads of the same row come through here again. The root takes
        // over one reference and the OPtr keeps its own, so the addRef pays for the second owner;
        // without it the parent would be released once too often.
        if (!parent->getParent()) {
            picture.root->addSubview(parent.get());
            parent->addRef();
        }
        picture.root->paint(URect(0, 0, picture.root->getWidth(), 8));
        return ViewTests::pixelAt(*picture.bitmap, x, 4);
    }
    ImageTests::PictureRoot picture;
    OPtr<UView> parent;
};

TEST(TextureViews, TilesFollowTheirReferenceFrameAlsoFromNegativeOrigins)
{
    OPtr<UBitmap> tile = markedTile();
    // Tiles start at multiples of 64 from the left edge of the reference frame. For the view at
    // 100..200 the parent's starts are 0, 64 and 128, so 128 is the first inside it, while the
    // view's own frame puts a start at 100. The view at -10 shows the parent's start at 0.
    struct Case {
        int32 left;
        int32 alignment;
        int32 firstStart;
    } cases[] = {
        { 100, UTexture::kParent, 128 },
        { 100, UTexture::kClient, 100 },
        { -10, UTexture::kParent, 0 },
    };
    for (const Case& c : cases) {
        TexturedRow row(200);
        row.add(c.left, c.left + 100, UTexture::create(tile, UTexture::kTiled, c.alignment, UTexture::kOpaque));
        EXPECT_EQ(row.paintAndRead(c.firstStart), ViewTests::kGreen) << c.left << " " << c.alignment;
        EXPECT_EQ(row.paintAndRead(c.firstStart + 1), ViewTests::kRed);
        // With the parent as reference, x = 100 shows column 100 - 64 = 36 of a tile, which is
        // red. A gap left unpainted before the first tile start would read as neither colour.
        EXPECT_EQ(row.paintAndRead(std::max(c.left, 0)), c.firstStart == std::max(c.left, 0) ? ViewTests::kGreen : ViewTests::kRed)
            << "covered from the view's left edge";
    }
}

TEST(TextureViews, AScaledTextureSpreadsOverTwoViewsAndAZeroFrameDrawsNothing)
{
    OPtr<UBitmap> halves = ImageTests::paintedBitmap(20, 2, ViewTests::kRed);
    ImageTests::paintRect(*halves, Rect(10, 0, 20, 2), ViewTests::kGreen);
    TexturedRow row(200);
    row.add(0, 100, UTexture::create(halves, UTexture::kScaled, UTexture::kParent, UTexture::kOpaque));
    row.add(100, 200, UTexture::create(halves, UTexture::kScaled, UTexture::kParent, UTexture::kOpaque));
    // The 20-px image spans the parent's 200 px, ten to one, so green begins at x = 100. Scaled to
    // its own 100-px view instead, the image would already be green at x = 50.
    EXPECT_EQ(row.paintAndRead(50), ViewTests::kRed);
    EXPECT_EQ(row.paintAndRead(150), ViewTests::kGreen);

    TexturedRow empty(0);
    empty.add(0, 20, UTexture::create(halves, UTexture::kScaled, UTexture::kParent, UTexture::kOpaque));
    empty.paintAndRead(0);
    EXPECT_EQ(ViewTests::pixelAt(*empty.picture.bitmap, 0, 0), 0u) << "a frame of width 0 draws nothing";
}

TEST(TextureViews, AlphaAndWordsReadFromTheSkinsTexts)
{
    struct Case {
        // A leading # marks hexadecimal, so #80 is 128 while 64 is decimal; text without digits
        // answers 255, fully opaque.
        const char8* text;
        int32 alpha;
    } alphas[] = { { "#80", 128 }, { "", 255 }, { "#", 255 }, { "64", 64 } };
    for (const Case& c : alphas)
        EXPECT_EQ(UTexture::parseAlpha(c.text), c.alpha) << c.text;
    EXPECT_EQ(UTexture::parseAlignment("tiled window"), UTexture::kWindow);
    EXPECT_EQ(UTexture::parseAlignment("ancestor3"), 3);
    EXPECT_EQ(UTexture::parseAlignment("sub-window"), UTexture::kClient) << "not a whole word";
    EXPECT_EQ(UTexture::parseKind("scale parent"), UTexture::kScaled);
    EXPECT_EQ(UTexture::create(nullptr, UTexture::parseKind("stretch"), 0, 255), nullptr);

    OPtr<UBitmap> white = ImageTests::paintedBitmap(4, 4, 0xFFFFFFFFu);
    ImageTests::PictureRoot picture(8, 8);
    picture.paint(adoptRef(new UTextureImageView(URect(0, 0, 8, 8), white, UTexture::parseAlpha("#80"))));
    uint32 pixel = ViewTests::pixelAt(*picture.bitmap, 1, 1);
    EXPECT_NEAR(double(pixel >> 24), 128.0, 1.0) << "drawn at 128 / 255";
    EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 6, 6), 0u) << "the image once, the rest undrawn";
    // The caller still holds the bitmap and may draw it elsewhere, so an opacity changed for one
    // drawing must not stay on it.
    EXPECT_DOUBLE_EQ(white->getOpacity(), 1.0) << "the opacity comes back";
}

TEST(TextureViews, ScalesDisplaysAndTexturesMatchTheirGoldenPicture)
{
    OPtr<UIntValue> level = adoptRef(new UIntValue(0, 100));
    level->setValue(37);
    OPtr<UIntValue> peak = adoptRef(new UIntValue(0, 100));
    peak->setValue(95);
    // Four values share the 80-px strip, 20 px each, so value 2 picks x 40 to 60, the part painted
    // green below.
    OPtr<UIntValue> frame = adoptRef(new UIntValue(0, 3));
    frame->setValue(2);
    OPtr<UBitmap> strip = ImageTests::paintedBitmap(80, 20, ViewTests::kRed);
    ImageTests::paintRect(*strip, Rect(40, 0, 60, 20), ViewTests::kGreen);
    OPtr<UBitmap> lit = ImageTests::paintedBitmap(100, 10, ViewTests::kGreen);
    OPtr<UBitmap> unlit = ImageTests::paintedBitmap(100, 10, ViewTests::kBlue);
    OPtr<UBitmap> tile = markedTile();

    ImageTests::PictureRoot picture(220, 80);
    auto add = [&](UView* view) { picture.root->addSubview(view); };
    auto* drawn = new UDrawnScale(URect(10, 10, 110, 20), level, peak, 0);
    drawn->setStep(10);
    add(drawn);
    add(new UBitmapScale(URect(10, 25, 110, 35), level, nullptr, 0, lit, unlit, UPoint(0, 0)));
    add(new UDrawnScale(URect(120, 10, 130, 60), level, nullptr, UDrawnScale::kVertical));
    add(new UBitmapDisplay(URect(140, 10, 160, 30), frame, strip, UBitmapDisplay::kSideBySide, nullptr, nullptr));
    add(new UTextureView(URect(10, 40, 60, 70), UTexture::create(tile, UTexture::kTiled, UTexture::kParent, 255)));
    // Same tile and same parent as the view on its left, so the tile grid runs on across the seam
    // at x = 60 and the alpha alone differs.
    add(new UTextureView(URect(60, 40, 110, 70), UTexture::create(tile, UTexture::kTiled, UTexture::kParent, 128)));
    picture.root->paint(URect(0, 0, 220, 80));
    ViewTests::expectGoldenPicture(*picture.bitmap, std::string(QM_CONTROLS_TEST_DIR) + "/golden", "scales-and-textures", 16, 40);
}

} // namespace
} // namespace Quillmark::ControlTests
