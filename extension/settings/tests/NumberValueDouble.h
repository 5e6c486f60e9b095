#pragma once

#include "base/runtime/valueobjects/IValue.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>

// A value held as one number between a minimum and a maximum, shown through a display function
// of the test: its integer view is the rounded number, its normalised view the number's place
// in the range. Not counted: addRef and release answer 1. Every change of the number goes
// through store, which a test's value overrides to bound or count the sets; the text a test
// sets is its own to read.
class NumberValueDouble : public Quillmark::IValue {
public:
    using Display = std::function<std::string(double)>;

    NumberValueDouble(Quillmark::int32 type, double minimum, double maximum, double current, Display display)
        : m_type(type)
        , m_minimum(minimum)
        , m_maximum(maximum)
        , m_current(current)
        , m_display(std::move(display))
    {
    }

    double current() const { return m_current; }
    std::string text() const { return m_display(m_current); }

    Quillmark::tresult queryInterface(const Quillmark::FUID&, void** obj) override
    {
        *obj = nullptr;
        return Quillmark::kNoInterface;
    }
    Quillmark::uint32 addRef() override { return 1; }
    Quillmark::uint32 release() override { return 1; }

    void getText(Quillmark::char16 text[kTextSize]) override
    {
        Quillmark::int32 length = kTextSize;
        getTextBuffer(text, &length);
    }
    void getTextBuffer(Quillmark::char16* buffer, Quillmark::int32* length) override
    {
        const std::string shown = text();
        Quillmark::int32 i = 0;
        for (; i + 1 < *length && i < Quillmark::int32(shown.size()); ++i)
            buffer[i] = Quillmark::char16(shown[i]);
        buffer[i] = 0;
    }
    void setText(const Quillmark::char16* text) override { setTextNotify(text, true); }
    Quillmark::int32 getValue() override { return Quillmark::int32(std::lround(m_current)); }
    void applyValue(Quillmark::int32 value) override { setValueNotify(value, true); }
    void setValueNotify(Quillmark::int32 value, bool notify) override { store(value, notify); }
    Quillmark::int32 getMin() override { return Quillmark::int32(m_minimum); }
    Quillmark::int32 getMax() override { return Quillmark::int32(m_maximum); }
    void setMin(Quillmark::int32) override { }
    void setMax(Quillmark::int32) override { }
    float getFloatValue() override { return float(m_current); }
    void setFloatValue(float value, bool notify) override { store(value, notify); }
    float getFloatMin() override { return float(m_minimum); }
    float getFloatMax() override { return float(m_maximum); }
    void setFloatMin(float) override { }
    void setFloatMax(float) override { }
    float getNormalized() override { return float((m_current - m_minimum) / (m_maximum - m_minimum)); }
    void setNormalized(float position, bool notify) override
    {
        store(m_minimum + double(position) * (m_maximum - m_minimum), notify);
    }
    void setPlugTarget(Quillmark::IPlugTargetHost*, Quillmark::int32) override { }
    Quillmark::int32 getType() override { return m_type; }
    Quillmark::int32 getTag() override { return 0; }
    void setNotify(bool) override { }
    void setEnabled(bool) override { }
    bool isEnabled() override { return true; }
    void edit(bool) override { }
    bool isEditing() override { return false; }
    Quillmark::CmObject* getTarget() override { return nullptr; }
    bool resetToDefault() override { return false; }
    void setFloatDefault(float) override { }
    bool getFloatDefault(float*) override { return false; }
    bool getFlag(Quillmark::int32) override { return false; }
    void setFlag(Quillmark::int32, bool) override { }

protected:
    // Takes a new number, told with or without notification.
    virtual void store(double value, bool) { m_current = value; }

    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }

private:
    Quillmark::int32 m_type;
    double m_minimum;
    double m_maximum;
    double m_current;
    Display m_display;
};
