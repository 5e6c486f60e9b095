#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostTimeValue.h"

namespace hostsim {

// A host value holding a time in seconds; a write with flag 1 tells its dependents
// (message 1, changed).
class HostTimeValue final : public Quillmark::FObject, public Quillmark::IHostTimeValue {
    QM_REFCOUNT_METHODS(FObject)
public:
    // The flag of setTime that notifies.
    static constexpr Quillmark::int32 kNotify = 1;
    static constexpr Quillmark::int32 kChanged = 1;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override
    {
        if (Quillmark::answerInterface<Quillmark::IHostTimeValue>(iid, this, obj))
            return Quillmark::kResultOk;
        return FObject::queryInterface(iid, obj);
    }

    double getTime() override { return m_seconds; }
    Quillmark::tresult setTime(double seconds, Quillmark::int32 flags) override
    {
        m_seconds = seconds;
        if (flags & kNotify)
            changed(kChanged);
        return Quillmark::kResultOk;
    }

private:
    double m_seconds = 0;
};

} // namespace hostsim
