#pragma once

#include "base/runtime/valueobjects/IValuePrecision.h"
#include "base/runtime/valueobjects/UValue.h"

namespace Quillmark {

// A float value within minimum..maximum, with a step for increment and decrement and a
// number of decimals for its text. The integer operations truncate toward zero.
class UFloatValue : public UValue, public IValuePrecision {
    QM_CMOBJECT_CLASS(UFloatValue, UValue)
    QM_REFCOUNT_METHODS(UValue)
public:
    // Starts at the minimum, with step 0 and precision 4.
    UFloatValue(float minimum = 0, float maximum = 1);
    UFloatValue(const UFloatValue& other);
    UFloatValue& operator=(const UFloatValue&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    // value as a UFloatValue (a subclass too), or null when it is none.
    static UFloatValue* cast(CmObject* value);

    virtual float getFloat() { return m_value; }
    // Sets the constrained value; a change reports kChanged.
    virtual void setFloat(float value);
    // Clamps into the range, or wraps round it when wrap is set. NaN gives the minimum.
    virtual float constrainFloat(float value);
    // setFloat, then notifyTarget.
    virtual void setFloatNotify(float value);
    virtual bool getDefaultFloat(float& value);
    virtual bool setDefaultFloat(float value);

    // The step field when above 0, else 10 to the minus precision (1 for precision 0 or
    // less).
    float getStep();
    void setStep(float step) { m_step = step; }

    void setValue(int32 value) override { setFloat(static_cast<float>(value)); }
    int32 getValue() override;
    int32 getMin() override;
    void setMin(int32 minimum) override { setFloatMin(static_cast<float>(minimum)); }
    int32 getMax() override;
    void setMax(int32 maximum) override { setFloatMax(static_cast<float>(maximum)); }
    void setNormalized(float position) override;
    using UValue::setNormalized;
    void decrement() override;
    void increment() override;
    void assign(UValue* other) override;
    bool getDefault(int32& value) override;
    bool setDefault(int32 value) override { return setDefaultFloat(static_cast<float>(value)); }
    void setWrap(bool wrap) override { setFlags(kWrap, wrap); }
    // precision decimals unless the formatter gives the text.
    void toText(String& text) override;

    // Float value; reading sets it through setFloatNotify.
    bool readFromStream(CmStreamContext& context) override;
    bool writeToStream(CmStreamContext& context) override;
    // "Value" only.
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
    [[nodiscard]] CmObject* clone() const override { return new UFloatValue(*this); }

    // IValue.
    void setText(const char16* text) override;
    int32 getType() override { return kFloat; }
    float getFloatValue() override { return getFloat(); }
    void setFloatValue(float value, bool notify) override;
    float getFloatMin() override { return m_min; }
    float getFloatMax() override { return m_max; }
    void setFloatMin(float minimum) override;
    void setFloatMax(float maximum) override;
    float getNormalized() override;
    bool resetToDefault() override;
    void setFloatDefault(float value) override { setDefaultFloat(value); }
    bool getFloatDefault(float* value) override;

    // IValuePrecision.
    void setPrecision(int32 digits) override { m_precision = digits; }
    int32 getPrecision() override { return m_precision; }

protected:
    double heldValue() override { return m_value; }
    void restoreHeldValue(double value) override { setFloat(static_cast<float>(value)); }

private:
    float m_value;
    float m_min;
    float m_max;
    float m_step = 0;
    int32 m_precision = 4;
};

} // namespace Quillmark
