/*
 * Drives one assignable key of the master unit, turning its presses into commands, ADR states or
 * the transport setup and keeping its LED in step. A user key takes its command from the
 * assignment of the current bank and side, while other keys keep the one they were built with. A
 * press of a user key starts a timer whose message runs the command and may begin a repeat; other
 * keys run theirs at once. Setup messages, watched values and modal mode lead back to the LED
 * update.
 */
#include "extension/masterunit/assign/AssinableBtn.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/masterunit/core/JMU_Device.h"
#include "extension/masterunit/core/JMU_SharedValues.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/assign/IKIV_UserAssignItem.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/host/IADRController.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/objects/object/CmObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"
#include "ui/application/timers/UTimer.h"

#include <array>
#include <utility>

using namespace Quillmark;

namespace JMU {

namespace {

constexpr uint8 kAssignableOrange[] { 255, 165, 0 };
constexpr uint8 kAssignableGreen[] { 0, 255, 0 };
// The fine modifier alone turns paste into its relative form.
constexpr int32 kRelativePasteModifiers = 2;
constexpr const char8* kPasteCommand = "Paste";
constexpr const char8* kRelativePaste = "Paste Relative to Cursor";
// The ADR bank's keys and the controller values they switch.
constexpr uint8 kFirstADRKey = 8;
constexpr std::array<std::pair<uint8, const char8*>, 4> kADRKeys { { { kFirstADRKey, "freerun" }, { 10, "rehearse" },
    { 11, "review" }, { 12, "record" } } };

// Null means the key has no ADR value. Key 9 is such a gap between 8 and 10.
const char8* adrValueName(uint8 ledId)
{
    for (const auto& [key, name] : kADRKeys) {
        if (key == ledId)
            return name;
    }
    return nullptr;
}

} // namespace

AssinableBtn::AssinableBtn(IHostServiceDirectory* hostContext, JMU_Device* unit, JMU_SharedValues* sharedValues,
    IValue* lastKey, uint8 areaId, uint8 ledId, const char8* category, const char8* name)
    : AssignedCommandBtn(hostContext, unit, ledId, areaId, category, name)
    , m_unit(unit)
    , m_lastKey(lastKey)
    , m_modifiers(sharedValues ? sharedValues->value(JMU_SharedValues::kModifiers) : nullptr)
    , m_userLeds(sharedValues ? sharedValues->value(JMU_SharedValues::kUserAssignLeds) : nullptr)
{
    QM_ASSERT(unit, "an assignable key belongs to a master unit");
    // Receivers, the ADR binding and the repeat timer exist for user keys only, so m_repeatTimer
    // is null on other keys and code shared by both kinds must test it.
    if (isUserKey()) {
        setUserAssignReceiver(hostContext, true, this);
        if (const char8* adrName = adrValueName(ledId))
            bindADR(adrName);
        if (ledId == kTransportKey)
            addTransportSetupReceiver(hostContext, this);
        m_repeatTimer = adoptRef(new UTimer(this, kRepeatTimerTag, kRepeatTimerMs));
        // The timer is kept stopped until onPressTimer starts it.
        m_repeatTimer->stop();
    }
    // The colour before the assignment, whose LED goes out in it.
    const uint8* colour = areaId == kEditArea ? kAssignableGreen : kAssignableOrange;
    setColour(colour[0], colour[1], colour[2]);
    if (isUserKey())
        loadAssignment();
    else
        updateLed();
    if (m_lastKey) {
        watch(m_lastKey.get());
        startRefresh();
    }
}

AssinableBtn::~AssinableBtn()
{
    // The held keys, receivers, ADR controller and watched values were all given this key, so each
    // tie is undone before the object goes. The LED comes last, and showState clears the key's
    // user bit with it.
    m_unit->sharedValues().heldKeys.let(this);
    if (isUserKey()) {
        setUserAssignReceiver(hostContext(), false, this);
        if (ledId() == kTransportKey)
            removeTransportSetupReceiver(hostContext(), this);
        m_repeatTimer->stop();
    }
    dropADRValue();
    if (m_adr)
        m_adr->removeNotification(this);
    leaveIdle();
    unwatch(m_lastKey.get());
    showState(kLedOff);
}

tresult AssinableBtn::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IADRNotification>(iid, this, obj))
        return kResultOk;
    return AssignedCommandBtn::queryInterface(iid, obj);
}

bool AssinableBtn::isObject(FUnknown* changed, FUnknown* object)
{
    // Identities are compared because two interface pointers to one object can differ in address.
    // A null on either side is no match, so an unset member matches nothing in update.
    return changed && object && identityOf(changed) == identityOf(object);
}

bool AssinableBtn::adrBank() const
{
    // The bank number alone is not enough: the host role and the product kind must fit too.
    // Otherwise loadAssignment treats the ADR bank as bank 0.
    IUnitCommunication* core = m_unit->communication();
    return getUserAssignBank(hostContext()) == kADRBank && core && core->hostRole() == 0
        && m_unit->hostProductKind() == IUnitCommunication::kTessly;
}

bool AssinableBtn::isADRKey() const
{
    return isUserKey() && adrValueName(ledId()) != nullptr;
}

void AssinableBtn::runPressed()
{
    run(commandCategory(), pressedCommand());
    // Writing the key's number notifies the keys that watch this value, and another key that is
    // still pressed refreshes its LED in update.
    if (m_lastKey)
        m_lastKey->setValueNotify(ledId(), true);
}

std::string AssinableBtn::pressedCommand() const
{
    // The modifiers must equal 2 exactly; with a second modifier, as in 3 or 6, the plain command
    // stays.
    const bool relative = areaId() == kEditArea && ledId() == kPasteKey && commandName() == kPasteCommand && m_modifiers
        && m_modifiers->getValue() == kRelativePasteModifiers;
    return relative ? kRelativePaste : commandName();
}

void AssinableBtn::loadAssignment()
{
    if (!isUserKey())
        return;
    uint8 bank = getUserAssignBank(hostContext());
    if (bank == kADRBank) {
        if (!adrBank()) {
            // In the ADR bank the keys from 8 up have no table entry to load, so only their LED is
            // refreshed. Lower keys still look up their command there.
            bank = 0;
        } else if (ledId() >= kFirstADRKey) {
            updateLed();
            return;
        }
    }
    const bool secondSide = bank >= 1 && bank <= kLastPanelBank && getUserAssignFlag(hostContext()) == 1;
    // The table index counts from 0: key 3 reads entry 2, or 2 + kKeysPerSide on the second side.
    // Only banks 1 to kLastPanelBank have a second side.
    const int32 index = ledId() - 1 + (secondSide ? kKeysPerSide : 0);
    if (kiv_setup::IKIV_UserAssignItem* item = findUserAssignEntry(hostContext(), bank, index)) {
        setCommand(item->getCategory(), item->getCommand());
        m_repeatEnabled = item->getRepeat();
    }
    updateLed();
}

void AssinableBtn::setUserBit(bool lit)
{
    if (!isUserKey() || !m_userLeds)
        return;
    // Key 3 owns bit value 8: lighting it turns 5 into 13, and clearing it turns 13 back into 5.
    // Nothing is written when the bits stay the same, which spares the watchers a notification.
    const int32 bit = 1 << ledId();
    const int32 bits = m_userLeds->getValue();
    const int32 changed = lit ? bits | bit : bits & ~bit;
    if (changed != bits)
        m_userLeds->setValueNotify(changed, true);
}

void AssinableBtn::showState(int32 state)
{
    // A key without an LED still keeps its user bit, and a dim LED counts as not lit there.
    if (ledId() != kNoLed)
        setLedState(state, 0);
    setUserBit(state == kLedOn);
}

void AssinableBtn::updateLed()
{
    // ADR and transport keys come before the command test, because their LED shows a value and not
    // whether a command can run. An ADR key with no value bound is off rather than dim.
    if (isUserKey() && adrBank()) {
        if (isADRKey()) {
            const bool on = m_adrValue && m_adrValue->getValue() != 0;
            const int32 unlit = m_adrValue ? kLedDim : kLedOff;
            setLedState(on ? kLedOn : unlit, 0);
            setUserBit(on);
            return;
        }
        if (ledId() == kTransportKey) {
            const bool on = getTransportSetupValue(hostContext()) != 0;
            setLedState(on ? kLedOn : kLedDim, 0);
            setUserBit(on);
            return;
        }
    }
    if (!canRunCommand()) {
        showState(kLedOff);
        return;
    }
    showState(pressed() ? kLedOn : kLedDim);
}

void AssinableBtn::stopTimers()
{
    if (m_repeatTimer)
        m_repeatTimer->stop();
    buttonTimer()->stop();
}

void AssinableBtn::input(int32 value, uint8)
{
    // In modal mode a press and a release are treated alike: the key ends up released, out of the
    // held keys and with no timer left to run a command.
    if (isModal()) {
        setPressed(false);
        m_unit->sharedValues().heldKeys.let(this);
        stopTimers();
        updateLed();
        return;
    }
    const bool pressed = value != 0;
    setPressed(pressed);
    m_unit->sharedValues().heldKeys.follow(this, pressed);
    if (isUserKey() && adrBank()) {
        // A press only writes 1 to the value, and its change notification lights the LED through
        // update. A release changes nothing, and no command runs in either case.
        if (isADRKey()) {
            if (pressed && m_adrValue)
                m_adrValue->setValueNotify(1, true);
            return;
        }
        if (ledId() == kTransportKey) {
            // Each press toggles the setting: any nonzero value becomes 0, and 0 becomes 1.
            if (pressed)
                setTransportSetupValue(hostContext(), getTransportSetupValue(hostContext()) != 0 ? 0 : 1);
            return;
        }
    }
    // Whether the command can run is tested on release as well, so a command that became
    // unavailable while the key was held also ends its repeat.
    if (!canRun(commandCategory(), pressedCommand())) {
        if (m_repeatTimer)
            m_repeatTimer->stop();
        showState(kLedOff);
        return;
    }
    // A user key's press only starts the button timer. A release stops the repeat but not that
    // timer, so a tap shorter than kButtonTimerMs still runs its command once.
    if (isUserKey()) {
        if (pressed) {
            buttonTimer()->start(kButtonTimerMs);
            return;
        }
        m_repeatTimer->stop();
        showState(kLedDim);
        return;
    }
    if (!pressed) {
        showState(kLedDim);
        return;
    }
    runPressed();
    showState(kLedOn);
}

void AssinableBtn::onPressTimer()
{
    // The timer serves one press, so it is stopped before the command runs.
    buttonTimer()->stop();
    updateLed();
    run(commandCategory(), commandName());
    if (m_repeatEnabled)
        m_repeatTimer->start(kFirstRepeatMs);
}

void AssinableBtn::onRepeatTimer()
{
    // A tick that comes after the release runs nothing.
    if (!pressed())
        return;
    const std::string command = pressedCommand();
    if (canRun(commandCategory(), command))
        run(commandCategory(), command);
    updateLed();
    // The interval itself tells the first tick from the later ones: after the longer or shorter
    // first wait it is switched once to kRepeatMs and then left alone.
    if (m_repeatTimer->getInterval() == kFirstRepeatMs)
        m_repeatTimer->start(kRepeatMs);
}

int32 AssinableBtn::handleMessage(FMessage& message)
{
    // The base sees every message first, and its result is returned for those this key does not
    // take.
    const int32 handled = Jmu_Btn::handleMessage(message);
    if (!isUserKey())
        return handled;
    if (message.isMessage("Timer")) {
        const CmObject* timer = message.getObject("Timer");
        // Both timers send the same message name, so the sender object decides which step follows.
        if (timer == static_cast<CmObject*>(buttonTimer()))
            onPressTimer();
        else if (timer == static_cast<CmObject*>(m_repeatTimer.get()))
            onRepeatTimer();
        else
            return handled;
        return 1;
    }
    if (message.isMessage("UserAssign")) {
        // An ADR key past the transport key that has no value yet is bound here, before
        // loadAssignment refreshes the LED from that value.
        if (adrBank() && !m_adrValue && ledId() > kTransportKey) {
            if (const char8* name = adrValueName(ledId()))
                bindADR(name);
        }
        loadAssignment();
        return 1;
    }
    if (message.isMessage("Transport")) {
        updateLed();
        return 1;
    }
    return handled;
}

void AssinableBtn::update(FUnknown* changed, int32 message)
{
    if (isObject(changed, m_lastKey.get())) {
        // Only a key that is still pressed needs a refresh when another key becomes the last one.
        if (pressed() && m_lastKey->getValue() != ledId())
            updateLed();
        return;
    }
    if (!isObject(changed, m_adrValue.get()))
        return;
    if (message == UValue::kChanged)
        updateLed();
    else if (message == UValue::kDestroyed)
        m_adrValue = nullptr;
}

void AssinableBtn::enterModalMode()
{
    Jmu_Btn::enterModalMode();
    // The press is dropped and both timers are stopped, so a key held at this moment cannot run or
    // repeat its command during modal mode.
    setPressed(false);
    stopTimers();
    updateLed();
}

void AssinableBtn::leaveModalMode()
{
    Jmu_Btn::leaveModalMode();
    updateLed();
}

void AssinableBtn::bindADR(const char8* name)
{
    // The controller is looked up once and then kept, so this key registers for its notifications
    // only once. If none is found, the key stays unbound.
    if (!m_adr) {
        m_adr = findADRController();
        if (!m_adr)
            return;
        m_adr->addNotification(this);
    }
    // The new value is fetched before the old one is dropped, so a name that yields no value
    // leaves the present binding in place.
    IPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(m_adr->getValue(name)));
    if (!value)
        return;
    dropADRValue();
    m_adrValue = std::move(value);
    watch(m_adrValue.get());
}

void AssinableBtn::dropADRValue()
{
    unwatch(m_adrValue.get());
    m_adrValue = nullptr;
}

void AssinableBtn::adrControllerClosed()
{
    // Moving the member out lets a later bindADR look for a controller again, while the local
    // reference holds the closing one until its notification is removed.
    const IPtr<IADRController> closing = std::move(m_adr);
    if (closing)
        closing->removeNotification(this);
    dropADRValue();
    // The free-run key shows off at its next refresh.
    if (ledId() > kTransportKey && isADRKey() && adrBank()) {
        setLedState(kLedOff, 0);
        setUserBit(false);
    }
}

void AssinableBtn::refreshLed()
{
    // A user key reads its assignment again at each refresh, so a changed bank or side also
    // reaches its command and LED this way.
    loadAssignment();
}

} // namespace JMU
