/*
 * Checks the pen, brush and polygon value types: what copying, cloning and assignment carry over,
 * what their stream and attribute forms contain, and how a polygon keeps its points and bounds.
 * The stream tests turn a value into bytes, check the layout, and read the bytes back, also after
 * cutting them short. Several expectations pin down behaviour that is easy to break by tidying up,
 * such as a brush copy that loses its antialias flag while an assignment keeps it.
 */
#include "base/core/object/OPtr.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/CmObjectStreamContext.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UPen.h"
#include "ui/graphics/types/UPolygon.h"
#include "DrawingValueStreams.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using namespace Quillmark::Test;

namespace {

// Shared by the three ways of duplicating a pen. The dash lengths all differ, so a wrong order or
// a partly copied array is noticed.
void expectDashes(const UPen& pen)
{
    EXPECT_EQ(pen.getStyle(), UPen::kCustom);
    const StrokeStyle& style = pen.getStrokeStyle();
    // Stops this helper before it reads dashes that were not set; the calling test goes on.
    ASSERT_EQ(style.dashCount, 3u);
    EXPECT_EQ(style.dashes[0], 4.0);
    EXPECT_EQ(style.dashes[1], 2.0);
    EXPECT_EQ(style.dashes[2], 1.0);
    EXPECT_EQ(style.cap, StrokeStyle::kCapRound);
}

} // namespace

TEST(UPenTest, StrokeStyleSurvivesCopyCloneAndAssignment)
{
    UPen pen(UColor(kRed), 3, true);
    StrokeStyle dashes = solidStrokeStyle();
    dashes.cap = StrokeStyle::kCapRound;
    dashes.dashCount = 3;
    dashes.dashes[0] = 4;
    dashes.dashes[1] = 2;
    dashes.dashes[2] = 1;
    pen.setStrokeStyle(dashes);
    pen.setStyle(UPen::kCustom);

    UPen copy(pen);
    expectDashes(copy);
    // clone() hands over a reference, which adoptRef takes without adding another.
    OPtr<UPen> clone = adoptRef(static_cast<UPen*>(pen.clone()));
    expectDashes(*clone);
    UPen assigned;
    assigned = pen;
    expectDashes(assigned);
    EXPECT_EQ(assigned.getWidth(), 3);
    EXPECT_TRUE(assigned.isAntialias());
}

TEST(UPenTest, EffectiveStrokeStyles)
{
    UPen pen;
    EXPECT_EQ(pen.getWidth(), 1);
    EXPECT_EQ(pen.getColor().getArgb(), 0xFF000000u);
    EXPECT_EQ(pen.effectiveStrokeStyle().dashCount, 0u);
    pen.setStyle(UPen::kDotted);
    StrokeStyle dotted = pen.effectiveStrokeStyle();
    ASSERT_EQ(dotted.dashCount, 2u);
    EXPECT_EQ(dotted.dashes[0], 1.0);
    EXPECT_EQ(dotted.dashes[1], 1.0);
    // A number outside the known styles must fall back to a line without dashes.
    pen.setStyle(7);
    EXPECT_EQ(pen.effectiveStrokeStyle().dashCount, 0u) << "unknown styles are solid";
}

TEST(UPenTest, StreamForm)
{
    UPen pen(UColor(0x1100, 0x2200, 0x3300, 0xFF00), 5, true);
    pen.setStyle(UPen::kDotted);
    std::vector<uint8> bytes = streamBytes(pen);
    // The parts add up to 20 bytes: the style starts at 6 + 2 = 8 and the antialias flag at 20 - 2
    // = 18. The bytes checked below are the low ones, which come first in this order.
    ASSERT_EQ(bytes.size(), 6u + 2 + 2 + 4 + 4 + 2);
    EXPECT_EQ(bytes[8], 1) << "the style after an int16 0";
    EXPECT_EQ(bytes[18], 1) << "the antialias flag as int16";
    UPen read;
    EXPECT_TRUE(readFromBytes(read, bytes));
    EXPECT_EQ(read.getStyle(), UPen::kDotted);
    EXPECT_EQ(read.getWidth(), 5);
    EXPECT_TRUE(read.isAntialias());
    // The pen was made with alpha 0xFF00 but reads back as 0xFFFF: the given alpha does not
    // survive the stream.
    EXPECT_EQ(read.getColor().getAlpha(), 0xFFFF);
    // Ten bytes end right after the style, so the rest of the pen is missing and the read must
    // report failure.
    bytes.resize(10);
    EXPECT_FALSE(readFromBytes(read, bytes));
}

TEST(UBrushTest, CopyDropsAntialiasingAssignmentKeepsIt)
{
    UBrush brush(kRed);
    brush.setAntialias(true);
    UBrush copy(brush);
    EXPECT_FALSE(copy.isAntialias());
    EXPECT_TRUE(copy.getColor().equals(brush.getColor()));
    OPtr<UBrush> clone = adoptRef(static_cast<UBrush*>(brush.clone()));
    EXPECT_FALSE(clone->isAntialias());
    UBrush assigned;
    assigned = brush;
    EXPECT_TRUE(assigned.isAntialias());
    EXPECT_TRUE(assigned.equals(brush));
    // The colours are equal, as checked above, so only the antialias flag can make the two differ.
    EXPECT_FALSE(copy.equals(brush));
    EXPECT_EQ(UBrush().getColor().getArgb(), 0xFFFFFFFFu);
}

TEST(UBrushTest, StreamVersionDecidesTheAntialiasFlag)
{
    UBrush brush(kGold);
    brush.setAntialias(true);
    std::vector<uint8> bytes = streamBytes(brush);
    EXPECT_EQ(bytes.size(), 6u + 2 + 2 + 4 + 2);

    UBrush current;
    EXPECT_TRUE(readFromBytes(current, bytes, UBrush::kStreamVersion));
    EXPECT_TRUE(current.isAntialias());
    EXPECT_EQ(current.getColor().getArgb(), 0xFFFFCC66u);

    UBrush older;
    older.setAntialias(false);
    // Removes the int16 flag at the end, 16 bytes down to 14. Read as version 1 this is a complete
    // brush, so the missing flag is no error.
    bytes.resize(bytes.size() - 2);
    EXPECT_TRUE(readFromBytes(older, bytes, 1));
    EXPECT_FALSE(older.isAntialias());
}

TEST(UBrushTest, ObjectStreamsCarryTheVersion)
{
    FMemoryStream stream;
    {
        // The inner block ends the writer's life before the stream is rewound for reading.
        CmObjectStreamContext writer(&stream, 1);
        UBrush brush(kBlue);
        brush.setAntialias(true);
        ASSERT_TRUE(writer.writeObject(&brush, false));
    }
    stream.rewind();
    CmObjectStreamContext reader(&stream, 0);
    OPtr<CmObject> read = adoptRef(reader.readObject("UBrush"));
    ASSERT_TRUE(read);
    EXPECT_TRUE(static_cast<UBrush*>(read.get())->isAntialias());
}

TEST(UBrushTest, AttributeForm)
{
    UBrush brush(kGreen);
    brush.setAntialias(true);
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    EXPECT_TRUE(brush.storeAttributes(*tree));
    ASSERT_TRUE(tree->getAttributes("Color"));
    // Channels are stored as 16-bit values with the 8-bit one in the high byte, so full green is
    // 0xFF00, not 0xFF.
    EXPECT_EQ(tree->getAttributes("Color")->getInt64Value("Green"), 0xFF00);
    EXPECT_EQ(tree->getInt64Value("Antialias"), 1);
    UBrush restored;
    EXPECT_TRUE(restored.restoreAttributes(*tree));
    EXPECT_TRUE(restored.equals(brush));

    // Missing attributes are not an error: restoring from an empty tree succeeds and leaves colour
    // and flag as they were.
    OPtr<FAttributes> empty = adoptRef(new FAttributes);
    UBrush kept(kRed);
    kept.setAntialias(true);
    EXPECT_TRUE(kept.restoreAttributes(*empty));
    EXPECT_TRUE(kept.isAntialias());
    EXPECT_EQ(kept.getColor().getArgb(), 0xFFFF0000u);
}

TEST(UPolygonTest, GrowsInSteps)
{
    UPolygon polygon(0);
    EXPECT_EQ(polygon.capacity(), 0);
    polygon.moveTo({ 1, 1 });
    // count() is in coordinates, not points: one point makes 2, and the 300 points below make 600,
    // the last at indices 598 and 599.
    EXPECT_EQ(polygon.count(), 2);
    polygon.clear();
    for (int32 i = 0; i < 300; ++i)
        polygon.addPoint({ double(i), double(-i) });
    EXPECT_EQ(polygon.count(), 600);
    EXPECT_EQ(polygon.capacity() % UPolygon::kGrowth, 0);
    EXPECT_EQ(polygon.getPoints()[598], 299.0);
    EXPECT_EQ(polygon.getPoints()[599], -299.0);
    // The bottom of 0 also shows that clear() reset the bounds: the earlier point at y = 1 would
    // have left it at 1.
    EXPECT_EQ(static_cast<const Rect&>(polygon.getBounds()), Rect(0, -299, 299, 0));

    UPolygon copy(polygon);
    EXPECT_EQ(copy.count(), 600);
    EXPECT_EQ(copy.capacity(), polygon.capacity());
    EXPECT_EQ(copy.getPoints()[599], -299.0);
}

TEST(UPolygonTest, BoundsTruncateAndStayOnOffset)
{
    UPolygon polygon(10);
    // Without points the bounds are inside out, left above right, so the first point replaces all
    // four sides.
    EXPECT_EQ(static_cast<const Rect&>(polygon.getBounds()), Rect(32000, 32000, -32000, -32000));
    polygon.moveTo({ -5.7, 3.2 });
    // Coordinates are cut toward zero, not rounded down: -5.7 becomes -5 and 3.2 becomes 3.
    EXPECT_EQ(static_cast<const Rect&>(polygon.getBounds()), Rect(-5, 3, -5, 3));
    polygon.addPoint({ 10, 10 });
    polygon.offset(10, 0);
    EXPECT_DOUBLE_EQ(polygon.getPoints()[0], 4.3);
    EXPECT_DOUBLE_EQ(polygon.getPoints()[2], 20);
    // The points have moved, -5.7 + 10 = 4.3, but offset() leaves the bounds where they were.
    EXPECT_EQ(static_cast<const Rect&>(polygon.getBounds()), Rect(-5, 3, 10, 10));
    polygon.includeInBounds({ 50, -1 });
    // Widening the bounds adds no point; the count stays at two points, 4 coordinates.
    EXPECT_EQ(polygon.count(), 4);
    EXPECT_EQ(static_cast<const Rect&>(polygon.getBounds()), Rect(-5, -1, 50, 10));
    polygon.moveTo({ 1e12, 2 });
    // A coordinate beyond the int32 range is held at its maximum.
    EXPECT_EQ(polygon.getBounds().right, 2147483647);
}
