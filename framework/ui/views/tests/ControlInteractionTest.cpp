#include "ui/views/controls/IControlPopups.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/controls/UTextButton.h"
#include "ui/views/controller/FController.h"
#include "ui/views/environment/IViewCommands.h"
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/tests/ControlTestSupport.h"

#include "base/objects/text/CmString.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/IMessageReceiver.h"
#include "base/runtime/valueobjects/IValueClickListener.h"
#include "base/runtime/valueobjects/UIntDefValue.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Quillmark::ViewTests {
namespace {

OPtr<UControl> controlOn(UValue* value)
{
    return adoptRef(new UControl(URect(0, 0, 20, 20), nullptr, value, 0));
}

// The "Inverted" entry is added only when asked for, so a normal wheel message does not carry it
// at all. The result is 1 when the control took the wheel and 0 when it left it alone.
int32 wheel(UControl& control, double distance, int64 axis = UControl::kVerticalAxis, bool inverted = false)
{
    FMessage message("Wheel");
    message.setFloat("Distance", distance);
    message.setInt("Axis", axis);
    if (inverted)
        message.setInt("Inverted", 1);
    return control.handleMessage(message);
}

std::u16string text(const String& string)
{
    return string.wideText();
}

// A value target that records what it is told and asked.
class RecordingTarget : public CmObject, public IMessageReceiver, public IValueClickListener {
    QM_REFCOUNT_METHODS(CmObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // The message interface is offered only while plugTarget is set. A control that looks for
        // it thus sees an ordinary target or a plug target, depending on that one flag.
        if (plugTarget && answerInterface<IMessageReceiver>(iid, this, obj))
            return kResultOk;
        if (answerInterface<IValueClickListener>(iid, this, obj))
            return kResultOk;
        return CmObject::queryInterface(iid, obj);
    }
    void notify(CmObject*, int32 message) override { told.push_back(message); }
    int32 handleMessage(FMessage& message) override
    {
        // The name is recorded before anything is decided, so questions that go unanswered show up
        // as well.
        asked.push_back(message.name().narrowText());
        if (message.isMessage("GetToolTip") && !tip.empty()) {
            // The two questions expect their answer in different places: the tool tip in a
            // CmString object stored as "result", the value name in a plain String passed by
            // pointer.
            static_cast<CmString*>(message.getObject("result"))->assign(tip.c_str());
            return 1;
        }
        if (message.isMessage("Get Value Name") && !valueName.empty()) {
            static_cast<String*>(message.getPointer("String"))->assign(valueName.c_str());
            return 1;
        }
        return 0;
    }
    // This overload takes messages through the interface, and is separate from the change
    // notifications recorded above.
    int32 notify(IMessage* message) override { return message->isMessage("IsPlugTarget") ? 1 : 0; }
    void onValueClick(IValue* value, int32 modifiers) override
    {
        clickedValue = value;
        clickModifiers = modifiers;
    }

    bool plugTarget = false;
    std::u16string tip;
    std::u16string valueName;
    std::vector<int32> told;
    std::vector<std::string> asked;
    IValue* clickedValue = nullptr;
    // Starts at -1 so that a click without modifiers, which reports 0, can be told from no click
    // at all.
    int32 clickModifiers = -1;
};

TEST(ControlInteraction, TheWheelMovesWideRangesContinuouslyAndNarrowOnesByOneStep)
{
    TestEventController controller;
    struct Case {
        int32 maximum;
        int32 start;
        double distance;
        int32 modifiers;
        bool inverted;
        int32 expected;
    };
    // On a range of 1000 a distance of 1 moves by 10, or by 2 with Shift, and the result is held
    // at the maximum. A range of 150 is still wide: its hundredth, 1.5, comes out as 2. At 149 and
    // below only the sign of the distance counts, so 3 moves by 1 and -0.25 by -1, Shift changes
    // nothing, and 0 does not move.
    for (Case c : {
             Case { 1000, 0, 1, 0, false, 10 },
             Case { 1000, 0, 1, UKeyCode::kShift, false, 2 },
             Case { 1000, 500, -2, 0, false, 480 },
             Case { 1000, 500, 1, 0, true, 490 },
             Case { 1000, 995, 1, 0, false, 1000 },
             Case { 150, 0, 1, 0, false, 2 },
             Case { 100, 50, 3, 0, false, 51 },
             Case { 100, 50, -0.25, 0, false, 49 },
             Case { 100, 50, 0, 0, false, 50 },
             Case { 149, 0, 1, UKeyCode::kShift, false, 1 },
         }) {
        OPtr<UIntValue> value = immediateValue(0, c.maximum);
        value->setValue(c.start);
        OPtr<UControl> control = controlOn(value);
        controller.modifiers = c.modifiers;
        // The message counts as handled even when the value stays put, as it does for a distance
        // of 0.
        EXPECT_EQ(wheel(*control, c.distance, UControl::kVerticalAxis, c.inverted), 1) << c.maximum;
        EXPECT_EQ(value->getValue(), c.expected) << c.maximum << " from " << c.start << " by " << c.distance;
    }
}

TEST(ControlInteraction, TheWheelLeavesTheSecondAxisDisabledAndOnOffValuesAndTellsTheTarget)
{
    TestEventController controller;
    OPtr<UIntValue> value = immediateValue(0, 1000);
    OPtr<RecordingTarget> target = adoptRef(new RecordingTarget);
    value->setTarget(target, 0, false);
    OPtr<UControl> control = controlOn(value);
    // A result of 0 leaves the horizontal wheel free for someone else, and the value must not have
    // moved on the way.
    EXPECT_EQ(wheel(*control, 1, UControl::kHorizontalAxis), 0);
    EXPECT_EQ(value->getValue(), 0);
    EXPECT_EQ(wheel(*control, 1), 1);
    EXPECT_EQ(target->told, std::vector<int32> { UValue::kChanged }) << "the target is told once";

    value->setEnabled(false);
    EXPECT_EQ(wheel(*control, 1), 0);
    OPtr<UValue> onOff = adoptRef(new UValue);
    // A plain UValue serves as the on/off value here; the wheel does not turn it over.
    EXPECT_EQ(wheel(*controlOn(onOff), 1), 0);

    // A stepped value steps whatever its range; a reversed kind turns the distance over,
    // and "Inverted" turns it over once more only by itself: the two do not cancel.
    OPtr<UIntValue> stepped = immediateValue(0, 1000);
    // Without this mark the range of 1000 would move by 10. With it the value goes from 10 to 9,
    // and the inverted wheel takes it on to 8 instead of back to 10.
    stepped->setMark15(true);
    stepped->setKind(UValue::kReversedKind);
    stepped->setValue(10);
    OPtr<UControl> steppedControl = controlOn(stepped);
    wheel(*steppedControl, 1);
    EXPECT_EQ(stepped->getValue(), 9);
    wheel(*steppedControl, 1, UControl::kVerticalAxis, true);
    EXPECT_EQ(stepped->getValue(), 8);
}

TEST(ControlInteraction, TheWheelOnAWrappingValueLetsTheValueWrap)
{
    TestEventController controller;
    OPtr<UIntValue> value = immediateValue(0, 1000);
    value->setWrap(true);
    value->setValue(995);
    EXPECT_EQ(wheel(*controlOn(value), 1), 1);
    // 995 + 10 = 1005 has to reach the value unclamped, because clamping to 1000 first would leave
    // nothing to wrap. The expected result is taken from the value's own constrain.
    EXPECT_EQ(value->getValue(), value->constrain(1005)) << "not clamped at the top";
}

TEST(ControlInteraction, FocusHitTurnsTheValueOverBetweenItsEnds)
{
    OPtr<UIntValue> value = immediateValue(2, 9);
    OPtr<RecordingTarget> target = adoptRef(new RecordingTarget);
    value->setTarget(target, 0, false);
    OPtr<UControl> control = controlOn(value);
    FMessage hit("FocusHit");
    EXPECT_EQ(control->handleMessage(hit), 1);
    // The value starts at its minimum of 2, the one place from which a hit leads to the maximum.
    EXPECT_EQ(value->getValue(), 9);
    EXPECT_EQ(target->told.size(), 1u) << "the target is told";
    value->setValue(5);
    control->handleMessage(hit);
    EXPECT_EQ(value->getValue(), 2) << "from anywhere but the minimum to the minimum";
    value->setEnabled(false);
    // A disabled value leaves the message unhandled, just like a message the control does not
    // know.
    EXPECT_EQ(control->handleMessage(hit), 0);
    FMessage other("Something");
    EXPECT_EQ(control->handleMessage(other), 0);
}

// The command manager's share: commands with titles and the keys bound to them.
class TestCommands : public IViewCommands {
public:
    // The object registers its own address, which is why it cannot be copied: a copy's destructor
    // would clear the registration while the first object is still in use.
    TestCommands() { setViewCommands(this); }
    ~TestCommands() { setViewCommands(nullptr); }
    TestCommands(const TestCommands&) = delete;
    TestCommands& operator=(const TestCommands&) = delete;

    bool getCommandTitle(const char8* category, const char8* name, String& title) override
    {
        // Titles and keys are looked up as "category/name", so the entry "Edit/Swap" answers for
        // category "Edit" and name "Swap".
        auto it = titles.find(std::string(category) + "/" + name);
        if (it == titles.end())
            return false;
        title = String(it->second.c_str());
        return true;
    }
    bool getKeyText(const char8* category, const char8* name, String& text) override
    {
        auto it = keys.find(std::string(category) + "/" + name);
        if (it == keys.end())
            return false;
        text = String(it->second.c_str());
        return true;
    }
    std::map<std::string, std::u16string> titles;
    std::map<std::string, std::u16string> keys;
};

TEST(ControlInteraction, ABoundCommandShowsItsTitleAndKeysInTheToolTip)
{
    TestCommands commands;
    // "Swap" has both a title and keys, "Quiet" only a title, and "Unknown" further down has
    // neither, which covers the three forms of the tip.
    commands.titles = { { "Edit/Swap", u"Swap Channels" }, { "Edit/Quiet", u"Quiet" } };
    commands.keys = { { "Edit/Swap", u"(Ctrl+K)" } };
    OPtr<UControl> control = controlOn(nullptr);
    String tip;
    EXPECT_FALSE(control->hasTooltip());
    String category;
    String name;
    // Without a bound category and name there is no command to ask about, so the call fails.
    EXPECT_FALSE(control->getCommand(category, name));

    control->setString(UControl::kCommandCategory, "Edit", false);
    control->setString(UControl::kCommandName, "Swap", false);
    EXPECT_TRUE(control->getCommand(category, name));
    EXPECT_EQ(std::string(name.narrowText()), "Swap");
    EXPECT_TRUE(control->hasTooltip()) << "a bound key is a tip";
    EXPECT_EQ(text(control->getTooltip(tip)), u"Swap Channels (Ctrl+K)");
    control->setTooltip(u"Swap");
    EXPECT_EQ(text(control->getTooltip(tip)), u"Swap (Ctrl+K)") << "the view's own tip before the title";

    control->setTooltip(nullptr);
    control->setString(UControl::kCommandName, "Quiet", false);
    // A title without keys does not count as a tip here, yet asking for the text still gives the
    // title with a mark behind it. The two calls therefore do not have to agree.
    EXPECT_FALSE(control->hasTooltip());
    EXPECT_EQ(text(control->getTooltip(tip)), u"Quiet [!]");
    control->setString(UControl::kCommandName, "Unknown", false);
    EXPECT_EQ(text(control->getTooltip(tip)), u"") << "an unknown command gives no tip";

    // The value's target answers first.
    OPtr<RecordingTarget> target = adoptRef(new RecordingTarget);
    // The command is still bound at this point; the target's text wins because it is asked before
    // the command.
    target->tip = u"from the target";
    control->setTarget(target, 0);
    EXPECT_EQ(text(control->getTooltip(tip)), u"from the target");
}

TEST(ControlInteraction, OnlyAControlThatCanBeDefaultBecomesTheDefaultControl)
{
    SchemeApplication application;
    OPtr<UControl> plain = controlOn(nullptr);
    // The request is ignored without an error, so callers have to ask isDefaultControl to learn
    // whether it took effect.
    plain->setDefaultControl(true);
    EXPECT_FALSE(plain->isDefaultControl());
    OPtr<UTextButton> button = adoptRef(new UTextButton(URect(0, 0, 80, 20), nullptr, u"OK", 0));
    button->setDefaultControl(true);
    EXPECT_TRUE(button->isDefaultControl());
    button->setDefaultControl(false);
    EXPECT_FALSE(button->isDefaultControl());
}

TEST(ControlInteraction, ThePrimaryClickWithTheResetModifiersResetsTheValue)
{
    TestEventController controller;
    // The value runs from 0 to 10 with 3 as its default, so a reset from 8 can be seen.
    OPtr<UIntDefValue> value = adoptRef(new UIntDefValue(0, 10, 3));
    value->setValue(8);
    OPtr<UControl> control = controlOn(value);
    controller.mouseState = IViewEventController::kPrimaryButton;
    controller.modifiers = UKeyCode::kCtrl;
    // The start-up procedures that other cases of the program run install the edit
    // modifiers' lookup; this case starts without one.
    UControl::setModifierLookup(nullptr);
    EXPECT_FALSE(control->isResetGesture()) << "no edit modifiers, no gesture";

    // The lookup answers 4 for this one entry, which matches while Ctrl alone is held. The
    // comparison is exact: Ctrl with Shift is not the gesture.
    UControl::setModifierLookup([](const char8* set, const char8* entry) {
        return std::string(set) == "Controls" && std::string(entry) == "Reset to Default Value" ? 4 : 0;
    });
    EXPECT_TRUE(control->isResetGesture());
    controller.modifiers = UKeyCode::kCtrl | UKeyCode::kShift;
    EXPECT_FALSE(control->isResetGesture());
    controller.modifiers = UKeyCode::kCtrl;
    controller.mouseState = IViewEventController::kSecondaryButton;
    // The modifiers fit again here, so only the secondary button can be what rules the gesture
    // out.
    EXPECT_FALSE(control->isResetGesture());
    controller.mouseState = IViewEventController::kPrimaryButton;
    EXPECT_TRUE(control->resetOnGesture());
    EXPECT_EQ(value->getValue(), 3);
    OPtr<UIntValue> noDefault = immediateValue(0, 10);
    // The gesture itself is still in place; the call fails because this value type has no default
    // to return to.
    EXPECT_FALSE(controlOn(noDefault)->resetOnGesture()) << "a value without a default";

    // The lookup's 0 equals the state of no modifiers held, so comparing the two alone would turn
    // a plain click into a reset. Zero has to be treated as no gesture.
    UControl::setModifierLookup([](const char8*, const char8*) { return 0; });
    controller.modifiers = 0;
    EXPECT_FALSE(control->isResetGesture()) << "a missing entry never makes a plain click a reset";
    // The lookup is shared by all controls, so it is taken away again before other cases run.
    UControl::setModifierLookup(nullptr);
}

TEST(ControlInteraction, AClickListeningTargetHearsOfTheClickWithTheModifiers)
{
    TestEventController controller;
    controller.modifiers = UKeyCode::kAlt;
    OPtr<UIntValue> value = immediateValue(0, 1);
    OPtr<RecordingTarget> target = adoptRef(new RecordingTarget);
    value->setTarget(target, 0, false);
    controlOn(value)->notifyTargetClick();
    // The target receives the value as its IValue interface, so the expected pointer is converted
    // to that type before the comparison.
    EXPECT_EQ(target->clickedValue, static_cast<IValue*>(value.get()));
    EXPECT_EQ(target->clickModifiers, UKeyCode::kAlt);
}

// A window controller that maps plug values and records what it is asked.
class MappingController : public FController {
public:
    int32 handleMessage(FMessage& message) override
    {
        asked.push_back(message.name().narrowText());
        // Answers only when a mapping was supplied; otherwise it returns 0, which tells the
        // control that the question was not handled.
        if (message.isMessage("MapPlugValue") && mapped) {
            message.setObject("MappedValue", mapped, false);
            return 1;
        }
        return 0;
    }
    // Only a plain pointer is kept, so the case that sets it must hold the value for as long as
    // the controller may be asked.
    UValue* mapped = nullptr;
    std::vector<std::string> asked;
};

TEST(ControlInteraction, TheAutomationValueIsTheValueOrItsMappingWithAName)
{
    ShownWindow shown;
    OPtr<UIntValue> value = immediateValue(0, 10);
    OPtr<RecordingTarget> target = adoptRef(new RecordingTarget);
    value->setTarget(target, 0, false);
    auto* control = new UControl(URect(0, 0, 20, 20), u"Gain", value, 0);
    shown.window->addSubview(control);

    UValue* found = nullptr;
    String name;
    // The control has a name of its own and an ordinary target, so it reports its value unmapped
    // and under that name.
    ASSERT_TRUE(control->getAutomationValue(UPoint(1, 1), true, found, name));
    EXPECT_EQ(found, value.get());
    EXPECT_EQ(text(name), u"Gain");

    // A plug target's value is mapped by the window controller.
    OPtr<MappingController> windowController = adoptRef(new MappingController);
    OPtr<UIntValue> mapped = immediateValue(0, 5);
    windowController->mapped = mapped;
    shown.window->setWindowController(windowController);
    // From here on the target answers the message interface and says yes to "IsPlugTarget", which
    // is what makes the control ask the window controller for a mapping.
    target->plugTarget = true;
    ASSERT_TRUE(control->getAutomationValue(UPoint(1, 1), true, found, name));
    EXPECT_EQ(found, mapped.get());

    // Without a name of its own the target names it, else the tool tip does.
    control->setName(nullptr);
    target->valueName = u"Input Gain";
    control->getAutomationValue(UPoint(1, 1), true, found, name);
    EXPECT_EQ(text(name), u"Input Gain");
    // With an empty value name the target returns 0 for that question, and the control falls back
    // to the tool tip, which the same target supplies.
    target->valueName.clear();
    target->tip = u"Gain knob";
    shown.window->setWindowController(nullptr);
    control->getAutomationValue(UPoint(1, 1), false, found, name);
    EXPECT_EQ(text(name), u"Gain knob");

    struct DisplayOnly : UControl {
        bool isValueControl() override { return false; }
    };
    OPtr<DisplayOnly> display = adoptRef(new DisplayOnly);
    // The flag decides whether a control that is no value control is refused: with true the call
    // fails, with false it succeeds.
    EXPECT_FALSE(display->getAutomationValue(UPoint(1, 1), true, found, name));
    EXPECT_TRUE(display->getAutomationValue(UPoint(1, 1), false, found, name));
}

// A popup window: the type test the control looks for.
class PopupWindow : public TestWindow {
    // The class is declared under the name UPopupWindow, so a type test by that name accepts this
    // window although its C++ name differs.
    QM_CLASS(UPopupWindow, TestWindow)
public:
    PopupWindow()
        : TestWindow(kPopup, URect(0, 0, 100, 80))
    {
    }
};

// A modal dialog: the type test the control looks for.
class ModalDialogWindow : public TestWindow {
    // Answers to the name UModalDialog in the same way, which lets a test tell the dialog from the
    // popup by type.
    QM_CLASS(UModalDialog, TestWindow)
public:
    ModalDialogWindow()
        : TestWindow(kModal, URect(0, 0, 100, 80))
    {
    }
};

// A controller made by name for each popup.
class PickerController : public FController {
    QM_CMOBJECT_CLASS(PickerController, FController)
};
// Registration makes the class reachable by its name, which a control needs when it is given only
// the text "PickerController".
QM_REGISTER_CLASS(PickerController, &CmObject::metaClassRecord);

// The skins' share of popups: one template, moved into a popup window it keeps.
class TestPopups : public IControlPopups {
public:
    // Registers itself for the lifetime of the object and may not be copied, since a second
    // destructor would end the registration too early.
    TestPopups() { setControlPopups(this); }
    ~TestPopups() { setControlPopups(nullptr); }
    TestPopups(const TestPopups&) = delete;
    TestPopups& operator=(const TestPopups&) = delete;

    OPtr<UView> createView(const char8* name, IController* controller) override
    {
        // The controller is noted before the name is checked, so it is recorded even when no view
        // is built for an unknown name.
        builtFor = controller;
        CmObject* object = CmObject::fromInterface(controller);
        builtClass = object ? object->getClassName() : "";
        if (std::string(name) != "Picker")
            return OPtr<UView>();
        OPtr<UView> view = adoptRef(new UView(URect(0, 0, 100, 80), u"picker"));
        view->addSubview(new UView(URect(0, 0, 10, 10), u"label"));
        // The label comes first but does not want the focus, so a search for the first focus taker
        // has to pass over it to reach the field.
        auto* field = new UView(URect(0, 20, 50, 40), u"field");
        field->setWantsFocus(true);
        view->addSubview(field);
        return view;
    }
    // Reports success for whatever name it is given and hands out the style the test has set; an
    // unknown template is refused only when its view is to be built.
    bool findTemplate(const char8*, TemplateStyle& style) override
    {
        style = templateStyle;
        return true;
    }
    UWindow* moveIntoWindow(UView* view, int32 type) override
    {
        movedType = type;
        // The window is kept here after the call, so a test can inspect it once openPopup has
        // returned. Opening another popup replaces it.
        window = type == kDialogWindow ? OPtr<TestWindow>(adoptRef<TestWindow>(new ModalDialogWindow))
                                       : OPtr<TestWindow>(adoptRef<TestWindow>(new PopupWindow));
        // The window takes over one reference to the view while the caller still holds its own, so
        // another is added first. Without it the view would be released once too often.
        view->addRef();
        window->addSubview(view);
        return window;
    }
    void addDialogButtons(UWindow* dialog, bool withCancel) override
    {
        buttonsFor = dialog;
        cancelButton = withCancel;
    }
    // Only notes the window and returns at once, so a popup counts as finished as soon as it was
    // run.
    void runPopup(UWindow* popup) override { ran = popup; }

    TemplateStyle templateStyle;
    IController* builtFor = nullptr;
    std::string builtClass;
    int32 movedType = 0;
    OPtr<TestWindow> window;
    UWindow* ran = nullptr;
    UWindow* buttonsFor = nullptr;
    bool cancelButton = false;
};

TEST(ControlInteraction, APopupTemplateOpensAtTheTopRightCornerWithTheFirstFocusTaker)
{
    TestPopups popups;
    ShownWindow shown;
    OPtr<UIntValue> value = immediateValue(0, 10);
    OPtr<FController> controller = adoptRef(new FController);
    auto* control = new UControl(URect(30, 40, 70, 60), nullptr, value, 0);
    shown.window->addSubview(control);
    UPoint click(5, 5);
    EXPECT_FALSE(control->onMouseDown(click)) << "no popup: the click is not taken";

    control->setPopupTemplate("Picker", controller, nullptr);
    EXPECT_STREQ(control->getPopupTemplateName(), "Picker");
    ASSERT_TRUE(control->onMouseDown(click));
    // The controller given with the template is used as it is; nothing is created by name.
    EXPECT_EQ(popups.builtFor, static_cast<IController*>(controller.get()));
    EXPECT_EQ(popups.movedType, IControlPopups::kPopupWindow);
    ASSERT_EQ(popups.ran, popups.window.get());
    // The control spans 30 to 70 across and 40 to 60 down, so its top right corner is (70, 40) in
    // the window. The expected point goes through the same conversion to the screen and the same
    // fitting to the monitors as the popup.
    UPoint anchor(70, 40);
    shown.window->clientToScreen(anchor);
    popups.window->fitToMonitors(anchor);
    UPoint position;
    popups.window->getPosition(position);
    EXPECT_EQ(Point(position), Point(anchor));
    EXPECT_TRUE(popups.window->getStyle() & UWindow::kCloseOnEnter);
    EXPECT_TRUE(popups.window->getStyle() & UWindow::kCloseOnEscape);
    ASSERT_NE(popups.window->getFocusView(), nullptr);
    EXPECT_EQ(text(popups.window->getFocusView()->getName()), u"field")
        << "the window's first view that takes the focus";

    value->setEnabled(false);
    EXPECT_FALSE(control->openPopup()) << "a disabled value opens nothing";
    value->setEnabled(true);
    // The style is found but no view is built for this name, so opening has to fail at that later
    // step.
    control->setPopupTemplate("Missing", controller, nullptr);
    EXPECT_FALSE(control->openPopup());
    control->setPopupTemplate(nullptr, nullptr, nullptr);
    EXPECT_EQ(control->getPopupTemplateName(), nullptr);
    // Passing null for the name must also remove the stored controller, or the control would hold
    // on to it without a template.
    EXPECT_EQ(control->find(UControl::kPopupTemplateController), nullptr);
}

TEST(ControlInteraction, ACreatedControllerWithADialogTemplateRunsAModalDialog)
{
    TestEventController controller;
    controller.modalLoopsForbidden = true;
    TestPopups popups;
    ShownWindow shown;
    auto* control = new UControl(URect(30, 40, 70, 60), nullptr, nullptr, 0);
    shown.window->addSubview(control);
    control->setPopupTemplate("Picker", nullptr, "PickerController");
    // The dialog byte turns the popup into a modal dialog; with this value the dialog also gets a
    // cancel button, as the check below shows.
    popups.templateStyle.dialog = 0x3;
    ASSERT_TRUE(control->openPopup());
    EXPECT_EQ(popups.movedType, IControlPopups::kDialogWindow);
    EXPECT_EQ(popups.builtClass, "PickerController");
    EXPECT_EQ(popups.buttonsFor, popups.window.get());
    EXPECT_TRUE(popups.cancelButton);
    EXPECT_TRUE(popups.window->getWindowFlags() & UWindow::kWindowStateRestored) << "placed at the anchor";

    // A template that keeps the window's own position is not placed; without a dialog byte
    // the created controller stays with a popup.
    popups.templateStyle = { IControlPopups::kKeepPosition & 0x40, 0 };
    ASSERT_TRUE(control->openPopup());
    EXPECT_EQ(popups.movedType, IControlPopups::kPopupWindow);
    EXPECT_EQ(popups.builtClass, "PickerController");
    UPoint position;
    popups.window->getPosition(position);
    // The popup window was created at (0, 0) and is still there, which shows that the anchor at
    // the control's corner was not applied.
    EXPECT_EQ(Point(position), Point(0, 0));

    control->setPopupTemplate("Picker", nullptr, "NoSuchController");
    // Cleared so that the class name recorded by the popup before cannot be mistaken for a result
    // of this attempt.
    popups.builtClass.clear();
    EXPECT_FALSE(control->openPopup()) << "an unknown class leaves the value's target, here none";
    EXPECT_TRUE(popups.builtClass.empty());
}

TEST(ControlInteraction, TheBoundCommandOpensThePopupOnlyForItsOwnCategoryAndName)
{
    TestPopups popups;
    ShownWindow shown;
    OPtr<FController> controller = adoptRef(new FController);
    auto* control = new UControl(URect(0, 0, 20, 20), nullptr, nullptr, 0);
    shown.window->addSubview(control);
    control->setPopupTemplate("Picker", controller, nullptr);
    control->setString(UControl::kCommandCategory, "View", false);
    control->setString(UControl::kCommandName, "Pick", false);

    // Sends the command as an "Interpret" message with the action as its object, and gives back 1
    // if the control took it or 0 if it did not.
    auto interpret = [&](const char8* category, const char8* name) {
        OPtr<GAction> action = adoptRef(new GAction(category, name));
        FMessage message("Interpret");
        message.setObject("Action", action, false);
        return control->handleMessage(message);
    };
    EXPECT_EQ(interpret("View", "pick"), 0) << "names compare case-sensitively";
    // A command that does not match must not have run a popup on the way to its 0.
    EXPECT_EQ(popups.ran, nullptr);
    EXPECT_EQ(interpret("View", "Pick"), 1);
    EXPECT_NE(popups.ran, nullptr);
    // The test's runPopup returns at once, so by now the pressed state has to be taken back.
    EXPECT_FALSE(control->hasFlags(UView::kPressed)) << "pressed only while the popup runs";
}

} // namespace
} // namespace Quillmark::ViewTests
