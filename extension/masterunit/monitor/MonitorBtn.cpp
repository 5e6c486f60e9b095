/*
 * Selects a speaker set by writing its index into a value that the whole group shares, so lighting
 * one key dims the others once they redraw.
 */
#include "extension/masterunit/monitor/MonitorBtn.h"

#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;

namespace JMU {

MonitorBtn::MonitorBtn(IHostServiceDirectory* hostContext, uint8 elementId, IControlDevice* device)
    : MonitorValueBtn(hostContext, device, elementId, 6, "outputSelect", 255, 165, 0)
{
    start();
}

void MonitorBtn::input(int32 value, uint8)
{
    if (value == 0 || isModal() || !hasChannel("SpeakerOutChannel", outputIndex()) || !this->value())
        return;
    // Element 11 writes 2. The notifying write brings the redraw through the base class's update.
    this->value()->setValueNotify(outputIndex(), true);
}

void MonitorBtn::refreshLed()
{
    if (!value() || !hasChannel("ControlRoomChannel") || !hasChannel("SpeakerOutChannel", outputIndex())) {
        showOff();
        return;
    }
    showOnOrDim(value()->getValue() == outputIndex());
}

} // namespace JMU
