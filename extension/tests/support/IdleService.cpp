/*
 * Stores idle handlers as counted references in a plain list, without checking for duplicates.
 */
#include "extension/tests/support/IdleService.h"

namespace ExtensionTest {

tresult IdleService::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostIdleService>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult IdleService::addIdleHandler(IIdleHandler* handler)
{
    m_handlers.emplace_back(handler);
    return kResultOk;
}

tresult IdleService::removeIdleHandler(IIdleHandler* handler)
{
    // Erases every entry of the handler, so one added twice is gone after a single removal.
    return std::erase(m_handlers, IPtr<IIdleHandler>(handler)) ? kResultOk : kResultFalse;
}

} // namespace ExtensionTest
