/*
 * Exercises alerts from three sides: the controller that holds an alert's values, the replaceable
 * handler behind showAlert, and the page and dialog a user would see. The controller publishes
 * numbered button values, a "not again" value and the message, and views bound to those values
 * write back into its result and the caller's flag. The AlertDialogs fixture installs the real box
 * and a scripted modal policy, so a modal run ends without input and leaves a line in a log. The
 * handler, the scheme, the policy and the suppression switch are shared by the process, so the
 * tests put them back after changing them.
 */
#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/core/runtime/Alert.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/application/controller/UController.h"
#include "ui/controls/checkboxes/UCustomCheckBox.h"
#include "ui/skins/alerts/AlertBox.h"
#include "ui/skins/alerts/UAlertController.h"
#include "ui/skins/alerts/UAlertService.h"
#include "ui/views/controls/UTextButton.h"
#include "ui/views/tests/ControlTestSupport.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/xml/attributes/FAttributesFile.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/application/labels/UTextView.h"
#include "ui/controls/dialogs/UModalDialog.h"
#include "ui/controls/dialogs/UStandardDialog.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/window/ModalAnswerPolicy.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <vector>

namespace Quillmark::AlertBoxTests {

// The conversion changes the string in place, so it works on a copy. The result owns its bytes and
// stays valid after that copy is gone.
std::string narrow(const String& text)
{
    String copy(text);
    copy.toMultiByte(kCodePageUtf8);
    return copy.narrowText();
}

TEST(AlertController, TheTitlesGiveTheButtonValuesAndConditions)
{
    bool notAgain = false;
    // The flag is passed by address and the controller keeps writing to it, so it has to outlive
    // the controller. A null flag, as in the next alert, means no "not again" value is published.
    OPtr<UAlertController> three = adoptRef(new UAlertController(kAlertQuestion, u"Go?", nullptr, u"Yes", u"No", u"Later", &notAgain));
    OPtr<UAlertController> plain = adoptRef(new UAlertController(kAlertInformation, u"Done", nullptr, nullptr, nullptr, nullptr, nullptr));

    struct Case {
        UAlertController* controller;
        const char8* name;
        bool answer;
    };
    // The button 2, button 3 and "not again" conditions follow from which constructor arguments
    // are non-null, and the kind conditions from the icon. The last row shows that a name the
    // controller does not know is answered with false.
    const Case cases[] = {
        { three, "skipAddStandardButtons", true },
        { three, "hasButton2", true },
        { three, "hasButton3", true },
        { three, "hasNotAgainOption", true },
        { three, "isQuestion", true },
        { three, "isWarning", false },
        { three, "hasMessageView", false },
        { plain, "hasButton2", false },
        { plain, "hasNotAgainOption", false },
        { plain, "isInformation", true },
        { plain, "somethingElse", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.controller->checkCondition(c.name), c.answer) << c.name;

    // Three titles and a flag give 4 values: button1, button2, button3 and notAgain. The plain
    // alert still has 1, because button1 exists even when its title is null.
    EXPECT_EQ(three->countValues(), 4);
    EXPECT_EQ(three->findValue("button3")->getTag(), 103);
    EXPECT_EQ(three->findValue("notAgain")->getTag(), 104);
    EXPECT_EQ(plain->countValues(), 1);
    EXPECT_EQ(plain->findValue("button2"), nullptr);

    // The message text is published on the first request.
    CmObject* message = plain->getObject("message");
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(message->isTypeOf("UStringValue", true));
    String text;
    static_cast<UStringValue*>(message)->toText(text);
    EXPECT_EQ(narrow(text), "Done");
    EXPECT_EQ(static_cast<UValue*>(message)->getTag(), 100);
    // A second request must give the same object, so that views created at different times share
    // one message value.
    EXPECT_EQ(plain->getObject("message"), message);
}

TEST(AlertController, ButtonsAreTitledAndTheCheckBoxAsksForTheIconsKind)
{
    ViewTests::SchemeApplication application;
    struct Case {
        int32 icon;
        const char* text;
    };
    // The last row uses an icon outside the three named kinds: the check box then gets no text at
    // all, rather than the wording of one of the others.
    const Case cases[] = {
        { kAlertWarning, "Please, don't display this warning again." },
        { kAlertQuestion, "Please, don't ask again." },
        { kAlertInformation, "Please, don't show this message again." },
        { 7, "" },
    };
    for (const Case& c : cases) {
        bool notAgain = false;
        // The first title is null and the second is "Two", so the loop covers both the fallback to
        // "OK" and a title that was given.
        OPtr<UAlertController> alert = adoptRef(new UAlertController(c.icon, u"m", nullptr, nullptr, u"Two", nullptr, &notAgain));
        OPtr<UTextButton> first = adoptRef(new UTextButton(URect(0, 0, 80, 20), alert->findValue("button1"), u"", 0));
        OPtr<UTextButton> second = adoptRef(new UTextButton(URect(0, 0, 80, 20), alert->findValue("button2"), u"", 0));
        OPtr<UCustomCheckBox> box = adoptRef(new UCustomCheckBox(URect(0, 0, 80, 20), alert->findValue("notAgain"), u""));
        // The three controls were created with empty titles, so the names checked below can come
        // only from verifyView. It recognises each control by the value it was created with.
        alert->verifyView(first, nullptr);
        alert->verifyView(second, nullptr);
        alert->verifyView(box, nullptr);
        EXPECT_EQ(narrow(first->getName()), "OK");
        EXPECT_EQ(narrow(second->getName()), "Two");
        EXPECT_EQ(narrow(box->getName()), c.text) << c.icon;
    }
    // A check box with a title of its own keeps it.
    bool notAgain = false;
    OPtr<UAlertController> alert = adoptRef(new UAlertController(kAlertQuestion, u"m", nullptr, nullptr, nullptr, nullptr, &notAgain));
    OPtr<UCustomCheckBox> titled = adoptRef(new UCustomCheckBox(URect(0, 0, 80, 20), alert->findValue("notAgain"), u"Never"));
    alert->verifyView(titled, nullptr);
    EXPECT_EQ(narrow(titled->getName()), "Never");
}

TEST(AlertController, APressedButtonIsTheResultAndTheBoxWritesTheFlag)
{
    bool notAgain = false;
    OPtr<UAlertController> alert = adoptRef(new UAlertController(kAlertQuestion, u"m", nullptr, u"A", u"B", u"C", &notAgain));
    // The box writes straight through to the caller's flag. It is not an answer, so the result
    // stays 0.
    alert->findValue("notAgain")->setValueNotify(1, true);
    EXPECT_TRUE(notAgain);
    EXPECT_EQ(alert->getResult(), 0);
    // Setting a button's value to 0 is a release and leaves the result alone; a value of 1 is the
    // press that makes the button's number the result, here 2 for button2.
    alert->findValue("button2")->setValueNotify(0, true);
    EXPECT_EQ(alert->getResult(), 0);
    alert->findValue("button2")->setValueNotify(1, true);
    EXPECT_EQ(alert->getResult(), 2);
    // The flag follows the box in both directions, so unchecking it before the alert closes takes
    // the choice back.
    alert->findValue("notAgain")->setValueNotify(0, true);
    EXPECT_FALSE(notAgain);
}

TEST(AlertService, IsMadeByClassIdUnlessAlertsAreSuppressed)
{
    UAlertService::instance();
    FUnknown* made = ClassFactory::instance()->createObject(IAlertService::iid);
    ASSERT_EQ(made, &UAlertService::instance());
    IAlertService* service = queryInterfaceOf<IAlertService>(made);
    EXPECT_EQ(service, &UAlertService::instance());
    // The object from the factory carries a reference that the caller must give back. The count of
    // 1 after the release is the reference that keeps the shared service alive.
    EXPECT_EQ(made->release(), 1u);
    // The switch is static and holds for the whole process. It is turned off again at the end, or
    // later tests could not create the service either.
    UController::setAlertsSuppressed(true);
    EXPECT_EQ(ClassFactory::instance()->createObject(IAlertService::iid), nullptr);
    UController::setAlertsSuppressed(false);
}

// The handler is a plain function without a context argument, so its calls are recorded at
// namespace level and the test clears them first.
std::vector<std::string> boxCalls;

// Answers 3, although the question below offers just two titles. That number cannot be mistaken
// for the answer 1 given without a box, so it proves that the handler's result is passed on
// unchanged.
int32 recordingBox(const char16* message, int32 icon, const char16*, const char16*, const char16*, bool*)
{
    boxCalls.push_back(narrow(String(message)) + "/" + std::to_string(icon));
    return 3;
}

TEST(AlertBox, OneTextAndFullAlertsReachAnInstalledBox)
{
    boxCalls.clear();
    AlertBoxHandler previous = setAlertBoxHandler(recordingBox);
    showAlert(u"Disk full");
    EXPECT_EQ(showAlert(u"Save?", kAlertQuestion, u"Yes", u"No"), 3);
    // Restored before the last check, which needs the state without an installed box. The recorded
    // "Disk full/0" also shows that the one-text form passes icon 0.
    setAlertBoxHandler(previous);
    EXPECT_EQ(boxCalls, (std::vector<std::string> { "Disk full/0", "Save?/1" }));
    // Without a box the answer is the first button.
    EXPECT_EQ(showAlert(u"Save?", kAlertQuestion, u"Yes", u"No"), 1);
}

std::vector<std::string> answerLog;

// The line is copied into the log, so the entry does not depend on how long the policy keeps its
// text.
void keepAnswer(const char8* line)
{
    answerLog.emplace_back(line);
}

// The controls' creators and the dialog window maker installed, a desktop, the alert box
// installed, and modal runs answered at once by the policy, logged here.
struct AlertDialogs : ::testing::Test {
    // The setters for the policy, its log sink and the box return the earlier setting. These are
    // kept so that the destructor can undo them.
    AlertDialogs()
    {
        OneTimeProcedure::runInit(50);
        UApplicationSchemes::setDialogScheme(application.scheme);
        wasScripted = ModalAnswerPolicy::setScripted(true);
        previousSink = ModalAnswerPolicy::setLogSink(keepAnswer);
        previousBox = setAlertBoxHandler(showAlertBox);
        answerLog.clear();
    }
    // The body runs before the members are destroyed, so the dialog scheme is cleared while the
    // application that holds it still exists.
    ~AlertDialogs() override
    {
        setAlertBoxHandler(previousBox);
        ModalAnswerPolicy::setLogSink(previousSink);
        ModalAnswerPolicy::setScripted(wasScripted);
        UApplicationSchemes::setDialogScheme(nullptr);
    }

    // The alert's page as the dialog shows it.
    OPtr<UView> pageOf(UAlertController& alert) { return alertBoxHolder()->createView("AlertBox", &alert); }
    // A control that is not there gives "(none)", which keeps it apart from a control whose title
    // is empty.
    static std::string titleOf(UView* root, int32 tag)
    {
        UControl* control = findControlByTag(root, tag);
        return control ? narrow(control->getName()) : "(none)";
    }

    // Members are built in this order and destroyed in reverse, so the application is there before
    // the desktop and the events and goes after them.
    ViewTests::SchemeApplication application;
    ViewTests::TestDesktop desktop;
    ViewTests::TestEventController events;
    bool wasScripted = true;
    ModalAnswerPolicy::LogSink previousSink = nullptr;
    AlertBoxHandler previousBox = nullptr;
};

TEST_F(AlertDialogs, AMessageAloneShowsOkAndAnswersOne)
{
    OPtr<UAlertController> alert = adoptRef(new UAlertController(kAlertWarning, u"Disk full", nullptr, nullptr, nullptr, nullptr, nullptr));
    // The page is built separately because showAlert returns only after its modal run has ended,
    // when there is no view left to look at.
    OPtr<UView> page = pageOf(*alert);
    ASSERT_TRUE(page);
    EXPECT_EQ(titleOf(page, 101), "OK");
    EXPECT_EQ(findControlByTag(page, 102), nullptr);
    EXPECT_EQ(findControlByTag(page, 104), nullptr) << "no box without a flag";

    EXPECT_EQ(showAlert(u"Disk full", kAlertWarning, nullptr), 1);
    // One modal run leaves one line. The constructor emptied the log, so the line belongs to the
    // alert just shown.
    ASSERT_EQ(answerLog.size(), 1u);
    EXPECT_NE(answerLog[0].find("answered with its default button"), std::string::npos) << answerLog[0];
}

TEST_F(AlertDialogs, ThreeTitlesAnswerOneToThreeAndEscapeAnswersNothing)
{
    bool notAgain = false;
    OPtr<UAlertController> alert = adoptRef(new UAlertController(kAlertQuestion, u"Keep?", nullptr, u"Yes", u"No", u"Later", &notAgain));
    OPtr<UView> page = pageOf(*alert);
    ASSERT_TRUE(page);
    EXPECT_EQ(titleOf(page, 101), "Yes");
    EXPECT_EQ(titleOf(page, 102), "No");
    EXPECT_EQ(titleOf(page, 103), "Later");
    EXPECT_EQ(titleOf(page, 104), "Please, don't ask again.");

    UControl* box = findControlByTag(page, 104);
    // The control and the controller share one value object, so changing it through the page
    // reaches the flag, and below it the result, without any drawing or mouse input.
    box->getValueObject()->applyValue(1);
    EXPECT_TRUE(notAgain);
    findControlByTag(page, 103)->getValueObject()->applyValue(1);
    EXPECT_EQ(alert->getResult(), 3);

    OPtr<UAlertController> dismissed = adoptRef(new UAlertController(kAlertWarning, u"Gone", nullptr, nullptr, nullptr, nullptr, nullptr));
    // The same controller serves the page and the dialog. Escape closes the dialog without
    // pressing a button value, so the result keeps its starting 0, which callers can tell from the
    // answers 1 to 3.
    OPtr<UStandardDialog> dialog = adoptRef(new UStandardDialog(pageOf(*dismissed), 0, false, u"Alert", nullptr, dismissed));
    dialog->show();
    EXPECT_TRUE(dialog->onKeyDown(UKeyCode(0, UKeyCode::kEscapeKey, 0)));
    EXPECT_TRUE(dialog->isClosing());
    EXPECT_EQ(dismissed->getResult(), 0);
}

TEST_F(AlertDialogs, TheBoxShowsItsIconAndMessageAndTheOldAlertsReachIt)
{
    OPtr<UAlertController> alert = adoptRef(new UAlertController(kAlertInformation, u"Done", nullptr, nullptr, nullptr, nullptr, nullptr));
    OPtr<UView> page = pageOf(*alert);
    ASSERT_TRUE(page);
    bool icon = false;
    bool message = false;
    // Walks the whole view tree with an explicit stack, since the icon and the text may lie at any
    // depth. Once found, each flag stays true.
    std::vector<UView*> pending { page.get() };
    while (!pending.empty()) {
        UView* view = pending.back();
        pending.pop_back();
        icon = icon || view->isA("UImage");
        message = message || view->isA("UTextView");
        view->forEachSubview([&](UView* subview) { pending.push_back(subview); });
    }
    EXPECT_TRUE(icon) << "the information icon";
    EXPECT_TRUE(message);

    // A one-text alert, and a settings file's question before it is replaced.
    showAlert(u"Archive damaged");
    TestSupport::TemporaryFolder folder;
    // Sends the settings file into the temporary folder. It is declared after the folder, so the
    // variable is restored before the folder is removed.
    TestSupport::ScopedVariable configuration("XDG_CONFIG_HOME", folder.path());
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    ASSERT_TRUE(FAttributesFile::saveTreeToFile(u"Alerted", "Alerted", *tree, true));
    EXPECT_TRUE(FAttributesFile::saveTreeToFile(u"Alerted", "Alerted", *tree, true)) << "the first button replaces";
    // Two lines: one from the one-text alert and one from the second save. The first save found no
    // file to replace and therefore asked nothing.
    EXPECT_EQ(answerLog.size(), 2u);
}

} // namespace Quillmark::AlertBoxTests
