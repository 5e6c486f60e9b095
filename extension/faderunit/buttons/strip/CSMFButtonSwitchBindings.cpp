// The multi-function button's switches beside the knobs' parameters: input filter and
// head-amp switches (knob function 1), the output switch (2), the send switches (4), the
// VCA switches (9), and the opening of an insert slot.

#include "extension/faderunit/buttons/strip/CSMFButton.h"

#include "extension/device/KIV_HeadAmpRemoteCtrl.h"
#include "extension/faderunit/base/SelectorWrites.h"
#include "extension/faderunit/base/StripHeadAmpCtrl.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/base/StripValueReads.h"
#include "extension/faderunit/core/UnitState.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/model/MixerChildLookup.h"

#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValueEditGuard.h"
#include "ui/application/timers/UTimer.h"

#include <array>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace JLU {

namespace {

constexpr int32 kSwitchHalf = 8;
// Marks an empty cell in the switch tables and also the result for a head amp that lacks the
// wanted parameter. bindInputSwitch turns the latter into its fallback.
constexpr int32 kNoSwitch = -1;
// The head-amp switch that the kind of the head amp feeding the channel offers: trim lock
// or gain compensation.
constexpr int32 kHeadAmpRowSwitch = -2;

// The first three kinds index kFilterSwitches directly, so they must stay first and in that
// table's order.
enum InputSwitchKind : int32 { kHighCutOn,
    kLowCutOn,
    kInputPhase,
    kTrimLockSwitch,
    kCompensationSwitch,
    kPhantomSwitch,
    kHighPassSwitch };

// The input switches of buttons 12 and 15, by slotValue on the strip channels and by
// position on the focus layouts.
constexpr std::array<std::array<int32, 2>, 5> kStripInputSwitches { { { kHighCutOn, kLowCutOn },
    { kNoSwitch, kNoSwitch }, { kInputPhase, kNoSwitch }, { kNoSwitch, kHeadAmpRowSwitch },
    { kHighPassSwitch, kPhantomSwitch } } };
constexpr std::array<std::array<int32, 2>, 5> kFocusInputSwitches { { { kLowCutOn, kNoSwitch },
    { kHighCutOn, kHeadAmpRowSwitch }, { kNoSwitch, kHighPassSwitch }, { kNoSwitch, kPhantomSwitch },
    { kInputPhase, kNoSwitch } } };
// These two are the rows of kStripInputSwitches that need a head amp: row 3 for the second knob
// only, row 4 for both. They must move with the table, or bindInputFunction would ask about a head
// amp it has not followed.
constexpr int32 kHeadAmpSlot = 4;
constexpr int32 kTrimSlot = 3;

// The filter switches: value name, colour kind and display mode.
struct FilterSwitch {
    const char8* name;
    int32 colour;
    int32 mode;
};
constexpr std::array<FilterSwitch, 3> kFilterSwitches { { { "highCutOn", 1, 6 }, { "lowCutOn", 1, 6 },
    { "inputPhase", 3, 9 } } };

enum SendSwitchKind : int32 { kSendOn,
    kSendPrePost,
    kLinkedPanner,
    kSendDestinationSwitch,
    kSendPanSwitch };

} // namespace

// ---- head amps ----

void CSMFButton::attachHeadAmp(IMixerObject* channel)
{
    if (m_headAmpCtrl)
        m_headAmpCtrl->follow(channel);
}

// The answer describes the channel being followed, so attachHeadAmp has to run first. Without a
// controller it is kNoSwitch.
int32 CSMFButton::headAmpKind() const
{
    switch (m_headAmpCtrl ? m_headAmpCtrl->rowKind() : StripHeadAmpCtrl::kNoRow) {
    case StripHeadAmpCtrl::kTrimRow:
        return kTrimLockSwitch;
    case StripHeadAmpCtrl::kCompensationRow:
        return kCompensationSwitch;
    case StripHeadAmpCtrl::kNoRow:
        break;
    }
    return kNoSwitch;
}

// The button works on a proxy that copies the parameter's range and value, and pushHeadAmpValue
// carries changes back. m_headAmpLastValue keeps the copied value so that a real change can be
// told from it. A missing parameter gives kNoSwitch, while a missing proxy gives 1.
int32 CSMFButton::bindHeadAmpMirror(int32 parameterType, const char8* text, int32 colourKind, int32 action)
{
    IValue* parameter = m_headAmpCtrl ? m_headAmpCtrl->getParameter(parameterType) : nullptr;
    if (!parameter)
        return kNoSwitch;
    setColour(colourKind);
    m_headAmpParameter = parameter;
    IValue* proxy = bindProxy();
    if (!proxy)
        return 1;
    proxy->setFloatMin(parameter->getFloatMin());
    proxy->setFloatMax(parameter->getFloatMax());
    proxy->setFloatValue(parameter->getFloatValue(), false);
    m_headAmpLastValue = parameter->getValue();
    proxy->setValueNotify(m_headAmpLastValue, false);
    m_pressAction = action;
    return showOnConsole(nullptr, proxy, text, colourKind, 6);
}

// The LED is refreshed on each call with both values present, but only a value that differs from
// the last one is sent. It is remembered before the notifying write, so if that write leads back
// here, the second call finds no change and stops.
void CSMFButton::pushHeadAmpValue()
{
    if (!m_headAmpParameter || !m_switchValue)
        return;
    setLed(m_switchValue->getValue() != 0);
    const int32 now = m_switchValue->getValue();
    if (now == m_headAmpLastValue)
        return;
    m_headAmpLastValue = now;
    m_headAmpParameter->setValueNotify(now, true);
    if (m_headAmpCtrl)
        m_headAmpCtrl->attach(m_headAmpParameter.get());
}

// Switching on takes a hold, switching off a mere press. At 0, a press starts the timer and lights
// the LED without writing the value, and a release that still finds 0 stops the timer and darkens
// the LED. At 1, a press writes 0 at once. The result is 0 when handled and 1 when ignored.
int32 CSMFButton::onPhantomSwitch(bool pressed)
{
    IValue* value = m_switchValue.get();
    if (!value || !value->isEnabled() || isModal())
        return 1;
    const bool on = value->getValue() != 0;
    if (pressed && !on) {
        m_holdTimer->start();
        setLed(true);
        return 0;
    }
    if (pressed) {
        editWrite(value, 0);
        setLed(false);
        return 0;
    }
    if (!on) {
        m_holdTimer->stop();
        setLed(false);
    }
    return 0;
}

// ---- function 1: input switches ----

int32 CSMFButton::bindInputSwitch(IMixerObject* channel, int32 fallback, int32 kind)
{
    if (kind >= kHighCutOn && kind <= kInputPhase) {
        const FilterSwitch& filter = kFilterSwitches[size_t(kind)];
        setColour(kind == kInputPhase ? kAmber : kGreen);
        return bindByName(findChildByName(channel, "InputFilter"), filter.name, nullptr, filter.colour, filter.mode);
    }
    int32 result = kNoSwitch;
    switch (kind) {
    case kTrimLockSwitch: {
        IValue* trimLock = ownValue(UnitValues::unitFlag);
        if (!m_headAmpCtrl || !m_headAmpCtrl->getParameter(KIV::KIV_HeadAmpRemoteCtrl::kTrim) || !trimLock)
            break;
        setColour(kRed);
        m_switchValue = trimLock;
        // Binding alone sets the trim lock to 1, before any press.
        trimLock->setValueNotify(1, true);
        m_pressAction = kTrimLock;
        result = showOnConsole(nullptr, trimLock, "HA Trim Lock", kRed, 8);
        break;
    }
    case kCompensationSwitch:
        result = bindHeadAmpMirror(KIV::KIV_HeadAmpRemoteCtrl::kGainCompensation, "HA GC OnOff", kGreen,
            kGainCompensation);
        break;
    case kPhantomSwitch:
        result = bindHeadAmpMirror(KIV::KIV_HeadAmpRemoteCtrl::kPhantomPower, "HA +48V", kRed, kPhantomPower);
        break;
    case kHighPassSwitch:
        result = bindHeadAmpMirror(KIV::KIV_HeadAmpRemoteCtrl::kHighPassOn, "HA HPF OnOff", kGreen, kHighPassFilter);
        break;
    default:
        break;
    }
    return result == kNoSwitch ? fallback : result;
}

// Positions 0 to 4 have switches, the rest give 1. The head amp is followed before its kind is
// asked for: position 1 with the second knob becomes trim lock, compensation or nothing, depending
// on the channel's head amp.
int32 CSMFButton::bindInputRow(IMixerObject* channel, int32 position)
{
    if (position < 0 || position >= int32(kFocusInputSwitches.size()))
        return 1;
    attachHeadAmp(channel);
    int32 kind = kFocusInputSwitches[size_t(position)][m_firstKnob ? 0 : 1];
    if (kind == kHeadAmpRowSwitch)
        kind = headAmpKind();
    return kind == kNoSwitch ? 1 : bindInputSwitch(channel, 1, kind);
}

int32 CSMFButton::bindInputFunction()
{
    if (!m_firstButton)
        return 1;
    if (m_headAmpCtrl)
        m_headAmpCtrl->watchSignals();
    switch (layout()) {
    case kTwoChannels:
        return bindInputRow(layoutChannel(), indexInHalf());
    case kOneChannel:
        return m_stripIndex < kSwitchHalf ? 1 : bindInputRow(layoutChannel(), m_stripIndex - kSwitchHalf);
    case kStripChannels:
        break;
    }
    const int32 slot = page();
    if (!m_stripChannel || slot < 0 || slot >= int32(kStripInputSwitches.size()))
        return 1;
    // The filter rows do without a head amp, so only the rows that need one follow the channel.
    // This has to precede headAmpKind below, which would otherwise answer for the channel followed
    // before.
    if (slot == kHeadAmpSlot || (slot == kTrimSlot && !m_firstKnob))
        attachHeadAmp(m_stripChannel.get());
    int32 kind = kStripInputSwitches[size_t(slot)][m_firstKnob ? 0 : 1];
    if (kind == kHeadAmpRowSwitch)
        kind = headAmpKind();
    return kind == kNoSwitch ? 1 : bindInputSwitch(m_stripChannel.get(), 1, kind);
}

// ---- function 2: the output switch ----

int32 CSMFButton::bindRoutingFunction()
{
    if (m_firstKnob || !m_firstButton)
        return 1;
    IMixerObject* channel = layoutChannel();
    int32 n = page();
    if (layout() == kTwoChannels) {
        n = indexInHalf();
    } else if (layout() == kOneChannel) {
        if (m_stripIndex < kSwitchHalf)
            return 1;
        n = m_stripIndex - kSwitchHalf;
    }
    IMixerObject* owner = channel;
    const char8* name = "outputBusEnable";
    // Number 0 is the channel's own output switch, and from 1 on it is direct routing n - 1. With
    // one channel, strip 11 gives n = 3 and so child 2 of DirectRouting.
    if (n >= 1) {
        IMixerObject* routing = findChildByName(channel, "DirectRouting");
        owner = routing ? routing->getChild(n - 1) : nullptr;
        name = "on";
    }
    setColour(kGreen);
    return bindByName(owner, name, nullptr, kGreen, 6);
}

// ---- function 4: send switches ----

int32 CSMFButton::bindSendSwitch(IMixerObject* channel, int32 kind, int32 n)
{
    IMixerObject* sends = findChildByName(channel, "Sends");
    IMixerObject* send = sends && n >= 0 ? sends->getChild(n) : nullptr;
    if (!send)
        return 1;
    IValue* destination = send->findValue("outputBus");
    // Watched whichever kind is bound, so that a change of the send's destination binds the button
    // anew.
    watchForRebind(destination);
    IValue* sendView = selectorValue(UnitValues::stripFlag2);
    switch (kind) {
    case kSendOn:
        setColour(kGreen);
        return bindByName(send, "on", nullptr, kGreen, 6);
    case kSendPrePost:
        setColour(kAmber);
        return isMidiChannel(channel) ? 1 : bindByName(send, "prePost", nullptr, kOrange, 4);
    case kLinkedPanner:
        setColour(kAmber);
        return bindByName(channel, "linkedPanner", nullptr, kOrange, 16);
    case kSendDestinationSwitch:
    case kSendPanSwitch: {
        const bool pan = kind == kSendPanSwitch;
        IMixerObject* panner = findPannerChild(send);
        // The pan view needs a panner with panX on the send, the destination view an outputBus
        // value.
        if (pan ? !(panner && panner->findValue("panX")) : !destination)
            return 1;
        setColour(pan ? kRose : kGreen);
        IValue* proxy = bindProxy();
        if (!proxy)
            return 1;
        // The two view buttons form a pair over stripFlag2: 0 lights the destination button,
        // another value the pan button. The proxy merely shows that state; onSendViewSwitch writes
        // the flag.
        const bool shown = pan ? integerOfValue(sendView) != 0 : integerOfValue(sendView) == 0;
        proxy->setValueNotify(shown ? 1 : 0, false);
        m_pressAction = pan ? kSendPanView : kSendDestinationView;
        return showOnConsole(nullptr, proxy, "", pan ? kRose : kGreen, pan ? 25 : 26);
    }
    default:
        return 1;
    }
}

// On the strip channels the page picks the send and all four buttons work on it. On the focus
// layouts the position picks it for the lower pair, so strip 13 with one channel switches send 5.
// The upper pair selects the view at position 0 only, and is bound to send 0 there.
int32 CSMFButton::bindSendFunction()
{
    const int32 element = ledId();
    int32 send = page();
    int32 position = 0;
    switch (layout()) {
    case kStripChannels:
        break;
    case kTwoChannels:
        position = indexInHalf();
        send = position;
        break;
    case kOneChannel:
        if (m_stripIndex < kSwitchHalf)
            return 1;
        position = m_stripIndex - kSwitchHalf;
        send = position;
        break;
    }
    IMixerObject* channel = layoutChannel();
    const bool focus = layout() != kStripChannels;
    switch (element) {
    case kUpperLeft:
        return !focus || position == 0 ? bindSendSwitch(channel, kSendDestinationSwitch, focus ? 0 : send) : 1;
    case kUpperRight:
        if (!focus || position == 0)
            return bindSendSwitch(channel, kSendPanSwitch, focus ? 0 : send);
        // Position 7 uses its upper right button for the linked panner, but only while the pan
        // view is on.
        if (position == kSwitchHalf - 1 && integerOfValue(selectorValue(UnitValues::stripFlag2)) != 0)
            return bindSendSwitch(channel, kLinkedPanner, send);
        return 1;
    case kLowerLeft:
        return bindSendSwitch(channel, kSendOn, send);
    case kLowerRight:
        return bindSendSwitch(channel, kSendPrePost, send);
    default:
        return 1;
    }
}

int32 CSMFButton::onSendViewSwitch(bool pressed)
{
    IValue* value = m_switchValue.get();
    if (!pressed || !value || !value->isEnabled() || isModal())
        return 1;
    // A press selects and does not toggle: 1 is written even if the button is already lit. The
    // first button then sets the view flag to 0 for destinations and the other to 1 for pan,
    // matching the test in bindSendSwitch.
    editWrite(value, 1);
    if (IValue* sendView = selectorValue(UnitValues::stripFlag2))
        sendView->setValueNotify(m_firstButton ? 0 : 1, true);
    return 0;
}

// ---- function 9: VCA switches ----

int32 CSMFButton::bindVcaSwitch(IMixerObject* channel, int32 which)
{
    IMixerObject* volume = findChildByName(findChildByName(channel, "cvDevice"), "volume");
    if (!volume)
        return 1;
    setColour(kGreen);
    return bindByName(volume, which == 0 ? "inputActive" : "outputActive", nullptr, kGreen, 6);
}

// The first knob's button switches the input, the second's the output. A focused channel has a
// single pair: at strips 0 and 8 with two channels, at strip 8 with one.
int32 CSMFButton::bindVcaFunction()
{
    if (!m_firstButton)
        return 1;
    const int32 which = m_firstKnob ? 0 : 1;
    switch (layout()) {
    case kStripChannels:
        return bindVcaSwitch(m_stripChannel.get(), which);
    case kTwoChannels:
        return m_stripIndex % kSwitchHalf == 0 ? bindVcaSwitch(layoutChannel(), which) : 1;
    case kOneChannel:
        return m_stripIndex == kSwitchHalf ? bindVcaSwitch(layoutChannel(), which) : 1;
    }
    return 1;
}

// ---- insert slots ----

bool CSMFButton::insertSlotHasPlugin(IMixerObject* channel, int32 slot)
{
    IMixerObject* inserts = findInsertsChild(channel);
    IMixerObject* entry = inserts && slot >= 0 ? inserts->getChild(slot) : nullptr;
    // A missing entry, a negative slot number and an effectType of 0 or less all count as an empty
    // slot.
    return entry && integerOfValue(entry->findValue("effectType")) > 0;
}

// List, slot and plug-in are stored before the section and the slot are announced, so whoever
// rebinds on that news already finds the new insert through openInsertPlugin.
int32 CSMFButton::openInsertSlot()
{
    IValue* slotValue = selectorValue(UnitValues::paneSlot);
    IValue* insertSlot = ownValue(UnitValues::pluginSlot);
    if (!slotValue || !insertSlot)
        return 1;
    const bool sixteen = hostInsertSlots() > kSwitchHalf;
    IMixerObject* channel = layoutChannel();
    int32 slot = slotValue->getValue();
    // With more than 8 slots, the pane slot picks the bank on the two-channel layout: bank 1,
    // place 3 gives slot 11. With one channel, strip 11 is slot 11, or slot 3 if there are only 8.
    // On the strip channels the pane slot is used as it is.
    if (layout() == kTwoChannels)
        slot = indexInHalf() + (sixteen ? kSwitchHalf * slotValue->getValue() : 0);
    else if (layout() == kOneChannel)
        slot = sixteen ? m_stripIndex : m_stripIndex - kSwitchHalf;
    {
        // The guard's block ends right after the silent write, so this edit is closed before the
        // announcements below.
        UValueEditGuard edit(*insertSlot);
        writeSilently(*insertSlot, slot);
    }
    m_stripMap->openInsertList = channel;
    IMixerObject* inserts = findInsertsChild(channel);
    IMixerObject* entry = inserts ? inserts->getChild(slot) : nullptr;
    IMixerObject* plugin = entry ? entry->getChild(0) : nullptr;
    if (plugin && m_consoleDevice) {
        m_stripMap->openPlugin = plugin;
        m_consoleDevice->openEditor(plugin, nullptr);
    }
    // Knobs and buttons show the plug-in's parameters; the slot steps away silently and
    // back, so that its watchers hear of it once even when it stays.
    if (IValue* function = selectorValue(UnitValues::paneSection2))
        function->setValueNotify(UnitValues::kPluginSection, true);
    announceAgain(*insertSlot, slot, slot + 1);
    return 0;
}

} // namespace JLU
