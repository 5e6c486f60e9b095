#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostServiceDirectory.h"

#include <utility>
#include <vector>

namespace ExtensionTest {

using namespace Quillmark;

// A host context and its directory of services for the extension's tests. A test offers each
// service under its id (the directory holds no reference: every service outlives it) and may
// withhold one again; faces of the context itself (the run loop, the application's name) are
// offered apart, as a host answers them from the context and not from its directory. A lookup
// hands a new reference to the caller, as a host does; ids nobody offered go to the fallback
// (the host's value factory) when there is one.
class ServiceDirectory : public FObject, public IHostServiceDirectory {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override;
    tresult lookupService(const FUID& iid, void** obj) override;

    // The object a module's initialize gets.
    FUnknown* context() { return static_cast<IHostServiceDirectory*>(this); }

    // Offers service (not owned) under iid; a second offer replaces the first.
    void offer(const FUID& iid, FUnknown* service);
    template<class Service>
    void offer(Service* service)
    {
        offer(Service::iid, service);
    }
    // The context answers iid with face (not owned), and FUnknown with itself.
    void offerOnContext(const FUID& iid, FUnknown* face);
    // Answers any id that nobody offered with the fallback's own answer (not owned).
    void setFallback(FUnknown* fallback) { m_fallback = fallback; }
    // A withheld service or face of the context is not found until stopWithholding.
    void withhold(const FUID& iid) { m_withheld.push_back(iid); }
    void stopWithholding() { m_withheld.clear(); }
    // Without the directory face the context answers no IHostServiceDirectory: a host that
    // has none.
    void setOffersDirectory(bool offers) { m_offersDirectory = offers; }

private:
    bool isWithheld(const FUID& iid) const;
    static tresult find(const std::vector<std::pair<FUID, FUnknown*>>& faces, const FUID& iid, void** obj);

    std::vector<std::pair<FUID, FUnknown*>> m_services;
    std::vector<std::pair<FUID, FUnknown*>> m_contextFaces;
    std::vector<FUID> m_withheld;
    FUnknown* m_fallback = nullptr;
    bool m_offersDirectory = true;
};

} // namespace ExtensionTest
