/*
 * Checks the square-law mapping between a zoom factor and an integer position, and the way a scale
 * turns item sizes into positions and back. A scale is the report target of its zoom value, shares
 * that value with its clones, and hands edit messages on to a listener. The expected numbers rest
 * on a position range of 10000 and a default item size of 20.
 */
#include "base/runtime/tests/ValueTestSupport.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UScale.h"

#include <gtest/gtest.h>

using namespace Quillmark;

namespace {

// Leaves kZoomed unset, so sizes and positions come out unscaled.
OPtr<UScale> scaleOf(std::initializer_list<int32> sizes)
{
    OPtr<UScale> scale = adoptRef(new UScale(1, 0, 1));
    for (int32 size : sizes)
        scale->addItem(nullptr, size);
    return scale;
}

// Records the edit messages it is handed, with the scale they name.
class RecordingListener : public CmObject {
public:
    int32 handleMessage(FMessage& message) override
    {
        names.push_back(message.getName());
        scales.push_back(message.getObject("Scale"));
        return 1;
    }
    std::vector<std::string> names;
    // Held without a reference, so good for comparing only.
    std::vector<CmObject*> scales;
};

} // namespace

TEST(ZoomValue, PositionMapsToTheFactorAlongASquareLaw)
{
    OPtr<UZoomValue> zoom = adoptRef(new UZoomValue(0.5, 4));
    zoom->setValue(5000);
    // 5000 of 10000 is 0.5, squared 0.25, so the factor is 0.5 + 0.25 * (4 - 0.5) = 1.375.
    EXPECT_DOUBLE_EQ(zoom->getZoom(), 1.375);
    zoom->setValue(20000);
    EXPECT_EQ(zoom->getValue(), UZoomValue::kPositionRange);
    EXPECT_DOUBLE_EQ(zoom->getZoom(), 4.0);

    // The inverse takes the root: (1.375 - 0.5) / 3.5 = 0.25, whose root 0.5 gives 5000 again.
    zoom->setZoom(1.375, false);
    EXPECT_EQ(zoom->getValue(), 5000);
    zoom->setZoom(0.1, false);
    EXPECT_DOUBLE_EQ(zoom->getZoom(), 0.5);
    EXPECT_EQ(zoom->getValue(), 0);

    // Equal bounds leave no span to divide by; the factor must stay 1 whatever is set.
    OPtr<UZoomValue> flat = adoptRef(new UZoomValue(1, 1));
    flat->setValue(5000);
    EXPECT_DOUBLE_EQ(flat->getZoom(), 1.0);
    flat->setZoom(3, false);
    EXPECT_DOUBLE_EQ(flat->getZoom(), 1.0);
}

TEST(ZoomValue, RangeChangesAndReports)
{
    OPtr<UZoomValue> zoom = adoptRef(new UZoomValue(1, 4));
    OPtr<RecordingTarget> target = adoptRef(new RecordingTarget);
    zoom->setTarget(target.get(), 0, false);
    zoom->setZoom(3, false);
    zoom->setValue(100);
    EXPECT_TRUE(target->calls.empty());

    zoom->setZoom(4, true);
    EXPECT_EQ(target->calls.size(), 1u);
    // Reversed bounds are refused whole: the minimum stays 1 and nothing is reported, even with
    // notify on.
    zoom->setZoomRange(2, 1, true);
    EXPECT_DOUBLE_EQ(zoom->getMinZoom(), 1.0);
    EXPECT_EQ(target->calls.size(), 1u);

    // The held factor 4 is clamped to 2. The position was already at its end and stays there, so
    // the report cannot depend on the position having moved.
    zoom->setZoomRange(1, 2, true);
    EXPECT_DOUBLE_EQ(zoom->getZoom(), 2.0);
    EXPECT_EQ(zoom->getValue(), UZoomValue::kPositionRange);
    EXPECT_EQ(target->calls.size(), 2u);

    OPtr<CmObject> copy = adoptRef(zoom->clone());
    auto* copied = static_cast<UZoomValue*>(copy.get());
    EXPECT_TRUE(copied->isTypeOf("UIntValue", true));
    EXPECT_DOUBLE_EQ(copied->getZoom(), 2.0);
    EXPECT_DOUBLE_EQ(copied->getMaxZoom(), 2.0);
    EXPECT_EQ(copied->getValue(), UZoomValue::kPositionRange);
    // The target is declared after zoom and so is released first; unhooking it keeps zoom from
    // pointing to a dead object.
    zoom->setTarget(nullptr, 0, false);
}

TEST(Scale, PositionsAndIndicesOfItems)
{
    OPtr<UScale> scale = scaleOf({ 10, 20, 30 });
    int32 out = -1;
    EXPECT_TRUE(scale->getItemPosition(2, out));
    EXPECT_EQ(out, 30);
    // Past the three items each further place counts the default size: 60 + 2 * 20 = 100.
    scale->getItemPosition(5, out);
    EXPECT_EQ(out, 100);
    scale->getItemPosition(0, out);
    EXPECT_EQ(out, 0);

    struct Case {
        int32 position;
        int32 index;
        bool inside;
    };
    // An item includes its start but not its end: 9 is in item 0, 10 in item 1. From 60 on the
    // answer is false, yet the index runs on in default steps: 3 + (100 - 60) / 20 = 5.
    for (Case c : { Case { 0, 0, true }, Case { 9, 0, true }, Case { 10, 1, true }, Case { 29, 1, true },
             Case { 30, 2, true }, Case { 59, 2, true }, Case { 60, 3, false }, Case { 100, 5, false } }) {
        EXPECT_EQ(scale->getIndexAt(c.position, out), c.inside) << c.position;
        EXPECT_EQ(out, c.index) << c.position;
    }

    OPtr<UScale> empty = scaleOf({});
    EXPECT_FALSE(empty->getIndexAt(45, out));
    // With no items only default steps count: 45 / 20, rounded down, is 2.
    EXPECT_EQ(out, 2);
}

TEST(Scale, ZoomedSizesAndRemoval)
{
    OPtr<UScale> scale = adoptRef(new UScale(2, 1, 4));
    EXPECT_EQ(scale->addItem(nullptr, 10), 1);
    EXPECT_EQ(scale->addItem(nullptr, 20), 2);
    EXPECT_EQ(scale->getItemSize(1), 20);
    scale->setFlags(UScale::kZoomed, true);
    EXPECT_EQ(scale->getItemSize(1), 40);
    EXPECT_EQ(scale->getDefaultSize(), 40);
    int32 out = -1;
    scale->getItemPosition(1, out);
    EXPECT_EQ(out, 20);
    // Zoomed by 2, the items span 0 to 20 and 20 to 60, so 25 lies in item 1.
    EXPECT_TRUE(scale->getIndexAt(25, out));
    EXPECT_EQ(out, 1);

    // removeItem counts from 1, like the result of addItem, while getItemSize counts from 0. The
    // item of size 10 goes, and the remaining 20 reads as 40.
    scale->removeItem(1);
    EXPECT_EQ(scale->countItems(), 1);
    EXPECT_EQ(scale->getItemSize(0), 40);

    // A fractional maximum is cut, not rounded: 1.9 becomes 1.
    OPtr<UScale> clipped = adoptRef(new UScale(1, 0, 1.9));
    EXPECT_DOUBLE_EQ(clipped->getMaxZoom(), 1.0);
}

TEST(Scale, ZoomChangeTellsDependentsAndEqualityComparesItems)
{
    OPtr<UScale> scale = scaleOf({ 10, 20 });
    scale->setZoomRange(1, 4);
    RecordingDependent dependent;
    scale->addDependent(&dependent);
    scale->setZoom(2);
    EXPECT_EQ(dependent.count(UValue::kChanged), 1);
    // The flag is set back by the time setZoom returns.
    EXPECT_EQ(scale->flags() & UScale::kZoomChanged, 0);

    OPtr<CmObject> copy = adoptRef(scale->clone());
    EXPECT_TRUE(copy->isEqual(scale.get()));
    // Both scales point to the same zoom value object, so only the added item can make them
    // differ.
    EXPECT_EQ(static_cast<UScale*>(copy.get())->getZoomValue(), scale->getZoomValue());
    static_cast<UScale*>(copy.get())->addItem(nullptr, 5);
    EXPECT_FALSE(copy->isEqual(scale.get()));
    scale->removeDependent(&dependent);
}

TEST(Scale, PassesEditBracketsToItsListener)
{
    OPtr<UScale> scale = scaleOf({});
    OPtr<RecordingListener> listener = adoptRef(new RecordingListener);
    OPtr<FMessage> message = adoptRef(new FMessage("BeginEdit"));
    message->setObject("Value", scale->getZoomValue(), false);
    EXPECT_EQ(scale->handleMessage(*message), 0);

    scale->setListener(listener.get());
    EXPECT_NE(scale->handleMessage(*message), 0);
    ASSERT_EQ(listener->names.size(), 1u);
    EXPECT_EQ(listener->names[0], "BeginEdit");
    EXPECT_EQ(listener->scales[0], scale.get());
}

TEST(Scale, ZoomValueOutlivingItsScaleNoLongerReportsToIt)
{
    IPtr<UZoomValue> zoom;
    {
        OPtr<UScale> scale = adoptRef(new UScale(1, 1, 4));
        zoom = scale->getZoomValue();
        EXPECT_EQ(zoom->getTarget(), scale.get());
    }
    EXPECT_EQ(zoom->getTarget(), nullptr);
    // Asks for a report on purpose: the scale is gone, so the value must change without calling
    // it.
    zoom->setZoom(3, true);
    EXPECT_DOUBLE_EQ(zoom->getZoom(), 3.0);
}
