/*
 * Fills area 8 in its constructor, and the rest is left to the keys themselves. Element 0 becomes
 * the access key, and the elements after it become command keys that are handed one common
 * last-key value. That value is created in the initializer list because the loop passes it on.
 */
#include "extension/masterunit/assign/UserAssignableArea.h"

#include "extension/masterunit/keys/AccessBtn.h"
#include "extension/masterunit/assign/AssinableBtn.h"
#include "extension/masterunit/core/JMU_Device.h"
#include "extension/masterunit/core/JMU_Area.h"
#include "extension/masterunit/core/JMU_SharedValues.h"

#include "base/runtime/valueobjects/UIntValue.h"

#include <iterator>
#include <limits>

using namespace Quillmark;

namespace JMU {

namespace {

constexpr int32 kUserAssignPage = 10;
// The commands of the first keys until the user assigns others; the rest have none.
struct UserKeyDefault {
    const char8* category;
    const char8* name;
};
constexpr UserKeyDefault kUserKeyDefaults[] { { "Transport", "StartStop" }, { "Transport", "Stop" } };

} // namespace

UserAssignableArea::UserAssignableArea(IHostServiceDirectory* hostContext, JMU_Device* unit)
    : m_lastKey(adoptRef(new UIntValue(0, std::numeric_limits<int32>::max())))
{
    JMU_SharedValues* shared = &unit->sharedValues();
    const AccessBtn::Values pages { shared->value(JMU_SharedValues::kDisplayPage), nullptr, nullptr };
    addKey(0, adoptRef(new AccessBtn(hostContext, unit, JMU_Area::UserAssignableArea, 0, kUserAssignPage, pages)), true);
    for (uint8 element = 1; element <= kKeyCount; ++element) {
        // Elements count from 1 since 0 is the access key, so the table is read at element - 1.
        // Element 2 gets "Transport" "Stop"; element 3 is past the two entries and gets null for
        // both strings, which AssinableBtn accepts.
        const bool hasDefault = element <= std::size(kUserKeyDefaults);
        const UserKeyDefault command = hasDefault ? kUserKeyDefaults[element - 1] : UserKeyDefault { nullptr, nullptr };
        addKey(element,
            adoptRef(new AssinableBtn(
                hostContext, unit, shared, m_lastKey.get(), JMU_Area::UserAssignableArea, element, command.category, command.name)),
            true);
    }
}

} // namespace JMU
