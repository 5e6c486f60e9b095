/*
 * Puts a focusable push button on top of the platform control, with the title kept as the view's
 * name. Return or Enter writes the value's maximum, and sizing merges the native button's own
 * measure with the scheme's minimum before the frame is applied. The default highlight is reported
 * to the native control when it changes, while the shortcut key is only stored and handed out on
 * request.
 */
#include "ui/views/controls/UTextButton.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/views/controls/ButtonSupport.h"
#include "ui/views/controls/PlatformControls.h"
#include "ui/views/scheme/UScheme.h"

#include <algorithm>

namespace Quillmark {

// Made by name with the control base's value.
QM_REGISTER_CLASS(UTextButton, &CmObject::metaClassRecord);

UTextButton::UTextButton()
{
    setWantsFocus(true);
}

UTextButton::UTextButton(const URect& frame, UValue* value, const char16* title, uint32 style)
    : UPlatformControl(frame, title, value, style)
{
    setWantsFocus(true);
    // A frame without width or height counts as not given. With an empty title autoSize returns
    // early and the frame stays as it was.
    if (frame.right <= frame.left || frame.bottom <= frame.top)
        autoSize(0, 0);
}

int32 UTextButton::handleMessage(FMessage& message)
{
    if (message.isMessage("Wheel"))
        return 0;
    return UPlatformControl::handleMessage(message);
}

bool UTextButton::onKeyDown(const UKeyCode& key)
{
    if (key.virtualKey != UKeyCode::kReturnKey && key.virtualKey != UKeyCode::kEnterKey)
        return false;
    UValue* value = getValueObject();
    value->applyValue(value->getMax());
    return true;
}

bool UTextButton::autoSize(int32, int32)
{
    if (getName().isEmpty())
        return false;
    Rect rect = getFrame();
    Rect measured = rect;
    int32 width = rect.right - rect.left;
    int32 height = rect.bottom - rect.top;
    // When the native measure fails, width and height keep the frame's values and only the
    // scheme's minimum can raise them. A measured width of 60 with a minimum of 80 gives 80; a
    // measured 120 stays 120.
    if (nativeButtonSize(*this, measured)) {
        width = measured.right - measured.left;
        height = measured.bottom - measured.top;
    }
    if (UScheme* scheme = getScheme()) {
        width = std::max(width, scheme->getMetric(UScheme::kButtonWidth));
        height = std::max(height, scheme->getMetric(UScheme::kButtonHeight));
    }
    if (width != rect.right - rect.left)
        placeButtonWidth(rect, width, getAttach());
    if (height != rect.bottom - rect.top)
        rect.bottom = rect.top + height;
    applyButtonFrame(*this, rect);
    return true;
}

void UTextButton::setDefault(bool isDefault)
{
    m_defaultHighlight = isDefault;
    if (IPlatformControl* native = getPlatformControl())
        native->styleChanged();
}

bool UTextButton::getKeyCode(UKeyCode& key)
{
    // A default-made key stands for no shortcut; the caller's key is then left untouched.
    if (m_shortcut == UKeyCode())
        return false;
    key = m_shortcut;
    return true;
}

bool UTextButton::setKeyCode(const UKeyCode& key)
{
    m_shortcut = key;
    return true;
}

} // namespace Quillmark
