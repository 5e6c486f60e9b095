#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostRunLoop.h"

#include <utility>
#include <vector>

namespace ExtensionTest {

using namespace Quillmark;

// The host's run loop, a face of the host context: it keeps the descriptors registered, by
// descriptor and context, and serves nothing.
class RunLoop : public FObject, public IHostRunLoop {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override;
    tresult registerDescriptor(int32 descriptor, int32 events, Callback callback, void* context) override;
    // kResultFalse for one not registered.
    tresult unregisterDescriptor(int32 descriptor, void* context) override;
    tresult addTimer(int32, Callback, void*) override { return kResultOk; }
    tresult removeTimer(Callback, void*) override { return kResultOk; }

    const std::vector<std::pair<int32, void*>>& descriptors() const { return m_descriptors; }

private:
    std::vector<std::pair<int32, void*>> m_descriptors;
};

} // namespace ExtensionTest
