/*
 * Checks the path from a skin on disk to a working password field. The skin is written to a
 * temporary folder, loaded by a UIWizard and built with an FController that publishes the value
 * the first control names. The resulting fields are then compared with the attributes of their
 * elements, one with a display width and a published value, the other with neither.
 */
#include "base/objects/files/FNPath.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/controls/edit/UPasswordDisplay.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/model/UIElement.h"
#include "ui/skins/registry/SkinClassRegistry.h"
#include "ui/views/controller/FController.h"
#include "ui/views/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace Quillmark {
namespace {

constexpr const char8* kPasswordSkin = R"(<skin>
<templates>
  <template name="Login" size="0,0,200,60">
    <control name="Secret" class="password" size="0,0,150,20" value="secret" displaywidth="80"/>
    <control name="Bare" class="password" size="0,30,150,50" value="missing"/>
  </template>
</templates>
</skin>)";

TEST(PasswordSkin, TheClassPasswordMakesAPasswordFieldOverTheNamedValue)
{
    TestSupport::TemporaryFolder folder;
    TestSupport::writeFile(folder.at("skin.xml"), kPasswordSkin);
    ViewTests::SchemeApplication application;
    UApplicationSchemes::setCurrentScheme(application.scheme);
    UIWizard holder;
    EXPECT_TRUE(SkinClassRegistry::isControlClassRegistered("password"));
    String path(folder.at("skin.xml").c_str());
    // FNPath is built from the wide text, so the narrow folder path is converted from UTF-8 first.
    path.toWideString(kCodePageUtf8);
    ASSERT_TRUE(holder.loadFromPath(FNPath(path.wideText(), FPath::kFile))) << holder.getErrorText().narrowText();
    OPtr<FController> controller = adoptRef(new FController);
    OPtr<UStringValue> secret = adoptRef(new UStringValue(u"hidden"));
    // The name has to match the value attribute of the control "Secret"; the lookup happens while
    // the view is built, so the value is published before createView.
    controller->setObject("secret", secret.get(), true);

    OPtr<UView> built = holder.createView("Login", controller.get());
    ASSERT_TRUE(built);
    ASSERT_EQ(built->getSubviewCount(), 2);
    auto* field = static_cast<UPasswordDisplay*>(built->getSubviewAt(0));
    ASSERT_TRUE(field->isTypeOf("UPasswordDisplay", false));
    EXPECT_EQ(field->getValueObject(), secret.get());
    EXPECT_EQ(field->getStyle(), UTextEdit::kPassword);
    EXPECT_EQ(field->getDisplayWidth(), 80);
    EXPECT_EQ(std::string(String(field->getName()).narrowText()), "Secret");
    auto* bare = static_cast<UPasswordDisplay*>(built->getSubviewAt(1));
    ASSERT_TRUE(bare->isTypeOf("UPasswordDisplay", false));
    // The element "Bare" has no displaywidth, which gives 0. Its value name is published nowhere,
    // and the field is built all the same.
    EXPECT_EQ(bare->getDisplayWidth(), 0);
    UApplicationSchemes::setCurrentScheme(nullptr);
    // The condition test is static as well and would otherwise carry over into the next test.
    UIElement::setConditionTest(nullptr);
}

} // namespace
} // namespace Quillmark
