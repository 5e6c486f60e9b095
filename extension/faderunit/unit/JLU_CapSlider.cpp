/*
 * Turns finger positions on the unit's slider into horizontal scrolling of the mixer window. Input
 * first goes into a store of positions, gesture and velocity: the strip map's own, or the shared
 * one while the unit is linked. An unlinked slider works on it at once; a linked one tells the
 * slider group, where the slider on the first linked unit's window does the work. Steps go out as
 * a message to the slider itself, whose handler changes the scroll value. Flicks coast on a timer,
 * and flags written when the last strip is assigned tell whether an end is reached.
 */
#include "extension/faderunit/unit/JLU_CapSlider.h"

#include "extension/faderunit/core/ChannelFilterBit.h"
#include "extension/faderunit/displays/ChOLED.h"
#include "extension/faderunit/displays/DisplayRequests.h"
#include "extension/faderunit/unit/JLU.h"
#include "extension/faderunit/core/LinkedUnits.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/model/MixerChildLookup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/console/IKIV_CapSliderFaderScroll.h"

#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/system/Assert.h"
#include "ui/application/controller/UController.h"
#include "ui/application/timers/UTimer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;
using Quillmark::TrackMixer::IMixerObject;

namespace {

constexpr const char8* kSliderTimerMessage = "Timer";
constexpr const char8* kScrollMessage = "ScrollMessage";
constexpr const char8* kScrollValue = "ScrollValue";
constexpr const char8* kSliderMessage = "SliderMessage";
constexpr const char8* kSliderLinkMessage = "LinkMessage";
constexpr const char8* kHorizontalScroll = "horizontalScroll";
constexpr const char8* kSliderMixer = "Mixer";
constexpr const char8* kTypeFilterPrefix = "ch-filter:";

// A movement of the finger counts from this distance on.
constexpr double kMovementThreshold = 0.1;
// Half a bank step: the distance below which a drag only redraws.
constexpr double kHalfStep = 1.5;
constexpr double kDecay = 0.97;
constexpr double kVelocityFloor = 0.005;
constexpr double kSnapVelocity = 0.1;
constexpr int32 kStepLatchCount = 8;
constexpr int32 kInertiaLatchCount = 7;
constexpr double kGlideSpeed = 1.5;
// The glide ends when its count exceeds this, so at the seventh channel. At 1.5 units a tick and 3
// units a channel that is 14 ticks.
constexpr int32 kGlideLastStep = 6;

// The word of "ch-filter:" for each channel kind.
struct SliderKindWord {
    const char8* kind;
    const char8* word;
};
constexpr SliderKindWord kSliderKindWords[] = {
    { "AudioChannel", "audio" },
    { "InputChannel", "inputs" },
    { "OutputChannel", "outputs" },
    { "GroupChannel", "group" },
    { "FxChannel", "effect" },
    { "Synth", "synth" },
    { "Rewire", "rewire" },
    { "MidiChannel", "midi" },
    { "VCAChannel", "vca" },
};

// d / 3 rounded, halves away from zero.
int32 roundedSteps(double distance)
{
    // Both casts cut toward zero, so the two directions behave alike: 4.4 gives 1 + 0 = 1, 4.5
    // gives 1 + 1 = 2 and -4.5 gives -2.
    const auto whole = static_cast<int32>(distance / JLU::JLU_CapSlider::kStepUnits);
    return static_cast<int32>((distance - JLU::JLU_CapSlider::kStepUnits * whole) / kHalfStep) + whole;
}

} // namespace

namespace JLU {

JLU_CapSlider::JLU_CapSlider(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 elementId,
    UnitValues* unitValues, IConsoleDevice* mixerWindow, StripMap* stripMap)
    : KIV_CapSlider(hostContext, device)
    , m_unitValues(unitValues)
    , m_mixerWindow(mixerWindow)
    , m_stripMap(stripMap)
{
    QM_ASSERT(unitValues && stripMap, "a cap slider needs its unit's values and strip map");
    setElementId(elementId);
}

JLU_CapSlider::~JLU_CapSlider()
{
    if (m_inertiaTimer)
        m_inertiaTimer->stop();
    // This may still send a last scroll step, whose handling starts the idle timer, so the
    // messages are cancelled and the timers stopped once more afterwards.
    endAndClear();
    // endAndClear leaves the velocities alone. A shared velocity left standing would make the next
    // touch on another unit look like a finger stopping a coast.
    SharedState::instance().slider.velocity = 0.0;
    m_stripMap->slider.velocity = 0.0;
    FMessenger* messenger = FMessenger::instance();
    if (messenger) {
        messenger->cancelMessages(static_cast<CmObject*>(this));
        if (m_joined) {
            messenger->removeFromGroup(SharedValues::getInstance().group(SharedValues::sliderGroup), this);
            messenger->removeFromGroup(m_unitValues->group(UnitValues::linkGroup), this);
        }
    }
    for (OPtr<UTimer>* timer : { &m_inertiaTimer, &m_idleTimer, &m_glideTimer }) {
        if (*timer)
            (*timer)->stop();
        *timer = nullptr;
    }
}

void JLU_CapSlider::initialize()
{
    m_inertiaTimer = adoptRef(new UTimer(this, kInertiaTag, kInertiaMs));
    m_inertiaTimer->stop();
    m_idleTimer = adoptRef(new UTimer(this, kIdleTag, kIdleMs));
    m_idleTimer->stop();
    m_glideTimer = adoptRef(new UTimer(this, kGlideTag, kGlideMs));
    m_glideTimer->stop();
    m_faderScroll = getSliderFaderScrollSetup(hostContext());
    if (FMessenger* messenger = FMessenger::instance()) {
        messenger->addToGroup(SharedValues::getInstance().group(SharedValues::sliderGroup), this);
        messenger->addToGroup(m_unitValues->group(UnitValues::linkGroup), this);
        m_joined = true;
    }
}

// ---- the unit's state ----

int32 JLU_CapSlider::unitIndex() const
{
    return m_stripMap->unitIndex;
}

bool JLU_CapSlider::isUnitLinked() const
{
    return SharedState::instance().isLinked(unitIndex());
}

// Ask again after anything that may change the links, since the store may then be a different one.
// Both are cleared on the link message, so no half-finished gesture is carried across.
SliderStore& JLU_CapSlider::store() const
{
    return isUnitLinked() ? SharedState::instance().slider : m_stripMap->slider;
}

SliderStore& JLU_CapSlider::unitStore() const
{
    return m_stripMap->slider;
}

IValue* JLU_CapSlider::modeValue(int32 role) const
{
    return twinValue(*m_unitValues, unitIndex(), static_cast<UnitValues::Role>(role));
}

int32 JLU_CapSlider::modifierKeys() const
{
    IValue* keys = modeValue(UnitValues::modifierKeys);
    return keys ? keys->getValue() : 0;
}

void JLU_CapSlider::setScrolling(int32 on)
{
    if (IValue* scrolling = modeValue(UnitValues::scrolling))
        scrolling->setValueNotify(on, true);
}

int32 JLU_CapSlider::now() const
{
    if (m_clock)
        return m_clock->ticks();
    UController* controller = UController::instance();
    return controller ? controller->ticks() : IIdleClock::system().ticks();
}

void JLU_CapSlider::clearStores()
{
    // Both stores are cleared, as the gesture may have begun under the other link state. -1 marks
    // a position that is not set; real ones lie above it. The current position and the velocity
    // stay.
    for (SliderStore* each : { &SharedState::instance().slider, &m_stripMap->slider }) {
        each->start = -1.0;
        each->last = -1.0;
        each->gesture = 0;
    }
}

void JLU_CapSlider::endAndClear()
{
    // With the gesture at 0, releaseFinger finishes the movement; a flick left in place would
    // start the coast again.
    store().gesture = 0;
    releaseFinger();
    clearStores();
}

// ---- input ----

void JLU_CapSlider::input(int32, uint8)
{
    trackPosition();
    const CapSliderMotion slide = motion();
    // This has to follow trackPosition, which sets a velocity left from before to 0 while a finger
    // is down. Without a flick the stored gesture stays as it was.
    if (slide.flickVelocity != 0.0) {
        store().gesture = slide.gesture;
        store().velocity = slide.flickVelocity;
    }
    if (isUnitLinked()) {
        FMessage message(kSliderMessage);
        if (FMessenger* messenger = FMessenger::instance())
            messenger->sendToGroup(SharedValues::getInstance().group(SharedValues::sliderGroup), &message);
        return;
    }
    processLocally();
}

void JLU_CapSlider::endGesture()
{
    trackPosition();
    releaseFinger();
}

void JLU_CapSlider::trackPosition()
{
    // Both current positions start at -1, which processLocally reads as the finger being gone.
    SharedState::instance().slider.current = -1.0;
    unitStore().current = -1.0;
    const CapSliderMotion slide = motion();
    const double position = slide.positions[0];
    if (slide.lastPeakPad == -1 || !(position > -1.0))
        return;
    // A finger that comes down while the strips coast stops them: the stores are emptied, so the
    // movement starts anew at this position.
    if (SharedState::instance().slider.velocity != 0.0 || unitStore().velocity != 0.0) {
        clearStores();
        SharedState::instance().slider.velocity = 0.0;
        unitStore().velocity = 0.0;
    }
    SliderStore& used = store();
    if (used.start == -1.0) {
        used.start = position;
        used.last = position;
        m_stepCount = 0;
    }
    used.current = position;
    if (std::fabs(position - used.last) > kMovementThreshold) {
        const bool back = position < used.last;
        if (back != m_movingBack)
            m_stepCount = 0;
        m_movingBack = back;
    }
}

void JLU_CapSlider::processLocally()
{
    if (m_inertiaTimer)
        m_inertiaTimer->stop();
    // A flick arrives here too once the finger has left, and releaseFinger then starts the coast.
    if (store().current == -1.0 || isModal()) {
        releaseFinger();
        return;
    }
    if (modifierKeys() == UnitValues::kAltAlone) {
        jump();
        return;
    }
    if (m_faderScroll && m_faderScroll->getValue() == 0)
        setScrolling(1);
    scrollByMovement();
}

void JLU_CapSlider::scrollByMovement()
{
    SliderStore& used = store();
    if (used.current == used.last)
        return;
    used.last = used.current;
    const double distance = used.current - used.start;
    if (std::fabs(distance) <= kHalfStep) {
        postDisplayUpdate(0);
        return;
    }
    if (isBlocked(distance)) {
        // At an end, start is pulled along behind the finger. Blocked at 20 going forward it
        // becomes 18.5, so turning back scrolls once the finger is below 17, however far it had
        // overrun.
        used.start = distance > 0 ? used.current - kHalfStep : used.current + kHalfStep;
        return;
    }
    const int32 steps = roundedSteps(distance);
    // The rest carries over: from 10 to 14 is a distance of 4, one step, and start becomes 13.
    // From 10 to 12 is one step too; start then lies 1 ahead of the finger, too little to scroll
    // back.
    used.start += kStepUnits * steps;
    ++m_stepCount;
    sendScroll(steps);
    if (modifierKeys() == UnitValues::kControlAlone && m_glideTimer) {
        m_glideSpeed = distance > 0 ? kGlideSpeed : -kGlideSpeed;
        m_glideTimer->start();
    }
}

void JLU_CapSlider::releaseFinger()
{
    SliderStore& used = store();
    // The coast begins. The idle timer limits it and is started again by each scroll message, so
    // it runs out once no more steps are sent.
    if (used.gesture == CapSliderMotion::kFlick && m_inertiaTimer) {
        m_inertiaSteps = 0;
        m_lastTick = now();
        m_inertiaTimer->start();
        m_idleTimer->start();
        return;
    }
    if (used.gesture != 0)
        return;
    if (m_idleTimer)
        m_idleTimer->stop();
    // Each position is cut to a whole number before the subtraction. From 10.9 to 12.2 gives 12 -
    // 10 = 2, which rounds to one step, although a distance of 1.3 would not scroll during the
    // drag. With both at -1 nothing is sent.
    const int32 whole = static_cast<int32>(used.last) - static_cast<int32>(used.start);
    used.start = -1.0;
    used.last = -1.0;
    if (std::abs(whole) > 1) {
        sendScroll(roundedSteps(whole));
        ++m_stepCount;
    }
    postDisplayUpdate(0);
    // A running glide keeps the strips marked as scrolling; glideTick clears the mark at its end.
    if (!m_glideTimer || !m_glideTimer->isRunning())
        setScrolling(0);
}

// ---- inertia ----

void JLU_CapSlider::inertiaTick()
{
    if (isModal()) {
        m_inertiaTimer->stop();
        endAndClear();
        return;
    }
    SliderStore& used = store();
    double velocity = used.velocity;
    double move = kInertiaMs * velocity;
    // With Shift alone held the velocity does not decay, and the coast goes on until something
    // else ends it.
    const bool coasting = modifierKeys() != UnitValues::kShiftAlone;
    if (std::fabs(velocity) > kVelocityFloor) {
        const int32 time = now();
        const int32 elapsed = time - m_lastTick;
        // Whole intervals missed since the last tick: three intervals elapsed give 2. At 0 the
        // loop is skipped, and with it the division by late.
        const int32 late = (elapsed - kInertiaMs) / kInertiaMs;
        for (int32 count = 0; count < late; ++count) {
            if (coasting)
                velocity *= kDecay;
            move += (elapsed / late) * velocity;
        }
        used.velocity = velocity;
        m_lastTick = time;
    }
    if (move != 0.0) {
        inertiaMove(move);
        // With both latches set, inertiaMove has just put a slow coast onto a step boundary, so a
        // velocity of 0 lets settle stop it in this same tick. The latches are then cleared for
        // the next round.
        if (m_stepLatch && m_inertiaLatch) {
            if (std::fabs(velocity) < kSnapVelocity && coasting)
                velocity = 0.0;
            m_stepLatch = false;
            m_inertiaLatch = false;
        }
    }
    if (isBlocked(move)) {
        m_inertiaTimer->stop();
        endAndClear();
        postDisplayUpdate(0);
        return;
    }
    if (coasting)
        velocity *= kDecay;
    if (std::fabs(velocity) >= kVelocityFloor) {
        store().velocity = velocity;
        return;
    }
    store().velocity = velocity;
    settle();
}

void JLU_CapSlider::inertiaMove(double distance)
{
    SliderStore& used = store();
    double position = used.last + distance;
    const double fromStart = position - used.start;
    if (std::fabs(fromStart) <= kStepUnits) {
        used.last = position;
        postDisplayUpdate(0);
        return;
    }
    // Steps are cut and not rounded, so start stays behind the movement: start 10 and position 14
    // give one step, and start becomes 14 - 1 = 13.
    const auto steps = static_cast<int32>(fromStart / kStepUnits);
    used.start = position - (fromStart - kStepUnits * steps);
    m_stepCount += std::abs(steps);
    m_inertiaSteps += std::abs(steps);
    if (m_stepCount == kStepLatchCount)
        m_stepLatch = true;
    if (m_inertiaSteps == kInertiaLatchCount)
        m_inertiaLatch = true;
    if (m_stepLatch && m_inertiaLatch && std::fabs(used.velocity) < kSnapVelocity)
        position = used.start;
    used.last = position;
    sendScroll(steps);
}

void JLU_CapSlider::settle()
{
    SliderStore& used = store();
    // Off a step boundary the timer keeps running and the movement creeps on; should it not get
    // there, the idle timer ends it.
    if (std::fabs(used.last - used.start) > kMovementThreshold)
        return;
    m_inertiaTimer->stop();
    endAndClear();
}

// ---- glide and jump ----

void JLU_CapSlider::glideTick()
{
    const bool gestureEnded = store().gesture == 0;
    // Either end in view stops the glide whatever its direction, and a flick takes over from it.
    if (firstShown() || lastShown() || store().gesture == CapSliderMotion::kFlick) {
        m_glideTimer->stop();
        if (gestureEnded)
            setScrolling(0);
        m_glideCount = 0;
        m_glideOffset = 0.0;
        return;
    }
    m_glideOffset += m_glideSpeed;
    if (std::fabs(m_glideOffset) >= kStepUnits) {
        changeScroll(m_glideSpeed > 0 ? -1 : 1);
        if (++m_glideCount > kGlideLastStep) {
            m_glideTimer->stop();
            m_glideCount = 0;
            if (gestureEnded)
                setScrolling(0);
        }
        m_glideOffset = 0.0;
    }
    postDisplayUpdate(1, m_glideOffset);
}

// Brings one of the two focus channels to the touched strip. The strip comes from the rounded
// position: 23.6 becomes 24, and 24 / 3 is strip 8, counted from 0.
void JLU_CapSlider::jump()
{
    IMixerObject* channelA = m_stripMap->focusChannelA.get();
    if (!channelA)
        return;
    // The strips end at position 47.5; a finger beyond it addresses the last strip.
    const int32 strip
        = std::min(static_cast<int32>(store().current + 0.5) / static_cast<int32>(kStepUnits), kStripCount - 1);
    const int32 touched = channelIndex(m_stripChannels[size_t(strip)]);
    if (touched == -1)
        return;
    // A channel A outside the host's list has no place to be brought to.
    const int32 a = channelIndex(channelA);
    if (a == -1)
        return;
    // With both channels set, the left half of the strips goes to A and the right half to B,
    // unless the touched channel already lies at or past the other one. With A at 10 and B at 40,
    // strip 2 showing 45 goes to 40, a change of -5; strip 12 showing 20 goes to 40, a change of
    // +20.
    int32 target = a;
    const int32 b = channelIndex(m_stripMap->focusChannelB.get());
    if (m_stripMap->focusChannelB && b != -1) {
        if (strip < kStripCount / 2)
            target = touched >= b ? b : a;
        else
            target = touched <= a ? a : b;
    }
    changeScroll(target - touched);
}

// ---- the end rule ----

bool JLU_CapSlider::isBlocked(double direction) const
{
    const bool free = getFreeScroll(hostContext());
    const bool full = bankFull();
    const bool first = firstShown();
    const bool last = lastShown();
    if (!free && !full)
        return first || last;
    const bool forward = direction > 0;
    const bool back = direction < 0;
    // Under free scrolling with a bank that is not full, the first channel in view stops movement
    // back and the last one movement forward. In a full bank it is the reverse, as a finger moving
    // forward lowers the scroll value.
    if (free && !full)
        return (back && first) || (forward && last);
    return (forward && first) || (back && last);
}

bool JLU_CapSlider::bankFull() const
{
    return SharedState::instance().bankFull(hostContext(), unitIndex(), [this] { return scrollableChannelCount(); });
}

bool JLU_CapSlider::firstShown() const
{
    const SharedState& state = SharedState::instance();
    // Linked units act as one row, so the first linked unit's flag counts for the start and, in
    // lastShown, the last one's for the end.
    int32 unit = isUnitLinked() ? LinkedUnits::firstLinkedUnit() : unitIndex();
    // Without channel alignment each unit answers for itself, except under free scrolling with a
    // bank that is not full.
    if (!getChAlign(hostContext()) && (!getFreeScroll(hostContext()) || bankFull()))
        unit = unitIndex();
    return SharedState::isUnitIndex(unit) && state.atBankStart[size_t(unit)] != 0;
}

bool JLU_CapSlider::lastShown() const
{
    const SharedState& state = SharedState::instance();
    int32 unit = isUnitLinked() ? LinkedUnits::lastLinkedUnit() : unitIndex();
    if (!getChAlign(hostContext()) && (!getFreeScroll(hostContext()) || bankFull()))
        unit = unitIndex();
    return SharedState::isUnitIndex(unit) && state.atBankEnd[size_t(unit)] != 0;
}

// ---- end flags ----

int32 JLU_CapSlider::assignSlot(int32 slot, IMixerObject* channel)
{
    if (slot < 0 || slot >= kStripCount)
        return 1;
    m_stripChannels[size_t(slot)] = channel;
    // The flags are worked out once, on the last slot. The strips have to be assigned in rising
    // order, or the flags would rest on channels from before.
    if (slot == kStripCount - 1)
        updateEndFlags();
    return 0;
}

void JLU_CapSlider::updateEndFlags()
{
    const int32 own = unitIndex();
    if (!SharedState::isUnitIndex(own))
        return;
    SharedState& state = SharedState::instance();
    bool full = true;
    for (IMixerObject* channel : m_stripChannels)
        full = full && channel;
    state.stripsFull[size_t(own)] = full ? 1 : 0;
    state.atBankStart[size_t(own)] = isEdgeShown(edgeScrollableChannel(true), true) ? 1 : 0;
    state.atBankEnd[size_t(own)] = isEdgeShown(edgeScrollableChannel(false), false) ? 1 : 0;
}

bool JLU_CapSlider::isEdgeShown(IMixerObject* edge, bool first) const
{
    if (!edge)
        return false;
    const bool free = getFreeScroll(hostContext());
    for (int32 step = 0; step < kStripCount; ++step) {
        IMixerObject* shown = m_stripChannels[size_t(first ? step : kStripCount - 1 - step)];
        if (shown == edge)
            return true;
        // Under free scrolling an empty strip met before the edge channel ends the search. With
        // strip 0 empty and the first channel on strip 1 the answer is false; without free
        // scrolling it is true.
        if (!shown && free)
            return false;
    }
    return false;
}

IMixerObject* JLU_CapSlider::edgeScrollableChannel(bool first) const
{
    const OPtr<IMixerObject> mixer = findHostMixerObject(hostContext(), kSliderMixer);
    if (!mixer || !m_mixerWindow)
        return nullptr;
    const int32 count = mixer->countChildren();
    for (int32 step = 0; step < count; ++step) {
        IMixerObject* channel = mixer->getChild(first ? step : count - 1 - step);
        if (!channel)
            continue;
        if (m_mixerWindow->testChannel(channel, "hidden") == 0 || m_mixerWindow->testChannel(channel, "leftZone") == 0
            || m_mixerWindow->testChannel(channel, "rightZone") == 0)
            continue;
        if (passesTypeFilter(*channel))
            return channel;
    }
    return nullptr;
}

bool JLU_CapSlider::passesTypeFilter(IMixerObject& channel) const
{
    std::string name(kTypeFilterPrefix);
    const char8* kind = channel.getTypeName();
    for (const SliderKindWord& entry : kSliderKindWords) {
        if (kind && std::strcmp(kind, entry.kind) == 0) {
            name += entry.word;
            break;
        }
    }
    // The name is put together from the kind, as in ch-filter:effect for FxChannel. A kind without
    // a word asks for the bare prefix, and a filter that is not found counts as off.
    IValue* filter = m_mixerWindow ? m_mixerWindow->findValue(name.c_str()) : nullptr;
    return filter && filter->getValue() != 0;
}

int32 JLU_CapSlider::scrollableChannelCount() const
{
    const OPtr<IMixerObject> mixer = findHostMixerObject(hostContext(), kSliderMixer);
    if (!mixer)
        return 0;
    IValue* filter = modeValue(UnitValues::channelFilter);
    int32 count = 0;
    for (int32 index = 0; index < mixer->countChildren(); ++index) {
        IMixerObject* channel = mixer->getChild(index);
        if (!channel || !m_mixerWindow) {
            ++count;
            continue;
        }
        if (m_mixerWindow->testChannel(channel, "hidden") == 0)
            continue;
        // The filter is a bit mask here: a channel is left out when its bit is off, and without a
        // filter value none is left out for its kind.
        if (filter && (filter->getValue() & channelFilterBit(hostContext(), *channel)) == 0)
            continue;
        ++count;
    }
    return count;
}

int32 JLU_CapSlider::channelIndex(IMixerObject* channel) const
{
    const OPtr<IMixerObject> mixer = channel ? findHostMixerObject(hostContext(), kSliderMixer) : nullptr;
    if (!mixer)
        return -1;
    for (int32 index = 0; index < mixer->countChildren(); ++index) {
        if (mixer->getChild(index) == channel)
            return index;
    }
    return -1;
}

// ---- messages ----

void JLU_CapSlider::sendScroll(int32 channels)
{
    FMessage message(kScrollMessage);
    message.setInt(kScrollValue, channels);
    if (FMessenger* messenger = FMessenger::instance())
        messenger->sendMessage(this, &message);
}

void JLU_CapSlider::changeScroll(int32 delta)
{
    IValue* scroll = m_mixerWindow ? m_mixerWindow->findValue(kHorizontalScroll) : nullptr;
    if (scroll)
        scroll->setValueNotify(scroll->getValue() + delta, true);
}

void JLU_CapSlider::postDisplayUpdate(int32 type, double offset)
{
    const int32 group = SharedValues::getInstance().group(SharedValues::displayGroup);
    FMessenger* messenger = FMessenger::instance();
    if (!messenger || (type == 0 && group == 0))
        return;
    auto* message = new FMessage(ChOLED::kRequestMessage);
    message->setInt(ChOLED::kRequestType, type);
    if (type == 1)
        message->setFloat(ChOLED::kRequestTravel, offset);
    DisplayRequests::noteOtherPosted();
    messenger->postToGroup(group, message);
}

bool JLU_CapSlider::isTimer(FMessage& message, UTimer* timer) const
{
    return timer && message.getObject(kSliderTimerMessage) == static_cast<CmObject*>(timer);
}

int32 JLU_CapSlider::handleMessage(FMessage& message)
{
    if (message.isMessage(kSliderTimerMessage)) {
        if (isTimer(message, m_inertiaTimer.get()))
            inertiaTick();
        else if (isTimer(message, m_idleTimer.get())) {
            m_inertiaTimer->stop();
            endAndClear();
        } else if (isTimer(message, m_glideTimer.get()))
            glideTick();
        return 1;
    }
    if (message.isMessage(kScrollMessage)) {
        // The sign turns here: a finger moving forward by two steps lowers the scroll value by 2,
        // and the strips follow the finger.
        changeScroll(-static_cast<int32>(message.getInt(kScrollValue)));
        if (m_idleTimer)
            m_idleTimer->start();
        return 1;
    }
    if (message.isMessage(kSliderMessage)) {
        const int32 first = LinkedUnits::firstLinkedUnit();
        const LinkedUnits* units = LinkedUnits::instance();
        const JLU* leader = units ? units->unit(first) : nullptr;
        if (leader && SharedState::instance().isLinked(first) && leader->consoleDevice() == m_mixerWindow)
            processLocally();
        return 1;
    }
    if (message.isMessage(kSliderLinkMessage)) {
        // The gesture is ended and both stores are cleared, because from now on store() may return
        // the other one.
        endAndClear();
        return 1;
    }
    return 0;
}

} // namespace JLU
