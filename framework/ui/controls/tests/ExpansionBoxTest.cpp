/*
 * Checks the expansion box through its style text, its reaction to a click and its drawn pixels.
 * The click test goes through the shared control fixture, with the button release scripted. The
 * drawing test renders a box into its own bitmap and compares single pixels. The box takes its
 * sign from the value it is bound to, so the tests change that value and then look at the box
 * again.
 */
#include "ui/controls/switches/UExpansionBox.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/devices/UOffscreen.h"

namespace Quillmark::ControlTests {
namespace {

// The box drawn alone into a transparent picture of its size.
OPtr<UBitmap> drawExpansionBox(UExpansionBox& box)
{
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(box.getWidth(), box.getHeight()), 0));
    OPtr<UView> root = adoptRef(new UView(URect(0, 0, box.getWidth(), box.getHeight()), nullptr));
    OPtr<UOffscreen> device = adoptRef(new UOffscreen(bitmap.get()));
    root->setDrawDevice(device.get());
    // The box belongs to the caller, so an extra reference keeps it alive through removeSubview
    // and is given back afterwards.
    box.addRef();
    root->addSubview(&box);
    box.draw(URect(0, 0, box.getWidth(), box.getHeight()));
    root->removeSubview(&box);
    box.release();
    root->setDrawDevice(nullptr);
    return bitmap;
}

// The pixel as 0xAARRGGBB with straight alpha.
uint32 straightPixelAt(UBitmap& bitmap, int32 x, int32 y)
{
    BitmapPixelAccess access(bitmap.getImage(), 0);
    // A pixel takes four bytes, so x is scaled by 4 within the row.
    return access.argb(access.row(y) + x * 4);
}

uint32 redOf(uint32 argb) { return (argb >> 16) & 0xFF; }

using ExpansionBox = ControlFixture;

TEST_F(ExpansionBox, TheBoxStyleTextChoosesFrameAndForcedSign)
{
    struct Case {
        const char8* text;
        int32 style;
    };
    // Plus wins over minus: "minus plus" gives 0x11, the same as "plus" alone, which is 0x10 on
    // top of the opaque 0x1. A null text falls back to 0x1, and "transparent minus" gives 0xC,
    // without that bit.
    const Case cases[] = {
        { nullptr, 0x1 },
        { "", 0x1 },
        { "transparent minus", 0xC },
        { "plus", 0x11 },
        { "minus plus", 0x11 },
        { "opaque", 0x1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(UExpansionBox::parseBoxStyle(c.text), c.style) << (c.text ? c.text : "(none)");
}

TEST_F(ExpansionBox, AClickTogglesTheValueAndTheSignFollowsIt)
{
    OPtr<UValue> value = adoptRef(new UValue);
    auto* box = show(adoptRef(new UExpansionBox(URect(10, 10, 25, 25), value.get(), UExpansionBox::kOpaque, USwitchBase::kImmediate)));
    EXPECT_EQ(box->getKind(), USwitchBase::kOnOff);
    EXPECT_FALSE(box->showsMinus()) << "collapsed: plus";
    mouse(15, 15, IViewEventController::kPrimaryButton);
    // The script lets go of the button while onMouseDown is running, so the whole click completes
    // inside that one call. The point (5, 5) is (15, 15) relative to the box's origin at (10, 10).
    script = [this](int32) { mouse(15, 15, 0); };
    UPoint p(5, 5);
    EXPECT_TRUE(box->onMouseDown(p));
    script = nullptr;
    EXPECT_EQ(value->getValue(), 1);
    EXPECT_TRUE(box->showsMinus());

    // The value is 1 after the click, which would show a minus; the forced style overrules it and
    // also turns the switch into a push button.
    OPtr<UExpansionBox> plus = adoptRef(new UExpansionBox(URect(0, 0, 15, 15), value.get(), UExpansionBox::kAlwaysPlus, USwitchBase::kImmediate));
    EXPECT_FALSE(plus->showsMinus()) << "forced over the value";
    EXPECT_EQ(plus->getKind(), USwitchBase::kPush);
}

TEST_F(ExpansionBox, DrawsANineBoxWithItsSignInThePenColour)
{
    OPtr<UValue> value = adoptRef(new UValue);
    OPtr<UExpansionBox> box = adoptRef(new UExpansionBox(URect(0, 0, 15, 15), value.get(), UExpansionBox::kOpaque, USwitchBase::kImmediate));
    // The nine-point box is centred: (15 - 9) / 2 = 3, so it runs from 3 to 12. With 16 points the
    // margin is 3.5, and the left edge is rounded down to 3.
    EXPECT_EQ(box->getBoxRect(), Rect(3, 3, 12, 12));
    OPtr<UExpansionBox> even = adoptRef(new UExpansionBox(URect(0, 0, 16, 16), value.get(), UExpansionBox::kOpaque, USwitchBase::kImmediate));
    EXPECT_EQ(even->getBoxRect().left, 3);

    OPtr<UBitmap> plus = drawExpansionBox(*box);
    value->setValue(1);
    OPtr<UBitmap> minus = drawExpansionBox(*box);
    // The plus's vertical stroke runs through (7, 5); the minus has fill there.
    EXPECT_LT(redOf(straightPixelAt(*plus, 7, 5)), redOf(straightPixelAt(*minus, 7, 5)));
    EXPECT_LT(redOf(straightPixelAt(*minus, 6, 7)), 0x80U) << "the minus stroke";
    EXPECT_EQ(straightPixelAt(*minus, 10, 10), 0xFFFFFFFFU) << "white fill";
    EXPECT_EQ(straightPixelAt(*minus, 1, 1) >> 24, 0U) << "nothing outside the box";

    OPtr<UExpansionBox> thin = adoptRef(new UExpansionBox(URect(0, 0, 15, 15), value.get(), UExpansionBox::kTransparent, USwitchBase::kImmediate));
    OPtr<UBitmap> transparent = drawExpansionBox(*thin);
    // The value is still 1, so the sign is a minus on row 7. Both (6, 9) and (7, 5) are clear of
    // that stroke and show whether anything was filled.
    EXPECT_EQ(straightPixelAt(*transparent, 6, 9) >> 24, 0U) << "no fill inside the sunken frame";
    EXPECT_EQ(straightPixelAt(*transparent, 7, 5) >> 24, 0U) << "a minus";
    EXPECT_LT(redOf(straightPixelAt(*transparent, 6, 7)), 0x80U);
}

} // namespace
} // namespace Quillmark::ControlTests
