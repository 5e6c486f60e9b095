/*
 * Checks an image view that keeps its margins at their own size and stretches the rest. The view
 * takes its four edges and its centre as bitmap pieces from a static cache keyed by bitmap and
 * section, and draws the corners straight from the source bitmap. Each view counts as one use of a
 * section, and an entry goes with its last use. The cache is common to all tests here, so the
 * checks on its total count need earlier views to be gone.
 */
#include "ui/controls/images/UScaledMarginImage.h"
#include "ui/controls/tests/ImageTestSupport.h"
#include "ui/graphics/caches/BitmapSectionCache.h"
#include "ui/views/tests/DrawingTestSupport.h"
#include "ui/views/tests/GoldenPicture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace Quillmark::ImageTests {
namespace {

using Test::DrawLog;
using Sections = UScaledMarginImage::Sections;

// A bitmap with pixels that counts the section copies made of it.
class CountingBitmap : public UBitmap {
public:
    // The cache cuts sections through the virtual copyRegion, so this override sees each cut and
    // still returns a real copy.
    CountingBitmap(int32 width, int32 height)
        : UBitmap(Point(width, height), 0)
    {
    }
    [[nodiscard]] UBitmap* copyRegion(const Rect& rect) override
    {
        ++copies;
        return UBitmap::copyRegion(rect);
    }
    int32 copies = 0;
};

// The factory picks the class from the style flag, so the class is checked before the cast. take
// gives up the reference that adoptRef then takes over, which leaves the count unchanged.
OPtr<UScaledMarginImage> scaledMargin(const URect& frame, UBitmap* bitmap, const URect& margins)
{
    OPtr<UImage> image = UImage::create(frame, bitmap, UImage::kScaledMargin, margins);
    EXPECT_TRUE(image && image->isA("UScaledMarginImage"));
    return adoptRef(static_cast<UScaledMarginImage*>(image.take()));
}

// The uses the cache counts for each of the five sections of bitmap with the margins.
std::vector<int32> usesOf(UBitmap* bitmap, const Rect& margins)
{
    // The margins are fitted first, because the cache knows a section by its exact rectangle. The
    // counts come in the order top, left, centre, right, bottom, and a section without an entry
    // counts 0.
    Rect fitted = UScaledMarginImage::fitMargins(margins, bitmap->getWidth(), bitmap->getHeight());
    std::vector<int32> uses;
    for (const Rect& section : UScaledMarginImage::sectionsOf(fitted, bitmap->getWidth(), bitmap->getHeight()))
        uses.push_back(BitmapSectionCache::getUseCount(bitmap, section));
    return uses;
}

const Rect kEighteen(18, 18, 18, 18);

TEST(ScaledMarginImage, ASixtyPixelBitmapIsCutIntoFivePiecesAndStretchedInNineDraws)
{
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(60, 60), 0));
    LoggedRoot drawing;
    UScaledMarginImage* image = drawing.add(scaledMargin(URect(0, 0, 200, 100), bitmap.get(), URect()));
    EXPECT_EQ(image->getMargins(), URect(18, 18, 18, 18)) << "zero margins become 18";
    // Margins of 18 on both sides leave 60 - 36 = 24 pixels for the centre and for the long side
    // of each edge.
    EXPECT_EQ(UScaledMarginImage::sectionsOf(kEighteen, 60, 60),
        (Sections { Rect(18, 0, 42, 18), Rect(0, 18, 18, 42), Rect(18, 18, 42, 42), Rect(42, 18, 60, 42),
            Rect(18, 42, 42, 60) }));
    for (int32 piece = 0; piece < UScaledMarginImage::kPieceCount; ++piece)
        ASSERT_TRUE(image->getPiece(piece)) << piece;
    EXPECT_EQ(image->getPiece(UScaledMarginImage::kCentre)->getWidth(), 24);
    EXPECT_EQ(image->getPiecesSource(), bitmap.get());

    // Corners show source coordinates such as 42,0,60,18, as they come from the whole bitmap,
    // while edges and centre are pieces that start at 0,0. In the 200 x 100 view the middle column
    // is stretched from 24 to 164 pixels and the middle row from 24 to 64.
    EXPECT_EQ(drawing.drawn(image),
        (DrawLog { "device 0,0,18,18 -> 0,0,18,18", "device 0,0,24,18 -> 18,0,182,18", "device 42,0,60,18 -> 182,0,200,18",
            "device 0,0,18,24 -> 0,18,18,82", "device 0,0,24,24 -> 18,18,182,82", "device 0,0,18,24 -> 182,18,200,82",
            "device 0,42,18,60 -> 0,82,18,100", "device 0,0,24,18 -> 18,82,182,100",
            "device 42,42,60,60 -> 182,82,200,100" }));
    // The update lies within the centre, 18 to 182 by 18 to 82, so the eight outer parts are
    // skipped.
    EXPECT_EQ(drawing.drawn(image, URect(50, 40, 60, 50)), DrawLog { "device 0,0,24,24 -> 18,18,182,82" })
        << "only what meets the update";
    // Without a bitmap nothing is drawn, and the view gives its five sections back to the cache.
    image->removeAllBitmaps();
    EXPECT_TRUE(drawing.drawn(image).empty());
    EXPECT_FALSE(drawing.lastAnswer);
    EXPECT_EQ(BitmapSectionCache::countEntries(), 0);
}

TEST(ScaledMarginImage, RendersMatchTheirGoldenPicture)
{
    // Red corners, green edges, a blue centre with a white cross through it.
    OPtr<UBitmap> bitmap = paintedBitmap(60, 60, ViewTests::kGreen);
    for (const Rect& corner : { Rect(0, 0, 18, 18), Rect(42, 0, 60, 18), Rect(0, 42, 18, 60), Rect(42, 42, 60, 60) })
        paintRect(*bitmap, corner, ViewTests::kRed);
    paintRect(*bitmap, Rect(18, 18, 42, 42), ViewTests::kBlue);
    paintRect(*bitmap, Rect(28, 18, 32, 42), 0xFFFFFFFF);
    paintRect(*bitmap, Rect(18, 28, 42, 32), 0xFFFFFFFF);

    PictureRoot picture(200, 100);
    picture.paint(scaledMargin(URect(0, 0, 200, 100), bitmap.get(), URect()));
    EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 5, 5), ViewTests::kRed);
    EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 195, 95), ViewTests::kRed);
    EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 100, 5), ViewTests::kGreen);
    EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 5, 50), ViewTests::kGreen);
    // The centre is stretched 164 / 24 = 6.8 times across and 64 / 24 = 2.7 times down. Point (30,
    // 25) therefore shows source pixel (19, 20), outside the cross at 28 to 32, while (100, 50)
    // shows its middle at (30, 30).
    EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 30, 25), ViewTests::kBlue);
    EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 100, 50), 0xFFFFFFFFu) << "the cross, stretched to the middle";
    ViewTests::expectGoldenPicture(*picture.bitmap, std::string(QM_CONTROLS_TEST_DIR) + "/golden", "scaled-margin-image",
        16, 40);
}

TEST(ScaledMarginImage, ResizingAndSharingNeverCutTheSectionsAgain)
{
    OPtr<CountingBitmap> bitmap = adoptRef(new CountingBitmap(60, 60));
    LoggedRoot drawing;
    UScaledMarginImage* image = drawing.add(scaledMargin(URect(0, 0, 40, 40), bitmap.get(), URect()));
    // Sizes run from 27 x 13, smaller than the margins together, to 720 x 310.
    for (int32 step = 1; step <= 100; ++step) {
        image->setSize(URect(0, 0, 20 + step * 7, 10 + step * 3), false);
        drawing.drawn(image);
    }
    std::vector<OPtr<UScaledMarginImage>> more;
    for (int32 view = 0; view < 40; ++view)
        more.push_back(scaledMargin(URect(0, 0, 100, 50), bitmap.get(), URect()));
    EXPECT_EQ(bitmap->copies, 5) << "five sections per bitmap, whatever the sizes and views";
    EXPECT_EQ(BitmapSectionCache::countEntries(), 5);
    // Each section has one use from the first view and 40 from the others. Clearing the others
    // leaves 1, so the entries stay.
    EXPECT_EQ(usesOf(bitmap.get(), kEighteen), std::vector<int32>(5, 41));
    more.clear();
    EXPECT_EQ(usesOf(bitmap.get(), kEighteen), std::vector<int32>(5, 1));

    OPtr<CountingBitmap> other = adoptRef(new CountingBitmap(50, 50));
    image->addBitmap(other.get());
    // Selecting the other bitmap takes its five sections and gives up the old ones. Those had this
    // view as their last user, so their entries go.
    image->selectBitmap(1);
    EXPECT_EQ(other->copies, 5);
    EXPECT_EQ(usesOf(bitmap.get(), kEighteen), std::vector<int32>(5, 0)) << "the old five were released";
    EXPECT_EQ(usesOf(other.get(), kEighteen), std::vector<int32>(5, 1));
    image->setBitmap(bitmap.get());
    EXPECT_EQ(usesOf(other.get(), kEighteen), std::vector<int32>(5, 0));
    EXPECT_EQ(image->getPiecesSource(), bitmap.get());
    // The count is the first five cuts plus five more, as nothing was left in the cache to reuse.
    EXPECT_EQ(bitmap->copies, 10) << "released to none, the sections are cut anew";
}

TEST(ScaledMarginImage, TwoViewsShareFiveEntriesReleasedToNone)
{
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(60, 60), 0));
    OPtr<UScaledMarginImage> first = scaledMargin(URect(0, 0, 100, 100), bitmap.get(), URect());
    OPtr<UScaledMarginImage> second = scaledMargin(URect(0, 0, 80, 30), bitmap.get(), URect());
    EXPECT_EQ(BitmapSectionCache::countEntries(), 5);
    EXPECT_EQ(usesOf(bitmap.get(), kEighteen), std::vector<int32>(5, 2));
    EXPECT_EQ(first->getPiece(2), second->getPiece(2));

    // A clone takes uses of its own, which brings the count to 3. It can therefore go before or
    // after the original without taking the pieces away from another view.
    OPtr<UScaledMarginImage> copy = adoptRef(static_cast<UScaledMarginImage*>(first->clone()));
    EXPECT_EQ(copy->getPiece(4), first->getPiece(4));
    EXPECT_EQ(usesOf(bitmap.get(), kEighteen), std::vector<int32>(5, 3));
    copy = nullptr;
    first = nullptr;
    EXPECT_EQ(usesOf(bitmap.get(), kEighteen), std::vector<int32>(5, 1));
    second = nullptr;
    EXPECT_EQ(BitmapSectionCache::countEntries(), 0);
}

TEST(ScaledMarginImage, MarginsLargerThanTheBitmapAreFittedAndEmptySectionsLeftOut)
{
    OPtr<UBitmap> bitmap = paintedBitmap(60, 60, ViewTests::kRed);
    // Opposite margins that exceed the bitmap are cut to share its size: 80 and 80 become 30 and
    // 30, while 80 and 0 become 60 and 0. A negative margin counts as 0.
    EXPECT_EQ(UScaledMarginImage::fitMargins(Rect(80, 80, 80, 80), 60, 60), Rect(30, 30, 30, 30));
    EXPECT_EQ(UScaledMarginImage::fitMargins(Rect(80, -5, 0, 10), 60, 60), Rect(60, 0, 0, 10));

    LoggedRoot drawing;
    UScaledMarginImage* image = drawing.add(scaledMargin(URect(0, 0, 100, 100), bitmap.get(), URect(80, 80, 80, 80)));
    for (int32 piece = 0; piece < UScaledMarginImage::kPieceCount; ++piece)
        EXPECT_EQ(image->getPiece(piece), nullptr) << "every edge and the centre are empty";
    EXPECT_EQ(BitmapSectionCache::countEntries(), 0);
    // With margins of 30 the corners cover the whole bitmap, so only four draws remain, and the
    // area between the corners is left unpainted.
    EXPECT_EQ(drawing.drawn(image), (DrawLog { "device 0,0,30,30 -> 0,0,30,30", "device 30,0,60,30 -> 70,0,100,30", "device 0,30,30,60 -> 0,70,30,100", "device 30,30,60,60 -> 70,70,100,100" }));

    UScaledMarginImage* wide = drawing.add(scaledMargin(URect(0, 0, 100, 100), bitmap.get(), URect(80, -5, 0, 10)));
    EXPECT_TRUE(wide->getPiece(UScaledMarginImage::kLeftEdge));
    EXPECT_EQ(wide->getPiece(UScaledMarginImage::kCentre), nullptr);
    // The left margin of 60 takes the full width, so top, centre, right and bottom have no width.
    // Only the left edge, 60 x 50, is cut and cached.
    EXPECT_EQ(BitmapSectionCache::countEntries(), 1);

    // Real drawing of both, in a view smaller than the margins.
    PictureRoot picture(20, 20);
    picture.paint(scaledMargin(URect(0, 0, 20, 20), bitmap.get(), URect(80, 80, 80, 80)));
    picture.paint(scaledMargin(URect(0, 0, 20, 20), bitmap.get(), URect(80, -5, 0, 10)));
    EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 10, 10), ViewTests::kRed);
}

TEST(BitmapSectionCache, AcquireStandsInForMissingCopiesAndRefusesNothingToCut)
{
    OPtr<UBitmap> pictureless = adoptRef(new UBitmap);
    UBitmap* standIn = BitmapSectionCache::acquire(pictureless.get(), Rect(2, 2, 6, 5));
    // A bitmap without a picture still gets an entry. Its size is 6 - 2 = 4 by 5 - 2 = 3, and a
    // second acquire returns the same bitmap and adds a use.
    ASSERT_TRUE(standIn);
    EXPECT_EQ(Point(standIn->getWidth(), standIn->getHeight()), Point(4, 3)) << "an empty bitmap of the section's size";
    EXPECT_EQ(BitmapSectionCache::acquire(pictureless.get(), Rect(2, 2, 6, 5)), standIn);
    EXPECT_EQ(BitmapSectionCache::getUseCount(pictureless.get(), Rect(2, 2, 6, 5)), 2);
    EXPECT_EQ(BitmapSectionCache::acquire(nullptr, Rect(0, 0, 4, 4)), nullptr);
    // The right side, 2, lies before the left side, 4, so there is nothing to cut and no entry is
    // made.
    EXPECT_EQ(BitmapSectionCache::acquire(pictureless.get(), Rect(4, 0, 2, 4)), nullptr);
    BitmapSectionCache::release(pictureless.get(), Rect(2, 2, 6, 5));
    BitmapSectionCache::release(pictureless.get(), Rect(2, 2, 6, 5));
    // Two acquires need two releases. The third one finds no entry and must leave the cache as it
    // is.
    BitmapSectionCache::release(pictureless.get(), Rect(2, 2, 6, 5));
    EXPECT_EQ(BitmapSectionCache::countEntries(), 0) << "an extra release finds nothing";
}

} // namespace
} // namespace Quillmark::ImageTests
