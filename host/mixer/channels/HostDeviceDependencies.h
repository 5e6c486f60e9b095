#pragma once

#include "host/objects/HostRegistrations.h"

#include "base/core/object/FObject.h"
#include "base/modules/host/IDeviceDependent.h"

namespace hostsim {

// The host's registry of device dependents: told when a host object that controls may hold
// goes away. Dependents are not held; one added twice is told twice.
class HostDeviceDependencies final : public Quillmark::FObject, public Quillmark::IDeviceDependencyService {
    QM_REFCOUNT_METHODS(FObject)
public:
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // kInvalidArgument for null.
    Quillmark::tresult addDeviceDependent(Quillmark::IDeviceDependent* dependent) override
    {
        return m_dependents.add(dependent);
    }
    // kResultFalse when it was not added.
    Quillmark::tresult removeDeviceDependent(Quillmark::IDeviceDependent* dependent) override
    {
        return m_dependents.remove(dependent);
    }

    // Tells every dependent (IDeviceDependent::kRemoved ...); answers how many were told.
    int notifyAll(Quillmark::FUnknown* object, Quillmark::int32 code);
    int count() const { return m_dependents.count(); }
    // Forgets every dependent, telling none; answers how many there were.
    int removeAll() { return m_dependents.removeAll(); }

private:
    HostRegistrations<Quillmark::IDeviceDependent, Quillmark::IDeviceDependent*> m_dependents;
};

} // namespace hostsim
