#pragma once

#include "base/core/object/FObject.h"
#include "base/runtime/valueobjects/IValueFormatter.h"

namespace hostsim {

// The text of a meter's level or peak, a value holding decibels: one decimal ("0.0",
// "-12.5"), and "-oo" at the value's minimum (silence). Text is not read back.
class HostMeterText final : public Quillmark::FObject, public Quillmark::IValueFormatter {
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr const char* kSilence = "-oo";

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    Quillmark::tresult toText(Quillmark::IValue* value, Quillmark::IString* text) override;
    Quillmark::tresult fromText(Quillmark::IValue*, const Quillmark::char16*) override
    {
        return Quillmark::kNotImplemented;
    }
};

} // namespace hostsim
