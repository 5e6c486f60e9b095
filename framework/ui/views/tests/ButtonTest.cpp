/*
 * Checks buttons, check boxes, radio buttons and progress bars on two levels: the view control
 * with its value object, and the native control behind it, reached through getPlatformControl once
 * the view is in a window. Keys and native clicks are followed down to the value and its target,
 * and value changes back up to the native state. The later tests cover copies of native controls
 * and creation by class name or by a scheme. Controls made with plain new are handed to a window
 * by addSubview, and the tests go on using the raw pointer, so the window has to outlive that use.
 */
#include "ui/views/controls/MsButton.h"
#include "ui/views/controls/MsCheckBox.h"
#include "ui/views/controls/MsProgressBar.h"
#include "ui/views/controls/MsRadioButton.h"
#include "ui/views/controls/MsTextButton.h"
#include "ui/views/controls/UPlatformCheckBox.h"
#include "ui/views/controls/UPlatformRadioButton.h"
#include "ui/views/controls/UScrollBar.h"
#include "ui/views/controls/UTextButton.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/scheme/USystemScheme.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/DrawingTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/object/OneTimeProcedure.h"
#include "base/runtime/valueobjects/UFloatValue.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <gtest/gtest.h>

#include <vector>

namespace Quillmark::ViewTests {
namespace {

// A target that counts how often its value performs.
struct Target : CmObject {
    // Sender and message are ignored, so any notification counts as one.
    void notify(CmObject*, int32) override { ++performed; }
    int32 performed = 0;
};

// A window that answers the type test of a modal dialog.
class DialogWindow : public TestWindow {
    // The macro declares a name other than that of the C++ class, so a type test by name sees a
    // UModalDialog although this is a TestWindow.
    QM_CLASS(UModalDialog, UWindow)
};

// A progress bar as the value layer makes it: a platform control of that class.
class ProgressBar : public UPlatformControl {
    // The declared name stands for the kind of control here; the tests rely on getting an
    // MsProgressBar for it once the bar is in a window.
    QM_CLASS(UPlatformProgressBar, UPlatformControl)
public:
    ProgressBar(UValue* value, uint32 style)
        : UPlatformControl(URect(0, 0, 100, 10), nullptr, value, style)
    {
    }
};

UKeyCode key(uint8 virtualKey)
{
    // Character and modifier are 0, so the control can go by the virtual key alone.
    return UKeyCode(0, virtualKey, 0);
}

TEST(TextButton, AnEmptyFrameGrowsToTheSchemesButtonSizeKeepingTheAttachedEdge)
{
    SchemeApplication application;
    ShownWindow shown;
    int32 width = SchemeApplication::kButtonWidth;
    int32 height = SchemeApplication::kButtonHeight;
    // A frame without any extent leaves the size to the control; the scheme's button size is the
    // lower bound.
    OPtr<UTextButton> made = adoptRef(new UTextButton(URect(10, 10, 10, 10), nullptr, u"Go", 0));
    EXPECT_GE(made->getWidth(), width);
    EXPECT_GE(made->getHeight(), height);

    struct Case {
        uint16 attach;
        // The starting frame runs from 90 to 110. Attached on both sides it keeps its centre at
        // 100, on the left its edge at 90, on the right its edge at 110. With a width of 80 the
        // left edges would be 60, 90 and 30.
        int32 left;
    } cases[] = { { UView::kAttachLeft | UView::kAttachRight, (200 - width) / 2 },
        { UView::kAttachLeft, 90 }, { UView::kAttachRight, 110 - width } };
    for (const Case& c : cases) {
        auto* button = new UTextButton(URect(90, 10, 110, 10 + height), nullptr, nullptr, 0);
        shown.window->addSubview(button);
        // The attachment has to be in place before autoSize, which uses it to choose the edge that
        // stays put.
        button->setAttach(c.attach);
        button->setName(u"Go");
        button->autoSize(0, 0);
        EXPECT_EQ(button->getFrame().left, c.left) << std::hex << c.attach;
        EXPECT_EQ(button->getWidth(), width);
    }
}

TEST(TextButton, ReturnPerformsTheMaximumAndTheDefaultLookReachesTheNativeButton)
{
    ShownWindow shown;
    Target target;
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 1));
    value->setTarget(&target, 0, false);
    auto* button = new UTextButton(URect(0, 0, 80, 20), value, u"OK", 0);
    shown.window->addSubview(button);
    EXPECT_TRUE(button->onKeyDown(key(UKeyCode::kReturnKey)));
    // Space is not taken by a text button; the single performance counted below comes from Return.
    EXPECT_FALSE(button->onKeyDown(key(UKeyCode::kSpaceKey)));
    EXPECT_EQ(value->getValue(), 1);
    EXPECT_EQ(target.performed, 1);

    // The native button exists from the moment the view is in the window, so it is fetched after
    // addSubview.
    auto* native = static_cast<MsTextButton*>(button->getPlatformControl());
    EXPECT_FALSE(native->isDefaultStyle());
    button->setDefault(true);
    EXPECT_TRUE(native->isDefaultStyle());
    button->setDefault(false);
    EXPECT_FALSE(native->isDefaultStyle());

    UKeyCode shortcut;
    // Without an assigned shortcut the call reports false; the same variable then receives the
    // real one.
    EXPECT_FALSE(button->getKeyCode(shortcut));
    button->setKeyCode(UKeyCode(u'o', 0, UKeyCode::kAlt));
    EXPECT_TRUE(button->getKeyCode(shortcut));
    EXPECT_EQ(shortcut.character, u'o');
    OPtr<UTextButton> copy = adoptRef(static_cast<UTextButton*>(button->clone()));
    EXPECT_TRUE(copy->getKeyCode(shortcut));
    // A copy takes the shortcut along but has no native button, as it has not been added to a
    // window.
    EXPECT_EQ(copy->getPlatformControl(), nullptr);
}

TEST(TextButton, AClickOnTheNativeButtonPerformsOne)
{
    ShownWindow shown;
    Target target;
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 1));
    value->setTarget(&target, 0, false);
    auto* button = new UTextButton(URect(0, 0, 80, 20), value, u"OK", 0);
    shown.window->addSubview(button);
    auto* native = static_cast<MsControl*>(button->getPlatformControl());
    native->mouseDown(Point(5, 5));
    // The button is 80 wide, so x = 200 is a release outside; the press is dropped and the next
    // click needs a new mouseDown.
    native->mouseUp(Point(200, 5));
    EXPECT_EQ(target.performed, 0) << "released outside: no click";
    native->mouseDown(Point(5, 5));
    EXPECT_TRUE(native->isPressed());
    // Press and release need not be at the same point, as long as both are inside.
    native->mouseUp(Point(6, 6));
    EXPECT_EQ(target.performed, 1);
    EXPECT_EQ(value->getValue(), 1);
}

TEST(CheckBox, ClicksToggleBetweenMinimumAndMaximumAndSpaceOnlyInAModalDialog)
{
    ShownWindow shown;
    // A maximum of 3 shows that a click goes to the end of the range and not simply to 1.
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 3));
    value->setImmediate(true);
    auto* box = new UPlatformCheckBox(URect(0, 0, 10, 14), value, u"Loud");
    shown.window->addSubview(box);
    auto* native = static_cast<MsCheckBox*>(box->getPlatformControl());
    ASSERT_NE(native, nullptr);
    native->onClicked();
    EXPECT_EQ(value->getValue(), 3);
    EXPECT_TRUE(native->isChecked());
    native->onClicked();
    EXPECT_EQ(value->getValue(), 0);
    EXPECT_FALSE(native->isChecked());
    // In an ordinary window the key is left unhandled and the value stays 0, which the dialog part
    // below starts from.
    EXPECT_FALSE(box->onKeyDown(key(UKeyCode::kSpaceKey)));

    OPtr<DialogWindow> dialog = adoptRef(new DialogWindow);
    // A second box over the same value, so the toggling continues from 0 to 3 and back to 0.
    auto* inDialog = new UPlatformCheckBox(URect(0, 0, 10, 14), value, u"Loud");
    dialog->addSubview(inDialog);
    EXPECT_TRUE(inDialog->onKeyDown(key(UKeyCode::kSpaceKey)));
    EXPECT_EQ(value->getValue(), 3);
    EXPECT_TRUE(inDialog->onKeyDown(key(UKeyCode::kSpaceKey)));
    EXPECT_EQ(value->getValue(), 0);
}

TEST(CheckBox, TheNativeBoxDrawsItsStateThroughTheScheme)
{
    SchemeApplication application;
    ShownWindow shown;
    // The snapshots need something to draw into, so the buffer is made before the box is added.
    shown.platform->makeBackBuffer(400, 300);
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 1));
    // Pixels are compared right after setValue, with nothing in between that could deliver a
    // postponed update.
    value->setImmediate(true);
    auto* box = new UPlatformCheckBox(URect(10, 10, 100, 24), value, u"Loud");
    shown.window->addSubview(box);
    // The box's pixels, which the title beside it leaves alone.
    auto boxPixels = [box] {
        OPtr<UBitmap> snapshot = box->createSnapshot(false);
        std::vector<uint32> pixels;
        // A missing snapshot ends the loop at once and gives an empty vector. The coordinates are
        // relative to the box, 14 by 14 pixels from its own corner.
        for (int32 y = 0; snapshot && y < 14; ++y)
            for (int32 x = 0; x < 14; ++x)
                pixels.push_back(pixelAt(*snapshot, x, y));
        return pixels;
    };
    std::vector<uint32> off = boxPixels();
    // Two empty vectors would be equal, so without this check the last comparison could hold with
    // nothing drawn.
    ASSERT_FALSE(off.empty());
    value->setValue(1);
    std::vector<uint32> on = boxPixels();
    EXPECT_NE(on, off) << "the mark shows";
    value->setValue(0);
    EXPECT_EQ(boxPixels(), off);
}

TEST(RadioButton, SpaceAtTheMaximumPerformsItAgainAndTheStyleKeepsTheLeftEdge)
{
    Target target;
    OPtr<UValue> value = adoptRef(new UValue);
    value->setTarget(&target, 0, false);
    // The frame is 10 wide and too narrow for the title; the control widens it to the right, so
    // left stays at 30.
    OPtr<UPlatformRadioButton> radio = adoptRef(new UPlatformRadioButton(URect(30, 0, 40, 14), value, u"Left"));
    EXPECT_EQ(radio->getStyle(), UPlatformRadioButton::kRadioStyle);
    EXPECT_EQ(radio->getFrame().left, 30);
    EXPECT_GT(radio->getWidth(), 20);
    // The first press takes the value to its maximum of 1. The second finds it there and cannot
    // change it, yet the target is told again, which makes two performances.
    EXPECT_TRUE(radio->onKeyDown(key(UKeyCode::kSpaceKey)));
    EXPECT_TRUE(radio->onKeyDown(key(UKeyCode::kSpaceKey)));
    EXPECT_EQ(value->getValue(), 1);
    EXPECT_EQ(target.performed, 2);

    ShownWindow shown;
    // No value is passed in, but the control still has one, as getValueObject below shows.
    auto* attached = new UPlatformRadioButton(URect(0, 0, 10, 14), nullptr, u"On");
    shown.window->addSubview(attached);
    auto* native = static_cast<MsRadioButton*>(attached->getPlatformControl());
    native->onClicked();
    EXPECT_EQ(attached->getValue(), 1);
    attached->getValueObject()->setImmediate(true);
    attached->setValue(0);
    EXPECT_FALSE(native->isChecked());
}

TEST(ProgressBar, ThePositionRoundsTheNormalisedValueAndAMarqueeSteps)
{
    ShownWindow shown;
    OPtr<UFloatValue> value = adoptRef(new UFloatValue(0, 1));
    value->setImmediate(true);
    auto* bar = new ProgressBar(value, 0);
    shown.window->addSubview(bar);
    auto* native = static_cast<MsProgressBar*>(bar->getPlatformControl());
    ASSERT_NE(native, nullptr);
    // The positions fit a scale of 100 with rounding to the nearest: 0.004 is 0.4 and gives 0,
    // 0.005 is 0.5 and gives 1.
    value->setFloatValue(0.004f, false);
    EXPECT_EQ(native->getPosition(), 0);
    value->setFloatValue(0.005f, false);
    EXPECT_EQ(native->getPosition(), 1);

    bar->setStyle(MsProgressBar::kMarqueeStyle);
    // The native bar is told of the new style explicitly before the test relies on it.
    native->styleChanged();
    ASSERT_TRUE(native->isMarquee());
    int32 before = native->getPosition();
    // The value is 0.005 already, so this is no change and takes no step; the one step counted
    // below belongs to 0.9.
    value->setFloatValue(0.005f, false);
    value->setFloatValue(0.9f, false);
    EXPECT_EQ(native->getPosition(), before + MsProgressBar::kStep) << "one step per change, whatever the value";
}

TEST(NativeControls, ACopyIsOfTheSameKindWithTheSourcesStateAndOwnsNothingOfIt)
{
    ShownWindow shown;
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 1));
    value->setImmediate(true);
    // At the maximum the buttons are checked and the bar has moved, so a copy that lost this state
    // would differ from its source.
    value->setValue(1);
    UPlatformControl* owners[] = { new UTextButton(URect(0, 0, 80, 20), value, u"OK", 0),
        new UPlatformCheckBox(URect(0, 30, 80, 44), value, u"Loud"),
        new UPlatformRadioButton(URect(0, 50, 80, 64), value, u"On"), new ProgressBar(value, 0) };
    for (UPlatformControl* owner : owners) {
        shown.window->addSubview(owner);
        auto* native = static_cast<MsControl*>(owner->getPlatformControl());
        ASSERT_NE(native, nullptr);
        // Disabled and focused before copying: the first must carry over to the copy, the second
        // must not.
        native->setEnabled(0);
        native->setFocus();
        const char8* kind = native->getClassName();
        OPtr<MsControl> copy = adoptRef(static_cast<MsControl*>(native->clone()));
        ASSERT_NE(copy, nullptr) << kind;
        EXPECT_TRUE(copy->isA(kind)) << kind;
        // The copy refers to the same owner, but the owner goes on pointing to the source, as the
        // end of the loop checks.
        EXPECT_EQ(&copy->getOwner(), owner) << kind;
        EXPECT_EQ(copy->getRect(), native->getRect()) << kind;
        EXPECT_FALSE(copy->isEnabled()) << kind;
        EXPECT_EQ(copy->getFont() != nullptr, native->getFont() != nullptr) << kind;
        EXPECT_FALSE(copy->hasFocus()) << kind << ": the focus stays with the source";
        // The casts pick the state that the kind has: a checked flag for buttons, a position for
        // the bar.
        if (auto* button = dynamic_cast<MsButton*>(native)) {
            EXPECT_EQ(static_cast<MsButton*>(copy.get())->isChecked(), button->isChecked()) << kind;
        }
        if (auto* bar = dynamic_cast<MsProgressBar*>(native)) {
            EXPECT_EQ(static_cast<MsProgressBar*>(copy.get())->getPosition(), bar->getPosition()) << kind;
        }

        // Changes to the copy must not show in the source, whose text is still the owner's name
        // and which is still disabled.
        copy->setText(u"Other");
        copy->setEnabled(1);
        EXPECT_EQ(native->getText(), String(owner->getName())) << kind;
        EXPECT_FALSE(native->isEnabled()) << kind;
        // Destroying the copy must neither take the focus away nor clear the owner's link to its
        // native control.
        copy = nullptr;
        EXPECT_TRUE(native->hasFocus()) << kind << ": a copy that goes leaves the source as it was";
        EXPECT_EQ(owner->getPlatformControl(), native) << kind;
    }
}

TEST(NativeControls, TheClassRegistryMakesEachByNameOverTheControlsDefaultValue)
{
    for (const char8* name : { "UTextButton", "UPlatformCheckBox", "UPlatformRadioButton", "UScrollBar" }) {
        // The factory's result is taken over as an object and adopted, so the pointer releases it
        // at the end of each round.
        OPtr<CmObject> made = adoptRef(CmObject::takeOver(ClassFactory::instance()->createObject(name)));
        ASSERT_NE(made, nullptr) << name;
        // Asserted first, because the cast below does no check of its own.
        ASSERT_TRUE(made->isTypeOf(name, false)) << name;
        auto* control = static_cast<UPlatformControl*>(made.get());
        EXPECT_EQ(control->getStyle(), 0u) << name;
        ASSERT_NE(control->getValueObject(), nullptr) << name;
        // The other tests pass values with a maximum of their own; 100 shows that the control made
        // its default one.
        EXPECT_EQ(control->getValueObject()->getMax(), 100) << name << ": the control base's value";
    }
}

TEST(StandardControls, TheSchemesMakeTheNativeControlsOnceStarted)
{
    // Runs the start-up procedures first; the schemes are expected to make native controls once
    // that has happened.
    OneTimeProcedure::runInit(50);
    OPtr<UScheme> scheme = adoptRef(new UScheme);
    OPtr<UView> button = scheme->createControl(UScheme::kTextButton, URect(0, 0, 80, 20), 0, nullptr, u"OK");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isTypeOf("UTextButton", false));
    // The style argument carries the orientation, which is read back from the finished scroll bar.
    OPtr<UView> bar = scheme->createControl(UScheme::kScrollBar, URect(0, 0, 16, 80), UScrollBar::kVertical, nullptr, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(static_cast<UScrollBar*>(bar.get())->isVertical());

    // The system scheme goes through the same createControl call for the check box and the radio
    // button.
    OPtr<USystemScheme> system = adoptRef(new USystemScheme);
    OPtr<UView> box = system->createControl(UScheme::kCheckBox, URect(0, 0, 80, 14), 0, nullptr, u"Loud");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTypeOf("UPlatformCheckBox", false));
    OPtr<UView> radio = system->createControl(UScheme::kRadioButton, URect(0, 0, 80, 14), 0, nullptr, u"On");
    ASSERT_NE(radio, nullptr);
    EXPECT_TRUE(radio->isTypeOf("UPlatformRadioButton", false));
}

} // namespace
} // namespace Quillmark::ViewTests
