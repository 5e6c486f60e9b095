#pragma once

#include "base/core/thread/FLock.h"
#include "base/core/object/FUnknown.h"

#include <vector>

namespace Quillmark {

// The host context the framework hands to what it loads or creates (plug-in factories,
// services): one process-wide object that answers an interface query with the first
// answer of the service objects registered with it. Services may be added, removed and
// asked from any thread. It is never freed, so it counts no references.
class FServiceProvider final : public FUnknown {
public:
    static FServiceProvider& instance();

    // Asks each service in registration order, under the lock; the first that answers
    // wins. Otherwise *obj becomes null and kNoInterface is answered.
    tresult queryInterface(const FUID& iid, void** obj) override;
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }

    // The provider holds no reference; a service removes itself before it goes.
    void addService(FUnknown* service);
    void removeService(FUnknown* service);

private:
    FServiceProvider() = default;

    std::vector<FUnknown*> m_services;
    FLock m_lock { "FLock" };
};

} // namespace Quillmark
