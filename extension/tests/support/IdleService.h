#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/modules/host/IHostIdleService.h"
#include "base/runtime/idle/IIdleHandler.h"

#include <vector>

namespace ExtensionTest {

using namespace Quillmark;

// The host's idle service: it keeps the handlers, by reference, until they are removed; the
// test's IdlePump calls them.
class IdleService : public FObject, public IHostIdleService {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override;
    tresult reserved1() override { return kNotImplemented; }
    tresult addIdleHandler(IIdleHandler* handler) override;
    // kResultFalse for one not added.
    tresult removeIdleHandler(IIdleHandler* handler) override;

    // The handlers registered now, in the order they came.
    const std::vector<IPtr<IIdleHandler>>& handlers() const { return m_handlers; }
    size_t count() const { return m_handlers.size(); }

private:
    std::vector<IPtr<IIdleHandler>> m_handlers;
};

} // namespace ExtensionTest
