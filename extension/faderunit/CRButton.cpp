/*
 * Gives fader-unit buttons common access to the host's control room: finding mixer objects by
 * name, following their changes, and reading or writing their values. The watch and value helpers
 * accept null, so the result of a failed lookup can be passed straight on.
 */
#include "extension/faderunit/CRButton.h"

#include "extension/model/MixerChildLookup.h"

#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace JLU {

CRButton::CRButton(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 ledId, uint8 red, uint8 green,
    uint8 blue, bool onMonitor)
    : KIV_Button(hostContext, device, ledId, kAreaId, red, green, blue, nullptr, nullptr)
    , m_updateHandler(lookupHostService<IUpdateHandler>(hostContext))
    , m_onMonitor(onMonitor)
{
}

// Without an update handler nothing is registered; unwatch() needs the same object to undo this.
void CRButton::watch(FUnknown* object)
{
    if (m_updateHandler && object)
        m_updateHandler->addDependent(object, this);
}

void CRButton::unwatch(FUnknown* object)
{
    if (m_updateHandler && object)
        m_updateHandler->removeDependent(object, this);
}

OPtr<IMixerObject> CRButton::hostObject(const char8* name) const
{
    return findHostMixerObject(hostContext(), name);
}

// A missing control room counts as not disabled.
bool CRButton::isDisabled(IMixerObject* controlRoom)
{
    return controlRoom && isOn(controlRoom->findValue("disableControlRoom"));
}

IMixerObject* CRButton::controlRoomChannel(IMixerObject* controlRoom, const char8* name)
{
    return findChildByName(findChannelsChild(controlRoom), name);
}

void CRButton::write(IValue* value, int32 state)
{
    if (value)
        value->setValueNotify(state, true);
}

// A missing value reads as off, and any value other than 0 as on.
bool CRButton::isOn(IValue* value)
{
    return value && value->getValue() != 0;
}

} // namespace JLU
