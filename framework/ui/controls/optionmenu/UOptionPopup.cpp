/*
 * Turns a click into a call of openPopup, and takes the click without opening when the value
 * object is missing or disabled.
 */
#include "ui/controls/optionmenu/UOptionPopup.h"

#include "base/runtime/valueobjects/UValue.h"

namespace Quillmark {

UOptionPopup::UOptionPopup(const URect& frame, uint32 style, UValue* value, const char16* title, int32 displayWidth)
    : UOptionMenu(frame, style, value, title, displayWidth)
{
}

bool UOptionPopup::onMouseDown(UPoint&)
{
    UValue* value = getValueObject();
    if (!value || !value->isEnabled())
        return true;
    return openPopup();
}

} // namespace Quillmark
