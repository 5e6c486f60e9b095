/*
 * Loads a skin from text, builds its one template through a UIWizard and checks that the
 * overlayview element becomes a UOverlayView with the element's frame and no platform window.
 */
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/registry/SkinClassRegistry.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/window/UOverlayView.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Quillmark {
namespace {

constexpr const char8* kOverlaySkin = R"(<skin>
<templates>
  <template name="Overlaid" size="0,0,200,100">
    <view name="overlayview" size="10,20,90,60"/>
  </template>
</templates>
</skin>)";

TEST(OverlayViewSkin, TheViewKindBuildsAnOverlayViewOfTheElementsSize)
{
    ViewTests::SchemeApplication application;
    UApplicationSchemes::setCurrentScheme(application.scheme);
    UIWizard holder;
    EXPECT_TRUE(SkinClassRegistry::isViewClassRegistered("overlayview"));
    holder.loadDescriptionFromText(kOverlaySkin, int32(std::strlen(kOverlaySkin)));
    OPtr<UView> view = holder.createView("Overlaid", nullptr);
    ASSERT_TRUE(view);
    // Asserted rather than expected, since the next line takes subview 0.
    ASSERT_EQ(view->getSubviewCount(), 1);
    UView* overlay = view->getSubviewAt(0);
    EXPECT_TRUE(overlay->isTypeOf("UOverlayView", false));
    // The element's size 10,20,90,60 turns into edges: right is 10 + 90 = 100 and bottom is 20 +
    // 60 = 80.
    EXPECT_EQ(overlay->getFrame(), Rect(10, 20, 100, 80)) << "the size gives left, top, width and height";
    EXPECT_EQ(static_cast<UOverlayView*>(overlay)->getPlatformWindow(), nullptr) << "a template is never attached";
    // The current scheme is static state and comes from the local application, so it is reset
    // before that object goes away.
    UApplicationSchemes::setCurrentScheme(nullptr);
}

} // namespace
} // namespace Quillmark
