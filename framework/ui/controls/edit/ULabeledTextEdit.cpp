#include "ui/controls/edit/ULabeledTextEdit.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/graphics/caches/DerivedBitmaps.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

QM_REGISTER_CLASS(ULabeledTextEdit, &UTextEdit::metaClassRecord);

namespace {

// The colour of the hint and its tinted icon.
constexpr StandardColor kHintColor = kGray60;
// getColorizedBitmap's mode that tints the icon with the colour.
constexpr int32 kHintTintMode = 1;

} // namespace

ULabeledTextEdit::ULabeledTextEdit(const URect& rect, uint32 style, UValue* value, const char16* title,
    int32 displayWidth, UBitmap* icon, const char16* hint)
    : UTextEdit(rect, style, value, title, displayWidth)
{
    start(icon, hint);
}

ULabeledTextEdit::ULabeledTextEdit(const URect& rect, uint32 style, const char16* text, const char16* title,
    int32 displayWidth, UBitmap* icon, const char16* hint)
    : UTextEdit(rect, style, text, title, displayWidth)
{
    start(icon, hint);
}

void ULabeledTextEdit::start(UBitmap* icon, const char16* hint)
{
    setHintIcon(icon);
    setHintText(hint);
}

UFont ULabeledTextEdit::hintFont()
{
    UScheme* scheme = getScheme();
    return scheme ? scheme->getFont(UScheme::kDataFont) : UFont();
}

void ULabeledTextEdit::setHintText(const char16* text)
{
    m_hintText = String(text ? text : u"");
    if (getStyle() & kAllCaps)
        m_hintText.toUpper();
    UFont font = hintFont();
    m_hintWidth = font.getStringWidth(m_hintText.wideText());
}

void ULabeledTextEdit::setHintIcon(UBitmap* icon)
{
    m_hintIcon = icon;
    m_iconWidth = icon ? icon->getWidth() : 0;
}

bool ULabeledTextEdit::onMouseEnter(UPoint& p)
{
    if (getStyle() == kHover)
        setMouseOver(true);
    return UTextEdit::onMouseEnter(p);
}

bool ULabeledTextEdit::onMouseLeave(UPoint& p)
{
    if (getStyle() == kHover)
        setMouseOver(false);
    return UTextEdit::onMouseLeave(p);
}

bool ULabeledTextEdit::draw(const URect& update)
{
    bool drawn = UTextEdit::draw(update);
    if (hasFlags(kMouseOver) && !hasFocus() && isEmpty())
        drawHint();
    return drawn;
}

// The value's text is empty: the integer of a string value does not follow its text here.
bool ULabeledTextEdit::isEmpty()
{
    UValue* value = getValueObject();
    if (!value)
        return true;
    String text;
    value->toText(text);
    return text.isEmpty();
}

void ULabeledTextEdit::drawHint()
{
    Rect rect(0, 0, getWidth(), getHeight());
    UDrawPort port(this);
    if (rect.right - rect.left >= m_hintWidth + m_iconWidth) {
        UFont font = hintFont();
        font.setColor(UColor(kHintColor));
        port.setFont(font);
        port.drawString(m_hintText.wideText(), rect, ULabel::kLeft, 0);
    }
    if (!m_hintIcon)
        return;
    OPtr<UBitmap> tinted = getColorizedBitmap(m_hintIcon, UColor(kHintColor), kHintTintMode);
    port.drawBitmapAt(tinted ? tinted.get() : m_hintIcon.get(), Point(rect.right - m_iconWidth, rect.top), 0);
}

} // namespace Quillmark
