#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IDeviceDependent.h"

#include <vector>

namespace ExtensionTest {

using namespace Quillmark;

// The host's registry of device dependents: it keeps them, without references, until they
// are removed; removing one not added answers kResultFalse.
class DeviceDependents : public FObject, public IDeviceDependencyService {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IDeviceDependencyService>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult addDeviceDependent(IDeviceDependent* dependent) override
    {
        dependents.push_back(dependent);
        return kResultOk;
    }
    tresult removeDeviceDependent(IDeviceDependent* dependent) override
    {
        return std::erase(dependents, dependent) ? kResultOk : kResultFalse;
    }

    std::vector<IDeviceDependent*> dependents;
};

} // namespace ExtensionTest
