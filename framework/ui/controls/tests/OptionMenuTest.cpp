/*
 * Drives an option menu with clicks, keys and wheel messages and checks the value behind it. A
 * test builds the control with make, sets the popup's reply with answer, then calls the control's
 * own handlers. The reply has to be set first, because the menu asks for it while the click is
 * still being handled. At that moment the entries are copied into shownMenu, so a test can tell
 * the state of the open menu from the state afterwards. Tests that need a popup window or a held
 * mouse button set script instead, which acts while the control waits.
 */
#include "ui/controls/optionmenu/UOptionMenu.h"

#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/tests/RecordingPlatformMenu.h"
#include "base/core/object/OneTimeProcedure.h"
#include "ui/controls/ControlServices.h"
#include "ui/controls/menus/IMenuValuePopup.h"
#include "ui/controls/menus/UMenuValue.h"
#include "ui/controls/switches/USwitchBase.h"
#include "ui/controls/popups/UPopupSelectorWindow.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/views/drawing/UScreen.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/matrix/UMatrixView.h"

#include <gtest/gtest.h>

#include <vector>

namespace Quillmark::ControlTests {
namespace {

// A menu value that shows a popup of its own and records where.
class OwnPopupMenuValue : public UMenuValue, public IMenuValuePopup {
public:
    // Answers the popup interface here and leaves other requests to UMenuValue, so a caller that
    // holds only the value can find popupFor.
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IMenuValuePopup>(iid, this, obj))
            return kResultOk;
        return UMenuValue::queryInterface(iid, obj);
    }
    // Both counting methods forward to UMenuValue, so the object has one count whichever base a
    // reference is taken through.
    uint32 addRef() override { return UMenuValue::addRef(); }
    uint32 release() override { return UMenuValue::release(); }
    // Opens nothing. It stores its arguments and returns true, which tells the caller that the
    // popup has been dealt with.
    bool popupFor(const UPoint& screenPoint, UView* control) override
    {
        shownAt.push_back(screenPoint);
        owner = control;
        return true;
    }
    // Kept as a list so that a test can see that one click leads to exactly one call.
    std::vector<UPoint> shownAt;
    // Holds no reference; it is only compared by address.
    UView* owner = nullptr;
};

// What the last popup menu showed.
struct ShownMenu {
    // Runs parallel to checked: the same index means the same entry, in menu order.
    std::vector<int32> tags;
    std::vector<bool> checked;
    bool columnBreaks = false;
};

struct OptionMenuFixture : ControlFixture {
    OptionMenuFixture() { value->setTarget(&target, 0, false); }

    // The frame is 100 by 20 at (10, 10). The pixel count further down scans these same bounds, so
    // the two must change together.
    UOptionMenu* make(uint32 style, UValue* shown)
    {
        return show(adoptRef(new UOptionMenu(URect(10, 10, 110, 30), style, shown, nullptr, 0)));
    }
    // The popup menu answers its entry at position (none for -1) and is recorded.
    void answer(int32 position)
    {
        // Stays installed until the next call of answer, so repeated clicks make the same choice.
        // The position counts from zero and is not tested against the number of entries.
        recording.script().popupAnswer = [this, position](UMenu& menu) -> UMenuItem* {
            // Starts afresh for each popup, otherwise the entries of a second click would be added
            // to those of the first.
            shownMenu = ShownMenu();
            shownMenu.columnBreaks = menu.hasFlags(UMenuItem::kColumnBreak);
            for (int32 index = 0; index < menu.countItems(); ++index) {
                shownMenu.tags.push_back(menu.getItem(index)->getTag());
                shownMenu.checked.push_back(menu.getItem(index)->hasFlags(UMenuItem::kChecked));
            }
            return position < 0 ? nullptr : menu.getItem(position);
        };
    }
    void click(UOptionMenu& menu)
    {
        UPoint inside(5, 5);
        menu.onMouseDown(inside);
    }
    static void key(UOptionMenu& menu, uint8 virtualKey, uint8 modifiers = 0)
    {
        menu.onKeyDown(UKeyCode(0, virtualKey, modifiers));
    }
    // Sends the turn as a message with an axis and a distance. A negative distance moves down the
    // list, a positive one up.
    static void wheel(UOptionMenu& menu, double distance)
    {
        FMessage message("Wheel");
        message.setInt("Axis", 1);
        message.setFloat("Distance", distance);
        menu.handleMessage(message);
    }

    MenuTest::Recording recording;
    ShownMenu shownMenu;
    RecordingTarget target;
    // Declared after target, so this reference is released before the target it reports to is
    // destroyed.
    OPtr<UIntValue> value = adoptRef(new UIntValue(1, 5));
};

TEST_F(OptionMenuFixture, AValueOfOneToFivePopsUpItsEntriesTaggedFromTwoWithTheCurrentOneChecked)
{
    value->setValue(4);
    UOptionMenu* menu = make(0, value);
    // Entries are tagged with the value plus one. The current 4 has tag 5 at position 3, which is
    // checked; position 2 has tag 4 and so sets the value to 3.
    answer(2);
    click(*menu);
    EXPECT_EQ(shownMenu.tags, (std::vector<int32> { 2, 3, 4, 5, 6 }));
    EXPECT_EQ(shownMenu.checked, (std::vector<bool> { false, false, false, true, false }));
    EXPECT_FALSE(shownMenu.columnBreaks);
    EXPECT_EQ(value->getValue(), 3);
    EXPECT_EQ(target.values, (std::vector<int32> { 3 }));
    EXPECT_FALSE(menu->hasFlags(UView::kPressed)) << "pressed only while the popup runs";

    // Emptied so that the next checks see only what the following clicks report.
    target.values.clear();
    click(*menu);
    EXPECT_TRUE(target.values.empty()) << "the current entry again sets nothing";
    menu->setStyle(UOptionMenu::kAlwaysNotify);
    click(*menu);
    EXPECT_EQ(target.values, (std::vector<int32> { 3 })) << "unless always notified";

    menu->setStyle(UOptionMenu::kNoDropDown | UOptionMenu::kMenuBreak);
    // A null choice still records the menu, so the column breaks can be checked while the value
    // stays at 3.
    answer(-1);
    click(*menu);
    EXPECT_TRUE(shownMenu.columnBreaks);
    EXPECT_EQ(value->getValue(), 3) << "nothing chosen";
}

TEST_F(OptionMenuFixture, AMenuValuesOwnMenuIsCheckedAndChosenByTag)
{
    OPtr<UMenu> own = adoptRef(new UMenu);
    own->addCommandItem(u"ten", 10, nullptr);
    own->addCommandItem(u"twenty", 20, nullptr);
    // With this flag the value is an entry's tag, not its position: choosing position 1 gives 20.
    OPtr<UMenuValue> tagged = adoptRef(new UMenuValue(own, UMenuValue::kUseTags));
    tagged->setValue(10);
    UOptionMenu* menu = make(0, tagged);
    EXPECT_EQ(menu->getMenu(), own.get());
    answer(1);
    click(*menu);
    EXPECT_EQ(shownMenu.checked, (std::vector<bool> { true, false }));
    EXPECT_EQ(tagged->getValue(), 20);
    EXPECT_FALSE(own->getItem(0)->hasFlags(UMenuItem::kChecked)) << "the check mark is removed afterwards";
    String text;
    menu->getText(text);
    EXPECT_EQ(text.narrowText(), std::string("twenty"));
}

TEST_F(OptionMenuFixture, PopupSelectPreselectsTheCurrentRowAndSetsTheChosenOne)
{
    value->setValue(3);
    UOptionMenu* menu = make(UOptionMenu::kPopupSelect, value);
    // No row has this number, so it means "not seen yet" and also keeps the block in the script
    // from running twice.
    int32 preselected = -2;
    script = [&](int32) {
        auto* popup = dynamic_cast<UPopupSelectorWindow*>(UDesktop::instance()->getCaptureWindow());
        if (popup && !popup->isClosing() && preselected == -2) {
            auto* list = static_cast<UMatrixView*>(popup->getFirstSubview());
            preselected = list->getSelectedIndex();
            // Row 0 stands for the minimum, so the current 3 is row 2, and confirming row 0 with
            // Return gives 1.
            list->deselect(preselected);
            list->select(0);
            popup->onKeyDown(UKeyCode(0, UKeyCode::kReturnKey, 0));
        }
        platform.tick();
    };
    click(*menu);
    // The script refers to a local variable and must be gone before the test returns.
    script = nullptr;
    EXPECT_EQ(preselected, 2);
    EXPECT_EQ(value->getValue(), 1);
}

TEST_F(OptionMenuFixture, TheWheelStepsOverSeparatorsAndKeysStayInTheRange)
{
    const char16* texts[] = { u"a", u"~-~", u"b", nullptr };
    OPtr<UStringListValue> list = adoptRef(new UStringListValue(texts));
    UOptionMenu* menu = make(0, list);
    // From index 0 the step passes the separator at index 1 and lands on 2.
    wheel(*menu, -1.0);
    EXPECT_EQ(list->getValue(), 2) << "down the list, over the separator";
    wheel(*menu, 1.0);
    EXPECT_EQ(list->getValue(), 0);
    wheel(*menu, 0.00001);
    EXPECT_EQ(list->getValue(), 0) << "too small a turn";

    UOptionMenu* plain = make(0, value);
    key(*plain, UKeyCode::kUpKey);
    EXPECT_EQ(value->getValue(), 1) << "Up at the minimum";
    key(*plain, UKeyCode::kEndKey);
    EXPECT_EQ(value->getValue(), 5);
    key(*plain, UKeyCode::kPadPlusKey);
    EXPECT_EQ(value->getValue(), 5);
    key(*plain, UKeyCode::kPageUpKey);
    EXPECT_EQ(value->getValue(), 4);
    // The value is 4 here, so a Home key that was accepted would show as 1.
    key(*plain, UKeyCode::kHomeKey, UKeyCode::kShift);
    EXPECT_EQ(value->getValue(), 4) << "modifiers are not taken";

    plain->setStyle(UOptionMenu::kCommandMenu);
    key(*plain, UKeyCode::kHomeKey);
    wheel(*plain, 1.0);
    EXPECT_EQ(value->getValue(), 4) << "a command menu takes neither keys nor the wheel";
}

TEST_F(OptionMenuFixture, ACommandMenuShowsItsMenusTitleAndWithoutAValueOwnsAnEmptyMenu)
{
    UOptionMenu* menu = make(UOptionMenu::kCommandMenu, nullptr);
    ASSERT_NE(menu->getMenu(), nullptr);
    EXPECT_EQ(menu->getMenu()->countItems(), 0);
    menu->getMenu()->setTitle(u"Actions");
    String text;
    menu->getText(text);
    EXPECT_EQ(text.narrowText(), std::string("Actions"));

    OPtr<UMenu> replacement = adoptRef(new UMenu(u"Other"));
    // Set before the menu is exchanged, so the checks below show that target and tag outlive the
    // replacement.
    menu->setTarget(&target, 7);
    menu->setMenu(replacement);
    EXPECT_EQ(menu->getMenu(), replacement.get());
    EXPECT_EQ(menu->getValueObject()->getTarget(), &target);
    EXPECT_EQ(menu->getValueObject()->getTag(), 7);
}

TEST_F(OptionMenuFixture, AMenuSwitchPopsUpItsValuesMenuThroughTheOptionMenu)
{
    OneTimeProcedure::runInit(50);
    auto* control = show(adoptRef(new USwitchBase(URect(10, 10, 50, 30), value.get(), nullptr, USwitchBase::kMenu)));
    answer(3);
    mouse(20, 20, IViewEventController::kPrimaryButton);
    // The button is down when the press arrives and is released at the same point once the control
    // waits for events.
    script = [this](int32) { mouse(20, 20, 0); };
    UPoint p(10, 10);
    control->onMouseDown(p);
    script = nullptr;
    ControlServices::setValueMenuShower(nullptr);
    // These tags are the integers themselves, unlike the option menu's own entries, which start
    // from two. Position 3 therefore gives 4.
    EXPECT_EQ(shownMenu.tags, (std::vector<int32> { 1, 2, 3, 4, 5 })) << "the value menu tags the integers";
    EXPECT_EQ(value->getValue(), 4);
}

TEST_F(OptionMenuFixture, TheButtonNarrowsTheTextAreaAndHideFirstDrawsOnlyTheBackgroundAtTheMinimum)
{
    EXPECT_EQ(make(0, value)->getClientRect(), Rect(0, 0, 100 - UOptionMenu::kButtonWidth, 20));
    EXPECT_EQ(make(UTextDisplay::kLed, value)->getClientRect(), Rect(0, 0, 100 - UOptionMenu::kLedButtonWidth, 20));
    EXPECT_EQ(make(UOptionMenu::kNoDropDown, value)->getClientRect(), Rect(0, 0, 100, 20));
    EXPECT_EQ(make(UOptionMenu::kRollover, value)->getClientRect(), Rect(0, 0, 100, 20));

    const uint32 fieldBack = 0xFF204060;
    application.scheme->setColor(UScheme::kDataFieldBack, UColor(fieldBack), 0);
    shown.platform->makeBackBuffer(400, 300);
    // Counts the pixels in the control's frame that are neither zero nor the field's background,
    // which leaves the text. The drop-down button is switched off so that it cannot add to the
    // count.
    auto inkedPixels = [&](uint32 style) {
        OPtr<UIntValue> first = adoptRef(new UIntValue(0, 3));
        UOptionMenu* menu = make(style | UOptionMenu::kNoDropDown, first);
        OPtr<UScreen> screen = adoptRef(new UScreen(shown.window.get(), nullptr, nullptr));
        shown.window->paint(URect(0, 0, 400, 300));
        BitmapPixelAccess access(shown.platform->backBuffer->getImage(), Graphics::kLockPremultiplied);
        int32 inked = 0;
        for (int32 y = 10; y < 30; ++y) {
            for (int32 x = 10; x < 110; ++x) {
                uint32 argb = access.argb(access.row(y) + x * 4);
                inked += argb != 0 && argb != fieldBack;
            }
        }
        // The control is taken out and its reference given up, so it does not lie under the one of
        // the next call.
        shown.window->removeSubview(menu);
        menu->release();
        return inked;
    };
    EXPECT_GT(inkedPixels(0), 0) << "the text of the minimum";
    EXPECT_EQ(inkedPixels(UOptionMenu::kHideFirst), 0);
}

TEST_F(OptionMenuFixture, AListChoiceGoesToTheMenuValuesOwnPopupAndATreeToTheMenuTree)
{
    OPtr<OwnPopupMenuValue> own = adoptRef(new OwnPopupMenuValue);
    UOptionMenu* menu = make(UOptionMenu::kPopupSelect, own);
    // The offset of 4 and 6 must not show up in the recorded point, which is the plain bottom-left
    // corner.
    menu->setPopupRect(URect(4, 6, 0, 0));
    click(*menu);
    ASSERT_EQ(own->shownAt.size(), 1u);
    UPoint corner(0, menu->getHeight());
    menu->clientToScreen(corner);
    EXPECT_EQ(own->shownAt[0], corner) << "at the control's bottom-left corner";
    EXPECT_EQ(own->owner, menu);

    // Static so that the lambda below can write to it without a capture.
    static UWindow* treeWindow = nullptr;
    ControlServices::setMenuTreeShower([](const UPoint&, IValue& value, UWindow* window, int32) {
        treeWindow = window;
        value.setValueNotify(5, true);
        return true;
    });
    UOptionMenu* tree = make(UOptionMenu::kPopupTree, value);
    click(*tree);
    // The shower is set for the whole process, so it is taken out before other tests run.
    ControlServices::setMenuTreeShower(nullptr);
    EXPECT_EQ(treeWindow, shown.window.get());
    EXPECT_EQ(value->getValue(), 5);
}

} // namespace
} // namespace Quillmark::ControlTests
