#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/HostValueFactory.h"
#include "base/modules/host/IHostServiceDirectory.h"

namespace Quillmark {

// A service directory whose only services are the host's value kinds, for tests of what
// makes host values through a window's directory; with refuse set it makes none.
class HostValueDirectory final : public FObject, public IHostServiceDirectory {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IHostServiceDirectory>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult lookupService(const FUID& iid, void** obj) override
    {
        *obj = nullptr;
        if (refuse)
            return kNoInterface;
        return m_factory->queryInterface(iid, obj);
    }

    bool refuse = false;

private:
    OPtr<HostValueFactory> m_factory = adoptRef(new HostValueFactory);
};

} // namespace Quillmark
