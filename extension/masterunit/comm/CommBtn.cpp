#include "extension/masterunit/comm/CommBtn.h"

#include "extension/masterunit/core/JMU_Device.h"
#include "extension/masterunit/core/JMU_SharedValues.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/assign/IKIV_UserAssignBank.h"
#include "extension/settings/assign/IKIV_UserAssignItem.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/host/IHostCommandTable.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/objects/object/CmObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/Assert.h"
#include "ui/application/timers/UTimer.h"

using namespace Quillmark;

namespace JMU {

namespace {

constexpr int32 kCommunicationBank = 0;
// Only the bank's first items are looked at, one per key.
constexpr int32 kItemsLookedAt = 2;

} // namespace

CommBtn::CommBtn(IHostServiceDirectory* hostContext, JMU_Device* unit, IValue* lastKey, uint8 ledId)
    : Jmu_Btn(hostContext, unit, ledId, kAreaId, 0, nullptr, nullptr)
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
    m_unit->sharedValues().heldKeys.let(this);
    leaveIdle();
    setCommunicationAssignReceiver(hostContext(), false, this);
    unwatch(m_lastKey.get());
    showState(kLedOff);
}

void CommBtn::loadAssignment()
{
    kiv_setup::IKIV_UserAssignBank* bank = getCommunicationBank(hostContext(), kCommunicationBank);
    for (int32 position = 0; bank && position < kItemsLookedAt; ++position) {
        kiv_setup::IKIV_UserAssignItem* item = bank->getItem(position);
        if (!item || item->getIndex() + 1 != ledId())
            continue;
        const char8* category = item->getCategory();
        const char8* command = item->getCommand();
        m_category = category ? category : "";
        m_command = command ? command : "";
        m_repeatEnabled = item->getRepeat();
        break;
    }
    updateLed();
}

bool CommBtn::canRun() const
{
    if (m_category.empty() || m_command.empty())
        return false;
    const OPtr<IHostCommandTable> commands = lookupHostService<IHostCommandTable>(hostContext());
    return commands && commands->getCommandState(m_category.c_str(), m_command.c_str()) == kResultOk;
}

void CommBtn::updateLed()
{
    showState(canRun() ? kLedDim : kLedOff);
}

void CommBtn::input(int32 value, uint8)
{
    if (isModal()) {
        m_pressed = false;
        m_unit->sharedValues().heldKeys.let(this);
        m_repeatInterval = 0;
        buttonTimer()->stop();
        updateLed();
        return;
    }
    const bool pressed = value != 0;
    m_pressed = pressed;
    m_unit->sharedValues().heldKeys.follow(this, pressed);
    const bool runnable = canRun();
    if (runnable && pressed) {
        buttonTimer()->start(kButtonTimerMs);
        return;
    }
    m_repeatInterval = 0;
    showState(runnable ? kLedDim : kLedOff);
    buttonTimer()->stop();
}

void CommBtn::onPressTimer()
{
    buttonTimer()->stop();
    if (!canRun())
        return;
    showState(kLedOn);
    if (const OPtr<IHostCommandTable> commands = lookupHostService<IHostCommandTable>(hostContext()))
        commands->performCommand(m_category.c_str(), m_command.c_str());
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
    const int32 handled = Jmu_Btn::handleMessage(message);
    if (message.isMessage("Communication")) {
        loadAssignment();
        return 1;
    }
    if (message.isMessage("Timer") && message.getObject("Timer") == static_cast<CmObject*>(buttonTimer())) {
        onPressTimer();
        return 1;
    }
    return handled;
}

void CommBtn::onIdle()
{
    const int32 clock = now();
    if (!m_pressed) {
        const int32 since = clock - m_lastRefresh;
        if (since < 0 || since >= kRefreshMs) {
            updateLed();
            m_lastRefresh = clock;
        }
        return;
    }
    if (!m_repeatEnabled || m_repeatInterval == 0)
        return;
    const int32 since = clock - m_lastRepeat;
    if (since >= 0 && since < m_repeatInterval)
        return;
    input(1, 0);
    if (m_repeatInterval == kFirstRepeatMs)
        m_repeatInterval = kRepeatMs;
    m_lastRepeat = clock;
}

void CommBtn::update(FUnknown* changed, int32)
{
    if (!m_lastKey || !changed || identityOf(changed) != identityOf(m_lastKey.get()))
        return;
    if (m_pressed && m_lastKey->getValue() != ledId())
        updateLed();
}

void CommBtn::enterModalMode()
{
    Jmu_Btn::enterModalMode();
    m_pressed = false;
    m_repeatInterval = 0;
    updateLed();
}

} // namespace JMU
