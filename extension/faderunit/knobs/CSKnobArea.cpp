/*
 * Makes a strip's two knobs and passes channel and console device changes on to both. The methods
 * walk rows 0 and 1 and look each knob up by its element id through knob(), so they skip a row
 * that has no knob yet. build sets each knob up and joins it to the edit group, and the destructor
 * undoes this in the other direction. The area keeps no knob pointers of its own; its element
 * table is the one place they are found.
 */
#include "extension/faderunit/knobs/CSKnobArea.h"

#include "extension/faderunit/knobs/MultiFunctionKnob.h"
#include "extension/faderunit/core/UnitValues.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/messages/FMessenger.h"
#include "platform/system/Assert.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;
using Quillmark::TrackMixer::IMixerObject;

namespace {

// The knobs' element ids by knob row.
constexpr uint8 kKnobElements[2] = { JLU::MultiFunctionKnob::kRow0Element, JLU::MultiFunctionKnob::kRow1Element };

} // namespace

namespace JLU {

CSKnobArea::CSKnobArea(IHostServiceDirectory* hostContext, UnitValues* unitValues)
    : m_hostContext(hostContext)
    , m_unitValues(unitValues)
{
    QM_ASSERT(unitValues, "a knob area needs its unit's values");
}

CSKnobArea::~CSKnobArea()
{
    // Unbinding comes first because it needs no messenger: it still happens when the messenger is
    // gone and the return below is taken.
    for (uint8 row : { 0, 1 }) {
        if (MultiFunctionKnob* control = knob(row))
            control->unbind();
    }
    FMessenger* messenger = FMessenger::instance();
    if (!messenger)
        return;
    const int32 editGroup = m_unitValues->group(UnitValues::editGroup);
    for (uint8 row : { 0, 1 }) {
        if (MultiFunctionKnob* control = knob(row)) {
            // The cast picks the same base pointer to which MultiFunctionKnob::postToSelf
            // addresses its messages, so the queued ones are matched.
            messenger->cancelMessages(static_cast<CmObject*>(control));
            messenger->removeFromGroup(editGroup, control);
        }
    }
}

int32 CSKnobArea::build(
    KIV_Device* device, int32 stripIndex, uint8 areaId, IConsoleDevice* consoleDevice, StripMap* stripMap, UnitState* unitState)
{
    QM_ASSERT(stripIndex >= 0 && stripIndex < UnitValues::kStripCount, "a strip is 0 to 15");
    const int32 editGroup = m_unitValues->group(UnitValues::editGroup);
    for (uint8 row : { 0, 1 }) {
        const uint8 element = kKnobElements[row];
        const OPtr<MultiFunctionKnob> made = adoptRef(new MultiFunctionKnob(
            m_hostContext, device, element, stripIndex, areaId, m_unitValues, consoleDevice, stripMap, unitState, row));
        // An element already present keeps its first knob; the new one is still set up.
        if (!findElement(element))
            addElement(element, made.get());
        // attach runs before the knob joins the edit group, so the timers and the first reading of
        // the mode are in place when a group message comes.
        made->attach();
        if (FMessenger* messenger = FMessenger::instance())
            messenger->addToGroup(editGroup, made.get());
    }
    return 0;
}

tresult CSKnobArea::setChannel(IMixerObject* channel)
{
    for (uint8 row : { 0, 1 }) {
        if (MultiFunctionKnob* control = knob(row))
            control->setStripChannel(channel);
    }
    return 0;
}

tresult CSKnobArea::setConsoleDevice(IConsoleDevice* consoleDevice)
{
    for (uint8 row : { 0, 1 }) {
        if (MultiFunctionKnob* control = knob(row))
            control->setConsoleDevice(consoleDevice);
    }
    return 0;
}

MultiFunctionKnob* CSKnobArea::knob(uint8 row) const
{
    QM_ASSERT(row <= 1, "a strip has knob rows 0 and 1");
    // The cast gives null for an absent element as for one of another type, and the callers test
    // for that.
    return dynamic_cast<MultiFunctionKnob*>(findElement(kKnobElements[row]));
}

} // namespace JLU
