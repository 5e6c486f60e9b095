/*
 * Adds step counting to the progress dialog: its own layout, a second bar and a time estimate over
 * all steps.
 */
#include "ui/skins/dialogs/UMultiStepProgressDialog.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/skins/dialogs/UProgressDialogController.h"
#include "ui/views/controls/UControl.h"

namespace Quillmark {

UMultiStepProgressDialog::UMultiStepProgressDialog(const char16* title, bool* cancelFlag, int32 style)
    : UProgressDialog(URect(0, 0, 400, 210), title, cancelFlag)
{
    // Called here and not by the base constructor, since during that one attachStepControl would
    // not yet reach this class's override.
    buildContent(kTemplateName, style, true);
}

void UMultiStepProgressDialog::updateTimeLeft()
{
    UValue* steps = valueByTag(UProgressDialogController::kStepProgressTag);
    UControl* progress = getProgressControl();
    float stepFraction = progress ? progress->getValueObject()->getNormalized() : 0.f;
    int32 count = steps->getMax();
    // With 2 of 4 steps done and the bar half full this gives (2 + 0.5) / 4 = 0.625. A count of
    // zero is replaced by 1 to avoid dividing by zero.
    showTimeLeft((float(steps->getValue()) + stepFraction) / float(count != 0 ? count : 1));
}

void UMultiStepProgressDialog::attachStepControl(UControl* control)
{
    m_stepControl = control;
    if (control)
        control->setStyle(uint32(getDialogStyle()));
}

} // namespace Quillmark
