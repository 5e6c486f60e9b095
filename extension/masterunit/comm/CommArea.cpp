/*
 * Fills area 9 in its constructor: an access key at element 0, two assignable command keys and the
 * talkback key. The command keys get the same last-key value, so each can tell when the other has
 * run.
 */
#include "extension/masterunit/comm/CommArea.h"

#include "extension/masterunit/keys/AccessBtn.h"
#include "extension/masterunit/comm/CommBtn.h"
#include "extension/masterunit/core/JMU_Device.h"
#include "extension/masterunit/core/JMU_Area.h"
#include "extension/masterunit/core/JMU_SharedValues.h"
#include "extension/masterunit/comm/TalkbackBtn.h"

#include "base/runtime/valueobjects/UIntValue.h"

#include <limits>

using namespace Quillmark;

namespace JMU {

namespace {

constexpr int32 kCommunicationPage = 13;

} // namespace

CommArea::CommArea(IHostServiceDirectory* hostContext, JMU_Device* unit)
    : m_lastKey(adoptRef(new UIntValue(0, std::numeric_limits<int32>::max())))
{
    const AccessBtn::Values pages { unit->sharedValues().value(JMU_SharedValues::kDisplayPage), nullptr, nullptr };
    addKey(0, adoptRef(new AccessBtn(hostContext, unit, JMU_Area::CommArea, 0, kCommunicationPage, pages)), true);
    // The element doubles as the LED id, by which CommBtn finds its item in the assignment:
    // element 1 takes the item with index 0.
    for (uint8 element : { 1, 2 })
        addKey(element, adoptRef(new CommBtn(hostContext, unit, m_lastKey.get(), element)), true);
    addKey(TalkbackBtn::kLedId, adoptRef(new TalkbackBtn(hostContext, unit)), true);
}

} // namespace JMU
