#include "base/runtime/valueobjects/URationalValue.h"

#include "base/runtime/valueobjects/ValueText.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace Quillmark {

QM_REGISTER_CLASS(URationalValue, &UValue::metaClassRecord);

namespace {

// The number at the start of part (0 when none), its last comma read as the point,
// truncated toward zero.
int32 readPart(std::string part)
{
    size_t comma = part.rfind(',');
    if (comma != std::string::npos)
        part[comma] = '.';
    return saturatedInt32(std::trunc(std::strtod(part.c_str(), nullptr)));
}

} // namespace

URationalValue::URationalValue()
{
    setKind(kIntegerKind);
}

void URationalValue::normalizeRational(int32& numerator, int32& denominator)
{
    if (denominator == 0)
        denominator = 1;
    if (numerator == 0)
        numerator = 1;
    if (m_options & kPositiveOnly) {
        if (denominator < 0)
            denominator = 1;
        else if (numerator < 0)
            numerator = 1;
    }
}

void URationalValue::setRational(int32 numerator, int32 denominator)
{
    normalizeRational(numerator, denominator);
    if (numerator == m_numerator && denominator == m_denominator)
        return;
    m_numerator = numerator;
    m_denominator = denominator;
    changed(kChanged);
}

void URationalValue::getRational(int32& numerator, int32& denominator)
{
    numerator = m_numerator;
    denominator = m_denominator;
}

void URationalValue::setRationalNotify(int32 numerator, int32 denominator)
{
    setRational(numerator, denominator);
    notifyTarget();
}

void URationalValue::setValue(int32 value)
{
    setRational(value >> 16, value & 0x7FFF);
}

int32 URationalValue::getValue()
{
    return int32((uint32(m_numerator) << 16) | uint32(m_denominator));
}

void URationalValue::assign(UValue* other)
{
    if (!other)
        return;
    if (other->isTypeOf("URationalValue", true)) {
        auto* rational = static_cast<URationalValue*>(other);
        setRationalNotify(rational->getNumerator(), rational->getDenominator());
        return;
    }
    applyValue(other->getValue());
}

void URationalValue::toText(String& text)
{
    if (formatText(text))
        return;
    bool negative = (m_numerator < 0) != (m_denominator < 0);
    text.printf(negative ? "-%lu/%lu" : "%lu/%lu", static_cast<unsigned long>(std::abs(int64(m_numerator))),
        static_cast<unsigned long>(std::abs(int64(m_denominator))));
}

void URationalValue::setText(const char16* text)
{
    if (!text || formatParse(text))
        return;
    String narrow(text);
    narrow.toMultiByte();
    std::string all = narrow.narrowText();
    size_t slash = all.rfind('/');
    int32 numerator = readPart(all.substr(0, slash));
    int32 denominator = slash == std::string::npos ? 1 : readPart(all.substr(slash + 1));
    setRationalNotify(numerator, denominator);
}

} // namespace Quillmark
