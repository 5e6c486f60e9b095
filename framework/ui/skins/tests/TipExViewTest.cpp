/*
 * Follows a tip item from its texts to the view shown for it. The controller turns the title,
 * brief and link into named values, with a condition for each, and the view maker builds a
 * template on top of that controller. The current skin's own tip template is preferred, with a
 * built-in description behind it. Following a link goes from the link value to the controller and
 * on to the tooltip handler, which opens it only inside its loaded help folder. Command manager,
 * handler, current skin and UI language are shared state, so the tests set them up and put them
 * back.
 */
#include "base/objects/text/FLanguage.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/tests/CommandTestSupport.h"
#include "ui/application/tooltips/UToolTipHandler.h"
#include "ui/controls/tests/HelpTestSupport.h"
#include "ui/views/controls/UControl.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/application/tooltips/UTipExItem.h"
#include "ui/skins/containers/UExtensibleView.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/tooltips/TipExController.h"
#include "ui/skins/tooltips/TipExViewMaker.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/view/UViewClassFilter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Quillmark {
namespace {

// The ID is the same for every item, as these tests never look one up by it. An empty string
// stands for a part the tip does not have.
OPtr<UTipExItem> tipItem(const char8* title, const char8* brief, const char8* link)
{
    OPtr<UTipExItem> item = adoptRef(new UTipExItem("Mixer/Gain"));
    item->setTitle(String(title));
    item->setBrief(String(brief));
    item->setLink(String(link));
    return item;
}

TEST(TipExView, TheControllerPublishesTheItemsPartsAndConditions)
{
    struct Case {
        const char8* title;
        const char8* brief;
        const char8* link;
        int32 conditions;
    };
    // The expansion box needs a title together with something to expand, a brief or a link. The
    // fourth case has both of those but no title, and so gets no box.
    const Case cases[] = {
        { "Gain", "", "", TipExController::kHasTitle },
        { "Gain", "Input gain", "", TipExController::kHasTitle | TipExController::kHasBrief | TipExController::kHasExpansionBox },
        { "Gain", "", "ctrl.htm", TipExController::kHasTitle | TipExController::kHasLink | TipExController::kHasExpansionBox },
        { "", "Input gain", "ctrl.htm", TipExController::kHasBrief | TipExController::kHasLink },
        { "", "", "", 0 },
    };
    for (const Case& c : cases) {
        OPtr<TipExController> controller = TipExController::create(nullptr, tipItem(c.title, c.brief, c.link));
        ASSERT_TRUE(controller);
        EXPECT_EQ(controller->getConditions(), c.conditions) << c.title << c.brief << c.link;
        EXPECT_STREQ(controller->getClassName(), "UValueContainer");
        // Condition and value must agree in each case: a template that tests the condition then
        // finds the value it binds to, and none is published without its condition.
        EXPECT_EQ(controller->checkCondition("hasTitle"), controller->findValue("title") != nullptr);
        EXPECT_EQ(controller->checkCondition("hasBrief"), controller->findValue("brief") != nullptr);
        EXPECT_EQ(controller->checkCondition("hasLink"), controller->findValue("link") != nullptr);
        EXPECT_EQ(controller->checkCondition("hasExansionBox"), controller->findValue("expand") != nullptr);
        EXPECT_FALSE(controller->checkCondition("hasOther"));
    }
    EXPECT_FALSE(TipExController::create(nullptr, nullptr)) << "no controller without an item";

    OPtr<TipExController> linked = TipExController::create(nullptr, tipItem("Gain", "", "ctrl.htm"));
    UValue* link = linked->findValue("link");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->getTag(), TipExController::kLinkTag);
    // The controller is the target of its own value, so pressing the link control ends up in the
    // controller.
    EXPECT_EQ(link->getTarget(), linked.get());
    EXPECT_EQ(linked->findValue("expand")->getTag(), TipExController::kExpandTag);
}

TEST(TipExView, AKeyTextItemShowsTheKeysOfTheViewsCommand)
{
    CommandTests::ManagerReset reset;
    GCommandManager* manager = GCommandManager::instance();
    manager->registerCommand("Mixer", "Solo", u"Solo Channel", UKeyCode(u's', 0, UKeyCode::kCtrl), nullptr);
    // An empty key code registers the command without a shortcut, which the last check below
    // needs.
    manager->registerCommand("Mixer", "Mute", u"Mute Channel", UKeyCode(), nullptr);
    String keys;
    // The expected key text comes from the manager, so the test does not depend on how a shortcut
    // is spelled.
    ASSERT_TRUE(manager->getKeyText("Mixer", "Solo", keys));
    OPtr<UControl> view = adoptRef(new UControl(URect(0, 0, 10, 10), nullptr, nullptr, 0));
    // These two attributes on the view are how the controller finds the command; the item itself
    // names none.
    view->setString(UControl::kCommandCategory, "Mixer", false);
    view->setString(UControl::kCommandName, "Solo", false);
    OPtr<UTipExItem> item = tipItem("Solo", "", "");
    // The title is put together when a controller is created, so every check makes a new one to
    // see the current flag and command name.
    auto titleFor = [&]() {
        OPtr<TipExController> controller = TipExController::create(view, item);
        return std::u16string(static_cast<UStringValue*>(controller->findValue("title"))->getString().wideText());
    };
    EXPECT_EQ(titleFor(), u"Solo") << "without the key-text flag";
    item->setFlags(UTipExItem::kKeyText, true);
    EXPECT_EQ(titleFor(), u"Solo " + std::u16string(keys.wideText()));
    view->setString(UControl::kCommandName, "Mute", false);
    // The title is still the item's own "Solo": the command contributes its keys and never its
    // name.
    EXPECT_EQ(titleFor(), u"Solo") << "a command without keys leaves the title plain";
}

TEST(TipExView, MoreOpensTheLinkThroughTheHandler)
{
    TestSupport::TemporaryFolder folder;
    std::filesystem::create_directories(folder.at("us"));
    std::ofstream(folder.at("us/tipex.xml")) << "<tipex/>";
    std::ofstream(folder.at("us/ctrl.htm")) << "<html/>";
    int32 savedLanguage = FLanguage::uiLanguageIndex();
    FLanguage::setUILanguageIndex(0);
    // The controller is given no handler, so the link has to go through the process-wide one,
    // loaded here with a folder of the test's own.
    UToolTipHandler* handler = UToolTipHandler::makeInstance();
    ASSERT_TRUE(handler);
    ASSERT_TRUE(handler->loadTipEx(String(folder.path().c_str())));
    HelpTests::RecordingOpener opener;
    // The refused link comes first. Had it been launched, the launch taken after the loop would
    // not be the expected one.
    for (const char8* link : { "../escape.htm", "ctrl.htm#solo" }) {
        OPtr<TipExController> controller = TipExController::create(nullptr, tipItem("Solo", "", link));
        UValue* more = controller->findValue("link");
        ASSERT_TRUE(more);
        // Setting the value and then notifying its target stands for a click on the link.
        more->setValue(1);
        more->notifyTarget();
    }
    std::vector<std::string> launch = opener.takeLaunch();
    ASSERT_EQ(launch.size(), 2u);
    EXPECT_EQ(launch[1], "file://" + folder.at("us") + "/ctrl.htm#solo") << "only the link inside the folder opened";
    // The handler outlives this test, so its table is emptied and the language restored for the
    // tests that follow.
    handler->getTable().removeAll();
    handler->loadTipEx(String(folder.at("none").c_str()));
    FLanguage::setUILanguageIndex(savedLanguage);
}

// The template name of a view built from a template; empty for any other view.
std::string templateNameOf(const UView* view)
{
    // The type check has to come before the cast, as only a UBaseView carries a template name.
    if (!view || !view->isTypeOf("UBaseView", true))
        return {};
    return static_cast<const UBaseView*>(view)->getTemplateName().narrowText();
}

struct TipViewFixture : ::testing::Test {
    TipViewFixture() { UApplicationSchemes::setCurrentScheme(application.scheme); }
    ~TipViewFixture() override
    {
        // The built-in holder is static and would outlive the test. It is released while the
        // scheme and the application are still in place.
        TipExViewMaker::releaseBuiltInHolder();
        UApplicationSchemes::setCurrentScheme(nullptr);
    }
    ViewTests::SchemeApplication application;
    TipExViewMaker maker;
};

using TipExViews = TipViewFixture;

TEST_F(TipExViews, TheBuiltInDescriptionHoldsTheThreeTemplates)
{
    UIDescription* description = TipExViewMaker::builtInHolder().getDescription();
    ASSERT_TRUE(description);
    for (const char8* name : { "TipExTitleAndExpansion", "TipExExtendedView", "TipExView" })
        EXPECT_TRUE(description->findTemplate(name)) << name;
    // Using the built-in holder must not make it the current one, or it would take the place of
    // the application's skin.
    EXPECT_NE(UIWizard::current(), &TipExViewMaker::builtInHolder());
}

TEST_F(TipExViews, TheTipViewKeepsItsController)
{
    OPtr<UView> full = maker.createTipExView(nullptr, tipItem("Gain", "Input gain", "ctrl.htm"));
    ASSERT_TRUE(full);
    ASSERT_TRUE(full->isTypeOf("UBaseView", true));
    // The maker's own reference is gone by now, so the view has to keep the controller alive for
    // the calls below.
    IController* controller = static_cast<UBaseView*>(full.get())->getController();
    ASSERT_TRUE(controller) << "the view holds the controller the maker let go (ASan)";
    EXPECT_TRUE(controller->checkCondition("hasExansionBox"));
    EXPECT_TRUE(controller->findValue("brief"));
    EXPECT_FALSE(maker.createTipExView(nullptr, nullptr));
}

TEST_F(TipExViews, ATitleWithABriefBuildsTheExpandablePartOfTheTip)
{
    OPtr<UView> full = maker.createTipExView(nullptr, tipItem("Gain", "Input gain", ""));
    ASSERT_TRUE(full);
    // The filter matches by class name, and a search that starts from null covers the view from
    // its beginning.
    UViewClassFilter extensibles("UExtensibleView");
    auto* extensible = static_cast<UExtensibleView*>(full->findNextView(extensibles, nullptr));
    ASSERT_NE(extensible, nullptr) << "the tip's title row opens its brief";
    // The part that stays visible is the base, and its template name shows that it was built from
    // the title-and-expansion template.
    EXPECT_EQ(templateNameOf(extensible->getBase()), "TipExTitleAndExpansion");

    OPtr<UView> titleOnly = maker.createTipExView(nullptr, tipItem("Gain", "", ""));
    ASSERT_TRUE(titleOnly);
    EXPECT_EQ(titleOnly->findNextView(extensibles, nullptr), nullptr) << "nothing to open: the title alone";
}

TEST_F(TipExViews, TheSkinsOwnTipTemplateComesFirst)
{
    // It has the same template name as the built-in description but a size of 80 by 20, so the
    // frame tells which of the two was used.
    constexpr const char8* kSkin = R"(<skin><templates>
  <template name="TipExView" size="0,0,80,20"><view name="custom" size="0,0,80,20"/></template>
</templates></skin>)";
    UIWizard* saved = UIWizard::current();
    OPtr<UIWizard> skin = adoptRef(new UIWizard);
    // The maker is not told about the skin and finds it as the current holder, so it must be set
    // before the view is created.
    UIWizard::setCurrent(skin.get());
    skin->loadDescriptionFromText(kSkin, int32(std::strlen(kSkin)));
    OPtr<UView> view = maker.createTipExView(nullptr, tipItem("Gain", "", ""));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->getFrame(), Rect(0, 0, 80, 20));
    // The current holder is switched back while the skin still exists, so the pointer does not
    // outlast it.
    UIWizard::setCurrent(saved);
    EXPECT_EQ(UIWizard::current(), saved);
}

} // namespace
} // namespace Quillmark
