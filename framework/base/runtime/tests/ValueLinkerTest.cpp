#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmArray.h"
#include "base/runtime/tests/ValueTestSupport.h"
#include "base/runtime/valueobjects/UFloatValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UValueEnableGroup.h"
#include "base/runtime/valueobjects/UValueLinker.h"

#include <gtest/gtest.h>

namespace Quillmark {
namespace {

TEST(ValueLinker, LinkedValuesFollowTheMastersPositionOneWay)
{
    OPtr<UFloatValue> master = adoptRef(new UFloatValue(0, 10));
    OPtr<UIntValue> steps = adoptRef(new UIntValue(0, 100));
    OPtr<UFloatValue> gain = adoptRef(new UFloatValue(-60, 0));
    master->setFloatValue(5, false);
    UValueLinker linker;
    linker.addLinkedValue(steps);
    linker.addLinkedValue(steps);
    EXPECT_EQ(linker.linkedCount(), 1) << "a value is linked once";
    linker.addLinkedValue(gain);
    linker.setMaster(master);
    EXPECT_EQ(steps->getValue(), 50) << "the middle of its own range";
    EXPECT_FLOAT_EQ(gain->getFloatValue(), -30);

    master->setFloatValue(10, true);
    deliverDeferredChanges();
    EXPECT_EQ(steps->getValue(), 100);
    steps->setValue(0);
    deliverDeferredChanges();
    EXPECT_FLOAT_EQ(master->getFloatValue(), 10) << "the linked values do not move the master";

    linker.removeLinkedValue(steps);
    master->setFloatValue(0, true);
    deliverDeferredChanges();
    EXPECT_EQ(steps->getValue(), 0);
    EXPECT_FLOAT_EQ(gain->getFloatValue(), -60);

    {
        UValueLinker copy(linker);
        EXPECT_EQ(copy.getMaster(), master.get());
    }
    // A destroyed master is forgotten: the linker does not reach it afterwards.
    master = nullptr;
    deliverDeferredChanges();
    EXPECT_EQ(linker.getMaster(), nullptr);
    linker.sync();
}

TEST(ValueEnableGroup, RestoreReturnsExactlyTheValuesItChanged)
{
    OPtr<UIntValue> on = adoptRef(new UIntValue);
    OPtr<UIntValue> off = adoptRef(new UIntValue);
    OPtr<UIntValue> also = adoptRef(new UIntValue);
    off->setEnabled(false);
    UValueEnableGroup group;
    group.add(on);
    CmArray more;
    more.add(off);
    more.add(also);
    group.addAll(more);
    EXPECT_EQ(group.count(), 3);

    group.setAllEnabled(false);
    EXPECT_FALSE(on->isEnabled());
    EXPECT_FALSE(also->isEnabled());
    group.restore();
    EXPECT_TRUE(on->isEnabled());
    EXPECT_TRUE(also->isEnabled());
    EXPECT_FALSE(off->isEnabled()) << "a value disabled before stays so";

    group.setAllEnabled(true);
    EXPECT_TRUE(off->isEnabled());
    group.restore();
    EXPECT_FALSE(off->isEnabled());
    EXPECT_TRUE(on->isEnabled());
    more.removeAll();
}

} // namespace
} // namespace Quillmark
