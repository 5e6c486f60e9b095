/*
 * Makes the pane's buttons, gives the section buttons their sections from the setup and passes a
 * new console device on to all of them. build() makes every button first, then reads the
 * assignment and only then registers the area for "SectionControl". That message later puts
 * section and function back to the overview and reads the assignment again. Slots 0 to 7 are
 * elements of the area; slots 8 to 15 have no element and live in m_extraSlots, so each pass over
 * the buttons must treat them separately.
 */
#include "extension/faderunit/buttons/extendedpane/ExtendedPaneControlArea.h"

#include "extension/device/KIV_Device.h"
#include "extension/faderunit/buttons/extendedpane/ExtendedPaneArrowButton.h"
#include "extension/faderunit/buttons/extendedpane/ExtendedPaneButton.h"
#include "extension/faderunit/buttons/extendedpane/ExtendedPaneSlotButton.h"
#include "extension/faderunit/buttons/extendedpane/MeterTypeButton.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/UnitState.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/settings/SetupAccessors.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"

#include <array>

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;

namespace {

// With the nine buttons below, this covers elements 3 to 11.
constexpr uint8 kFirstSectionElement = 3;
constexpr int32 kSectionButtons = 9;
constexpr uint8 kSlotKeys = 8;
constexpr uint8 kSlotCount = 16;
// The arrow's constructor derives the same numbers from its direction, so they must agree with it.
constexpr std::array<uint8, 2> kPaneArrows { 1, 2 };
// The section of each "SectionControl" function 0 to 10.
constexpr std::array<uint8, 11> kSectionOfFunction { JLU::ExtendedPaneButton::kNoSection, 5, 7, 8, 6, 3, 1, 0, 2, 4,
    9 };

// Function 3, for example, gives section 8, "eq". Function 0 and numbers above 10 give no section,
// which leaves the button dark and without effect. The overview is not in the table, as it is
// reached by pressing the active section again.
uint8 paneSectionOf(uint8 function)
{
    return function < kSectionOfFunction.size() ? kSectionOfFunction[function] : JLU::ExtendedPaneButton::kNoSection;
}

} // namespace

namespace JLU {

ExtendedPaneControlArea::ExtendedPaneControlArea(IHostServiceDirectory* hostContext, KIV_Device* device,
    UnitValues* unitValues, StripMap* stripMap, UnitState* unitState, IConsoleDevice* consoleDevice)
    : m_hostContext(hostContext)
    , m_device(device)
    , m_unitValues(unitValues)
    , m_stripMap(stripMap)
    , m_unitState(unitState)
    , m_consoleDevice(consoleDevice)
{
}

ExtendedPaneControlArea::~ExtendedPaneControlArea()
{
    // First, so that no change of the assignment is sent to an area that is being taken down.
    setSectionControlReceiver(m_hostContext, false, this);
    FMessenger* messenger = FMessenger::instance();
    // build() put the arrows into the edit group, so the area takes them out again; the section
    // buttons leave their groups themselves.
    for (uint8 element : kPaneArrows) {
        auto* arrow = dynamic_cast<ExtendedPaneArrowButton*>(findElement(element));
        if (!arrow || !messenger)
            continue;
        messenger->cancelMessages(static_cast<CmObject*>(arrow));
        messenger->removeFromGroup(m_unitValues->group(UnitValues::editGroup), arrow);
    }
}

// Takes over the reference from new. If the element is taken, the new button is released on return
// and the earlier one stays, so callers must go on with the result and not with the pointer they
// passed in.
KIV_Command* ExtendedPaneControlArea::add(uint8 element, KIV_Command* button)
{
    const OPtr<KIV_Command> made = adoptRef(button);
    if (!findElement(element))
        addElement(element, made.get());
    return findElement(element);
}

void ExtendedPaneControlArea::build()
{
    {
        const OPtr<MeterTypeButton> meter
            = adoptRef(new MeterTypeButton(m_hostContext, m_device, m_unitValues, m_unitState));
        meter->initialize(m_consoleDevice);
        if (!findElement(MeterTypeButton::kElement))
            addElement(MeterTypeButton::kElement, meter.get());
    }
    for (int32 index = 0; index < kSectionButtons; ++index) {
        const uint8 element = uint8(kFirstSectionElement + index);
        if (auto* section = dynamic_cast<ExtendedPaneButton*>(add(element,
                new ExtendedPaneButton(m_hostContext, m_device, element, m_unitValues, m_stripMap, m_unitState, m_consoleDevice))))
            section->initialize();
    }
    for (uint8 element : kPaneArrows) {
        // Element 1 gets direction 1 (up), element 2 direction 0 (down).
        const OPtr<ExtendedPaneArrowButton> arrow = adoptRef(new ExtendedPaneArrowButton(
            m_hostContext, m_device, element == 1 ? 1 : 0, m_unitValues, m_stripMap, m_unitState, m_consoleDevice));
        arrow->initialize();
        if (!findElement(element))
            addElement(element, arrow.get());
        // Adds the button found at the element, which is the earlier one if the place was taken.
        if (FMessenger* messenger = FMessenger::instance())
            messenger->addToGroup(m_unitValues->group(UnitValues::editGroup), findElement(element));
    }
    for (uint8 slot = 0; slot < kSlotKeys; ++slot) {
        const uint8 element = uint8(ExtendedPaneSlotButton::kFirstElement + slot);
        if (auto* button = dynamic_cast<ExtendedPaneSlotButton*>(add(element,
                new ExtendedPaneSlotButton(
                    m_hostContext, m_device, element, slot, m_unitValues, m_stripMap, m_unitState, m_consoleDevice))))
            button->initialize();
    }
    // Nothing else in the area holds these buttons, so the list keeps them alive. They have no
    // LED.
    for (uint8 slot = kSlotKeys; slot < kSlotCount; ++slot) {
        m_extraSlots.push_back(adoptRef(new ExtendedPaneSlotButton(
            m_hostContext, m_device, KIV_Button::kNoLed, slot, m_unitValues, m_stripMap, m_unitState, m_consoleDevice)));
        m_extraSlots.back()->initialize();
    }
    // Until this call every section button stands for section 0, its initial value.
    applySectionControl();
    // Last, so that a "SectionControl" message finds all the buttons in place.
    setSectionControlReceiver(m_hostContext, true, this);
}

void ExtendedPaneControlArea::applySectionControl()
{
    for (int32 index = 0; index < kSectionButtons; ++index) {
        auto* section = dynamic_cast<ExtendedPaneButton*>(findElement(uint8(kFirstSectionElement + index)));
        if (!section)
            continue;
        // The setup counts its buttons from 1: index 0 is element 3 here and button 1 there.
        section->setSection(paneSectionOf(getSectionControlButton(m_hostContext, index + 1)));
        // Needed after setSection(), which only stores the number; this brings the LED and the
        // console device in line with it.
        section->refresh();
    }
}

// Buttons keep their own pointer to the console device, so each one needs the new pointer before
// it shows anything.
int32 ExtendedPaneControlArea::refresh(IConsoleDevice* consoleDevice)
{
    m_consoleDevice = consoleDevice;
    if (auto* meter = dynamic_cast<MeterTypeButton*>(findElement(MeterTypeButton::kElement))) {
        meter->setConsoleDevice(consoleDevice);
        meter->showState();
    }
    for (int32 index = 0; index < kSectionButtons; ++index) {
        if (auto* section = dynamic_cast<ExtendedPaneButton*>(findElement(uint8(kFirstSectionElement + index)))) {
            section->setConsoleDevice(consoleDevice);
            // Updates the LED only; refresh() would also have the console device show the section.
            section->showState();
        }
    }
    for (uint8 element : kPaneArrows) {
        if (auto* arrow = dynamic_cast<ExtendedPaneArrowButton*>(findElement(element))) {
            arrow->setConsoleDevice(consoleDevice);
            arrow->showAvailability();
        }
    }
    for (uint8 slot = 0; slot < kSlotKeys; ++slot) {
        if (auto* button
            = dynamic_cast<ExtendedPaneSlotButton*>(findElement(uint8(ExtendedPaneSlotButton::kFirstElement + slot)))) {
            button->setConsoleDevice(consoleDevice);
            button->refresh();
        }
    }
    for (const OPtr<ExtendedPaneSlotButton>& button : m_extraSlots) {
        button->setConsoleDevice(consoleDevice);
        button->refresh();
    }
    return 0;
}

int32 ExtendedPaneControlArea::handleMessage(FMessage& message)
{
    if (!message.isMessage("SectionControl"))
        return ButtonArea::handleMessage(message);
    // Shared and own values are both reset, so the overview holds whether the unit is linked now
    // or later.
    for (IValue* value : { SharedValues::getInstance().value(UnitValues::paneSection),
             SharedValues::getInstance().value(UnitValues::paneSection2), m_unitValues->value(UnitValues::paneSection),
             m_unitValues->value(UnitValues::paneSection2) }) {
        if (value)
            value->setValueNotify(UnitValues::kOverviewSection, false);
    }
    // The section buttons joined this group in initialize() and answer with applySection(), which
    // shows the overview and announces its page.
    if (FMessenger* messenger = FMessenger::instance())
        messenger->postToGroup(m_unitValues->group(UnitValues::paneGroup), new FMessage("UpdateEP"));
    // The overview is already set here, so no button shows a section chosen under the old
    // assignment.
    applySectionControl();
    return 1;
}

} // namespace JLU
