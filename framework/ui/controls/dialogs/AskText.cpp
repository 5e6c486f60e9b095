/*
 * Asks the user for a number, a text, a choice or a login in a modal dialog. Each question binds
 * an input control to a value object, runs the dialog and reads the value back only after
 * confirmation. On cancel the text, choice and login functions return false and leave the caller's
 * strings as they were, while the number functions return 0. The login dialog also serves the HTTP
 * client, through a prompt function that a pair of one-time procedures sets and clears.
 */
#include "ui/controls/dialogs/AskText.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/core/string/String.h"
#include "base/network/FUrlHttpHandler.h"
#include "base/objects/text/TranslatableText.h"
#include "base/runtime/valueobjects/UFloatValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "base/runtime/valueobjects/UValueProxy.h"
#include "ui/controls/combo/UComboBox.h"
#include "ui/controls/dialogs/UCommonDialog.h"
#include "ui/controls/edit/UPasswordDisplay.h"
#include "ui/controls/valueboxes/UValueBox.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/panes/UFrame.h"

namespace Quillmark {

namespace {

TranslatableText loginNameTitle { u"Name" };
TranslatableText loginPasswordTitle { u"Password" };

// The frames the dialogs open with.
const URect kNumberDialogFrame(150, 150, 400, 250);
const URect kTextDialogFrame(0, 0, 350, 100);
const URect kChoiceDialogFrame(150, 150, 500, 240);
const URect kLoginDialogFrame(150, 150, 500, 330);

// The input controls' styles and title widths.
constexpr uint32 kNumberStyle = UTextEdit::kCloseOnReturnEscape | UTextDisplay::kBorder;
constexpr uint32 kTextStyle = UTextEdit::kCloseOnReturnEscape | UTextDisplay::kSizeDisplay | UTextDisplay::kBorder;
constexpr uint32 kLoginStyle = UTextDisplay::kBorder;
constexpr uint32 kChoiceStyle = UTextDisplay::kBorder;
constexpr int32 kIntegerTitleWidth = 45;
constexpr int32 kFloatWidth = 60;
constexpr int32 kFloatTitleWidth = 60;
constexpr int32 kTextTitleWidth = 150;
constexpr int32 kFloatDecimals = 3;
constexpr int32 kLoginClientWidth = 350;
// One row each for the message, the name and the password.
constexpr int32 kLoginRows = 3;
// The login dialog's client height holds the rows, the button row and this many margins.
constexpr int32 kLoginMargins = 7;

// The returned pointer owns the dialog, so it must be held until the dialog has run and its result
// has been read.
OPtr<UCommonDialog> makeDialog(const URect& frame, const char16* title, int32 type, const char16* prompt)
{
    return adoptRef(new UCommonDialog(frame, title, 0, type, prompt));
}

// A text or password edit over value in the dialogs' input font, its frame set by the
// caller.
UTextEdit* makeEdit(uint32 style, UValue* value, const char16* title, bool password)
{
    // Both kinds are handled as a UTextEdit from here on, so callers lay out a password field just
    // like a plain one.
    UTextEdit* edit = password ? new UPasswordDisplay(URect(), style, value, title, kTextTitleWidth)
                               : new UTextEdit(URect(), style, value, title, kTextTitleWidth);
    edit->setDisplayMode(true);
    return edit;
}

// For a dialog whose template already supplies the input control: the control is only given a new
// value object that holds the text. Whether it is a password field was settled by the dialog type
// chosen in askText.
bool askTextWithTemplate(UCommonDialog& dialog, String& text)
{
    OPtr<UStringValue> input = adoptRef(new UStringValue(text.wideText()));
    dialog.getUserInput()->setValueObject(input);
    if (!dialog.run(dialog.getInputView()))
        return false;
    text = input->getString();
    return true;
}

// Builds the input control and the buttons itself, then starts the modal loop and checks the
// confirmation, steps that the other dialogs leave to run.
bool askTextInOwnLayout(UCommonDialog& dialog, const char16* label, String& text, bool password)
{
    OPtr<UStringValue> input = adoptRef(new UStringValue(nullptr));
    UFrame* frame = dialog.addContentFrame();
    frame->setAttach(UView::kAttachMask);
    UTextEdit* edit = makeEdit(kTextStyle, input, label, password);
    edit->setSize(dialog.inputRect(frame->getHeight(), frame->getWidth() - 2 * dialog.margin()), false);
    edit->setAttach(UView::kAttachMask);
    frame->addSubview(edit);
    edit->setText(text.wideText());
    dialog.addDialogButtons(UCommonDialog::kConfirmTag, UCommonDialog::kCancelTag, nullptr, nullptr);
    // The current height is both the lower and the upper limit, so the user can change only the
    // width, from its present size up to kMaximumTextWidth.
    dialog.setSizeLimits(URect(dialog.getWidth(), dialog.getHeight(), kMaximumTextWidth, dialog.getHeight()));
    edit->takeFocus();
    dialog.beginModal();
    if (!dialog.isConfirmed())
        return false;
    text = input->getString();
    return true;
}

// The HTTP client's login prompt: the login dialog with the server's title, pre-filled
// with what was tried before.
bool promptForLogin(const String& title, String& user, String& password)
{
    // The conversions work on copies, because user and password are also the outputs of askLogin
    // and must keep their earlier contents if the user cancels.
    String caption(title);
    caption.toWideString(kCodePageUtf8);
    String name(user);
    name.toWideString(kCodePageUtf8);
    String secret(password);
    secret.toWideString(kCodePageUtf8);
    // The null message leaves the dialog's top row blank.
    return askLogin(caption.wideText(), nullptr, name.wideText(), secret.wideText(), user, password);
}

bool installLoginPrompt(OneTimeProcedure&)
{
    FUrlHttpHandler::setLoginPrompt(promptForLogin);
    return true;
}

bool removeLoginPrompt(OneTimeProcedure&)
{
    FUrlHttpHandler::setLoginPrompt(nullptr);
    return true;
}

// The dialogs never touch the handler themselves; the network code reaches askLogin only through
// the function pointer this pair sets and clears.
OneTimeProcedure loginPromptStart { true, installLoginPrompt, "UCommonDialog", 50 };
OneTimeProcedure loginPromptEnd { false, removeLoginPrompt, "UCommonDialog", 50 };

} // namespace

// The 0 returned on cancel doesn't depend on minimum and maximum, so it may lie outside the range,
// and a caller can't tell it from an entered 0.
int32 askInteger(const char16* title, const char16* label, int32 value, int32 minimum, int32 maximum)
{
    OPtr<UCommonDialog> dialog = makeDialog(kNumberDialogFrame, title, UCommonDialog::kPlainType, nullptr);
    OPtr<UIntValue> number = adoptRef(new UIntValue(minimum, maximum));
    // Set before the box is created, so that the box is built on a value that already holds the
    // start number.
    number->setValue(value);
    UFrame* frame = dialog->addContentFrame();
    URect rect = dialog->inputRect(frame->getHeight(), frame->getWidth() - 2 * dialog->margin());
    auto* box = new UValueBox(rect, kNumberStyle, number, label, kIntegerTitleWidth);
    frame->addSubview(box);
    return dialog->run(box) ? number->getValue() : 0;
}

float askFloat(const char16* title, const char16* label, float value, float minimum, float maximum)
{
    OPtr<UCommonDialog> dialog = makeDialog(kNumberDialogFrame, title, UCommonDialog::kPlainType, nullptr);
    OPtr<UFloatValue> number = adoptRef(new UFloatValue(minimum, maximum));
    // The precision comes first, so that it is in force when the start value is set.
    number->setPrecision(kFloatDecimals);
    number->setFloatValue(value, false);
    UFrame* frame = dialog->addContentFrame();
    auto* box = new UValueBox(dialog->inputRect(frame->getHeight(), kFloatWidth), kNumberStyle, number, label, kFloatTitleWidth);
    frame->addSubview(box);
    // The box has a fixed width instead of one derived from the frame, so the frame is fitted to
    // the box first and the dialog to the frame after it. The other order would fit the dialog to
    // a frame about to change.
    frame->autoSize(dialog->margin(), dialog->margin());
    dialog->autoSize(dialog->margin(), dialog->margin());
    return dialog->run(box) ? number->getFloatValue() : 0.0F;
}

// The label goes to the dialog as its prompt and, when there is no template content, also becomes
// the title of the edit built here.
bool askText(const char16* title, const char16* label, String& text, bool password)
{
    int32 type = password ? UCommonDialog::kPasswordType : UCommonDialog::kTextType;
    OPtr<UCommonDialog> dialog = makeDialog(kTextDialogFrame, title, type, label);
    if (dialog->hasTemplateContent())
        return askTextWithTemplate(*dialog, text);
    return askTextInOwnLayout(*dialog, label, text, password);
}

bool askPassword(const char16* title, const char16* label, String& text)
{
    return askText(title, label, text, true);
}

// The input value starts with text and alone supplies the result; choices is only passed on to the
// combo box.
bool askChoice(const char16* title, const char16* label, const char16* text, String& out, UValue* choices)
{
    OPtr<UCommonDialog> dialog = makeDialog(kChoiceDialogFrame, title, UCommonDialog::kPlainType, nullptr);
    OPtr<UStringValue> input = adoptRef(new UStringValue(text));
    URect content = dialog->contentRect();
    URect rect = dialog->inputRect(content.bottom - content.top, content.right - content.left - 2 * dialog->margin());
    // The combo box goes straight into the dialog and not into a content frame, so its rectangle
    // is shifted by the content's origin. An input rectangle at (8, 20) in content starting at (0,
    // 30) ends up at (8, 50).
    rect.moveTo(Point(rect.left + content.left, rect.top + content.top));
    auto* combo = new UComboBox(rect, kChoiceStyle, input, choices, label);
    dialog->addSubview(combo);
    if (!dialog->run(combo))
        return false;
    out = input->getString();
    return true;
}

bool askLogin(const char16* title, const char16* message, const char16* name, const char16* password, String& nameOut,
    String& passwordOut)
{
    OPtr<UCommonDialog> dialog = makeDialog(kLoginDialogFrame, title, UCommonDialog::kPlainType, nullptr);
    int32 margin = dialog->margin();
    int32 rowHeight = dialog->dataFieldHeight();
    // Sized before the content frame is added, since the row width is taken from that frame. With
    // a margin of 10, rows of 20 and buttons of 24 the height is 7 * 10 + 24 + 3 * 20 = 154.
    dialog->setClientSize(UPoint(kLoginClientWidth, kLoginMargins * margin + dialog->buttonHeight() + kLoginRows * rowHeight));
    UFrame* frame = dialog->addContentFrame();
    int32 width = frame->getWidth() - 2 * margin;
    // The rows inside the frame, one "datafieldheight" high each with a margin between.
    auto row = [&](int32 index) {
        // With a margin of 10 and rows of 20 the three tops are 10, 40 and 70.
        int32 top = margin + index * (rowHeight + margin);
        return URect(margin, top, margin + width, top + rowHeight);
    };
    // Without a message row 0 stays empty and the two fields keep their places.
    if (message)
        frame->addSubview(new ULabel(row(0), message, ULabel::kLeft, 0));
    OPtr<UStringValue> nameValue = adoptRef(new UStringValue(name));
    OPtr<UStringValue> passwordValue = adoptRef(new UStringValue(password));
    UTextEdit* nameEdit = makeEdit(kLoginStyle, nameValue, loginNameTitle.get(), false);
    nameEdit->setSize(row(1), false);
    frame->addSubview(nameEdit);
    UTextEdit* passwordEdit = makeEdit(kLoginStyle, passwordValue, loginPasswordTitle.get(), true);
    passwordEdit->setSize(row(2), false);
    frame->addSubview(passwordEdit);
    if (!dialog->run(nameEdit))
        return false;
    // Both outputs are written together and only here, so a cancelled login never leaves a new
    // name beside an old password.
    nameOut = nameValue->getString();
    passwordOut = passwordValue->getString();
    return true;
}

} // namespace Quillmark
