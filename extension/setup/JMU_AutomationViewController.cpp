#include "extension/setup/JMU_AutomationViewController.h"

#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/assign/IKIV_AutomationAssign.h"
#include "extension/settings/assign/IKIV_UserAssignItem.h"
#include "extension/settings/console/IKIV_Setup.h"

#include "base/runtime/valueobjects/IValue.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

using namespace Quillmark;

namespace JMU_HardwareSetup {

namespace {

constexpr const char16* kNoAutomationCommand = u"---";

std::string commandValueName(int32 row)
{
    return "command" + std::to_string(row + 1);
}

} // namespace

AutomationViewController::AutomationViewController(IHostServiceDirectory* hostContext)
    : SetupController(hostContext, false)
{
}

tresult AutomationViewController::initialize()
{
    m_commands.fill(hostContext(), CommandList::kAutomationCategory);
    std::vector<const char16*> choices;
    for (const Command& command : m_commands.entries())
        choices.push_back(command.title.c_str());
    choices.push_back(kNoAutomationCommand);
    choices.push_back(nullptr);
    for (int32 row = 0; row < kRowCount; ++row)
        values().addListValue(row, commandValueName(row).c_str(), choices.data(), nullptr);
    reload();
    return kResultOk;
}

int32 AutomationViewController::positionOf(const char8* commandName) const
{
    for (int32 position = 0; commandName && position < m_commands.count(); ++position) {
        const char8* name = m_commands.nameAt(position);
        if (name && std::strcmp(name, commandName) == 0)
            return position;
    }
    return -1;
}

void AutomationViewController::reload()
{
    OPtr<kiv_setup::IKIV_AutomationAssign> item
        = adoptRef(queryInterfaceOf<kiv_setup::IKIV_AutomationAssign>(findSetupItem(kiv_setup::kMasterSection, hostContext(), kItemName)));
    if (!item)
        return;
    m_item = std::move(item);
    m_refreshing = true;
    std::set<int32> shown;
    for (int32 index = 0; index < m_item->getItemCount(); ++index) {
        kiv_setup::IKIV_UserAssignItem* entry = m_item->getItem(index);
        const int32 row = entry ? entry->getIndex() : -1;
        if (row < 0 || row >= kRowCount || !shown.insert(row).second)
            continue;
        const int32 position = positionOf(entry->getCommand());
        setValue(row, position < 0 ? m_commands.count() : position, true);
    }
    for (int32 row = 0; row < kRowCount; ++row) {
        if (!shown.count(row))
            setValue(row, m_commands.count(), true);
    }
    m_refreshing = false;
}

kiv_setup::IKIV_UserAssignItem* AutomationViewController::entryOf(int32 row) const
{
    for (int32 index = 0; m_item && index < m_item->getItemCount(); ++index) {
        kiv_setup::IKIV_UserAssignItem* entry = m_item->getItem(index);
        if (entry && entry->getIndex() == row)
            return entry;
    }
    return nullptr;
}

void AutomationViewController::assign(int32 row, int32 position)
{
    if (!m_item)
        return;
    const char8* command = m_commands.nameAt(position);
    if (kiv_setup::IKIV_UserAssignItem* entry = entryOf(row))
        entry->setAssignment(CommandList::kAutomationCategory, command, entry->getRepeat(), nullptr);
    else
        m_item->setItem(row, CommandList::kAutomationCategory, command, false, nullptr);
}

tresult AutomationViewController::onValueChanged(int32 tag, IValue& value)
{
    if (!m_refreshing && tag >= 0 && tag < kRowCount)
        assign(tag, value.getValue());
    return kResultOk;
}

} // namespace JMU_HardwareSetup
