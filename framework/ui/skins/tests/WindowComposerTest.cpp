#include "ui/skins/containers/UWindowComposerController.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/preferences/FDefaultPool.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/controls/container/UValueContainer.h"
#include "ui/skins/containers/UExtensibleView.h"
#include "ui/skins/containers/UWindowComposerDescription.h"
#include "ui/skins/containers/UWindowComposerItem.h"
#include "ui/skins/containers/UWindowComposerView.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/model/UIRootElement.h"
#include "ui/views/controller/FController.h"
#include "ui/views/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Quillmark {
namespace {

constexpr const char8* kComposerSkin = R"(<skin>
<templates>
  <template name="Centre" size="0,0,100,80"/>
  <template name="Top1" size="0,0,100,20"/>
  <template name="Top2" size="0,0,100,30"/>
  <template name="Left" size="0,0,40,80"/>
</templates>
<windowcomposer name="Main" controller-id="MainComposer">
  <item name="Centre" location="center" style="optional"/>
  <item name="Top1" location="top" style="optional" title="First" exclusive="panes"/>
  <item name="Top2" location="top" style="optional default-show" title="Second" exclusive="panes"/>
  <item name="Left" location="left inner" style="optional" title="Side" exclusive="panes" value="sideOn"/>
  <item name="Nowhere" style="optional"/>
</windowcomposer>
</skin>)";

struct WindowComposerFixture : ::testing::Test {
    WindowComposerFixture()
    {
        holder.loadDescriptionFromText(kComposerSkin, int32(std::strlen(kComposerSkin)));
    }
    // The outer controller lets go of the composer, which saves its states; then they go.
    ~WindowComposerFixture() override
    {
        outer->setObject(UWindowComposerController::kDefaultName, nullptr, false);
        FDefaultPool::global().removeDefaults("MainComposer", 0);
    }

    OPtr<UWindowComposerController> make()
    {
        OPtr<UWindowComposerDescription> description
            = UWindowComposerDescription::findDefinition(holder.findDescription(), "Main");
        return adoptRef(new UWindowComposerController(description.get(), outer.get()));
    }
    UValue* value(UWindowComposerController& controller, const char8* name) { return controller.findValue(name); }
    static int32 countTemplates(UIWizard& wizard, const char8* name)
    {
        UIElement* templates = wizard.findDescription()->getRoot()->getTemplates();
        int32 count = 0;
        for (int32 i = 0; i < templates->countChildren(); i++)
            count += templates->getChild(i)->getName() == name ? 1 : 0;
        return count;
    }

    UpdateHandler* updates = UpdateHandler::instance();
    ViewTests::SchemeApplication application;
    UIWizard holder;
    OPtr<FController> outer = adoptRef(new FController);
};

using WindowComposer = WindowComposerFixture;

TEST_F(WindowComposer, OptionalSidePanesGetShowAndTitleValuesByIndex)
{
    OPtr<UWindowComposerController> controller = make();
    ASSERT_EQ(controller->getDescription()->countItems(), 4) << "an item without location is left out";
    for (const char8* name : { "show-top0", "show-top1", "show-left0", "title-top0", "title-top1", "title-left0" })
        EXPECT_NE(value(*controller, name), nullptr) << name;
    EXPECT_EQ(controller->getValues().countValues(), 6) << "the centre gets none";
    EXPECT_EQ(value(*controller, "show-top1")->getValue(), 1) << "default-show";
    String title;
    value(*controller, "title-top0")->toText(title);
    EXPECT_EQ(title, String(u"First"));
    EXPECT_EQ(value(*controller, "sideOn"), value(*controller, "show-left0")) << "found by its value name too";
    EXPECT_TRUE(controller->hasValue("sideOn"));
    EXPECT_EQ(outer->getObject(UWindowComposerController::kDefaultName), controller.get());

    std::vector<std::string> order;
    for (UWindowComposerItem* item : controller->orderItems())
        order.emplace_back(item->name.narrowText());
    EXPECT_EQ(order, (std::vector<std::string> { "Centre", "Left", "Top2", "Top1" }));
    EXPECT_EQ(UWindowComposerController::extensionFlags(*controller->getDescription()->getItem(1)), 0x408u);
}

TEST_F(WindowComposer, AnExclusiveGroupSwitchesTheOthersOffAndNotBackOn)
{
    OPtr<UWindowComposerController> controller = make();
    value(*controller, "show-left0")->setValue(1);
    value(*controller, "show-top0")->setValueNotify(1, true);
    EXPECT_EQ(value(*controller, "show-top1")->getValue(), 0);
    EXPECT_EQ(value(*controller, "show-left0")->getValue(), 0);
    value(*controller, "show-top0")->setValueNotify(0, true);
    EXPECT_EQ(value(*controller, "show-top1")->getValue(), 0) << "not back on";
    EXPECT_EQ(value(*controller, "show-left0")->getValue(), 0);
}

TEST_F(WindowComposer, TheBuiltInTemplateLoadsOnceAndStatesPersistUnderTheControllerId)
{
    EXPECT_EQ(countTemplates(holder, UWindowComposerController::kSettingsTemplate), 0);
    {
        OPtr<UWindowComposerController> first = make();
        OPtr<UWindowComposerController> second = make();
        EXPECT_EQ(countTemplates(holder, UWindowComposerController::kSettingsTemplate), 1);
        first->findValue("show-top1")->setValue(0);
        outer->setObject(UWindowComposerController::kDefaultName, nullptr, false);
    }
    auto* stored = static_cast<FAttributes*>(
        FDefaultPool::global().getObject("MainComposer", UWindowComposerController::kStateKey, "FAttributes", 0));
    ASSERT_NE(stored, nullptr);
    OPtr<UWindowComposerController> rebuilt = make();
    EXPECT_EQ(value(*rebuilt, "show-top1")->getValue(), 0) << "the stored state, not default-show";

    OPtr<FAttributes> state = adoptRef(new FAttributes);
    EXPECT_EQ(rebuilt->storeState(state.get()), kResultOk);
    EXPECT_TRUE(state->hasAttribute("show-top1"));
    EXPECT_EQ(state->getInt64Value("show-top1"), 0);
    OPtr<UValue> notAttributes = adoptRef(new UValue);
    EXPECT_EQ(rebuilt->storeState(notAttributes.get()), kInvalidArgument);
    EXPECT_EQ(rebuilt->restoreState(notAttributes.get()), kInvalidArgument);
    EXPECT_EQ(rebuilt->prepareState(state.get()), kNotImplemented);

    IPtr<UValue> kept(value(*rebuilt, "show-top0"));
    outer->setObject(UWindowComposerController::kDefaultName, nullptr, false);
    rebuilt = nullptr;
    EXPECT_EQ(kept->getTarget(), nullptr) << "a value kept longer reports to nobody";
    kept->setValueNotify(1, true);
}

TEST_F(WindowComposer, TheViewWrapsTheCentreInAnExtensibleViewPerPaneAtItsFirstAttach)
{
    OPtr<UWindowComposerController> controller = make();
    ASSERT_EQ(value(*controller, "show-top1")->getValue(), 1);
    OPtr<UWindowComposerView> view = adoptRef(new UWindowComposerView(URect(0, 0, 300, 200), controller.get()));
    view->attached(nullptr);
    ASSERT_EQ(view->getSubviewCount(), 1);
    UView* outermost = view->getFirstSubview();
    ASSERT_TRUE(outermost->isTypeOf("UExtensibleView", false));
    EXPECT_EQ(outermost->getFrame(), Rect(0, 0, 300, 200));
    int32 depth = 0;
    for (UView* level = outermost; level && level->isTypeOf("UExtensibleView", false);
         level = static_cast<UExtensibleView*>(level)->getBase())
        depth++;
    EXPECT_EQ(depth, 3) << "Left, Top2 and Top1 around the centre";
    auto* top1 = static_cast<UExtensibleView*>(outermost);
    EXPECT_EQ(top1->getExtension(), nullptr) << "Top1 is off";
    ASSERT_TRUE(top1->getBase()->isTypeOf("UExtensibleView", false));
    EXPECT_NE(static_cast<UExtensibleView*>(top1->getBase())->getExtension(), nullptr) << "Top2 is on";
    view->attached(nullptr);
    EXPECT_EQ(view->getSubviewCount(), 1) << "built once";
}

} // namespace
} // namespace Quillmark
