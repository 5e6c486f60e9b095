/*
 * Hides the selected channels once the button has been held long enough: a press starts the timer,
 * a release stops it, and the timer's message runs the agent.
 */
#include "extension/faderunit/buttons/channelview/CVChHideButton.h"

#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/timers/UTimer.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;

namespace JLU {

CVChHideButton::CVChHideButton(IHostServiceDirectory* hostContext, IControlDevice* device, IConsoleDevice* consoleDevice)
    : KIV_Button(hostContext, device, kElement, 4, 255, 0, 0, nullptr, nullptr)
    , m_consoleDevice(consoleDevice)
    , m_holdTimer(adoptRef(new UTimer(this, 0, kHoldMs)))
{
    // Keeps the timer still until the first press.
    m_holdTimer->stop();
}

CVChHideButton::~CVChHideButton()
{
    m_holdTimer->stop();
    setLedState(kLedOff, 0);
}

void CVChHideButton::input(int32 value, uint8)
{
    if (value && isModal())
        return;
    setLedState(value ? kLedOn : kLedDim, 0);
    if (value)
        m_holdTimer->start();
    else
        m_holdTimer->stop();
}

int32 CVChHideButton::handleMessage(FMessage& message)
{
    if (message.isMessage("Timer") && message.getObject("Timer") == static_cast<CmObject*>(m_holdTimer.get())) {
        // Modal state is checked again, because a dialog may have opened during the hold.
        if (m_consoleDevice && !isModal())
            m_consoleDevice->runAgent("HideSelected");
        // Stopped after the first message, so holding on does not hide again; only a new press
        // restarts it.
        m_holdTimer->stop();
        return 1;
    }
    return KIV_Button::handleMessage(message);
}

} // namespace JLU
