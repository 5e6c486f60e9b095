#pragma once

#include "base/runtime/valueobjects/UValue.h"

namespace Quillmark {

// A fraction, numerator over denominator, shown as "n/d". Its integer value packs the
// numerator into the high half and the denominator into the low 15 bits; its range is fixed
// at 0 to 100.
class URationalValue : public UValue {
    QM_CMOBJECT_CLASS(URationalValue, UValue)
public:
    // Option: neither part may be negative.
    static constexpr uint16 kPositiveOnly = 0x1;

    // 1/1.
    URationalValue();
    URationalValue(const URationalValue& other) = default;
    URationalValue& operator=(const URationalValue&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new URationalValue(*this); }

    virtual void setNumerator(int32 numerator) { setRational(numerator, m_denominator); }
    virtual void setDenominator(int32 denominator) { setRational(m_numerator, denominator); }
    virtual int32 getNumerator() { return m_numerator; }
    virtual int32 getDenominator() { return m_denominator; }
    // Stores the normalised pair; a change reports kChanged.
    virtual void setRational(int32 numerator, int32 denominator);
    virtual void getRational(int32& numerator, int32& denominator);
    virtual void setRationalNotify(int32 numerator, int32 denominator);
    // A zero part becomes 1; with kPositiveOnly a negative denominator becomes 1, else a
    // negative numerator does.
    virtual void normalizeRational(int32& numerator, int32& denominator);

    uint16 getOptions() const { return m_options; }
    void setOptions(uint16 options) { m_options = options; }

    void setValue(int32 value) override;
    int32 getValue() override;
    int32 getMin() override { return 0; }
    int32 getMax() override { return 100; }
    void setMin(int32) override { }
    void setMax(int32) override { }
    void decrement() override { setRationalNotify(m_numerator - 1, m_denominator); }
    void increment() override { setRationalNotify(m_numerator + 1, m_denominator); }
    void assign(UValue* other) override;
    void toText(String& text) override;
    // "n/d", or "n" for n/1; a comma may stand for the decimal point, parts are truncated.
    void setText(const char16* text) override;

private:
    int32 m_numerator { 1 };
    int32 m_denominator { 1 };
    uint16 m_options { 0 };
};

} // namespace Quillmark
