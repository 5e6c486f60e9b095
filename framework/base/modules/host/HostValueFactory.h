#pragma once

#include "base/core/object/FObject.h"

namespace Quillmark {

// The host's value factory, a service of a host context (the simulated host's, and the test
// hosts'): every request for the host's integer (with range and default), flag, text or
// list value kind is answered with a new value of that kind, which also answers IValue,
// and every request for the jog-wheel value container (IHostWheelValues) with a new
// container. The caller holds the one reference.
class HostValueFactory final : public FObject {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override;
};

} // namespace Quillmark
