/*
 * Turns changes of a knob's own values into changes of the host values bound to it. A change
 * enters through update, which finds the own value's role, maps the role to a target key and then
 * steps, toggles or sets the target under that key. The touch value takes a separate path: it
 * gates turns and runs the timer that ends fine mode. Turns, pushes and the timer share the coarse
 * flag, which binding a main target resets.
 */
#include "extension/masterunit/knobs/MFC_Values.h"

#include "extension/settings/KIV_SegmentedTime.h"
#include "extension/settings/KnobStepping.h"
#include "extension/settings/ValueStepping.h"

#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostIntValue.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/ISegmentedTime.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValueEditGuard.h"
#include "platform/system/Assert.h"
#include "ui/application/timers/UTimer.h"

#include <array>
#include <cmath>

using namespace Quillmark;

namespace JMU {

namespace {

constexpr const char8* kTimerMessage = "Timer";
constexpr double kDefaultSampleRate = 44100.0;
// Used as a divisor: a rate of 44100 divided by this gives 44 whole samples to the millisecond.
constexpr double kSamplesPerMillisecond = 1000.0;
// Snapping of real steps forgives this much of a grid step.
constexpr double kRealSnapSlack = 0.0001;
// One step then moves the target by 10 when coarse and by 1 when fine.
constexpr int32 kRealTenfoldFactor = 10;

struct OwnValueSpec {
    char role;
    int32 minimum;
    int32 maximum;
    int32 initial;
};

constexpr std::array<OwnValueSpec, 5> kOwnValueSpecs { {
    { MFC_Values::kTurn, -16, 16, 0 },
    { MFC_Values::kButton1, 0, 1, 0 },
    { MFC_Values::kButton2, 0, 1, 0 },
    { MFC_Values::kPush, 0, 1, 1 },
    { MFC_Values::kTouch, 0, 1, 0 },
} };

// The stepper of each style flag before the real stepping ones, in the order they are tested.
struct StyleStepper {
    uint32 flag;
    void (*step)(IValue*, int32, bool);
};

constexpr std::array<StyleStepper, 6> kStyleSteppers { {
    { MFC_Values::kAnchoredAtZero, stepValueFraction },
    { MFC_Values::kAngle, stepAngleValue },
    { MFC_Values::kTieredLow, stepValueSmallRange },
    { MFC_Values::kTieredHigh, stepValueLargeRange },
    { MFC_Values::kMinusInfinity, stepLevelValue },
    { MFC_Values::kFrequency, stepFrequencyValue },
} };

// The segment a turn changes by time format kind (0 to 4), coarse and fine.
struct TimeSegments {
    int32 coarse;
    int32 fine;
};

// Format 3 steps segment 0 when coarse and segment 1 when fine. Format 4 uses segment 0 for both,
// and stepSegmentedTime tells them apart by a multiplier.
constexpr std::array<TimeSegments, 5> kTimeSegments { { { 2, 3 }, { 3, 4 }, { 3, 4 }, { 0, 1 }, { 0, 0 } } };
constexpr int32 kSampleTimeFormat = 4;

// Null when the host offers no such value; ownValue then returns null for the role, and callers
// have to test for it.
IPtr<IValue> makeOwnValue(IHostServiceDirectory* hostContext, const OwnValueSpec& spec)
{
    const OPtr<IHostIntValue> made = lookupHostService<IHostIntValue>(hostContext);
    if (!made)
        return nullptr;
    made->setMin(spec.minimum);
    made->setMax(spec.maximum);
    made->setValue(spec.initial, 0);
    return adoptRef(queryInterfaceOf<IValue>(made.get()));
}

// One object can be reached through different interface pointers, so unequal pointers are compared
// again by their FUnknown identity. Two nulls do not match, or a null change would be taken for an
// own value that could not be made.
bool isSameObject(FUnknown* left, FUnknown* right)
{
    if (!left || !right)
        return false;
    if (left == right)
        return true;
    const OPtr<FUnknown> leftIdentity = adoptRef(queryInterfaceOf<FUnknown>(left));
    const OPtr<FUnknown> rightIdentity = adoptRef(queryInterfaceOf<FUnknown>(right));
    return leftIdentity && leftIdentity.get() == rightIdentity.get();
}

// Moves to the grid in the direction of the turn. Coarse from 2.3, one step up gives 3.3 and lands
// on 3, one step down gives 1.3 and lands on 2. The slack keeps a quotient such as 3.99999 from
// being floored to 3. Targets that are not floats take the plain steps, whatever the unit.
void stepReal(IValue& target, int32 steps, bool coarse)
{
    if (target.getType() != IValue::kFloat) {
        target.setValueNotify(target.getValue() + steps, true);
        return;
    }
    const double unit = coarse ? 1.0 : 0.1;
    const double x = double(target.getFloatValue()) + steps * unit;
    const double snapped
        = steps >= 0 ? std::floor(x / unit + kRealSnapSlack) * unit : std::ceil(x / unit - kRealSnapSlack) * unit;
    target.setFloatValue(float(snapped), true);
}

void resetToDefault(IValue& target)
{
    // Starts from the current value, so a target that reports no default is written back
    // unchanged.
    float value = target.getFloatValue();
    target.getFloatDefault(&value);
    target.setFloatValue(value, true);
}

} // namespace

MFC_Values::MFC_Values(IHostServiceDirectory* hostContext, int32 knobIndex, IValue* modifiers)
    : m_hostContext(hostContext)
    , m_updateHandler(lookupHostService<IUpdateHandler>(hostContext))
    , m_knobIndex(knobIndex)
    , m_modifiers(modifiers)
    , m_sampleRate(kDefaultSampleRate)
{
    for (const OwnValueSpec& spec : kOwnValueSpecs)
        m_own[spec.role] = makeOwnValue(hostContext, spec);
    // Every key starts out present with an empty binding. remappedKey tests for presence, not for
    // a target, so the buttons and the push keep their direct keys until setTarget removes the
    // entry.
    for (char key = 0; key < kTargetKeyCount; ++key)
        m_targets[key] = Binding {};
    for (char role : { kButton1, kButton2, kPush, kTouch })
        watch(ownValue(role), true);
    m_timer = adoptRef(new UTimer(this, 0, kFineReturnMs));
    // The knob begins coarse, so the timer has nothing to do until onTouch starts it.
    m_timer->stop();
}

MFC_Values::~MFC_Values()
{
    if (m_updateHandler)
        m_updateHandler->removeDependent(nullptr, this);
    // The timer was made with this object as its receiver and must not fire once the members are
    // gone.
    m_timer->stop();
}

IValue* MFC_Values::ownValue(char role) const
{
    const auto found = m_own.find(role);
    return found == m_own.end() ? nullptr : found->second.get();
}

void MFC_Values::update(FUnknown* changed, int32 message)
{
    if (message != kChangedMessage)
        return;
    if (isSameObject(changed, ownValue(kTouch)))
        onTouch();
    // Touch and the watched targets have no role here, so their changes end at the next test.
    const int role = roleOf(changed);
    if (role < 0)
        return;
    const char key = remappedKey(char(role));
    if (key == kPush) {
        onPush();
        return;
    }
    IValue* own = ownValue(char(role));
    const auto bound = m_targets.find(key);
    if (!own || bound == m_targets.end() || !bound->second.target)
        return;
    IValue& target = *bound->second.target;
    switch (key) {
    case kToggle1:
    case kToggle2:
        // Only the press toggles; the release, which sets the button to 0, is ignored.
        if (own->getValue() == 0)
            return;
        {
            UValueEditGuard edit(target);
            target.setValueNotify(target.getValue() == 0 ? 1 : 0, true);
        }
        return;
    case kMainTarget:
        turn(target, bound->second.styleFlags, own->getValue());
        return;
    default:
        // The push target and the two state targets follow both press and release, taking 1 and
        // then 0.
        target.setValueNotify(own->getValue(), true);
        return;
    }
}

int32 MFC_Values::handleMessage(FMessage& message)
{
    if (!message.isMessage(kTimerMessage))
        return CmObject::handleMessage(message);
    // Stopping makes the timer fire once for each release of the knob.
    m_timer->stop();
    m_coarse = true;
    return 1;
}

void MFC_Values::setTarget(char key, IValue* target, uint32 styleFlags)
{
    QM_ASSERT(key >= 0 && key < kTargetKeyCount, "a knob's target key is 0 to 7");
    // The old target is unwatched and dropped before the new one takes its key, so no watch on it
    // is left behind.
    if (m_targets.count(key) != 0)
        forgetTarget(key);
    if (key == kMainTarget) {
        m_coarse = true;
        m_displayChanged = true;
    }
    if (!target) {
        if (key == kMainTarget || key == kPushTarget)
            releasePush();
        return;
    }
    m_targets[key] = Binding { target, styleFlags };
    watch(target, true);
}

IValue* MFC_Values::target(char key) const
{
    const auto found = m_targets.find(key);
    return found == m_targets.end() ? nullptr : found->second.target.get();
}

uint32 MFC_Values::targetFlags(char key) const
{
    const auto found = m_targets.find(key);
    return found == m_targets.end() ? 0 : found->second.styleFlags;
}

void MFC_Values::onTouch()
{
    // Any touch change cancels a pending return, so taking hold again within 500 ms keeps the knob
    // fine.
    m_timer->stop();
    const int32 touch = ownValue(kTouch)->getValue();
    if (!m_coarse && touch == 0)
        m_timer->start();
    m_touch = touch;
}

int MFC_Values::roleOf(FUnknown* changed) const
{
    for (char role : { kTurn, kButton1, kButton2, kPush }) {
        if (isSameObject(changed, ownValue(role)))
            return role;
    }
    return -1;
}

// Role and key numbers coincide for the turn and the buttons, so a role serves as its key unless
// changed here. A push prefers the push target, then an on/off main target, where it acts as a
// turn of one step; otherwise it stays kPush and reaches onPush. A button without a toggle entry
// drives its state target instead.
char MFC_Values::remappedKey(char role) const
{
    if (role == kPush) {
        if (m_targets.count(kPushTarget) != 0)
            return kPushTarget;
        const auto main = m_targets.find(kMainTarget);
        if (main != m_targets.end() && main->second.target && main->second.target->getType() == IValue::kOnOff)
            return kMainTarget;
        return kPush;
    }
    if ((role == kButton1 || role == kButton2) && m_targets.count(role) == 0)
        return role == kButton1 ? kState1 : kState2;
    return role;
}

void MFC_Values::onPush()
{
    if (ownValue(kPush)->getValue() == 0)
        return;
    const auto main = m_targets.find(kMainTarget);
    if (main != m_targets.end() && main->second.target && modifiers() == kResetModifiers) {
        // With the reset keys held, a push never switches coarse and fine, even where the flags
        // forbid the reset.
        if ((main->second.styleFlags & (kNoTurn | kNoReset)) == 0)
            resetToDefault(*main->second.target);
        return;
    }
    m_coarse = !m_coarse;
}

// Ignored unless the knob is touched. Push state and fine key combine into three grades: neither
// gives coarse, one of them gives fine, and both give extra fine, which only stepValue receives.
// Segmented times and on/off targets are handled before the style flags, so of those only
// kInverted affects them.
void MFC_Values::turn(IValue& target, uint32 styleFlags, int32 steps)
{
    if (m_touch == 0)
        return;
    if (styleFlags & kInverted)
        steps = -steps;
    const bool coarse = m_coarse && modifiers() != kFineModifiers;
    const bool extraFine = !m_coarse && modifiers() == kFineModifiers;
    if (const OPtr<IHostSegmentedTimeValue> time = adoptRef(queryInterfaceOf<IHostSegmentedTimeValue>(&target))) {
        stepSegmentedTime(*time, steps, coarse);
        return;
    }
    if (target.getType() == IValue::kOnOff) {
        if (steps != 0)
            target.setValueNotify(steps > 0 ? 1 : 0, true);
        return;
    }
    stepByStyle(target, styleFlags, steps, coarse, extraFine);
}

// The first matching flag wins: with 0x005 set, stepValueFraction runs and kTieredLow is not
// reached. kNoTurn is tested last and holds back only the plain stepping.
void MFC_Values::stepByStyle(IValue& target, uint32 styleFlags, int32 steps, bool coarse, bool extraFine)
{
    for (const StyleStepper& stepper : kStyleSteppers) {
        if (styleFlags & stepper.flag) {
            stepper.step(&target, steps, coarse);
            return;
        }
    }
    if (styleFlags & kRealSteps)
        stepReal(target, steps, coarse);
    else if (styleFlags & kRealTenfold)
        stepReal(target, steps * kRealTenfoldFactor, coarse);
    else if ((styleFlags & kNoTurn) == 0)
        stepValue(&target, steps, coarse, extraFine);
}

// Reads the time, changes one segment and writes the whole time back; formats outside 0 to 4 are
// left alone.
void MFC_Values::stepSegmentedTime(IHostSegmentedTimeValue& value, int32 steps, bool coarse)
{
    const OPtr<KIV::KIV_SegmentedTime> time = adoptRef(new KIV::KIV_SegmentedTime);
    if (value.getSegmentedTime(time.get()) != kResultOk)
        return;
    const int32 format = time->getTimeFormat();
    if (format < 0 || format >= int32(kTimeSegments.size()))
        return;
    int64 multiplier = 1;
    if (format == kSampleTimeFormat && coarse) {
        // At 48000 a coarse turn of 3 steps moves 144 samples. A rate below 1000 truncates to 0,
        // and the turn is dropped.
        multiplier = int64(sampleRate() / kSamplesPerMillisecond);
        if (multiplier < 1)
            return;
    }
    const TimeSegments& segments = kTimeSegments[size_t(format)];
    const int32 index = coarse ? segments.coarse : segments.fine;
    int64 segment = 0;
    if (index < time->getSegmentCount() && time->getSegment(index, &segment) == kResultOk)
        time->setSegment(index, segment + steps * multiplier);
    time->setFlag(1);
    value.setSegmentedTime(time.get());
}

// Without an active project the last rate read is used again, or 44100 if there was none yet.
double MFC_Values::sampleRate()
{
    const OPtr<IHostProjectRegistry> registry = lookupHostService<IHostProjectRegistry>(m_hostContext);
    const OPtr<IHostProject> project
        = adoptRef(registry ? queryInterfaceOf<IHostProject>(registry->getActiveProject()) : nullptr);
    if (project)
        m_sampleRate = project->sampleRate();
    return m_sampleRate;
}

void MFC_Values::forgetTarget(char key)
{
    // Unwatching comes before the erase, which may release the last reference to the target. The
    // push value drops after it, so an update set off by that 0 no longer finds the old target.
    watch(m_targets[key].target.get(), false);
    m_targets.erase(key);
    if (key == kMainTarget || key == kPushTarget)
        releasePush();
}

void MFC_Values::releasePush()
{
    if (IValue* push = ownValue(kPush))
        push->setValueNotify(0, true);
}

// Without a modifiers value this gives 0, which selects neither the reset nor the fine stepping.
int32 MFC_Values::modifiers() const { return m_modifiers ? m_modifiers->getValue() : 0; }

void MFC_Values::watch(FUnknown* object, bool on)
{
    // Allowing null here lets forgetTarget drop an empty binding without a test of its own.
    if (!m_updateHandler || !object)
        return;
    if (on)
        m_updateHandler->addDependent(object, this);
    else
        m_updateHandler->removeDependent(object, this);
}

} // namespace JMU
