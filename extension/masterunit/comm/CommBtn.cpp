/*
 * Runs an assigned command from a key, with a delay and optional repeats. A press only starts the
 * button timer; its tick arrives as a message, runs the command and arms the repeat interval.
 * While the key stays down, the idle passes feed further presses through input, so a repeat takes
 * the same path and the same checks as a finger. m_repeatInterval ties these steps together: 0
 * until the command has run, then the wait before the next press.
 */
#include "extension/masterunit/comm/CommBtn.h"

#include "extension/masterunit/core/JMU_Device.h"
#include "extension/masterunit/core/JMU_SharedValues.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/assign/IKIV_UserAssignBank.h"
#include "extension/settings/assign/IKIV_UserAssignItem.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/objects/object/CmObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/system/Assert.h"
#include "ui/application/timers/UTimer.h"

using namespace Quillmark;

namespace JMU {

namespace {

constexpr int32 kCommunicationBank = 0;
// Only the bank's first items are looked at, one per key.
constexpr int32 kItemsLookedAt = 2;

} // namespace

CommBtn::CommBtn(IHostServiceDirectory* hostContext, JMU_Device* unit, IValue* lastKey, uint8 ledId)
    : AssignedCommandBtn(hostContext, unit, ledId, kAreaId, nullptr, nullptr)
    , m_unit(unit)
    , m_lastKey(lastKey)
{
    QM_ASSERT(unit, "a communication key belongs to a master unit");
    setColour(255, 0, 0);
    setCommunicationAssignReceiver(hostContext, true, this);
    loadAssignment();
    watch(m_lastKey.get());
    joinIdle();
    m_lastRefresh = now();
}

CommBtn::~CommBtn()
{
    // The destructor still uses the unit's shared values, so the unit has to outlive its keys.
    m_unit->sharedValues().heldKeys.let(this);
    leaveIdle();
    setCommunicationAssignReceiver(hostContext(), false, this);
    unwatch(m_lastKey.get());
    showState(kLedOff);
}

void CommBtn::loadAssignment()
{
    kiv_setup::IKIV_UserAssignBank* bank = getCommunicationBank(hostContext(), kCommunicationBank);
    // A missing bank skips the loop, and without an item for this key the earlier command and
    // repeat flag stay. The LED is updated either way.
    for (int32 position = 0; bank && position < kItemsLookedAt; ++position) {
        kiv_setup::IKIV_UserAssignItem* item = bank->getItem(position);
        if (!item || item->getIndex() + 1 != ledId())
            continue;
        setCommand(item->getCategory(), item->getCommand());
        m_repeatEnabled = item->getRepeat();
        break;
    }
    updateLed();
}

void CommBtn::updateLed()
{
    showState(canRunCommand() ? kLedDim : kLedOff);
}

void CommBtn::input(int32 value, uint8)
{
    if (isModal()) {
        setPressed(false);
        m_unit->sharedValues().heldKeys.let(this);
        m_repeatInterval = 0;
        buttonTimer()->stop();
        updateLed();
        return;
    }
    const bool pressed = value != 0;
    setPressed(pressed);
    m_unit->sharedValues().heldKeys.follow(this, pressed);
    const bool runnable = canRunCommand();
    if (runnable && pressed) {
        buttonTimer()->start(kButtonTimerMs);
        return;
    }
    // Reached on a release, or on a press the host cannot run. Stopping the timer means that a
    // release before the tick cancels the run, and the zero interval ends repeating until a new
    // press has run.
    m_repeatInterval = 0;
    showState(runnable ? kLedDim : kLedOff);
    buttonTimer()->stop();
}

void CommBtn::onPressTimer()
{
    buttonTimer()->stop();
    if (!canRunCommand())
        return;
    showState(kLedOn);
    run(commandCategory(), commandName());
    // Comes after the LED is lit; update leaves this key alone because the value now holds its own
    // id, while another key still held falls back to dim or off.
    if (m_lastKey)
        m_lastKey->setValueNotify(ledId(), true);
    if (m_repeatInterval != 0) {
        m_repeatInterval = kRepeatMs;
        return;
    }
    m_repeatInterval = kFirstRepeatMs;
    m_lastRepeat = now();
}

int32 CommBtn::handleMessage(FMessage& message)
{
    const int32 handled = AssignedCommandBtn::handleMessage(message);
    if (message.isMessage("Communication")) {
        loadAssignment();
        return 1;
    }
    // Timer messages are told apart by their sender, so only this key's button timer runs the
    // command.
    if (message.isMessage("Timer") && message.getObject("Timer") == static_cast<CmObject*>(buttonTimer())) {
        onPressTimer();
        return 1;
    }
    return handled;
}

void CommBtn::onIdle()
{
    const int32 clock = now();
    if (!pressed()) {
        const int32 since = clock - m_lastRefresh;
        // A negative difference means the clock went backwards or wrapped; it counts as elapsed,
        // so the refresh cannot stall.
        if (since < 0 || since >= kCommRefreshMs) {
            refreshCommandLed();
            m_lastRefresh = clock;
        }
        return;
    }
    if (!m_repeatEnabled || m_repeatInterval == 0)
        return;
    const int32 since = clock - m_lastRepeat;
    if (since >= 0 && since < m_repeatInterval)
        return;
    // If the command ran at 1000, the pass at 1600 presses again and the interval drops to 100,
    // making the next press due at 1700. Should input find the host modal or the command not
    // runnable, it zeroes the interval, and the check below leaves it at 0.
    input(1, 0);
    if (m_repeatInterval == kFirstRepeatMs)
        m_repeatInterval = kRepeatMs;
    m_lastRepeat = clock;
}

void CommBtn::update(FUnknown* changed, int32)
{
    if (!m_lastKey || !changed || identityOf(changed) != identityOf(m_lastKey.get()))
        return;
    if (pressed() && m_lastKey->getValue() != ledId())
        updateLed();
}

void CommBtn::enterModalMode()
{
    AssignedCommandBtn::enterModalMode();
    setPressed(false);
    // Without this an interval armed before the modal state would outlive the press it belongs to.
    m_repeatInterval = 0;
    updateLed();
}

} // namespace JMU
