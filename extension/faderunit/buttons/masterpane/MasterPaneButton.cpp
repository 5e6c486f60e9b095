/*
 * Forwards a pane button's press and release straight to the console device and shows the held
 * state on the LED. There is no modal test and no timer, so each input gives exactly one LED
 * change and, when a console device is set, one remote event.
 */
#include "extension/faderunit/buttons/masterpane/MasterPaneButton.h"

#include "extension/faderunit/buttons/masterpane/MasterPaneControlArea.h"

#include "base/modules/trackmixer/IConsoleDevice.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;

namespace JLU {

MasterPaneButton::MasterPaneButton(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 element,
    int16 buttonId, IConsoleDevice* consoleDevice)
    : KIV_Button(hostContext, device, element, MasterPaneControlArea::kAreaId, 255, 165, 0, nullptr, nullptr)
    , m_buttonId(buttonId)
    , m_consoleDevice(consoleDevice)
{
}

MasterPaneButton::~MasterPaneButton()
{
    setLedState(kLedOff, 0);
}

void MasterPaneButton::input(int32 value, uint8)
{
    // The console's states run opposite to value: a nonzero value is sent as 0 (press), zero as 1
    // (release). The LED below follows the button even with no console device.
    if (m_consoleDevice)
        m_consoleDevice->remoteButton(value ? 0 : 1, m_buttonId);
    setLedState(value ? kLedOn : kLedDim, 0);
}

} // namespace JLU
