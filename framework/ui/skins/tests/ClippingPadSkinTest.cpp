/*
 * Builds a skin template through UIWizard and checks the clipping pads that come out of it. The
 * skin text is loaded first, then a controller is given the object named clip, and createView
 * resolves each control's value name against that controller. The current scheme is static state,
 * so the test sets it before building and clears it at the end.
 */
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/controls/pads/UClippingPad.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/registry/SkinClassRegistry.h"
#include "ui/views/controller/FController.h"
#include "ui/views/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Quillmark {
namespace {

constexpr const char8* kClippingPadSkin = R"(<skin>
<templates>
  <template name="Pads" size="0,0,400,100">
    <control class="clipping-pad" size="0,0,10,10" value="clip" initWidth="300"/>
    <control class="clipping-pad" size="20,0,30,40" value="clip" initHeight="120" style="vertical"/>
    <control class="clipping-pad" size="40,0,50,10" value="missing"/>
  </template>
</templates>
</skin>)";

TEST(ClippingPadSkin, TheRegisteredClassFollowsItsParentFromTheInitialSize)
{
    ViewTests::SchemeApplication application;
    UApplicationSchemes::setCurrentScheme(application.scheme);
    UIWizard holder;
    EXPECT_TRUE(SkinClassRegistry::isControlClassRegistered("clipping-pad"));
    holder.loadDescriptionFromText(kClippingPadSkin, int32(std::strlen(kClippingPadSkin)));
    OPtr<FController> controller = adoptRef(new FController);
    OPtr<UIntValue> clip = adoptRef(new UIntValue(0, 1));
    // Registered before createView, because the pads look up their value while they are being
    // built.
    controller->setObject("clip", clip.get(), true);

    OPtr<UView> pads = holder.createView("Pads", controller.get());
    ASSERT_TRUE(pads);
    ASSERT_EQ(pads->getSubviewCount(), 2) << "no value, no pad";
    auto* wide = static_cast<UClippingPad*>(pads->getSubviewAt(0));
    auto* tall = static_cast<UClippingPad*>(pads->getSubviewAt(1));
    // The static_cast above checks nothing, so the type is asserted before the pad's own methods
    // are relied on.
    ASSERT_TRUE(wide->isTypeOf("UClippingPad", false));
    EXPECT_EQ(wide->getValueObject(), clip.get());
    EXPECT_EQ(wide->getStyle(), 0u);
    EXPECT_EQ(wide->getFrame(), Rect(0, 0, 10, 10));
    EXPECT_EQ(wide->getInitialRect(), Rect(0, 0, 300, 10));
    EXPECT_EQ(wide->getAttach(), uint32(UView::kAttachMask));
    // A size is left, top, width, height. The left edge 20 plus the frame's width 30 gives the
    // right edge 50, while initHeight 120 replaces the frame's height of 40.
    EXPECT_EQ(tall->getInitialRect(), Rect(20, 0, 50, 120)) << "the width defaults to the frame's";
    EXPECT_EQ(tall->getAttach(), uint32(UView::kAttachTop | UView::kAttachBottom));
    UApplicationSchemes::setCurrentScheme(nullptr);
}

} // namespace
} // namespace Quillmark
