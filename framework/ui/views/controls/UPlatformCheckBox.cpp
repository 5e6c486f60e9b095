/*
 * Keeps a native check box as wide as its title and lets Space toggle its value in a modal dialog;
 * the base class handles the native control itself.
 */
#include "ui/views/controls/UPlatformCheckBox.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/views/controls/ButtonSupport.h"
#include "ui/views/controls/PlatformControls.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

// Made by name with the control base's value.
QM_REGISTER_CLASS(UPlatformCheckBox, &CmObject::metaClassRecord);

// The pointer from onOffValueOr lives until the base constructor returns, so a newly made value
// survives while the base takes it.
UPlatformCheckBox::UPlatformCheckBox(const URect& frame, UValue* value, const char16* title)
    : UPlatformControl(frame, title, onOffValueOr(value).get(), 0)
{
    setWantsFocus(true);
    autoSize(0, 0);
}

bool UPlatformCheckBox::onKeyDown(const UKeyCode& key)
{
    if (key.virtualKey != UKeyCode::kSpaceKey)
        return false;
    // Outside a modal dialog Space is left unhandled.
    UWindow* window = getWindow();
    if (!window || !window->isTypeOf("UModalDialog", true))
        return false;
    UValue* value = getValueObject();
    value->applyValue(value->getValue() == value->getMin() ? value->getMax() : value->getMin());
    return true;
}

bool UPlatformCheckBox::autoSize(int32, int32)
{
    if (getName().isEmpty())
        return false;
    Rect rect = getFrame();
    if (!nativeButtonSize(*this, rect))
        return false;
    // Only the measured width is kept: a frame 50 by 20 measured as 80 by 17 becomes 80 by 20.
    rect.bottom = getFrame().bottom;
    applyButtonFrame(*this, rect);
    return true;
}

} // namespace Quillmark
