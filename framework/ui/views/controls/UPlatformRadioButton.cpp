/*
 * Keeps a native radio button sized to its title and lets Space choose it by applying the value's
 * maximum; the base class handles the native control itself.
 */
#include "ui/views/controls/UPlatformRadioButton.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/views/controls/ButtonSupport.h"
#include "ui/views/controls/PlatformControls.h"
#include "ui/views/input/UKeyCode.h"

namespace Quillmark {

// Made by name with the control base's value.
QM_REGISTER_CLASS(UPlatformRadioButton, &CmObject::metaClassRecord);

UPlatformRadioButton::UPlatformRadioButton(const URect& frame, UValue* value, const char16* title)
    : UPlatformControl(frame, title, onOffValueOr(value).get(), kRadioStyle)
{
    setWantsFocus(true);
    autoSize(0, 0);
}

// Needs no modal dialog, unlike the check box, and does not toggle: over 0 to 1, both 0 and 1 lead
// to 1.
bool UPlatformRadioButton::onKeyDown(const UKeyCode& key)
{
    if (key.virtualKey != UKeyCode::kSpaceKey)
        return false;
    UValue* value = getValueObject();
    value->applyValue(value->getMax());
    return true;
}

bool UPlatformRadioButton::autoSize(int32, int32)
{
    if (getName().isEmpty())
        return false;
    Rect rect = getFrame();
    Rect measured = rect;
    if (!nativeButtonSize(*this, measured))
        return false;
    int32 width = measured.right - measured.left;
    // An unchanged width leaves both side edges alone. Otherwise, with the left edge kept, a frame
    // from (10, 10) to (60, 30) measured as 80 by 16 becomes (10, 10) to (90, 26).
    if (width != rect.right - rect.left)
        placeButtonWidth(rect, width, getStyle());
    rect.bottom = rect.top + (measured.bottom - measured.top);
    applyButtonFrame(*this, rect);
    return true;
}

} // namespace Quillmark
