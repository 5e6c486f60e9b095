/*
 * Exercises UCustomView and its settings model against a small in-memory skin. The fixture loads
 * the skin and attaches a window; addView then finds the settings by name, hands them to a new
 * view and puts that view in the window. From there the tests change the model and check what
 * follows in the subviews, the menu, the stored attributes, a second window and the setup dialog.
 * Defaults, presets, messages and the modal answer policy live in process-wide objects, so what a
 * test puts there has to be taken out again.
 */
#include "ui/skins/containers/UCustomView.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/files/FNPath.h"
#include "base/preferences/FDefaultPool.h"
#include "base/presets/FPresetList.h"
#include "base/presets/FPresetPool.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "base/xml/attributes/FAttributesFile.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/application/tests/RecordingPlatformMenu.h"
#include "ui/application/tests/TestWindow.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/controls/pads/UHoverPad.h"
#include "ui/skins/containers/UCustomItemListDef.h"
#include "ui/skins/containers/UCustomSettingsItem.h"
#include "ui/skins/containers/UCustomViewSetupController.h"
#include "ui/skins/containers/UCustomViewSettings.h"
#include "ui/skins/containers/UCustomViewSizeHandle.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/controller/FController.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/window/ModalAnswerPolicy.h"
#include "ui/views/animation/AnimationEngine.h"
#include "ui/views/tests/AnimationTestSupport.h"
#include "ui/views/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace Quillmark {
namespace {

// The layout checks rest on these sizes: widths 40, 30 and 50 put the Panel items at x = 0, 40 and
// 70 and end the row at 120. ItemB is the sizable item, ItemC carries the family used across
// windows, and the setup template makes Cancel its default button, which is the answer the
// scripted dialog run gets. A changed size or item order means working those numbers out again.
constexpr const char8* kCustomSkin = R"(<skin>
<templates>
  <template name="ItemA" size="0,0,40,20"/>
  <template name="ItemB" size="0,0,30,20"/>
  <template name="ItemC" size="0,0,50,24"/>
  <template name="VariantOne" size="0,0,70,25"/>
  <template name="CustomViewSetup" size="0,0,220,120" buttons="cancel cancel-is-default">
    <view name="visibleItems" size="0,0,100,100"/>
    <view name="hiddenItems" size="110,0,210,100"/>
  </template>
</templates>
<customsettings name="Panel" title="Panel">
  <customitem name="ItemA" title="A"/>
  <customitem name="ItemB" title="B" style="sizable"/>
  <customitem name="ItemC" title="C" family="tools"/>
</customsettings>
<customsettings name="Variants">
  <customitem name="VariantOne" title="One" style="variant"/>
</customsettings>
</skin>)";

// The titles of a menu's entries with their tags, "~-~" for separators.
std::vector<std::string> customMenuEntries(UMenu& menu)
{
    std::vector<std::string> entries;
    for (int32 i = 0; i < menu.countItems(); i++) {
        UMenuItem* item = menu.getItem(i);
        // An entry reads title, colon, tag, then a star if checked, so a visible item B with tag 2
        // gives "B:2*" and a hidden one "B:2".
        entries.push_back(String(item->getTitle()).narrowText() + std::string(":") + std::to_string(item->getTag())
            + (item->isChecked() ? "*" : ""));
    }
    return entries;
}

struct CustomViewFixture : ::testing::Test {
    CustomViewFixture()
    {
        // The description has to be loaded before settings() can find anything by name.
        holder.loadDescriptionFromText(kCustomSkin, int32(std::strlen(kCustomSkin)));
        window->setSize(URect(0, 0, 400, 300), false);
        window->setFlags(UView::kVisible, true);
        // Attached before a test adds a view, so that addSubview attaches the view too and its
        // items exist as soon as addView returns.
        window->attached(nullptr);
    }
    ~CustomViewFixture() override
    {
        // The views go first and their defaults second. In the other order, state a view still
        // writes while leaving would stay in the global pool and be picked up by the next test
        // that uses the same settings name.
        window->removeAll();
        for (const char8* name : { "Panel", "Variants", "Inner" })
            FDefaultPool::global().removeDefaults(name, 0);
    }

    OPtr<UCustomViewSettings> settings(const char16* name)
    {
        // Returns an owned model made from the skin's description. Two calls with one name give
        // separate models, which the family and restore tests rely on.
        return UCustomViewSettings::findCustomSettings(holder.findDescription(), name);
    }
    // A custom view over the named settings, in the window.
    UCustomView* addView(const char16* name, uint16 extraStyle = 0)
    {
        OPtr<UCustomViewSettings> made = settings(name);
        // Added to the style from the skin instead of replacing it. It must happen before the view
        // is made, because the view may already look at the style while it is set up.
        made->setStyle(uint16(made->getStyle() | extraStyle));
        // take() hands the model over to the view, so the tests reach it through getSettings()
        // afterwards.
        auto* view = new UCustomView(URect(0, 0, 0, 0), made.take(), controller.get());
        window->addSubview(view);
        return view;
    }
    static std::vector<std::string> subviewNames(UView& view)
    {
        std::vector<std::string> names;
        // The cast is unchecked: it holds only for children built from a template, such as the
        // item and variant views. A plain UView child must not be passed through here.
        view.forEachSubview(
            [&](UView* child) { names.push_back(static_cast<UBaseView*>(child)->getTemplateName().narrowText()); });
        return names;
    }

    // Members are built in this order before the constructor body runs and destroyed in reverse,
    // so the window goes before the controller, the skin holder and the application that its views
    // use.
    AppTest::ApplicationFixture app;
    UpdateHandler* updates = UpdateHandler::instance();
    ViewTests::SchemeApplication schemes;
    UIWizard holder;
    OPtr<FController> controller = adoptRef(new FController);
    OPtr<AppTest::TestWindow> window = adoptRef(new AppTest::TestWindow);
};

using CustomView = CustomViewFixture;

// Hides items one by one until a single one is left, then checks that the model refuses to hide
// that one and that the menu shows the result.
TEST_F(CustomView, BuildsTheVisibleItemsInARowAndKeepsTheLastVisibleOne)
{
    UCustomView* view = addView(u"Panel");
    UCustomViewSettings& model = *view->getSettings();
    ASSERT_EQ(model.getItems().count(), 3);
    ASSERT_EQ(view->getSubviewCount(), 3) << "built at the first attach";
    // ItemB starts where ItemA's 40 pixels end, and ItemC starts 30 pixels later, at 70.
    EXPECT_EQ(view->getSubviewAt(1)->getFrame().left, 40);
    EXPECT_EQ(view->getSubviewAt(2)->getFrame().left, 70);
    EXPECT_EQ(model.getItem(1)->dynamicSize, 30) << "a sizable item remembers its width";

    model.showItem(*model.getItem(0), false, false);
    model.showItem(*model.getItem(2), false, false);
    ASSERT_EQ(view->getSubviewCount(), 1);
    // ItemB is the last visible item here, so the request is refused and both the model and the
    // subviews stay as they are.
    model.showItem(*model.getItem(1), false, false);
    EXPECT_FALSE(model.getItem(1)->isHidden()) << "the only visible item cannot be hidden";
    EXPECT_EQ(view->getSubviewCount(), 1);
    OPtr<UMenu> menu = model.buildMenu();
    // Item tags are the index plus one, separators have tag 0, and only the visible ItemB carries
    // the star.
    EXPECT_EQ(customMenuEntries(*menu),
        (std::vector<std::string> {
            "A:1", "B:2*", "C:3", "~-~:0", "Show All:1001", "Default:2001", "~-~:0", "Setup...:2023" }));
    // Index 4 is "Show All", after three items and a separator; it is enabled because two items
    // are hidden.
    EXPECT_TRUE(menu->getItem(4)->isEnabled());

    // Taking a single view out of the window leaves its reference with the test, hence the
    // release() that follows. removeAll() in the destructor needs no such call.
    window->removeSubview(view);
    view->release();
}

// Covers settings that have variants but no items, then the limit on how many presets get a menu
// entry.
TEST_F(CustomView, VariantsAndPresetsFillTheMenu)
{
    UCustomView* variants = addView(u"Variants");
    EXPECT_EQ(variants->getSettings()->getCurrentVariant(), 0) << "no items: variant 0";
    ASSERT_EQ(variants->getSubviewCount(), 1);
    // The view was made with an empty frame, so the 70 by 25 comes from the VariantOne template.
    EXPECT_EQ(variants->getFrame(), Rect(0, 0, 70, 25)) << "sized to the variant";

    UCustomView* panel = addView(u"Panel");
    FPresetList* presets = FPresetPool::instance().getPresetList(u"Panel", FPresetList::kMemory, nullptr);
    ASSERT_NE(presets, nullptr);
    // 25 presets are more than the menu has tags for: they run from 2002 up to the one before the
    // setup entry's 2023, which leaves room for 2022 - 2002 + 1 = 21.
    for (int32 i = 0; i < 25; i++) {
        OPtr<FAttributes> state = panel->getSettings()->createPresetAttributes();
        presets->addPreset(state.take(), String(std::to_string(i).c_str()).wideText(), true, -1);
    }
    OPtr<UMenu> menu = panel->getSettings()->buildMenu();
    std::vector<int32> presetTags;
    for (int32 i = 0; i < menu->countItems(); i++) {
        const int32 tag = menu->getItem(i)->getTag();
        // Half-open range: the setup entry's own tag directly follows the last preset tag and must
        // not be counted.
        if (tag >= UCustomViewSettings::kFirstPresetTag && tag < UCustomViewSettings::kSetupTag)
            presetTags.push_back(tag);
    }
    ASSERT_EQ(presetTags.size(), 21U);
    EXPECT_EQ(presetTags.front(), 2002);
    EXPECT_EQ(presetTags.back(), 2022);
    // The list belongs to the process-wide preset pool. Left filled, it would add preset entries
    // to the Panel menu of later tests.
    presets->removeAllItems();
}

// Drives the model only through its menu, the way a user would. The steps build on each other: the
// variant is chosen first so that the next item entry has to leave it again.
TEST_F(CustomView, MenuEntriesToggleItemsSwitchVariantsAndGoBackToTheDefault)
{
    UCustomView* view = addView(u"Panel");
    UCustomViewSettings& model = *view->getSettings();
    OPtr<UCustomSettingsItem> variant = adoptRef(new UCustomSettingsItem);
    variant->name = "VariantOne";
    variant->title = u"One";
    // Panel has no variants in the skin, so one is added to this view's model; it borrows the
    // VariantOne template by name.
    model.addVariant(variant.take());
    // Builds a new menu for each choice, because the entries and their check marks reflect the
    // model at build time. A failing ASSERT in here ends just the lambda, and the test goes on
    // after the call.
    auto choose = [&model](int32 tag) {
        OPtr<UMenu> menu = model.buildMenu();
        UMenuItem* entry = menu->findItemByTag(tag);
        ASSERT_NE(entry, nullptr) << tag;
        model.menuSelect(*entry);
    };

    choose(UCustomViewSettings::kFirstVariantTag);
    EXPECT_EQ(model.getCurrentVariant(), 0);
    EXPECT_EQ(subviewNames(*view), (std::vector<std::string> { "VariantOne" }));
    OPtr<UMenu> withVariant = model.buildMenu();
    EXPECT_FALSE(withVariant->findItemByTag(2)->isChecked()) << "no item checked while a variant shows";
    EXPECT_TRUE(withVariant->findItemByTag(UCustomViewSettings::kShowAllTag)->isEnabled());
    EXPECT_TRUE(withVariant->findItemByTag(UCustomViewSettings::kFirstVariantTag)->isChecked());

    // Tag 1 is ItemA at index 0. It was visible before the variant was chosen, so the toggle hides
    // it, and ItemB and ItemC remain.
    choose(1);
    EXPECT_EQ(model.getCurrentVariant(), UCustomViewSettings::kNoVariant) << "an item entry returns to the items";
    EXPECT_TRUE(model.getItem(0)->isHidden()) << "and toggles the item";
    EXPECT_EQ(subviewNames(*view), (std::vector<std::string> { "ItemB", "ItemC" }));
    choose(UCustomViewSettings::kDefaultTag);
    EXPECT_FALSE(model.getItem(0)->isHidden()) << "the skin's settings";
    EXPECT_EQ(subviewNames(*view), (std::vector<std::string> { "ItemA", "ItemB", "ItemC" }));
    // Hides ItemC first, so that "Show All" has something to bring back.
    model.showItem(*model.getItem(2), false, false);
    choose(UCustomViewSettings::kShowAllTag);
    EXPECT_EQ(view->getSubviewCount(), 3);
}

// Stores and restores the model through FAttributes, one entry for each item under the item's
// name, with the keys Order, Hidden and DynamicSize.
TEST_F(CustomView, StoredStateKeepsAHiddenSizableItemUnmeasuredAndIgnoresAnOrderBeyondTheItems)
{
    UCustomView* view = addView(u"Panel");
    UCustomViewSettings& model = *view->getSettings();
    model.showItem(*model.getItem(1), false, false);
    FAttributes stored;
    ASSERT_TRUE(model.storeSetup(stored));
    // A sizable item's width is measured from its view. Hidden, ItemB has none, so -1 is stored in
    // place of the earlier 30.
    EXPECT_EQ(stored.getAttributes("ItemB")->getInt64Value("DynamicSize"), -1) << "no view to measure";
    EXPECT_EQ(stored.getAttributes("ItemB")->getInt64Value("Hidden"), 1);

    // A second model, not attached to a view, shows that the values come from the attributes and
    // not from the first model.
    OPtr<UCustomViewSettings> fresh = settings(u"Panel");
    ASSERT_TRUE(fresh->restoreSetup(stored));
    EXPECT_TRUE(fresh->getItem(1)->isHidden());
    EXPECT_EQ(fresh->getItem(1)->dynamicSize, -1);

    // A reversed order applies; an Order of 2^31 - 1 makes the order invalid.
    FAttributes reversed;
    for (int32 i = 0; i < 3; i++) {
        auto* entry = new FAttributes;
        // Gives A, B and C the orders 2, 1 and 0, which restores them as C, B, A.
        entry->setInt64("Order", 2 - i);
        // With true as the last argument the attributes take over the entry, so it is not released
        // here.
        reversed.setObject(fresh->getItem(i)->name.narrowText(), entry, true);
    }
    ASSERT_TRUE(fresh->restoreSetup(reversed));
    EXPECT_EQ(std::string(fresh->getItem(0)->name.narrowText()), "ItemC");
    // ItemB was hidden by the restore before; its entry has no Hidden value this time, which
    // counts as shown.
    EXPECT_FALSE(fresh->getItem(1)->isHidden()) << "the other values apply";

    FAttributes huge;
    for (int32 i = 0; i < 3; i++) {
        auto* entry = new FAttributes;
        // The model now stands at C, B, A, so ItemC gets the huge order, ItemB 1 and ItemA 0. Had
        // the order been applied, ItemA would come first; ItemC staying in front shows that it was
        // dropped as a whole, while Hidden still reached ItemB.
        entry->setInt64("Order", i == 0 ? 2147483647 : 2 - i);
        entry->setInt64("Hidden", i == 1 ? 1 : 0);
        huge.setObject(fresh->getItem(i)->name.narrowText(), entry, true);
    }
    ASSERT_TRUE(fresh->restoreSetup(huge));
    EXPECT_EQ(std::string(fresh->getItem(0)->name.narrowText()), "ItemC") << "order unchanged";
    EXPECT_TRUE(fresh->getItem(1)->isHidden());
}

// Takes hidden state from the pool into an XML file and back into a new view. Each step needs the
// one before it: the view goes, the pool is written, the pool's entry is removed, the file is
// read.
TEST_F(CustomView, TheStateRoundTripsThroughTheSettingsFile)
{
    UCustomView* view = addView(u"Panel");
    view->getSettings()->showItem(*view->getSettings()->getItem(0), false, false);
    // The view is gone before the pool is stored, so the pool holds the state it left behind.
    window->removeSubview(view);
    view->release();

    // The pool's file form, written as the settings file is and read back.
    TestSupport::TemporaryFolder folder("qm-custom-view");
    const String path((folder.path() + "/Defaults.xml").c_str());
    FNPath file(path.wideText(), FPath::kFile);
    FDefaultPool& pool = FDefaultPool::global();
    OPtr<FAttributes> written = adoptRef(new FAttributes);
    ASSERT_TRUE(pool.storeAttributes(*written));
    ASSERT_TRUE(FAttributesFile::writeTreeFile(file, "Defaults", *written));
    // The well-formedness check runs only where xmllint is installed; elsewhere the test goes on
    // without it.
    if (std::system("command -v xmllint > /dev/null") == 0) {
        EXPECT_EQ(std::system(("xmllint --noout '" + folder.path() + "/Defaults.xml'").c_str()), 0);
    }
    // Without this the new view could find the old entry still in memory, and the test would pass
    // even if reading the file did nothing.
    pool.removeDefaults("Panel", 0);
    OPtr<FAttributes> read = adoptRef(new FAttributes);
    ASSERT_TRUE(FAttributesFile::readTreeFile(file, "Defaults", *read));
    ASSERT_TRUE(pool.restoreAttributes(*read));

    UCustomView* again = addView(u"Panel");
    EXPECT_TRUE(again->getSettings()->getItem(0)->isHidden());
    EXPECT_EQ(subviewNames(*again), (std::vector<std::string> { "ItemB", "ItemC" }));
}

// Follows one right click through three cases: a plain view, a view nested in one of its items,
// and an extended view that adds to a context menu instead of opening its own.
TEST_F(CustomView, ARightClickShowsTheMenuOfTheInnermostCustomView)
{
    MenuTest::Recording recording;
    std::vector<std::string> shown;
    // Stands in for the popup: it notes the title of the first entry, which tells whose menu was
    // opened, and returns null so that nothing is chosen.
    recording.script().popupAnswer = [&shown](UMenu& menu) -> UMenuItem* {
        shown.push_back(String(menu.getItem(0)->getTitle()).narrowText());
        return nullptr;
    };
    UCustomView* outer = addView(u"Panel");
    app.controller.setMouseState(UPoint(5, 5), 4);
    UPoint p(5, 5);
    EXPECT_TRUE(outer->onMouseDown(p));
    EXPECT_EQ(shown, (std::vector<std::string> { "A" }));

    app.controller.setModifierState(UKeyCode::kAlt | UKeyCode::kCtrl);
    outer->onMouseDown(p);
    EXPECT_EQ(shown.size(), 1U) << "Alt and Control: the plain mouse handling";
    app.controller.setModifierState(0);

    OPtr<UCustomViewSettings> innerSettings = adoptRef(new UCustomViewSettings(u"Inner", u"Inner"));
    auto* item = new UCustomSettingsItem;
    item->name = "ItemA";
    item->title = u"inner item";
    innerSettings->addItem(item);
    auto* inner = new UCustomView(URect(0, 0, 0, 0), innerSettings.take(), controller.get());
    // The inner view goes into ItemC, which covers x = 70 to 120 of the outer view. It uses the
    // ItemA template, 40 wide, and so reaches from 70 to 110; the click at x = 75 hits both views.
    outer->getSubviewAt(2)->addSubview(inner);
    inner->attached(outer->getSubviewAt(2));
    UPoint inside(75, 5);
    EXPECT_TRUE(outer->onMouseDown(inside));
    EXPECT_EQ(shown.back(), "inner item") << "the nested view's menu wins";

    UCustomView* extended = addView(u"Variants", UCustomViewSettings::kExtended);
    EXPECT_FALSE(extended->hasFlags(UView::kRightClickTarget));
    // The count is compared before and after, since shown still holds the titles from the earlier
    // clicks.
    const size_t before = shown.size();
    extended->onMouseDown(p);
    EXPECT_EQ(shown.size(), before) << "extended: no menu of its own";
    OPtr<UMenu> context = adoptRef(new UMenu(u"Context"));
    FMessage collect("ContextMenu");
    // Passed without handing it over: the OPtr keeps owning the menu, which is read after the
    // message was handled.
    collect.setObject("Menu", context.get(), false);
    EXPECT_EQ(extended->handleMessage(collect), 2);
    ASSERT_EQ(context->countItems(), 1);
    // The extended view puts its entries into a submenu, so the shared context menu grows by a
    // single entry.
    EXPECT_NE(context->getItem(0)->getSubMenu(), nullptr);
    extended->getSettings()->setStyle(UCustomViewSettings::kExtended | UCustomViewSettings::kNoMenu);
    EXPECT_EQ(extended->handleMessage(collect), 0) << "nomenu";
    app.controller.setMouseState(UPoint(0, 0), 0);
}

// A drag bar whose pointer the test places.
class PlacedPointerHandle : public UCustomViewSizeHandle {
public:
    using UCustomViewSizeHandle::UCustomViewSizeHandle;
    // Replaces the real pointer, so that the timer calls below compute the bar's alpha from a
    // position the test has set.
    bool getMousePos(UPoint& p) override
    {
        p = pointer;
        return true;
    }
    UPoint pointer;
};

// Checks first where addSizeHandle puts the bar, then how its alpha follows the pointer and fades
// out.
TEST_F(CustomView, ASizableItemGetsAFadingBarOnItsTrailingEdge)
{
    UView row(URect(0, 0, 60, 20), u"row");
    UCustomView::addSizeHandle(row, false);
    ASSERT_EQ(row.getSubviewCount(), 2);
    EXPECT_TRUE(row.getSubviewAt(0)->isTypeOf("UHoverPad", false));
    auto* bar = static_cast<UCustomViewSizeHandle*>(row.getSubviewAt(1));
    // The bar is 4 wide and ends one pixel before the trailing edge: 59 of 60 in the row, and
    // likewise 19 of 20 in the column.
    EXPECT_EQ(bar->getFrame(), Rect(55, 0, 59, 20));
    EXPECT_EQ(bar->getHDir(), 1);
    EXPECT_EQ(bar->getAttach(), uint32(UView::kAttachTop | UView::kAttachRight | UView::kAttachBottom));
    UView column(URect(0, 0, 60, 20), u"column");
    UCustomView::addSizeHandle(column, true);
    EXPECT_EQ(column.getSubviewAt(1)->getFrame(), Rect(0, 15, 60, 19));
    EXPECT_EQ(static_cast<UCustomViewSizeHandle*>(column.getSubviewAt(1))->getVDir(), 1);

    OPtr<UValue> hover = adoptRef(new UValue);
    // Immediate, so that the handle hears of a change inside setValueNotify and the next line can
    // already check isTracking().
    hover->setImmediate(true);
    OPtr<PlacedPointerHandle> handle = adoptRef(new PlacedPointerHandle(URect(0, 0, 4, 20), hover.get()));
    EXPECT_EQ(handle->getAlpha(), 0);
    hover->setValueNotify(1, true);
    EXPECT_TRUE(handle->isTracking());
    handle->pointer = UPoint(60, 5);
    handle->onTimer(nullptr);
    // The three positions fit 0.6 * (1 - |x| / 120): x = 60 gives 0.3, x = -120 gives 0 and x = 0
    // gives 0.6.
    EXPECT_NEAR(handle->getAlpha() / 65535.0, 0.3, 0.001);
    handle->pointer = UPoint(-120, 5);
    handle->onTimer(nullptr);
    EXPECT_EQ(handle->getAlpha(), 0);
    handle->pointer = UPoint(0, 5);
    handle->onTimer(nullptr);
    EXPECT_NEAR(handle->getAlpha() / 65535.0, 0.6, 0.001);
    // Created before the hover value drops, so that the fade starts under the clock the test
    // advances. It begins at 0.6, the alpha of the last timer call.
    ViewTests::AnimationClock clock;
    hover->setValueNotify(0, true);
    EXPECT_FALSE(handle->isTracking());
    // Half the fade time, converted to ticks, has to land strictly between 0 and 0.6. The second
    // run covers a full fade time plus two ticks, so rounding cannot leave it short of the end.
    clock.run(UCustomViewSizeHandle::kFadeTime / 2 / AnimationEngine::kTickPeriod);
    EXPECT_GT(handle->getAlpha(), 0) << "fading";
    EXPECT_LT(handle->getAlpha() / 65535.0, 0.6);
    clock.run(UCustomViewSizeHandle::kFadeTime / AnimationEngine::kTickPeriod + 2);
    EXPECT_EQ(handle->getAlpha(), 0) << "gone after 400 ms";
    EXPECT_EQ(handle->getFadeValue()->getValue(), 0);
}

// Two windows each hold a separate Panel model, so a change can get from one to the other only by
// the family message.
TEST_F(CustomView, AFamilyMessageShowsAndHidesItemsInEveryCustomViewOfTheDesktop)
{
    OPtr<AppTest::TestWindow> second = adoptRef(new AppTest::TestWindow);
    second->setSize(URect(0, 0, 400, 300), false);
    second->setFlags(UView::kVisible, true);
    second->attached(nullptr);
    UDesktop* desktop = UDesktop::instance();
    ASSERT_NE(desktop, nullptr);
    desktop->addWindow(window.get());
    desktop->addWindow(second.get());
    UCustomView* first = addView(u"Panel");
    OPtr<UCustomViewSettings> made = settings(u"Panel");
    auto* other = new UCustomView(URect(0, 0, 0, 0), made.take(), controller.get());
    second->addSubview(other);

    // ItemC is the item with a family. True as the last argument announces the change to other
    // views; the calls in the other tests pass false and stay local.
    first->getSettings()->showItem(*first->getSettings()->getItem(2), false, true);
    // The announcement is queued, so the other view changes only once the messages are dispatched.
    FMessenger::instance()->dispatchMessages();
    EXPECT_TRUE(other->getSettings()->getItem(2)->isHidden()) << "the family follows in the other window";
    EXPECT_EQ(subviewNames(*other), (std::vector<std::string> { "ItemA", "ItemB" }));
    first->getSettings()->showItem(*first->getSettings()->getItem(2), true, true);
    FMessenger::instance()->dispatchMessages();
    EXPECT_FALSE(other->getSettings()->getItem(2)->isHidden());

    first->getSettings()->showItem(*first->getSettings()->getItem(2), false, true);
    // Removes the receiver while its message is still queued. The pointer named other must not be
    // used from here on.
    second->removeAll();
    FMessenger::instance()->dispatchMessages();
    EXPECT_TRUE(first->getSettings()->getItem(2)->isHidden()) << "a view that went gets nothing";
    desktop->removeWindow(second.get());
    desktop->removeWindow(window.get());
}

// Plays the user's part while the dialog runs: moves the first visible item down, then
// hides it; the scripted policy then answers with the default button, Cancel.
class ScriptedSetup : public UCustomViewSetupController {
public:
    using UCustomViewSetupController::UCustomViewSetupController;
    int32 handleMessage(FMessage& message) override
    {
        // The base class runs first, because the lists and values used below exist only after it
        // has handled the message. Its answer is returned unchanged.
        const int32 answer = UCustomViewSetupController::handleMessage(message);
        if (std::strcmp(message.getName(), kBeginModalMessage) != 0 || !getVisibleList())
            return answer;
        ran = true;
        UMatrixView* visible = getVisibleList()->getView();
        // The selection moves along with the row, so hideItems acts on the item that was just
        // moved and not on the new first row.
        visible->select(0);
        findValue("moveDown")->setValueNotify(1, true);
        visibleRowsAfterMove = visible->getRowCount();
        findValue("hideItems")->setValueNotify(1, true);
        return answer;
    }
    // Tells the test that the scripted part was reached; without it a dialog that never began
    // would show up only as odd item states.
    bool ran = false;
    int32 visibleRowsAfterMove = 0;
};

TEST_F(CustomView, TheSetupDialogMovesAndHidesItemsAndCancelKeepsTheList)
{
    // The earlier setting is kept and put back right after the dialog, ahead of the ASSERT, so
    // that a failure cannot leave the scripted policy on for other tests.
    const bool wasScripted = ModalAnswerPolicy::setScripted(true);
    UCustomView* view = addView(u"Panel");
    UCustomViewSettings& model = *view->getSettings();
    OPtr<ScriptedSetup> setup = adoptRef(new ScriptedSetup(&model));
    EXPECT_FALSE(setup->runModal(0x2000, u"Setup")) << "answered with Cancel";
    ModalAnswerPolicy::setScripted(wasScripted);
    ASSERT_TRUE(setup->ran);
    EXPECT_EQ(setup->visibleRowsAfterMove, 3);
    // From A, B, C the move gives B, A, C, and hiding A leaves B and C in the view. The dialog
    // edits the model directly, so Cancel has nothing to undo.
    EXPECT_EQ(std::string(model.getItem(0)->name.narrowText()), "ItemB") << "moved below B";
    EXPECT_EQ(std::string(model.getItem(1)->name.narrowText()), "ItemA");
    EXPECT_TRUE(model.getItem(1)->isHidden()) << "and hidden; Cancel keeps the changes";
    EXPECT_EQ(subviewNames(*view), (std::vector<std::string> { "ItemB", "ItemC" }));
    EXPECT_EQ(setup->getHiddenList()->rows().size(), 1U);
    EXPECT_NE(model.buildMenu()->findItemByTag(UCustomViewSettings::kSetupTag), nullptr);
}

} // namespace
} // namespace Quillmark
