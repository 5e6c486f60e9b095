/*
 * Opens popup overlays from their gadgets and checks the place, focus, size and closing of the
 * popup and its masker. A click, a value change or a key command asks for the opening, and run
 * then delivers what is pending. While the popup is open, the script finds it through the manager,
 * lets the test act on it and closes it by key. The views come from TemplatePopups, where the
 * template name chooses the panel. The fixture registers that source and a monitor list for the
 * whole process, so its destructor has to take both back.
 */
#include "ui/controls/popups/UPopupOverlayGadget.h"
#include "ui/controls/popups/UPopupOverlayManager.h"
#include "ui/controls/popups/UPopupOverlayMaskerPopup.h"
#include "ui/controls/popups/UPopupOverlayOptionPopup.h"

#include "base/runtime/actions/GAction.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/controls/switches/UIconSwitch.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/views/controls/IControlPopups.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/PlatformScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Quillmark::ControlTests {
namespace {

constexpr int32 kPanelWidth = 120;
constexpr int32 kPanelHeight = 80;
// Lower than kPanelHeight, so a panel held to this limit can be told from one that kept its size.
constexpr int32 kLimitedHeight = 50;
// One monitor that holds the test window's place on the screen.
constexpr Rect kWholeScreen(0, 0, 4000, 4000);

// Templates: "panel" holds two switches side by side, "grid" a third below the first,
// "empty" no control, any other name no view.
class TemplatePopups : public IControlPopups {
public:
    // Hands the caller the reference to a new view on each call. An unknown name gives an empty
    // pointer before anything is built or counted.
    OPtr<UView> createView(const char8* name, IController*) override
    {
        std::string wanted(name);
        if (wanted != "panel" && wanted != "empty" && wanted != "limited" && wanted != "grid")
            return {};
        OPtr<UView> view = adoptRef(new UView(URect(0, 0, kPanelWidth, kPanelHeight), nullptr));
        if (wanted == "limited") {
            auto* base = new UBaseView(URect(0, 0, kPanelWidth, kPanelHeight), 0, nullptr);
            // The rectangle holds limits, not a place: left and top are the minimum of 0, right
            // and bottom the maximum, here 50 high.
            base->setSizeLimits(URect(0, 0, UBaseView::kDefaultMaximum, kLimitedHeight));
            view = adoptRef<UView>(base);
        }
        if (wanted != "empty") {
            view->addSubview(new UIconSwitch(URect(10, 10, 30, 30), nullptr, nullptr, USwitchBase::kOnOff | USwitchBase::kImmediate));
            view->addSubview(new UIconSwitch(URect(40, 10, 60, 30), nullptr, nullptr, USwitchBase::kOnOff | USwitchBase::kImmediate));
        }
        if (wanted == "grid")
            view->addSubview(new UIconSwitch(URect(10, 40, 30, 60), nullptr, nullptr, USwitchBase::kOnOff | USwitchBase::kImmediate));
        ++built;
        return view;
    }
    // This and the methods below only complete the interface and do nothing.
    bool findTemplate(const char8*, TemplateStyle&) override { return false; }
    UWindow* moveIntoWindow(UView*, int32) override { return nullptr; }
    void addDialogButtons(UWindow*, bool) override { }
    void runPopup(UWindow*) override { }

    // Counts the views really made, so a test can tell whether each opening builds a new one.
    int32 built = 0;
};

// What the open overlay looked like when the script first saw it.
struct Seen {
    URect popup;
    URect masker;
    bool open = false;
};

struct PopupOverlayFixture : ControlFixture {
    PopupOverlayFixture()
    {
        setControlPopups(&popups);
        monitors({ kWholeScreen });
    }
    ~PopupOverlayFixture() override
    {
        // Done here in the destructor's body, while popups still exists, so the registered pointer
        // is cleared before its object goes.
        setControlPopups(nullptr);
        PlatformScreen::setHeadlessMonitors({});
        UDesktop::instance()->updateScreenRect();
    }
    void monitors(std::vector<Rect> list)
    {
        PlatformScreen::setHeadlessMonitors(std::move(list));
        // The desktop has to read the monitors again, or it would go on placing popups by the old
        // list.
        UDesktop::instance()->updateScreenRect();
    }

    UPopupOverlayGadget* gadget(const URect& frame, const char8* templateName)
    {
        return show(adoptRef(new UPopupOverlayGadget(frame, USwitchBase::kOnOff | USwitchBase::kImmediate, nullptr, nullptr, nullptr, templateName,
            UColor(0xFFFF, 0, 0, 0xFFFF))));
    }
    // Delivers what is pending; an overlay that opens runs act on its first event and
    // closes by the key after that.
    Seen run(const UKeyCode& closingKey, std::function<void(UPopupOverlayOptionPopup&)> act = nullptr)
    {
        Seen seen;
        // Called again and again while events are pending. Before the overlay opens the manager
        // has no option popup, and the call only ticks the platform.
        script = [&](int32 event) {
            UPopupOverlayManager* manager = UPopupOverlayManager::instance();
            UPopupOverlayOptionPopup* popup = manager->getOptionPopup();
            if (popup && !seen.open) {
                // Set before act runs, because act may deliver events itself, and a nested call of
                // the script must not start it a second time.
                seen.open = true;
                // The frames are read before act, so they show the placement on opening and not a
                // later resize.
                seen.popup = popup->getFrame();
                seen.masker = manager->getMasker()->getFrame();
                if (act)
                    act(*popup);
                popup->onKeyDown(closingKey);
            }
            platform.tick();
            // Ends the wait if the closing key had no effect, so a failing test stops instead of
            // hanging.
            if (event > 5000 && popup)
                popup->closeNow();
        };
        deliver();
        // A second round handles what was posted during the first, before the result is read.
        deliver();
        // The script refers to locals of this method and must not outlive them.
        script = nullptr;
        return seen;
    }
    // The client area of view on the screen.
    static URect onScreen(UView& view)
    {
        // Converts the origin and adds the client size, which gives coordinates that can be
        // compared with the frames of the popup and the masker.
        UPoint origin(0, 0);
        view.clientToScreen(origin);
        URect client;
        view.getClientSize(client);
        return URect(origin.x, origin.y, origin.x + width(client), origin.y + height(client));
    }
    void click(UPopupOverlayGadget& target)
    {
        // Lies inside the smallest gadgets used here, which are 20 by 20.
        UPoint inside(2, 2);
        target.onMouseDown(inside);
    }

    TemplatePopups popups;
};

const UKeyCode kEscape(0, UKeyCode::kEscapeKey, 0);

TEST_F(PopupOverlayFixture, PlacesThePopupByTheGadgetByTheWindowCentreAndInsideTheMonitor)
{
    UPopupOverlayGadget* topLeft = gadget(URect(10, 10, 30, 30), "panel");
    UPopupOverlayGadget* lowerRight = gadget(URect(350, 250, 370, 270), "panel");
    URect g = onScreen(*topLeft);
    URect window = onScreen(*shown.window);

    click(*topLeft);
    Seen below = run(kEscape);
    ASSERT_TRUE(below.open);
    // Left edges line up and a gap of 6 px separates the gadget from the popup below it.
    EXPECT_EQ(below.popup, URect(g.left, g.bottom + 6, g.left + kPanelWidth, g.bottom + 6 + kPanelHeight));
    EXPECT_EQ(below.masker, window);

    URect h = onScreen(*lowerRight);
    click(*lowerRight);
    Seen above = run(kEscape);
    // For a gadget at the lower right the placement is mirrored: right edges line up and the popup
    // ends 6 px above the gadget.
    EXPECT_EQ(above.popup, URect(h.right - kPanelWidth, h.top - 6 - kPanelHeight, h.right, h.top - 6));

    // Setting the value without a mouse press opens the popup as a key command does, so it is not
    // placed by the gadget.
    topLeft->setValue(1);
    Seen centred = run(kEscape);
    URect expected(0, 0, kPanelWidth, kPanelHeight);
    expected.center(window);
    EXPECT_EQ(centred.popup, expected) << "a key command centres the popup";

    // A monitor that ends 20 px below the gadget: the popup keeps 6 px from its edge.
    monitors({ Rect(window.left - 100, window.top - 100, window.right, g.bottom + 20) });
    click(*topLeft);
    Seen kept = run(kEscape);
    EXPECT_EQ(kept.popup.bottom, g.bottom + 20 - 6);
    EXPECT_EQ(kept.popup.left, g.left);
}

TEST_F(PopupOverlayFixture, ReturnEnterAndEscapeCloseBothAndTheGadgetOpensAgain)
{
    UPopupOverlayGadget* target = gadget(URect(10, 10, 30, 30), "panel");
    for (uint8 key : { UKeyCode::kReturnKey, UKeyCode::kEnterKey, UKeyCode::kEscapeKey }) {
        SCOPED_TRACE(int(key));
        click(*target);
        // Holds a reference, so the masker can still be asked about its state after the manager
        // has let go of it.
        IPtr<UPopupOverlayMaskerPopup> masker;
        Seen seen = run(UKeyCode(0, key, 0), [&](UPopupOverlayOptionPopup&) {
            masker = UPopupOverlayManager::instance()->getMasker();
        });
        ASSERT_TRUE(seen.open);
        EXPECT_TRUE(masker->isClosing() || !masker->isVisible()) << "the masker closed with the popup";
        EXPECT_EQ(UPopupOverlayManager::instance()->getOptionPopup(), nullptr);
        EXPECT_EQ(UPopupOverlayManager::instance()->getMasker(), nullptr);
        EXPECT_FALSE(target->isMouseInitiated());
        EXPECT_EQ(target->getValue(), 0) << "the gadget sprang back";
    }
    // One view for each of the three rounds: the panel is built anew and not kept from the last
    // opening.
    EXPECT_EQ(popups.built, 3);
}

TEST_F(PopupOverlayFixture, AValueChangeInThePanelRefitsTheMaskerAndTheKeysMoveTheFocusAndPressTheControl)
{
    UPopupOverlayGadget* target = gadget(URect(10, 10, 30, 30), "panel");
    URect refitted;
    int32 pressed = -1;
    bool focusedFirst = false;
    bool focusedSecond = false;
    bool focusedBack = false;
    click(*target);
    run(kEscape, [&](UPopupOverlayOptionPopup& popup) {
        UPopupOverlayMaskerPopup* masker = UPopupOverlayManager::instance()->getMasker();
        // Shrunk on purpose. Only a refit caused by the value change can bring the masker back to
        // the window's size.
        masker->setSize(URect(0, 0, 5, 5), false);
        // The popup's first subview is the panel, and the panel's first subview is the left
        // switch.
        auto* first = static_cast<UControl*>(popup.getFirstSubview()->getFirstSubview());
        popup.onKeyDown(UKeyCode(0, UKeyCode::kSpaceKey, 0));
        pressed = first->getValue();
        // The refit happens on delivery, so the masker's frame is read only after this.
        deliver();
        refitted = masker->getFrame();
        UDesktop* desktop = UDesktop::instance();
        focusedFirst = desktop->getFocusView() == first;
        popup.onKeyDown(UKeyCode(0, UKeyCode::kTabKey, 0));
        focusedSecond = desktop->getFocusView() == popup.getFirstSubview()->getLastSubview();
        popup.onKeyDown(UKeyCode(0, UKeyCode::kTabKey, UKeyCode::kShift));
        focusedBack = desktop->getFocusView() == first;
    });
    EXPECT_TRUE(focusedFirst) << "the first control has the focus when the popup opens";
    EXPECT_TRUE(focusedSecond) << "Tab goes to the next control";
    EXPECT_TRUE(focusedBack) << "Shift+Tab goes back";
    EXPECT_EQ(pressed, 1) << "Space on the focused switch toggles it";
    EXPECT_EQ(refitted, onScreen(*shown.window));
}

TEST_F(PopupOverlayFixture, TheArrowsMoveTheFocusToTheNearestControlOnTheirSideAndTabByTheLeftEdge)
{
    UPopupOverlayGadget* target = gadget(URect(10, 10, 30, 30), "grid");
    std::vector<std::pair<uint8, int32>> moves;
    click(*target);
    run(kEscape, [&](UPopupOverlayOptionPopup& popup) {
        UView* panel = popup.getFirstSubview();
        // Index 0 is the top left switch, 1 the top right one and 2 the one below the first.
        std::vector<UView*> controls { panel->getSubviewAt(0), panel->getSubviewAt(1), panel->getSubviewAt(2) };
        UDesktop* desktop = UDesktop::instance();
        // Gives 3 when none of the switches has the focus, which matches no expected entry.
        auto focused = [&] { return int32(std::find(controls.begin(), controls.end(), desktop->getFocusView()) - controls.begin()); };
        // The keys build on each other: from 0 Down goes to 2, Right to 1, Up stays at 1, Left
        // returns to 0 and Tab goes to 2.
        for (uint8 key : { UKeyCode::kDownKey, UKeyCode::kRightKey, UKeyCode::kUpKey, UKeyCode::kLeftKey, UKeyCode::kTabKey }) {
            popup.onKeyDown(UKeyCode(0, key, 0));
            moves.emplace_back(key, focused());
        }
    });
    // Down reaches the switch below, not the next one in the panel; up from the right-hand
    // switch finds nothing above it. Tab takes the left column before the right.
    const std::vector<std::pair<uint8, int32>> expected { { UKeyCode::kDownKey, 2 }, { UKeyCode::kRightKey, 1 },
        { UKeyCode::kUpKey, 1 }, { UKeyCode::kLeftKey, 0 }, { UKeyCode::kTabKey, 2 } };
    EXPECT_EQ(moves, expected);
}

TEST_F(PopupOverlayFixture, ATemplateWithoutControlsOrWithoutAViewDisablesTheGadget)
{
    // "empty" gives a panel without controls and "missing" gives no view. Both have to end the
    // same way.
    for (const char8* name : { "empty", "missing" }) {
        SCOPED_TRACE(name);
        UPopupOverlayGadget* target = gadget(URect(10, 10, 30, 30), name);
        target->setValue(1);
        Seen seen = run(kEscape);
        EXPECT_FALSE(seen.open);
        // The gadget goes back to off and its value is disabled, so it no longer offers a popup
        // that cannot be shown.
        EXPECT_EQ(target->getValue(), 0);
        EXPECT_FALSE(target->getValueObject()->isEnabled());
    }
}

TEST_F(PopupOverlayFixture, TheKeyCommandOpensOnlyForTheDesktopsFirstWindow)
{
    UPopupOverlayGadget* target = gadget(URect(10, 10, 30, 30), "panel");
    target->attributes().setString(UPopupOverlayGadget::kCommandCategoryAttribute, "View", false);
    target->attributes().setString(UPopupOverlayGadget::kCommandNameAttribute, "Options", false);
    OPtr<GAction> action = adoptRef(new GAction("View", "Options"));
    // Shares the category but not the name, so the refusal below shows that the category alone is
    // not enough.
    OPtr<GAction> other = adoptRef(new GAction("View", "Other"));
    FMessage interpret("Interpret");
    interpret.setObject(GCommand::kActionAttribute, other.get(), false);
    EXPECT_EQ(target->handleMessage(interpret), 0);
    interpret.setObject(GCommand::kActionAttribute, action.get(), false);
    // A result of 1 means the gadget took the command. The overlay itself opens only when run
    // delivers it.
    EXPECT_EQ(target->handleMessage(interpret), 1);
    EXPECT_TRUE(run(kEscape).open);

    // Has the same command as the first gadget but is never added to a window, so only its place
    // can explain the refusal.
    OPtr<UPopupOverlayGadget> elsewhere = adoptRef(new UPopupOverlayGadget(URect(0, 0, 20, 20), 0, nullptr,
        nullptr, nullptr, "panel", UColor()));
    elsewhere->attributes().setString(UPopupOverlayGadget::kCommandCategoryAttribute, "View", false);
    elsewhere->attributes().setString(UPopupOverlayGadget::kCommandNameAttribute, "Options", false);
    EXPECT_EQ(elsewhere->handleMessage(interpret), 0) << "a gadget outside the first window leaves it";
}

TEST_F(PopupOverlayFixture, AGadgetGoneWithAWindowThatNeverClosedIsNoLongerAskedForItsKeyCommand)
{
    GCommandManager* commands = GCommandManager::instance();
    ASSERT_NE(commands, nullptr);
    {
        // The inner block destroys this window together with its gadget, without closing it first.
        ViewTests::ShownWindow other;
        other.window->addSubview(new UPopupOverlayGadget(URect(0, 0, 20, 20), 0, nullptr, nullptr, nullptr, "panel", UColor()));
        // Without an attached gadget the rest of the test would pass and prove nothing.
        ASSERT_TRUE(other.window->getLastSubview()->isAttached());
    }
    // Each handler is asked in turn: a gadget left behind would be used after it was freed.
    OPtr<GAction> action = adoptRef(new GAction("View", "Options"));
    FMessage interpret("Interpret");
    interpret.setObject(GCommand::kActionAttribute, action.get(), false);
    // Zero means that no handler took the command.
    EXPECT_EQ(commands->dispatchToHandlers(interpret), 0);
}

TEST_F(PopupOverlayFixture, AResizeWhileTheLayoutIsLockedIsPostedAndKeepsTheBaseViewsHeightLimit)
{
    UPopupOverlayGadget* target = gadget(URect(10, 10, 30, 30), "limited");
    URect asked;
    URect resized;
    click(*target);
    run(kEscape, [&](UPopupOverlayOptionPopup& popup) {
        // While this flag is set, setSize accepts the request and returns true but leaves the
        // frame as it is until the next delivery.
        popup.setFlags(UView::kChildLayoutLocked, true);
        URect before = popup.getFrame();
        // Asks for 200 px more than the opening height, far beyond the limit of 50.
        asked = URect(before.left, before.top, before.right, before.bottom + 200);
        EXPECT_TRUE(popup.setSize(asked, false));
        EXPECT_EQ(popup.getFrame(), before) << "nothing is resized at once";
        // Runs inside the callback, so the posted resize takes effect before the closing key is
        // sent.
        deliver();
        resized = popup.getFrame();
    });
    URect g = onScreen(*target);
    // The place and the width stay as on opening; only the height is cut, to 50 px.
    EXPECT_EQ(resized, URect(g.left, g.bottom + 6, g.left + kPanelWidth, g.bottom + 6 + kLimitedHeight));
}

} // namespace
} // namespace Quillmark::ControlTests
