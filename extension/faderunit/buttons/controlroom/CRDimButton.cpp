/*
 * Toggles a host value and mirrors it on the LED. The control room has to be set first, because
 * findAlertDim searches below it; both objects are watched, and update keeps the LED in step with
 * them. A destroyed value is dropped, and the next change of an enabled control room looks for it
 * again.
 */
#include "extension/faderunit/buttons/controlroom/CRDimButton.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace JLU {

CRDimButton::CRDimButton(IHostServiceDirectory* hostContext, IControlDevice* device)
    : CRButton(hostContext, device, kLedId, 255, 165, 0, true)
{
}

CRDimButton::~CRDimButton()
{
    unwatch(m_alertDim.get());
    unwatch(m_controlRoom.get());
    showLed(kLedOff);
}

void CRDimButton::setControlRoom(IMixerObject* controlRoom)
{
    if (!hasUpdateHandler())
        return;
    // The old object is unwatched before the member is overwritten, while the button can still
    // name it.
    unwatch(m_controlRoom.get());
    m_controlRoom = controlRoom;
    watch(m_controlRoom.get());
}

void CRDimButton::findAlertDim()
{
    // A value already held is kept, so repeated calls do not watch it twice.
    if (m_alertDim)
        return;
    IMixerObject* channel = controlRoomChannel(m_controlRoom.get(), "ControlRoomChannel");
    m_alertDim = channel ? channel->findValue("enableAlertDim") : nullptr;
    watch(m_alertDim.get());
}

void CRDimButton::input(int32 value, uint8)
{
    if (!value || isModal() || !m_alertDim)
        return;
    write(m_alertDim.get(), isOn(m_alertDim.get()) ? 0 : 1);
    refreshLed();
}

void CRDimButton::refreshLed()
{
    if (isDisabled(m_controlRoom.get()) || !m_alertDim) {
        showLed(kLedOff);
        return;
    }
    showLed(isOn(m_alertDim.get()) ? kLedOn : kLedDim);
}

void CRDimButton::update(FUnknown* changed, int32 message)
{
    const FUnknown* identity = identityOf(changed);
    if (m_alertDim && identity == identityOf(m_alertDim.get())) {
        // Clearing the member stops input and refreshLed from using the destroyed value, and it is
        // also what lets findAlertDim search again.
        if (message == UValue::kDestroyed) {
            unwatch(m_alertDim.get());
            m_alertDim = nullptr;
            showLed(kLedDim);
        } else if (message == UValue::kChanged) {
            refreshLed();
        }
        return;
    }
    if (message == UValue::kChanged && m_controlRoom && identity == identityOf(m_controlRoom.get())) {
        if (!isDisabled(m_controlRoom.get()))
            findAlertDim();
        refreshLed();
    }
}

} // namespace JLU
