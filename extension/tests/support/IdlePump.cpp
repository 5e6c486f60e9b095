#include "extension/tests/support/IdlePump.h"

#include "extension/tests/support/IdleService.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/messages/FMessenger.h"

namespace ExtensionTest {

void IdlePump::idleCall()
{
    // The copy holds its own references, so a handler may remove itself during its call without
    // upsetting the loop or being destroyed.
    for (IPtr<IIdleHandler> handler : std::vector(m_service.handlers()))
        handler->onIdle();
}

void IdlePump::deliver()
{
    UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
    FMessenger::instance()->dispatchMessages();
}

} // namespace ExtensionTest
