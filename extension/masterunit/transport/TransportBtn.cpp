/*
 * Binds one key to a host transport value and, for four of the elements, to values of the ADR
 * controller. Value changes arrive in update() and become LED states, while input() goes the other
 * way and toggles a value or runs a command. adrMode() is asked anew at each step, so one key can
 * change sides at run time, and onTransportSetting() repaints it when the setting changes. Start
 * also shares its state with the stop key, and timers finish what a press began. Idle calls do the
 * blinking, paced by m_lastTick.
 */
#include "extension/masterunit/transport/TransportBtn.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/masterunit/core/JMU_Device.h"
#include "extension/masterunit/core/JMU_SharedValues.h"
#include "extension/masterunit/keys/Jmu_Btn2.h"
#include "extension/settings/SetupAccessors.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/host/IADRController.h"
#include "base/modules/host/IHostCommandTable.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostTranslation.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "base/runtime/valueobjects/ValueText.h"
#include "ui/application/timers/UTimer.h"

#include <algorithm>

using namespace Quillmark;

namespace JMU {

namespace {

constexpr const char8* kTransportCategory = "Transport";
constexpr const char8* kADRCategory = "ADR";
// handleMessage() tells the timers apart by object, not by these tags.
constexpr int32 kStartTimerTag = 121;
constexpr int32 kTouchTimerTag = 120;
// A bit of the shared modifiers value, tested with a mask in play().
constexpr int32 kSelectionStartModifier = 4;
constexpr uint8 kOrange[] { 255, 165, 0 };
constexpr uint8 kFull = 255;

// Lowers only A to Z; other letters stay as they are, so they must match exactly in syncOffline().
std::u16string lowered(std::u16string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
        [](char16 c) { return c >= u'A' && c <= u'Z' ? char16(c - u'A' + u'a') : c; });
    return text;
}

// Any value other than 0 counts as on and goes to 0; 0 goes to 1. A missing value is passed over.
void toggle(IValue* value)
{
    if (value)
        value->setValueNotify(value->getValue() == 0 ? 1 : 0, true);
}

bool isOn(IValue* value)
{
    return value && value->getValue() != 0;
}

} // namespace

// The host may not have a value of this name; m_main is then null and input() does no more than
// store the pressed flag.
TransportBtn::TransportBtn(IHostServiceDirectory* hostContext, JMU_Device* unit, uint8 elementId, const char8* valueName)
    : Jmu_Btn(hostContext, unit, elementId, kAreaId, 0, nullptr, nullptr)
    , m_unit(unit)
    , m_valueName(valueName)
    , m_main(Jmu_Btn2::transportValue(hostContext, valueName))
{
    if (elementId == kStart)
        setColour(0, kFull, 0);
    else if (elementId == kRecord)
        setColour(kFull, 0, 0);
    else
        setColour(kOrange[0], kOrange[1], kOrange[2]);
    // Without a unit the shared values stay null, which their users check for.
    if (unit) {
        m_modifiers = unit->sharedValues().value(JMU_SharedValues::kModifiers);
        m_touched = unit->sharedValues().value(JMU_SharedValues::kTransportTouched);
        m_startState = unit->sharedValues().value(JMU_SharedValues::kStartState);
    }
    // syncOffline() looks for this word in the sync message, so it has to be in the host's
    // language.
    if (const OPtr<IHostTranslation> translation = lookupHostService<IHostTranslation>(hostContext))
        m_idleText = translation->translate(u"Idle");
    else
        m_idleText = u"Idle";
    watch(m_main.get());
    // Passed off as a change, so that the LED shows the present state without waiting for the
    // first real one.
    if (m_main)
        update(m_main.get(), UValue::kChanged);
    joinIdle();
    m_lastTick = now();
    if (isADRKey()) {
        addTransportSetupReceiver(hostContext, this);
        acquireForElement();
    }
    if (elementId == kStart)
        m_startTimer = adoptRef(new UTimer(this, kStartTimerTag, kStartMs));
    if (elementId == kStart || elementId == kRecord)
        m_touchTimer = adoptRef(new UTimer(this, kTouchTimerTag, kTouchedMs));
    // The timers are stopped at once, whatever state they were made in: only a press may start
    // them.
    if (m_startTimer)
        m_startTimer->stop();
    if (m_touchTimer)
        m_touchTimer->stop();
    joinOthersDelayGroup();
}

TransportBtn::~TransportBtn()
{
    // Takes back what the constructor joined, so that no idle call, setting message or ADR
    // notification reaches a key that is gone.
    leaveOthersDelayGroup();
    leaveIdle();
    setLedState(kLedOff, 0);
    unwatch(m_main.get());
    if (isADRKey())
        removeTransportSetupReceiver(hostContext(), this);
    dropADR();
    if (m_startTimer)
        m_startTimer->stop();
    if (m_touchTimer)
        m_touchTimer->stop();
}

tresult TransportBtn::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IADRNotification>(iid, this, obj))
        return kResultOk;
    return Jmu_Btn::queryInterface(iid, obj);
}

// The elements that have a counterpart in the ADR controller. Only they join the transport setup
// receivers.
bool TransportBtn::isADRKey() const
{
    const uint8 element = ledId();
    return element == kPreRoll || element == kPostRoll || element == kStart || element == kRecord;
}

bool TransportBtn::adrMode() const
{
    IUnitCommunication* core = m_unit ? m_unit->communication() : nullptr;
    return core
        && isADRTransportMode(
            hostContext(), core->hostRole() == 0, m_unit->hostProductKind() == IUnitCommunication::kTessly);
}

// Fetches one ADR value when it is first needed. A field already held is left alone, so repeated
// calls neither fetch nor watch it twice. A controller or value that is missing leaves the field
// null, and the next call tries again.
void TransportBtn::acquire(IPtr<IValue>& field, const char8* name)
{
    if (field)
        return;
    if (!m_adr) {
        m_adr = findADRController();
        if (!m_adr)
            return;
        // Reached only when the controller was just found, so the key registers once for each
        // controller it holds.
        m_adr->addNotification(this);
    }
    field = adoptRef(queryInterfaceOf<IValue>(m_adr->getValue(name)));
    if (!field)
        return;
    watch(field.get());
    update(field.get(), UValue::kChanged);
}

void TransportBtn::acquireForElement()
{
    switch (ledId()) {
    case kPreRoll:
        acquire(m_freeRun, "freerun");
        acquire(m_preActive, "preActive");
        return;
    case kPostRoll:
        acquire(m_freeRun, "freerun");
        return;
    case kStart:
        acquire(m_rehearse, "rehearse");
        acquire(m_review, "review");
        return;
    case kRecord:
        acquire(m_record, "record");
        return;
    default:
        return;
    }
}

// Each value is unwatched before its reference goes, and the key signs off from the controller
// while m_adr still holds it. Clearing the fields lets acquire() start afresh later.
void TransportBtn::dropADR()
{
    for (IPtr<IValue>* field : { &m_freeRun, &m_preActive, &m_rehearse, &m_review, &m_record }) {
        unwatch(field->get());
        *field = nullptr;
    }
    if (m_adr)
        m_adr->removeNotification(this);
    m_adr = nullptr;
}

void TransportBtn::adrControllerClosed()
{
    // The controller is calling this key right now, and dropADR() gives up m_adr; the extra
    // reference keeps the controller alive until this method ends.
    const IPtr<IADRController> keep = m_adr;
    dropADR();
    if (isADRKey() && adrMode())
        setLedState(kLedOff, 0);
}

void TransportBtn::showOnOrDim(IValue* value)
{
    setLedState(isOn(value) ? kLedOn : kLedDim, 0);
}

// Objects are compared by identity, since one object can be reached through different interface
// pointers. The transport value is checked first, then the ADR values, which count only in ADR
// mode.
void TransportBtn::update(FUnknown* changed, int32 message)
{
    const FUnknown* identity = identityOf(changed);
    if (!identity)
        return;
    if (m_main && identity == identityOf(m_main.get())) {
        if (message == UValue::kChanged) {
            // In ADR mode the LED of an ADR key belongs to the controller's values, so changes of
            // the transport value must not paint over it.
            if (!(isADRKey() && adrMode()))
                showOnOrDim(m_main.get());
            return;
        }
        if (message == UValue::kDestroyed) {
            // Once the value is dropped, input() no longer acts for this key.
            unwatch(m_main.get());
            m_main = nullptr;
            setLedState(kLedOff, 0);
        }
        return;
    }
    if (!adrMode())
        return;
    for (IPtr<IValue>* field : { &m_freeRun, &m_preActive, &m_rehearse, &m_review, &m_record }) {
        if (!*field || identity != identityOf(field->get()))
            continue;
        if (message == UValue::kDestroyed) {
            unwatch(field->get());
            *field = nullptr;
            setLedState(kLedOff, 0);
            return;
        }
        if (message == UValue::kChanged)
            showADRState(field->get());
        return;
    }
}

void TransportBtn::showADRState(IValue* changed)
{
    switch (ledId()) {
    case kPreRoll:
        // Pre-roll needs both values. While acquireForElement() fetches them one after the other,
        // the first one alone paints nothing.
        if (!m_freeRun || !m_preActive)
            return;
        // With free-run off the LED is dark whatever pre-active says, and input() refuses to
        // toggle pre-active in that case. With free-run on it is lit or dim after pre-active.
        if (!isOn(m_freeRun.get()))
            setLedState(kLedOff, 0);
        else
            showOnOrDim(m_preActive.get());
        return;
    case kPostRoll:
        showOnOrDim(m_freeRun.get());
        return;
    case kStart:
    case kRecord:
        showOnOrDim(changed);
        // Restarts the blink interval, so that the new state stays visible for a full 800 ms
        // before start blinks.
        m_lastTick = now();
        return;
    default:
        return;
    }
}

// Sends every value held through update(), which leaves out those that do not count in the present
// mode.
void TransportBtn::refreshLed()
{
    if (m_main)
        update(m_main.get(), UValue::kChanged);
    for (IValue* value : { m_freeRun.get(), m_preActive.get(), m_rehearse.get(), m_review.get(), m_record.get() }) {
        if (value)
            update(value, UValue::kChanged);
    }
}

// Repaints the LED after a change of the transport setting. Leaving ADR mode goes back to the
// transport value; entering it first fetches ADR values that are still missing, for instance
// because there was no controller at construction.
void TransportBtn::onTransportSetting()
{
    if (!isADRKey())
        return;
    if (!adrMode()) {
        showOnOrDim(m_main.get());
        return;
    }
    acquireForElement();
    switch (ledId()) {
    case kPreRoll:
        if (m_freeRun && m_preActive)
            showADRState(m_preActive.get());
        else
            setLedState(kLedOff, 0);
        return;
    case kPostRoll:
        if (m_freeRun)
            showOnOrDim(m_freeRun.get());
        else
            setLedState(kLedOff, 0);
        return;
    case kStart:
        if (!m_rehearse || !m_review)
            return;
        // Either rehearsal or review lights start, so both must be known before the LED is set.
        setLedState(isOn(m_rehearse.get()) || isOn(m_review.get()) ? kLedOn : kLedDim, 0);
        m_lastTick = now();
        return;
    // Only record comes here, as other elements were turned away at the top.
    default:
        if (!m_record)
            return;
        showOnOrDim(m_record.get());
        m_lastTick = now();
        return;
    }
}

// Without the shared value the state reads as kIdle.
int32 TransportBtn::startState() const
{
    return m_startState ? m_startState->getValue() : kIdle;
}

void TransportBtn::setStartState(int32 state) const
{
    if (m_startState)
        m_startState->setValueNotify(state, true);
}

void TransportBtn::perform(const char8* category, const char8* command) const
{
    if (const OPtr<IHostCommandTable> commands = lookupHostService<IHostCommandTable>(hostContext()))
        commands->performCommand(category, command);
}

void TransportBtn::input(int32 value, uint8)
{
    const bool pressed = value != 0;
    // Refuses only presses, so a key held when a dialog opens can still be released.
    if (pressed && isModal())
        return;
    m_pressed = pressed;
    const uint8 element = ledId();
    // Releases matter to a few keys only. That of cycle gets past this test, but the default case
    // acts on presses alone.
    if (!m_main || (!pressed && element != kCycle && element != kStart && element != kRecord))
        return;
    switch (element) {
    case kPreRoll:
        // Outside ADR mode pre-roll toggles the transport value; in it pre-active, and only while
        // free-run is on.
        if (!adrMode())
            toggle(m_main.get());
        else if (m_preActive && isOn(m_freeRun.get()))
            toggle(m_preActive.get());
        break;
    case kPostRoll:
        toggle(adrMode() ? m_freeRun.get() : m_main.get());
        break;
    case kSync:
        // Sync does not toggle yet: handleMessage() does so when this timer fires. The release was
        // dropped above, so a short tap still toggles.
        buttonTimer()->start(kButtonTimerMs);
        break;
    case kStart:
        if (pressed)
            pressStart();
        else
            releaseStart();
        break;
    case kRecord:
        if (pressed && adrMode())
            perform(kADRCategory, "Record the selected take");
        else if (pressed)
            toggle(m_main.get());
        break;
    default:
        if (pressed)
            toggle(m_main.get());
        break;
    }
    // Start counts as touched on its press, record on press and release, and each time the 500 ms
    // begin again.
    if ((element == kStart && pressed) || element == kRecord)
        touch();
}

// Sets the shared touched value; the touch timer sets it back to 0 in handleMessage().
void TransportBtn::touch()
{
    if (m_touchTimer)
        m_touchTimer->start(kTouchedMs);
    if (m_touched)
        m_touched->setValueNotify(1, true);
}

// Only the start element gets here, and only that element has m_startTimer, hence no null check.
void TransportBtn::pressStart()
{
    // Stop is already down: this is the chord. The state goes to kIdle, so the release of start
    // will not play as well.
    if (startState() == kStopHeld) {
        setStartState(kIdle);
        if (adrMode())
            perform(kADRCategory, "Play back the recorded take for review");
        return;
    }
    setStartState(kStartHeld);
    m_startTimer->start(kStartMs);
}

// Plays only if the timer has not done so. Released after 60 ms, start plays here; held for 250
// ms, it played at 100 ms, the state is back at kIdle and this release only tidies up.
void TransportBtn::releaseStart()
{
    if (startState() == kStartHeld)
        play();
    setStartState(kIdle);
    m_startTimer->stop();
}

void TransportBtn::play() const
{
    // The modifier wins over ADR mode. It is one bit among others: modifiers 6 hold it (6 & 4 is
    // 4), modifiers 3 do not (3 & 4 is 0).
    if (m_modifiers && (m_modifiers->getValue() & kSelectionStartModifier) != 0)
        perform(kTransportCategory, "Play from Selection Start");
    else if (adrMode())
        perform(kADRCategory, "Play back the selected take for rehearsal");
    else
        perform(kTransportCategory, "StartStop");
}

int32 TransportBtn::handleMessage(FMessage& message)
{
    if (message.isMessage("Transport")) {
        onTransportSetting();
        return 1;
    }
    if (!message.isMessage("Timer"))
        return Jmu_Btn::handleMessage(message);
    const CmObject* timer = message.getObject("Timer");
    // The message carries the timer as a CmObject, so the pointers are cast to that base before
    // they are compared.
    if (m_touchTimer && timer == static_cast<CmObject*>(m_touchTimer.get())) {
        if (m_touched)
            m_touched->setValueNotify(0, true);
        m_touchTimer->stop();
        return 1;
    }
    if (m_startTimer && timer == static_cast<CmObject*>(m_startTimer.get())) {
        // If stop completed the chord meanwhile, the state is no longer kStartHeld and nothing
        // plays. Setting kIdle afterwards keeps the later release from playing again.
        if (startState() == kStartHeld)
            play();
        setStartState(kIdle);
        m_startTimer->stop();
        return 1;
    }
    // Completes the sync press begun in input(). The timer is stopped first, so one press toggles
    // once.
    if (ledId() == kSync && timer == static_cast<CmObject*>(buttonTimer())) {
        buttonTimer()->stop();
        toggle(m_main.get());
        return 1;
    }
    return Jmu_Btn::handleMessage(message);
}

// A dim LED counts as lit and goes off.
void TransportBtn::blink()
{
    setLedState(ledState() == kLedOff ? kLedOn : kLedOff, 0);
}

bool TransportBtn::syncOffline() const
{
    const OPtr<IValue> message = Jmu_Btn2::transportValue(hostContext(), "message");
    if (!message)
        return false;
    const std::u16string shown = lowered(valueText(message));
    // An empty idle text must be left out: searching for an empty string finds it in any text, and
    // sync would always pass for offline.
    return shown.find(u"offline") != std::u16string::npos
        || (!m_idleText.empty() && shown.find(lowered(m_idleText)) != std::u16string::npos);
}

void TransportBtn::onIdle()
{
    const int32 tick = now();
    if (ledId() == kSync) {
        // Acts once more than 1000 ms have passed: with a last tick of 5000, 6000 is too early and
        // 6001 is not. With sync off the LED is left to update().
        if (tick - m_lastTick <= kSyncBlinkMs || !isOn(m_main.get()))
            return;
        if (syncOffline())
            blink();
        else if (ledState() == kLedOff)
            setLedState(kLedOn, 0);
        m_lastTick = tick;
        return;
    }
    if (ledId() == kStart && tick - m_lastTick > kReviewBlinkMs && isOn(m_review.get()) && adrMode()) {
        blink();
        m_lastTick = tick;
    }
}

} // namespace JMU
