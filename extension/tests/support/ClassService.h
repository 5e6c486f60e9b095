#pragma once

#include "extension/tests/support/HostCallRecord.h"

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostClassService.h"

#include <map>

namespace ExtensionTest {

using namespace Quillmark;

// The host's class service: a private instance is only a handle and its class; the live
// ones are kept, the destroyed ones' classes go to the host's record.
class ClassService : public FObject, public IHostClassService {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit ClassService(HostCallRecord& record)
        : m_record(record)
    {
    }

    tresult queryInterface(const FUID& iid, void** obj) override;
    tresult reserved1() override { return kNotImplemented; }
    tresult reserved2() override { return kNotImplemented; }
    tresult reserved3() override { return kNotImplemented; }
    tresult reserved4() override { return kNotImplemented; }
    InstanceHandle createPrivateInstance(const char8* cid, int32 flags, int32 options) override;
    tresult reserved6() override { return kNotImplemented; }
    // Asserts that the handle is live.
    tresult destroyPrivateInstance(InstanceHandle handle) override;

    // How many live instances the host keeps, of every class or of cid.
    size_t count() const { return m_instances.size(); }
    int32 instancesOf(const FUID& cid) const;

private:
    HostCallRecord& m_record;
    std::map<InstanceHandle, FUID> m_instances;
    intptr_t m_made = 0;
};

} // namespace ExtensionTest
