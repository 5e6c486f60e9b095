#include "base/objects/files/FNPath.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/controls/edit/ULabeledTextEdit.h"
#include "ui/views/labels/ULabel.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/model/UIElement.h"
#include "ui/skins/registry/SkinClassRegistry.h"
#include "ui/views/controller/FController.h"
#include "ui/views/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace Quillmark {
namespace {

constexpr const char8* kLabeledEditSkin = R"(<skin>
<resources>
  <bitmap name="lens" path="lens.png"/>
</resources>
<templates>
  <template name="Search" size="0,0,200,60">
    <control name="hovering" class="ULabeledTextEdit" size="0,0,150,20" value="query" labelBitmap="lens"
             labelString="Search" style="hover" just="right"/>
    <control name="plain" class="ULabeledTextEdit" size="0,30,150,50" value="query" labelBitmap="lens"/>
    <control name="iconless" class="ULabeledTextEdit" size="0,40,150,60" value="query" labelString="Search"/>
  </template>
</templates>
</skin>)";

TEST(LabeledTextEditSkin, TheRegisteredClassReadsIconHintStyleAndJustification)
{
    TestSupport::TemporaryFolder folder;
    TestSupport::writeFile(folder.at("skin.xml"), kLabeledEditSkin);
    TestSupport::writeFile(folder.at("lens.png"),
        TestSupport::readFile(std::string(QM_FIXTURE_DIR) + "/resources/images/preview.png"));
    ViewTests::SchemeApplication application;
    UApplicationSchemes::setCurrentScheme(application.scheme);
    UIWizard holder;
    EXPECT_TRUE(SkinClassRegistry::isControlClassRegistered("ULabeledTextEdit")) << "registered with the holder";
    String path(folder.at("skin.xml").c_str());
    path.toWideString(kCodePageUtf8);
    ASSERT_TRUE(holder.loadFromPath(FNPath(path.wideText(), FPath::kFile))) << holder.getErrorText().narrowText();
    OPtr<FController> controller = adoptRef(new FController);
    OPtr<UStringValue> query = adoptRef(new UStringValue);
    controller->setObject("query", query.get(), true);

    OPtr<UView> built = holder.createView("Search", controller.get());
    ASSERT_TRUE(built);
    ASSERT_EQ(built->getSubviewCount(), 2) << "no edit without its icon";
    auto* hovering = static_cast<ULabeledTextEdit*>(built->getSubviewAt(0));
    auto* plain = static_cast<ULabeledTextEdit*>(built->getSubviewAt(1));
    ASSERT_TRUE(hovering->isTypeOf("ULabeledTextEdit", false));
    EXPECT_TRUE(hovering->isTypeOf("UTextDisplay", true));
    EXPECT_EQ(hovering->getValueObject(), query.get());
    EXPECT_EQ(hovering->getStyle(), ULabeledTextEdit::kHover);
    EXPECT_EQ(hovering->getJustification(), int32(ULabel::kRight));
    EXPECT_EQ(hovering->getFrame(), Rect(0, 0, 150, 20));
    EXPECT_EQ(hovering->getIconWidth(), 8);
    EXPECT_EQ(std::u16string(hovering->getHintText().wideText()), u"Search");
    EXPECT_TRUE(hovering->getName().isEmpty()) << "no title";

    EXPECT_EQ(plain->getStyle(), 0u);
    EXPECT_TRUE(plain->getHintText().isEmpty());
    UApplicationSchemes::setCurrentScheme(nullptr);
    UIElement::setConditionTest(nullptr);
}

} // namespace
} // namespace Quillmark
