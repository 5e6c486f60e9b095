/*
 * Selects a down-mix preset on a press and lights the key whose preset is the current one.
 */
#include "extension/masterunit/monitor/DownMixBtn.h"

#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;

namespace JMU {

DownMixBtn::DownMixBtn(IHostServiceDirectory* hostContext, uint8 elementId, IControlDevice* device)
    : MonitorValueBtn(hostContext, device, elementId, 6, "blendshiftor:presetSelect", 0, 255, 0)
{
    start();
}

DownMixBtn::~DownMixBtn()
{
    showOff();
}

void DownMixBtn::input(int32 value, uint8)
{
    // The parameter hides the method value(), hence this->value() here and below. Releases do
    // nothing.
    if (value == 0 || isModal() || !hasChannel("SpeakerOutChannel") || !this->value())
        return;
    // Writes the key's distance from kFirstElement, the same number refreshLed compares with, so
    // both must change together.
    this->value()->setValueNotify(ledId() - kFirstElement, true);
}

void DownMixBtn::refreshLed()
{
    if (!value() || !hasChannel("ControlRoomChannel") || !hasChannel("SpeakerOutChannel")) {
        showOff();
        return;
    }
    // The selected preset's key is on and the others are dim; off means that the value or a
    // channel is absent.
    showOnOrDim(value()->getValue() == ledId() - kFirstElement);
}

} // namespace JMU
