#include "ui/controls/dialogs/AskText.h"

#include "base/core/string/String.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/controls/dialogs/UStandardDialog.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

namespace {

// The row of the text-input dialog: the label, then the edit field.
constexpr int32 kAskTextLabelWidth = 60;
constexpr int32 kAskTextFieldWidth = 200;
constexpr int32 kAskTextGap = 4;
constexpr int32 kAskTextMinimumHeight = 20;

int32 askTextRowHeight()
{
    UScheme* scheme = UApplicationSchemes::getDialogScheme();
    int32 height = scheme ? scheme->getMetric(UScheme::kDataFieldHeight) : 0;
    return height > 0 ? height : kAskTextMinimumHeight;
}

} // namespace

bool askText(const char16* title, const char16* label, const char16* initial, String& text)
{
    int32 height = askTextRowHeight();
    int32 fieldLeft = kAskTextLabelWidth + kAskTextGap;
    OPtr<UView> content = adoptRef(new UView(URect(0, 0, fieldLeft + kAskTextFieldWidth, height), nullptr));
    content->addSubview(new ULabel(URect(0, 0, kAskTextLabelWidth, height), label, ULabel::kLeft, 0));
    auto* edit = new UTextEdit(URect(fieldLeft, 0, fieldLeft + kAskTextFieldWidth, height), 0, initial, nullptr, 0);
    content->addSubview(edit);
    IPtr<UTextEdit> field(edit);
    OPtr<UStandardDialog> dialog = adoptRef(new UStandardDialog(content, UModalDialog::kTakesReturnFromEdits, true, title, nullptr, nullptr));
    dialog->beginModal();
    if (dialog->isCancelled())
        return false;
    field->getText(text);
    return true;
}

} // namespace Quillmark
