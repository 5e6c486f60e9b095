#include "ui/views/switching/UVisibiltySwitchControl.h"

#include "base/runtime/valueobjects/UValue.h"

namespace Quillmark {

UVisibiltySwitchControl::UVisibiltySwitchControl(const URect& frame, UValue* value, uint32 style)
    : UControl(frame, nullptr, value, style)
{
}

bool UVisibiltySwitchControl::show()
{
    if (!isVisible())
        switchValue(kShowOn, kShowOff);
    return UControl::show();
}

bool UVisibiltySwitchControl::hide()
{
    if (isVisible())
        switchValue(kHideOn, kHideOff);
    return UControl::hide();
}

void UVisibiltySwitchControl::switchValue(uint32 onBit, uint32 offBit)
{
    UValue* value = getValueObject();
    if (getStyle() & onBit) {
        if (value->getValue() < value->getMax())
            value->setValue(value->getMax());
    } else if (getStyle() & offBit) {
        if (value->getValue() > value->getMin())
            value->setValue(value->getMin());
    }
}

} // namespace Quillmark
