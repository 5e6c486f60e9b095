// The multi-function knob under the hand: the encoder's detents, stepping by the mode's row,
// the slot selectors, the push and the touch.

#include "extension/faderunit/knobs/MultiFunctionKnob.h"

#include "extension/device/KIV_Device.h"
#include "extension/faderunit/knobs/KnobModeRow.h"
#include "extension/faderunit/knobs/MultiFunctionKnobShared.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/base/StripValueReads.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/model/MixerChildLookup.h"

#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "ui/application/timers/UTimer.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace JLU {

namespace {

// The last selectable insert slot on a MIDI channel is therefore 3, whatever the host's own slot
// count is.
constexpr int32 kMidiSlotCount = 4;

} // namespace

// A turn goes to the turn function of the current mode's row, so what a detent does is decided by
// the row and not here. While the knob is modal the detents are dropped.
void MultiFunctionKnob::input(int32 value, uint8)
{
    if (isModal())
        return;
    knobModeRow(m_mode).turn(*this, value);
}

// Returns 1 only when there is no valid target. Detents that went to the selector or were ignored
// still return 0.
int32 MultiFunctionKnob::stepTarget(int32 steps)
{
    if (!isValidValue(m_target))
        return 1;
    // The target takes steps only while its edit is open, which updateTouch() does on touch and
    // undoes on release. Outside an edit the detents scroll the selector, if there is one.
    if (!m_stepEnabled || !m_target->isEditing()) {
        if (m_selector)
            m_selector->scroll(steps);
        return 0;
    }
    // A switch follows the direction and not the count: 3 steps right set 1, 1 step left sets 0,
    // and 0 steps leave it alone.
    if (m_target->getType() == IValue::kOnOff) {
        if (steps != 0)
            m_target->setValueNotify(steps > 0 ? 1 : 0, true);
        return 0;
    }
    stepByMode(steps, m_coarse && !m_fineModifier);
    return 0;
}

void MultiFunctionKnob::stepByMode(int32 steps, bool coarse)
{
    // The last argument is true only when the knob is not coarse and the fine modifier is held.
    // Seen from stepTarget(), a coarse knob with the modifier held passes false for both flags,
    // and a knob that is already fine passes false and true.
    knobModeRow(m_mode).stepper(m_target.get(), steps, coarse, !m_coarse && m_fineModifier);
}

bool MultiFunctionKnob::offersSixteenSlots() const
{
    return m_knobDevice && m_knobDevice->hostSlotCount() == 16;
}

int32 MultiFunctionKnob::insertSlotCount(IMixerObject* channel) const
{
    if (isMidiChannel(channel))
        return kMidiSlotCount;
    return m_knobDevice ? m_knobDevice->hostSlotCount() : kHalfStrips;
}

// The bound is the last valid zero-based value, not a count. With a second focus channel the slot
// value counts groups of kHalfStrips: for halves of 8 strips, 16 inserts give a bound of 15, then
// 16 / 8 - 1 = 1, so the values 0 and 1 remain.
int32 MultiFunctionKnob::slotBound(IMixerObject* channel) const
{
    const int32 lastSlot = knobModeRow(m_mode).lastSlot;
    int32 bound = lastSlot == KnobModeRow::kLastInsertSlot ? insertSlotCount(channel) - 1 : lastSlot;
    if (m_stripMap->focusChannelB)
        bound = (bound + 1) / kHalfStrips - 1;
    return bound;
}

int32 MultiFunctionKnob::stepSlot(int32 steps)
{
    IMixerObject* channel = focusChannel();
    // In the routing section the child replaces the channel, so a channel without it ends at the
    // null check below.
    if (integerOfValue(functionValue()) == UnitValues::kRoutingSection)
        channel = findChildByName(channel, "DirectRouting");
    IValue* slot = slotValue();
    if (!channel || !slot)
        return 1;
    const int32 next = slot->getValue() + steps;
    // A step that leaves the range is refused whole and not clamped: from slot 2 with a bound of
    // 3, two steps right stay at 2 and return 1.
    if (next < 0 || next > slotBound(channel))
        return 1;
    slot->setValueNotify(next, true);
    return 0;
}

// ---- push and touch ----

void MultiFunctionKnob::push()
{
    // A push value of 0 does nothing. The check for a valid target also covers resetTarget(),
    // which uses m_target unchecked.
    if (integerOfValue(pushValue()) == 0 || !isValidValue(m_target))
        return;
    if (!m_selectsType) {
        if (integerOfValue(knobModeValue()) == kResetModifier) {
            resetTarget();
            return;
        }
        m_coarse = !m_coarse;
        // Going fine by hand must also stop the timer, because its tick sets m_coarse back to
        // true.
        if (!m_coarse && m_coarseTimer)
            m_coarseTimer->stop();
        return;
    }
    // With a selector present a push can only confirm it. If it is not open, the push ends here
    // and opens nothing new.
    if (m_selector) {
        if (m_selector->isOpen())
            confirmSelector();
        return;
    }
    switch (knobModeRow(m_mode).push) {
    case KnobModeRow::kQuickControlMenu: {
        String name;
        // The menu names count from 1 while strips and slots count from 0, so position 0 looks for
        // "QuickDesMenu1".
        name.printf("QuickDesMenu%d",
            1 + (m_stripMap->focusChannelA ? stripInHalf(m_stripIndex) : integerOfValue(slotValue())));
        IMixerObject* quickControls = findChildByName(focusChannel(), "Quick Controls");
        if (IValue* menu = quickControls ? quickControls->findValue(name.narrowText()) : nullptr)
            openSelector(menu, 1);
        return;
    }
    case KnobModeRow::kVcaOutputs: {
        IMixerObject* volume = findChildByName(findChildByName(focusChannel(), "cvDevice"), "volume");
        if (IValue* output = volume ? volume->findValue("output") : nullptr)
            openSelector(output, 0);
        return;
    }
    case KnobModeRow::kTargetSelector:
        openSelector(nullptr, 1);
    }
}

void MultiFunctionKnob::resetTarget()
{
    // The mode's row can hold the target while the trim lock is set. The default is then not
    // written.
    if (knobModeRow(m_mode).holdsTarget(trimLockValue()))
        return;
    float fallback = 0.0f;
    if (m_target->getFloatDefault(&fallback))
        m_target->setFloatValue(fallback, true);
}

void MultiFunctionKnob::updateTouch()
{
    IValue* touch = touchValue();
    if (!touch)
        return;
    // Without a valid target the knob counts as not touched, so the steps below treat a lost
    // target as a release.
    const bool t = isValidValue(m_target) && touch->getValue() != 0;
    // An unbound knob stays black on the console.
    if (isValidValue(m_target))
        setConsoleColour(t ? m_activeColour : m_idleColour);
    // The opposite value goes in first, so the second write is a change even when the touch state
    // is the same as before.
    if (m_knobTouchValue) {
        m_knobTouchValue->setValueNotify(t ? 0 : 1, false);
        m_knobTouchValue->setValueNotify(t ? 1 : 0, true);
    }
    // The edit opens and closes only on a change of touch, and only if the target is not already
    // in that state, which keeps the edit calls paired.
    if (t != m_touched) {
        if (t && !m_target->isEditing())
            m_target->edit(true);
        else if (!t && m_target && m_target->isEditing())
            m_target->edit(false);
    }
    m_touched = t;
    // Fine stepping lasts as long as the hand stays on the knob: release starts the timer that
    // returns it to coarse, and a new touch stops it.
    if (!m_coarse && m_coarseTimer) {
        if (t)
            m_coarseTimer->stop();
        else
            m_coarseTimer->start();
    }
    if (!knobModeRow(m_mode).combinedPan || !m_panTimer)
        return;
    if (!t) {
        m_panTimer->start();
        return;
    }
    // Both pans are saved once per gesture. A new touch before the pan timer has ticked keeps the
    // first pair, because the target has not yet gone back to its default and its offset still
    // counts from those values.
    if (!m_panSaved) {
        m_savedPanX = integerOfValue(m_panXValue.get());
        m_savedPanX2 = integerOfValue(m_panX2Value.get());
        m_panSaved = true;
    }
    m_panTimer->stop();
}

} // namespace JLU
