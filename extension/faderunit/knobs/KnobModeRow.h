#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {
class IValue;
}

namespace JLU {

class MultiFunctionKnob;

// What a mode of the multi-function knob (MultiFunctionKnob::Mode) decides, one constant row
// per mode in KnobModeRow.cpp: how the encoder's detents move the knob, how a touched target
// steps, the label a closing selector leaves, how far a slot selector counts, what a push
// opens, what a change of the target is passed on to, and the rules of the combined pan and
// the head-amp modes. A field a row leaves out keeps the default below, which is what a mode
// without a rule of its own does. A new mode is its value in MultiFunctionKnob::Mode and
// one row.
//
// Use: knobModeRow(mode) answers the row of the mode (of kUnbound for a value that is none);
// the rows are constant and live as long as the program.
struct KnobModeRow {
    // How the encoder's summed detents move the knob.
    using Turn = void (*)(MultiFunctionKnob& knob, Quillmark::int32 steps);
    // How a touched target steps: coarse for a coarse step, fine while the fine modifier is
    // held on a fine knob.
    using Stepper = void (*)(Quillmark::IValue* value, Quillmark::int32 steps, bool coarse, bool fine);

    // What the selector label shows: its text, or the output of the routing slot, the first
    // output, the number of the insert slot or of the quick-control slot.
    enum SelectorLabel : Quillmark::int32 { kTextLabel,
        kSlotOutputLabel,
        kFirstOutputLabel,
        kInsertSlotLabel,
        kQuickControlSlotLabel };
    // What a push of a knob that selects a type opens: the target's selector, the focused
    // quick control's menu or the VCA's output channels.
    enum PushSelector : Quillmark::int32 { kTargetSelector,
        kQuickControlMenu,
        kVcaOutputs };
    // What a change of the target is passed on to: nothing, the panner's stereo pan type, or
    // the head-amp parameter the target mirrors.
    enum Mirror : Quillmark::int32 { kNoMirror,
        kPanTypeMirror,
        kHeadAmpMirror };
    // Whether the target is held against the hand: never, while the trim lock is on, always.
    enum Lock : Quillmark::int32 { kUnlocked,
        kTrimLock,
        kFixed };
    // The lastSlot of a selector of the channel's insert slots: its last one.
    static constexpr Quillmark::int32 kLastInsertSlot = -1;

    // The default turn: the knob steps its target (MultiFunctionKnob::stepTarget).
    static void turnTarget(MultiFunctionKnob& knob, Quillmark::int32 steps);
    // The default stepper: the value's own steps.
    static void stepPlainly(Quillmark::IValue* value, Quillmark::int32 steps, bool coarse, bool fine);

    Quillmark::int32 mode;
    Turn turn = turnTarget;
    Stepper stepper = stepPlainly;
    SelectorLabel selectorLabel = kTextLabel;
    // The selector label's text, and the word before a slot's number.
    const Quillmark::char8* label = "SLOT";
    // The label instead with the host's tools module; null: the label.
    const Quillmark::char8* toolsLabel = nullptr;
    // The last slot a slot selector moves to; two focus channels count it in pages of eight.
    Quillmark::int32 lastSlot = 7;
    PushSelector push = kTargetSelector;
    Mirror mirror = kNoMirror;
    Lock lock = kUnlocked;
    // The target moves the focus channel's two pans by one offset: they are edited with the
    // touch, and the target returns to its default a while after the release.
    bool combinedPan = false;
    // The mirrored parameter runs the other way on a head amp of the serial source.
    bool reversedOnSerial = false;
    // The knob binds again when its head amp reports the parameter.
    bool rebindsOnReport = false;

    // Whether input and a reset leave the target as it is; a trim is held unless the lock
    // (trimLock, which may be null) reads 0.
    bool holdsTarget(Quillmark::IValue* trimLock) const;
    // Whether a change of the target springs back to the head-amp parameter; a trim springs
    // back while the lock (null: off) reads other than 0.
    bool springsBack(Quillmark::IValue* trimLock) const;
};

const KnobModeRow& knobModeRow(Quillmark::int32 mode);

} // namespace JLU
