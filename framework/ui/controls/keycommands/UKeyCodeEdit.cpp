#include "ui/controls/keycommands/UKeyCodeEdit.h"

#include "base/core/string/String.h"
#include "base/runtime/valueobjects/UValue.h"

#include <array>
#include <cwctype>

namespace Quillmark {

QM_REGISTER_CLASS(UKeyCodeEdit, &UTextEdit::metaClassRecord);

namespace {

// The keys that keep their meaning for the dialog.
constexpr std::array<UKeyCode, 8> kReservedKeys {
    UKeyCode(0, UKeyCode::kTabKey, 0),
    UKeyCode(0, UKeyCode::kTabKey, UKeyCode::kShift),
    UKeyCode(0, UKeyCode::kPageUpKey, 0),
    UKeyCode(0, UKeyCode::kPageDownKey, 0),
    UKeyCode(0, UKeyCode::kF1Key, 0),
    UKeyCode(0, UKeyCode::kShiftKey, 0),
    UKeyCode(0, UKeyCode::kCtrlKey, 0),
    UKeyCode(0, UKeyCode::kAltKey, 0),
};

bool isModifierKey(const UKeyCode& key)
{
    return key.character == 0
        && (key.virtualKey == UKeyCode::kShiftKey || key.virtualKey == UKeyCode::kCtrlKey
            || key.virtualKey == UKeyCode::kAltKey);
}

bool isReserved(const UKeyCode& key)
{
    for (const UKeyCode& reserved : kReservedKeys) {
        if (reserved.character == key.character && reserved.virtualKey == key.virtualKey
            && reserved.modifiers == key.modifiers)
            return true;
    }
    return false;
}

} // namespace

UKeyCodeEdit::UKeyCodeEdit(const URect& rect)
    : UTextEdit(rect, 0, u"", nullptr, 0)
{
}

bool UKeyCodeEdit::onKeyDown(const UKeyCode& key)
{
    if (isModifierKey(key) || isReserved(key))
        return false;
    UKeyCode captured = key;
    captured.character = char16(std::towupper(wint_t(captured.character)));
    setKey(captured);
    return true;
}

void UKeyCodeEdit::setKey(const UKeyCode& key)
{
    m_key = key;
    String text;
    getKeyText(text);
    if (UValue* value = getValueObject())
        value->setText(text.wideText());
    redraw();
    changed(UValue::kChanged);
}

void UKeyCodeEdit::getKeyText(String& text) const
{
    text.assign(u"");
    if (m_key.isBound())
        m_key.toString(text, true);
}

void UKeyCodeEdit::onFocus()
{
    UTextDisplay::onFocus();
    swapColors();
}

void UKeyCodeEdit::onFocusLost()
{
    UTextDisplay::onFocusLost();
    swapColors();
}

void UKeyCodeEdit::swapColors()
{
    UFont font = getFont();
    const UColor text = font.getColor();
    font.setColor(getBackgroundColor());
    setFont(font);
    setBackgroundColor(text);
    redraw();
}

} // namespace Quillmark
