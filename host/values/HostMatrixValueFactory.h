#pragma once

#include "base/core/object/FObject.h"

namespace hostsim {

// The host's matrix factory, a service of the host context: every request for the matrix
// value kind (IHostMatrixValue) is answered with a new matrix value (UMatrixValue), which
// also answers IValue and IMatrixValue. The caller holds the one reference.
class HostMatrixValueFactory final : public Quillmark::FObject {
    QM_REFCOUNT_METHODS(FObject)
public:
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
};

} // namespace hostsim
