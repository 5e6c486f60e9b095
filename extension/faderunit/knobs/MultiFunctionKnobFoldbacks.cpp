// The multi-function knob's foldbacks and insert slots (knob functions 5 and 6).

#include "extension/faderunit/knobs/MultiFunctionKnob.h"

#include "extension/faderunit/knobs/MultiFunctionKnobShared.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/base/StripValueReads.h"
#include "extension/model/MixerChildLookup.h"

#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace JLU {

namespace {

// The colours of the foldback targets and the insert slots.
constexpr int32 kFoldbackActive = 8;
constexpr int32 kFoldbackIdle = 31;
constexpr int32 kInsertActive = 3;
constexpr int32 kInsertIdle = 26;

} // namespace

// Shows a caption with no value behind it. Only colours are set, not a whole binding, so the knob
// keeps the unbound mode that unbind gave it. Channels without inserts return 1 and show nothing.
int32 bindInsertsLabel(MultiFunctionKnob& knob, IMixerObject* channel)
{
    if (!findInsertsChild(channel))
        return 1;
    knob.setColours(kInsertActive, kInsertIdle);
    return knob.showTarget(nullptr, nullptr, "INSERTS", kSelectorShowMode, 0, false);
}

// Binds the level or pan of one foldback, with index counting from 0. A negative index or a
// missing entry leads to no value and returns 1, though the colours and mode are set by then.
int32 MultiFunctionKnob::bindFoldback(IMixerObject* channel, int32 part, int32 index)
{
    IMixerObject* foldbacks = findChildByName(channel, "Foldbacks");
    if (!foldbacks)
        return 1;
    OPtr<IMixerObject> controlRoom = findHostMixerObject(hostContext(), "PLX Control Room");
    // Held in a member so that unbind can end the watch. This happens before the entry is looked
    // up, so the control room is watched even when this foldback turns out to be missing.
    m_controlRoomObject = controlRoom.get();
    watch(m_controlRoomObject);
    IMixerObject* entry = index >= 0 ? foldbacks->getChild(index) : nullptr;
    IMixerObject* holder = nullptr;
    const char8* name = nullptr;
    String label;
    int32 style = 0;
    if (part == kFoldbackLevel) {
        holder = entry;
        name = "volume";
        // The label counts from 1: index 2 reads "CUE 3".
        label.printf("%s %d", "CUE", index + 1);
        setBinding({ kFoldbackActive, kFoldbackIdle, true, false, false, kLevelFraction });
    } else if (part == kFoldbackPan) {
        // The pan is not on the foldback entry itself but on its panner child, whereas the level
        // is read from the entry directly.
        holder = findPannerChild(entry);
        name = "panX";
        label.assign("L-R");
        style = kPanStyle;
        setBinding({ kFoldbackActive, kFoldbackIdle, true, false, false, kUnbound });
    }
    IValue* value = holder ? holder->findValue(name) : nullptr;
    if (!value)
        return 1;
    takeTarget(value);
    return showTarget(holder, value, label.narrowText(), 0, style, false);
}

int32 MultiFunctionKnob::bindFoldbackSlot()
{
    IMixerObject* foldbacks = findChildByName(m_stripChannel.get(), "Foldbacks");
    IValue* slot = slotValue();
    IMixerObject* entry = foldbacks && slot ? foldbacks->getChild(slot->getValue()) : nullptr;
    // The selector is offered only for a slot that holds a foldback with a usable volume;
    // otherwise the knob is left unbound.
    if (!entry || !isValidValue(entry->findValue("volume")))
        return 1;
    // The selector has no mixer value of its own, so a new host string value stands as the target.
    // m_target keeps it alive once the local pointer is gone. The fixed label flag set below makes
    // refresh leave it out of the recorded targets.
    IPtr<IValue> selector = createHostStringValue(hostContext());
    takeTarget(selector.get());
    setBinding({ kFoldbackSlotActive, kFoldbackSlotIdle, false, false, true, kFoldbackSlot });
    return showTarget(nullptr, m_target.get(), "SLOT", kSelectorShowMode, 0, false);
}

int32 MultiFunctionKnob::bindFoldbacks()
{
    const int32 part = m_knobRow == 0 ? kFoldbackPan : kFoldbackLevel;
    if (m_stripMap->focusChannelB)
        return bindFoldback(focusChannel(), part, stripInHalf(m_stripIndex));
    // With a single focus channel the foldbacks occupy the right half, so the first strip there is
    // foldback 0.
    if (m_stripMap->focusChannelA) {
        if (m_stripIndex < kHalfStrips)
            return 1;
        return bindFoldback(m_stripMap->focusChannelA.get(), part, m_stripIndex - kHalfStrips);
    }
    IValue* slot = slotValue();
    if (!m_stripChannel || !slot)
        return 1;
    if (m_knobRow == 1)
        return bindFoldback(m_stripChannel.get(), kFoldbackLevel, slot->getValue());
    IValue* view = foldbackViewValue();
    if (!view)
        return 1;
    // On a channel strip row 1 is always the level, and row 0 changes with the view: non-zero
    // gives the pan, zero the slot selector.
    if (view->getValue() != 0)
        return bindFoldback(m_stripChannel.get(), kFoldbackPan, slot->getValue());
    return bindFoldbackSlot();
}

// Binds an insert slot, counting from 0, to its effect type. If that cannot be shown, channels
// other than MIDI still get the slot's label over a placeholder.
int32 MultiFunctionKnob::bindInsertSlot(IMixerObject* channel, int32 slot)
{
    IMixerObject* inserts = findInsertsChild(channel);
    if (!inserts)
        return 1;
    String label;
    label.printf("%s %d", "SLOT", slot + 1);
    IMixerObject* entry = slot >= 0 ? inserts->getChild(slot) : nullptr;
    IValue* effectType = entry ? entry->findValue("effectType") : nullptr;
    int32 shown = 1;
    if (effectType) {
        takeTarget(effectType);
        shown = showTarget(entry, effectType, label.narrowText(), kSelectorShowMode, 0, false);
    }
    setBinding({ kInsertActive, kInsertIdle, false, true, false, kInsertSlot });
    if (effectType && shown == 0)
        return 0;
    // MIDI channels get no placeholder, so their knob reports 1 here.
    if (isMidiChannel(channel))
        return 1;
    IPtr<IValue> placeholder = createHostStringValue(hostContext());
    takeTarget(placeholder.get());
    // Has to follow setBinding, which switched type selection on; a placeholder string offers no
    // effect type to choose.
    m_selectsType = false;
    return showTarget(nullptr, m_target.get(), label.narrowText(), kSelectorShowMode, 0, false);
}

// Row 1 carries the INSERTS caption and row 0 the slots. The slot value may be null, which matters
// only where a page or a single slot is taken from it.
int32 MultiFunctionKnob::bindInserts()
{
    IValue* slot = slotValue();
    if (m_stripMap->focusChannelB) {
        if (m_knobRow == 1) {
            if (m_stripIndex == 0)
                return bindInsertsLabel(*this, m_stripMap->focusChannelA.get());
            if (m_stripIndex == kHalfStrips)
                return bindInsertsLabel(*this, m_stripMap->focusChannelB.get());
            return 1;
        }
        // The halves each show one channel, so with sixteen slots the slot value acts as a page:
        // value 1 moves every strip on by kHalfStrips slots. Without a slot value the first page
        // is shown.
        const int32 page = offersSixteenSlots() && slot ? kHalfStrips * slot->getValue() : 0;
        return bindInsertSlot(focusChannel(), stripInHalf(m_stripIndex) + page);
    }
    if (IMixerObject* channel = m_stripMap->focusChannelA.get()) {
        if (m_knobRow == 1)
            return m_stripIndex == kHalfStrips ? bindInsertsLabel(*this, channel) : 1;
        // One channel across all strips has room for sixteen slots at once, strip by strip. With
        // fewer, the slots move to the right half, below the caption's strip, and the left stays
        // empty.
        if (offersSixteenSlots())
            return bindInsertSlot(channel, m_stripIndex);
        return m_stripIndex < kHalfStrips ? 1 : bindInsertSlot(channel, m_stripIndex - kHalfStrips);
    }
    if (!m_stripChannel)
        return 1;
    if (m_knobRow == 1)
        return bindInsertsLabel(*this, m_stripChannel.get());
    return slot ? bindInsertSlot(m_stripChannel.get(), slot->getValue()) : 1;
}

} // namespace JLU
