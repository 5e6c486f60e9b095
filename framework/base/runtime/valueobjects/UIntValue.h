#pragma once

#include "base/runtime/valueobjects/UValue.h"

namespace Quillmark {

// An integer value within minimum..maximum. A minimum above the maximum (reached through
// setMax) makes every value the maximum.
class UIntValue : public UValue {
    QM_CMOBJECT_CLASS(UIntValue, UValue)
public:
    // Starts at the minimum.
    UIntValue(int32 minimum = 0, int32 maximum = 1);
    UIntValue(const UIntValue& other) = default;
    UIntValue& operator=(const UIntValue&) = delete;

    // Sets the constrained value; a change reports kChanged.
    void setValue(int32 value) override;
    int32 getValue() override { return m_value; }
    int32 getMin() override { return m_min; }
    // Raises the maximum to a higher minimum and moves the value into the range.
    void setMin(int32 minimum) override;
    int32 getMax() override { return m_max; }
    // Moves a higher value down; never lowers the minimum.
    void setMax(int32 maximum) override;
    // Rounds to the nearest step.
    void setNormalized(float position) override;
    using UValue::setNormalized;
    // One step through applyValue, clamped or wrapped by constrain.
    void decrement() override;
    void increment() override;
    void setWrap(bool wrap) override { setFlags(kWrap, wrap); }
    // "%d" unless the formatter gives the text.
    void toText(String& text) override;
    [[nodiscard]] CmObject* clone() const override { return new UIntValue(*this); }

    // IValue: a number or an arithmetic change (see arithmeticText), then applyValue.
    void setText(const char16* text) override;
    int32 getType() override { return kInteger; }

protected:
    // Stores value as it is: no constrain, no message.
    void storeValue(int32 value) { m_value = value; }
    // Stores the range as it is: the value is not moved, no message.
    void storeRange(int32 minimum, int32 maximum)
    {
        m_min = minimum;
        m_max = maximum;
    }

private:
    // v + step within the int32 range, then applyValue.
    void step(int32 step);

    int32 m_value;
    int32 m_min;
    int32 m_max;
};

} // namespace Quillmark
