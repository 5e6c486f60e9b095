/*
 * Gives the control-room buttons their shared steps for looking up host mixer objects and for
 * reading and writing host values. The value helpers accept null, so a button can pass on the
 * result of a failed lookup without checking it first.
 */
#include "extension/faderunit/buttons/controlroom/CRButton.h"

#include "extension/model/MixerChildLookup.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace JLU {

CRButton::CRButton(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 ledId, uint8 red, uint8 green,
    uint8 blue, bool onMonitor)
    : WatchingButton(hostContext, device, ledId, kAreaId, red, green, blue)
    , m_onMonitor(onMonitor)
{
}

OPtr<IMixerObject> CRButton::hostObject(const char8* name) const
{
    return findHostMixerObject(hostContext(), name);
}

bool CRButton::isDisabled(IMixerObject* controlRoom)
{
    // A missing control room or a missing value counts as enabled, so callers test separately for
    // the objects they need.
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

bool CRButton::isOn(IValue* value)
{
    return value && value->getValue() != 0;
}

} // namespace JLU
