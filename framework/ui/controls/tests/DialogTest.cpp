/*
 * Builds modal dialogs on a test desktop and checks their layout, their keys and focus, and what
 * the asking functions hand back. The fixture gives the scheme known metrics, from which the
 * expected frames are computed, and switches modal runs to scripted answers, so that no run waits
 * for a user. A ScriptedAnswers object adds a script that can edit the controls or close the
 * window before the run is answered. A DialogController plays the application's side and can
 * rename the action button, refuse to close or own the OK value. The dialog scheme, the answer
 * policy, the control popups and the online help are process-wide, so a test that changes one must
 * leave it reset for the next.
 */
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/controls/dialogs/AskText.h"
#include "ui/controls/dialogs/UCommonDialog.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/controls/text/UTextDisplay.h"
#include "ui/controls/valueboxes/UValueBox.h"
#include "ui/views/controls/IControlPopups.h"
#include "ui/controls/dialogs/UStandardDialog.h"
#include "ui/controls/layouts/UNewLayoutDialog.h"
#include "ui/application/layouts/UWindowLayout.h"
#include "ui/controls/help/UHelpButton.h"
#include "ui/controls/help/UOnlineHelp.h"
#include "ui/views/controller/FController.h"
#include "ui/views/controls/MsTextButton.h"
#include "ui/views/controls/UTextButton.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/graphics/tests/FontTestSupport.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/layout/UAlignView.h"
#include "ui/views/layout/URowColumn.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/ModalAnswerPolicy.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/network/FUrlHttpHandler.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/urls/FUrl.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/objects/files/FNPath.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UFloatValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "base/runtime/valueobjects/UValueProxy.h"

#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <thread>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Quillmark::DialogTests {
namespace {

using Names = std::vector<std::string>;

// Registered while the program's statics are set up, thus before the tests run. GoogleTest takes
// ownership of the environment, so it must not be deleted here.
const testing::Environment* const dialogFonts = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

// The six metrics differ from one another, so a layout that takes the wrong one ends up with a
// different number in its frame.
constexpr int32 kMargin = 4;
constexpr int32 kInset = 10;
constexpr int32 kInsetH = 8;
constexpr int32 kInsetV = 6;
constexpr int32 kSpacing = 5;
constexpr int32 kSizerInset = 12;

// A controller with settable answers: messages by name, conditions, published objects;
// it keeps the names of the messages and the notifications it gets.
class DialogController : public FController {
public:
    int32 handleMessage(FMessage& message) override
    {
        // The name is kept before any answer is chosen, so messages answered with 0 are in the
        // list too, in the order of their arrival.
        names.emplace_back(message.getName());
        // The action name travels back inside the message, and 1 reports it as answered. With an
        // empty actionName the message falls through to the table like any other.
        if (message.isMessage("EnquireActionButtonName") && !actionName.empty()) {
            message.setString16("ActionButtonName", actionName.c_str());
            return 1;
        }
        // A message without an entry gives 0, so a test can refuse something by adding an entry
        // and return to the default by erasing it.
        auto it = answers.find(message.getName());
        return it == answers.end() ? 0 : it->second;
    }
    bool checkCondition(const char8* name) override { return conditions.count(name) != 0; }
    void notify(CmObject*, int32 message) override { notices.push_back(message); }

    std::map<std::string, int32> answers;
    std::set<std::string> conditions;
    std::u16string actionName;
    Names names;
    std::vector<int32> notices;
};

// A target that keeps the values it is told.
struct ValueTarget : CmObject {
    // The cast is unchecked, so this target may be set on UValue objects alone. The value is read
    // during the notification, which is why a press that goes up and comes down again leaves two
    // entries.
    void notify(CmObject* changed, int32) override { values.push_back(static_cast<UValue*>(changed)->getValue()); }
    std::vector<int32> values;
};

// The scheme that puts the buttons over the dialog's content.
class OverContentScheme : public UScheme {
public:
    int32 handleMessage(FMessage& message) override
    {
        // One message is answered here and the rest go on to UScheme, so metrics and colours work
        // as in a plain scheme.
        return message.isMessage("styleDialogButtonsOnContent") ? 1 : UScheme::handleMessage(message);
    }
};

// keepAnswer() has no object to write to, so the lines go into a global. It outlives a test, and
// the fixture's constructor empties it for the next one.
Names g_answerLog;

void keepAnswer(const char8* line)
{
    g_answerLog.emplace_back(line);
}

// Used for the application's scheme and for a scheme that a test makes itself; a scheme without
// these metrics would not give the frames the tests compute.
void setDialogMetrics(UScheme& scheme)
{
    scheme.setMetric(UScheme::kButtonWidth, ViewTests::SchemeApplication::kButtonWidth);
    scheme.setMetric(UScheme::kButtonHeight, ViewTests::SchemeApplication::kButtonHeight);
    scheme.setMetric(UScheme::kMargin, kMargin);
    scheme.setMetric(UScheme::kDialogInset, kInset);
    scheme.setMetric(UScheme::kDialogButtonInsetH, kInsetH);
    scheme.setMetric(UScheme::kDialogButtonInsetV, kInsetV);
    scheme.setMetric(UScheme::kDialogButtonSpacing, kSpacing);
    scheme.setMetric(UScheme::kDialogButtonSizerInset, kSizerInset);
}

// The push buttons' creator and the dialog window maker installed, a desktop, and the
// application's scheme as the dialog scheme; modal runs answer at once and log here.
struct DialogFixture : ::testing::Test {
    DialogFixture()
    {
        OneTimeProcedure::runInit(50);
        setDialogMetrics(*application.scheme);
        UApplicationSchemes::setDialogScheme(application.scheme);
        // The setters return the earlier state, which the destructor puts back, so tests outside
        // this fixture find the policy as it was.
        wasScripted = ModalAnswerPolicy::setScripted(true);
        previousSink = ModalAnswerPolicy::setLogSink(keepAnswer);
        g_answerLog.clear();
    }
    ~DialogFixture() override
    {
        // This body runs before the members are destroyed, so the scheme is withdrawn as dialog
        // scheme while the application that holds it still exists.
        ModalAnswerPolicy::setLogSink(previousSink);
        ModalAnswerPolicy::setScripted(wasScripted);
        UApplicationSchemes::setDialogScheme(nullptr);
    }

    // The name doubles as a dialog title where a test passes none. A caller that adds the view
    // with addSubview() hands over the reference with take().
    static OPtr<UView> content(int32 width = 200, int32 height = 100)
    {
        return adoptRef(new UView(URect(0, 0, width, height), u"Content"));
    }
    static UTextButton* addButton(UView& parent, const URect& frame, const char16* title, UValue* value = nullptr)
    {
        // The parent takes over the new button, so the returned pointer is borrowed and is good
        // while the button stays in the tree.
        auto* button = new UTextButton(frame, value, title, 0);
        parent.addSubview(button);
        return button;
    }
    static URowColumn* rowOf(UModalDialog& dialog)
    {
        // The row is reached through the default control, whose parent it is. This holds for
        // dialogs whose buttons were built by the dialog itself; for a button added by a test the
        // unchecked cast would be wrong. Without a default control the result is null.
        UControl* ok = dialog.getDefaultControl();
        return ok ? static_cast<URowColumn*>(ok->getParent()) : nullptr;
    }
    static Names titlesIn(UView& view)
    {
        Names titles;
        // The titles come in subview order, so a button that changes its place among its siblings
        // shows as a changed list.
        view.forEachSubview([&](UView* subview) { titles.emplace_back(String(subview->getName()).narrowText()); });
        return titles;
    }

    // Declared ahead of the desktop and the event controller, so it is constructed before them and
    // destroyed after them.
    ViewTests::SchemeApplication application;
    ViewTests::TestDesktop desktop;
    ViewTests::TestEventController events;
    bool wasScripted = true;
    ModalAnswerPolicy::LogSink previousSink = nullptr;
};

TEST_F(DialogFixture, AStandardDialogFramesItsContentAndBuildsTheButtonRowWithOkBehindCancel)
{
    OPtr<UView> view = content();
    OPtr<UStandardDialog> dialog = adoptRef(new UStandardDialog(view, 0, true, nullptr, nullptr, nullptr));
    EXPECT_EQ(String(dialog->getName()).narrowText(), std::string("Content")) << "the content's name as title";
    EXPECT_EQ(dialog->getStyle() & UModalDialog::kDialogStyle, UModalDialog::kDialogStyle);
    EXPECT_EQ(dialog->getWindowType(), UWindow::kModal);
    EXPECT_TRUE(dialog->isCancelled());
    // The content came in at (0, 0) and is moved by the inset on both axes; its size of 200 x 100
    // is kept.
    EXPECT_EQ(view->getFrame(), URect(kInset, kInset, kInset + 200, kInset + 100));
    EXPECT_EQ(view->getAttach(), uint32(UView::kAttachMask));
    EXPECT_STREQ(String(dialog->getIdentifier()).narrowText(), "UView");

    URowColumn* row = rowOf(*dialog);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(titlesIn(*row), (Names { "OK", "Cancel" }));
    auto* align = static_cast<UAlignView*>(row->getParent());
    ASSERT_TRUE(align->isA("UAlignView"));
    // With the metrics above, the width is 10 + 200 + 10 = 220 and the row starts at 10 + 100 + 6
    // = 116. The row's frame then runs from 8 to 212, and the dialog ends 6 below it.
    const int32 width = kInset + 200 + kInset;
    const int32 rowTop = kInset + 100 + kInsetV;
    EXPECT_EQ(align->getFrame(), URect(kInsetH, rowTop, width - kInsetH, rowTop + ViewTests::SchemeApplication::kButtonHeight));
    EXPECT_EQ(align->getAttach(), uint32(UView::kAttachLeft | UView::kAttachRight | UView::kAttachBottom));
    EXPECT_EQ(dialog->getWidth(), width);
    EXPECT_EQ(dialog->getHeight(), align->getFrame().bottom + kInsetV);
    // The limits hold the smallest width and height in left and top and the largest in right and
    // bottom, so the dialog may grow freely but not shrink below its first size.
    EXPECT_EQ(dialog->getSizeLimits(), URect(dialog->getWidth(), dialog->getHeight(), INT_MAX, INT_MAX));
    UControl* ok = row->getFirstSubview()->isTypeOf("UControl", true) ? static_cast<UControl*>(row->getFirstSubview()) : nullptr;
    EXPECT_EQ(dialog->getDefaultControl(), ok);
    EXPECT_EQ(ok->getTag(), UStandardDialog::kOkTag);
    EXPECT_EQ(static_cast<UControl*>(row->getLastSubview())->getTag(), UStandardDialog::kCancelTag);

    // The order of the buttons is compared before and after this call, because showing the dialog
    // is what moves the default control to the end of the row.
    ASSERT_TRUE(dialog->show());
    EXPECT_EQ(titlesIn(*row), (Names { "Cancel", "OK" })) << "shown, the default control goes behind Cancel";
    EXPECT_EQ(dialog->getFocusView(), ok);
    auto* native = static_cast<MsTextButton*>(static_cast<UTextButton*>(ok)->getPlatformControl());
    ASSERT_NE(native, nullptr);
    EXPECT_TRUE(native->isDefaultStyle()) << "the native button shows the default look";
    UKeyCode mnemonic;
    ASSERT_TRUE(ok->getKeyCode(mnemonic));
    // The mnemonic is the first letter of "OK" in lower case.
    EXPECT_EQ(mnemonic.character, u'o');
    dialog->closeNow();
}

TEST_F(DialogFixture, TheRowFollowsTheSchemeTheSizeGripTheControllerAndAMinimumWidth)
{
    OPtr<OverContentScheme> over = adoptRef(new OverContentScheme);
    // This scheme replaces the fixture's, so it needs the same metrics before the dialog is laid
    // out with it.
    setDialogMetrics(*over);
    UApplicationSchemes::setDialogScheme(over);
    OPtr<DialogController> controller = adoptRef(new DialogController);
    controller->actionName = u"Apply";
    // The condition is expected to put kSkipFocusNavigation on the action button, which is checked
    // further down.
    controller->conditions = { "actionFocusNoRemote" };
    OPtr<UModalDialog> dialog = adoptRef(new UModalDialog(URect(0, 0, 300, 100), UWindow::kSizeGrip, u"Over"));
    // The controller has to be in place before addDialogButtons(), which asks it for the button
    // names.
    dialog->setWindowController(controller);
    dialog->addSubview(content(300, 100).take());
    UPoint first;
    // The tag 7 goes to the action button, and the last argument receives that button's origin in
    // window coordinates, compared with frameToWindow() below.
    dialog->addDialogButtons(7, UModalDialog::kNoCancelButton, "topic", &first);
    URowColumn* row = rowOf(*dialog);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(titlesIn(*row), (Names { "Apply" }));
    EXPECT_TRUE(row->getFirstSubview()->hasFlags(UView::kSkipFocusNavigation));
    EXPECT_EQ(dialog->getDefaultControl()->getTag(), 7);
    const URect& align = row->getParent()->getFrame();
    EXPECT_EQ(align.bottom, 100 - kInsetV) << "over the content";
    // The right edge is 300 - 8 - 12 = 280: the size grip takes another kSizerInset. The bottom is
    // 100 - 6 = 94, inside the content, so the height of the dialog stays at 100.
    EXPECT_EQ(align.right, 300 - kInsetH - kSizerInset);
    EXPECT_EQ(dialog->getHeight(), 100);
    EXPECT_EQ(dialog->getSubviewCount(), 2) << "no help button without a help system";
    UPoint expected(0, 0);
    dialog->getDefaultControl()->frameToWindow(expected);
    EXPECT_EQ(first, expected);
    // Both names are asked for, although kNoCancelButton leaves the action button alone in the
    // row.
    EXPECT_EQ(controller->names, (Names { "EnquireActionButtonName", "EnquireCancelButtonName" }));

    // A narrow dialog widens until the row leaves four margins free.
    UApplicationSchemes::setDialogScheme(application.scheme);
    OPtr<UModalDialog> narrow = adoptRef(new UModalDialog(URect(0, 0, 80, 20), 0, u"Narrow"));
    narrow->addSubview(content(80, 20).take());
    narrow->addDialogButtons(1, -1, nullptr, nullptr);
    // The first dialog's row holds a single button, so one spacing and one more button make the
    // width of a row with OK and Cancel. That dialog must therefore stay alive up to here.
    const int32 rowWidth = row->getWidth() + kSpacing + ViewTests::SchemeApplication::kButtonWidth;
    EXPECT_EQ(rowOf(*narrow)->getWidth(), rowWidth);
    // Beyond the row the dialog gets 2 * 8 for the insets and 4 * 4 for the margins, 32 in all.
    EXPECT_EQ(narrow->getWidth(), rowWidth + 2 * kInsetH + 4 * kMargin);
}

TEST_F(DialogFixture, ScriptedRunsAnswerWithTheDefaultButtonAndWithoutCancelAlwaysConfirm)
{
    EXPECT_TRUE(runStandardDialog(content(), 0, true, u"Ask", nullptr));
    EXPECT_EQ(g_answerLog, (Names { "Modal window \"Ask\" answered with its default button" }));

    OPtr<DialogController> refusing = adoptRef(new DialogController);
    // Answering "modal apply" with kKeepOpen turns the OK down, so a run that has a Cancel button
    // reports false.
    refusing->answers["modal apply"] = UStandardDialog::kKeepOpen;
    EXPECT_FALSE(runStandardDialog(content(), 0, true, u"Ask", refusing));
    // A plain search by name, as the run also sends messages this test does not list.
    auto heard = [&](const char8* name) {
        return std::find(refusing->names.begin(), refusing->names.end(), name) != refusing->names.end();
    };
    EXPECT_TRUE(heard("Window beginModal"));
    EXPECT_TRUE(heard("modal apply"));
    EXPECT_TRUE(runStandardDialog(content(), 0, false, u"Tell", refusing)) << "no Cancel: true however it closed";

    OPtr<DialogController> skipping = adoptRef(new DialogController);
    // With this condition neither the row nor a help button is added, although a topic is passed.
    // The content remains the one subview, there is no default control, and the dialog measures
    // 220 x 120, the content and its insets.
    skipping->conditions = { UModalDialog::kSkipStandardButtons };
    OPtr<UStandardDialog> bare = adoptRef(new UStandardDialog(content(), 0, true, u"Bare", "help", skipping));
    EXPECT_EQ(bare->getSubviewCount(), 1);
    EXPECT_EQ(bare->getDefaultControl(), nullptr);
    EXPECT_EQ(bare->getWidth(), kInset + 200 + kInset);
    EXPECT_EQ(bare->getHeight(), kInset + 100 + kInset);
}

// The first view below root, depth first, that passes the type test.
UView* findViewOfType(UView& root, const char8* type)
{
    UView* found = nullptr;
    // The visit goes on after a match, so the test of found keeps a later view from replacing the
    // first one. A view is tested before its own subviews, and root itself is not tested. The
    // result is null if nothing matches.
    root.forEachSubview([&](UView* view) {
        if (!found)
            found = view->isTypeOf(type, true) ? view : findViewOfType(*view, type);
    });
    return found;
}

// Installs a window script for the lifetime of the object.
struct ScriptedAnswers {
    // The script in force before is kept and put back by the destructor, so these objects can be
    // nested and must end in the reverse order of their making. A script captures by reference in
    // most tests below, so what it captures has to outlive the run.
    explicit ScriptedAnswers(ModalAnswerPolicy::WindowScript script)
        : previous(ModalAnswerPolicy::setWindowScript(std::move(script)))
    {
    }
    ~ScriptedAnswers() { ModalAnswerPolicy::setWindowScript(std::move(previous)); }
    ModalAnswerPolicy::WindowScript previous;
};

// A skin with a "CommonDialog" template: a title label over the "title" value and a text
// edit named "userinput" over the "userinput" proxy.
class CommonDialogSkin : public IControlPopups {
public:
    // The template and the measuring in the title test both use this, so the measured view has the
    // same style and text handling as the real one.
    static UTextDisplay* titleDisplay(const URect& frame, UValue* value)
    {
        return new UTextDisplay(frame, UTextDisplay::kNoTitle | UTextDisplay::kAutoWidth, value, u"title", 0);
    }

    // Registers itself for the whole process, and the destructor sets the registration to null and
    // not to an earlier one. So there may be one skin at a time, and it must outlive the dialogs
    // that use it.
    CommonDialogSkin() { setControlPopups(this); }
    ~CommonDialogSkin() { setControlPopups(nullptr); }
    // The destructor of a copy would withdraw the registration while the first object is still in
    // use, so copying is ruled out.
    CommonDialogSkin(const CommonDialogSkin&) = delete;
    CommonDialogSkin& operator=(const CommonDialogSkin&) = delete;

    OPtr<UView> createView(const char8* name, IController* controller) override
    {
        // Null for any other name tells the caller that the skin has no such template.
        if (std::string(name) != UCommonDialog::kTemplateName)
            return nullptr;
        OPtr<UView> view = adoptRef(new UView(URect(0, 0, 250, 60), nullptr));
        // The two views work on values found through the controller, not on values of their own.
        // That is how the title reaches the label and the typed text gets back to the dialog.
        auto* title = titleDisplay(URect(10, 5, 110, 25), controller->findValue(UCommonDialog::kTitleName));
        view->addSubview(title);
        // The view is reported once it is in its parent, and the same order is kept for the edit
        // below.
        controller->viewCreated(title, nullptr);
        auto* edit = new UTextEdit(URect(10, 30, 240, 50), 0, controller->findValue(UCommonDialog::kUserInputName), u"userinput", 0);
        view->addSubview(edit);
        controller->viewCreated(edit, nullptr);
        return view;
    }
    bool findTemplate(const char8* name, TemplateStyle& style) override
    {
        // The style is filled in whatever the name is; the returned flag tells whether the
        // template exists.
        style.style = templateStyle;
        return std::string(name) == UCommonDialog::kTemplateName;
    }
    // The interface demands these three; the tests make their windows themselves, so they have
    // nothing to do here.
    UWindow* moveIntoWindow(UView*, int32) override { return nullptr; }
    void addDialogButtons(UWindow*, bool) override { }
    void runPopup(UWindow*) override { }

    // Read through findTemplate(), so a test must set it before it constructs the dialog.
    uint32 templateStyle = UWindow::kTitle;
};

// The standard input dialogs, each answered by a script that may edit the control and
// may cancel (closing the dialog without OK).
TEST_F(DialogFixture, TheInputDialogsAnswerWhatWasConfirmedAndNothingWhenCancelled)
{
    struct Case {
        const char* name;
        bool edit;
        bool cancel;
        int32 expected;
    };
    for (const Case& row : { Case { "unchanged, confirmed", false, false, 7 }, Case { "edited, confirmed", true, false, 9 },
             Case { "unchanged, cancelled", false, true, 0 }, Case { "edited, cancelled", true, true, 0 } }) {
        SCOPED_TRACE(row.name);
        // The script is handed the window while the run is open, which is the one time the test
        // can reach the control. It looks the box up by type, as askInteger() hands out no pointer
        // to it.
        ScriptedAnswers script([&](UWindow& window) {
            auto* box = static_cast<UValueBox*>(findViewOfType(window, "UValueBox"));
            EXPECT_NE(box, nullptr);
            if (box && row.edit)
                box->setText(u"9");
            if (row.cancel)
                window.close();
            // True says that the script has dealt with the window itself; false leaves the run to
            // be answered with the default button. So after an edit without a cancel, OK confirms
            // the typed 9.
            return row.cancel;
        });
        // A cancelled run gives 0, not the 7 that was passed in, and this holds for an edited box
        // as well.
        EXPECT_EQ(askInteger(u"Count", u"Count", 7, 0, 10), row.expected);
    }

    std::u16string shown;
    // This script reads and changes nothing. The text is copied out because the dialog is gone
    // once askFloat() returns.
    ScriptedAnswers script([&](UWindow& window) {
        String text;
        static_cast<UValueBox*>(findViewOfType(window, "UValueBox"))->getValueObject()->toText(text);
        shown = text.wideText();
        return false;
    });
    EXPECT_FLOAT_EQ(askFloat(u"Gain", u"Gain", 0.5F, 0.0F, 2.0F), 0.5F);
    EXPECT_EQ(shown, u"0.500") << "three decimals";
}

TEST_F(DialogFixture, OnlyTheConfirmAndCancelTagsCloseACommonDialog)
{
    OPtr<UCommonDialog> dialog = adoptRef(new UCommonDialog(URect(0, 0, 200, 100), u"Tags", 0, UCommonDialog::kPlainType, nullptr));
    dialog->show();
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 1));
    value->setValue(1);
    // The notification is sent by hand, in place of one from a control's value, so that the tag is
    // the only thing that differs between the two calls.
    dialog->notify(value, UValue::kChanged);
    EXPECT_FALSE(dialog->isClosing()) << "tag 0";
    value->setTag(UCommonDialog::kConfirmTag);
    dialog->notify(value, UValue::kChanged);
    EXPECT_TRUE(dialog->isClosing());
    EXPECT_TRUE(dialog->isConfirmed());
    // The dialog keeps the type it was made with as a value of its own, found under kTypeTag.
    EXPECT_EQ(dialog->values().getValueByTag(UCommonDialog::kTypeTag)->getValue(), UCommonDialog::kPlainType);
}

// A template with any "skinstyle" bit makes the common dialog show through in the scheme's
// "windowTransparency", when the scheme has that colour.
TEST_F(DialogFixture, ASkinStyleTemplateGivesTheCommonDialogTheSchemesWindowTransparency)
{
    constexpr uint32 kTransparency = 0xFF00FF00;
    struct Case {
        const char* name;
        bool withTemplate;
        uint32 style;
        bool namedColour;
        bool expected;
    };
    // The first three rows each carry at least one of the skin bits. The fourth has a template
    // without them, the fifth lacks the named colour and the sixth lacks the template although the
    // dialog's own style has the bits, so each condition is shown to be needed.
    const Case cases[] = {
        { "skinstyle", true, UWindow::kSkinStyle | UWindow::kTitle, true, true },
        { "noerase alone", true, UWindow::kNoErase, true, true },
        { "clientmovable alone", true, UWindow::kClientMovable, true, true },
        { "a plain template", true, UWindow::kTitle | UWindow::kFrame, true, false },
        { "no such colour", true, UWindow::kSkinStyle, false, false },
        { "no template", false, UWindow::kSkinStyle, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new scheme, so a colour named for one row cannot be found by the next.
        OPtr<UScheme> scheme = adoptRef(new UScheme);
        if (c.namedColour)
            scheme->setNamedColor(UWindow::kSkinTransparencyColor, UColor(kTransparency), 0);
        UApplicationSchemes::setDialogScheme(scheme);
        // Constructing a skin registers it, so it is made just for the rows that want a template.
        // It is declared before the dialog and therefore destroyed after it.
        std::optional<CommonDialogSkin> skin;
        if (c.withTemplate)
            skin.emplace().templateStyle = c.style;
        OPtr<UCommonDialog> dialog = adoptRef(new UCommonDialog(URect(0, 0, 200, 100), u"Skin", c.style, UCommonDialog::kTextType, nullptr));
        auto* kept = static_cast<UColor*>(dialog->attributes().getObject(UWindow::kTransparencyColor));
        // The attribute is present as an object or not there at all, so a null pointer is the
        // expected result for the rows without transparency.
        ASSERT_EQ(kept != nullptr, c.expected);
        // Without an attribute the constant is compared with itself, so this line tests the colour
        // in the first three rows alone.
        EXPECT_EQ(kept ? kept->getArgb() : kTransparency, kTransparency);
    }
}

TEST_F(DialogFixture, ATemplateTitleLongerThanTheDialogWidensItToBothSidesAndAShortOneLeavesIt)
{
    CommonDialogSkin skin;
    OPtr<UCommonDialog> shortTitle = adoptRef(new UCommonDialog(URect(0, 0, 200, 100), u"Hi", 0, UCommonDialog::kTextType, nullptr));
    ASSERT_TRUE(shortTitle->hasTemplateContent());
    // The frame is taken before show(), since that is where a title can still change the width.
    URect before = shortTitle->getFrame();
    shortTitle->show();
    EXPECT_EQ(shortTitle->getFrame().right - shortTitle->getFrame().left, before.right - before.left) << "never narrower";

    const char16* longText = u"A title far longer than the hundred pixels its label has in the template";
    OPtr<UCommonDialog> longTitle = adoptRef(new UCommonDialog(URect(0, 0, 200, 100), longText, 0, UCommonDialog::kTextType, nullptr));
    UView* title = longTitle->getTitleView();
    ASSERT_NE(title, nullptr);
    URect titleFrame = title->getFrame();
    // The expected growth is measured on a second display with the same frame and text, so the
    // dialog's own title view is not resized by the test.
    OPtr<UStringValue> text = adoptRef(new UStringValue(longText));
    OPtr<UTextDisplay> measure = adoptRef(CommonDialogSkin::titleDisplay(titleFrame, text));
    measure->autoSize(0, 0);
    int32 growth = measure->getWidth() - (titleFrame.right - titleFrame.left);
    ASSERT_GT(growth, 0);
    before = longTitle->getFrame();
    // Calling attached() directly triggers the widening without show(), so the frames before and
    // after differ by that step alone.
    longTitle->attached(nullptr);
    // The growth is halved in whole numbers: 101 gives 50 to each side and 100 in total. Both
    // expectations must use the same halving or an odd growth would fail.
    EXPECT_EQ(longTitle->getFrame().left, before.left - growth / 2);
    EXPECT_EQ(longTitle->getFrame().right, before.right + growth / 2);
    EXPECT_EQ(title->getFrame(), titleFrame) << "the title view keeps its frame";
}

TEST_F(DialogFixture, TheTextDialogWritesBackWhatTheTemplateOrItsOwnEditHolds)
{
    String text(u"first");
    // No skin is installed yet, so the dialog brings its own edit. Nobody types, and OK writes
    // back the text it started with.
    EXPECT_TRUE(askText(u"Name It", u"Name", text));
    EXPECT_STREQ(text.narrowText(), "first");
    EXPECT_EQ(g_answerLog, (Names { "Modal window \"Name It\" answered with its default button" }));

    URect limits;
    // One proposal is too narrow, one too tall and one too wide, to meet each limit of the window
    // in turn.
    std::vector<URect> proposals { URect(0, 0, 100, 50), URect(0, 0, 400, 400), URect(0, 0, 2000, 50) };
    std::vector<URect> checked;
    {
        ScriptedAnswers script([&](UWindow& window) {
            // Copied out of the window for the expectations below, as the window does not outlive
            // the run.
            limits = window.getSizeLimits();
            for (URect proposal : proposals) {
                // checkSize() corrects the rectangle it is given. The loop variable is a copy, so
                // the list of proposals stays as it was.
                window.checkSize(proposal);
                checked.push_back(proposal);
            }
            auto* edit = static_cast<UTextEdit*>(findViewOfType(window, "UTextEdit"));
            EXPECT_EQ(edit->getDisplayMode(), UTextDisplay::kDataFontMode);
            // The text is typed before the window is closed, so the check after the run shows that
            // a cancelled dialog drops an edit and leaves the caller's string alone.
            edit->setText(u"typed");
            window.close();
            return true;
        });
        EXPECT_FALSE(askPassword(u"Secret", u"Password", text)) << "cancelled";
        EXPECT_STREQ(text.narrowText(), "first");
    }
    EXPECT_EQ(limits.right, kMaximumTextWidth);
    // Equal smallest and largest heights let the window change its width only.
    EXPECT_EQ(limits.top, limits.bottom) << "no taller";
    ASSERT_EQ(checked.size(), 3U);
    EXPECT_EQ(checked[0].right - checked[0].left, limits.left) << "no narrower";
    EXPECT_EQ(checked[1].bottom - checked[1].top, limits.bottom);
    EXPECT_EQ(checked[2].right - checked[2].left, kMaximumTextWidth);

    // From here on the dialog takes its content from the template, and the same question has to
    // work through the template's edit.
    CommonDialogSkin skin;
    ScriptedAnswers script([&](UWindow& window) {
        // The cast relies on askText() running a UCommonDialog. The dialog then names the
        // template's edit as its input view, and the user input value starts with the caller's
        // text.
        auto* dialog = static_cast<UCommonDialog*>(&window);
        EXPECT_EQ(dialog->getInputView()->getName(), "userinput");
        String shown;
        dialog->getUserInput()->toText(shown);
        EXPECT_STREQ(shown.narrowText(), "first");
        static_cast<UTextEdit*>(dialog->getInputView())->setText(u"typed");
        return false;
    });
    EXPECT_TRUE(askText(u"Name It", u"Name", text));
    EXPECT_STREQ(text.narrowText(), "typed");
}

TEST_F(DialogFixture, TheChoiceAndLoginDialogsWriteTheTypedTextsAndKeepTheirOutputsWhenCancelled)
{
    // Captured by reference, so a single script serves all four runs and the test switches it to
    // cancelling between them.
    bool cancel = false;
    std::vector<uint8> modes;
    ScriptedAnswers script([&](UWindow& window) {
        std::vector<UTextEdit*> edits;
        // A std::function, because the lambda has to call itself. It gathers the edits depth first
        // in subview order, so in the login dialog the name comes first and the password second.
        std::function<void(UView&)> collect = [&](UView& root) {
            root.forEachSubview([&](UView* view) {
                if (view->isTypeOf("UTextEdit", true))
                    edits.push_back(static_cast<UTextEdit*>(view));
                collect(*view);
            });
        };
        collect(window);
        for (size_t i = 0; i < edits.size(); ++i) {
            // The choice dialog's edit is the first one found and gets "typed"; in the login
            // dialog the second one gets "secret".
            edits[i]->setText(i == 0 ? u"typed" : u"secret");
            modes.push_back(edits[i]->getDisplayMode());
        }
        if (cancel)
            window.close();
        return cancel;
    });
    // The list stays empty, so the typed text is none of the choices and is accepted all the same.
    OPtr<UStringListValue> choices = adoptRef(new UStringListValue);
    String out(u"before");
    EXPECT_TRUE(askChoice(u"Pick", u"Name", u"start", out, choices));
    EXPECT_STREQ(out.narrowText(), "typed");
    String name(u"old name");
    String password(u"old password");
    // Drops what the choice dialog added, so that the list holds the two login fields and nothing
    // else.
    modes.clear();
    EXPECT_TRUE(askLogin(u"Login", u"Sign in", u"me", nullptr, name, password));
    EXPECT_EQ(modes, std::vector<uint8>(2, UTextDisplay::kDataFontMode)) << "both login fields in the display mode";
    EXPECT_STREQ(name.narrowText(), "typed");
    EXPECT_STREQ(password.narrowText(), "secret");
    cancel = true;
    EXPECT_FALSE(askLogin(u"Login", nullptr, u"me", u"pw", name, password));
    EXPECT_FALSE(askChoice(u"Pick", u"Name", u"start", out, choices));
    EXPECT_STREQ(name.narrowText(), "typed");
    EXPECT_STREQ(out.narrowText(), "typed");
}

// A local HTTP server for two requests: the first without credentials gets a Basic
// challenge, every other answer's body is the Authorization header it was sent.
class ChallengingServer {
public:
    ChallengingServer()
    {
        // Port 0 lets the system pick a free port, which the script prints for the constructor to
        // read. The flush is needed because output to a pipe is buffered and would otherwise stay
        // in the script while it waits. After two requests the script ends by itself.
        const char* script = "import http.server, sys\n"
                             "class H(http.server.BaseHTTPRequestHandler):\n"
                             "    def do_GET(self):\n"
                             "        auth = self.headers.get('Authorization')\n"
                             "        if not auth:\n"
                             "            self.send_response(401); self.send_header('WWW-Authenticate', 'Basic realm=\"files\"')\n"
                             "            self.send_header('Content-Length', '0'); self.end_headers(); return\n"
                             "        body = auth.encode(); self.send_response(200)\n"
                             "        self.send_header('Content-Length', str(len(body))); self.end_headers(); self.wfile.write(body)\n"
                             "    def log_message(self, *args): pass\n"
                             "s = http.server.HTTPServer(('127.0.0.1', 0), H)\n"
                             "print(s.server_address[1], flush=True)\n"
                             "s.handle_request(); s.handle_request()\n";
        std::string path = folder.at("server.py");
        std::FILE* file = std::fopen(path.c_str(), "w");
        std::fputs(script, file);
        std::fclose(file);
        m_pipe = popen(("/usr/bin/python3 " + path).c_str(), "r");
        // The port stays 0 if the script does not start or prints no line, and the test takes that
        // as the sign to skip.
        char line[32] = {};
        if (m_pipe && std::fgets(line, sizeof line, m_pipe))
            port = std::atoi(line);
    }
    ~ChallengingServer()
    {
        // pclose() waits until the script has ended, and that comes after its second request. A
        // test that gets a port must therefore cause both requests.
        if (m_pipe)
            pclose(m_pipe);
    }
    // A copy would close the same pipe a second time.
    ChallengingServer(const ChallengingServer&) = delete;
    ChallengingServer& operator=(const ChallengingServer&) = delete;

    // Constructed before the constructor's body writes the script into it and destroyed after the
    // destructor's body, so the folder lasts as long as the process that runs from it.
    TestSupport::TemporaryFolder folder { "qm-login-server" };
    int port = 0;

private:
    std::FILE* m_pipe = nullptr;
};

TEST_F(DialogFixture, AServerChallengeIsAnsweredWithTheLoginTypedIntoTheDialogOnTheMainThread)
{
    ChallengingServer server;
    if (server.port <= 0)
        GTEST_SKIP() << "python3 is needed for the local server";
    ScriptedAnswers script([](UWindow& window) {
        // Counts the edits met so far: the first gets the user name and the later ones get the
        // password.
        int32 typed = 0;
        std::function<void(UView&)> type = [&](UView& root) {
            root.forEachSubview([&](UView* view) {
                if (view->isTypeOf("UTextEdit", true))
                    static_cast<UTextEdit*>(view)->setText(typed++ == 0 ? u"user" : u"pass");
                type(*view);
            });
        };
        type(window);
        return false;
    });
    std::string text = "http://127.0.0.1:" + std::to_string(server.port) + "/secret";
    // The text is plain ASCII, so each character can be widened to UTF-16 on its own.
    std::u16string address16(text.begin(), text.end());
    FUrl address(address16.c_str());
    FUrlHttpHandler handler(&address);
    std::atomic<bool> done { false };
    bool opened = false;
    // open() blocks until the challenge is answered, and the dialog belongs to the main thread. So
    // the request runs on a second thread while this one goes on dispatching messages; without the
    // loop the dialog would not get its turn.
    std::thread opener([&] {
        opened = handler.open();
        // Set after opened is written. The main thread reads opened after it has seen this flag
        // and joined the thread, so the plain bool needs no lock.
        done = true;
    });
    while (!done)
        FMessenger::instance()->dispatchMessages();
    opener.join();
    ASSERT_TRUE(opened);
    // The server answers with the header it was sent, so the body proves which credentials the
    // second request carried.
    std::string body(static_cast<size_t>(handler.getSize()), '\0');
    handler.getStream()->readRaw(body.data(), handler.getSize());
    EXPECT_EQ(body, "Basic dXNlcjpwYXNz") << "user:pass";
    EXPECT_EQ(g_answerLog.size(), 1U) << "one login dialog";
    handler.close();
}

TEST_F(DialogFixture, OkConfirmsAndClosesUnlessTheControllerOwnsTheOkValue)
{
    OPtr<UStandardDialog> plain = adoptRef(new UStandardDialog(content(), 0, true, u"Plain", nullptr, nullptr));
    plain->show();
    UValue* okValue = plain->getDefaultControl()->getValueObject();
    // A disabled value still lets the key count as handled, but it stops the press from
    // confirming, so the dialog remains open.
    okValue->setEnabled(false);
    EXPECT_TRUE(plain->onKeyDown(UKeyCode(0, UKeyCode::kEnterKey, 0)));
    EXPECT_FALSE(plain->isClosing()) << "a disabled value is not written";
    okValue->setEnabled(true);
    EXPECT_TRUE(plain->onKeyDown(UKeyCode(0, UKeyCode::kEnterKey, 0)));
    EXPECT_FALSE(plain->isCancelled());
    EXPECT_TRUE(plain->isClosing());

    OPtr<DialogController> controller = adoptRef(new DialogController);
    OPtr<UIntValue> ownedOk = adoptRef(new UIntValue(0, 5));
    // The controller publishes its own OK value before the dialog is built. The dialog's OK button
    // then works on that value, and closing is up to the controller.
    controller->setObject(UModalDialog::kOkValueName, ownedOk, true);
    OPtr<UStandardDialog> owned = adoptRef(new UStandardDialog(content(), 0, true, u"Owned", nullptr, controller));
    owned->show();
    EXPECT_TRUE(owned->onKeyDown(UKeyCode(0, UKeyCode::kReturnKey, 0)));
    // The key writes the value's maximum, 5. The dialog does not act on it and still counts as
    // cancelled.
    EXPECT_EQ(ownedOk->getValue(), 5);
    EXPECT_FALSE(owned->isClosing()) << "the controller closes it";
    EXPECT_TRUE(owned->isCancelled());
    // A controller that owns OK reports the outcome with these messages. They switch the cancelled
    // state back and forth, and 1 says that they were handled.
    EXPECT_EQ(owned->handleMessage(*adoptRef(new FMessage("modal ok"))), 1);
    EXPECT_FALSE(owned->isCancelled());
    EXPECT_EQ(owned->handleMessage(*adoptRef(new FMessage("modal cancel"))), 1);
    EXPECT_TRUE(owned->isCancelled());

    // Esc and Cancel ask the controller, whose -1 keeps the dialog open.
    controller->answers["MsgCloseRequest"] = -1;
    EXPECT_TRUE(owned->onKeyDown(UKeyCode(0, UKeyCode::kEscapeKey, 0)));
    UControl* cancel = findControlByTag(owned, UStandardDialog::kCancelTag);
    ASSERT_NE(cancel, nullptr);
    // Applying the maximum to the value is what a press of the button does, so this takes the
    // Cancel path without a mouse event.
    cancel->getValueObject()->applyValue(cancel->getMax());
    EXPECT_FALSE(owned->isClosing());
    // Without the entry the controller answers 0, which lets the same key close the dialog.
    controller->answers.erase("MsgCloseRequest");
    EXPECT_TRUE(owned->onKeyDown(UKeyCode(0, UKeyCode::kEscapeKey, 0)));
    EXPECT_TRUE(owned->isClosing());
    EXPECT_TRUE(owned->isCancelled());

    // Other notifications reach the controller.
    owned->notify(ownedOk, UValue::kChanged);
    // The list holds this one entry, so the keys and the Cancel press above were dealt with by the
    // dialog and not passed on as notifications.
    EXPECT_EQ(controller->notices, (std::vector<int32> { UValue::kChanged }));
}

TEST_F(DialogFixture, TheDefaultControlIsMarkedOrTheLowestLeftmostButton)
{
    OPtr<UModalDialog> dialog = adoptRef(new UModalDialog(URect(0, 0, 300, 200), 0, u"Pick"));
    // Frames are relative to the parent, so the buttons in this group end at 100 + 50 = 150 in the
    // dialog, below the one called High, which ends at 40. Comparing bare frames would not show
    // that distance.
    auto* group = new UView(URect(0, 100, 300, 200), u"group");
    dialog->addSubview(group);
    addButton(*dialog, URect(0, 10, 80, 40), u"High");
    addButton(*group, URect(150, 20, 230, 50), u"Right");
    UTextButton* left = addButton(*group, URect(20, 20, 100, 50), u"Left");
    dialog->show();
    EXPECT_EQ(dialog->getDefaultControl(), left) << "same bottom line: the left one";
    EXPECT_EQ(dialog->getFocusView(), left);
    dialog->closeNow();

    OPtr<UModalDialog> marked = adoptRef(new UModalDialog(URect(0, 0, 300, 200), 0, u"Marked"));
    addButton(*marked, URect(0, 100, 80, 130), u"Low");
    // By position the button called Low would win, as it ends at 130 against 40. The mark has
    // precedence over the position.
    UTextButton* chosen = addButton(*marked, URect(0, 10, 80, 40), u"Chosen");
    chosen->setDefaultControl(true);
    marked->show();
    EXPECT_EQ(marked->getDefaultControl(), chosen);
    EXPECT_FALSE(chosen->isDefaultControl()) << "the mark is taken off";
    marked->closeNow();

    OPtr<UModalDialog> none = adoptRef(new UModalDialog(URect(0, 0, 100, 100), 0, u"None"));
    // A control that is not a button is no candidate, so this dialog gets no default control.
    none->addSubview(new UControl(URect(0, 0, 10, 10), u"plain", nullptr, 0));
    none->show();
    EXPECT_EQ(none->getDefaultControl(), nullptr);
    EXPECT_FALSE(none->onKeyDown(UKeyCode(0, UKeyCode::kReturnKey, 0))) << "Return goes to the window";
    none->closeNow();
}

TEST_F(DialogFixture, MnemonicsTakeTheFirstFreeLetterAndPressTheirButton)
{
    OPtr<UModalDialog> dialog = adoptRef(new UModalDialog(URect(0, 0, 300, 100), 0, u"Keys"));
    ValueTarget target;
    OPtr<UIntValue> optionsValue = adoptRef(new UIntValue(0, 3));
    // Values report to this target, which makes a press by key visible as a list of values.
    optionsValue->setTarget(&target, 0, false);
    UTextButton* open = addButton(*dialog, URect(0, 0, 80, 30), u"Open");
    UTextButton* options = addButton(*dialog, URect(90, 0, 170, 30), u"Options", optionsValue);
    UTextButton* again = addButton(*dialog, URect(180, 0, 260, 30), u"1 Op");
    // "Open" takes the o. "Options" finds it taken and goes on to p. "1 Op" has a digit, which is
    // passed over, and two letters that are both in use, so it gets none.
    dialog->assignMnemonics();
    UKeyCode key;
    ASSERT_TRUE(open->getKeyCode(key));
    EXPECT_EQ(key.character, u'o');
    ASSERT_TRUE(options->getKeyCode(key));
    EXPECT_EQ(key.character, u'p');
    EXPECT_FALSE(again->getKeyCode(key)) << "no free letter: no mnemonic";

    // The mnemonic was kept as a small p and the key arrives as a capital P, so the comparison
    // must ignore case.
    EXPECT_TRUE(dialog->onKeyDown(UKeyCode(u'P', UKeyCode::virtualKeyOf(u'P'), 0)));
    EXPECT_EQ(target.values, (std::vector<int32> { 3, 0 })) << "pressed: maximum, then minimum";
    EXPECT_FALSE(dialog->onKeyDown(UKeyCode(u'x', 0, 0)));
}

TEST_F(DialogFixture, TheDefaultLookFollowsTheFocusAmongButtons)
{
    OPtr<UModalDialog> dialog = adoptRef(new UModalDialog(URect(0, 0, 300, 100), 0, u"Focus"));
    // This button ends at 80 and the other at 30, so the lower one becomes the default control
    // when the dialog is shown.
    UTextButton* first = addButton(*dialog, URect(0, 50, 80, 80), u"First");
    UTextButton* second = addButton(*dialog, URect(100, 0, 180, 30), u"Second");
    auto* plain = new UView(URect(200, 0, 250, 30), u"plain");
    dialog->addSubview(plain);
    dialog->show();
    ASSERT_EQ(dialog->getDefaultControl(), first);
    EXPECT_TRUE(first->isDefault());

    // Sends the focus messages directly to the dialog, so each step can be looked at on its own
    // without moving the real focus.
    auto focusMessage = [&](const char8* name, UView* view) {
        OPtr<FMessage> message = adoptRef(new FMessage(name));
        message->setObject("View", view, false);
        return dialog->handleMessage(*message);
    };
    EXPECT_EQ(focusMessage("OnViewTakeFocus", second), 1);
    EXPECT_FALSE(first->isDefault());
    EXPECT_TRUE(second->isDefault());
    EXPECT_EQ(focusMessage("OnViewLooseFocus", second), 1);
    EXPECT_FALSE(second->isDefault());
    // A view that is no button takes the focus here, which brings the default look back to the
    // default control.
    focusMessage("OnViewTakeFocus", plain);
    EXPECT_TRUE(first->isDefault());
    EXPECT_EQ(dialog->getDefaultControl(), first) << "focus moves never change the default control";

    // A second default button: the native buttons follow their owners.
    dialog->setDefaultControl(second);
    EXPECT_FALSE(first->isDefault());
    EXPECT_TRUE(second->isDefault());
    auto nativeOf = [](UTextButton* button) { return static_cast<MsTextButton*>(button->getPlatformControl()); };
    // Both platform controls must exist before their style is read through the casts above.
    ASSERT_TRUE(nativeOf(first) && nativeOf(second));
    EXPECT_FALSE(nativeOf(first)->isDefaultStyle());
    EXPECT_TRUE(nativeOf(second)->isDefaultStyle());
    dialog->closeNow();
}

TEST_F(DialogFixture, DialogsDrawWithTheDialogSchemeAndFindControlsByTagDepthFirst)
{
    OPtr<UScheme> own = adoptRef(new UScheme);
    own->setColor(UScheme::kDialogBack, UColor(0xFF102030), 0);
    OPtr<UModalDialog> dialog = adoptRef(new UModalDialog(URect(0, 0, 100, 100), 0, u"Scheme"));
    EXPECT_EQ(dialog->getScheme(), application.scheme.get());
    // A scheme set on the dialog replaces the general dialog scheme and supplies the background as
    // well.
    dialog->setScheme(own);
    EXPECT_EQ(dialog->getScheme(), own.get());
    EXPECT_EQ(dialog->getBackgroundBrush().getColor(), UColor(0xFF102030));
    // A background set explicitly wins over the scheme's colour.
    dialog->setBackground(UBrush(UColor(kRed)));
    EXPECT_EQ(dialog->getBackgroundBrush().getColor(), UColor(kRed));

    auto* outer = new UView(URect(0, 0, 50, 50), u"outer");
    dialog->addSubview(outer);
    // Both buttons get tag 4. This one lies a level deeper but inside an earlier subview, so a
    // depth-first search meets it before the other.
    UTextButton* deep = addButton(*outer, URect(0, 0, 10, 10), u"deep");
    deep->setTag(4);
    UTextButton* later = addButton(*dialog, URect(0, 60, 10, 70), u"later");
    later->setTag(4);
    EXPECT_EQ(findControlByTag(dialog, 4), deep);
    EXPECT_EQ(findControlByTag(dialog, 5), nullptr);
    EXPECT_EQ(findControlByTag(nullptr, 4), nullptr);

    // The dialog that is cloned is a temporary, destroyed at the end of this statement, so the
    // copy has to work without it.
    OPtr<UStandardDialog> copy = adoptRef(static_cast<UStandardDialog*>(
        UStandardDialog(content(), 0, true, u"Copied", nullptr, nullptr).clone()));
    EXPECT_TRUE(copy->isA("UStandardDialog"));
    EXPECT_TRUE(copy->isTypeOf("UModalDialog", true));
    EXPECT_NE(copy->getDefaultControl(), nullptr) << "the copy shares the default control";
}

TEST_F(DialogFixture, ABaseViewMovesIntoAModalDialogWindow)
{
    OPtr<UBaseView> view = adoptRef(new UBaseView(URect(0, 0, 120, 80), UWindow::kSizable, u"Settings"));
    OPtr<UScheme> own = adoptRef(new UScheme);
    // Set before the window is made, because the new dialog is expected to take over the view's
    // scheme.
    view->setScheme(own);
    UWindow* window = view->setWindowType(UBaseView::kDialogWindow, true, false);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isA("UModalDialog"));
    EXPECT_EQ(window->getScheme(), own.get()) << "the view's scheme";
    EXPECT_EQ(String(window->getName()).narrowText(), std::string("Settings"));
    // The view's own style is kept and the dialog style is added to it.
    EXPECT_EQ(window->getStyle(), UWindow::kSizable | UModalDialog::kDialogStyle);
    EXPECT_EQ(view->getWindow(), window);
    EXPECT_EQ(view->getCurrentType(), UBaseView::kDialogWindow);
    EXPECT_EQ(view->setWindowType(UBaseView::kDialogWindow, true, false), nullptr) << "not from one window into a dialog";
    window->closeNow();
}

TEST_F(DialogFixture, AHelpTopicPutsAHelpButtonLeftOfTheRowOnlyWhileOnlineHelpExists)
{
    auto helpButtonOf = [](UModalDialog& dialog) -> UHelpButton* {
        UHelpButton* found = nullptr;
        // Looks at the dialog's direct subviews alone, as the help button stands beside the button
        // row and not in it.
        dialog.forEachSubview([&](UView* view) {
            if (view->isTypeOf("UHelpButton", true))
                found = static_cast<UHelpButton*>(view);
        });
        return found;
    };
    OPtr<UStandardDialog> withoutHelp = adoptRef(new UStandardDialog(content(), 0, true, nullptr, "mixer", nullptr));
    EXPECT_EQ(helpButtonOf(*withoutHelp), nullptr) << "no online help, no help button";

    TestSupport::TemporaryFolder folder("qm-dialog-help");
    OPtr<FNPath> map = adoptRef(new FNPath(FPath::kFile));
    // No file is written at this path. Loading still creates the instance, and its existence is
    // what the dialog goes by.
    map->setNativePath(folder.at("no map.txt").c_str(), FPath::kFile);
    UOnlineHelp::load(*map);
    ASSERT_NE(UOnlineHelp::instance(), nullptr);
    // Built after loading, since a help button is added or left out while the dialog is being
    // constructed.
    OPtr<UStandardDialog> dialog = adoptRef(new UStandardDialog(content(), 0, true, nullptr, "mixer", nullptr));
    UHelpButton* help = helpButtonOf(*dialog);
    ASSERT_NE(help, nullptr);
    EXPECT_STREQ(help->getHelpLocator(), "mixer");
    const URect& row = rowOf(*dialog)->getParent()->getFrame();
    // The button starts at the inset of 8, is one button wide and shares the top and bottom of the
    // row's frame.
    EXPECT_EQ(help->getFrame(), URect(kInsetH, row.top, kInsetH + ViewTests::SchemeApplication::kButtonWidth, row.bottom));
    EXPECT_EQ(help->getAttach(), uint32(UView::kAttachLeft | UView::kAttachBottom));
    // The instance is global; left in place, it would give help buttons to dialogs in tests that
    // expect none.
    UOnlineHelp::releaseInstance();
}

TEST_F(DialogFixture, TheNamingDialogLabelsItsEditAndTakesTheTypedNameOnlyOnOk)
{
    // Gives the edit a known height of 20, from which the centred position below is computed.
    application.scheme->setMetric(UScheme::kDataFieldHeight, 20);
    OPtr<UWindowLayout> workspace = adoptRef(new UWindowLayout(String(u"Workspace 3")));
    // The flag decides the label of the edit: "Workspace Name" with it, "Layout Name" for the
    // plain layout further down.
    workspace->setFlags(UWindowLayout::kWorkspace, true);
    OPtr<UNewLayoutDialog> dialog = adoptRef(new UNewLayoutDialog(workspace, u"New Workspace"));
    UTextEdit* edit = dialog->getNameEdit();
    EXPECT_EQ(std::u16string(edit->getName().wideText()), u"Workspace Name");
    EXPECT_TRUE(dialog->isFocusView(edit));
    String shown;
    edit->getText(shown);
    EXPECT_EQ(std::u16string(shown.wideText()), u"Workspace 3");
    // Centred in its frame.
    UView* frame = edit->getParent();
    EXPECT_EQ(edit->getFrame().top, (frame->getHeight() - 20) / 2);

    edit->setText(u"Mixing");
    // A value with a tag that is neither OK nor Cancel must change nothing, and neither may the
    // Cancel after it: the typed "Mixing" is dropped and the layout keeps its name.
    OPtr<UValue> other = adoptRef(new UValue);
    other->setTag(7);
    dialog->notify(other, 0);
    OPtr<UValue> cancel = adoptRef(new UValue);
    cancel->setTag(UNewLayoutDialog::kCancelTag);
    dialog->notify(cancel, 0);
    EXPECT_FALSE(dialog->isAccepted());
    EXPECT_EQ(std::u16string(workspace->getName().wideText()), u"Workspace 3");

    OPtr<UWindowLayout> layout = adoptRef(new UWindowLayout(String(u"Layout 1")));
    OPtr<UNewLayoutDialog> naming = adoptRef(new UNewLayoutDialog(layout, u"New Window Layout"));
    EXPECT_EQ(std::u16string(naming->getNameEdit()->getName().wideText()), u"Layout Name");
    naming->getNameEdit()->setText(u"Tracking");
    // The OK tag is what carries the edit's text over to the layout and marks the dialog as
    // accepted.
    OPtr<UValue> ok = adoptRef(new UValue);
    ok->setTag(UNewLayoutDialog::kOkTag);
    naming->notify(ok, 0);
    EXPECT_TRUE(naming->isAccepted());
    EXPECT_EQ(std::u16string(layout->getName().wideText()), u"Tracking");

    // The window manager names through it; a scripted run answers with OK.
    OPtr<UWindowLayout> scripted = adoptRef(new UWindowLayout(String(u"Layout 2")));
    // No window script is installed here, so nothing is typed and OK writes the same name back.
    EXPECT_TRUE(UNewLayoutDialog::runFor(*scripted, String(u"New Window Layout")));
    EXPECT_EQ(std::u16string(scripted->getName().wideText()), u"Layout 2");
}

} // namespace
} // namespace Quillmark::DialogTests
