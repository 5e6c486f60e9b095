#include "ui/controls/valueboxes/URationalValueBox.h"

#include "base/runtime/valueobjects/URationalValue.h"
#include "base/runtime/valueobjects/UValueProxy.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/controls/valueboxes/UUpDownBox.h"

namespace Quillmark {

QM_REGISTER_CLASS(URationalValueBox, &UTextDisplay::metaClassRecord);

namespace {

// The default size of the text display's font.
constexpr int32 kRationalBoxDefaultFont = -1;
// The arrow boxes' width: narrower in the LED look.
constexpr int32 kRationalBoxArrowWidth = 9;
constexpr int32 kRationalBoxLedArrowWidth = 7;
constexpr int32 kRationalBoxNumeratorWidth = 10;

// The value given, or a new fraction 1/1 that only the box will hold.
IPtr<UValue> rationalBoxDefaultValue(UValue* value)
{
    if (value)
        return IPtr<UValue>(value);
    OPtr<UValue> made = adoptRef(new URationalValue);
    return IPtr<UValue>(made.get());
}

} // namespace

URationalValueBox::URationalValueBox(const URect& frame, uint32 style, const char16* title, UValue* value)
    : UTextDisplay(frame, style, rationalBoxDefaultValue(value).get(), title, kRationalBoxDefaultFont)
{
    buildParts();
}

URationalValueBox::URationalValueBox(const URationalValueBox& other)
    : UTextDisplay(other)
{
    buildParts();
}

URationalValue* URationalValueBox::rational()
{
    UValue* value = getValueObject();
    if (value->isTypeOf("UValueProxy", true))
        value = static_cast<UValueProxy*>(value)->getValueObject();
    if (!value || !value->isTypeOf("URationalValue", true))
        return nullptr;
    return static_cast<URationalValue*>(value);
}

UUpDownBox* URationalValueBox::addArrowBox(
    const URect& frame, uint32 attachments, int32 tag, int32 minimum, int32 number)
{
    uint32 style = UUpDownBox::kUpDown | (hasStyle(kLed) ? UUpDownBox::kFlat : 0);
    OPtr<UUpDownBox> box = adoptRef(new UUpDownBox(frame, style, nullptr, nullptr));
    box->setBackground(UBrush(getBackgroundColor()));
    box->setFlags(attachments, true);
    box->setTarget(this, tag);
    box->setMax(kLargestPart);
    box->setMin(minimum);
    UValue* value = box->getValueObject();
    if (rational())
        value->setValue(number);
    value->setMark15(true);
    UUpDownBox* added = box.get();
    addSubview(box.take());
    return added;
}

void URationalValueBox::buildParts()
{
    updateClientRect();
    const URect& client = getClientRect();
    int32 w = client.right - client.left;
    int32 h = client.bottom - client.top;
    bool led = hasStyle(kLed);
    int32 n = led ? kRationalBoxLedArrowWidth : kRationalBoxArrowWidth;
    OPtr<UTextEdit> field
        = adoptRef(new UTextEdit(URect(n, 0, w - n, h), getStyle() & ~kBorder, getValueObject(), getName().wideText(), 0));
    field->setFlags(kAttachMask, true);
    field->setJustification(0);
    URationalValue* fraction = rational();
    int32 numerator = fraction ? fraction->getNumerator() : 0;
    int32 denominator = fraction ? fraction->getDenominator() : 1;
    URect right = led ? URect(w - kRationalBoxLedArrowWidth, 0, w, h) : URect(w - n, 0, w + 1, h + 1);
    m_denominatorBox = addArrowBox(right, kAttachTop | kAttachRight | kAttachBottom, kDenominatorTag, 1, denominator);
    URect left = led ? URect(0, 0, kRationalBoxLedArrowWidth, h) : URect(0, 0, kRationalBoxNumeratorWidth, h + 1);
    m_numeratorBox = addArrowBox(left, kAttachLeft | kAttachTop | kAttachBottom, kNumeratorTag, 0, numerator);
    m_textField = field.get();
    addSubview(field.take());
    setWantsFocus(true);
}

void URationalValueBox::notify(CmObject* sender, int32 message)
{
    URationalValue* fraction = rational();
    bool fromValue = sender == getValueObject() || (fraction && sender == fraction);
    if (fromValue && message == UValue::kChanged && fraction && m_numeratorBox) {
        setEnabled(fraction->isEnabled());
        if (fraction->isEnabled()) {
            m_numeratorBox->getValueObject()->setValue(fraction->getNumerator());
            m_denominatorBox->getValueObject()->setValue(fraction->getDenominator());
        }
        return;
    }
    UValue* part = sender && sender->isTypeOf("UValue", true) ? static_cast<UValue*>(sender) : nullptr;
    int32 tag = part && !fromValue ? part->getTag() : 0;
    if (tag != kNumeratorTag && tag != kDenominatorTag) {
        UTextDisplay::notify(sender, message);
        return;
    }
    if (!fraction)
        return;
    IPtr<URationalValue> keep = fraction;
    int32 number = part->getValue();
    if (tag == kNumeratorTag && fraction->getNumerator() != number) {
        fraction->setRationalNotify(number, fraction->getDenominator());
        part->setValue(fraction->getNumerator());
    } else if (tag == kDenominatorTag && fraction->getDenominator() != number) {
        fraction->setRationalNotify(fraction->getNumerator(), number);
        part->setValue(fraction->getDenominator());
    }
}

bool URationalValueBox::draw(const URect& update)
{
    return UView::draw(update);
}

void URationalValueBox::setStyle(uint32 style)
{
    UTextDisplay::setStyle(style);
    if (m_textField)
        m_textField->setStyle(style & ~kBorder);
}

void URationalValueBox::setFont(const UFont& font)
{
    UTextDisplay::setFont(font);
    if (m_textField)
        m_textField->setFont(font);
}

void URationalValueBox::setJustification(int32 flags)
{
    if (m_textField)
        m_textField->setJustification(flags);
}

void URationalValueBox::setBackgroundColor(const UColor& color)
{
    if (!m_textField)
        return;
    m_textField->setBackgroundColor(color);
    UBrush brush(m_textField->getBackgroundColor());
    m_numeratorBox->setBackground(brush);
    m_denominatorBox->setBackground(brush);
}

} // namespace Quillmark
