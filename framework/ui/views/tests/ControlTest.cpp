/*
 * Checks how a control, the value it shows and the native control behind it stay in step. Most
 * tests bind one or more controls to a value, change one side and read the other, so values come
 * from immediateValue wherever a change must arrive before the next line runs. Tests that need a
 * window use ShownWindow, and the native side is read back as MsControl from getPlatformControl().
 * Views are passed to addSubview as raw new pointers, while objects outside a view tree are held
 * through adoptRef.
 */
#include "ui/views/controls/MsControl.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/controls/UPlatformControl.h"
#include "ui/views/controls/UTextButton.h"
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/tests/ControlTestSupport.h"

#include "base/runtime/valueobjects/UIntValue.h"

#include <gtest/gtest.h>

#include <string>

namespace Quillmark::ViewTests {
namespace {

// A control that counts the changes it is told of.
class CountingControl : public UControl {
public:
    // A null value is allowed: the control then starts on a private one.
    CountingControl(const URect& frame, UValue* value)
        : UControl(frame, nullptr, value, 0)
    {
    }
    void notify(CmObject* sender, int32 message) override
    {
        // Counts first and then passes the message on, so the base class still reacts to it; other
        // messages go through uncounted.
        if (message == UValue::kChanged)
            ++changes;
        UControl::notify(sender, message);
    }
    int32 changes = 0;
};

// Returns the title by value, so that the result depends on nothing getText() hands out.
std::u16string text(const MsControl& native)
{
    return native.getText().wideText();
}

TEST(Control, WithoutAValueShowsAPrivateValueFrom0To100)
{
    OPtr<UControl> control = adoptRef(new UControl(URect(0, 0, 10, 10), nullptr, nullptr, 0));
    EXPECT_EQ(control->getValue(), 0);
    EXPECT_EQ(control->getMin(), 0);
    EXPECT_EQ(control->getMax(), 100);
    EXPECT_TRUE(control->isEnabled());

    // The value is disabled before the control exists, so no change message can bring the state
    // across; the constructor has to read it.
    OPtr<UIntValue> disabled = immediateValue(0, 1);
    disabled->setEnabled(false);
    OPtr<UControl> mirror = adoptRef(new UControl(URect(0, 0, 10, 10), nullptr, disabled, 0));
    EXPECT_FALSE(mirror->isEnabled()) << "the constructor takes the value's enabled state";
}

TEST(Control, EnablingTheControlsOfATreeEnablesTheirValues)
{
    OPtr<UIntValue> shared = immediateValue(0, 10);
    OPtr<UIntValue> nested = immediateValue(0, 10);
    OPtr<UView> panel = adoptRef(new UView(URect(0, 0, 100, 100), nullptr));
    // The group gives the tree a second level: the control on nested is reached only by going
    // through a view that is no control itself.
    auto* group = new UView(URect(0, 0, 50, 50), nullptr);
    panel->addSubview(new UControl(URect(60, 0, 80, 20), nullptr, shared, 0));
    panel->addSubview(group);
    group->addSubview(new UControl(URect(0, 0, 20, 20), nullptr, nested, 0));
    // Shares the value but not the tree, so it can learn of the change only through the value.
    OPtr<UControl> outside = adoptRef(new UControl(URect(0, 0, 20, 20), nullptr, shared, 0));

    panel->setControlsEnabled(false);
    EXPECT_FALSE(shared->isEnabled());
    EXPECT_FALSE(nested->isEnabled()) << "a plain view passes it on to its subviews";
    EXPECT_FALSE(outside->isEnabled()) << "a control elsewhere on the value follows it";
    // Sends a change to a disabled control. The first subview is the control on shared, as it was
    // added first.
    shared->setValue(3);
    EXPECT_FALSE(static_cast<UControl*>(panel->getFirstSubview())->isEnabled()) << "a change of the value keeps it";

    panel->setControlsEnabled(true);
    EXPECT_TRUE(shared->isEnabled());
    EXPECT_TRUE(nested->isEnabled());
}

TEST(Control, ControlsOnOneValueFollowItsEnabledStateAndAFocusedOneLosesTheFocus)
{
    ShownWindow shown;
    OPtr<UIntValue> value = immediateValue(0, 10);
    auto* first = new UControl(URect(0, 0, 20, 20), nullptr, value, 0);
    auto* second = new UControl(URect(30, 0, 50, 20), nullptr, value, 0);
    shown.window->addSubview(first);
    shown.window->addSubview(second);
    shown.window->setFocusView(second);
    // Drops what adding the views and moving the focus recorded, so that an entry found below
    // comes from the disabling.
    shown.platform->invalidated.clear();

    // Disabled through the first control while the second has the focus: the second must give it
    // up on hearing from the shared value.
    first->setValueEnabled(false);
    EXPECT_FALSE(first->isEnabled());
    EXPECT_FALSE(second->isEnabled());
    EXPECT_EQ(shown.window->getFocusView(), nullptr);
    EXPECT_FALSE(shown.platform->invalidated.empty()) << "the controls redraw";

    second->setValueEnabled(true);
    EXPECT_TRUE(first->isEnabled());
}

TEST(Control, SetValueObjectKeepsAValueThatIsPassedAgainAndAnnouncesOnlyInAnOpenWindow)
{
    OPtr<CountingControl> loose = adoptRef(new CountingControl(URect(0, 0, 10, 10), nullptr));
    OPtr<UIntValue> value = immediateValue(0, 10);
    loose->setValueObject(value);
    // From here the control holds the one reference. Setting the same value again must not release
    // it before taking it anew, or the value would be destroyed during the call.
    UIntValue* held = value.get();
    value = nullptr;
    loose->setValueObject(held);
    EXPECT_EQ(loose->getValueObject(), held) << "the only reference survives the rebinding";
    EXPECT_EQ(refCount(held), 1u);
    EXPECT_EQ(loose->changes, 0) << "outside a window nothing is announced";
    // The value is immediate, so the count has gone from 0 to 1 when setValue returns.
    held->setValue(4);
    EXPECT_EQ(loose->changes, 1);

    ShownWindow shown;
    auto* inWindow = new CountingControl(URect(0, 0, 10, 10), nullptr);
    shown.window->addSubview(inWindow);
    // The temporary OPtr goes at the end of the statement; the control's own reference keeps the
    // value.
    inWindow->setValueObject(immediateValue(0, 5));
    EXPECT_EQ(inWindow->changes, 1);
    // Null does not leave the control without a value: the maximum goes from 5 to the private
    // value's 100.
    inWindow->setValueObject(nullptr);
    EXPECT_EQ(inWindow->getValueObject()->getMax(), 100);
}

TEST(Control, AValueDestroyedUnderTheControlLeavesItOnAPrivateValue)
{
    // Declared outside the block so that the control outlives the value.
    OPtr<CountingControl> control;
    {
        // A value on the stack is destroyed at the closing brace whatever its count says, here
        // with the control's reference still counted: one of its own and one of the control make
        // 2.
        UIntValue member(0, 10);
        member.setValue(7);
        control = adoptRef(new CountingControl(URect(0, 0, 10, 10), &member));
        EXPECT_EQ(refCount(&member), 2u);
    }
    EXPECT_EQ(control->getValue(), 0);
    EXPECT_EQ(control->getMax(), 100);
    EXPECT_EQ(control->changes, 0) << "nothing is redrawn";

    // The control's reference is the last one that goes: it drops no reference more.
    auto* value = new UIntValue(0, 10);
    // The count is 2 after this call, and the two releases below take it to 0, the second one
    // using up the reference the control had taken.
    control->setValueObject(value);
    value->release();
    value->release();
    EXPECT_EQ(control->getMax(), 100);
    // The private value can be used like any other, so the control is not left on a dead pointer.
    control->getValueObject()->setValue(3);
    EXPECT_EQ(control->getValue(), 3);
}

TEST(Control, StyleBitsAndForwardedOperations)
{
    // Counts the calls that reach the virtual setStyle, which shows whether addStyle and
    // removeStyle filter out changes without effect.
    struct StyleCounter : UControl {
        void setStyle(uint32 style) override
        {
            ++calls;
            UControl::setStyle(style);
        }
        int32 calls = 0;
    };
    OPtr<StyleCounter> control = adoptRef(new StyleCounter);
    // 0x5 sets two bits and makes the one call; 0x1 is already in it and 0x2 is not, so the next
    // two lines change nothing. Removing 0x4 later leaves 0x1.
    control->addStyle(0x5);
    control->addStyle(0x1);
    control->removeStyle(0x2);
    EXPECT_EQ(control->calls, 1) << "unchanged styles are not set";
    control->removeStyle(0x4);
    EXPECT_EQ(control->getStyle(), 0x1u);

    // The new maximum limits what follows: 50 is stored as 20, and constrain raises -3 to the
    // minimum 0.
    control->setMax(20);
    control->setValue(50);
    EXPECT_EQ(control->getValue(), 20);
    EXPECT_EQ(control->constrain(-3), 0);
    control->setTag(9);
    EXPECT_EQ(control->getValueObject()->getTag(), 9);
    // A plain control ignores the default flag and has no key code to give.
    control->setDefault(true);
    EXPECT_FALSE(control->isDefault());
    UKeyCode key;
    EXPECT_FALSE(control->getKeyCode(key));
}

TEST(PlatformControl, ANativeControlExistsOnlyInAWindowWithAPlatformWindow)
{
    OPtr<UView> root = adoptRef(new UView(URect(0, 0, 100, 100), nullptr));
    auto* loose = new UTextButton(URect(0, 0, 80, 20), nullptr, u"OK", 0);
    root->addSubview(loose);
    // Calling attached directly is not enough: the root is in no window, so the call reports false
    // and no native control is made.
    EXPECT_FALSE(loose->attached(root));
    EXPECT_FALSE(loose->isAttached());
    EXPECT_EQ(loose->getPlatformControl(), nullptr);

    ShownWindow shown;
    auto* plain = new UPlatformControl(URect(0, 0, 10, 10), nullptr, nullptr, 0);
    shown.window->addSubview(plain);
    EXPECT_EQ(plain->getPlatformControl(), nullptr) << "a class without a native counterpart";
    EXPECT_FALSE(plain->isAttached());

    auto* button = new UTextButton(URect(10, 20, 90, 40), nullptr, u"OK", 0);
    shown.window->addSubview(button);
    ASSERT_NE(button->getPlatformControl(), nullptr);
    EXPECT_TRUE(button->isAttached());
    // Keeps the button alive after its removal, so that the last check reads a live object.
    OPtr<UView> removed = adoptRef(button);
    shown.window->removeSubview(button);
    EXPECT_EQ(button->getPlatformControl(), nullptr);
}

TEST(PlatformControl, TheNativeControlFollowsNameEnabledStateAndPlace)
{
    ShownWindow shown;
    OPtr<UIntValue> value = immediateValue(0, 1);
    auto* group = new UView(URect(10, 10, 200, 100), nullptr);
    shown.window->addSubview(group);
    auto* button = new UTextButton(URect(5, 5, 85, 25), value, u"OK", 0);
    group->addSubview(button);
    // The cast relies on the test's platform window making native controls of this class.
    auto* native = static_cast<MsControl*>(button->getPlatformControl());
    ASSERT_NE(native, nullptr);
    // The native rectangle is in window coordinates: the group's origin 10, 10 is added to 5, 5,
    // 85, 25.
    EXPECT_EQ(native->getRect(), Rect(15, 15, 95, 35));
    EXPECT_EQ(text(*native), u"OK");

    button->setName(u"Apply");
    EXPECT_EQ(text(*native), u"Apply") << "retitled at once";

    value->setEnabled(false);
    EXPECT_FALSE(native->isEnabled());
    value->setEnabled(true);
    EXPECT_TRUE(native->isEnabled());

    // The group keeps its size of 190 by 90 and moves 30 to the right, so the left edge goes from
    // 15 to 45 though the button's own rectangle is unchanged.
    shown.window->resizeSubview(group, URect(40, 10, 230, 100), false);
    EXPECT_EQ(native->getRect(), Rect(45, 15, 125, 35)) << "an ancestor's move moves it";

    // Puts the button at 505 to 585 across; bringing the group back must show it again.
    shown.window->resizeSubview(group, URect(500, 10, 690, 100), false);
    EXPECT_FALSE(native->isVisible()) << "scrolled out of its ancestors it hides";
    shown.window->resizeSubview(group, URect(40, 10, 230, 100), false);
    EXPECT_TRUE(native->isVisible());

    // clone hands its reference to the caller, hence adoptRef.
    OPtr<MsControl> copy = adoptRef(static_cast<MsControl*>(native->clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getRect(), native->getRect()) << "a copy takes the place";
}

TEST(PlatformControl, AttachedDisabledAndInANoActivateWindow)
{
    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kDocument, URect(0, 0, 400, 300), UWindow::kNoActivate));
    window->setPlatformWindow(new RecordingPlatformWindow); // the window takes it over
    window->show();
    OPtr<UIntValue> value = immediateValue(0, 1);
    // Disabled before the button is attached, so the native control must take the state when it is
    // made and not from a later change.
    value->setEnabled(false);
    auto* button = new UTextButton(URect(0, 0, 80, 20), value, u"OK", 0);
    window->addSubview(button);
    auto* native = static_cast<MsControl*>(button->getPlatformControl());
    ASSERT_NE(native, nullptr);
    EXPECT_FALSE(native->isEnabled());
    EXPECT_FALSE(button->wantsFocus());
}

TEST(PlatformControl, TheNativeFocusAndTheViewFocusFollowEachOther)
{
    // Desktop and controller are declared before the window and so outlive it; the window is taken
    // off the desktop at the end, while both still exist.
    TestDesktop desktop;
    TestEventController controller;
    ShownWindow shown;
    desktop.addWindow(shown.window);
    auto* first = new UTextButton(URect(0, 0, 80, 20), nullptr, u"One", 0);
    auto* second = new UTextButton(URect(0, 30, 80, 50), nullptr, u"Two", 0);
    shown.window->addSubview(first);
    shown.window->addSubview(second);
    auto* firstNative = static_cast<MsControl*>(first->getPlatformControl());
    auto* secondNative = static_cast<MsControl*>(second->getPlatformControl());

    // From the native side to the view first, then with takeFocus from the view to the native
    // side.
    firstNative->setFocus();
    EXPECT_EQ(desktop.getFocusView(), first);
    second->takeFocus();
    EXPECT_TRUE(secondNative->hasFocus());
    EXPECT_FALSE(firstNative->hasFocus());

    // The first control no longer has the focus, so its release must not clear that of the second;
    // only the release by the holder leaves the window without a focus view.
    firstNative->releaseFocus();
    EXPECT_EQ(desktop.getFocusView(), second) << "another control's focus is left alone";
    secondNative->releaseFocus();
    EXPECT_EQ(shown.window->getFocusView(), nullptr);
    desktop.removeWindow(shown.window);
}

} // namespace
} // namespace Quillmark::ViewTests
