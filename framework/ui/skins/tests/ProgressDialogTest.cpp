/*
 * Checks the progress dialogs at three levels: the dialog classes themselves, the provider that
 * opens them behind an interface, and the application controller's wait dialog. Most checks go
 * through the dialog's controller, which holds one value per tag; the text views and bars show
 * those values. The fixture gives the dialogs a scheme with a known margin and creators for
 * buttons and bars, so that frames can be computed exactly. Time comes from a clock the tests move
 * by hand, which makes the estimates repeatable.
 */
#include "base/core/object/ClassFactory.h"
#include "base/core/runtime/IProgressDialog.h"
#include "base/core/string/String.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/labels/UTextView.h"
#include "ui/controls/progress/UCustomProgressBar.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/dialogs/UMultiStepProgressDialog.h"
#include "ui/skins/dialogs/UProgressDialogController.h"
#include "ui/skins/dialogs/UProgressDialogProvider.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/model/UIElement.h"
#include "ui/views/controls/UTextButton.h"
#include "ui/views/input/UKeyCode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// The progress dialogs: their fixed layouts, cancellation, time left, skin templates, the
// provider made by class id and the controller's wait dialog.

namespace Quillmark::ControlTests {
namespace {

// Set as the scheme's margin by the fixture. The expected frames are computed from it, so the two
// must stay the same.
constexpr int32 kProgressMargin = 6;
constexpr int32 kButtonHeight = ViewTests::SchemeApplication::kButtonHeight;

struct ProgressDialogs : ControlFixture {
    // The push button and the progress bar that the framework's start installs; the
    // controller's end takes them out again.
    ProgressDialogs()
    {
        UScheme::setControlCreator(UScheme::kTextButton, makeButton);
        UScheme::setControlCreator(UScheme::kProgressBar, makeBar);
        application.scheme->setMetric(UScheme::kMargin, kProgressMargin);
        UApplicationSchemes::setDialogScheme(application.scheme);
    }
    ~ProgressDialogs() override
    {
        // The dialog scheme and the creators are shared by the whole process, so they are cleared
        // for the tests that follow.
        UApplicationSchemes::setDialogScheme(nullptr);
        UScheme::setControlCreator(UScheme::kTextButton, nullptr);
        UScheme::setControlCreator(UScheme::kProgressBar, nullptr);
    }

    static OPtr<UView> makeButton(const URect& rect, int32 style, UValue* value, const char16* title)
    {
        return adoptRef<UView>(new UTextButton(rect, value, title, uint32(style)));
    }
    // Has the signature that setControlCreator takes for each kind of control; a bar has no use
    // for the title.
    static OPtr<UView> makeBar(const URect& rect, int32 style, UValue* value, const char16*)
    {
        return adoptRef<UView>(new UCustomProgressBar(rect, value, uint32(style)));
    }

    // Reads the controller's value and not the view, so it also works for a tag that has no text
    // view in the layout. The tag must exist, as the result is used without a null check.
    static std::string text(UProgressDialog& dialog, int32 tag)
    {
        String value;
        dialog.getController()->getValueByTag(tag)->toText(value);
        return value.narrowText();
    }
    static UValue& value(UProgressDialog& dialog, int32 tag) { return *dialog.getController()->getValueByTag(tag); }
    // The subviews of a class, in order.
    template<class T>
    static std::vector<T*> subviewsOf(UView& view, const char8* className)
    {
        std::vector<T*> found;
        view.forEachSubview([&](UView* subview) {
            // With true, a subclass of the named class matches as well. The class name must be
            // that of T or of a class derived from it, or the cast below is wrong.
            if (subview->isTypeOf(className, true))
                found.push_back(static_cast<T*>(subview));
        });
        return found;
    }
    // Finds every text button and expects each to be an abort button, so a stray button of another
    // name fails the test that asked.
    static std::vector<UTextButton*> abortButtons(UView& view)
    {
        std::vector<UTextButton*> buttons = subviewsOf<UTextButton>(view, "UTextButton");
        for (UTextButton* button : buttons)
            EXPECT_EQ(std::string(String(button->getName()).narrowText()), "Abort");
        return buttons;
    }
    // Returns whether the dialog took the key, which says nothing about whether it was cancelled.
    static bool pressEscape(UProgressDialog& dialog)
    {
        UKeyCode escape;
        escape.virtualKey = UKeyCode::kEscapeKey;
        return dialog.onKeyDown(escape);
    }
};

TEST_F(ProgressDialogs, WithoutACancelFlagThereIsNoAbortAndEscOnlyIsTaken)
{
    OPtr<UProgressDialog> dialog = adoptRef(new UProgressDialog(nullptr, nullptr, 0));
    // A null title falls back to "Progress", both as the window name and as the title value.
    EXPECT_EQ(std::string(String(dialog->getName()).narrowText()), "Progress");
    EXPECT_EQ(text(*dialog, UProgressDialogController::kTitleTag), "Progress");
    for (const char8* name : { "UProgressDialog", "UModalDialog", "UWindow", "UView", "CmObject", "FObject" })
        EXPECT_TRUE(dialog->isTypeOf(name, true)) << name;
    // Compares with the full mask, so every bit of the default style has to be set and not just
    // one of them.
    EXPECT_EQ(dialog->getStyle() & UProgressDialog::kDefaultWindowStyle, UProgressDialog::kDefaultWindowStyle);

    // Text and bar run from margin to margin. The rows are fixed: the text from 30 to 50 and the
    // bar directly below it from 50 to 75.
    const int32 right = width(dialog->getClientRect()) - kProgressMargin;
    std::vector<UTextView*> texts = subviewsOf<UTextView>(*dialog, "UTextView");
    ASSERT_EQ(texts.size(), 1u) << "no time text without the time-left style";
    EXPECT_EQ(texts[0]->getFrame(), URect(kProgressMargin, 30, right, 50));
    std::vector<UCustomProgressBar*> bars = subviewsOf<UCustomProgressBar>(*dialog, "UCustomProgressBar");
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0]->getFrame(), URect(kProgressMargin, 50, right, 75));
    EXPECT_EQ(bars[0], dialog->getProgressControl());
    // The bar works on the controller's own value, so a change of position reaches it without a
    // copy.
    EXPECT_EQ(bars[0]->getValueObject(), &value(*dialog, UProgressDialogController::kProgressTag));
    EXPECT_EQ(bars[0]->getValueObject()->getMax(), 100);
    EXPECT_TRUE(abortButtons(*dialog).empty());
    EXPECT_EQ(dialog->getDefaultControl(), nullptr);

    EXPECT_TRUE(pressEscape(*dialog)) << "the key is taken all the same";
    EXPECT_FALSE(dialog->isCanceled());
    dialog->setInfo(u"a.txt");
    EXPECT_EQ(text(*dialog, UProgressDialogController::kInfoTag), "a.txt");
    // setInfo changes the value at once, but the text view takes it over only when the pending
    // events are delivered.
    deliver();
    EXPECT_EQ(std::string(String(texts[0]->getName()).narrowText()), "a.txt") << "the text view follows the value";

    // The dialog refuses when asked whether it can close, yet a direct call of close() from the
    // program still ends it.
    EXPECT_FALSE(dialog->canClose());
    EXPECT_TRUE(dialog->close());
    EXPECT_TRUE(dialog->isClosing());
}

TEST_F(ProgressDialogs, AbortAndEscSetTheCallersFlagAndTheDialogStaysOpen)
{
    // Starts as true so that the clearing by the constructor can be seen.
    bool cancel = true;
    OPtr<UProgressDialog> dialog = adoptRef(new UProgressDialog(u"Copy", &cancel, UProgressDialog::kShowTimeLeft));
    EXPECT_FALSE(cancel) << "cleared when the dialog is made";
    std::vector<UTextButton*> buttons = abortButtons(*dialog);
    ASSERT_EQ(buttons.size(), 1u);
    const URect& client = dialog->getClientRect();
    // The locals hide the functions of the same name, hence the qualified calls.
    const int32 width = Quillmark::width(client), height = Quillmark::height(client);
    // The button is 100 wide and sits in the lower right corner, one margin away from both edges.
    EXPECT_EQ(buttons[0]->getFrame(), URect(width - kProgressMargin - 100, height - kButtonHeight - kProgressMargin, width - kProgressMargin, height - kProgressMargin));
    EXPECT_EQ(dialog->getDefaultControl(), buttons[0]);
    std::vector<UTextView*> texts = subviewsOf<UTextView>(*dialog, "UTextView");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1]->getFrame(), URect(kProgressMargin, 85, width - kProgressMargin, 105));

    for (int32 press = 0; press < 2; ++press) {
        // Cleared before each press, so the second round shows that a dialog already cancelled
        // still sets the flag.
        cancel = false;
        EXPECT_TRUE(pressEscape(*dialog));
        EXPECT_TRUE(cancel) << "every press sets the flag";
    }
    cancel = false;
    // Applying 1 to the button's value stands for a click and needs no mouse events.
    buttons[0]->getValueObject()->applyValue(1);
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(dialog->isCanceled());
    // Cancelling only reports the wish. The code that owns the flag has to close the dialog.
    EXPECT_FALSE(dialog->isClosing());
}

TEST_F(ProgressDialogs, SetCancelFlagAddsTheAbortButtonOnce)
{
    OPtr<UProgressDialog> dialog = adoptRef(new UProgressDialog(u"Copy", nullptr, 0));
    bool first = true, second = false;
    // The first flag brings in the button; the second call only changes which flag it sets.
    dialog->setCancelFlag(&first);
    dialog->setCancelFlag(&second);
    std::vector<UTextButton*> buttons = abortButtons(*dialog);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(dialog->getDefaultControl(), buttons[0]);
    EXPECT_EQ(dialog->getCancelFlag(), &second);
    buttons[0]->getValueObject()->applyValue(1);
    EXPECT_TRUE(second);
}

TEST_F(ProgressDialogs, TheTimeLeftWaitsHalfASecondThenFollowsTheEstimate)
{
    OPtr<UProgressDialog> dialog = adoptRef(new UProgressDialog(u"Copy", nullptr, UProgressDialog::kShowTimeLeft));
    dialog->setMaximum(100);
    dialog->setPosition(0);
    // The clock counts milliseconds. After 400 there is progress but still no estimate.
    clock.now += 400;
    dialog->setPosition(25);
    EXPECT_EQ(text(*dialog, UProgressDialogController::kTimeTag), "");
    // Now 30 s have passed at 25 of 100. The whole job is then expected to take 120 s, which
    // leaves 90 s, or 1 minute 30 seconds. The position is set again without a change because that
    // call is what refreshes the text.
    clock.now += 29600;
    dialog->setPosition(25);
    EXPECT_EQ(text(*dialog, UProgressDialogController::kTimeTag), "Estimated Time Remaining: 1minutes 30sec");
}

// The step text and the step bar come below the plain layout. No time-left style is given, so
// there are just two text views, but the estimate is still written to the time value.
TEST_F(ProgressDialogs, AMultiStepDialogAddsTheStepRowsAndCountsStepsInItsEstimate)
{
    OPtr<UMultiStepProgressDialog> dialog = adoptRef(new UMultiStepProgressDialog(u"Install", nullptr, 0));
    EXPECT_TRUE(dialog->isTypeOf("UMultiStepProgressDialog", false));
    EXPECT_TRUE(dialog->isTypeOf("UProgressDialog", true));
    const int32 right = width(dialog->getClientRect()) - kProgressMargin;
    std::vector<UCustomProgressBar*> bars = subviewsOf<UCustomProgressBar>(*dialog, "UCustomProgressBar");
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0]->getStyle(), uint32(UCustomProgressBar::kBorder));
    EXPECT_EQ(bars[1]->getFrame(), URect(kProgressMargin, 130, right, 155));
    EXPECT_EQ(bars[1]->getStyle(), uint32(UCustomProgressBar::kBorder));
    EXPECT_EQ(bars[1], dialog->getStepControl());
    EXPECT_EQ(bars[1]->getValueObject(), &value(*dialog, UProgressDialogController::kStepProgressTag));
    std::vector<UTextView*> texts = subviewsOf<UTextView>(*dialog, "UTextView");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1]->getFrame(), URect(kProgressMargin, 110, right, 130));

    // The bar's progress counts as a part of the current step: 1 step and 50 of 100 make 1.5 of 4
    // steps, or 0.375. Reached in 3 s, that means 8 s in total and 5 s left.
    dialog->setStepMaximum(4);
    dialog->setMaximum(100);
    dialog->setPosition(50);
    clock.now += 3000;
    dialog->setStepPosition(1);
    EXPECT_EQ(dialog->getStepPosition(), 1);
    EXPECT_EQ(text(*dialog, UProgressDialogController::kTimeTag), "Estimated Time Remaining: 5sec")
        << "(1 + 0.5) / 4 done after 3 s";
    dialog->setStepText(u"Step 2");
    EXPECT_EQ(text(*dialog, UProgressDialogController::kStepTag), "Step 2");
}

TEST_F(ProgressDialogs, ASkinTemplateReplacesTheLayoutAndHandsOverItsControls)
{
    static const char8 kSkin[] = R"(<skin><templates>
  <template name="UProgressDialog" size="0,0,300,90"><view title="inside" size="5,5,20,20"/></template>
</templates></skin>)";
    // The wizard must be loaded before the dialog is made, because the constructor looks for a
    // template named after the dialog's class. It becomes the current wizard without a call of
    // setCurrent.
    UIWizard holder;
    holder.loadDescriptionFromText(kSkin, int32(std::strlen(kSkin)));
    ASSERT_EQ(UIWizard::current(), &holder);
    // Declared before the dialog, so the flag is still there when the dialog is destroyed.
    bool cancel = false;
    OPtr<UProgressDialog> dialog = adoptRef(new UProgressDialog(u"Copy", nullptr, 0x4));
    EXPECT_TRUE(subviewsOf<UCustomProgressBar>(*dialog, "UCustomProgressBar").empty()) << "no fixed layout";
    ASSERT_EQ(dialog->getSubviewCount(), 1);
    EXPECT_EQ(dialog->getSubviewAt(0)->getWidth(), 300);
    EXPECT_EQ(dialog->getSubviewAt(0)->getHeight(), 90);

    UProgressDialogController& controller = *dialog->getController();
    // The condition follows the cancel flag: false while there is none, true once one is set
    // below.
    EXPECT_FALSE(controller.checkCondition(UProgressDialogController::kCanCancelCondition));
    OPtr<UControl> bar = adoptRef<UControl>(new UCustomProgressBar(URect(0, 0, 50, 10), 0));
    OPtr<UControl> abort = adoptRef(new UControl(URect(0, 0, 20, 10), u"Stop", nullptr, 0));
    OPtr<UView> plain = adoptRef(new UView(URect(0, 0, 5, 5), nullptr));
    UIElement progressElement("progress"), abortElement("abort");
    // The controller recognises a control by the name of its element and hands back the view it
    // was given.
    EXPECT_EQ(controller.verifyView(bar.get(), &progressElement), bar.get());
    // This view has the right element name but is not a control. It comes after the bar and would
    // replace it if it were accepted, so the check of getProgressControl below shows that it is
    // passed over.
    EXPECT_EQ(controller.verifyView(plain.get(), &progressElement), plain.get());
    EXPECT_EQ(controller.verifyView(abort.get(), &abortElement), abort.get());
    EXPECT_EQ(dialog->getProgressControl(), bar.get());
    EXPECT_EQ(bar->getStyle(), 0x4u) << "the bar takes the dialog's style";
    EXPECT_EQ(dialog->getAbortControl(), abort.get());
    // A skin's abort control stays hidden until there is a flag for it to set.
    EXPECT_FALSE(abort->isVisible());
    dialog->setCancelFlag(&cancel);
    EXPECT_TRUE(abort->isVisible());
    EXPECT_TRUE(controller.checkCondition(UProgressDialogController::kCanCancelCondition));
}

// A template whose style has a "skinstyle" bit makes the dialog show through in the
// scheme's "windowTransparency".
TEST_F(ProgressDialogs, ASkinStyleTemplateShowsThroughInTheSchemesWindowTransparency)
{
    constexpr uint32 kTransparency = 0xFF00FF00;
    application.scheme->setNamedColor(UWindow::kSkinTransparencyColor, UColor(kTransparency), 0);
    struct Case {
        const char* style;
        bool expected;
    };
    // The second case shows that "clientmovable" counts as a skin style bit even next to
    // "dialogstyle", which alone does not.
    for (const Case& c : { Case { "skinstyle", true }, Case { "dialogstyle|clientmovable", true }, Case { "dialogstyle", false } }) {
        SCOPED_TRACE(c.style);
        std::string skin = std::string(R"(<skin><templates><template name="UProgressDialog" size="0,0,300,90" style=")")
            + c.style + R"("/></templates></skin>)";
        // Each case has its own wizard, so no template is carried over from the case before.
        UIWizard holder;
        holder.loadDescriptionFromText(skin.c_str(), int32(skin.size()));
        OPtr<UProgressDialog> dialog = adoptRef(new UProgressDialog(u"Copy", nullptr, 0));
        auto* kept = static_cast<UColor*>(dialog->attributes().getObject(UWindow::kTransparencyColor));
        ASSERT_EQ(kept != nullptr, c.expected);
        // Without a kept colour the constant is compared with itself, so this line tests something
        // only in the cases that expect a colour.
        EXPECT_EQ(kept ? kept->getArgb() : kTransparency, kTransparency);
    }
}

// The provider as another module makes it.
OPtr<IProgressDialog> makeProvider()
{
    FUnknown* made = ClassFactory::instance()->createObject(IProgressDialog::iid);
    // The ASSERT macros need a function that returns void. This one reports the failure, returns
    // an empty pointer and leaves it to the caller to stop.
    EXPECT_NE(made, nullptr);
    return made ? adoptRef(static_cast<IProgressDialog*>(made)) : OPtr<IProgressDialog>();
}

TEST_F(ProgressDialogs, TheProviderOpensOneDialogOfTheTypeAsked)
{
    OPtr<IProgressDialog> provider = makeProvider();
    ASSERT_TRUE(provider);
    // The interface does not give access to the dialog, so the test goes through the concrete
    // class.
    auto& object = *static_cast<UProgressDialogProvider*>(provider.get());
    EXPECT_EQ(provider->setPosition(1), kResultUnexpected) << "no dialog yet";
    // An unknown type gives kResultFalse, while a second open during a running dialog gives
    // kResultFailed. Calls that need a dialog give kResultUnexpected when there is none.
    EXPECT_EQ(provider->open(9, nullptr, nullptr), kResultFalse);

    bool cancel = true;
    ASSERT_EQ(provider->open(IProgressDialog::kProgress, u"Copy", &cancel), kResultOk);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(provider->open(IProgressDialog::kProgress, u"Copy", nullptr), kResultFailed) << "one at a time";
    // Good only until close() below, after which the provider has no dialog.
    UProgressDialog& plain = *object.getDialog();
    EXPECT_EQ(plain.getDialogStyle(), UProgressDialog::kShowTimeLeft);
    EXPECT_EQ(provider->setText(u"a.txt"), kResultOk);
    EXPECT_EQ(text(plain, UProgressDialogController::kInfoTag), "a.txt");
    // The info text and the bar maximum are separate only in a multi-step dialog. A plain one
    // refuses both calls and keeps its text.
    EXPECT_EQ(provider->setInfoText(u"b.txt"), kResultFalse);
    EXPECT_EQ(provider->setBarMaximum(10), kResultFalse);
    EXPECT_EQ(text(plain, UProgressDialogController::kInfoTag), "a.txt");
    provider->setMaximum(50);
    provider->setPosition(20);
    // Advancing is relative: 20 and 5 give 25.
    provider->advance(5);
    EXPECT_EQ(value(plain, UProgressDialogController::kProgressTag).getValue(), 25);
    EXPECT_EQ(provider->show(), kResultOk);
    EXPECT_EQ(provider->close(), kResultOk);
    EXPECT_EQ(object.getDialog(), nullptr);
    EXPECT_EQ(provider->close(), kResultUnexpected);

    ASSERT_EQ(provider->open(IProgressDialog::kBusy, nullptr, nullptr), kResultOk);
    // The cast relies on the fixture's creator, which makes each progress bar a
    // UCustomProgressBar.
    auto* busyBar = static_cast<UCustomProgressBar*>(object.getDialog()->getProgressControl());
    ASSERT_NE(busyBar, nullptr);
    EXPECT_NE(busyBar->getBusyAnimation(), nullptr);
    EXPECT_TRUE(subviewsOf<UTextButton>(*object.getDialog(), "UTextButton").empty());
    provider->close();

    ASSERT_EQ(provider->open(IProgressDialog::kMultiStep, u"Install", nullptr), kResultOk);
    UProgressDialog& steps = *object.getDialog();
    EXPECT_TRUE(steps.isA("UMultiStepProgressDialog"));
    // In a multi-step dialog the general calls address the steps: maximum, position and text go to
    // the step row. The bar is driven by setBarMaximum and advance, and the info line by
    // setInfoText. So 2 of 3 steps and 10 of 40 on the bar stand side by side.
    provider->setMaximum(3);
    provider->setPosition(2);
    provider->setText(u"Second");
    EXPECT_EQ(provider->setInfoText(u"All"), kResultOk);
    EXPECT_EQ(provider->setBarMaximum(40), kResultOk);
    provider->advance(10);
    EXPECT_EQ(value(steps, UProgressDialogController::kStepProgressTag).getMax(), 3);
    EXPECT_EQ(steps.getStepPosition(), 2);
    EXPECT_EQ(text(steps, UProgressDialogController::kStepTag), "Second");
    EXPECT_EQ(text(steps, UProgressDialogController::kInfoTag), "All");
    EXPECT_EQ(value(steps, UProgressDialogController::kProgressTag).getMax(), 40);
    EXPECT_EQ(value(steps, UProgressDialogController::kProgressTag).getValue(), 10);

    // Once the application quits no dialog opens.
    provider->close();
    // The dialog is closed first, since an open one would make the next open fail for another
    // reason and prove nothing about quitting.
    ASSERT_TRUE(controller.quit("Test"));
    EXPECT_EQ(provider->open(IProgressDialog::kProgress, nullptr, nullptr), kResultFailed);
}

TEST_F(ProgressDialogs, TheWaitDialogIsABusyProgressDialogThatACancelCloses)
{
    ASSERT_EQ(controller.openProgress(u"Saving"), kResultOk);
    EXPECT_EQ(controller.openProgress(u"Again"), kResultFailed);
    // While the wait dialog is open, a progress window of the caller's own is refused too.
    EXPECT_EQ(controller.openProgressWindow(static_cast<UView*>(shown.window.get())), kResultFailed);
    // The window's name is fixed; the text passed in appears as the info line.
    auto* dialog = static_cast<UProgressDialog*>(controller.getDesktop()->findWindowByName(u"Application Disabled"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isA("UProgressDialog"));
    EXPECT_EQ(dialog->getDialogStyle(), int32(UCustomProgressBar::kBusy));
    EXPECT_EQ(text(*dialog, UProgressDialogController::kInfoTag), "Saving");
    EXPECT_TRUE(pressEscape(*dialog));
    // Escape marks the cancel, and the dialog is closed by the time this tick is done.
    platform.tick();
    EXPECT_EQ(controller.closeProgress(), kResultFailed) << "the cancel closed it";

    ASSERT_EQ(controller.openProgress(nullptr), kResultOk);
    // Looked up again, because the earlier pointer belongs to the dialog that was closed.
    dialog = static_cast<UProgressDialog*>(controller.getDesktop()->findWindowByName(u"Application Disabled"));
    ASSERT_NE(dialog, nullptr);
    // Without a text the info line shows the window's name.
    EXPECT_EQ(text(*dialog, UProgressDialogController::kInfoTag), "Application Disabled");
    EXPECT_EQ(controller.closeProgress(), kResultOk);
    EXPECT_EQ(controller.closeProgress(), kResultFailed);
}

} // namespace
} // namespace Quillmark::ControlTests
