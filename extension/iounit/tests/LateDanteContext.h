#pragma once

#include "host/core/HostContext.h"

#include "base/core/object/FObject.h"
#include "base/modules/components/IComponentRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"

namespace IoUnitTest {

using namespace Quillmark;

// The host's context for the rack with the Dante module behind a switch: until the test
// makes it reachable, the registry of the module is not found, as in a host that loads the
// module after the extension.
class LateDanteContext final : public FObject, public IHostServiceDirectory {
    QM_REFCOUNT_METHODS(FObject)
public:
    LateDanteContext(hostsim::HostContext& host, IComponentRegistry& dante)
        : m_host(host)
        , m_dante(dante)
    {
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IHostServiceDirectory>(iid, this, obj))
            return kResultOk;
        return m_host.queryInterface(iid, obj);
    }
    tresult lookupService(const FUID& iid, void** obj) override
    {
        if (iid == IComponentRegistry::iid) {
            *obj = nullptr;
            return reachable ? m_dante.queryInterface(iid, obj) : kNoInterface;
        }
        return m_host.lookupService(iid, obj);
    }

    bool reachable = false;

private:
    hostsim::HostContext& m_host;
    IComponentRegistry& m_dante;
};

} // namespace IoUnitTest
