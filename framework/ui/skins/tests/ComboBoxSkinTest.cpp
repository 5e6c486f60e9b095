/*
 * Builds two combo boxes from skin text and checks what their attributes become on the box and on
 * its inner text field. The named values must be in the controller and the scheme must be current
 * before the view is created, because the build takes values and default sizes from them. The
 * boxes share one text value and differ in font, style, size and menu, so each serves as a
 * contrast to the other.
 */
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/controls/combo/UComboBox.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/registry/SkinClassRegistry.h"
#include "ui/views/controller/FController.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Quillmark {
namespace {

// A size is left, top, width and height, so 10,40,150,22 becomes the rectangle 10, 40, 160, 62.
// The first box gives 0 for both lengths and leaves them to the scheme.
constexpr const char8* kComboSkin = R"(<skin>
<templates>
  <template name="Combos" size="0,0,400,100">
    <font name="big" face="System" size="17">
      <control class="combobox" name="text" menu="choices" size="10,10,0,0" style="border noTargetUpdateOnSelect" just="right"/>
    </font>
    <control class="combobox" name="text" size="10,40,150,22" style="immediate"/>
  </template>
</templates>
</skin>)";

TEST(ComboBoxSkin, TheRegisteredClassTakesItsValuesStyleJustificationFontAndSchemeSize)
{
    ViewTests::SchemeApplication application;
    UApplicationSchemes::setCurrentScheme(application.scheme);
    UIWizard holder;
    EXPECT_TRUE(SkinClassRegistry::isControlClassRegistered("combobox"));
    holder.loadDescriptionFromText(kComboSkin, int32(std::strlen(kComboSkin)));
    OPtr<FController> controller = adoptRef(new FController);
    OPtr<UStringValue> text = adoptRef(new UStringValue);
    OPtr<UIntValue> choices = adoptRef(new UIntValue(1, 3));
    controller->setObject("text", text.get(), true);
    controller->setObject("choices", choices.get(), true);

    OPtr<UView> views = holder.createView("Combos", controller.get());
    ASSERT_TRUE(views);
    ASSERT_EQ(views->getSubviewCount(), 2);
    auto* sized = static_cast<UComboBox*>(views->getSubviewAt(0));
    auto* plain = static_cast<UComboBox*>(views->getSubviewAt(1));
    ASSERT_TRUE(sized->isTypeOf("UComboBox", false));
    ASSERT_TRUE(plain->isTypeOf("UComboBox", false));

    UScheme* scheme = application.scheme;
    EXPECT_EQ(sized->getFrame(),
        URect(10, 10, 10 + scheme->getMetric(UScheme::kDataFieldWidth), 10 + scheme->getMetric(UScheme::kDataFieldHeight)))
        << "0 by 0: the scheme's data field";
    EXPECT_EQ(sized->getValueObject(), text.get());
    EXPECT_EQ(sized->getMenuValue(), choices.get());
    // The style word takes away a flag that is on by default, as the second box shows below.
    EXPECT_EQ(sized->getComboFlags() & UComboBox::kTargetUpdateOnSelect, 0);
    ASSERT_TRUE(sized->getEditView()->isTypeOf("UTextEdit", true));
    auto* sizedEdit = static_cast<UTextEdit*>(sized->getEditView());
    EXPECT_EQ(sizedEdit->getValueObject(), text.get());
    EXPECT_EQ(sizedEdit->getStyle(), uint32(0x1)) << "border; the combo box's own word is none of the text's";
    EXPECT_EQ(sizedEdit->getJustification(), 0x2);
    EXPECT_EQ(sizedEdit->getFont().getSize(), 17) << "the enclosing font";

    EXPECT_EQ(plain->getFrame(), URect(10, 40, 160, 62));
    EXPECT_EQ(plain->getMenuValue(), nullptr);
    EXPECT_EQ(plain->getComboFlags() & UComboBox::kTargetUpdateOnSelect, UComboBox::kTargetUpdateOnSelect);
    auto* plainEdit = static_cast<UTextEdit*>(plain->getEditView());
    EXPECT_EQ(plainEdit->getStyle(), uint32(0x80000)) << "immediate";
    // This box stands outside the font element, so its size of 17 must not reach it.
    EXPECT_NE(plainEdit->getFont().getSize(), 17);
    // Cleared before application goes out of scope, so that its scheme does not stay the current
    // one for later tests.
    UApplicationSchemes::setCurrentScheme(nullptr);
}

} // namespace
} // namespace Quillmark
