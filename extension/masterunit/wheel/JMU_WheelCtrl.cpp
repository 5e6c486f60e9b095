/*
 * Turns absolute wheel positions into relative steps on host values, with arrival and execution
 * split by a queue. input passes each report through the stop check and, during playback without
 * recording, the gate, then queues the position; onIdle takes one position per call, and step
 * decides whether it moves a locator, serves a modifier chord or reaches the host's wheel value.
 * Two baselines are kept apart: m_lastInputPosition for direction and speed on arrival,
 * m_lastIdlePosition for the distance carried out. A position dropped by the gate, a block or a
 * dialog moves only the first, so the next one executed covers its distance too.
 */
#include "extension/masterunit/wheel/JMU_WheelCtrl.h"

#include "extension/masterunit/core/JMU_SharedValues.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/console/IKIV_JogOperation.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostCommandTable.h"
#include "base/modules/host/IHostIdleService.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostTimeValue.h"
#include "base/modules/host/IHostTransport.h"
#include "base/objects/object/CmObject.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/idle/IdleLink.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/timers/UTimer.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

using namespace Quillmark;

namespace JMU {

namespace {

constexpr const char8* kWheelStopMessage = "StopMessageType";
constexpr const char8* kWheelZoomCategory = "Zoom";
constexpr int32 kAllModifiers = JMU_WheeMode::kCoarse | JMU_WheeMode::kFine | JMU_WheeMode::kAlternate;
constexpr int32 kLeftLocator = 1;
constexpr int32 kRightLocator = 2;

int32 sharedValueOf(const IPtr<IValue>& value)
{
    return value ? value->getValue() : 0;
}

OPtr<IValue> transportSwitch(IHostServiceDirectory* hostContext, const char8* name)
{
    const OPtr<IHostTransport> transport = lookupHostService<IHostTransport>(hostContext);
    if (!transport)
        return nullptr;
    return adoptRef(queryInterfaceOf<IValue>(transport->getValue(name)));
}

} // namespace

JMU_WheelCtrl::JMU_WheelCtrl(IHostServiceDirectory* hostContext, JMU_SharedValues* sharedValues,
    IControlDevice* device, IIdleClock* clock)
    : KIV_WheelCtrl(hostContext, device)
    , JMU_WheeMode(hostContext, sharedValues)
    , m_sharedValues(sharedValues)
    , m_updateHandler(lookupHostService<IUpdateHandler>(hostContext))
    , m_clock(clock ? clock : &IIdleClock::system())
{
    if (sharedValues) {
        m_wheel = sharedValues->value(JMU_SharedValues::kWheel);
        m_locatorEdit = sharedValues->value(JMU_SharedValues::kLocatorEdit);
        m_wheelBlocked = sharedValues->value(JMU_SharedValues::kWheelBlocked);
    }
    if (const IPtr<IValue> autoZoom = hostMode("enableAutoZoom"); autoZoom && autoZoom->getValue() == 0)
        autoZoom->setValueNotify(1, true);
    if (m_updateHandler && modifierValue())
        m_updateHandler->addDependent(modifierValue(), this);
    if (const OPtr<IHostIdleService> idle = lookupHostService<IHostIdleService>(hostContext)) {
        m_idleLink = adoptRef(new IdleLink<JMU_WheelCtrl>(this));
        idle->addIdleHandler(m_idleLink.get());
    }
    m_gateTime = now();
    m_lastValidateTime = m_gateTime;
    m_stopTimer = adoptRef(new UTimer(this, kStopTimerTag, kStopMs));
    m_stopTimer->stop();
}

JMU_WheelCtrl::~JMU_WheelCtrl()
{
    if (m_idleLink) {
        m_idleLink->forget();
        if (const OPtr<IHostIdleService> idle = lookupHostService<IHostIdleService>(hostContext()))
            idle->removeIdleHandler(m_idleLink.get());
    }
    if (m_updateHandler && modifierValue())
        m_updateHandler->removeDependent(modifierValue(), this);
    m_stopTimer->stop();
    // onIdle no longer runs to publish an empty queue, so a flag left true would stay true.
    if (m_sharedValues)
        m_sharedValues->wheelPending = false;
}

// Takes the shorter way round: from 1020 to 3 the difference of -1017 becomes 8, from 3 to 1020
// the 1017 becomes -8. A difference of exactly 512 is kept as it is.
int32 JMU_WheelCtrl::stepOf(int32 now, int32 old)
{
    int32 step = now - old;
    if (std::abs(step) > kHalfRange)
        step += now <= kHalfRange ? kRange : -kRange;
    return step;
}

int32 JMU_WheelCtrl::now() const
{
    return m_clock->ticks();
}

// Divides by the full history even before it has filled: after a single report at 10 counts per
// millisecond the mean is 2.
double JMU_WheelCtrl::averageSpeed() const
{
    return std::accumulate(m_speeds.begin(), m_speeds.end(), 0.0) / kSpeedHistory;
}

bool JMU_WheelCtrl::playsWithoutRecording() const
{
    const OPtr<IValue> start = transportSwitch(hostContext(), "start");
    const OPtr<IValue> record = transportSwitch(hostContext(), "record");
    return start && start->getValue() != 0 && !(record && record->getValue() != 0);
}

bool JMU_WheelCtrl::blocked() const
{
    return sharedValueOf(m_wheelBlocked) != 0;
}

void JMU_WheelCtrl::queue(int32 position)
{
    m_queue.push_back(position);
}

void JMU_WheelCtrl::input(int32 position, uint8)
{
    const int32 step = stepOf(position, m_lastInputPosition);
    // The check compares this step with the direction of the last report that passed, so
    // m_lastDirection may change only after it; swallowed reports leave the stopped turn's
    // direction in place.
    if (!passesStop(position, step))
        return;
    m_lastDirection = step > 0;
    m_lastInputPosition = position;
    if (playsWithoutRecording()) {
        gate(position);
        return;
    }
    if (!blocked())
        queue(position);
}

// Two reports in the same millisecond count as a millisecond apart, so that the speed stays
// finite and a pending stop is not ended by a division by zero.
bool JMU_WheelCtrl::passesStop(int32 position, int32 step)
{
    const int32 time = now();
    const int32 elapsed = std::max(time - m_lastInputTime, 1);
    m_lastInputTime = time;
    std::rotate(m_speeds.begin(), m_speeds.begin() + 1, m_speeds.end());
    m_speeds.back() = double(std::abs(step)) / elapsed;
    const double average = averageSpeed();
    if (!m_stopPending) {
        // While no stop is pending this follows each report, so a stop finds the speed the wheel
        // had just before it.
        m_stopSpeed = average;
        return true;
    }
    // The execution baseline follows the swallowed run-out; otherwise the first step after the
    // stop would replay its whole distance.
    m_lastIdlePosition = position;
    // The run-out is swallowed until the mean rises well above the lowest one since the stop: with
    // m_stopSpeed at 3, a mean of 4 is swallowed (3 > 2.4), while one of 6 passes as a new turn (3
    // < 3.6). A change of direction passes at once, and so does a report when m_stopSpeed is 0.
    if ((step > 0) == m_lastDirection && m_stopSpeed > kStopSpeedShare * average) {
        m_stopTimer->start(kStopMs);
        m_lastInputPosition = position;
        m_stopSpeed = std::min(m_stopSpeed, average);
        return false;
    }
    m_stopTimer->stop();
    m_stopPending = false;
    return true;
}

// In a steady turn after a pause the first report sets the count to 1, the next nine raise it to
// 10 and the eleventh is the first queued. A blocked report leaves m_gateTime alone, so a long
// block counts as a pause.
void JMU_WheelCtrl::gate(int32 position)
{
    if (blocked())
        return;
    const int32 time = now();
    if (time - m_gateTime > kGateGapMs) {
        m_gateCount = 1;
    } else if (m_gateCount < kGateReports) {
        ++m_gateCount;
    } else {
        if (!isModal())
            queue(position);
        m_gateCount = kGateReports;
    }
    m_gateTime = time;
}

void JMU_WheelCtrl::onIdle()
{
    // Published before the position is taken, so the flag is still true during the call that
    // handles the last one and clears on the next.
    if (m_sharedValues)
        m_sharedValues->wheelPending = !m_queue.empty();
    if (m_queue.empty()) {
        if (navigationModes() && now() - m_lastValidateTime > kValidateMs) {
            m_lastValidateTime = now();
            validateWheelMode();
        }
        return;
    }
    const int32 position = m_queue.front();
    m_queue.pop_front();
    if (isModal() || blocked())
        return;
    step(position);
}

void JMU_WheelCtrl::step(int32 position)
{
    const int32 steps = stepOf(position, m_lastIdlePosition);
    m_lastIdlePosition = position;
    const int32 locator = sharedValueOf(m_locatorEdit);
    // Only the sign of the turn counts here: however far the wheel moved, the locator goes one
    // kLocatorStep per queued position.
    if (locator == kLeftLocator || locator == kRightLocator) {
        moveLocator(steps > 0 ? 1 : -1);
        return;
    }
    m_accumulatedSteps += steps;
    const int32 held = modifiers();
    const int32 chord = held & kAllModifiers;
    // Both chords must match exactly; with all three modifiers held neither does, and the step
    // goes on to applyModifiers.
    if (chord == (kFine | kAlternate) && (wheelMode() == kZoomMode || wheelMode() == kEventMode)) {
        fineAlternateChord(steps);
        return;
    }
    if (chord == (kCoarse | kAlternate) && wheelMode() == kZoomMode) {
        trackZoom();
        return;
    }
    applyModifiers();
    if (!jogOperationAllows())
        return;
    sendStep(steps);
}

bool JMU_WheelCtrl::jogOperationAllows()
{
    kiv_setup::IKIV_JogOperation* setting = getJogOperation(hostContext());
    // Only a setting of 0 during playback without recording restricts the wheel; then scroll, zoom
    // and gain steps pass, provided their mode is active. A refused step stays in
    // m_accumulatedSteps.
    if (!setting || setting->getValue() != 0 || !playsWithoutRecording())
        return true;
    const int32 mode = wheelMode();
    return (mode == kScrollMode || mode == kZoomMode || mode == kGainMode) && isWheelModeActive(mode);
}

void JMU_WheelCtrl::sendStep(int32 steps)
{
    m_accumulatedSteps = 0;
    if (!m_wheel)
        return;
    if (hostModeValue("trackSelectMode") == 0) {
        m_wheel->setValueNotify(m_wheel->getValue() + steps, true);
        return;
    }
    // Track selection runs against the wheel's sign, and a forward turn from 0 is cut to one: 5
    // steps at value 0 give -1, at value 3 they give -2.
    if (m_wheel->getValue() == 0 && steps > 1)
        steps = 1;
    m_wheel->setValueNotify(m_wheel->getValue() - steps, true);
}

void JMU_WheelCtrl::fineAlternateChord(int32 steps)
{
    if (wheelMode() == kZoomMode) {
        for (const char8* name : { "alternateMode", "hZoomMode", "vZoomMode", "tmp:hZoomMode" })
            clearHostMode(name);
        setHostMode(hostModeValue("rangeSelectMode") != 0 ? "tmp:wZoomMode" : "wZoomMode");
        sendStep(steps);
        return;
    }
    if (toolMode() == 2)
        return;
    for (const char8* name : { "alternateMode", "eventSnapMode", "selectionVMoveMode" })
        clearHostMode(name);
    setHostMode("eventSlip");
    sendStep(steps);
}

void JMU_WheelCtrl::trackZoom()
{
    // Both directions add to the same sum, so back-and-forth movement cancels out and the 51st net
    // count runs the command. The sum restarts even when the host cannot run it, so refused turns
    // do not pile up.
    if (std::abs(m_accumulatedSteps) <= kTrackZoomCounts)
        return;
    const char8* command = m_accumulatedSteps > 0 ? "Zoom In Tracks" : "Zoom Out Tracks";
    const OPtr<IHostCommandTable> commands = lookupHostService<IHostCommandTable>(hostContext());
    if (commands && commands->getCommandState(kWheelZoomCategory, command) == kResultOk)
        commands->performCommand(kWheelZoomCategory, command);
    m_accumulatedSteps = 0;
}

void JMU_WheelCtrl::moveLocator(int32 direction)
{
    const OPtr<IHostTransport> transport = lookupHostService<IHostTransport>(hostContext());
    if (!transport)
        return;
    const char8* name = sharedValueOf(m_locatorEdit) == kLeftLocator ? "cycleLeftTime" : "cycleRightTime";
    const OPtr<IHostTimeValue> locator = adoptRef(queryInterfaceOf<IHostTimeValue>(transport->getValue(name)));
    if (locator)
        locator->setTime(locator->getTime() + direction * kLocatorStep, 1);
}

void JMU_WheelCtrl::onStop()
{
    // The stop timer is started not here but by the first swallowed report, so on a resting wheel
    // the stop stays pending until the next report.
    m_stopPending = true;
    if (wheelMode() == kShuttleMode && m_wheel)
        m_wheel->setValueNotify(0, true);
}

int32 JMU_WheelCtrl::handleMessage(FMessage& message)
{
    if (message.isMessage(kWheelStopMessage)) {
        onStop();
        return 1;
    }
    if (message.isMessage("Timer") && message.getObject("Timer") == static_cast<CmObject*>(m_stopTimer.get())) {
        m_stopPending = false;
        m_stopTimer->stop();
        return 1;
    }
    return KIV_WheelCtrl::handleMessage(message);
}

void JMU_WheelCtrl::update(FUnknown* changed, int32 message)
{
    if (message != UValue::kChanged || !modifierValue() || identityOf(changed) != identityOf(modifierValue()))
        return;
    if (modifiers() != kAllModifiers) {
        m_resetLatch = false;
        return;
    }
    // Further modifier notifications during a held chord would set resetChanges again; the latch
    // clears once one of the three is released.
    if (m_resetLatch)
        return;
    if (const IPtr<IValue> reset = hostMode("resetChanges")) {
        reset->setValueNotify(1, true);
        m_resetLatch = true;
    }
}

} // namespace JMU
