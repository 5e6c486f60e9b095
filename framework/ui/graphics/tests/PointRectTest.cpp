/*
 * Fixes the stream and attribute forms of the point and rectangle value types, and how they behave
 * as objects. Values are written, compared byte by byte or name by name, and read back from
 * complete, partial and empty sources. A short stream reports failure and zeroes what it could not
 * read, while a partial attribute tree succeeds and leaves the absent sides alone. Both types can
 * be made by class name, and as objects they compare by identity.
 */
#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/objects/attributes/FAttributes.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/types/URect.h"
#include "DrawingValueStreams.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using namespace Quillmark::Test;

TEST(UPointTest, StreamFormFollowsTheByteOrder)
{
    UPoint point(1, 2);
    // Without a byte order given, the low byte comes first.
    EXPECT_EQ(streamBytes(point), (std::vector<uint8> { 1, 0, 0, 0, 2, 0, 0, 0 }));
    std::vector<uint8> big = streamBytes(point, FStreamer::kBigEndian);
    EXPECT_EQ(big, (std::vector<uint8> { 0, 0, 0, 1, 0, 0, 0, 2 }));

    UPoint read(9, 9);
    EXPECT_TRUE(readFromBytes(read, big, 0, FStreamer::kBigEndian));
    EXPECT_EQ(read.x, 1);
    EXPECT_EQ(read.y, 2);
}

TEST(UPointTest, AShortStreamGivesZeroAndFalse)
{
    UPoint read(9, 9);
    // The four bytes are enough for x only. The missing y becomes 0 and does not keep the earlier
    // 9.
    EXPECT_FALSE(readFromBytes(read, { 7, 0, 0, 0 }));
    EXPECT_EQ(read.x, 7);
    EXPECT_EQ(read.y, 0);
}

TEST(UPointTest, AttributesStoreHAndVAndRestorePartially)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    UPoint(-5, 7).storeAttributes(*tree);
    ASSERT_EQ(tree->countAttributes(), 2);
    EXPECT_STREQ(tree->getAttributeName(0), "H");
    EXPECT_STREQ(tree->getAttributeName(1), "V");
    UPoint restored;
    EXPECT_TRUE(restored.restoreAttributes(*tree));
    EXPECT_EQ(restored, Point(-5, 7));

    OPtr<FAttributes> withH = adoptRef(new FAttributes);
    // An existing H is overwritten, not added a second time, so the count below stays at 2.
    withH->setInt64("H", 100);
    UPoint(4, 5).storeAttributes(*withH);
    EXPECT_EQ(withH->countAttributes(), 2);
    EXPECT_EQ(withH->getInt64Value("H"), 4);

    OPtr<FAttributes> partial = adoptRef(new FAttributes);
    partial->setInt64("V", 3);
    UPoint kept(8, 1);
    EXPECT_TRUE(kept.restoreAttributes(*partial));
    // Only V is present: y becomes 3 and x keeps its 8.
    EXPECT_EQ(kept, Point(8, 3));

    // A float attribute is accepted for an integer coordinate and cut to 2, not rounded to 3.
    partial->setFloat("H", 2.9);
    kept.restoreAttributes(*partial);
    EXPECT_EQ(kept.x, 2);

    OPtr<FAttributes> empty = adoptRef(new FAttributes);
    EXPECT_TRUE(kept.restoreAttributes(*empty));
}

TEST(UPointTest, IsMadeByNameClonedAndComparedByIdentity)
{
    FUnknown* made = ClassFactory::instance()->createObject("UPoint");
    // The created object's reference passes to the OPtr, which releases it when the test ends.
    OPtr<CmObject> object = adoptRef(CmObject::takeOver(made));
    ASSERT_TRUE(object);
    ASSERT_TRUE(object->isTypeOf("UPoint", false));
    EXPECT_TRUE(object->isTypeOf("CmObject", true));
    EXPECT_FALSE(object->isTypeOf("Point", true));
    EXPECT_EQ(*static_cast<UPoint*>(object.get()), Point(0, 0));

    UPoint source(3, -1);
    OPtr<UPoint> copy = adoptRef(static_cast<UPoint*>(source.clone()));
    EXPECT_EQ(*copy, Point(3, -1));
    EXPECT_NE(copy.get(), &source);

    UPoint a(4, 4);
    UPoint b(4, 4);
    // isEqual() compares addresses, so two points with the same coordinates are not equal to it.
    EXPECT_FALSE(a.isEqual(&b));
    EXPECT_TRUE(a.isEqual(&a));
}

TEST(URectTest, StreamsTopLeftBottomRight)
{
    URect rect(1, 2, 3, 4);
    std::vector<uint8> bytes = streamBytes(rect);
    // The vertical side comes first in each pair, unlike the constructor's left, top, right,
    // bottom: Rect(1, 2, 3, 4) is written as 2, 1, 4, 3.
    EXPECT_EQ(bytes, (std::vector<uint8> { 2, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0 }));
    URect read;
    EXPECT_TRUE(readFromBytes(read, bytes));
    EXPECT_EQ(static_cast<const Rect&>(read), Rect(1, 2, 3, 4));

    // Twelve bytes hold top, left and bottom. The right side, last in the stream, falls to 0 from
    // the 3 read before.
    bytes.resize(12);
    EXPECT_FALSE(readFromBytes(read, bytes));
    EXPECT_EQ(read.right, 0);
}

TEST(URectTest, AttributesRestoreOnlyTheSidesPresent)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    URect(1, 2, 3, 4).storeAttributes(*tree);
    EXPECT_EQ(tree->getInt64Value("L"), 1);
    EXPECT_EQ(tree->getInt64Value("T"), 2);
    EXPECT_EQ(tree->getInt64Value("R"), 3);
    EXPECT_EQ(tree->getInt64Value("B"), 4);

    OPtr<FAttributes> partial = adoptRef(new FAttributes);
    partial->setInt64("L", 10);
    partial->setInt64("R", 30);
    // Top and bottom are absent from the tree and must keep 20 and 40.
    URect rect(0, 20, 0, 40);
    EXPECT_TRUE(rect.restoreAttributes(*partial));
    EXPECT_EQ(static_cast<const Rect&>(rect), Rect(10, 20, 30, 40));
}

TEST(URectTest, IsMadeByNameAndComparedByIdentity)
{
    OPtr<CmObject> object = adoptRef(CmObject::takeOver(ClassFactory::instance()->createObject("URect")));
    ASSERT_TRUE(object);
    EXPECT_TRUE(static_cast<URect*>(object.get())->isEmpty());
    URect a(1, 1, 2, 2);
    URect b(1, 1, 2, 2);
    EXPECT_FALSE(a.isEqual(&b));
    EXPECT_TRUE(a == b) << "values compare through Rect";
}
