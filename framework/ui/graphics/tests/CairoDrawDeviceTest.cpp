/*
 * Draws into in-memory Cairo bitmaps, through a draw device or through the framework's UOffscreen,
 * and checks the pixels that result. An ImageBitmap serves both ways: the framework takes it as a
 * UBitmap, while the tests hand its inner Cairo bitmap to deviceOn and read pixels or a text table
 * from it. Before pixels are read, the device or offscreen that drew them is released, by the end
 * of a block or by hand. The process-wide graphics factory is shared state: two tests set it to
 * null, and getGraphicsFactory(true) makes a new one when next asked. Two tests compare with
 * golden files that an environment variable rewrites.
 */
#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/cairo/bitmaps/CairoBitmap.h"
#include "ui/graphics/cairo/devices/CairoDrawDevice.h"
#include "ui/graphics/cairo/devices/CairoFastLines.h"
#include "ui/graphics/cairo/devices/LineEnds.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/interfaces/IBitmapFilter.h"
#include "ui/graphics/interfaces/IFontCollection.h"
#include "ui/graphics/interfaces/IFontFamily.h"
#include "ui/graphics/interfaces/IGraphicsFactory.h"
#include "ui/graphics/selection/GraphicsFactorySelection.h"
#include "ui/graphics/types/UPolygon.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace Quillmark;
using Graphics::CairoBitmap;
using Graphics::CairoDrawDevice;
using Graphics::CairoFastLines;
using Graphics::getGraphicsFactory;
using Graphics::IBitmap;
using Graphics::IDrawDevice;
using Graphics::IGraphicsFactory;
using Graphics::LineEnds;

namespace {

// A framework bitmap over a Cairo bitmap whose pixels the tests read.
class ImageBitmap : public UBitmap {
public:
    ImageBitmap(int32 width, int32 height)
        : ImageBitmap(adoptRef(new CairoBitmap(width, height)))
    {
    }
    // The base is constructed before the member, so it is given the pointer from the parameter,
    // not from image, which does not exist yet at that point.
    explicit ImageBitmap(const OPtr<CairoBitmap>& made)
        : UBitmap(made.get())
        , image(made)
    {
    }

    // Alpha of the pixel; 0 outside.
    uint8 alpha(int32 x, int32 y) const { return image->row(y)[x * 4 + 3]; }
    uint32 pixel(int32 x, int32 y) const
    {
        const uint8* p = image->row(y) + x * 4;
        // The bytes lie as blue, green, red, alpha and are put together as 0xAARRGGBB, so 00 00 FF
        // FF in memory reads as 0xFFFF0000, opaque red.
        return uint32(p[3]) << 24 | uint32(p[2]) << 16 | uint32(p[1]) << 8 | p[0];
    }
    // '#' for every drawn pixel, a line per row.
    std::string table() const
    {
        std::string text;
        for (int32 y = 0; y < image->height(); ++y) {
            for (int32 x = 0; x < image->width(); ++x)
                text += alpha(x, y) ? '#' : '.';
            text += '\n';
        }
        return text;
    }

    // Keeps the Cairo bitmap reachable by its own type, for reading rows and for deviceOn; the
    // base was built on the same object, so drawing through either shows here.
    OPtr<CairoBitmap> image;
};

// A bitmap of some other back end.
class ForeignBitmap : public FObject, public IBitmap {
    // Implements IBitmap without being a CairoBitmap, so the factory can be seen to refuse it for
    // its kind.
    QM_CLASS(ForeignBitmap, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // IBitmap is answered here because FObject is asked only for the interfaces left over.
        if (answerInterface<IBitmap>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    // The size is not empty, so an empty bitmap cannot be the reason for a refusal.
    Graphics::Point getSize() override { return { 4, 4 }; }
    Graphics::IBitmapAccessor* lock(int32) override { return nullptr; }
};

OPtr<IDrawDevice> deviceOn(CairoBitmap* bitmap)
{
    // Passing true creates the process factory if there is none, so this works even after a test
    // has set it to null. The new device's reference is taken over here; a refused bitmap gives an
    // empty pointer.
    return adoptRef(getGraphicsFactory(true)->createBitmapDevice(bitmap));
}

// Covers columns from up to but not including to, in the same '#' and '.' as the table.
std::string rowOf(const ImageBitmap& bitmap, int32 y, int32 from, int32 to)
{
    std::string text;
    for (int32 x = from; x < to; ++x)
        text += bitmap.alpha(x, y) ? '#' : '.';
    return text;
}

} // namespace

TEST(LineEndsTest, AlignsAsTheOtherPlatformDraws)
{
    struct Case {
        bool antialias;
        bool dashed;
        int32 width;
        Graphics::Point from;
        Graphics::Point to;
        LineEnds ends;
    };
    // Ends come back ordered left to right or top to bottom, even when given in reverse. A solid
    // aliased line gives up half a pixel at its far end, 10 becoming 9.5, while a dashed or
    // antialiased one keeps 10. Width 2 moves the line from y 5 to 6. Fractions are cut off: the
    // vertical line's 2.5 becomes 2, and the slanted one from 0.7, 0.2 to 5.5, 3.9 becomes 0, 0 to
    // 5, 3.
    const Case cases[] = {
        { false, false, 1, { 10, 5 }, { 0, 5 }, { 0, 5, 9.5, 5 } },
        { false, true, 1, { 10, 5 }, { 0, 5 }, { 0, 5, 10, 5 } },
        { false, false, 2, { 10, 5 }, { 0, 5 }, { 0, 6, 9.5, 6 } },
        { true, false, 1, { 10, 5 }, { 0, 5 }, { 0, 5, 10, 5 } },
        { false, false, 1, { 3, 9 }, { 3, 2.5 }, { 3, 2, 3, 8.5 } },
        { false, false, 1, { 0.7, 0.2 }, { 5.5, 3.9 }, { 0, 0, 5, 3 } },
    };
    for (const Case& c : cases) {
        LineEnds ends = LineEnds::align(c.antialias, c.dashed, c.width, c.from, c.to);
        // Exact comparison of doubles works because the expected values are whole or end in .5,
        // which binary represents exactly.
        EXPECT_EQ(ends.x1, c.ends.x1);
        EXPECT_EQ(ends.y1, c.ends.y1);
        EXPECT_EQ(ends.x2, c.ends.x2);
        EXPECT_EQ(ends.y2, c.ends.y2);
    }
}

TEST(CairoDrawDeviceTest, BatchesStayConnectedUntilAGap)
{
    OPtr<CairoFastLines> lines = adoptRef(new CairoFastLines(false, 1));
    lines->addLine({ 0, 0 }, { 10, 0 });
    lines->addLine({ 10, 0 }, { 10, 10 });
    lines->addLine({ 10, 10 }, { 20, 10 });
    EXPECT_TRUE(lines->isConnected());
    // The previous line ended at 20, 10 and this one starts at 23, 10. The gap ends the
    // connection, yet the segment joins the same batch, which then holds four.
    lines->addLine({ 23, 10 }, { 30, 10 });
    EXPECT_FALSE(lines->isConnected());
    EXPECT_EQ(lines->segments().size(), 4u);
}

TEST(CairoDrawDeviceTest, StretchedSourcesLeaveOutEnlargedEdges)
{
    // Across, 10 pixels grow to 20, so one is left out at either edge, giving left 1 and width 8.
    // Down, 10 shrink to 5, so the full height is kept. The two directions are decided separately.
    Graphics::Rect source = CairoDrawDevice::stretchSource({ 10, 10 }, { 0, 0, 20, 5 });
    EXPECT_EQ(source.left, 1);
    EXPECT_EQ(source.top, 0);
    EXPECT_EQ(source.width, 8);
    EXPECT_EQ(source.height, 10);
    // A section one or two pixels thick stretches whole rather than vanishing.
    source = CairoDrawDevice::stretchSource({ 12, 1 }, { 0, 0, 12, 5 });
    EXPECT_EQ(source.top, 0);
    EXPECT_EQ(source.height, 1);
    source = CairoDrawDevice::stretchSource({ 2, 12 }, { 0, 0, 9, 12 });
    EXPECT_EQ(source.left, 0);
    EXPECT_EQ(source.width, 2);
}

TEST(CairoDrawDeviceTest, HorizontalLineEndsAtItsRoundedEndExclusive)
{
    ImageBitmap bitmap(20, 10);
    {
        OPtr<IDrawDevice> device = deviceOn(bitmap.image.get());
        ASSERT_TRUE(device);
        // The end 10.5 rounds to 11 and is itself excluded, so pixels 0 to 10 are drawn, eleven in
        // all. No pen is set, which makes the default pen, one pixel wide and opaque black, part
        // of what is checked.
        device->drawLine({ 0, 5 }, { 10.5, 5 });
    }
    EXPECT_EQ(rowOf(bitmap, 5, 0, 13), "###########..");
    EXPECT_EQ(rowOf(bitmap, 4, 0, 13), ".............");
    EXPECT_EQ(bitmap.pixel(3, 5), 0xFF000000u) << "an opaque black line stays opaque";
}

// A solid horizontal or vertical line covers the pixels that a fill of its span covers, moved
// by the transform and cut by the clip and the target's edges.
TEST(CairoDrawDeviceTest, SolidLinesCoverTheirSpansPixels)
{
    struct Case {
        double width;
        Graphics::Point from;
        Graphics::Point to;
        // The rectangle whose fill must give the same pixels as the line, as left, top, width and
        // height before the transform.
        Graphics::Rect span;
    };
    // An odd width is centred on the line: width 3 at x 5 fills columns 4 to 6. An even width
    // takes its extra pixel to the right or below: width 2 at y 3 fills rows 3 and 4. The second
    // case reverses the first and must give the same span. The last two run past both ends of the
    // 20 by 10 target.
    const Case cases[] = {
        { 1, { 2, 3 }, { 9, 3 }, { 2, 3, 7, 1 } },
        { 1, { 9, 3 }, { 2, 3 }, { 2, 3, 7, 1 } },
        { 2, { 2, 3 }, { 9, 3 }, { 2, 3, 7, 2 } },
        { 3, { 5, 1 }, { 5, 8 }, { 4, 1, 3, 7 } },
        { 1, { -4, 2 }, { 30, 2 }, { -4, 2, 34, 1 } },
        { 2, { 18, -3 }, { 18, 14 }, { 18, -3, 2, 17 } },
    };
    const Graphics::Transform still;
    const Graphics::Transform moved { 1, 0, 0, 1, 2, -1 };
    // Half a pixel puts the vertical edges between columns, 2 to 9 becoming 2.5 to 9.5, so line
    // and fill must also round alike.
    const Graphics::Transform halfMoved { 1, 0, 0, 1, 0.5, 0 };
    // Red, green and blue all differ, so channels in the wrong order would show in the byte
    // comparison.
    constexpr Graphics::Color kPen = 0xFF2060A0;
    for (const Case& c : cases) {
        for (const Graphics::Transform& transform : { still, moved, halfMoved }) {
            for (bool clipped : { false, true }) {
                SCOPED_TRACE(testing::Message() << "from " << c.from.x << ", " << c.from.y << " width " << c.width
                                                << " moved by " << transform.dx << (clipped ? " clipped" : ""));
                ImageBitmap line(20, 10);
                ImageBitmap fill(20, 10);
                // Both bitmaps get a fresh device with the same transform, clip, pen and brush,
                // set in the same order; only the final call differs, so a mismatch can come only
                // from that call.
                for (ImageBitmap* bitmap : { &line, &fill }) {
                    OPtr<IDrawDevice> device = deviceOn(bitmap->image.get());
                    device->setTransform(transform);
                    if (clipped)
                        device->setClipRect({ 3, 2, 12, 5 });
                    device->setPenWidth(c.width);
                    device->setPenColor(kPen);
                    device->setBrushColor(kPen);
                    if (bitmap == &line)
                        device->drawLine(c.from, c.to);
                    else
                        device->drawRect(c.span, Graphics::kDrawFill);
                }
                // The table shows in the failure message which pixels differ; the byte comparison
                // after it also catches a wrong colour on the right pixels.
                EXPECT_EQ(line.table(), fill.table());
                EXPECT_EQ(std::memcmp(line.image->pixels(), fill.image->pixels(), 20 * 10 * 4), 0);
            }
        }
    }
}

TEST(CairoDrawDeviceTest, OffscreenRectangleIsAOnePixelFrame)
{
    ImageBitmap bitmap(14, 14);
    {
        UOffscreen offscreen(&bitmap);
        // Stops here without a back end, since the row checks below would then only report missing
        // pixels and hide the cause.
        ASSERT_TRUE(offscreen.getBackEnd());
        // Right and bottom are exclusive: the frame's far sides lie on column 9 and row 9, and row
        // 10 stays empty.
        offscreen.drawRect(Rect(0, 0, 10, 10));
    }
    EXPECT_EQ(rowOf(bitmap, 0, 0, 12), "##########..");
    EXPECT_EQ(rowOf(bitmap, 5, 0, 12), "#........#..");
    EXPECT_EQ(rowOf(bitmap, 9, 0, 12), "##########..");
    EXPECT_EQ(rowOf(bitmap, 10, 0, 12), "............");
}

TEST(CairoDrawDeviceTest, TransparentBrushDrawsNothingAndStatesRestore)
{
    ImageBitmap bitmap(10, 10);
    OPtr<IDrawDevice> device = deviceOn(bitmap.image.get());
    // The colour is red but its alpha is 0, and the alpha decides: the call reports kResultFalse
    // although an outline is asked for as well.
    device->setBrushColor(0x00FF0000);
    EXPECT_EQ(device->drawRect({ 0, 0, 10, 10 }, Graphics::kDrawOutline | Graphics::kDrawFill), kResultFalse);
    // Nothing has been saved yet, so there is no state to go back to and the call reports that
    // without failing hard.
    EXPECT_EQ(device->restoreState(), kResultFalse);

    device->saveState();
    // Width and colour are both changed after the save, but only the width is undone by the
    // restore. A width of 3 would have covered rows 4 to 6, so an empty row 4 proves it is 1
    // again, while the blue pixel at 1, 5 shows that the pen colour is not part of the saved
    // state.
    device->setPenWidth(3);
    device->setPenColor(0xFF0000FF);
    EXPECT_EQ(device->restoreState(), kResultOk);
    device->drawLine({ 0, 5 }, { 5, 5 });
    // Releases the device before its pixels are read, as the end of a block does in other tests.
    device = nullptr;
    EXPECT_EQ(rowOf(bitmap, 4, 0, 6), "......") << "the width came back";
    EXPECT_EQ(bitmap.pixel(1, 5), 0xFF0000FFu) << "the pen colour stayed";
}

TEST(CairoDrawDeviceTest, ClearingAndClipping)
{
    ImageBitmap bitmap(10, 10);
    {
        UOffscreen offscreen(&bitmap);
        offscreen.setBrushColor(kRed);
        offscreen.fillRect(Rect(0, 0, 10, 10));
        // Clearing sets pixels to 0, alpha included, instead of painting them white or black. The
        // framework's Rect holds left, top, right and bottom, unlike Graphics::Rect with its width
        // and height, so this clears columns and rows 2 and 3.
        offscreen.clearRect(Rect(2, 2, 4, 4));
        offscreen.setClipRect(Rect(0, 0, 5, 10));
        offscreen.setBrushColor(kBlue);
        // Asks for the full width, but the clip ends before column 5: pixel 4, 9 turns blue and
        // its neighbour 5, 9 keeps the red from before.
        offscreen.fillRect(Rect(0, 8, 10, 10));
    }
    EXPECT_EQ(bitmap.pixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(bitmap.pixel(3, 3), 0u);
    EXPECT_EQ(bitmap.pixel(4, 9), 0xFF0000FFu);
    EXPECT_EQ(bitmap.pixel(5, 9), 0xFFFF0000u);
}

TEST(CairoDrawDeviceTest, ForeignBitmapsGetNoDevice)
{
    IGraphicsFactory* factory = getGraphicsFactory(true);
    EXPECT_EQ(factory->createBitmapDevice(nullptr), nullptr);
    OPtr<ForeignBitmap> foreign = adoptRef(new ForeignBitmap);
    EXPECT_EQ(factory->createBitmapDevice(foreign.get()), nullptr);
    // A UBitmap made without a platform bitmap gives the offscreen nothing to draw on, so it ends
    // up without a back end. It is declared before the offscreen and therefore outlives it.
    OPtr<UBitmap> plain = adoptRef(new UBitmap);
    UOffscreen offscreen(plain.get());
    EXPECT_EQ(offscreen.getBackEnd(), nullptr);
}

// Aliased drawing at the size of a channel display, compared with a golden table pixel for
// pixel. QM_UPDATE_GOLDEN=1 writes the table anew; QM_GOLDEN_IMAGE names a PGM to look at.
TEST(CairoDrawDeviceTest, ChannelDisplayMatchesTheGoldenTable)
{
    ImageBitmap bitmap(96, 39);
    {
        UOffscreen display(&bitmap);
        display.setPenColor(kWhite);
        display.drawRect(Rect(0, 0, 96, 39));
        display.moveTo(Point(2, 12));
        display.lineTo(Point(93, 12));
        // Four numbers a line, x before y: 4, 30 to 20, 14, then 20, 14 to 36, 30, then 40, 16 to
        // 40, 34. The 12 passed with them counts the numbers, not the lines.
        int32 lines[] = { 4, 30, 20, 14, 20, 14, 36, 30, 40, 16, 40, 34 };
        display.drawLines(lines, 12);
        display.setBrushColor(kWhite);
        display.fillRect(Rect(46, 16, 60, 22));
        display.setPen(UPen(UColor(kWhite), 2, false));
        display.moveTo(Point(64, 16));
        display.lineTo(Point(92, 16));
        display.setPen(UPen(UColor(kWhite), 3, false));
        display.moveTo(Point(66, 24));
        display.lineTo(Point(66, 34));
        UPen dotted(kWhite);
        dotted.setStyle(UPen::kDotted);
        display.setPen(dotted);
        display.moveTo(Point(70, 30));
        display.lineTo(Point(92, 30));
        display.setPenColor(kWhite);
        display.drawRect(Rect(46, 26, 60, 35));
        // Two edge cases for frames, one with no width and one a single pixel in size; the golden
        // table records what they leave.
        display.drawRect(Rect(3, 3, 3, 9));
        display.drawRect(Rect(8, 3, 9, 4));
    }
    std::string table = bitmap.table();
    std::string path = std::string(QM_GRAPHICS_TEST_DIR) + "/golden/channel-display.txt";
    // The variable only has to exist, so even QM_UPDATE_GOLDEN=0 rewrites the table. Writing comes
    // before the read below, so an updating run compares the new table with itself and passes;
    // look at the changed file before keeping it.
    if (std::getenv("QM_UPDATE_GOLDEN"))
        std::ofstream(path) << table;
    if (const char* image = std::getenv("QM_GOLDEN_IMAGE")) {
        std::ofstream out(image);
        // The plain PGM header repeats the bitmap's size and must change with it. Row ends can be
        // dropped because the format separates values by any white space.
        out << "P2\n96 39\n255\n";
        for (char c : table) {
            if (c != '\n')
                out << (c == '#' ? "255 " : "0 ");
        }
    }
    std::stringstream golden;
    // A file that cannot be opened leaves the text empty, so a missing golden table fails the
    // comparison below.
    golden << std::ifstream(path).rdbuf();
    EXPECT_EQ(table, golden.str());
}

TEST(CairoDrawDeviceTest, DevicesOutliveTheirFactory)
{
    // Drops the process factory first, so that the local one created below is not standing beside
    // it when it is released.
    Graphics::setGraphicsFactory(nullptr);
    ImageBitmap bitmap(40, 20);
    OPtr<IGraphicsFactory> factory = adoptRef(Graphics::createGraphicsFactory("default"));
    OPtr<IDrawDevice> device = adoptRef(factory->createBitmapDevice(bitmap.image.get()));
    ASSERT_TRUE(device);
    OPtr<Graphics::IFontFace> face = adoptRef(
        factory->getFontCollection()->findFamily(u"Arial")->createFontFace(12, 0));
    // With the factory released, the device and the font face are still held. Text is then refused
    // with kResultUnexpected, while a plain line still reaches the bitmap.
    factory = nullptr;
    EXPECT_EQ(device->drawString(u"late", { 0, 0, 40, 20 }, face.get(), 0xFF000000, 0), kResultUnexpected);
    device->drawLine({ 0, 1 }, { 10, 1 });
    device = nullptr;
    EXPECT_EQ(bitmap.alpha(5, 1), 255);
}

TEST(CairoDrawDeviceTest, TheProcessFactoryIsCreatedByClassIdAndReplaced)
{
    FUnknown* made = ClassFactory::instance()->createObject(IGraphicsFactory::iid);
    ASSERT_TRUE(made);
    // The cast brings both pointers to the same base type, so that equality means the same object:
    // creating by class id hands out the process factory, not a second one.
    EXPECT_EQ(made, static_cast<FUnknown*>(getGraphicsFactory(false)));
    // createObject gave a reference of its own, which has to be returned; the pointer from
    // getGraphicsFactory is only borrowed and is not released.
    made->release();
    EXPECT_TRUE(Graphics::getGraphicsBitmapFactory());
    OPtr<Graphics::IBitmapFilter> tint = adoptRef(Graphics::createGraphicsFilter("Tint"));
    EXPECT_TRUE(tint);
    // Filter names are matched by case, so the lower-case spelling finds nothing.
    EXPECT_EQ(Graphics::createGraphicsFilter("tint"), nullptr);
    Graphics::setGraphicsFactory(nullptr);
    // Asking with false only looks and finds nothing after the reset; asking with true creates a
    // factory, which also leaves one in place for later tests.
    EXPECT_EQ(getGraphicsFactory(false), nullptr);
    EXPECT_TRUE(getGraphicsFactory(true));
}

namespace {

// The bitmap over white as binary PPM.
std::string ppmOverWhite(const ImageBitmap& bitmap)
{
    int32 width = bitmap.image->width();
    int32 height = bitmap.image->height();
    std::string data = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    for (int32 y = 0; y < height; ++y) {
        for (int32 x = 0; x < width; ++x) {
            const uint8* p = bitmap.image->row(y) + x * 4;
            // The colours are premultiplied, so white shows through by 255 less alpha, and the sum
            // stays within 255 because no component exceeds its alpha. Red at alpha 128 gives 128
            // + 127 = 255 for red and 0 + 127 = 127 for green and blue. The order 2, 1, 0 turns
            // the stored blue, green, red into the red, green, blue of PPM.
            for (int32 c : { 2, 1, 0 })
                data += static_cast<char>(p[c] + (255 - p[3]));
        }
    }
    return data;
}

// Pixels whose channels differ by more than 64, the headers equal.
int32 differingPixels(const std::string& a, const std::string& b)
{
    // Returns -1 when the images cannot be compared at all, which callers must tell apart from a
    // count; an empty golden text ends here too.
    if (a.size() != b.size())
        return -1;
    size_t header = a.find("255\n") + 4;
    if (a.compare(0, header, b, 0, header) != 0)
        return -1;
    int32 count = 0;
    for (size_t i = header; i + 2 < a.size(); i += 3) {
        for (size_t c = 0; c < 3; ++c) {
            // Without the casts a signed char would turn 0x80 and 0x7F, one step apart, into -128
            // and 127. A difference of exactly 64 still passes.
            if (std::abs(uint8(a[i + c]) - uint8(b[i + c])) > 64) {
                ++count;
                // Leaves after the first channel that is too far off, so a pixel counts once
                // however many channels differ.
                break;
            }
        }
    }
    return count;
}

} // namespace

// Antialiased shapes and text with the pinned faces, compared with a golden image within a
// tolerance (fonts are rasterised by the machine's libraries). QM_UPDATE_GOLDEN=1 writes it.
TEST(CairoDrawDeviceTest, ShapesAndTextMatchTheGoldenImage)
{
    ImageBitmap bitmap(200, 80);
    {
        UOffscreen page(&bitmap);
        page.setBrushColor(kLightBlue);
        page.fillRoundRect(Rect(4, 4, 96, 36), 8);
        page.setPen(UPen(UColor(kDarkRed), 2, true));
        page.drawArc(Rect(110, 6, 190, 40), 0, UPhysicalDrawDevice::kFullCircle);
        page.setBrushColor(kGold);
        page.fillArc(Rect(120, 10, 150, 36), 0.5f, 4.0f);
        UPolygon triangle(0);
        triangle.moveTo({ 160, 74 });
        triangle.addPoint({ 196, 74 });
        triangle.addPoint({ 178, 46 });
        page.setBrushColor(kDarkGreen);
        page.fillPolygon(triangle);
        page.setFont(UFont(kSansFont, 14, UFont::kBold));
        page.drawString(u"Gain", Rect(4, 4, 100, 40), 0, 0);
        page.setFont(UFont(kSansFont, 11));
        page.drawString(u"-12.5 dB", Rect(4, 44, 150, 76), 0x11, 2);
        page.drawString(u"L R", Rect(4, 44, 150, 76), 0x22, 2);
        page.drawStringAt(u"Ch 1", Point(90, 60));
    }
    std::string image = ppmOverWhite(bitmap);
    std::string path = std::string(QM_GRAPHICS_TEST_DIR) + "/golden/shapes-and-text.ppm";
    // Binary mode matters for writing and reading alike: a pixel byte may happen to equal a line
    // end and must not be translated.
    if (std::getenv("QM_UPDATE_GOLDEN"))
        std::ofstream(path, std::ios::binary) << image;
    std::stringstream golden;
    golden << std::ifstream(path, std::ios::binary).rdbuf();
    int32 differing = differingPixels(image, golden.str());
    // Needed beside the upper limit, because the -1 for a missing file or another size would pass
    // that one.
    EXPECT_GE(differing, 0) << "the golden image has another size";
    // One pixel in fifty may differ, 320 of the 16000.
    EXPECT_LE(differing, 200 * 80 / 50);
}

// A text laid out once is kept by its text and its font: drawn again after more other texts
// than are kept, it sets the same pixels as at first, and its width stays the same; the same
// text in another font, or another text in the same font, sets other pixels.
TEST(CairoDrawDeviceTest, ATextDrawnAgainMatchesItsFirstDrawing)
{
    // Draws on a fresh bitmap each time and returns all its pixels, so two results differ only
    // through the text, the font or what was kept from earlier drawings.
    const auto draw = [](const char16* text, const UFont& font) {
        ImageBitmap bitmap(90, 24);
        {
            UOffscreen page(&bitmap);
            page.setFont(font);
            page.drawString(text, Rect(0, 0, 90, 24), 0x12, 0);
        }
        std::vector<uint32> pixels;
        for (int32 y = 0; y < 24; ++y) {
            for (int32 x = 0; x < 90; ++x)
                pixels.push_back(bitmap.pixel(x, y));
        }
        return pixels;
    };
    UFont bold(kSansFont, 18, UFont::kBold);
    bold.setColor(UColor(kBlack));
    const UFont plain(kSansFont, 18);
    const std::vector<uint32> first = draw(u"-3.2", bold);
    const int32 width = bold.getStringWidth(u"-3.2");
    EXPECT_NE(draw(u"-3.2", plain), first);
    EXPECT_NE(draw(u"-3.3", bold), first);
    EXPECT_EQ(draw(u"-3.2", bold), first);
    // Enough texts in both fonts that the first one's layout is taken by another, and the
    // one it gets then held a text of the other font.
    for (int32 tenths = 0; tenths < 200; ++tenths) {
        String text;
        // Gives 0.0 to 19.9, in turn in the plain and the bold font. None has a minus sign, so the
        // loop never draws the text under test and cannot renew its layout.
        text.printf("%d.%d", tenths / 10, tenths % 10);
        draw(text.wideText(), tenths % 2 ? bold : plain);
    }
    EXPECT_EQ(draw(u"-3.2", bold), first);
    EXPECT_EQ(bold.getStringWidth(u"-3.2"), width);
}

TEST(CairoDrawDeviceTest, BitmapsDrawThroughTheDevice)
{
    ImageBitmap source(4, 4);
    {
        UOffscreen painter(&source);
        painter.setBrushColor(kRed);
        painter.fillRect(Rect(0, 0, 4, 4));
    }
    ImageBitmap target(12, 6);
    {
        UOffscreen device(&target);
        device.drawBitmapAt(&source, Point(2, 1), 0);
        // A null bitmap is accepted and draws nothing: pixel 1, 1 stays clear, and the draw after
        // it still works.
        device.drawBitmapAt(nullptr, Point(0, 0), 0);
        // Source and destination are both 4 by 4, so nothing is scaled and only the opacity
        // changes. Over a clear target, opaque red at 128 leaves an alpha of 128, give or take one
        // for rounding.
        device.drawBitmapAlpha(&source, Rect(0, 0, 4, 4), Rect(8, 1, 12, 5), 128);
    }
    EXPECT_EQ(target.pixel(1, 1), 0u);
    EXPECT_EQ(target.pixel(2, 1), 0xFFFF0000u);
    EXPECT_EQ(target.pixel(5, 4), 0xFFFF0000u);
    EXPECT_EQ(target.pixel(6, 4), 0u);
    EXPECT_NEAR(target.alpha(9, 2), 128, 1);
}

// Bitmaps drawn without scaling at whole pixels, which the device lays over the target by
// hand, come out as Cairo draws them: the same draws clipped to the whole target go through
// Cairo. Sources of opaque and clear rows, of one translucent row and of pixels of any
// alpha, at places inside, across the edges and outside the target, with parts outside the
// source, moved by whole and by half pixels, scaled, and at less than full opacity.
TEST(CairoDrawDeviceTest, UnscaledBitmapsDrawAsCairoDrawsThem)
{
    // The fixed seed repeats the same pixels on every run, so a failure can be reproduced.
    std::mt19937 random(46);
    const auto premultiplied = [&random](uint32 alpha) {
        // No component may exceed its alpha in premultiplied colour. The + 1 makes that limit
        // reachable and keeps the division valid for alpha 0, where every component becomes 0.
        const auto component = [&random, alpha] { return uint32(random() % (alpha + 1)); };
        return alpha << 24 | component() << 16 | component() << 8 | component();
    };
    const auto fill = [](CairoBitmap& bitmap, const std::function<uint32(int32 y)>& pixelOfRow) {
        for (int32 y = 0; y < bitmap.height(); ++y) {
            for (int32 x = 0; x < bitmap.width(); ++x) {
                // Called for every pixel although it is told only the row, so random pixels differ
                // along a row too.
                const uint32 pixel = pixelOfRow(y);
                std::memcpy(bitmap.row(y) + 4 * x, &pixel, sizeof(pixel));
            }
        }
    };
    auto rows = adoptRef(new CairoBitmap(7, 6));
    // Rows 1 and 4 are wholly clear, the others opaque.
    fill(*rows, [&](int32 y) { return y % 3 == 1 ? 0u : premultiplied(255); });
    auto translucent = adoptRef(new CairoBitmap(7, 6));
    fill(*translucent, [&](int32 y) { return y == 2 ? premultiplied(uint32(random() % 256)) : premultiplied(255); });
    auto mixed = adoptRef(new CairoBitmap(40, 20));
    fill(*mixed, [&](int32) {
        const uint32 kind = random() % 4;
        return premultiplied(kind == 0 ? 0 : kind == 1 ? 255
                                                       : uint32(random() % 256));
    });
    // Random alpha in the target as well, so blending is checked over clear, translucent and
    // opaque pixels and not just over a plain ground.
    auto background = adoptRef(new CairoBitmap(12, 9));
    fill(*background, [&](int32) { return premultiplied(uint32(random() % 256)); });

    struct Case {
        Graphics::Rect source;
        Graphics::Point destination;
        Graphics::Transform transform;
        double opacity;
    };
    const Graphics::Transform still;
    const Graphics::Transform moved { 1, 0, 0, 1, 2, -1 };
    const Graphics::Transform halfMoved { 1, 0, 0, 1, 0.5, 0 };
    const Graphics::Transform scaled { 2, 0, 0, 1, 0, 0 };
    const std::pair<const char*, CairoBitmap*> sources[]
        = { { "opaque and clear rows", rows.get() }, { "a translucent row", translucent.get() }, { "any alpha", mixed.get() } };
    for (const auto& [name, source] : sources) {
        // The source part 2, 1, 9, 9 runs past the right and bottom of the 7 by 6 bitmaps, and -2,
        // -1 starts before them. The part at 9, 4 misses those two entirely but fills the 12 by 9
        // target from the 40 by 20 one. Destination 20, 20 lies outside the target, and 8, 6
        // crosses its right and bottom edges.
        for (const Case& c : { Case { { 0, 0, 7, 6 }, { 2, 1 }, still, 1 }, Case { { 0, 0, 7, 6 }, { -3, -2 }, still, 1 },
                 Case { { 0, 0, 7, 6 }, { 8, 6 }, still, 1 }, Case { { 0, 0, 7, 6 }, { 20, 20 }, still, 1 },
                 Case { { 2, 1, 9, 9 }, { 1, 0 }, still, 1 }, Case { { -2, -1, 4, 4 }, { 3, 3 }, still, 1 },
                 Case { { 0, 0, 7, 6 }, { 4, 2 }, moved, 1 }, Case { { 0, 0, 7, 6 }, { 4, 2 }, halfMoved, 1 },
                 Case { { 0, 0, 7, 6 }, { 1, 1 }, scaled, 1 }, Case { { 0, 0, 7, 6 }, { 1, 1 }, still, 0.5 },
                 Case { { 0, 0, 40, 20 }, { -5, -3 }, still, 1 }, Case { { 9, 4, 12, 9 }, { 0, 0 }, still, 1 } }) {
            SCOPED_TRACE(testing::Message() << name << " at "
                                            << c.destination.x << ", " << c.destination.y << " moved by "
                                            << c.transform.dx << " scaled by " << c.transform.m11);
            std::vector<std::vector<uint8>> drawn;
            for (bool clipped : { false, true }) {
                auto target = adoptRef(new CairoBitmap(12, 9));
                std::memcpy(target->pixels(), background->pixels(), size_t(background->rowBytes() * background->height()));
                {
                    OPtr<IDrawDevice> device = deviceOn(target.get());
                    device->setTransform(c.transform);
                    // The clip removes nothing; it only steers the second drawing through Cairo.
                    // If the device came to treat a clip of the whole target as no clip, both
                    // drawings would take the same path and the comparison would prove nothing.
                    if (clipped)
                        device->setClipRect({ 0, 0, 12, 9 });
                    device->drawBitmap(source, c.source, c.destination, c.opacity);
                }
                // Copies the bytes out because the target is released at the end of each round,
                // before the two results are compared.
                drawn.emplace_back(target->pixels(), target->pixels() + target->rowBytes() * target->height());
            }
            EXPECT_EQ(drawn[0], drawn[1]);
        }
    }
}
