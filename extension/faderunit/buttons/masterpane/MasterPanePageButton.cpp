/*
 * Sends the console device's setup page value back to 0 on a press and lights the LED while the
 * button is held. The value is looked up by name at each press, so nothing has to be renewed here
 * when the console device is replaced.
 */
#include "extension/faderunit/buttons/masterpane/MasterPanePageButton.h"

#include "extension/faderunit/buttons/masterpane/MasterPaneControlArea.h"

#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;

namespace JLU {

MasterPanePageButton::MasterPanePageButton(IHostServiceDirectory* hostContext, IControlDevice* device,
    IConsoleDevice* consoleDevice)
    : KIV_Button(hostContext, device, kElement, MasterPaneControlArea::kAreaId, 255, 165, 0, nullptr, nullptr)
    , m_consoleDevice(consoleDevice)
{
}

MasterPanePageButton::~MasterPanePageButton()
{
    setLedState(kLedOff, 0);
}

void MasterPanePageButton::input(int32 value, uint8)
{
    // Only presses are stopped by the modal state. A release still gets through, so a button
    // pressed before the host became modal does not stay lit.
    if (value && isModal())
        return;
    setLedState(value ? kLedOn : kLedDim, 0);
    if (!value || !m_consoleDevice)
        return;
    // A console device without this value leaves the press with no effect beyond the LED.
    if (IValue* page = m_consoleDevice->findValue("mixerSetupPage"))
        page->setValueNotify(0, true);
}

} // namespace JLU
