/*
 * Runs the popup that offers a menu as a tree, from placing it on the monitor to writing the
 * choice into a menu value. Two ways of opening it are covered: calls that return once the popup
 * has closed, and a selector that opens, returns at once and is scrolled and closed by its caller.
 * For the first way the test has to act from inside the popup's event loop, so the fixture hooks
 * the platform's events and runs a step there. In both ways a group may be the current entry but
 * never changes the value.
 */
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "base/objects/tree/GTreeIterator.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/popups/UPopupWindow.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/controls/ControlServices.h"
#include "ui/controls/menus/UMenuValue.h"
#include "ui/tree/menutree/MenuTreePopup.h"
#include "ui/tree/menutree/UMenuTreeInformer.h"
#include "ui/tree/menutree/UMenuTreePopupupSelector.h"
#include "ui/tree/menutree/UPopupMenuTreeController.h"
#include "ui/tree/viewer/GTreeViewer.h"
#include "ui/tree/views/GTreeView.h"
#include "ui/views/view/UScrollClient.h"

#include "ui/tree/tests/MenuTreeTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Quillmark::TreeTests {
namespace {

using namespace MenuTreePopup;

// The clone gets value objects of its own but shares the informer, so text typed into either
// controller filters one and the same tree.
TEST(MenuTreeController, ACopyHasValuesOfItsOwnThatDriveTheSameInformer)
{
    OPtr<UMenu> menu = adoptRef(new UMenu(u"Effects"));
    UMenu* filters = addGroup(*menu, u"Filters", { u"Lowpass", u"Highpass" });
    OPtr<UPopupMenuTreeController> controller = adoptRef(new UPopupMenuTreeController(menu));
    OPtr<CmObject> copy = adoptRef(controller->clone());
    // The static_cast below is valid for this very type alone, so the test stops here if the clone
    // is anything else.
    ASSERT_TRUE(copy->isTypeOf("UPopupMenuTreeController", false));
    auto& twin = static_cast<UPopupMenuTreeController&>(*copy);
    EXPECT_EQ(twin.getInformer(), controller->getInformer());
    ASSERT_EQ(twin.countValues(), controller->countValues());
    auto* filter = static_cast<UStringValue*>(twin.getValueByTag(UPopupMenuTreeController::kFilterTag));
    ASSERT_NE(filter, nullptr);
    EXPECT_NE(filter, controller->getValueByTag(UPopupMenuTreeController::kFilterTag));
    // "Low" is found in Lowpass but not in Highpass, which is item 1 of the group. The mark on
    // that menu item shows that the copy's value reached the shared informer.
    filter->setStringNotify(u"Low");
    EXPECT_NE(filters->getItem(1)->getAttributes().find(UMenuTreeInformer::kHiddenMark), nullptr)
        << "the copy's search text filters the shared tree";
}

// The popup is 230 wide, so x 100 ends at 330, and x 900 would end at 1130 and moves back to 770.
// Height is cut to half of 1000: 800 becomes 500. At y 650 there is 350 left, 35 %, so it opens
// below and is cut to 350. At y 750 there is 250 left, 25 %, so it opens above: the bottom is 750
// - 18 = 732 and the top 732 - 400 = 332.
TEST(MenuTreePlacement, OpensBelowOrAboveByTheRoomLeftAndNeverTallerThanHalfTheMonitor)
{
    const URect monitor(0, 0, 1000, 1000);
    struct Case {
        int32 x, y, preferred;
        URect expected;
        const char* why;
    } cases[] = {
        { 100, 100, 300, URect(100, 100, 330, 400), "fits below" },
        { 100, 100, 800, URect(100, 100, 330, 600), "cut to half the monitor" },
        { 100, 650, 400, URect(100, 650, 330, 1000), "30 % or more below: below, cut to the room" },
        { 100, 750, 400, URect(100, 332, 330, 732), "less than 30 % below: above, 18 higher" },
        { -50, 100, 300, URect(0, 100, 230, 400), "not left of the monitor" },
        { 900, 100, 300, URect(770, 100, 1000, 400), "not beyond its right edge" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(placePopup(UPoint(c.x, c.y), 230, c.preferred, monitor), c.expected) << c.why;
    // This monitor is 400 high, so the wanted 300 is cut to 200 and ends at 1300. The room below
    // is 1400 - 1100 = 300, well over 30 %, so the popup opens below.
    EXPECT_EQ(placePopup(UPoint(1100, 1100), 230, 300, URect(1000, 1000, 2000, 1400)), URect(1100, 1100, 1330, 1300))
        << "a monitor away from the origin measures the room below from its own bottom";
}

// Drives a popup whose loop would otherwise wait for a user. The application stands first among
// the members, so it is destroyed after the menu and the value.
struct MenuTreePopupRun : ::testing::Test {
    MenuTreePopupRun()
    {
        application.application.createDefaultSchemes();
        addGroup(*menu, u"Filters", { u"Lowpass", u"Highpass" });
        addGroup(*menu, u"Dynamics", { u"Compressor", u"Gate" });
        // Made once the menu is filled; the test that adds more groups later makes a value of its
        // own.
        value = adoptRef(new UMenuValue(menu));
        // The one-time procedure lists are the process's and run once; the end of the first
        // application empties them, so each test installs the shower itself.
        setMenuTreeShower(true);
    }
    // Runs step on the first event of the popup's loop with its controller; a popup still
    // open 50 events later is closed without a choice (forced). Each later event delivers
    // the posted messages.
    void onFirstEvent(std::function<void(UPopupMenuTreeController&, UPopupWindow&)> step)
    {
        // The step is captured by value because the handler is called long after onFirstEvent has
        // returned.
        application.platform.onEvent = [this, step] {
            UPopupWindow* popup = UPopupWindow::getRunningPopup();
            // Events without a popup, or with one that is already closing, are not counted and
            // deliver nothing.
            if (!popup || popup->isClosing())
                return;
            // The counter is raised by this test even when it fails, so the branch below reads the
            // number of the current event: the first one runs the step, and number 51 is the first
            // above kPatience. If the forced close does not succeed, forced stays false and the
            // next event tries again.
            if (ran++ == 0)
                step(*static_cast<UPopupMenuTreeController*>(popup->getWindowController()), *popup);
            else if (ran > kPatience && !forced)
                forced = UPopupWindow::closeRunningPopup();
            else
                application.platform.tick();
        };
    }
    ~MenuTreePopupRun() override
    {
        // The handler holds a pointer to this fixture, so it is dropped before the members go.
        application.platform.onEvent = nullptr;
        setMenuTreeShower(false);
    }

    AppTest::ApplicationFixture application;
    OPtr<UMenu> menu = adoptRef(new UMenu(u"Effects"));
    OPtr<UMenuValue> value;
    static constexpr int32 kPatience = 50;
    // Both must be set back before a second popup in the same test. With ran above zero the step
    // would not run, and with forced still true nothing would end the loop.
    int32 ran = 0;
    bool forced = false;
};

TEST_F(MenuTreePopupRun, TypingFiltersAGroupStaysOpenAndAChosenItemSetsTheValueAndCloses)
{
    // Value 0 means Lowpass, the first item inside a group, and not the group Filters itself.
    value->setValue(0);
    onFirstEvent([](UPopupMenuTreeController& controller, UPopupWindow& popup) {
        GTreeViewer* tree = controller.getTreeViewer();
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(popup.getFocusView(), tree);
        EXPECT_EQ(tree->getCurrentEntry(), entryTitled(*tree->getTree(), u"Lowpass")) << "the current choice";

        // Filtering is checked by asking the informer, since entryTitled walks the tree and not
        // the rows on show.
        static_cast<UStringValue*>(controller.findValue("filter"))->setStringNotify(u"gate");
        EXPECT_FALSE(controller.getInformer()->acceptEntry(entryTitled(*tree->getTree(), u"Lowpass")));
        controller.findValue("resetFilter")->setValueNotify(1, true);
        EXPECT_TRUE(controller.getInformer()->acceptEntry(entryTitled(*tree->getTree(), u"Lowpass")))
            << "the reset shows everything again";

        // chooseSelected acts on the viewer's current entry, so the entry has to be set first.
        tree->setCurrentEntry(entryTitled(*tree->getTree(), u"Gate"), false, false, true);
        controller.findValue("chooseSelected")->setValueNotify(1, true);
    });
    // This call runs the popup's loop and returns when it has ended, so the step above is carried
    // out in here and its effects can be checked right after.
    EXPECT_TRUE(ControlServices::showMenuTree(UPoint(10, 10), *value, nullptr, 0)) << "the option menu's menu-tree shower";
    EXPECT_FALSE(forced) << "the choice closed the popup";
    // Item 1 of the menu is Dynamics, and item 1 of that is Gate.
    UMenuItem* gate = static_cast<UMenu*>(menu->getItem(1))->getItem(1);
    EXPECT_EQ(value->getCurrentEntry(), gate);
    EXPECT_FALSE(gate->isChecked()) << "the mark of the current choice is taken back";
}

TEST_F(MenuTreePopupRun, AGroupKeepsThePopupOpenAndClosingWithoutAChoiceLeavesTheValue)
{
    value->setValue(1);
    onFirstEvent([](UPopupMenuTreeController& controller, UPopupWindow&) {
        GTreeViewer* tree = controller.getTreeViewer();
        tree->setCurrentEntry(entryTitled(*tree->getTree(), u"Dynamics"), false, false, true);
        controller.findValue("chooseSelected")->setValueNotify(1, true);
    });
    // Choosing a group ends nothing, so the loop goes on until the fixture's patience runs out.
    // The forced close counts as no choice, hence false.
    EXPECT_FALSE(chooseValueFromMenuTree(UPoint(10, 10), value, nullptr, nullptr));
    EXPECT_TRUE(forced) << "still open after a group was chosen";
    EXPECT_EQ(value->getValue(), 1);

    // Without the reset this run would start with the counter of the last one and never reach its
    // step.
    ran = 0;
    forced = false;
    onFirstEvent([](UPopupMenuTreeController&, UPopupWindow& popup) { popup.onActivate(false); });
    EXPECT_FALSE(chooseValueFromMenuTree(UPoint(10, 10), value, nullptr, nullptr));
    EXPECT_FALSE(forced) << "another window's activation (a click outside) closed it";
    EXPECT_EQ(value->getValue(), 1);

    // The event handler is still installed, so a popup that did open would raise ran above zero.
    OPtr<UMenu> empty = adoptRef(new UMenu);
    ran = 0;
    EXPECT_EQ(runMenuTreePopup(UPoint(10, 10), empty, nullptr, nullptr), nullptr) << "no popup for no items";
    EXPECT_EQ(ran, 0);
}

TEST_F(MenuTreePopupRun, ALongTreeScrollsInsideThePopupToTheCurrentChoiceAndBack)
{
    addGroup(*menu, u"Delays", { u"Echo" });
    UMenu* reverbs = addGroup(*menu, u"Reverbs", {});
    std::u16string title;
    for (int32 i = 0; i < 200; ++i) {
        // Each pair of letters occurs once, which matters because entryTitled returns the first
        // match: 0 gives "Room Aa", 27 gives "Room Bb" and 199 gives "Room Rh". After the loop
        // title still holds the last one, and it is compared with the current entry below.
        title = u"Room " + std::u16string { char16(u'A' + i % 26), char16(u'a' + i / 26) };
        reverbs->addCommandItem(title.c_str(), 0, nullptr);
    }
    UMenuItem* last = reverbs->getItem(reverbs->countItems() - 1);
    OPtr<UMenuValue> longValue = adoptRef(new UMenuValue(menu));
    // The value is set by flat index, so the item deep in the last group is turned into its index
    // first.
    longValue->setValue(menu->getFlatIndex(last));
    OPtr<UMenuTreePopupupSelector> selector = adoptRef(new UMenuTreePopupupSelector(longValue, nullptr, -1));
    ASSERT_EQ(selector->popup(), kResultOk);

    UPopupMenuTreeController* controller = selector->getController();
    GTreeView* treeView = controller->getTreeView();
    GTreeViewer* tree = controller->getTreeViewer();
    ASSERT_NE(treeView, nullptr);
    EXPECT_EQ(treeView->getContentView(), tree);
    EXPECT_TRUE(treeView->getStyle() & UScrollView::kVScroll);
    EXPECT_EQ(tree->getCurrentEntry(), entryTitled(*tree->getTree(), title.c_str()));
    // The visible band of the viewer, from the scroll view's position.
    auto visibleTop = [treeView] { return treeView->getVScrollPos() * std::max(treeView->getVScrollUnit(), 1); };
    // A row counts as visible when both its top and its bottom edge lie inside the band; one cut
    // off at an edge does not.
    auto currentRowVisible = [&] {
        int32 top = tree->getRowTop(tree->getRowOf(tree->getCurrentEntry()));
        return top >= visibleTop() && top + tree->getRowHeight() <= visibleTop() + treeView->getClient()->getHeight();
    };
    int32 row = tree->getRowOf(tree->getCurrentEntry());
    EXPECT_GT(visibleTop(), treeView->getClient()->getHeight()) << "the rows are taller than the popup; scrolled down";
    EXPECT_TRUE(currentRowVisible()) << "the current choice, row " << row;

    // One step more than there are rows above the current one, so the walk has to stop at row 0
    // instead of failing or running past it.
    selector->scrollLines(-(row + 1));
    EXPECT_EQ(tree->getRowOf(tree->getCurrentEntry()), 0);
    EXPECT_LT(visibleTop(), tree->getRowHeight()) << "walking up to the first row scrolls back";
    EXPECT_TRUE(currentRowVisible());
    selector->close(false);
}

// Records what a selector tells it.
class ClosedListener : public FObject, public TrackMixer::IPopupSelectorNotification {
    QM_REFCOUNT_METHODS(FObject)
public:
    // Its own interface is answered here; any other request goes on to FObject.
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<TrackMixer::IPopupSelectorNotification>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    void popupClosed(TrackMixer::IPopupSelector*, int32 flags) override { told.push_back(flags); }
    std::vector<int32> told;
};

TEST_F(MenuTreePopupRun, TheSelectorOpensWithoutWaitingScrollsAndSetsTheValueWhenClosed)
{
    value->setValue(0);
    OPtr<UMenuTreePopupupSelector> selector = adoptRef(new UMenuTreePopupupSelector(value, nullptr, -1));
    ClosedListener listener;
    selector->setListener(&listener);
    ASSERT_EQ(selector->popup(), kResultOk);
    // A selector runs one popup at a time; the second call is refused and the first popup stays
    // open.
    EXPECT_EQ(selector->popup(), UMenuTreePopupupSelector::kBusy);
    // The value counts as being edited from the opening of the popup until it is closed, with or
    // without a choice.
    EXPECT_TRUE(value->isEditing());
    GTreeViewer* tree = selector->getController()->getTreeViewer();
    EXPECT_EQ(tree->getCurrentEntry(), entryTitled(*tree->getTree(), u"Lowpass"));

    EXPECT_EQ(selector->scrollLines(0), kInvalidArgument);
    // Group rows count as steps: from Lowpass three down are Highpass, Dynamics and Compressor,
    // and one back up is the group Dynamics. Zero steps is an invalid argument.
    EXPECT_EQ(selector->scrollLines(3), kResultOk);
    EXPECT_EQ(tree->getCurrentEntry(), entryTitled(*tree->getTree(), u"Compressor"));
    EXPECT_EQ(selector->scrollLines(-1), kResultOk);
    EXPECT_EQ(tree->getCurrentEntry(), entryTitled(*tree->getTree(), u"Dynamics"));
    // Closing with true asks for the current entry to be taken. Here it is a group, so the value
    // stays at 0, yet the listener is still told.
    selector->close(true);
    EXPECT_EQ(listener.told, (std::vector<int32> { 1 }));
    EXPECT_EQ(value->getValue(), 0) << "a group is not chosen";
    EXPECT_FALSE(value->isEditing());

    // The same selector can open again after closing. The value is still 0, so it starts at
    // Lowpass and one step leads to Highpass.
    ASSERT_EQ(selector->popup(), kResultOk);
    selector->scrollLines(1);
    selector->close(true);
    EXPECT_EQ(value->getCurrentEntry(), static_cast<UMenu*>(menu->getItem(0))->getItem(1)) << "Highpass";
    EXPECT_FALSE(selector->isOpen());

    // With no value to set there is nothing to open, and the call reports failure.
    OPtr<UMenuTreePopupupSelector> none = adoptRef(new UMenuTreePopupupSelector(nullptr, nullptr, -1));
    EXPECT_EQ(none->popup(), kResultFailed);
}

} // namespace
} // namespace Quillmark::TreeTests
