/*
 * Checks the bitmap sliders and the range view by their handle sizes, strip rectangles, logged
 * drawings, handle choice, clones and painted pixels. Most tests share one integer value from 0 to
 * 100. A slider learns of a change to its value by a delivered notification, so the tests announce
 * and deliver before they draw or look. The logged drawings are compared as text, source rectangle
 * first and destination second, in drawing order. The last test paints several views into one
 * picture, probes single pixels and then compares the whole with a stored image.
 */
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/controls/sliders/UBitmapSlider.h"
#include "ui/controls/sliders/UMultiHandleBitmapSlider.h"
#include "ui/controls/sliders/URangeSliderView.h"
#include "ui/controls/tests/ImageTestSupport.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/tests/DrawingTestSupport.h"
#include "ui/views/tests/GoldenPicture.h"
#include "ui/views/scheme/UScheme.h"

#include <string>

namespace Quillmark::ControlTests {
namespace {

using Test::DrawLog;

struct BitmapSlider : ControlFixture {
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 100));
    // Collects the drawings of the sliders added to it; add() hands back a raw pointer for the
    // test to draw with.
    ImageTests::LoggedRoot drawing;

    OPtr<UBitmap> bitmap(int32 width, int32 height) { return adoptRef(new UBitmap(Point(width, height), 0)); }
    // The slider's drawings, the update being the whole slider, once the value's position
    // reached it.
    DrawLog drawn(UView* slider)
    {
        // Announcing the value even if it has not changed gives a newly built slider its handle
        // position.
        value->changed(UValue::kChanged);
        deliver();
        // Cleared after the delivery, so the log holds only what the draw call below produces.
        drawing.log.clear();
        slider->draw(URect(0, 0, slider->getWidth(), slider->getHeight()));
        return drawing.log;
    }
};

TEST_F(BitmapSlider, TheHandleIsAsLongAsItsBitmapItsSquareOrTheValueText)
{
    OPtr<UBitmap> handle = bitmap(12, 14);
    // The length is measured along the track: the width 12 of the bitmap when horizontal, its
    // height 14 when vertical. With no bitmap it is 1, unless the light strip handle makes a
    // square of the slider's other dimension, 20 or 18 here.
    struct Case {
        uint32 style;
        URect frame;
        UBitmap* handle;
        int32 length;
    } cases[] = {
        { USlider::kHorizontal, URect(0, 0, 100, 20), handle.get(), 12 },
        { USlider::kVertical, URect(0, 0, 20, 100), handle.get(), 14 },
        { USlider::kHorizontal, URect(0, 0, 100, 20), nullptr, 1 },
        { USlider::kHorizontal | USlider::kLightStripHandle, URect(0, 0, 100, 20), nullptr, 20 },
        { USlider::kVertical | USlider::kLightStripHandle, URect(0, 0, 18, 100), nullptr, 18 },
    };
    for (const Case& c : cases) {
        OPtr<UBitmapSlider> slider = adoptRef(new UBitmapSlider(c.frame, static_cast<int32>(c.style), value.get(), c.handle, nullptr));
        EXPECT_EQ(slider->getHandleSize(), c.length) << "style " << c.style;
    }

    // The widest text 21 pixels: 21 + 12 = 33, and 33 mod 8 = 1.
    EXPECT_EQ(UBitmapSlider::handleSizeForText(21), 34);
    // The handle bitmap is 12 wide, but once the value is shown the text decides the length.
    OPtr<UBitmapSlider> showing = adoptRef(new UBitmapSlider(
        URect(0, 0, 200, 20), USlider::kHorizontal | USlider::kShowValue, value.get(), handle.get(), nullptr));
    UFont font(application.scheme->getFont(UScheme::kSmallDataFont));
    // The two ends of the range are measured and the wider one counts, so the handle keeps its
    // length while the value moves. The font has to be the one the slider uses for the sums to
    // agree.
    int32 widest = std::max(font.getStringWidth(u"0"), font.getStringWidth(u"100"));
    EXPECT_EQ(showing->getHandleSize(), UBitmapSlider::handleSizeForText(widest));

    // "scale" stretches the background and is not the slider's "no-background".
    OPtr<UBitmapSlider> scaled = adoptRef(new UBitmapSlider(URect(0, 0, 100, 20),
        static_cast<int32>(USlider::kHorizontal | USlider::kNoBackground), value.get(), nullptr, bitmap(50, 10).get()));
    EXPECT_TRUE(scaled->isScaleBackground());
    // The bit went in with the style but is missing from it afterwards: the slider has turned it
    // into the scale flag.
    EXPECT_EQ(scaled->getStyle(), USlider::kHorizontal);
}

TEST_F(BitmapSlider, AStripBesideAHandleBitmapIsNarrowedAcrossTheTrack)
{
    OPtr<UBitmap> handle = bitmap(10, 20);
    OPtr<UBitmapSlider> horizontal = adoptRef(new UBitmapSlider(
        URect(0, 0, 100, 20), USlider::kHorizontal | USlider::kLightStripLinear, value.get(), handle.get(), nullptr));
    URect strip;
    horizontal->getStripRect(URect(40, 0, 50, 20), strip);
    // The strip ends where the handle begins, at 40, and loses 2 pixels above and below: 20 high
    // becomes 2 to 18.
    EXPECT_EQ(strip, URect(0, 2, 40, 18));
    OPtr<UBitmapSlider> thin = adoptRef(new UBitmapSlider(
        URect(0, 0, 100, 3), USlider::kHorizontal | USlider::kLightStripLinear, value.get(), handle.get(), nullptr));
    thin->getStripRect(URect(40, 0, 50, 3), strip);
    // Taking 2 from both sides of a height of 3 would give a bottom of 1 above a top of 2. The
    // least height puts the bottom at 4, one pixel outside the slider.
    EXPECT_EQ(strip, URect(0, 2, 40, 4)) << "kept 2 pixels high";
    OPtr<UBitmapSlider> vertical = adoptRef(new UBitmapSlider(
        URect(0, 0, 20, 100), USlider::kVertical | USlider::kLightStripLinear, value.get(), handle.get(), nullptr));
    vertical->getStripRect(URect(0, 40, 20, 60), strip);
    // A vertical slider has its low end at the bottom, so the strip runs from the handle's lower
    // edge at 60 down to 100.
    EXPECT_EQ(strip, URect(2, 60, 18, 100));
}

TEST_F(BitmapSlider, EachTrackKindDrawsItsPiecesOfTheBackground)
{
    OPtr<UBitmap> handle = bitmap(20, 20);
    // Two states of 200 by 20, one above the other: rows 0 to 20 are the upper half, rows 20 to 40
    // the lower.
    OPtr<UBitmap> twoStates = bitmap(200, 40);
    value->setValue(50);
    // The reversed split swaps the halves. The stretched one squeezes the whole lower half, 200
    // wide, into the 100 pixels before e. The centred one shows the lower half only 3 pixels to
    // either side of 100. The tiled middle is 180 long in bitmap and slider alike, so one copy is
    // enough. Without the background bit the first 20 rows are copied, and with it all 40 are
    // scaled to 20.
    struct Case {
        uint32 style;
        DrawLog track;
    } cases[] = {
        // e = (200 - 20) * 0.5 + 10 = 100: the lower half before it, the upper one after.
        { USlider::kSplit, { "device 0,20,100,40 -> 0,0,100,20", "device 100,0,200,20 -> 100,0,200,20" } },
        { USlider::kSplit | USlider::kSplitReversed, { "device 0,0,100,20 -> 0,0,100,20", "device 100,20,200,40 -> 100,0,200,20" } },
        { USlider::kSplit | USlider::kStretchSplitTop, { "device 0,20,200,40 -> 0,0,100,20", "device 100,0,200,20 -> 100,0,200,20" } },
        // At the centre the span is the widening alone.
        { USlider::kSplit | USlider::kSplitCentered,
            { "device 0,0,97,20 -> 0,0,97,20", "device 97,20,103,40 -> 97,0,103,20", "device 103,0,200,20 -> 103,0,200,20" } },
        { USlider::kSegments, { "device 0,20,100,40 -> 0,0,100,20", "device 100,0,200,20 -> 100,0,200,20" } },
        // Caps of half the handle, the middle repeated.
        { USlider::kTiled,
            { "device 0,0,10,40 -> 0,0,10,40", "device 10,0,190,40 -> 10,0,190,40", "device 190,0,200,40 -> 190,0,200,40" } },
        { USlider::kNoBackground, { "device 0,0,200,40 -> 0,0,200,20" } },
        { 0, { "device 0,0,200,20 -> 0,0,200,20" } },
    };
    for (const Case& c : cases) {
        UBitmapSlider* slider = drawing.add(adoptRef(new UBitmapSlider(URect(0, 0, 200, 20),
            static_cast<int32>(USlider::kHorizontal | c.style), value.get(), handle.get(), twoStates.get())));
        DrawLog expected = c.track;
        // The handle comes last because it lies over the track: (200 - 20) * 0.5 = 90, and it is
        // 20 long.
        expected.push_back("device 0,0,20,20 -> 90,0,110,20");
        EXPECT_EQ(drawn(slider), expected) << "style " << c.style;
    }

    // The plain pass takes its source at the offset; a vertical split cuts the halves side
    // by side, v = 80 - 80 * 0.5 + 10 = 50 from the top.
    UBitmapSlider* offset = drawing.add(adoptRef(new UBitmapSlider(
        URect(0, 0, 200, 20), USlider::kHorizontal, value.get(), nullptr, twoStates.get(), UPoint(5, 7))));
    // The source is moved by the offset and keeps the slider's size, even where 205 passes the
    // bitmap's width of 200. No handle entry follows, as there is no handle bitmap.
    EXPECT_EQ(drawn(offset), DrawLog { "device 5,7,205,27 -> 0,0,200,20" });
    OPtr<UBitmap> columns = bitmap(40, 100);
    UBitmapSlider* vertical = drawing.add(adoptRef(new UBitmapSlider(
        URect(0, 0, 20, 100), USlider::kVertical | USlider::kSplit, value.get(), handle.get(), columns.get())));
    // The left column is drawn above the split at 50 and the right one below it. The handle starts
    // at 80 - 80 * 0.5 = 40, so the split is at its middle.
    EXPECT_EQ(drawn(vertical),
        (DrawLog { "device 0,0,20,50 -> 0,0,20,50", "device 20,50,40,100 -> 0,50,20,100", "device 0,0,20,20 -> 0,40,20,60" }));
}

TEST_F(BitmapSlider, TheValueTextSpansTheHandleWithTheBitmapsTwoEnds)
{
    value->setValue(50);
    // The first half of the handle from the bitmap's start, the second from its end; a
    // bitmap narrower than half the handle is drawn whole at both places.
    for (int32 width : { 60, 8 }) {
        // 60 and 8 are meant to lie on the two sides of half the handle length, which depends on
        // the font.
        OPtr<UBitmap> handle = bitmap(width, 16);
        UBitmapSlider* slider = drawing.add(adoptRef(new UBitmapSlider(
            URect(0, 0, 200, 20), USlider::kHorizontal | USlider::kShowValue, value.get(), handle.get(), nullptr)));
        // Read from the slider and not written as a number, since the text width varies with the
        // font.
        int32 length = slider->getHandleSize();
        // The value is halfway, so the handle has half of the free length before it, rounded by
        // the 0.5: a length of 34 would give 83.5, cut to 83.
        int32 left = static_cast<int32>((200 - length) * 0.5 + 0.5);
        int32 half = length / 2;
        // For the bitmap of 8 the piece is its full width, so both sources are 0 to 8 and the
        // second copy still starts at the middle of the handle.
        int32 piece = std::min(half, width);
        EXPECT_EQ(drawn(slider),
            (DrawLog { "device 0,0," + std::to_string(piece) + ",16 -> " + Quillmark::Test::rectText(Rect(left, 0, left + piece, 16)),
                "device " + std::to_string(width - piece) + ",0," + std::to_string(width) + ",16 -> "
                    + Quillmark::Test::rectText(Rect(left + half, 0, left + half + piece, 16)) }))
            << width;
    }
}

TEST_F(BitmapSlider, TwoSelectorsMakeABitMaskThatPicksTheHandle)
{
    OPtr<UBitmap> handles[] = { bitmap(10, 20), bitmap(10, 20), bitmap(10, 20), bitmap(10, 20) };
    OPtr<UMultiHandleBitmapSlider> slider = adoptRef(new UMultiHandleBitmapSlider(
        URect(0, 0, 100, 20), USlider::kHorizontal | USlider::kMultiHandle, value.get(), handles[0].get(), nullptr));
    // Starts at 1 because the constructor has already put handle 0 in the list.
    for (int32 i = 1; i < 4; ++i)
        slider->addHandle(handles[i].get());
    // A null handle is ignored and must not take up an index, which the count of 4 confirms.
    slider->addHandle(nullptr);
    EXPECT_EQ(slider->getHandles().count(), 4);
    EXPECT_EQ(slider->getHandleBitmap(), handles[0].get());

    OPtr<UIntValue> first = adoptRef(new UIntValue(0, 3));
    OPtr<UIntValue> second = adoptRef(new UIntValue(0, 3));
    // Any value above the minimum should count as one set bit: 3 here stands for a single bit, not
    // for the number 3.
    second->setValue(3);
    slider->addSelector(first.get());
    EXPECT_EQ(slider->getHandleBitmap(), handles[0].get()) << "one selector at 0 picks handle 0";
    slider->addSelector(second.get());
    slider->addSelector(nullptr);
    // The first selector at 0 leaves bit 0 clear and the second sets bit 1, which gives 2. The
    // null selector added before this adds no bit.
    EXPECT_EQ(slider->getHandleBitmap(), handles[2].get()) << "bit 1 only";
    first->setValue(1);
    deliver();
    // Both bits are set now, 1 + 2 = 3. The change reaches the slider only through the delivery.
    EXPECT_EQ(slider->getHandleBitmap(), handles[3].get());
    slider->selectHandle(7);
    EXPECT_EQ(slider->getHandleBitmap(), handles[3].get()) << "an index outside the list changes nothing";

    // A clone follows the same selectors; both go without releasing anything twice.
    OPtr<UMultiHandleBitmapSlider> copy = adoptRef(static_cast<UMultiHandleBitmapSlider*>(slider->clone()));
    EXPECT_EQ(copy->getSelectors().count(), 2);
    EXPECT_EQ(copy->getHandleBitmap(), handles[3].get());
    // Dropping the original first shows that the copy listens to the selectors by itself. With the
    // second at 0 only bit 0 is left, so handle 1 is picked.
    slider = nullptr;
    second->setValue(0);
    deliver();
    EXPECT_EQ(copy->getHandleBitmap(), handles[1].get());
    copy = nullptr;
    // No slider is left to hear this change. Nothing is compared; the delivery just has to get
    // through without reaching a destroyed one.
    second->setValue(3);
    deliver();
}

TEST_F(BitmapSlider, ACloneKeepsItsBitmapsWhenTheOriginalGoes)
{
    OPtr<UBitmap> handle = bitmap(10, 20);
    OPtr<UBitmap> background = bitmap(100, 20);
    OPtr<UBitmapSlider> slider = adoptRef(new UBitmapSlider(
        URect(0, 0, 100, 20), USlider::kHorizontal, value.get(), handle.get(), background.get(), UPoint(3, 4)));
    slider->setStripColor(UColor(kRed));
    OPtr<UBitmapSlider> copy = adoptRef(static_cast<UBitmapSlider*>(slider->clone()));
    // The original and the test's own references go before the copy is looked at, so the bitmaps
    // are alive below only if the copy holds them.
    slider = nullptr;
    handle = nullptr;
    background = nullptr;
    EXPECT_EQ(copy->getHandleBitmap()->getWidth(), 10);
    EXPECT_EQ(copy->getBackground()->getWidth(), 100);
    EXPECT_EQ(copy->getOffset(), UPoint(3, 4));
    EXPECT_EQ(copy->getStripColor(), UColor(kRed));
    // The copy must be of the slider's own class, not only of a base class; the static cast above
    // would not notice the difference.
    EXPECT_TRUE(copy->isA("UBitmapSlider"));
}

TEST_F(BitmapSlider, SlidersAndRangeViewsMatchTheirGoldenPicture)
{
    // Two states: the upper half green, the lower half blue; a red handle.
    OPtr<UBitmap> twoStates = ImageTests::paintedBitmap(200, 40, ViewTests::kGreen);
    ImageTests::paintRect(*twoStates, Rect(0, 20, 200, 40), ViewTests::kBlue);
    OPtr<UBitmap> handle = ImageTests::paintedBitmap(20, 20, ViewTests::kRed);
    OPtr<UIntValue> disabled = adoptRef(new UIntValue(0, 100));
    disabled->setValue(50);
    disabled->setEnabled(false);
    OPtr<UIntValue> low = adoptRef(new UIntValue(0, 100));
    OPtr<UIntValue> high = adoptRef(new UIntValue(0, 100));
    // A quarter, not the middle, so that the centred split has a real span between the handle and
    // the centre to show.
    value->setValue(25);
    low->setValue(25);
    high->setValue(75);

    OPtr<UIntValue> automated = adoptRef(new UIntValue(0, 100));
    automated->setValue(75);
    automated->setMark25(true);

    ImageTests::PictureRoot picture(280, 190);
    // The views are created with new and handed to the root, so the test keeps no reference to
    // them.
    auto add = [&](UView* view) { picture.root->addSubview(view); };
    add(new UBitmapSlider(URect(10, 10, 210, 30), USlider::kHorizontal | USlider::kSplit, value.get(), handle.get(), twoStates.get()));
    add(new UBitmapSlider(URect(10, 40, 210, 60), USlider::kHorizontal | USlider::kSplit | USlider::kSplitCentered, value.get(),
        handle.get(), twoStates.get()));
    add(new UBitmapSlider(URect(10, 70, 210, 90), USlider::kHorizontal, disabled.get(), handle.get(), twoStates.get()));
    add(new URangeSliderView(URect(10, 100, 210, 120), URangeSliderView::kHorizontal, low.get(), nullptr, nullptr, high.get(), nullptr));
    // The same two values the other way round: the start at 75 lies beyond the end at 25, which is
    // the crossed range.
    add(new URangeSliderView(URect(10, 130, 210, 150), URangeSliderView::kHorizontal, high.get(), nullptr, nullptr, low.get(), nullptr));
    add(new URangeSliderView(URect(10, 160, 210, 180), URangeSliderView::kHorizontal, disabled.get(), nullptr, nullptr, disabled.get(),
        nullptr));
    // A vertical range; a light strip up to a handle marked as automated.
    add(new URangeSliderView(URect(220, 10, 240, 180), URangeSliderView::kVertical, low.get(), nullptr, nullptr, high.get(), nullptr));
    // At 75 the handle starts (170 - 20) * 0.25 = 37.5 from the top, so the strip fills the long
    // part below it.
    UBitmapSlider* strip = new UBitmapSlider(URect(250, 10, 270, 180),
        static_cast<int32>(USlider::kVertical | USlider::kLightStripLinear | USlider::kShowAutomatedState), automated.get(),
        handle.get(), nullptr);
    strip->setStripColor(UColor(kLightRed));
    add(strip);
    // The values were set before the views existed, so they are announced again now that the views
    // can hear them. Painting must wait for the delivery.
    for (UValue* shown : { static_cast<UValue*>(value.get()), static_cast<UValue*>(low.get()), static_cast<UValue*>(high.get()),
             static_cast<UValue*>(automated.get()) })
        shown->changed(UValue::kChanged);
    deliver();
    picture.root->paint(URect(0, 0, 280, 190));

    // Split at e = 180 * 0.25 + 10 = 55: blue before, green after, the handle at 45.
    EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 10 + 20, 20), ViewTests::kBlue);
    EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 10 + 50, 20), ViewTests::kRed);
    EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 10 + 150, 20), ViewTests::kGreen);
    // The range 25..75 in light blue between black, crossed in light red.
    EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 10 + 5, 110), 0xFF000000u);
    EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 10 + 100, 110), UColor(kLightBlue).getArgb());
    // The crossed range covers the same 25 to 75 and differs only in colour, so the probe is at
    // the middle again.
    EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 10 + 100, 140), UColor(kLightRed).getArgb());
    // Comes after the probes, so a wrong colour at a known place is named before the whole picture
    // is compared.
    ViewTests::expectGoldenPicture(*picture.bitmap, std::string(QM_CONTROLS_TEST_DIR) + "/golden", "bitmap-sliders", 16, 40);
}

} // namespace
} // namespace Quillmark::ControlTests
