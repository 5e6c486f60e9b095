#pragma once

#include "base/runtime/valueobjects/IExtendedValue.h"
#include "base/runtime/valueobjects/UFloatValue.h"

namespace hostsim {

// A parameter of a host object (a plug-in's, a panner's): a float value that knows the
// object it belongs to and that control surfaces may be bound to. The owner is not held:
// it keeps the value. Main thread only.
class HostParameterValue final : public Quillmark::UFloatValue, public Quillmark::IExtendedValue {
    QM_REFCOUNT_METHODS(UFloatValue)
public:
    HostParameterValue(Quillmark::FUnknown* owner, float minimum, float maximum);

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // The owner goes first and forgets itself.
    void forgetOwner() { m_owner = nullptr; }

    Quillmark::FUnknown* getOwner() override { return m_owner; }
    bool hasCapability(Quillmark::int32 capability) override { return capability == kRemoteControl; }

private:
    Quillmark::FUnknown* m_owner;
};

} // namespace hostsim
