#pragma once

#include "base/core/object/OPtr.h"
#include "base/modules/host/IDeviceDependent.h"
#include "base/modules/host/IHostIdleService.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/idle/IdleLink.h"
#include "platform/system/Assert.h"

namespace JLU {

// The registrations of a strip's multi-function button or knob with the host: as a device
// dependent with the device-dependency service, and through an idle link (which the idle
// service holds, so that it keeps no reference to the control) with the idle service. Each
// is made when the host offers the service.
//
// Rules of use: Owner is an IDeviceDependent with an onIdle(); it calls attach once, from its
// own attach, and detach first in its destructor (the links' destructor detaches too). The
// host context outlives the links. Main thread only.
template<typename Owner>
class StripServiceLinks {
public:
    StripServiceLinks() = default;
    StripServiceLinks(const StripServiceLinks&) = delete;
    StripServiceLinks& operator=(const StripServiceLinks&) = delete;
    ~StripServiceLinks() { detach(); }

    void attach(Quillmark::IHostServiceDirectory* hostContext, Owner* owner)
    {
        QM_ASSERT(owner && !m_owner, "a control registers with the host once");
        m_hostContext = hostContext;
        m_owner = owner;
        if (Registry registry = Quillmark::lookupHostService<Quillmark::IDeviceDependencyService>(hostContext))
            m_dependent = registry->addDeviceDependent(owner) == Quillmark::kResultOk;
        if (IdleService idle = Quillmark::lookupHostService<Quillmark::IHostIdleService>(hostContext)) {
            m_idleLink = Quillmark::adoptRef(new Quillmark::IdleLink<Owner>(owner));
            idle->addIdleHandler(m_idleLink.get());
        }
    }

    void detach()
    {
        if (m_idleLink) {
            m_idleLink->forget();
            if (IdleService idle = Quillmark::lookupHostService<Quillmark::IHostIdleService>(m_hostContext))
                idle->removeIdleHandler(m_idleLink.get());
            m_idleLink = nullptr;
        }
        if (m_dependent) {
            if (Registry registry = Quillmark::lookupHostService<Quillmark::IDeviceDependencyService>(m_hostContext))
                registry->removeDeviceDependent(m_owner);
            m_dependent = false;
        }
    }

private:
    using Registry = Quillmark::OPtr<Quillmark::IDeviceDependencyService>;
    using IdleService = Quillmark::OPtr<Quillmark::IHostIdleService>;

    Quillmark::IHostServiceDirectory* m_hostContext = nullptr;
    Owner* m_owner = nullptr;
    bool m_dependent = false;
    Quillmark::OPtr<Quillmark::IdleLink<Owner>> m_idleLink;
};

} // namespace JLU
