/*
 * Fills the button controller with the master unit's twelve key areas and sends their LEDs again
 * on request. The constructor makes each area with the same host context and unit and registers it
 * under its area id through addOnce. A refresh then finds the areas by id in a fixed order, so an
 * area added here is refreshed just when its id also stands in kRefreshOrder.
 */
#include "extension/masterunit/unit/JMU_BtnCtrl.h"

#include "extension/masterunit/automation/AutomationArea.h"
#include "extension/masterunit/comm/CommArea.h"
#include "extension/masterunit/monitor/ControlRoomArea.h"
#include "extension/masterunit/keypad/DspAccessArea.h"
#include "extension/masterunit/edit/EditArea.h"
#include "extension/masterunit/unit/JMU.h"
#include "extension/masterunit/core/JMU_Area.h"
#include "extension/masterunit/keys/JMU_KeyArea.h"
#include "extension/masterunit/monitor/MonitorArea.h"
#include "extension/masterunit/knobs/MultiFuncKnobArea.h"
#include "extension/masterunit/transport/NaviArea.h"
#include "extension/masterunit/keypad/NumKeysArea.h"
#include "extension/masterunit/monitor/StudioArea.h"
#include "extension/masterunit/assign/UserAssignableArea.h"
#include "extension/masterunit/wheel/WheelArea.h"

#include <array>

using namespace Quillmark;

namespace JMU {

namespace {

// The areas in the order of a refresh.
constexpr std::array<uint8, 12> kRefreshOrder { 0, 3, 5, 4, 6, 12, 7, 8, 11, 10, 13, 9 };

template<class Area>
void addOnce(JMU_BtnCtrl& controller, uint8 areaId, OPtr<Area> area)
{
    // The caller has already built the area, so for an id that is taken the new one is simply
    // released when the parameter goes out of scope, and the first stays registered.
    if (!controller.findArea(areaId))
        controller.addArea(areaId, area.get());
}

} // namespace

JMU_BtnCtrl::JMU_BtnCtrl(IHostServiceDirectory* hostContext, JMU* unit)
{
    addOnce(*this, JMU_Area::DspAccessArea, adoptRef(new DspAccessArea(hostContext, unit)));
    addOnce(*this, JMU_Area::MultiFuncKnobArea, adoptRef(new MultiFuncKnobArea(hostContext, unit)));
    addOnce(*this, JMU_Area::MonitorArea, adoptRef(new MonitorArea(hostContext, unit)));
    addOnce(*this, JMU_Area::StudioArea, adoptRef(new StudioArea(hostContext, unit)));
    addOnce(*this, JMU_Area::ControlRoomArea, adoptRef(new ControlRoomArea(hostContext, unit)));
    addOnce(*this, JMU_Area::NumericKeysArea, adoptRef(new NumKeysArea(hostContext, unit)));
    addOnce(*this, JMU_Area::AutomationArea, adoptRef(new AutomationArea(hostContext, unit)));
    addOnce(*this, JMU_Area::UserAssignableArea, adoptRef(new UserAssignableArea(hostContext, unit)));
    addOnce(*this, JMU_Area::NaviArea, adoptRef(new NaviArea(hostContext, unit)));
    addOnce(*this, JMU_Area::EditArea, adoptRef(new EditArea(hostContext, unit)));
    addOnce(*this, JMU_Area::WheelArea, adoptRef(new WheelArea(hostContext, unit)));
    addOnce(*this, JMU_Area::CommArea, adoptRef(new CommArea(hostContext, unit)));
}

void JMU_BtnCtrl::refresh()
{
    for (uint8 areaId : kRefreshOrder) {
        // An id without an area, or an area that is no JMU_KeyArea, casts to null and is skipped,
        // so the rest are still refreshed.
        if (auto* area = dynamic_cast<JMU_KeyArea*>(findArea(areaId)))
            area->refresh();
    }
}

} // namespace JMU
