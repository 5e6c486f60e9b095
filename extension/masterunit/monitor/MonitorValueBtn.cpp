/*
 * Holds what the value-bound keys share: finding the value, watching it and the control room, and
 * turning a change of either into a redraw. A subclass constructor ends with start, and from then
 * on update calls the subclass's refreshLed.
 */
#include "extension/masterunit/monitor/MonitorValueBtn.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

using namespace Quillmark;

namespace JMU {

MonitorValueBtn::MonitorValueBtn(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 ledId,
    uint8 areaId, const char8* valueName, uint8 red, uint8 green, uint8 blue)
    : Jmu_Btn(hostContext, device, ledId, areaId, 0, nullptr, nullptr)
    , m_controlRoom(hostContext)
{
    setColour(red, green, blue);
    if (controlRoom() && valueName)
        m_value = controlRoom()->findValue(valueName);
}

MonitorValueBtn::~MonitorValueBtn()
{
    unwatch(m_value.get());
    unwatch(controlRoom());
}

// Kept out of the constructor because refreshLed is pure virtual here; during base construction
// the call could not reach the subclass.
void MonitorValueBtn::start()
{
    watch(controlRoom());
    watch(m_value.get());
    refreshLed();
}

bool MonitorValueBtn::hasChannel(const char8* text, int32 n) const
{
    return findNthMixerChannel(controlRoom(), text, n) != nullptr;
}

void MonitorValueBtn::update(FUnknown* changed, int32 message)
{
    // One object can be reached through different interface pointers, so identities are compared
    // instead of the raw pointers.
    const FUnknown* identity = identityOf(changed);
    if (message != UValue::kChanged || !identity)
        return;
    if ((controlRoom() && identity == identityOf(controlRoom())) || (m_value && identity == identityOf(m_value.get())))
        refreshLed();
}

} // namespace JMU
