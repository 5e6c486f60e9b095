/*
 * Passes the key to its base and then settles the chord with start through the shared start state,
 * which TransportBtn reads and writes too.
 */
#include "extension/masterunit/transport/StopBtn.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/masterunit/core/JMU_Device.h"
#include "extension/masterunit/core/JMU_SharedValues.h"
#include "extension/masterunit/transport/TransportBtn.h"
#include "extension/settings/SetupAccessors.h"

#include "base/modules/host/IHostCommandTable.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;

namespace JMU {

StopBtn::StopBtn(IHostServiceDirectory* hostContext, JMU_Device* unit)
    : Jmu_Btn2(hostContext, unit, kStop, unit ? &unit->sharedValues() : nullptr, "Stop")
    , m_unit(unit)
    , m_startState(unit ? unit->sharedValues().value(JMU_SharedValues::kStartState) : nullptr)
{
}

bool StopBtn::adrMode() const
{
    IUnitCommunication* core = m_unit ? m_unit->communication() : nullptr;
    return core
        && isADRTransportMode(
            hostContext(), core->hostRole() == 0, m_unit->hostProductKind() == IUnitCommunication::kTessly);
}

void StopBtn::input(int32 value, uint8 modifier)
{
    // The base goes first, because isPressed() below has to reflect this input.
    Jmu_Btn2::input(value, modifier);
    if (!m_startState)
        return;
    if (!isPressed()) {
        m_startState->setValueNotify(TransportBtn::kIdle, true);
        return;
    }
    // Start is not down, so stop is only marked as held; a start press that follows finds
    // kStopHeld and completes the chord.
    if (m_startState->getValue() != TransportBtn::kStartHeld) {
        m_startState->setValueNotify(TransportBtn::kStopHeld, true);
        return;
    }
    // Going from kStartHeld to kIdle also keeps start from playing: both its release and its timer
    // play only while the state is still kStartHeld.
    m_startState->setValueNotify(TransportBtn::kIdle, true);
    if (!adrMode())
        return;
    if (const OPtr<IHostCommandTable> commands = lookupHostService<IHostCommandTable>(hostContext()))
        commands->performCommand("ADR", "Play back the recorded take for review");
}

} // namespace JMU
