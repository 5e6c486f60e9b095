#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/modules/trackmixer/IParameterFocus.h"
#include "base/runtime/valueobjects/IValue.h"

namespace hostsim {

// The host's parameter focus: the value that a test or a script focuses, as the user does by
// touching a parameter; it keeps a reference to the value until another is focused.
class HostParameterFocus final : public Quillmark::FObject, public Quillmark::TrackMixer::IParameterFocus {
    QM_REFCOUNT_METHODS(FObject)
public:
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override
    {
        if (Quillmark::answerInterface<Quillmark::TrackMixer::IParameterFocus>(iid, this, obj))
            return Quillmark::kResultOk;
        return FObject::queryInterface(iid, obj);
    }

    // Null focuses nothing.
    void focus(Quillmark::IValue* value) { m_value = value; }
    Quillmark::IValue* currentValue() override { return m_value.get(); }

private:
    Quillmark::IPtr<Quillmark::IValue> m_value;
};

} // namespace hostsim
