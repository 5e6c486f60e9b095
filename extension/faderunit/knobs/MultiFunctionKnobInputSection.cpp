// The multi-function knob's input section (knob function 1): the input filter, the input gain
// and the head amps feeding the channel, whose parameters the head-amp modes mirror.

#include "extension/faderunit/knobs/MultiFunctionKnob.h"

#include "extension/device/KIV_HeadAmpRemoteCtrl.h"
#include "extension/faderunit/knobs/KnobModeRow.h"
#include "extension/faderunit/knobs/MultiFunctionKnobShared.h"
#include "extension/faderunit/base/StripHeadAmpCtrl.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/model/MixerChildLookup.h"

#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"

#include <iterator>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace JLU {

namespace {

constexpr int32 kInputActive = 6;
constexpr int32 kInputIdle = 29;
constexpr int32 kGainActive = 18;
constexpr int32 kGainIdle = 41;

// One input parameter: where its value is found, how it is shown and which mode row drives it.
// stepEnabled also decides the opposite flag in the binding, so a row either steps its value or
// selects from a list.
struct InputKindSpec {
    const char8* value; // on the channel's "InputFilter", or the channel for the gain
    const char8* label;
    int32 activeColour;
    int32 idleColour;
    int32 mode;
    bool stepEnabled;
    int32 showMode;
};
// Read with the kind itself as index, so the rows must stay in the order of the kinds from
// kHighCutFrequencyKind to kInputGainKind.
constexpr InputKindSpec kInputKinds[] = {
    { "highCutFreq", "HC", kInputActive, kInputIdle, MultiFunctionKnob::kUnbound, true, 0 },
    { "lowCutFreq", "LC", kInputActive, kInputIdle, MultiFunctionKnob::kUnbound, true, 0 },
    { "highCutSlope", "HC SLOPE", kInputActive, kInputIdle, MultiFunctionKnob::kHighCutSlope, false, 1 },
    { "lowCutSlope", "LC SLOPE", kInputActive, kInputIdle, MultiFunctionKnob::kLowCutSlope, false, 1 },
    { "inputGain", "GAIN", kGainActive, kGainIdle, MultiFunctionKnob::kInputGain, true, 0 },
};

// The head-amp kinds: the parameter mirrored, its label, colours and mode.
struct HeadAmpKindSpec {
    int32 parameter;
    const char8* label;
    int32 activeColour;
    int32 idleColour;
    int32 mode;
};
// Read with the kind minus kHeadAmpGainKind, so the order of the rows must follow the order of the
// head-amp kinds.
constexpr HeadAmpKindSpec kHeadAmpKinds[] = {
    { KIV::KIV_HeadAmpRemoteCtrl::kGain, "HA GAIN", kGainActive, kGainIdle, MultiFunctionKnob::kHeadAmpGain },
    { KIV::KIV_HeadAmpRemoteCtrl::kTrim, "HA TRIM", kGainActive, kGainIdle, MultiFunctionKnob::kHeadAmpTrim },
    { KIV::KIV_HeadAmpRemoteCtrl::kCompensationGain, "HA GC", kGainActive, kGainIdle,
        MultiFunctionKnob::kHeadAmpFixed },
    { KIV::KIV_HeadAmpRemoteCtrl::kHighPassFrequency, "HA HPF", kInputActive, kInputIdle,
        MultiFunctionKnob::kHeadAmpSwitch },
    { KIV::KIV_HeadAmpRemoteCtrl::kPhantomPower, "HA +48V", MultiFunctionKnob::kBlack, MultiFunctionKnob::kBlack,
        MultiFunctionKnob::kUnbound },
};

// The kinds of the focus layouts by position 0 to 4: row 0, then row 1 (-1: the trim or the
// gain compensation by the head amp's source; -2: nothing).
constexpr int32 kFocusInputKinds[5][2] = {
    { MultiFunctionKnob::kLowCutFrequencyKind, MultiFunctionKnob::kHeadAmpGainKind },
    { MultiFunctionKnob::kHighCutFrequencyKind, -1 },
    { MultiFunctionKnob::kLowCutSlopeKind, MultiFunctionKnob::kHeadAmpFilterKind },
    { MultiFunctionKnob::kHighCutSlopeKind, MultiFunctionKnob::kPhantomPowerKind },
    { MultiFunctionKnob::kInputGainKind, -2 },
};
// The kinds of the strip channels by slotValue 0 to 4.
constexpr int32 kStripInputKinds[5][2] = {
    { MultiFunctionKnob::kHighCutFrequencyKind, MultiFunctionKnob::kLowCutFrequencyKind },
    { MultiFunctionKnob::kHighCutSlopeKind, MultiFunctionKnob::kLowCutSlopeKind },
    { MultiFunctionKnob::kInputGainKind, -2 },
    { MultiFunctionKnob::kHeadAmpGainKind, -1 },
    { MultiFunctionKnob::kHeadAmpFilterKind, MultiFunctionKnob::kPhantomPowerKind },
};
// Slots 3 and 4 hold the head-amp kinds. For the slots below, the strip layout does not move the
// head-amp control to its channel.
constexpr int32 kHeadAmpSlotFirst = 3;

} // namespace

void MultiFunctionKnob::attachHeadAmp(IMixerObject* channel)
{
    if (m_headAmpCtrl)
        m_headAmpCtrl->follow(channel);
}

// Resolves the -1 entries of the kind tables. With no head-amp control or no such row it returns
// -2, which the callers' test for kind >= 0 turns into "nothing bound".
int32 MultiFunctionKnob::headAmpRowKind() const
{
    switch (m_headAmpCtrl ? m_headAmpCtrl->rowKind() : StripHeadAmpCtrl::kNoRow) {
    case StripHeadAmpCtrl::kTrimRow:
        return kHeadAmpTrimKind;
    case StripHeadAmpCtrl::kCompensationRow:
        return kHeadAmpCompensationKind;
    case StripHeadAmpCtrl::kNoRow:
        break;
    }
    return -2;
}

int32 MultiFunctionKnob::bindInputFunction()
{
    // The signals are watched before any early return, so a knob that ends up with nothing bound
    // still hears a head-amp change in update() and can bind again.
    if (m_headAmpCtrl)
        m_headAmpCtrl->watchSignals();
    // The second focus channel is tested first, because the spread layout applies only when the
    // first one stands alone.
    if (m_stripMap->focusChannelB)
        return bindInputFunctionSplit();
    if (m_stripMap->focusChannelA)
        return bindInputFunctionSpread();
    IValue* slot = slotValue();
    const int32 index = slot ? slot->getValue() : -1;
    // A missing slot value becomes index -1 and is refused here with slots past the table, so the
    // table read below stays in range.
    if (!m_stripChannel || index < 0 || index >= int32(std::size(kStripInputKinds)))
        return 1;
    if (index >= kHeadAmpSlotFirst)
        attachHeadAmp(m_stripChannel.get());
    // Slot 3 in row 0 gives the head-amp gain. In row 1 it gives -1, which becomes the trim, the
    // compensation or nothing, depending on the head amp.
    int32 kind = kStripInputKinds[index][m_knobRow];
    if (kind == -1)
        kind = headAmpRowKind();
    return kind >= 0 ? bindInputParameter(m_stripChannel.get(), kind) : 1;
}

int32 MultiFunctionKnob::bindInputFunctionSplit()
{
    // The head-amp control follows the focus channel even when the position below turns out to
    // have no parameter.
    attachHeadAmp(focusChannel());
    if (!m_stripMap->focusChannelA || !m_stripMap->focusChannelB)
        return 1;
    const int32 position = stripInHalf(m_stripIndex);
    // The table covers five positions, so the remaining strips of the half bind nothing.
    if (position >= int32(std::size(kFocusInputKinds)))
        return 1;
    int32 kind = kFocusInputKinds[position][m_knobRow];
    if (kind == -1)
        kind = headAmpRowKind();
    return kind >= 0 ? bindInputParameter(focusChannel(), kind) : 1;
}

int32 MultiFunctionKnob::bindInputFunctionSpread()
{
    attachHeadAmp(m_stripMap->focusChannelA.get());
    // The input kinds start at the first strip of the second half. Strips before it give a
    // negative position and return 1.
    const int32 position = m_stripIndex - kHalfStrips;
    if (position < 0 || position >= int32(std::size(kFocusInputKinds)))
        return 1;
    int32 kind = kFocusInputKinds[position][m_knobRow];
    if (kind == -1)
        kind = headAmpRowKind();
    return kind >= 0 ? bindInputParameter(m_stripMap->focusChannelA.get(), kind) : 1;
}

int32 MultiFunctionKnob::bindInputParameter(IMixerObject* channel, int32 kind)
{
    // Head-amp kinds do not use the channel passed in. They read whatever m_headAmpCtrl follows,
    // so attachHeadAmp() has to run first for the right channel.
    if (kind >= kHeadAmpGainKind && kind <= kPhantomPowerKind)
        return bindHeadAmpParameter(kind);
    if (kind < kHighCutFrequencyKind || kind > kInputGainKind || !channel)
        return 1;
    const InputKindSpec& spec = kInputKinds[kind];
    // The slope rows have stepEnabled false, so they pass true for the next flag.
    setBinding({ spec.activeColour, spec.idleColour, spec.stepEnabled, !spec.stepEnabled, false, spec.mode });
    // The gain is a value of the channel itself, while the four filter values belong to its
    // "InputFilter" child.
    IMixerObject* holder = kind == kInputGainKind ? channel : findChildByName(channel, "InputFilter");
    return bindByName(holder, spec.value, spec.label, spec.showMode, 0);
}

// An asterisk marks head amps that do not agree, so "HA GAIN" then reads "HA GAIN*".
String MultiFunctionKnob::headAmpText() const
{
    String text(m_headAmpLabel);
    if (m_headAmpCtrl && m_headAmpParameter && !m_headAmpCtrl->valuesAgree(m_headAmpParameter.get()))
        text.append("*");
    return text;
}

// Mirrored kinds do not turn the head-amp parameter directly. The knob gets a list of texts with
// the same range as target, and pushHeadAmpValue() and showHeadAmpValue() carry values between the
// two. Returns 1 without a head-amp control or parameter.
int32 MultiFunctionKnob::bindHeadAmpParameter(int32 kind)
{
    if (!m_headAmpCtrl)
        return 1;
    const HeadAmpKindSpec& spec = kHeadAmpKinds[kind - kHeadAmpGainKind];
    IValue* parameter = m_headAmpCtrl->getParameter(spec.parameter);
    bool mirrored = kind != kPhantomPowerKind;
    int32 activeColour = spec.activeColour;
    int32 idleColour = spec.idleColour;
    // A head amp without a high-pass frequency falls back to its on/off parameter, which is shown
    // in black and without a list.
    if (kind == kHeadAmpFilterKind && !parameter) {
        parameter = m_headAmpCtrl->getParameter(KIV::KIV_HeadAmpRemoteCtrl::kHighPassOn);
        mirrored = false;
        activeColour = idleColour = kBlack;
    }
    if (!parameter)
        return 1;
    // The compensation gain gets a list only while gain compensation is switched on. Otherwise its
    // label is shown alone.
    if (kind == kHeadAmpCompensationKind) {
        IValue* on = m_headAmpCtrl->getParameter(KIV::KIV_HeadAmpRemoteCtrl::kGainCompensation);
        mirrored = on && on->getValue() != 0;
    }
    setBinding({ activeColour, idleColour, true, false, false, spec.mode });
    m_headAmpParameter = parameter;
    m_headAmpLabel.assign(spec.label);
    // The parameter and label are already stored at this point, so later reports can still update
    // the asterisk of a kind that has no list.
    if (!mirrored)
        return showTarget(nullptr, nullptr, headAmpText().narrowText(), 0, 0, true);
    // On the serial source the gain list runs backwards. With a range of 0 to 10, list position 3
    // carries the text of step 7.
    const bool reversed = kind == kHeadAmpGainKind && m_headAmpCtrl->source() == KIV::KIV_HeadAmpRemoteCtrl::kSerialSource;
    const int32 minimum = parameter->getMin();
    const int32 maximum = parameter->getMax();
    std::vector<String> texts;
    // Both ends are included, so a range of -6 to 2 makes nine texts.
    for (int32 i = minimum; i <= maximum; ++i) {
        const int32 step = reversed ? minimum + maximum - i : i;
        if (kind == kHeadAmpTrimKind)
            texts.push_back(m_headAmpCtrl->trimText(step));
        else if (kind == kHeadAmpFilterKind)
            texts.push_back(m_headAmpCtrl->hpfText(step));
        else
            texts.push_back(m_headAmpCtrl->gainText(step));
    }
    IPtr<IValue> list = createHostListValue(hostContext(), texts);
    takeTarget(list.get());
    // Stored before the target is written: the notified write below comes back through update() to
    // pushHeadAmpValue(), which stops when the step equals this value. Otherwise binding alone
    // would write to the head amp.
    m_headAmpLastValue = parameter->getValue();
    if (m_target) {
        // The list takes over the parameter's own limits, so target and parameter values can be
        // compared and converted without an offset.
        m_target->setFloatMin(float(minimum));
        m_target->setFloatMax(float(maximum));
        const float value = parameter->getFloatValue();
        m_target->setFloatValue(reversed ? float(maximum) - value + float(minimum) : value, false);
        m_target->setValueNotify(reversed ? minimum + maximum - m_headAmpLastValue : m_headAmpLastValue, true);
    }
    return showTarget(nullptr, m_target.get(), headAmpText().narrowText(), 0, 0, false);
}

void MultiFunctionKnob::pushHeadAmpValue()
{
    if (!m_target)
        return;
    const KnobModeRow& row = knobModeRow(m_mode);
    // While the row springs back, the turn is undone on the target and the head amp is not
    // written.
    if (row.springsBack(trimLockValue())) {
        m_target->setValueNotify(m_headAmpLastValue, false);
        return;
    }
    if (!m_headAmpCtrl || !m_headAmpParameter)
        return;
    int32 step = m_target->getValue();
    // Undoes the reversal of the list: with a range of 0 to 10, target value 7 is written as 0 +
    // 10 - 7 = 3.
    if (row.reversedOnSerial && m_headAmpCtrl->source() == KIV::KIV_HeadAmpRemoteCtrl::kSerialSource)
        step = m_headAmpParameter->getMin() + m_headAmpParameter->getMax() - step;
    // This ends the echo when the target was set from the head amp and not by the hand.
    if (step == m_headAmpLastValue)
        return;
    m_headAmpLastValue = step;
    m_headAmpParameter->setValueNotify(step, true);
    m_headAmpCtrl->attach(m_headAmpParameter.get());
}

// A head amp reported a value: the mirrored target follows its parameter, and the label
// shows whether the channel's head amps agree.
void MultiFunctionKnob::showHeadAmpValue(IValue* changed)
{
    if (!changed)
        return;
    if (changed == m_headAmpParameter.get()) {
        // Kept before the target is written, so the target's own notification finds no difference
        // and is not sent back to the head amp.
        m_headAmpLastValue = changed->getValue();
        if (m_headAmpCtrl && m_target) {
            const bool reversed = knobModeRow(m_mode).reversedOnSerial
                && m_headAmpCtrl->source() == KIV::KIV_HeadAmpRemoteCtrl::kSerialSource;
            m_target->setValueNotify(
                reversed ? changed->getMax() - m_headAmpLastValue + changed->getMin() : m_headAmpLastValue, true);
        }
        // Some rows need a new binding after a report. refresh() may replace the parameter and the
        // control, so the test below reads the members again.
        if (knobModeRow(m_mode).rebindsOnReport)
            refresh();
    }
    // A linked parameter that is not the mirrored one also gets here, since its change can add or
    // remove the asterisk.
    if (m_headAmpCtrl && m_headAmpParameter && m_headAmpCtrl->isLinkedParameter(m_headAmpParameter.get(), changed))
        showTarget(nullptr, m_target.get(), headAmpText().narrowText(), 0, 0, false);
}

} // namespace JLU
