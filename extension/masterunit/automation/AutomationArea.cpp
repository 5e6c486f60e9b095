/*
 * Fills area 7 in its constructor with an access key at element 0 and one automation key per entry
 * of the default command table. The keys then follow their setting and the host on their own.
 */
#include "extension/masterunit/automation/AutomationArea.h"

#include "extension/masterunit/keys/AccessBtn.h"
#include "extension/masterunit/automation/AutomationBtn3.h"
#include "extension/masterunit/core/JMU_Device.h"
#include "extension/masterunit/core/JMU_Area.h"
#include "extension/masterunit/core/JMU_SharedValues.h"

#include <array>

using namespace Quillmark;

namespace JMU {

namespace {

constexpr int32 kAutomationPage = 9;
// The default command of keys 1 to 8.
constexpr std::array<const char8*, 8> kDefaultCommands { "Fill To Punch", "Fill To Start", "Fill To End", "Fill Loop",
    "Automation Mode - Touch", "Automation Mode - Auto-Latch", "Automation Mode - Cross-Over",
    "Automation Mode - Trim" };

} // namespace

AutomationArea::AutomationArea(IHostServiceDirectory* hostContext, JMU_Device* unit)
{
    const AccessBtn::Values pages { unit->sharedValues().value(JMU_SharedValues::kDisplayPage), nullptr, nullptr };
    addKey(0, adoptRef(new AccessBtn(hostContext, unit, JMU_Area::AutomationArea, 0, kAutomationPage, pages)), true);
    // An entry's position decides its key: element 5 takes entry 4, "Automation Mode - Touch".
    // Reordering the table moves the defaults, and a longer table adds keys.
    for (uint8 element = 1; element <= kDefaultCommands.size(); ++element)
        addKey(element, adoptRef(new AutomationBtn3(hostContext, unit, element, kDefaultCommands[element - 1])), true);
}

} // namespace JMU
