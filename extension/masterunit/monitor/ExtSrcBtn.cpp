/*
 * Writes a return's index into one value shared by the group, so picking one return deselects the
 * others, and draws the key by comparing that value with its own index. A press does not draw by
 * itself; its notifying write leads back to refreshLed through the base class.
 */
#include "extension/masterunit/monitor/ExtSrcBtn.h"

#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"

#include <string>

using namespace Quillmark;

namespace JMU {

ExtSrcBtn::ExtSrcBtn(IHostServiceDirectory* hostContext, uint8 elementId, IValue* syncValue, IControlDevice* device)
    : MonitorValueBtn(hostContext, device, elementId, 5, "returnSelect", 255, 0, 0)
    , m_sync(syncValue)
{
    start();
}

void ExtSrcBtn::input(int32 value, uint8)
{
    const bool pressed = value != 0;
    if ((pressed && isModal()) || !hasChannel("ExternalReturnChannel", returnIndex()) || !pressed || !this->value())
        return;
    this->value()->setValueNotify(returnIndex(), true);
}

void ExtSrcBtn::refreshLed()
{
    if (!hasChannel("ControlRoomChannel")) {
        showOff();
    } else if (value() && hasChannel("ExternalReturnChannel", returnIndex())) {
        const bool selected = value()->getValue() == returnIndex();
        // Names count from 1 and indices from 0: element 11 has index 2 and mirrors into
        // returnSelect3.
        const std::string mirror = "returnSelect" + std::to_string(returnIndex() + 1);
        if (IValue* own = controlRoom()->findValue(mirror.c_str()))
            own->setValueNotify(selected ? 1 : 0, false);
        showOnOrDim(selected);
    } else {
        showOff();
    }
    // Runs whichever branch was taken, so a key that goes dark flips the value too.
    if (m_sync)
        m_sync->setValueNotify(m_sync->getValue() == 0 ? 1 : 0, false);
}

} // namespace JMU
