/*
 * Resizes the parent of a UClippingPad and reads the UIntValue the pad controls, which goes to its
 * maximum when the parent is too small in either direction and to its minimum otherwise. A wheel
 * message has to pass through the pad without changing that value.
 */
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/controls/pads/UClippingPad.h"

#include <gtest/gtest.h>

namespace Quillmark {
namespace {

TEST(ClippingPad, TheValueIsAtItsMaximumWhileTheParentIsSmallerThanTheInitialSize)
{
    struct Case {
        int32 parentWidth;
        int32 parentHeight;
        int32 value;
    };
    // The limit itself still fits: 300 x 100 gives the minimum 2, while 299 in width or 99 in
    // height alone gives 5.
    const Case cases[] = {
        { 299, 100, 5 },
        { 300, 100, 2 },
        { 400, 99, 5 },
        { 400, 400, 2 },
    };
    for (const Case& c : cases) {
        OPtr<UIntValue> value = adoptRef(new UIntValue(2, 5));
        OPtr<UView> parent = adoptRef(new UView(URect(0, 0, 1000, 1000), nullptr));
        auto* pad = new UClippingPad(URect(0, 0, 10, 10), URect(0, 0, 300, 100), value.get(), 0);
        pad->setAttach(UView::kAttachMask);
        parent->addSubview(pad);
        // No window is involved, so the test attaches the views by hand and pairs this with
        // removed at the end of each round.
        parent->attached(nullptr);
        EXPECT_EQ(value->getValue(), 2) << "attached to a large parent";
        parent->setSize(URect(0, 0, c.parentWidth, c.parentHeight), false);
        EXPECT_EQ(value->getValue(), c.value) << c.parentWidth << " x " << c.parentHeight;
        OPtr<UClippingPad> copy = adoptRef(static_cast<UClippingPad*>(pad->clone()));
        // The copy keeps the 300 x 100 given at construction, whatever size the parent has now.
        EXPECT_EQ(copy->getInitialRect(), Rect(0, 0, 300, 100));
        parent->removed(nullptr);
    }
}

TEST(ClippingPad, TheWheelPassesOnAndLeavesTheValue)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(2, 5));
    OPtr<UClippingPad> pad = adoptRef(new UClippingPad(URect(0, 0, 10, 10), URect(0, 0, 300, 100), value.get(), 0));
    FMessage wheel("Wheel");
    wheel.setFloat("Distance", 1);
    wheel.setInt("Axis", UControl::kVerticalAxis);
    // The answer 0 means the message was not taken.
    EXPECT_EQ(pad->handleMessage(wheel), 0) << "left to an enclosing scroll view";
    EXPECT_EQ(value->getValue(), 2);
}

} // namespace
} // namespace Quillmark
