/*
 * Turns presses and releases of a key into on and off writes to one host value, and paints the LED
 * from the values it watches. input picks the value through target at each event and starts the
 * delay timer when a press switches it on. handleMessage turns the timer's message into m_held,
 * which the release reads to choose between leaving the value on and switching it off. update
 * renews the channel list when the control room reports, then repaints.
 */
#include "extension/masterunit/comm/TalkbackBtn.h"

#include "extension/settings/SetupAccessors.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/timers/UTimer.h"

#include <algorithm>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace JMU {

namespace {

constexpr const char8* kEnableValue = "talkbackEnable";
constexpr const char8* kControlRoomChannel = "ControlRoomChannel";

IValue* enableOf(IMixerObject* channel)
{
    return channel ? channel->findValue(kEnableValue) : nullptr;
}

} // namespace

TalkbackBtn::TalkbackBtn(IHostServiceDirectory* hostContext, IControlDevice* device)
    : Jmu_Btn(hostContext, device, kLedId, kAreaId, 0, nullptr, nullptr)
    , m_controlRoom(hostContext)
{
    // The interval given here only has to be at least 1, since input passes the real delay to
    // start; the timer rests until then.
    m_delayTimer = adoptRef(new UTimer(this, kDelayTimerTag, std::max(othersDelay(), 1)));
    m_delayTimer->stop();
    setColour(0, 255, 0);
    if (IMixerObject* room = m_controlRoom.controlRoom()) {
        watch(room);
        m_talkback = room->findValue("talkback");
        watch(m_talkback.get());
    }
    watchChannels();
    refreshLed();
    readDelay();
    setSmartSwitchTalkBackDelayReceiver(hostContext, true, this);
}

TalkbackBtn::~TalkbackBtn()
{
    unwatchChannels();
    setSmartSwitchTalkBackDelayReceiver(hostContext(), false, this);
    unwatch(m_talkback.get());
    unwatch(m_controlRoom.controlRoom());
    // The LED shows the key's state once more, with no channel watched any longer.
    refreshLed();
    m_delayTimer->stop();
}

void TalkbackBtn::readDelay()
{
    m_delay = delayOfIndex(getSmartSwitchTalkBackDelay(hostContext()));
}

void TalkbackBtn::watchChannels()
{
    IMixerObject* room = m_controlRoom.controlRoom();
    for (int32 n = 0; room && n < kWatchedChannels; ++n) {
        // The search ends at the first number without a channel, while a channel that lacks the
        // value is passed over yet still uses up one of the four tries.
        IMixerObject* channel = findNthMixerChannel(room, kTalkbackChannel, n);
        if (!channel)
            return;
        if (IValue* enable = enableOf(channel)) {
            m_watched.emplace_back(enable);
            watch(enable);
        }
    }
}

void TalkbackBtn::unwatchChannels()
{
    for (const IPtr<IValue>& value : m_watched)
        unwatch(value.get());
    m_watched.clear();
}

IValue* TalkbackBtn::target() const
{
    // Looked up anew for each event, so the key follows a first channel that was added or
    // replaced.
    IValue* enable = enableOf(findMixerChannel(m_controlRoom.controlRoom(), kTalkbackChannel));
    return enable ? enable : m_talkback.get();
}

void TalkbackBtn::toggle(IValue* value)
{
    value->setValueNotify(value->getValue() == 0 ? 1 : 0, true);
}

void TalkbackBtn::input(int32 value, uint8)
{
    if (!findMixerChannel(m_controlRoom.controlRoom(), kTalkbackChannel))
        return;
    const bool pressed = value != 0;
    // A press in a modal state is dropped, and with m_pressed false a late timer message cannot
    // mark it held. Releases pass, so push-to-talk can still be ended.
    if (pressed && isModal()) {
        m_pressed = false;
        m_delayTimer->stop();
        refreshLed();
        return;
    }
    m_pressed = pressed;
    IValue* switched = target();
    if (!switched) {
        refreshLed();
        return;
    }
    if (pressed) {
        m_held = false;
        // With a delay of 300, a press at value 0 writes 1 and starts the timer: a release after
        // 200 ms finds m_held false and leaves 1, a release after 400 ms finds it true and toggles
        // to 0.
        if (switched->getValue() == 0) {
            if (m_delay > 0)
                m_delayTimer->start(m_delay);
            switched->setValueNotify(1, true);
            return;
        }
    } else {
        m_delayTimer->stop();
        if (m_delay < 0) {
            switched->setValueNotify(0, true);
            refreshLed();
            return;
        }
        if (!m_held)
            return;
    }
    // Reached by a press on a value already on, or by the release of a held press. With a negative
    // delay such a press changes nothing and its release writes 0 above.
    if (m_delay >= 0)
        toggle(switched);
    refreshLed();
}

void TalkbackBtn::update(FUnknown* changed, int32 message)
{
    const FUnknown* identity = identityOf(changed);
    if (!identity)
        return;
    const auto watched = std::find_if(m_watched.begin(), m_watched.end(),
        [&](const IPtr<IValue>& value) { return identityOf(value.get()) == identity; });
    if (message == UValue::kDestroyed) {
        if (watched == m_watched.end())
            return;
        unwatch(watched->get());
        m_watched.erase(watched);
        return;
    }
    IMixerObject* room = m_controlRoom.controlRoom();
    const bool fromRoom = room && identity == identityOf(room);
    if (!fromRoom && watched == m_watched.end() && (!m_talkback || identity != identityOf(m_talkback.get())))
        return;
    // The room's channels may have changed, so the list is rebuilt before refreshLed reads it.
    if (fromRoom) {
        unwatchChannels();
        watchChannels();
    }
    refreshLed();
}

int32 TalkbackBtn::handleMessage(FMessage& message)
{
    if (message.isMessage(kOthersDelaySetting))
        return 1;
    const int32 handled = Jmu_Btn::handleMessage(message);
    if (message.isMessage("SmartSwitchTalkBackDelay")) {
        readDelay();
        return 1;
    }
    // The check of m_pressed keeps a timer message that arrives after the release from counting as
    // a hold.
    if (m_pressed && message.isMessage("Timer") && message.getObject("Timer") == static_cast<CmObject*>(m_delayTimer.get())) {
        m_delayTimer->stop();
        m_held = true;
        return 1;
    }
    return handled;
}

void TalkbackBtn::refreshLed()
{
    IMixerObject* room = m_controlRoom.controlRoom();
    if (!findMixerChannel(room, kControlRoomChannel) || !m_talkback || !findMixerChannel(room, kTalkbackChannel)) {
        setLedState(kLedOff, 1);
        return;
    }
    if (enableOf(findMixerChannel(room, kTalkbackChannel))) {
        // Any watched channel lights the key, though input switches only the first; an empty list
        // gives kLedDim.
        const bool on = std::any_of(
            m_watched.begin(), m_watched.end(), [](const IPtr<IValue>& value) { return value->getValue() != 0; });
        setLedState(on ? kLedOn : kLedDim, 1);
        return;
    }
    setLedState(m_talkback->getValue() != 0 ? kLedOn : kLedDim, 1);
}

} // namespace JMU
