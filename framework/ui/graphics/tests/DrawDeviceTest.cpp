/*
 * Drives the physical draw device against a back end that records its calls as strings, and
 * compares these with the expected text. Reading the record with take also empties it, so a test
 * calls it once after the setup to drop the calls made there. In the records of shapes the last
 * number tells the mode: 1 for an outline, 2 for a fill and 3 for both. The fill setting for
 * ellipses and the text hook are shared by all devices, so the tests that change them put them
 * back.
 */
#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmArray.h"
#include "ui/graphics/devices/ITextDrawHook.h"
#include "ui/graphics/devices/UPhysicalDrawDevice.h"
#include "ui/graphics/interfaces/IFontFace.h"
#include "ui/graphics/types/UPolygon.h"
#include "RecordingDrawDevice.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using namespace Quillmark::Test;
using Calls = std::vector<std::string>;

namespace {

class TestDevice : public UPhysicalDrawDevice {
public:
    explicit TestDevice(RecordingDrawDevice* backEnd)
    {
        // adoptBackEnd takes over a reference. Adding one first leaves the caller's own intact.
        backEnd->addRef();
        adoptBackEnd(backEnd);
    }
};

// A face with ascent 11.2 and descent 2.5 that cannot measure.
class PinnedFace : public FObject, public Graphics::IFontFace {
    QM_CLASS(PinnedFace, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // Answers for the font face interface first and leaves the rest to the base class.
        if (answerInterface<Graphics::IFontFace>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    Graphics::IFontFamily* getFamily() override { return nullptr; }
    tresult getMetrics(Graphics::FontMetrics& metrics) override
    {
        metrics.ascent = 11.2;
        metrics.descent = 2.5;
        metrics.lineSpacing = 15.1;
        return kResultOk;
    }
    double getSize() override { return 12; }
    int32 getStyle() override { return 0; }
    // Declining to measure makes the device estimate widths, so the expected numbers do not depend
    // on installed fonts.
    tresult measureString(const char16*, double&) override { return kResultFalse; }
};

// The back end is declared first because the device is built from it; members are also destroyed
// in reverse order, so the device goes first.
struct Fixture {
    OPtr<RecordingDrawDevice> backEnd = adoptRef(new RecordingDrawDevice);
    TestDevice device { backEnd.get() };
};

} // namespace

TEST(PhysicalDrawDeviceTest, LinesLieOnPixelCentresForOddWidths)
{
    struct Case {
        int32 width;
        const char* line;
    };
    const Case cases[] = {
        { 1, "line 0.5,0.5 10.5,5.5" },
        { 3, "line 0.5,0.5 10.5,5.5" },
        { 2, "line 0,0 10,5" },
    };
    for (const Case& c : cases) {
        Fixture f;
        f.device.setPen(UPen(UColor(kBlack), c.width, false));
        // Drops the calls made by setPen, so that just the line is compared.
        f.backEnd->take();
        f.device.moveTo(Point(0, 0));
        f.device.lineTo(Point(10, 5));
        // An odd width moves both ends by half a pixel, so (10, 5) becomes 10.5,5.5. For width 2
        // the coordinates pass unchanged.
        EXPECT_EQ(f.backEnd->take(), Calls { c.line });
        EXPECT_EQ(f.device.getPenPosition(), Point(10, 5));
    }
    Fixture f;
    // A result other than success makes the recorded line count as failed.
    f.backEnd->lineResult = 1;
    f.device.lineTo(Point(3, 3));
    EXPECT_EQ(f.device.getPenPosition(), Point(0, 0)) << "a failed line leaves the pen";
    int32 values[] = { 1, 2, 3, 4, 5, 6 };
    f.backEnd->take();
    // A line takes four values. The first four make one line, and the remaining 5 and 6 are too
    // few for another and are ignored.
    f.device.drawLines(values, 6);
    EXPECT_EQ(f.backEnd->take(), Calls { "line 1.5,2.5 3.5,4.5" });
}

TEST(PhysicalDrawDeviceTest, RectanglesAndClip)
{
    Fixture f;
    f.device.drawRect(Rect(0, 0, 10, 10));
    f.device.fillRect(Rect(0, 0, 10, 10));
    f.device.fillRect(Rect(5, 5, 5, 9));
    f.device.clearRect(Rect(5, 5, 5, 9));
    // The outline of a 10 by 10 rectangle starts at 0.5 and is 9 wide, so a pen of width 1 stays
    // inside the bounds. A fill keeps the full 10. Filling the rectangle of width 0 is skipped,
    // yet clearing it still reaches the back end.
    EXPECT_EQ(f.backEnd->take(), (Calls { "rect 0.5,0.5 9,9 1", "rect 0,0 10,10 2", "clear 5,5 0,4" }));

    f.device.setClipRect(Rect(10, 10, 5, 20));
    Rect clip;
    f.device.getClipRect(clip);
    // The right edge 5 lies left of the edge 10. The stored clip is pulled to a width of 0, while
    // the back end receives the raw width 5 - 10 = -5.
    EXPECT_EQ(clip, Rect(5, 10, 5, 20));
    EXPECT_EQ(f.backEnd->take(), Calls { "clip 10,10 -5,10" });

    OPtr<CmArray> rects = adoptRef(new CmArray(0, 4));
    // The array owns the rectangles allocated below and frees them with itself.
    rects->setOwnership(CmContainer::kOwned);
    rects->add(new URect(0, 0, 4, 4));
    rects->add(new URect(1, 1, 1, 1));
    f.device.drawRectList(*rects, false);
    // The list draws outlines here and does not skip the empty rectangle: its width of 0 less 1
    // gives -1.
    EXPECT_EQ(f.backEnd->take(), (Calls { "rect 0.5,0.5 3,3 1", "rect 1.5,1.5 -1,-1 1" }));
}

TEST(PhysicalDrawDeviceTest, ArcSweeps)
{
    Fixture f;
    Rect bounds(0, 0, 20, 10);
    f.device.drawArc(bounds, 0, 0);
    f.device.drawArc(bounds, 0, 6.2831855f);
    f.device.drawArc(bounds, 0, 6.28f);
    f.device.fillArc(bounds, 1, 0);
    f.device.fillArc(bounds, 0, 6.2831855f);
    UPhysicalDrawDevice::setFillEllipseWithOutline(true);
    f.device.fillArc(bounds, 0, 6.2831855f);
    // The setting is static and would otherwise carry over into later tests.
    UPhysicalDrawDevice::setFillEllipseWithOutline(false);
    // Six calls leave four records, because the two arcs without a sweep draw nothing. A full turn
    // becomes an ellipse, while 6.28 falls just short of it and remains a path. The last two
    // differ only by the static setting, which turns mode 2 into 3.
    EXPECT_EQ(f.backEnd->take(),
        (Calls { "ellipse 0,0 20,10 1", "path 1", "ellipse 0,0 20,10 2", "ellipse 0,0 20,10 3" }));
}

TEST(PhysicalDrawDeviceTest, PenBrushAndAntialiasing)
{
    Fixture f;
    UPen pen(UColor(kRed), 2, true);
    pen.setStyle(UPen::kDotted);
    f.device.setPen(pen);
    f.device.setBrush(UBrush(kBlue));
    // Setting the brush also sends its own antialiasing, so the 1 sent for the pen is followed by
    // 0.
    EXPECT_EQ(f.backEnd->take(),
        (Calls { "pen FFFF0000", "width 2", "style 2", "antialias 1", "brush FF0000FF", "antialias 0" }));

    f.device.drawRoundRect(Rect(0, 0, 20, 20), 4);
    // The outline is drawn with a solid pen, style 0, in place of the dotted one. Afterwards the
    // dotted pen is sent again, so later lines keep their style.
    EXPECT_EQ(f.backEnd->take(),
        (Calls { "pen FFFF0000", "width 2", "style 0", "antialias 1", "path 1", "pen FFFF0000", "width 2", "style 2",
            "antialias 1" }))
        << "the kept pen comes back";
    f.device.fillRoundRect(Rect(0, 0, 20, 20), -1);
    Calls fill = f.backEnd->take();
    // Four calls set a pen in the brush's colour, one draws the path and four bring back the kept
    // pen. Index 4 is therefore the path, filled and outlined in one colour.
    ASSERT_EQ(fill.size(), 9u);
    EXPECT_EQ(fill[0], "pen FF0000FF");
    EXPECT_EQ(fill[4], "path 3");

    UPolygon polygon(0);
    polygon.moveTo({ 0, 0 });
    polygon.addPoint({ 5, 5 });
    f.device.setPen(UPen(kBlack));
    f.backEnd->take();
    f.device.drawPolyline(polygon);
    f.device.drawPolygon(polygon);
    f.device.fillPolygon(polygon);
    // The polyline and the fill switch antialiasing on for their path and off again afterwards.
    // The polygon outline between them leaves it alone and records a bare path.
    EXPECT_EQ(f.backEnd->take(),
        (Calls { "antialias 1", "path 1", "antialias 0", "path 1", "antialias 1", "path 2", "antialias 0" }));
    f.device.drawPolygon(UPolygon(0));
    EXPECT_TRUE(f.backEnd->take().empty()) << "an empty polygon draws nothing";

    f.device.resetState();
    // Brush, pen and clip are sent in this order. The clip reaches from -30000 to 30000, hence the
    // size of 60000.
    EXPECT_EQ(f.backEnd->take(),
        (Calls { "brush FFFFFFFF", "antialias 0", "pen FF000000", "width 1", "style 0", "antialias 0",
            "clip -30000,-30000 60000,60000" }));
    f.device.saveState();
    f.device.restoreState();
    EXPECT_EQ(f.backEnd->take(), (Calls { "save", "restore" }));
}

TEST(PhysicalDrawDeviceTest, TextPlacement)
{
    Fixture f;
    OPtr<PinnedFace> face = adoptRef(new PinnedFace);
    UFont font;
    font.setFontFace(face.get());
    f.device.setFont(font);
    struct Case {
        int32 flags;
        int32 margin;
        const char* call;
    };
    // The margin is taken off on both sides: 4 moves the left edge to 4 and narrows the width to
    // 100 - 2 * 4 = 92. Top and height stay as they are.
    const Case cases[] = {
        { 0, 0, "text 0,0 100,20 face FF000000 0" },
        { 0x11, 0, "text 0,0 100,20 face FF000000 5" },
        { 0x22, 0, "text 0,0 100,20 face FF000000 10" },
        { 0, 4, "text 4,0 92,20 face FF000000 0" },
    };
    for (const Case& c : cases) {
        f.device.drawString(u"abc", Rect(0, 0, 100, 20), c.flags, c.margin);
        EXPECT_EQ(f.backEnd->take(), Calls { c.call });
    }
    f.device.drawStringAt(u"abc", Point(10, 30));
    // The point lies on the baseline. The ascent of 11.2 counts as 12, which puts the top at 30 -
    // 12 = 18, and the height is 12 + 3 = 15. The width is the estimate of 3 characters at size
    // 12.
    EXPECT_EQ(f.backEnd->take(), Calls { "text 10,18 36,15 face FF000000 5" });
    EXPECT_EQ(f.device.getStringWidth(u"abc"), 36);
    EXPECT_EQ(f.device.getStringWidth(nullptr), 0);
    UFontMetrics metrics;
    f.device.getFontMetrics(metrics);
    // Ascent and descent are rounded up before they are added: 12 + 3 = 15, where rounding up the
    // sum 13.7 would give 14.
    EXPECT_EQ(metrics.height, 15);
    EXPECT_EQ(metrics.ascent, 12);
    EXPECT_EQ(metrics.descent, 3);
    EXPECT_EQ(metrics.leading, 16);
}

TEST(PhysicalDrawDeviceTest, TextHookMapsAndMeasures)
{
    struct Hook : ITextDrawHook {
        const char16* mapText(UDrawDevice&, const char16*, const Rect&) override { return u"mapped"; }
        int32 measureWidth(UFont&, const char16*) override { return 99; }
        void measureExtent(UFont&, const char16*, Rect& extent) override { extent = Rect(0, 0, 1, 2); }
    } hook;
    Fixture f;
    // The hook is a local object, so it has to be replaced before this test returns. The earlier
    // hook is kept for that purpose.
    ITextDrawHook* previous = ITextDrawHook::set(&hook);
    // The number comes from the hook unchanged, without the font being measured.
    EXPECT_EQ(f.device.getStringWidth(u"x"), 99);
    Rect extent;
    f.device.getStringExtent(u"x", extent);
    EXPECT_EQ(extent, Rect(0, 0, 1, 2));
    ITextDrawHook::set(previous);
    EXPECT_EQ(f.device.getStringWidth(nullptr), 0);
}

TEST(PhysicalDrawDeviceTest, ACopyOutlivesItsSource)
{
    OPtr<RecordingDrawDevice> backEnd = adoptRef(new RecordingDrawDevice);
    auto* source = new TestDevice(backEnd.get());
    source->setPen(UPen(UColor(kGreen), 1, false));
    OPtr<UPhysicalDrawDevice> copy = adoptRef(new UPhysicalDrawDevice(*source));
    // Releases the reference from new, the only one the test holds on the source. The copy must
    // therefore have its own share of the back end and its own pen.
    source->release();
    backEnd->take();
    copy->fillRect(Rect(0, 0, 2, 2));
    EXPECT_EQ(backEnd->take(), Calls { "rect 0,0 2,2 2" });
    EXPECT_EQ(copy->getPen().getColor().getArgb(), 0xFF00FF00u);
}

TEST(PhysicalDrawDeviceTest, WithoutABackEndSettersStillStore)
{
    UPhysicalDrawDevice device;
    Rect clip;
    device.getClipRect(clip);
    EXPECT_EQ(clip, Rect(-30000, -30000, 30000, 30000));
    device.setPenColor(kRed);
    device.moveTo(Point(2, 3));
    device.moveBy(Point(1, 1));
    // Without a back end no line can be drawn, so the pen stays at (2, 3) + (1, 1) = (3, 4), as
    // after a failed line.
    device.lineTo(Point(9, 9));
    EXPECT_EQ(device.getPen().getColor().getArgb(), 0xFFFF0000u);
    EXPECT_EQ(device.getPenPosition(), Point(3, 4));
    device.getFont().setFace(u"");
    EXPECT_GE(device.getStringWidth(u"ab"), 0);
}
