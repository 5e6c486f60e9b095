/*
 * Builds the control-room area by giving each element from 0 to 13 and the encoder's push its key
 * object. Some keys work on the unit's shared values, which are fetched once and handed on, and
 * others get only the unit. The element number passed to addKey and the one given to the key must
 * agree, as the key uses its own number for its LED and its role.
 */
#include "extension/masterunit/monitor/ControlRoomArea.h"

#include "extension/masterunit/keys/AccessBtn.h"
#include "extension/masterunit/monitor/DownMixBtn.h"
#include "extension/masterunit/core/JMU_Device.h"
#include "extension/masterunit/core/JMU_Area.h"
#include "extension/masterunit/core/JMU_SharedValues.h"
#include "extension/masterunit/monitor/MonitorBtn.h"
#include "extension/masterunit/monitor/PhonesBtn.h"
#include "extension/masterunit/monitor/REncoderBtn.h"
#include "extension/masterunit/monitor/crOnOffBtn.h"
#include "extension/masterunit/monitor/soloClrBtn.h"

using namespace Quillmark;

namespace JMU {

namespace {

// The display page that the access key of element 0 stands for.
constexpr int32 kControlRoomPage = 8;
constexpr uint8 kArea = JMU_Area::ControlRoomArea;

} // namespace

ControlRoomArea::ControlRoomArea(IHostServiceDirectory* hostContext, JMU_Device* unit)
{
    JMU_SharedValues* shared = &unit->sharedValues();
    // Only the display page is given to the access key; its other two values are left null.
    const AccessBtn::Values pages { shared->value(JMU_SharedValues::kDisplayPage), nullptr, nullptr };
    addKey(0, adoptRef(new AccessBtn(hostContext, unit, kArea, 0, kControlRoomPage, pages)), true);
    // The three crOnOffBtn keys differ only in element, value name and colour: green for the
    // reference level, red for mute, orange for alert dim.
    addKey(1, adoptRef(new crOnOffBtn(hostContext, kArea, 1, "applyRefVolume", shared, unit, crOnOffBtn::kGreenIndex)), true);
    addKey(2, adoptRef(new soloClrBtn(hostContext, unit)), true);
    addKey(3, adoptRef(new crOnOffBtn(hostContext, kArea, 3, "mute", shared, unit, crOnOffBtn::kRedIndex)), true);
    addKey(4, adoptRef(new crOnOffBtn(hostContext, kArea, 4, "enableAlertDim", shared, unit, crOnOffBtn::kOrangeIndex)), true);
    // DownMixBtn derives its preset from its element number, so these four must stay consecutive
    // and in preset order.
    for (uint8 element = 5; element <= 8; ++element)
        addKey(element, adoptRef(new DownMixBtn(hostContext, element, unit)), true);
    for (uint8 element = 9; element <= 12; ++element)
        addKey(element, adoptRef(new MonitorBtn(hostContext, element, unit)), true);
    addKey(13, adoptRef(new PhonesBtn(hostContext, shared, unit)), true);
    // The push is added with false, unlike the keys above, so an area refresh passes it by.
    addKey(REncoderBtn::kElementId, adoptRef(new REncoderBtn(hostContext, shared, unit)), false);
}

} // namespace JMU
