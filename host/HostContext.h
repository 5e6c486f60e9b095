#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostApplicationInfo.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "host/HostRunLoop.h"

namespace hostsim {

// The simulated host's context, handed to the module objects it creates: the service
// directory, the application's name and version, and the host's run loop.
class HostContext final : public Quillmark::FObject,
                          public Quillmark::IHostServiceDirectory,
                          public Quillmark::IHostApplicationInfo {
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr const char* kApplicationName = "Lumbra";
    static constexpr const char* kApplicationVersion = "9.5.50";

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // The directory offers every service of the context.
    Quillmark::tresult lookupService(const Quillmark::FUID& iid, void** obj) override;

    const char* getApplicationName() override;
    const char* getApplicationVersion() override;

    HostRunLoop& runLoop() { return *m_runLoop; }

private:
    Quillmark::OPtr<HostRunLoop> m_runLoop = Quillmark::adoptRef(new HostRunLoop);
};

} // namespace hostsim
