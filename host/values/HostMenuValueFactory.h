#pragma once

#include "base/core/object/FObject.h"

namespace hostsim {

// The host's menu-value factory, a service of the host context: every request for the
// menu value kind (IHostMenuValue) is answered with a new value over a menu of its own
// (UMenuValue), which also answers IValue and IMenuValue. The caller holds the one
// reference.
class HostMenuValueFactory final : public Quillmark::FObject {
    QM_REFCOUNT_METHODS(FObject)
public:
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
};

} // namespace hostsim
