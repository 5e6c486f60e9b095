#pragma once

#include "base/core/FUnknown.h"

#include <vector>

namespace Quillmark {

// The context the framework hands to the factories of the modules it loads: one
// module-wide object that answers an interface query with the first answer of the context
// objects registered with it. It is never freed, so it counts no references.
class ModuleHostContext final : public FUnknown {
public:
    static ModuleHostContext& instance();

    tresult queryInterface(const FUID& iid, void** obj) override;
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }

    // The context holds no reference; an object removes itself before it goes.
    void addContext(FUnknown* object);
    void removeContext(FUnknown* object);

private:
    ModuleHostContext() = default;

    std::vector<FUnknown*> m_contexts;
};

} // namespace Quillmark
