/*
 * Creates the button areas of a fader unit and passes channel assignments, console-device changes
 * and shutdown on to them. Areas are looked up by id again for each operation, so an absent area
 * is skipped rather than treated as an error. The two build methods hand the stored console device
 * to the areas that take it; a later device reaches them through rebind. Operations that run over
 * several areas return the result of the last one reached, so an earlier area's result is
 * overwritten.
 */
#include "extension/faderunit/buttons/JLU_BtnCtrl.h"

#include "extension/device/controls/KIV_Command.h"
#include "extension/device/KIV_Device.h"
#include "extension/faderunit/buttons/automation/AutomationArea.h"
#include "extension/faderunit/buttons/strip/ChannelStripArea.h"
#include "extension/faderunit/buttons/channelview/ChannelViewControlArea.h"
#include "extension/faderunit/buttons/extendedpane/ExtendedPaneControlArea.h"
#include "extension/faderunit/buttons/masterpane/MasterPaneControlArea.h"
#include "extension/faderunit/buttons/modifiers/ModifierArea.h"
#include "extension/faderunit/buttons/controlroom/MonitorArea.h"
#include "extension/faderunit/base/StripButtonArea.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/buttons/userassign/UserAssignableArea.h"
#include "extension/faderunit/buttons/workspace/WorkspaceArea.h"

#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/core/object/OPtr.h"
#include "base/modules/trackmixer/IMixerObject.h"

#include <array>

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;
using Quillmark::TrackMixer::IMixerObject;

namespace {

// The panel sections in the order of a rebind, and whether each shows the console device.
struct BtnCtrlSectionStep {
    uint8 areaId;
    bool takesConsoleDevice;
};
// Each pair is an area id and its device flag: { 4, true } hands area 4 the console device, while
// { 6, false } refreshes area 6 with null. Id 7 has no entry, and the strips follow in a loop of
// their own.
constexpr std::array<BtnCtrlSectionStep, 8> kBtnCtrlRefreshOrder { { { 0, true }, { 1, false }, { 2, false },
    { 3, false }, { 4, true }, { 5, true }, { 6, false }, { 8, true } } };
// The panel sections that a shutdown reaches before the strips.
constexpr std::array<uint8, 4> kBtnCtrlShutdownOrder { 4, 5, 6, 8 };

} // namespace

namespace JLU {

JLU_BtnCtrl::JLU_BtnCtrl(IConsoleDevice* consoleDevice, StripMap* stripMap)
    : m_consoleDevice(consoleDevice)
    , m_stripMap(stripMap)
{
}

tresult JLU_BtnCtrl::queryInterface(const FUID& iid, void** obj)
{
    // Tried first because this interface comes in through the StripSlotTarget base, beside
    // KIV_BtnCtrl; other ids go on to the base class.
    if (answerInterface<TrackMixer::IChannelSlotTarget>(iid, this, obj))
        return kResultOk;
    return KIV_BtnCtrl::queryInterface(iid, obj);
}

int32 JLU_BtnCtrl::build(IHostServiceDirectory* hostContext, KIV_Device* device, UnitValues* values, UnitState* unitState)
{
    const OPtr<ExtendedPaneControlArea> extendedPane
        = adoptRef(new ExtendedPaneControlArea(hostContext, device, values, m_stripMap, unitState, m_consoleDevice));
    addArea(ExtendedPaneControlArea::kAreaId, extendedPane.get());
    extendedPane->build();
    const OPtr<AutomationArea> automation = adoptRef(new AutomationArea);
    // An area already held under this id stays in place, and the new one isn't added.
    if (!findArea(AutomationArea::kAreaId))
        addArea(AutomationArea::kAreaId, automation.get());
    automation->build(hostContext, device, AutomationArea::kAreaId);
    const OPtr<WorkspaceArea> workspace = adoptRef(new WorkspaceArea);
    addArea(WorkspaceArea::kAreaId, workspace.get());
    workspace->build(hostContext, device);
    const OPtr<MonitorArea> monitor = adoptRef(new MonitorArea);
    addArea(kMonitorArea, monitor.get());
    monitor->build(hostContext, device, values);
    const OPtr<ChannelViewControlArea> channelView
        = adoptRef(new ChannelViewControlArea(hostContext, device, values, m_stripMap, m_consoleDevice));
    addArea(ChannelViewControlArea::kAreaId, channelView.get());
    channelView->build();
    const OPtr<MasterPaneControlArea> masterPane = adoptRef(new MasterPaneControlArea);
    addArea(MasterPaneControlArea::kAreaId, masterPane.get());
    masterPane->build(hostContext, device, m_consoleDevice);
    const OPtr<UserAssignableArea> userAssignable = adoptRef(new UserAssignableArea);
    // Built before it is added, unlike the areas above, so its build can't count on finding itself
    // through the controller.
    userAssignable->build(hostContext, device, values, m_stripMap);
    if (!findArea(UserAssignableArea::kAreaId))
        addArea(UserAssignableArea::kAreaId, userAssignable.get());
    const OPtr<ModifierArea> modifiers = adoptRef(new ModifierArea);
    addArea(ModifierArea::kAreaId, modifiers.get());
    modifiers->build(hostContext, device, values, m_stripMap, unitState, m_consoleDevice);
    // A fixed answer: the 0 that the automation area's build returns, for instance, isn't passed
    // on.
    return 1;
}

int32 JLU_BtnCtrl::buildStripAreas(IHostServiceDirectory* hostContext, KIV_Device* device, UnitValues* values,
    UnitState* unitState)
{
    int32 result = 1;
    for (int32 slot = 0; slot < kSlotCount; ++slot) {
        const uint8 areaId = stripAreaId(slot);
        const OPtr<ChannelStripArea> area = adoptRef(
            new ChannelStripArea(hostContext, device, areaId, values, m_consoleDevice, m_stripMap, unitState));
        result = area->build(slot);
        if (!findArea(areaId))
            addArea(areaId, area.get());
    }
    return result;
}

tresult JLU_BtnCtrl::setSlotChannel(int32 slot, IMixerObject* channel, int32 slotFlags)
{
    // Remains the answer only if the strip lookup fails; the channel view's assignSlot below
    // doesn't alter it.
    tresult result = kInvalidArgument;
    if (StripButtonArea* strip = stripArea(stripAreaId(slot))) {
        // The active state follows from the pointer alone and is set before the channel is handed
        // over; clearSlots takes the two steps in the reverse order.
        strip->setChannelActive(channel != nullptr);
        result = strip->setChannel(channel);
    }
    if (ButtonArea* channelView = buttonArea(kChannelViewArea))
        channelView->assignSlot(slot, channel, slotFlags);
    return result;
}

tresult JLU_BtnCtrl::clearSlots()
{
    tresult result = 1;
    for (int32 slot = 0; slot < kSlotCount; ++slot) {
        StripButtonArea* strip = stripArea(stripAreaId(slot));
        if (!strip)
            continue;
        result = strip->setChannel(nullptr);
        strip->setChannelActive(false);
    }
    // Runs even when no strip area was found, and the map itself may be null.
    if (m_stripMap) {
        m_stripMap->focusChannelA = nullptr;
        m_stripMap->focusChannelB = nullptr;
    }
    return result;
}

int32 JLU_BtnCtrl::rebind(IConsoleDevice* consoleDevice)
{
    // Stored before the refreshes, so areas built after this call also get the new device.
    m_consoleDevice = consoleDevice;
    int32 result = 1;
    for (const BtnCtrlSectionStep& step : kBtnCtrlRefreshOrder) {
        if (ButtonArea* area = buttonArea(step.areaId))
            result = area->refresh(step.takesConsoleDevice ? consoleDevice : nullptr);
    }
    for (int32 slot = 0; slot < kSlotCount; ++slot) {
        if (ButtonArea* area = buttonArea(stripAreaId(slot)))
            result = area->refresh(consoleDevice);
    }
    return result;
}

int32 JLU_BtnCtrl::shutdown()
{
    // Areas 0 to 3 aren't in kBtnCtrlShutdownOrder, so this release (value 0) is all that the
    // monitor area receives during shutdown.
    if (KIV_Area* monitor = findArea(kMonitorArea)) {
        if (KIV_Command* levelButton = monitor->findElement(kLevelButton))
            levelButton->input(0, 0);
    }
    int32 result = 1;
    for (uint8 areaId : kBtnCtrlShutdownOrder) {
        if (ButtonArea* area = buttonArea(areaId))
            result = area->shutdown();
    }
    for (int32 slot = 0; slot < kSlotCount; ++slot) {
        if (ButtonArea* area = buttonArea(stripAreaId(slot)))
            result = area->shutdown();
    }
    return result;
}

// Null both for an id without an area and for an area that isn't a ButtonArea, since the cast of a
// null pointer is null too; callers need one check for both cases.
ButtonArea* JLU_BtnCtrl::buttonArea(uint8 areaId) const
{
    return dynamic_cast<ButtonArea*>(findArea(areaId));
}

StripButtonArea* JLU_BtnCtrl::stripArea(uint8 areaId) const
{
    // Keeps a strip lookup away from the panel sections: an id below the first strip id gives null
    // even if its area would pass the cast.
    if (areaId < kFirstStripArea)
        return nullptr;
    return dynamic_cast<StripButtonArea*>(findArea(areaId));
}

} // namespace JLU
