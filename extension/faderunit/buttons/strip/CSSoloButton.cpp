/*
 * Switches "solo" or "listen" from a strip key and blinks the LED when the channel refuses solo.
 * input works on presses; releases do no more than clear the range. Writes pass through
 * setChannelState or bracketedWrite, which pick the value and the host's mode service together, so
 * the two cannot mix. The LED follows the value that listenMode selects at that moment, and is
 * shown again on a "SoloListen" message or a change of the watched "listen". attach must come
 * before a blink, as it makes the timer.
 */
#include "extension/faderunit/buttons/strip/CSSoloButton.h"

#include "extension/settings/SetupAccessors.h"
#include "extension/settings/console/IKIV_MuteButton.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerListenMode.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IMixerSoloMode.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/timers/UTimer.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;
using Quillmark::TrackMixer::IMixerObject;

namespace {

constexpr const char8* kSoloValue = "solo";
constexpr const char8* kListenValue = "listen";
constexpr const char8* kSoloDefeatValue = "soloDefeat";
constexpr const char8* kSoloListenMessage = "SoloListen";
constexpr const char8* kSoloTimerMessage = "Timer";

// Sets mode on service around the write and then the mode it had; writes without a bracket
// when the host offers no such service.
template<class Service, int32 (Service::*get)(), void (Service::*set)(int32)>
void soloWriteInMode(IHostServiceDirectory* hostContext, IValue& value, int32 state, int32 mode)
{
    const OPtr<Service> service = lookupHostService<Service>(hostContext);
    if (!service) {
        value.setValueNotify(state, true);
        return;
    }
    // The mode is the host's, so the old one is read first and put back after the write; otherwise
    // a Control press would leave its mode behind for later writes.
    const int32 old = (service.get()->*get)();
    (service.get()->*set)(mode);
    value.setValueNotify(state, true);
    (service.get()->*set)(old);
}

} // namespace

namespace JLU {

CSSoloButton::CSSoloButton(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 areaId, UnitValues* unitValues,
    StripMap* stripMap, IConsoleDevice* mixerWindow)
    : CSMultiSettingButton(hostContext, device, kElement, areaId, 255, 165, 0, unitValues, stripMap, mixerWindow,
        kSoloKind, kSoloValue)
{
}

CSSoloButton::~CSSoloButton()
{
    // The watch on "listen" is this class's own addition to the base, so it is ended here. The
    // timer is null if attach never ran.
    unwatchListen();
    setSoloListenReceiver(hostContext(), false, this);
    if (m_blinkTimer)
        m_blinkTimer->stop();
}

void CSSoloButton::attach()
{
    CSMultiSettingButton::attach();
    setSoloListenReceiver(hostContext(), true, this);
    m_blinkTimer = adoptRef(new UTimer(this, kBlinkTimerTag, kBlinkMs));
    // Stopped at once, so no tick can move the LED before a refused press starts the timer.
    m_blinkTimer->stop();
    refreshLed();
}

// ---- channel ----

void CSSoloButton::assignChannel(IMixerObject* channel)
{
    // The old value must be unwatched before m_listen is replaced, since the pointer is what the
    // watch is ended by.
    unwatchListen();
    m_listen = channel ? channel->findValue(kListenValue) : nullptr;
    watch(m_listen.get());
    CSMultiSettingButton::assignChannel(channel);
}

void CSSoloButton::detach()
{
    unwatchListen();
    CSMultiSettingButton::detach();
}

void CSSoloButton::unwatchListen()
{
    unwatch(m_listen.get());
    m_listen = nullptr;
}

void CSSoloButton::update(FUnknown* changed, int32 message)
{
    // A destroyed "listen" is let go so that m_listen does not outlive it. The report goes on to
    // the base in either case.
    if (isSameObject(changed, m_listen.get())) {
        if (message == UValue::kDestroyed)
            unwatchListen();
        else if (message == UValue::kChanged)
            refreshLed();
    }
    CSMultiSettingButton::update(changed, message);
}

// ---- values ----

bool CSSoloButton::listenMode() const
{
    return getSoloListen(hostContext());
}

IValue* CSSoloButton::actingValue() const
{
    // Looked up at each call and not kept, because "SoloListen" may change between two events.
    IMixerObject* channel = stripChannel();
    return channel ? channel->findValue(listenMode() ? kListenValue : kSoloValue) : nullptr;
}

void CSSoloButton::bracketedWrite(IMixerObject* channel, bool listen, int32 state, int32 mode)
{
    IValue* target = channel ? channel->findValue(listen ? kListenValue : kSoloValue) : nullptr;
    if (!target)
        return;
    if (listen)
        soloWriteInMode<TrackMixer::IMixerListenMode, &TrackMixer::IMixerListenMode::getListenMode,
            &TrackMixer::IMixerListenMode::setListenMode>(hostContext(), *target, state, mode);
    else
        soloWriteInMode<TrackMixer::IMixerSoloMode, &TrackMixer::IMixerSoloMode::getSoloMode,
            &TrackMixer::IMixerSoloMode::setSoloMode>(hostContext(), *target, state, mode);
}

void CSSoloButton::setChannelState(IMixerObject* channel, int32 state)
{
    bracketedWrite(channel, listenMode(), state, kPlainMode);
}

// ---- input ----

void CSSoloButton::input(int32 value, uint8)
{
    if (value) {
        if (isModal())
            return;
        // A new press ends a running blink and resets the count, so another refused press gets its
        // full eight steps.
        if (m_blinkTimer)
            m_blinkTimer->stop();
        m_blinkCount = 0;
    }
    IMixerObject* channel = stripChannel();
    // Tested ahead of the acting value, so a defeated channel gets no write under any modifier.
    // Its release still clears the range, whichever strip is the anchor.
    if (!listenMode() && channel && isOn(channel->findValue(kSoloDefeatValue))) {
        if (!value)
            clearRange();
        else if (m_blinkTimer)
            m_blinkTimer->start();
        return;
    }
    IValue* acting = actingValue();
    if (!acting || !acting->isEnabled())
        return;
    const int32 modifier = modifierState();
    // Nothing is written at a release. One with a modifier clears the range from any strip, a
    // plain one only from the anchor strip.
    if (!value) {
        const bool gesture = modifier == UnitValues::kControlAlone || modifier == UnitValues::kShiftAlone || modifier == UnitValues::kAltAlone;
        if (gesture || (range().anchor && range().anchor == channel))
            clearRange();
        return;
    }
    if (modifier == UnitValues::kControlAlone)
        bracketedWrite(channel, listenMode(), isOn(acting) ? 0 : 1, kControlMode);
    else if (modifier == UnitValues::kShiftAlone)
        extendFromFirstActive(acting, listenMode() ? kListenValue : kSoloValue);
    else if (modifier == UnitValues::kAltAlone)
        setAllVisible(0);
    else
        plainPress(acting);
}

void CSSoloButton::plainPress(IValue* acting)
{
    kiv_setup::IKIV_MuteButton* behaviour = getMuteButtonSetup(hostContext());
    const int32 toggled = isOn(acting) ? 0 : 1;
    // Outside range mode the range record is not touched, and each strip toggles by its own value.
    if (!behaviour || behaviour->getValue() != 0) {
        setChannelState(stripChannel(), toggled);
        return;
    }
    StripMap::RangeRecord& record = range();
    if (record.anchor) {
        extendRangeToStrip();
        return;
    }
    record.anchor = stripChannel();
    record.zone = zoneOf(stripChannel());
    // The first strip decides for the range: if it was soloed, toggled is 0 and the record keeps 0
    // for the strips that follow. The record is complete before the write, whose change report may
    // come at once.
    record.state = static_cast<uint8>(toggled);
    setChannelState(stripChannel(), toggled);
}

// ---- LED ----

void CSSoloButton::refreshLed()
{
    showValue(actingValue(), true, true);
}

// Each tick swaps full and dim; a dark LED goes to full first. Eight ticks of 250 ms last two
// seconds.
void CSSoloButton::blink()
{
    setLedState(ledState() == kLedOn ? kLedDim : kLedOn, 0);
    if (++m_blinkCount < kBlinkSteps)
        return;
    m_blinkTimer->stop();
    m_blinkCount = 0;
    // Starting from a lit LED the eighth step would end at full, so the dim end is set outright.
    setLedState(kLedDim, 0);
}

int32 CSSoloButton::handleMessage(FMessage& message)
{
    if (message.isMessage(kSoloListenMessage)) {
        refreshLed();
        return 1;
    }
    // The name "Timer" alone does not tell whose tick it is, so the sender is compared too; ticks
    // of other timers go to the base.
    if (message.isMessage(kSoloTimerMessage) && m_blinkTimer
        && message.getObject(kSoloTimerMessage) == static_cast<CmObject*>(m_blinkTimer.get())) {
        blink();
        return 1;
    }
    return CSMultiSettingButton::handleMessage(message);
}

} // namespace JLU
