/*
 * Shows short messages in the framework's alert box while speaking the platform box's terms for
 * buttons, answers and style. show takes the title, opens a modal session and runs the box or
 * takes a scripted button. The button's position then becomes a platform answer, and that a result
 * code. One table supplies titles, answers and style values, so the three stay in step.
 */
#include "ui/skins/alerts/PlatformAlert.h"

#include "base/core/runtime/Alert.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/native/ModalSession.h"
#include "ui/skins/alerts/AlertBox.h"
#include "ui/skins/alerts/UAlertController.h"
#include "ui/views/window/ModalAnswerPolicy.h"

#include <array>

namespace Quillmark {

namespace {

// The platform box's style flags.
constexpr uint32 kTopmost = 0x40000;
constexpr uint32 kIconWarning = 0x30;
constexpr uint32 kIconQuestion = 0x20;
constexpr uint32 kIconInformation = 0x40;

// An alert type that shows no icon in the framework's box.
constexpr int32 kNoAlertIcon = -1;

struct ButtonSet {
    uint32 buttonsValue;
    std::array<const char16*, 3> titles;
    std::array<int32, 3> answers;
};

// The row index is the set number callers pass, while buttonsValue is the platform's number for
// the same buttons: set 2, Retry and Cancel, has 5. Titles and answers match by position, with
// null and 0 for buttons a set lacks. Reordering rows changes what callers get.
constexpr ButtonSet kButtonSets[] = {
    { 0, { u"OK", nullptr, nullptr }, { PlatformAlert::kAnswerOk, 0, 0 } },
    { 1, { u"OK", u"Cancel", nullptr }, { PlatformAlert::kAnswerOk, PlatformAlert::kAnswerCancel, 0 } },
    { 5, { u"Retry", u"Cancel", nullptr }, { PlatformAlert::kAnswerRetry, PlatformAlert::kAnswerCancel, 0 } },
    { 4, { u"Yes", u"No", nullptr }, { PlatformAlert::kAnswerYes, PlatformAlert::kAnswerNo, 0 } },
    { 3, { u"Yes", u"No", u"Cancel" },
        { PlatformAlert::kAnswerYes, PlatformAlert::kAnswerNo, PlatformAlert::kAnswerCancel } },
};

// Any other set shows OK alone.
const ButtonSet& buttonSetOf(int32 set)
{
    return set >= 0 && set < int32(std::size(kButtonSets)) ? kButtonSets[set] : kButtonSets[0];
}

// The session stays bracketed on every way out, an exception included.
class ModalBracket {
public:
    // Keeps the owner that the session replaces, for the destructor to give back. Copying is ruled
    // out because a second destructor would end the session twice.
    ModalBracket() { ModalSession::beginModalSession(m_savedOwner, m_owner); }
    ~ModalBracket() { ModalSession::endModalSession(m_savedOwner); }
    ModalBracket(const ModalBracket&) = delete;
    ModalBracket& operator=(const ModalBracket&) = delete;

private:
    void* m_savedOwner = nullptr;
    void* m_owner = nullptr;
};

// The framework's alert box in place of the platform's: the button pressed, 0 for none.
int32 runBox(const char16* text, int32 alertType, const ButtonSet& buttons, const char16* caption)
{
    // Checked before a controller exists, so a scripted run opens no dialog and does not block. A
    // negative button means that no answer can be given; it becomes 0, which show turns into
    // kCancelled.
    if (ModalAnswerPolicy::isScripted()) {
        int32 button = ModalAnswerPolicy::takeScriptedAlertButton();
        if (button < 0) {
            ModalAnswerPolicy::logAnswer("Platform alert (cannot be shown)", text, "Cancel");
            return 0;
        }
        ModalAnswerPolicy::logAnswer("Platform alert", text, "its scripted button");
        return button;
    }
    bool plain = alertType < kAlertWarning || alertType > kAlertInformation;
    OPtr<UAlertController> controller = adoptRef(new UAlertController(plain ? kNoAlertIcon : alertType, text,
        nullptr, buttons.titles[0], buttons.titles[1], buttons.titles[2], nullptr));
    return runAlert(*controller, caption);
}

} // namespace

uint32 PlatformAlert::style(int32 alertType, int32 buttonSet)
{
    uint32 icon = alertType == kAlertWarning ? kIconWarning
        : alertType == kAlertQuestion        ? kIconQuestion
        : alertType == kAlertInformation     ? kIconInformation
                                             : 0;
    // A question with set 3 gives 0x40000 | 0x20 | 4 = 0x40024. The three parts occupy separate
    // bits, so none disturbs another.
    return kTopmost | icon | buttonSetOf(buttonSet).buttonsValue;
}

int32 PlatformAlert::resultOf(int32 answer)
{
    switch (answer) {
    case kAnswerOk:
    case kAnswerYes:
        return kAccepted;
    case kAnswerRetry:
    case kAnswerTryAgain:
        return kRetry;
    case kAnswerNo:
        return kDeclined;
    // Covers kAnswerCancel, 0 and unknown answers, so nothing unexpected is taken for consent.
    default:
        return kCancelled;
    }
}

int32 PlatformAlert::answerOf(int32 buttonSet, int32 button)
{
    const ButtonSet& buttons = buttonSetOf(buttonSet);
    // Buttons count from 1 and the array from 0, so the range is tested before indexing. In set 3,
    // button 2 reads answers[1], kAnswerNo; button 3 finds the filler 0 and becomes kAnswerCancel.
    if (button < 1 || button > int32(buttons.answers.size()))
        return kAnswerCancel;
    return buttons.answers[size_t(button - 1)] ? buttons.answers[size_t(button - 1)] : kAnswerCancel;
}

String PlatformAlert::caption()
{
    UApplication* application = UApplication::instance();
    String text(application ? application->getTitle() : "");
    text.toWideString(kCodePageAnsi);
    return text;
}

int32 PlatformAlert::show(const char16* text, int32 alertType, int32 buttonSet)
{
    // Taken before the owner is looked up.
    String title = caption();
    int32 button = 0;
    {
        // The inner block ends the session as soon as the box has closed, before the answer is
        // translated. The bracket has to stand ahead of runBox so that the dialog runs inside the
        // session.
        ModalBracket session;
        // Null text becomes empty text, because the controller takes a null message to mean that
        // there is none.
        button = runBox(text ? text : u"", alertType, buttonSetOf(buttonSet), title.wideText());
    }
    // Without an answer the platform box reports 0: the safe branch.
    return button == 0 ? kCancelled : resultOf(answerOf(buttonSet, button));
}

} // namespace Quillmark
