#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostApplicationInfo.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "host/runtime/HostRunLoop.h"
#include "host/windows/HostWindowService.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace hostsim {

// The simulated host's context, handed to the module objects it creates: the service
// directory, the application's name and version, and the host's run loop. Every service of
// the host is answered alike through the context and through its directory.
class HostContext final : public Quillmark::FObject,
                          public Quillmark::IHostServiceDirectory,
                          public Quillmark::IHostApplicationInfo {
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr const char* kApplicationName = "Lumbra";
    static constexpr const char* kApplicationVersion = "9.5.50";

    // Offers the window service and the run loop.
    HostContext();

    // Offers the interfaces that service answers (one reference kept); the services added
    // first are asked first. A service answers the same interfaces while it is offered: the
    // context remembers which one answered an id, or that none did.
    void addService(Quillmark::FUnknown* service);
    // Lets every service go, at the host's end.
    void removeAllServices();

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // The directory offers every service of the context.
    Quillmark::tresult lookupService(const Quillmark::FUID& iid, void** obj) override;

    const char* getApplicationName() override;
    const char* getApplicationVersion() override;
    // Another name and version text from now on (tests of modules that read them).
    void setApplication(std::string name, std::string version);

    // The window service, which the host tells of a module it unloads.
    HostWindowService& getWindowService() const { return *m_windowService; }
    HostRunLoop& runLoop() { return *m_runLoop; }

private:
    Quillmark::OPtr<HostWindowService> m_windowService = Quillmark::adoptRef(new HostWindowService);
    Quillmark::OPtr<HostRunLoop> m_runLoop = Quillmark::adoptRef(new HostRunLoop);
    std::vector<Quillmark::IPtr<Quillmark::FUnknown>> m_services;
    // Under m_answersLock (any thread asks): the service that answered each id asked for,
    // null where none did.
    std::vector<std::pair<Quillmark::FUID, Quillmark::FUnknown*>> m_answers;
    std::mutex m_answersLock;
    std::string m_applicationName = kApplicationName;
    std::string m_applicationVersion = kApplicationVersion;
};

} // namespace hostsim
