/*
 * Checks the combo box, an edit view on a text value beside a button that opens a menu or a list,
 * depending on the menu value. The fixture builds a combo whose text starts as "b" and attaches
 * recording targets that count what the values report. Menus are answered by a callback in the
 * recording platform menu; list popups are answered by ComboList, which sends keys from the
 * controller's script while openPopup is still waiting. The tests then compare the returned
 * position, the menu value and the text.
 */
#include "base/runtime/tests/ValueTestSupport.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/menus/UMenuItem.h"
#include "ui/application/tests/RecordingPlatformMenu.h"
#include "ui/controls/combo/UComboBox.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/controls/menus/UMenuValue.h"
#include "ui/controls/popups/UPopupSelectorWindow.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/OffscreenWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark::ControlTests {
namespace {

// An integer value whose texts are the letters from "a" at its minimum on.
class LetterValue : public UIntValue {
public:
    LetterValue(int32 minimum, int32 maximum)
        : UIntValue(minimum, maximum)
    {
    }
    // Counts from the minimum: in the range 1 to 3 the value 3 gives 'a' + 3 - 1, which is "c".
    void toText(String& text) override { text.assign(char16(u'a' + getValue() - getMin()), 1); }
};

struct ComboBox : ControlFixture {
    // Each call replaces the text value, so shownText speaks of the combo made last. A null
    // menuValue is allowed and leaves the combo with nothing to open.
    UComboBox* make(UValue* menuValue)
    {
        text = adoptRef(new UStringValue(u"b"));
        text->setTarget(&textTarget, 7, false);
        return show(adoptRef(new UComboBox(URect(10, 10, 130, 30), 0, text, menuValue, nullptr)));
    }
    std::u16string shownText() { return textOf(*text); }

    MenuTest::Recording recording;
    OPtr<UStringValue> text;
    Quillmark::RecordingTarget textTarget;
    Quillmark::RecordingTarget menuTarget;
};

TEST_F(ComboBox, TheEditViewSharesTheTextValueBesideTheButton)
{
    UComboBox* combo = make(nullptr);
    UView* edit = combo->getEditView();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isTypeOf("UTextEdit", true));
    // The edit view is 13 pixels narrower than the combo: 120 - 13 = 107 here, and 60 - 13 = 47
    // for the replacement further down.
    EXPECT_EQ(edit->getFrame(), URect(0, 0, 107, 20));
    // Attached on both sides, the edit view takes up a change of width, while the button, attached
    // on the right alone, keeps its size at the edge.
    EXPECT_EQ(edit->getAttach(), uint32(UView::kAttachLeft | UView::kAttachRight));
    // One shared value object, so text typed in the edit view and text set by a pick end in the
    // same place.
    EXPECT_EQ(static_cast<UTextEdit*>(edit)->getValueObject(), text.get());
    EXPECT_FALSE(combo->wantsFocus());
    UView* button = combo->getFirstSubview();
    ASSERT_TRUE(button && button->isTypeOf("UUpDownBox", true)) << "the drop-down button";
    EXPECT_EQ(button->getFrame(), URect(120 - UComboBox::kButtonWidth, 0, 120, 19));
    EXPECT_EQ(button->getAttach(), uint32(UView::kAttachRight));
    EXPECT_EQ(combo->getListHeight(), 100);
    EXPECT_EQ(combo->getComboFlags(), UComboBox::kTargetUpdateOnSelect);
    EXPECT_EQ(combo->openPopup(), -1) << "no menu value";
    EXPECT_EQ(combo->openMenuFromRange(), -1);

    OPtr<UView> replacement = adoptRef(new UView(URect(0, 0, 5, 5), nullptr));
    // The temporary IPtr adds a reference and take() gives it up to the combo, so the test's own
    // reference stays valid. The 5 x 5 frame of the view is replaced by the combo's layout.
    OPtr<UComboBox> given = adoptRef(
        new UComboBox(URect(0, 0, 60, 18), text, nullptr, IPtr<UView>(replacement).take()));
    EXPECT_EQ(given->getEditView(), replacement.get());
    EXPECT_EQ(replacement->getFrame(), URect(0, 0, 47, 18));
    EXPECT_EQ(replacement->getParent(), given.get());
}

TEST_F(ComboBox, AMenuValuePicksByTagOrPositionAndWritesTheText)
{
    OPtr<UMenu> menu = adoptRef(new UMenu);
    menu->addCommandItem(u"a", 10, nullptr);
    menu->addCommandItem(u"b", 20, nullptr);
    menu->addCommandItem(u"c", 30, nullptr);
    OPtr<UMenuValue> tagged = adoptRef(new UMenuValue(menu, UMenuValue::kUseTags));
    tagged->setTarget(&menuTarget, 1, false);
    UComboBox* combo = make(tagged);
    recording.script().popupAnswer = [](UMenu& shown) { return shown.getItem(2); };
    // openPopup answers the position of the picked item in both modes; the mode decides only what
    // the menu value stores.
    EXPECT_EQ(combo->openPopup(), 2);
    EXPECT_EQ(tagged->getValue(), 30) << "the tag, not the position";
    EXPECT_EQ(shownText(), u"c");
    // One pick sends a single message to each target, although it changes both values.
    EXPECT_EQ(menuTarget.calls.size(), 1u);
    EXPECT_EQ(textTarget.calls.size(), 1u);

    OPtr<UMenuValue> positions = adoptRef(new UMenuValue(menu, 0));
    // The same menu without kUseTags: the item at position 1 now stores 1, not its tag 20.
    combo->setMenuValue(positions);
    recording.script().popupAnswer = [](UMenu& shown) { return shown.getItem(1); };
    EXPECT_EQ(combo->openPopup(), 1);
    EXPECT_EQ(positions->getValue(), 1);
    EXPECT_EQ(shownText(), u"b");

    // Without an answer no item is picked, so -1 comes back and the text keeps the last pick.
    recording.script().popupAnswer = nullptr;
    EXPECT_EQ(combo->openPopup(), -1);
    EXPECT_EQ(shownText(), u"b");
}

TEST_F(ComboBox, TheButtonAndTheDownKeyOpenThePopup)
{
    OPtr<UMenuValue> menuValue = adoptRef(new UMenuValue);
    menuValue->getMenuObject()->addCommandItem(u"x", 1, nullptr);
    UComboBox* combo = make(menuValue);
    int32 popups = 0;
    // Counts the openings and picks nothing, so the test sees whether a popup opened, apart from
    // what it would set.
    recording.script().popupAnswer = [&popups](UMenu&) -> UMenuItem* {
        ++popups;
        return nullptr;
    };
    // Plays the drop-down button: the combo looks at the tag to know the sender and at the value
    // to tell pressed, 1, from released, 0.
    UIntValue button(0, 1);
    button.setTag(UComboBox::kButtonTag);
    combo->notify(&button, UValue::kChanged);
    EXPECT_EQ(popups, 0) << "released";
    button.setValue(1);
    combo->notify(&button, UValue::kChanged);
    EXPECT_EQ(popups, 1);
    button.setTag(3);
    combo->notify(&button, UValue::kChanged);
    EXPECT_EQ(popups, 1) << "another tag";

    // The Down key counts as handled even though the popup was dismissed; Up is left for others.
    EXPECT_TRUE(combo->onKeyDown(UKeyCode(0, UKeyCode::kDownKey, 0)));
    EXPECT_EQ(popups, 2);
    EXPECT_FALSE(combo->onKeyDown(UKeyCode(0, UKeyCode::kUpKey, 0)));
    EXPECT_EQ(popups, 2);
}

TEST_F(ComboBox, TheRangeMenuChecksTheCurrentTextAndSetsThePick)
{
    OPtr<LetterValue> letters = adoptRef(new LetterValue(1, 3));
    UComboBox* combo = make(letters);
    std::vector<std::u16string> checked;
    // The ticks have to be read in here, while the menu is up.
    recording.script().popupAnswer = [&checked](UMenu& shown) {
        for (int32 i = 0; i < shown.countItems(); ++i) {
            if (shown.getItem(i)->isChecked())
                checked.push_back(shown.getItem(i)->getTitle().wideText());
        }
        return shown.getItem(2);
    };
    EXPECT_EQ(combo->openMenuFromRange(), 2);
    // The tick goes by the text, "b", which is the second of the items a, b, c.
    EXPECT_EQ(checked, (std::vector<std::u16string> { u"b" }));
    // Position 2 counted from the minimum 1 gives 3.
    EXPECT_EQ(letters->getValue(), 3);
    EXPECT_EQ(shownText(), u"c");
}

// Picks a row of the list popup with the keys: Down to the row, then Return.
struct ComboList : ComboBox {
    // The popup is not reachable from the combo, so it is found among the thread's offscreen
    // windows by the type of their owner. Null means no list is open.
    static UPopupSelectorWindow* openList()
    {
        for (OffscreenWindow* window : OffscreenWindow::threadWindows()) {
            if (auto* list = dynamic_cast<UPopupSelectorWindow*>(window->getOwner()))
                return list;
        }
        return nullptr;
    }
    // Opens the list and answers the row that openPopup returns. The steps count from the row
    // highlighted at opening, so they equal the row number only when that is row 0.
    int32 pick(UComboBox& combo, int32 steps)
    {
        script = [this, steps](int32 event) {
            platform.tick();
            UPopupSelectorWindow* list = openList();
            // Events also arrive before the list is up and while it closes; keys are sent only in
            // between, so Return is not followed by a second round.
            if (!list || list->isClosing())
                return;
            // A list that the keys did not close is closed here, so openPopup returns in any case.
            if (event > 5000) {
                list->closeNow();
                return;
            }
            for (int32 i = 0; i < steps; ++i)
                list->onKeyDown(UKeyCode(0, UKeyCode::kDownKey, 0));
            list->onKeyDown(UKeyCode(0, UKeyCode::kReturnKey, 0));
        };
        // Restarted so that the limit of 5000 applies to this pick alone and not to all picks of a
        // test together.
        eventCount = 0;
        int32 row = combo.openPopup();
        script = nullptr;
        return row;
    }
};

TEST_F(ComboList, AnIntegerValuesListSetsThePickAndItsTextWithTheTargetAsAsked)
{
    OPtr<LetterValue> letters = adoptRef(new LetterValue(1, 3));
    // Puts the highlight on the first row, so two steps down end on row 2, value 3.
    letters->setValue(1);
    UComboBox* combo = make(letters);
    EXPECT_EQ(pick(*combo, 2), 2);
    EXPECT_EQ(letters->getValue(), 3);
    EXPECT_EQ(shownText(), u"c");
    EXPECT_FALSE(textTarget.calls.empty()) << "the text's target is told";

    textTarget.calls.clear();
    // Back to the first row, so one step gives row 1, value 2 and the text "b".
    letters->setValue(1);
    // Without kTargetUpdateOnSelect the pick still changes the text, but the text's target hears
    // nothing.
    combo->setComboFlags(0);
    EXPECT_EQ(pick(*combo, 1), 1);
    EXPECT_EQ(shownText(), u"b");
    EXPECT_TRUE(textTarget.calls.empty()) << "noTargetUpdateOnSelect";
}

TEST_F(ComboBox, ACloneHasItsOwnEditViewAndSharesTheMenuValue)
{
    OPtr<LetterValue> letters = adoptRef(new LetterValue(1, 3));
    UComboBox* combo = make(letters);
    // The height and the flags are moved off their defaults, 100 and kTargetUpdateOnSelect, so
    // equal values in the clone must have been copied.
    combo->setListHeight(60);
    combo->setComboFlags(0);
    OPtr<UComboBox> copy = adoptRef(static_cast<UComboBox*>(combo->clone()));
    EXPECT_NE(copy->getEditView(), combo->getEditView());
    EXPECT_EQ(copy->getEditView()->getParent(), copy.get());
    EXPECT_EQ(copy->getMenuValue(), letters.get());
    EXPECT_EQ(copy->getListHeight(), 60);
    EXPECT_EQ(copy->getComboFlags(), 0);
    // Takes the original out of the window; the clone's edit view must not depend on it.
    shown.window->removeAll();
    EXPECT_TRUE(copy->getEditView()->isTypeOf("UTextEdit", true)) << "outlives the original";
}

} // namespace
} // namespace Quillmark::ControlTests
