/*
 * Checks switch variants for what they report, such as blink period, frame number, width, chosen
 * text and interactivity, then draws them and the check boxes in several states onto one sheet
 * that is compared with a stored picture. Helpers build the input: strips of coloured frames and a
 * 0 to 1 value that can be disabled. In the blink test, value changes are passed on with
 * deliver(), and the frame advances when the test sets the clock and runs an idle pass. Cells of
 * the sheet are taken in call order, so the order of the cases is part of the golden picture.
 */
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/controls/checkboxes/UBitmapCheckBox.h"
#include "ui/controls/checkboxes/UCrossBox.h"
#include "ui/controls/checkboxes/UCustomCheckBox.h"
#include "ui/controls/checkboxes/UCustomRadioButton.h"
#include "ui/controls/switches/UBlinkSwitch.h"
#include "ui/controls/switches/UIconSwitch.h"
#include "ui/controls/switches/UStateTextSwitch.h"
#include "ui/controls/switches/UTextSwitch.h"
#include "ui/controls/switches/UTransparentButton.h"
#include "ui/controls/tests/SheetTestSupport.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/tests/FontTestSupport.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/tests/GoldenPicture.h"

// The kinds of switch and the check boxes: their behaviour, and one golden picture of
// them drawn in their states.

namespace Quillmark::ControlTests {
namespace {

// Initialising this constant registers the environment before the tests run. GoogleTest takes
// ownership of it, so nothing here deletes it.
const testing::Environment* const fontEnvironment = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

// frames x (width x height), each filled with its own colour.
OPtr<UBitmap> makeFrames(int32 frames, int32 width, int32 height, uint32 base = 0xFF3060A0)
{
    OPtr<UBitmap> strip = adoptRef(new UBitmap(Point(width, frames * height), 0));
    UOffscreen device(strip.get());
    for (int32 i = 0; i < frames; ++i) {
        // The step moves all three colour channels, so neighbouring frames differ clearly. With
        // the default base, frame 3 gets 0xFF3060A0 + 3 * 0x283018 = 0xFFA8F0E8.
        device.setBrush(UBrush(UColor(base + uint32(i) * 0x283018)));
        // A border of one pixel stays transparent round each frame. Frame 2 of a 20 x 10 strip is
        // filled from (1, 21) to (19, 29).
        device.fillRect(Rect(1, i * height + 1, width - 1, (i + 1) * height - 1));
    }
    return strip;
}

OPtr<UIntValue> makeValue(int32 value, bool enabled = true)
{
    // The range 0 to 1 makes this an off/on value.
    OPtr<UIntValue> made = adoptRef(new UIntValue(0, 1));
    made->setValue(value);
    made->setEnabled(enabled);
    return made;
}

using SwitchKinds = ControlFixture;

TEST_F(SwitchKinds, ABlinkSwitchAlternatesFramesTwoAndThreeWhileAllowed)
{
    OPtr<UIntValue> value = makeValue(0);
    OPtr<UIntValue> blink = makeValue(0);
    OPtr<UBitmap> strip = makeFrames(4, 20, 10);
    // The last argument is a rate per minute: 120 gives 60000 / 120 = 500 ms. The null before it
    // means that no rate value overrides it.
    UBlinkSwitch* control = show(adoptRef(new UBlinkSwitch(URect(0, 0, 20, 10), strip.get(), value.get(), blink.get(), nullptr, 120)));
    EXPECT_EQ(control->getPeriod(), 500);
    EXPECT_EQ(control->getStyle(), uint32(USwitch::kOnOff | USwitch::kImmediate));
    value->setValue(1);
    // The change of the value is deferred, so the switch starts to blink once it is delivered.
    deliver();
    ASSERT_TRUE(control->isBlinking());
    std::vector<int32> frames;
    for (int32 period = 20; period < 24; ++period) {
        // The samples sit on both sides of the half period. In period 20 they are 10000, 10250,
        // 10251 and 10499 ms, and 250 ms into the period still counts as the first half.
        for (int32 into : { 0, 250, 251, 499 }) {
            clock.now = period * 500 + into;
            controller.onIdle(false);
            frames.push_back(control->getFrameNumber());
        }
    }
    EXPECT_EQ(frames, (std::vector<int32> { 2, 2, 3, 3, 2, 2, 3, 3, 2, 2, 3, 3, 2, 2, 3, 3 }))
        << "frame 2 for the first half of each period";

    // A non-zero blink value stops the blinking although the switch stays on, so it must rest on
    // frame 2 whichever frame was showing last.
    blink->setValue(1);
    deliver();
    EXPECT_FALSE(control->isBlinking());
    EXPECT_EQ(control->getFrameNumber(), 2) << "stops on the on frame";
    // Blinking is allowed again here, but the switch is off, which alone keeps it still and on
    // frame 0.
    blink->setValue(0);
    value->setValue(0);
    deliver();
    EXPECT_FALSE(control->isBlinking());
    EXPECT_EQ(control->getFrameNumber(), 0);

    OPtr<UIntValue> rate = adoptRef(new UIntValue(0, 1000));
    rate->setValue(60);
    // The rate value gives 60000 / 60 = 1000 ms, where the argument 120 would give 500. The period
    // is expected right after construction, without a deliver().
    OPtr<UBlinkSwitch> rated = adoptRef(new UBlinkSwitch(URect(0, 0, 20, 10), strip.get(), nullptr, nullptr, rate.get(), 120));
    EXPECT_EQ(rated->getPeriod(), 1000) << "the rate value wins over the argument";
    OPtr<UBlinkSwitch> none = adoptRef(new UBlinkSwitch(URect(0, 0, 20, 10), strip.get(), nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(none->getPeriod(), 0) << "a rate of 0 never blinks";
}

TEST_F(SwitchKinds, AStateTextSwitchShowsTheOnTextWhileItLooksOn)
{
    OPtr<UIntValue> value = makeValue(0);
    OPtr<UStateTextSwitch> control = adoptRef(new UStateTextSwitch(URect(0, 0, 40, 20), nullptr, u"Off", u"On", value.get(), USwitch::kOnOff));
    EXPECT_FALSE(control->showsOnText());
    // Pressing previews the state that a release would bring, so the on text shows while the value
    // is still 0.
    control->setPressed(true);
    EXPECT_TRUE(control->showsOnText()) << "pressed while off";
    control->setPressed(false);
    // No deliver() follows, so the new value has to count at once. The press was undone first, so
    // the value alone accounts for the on text.
    value->setValue(1);
    EXPECT_TRUE(control->showsOnText());
}

TEST_F(SwitchKinds, ATextSwitchSizesItselfToItsTitle)
{
    // The frame is deliberately too narrow for the title, so the width checked next must come from
    // the constructor's own sizing.
    OPtr<UTextSwitch> automatic = adoptRef(new UTextSwitch(URect(0, 0, 10, 20), nullptr, u"Mix", USwitch::kPush | USwitch::kAutoWidth));
    EXPECT_EQ(automatic->getWidth(), automatic->getTitleWidth() + UTextSwitch::kCentredMargin);
    EXPECT_TRUE(automatic->hasOption(USwitch::kRespectWidth));
    // A new title resizes an autowidth switch without a call to autoSize().
    automatic->setName(u"Longer title");
    EXPECT_EQ(automatic->getWidth(), automatic->getTitleWidth() + UTextSwitch::kCentredMargin);

    OPtr<UTextSwitch> wide = adoptRef(new UTextSwitch(URect(0, 0, 80, 20), nullptr, u"Mix", USwitch::kPush));
    wide->autoSize(0, 0);
    EXPECT_EQ(wide->getWidth(), 80) << "without autowidth only a narrow switch grows";

    // Without autowidth the constructor leaves the width at 10, and autoSize() then widens the
    // switch because the title does not fit.
    OPtr<UTextSwitch> offset = adoptRef(new UTextSwitch(URect(0, 0, 10, 20), nullptr, u"Mix", USwitch::kPush));
    offset->setTextOffset(UPoint(4, 0));
    offset->setAlignment(UTextSwitch::kAlignLeft);
    offset->autoSize(0, 0);
    // The horizontal text offset of 4 counts on both sides, which gives the 8, and a left-aligned
    // title takes the aligned margin instead of the centred one.
    EXPECT_EQ(offset->getWidth(), offset->getTitleWidth() + UTextSwitch::kAlignedMargin + 8);
}

TEST_F(SwitchKinds, ATransparentButtonIsInteractiveByWhatItShows)
{
    // The cast picks the constructor that takes a bitmap; a plain nullptr would fit the one that
    // takes a title just as well.
    OPtr<UTransparentButton> bare = adoptRef(new UTransparentButton(URect(0, 0, 20, 20), static_cast<UBitmap*>(nullptr), USwitch::kPush | USwitch::kDragTransparent));
    EXPECT_FALSE(bare->isInteractive());
    OPtr<UTransparentButton> titled = adoptRef(new UTransparentButton(URect(0, 0, 20, 20), u"Go", USwitch::kPush | USwitch::kDragTransparent));
    EXPECT_TRUE(titled->isInteractive());
}

// Whether any pixel of the bitmap is not fully transparent.
bool anyPixelDrawn(UBitmap& bitmap)
{
    BitmapPixelAccess access(bitmap.getImage(), 0);
    for (int32 y = 0; y < bitmap.getHeight(); ++y) {
        const uint8* row = access.row(y);
        // A pixel takes four bytes and alpha() is the offset of its alpha byte. A null row is
        // skipped and counts as not drawn.
        for (int32 x = 0; row && x < bitmap.getWidth(); ++x)
            if (row[x * 4 + access.alpha()] != 0)
                return true;
    }
    return false;
}

TEST_F(SwitchKinds, AToolBarButtonShowsNothingUntilThePointerIsOverIt)
{
    OPtr<UBitmap> icon = makeFrames(1, 10, 10);
    for (bool hovered : { false, true }) {
        // Each pass gets a fresh sheet, so pixels from one pass cannot satisfy the check of the
        // other.
        Sheet sheet(1, 1, 30, 20);
        OPtr<UTransparentButton> button = adoptRef(new UTransparentButton(sheet.next(), nullptr, icon.get(),
            USwitch::kPush | USwitch::kRollover | USwitch::kNoDraw, nullptr));
        sheet.draw(button.get(), hovered ? uint32(UView::kMouseOver) : 0);
        EXPECT_EQ(anyPixelDrawn(*sheet.bitmap), hovered);
    }
}

TEST_F(SwitchKinds, EveryKindMatchesItsGoldenPicture)
{
    // A colour of its own for each scheme colour, so that the picture shows which one each
    // part takes.
    static constexpr uint32 kBases[8] = { 0xFFA00000, 0xFF008000, 0xFF0000A0, 0xFFA06000, 0xFF700070, 0xFF007070,
        0xFF505050, 0xFFA03060 };
    // The eight bases repeat, lightened by 0x14 per channel each round: index 9 gets 0xFF008000 +
    // 0x141414 = 0xFF149414.
    for (int32 index = 0; index < UScheme::kColorCount; ++index)
        application.scheme->setColor(index, UColor(kBases[index % 8] + uint32(index / 8) * 0x141414), 0);
    // The cases below take 4 + 2 + 3 + 6 + 5 + 8 = 28 of the 30 cells. A case put in the middle
    // moves those after it and changes the golden picture.
    Sheet sheet(6, 5, 90, 28);
    OPtr<UBitmap> strip = makeFrames(4, 86, 24);
    OPtr<UBitmap> icon = makeFrames(1, 10, 10, 0xFFE0E020);
    OPtr<UBitmap> icon2 = makeFrames(1, 10, 10, 0xFF20E0E0);
    // Icons: value 0, value 1, offset (3, -2), disabled.
    for (auto [value, enabled, offset] : { std::tuple { 0, true, false }, { 1, true, false }, { 0, true, true }, { 1, false, false } }) {
        OPtr<UIntValue> v = makeValue(value, enabled);
        OPtr<UIconSwitch> control = adoptRef(new UIconSwitch(sheet.next(), strip.get(), icon.get(), icon2.get(), USwitch::kOnOff, v.get()));
        if (offset)
            control->setIconOffset(UPoint(3, -2));
        sheet.draw(control.get());
    }
    // Blink frames 2 and 3.
    for (uint32 pressed : { 0u, uint32(UView::kPressed) }) {
        // The value is on in both passes, and the pressed flag rather than the clock selects frame
        // 2 or 3, so the picture does not depend on time.
        OPtr<UIntValue> v = makeValue(1);
        OPtr<UBlinkSwitch> control = adoptRef(new UBlinkSwitch(sheet.next(), strip.get(), v.get(), nullptr, nullptr, 120));
        sheet.draw(control.get(), pressed);
    }
    // State texts: off, pressed while off, on.
    for (auto [value, pressed] : { std::pair { 0, 0u }, { 0, uint32(UView::kPressed) }, { 1, 0u } }) {
        OPtr<UIntValue> v = makeValue(value);
        OPtr<UStateTextSwitch> control = adoptRef(new UStateTextSwitch(sheet.next(), strip.get(), u"Off", u"On", v.get(), USwitch::kOnOff));
        sheet.draw(control.get(), pressed);
    }
    // Text switches: scheme face, "allcaps", on, disabled, autowidth, rollover hovered.
    for (auto [style, value, enabled, flags] : { std::tuple { int32(USwitch::kPush), 0, true, 0u },
             { int32(USwitch::kPush | USwitch::kAllCaps), 0, true, 0u }, { int32(USwitch::kOnOff), 1, true, 0u },
             { int32(USwitch::kPush), 0, false, 0u }, { int32(USwitch::kPush | USwitch::kAutoWidth), 0, true, 0u },
             { int32(USwitch::kPush | USwitch::kRollover), 0, true, uint32(UView::kMouseOver) } }) {
        OPtr<UIntValue> v = makeValue(value, enabled);
        // With no bitmap the switch falls back on the face drawn by the scheme.
        OPtr<UTextSwitch> control = adoptRef(new UTextSwitch(sheet.next(), nullptr, u"Mix", style, v.get()));
        sheet.draw(control.get(), flags);
    }
    // Transparent buttons: plain, pressed, titled with image, tool-bar hovered, disabled.
    for (auto [style, title, flags, enabled] : { std::tuple { int32(USwitch::kPush), u"", 0u, true },
             { int32(USwitch::kPush), u"", uint32(UView::kPressed), true }, { int32(USwitch::kPush), u"Go", 0u, true },
             { int32(USwitch::kPush | USwitch::kRollover | USwitch::kNoDraw), u"", uint32(UView::kMouseOver), true },
             { int32(USwitch::kPush), u"Go", 0u, false } }) {
        OPtr<UIntValue> v = makeValue(0, enabled);
        OPtr<UTransparentButton> control = adoptRef(new UTransparentButton(sheet.next(), v.get(), icon.get(), style, title));
        sheet.draw(control.get(), flags);
    }
    // Check boxes drawn by the scheme and from bitmaps.
    OPtr<UBitmap> boxes = makeFrames(6, 12, 12, 0xFF802020);
    for (int32 value : { 0, 1 }) {
        OPtr<UIntValue> v = makeValue(value);
        // Initialisers in braces are evaluated from left to right, so the four boxes take their
        // cells in this order. They share one value and thus show the same state.
        OPtr<UView> views[] = { adoptRef<UView>(new UCustomCheckBox(sheet.next(), v.get(), u"Loud")),
            adoptRef<UView>(new UCustomRadioButton(sheet.next(), v.get(), u"On")),
            adoptRef<UView>(new UCrossBox(sheet.next(), v.get(), u"Mute")),
            adoptRef<UView>(new UBitmapCheckBox(sheet.next(), v.get(), u"Bits", boxes.get())) };
        for (OPtr<UView>& view : views)
            sheet.draw(view.get());
    }
    // One comparison covers the whole sheet, so a change to any drawn kind or to a scheme colour
    // it uses shows up here.
    ViewTests::expectGoldenPicture(*sheet.bitmap, std::string(QM_CONTROLS_TEST_DIR) + "/golden", "switch-kinds", 0, 0);
}

} // namespace
} // namespace Quillmark::ControlTests
