/*
 * Holds the table that turns a knob mode into behaviour, with the functions its rows point to. A
 * turn of the encoder reaches a row's turn function with the summed detents; that function scrolls
 * a selector, moves a slot or steps the knob's target. A stepper works one level lower, on the
 * value itself, and adapts one of the stepping functions of the settings to a common signature.
 * holdsTarget and springsBack read a row's lock rule together with the current trim lock. Callers
 * get rows by reference from knobModeRow and keep no state here.
 */
#include "extension/faderunit/knobs/KnobModeRow.h"

#include "extension/faderunit/knobs/MultiFunctionKnob.h"
#include "extension/faderunit/base/StripValueReads.h"
#include "extension/settings/KnobStepping.h"
#include "extension/settings/ValueStepping.h"

#include "base/modules/trackmixer/IPopupSelector.h"
#include "base/runtime/valueobjects/IValue.h"

#include <iterator>

using namespace Quillmark;

namespace JLU {

namespace {

// A slot selector: an open selector scrolls, else the slot moves; nothing without a focus
// channel or a valid target.
void turnSlotSelector(MultiFunctionKnob& knob, int32 steps)
{
    if (!knob.focusChannel() || !isValidValue(knob.target()))
        return;
    if (TrackMixer::IPopupSelector* selector = knob.selector())
        selector->scroll(steps);
    else
        knob.stepSlot(steps);
}

void turnSlot(MultiFunctionKnob& knob, int32 steps)
{
    knob.stepSlot(steps);
}

void turnCombinedPan(MultiFunctionKnob& knob, int32 steps)
{
    knob.stepStereoCombined(steps);
}

void turnUnlessHeld(MultiFunctionKnob& knob, int32 steps)
{
    // The row is looked up again from the knob's current mode, so one function serves both
    // head-amp modes that name it: with kFixed the detents are always dropped, with kTrimLock they
    // move the target while the lock reads 0.
    if (!knobModeRow(knob.mode()).holdsTarget(knob.trimLockValue()))
        knob.stepTarget(steps);
}

// The screen setup moves the console device's value one visible change a detent, touched or not.
void turnScreenSetup(MultiFunctionKnob& knob, int32 steps)
{
    // The two false flags ask for neither a coarse nor a fine step, so held modifiers have no
    // effect on this mode.
    if (isValidValue(knob.target()))
        stepValue(knob.target(), steps, false, false);
}

void stepReversed(IValue* value, int32 steps, bool coarse, bool fine)
{
    // The sign is turned before stepping, so 3 detents up become -3 steps; coarse and fine pass
    // through unchanged.
    stepValue(value, -steps, coarse, fine);
}

// The unnamed last parameter keeps the Stepper signature: this stepper and those below it ignore
// the fine modifier and tell only coarse steps apart.
void stepFraction(IValue* value, int32 steps, bool coarse, bool)
{
    stepValueFraction(value, steps, coarse);
}

void stepAngle(IValue* value, int32 steps, bool coarse, bool)
{
    stepAngleValue(value, steps, coarse);
}

void stepSmallRange(IValue* value, int32 steps, bool coarse, bool)
{
    stepValueSmallRange(value, steps, coarse);
}

void stepLargeRange(IValue* value, int32 steps, bool coarse, bool)
{
    stepValueLargeRange(value, steps, coarse);
}

void stepLevel(IValue* value, int32 steps, bool coarse, bool)
{
    stepLevelValue(value, steps, coarse);
}

void stepFrequency(IValue* value, int32 steps, bool coarse, bool)
{
    stepFrequencyValue(value, steps, coarse);
}

} // namespace

void KnobModeRow::turnTarget(MultiFunctionKnob& knob, int32 steps)
{
    knob.stepTarget(steps);
}

void KnobModeRow::stepPlainly(IValue* value, int32 steps, bool coarse, bool fine)
{
    stepValue(value, steps, coarse, fine);
}

bool KnobModeRow::holdsTarget(IValue* trimLock) const
{
    // A missing lock counts as on here, so a trim whose lock can't be read stays put. Any value
    // other than 0 holds it too. Rows with kUnlocked fall through to false.
    if (lock == kTrimLock)
        return !trimLock || trimLock->getValue() != 0;
    return lock == kFixed;
}

bool KnobModeRow::springsBack(IValue* trimLock) const
{
    // A missing lock reads as 0 here, the opposite of holdsTarget: with a null trimLock a
    // kTrimLock row is held against input, yet a change of its target doesn't spring back.
    if (lock == kTrimLock)
        return integerOfValue(trimLock) != 0;
    return lock == kFixed;
}

const KnobModeRow& knobModeRow(int32 mode)
{
    using Knob = MultiFunctionKnob;
    using Row = KnobModeRow;
    // A row names only what differs from the defaults in KnobModeRow; kAttack, for example, swaps
    // the stepper and keeps turnTarget, so its detents still go through stepTarget. Designated
    // initializers must follow the order in which the fields are declared, so .lastSlot stands
    // before .push and .mirror before .lock.
    static constexpr KnobModeRow kRows[] = {
        { .mode = Knob::kOutputRouting, .turn = turnSlotSelector, .selectorLabel = Row::kSlotOutputLabel },
        { .mode = Knob::kInputRouting, .label = "Input" },
        { .mode = Knob::kFoldbackSlot, .turn = turnSlot, .lastSlot = 3 },
        { .mode = Knob::kSendDestination, .turn = turnSlotSelector },
        { .mode = Knob::kInsertSlot, .turn = turnSlotSelector, .selectorLabel = Row::kInsertSlotLabel, .lastSlot = Row::kLastInsertSlot },
        { .mode = Knob::kOneChannelOutput, .selectorLabel = Row::kFirstOutputLabel },
        { .mode = Knob::kQuickControlSlot, .turn = turnSlotSelector, .selectorLabel = Row::kQuickControlSlotLabel, .push = Row::kQuickControlMenu },
        { .mode = Knob::kLevelFraction, .stepper = stepFraction },
        { .mode = Knob::kPanAngle, .stepper = stepAngle },
        { .mode = Knob::kReversed, .stepper = stepReversed },
        { .mode = Knob::kReversed2, .stepper = stepReversed },
        { .mode = Knob::kReversed3, .stepper = stepReversed },
        { .mode = Knob::kPannerParameter },
        { .mode = Knob::kStereoCombined, .turn = turnCombinedPan, .combinedPan = true },
        { .mode = Knob::kStereoPanType, .label = "TYPE", .mirror = Row::kPanTypeMirror },
        { .mode = Knob::kAttack, .stepper = stepSmallRange },
        { .mode = Knob::kRelease, .stepper = stepLargeRange },
        { .mode = Knob::kDecibels, .stepper = stepLevel },
        { .mode = Knob::kFrequency, .stepper = stepFrequency },
        { .mode = Knob::kBandType, .label = "TYPE" },
        { .mode = Knob::kVcaInput, .label = "VCA" },
        { .mode = Knob::kVcaChannels, .label = "CHANNELS", .push = Row::kVcaOutputs },
        { .mode = Knob::kGateType, .label = "GATE TYPE" },
        { .mode = Knob::kCompressorType, .label = "COMP TYPE" },
        { .mode = Knob::kToolsType, .label = "SHAPER TYPE", .toolsLabel = "TOOLS TYPE" },
        { .mode = Knob::kSaturationType, .label = "SAT TYPE" },
        { .mode = Knob::kLimiterType, .label = "LIMIT TYPE" },
        { .mode = Knob::kGateFilter, .label = "FILTER" },
        { .mode = Knob::kHighCutSlope, .label = "HC SLOPE" },
        { .mode = Knob::kLowCutSlope, .label = "LC SLOPE" },
        { .mode = Knob::kInputGain, .stepper = stepLevel },
        { .mode = Knob::kHeadAmpGain, .mirror = Row::kHeadAmpMirror, .reversedOnSerial = true },
        { .mode = Knob::kHeadAmpTrim, .turn = turnUnlessHeld, .mirror = Row::kHeadAmpMirror, .lock = Row::kTrimLock },
        { .mode = Knob::kHeadAmpFixed, .turn = turnUnlessHeld, .mirror = Row::kHeadAmpMirror, .lock = Row::kFixed, .rebindsOnReport = true },
        { .mode = Knob::kHeadAmpSwitch, .mirror = Row::kHeadAmpMirror, .rebindsOnReport = true },
        { .mode = Knob::kScreenSetup, .turn = turnScreenSetup },
        { .mode = Knob::kUnbound },
    };
    // kUnbound has to stay the last mode, since the table's size is measured against it.
    static_assert(std::size(kRows) == Knob::kUnbound + 1, "one row per mode");
    // The size check alone would accept two swapped rows. This one compares each row's mode with
    // its index at compile time, which is what lets the lookup below index the table directly.
    static_assert(
        [] {
            for (int32 index = 0; index < int32(std::size(kRows)); ++index) {
                if (kRows[index].mode != index)
                    return false;
            }
            return true;
        }(),
        "the rows in the order of the modes");
    // A number outside the modes, such as -1 or kUnbound + 1, gets the kUnbound row, so callers
    // can use the reference without a check.
    if (mode < 0 || mode > Knob::kUnbound)
        return kRows[Knob::kUnbound];
    return kRows[mode];
}

} // namespace JLU
