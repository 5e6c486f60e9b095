/*
 * Checks how a draw port turns a view's coordinates into those of its device, limits drawing to
 * the visible area and gives back what it changed. The fixture attaches an offscreen device to a
 * small tree of views, so ports made for a child draw into a bitmap that the tests read pixel by
 * pixel. A port holds its clip for as long as it lives, hence the inner blocks that end one port
 * before the next step. The last tests cover a view without a device and the link between a device
 * and its view.
 */
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/tests/DrawingTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

namespace Quillmark::ViewTests {
namespace {

// A detached 60 x 40 root rendered into a bitmap, with a child at (10, 20) of 30 x 15 and,
// inside the child, a grandchild that its parent cuts at the right and the bottom.
struct PortFixture : testing::Test {
    PortFixture()
        : bitmap(adoptRef(new UBitmap(Point(60, 40), 0)))
        , root(adoptRef(new UView(URect(0, 0, 60, 40), nullptr)))
        , child(new UView(URect(10, 20, 40, 35), nullptr))
        , grandchild(new UView(URect(25, 10, 50, 30), nullptr))
        , offscreen(adoptRef(new UOffscreen(bitmap.get(), root.get())))
    {
        root->addSubview(child);
        child->addSubview(grandchild);
    }

    void fillAll(UDrawPort& port, uint32 argb)
    {
        port.setBrush(UBrush(UColor(argb)));
        // Much larger than the bitmap, so with an unscaled port the clip alone decides which
        // pixels change.
        port.fillRect(Rect(-100, -100, 100, 100));
    }

    OPtr<UBitmap> bitmap;
    OPtr<UView> root;
    UView* child;
    UView* grandchild;
    // Declared last and so destroyed first, while the bitmap and the root it was built on still
    // exist.
    OPtr<UOffscreen> offscreen;
};

TEST_F(PortFixture, MapsByTheViewsOffsetAndDrawsOnlyWhereItIsVisible)
{
    {
        // The block ends this port before the one for the grandchild is made, so each starts from
        // the device's own clip.
        UDrawPort port(child);
        EXPECT_EQ(port.getDevice(), offscreen.get());
        fillAll(port, kRed);
        port.setBrush(UBrush(UColor(kBlue)));
        port.fillRect(Rect(0, 0, 5, 5));
    }
    {
        UDrawPort port(grandchild);
        fillAll(port, kGreen);
    }
    // Built in the format of pixelTable, with later letters replacing earlier ones just as the
    // later fills do.
    std::string expected;
    for (int32 y = 0; y < 40; ++y) {
        for (int32 x = 0; x < 60; ++x) {
            char c = '.';
            if (x >= 10 && x < 40 && y >= 20 && y < 35)
                c = 'R';
            if (x >= 10 && x < 15 && y >= 20 && y < 25)
                c = 'B';
            // The grandchild starts at 10 + 25, 20 + 10 in the bitmap. The child ends at 40, 35,
            // so only 5 x 5 of its 25 x 20 pixels remain.
            if (x >= 35 && x < 40 && y >= 30 && y < 35)
                c = 'G';
            expected += c;
        }
        expected += '\n';
    }
    EXPECT_EQ(pixelTable(*bitmap), expected);
}

TEST_F(PortFixture, PenPositionsAndLinesAreMappedAndMovesOnlyScaled)
{
    UDrawPort port(child);
    port.moveTo(Point(1, 1));
    // moveTo adds the child's offset and gives 11, 21. The relative move then adds 2, 3 without
    // the offset, giving 13, 24.
    port.moveBy(Point(2, 3));
    EXPECT_EQ(offscreen->getPenPosition(), Point(13, 24));

    int32 line[] = { 0, 0, 4, 0 };
    // The count is of integers, not points: four values make two x, y pairs.
    port.drawLines(line, 4);
    EXPECT_EQ(line[0], 10);
    EXPECT_EQ(line[1], 20);
    EXPECT_EQ(line[2], 14);
    EXPECT_EQ(line[3], 20) << "the caller's values hold device coordinates afterwards";

    port.getTransform().scale(Point(2, 3));
    // Scaled by 2, 3 the step of 1, 1 becomes 2, 3 and takes the pen from 13, 24 to 15, 27.
    port.moveBy(Point(1, 1));
    EXPECT_EQ(offscreen->getPenPosition(), Point(15, 27)) << "a move is scaled, never offset";
}

TEST_F(PortFixture, ClipStaysInsideTheVisibleAreaAndIsRestoredWhenThePortGoes)
{
    offscreen->setClipRect(Rect(0, 0, 50, 30));
    {
        UDrawPort port(child);
        Rect clip;
        // The child covers 10, 20 to 40, 35 and the device clip ends at y = 30, which leaves ten
        // rows. Less the child's origin that is 0, 0 to 30, 10.
        port.getClipRect(clip);
        EXPECT_EQ(clip, Rect(0, 0, 30, 10)) << "the visible client cut to the device's clip";
        fillAll(port, kRed);

        port.setClipRect(Rect(100, 100, 120, 120));
        port.getClipRect(clip);
        EXPECT_TRUE(clip.isEmpty());
        EXPECT_EQ(clip, Rect(100, 100, 100, 100)) << "a clip of no size at the cut's left top, in port coordinates";
        // Must leave no trace: the pixels read below are still red from the first fill.
        fillAll(port, kGreen);
    }
    // Read only after the block, because the port puts the device's clip back when it is
    // destroyed.
    Rect restored;
    offscreen->getClipRect(restored);
    EXPECT_EQ(restored, Rect(0, 0, 50, 30));
    EXPECT_EQ(pixelAt(*bitmap, 10, 20), kRed);
    EXPECT_EQ(pixelAt(*bitmap, 39, 29), kRed);
    EXPECT_EQ(pixelAt(*bitmap, 39, 30), 0U) << "the device's clip cut the visible area";
}

TEST_F(PortFixture, FrameCoordinatesAreEnteredAndLeftOnceEach)
{
    // The frame starts at 2, 2 and the border is 2 wide, so the client area starts at 4, 4 in the
    // bitmap.
    OPtr<ColourView> bordered = adoptRef(new ColourView(URect(2, 2, 12, 12), kRed, 2));
    // The extra reference is for the parent, while the OPtr keeps its own.
    bordered->addRef();
    root->addSubview(bordered);
    UDrawPort port(bordered);
    // The port is already in client coordinates, so this reset must not shift anything: the blue
    // pixel lands at 4, 4.
    port.resetState();
    port.setBrush(UBrush(UColor(kBlue)));
    port.fillRect(Rect(0, 0, 1, 1));
    port.attachToView();
    // The repeat must not apply the border offset again. Frame 0, 0 stays at 2, 2 in the bitmap
    // and does not slide to 0, 0.
    port.attachToView();
    port.setBrush(UBrush(UColor(kGreen)));
    port.fillRect(Rect(0, 0, 1, 1));
    port.fillRect(Rect(9, 9, 10, 10));
    port.resetState();
    port.resetState();
    port.setBrush(UBrush(UColor(kRed)));
    // Client -2, -2 is the corner at 2, 2 that was just painted green. It keeps its colour because
    // the border is outside the client clip.
    port.fillRect(Rect(-2, -2, -1, -1));

    EXPECT_EQ(pixelAt(*bitmap, 4, 4), kBlue) << "client (0, 0) before any switch";
    EXPECT_EQ(pixelAt(*bitmap, 2, 2), kGreen) << "frame (0, 0) after attachToView, once";
    EXPECT_EQ(pixelAt(*bitmap, 11, 11), kGreen) << "the border lies inside the visible frame";
    EXPECT_EQ(pixelAt(*bitmap, 2, 2), kGreen) << "back in client coordinates, the border is clipped";
}

TEST_F(PortFixture, ScaledFontsReachTheDeviceScaledAndClonesShareTheDevice)
{
    UDrawPort port(child);
    port.getTransform().scale(Point(1, 2));
    UFont font(u"Arial", 12);
    port.setFont(font);
    // The vertical scale of 2 turns size 12 into 24 on the device, while the caller's font keeps
    // its size.
    EXPECT_EQ(offscreen->getFont().getSize(), 24);
    EXPECT_EQ(font.getSize(), 12);

    uint32 before = refCount(offscreen.get());
    {
        // The clone takes one more reference to the same device and gives it back at the end of
        // the block.
        OPtr<CmObject> clone = adoptRef(port.clone());
        EXPECT_EQ(refCount(offscreen.get()), before + 1);
    }
    EXPECT_EQ(refCount(offscreen.get()), before);
    port.setBrush(UBrush(UColor(kRed)));
    port.fillRect(Rect(0, 0, 1, 1));
    EXPECT_EQ(pixelAt(*bitmap, 10, 20), kRed) << "the device still draws after the clone went";
}

TEST(DrawPort, APortWithoutADeviceDrawsNothing)
{
    OPtr<UView> alone = adoptRef(new UView(URect(0, 0, 10, 10), nullptr));
    UDrawPort port(alone);
    EXPECT_EQ(port.getDevice(), nullptr);
    port.fillRect(Rect(0, 0, 5, 5));
    port.moveTo(Point(1, 1));
    port.attachToView();
    // Filled with other values first, so the check shows that getClipRect clears the rectangle
    // even without a device.
    Rect clip(1, 2, 3, 4);
    port.getClipRect(clip);
    EXPECT_EQ(clip, Rect());
    EXPECT_EQ(port.getStringWidth(u"text"), 0);
}

TEST(Offscreen, LinksItselfToTheViewWhileItLives)
{
    OPtr<UView> view = adoptRef(new UView(URect(0, 0, 10, 10), nullptr));
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(10, 10), 0));
    UPoint offset;
    OPtr<UOffscreen> held = adoptRef(new UOffscreen);
    // Set before the offscreen device links itself, so there is an earlier device for the view to
    // fall back to.
    view->setDrawDevice(held.get());
    {
        OPtr<UOffscreen> offscreen = adoptRef(new UOffscreen(bitmap.get(), view.get()));
        EXPECT_EQ(offscreen->getView(), static_cast<IDeviceView*>(view.get()));
        EXPECT_EQ(view->getDrawDevice(offset).get(), offscreen.get());
        OPtr<CmObject> clone = adoptRef(offscreen->clone());
        // The clone is linked to the same view. Letting it go undoes the link although the first
        // offscreen still lives, and the view returns to the held device.
        clone = nullptr;
        EXPECT_EQ(view->getDrawDevice(offset).get(), held.get()) << "the clone's going made the view forget";
    }
    // One reference is the test's and the other the view's.
    EXPECT_EQ(refCount(held.get()), 2U) << "the held device keeps its reference through the link";
    // Takes the held device away, so that the last check can only find a device if the new one
    // links itself.
    view->setDrawDevice(nullptr);

    OPtr<UBitmap> empty = adoptRef(new UBitmap);
    OPtr<UOffscreen> nothing = adoptRef(new UOffscreen(empty.get(), view.get()));
    EXPECT_EQ(nothing->getView(), nullptr);
    EXPECT_EQ(view->getDrawDevice(offset).get(), nullptr) << "a device without back end tells no view";
}

} // namespace
} // namespace Quillmark::ViewTests
