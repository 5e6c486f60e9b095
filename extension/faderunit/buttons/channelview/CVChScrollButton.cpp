/*
 * Scrolls the console by one channel or one bank per press and repeats while the button is held.
 * input does the first step itself and then posts "StartMessage"; handleMessage starts the timer
 * and makes the further steps until the release posts "StopMessage". On certain hosts Shift or Alt
 * alone turns a press into a layout command without scrolling. attach creates the timer, so it has
 * to run before a held button can repeat.
 */
#include "extension/faderunit/buttons/channelview/CVChScrollButton.h"

#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/settings/HostQueries.h"
#include "extension/settings/SetupAccessors.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/system/Assert.h"
#include "ui/application/timers/UTimer.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;

namespace JLU {

CVChScrollButton::CVChScrollButton(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 element,
    uint8 direction, UnitValues* unitValues, IConsoleDevice* consoleDevice, StripMap* stripMap)
    : KIV_Button(hostContext, device, element, 4, 255, 165, 0, nullptr, nullptr)
    , m_direction(direction)
    , m_unitValues(unitValues)
    , m_consoleDevice(consoleDevice)
    , m_stripMap(stripMap)
{
    QM_ASSERT(unitValues && stripMap, "a scroll button needs its unit's records");
}

CVChScrollButton::~CVChScrollButton()
{
    // The timer is null if attach never ran.
    if (m_repeatTimer)
        m_repeatTimer->stop();
    // Start and stop messages still queued name this object as their target.
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(static_cast<CmObject*>(this));
    setLedState(kLedOff, 0);
}

void CVChScrollButton::attach()
{
    m_repeatTimer = adoptRef(new UTimer(this, 0, kFirstRepeatMs));
    // Created stopped; "StartMessage" sets it going.
    m_repeatTimer->stop();
    m_layoutCommands = isHostProduct(hostContext(), "Tessly", 6) || isHostProduct(hostContext(), "Lumbra", 7);
    setLedState(kLedDim, 0);
}

IValue* CVChScrollButton::bankValue() const
{
    return twinValue(*m_unitValues, m_stripMap->unitIndex, UnitValues::bankMode);
}

int32 CVChScrollButton::scrollOnce()
{
    IValue* scroll = m_consoleDevice ? m_consoleDevice->findValue("horizontalScroll") : nullptr;
    if (!scroll)
        return 1;
    IValue* bank = bankValue();
    const int32 step = bank && bank->getValue() != 0 ? kBankStep : 1;
    // Direction 1 moves towards the first channel, any other towards the last. At 10 with bank
    // steps of 8, direction 1 gives 2. The range is not checked here.
    scroll->setValueNotify(scroll->getValue() + (m_direction == 1 ? -step : step), true);
    return 0;
}

void CVChScrollButton::input(int32 value, uint8)
{
    FMessenger* messenger = FMessenger::instance();
    if (!value) {
        setLedState(kLedDim, 0);
        // The stop takes the same queue as the start. Stopping the timer directly could come
        // before a start still waiting, which would then repeat with the button released.
        if (messenger)
            messenger->postMessage(static_cast<CmObject*>(this), new FMessage("StopMessage"));
        return;
    }
    if (isModal())
        return;
    setLedState(kLedOn, 0);
    IValue* keys = twinValue(*m_unitValues, m_stripMap->unitIndex, UnitValues::modifierKeys);
    const int32 modifiers = keys ? keys->getValue() : 0;
    const bool towardsLast = m_direction == 0;
    // Equality means that Shift together with another modifier scrolls as usual.
    if (m_layoutCommands && modifiers == UnitValues::kShiftAlone) {
        // Without a console device the press is used up all the same, and the setting is not
        // changed, so it cannot differ from the console.
        if (m_consoleDevice) {
            m_consoleDevice->alignChannels(towardsLast);
            setChAlign(hostContext(), towardsLast ? 1 : 0);
        }
        return;
    }
    if (m_layoutCommands && modifiers == UnitValues::kAltAlone) {
        if (m_consoleDevice) {
            m_consoleDevice->enableFreeScroll(towardsLast);
            setFreeScroll(hostContext(), towardsLast ? 1 : 0);
        }
        return;
    }
    // The first step is made at once, so a short tap moves the console even if no messenger exists
    // to start the repeat.
    scrollOnce();
    if (messenger)
        messenger->postMessage(static_cast<CmObject*>(this), new FMessage("StartMessage"));
}

int32 CVChScrollButton::handleMessage(FMessage& message)
{
    if (message.isMessage("Timer")) {
        if (!m_repeatTimer)
            return 1;
        // A dialog that opens while the button is held ends the repeat; it takes a new press to
        // resume.
        if (isModal()) {
            m_repeatTimer->stop();
            return 1;
        }
        scrollOnce();
        // The first tick comes after kFirstRepeatMs and switches the timer to kRepeatMs. Later
        // ticks find that interval set and do not restart it.
        if (m_repeatTimer->getInterval() != kRepeatMs)
            m_repeatTimer->start(kRepeatMs);
        return 1;
    }
    if (message.isMessage("StartMessage")) {
        // Modal state may have changed between the press and this message.
        if (m_repeatTimer && !isModal())
            m_repeatTimer->start(kFirstRepeatMs);
        return 1;
    }
    if (message.isMessage("StopMessage")) {
        if (m_repeatTimer)
            m_repeatTimer->stop();
        return 1;
    }
    return KIV_Button::handleMessage(message);
}

} // namespace JLU
