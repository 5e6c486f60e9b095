/*
 * Fills the area with its seven control-room buttons and shows their LEDs again on request. build
 * makes each button, registers it under its LED id and, where the button depends on host objects,
 * has it find and watch them. refresh later finds the buttons through the same ids, so the id is
 * what ties the two together.
 */
#include "extension/faderunit/buttons/controlroom/MonitorArea.h"

#include "extension/device/KIV_Device.h"
#include "extension/faderunit/buttons/controlroom/CRDimButton.h"
#include "extension/faderunit/buttons/controlroom/CRDownMixButton.h"
#include "extension/faderunit/buttons/controlroom/CRLevelButton.h"
#include "extension/faderunit/buttons/controlroom/CRListenButton.h"
#include "extension/faderunit/buttons/controlroom/CRPhonesButton.h"
#include "extension/faderunit/buttons/controlroom/CRResetMetersButton.h"
#include "extension/faderunit/buttons/controlroom/CRSoloClearButton.h"
#include "extension/model/MixerChildLookup.h"

#include "base/modules/trackmixer/IMixerObject.h"

#include <array>

using namespace Quillmark;

namespace {

// The buttons whose LED a refresh shows again, in that order.
constexpr std::array<uint8, 5> kMonitorRefreshed { JLU::CRDownMixButton::kLedId, JLU::CRDimButton::kLedId,
    JLU::CRSoloClearButton::kLedId, JLU::CRListenButton::kLedId, JLU::CRPhonesButton::kLedId };

} // namespace

namespace JLU {

void MonitorArea::build(IHostServiceDirectory* hostContext, KIV_Device* device, UnitValues* unitValues)
{
    // Registers the button unless its element is taken; answers the registered one.
    const auto add = [this](uint8 element, KIV_Command* button) -> KIV_Command* {
        // Holds the new button's first reference until the lambda returns. If the element was
        // taken, the new button is let go here and the caller goes on with the registered one; if
        // not, the area's own reference has to keep the returned pointer valid.
        const OPtr<KIV_Command> made = adoptRef(button);
        if (!findElement(element))
            addElement(element, made.get());
        return findElement(element);
    };
    // The cast gives null when the element holds a button of another class, and attach is then
    // skipped.
    if (auto* downMix = dynamic_cast<CRDownMixButton*>(
            add(CRDownMixButton::kLedId, new CRDownMixButton(hostContext, device))))
        downMix->attach();
    // This button has no attach, so its steps are run here in the order they need: the control
    // room, the value below it, then the LED that depends on both.
    if (auto* dim = dynamic_cast<CRDimButton*>(add(CRDimButton::kLedId, new CRDimButton(hostContext, device)))) {
        const OPtr<TrackMixer::IMixerObject> controlRoom = findHostMixerObject(hostContext, "PLX Control Room");
        dim->setControlRoom(controlRoom.get());
        dim->findAlertDim();
        dim->refreshLed();
    }
    if (auto* soloClear = dynamic_cast<CRSoloClearButton*>(
            add(CRSoloClearButton::kLedId, new CRSoloClearButton(hostContext, device))))
        soloClear->attach();
    if (auto* listen
        = dynamic_cast<CRListenButton*>(add(CRListenButton::kLedId, new CRListenButton(hostContext, device))))
        listen->attach();
    if (auto* phones = dynamic_cast<CRPhonesButton*>(
            add(CRPhonesButton::kLedId, new CRPhonesButton(hostContext, device, unitValues))))
        phones->attach();
    // Has no host object to find and no LED to show, so registering it is enough.
    add(CRLevelButton::kLedId, new CRLevelButton(hostContext, device));
    if (auto* reset = dynamic_cast<CRResetMetersButton*>(
            add(CRResetMetersButton::kLedId, new CRResetMetersButton(hostContext, device))))
        reset->refreshLed();
}

int32 MonitorArea::refresh(TrackMixer::IConsoleDevice*)
{
    // Elements that are missing or are not control-room buttons are skipped. The level button is
    // not in the table; its refreshLed is the empty one of CRButton.
    for (uint8 element : kMonitorRefreshed) {
        if (auto* button = dynamic_cast<CRButton*>(findElement(element)))
            button->refreshLed();
    }
    // Puts the LED back to dim, even if the button is held down at that moment.
    if (auto* reset = dynamic_cast<CRResetMetersButton*>(findElement(CRResetMetersButton::kLedId)))
        reset->refreshLed();
    return 0;
}

} // namespace JLU
