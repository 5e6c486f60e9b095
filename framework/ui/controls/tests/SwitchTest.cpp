/*
 * Tests the film-strip switch: how it sizes itself to a frame, stretches its image, reports its
 * visible pixels, hit-tests by shape and fades between states. Strips come from makeStrip(), whose
 * colours and bars make each frame recognisable. Fades are driven through the fixture's clock
 * after a value change has been delivered, and are checked at fixed times. The last test draws a
 * table of states through SwitchSheet, which lends each control to a root view for the length of
 * one draw, and compares the sheet with a stored picture.
 */
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/controls/switches/USwitchBlend.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/tests/GoldenPicture.h"

namespace Quillmark::ControlTests {
namespace {

// A strip of frames 40 x 20, each filled with its own colour and marked with a bar whose
// length tells the frame number.
OPtr<UBitmap> makeStrip(int32 frames, int32 width = 40, int32 height = 20)
{
    static constexpr uint32 kColors[] = { 0xFF3060A0, 0xFF204070, 0xFFC04020, 0xFF802010, 0xFF40A040, 0xFF207020 };
    OPtr<UBitmap> strip = adoptRef(new UBitmap(Point(width, frames * height), 0));
    UOffscreen device(strip.get());
    for (int32 i = 0; i < frames; ++i) {
        device.setBrush(UBrush(UColor(kColors[i % 6])));
        // The margin of two transparent pixels matters to the optical bounds test: frame 0 of a 40
        // x 20 strip is visible from (2, 2) to (38, 18).
        device.fillRect(Rect(2, i * height + 2, width - 2, (i + 1) * height - 2));
        device.setBrush(UBrush(UColor(0xFFFFFFFF)));
        // The bar starts at x 4 and grows by 5 pixels per frame, so frame 2 ends at 19. Six frames
        // need up to x 34, which still fits a width of 40.
        device.fillRect(Rect(4, i * height + 8, 4 + 5 * (i + 1), i * height + 12));
    }
    return strip;
}

using FilmStripSwitch = ControlFixture;

TEST_F(FilmStripSwitch, ItSizesItselfToOneFrameOrToTheSchemesButton)
{
    OPtr<UBitmap> strip = makeStrip(4);
    // An on/off switch divides its strip into four frames, so 80 / 4 = 20 is the height of one.
    // The frame passed in shrinks to 40 x 20 with its top left corner kept.
    OPtr<USwitch> onOff = adoptRef(new USwitch(URect(5, 6, 100, 100), strip.get(), USwitch::kOnOff));
    EXPECT_EQ(onOff->getFrame(), Rect(5, 6, 45, 26));
    EXPECT_EQ(onOff->getFrameHeight(), 20);
    USwitch* plain = show(adoptRef(new USwitch(URect(), nullptr, nullptr, USwitch::kPush)));
    plain->sizeToImage();
    EXPECT_EQ(plain->getFrame(), Rect(0, 0, ViewTests::SchemeApplication::kButtonWidth, ViewTests::SchemeApplication::kButtonHeight));
}

TEST_F(FilmStripSwitch, RespectWidthStretchesTheImageAndOpticalBoundsFollowThePixels)
{
    OPtr<UBitmap> strip = makeStrip(2, 20, 20);
    // The frames are 20 wide and the control 60. With this style the control keeps its width and
    // the image is stretched to it.
    OPtr<USwitch> stretched = adoptRef(new USwitch(URect(0, 0, 60, 20), strip.get(), USwitch::kPush | USwitch::kRespectWidth));
    EXPECT_EQ(stretched->getImage()->getWidth(), 60);
    EXPECT_EQ(stretched->getWidth(), 60);
    EXPECT_EQ(stretched->attributes().getObject("Bitmap"), strip.get()) << "the unstretched image is kept";

    // The strip is held by a temporary that ends with this statement, so the control has to keep
    // the image alive by itself.
    OPtr<USwitch> control = adoptRef(new USwitch(URect(0, 0, 40, 20), makeStrip(2).get(), USwitch::kPush));
    FMessage optical("GetOpticalClientRect");
    // The answer comes back inside the message, as an object under the name "OpticalClient".
    EXPECT_EQ(control->handleMessage(optical), 1);
    auto* bounds = static_cast<URect*>(optical.getObject("OpticalClient"));
    ASSERT_TRUE(bounds);
    EXPECT_EQ(*bounds, Rect(2, 2, 38, 18)) << "the frame's visible pixels";
}

TEST_F(FilmStripSwitch, TheWheelIsLeftAloneAndTheShapeDecidesHits)
{
    OPtr<UBitmap> strip = adoptRef(new UBitmap(Point(40, 40), 0));
    {
        // The inner block ends the device before the switch reads the pixels.
        UOffscreen device(strip.get());
        device.setBrush(UBrush(UColor(0xFF000000)));
        device.fillRect(Rect(0, 0, 20, 40)); // the right half of each frame stays transparent
    }
    USwitch* control = show(adoptRef(new USwitch(URect(0, 0, 40, 20), strip.get(), USwitch::kPush | USwitch::kShaped)));
    control->setTooltip(u"tip");
    FMessage wheel("Wheel");
    EXPECT_EQ(control->handleMessage(wheel), 0);
    // Both points lie inside the control and its first frame, so the transparency at x 30 alone
    // makes the difference.
    UPoint miss(30, 5), hit(5, 5);
    EXPECT_FALSE(control->hitTestImage(miss));
    EXPECT_TRUE(control->hitTestImage(hit));
    EXPECT_FALSE(control->onMouseDown(miss)) << "the click goes on to the views below";
    // The tooltip depends on where the window says the mouse is. The control sits at the window's
    // origin, so both coordinate systems agree.
    mouse(30, 5, 0);
    String tip;
    EXPECT_TRUE(control->getTooltip(tip).isEmpty());
    mouse(5, 5, 0);
    EXPECT_EQ(control->getTooltip(tip).compare(ConstString(u"tip")), 0);
}

TEST_F(FilmStripSwitch, FadesLightUpQuicklyAndGoOutSlowly)
{
    OPtr<UBitmap> strip = makeStrip(4);
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 1));
    USwitch* control = show(adoptRef(new USwitch(URect(0, 0, 40, 20), value.get(), strip.get(), USwitch::kOnOff | USwitch::kBlend)));
    value->setValue(1);
    deliver();
    USwitchBlend* blend = control->getBlend();
    ASSERT_TRUE(blend);
    // A composite exists just while a fade is in progress, so its presence serves as the test for
    // one.
    ASSERT_TRUE(blend->getComposite()) << "switching on starts a fade";
    clock.run(11); // the first tick at 0 ms, the last at 100 ms
    EXPECT_EQ(blend->getLevel(), 159);
    clock.run(10); // up to 200 ms: the end level ends the fade
    EXPECT_FALSE(blend->getComposite());
    // The composite goes first; the animation itself is expected to be gone after two more ticks.
    clock.run(2);
    EXPECT_FALSE(isAnimationRunning(control));

    value->setValue(0);
    deliver();
    ASSERT_TRUE(blend->getComposite());
    // Ticks are 10 ms apart and the first falls at 0 ms, so 21 of them end at 200 ms and the next
    // 20 at 400 ms.
    clock.run(21);
    EXPECT_EQ(blend->getLevel(), 15) << "200 ms into the slow fade";
    clock.run(20);
    EXPECT_EQ(blend->getLevel(), 127) << "400 ms into the slow fade";
    // The slow fade is still under way here, so this change interrupts it.
    value->setValue(1);
    deliver();
    EXPECT_TRUE(isAnimationRunning(control)) << "a second change starts a new fade";
    // Setting the level directly stands in for the animation's last tick, without moving the
    // clock.
    control->setAnimatedValue(USwitch::kBlendAnimationTag, 255);
    EXPECT_FALSE(blend->getComposite()) << "level 255 ends the fade";
}

// Switches drawn into cells of an offscreen picture through a root view that holds it.
class SwitchSheet {
public:
    SwitchSheet(int32 width, int32 height)
        : bitmap(adoptRef(new UBitmap(Point(width, height), 0)))
        , root(adoptRef(new UView(URect(0, 0, width, height), nullptr)))
    {
        OPtr<UOffscreen> device = adoptRef(new UOffscreen(bitmap.get()));
        root->setDrawDevice(device.get());
    }
    ~SwitchSheet()
    {
        // The device draws into the bitmap, so views and device are detached while both members
        // still exist. Root is declared after bitmap and is therefore destroyed before it.
        root->removeAll();
        root->setDrawDevice(nullptr);
    }
    void draw(UView* view)
    {
        // The root takes over a reference when a view is added. This extra one serves for that and
        // is released after the removal, so the caller's own reference is untouched.
        view->addRef();
        root->addSubview(view);
        view->draw(URect(0, 0, view->getWidth(), view->getHeight()));
        root->removeSubview(view);
        view->release();
    }
    OPtr<UBitmap> bitmap;
    OPtr<UView> root;
};

TEST_F(FilmStripSwitch, FramesOfEveryStateMatchTheirGoldenPicture)
{
    struct Cell {
        // The style and the number of frames must agree: 2 for a push switch, 4 for on/off, 6 for
        // on/off with rollover.
        int32 style;
        int32 frames;
        int32 value;
        bool pressed, hovered, disabled;
    };
    const Cell cells[] = {
        { USwitch::kPush, 2, 0, false, false, false },
        { USwitch::kPush, 2, 0, true, false, false },
        { USwitch::kOnOff, 4, 0, false, false, false },
        { USwitch::kOnOff, 4, 0, true, false, false },
        { USwitch::kOnOff, 4, 1, false, false, false },
        { USwitch::kOnOff, 4, 1, true, false, false },
        { USwitch::kOnOff | USwitch::kRollover, 6, 0, false, true, false },
        { USwitch::kOnOff | USwitch::kRollover, 6, 1, false, true, false },
        { USwitch::kOnOff, 4, 1, false, false, true },
        { USwitch::kOnOff | USwitch::kInvert, 4, 1, false, false, false },
    };
    SwitchSheet sheet(5 * 44, 2 * 24);
    int32 index = 0;
    for (const Cell& cell : cells) {
        OPtr<UBitmap> strip = makeStrip(cell.frames);
        OPtr<UIntValue> value = adoptRef(new UIntValue(0, 1));
        value->setValue(cell.value);
        value->setEnabled(!cell.disabled);
        // Cells are 44 x 24, which leaves 2 pixels round each 40 x 20 control. Index 7 lands in
        // column 2 of row 1, at (90, 26).
        int32 x = index % 5 * 44 + 2, y = index / 5 * 24 + 2;
        OPtr<USwitch> control = adoptRef(new USwitch(URect(x, y, x + 40, y + 20), value.get(), strip.get(), cell.style));
        // The states are set as flags directly, so no mouse events are needed.
        control->setFlags(UView::kPressed, cell.pressed);
        control->setFlags(UView::kMouseOver, cell.hovered);
        sheet.draw(control.get());
        ++index;
    }
    ViewTests::expectGoldenPicture(*sheet.bitmap, std::string(QM_CONTROLS_TEST_DIR) + "/golden", "switch-frames", 0, 0);
}

} // namespace
} // namespace Quillmark::ControlTests
