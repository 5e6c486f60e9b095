#pragma once

#include "base/core/object/FObject.h"

namespace hostsim {

// The host's menu factory, a service of the host context: every request for the menu value
// kind (IHostMenuValue) is answered with a new value over a menu of its own (UMenuValue),
// which also answers IValue and IMenuValue; every request for a menu entry (IMenuEntry) or a
// menu (IMenuContainer) with a new one from the host's class registry. So a module fills a
// host-made menu with the host's own entries, through their interfaces alone: the module's
// copy of the framework cannot take the host's objects for its own classes. The caller holds
// the one reference.
class HostMenuFactory final : public Quillmark::FObject {
    QM_REFCOUNT_METHODS(FObject)
public:
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
};

} // namespace hostsim
