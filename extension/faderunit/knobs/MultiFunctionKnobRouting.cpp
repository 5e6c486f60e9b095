// The multi-function knob's routing, sends and VCA (knob functions 2, 4 and 9).

#include "extension/faderunit/knobs/MultiFunctionKnob.h"

#include "extension/faderunit/knobs/MultiFunctionKnobShared.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/base/StripValueReads.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/model/MixerChildLookup.h"

#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"

#include <cstring>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace JLU {

namespace {

// Binds a knob to a channel's input or output bus, to one of its sends or to its VCA settings.
// Each function first picks a channel and a number from the view: the focused channel spread over
// both halves with focusChannelB, over the right half alone with focusChannelA, or else the
// strip's own channel with the shared slot number. A binder then sets colours and mode, finds the
// value by name below the channel and shows it. A result of 1 means that this knob has nothing to
// serve there.
constexpr int32 kRoutingActive = 17;
constexpr int32 kRoutingIdle = 40;
constexpr int32 kSendActive = 10;
constexpr int32 kSendIdle = 33;
constexpr int32 kSendSlotActive = 21;
constexpr int32 kSendSlotIdle = 44;
constexpr int32 kVcaActive = 8;
constexpr int32 kVcaIdle = 31;

// Compares the type name by content; a null object or a missing name matches no kind.
bool isKind(IMixerObject* object, const char8* kind)
{
    const char8* name = object ? object->getTypeName() : nullptr;
    return name && std::strcmp(name, kind) == 0;
}

} // namespace

// The number appears only on channels with direct routing: n = 0 gives "Output 1" there and plain
// "Output" elsewhere. The selector's closing label is built here too, so both displays agree.
String MultiFunctionKnob::outputRoutingLabel(IMixerObject* channel, int32 n)
{
    String label("Output");
    if (findChildByName(channel, "DirectRouting"))
        label.printf("Output %d", n + 1);
    return label;
}

int32 MultiFunctionKnob::bindInputRouting(IMixerObject* channel)
{
    if (!channel)
        return 1;
    // These channel kinds get no input selector. They are turned away before setBinding, so the
    // knob's colours and mode stay untouched.
    for (const char8* kind : { "GroupChannel", "VCAChannel", "Rewire", "FxChannel" }) {
        if (isKind(channel, kind))
            return 1;
    }
    IMixerObject* holder = channel;
    const char8* name = "inputBus";
    // A synth channel keeps its input on its "MidiChannel" child, so the search moves there and
    // uses the MIDI name "input" instead of "inputBus".
    if (isKind(channel, "Synth")) {
        holder = findChildByName(channel, "MidiChannel");
        name = "input";
    } else if (isMidiChannel(channel))
        name = "input";
    setBinding({ kRoutingActive, kRoutingIdle, false, true, false, kInputRouting });
    return bindByName(holder, name, "Input", kSelectorShowMode, 0);
}

int32 MultiFunctionKnob::bindOutputRouting(IMixerObject* channel, int32 n)
{
    if (!channel)
        return 1;
    const String label = outputRoutingLabel(channel, n);
    IMixerObject* holder = channel;
    const char8* name = isMidiChannel(channel) ? "output" : "outputBus";
    // Number 0 is the channel's own output; higher numbers are children of "DirectRouting",
    // counted from 0. With n = 3 the value comes from child 2 and the label reads "Output 4".
    if (n >= 1) {
        IMixerObject* routing = findChildByName(channel, "DirectRouting");
        holder = routing ? routing->getChild(n - 1) : nullptr;
        name = "outputBus";
    }
    // Set before the value is looked up, so an output that does not exist still leaves the knob
    // with the routing colours and mode, though the result is 1.
    setBinding({ kRoutingActive, kRoutingIdle, false, true, false, kOutputRouting });
    IValue* value = holder ? holder->findValue(name) : nullptr;
    if (!value)
        return 1;
    takeTarget(value);
    return showTarget(holder, value, label.narrowText(), kSelectorShowMode, 0, false);
}

// The lower row has one output per strip, but a channel has a single input. In the focused views
// the upper row therefore serves it only on the first strip of a half: either half with
// focusChannelB, the right one with focusChannelA.
int32 MultiFunctionKnob::bindRoutingFunction()
{
    if (m_stripMap->focusChannelB) {
        if (m_knobRow == 1)
            return bindOutputRouting(focusChannel(), stripInHalf(m_stripIndex));
        if (m_stripIndex == 0 || m_stripIndex == kHalfStrips)
            return bindInputRouting(focusChannel());
        return 1;
    }
    if (IMixerObject* channel = m_stripMap->focusChannelA.get()) {
        if (m_knobRow == 0)
            return m_stripIndex == kHalfStrips ? bindInputRouting(channel) : 1;
        return m_stripIndex >= kHalfStrips ? bindOutputRouting(channel, m_stripIndex - kHalfStrips) : 1;
    }
    if (m_knobRow == 0)
        return bindInputRouting(m_stripChannel.get());
    IValue* slot = slotValue();
    return slot ? bindOutputRouting(m_stripChannel.get(), slot->getValue()) : 1;
}

// Kind chooses holder, value name, label and binding; the shared tail looks the value up and shows
// it. An unknown kind returns before anything is changed.
int32 MultiFunctionKnob::bindSendParameter(IMixerObject* channel, int32 kind, int32 send)
{
    IMixerObject* sends = findChildByName(channel, "Sends");
    // A negative number or a missing send gives a null entry. The switch still sets the binding,
    // and the tail then returns 1 with the mode unbound.
    IMixerObject* entry = sends && send >= 0 ? sends->getChild(send) : nullptr;
    IMixerObject* holder = entry;
    const char8* name = "volume";
    String label;
    int32 showMode = 0;
    int32 style = 0;
    switch (kind) {
    case kSendLevel:
        label.printf("%s %d", "SEND", send + 1);
        setBinding({ kSendActive, kSendIdle, true, false, false, kLevelFraction });
        break;
    case kSendPan:
        // The pan value sits on the send's panner, not on the send itself, so the holder changes
        // along with the name.
        holder = findPannerChild(entry);
        name = "panX";
        label.assign("L-R");
        style = kPanStyle;
        setBinding({ kSendActive, kSendIdle, true, false, false, kUnbound });
        // The watch on the previous send's destination is dropped before the new one is taken,
        // which keeps the knob from reacting to a send it no longer shows. With no entry the watch
        // is left empty.
        drop(m_sendDestinationWatch);
        m_sendDestinationWatch = entry ? entry->findValue("outputBus") : nullptr;
        watch(m_sendDestinationWatch.get());
        // Pan is bound on the upper row, so the parameter group is told only while that row is the
        // flipped one.
        if (integerOfValue(editRowValue()) == UnitValues::kFlipUpperRow)
            postToGroup(m_unitValues->group(UnitValues::parameterGroup), kChangeParameterMessage);
        break;
    case kSendOutput:
        name = "outputBus";
        label.assign("SLOT");
        showMode = kSelectorShowMode;
        setBinding({ kSendSlotActive, kSendSlotIdle, false, true, false, kSendDestination });
        break;
    default:
        return 1;
    }
    IValue* value = holder ? holder->findValue(name) : nullptr;
    int32 result = 1;
    if (value) {
        takeTarget(value);
        result = showTarget(holder, value, label.narrowText(), showMode, style, false);
    }
    // The binding above has already set a mode, which must not stay active when no value was found
    // or the display refused it.
    if (result != 0)
        m_mode = kUnbound;
    return result;
}

// The lower row handles the level. The upper row handles pan when the send view value is non-zero,
// and the destination when it is zero or missing.
int32 MultiFunctionKnob::bindSendFunction()
{
    const int32 upperKind = integerOfValue(sendViewValue()) != 0 ? kSendPan : kSendOutput;
    const int32 kind = m_knobRow == 0 ? upperKind : kSendLevel;
    if (m_stripMap->focusChannelB || m_stripMap->focusChannelA) {
        if (!m_stripMap->focusChannelB && m_stripIndex < kHalfStrips)
            return 1;
        if (m_knobRow == 1 && !knobModeValue())
            return 1;
        return bindSendParameter(focusChannel(), kind, stripInHalf(m_stripIndex));
    }
    IValue* slot = slotValue();
    return slot ? bindSendParameter(m_stripChannel.get(), kind, slot->getValue()) : 1;
}

// Which is the knob row: 0 selects the VCA input, 1 the channel information. The binding is set
// before the volume device is looked up, so a channel without one still takes the VCA colours and
// mode, with a result of 1.
int32 MultiFunctionKnob::bindVcaParameter(IMixerObject* channel, int32 which)
{
    if (!channel)
        return 1;
    setBinding({ kVcaActive, kVcaIdle, false, true, false, which == 0 ? kVcaInput : kVcaChannels });
    IMixerObject* volume = findChildByName(findChildByName(channel, "cvDevice"), "volume");
    if (!volume)
        return 1;
    if (which == 0)
        return bindByName(volume, "input", "VCA", kSelectorShowMode, 0);
    return bindByName(volume, "outputInfo", "CHANNELS", kSelectorShowMode, 0);
}

int32 MultiFunctionKnob::bindVcaFunction()
{
    if (m_stripMap->focusChannelB || m_stripMap->focusChannelA) {
        // Only the first strip of a half serves the focused channel, the left half only with
        // focusChannelB; its two rows cover both VCA values.
        const bool served = m_stripIndex == kHalfStrips || (m_stripMap->focusChannelB && m_stripIndex == 0);
        return served ? bindVcaParameter(focusChannel(), m_knobRow) : 1;
    }
    return bindVcaParameter(m_stripChannel.get(), m_knobRow);
}

} // namespace JLU
