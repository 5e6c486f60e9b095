/*
 * Turns the mixer's channel selection into an LED state and lets that state decide what a press
 * writes to "gangChannels". The poll timer and refresh both go through selectionState, so input
 * scans nothing itself and acts on the state last shown. A press has an effect only once a device
 * has supplied a gang value.
 */
#include "extension/faderunit/buttons/channelview/CVLinkButton.h"

#include "extension/faderunit/core/ChannelViewRecords.h"

#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "ui/application/timers/UTimer.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;
using Quillmark::TrackMixer::IMixerObject;

namespace JLU {

CVLinkButton::CVLinkButton(IHostServiceDirectory* hostContext, IControlDevice* device)
    : KIV_Button(hostContext, device, kElement, 4, 0, 255, 0, nullptr, nullptr)
{
}

CVLinkButton::~CVLinkButton()
{
    if (m_pollTimer)
        m_pollTimer->stop();
    setLedState(kLedOff, 0);
}

void CVLinkButton::setHostDevice(IConsoleDevice* consoleDevice)
{
    if (IValue* gang = consoleDevice ? consoleDevice->findValue("gangChannels") : nullptr)
        m_gangValue = gang;
    if (m_pollTimer)
        m_pollTimer->stop();
    m_pollTimer = adoptRef(new UTimer(this, 0, kPollMs));
    m_consoleDevice = consoleDevice;
}

void CVLinkButton::setConsoleDevice(IConsoleDevice* consoleDevice)
{
    if (IValue* gang = consoleDevice ? consoleDevice->findValue("gangChannels") : nullptr)
        m_gangValue = gang;
    m_consoleDevice = consoleDevice;
    refresh();
}

void CVLinkButton::refresh()
{
    setLedState(selectionState(), 0);
}

int32 CVLinkButton::selectionState() const
{
    const OPtr<IMixerObject> mixer = ChannelViewRecords::mixer(hostContext());
    if (!mixer || !m_consoleDevice)
        return kLedOff;
    int32 selectedCount = 0;
    bool allGrouped = true;
    for (int32 index = 0; index < mixer->countChildren(); ++index) {
        IMixerObject* channel = mixer->getChild(index);
        IValue* selected = channel ? channel->findValue("selected") : nullptr;
        if (!selected || selected->getValue() == 0)
            continue;
        // One hidden channel in the selection ends the scan dark, whatever was counted before it.
        if (ChannelViewRecords::isHidden(m_consoleDevice, channel))
            return kLedOff;
        ++selectedCount;
        IValue* grouped = channel->findValue("usedInGroup");
        allGrouped = allGrouped && grouped && grouped->getValue() != 0;
    }
    // With three channels selected and two of them grouped, allGrouped ends false and the LED is
    // dim; grouping the third makes it lit.
    if (selectedCount < 2)
        return kLedOff;
    return allGrouped ? kLedOn : kLedDim;
}

void CVLinkButton::input(int32 value, uint8)
{
    // Releases arrive as value 0 and do nothing. A dark LED means there is no selection to gang,
    // so the press is dropped.
    if (!value || !m_gangValue || ledState() == kLedOff || isModal())
        return;
    // Dim writes 1 and lit writes 0.
    m_gangValue->setValueNotify(ledState() == kLedDim ? 1 : 0, true);
}

int32 CVLinkButton::handleMessage(FMessage& message)
{
    // The sender is compared as well as the name, so another timer's message goes on to the base
    // class.
    if (message.isMessage("Timer") && m_pollTimer && message.getObject("Timer") == static_cast<CmObject*>(m_pollTimer.get())) {
        changeLedState(selectionState(), 0);
        return 1;
    }
    return KIV_Button::handleMessage(message);
}

} // namespace JLU
