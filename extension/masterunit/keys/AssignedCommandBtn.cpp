/*
 * Reaches the host's command table for a key whose category and name can change: canRun asks for a
 * command's state and run performs it. Both look the table up at each call and keep no pointer to
 * it. A subclass starts the idle passes with startRefresh, after which onIdle paces the LED.
 */
#include "extension/masterunit/keys/AssignedCommandBtn.h"

#include "base/modules/host/IHostCommandTable.h"
#include "base/modules/host/IHostServiceDirectory.h"

using namespace Quillmark;

namespace JMU {

AssignedCommandBtn::AssignedCommandBtn(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 ledId,
    uint8 areaId, const char8* category, const char8* name)
    : Jmu_Btn(hostContext, device, ledId, areaId, 0, nullptr, nullptr)
{
    setCommand(category, name);
}

void AssignedCommandBtn::setCommand(const char8* category, const char8* name)
{
    m_category = category ? category : "";
    m_command = name ? name : "";
}

bool AssignedCommandBtn::canRun(const std::string& category, const std::string& name) const
{
    if (category.empty() || name.empty())
        return false;
    const OPtr<IHostCommandTable> commands = lookupHostService<IHostCommandTable>(hostContext());
    return commands && commands->getCommandState(category.c_str(), name.c_str()) == kResultOk;
}

void AssignedCommandBtn::run(const std::string& category, const std::string& name)
{
    if (const OPtr<IHostCommandTable> commands = lookupHostService<IHostCommandTable>(hostContext()))
        commands->performCommand(category.c_str(), name.c_str());
}

void AssignedCommandBtn::startRefresh()
{
    joinIdle();
    m_lastRefresh = now();
}

void AssignedCommandBtn::onIdle()
{
    // The period is tested first and restarts even while the key is held: due at 1001 ms but held,
    // the next chance comes at 2002 ms.
    if (periodPassed(m_lastRefresh, kRefreshMs) && !m_pressed)
        refreshCommandLed();
}

} // namespace JMU
