/*
 * Builds the keys of one channel strip and passes channel, window and active state on to them.
 * build makes the controls, registers them by element and enters some in the unit's message
 * groups; after that the area finds them again by element number and skips those that are missing.
 * setChannel lets go of the old channel before it hands out the new one. The destructor takes the
 * controls out of the groups build put them in and then detaches them from the channel.
 */
#include "extension/faderunit/buttons/strip/ChannelStripArea.h"

#include "extension/device/KIV_Device.h"
#include "extension/faderunit/buttons/strip/CSEditButton.h"
#include "extension/faderunit/buttons/strip/CSMFButton.h"
#include "extension/faderunit/buttons/strip/CSMFKnobButton.h"
#include "extension/faderunit/buttons/strip/CSMonitorButton.h"
#include "extension/faderunit/buttons/strip/CSMuteButton.h"
#include "extension/faderunit/buttons/strip/CSReadButton.h"
#include "extension/faderunit/buttons/strip/CSRecButton.h"
#include "extension/faderunit/buttons/strip/CSSelectButton.h"
#include "extension/faderunit/buttons/strip/CSSoloButton.h"
#include "extension/faderunit/buttons/strip/CSWriteButton.h"
#include "extension/faderunit/core/UnitValues.h"

#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/messages/FMessenger.h"
#include "platform/system/Assert.h"

#include <array>

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;
using Quillmark::TrackMixer::IMixerObject;

namespace {

// The multi-function buttons in the order the area makes and serves them.
constexpr std::array<uint8, 4> kStripMFButtons { JLU::CSMFButton::kUpperLeft, JLU::CSMFButton::kUpperRight,
    JLU::CSMFButton::kLowerLeft, JLU::CSMFButton::kLowerRight };
// The strip buttons in the order a channel reaches them, and in element order.
constexpr std::array<uint8, 7> kStripChannelOrder { JLU::CSSelectButton::kElement, JLU::CSRecButton::kElement,
    JLU::CSSoloButton::kElement, JLU::CSMuteButton::kElement, JLU::CSMonitorButton::kElement,
    JLU::CSWriteButton::kElement, JLU::CSReadButton::kElement };
// build pairs this order by index with its buttons array, so the two must change together;
// otherwise a button would be registered under another one's element.
constexpr std::array<uint8, 7> kStripElementOrder { JLU::CSSoloButton::kElement, JLU::CSMuteButton::kElement,
    JLU::CSSelectButton::kElement, JLU::CSMonitorButton::kElement, JLU::CSRecButton::kElement,
    JLU::CSWriteButton::kElement, JLU::CSReadButton::kElement };
constexpr std::array<uint8, 2> kStripPushSwitches { JLU::CSMFKnobButton::kUpperElement,
    JLU::CSMFKnobButton::kLowerElement };

} // namespace

namespace JLU {

ChannelStripArea::ChannelStripArea(IHostServiceDirectory* hostContext, KIV_Device* device, uint8 areaId,
    UnitValues* unitValues, IConsoleDevice* consoleDevice, StripMap* stripMap, UnitState* unitState)
    : m_hostContext(hostContext)
    , m_device(device)
    , m_areaId(areaId)
    , m_unitValues(unitValues)
    , m_consoleDevice(consoleDevice)
    , m_stripMap(stripMap)
    , m_unitState(unitState)
{
    // The unit values are used without a null test later on, in build and in the destructor.
    QM_ASSERT(unitValues && stripMap && unitState, "a strip area needs its unit's records");
}

ChannelStripArea::~ChannelStripArea()
{
    if (FMessenger* messenger = FMessenger::instance()) {
        if (KIV_Command* rec = findElement(CSRecButton::kElement)) {
            // Pending messages are cancelled and the group is left while the control can still be
            // found, so the messenger keeps no way to reach it.
            messenger->cancelMessages(static_cast<CmObject*>(rec));
            messenger->removeFromGroup(m_unitValues->group(UnitValues::recordGroup), rec);
        }
        const int32 editGroup = m_unitValues->group(UnitValues::editGroup);
        if (CSEditButton* edit = editButton()) {
            messenger->cancelMessages(static_cast<CmObject*>(edit));
            messenger->removeFromGroup(editGroup, edit);
        }
        for (uint8 element : kStripMFButtons) {
            if (CSMFButton* button = multiFunctionButton(element)) {
                messenger->cancelMessages(static_cast<CmObject*>(button));
                messenger->removeFromGroup(editGroup, button);
            }
        }
    }
    // Kept outside the messenger test, so the buttons let go of their channel even when no
    // messenger exists.
    releaseChannel();
}

CSMultiSettingButton* ChannelStripArea::settingButton(uint8 element) const
{
    // Null both for an empty element and for a control of another type, so callers test the result
    // before use.
    return dynamic_cast<CSMultiSettingButton*>(findElement(element));
}

CSEditButton* ChannelStripArea::editButton() const
{
    return dynamic_cast<CSEditButton*>(findElement(CSEditButton::kElement));
}

CSMFButton* ChannelStripArea::multiFunctionButton(uint8 element) const
{
    return dynamic_cast<CSMFButton*>(findElement(element));
}

void ChannelStripArea::registerControl(uint8 element, KIV_Command* control)
{
    // The first control under an element stays; a later one for the same element is not added.
    if (!findElement(element))
        addElement(element, control);
}

// Makes the seven setting buttons, the edit button, the two push switches and the four
// multi-function buttons, in that order. The local pointers end with this call; from then on the
// controls are reached through findElement.
int32 ChannelStripArea::build(int32 stripIndex)
{
    QM_ASSERT(stripIndex >= 0 && stripIndex < UnitValues::kStripCount, "a strip is 0 to 15");
    m_stripIndex = stripIndex;
    IHostServiceDirectory* context = m_hostContext.get();
    IConsoleDevice* device = m_consoleDevice.get();
    FMessenger* messenger = FMessenger::instance();
    const int32 editGroup = m_unitValues->group(UnitValues::editGroup);
    const OPtr<CSMultiSettingButton> buttons[] = {
        adoptRef<CSMultiSettingButton>(new CSSoloButton(context, m_device, m_areaId, m_unitValues, m_stripMap, device)),
        adoptRef<CSMultiSettingButton>(new CSMuteButton(context, m_device, m_areaId, m_unitValues, m_stripMap, device)),
        adoptRef<CSMultiSettingButton>(new CSSelectButton(context, m_device, m_areaId, m_unitValues, m_stripMap, device)),
        adoptRef<CSMultiSettingButton>(new CSMonitorButton(context, m_device, m_areaId, m_unitValues, m_stripMap, device)),
        adoptRef<CSMultiSettingButton>(new CSRecButton(context, m_device, m_areaId, m_unitValues, m_stripMap, device)),
        adoptRef<CSMultiSettingButton>(new CSWriteButton(context, m_device, m_areaId, m_unitValues, m_stripMap, device)),
        adoptRef<CSMultiSettingButton>(new CSReadButton(context, m_device, m_areaId, m_unitValues, m_stripMap, device)),
    };
    for (size_t index = 0; index < kStripElementOrder.size(); ++index) {
        registerControl(kStripElementOrder[index], buttons[index].get());
        buttons[index]->attach();
        // Of the setting buttons just the record button joins a group here; the edit and
        // multi-function buttons join the edit group below. The destructor undoes the same set, so
        // a new member needs a line there too.
        if (kStripElementOrder[index] == CSRecButton::kElement && messenger)
            messenger->addToGroup(m_unitValues->group(UnitValues::recordGroup), buttons[index].get());
    }
    const OPtr<CSEditButton> edit
        = adoptRef(new CSEditButton(context, m_device, m_areaId, m_unitValues, device, m_stripMap));
    registerControl(CSEditButton::kElement, edit.get());
    edit->attach();
    if (messenger)
        messenger->addToGroup(editGroup, edit.get());
    // The push switches are registered but neither attached nor put in a group.
    for (uint8 element : kStripPushSwitches) {
        const OPtr<CSMFKnobButton> push = adoptRef(new CSMFKnobButton(
            context, m_device, m_areaId, stripIndex, element == CSMFKnobButton::kUpperElement, m_unitValues));
        registerControl(element, push.get());
    }
    int32 result = 1;
    for (uint8 element : kStripMFButtons) {
        // Two flags tell the four buttons apart: the upper pair gets the first knob, the left pair
        // the first button. kUpperRight is thus true and false, kLowerLeft false and true.
        const bool firstKnob = element == CSMFButton::kUpperLeft || element == CSMFButton::kUpperRight;
        const bool firstButton = element == CSMFButton::kUpperLeft || element == CSMFButton::kLowerLeft;
        const OPtr<CSMFButton> button = adoptRef(new CSMFButton(context, m_device, m_areaId, stripIndex, firstKnob,
            firstButton, m_unitValues, device, m_stripMap, m_unitState));
        registerControl(element, button.get());
        // Overwritten in each pass, so build returns what the attach of the last button,
        // kLowerRight, gives.
        result = button->attach();
        if (messenger)
            messenger->addToGroup(editGroup, button.get());
    }
    return result;
}

// Changes the assigned state and leaves the channel itself in place. The multi-function buttons
// are not told.
void ChannelStripArea::setChannelActive(bool active)
{
    for (uint8 element : kStripElementOrder) {
        if (CSMultiSettingButton* button = settingButton(element)) {
            button->setAssigned(active);
            // Of these buttons the select button alone is asked here to show its LED again, which
            // also posts its message to the lock buttons.
            if (element == CSSelectButton::kElement)
                button->refreshLed();
        }
    }
    if (CSEditButton* edit = editButton())
        edit->setAssigned(active);
}

tresult ChannelStripArea::setChannel(IMixerObject* channel)
{
    // The buttons drop the old channel and its watches before any of them gets the new one, so no
    // button still follows the old channel while others have moved on. A null channel is passed on
    // like any other.
    releaseChannel();
    m_channel = channel;
    for (uint8 element : kStripChannelOrder) {
        if (CSMultiSettingButton* button = settingButton(element))
            button->assignChannel(channel);
    }
    if (CSEditButton* edit = editButton())
        edit->assignChannel(channel);
    for (uint8 element : kStripMFButtons) {
        if (CSMFButton* button = multiFunctionButton(element))
            button->setStripChannel(channel);
    }
    return 0;
}

// Detaches the setting buttons and the edit button. The multi-function buttons are not touched
// here; they change channel through setStripChannel.
tresult ChannelStripArea::releaseChannel()
{
    for (uint8 element : kStripElementOrder) {
        if (CSMultiSettingButton* button = settingButton(element))
            button->detach();
    }
    if (CSEditButton* edit = editButton())
        edit->detach();
    return 0;
}

int32 ChannelStripArea::refresh(IConsoleDevice* consoleDevice)
{
    m_consoleDevice = consoleDevice;
    int32 result = 1;
    for (uint8 element : kStripElementOrder) {
        if (CSMultiSettingButton* button = settingButton(element)) {
            // The window is replaced before the LED is shown, so the refresh already runs with the
            // new one.
            button->setMixerWindow(consoleDevice);
            button->refreshLed();
        }
    }
    if (CSEditButton* edit = editButton()) {
        edit->setMixerWindow(consoleDevice);
        edit->refreshLed();
    }
    for (uint8 element : kStripMFButtons) {
        if (CSMFButton* button = multiFunctionButton(element)) {
            button->setConsoleDevice(consoleDevice);
            // The result is 0 once at least one multi-function button has taken the device, and 1
            // when the area has none, as before build.
            result = 0;
        }
    }
    return result;
}

// Sends value 0 to both push switches, which the strip keys take as a release, so that neither
// stays held. A switch that was never registered is skipped.
int32 ChannelStripArea::shutdown()
{
    for (uint8 element : kStripPushSwitches) {
        if (KIV_Command* push = findElement(element))
            push->input(0, 0);
    }
    return 0;
}

} // namespace JLU
