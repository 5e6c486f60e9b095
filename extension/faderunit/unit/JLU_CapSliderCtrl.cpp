/*
 * Builds the scroll slider with its area and relays slot assignments, console device changes and
 * shutdown to it. No pointer to the slider is kept here: each call looks it up through the area,
 * so calls made before build find none. A console device known before build reaches the slider
 * through its constructor, a later one through rebind.
 */
#include "extension/faderunit/unit/JLU_CapSliderCtrl.h"

#include "extension/device/KIV_Device.h"
#include "extension/faderunit/unit/JLU_CapSlider.h"
#include "extension/faderunit/unit/JLU_ScrollSliderArea.h"

#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IMixerObject.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;
using Quillmark::TrackMixer::IMixerObject;

namespace JLU {

JLU_CapSliderCtrl::JLU_CapSliderCtrl(IHostServiceDirectory* hostContext, IConsoleDevice* consoleDevice)
    : m_hostContext(hostContext)
    , m_consoleDevice(consoleDevice)
{
}

tresult JLU_CapSliderCtrl::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<TrackMixer::IChannelSlotTarget>(iid, this, obj))
        return kResultOk;
    return KIV_CapSliderCtrl::queryInterface(iid, obj);
}

void JLU_CapSliderCtrl::build(KIV_Device* device, UnitValues* unitValues, StripMap* stripMap)
{
    if (!findArea(JLU_ScrollSliderArea::kAreaId)) {
        const OPtr<JLU_ScrollSliderArea> area = adoptRef(new JLU_ScrollSliderArea);
        addArea(JLU_ScrollSliderArea::kAreaId, area.get());
    }
    // The local area reference above ends with its block, hence the second lookup below.
    const OPtr<JLU_CapSlider> slider = adoptRef(new JLU_CapSlider(
        m_hostContext, device, JLU_ScrollSliderArea::kSliderElement, unitValues, m_consoleDevice, stripMap));
    findArea(JLU_ScrollSliderArea::kAreaId)->addCapSlider(JLU_ScrollSliderArea::kSliderElement, slider.get());
    slider->initialize();
}

JLU_CapSlider* JLU_CapSliderCtrl::slider() const
{
    KIV_Area* area = findArea(JLU_ScrollSliderArea::kAreaId);
    // The cast gives null for a missing element as well as for one of another type, so callers
    // need one test.
    return area ? dynamic_cast<JLU_CapSlider*>(area->element(JLU_ScrollSliderArea::kSliderElement)) : nullptr;
}

tresult JLU_CapSliderCtrl::setSlotChannel(int32 slot, IMixerObject* channel, int32)
{
    if (!findArea(JLU_ScrollSliderArea::kAreaId))
        return kInvalidArgument;
    JLU_CapSlider* capSlider = slider();
    // A result of 1 has two causes: no slider, or a slot above 15 such as 16.
    return capSlider ? capSlider->assignSlot(slot, channel) : 1;
}

void JLU_CapSliderCtrl::rebind(IConsoleDevice* consoleDevice)
{
    // Stored even without a slider, so that a later build passes it on.
    m_consoleDevice = consoleDevice;
    if (JLU_CapSlider* capSlider = slider())
        capSlider->setMixerWindow(consoleDevice);
}

void JLU_CapSliderCtrl::shutdown()
{
    if (JLU_CapSlider* capSlider = slider())
        capSlider->endGesture();
}

} // namespace JLU
