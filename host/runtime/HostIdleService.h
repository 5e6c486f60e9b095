#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostIdleService.h"
#include "base/runtime/idle/IIdleHandler.h"
#include "host/objects/HostRegistrations.h"

namespace hostsim {

// The host's idle calls: each pass calls every registered handler once, in the order they
// were added. A handler added during a pass is first called in the next one; a handler
// removed during a pass is not called later in it.
class HostIdleService final : public Quillmark::FObject, public Quillmark::IHostIdleService {
    QM_REFCOUNT_METHODS(FObject)
public:
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // One pass; answers the number of handlers called.
    int pump();
    int countHandlers() const { return m_handlers.count(); }
    // Lets every handler go; answers how many there were.
    int removeAll() { return m_handlers.removeAll(); }

    Quillmark::tresult reserved1() override { return Quillmark::kNotImplemented; }
    // kInvalidArgument for null.
    Quillmark::tresult addIdleHandler(Quillmark::IIdleHandler* handler) override { return m_handlers.add(handler); }
    // kResultFalse when it was not added.
    Quillmark::tresult removeIdleHandler(Quillmark::IIdleHandler* handler) override
    {
        return m_handlers.remove(handler);
    }

private:
    HostRegistrations<Quillmark::IIdleHandler> m_handlers;
};

} // namespace hostsim
