#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/controls/switches/UExpansionBox.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/registry/SkinClassRegistry.h"
#include "ui/views/controller/FController.h"
#include "ui/views/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Quillmark {
namespace {

constexpr const char8* kExpansionBoxSkin = R"(<skin>
<templates>
  <template name="Boxes" size="0,0,100,20">
    <control name="plain" class="ExpansionBox" size="0,0,15,15" value="open"/>
    <control name="thin" class="ExpansionBox" size="20,0,15,15" boxStyle="transparent minus"
             backCol="#FF0000" penCol="#00FF00"/>
    <control name="coloured" class="ExpansionBox" size="40,0,15,15" boxStyle="plus"
             backCol="#FF0000" penCol="#00FF00"/>
  </template>
</templates>
</skin>)";

TEST(ExpansionBoxSkin, TheRegisteredClassReadsStyleValueAndColours)
{
    ViewTests::SchemeApplication application;
    UApplicationSchemes::setCurrentScheme(application.scheme);
    UIWizard holder;
    EXPECT_TRUE(SkinClassRegistry::isControlClassRegistered("ExpansionBox")) << "registered with the holder";
    holder.loadDescriptionFromText(kExpansionBoxSkin, int32(std::strlen(kExpansionBoxSkin)));
    OPtr<FController> controller = adoptRef(new FController);
    OPtr<UValue> open = adoptRef(new UValue);
    controller->setObject("open", open.get(), true);

    OPtr<UView> boxes = holder.createView("Boxes", controller.get());
    ASSERT_TRUE(boxes);
    ASSERT_EQ(boxes->getSubviewCount(), 3);
    auto* plain = static_cast<UExpansionBox*>(boxes->getSubviewAt(0));
    auto* thin = static_cast<UExpansionBox*>(boxes->getSubviewAt(1));
    auto* coloured = static_cast<UExpansionBox*>(boxes->getSubviewAt(2));
    ASSERT_TRUE(plain->isTypeOf("UExpansionBox", false));
    EXPECT_TRUE(plain->isTypeOf("USwitchBase", true));
    EXPECT_EQ(plain->getBoxStyle(), UExpansionBox::kOpaque);
    EXPECT_EQ(plain->getValueObject(), open.get());
    EXPECT_EQ(plain->getStyle(), uint32(USwitchBase::kImmediate | USwitchBase::kOnOff));
    EXPECT_EQ(plain->getFrame(), Rect(0, 0, 15, 15));

    EXPECT_EQ(thin->getBoxStyle(), 0xC);
    EXPECT_EQ(thin->getFillColor(), UColor(kWhite)) << "no fill colour for a transparent box";
    EXPECT_EQ(thin->getPenColor().getArgb(), 0xFF00FF00U);
    EXPECT_EQ(thin->getStyle(), uint32(USwitchBase::kImmediate)) << "a forced sign";
    EXPECT_EQ(coloured->getBoxStyle(), UExpansionBox::kOpaque | UExpansionBox::kAlwaysPlus);
    EXPECT_EQ(coloured->getFillColor().getArgb(), 0xFFFF0000U);
    UApplicationSchemes::setCurrentScheme(nullptr);
}

} // namespace
} // namespace Quillmark
