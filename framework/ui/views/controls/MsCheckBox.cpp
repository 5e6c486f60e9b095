/*
 * Shows whether a value is non-zero and lets a click switch it.
 */
#include "ui/views/controls/MsCheckBox.h"

#include "base/core/object/IPtr.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/views/controls/UPlatformControl.h"

namespace Quillmark {

void MsCheckBox::valueChanged(UValue* value)
{
    setChecked(value->getValue() != 0);
}

void MsCheckBox::onClicked()
{
    // Held because notify still needs the owner after the value's handlers ran.
    IPtr<UPlatformControl> owner = &getOwner();
    UValue* value = owner->getValueObject();
    // Anything above the minimum drops to it: in 0..10, 4 becomes 0 and 0 becomes 10.
    pushValue(value->getValue() > value->getMin() ? value->getMin() : value->getMax());
    owner->notify(owner->getValueObject(), UValue::kChanged);
}

} // namespace Quillmark
