/*
 * Sets the integer, then yields to events when a controller exists; handlers may therefore run
 * before setValue returns.
 */
#include "ui/controls/progress/UProgressIntValue.h"

#include "ui/application/controller/UController.h"

namespace Quillmark {

QM_REGISTER_CLASS(UProgressIntValue, &UIntValue::metaClassRecord);

UProgressIntValue::UProgressIntValue()
    : UIntValue(0, 1)
{
}

void UProgressIntValue::setValue(int32 value)
{
    UIntValue::setValue(value);
    if (UController* controller = UController::instance())
        controller->yieldToEvents();
}

} // namespace Quillmark
