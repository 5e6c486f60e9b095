/*
 * Builds the master pane's seven buttons, hands them a new console device when it changes and lets
 * the arrows go at shutdown. Two tables pair each element with its console button id, and the same
 * tables drive later lookups, so build(), refresh() and shutdown() agree on the elements. Buttons
 * are reached through findElement() and a cast, so a missing or differently typed element is
 * skipped.
 */
#include "extension/faderunit/buttons/masterpane/MasterPaneControlArea.h"

#include "extension/device/KIV_Device.h"
#include "extension/faderunit/buttons/masterpane/MasterPaneArrowButton.h"
#include "extension/faderunit/buttons/masterpane/MasterPaneButton.h"
#include "extension/faderunit/buttons/masterpane/MasterPanePageButton.h"

#include <array>

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;

namespace {

struct MasterPaneKey {
    uint8 element;
    int16 buttonId;
};
// An entry added here is built, refreshed and released without further changes; its element must
// not collide with the page button's 0 or with the panes below.
constexpr std::array<MasterPaneKey, 4> kMasterPaneArrows { { { 3, 12 }, { 4, 14 }, { 5, 11 }, { 6, 13 } } };
constexpr std::array<MasterPaneKey, 2> kMasterPanePanes { { { 1, 6 }, { 2, 4 } } };

} // namespace

namespace JLU {

void MasterPaneControlArea::build(IHostServiceDirectory* hostContext, KIV_Device* device, IConsoleDevice* consoleDevice)
{
    // Returns the button that ends up at the element, which on a second build is the first one
    // made. The new button is adopted before the test, so its creation reference is given up on
    // return whether it was added or not.
    const auto add = [this](uint8 element, KIV_Command* button) -> KIV_Command* {
        const OPtr<KIV_Command> made = adoptRef(button);
        if (!findElement(element))
            addElement(element, made.get());
        return findElement(element);
    };
    for (const MasterPaneKey& arrow : kMasterPaneArrows)
        add(arrow.element, new MasterPaneArrowButton(hostContext, device, arrow.element, arrow.buttonId, consoleDevice));
    // The LED is set on the button add() returned, not on the one just made, because that one may
    // have been turned away.
    if (auto* page = dynamic_cast<KIV_Button*>(add(
            MasterPanePageButton::kElement, new MasterPanePageButton(hostContext, device, consoleDevice))))
        page->setLedState(KIV_Button::kLedDim, 0);
    for (const MasterPaneKey& pane : kMasterPanePanes) {
        if (auto* button = dynamic_cast<KIV_Button*>(
                add(pane.element, new MasterPaneButton(hostContext, device, pane.element, pane.buttonId, consoleDevice))))
            button->setLedState(KIV_Button::kLedDim, 0);
    }
}

int32 MasterPaneControlArea::refresh(IConsoleDevice* consoleDevice)
{
    for (const MasterPaneKey& arrow : kMasterPaneArrows) {
        // The cast names the exact class because setConsoleDevice() belongs to the button classes,
        // not to KIV_Command. Arrows get no LED call here, unlike the buttons below.
        if (auto* button = dynamic_cast<MasterPaneArrowButton*>(findElement(arrow.element)))
            button->setConsoleDevice(consoleDevice);
    }
    if (auto* page = dynamic_cast<MasterPanePageButton*>(findElement(MasterPanePageButton::kElement))) {
        page->setConsoleDevice(consoleDevice);
        page->setLedState(KIV_Button::kLedDim, 0);
    }
    for (const MasterPaneKey& pane : kMasterPanePanes) {
        if (auto* button = dynamic_cast<MasterPaneButton*>(findElement(pane.element))) {
            button->setConsoleDevice(consoleDevice);
            button->setLedState(KIV_Button::kLedDim, 0);
        }
    }
    return 0;
}

int32 MasterPaneControlArea::shutdown()
{
    // A zero input stops the repeat timer in the arrow's own input(). It goes to all four arrows,
    // held or not, so outside the modal state each also sends a release event.
    for (const MasterPaneKey& arrow : kMasterPaneArrows) {
        if (KIV_Command* button = findElement(arrow.element))
            button->input(0, 0);
    }
    return 0;
}

} // namespace JLU
