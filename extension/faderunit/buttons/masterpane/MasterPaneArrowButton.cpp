/*
 * Turns an arrow's press and release into console remote button events and keeps a held arrow
 * repeating from a timer. input() sends the first press and starts the timer; each tick then
 * arrives in handleMessage(), which sends another press and shortens the interval after the first
 * one. An arrow held for 850 ms sends presses at about 0, 600, 700 and 800 ms.
 */
#include "extension/faderunit/buttons/masterpane/MasterPaneArrowButton.h"

#include "extension/faderunit/buttons/masterpane/MasterPaneControlArea.h"

#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/timers/UTimer.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;

namespace {

// The console device's remote button states.
constexpr int32 kArrowPress = 0;
constexpr int32 kArrowRelease = 1;

} // namespace

namespace JLU {

MasterPaneArrowButton::MasterPaneArrowButton(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 element,
    int16 buttonId, IConsoleDevice* consoleDevice)
    : KIV_Button(hostContext, device, element, MasterPaneControlArea::kAreaId, 0, 0, 0, nullptr, nullptr)
    , m_buttonId(buttonId)
    , m_consoleDevice(consoleDevice)
    , m_repeatTimer(adoptRef(new UTimer(this, kRepeatTag, kFirstRepeatMs)))
{
    // Keeps the timer idle until a press starts it, so no tick can come from an untouched arrow.
    m_repeatTimer->stop();
}

MasterPaneArrowButton::~MasterPaneArrowButton()
{
    m_repeatTimer->stop();
}

void MasterPaneArrowButton::input(int32 value, uint8)
{
    m_pressed = value ? 1 : 0;
    if (!isModal() && m_consoleDevice)
        m_consoleDevice->remoteButton(value ? kArrowPress : kArrowRelease, m_buttonId);
    // Each press starts again from the long delay, since the last hold may have left the timer at
    // the short one. The stop on release does not depend on the modal state, so a repeat ends even
    // when no release event is sent.
    if (value && !isModal())
        m_repeatTimer->start(kFirstRepeatMs);
    else if (!value)
        m_repeatTimer->stop();
}

int32 MasterPaneArrowButton::handleMessage(FMessage& message)
{
    // The sender is compared as well as the name, so another timer's message is left unhandled.
    if (!message.isMessage("Timer") || message.getObject("Timer") != static_cast<CmObject*>(m_repeatTimer.get()))
        return 0;
    if (isModal()) {
        m_repeatTimer->stop();
        return 1;
    }
    if (m_consoleDevice)
        m_consoleDevice->remoteButton(kArrowPress, m_buttonId);
    // Restarts only on the first tick; later ticks find the short interval already set and leave
    // the timer running.
    if (m_repeatTimer->getInterval() != kRepeatMs)
        m_repeatTimer->start(kRepeatMs);
    return 1;
}

} // namespace JLU
