/*
 * Shows the button checked while its value is anything but zero.
 */
#include "ui/views/controls/MsRadioButton.h"

#include "base/runtime/valueobjects/UValue.h"

namespace Quillmark {

void MsRadioButton::valueChanged(UValue* value)
{
    setChecked(value->getValue() != 0);
}

} // namespace Quillmark
