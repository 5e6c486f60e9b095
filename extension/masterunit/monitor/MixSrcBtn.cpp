/*
 * Each key toggles a value of its own, so several sources can be on at once. The value's name is
 * built from the element number, and refreshLed looks up the source with the same index to pick
 * the colour before it chooses lit or dim.
 */
#include "extension/masterunit/monitor/MixSrcBtn.h"

#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IMonitorSourceList.h"
#include "base/modules/trackmixer/IMonitorSourceState.h"
#include "base/runtime/valueobjects/IValue.h"

#include <string>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace JMU {

namespace {

std::string selectName(uint8 elementId)
{
    // Element 17 gives monitorSourceSelect1 and element 24 gives monitorSourceSelect8.
    return "monitorSourceSelect" + std::to_string(elementId - MixSrcBtn::kFirstElement + 1);
}

} // namespace

// The temporary name lives until the base constructor returns, which is enough because the base
// class does not keep the pointer.
MixSrcBtn::MixSrcBtn(IHostServiceDirectory* hostContext, uint8 elementId, IValue* syncValue, IControlDevice* device)
    : MonitorValueBtn(hostContext, device, elementId, 5, selectName(elementId).c_str(), 255, 0, 0)
    , m_sync(syncValue)
{
    start();
}

MixSrcBtn::~MixSrcBtn()
{
    showOff();
}

void MixSrcBtn::input(int32 value, uint8)
{
    if (!hasChannel("ControlRoomChannel") || isModal() || value == 0 || !this->value())
        return;
    this->value()->setValueNotify(this->value()->getValue() == 0 ? 1 : 0, true);
    refreshLed();
}

void MixSrcBtn::refreshLed()
{
    if (!hasChannel("ControlRoomChannel")) {
        showOff();
    } else {
        const OPtr<IMonitorSourceList> sources = adoptRef(queryInterfaceOf<IMonitorSourceList>(controlRoom()));
        // The count is tested before getSource: with three sources, element 20 (index 3) gets null
        // and goes dark.
        FUnknown* source = sources && sourceIndex() < sources->countSources() ? sources->getSource(sourceIndex()) : nullptr;
        if (!source || !value()) {
            showOff();
        } else {
            const OPtr<IMonitorSourceState> state = adoptRef(queryInterfaceOf<IMonitorSourceState>(source));
            // A source without the state interface is drawn red, like one whose state is not 0.
            if (state && state->getSourceState() == 0)
                setColour(0, 255, 0);
            else
                setColour(255, 0, 0);
            showOnOrDim(value()->getValue() != 0);
        }
    }
    if (m_sync)
        m_sync->setValueNotify(m_sync->getValue() == 0 ? 1 : 0, false);
}

} // namespace JMU
