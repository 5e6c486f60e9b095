#pragma once

#include "base/core/string/String.h"
#include "base/modules/host/IHostTimeValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <functional>

namespace hostsim {

// A host value holding a time in seconds (IHostTimeValue) that is also a value (IValue) whose
// text is the time as the host shows it and whose float is the seconds; a write with flag 1 or of a text tells its
// dependents at once (message 1, changed).
class HostTimeValue final : public Quillmark::UValue, public Quillmark::IHostTimeValue {
public:
    QM_REFCOUNT_METHODS(UValue)
    // The flag of setTime that notifies.
    static constexpr Quillmark::int32 kNotify = 1;

    // The text of a time and the time of a text.
    using TextOfTime = std::function<Quillmark::String(double)>;
    using TimeOfText = std::function<double(const Quillmark::char16*)>;

    HostTimeValue(TextOfTime textOf, TimeOfText timeOf)
        : m_textOf(std::move(textOf))
        , m_timeOf(std::move(timeOf))
    {
        setImmediate(true);
    }

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override
    {
        if (Quillmark::answerInterface<Quillmark::IHostTimeValue>(iid, this, obj))
            return Quillmark::kResultOk;
        return UValue::queryInterface(iid, obj);
    }

    double getTime() override { return m_seconds; }
    Quillmark::tresult setTime(double seconds, Quillmark::int32 flags) override
    {
        m_seconds = seconds;
        if (flags & kNotify)
            changed(kChanged);
        return Quillmark::kResultOk;
    }
    // The seconds, as the value's number.
    float getFloatValue() override { return static_cast<float>(m_seconds); }
    void toText(Quillmark::String& text) override { text = m_textOf(m_seconds); }
    void setText(const Quillmark::char16* text) override { setTime(m_timeOf(text), kNotify); }

private:
    TextOfTime m_textOf;
    TimeOfText m_timeOf;
    double m_seconds = 0;
};

} // namespace hostsim
