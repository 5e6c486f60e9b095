#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IDependent.h"
#include "base/core/runtime/IUpdateHandler.h"

#include <utility>
#include <vector>

namespace ExtensionTest {

using namespace Quillmark;

// The host's update handler as a table the test reads: the dependents by the object they
// watch (no references held), and updates delivered at once, deferred ones too. A test that
// wants the framework's own handler offers that instead (TestHost::offerFrameworkUpdates).
class DependentTable : public FObject, public IUpdateHandler {
    QM_REFCOUNT_METHODS(FObject)
public:
    using Entry = std::pair<FUnknown*, IDependent*>;

    tresult queryInterface(const FUID& iid, void** obj) override;
    tresult addDependent(FUnknown* object, IDependent* dependent) override;
    // A null object removes the dependent everywhere; kResultFalse when nothing was removed.
    tresult removeDependent(FUnknown* object, IDependent* dependent) override;
    // Tells the dependents of object now.
    tresult triggerUpdates(FUnknown* object, int32 message) override;
    tresult deferUpdates(FUnknown* object, int32 message) override { return triggerUpdates(object, message); }

    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

} // namespace ExtensionTest
