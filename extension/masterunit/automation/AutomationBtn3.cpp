/*
 * Runs an automation command from a key and shows the command's state on the LED. An assignment
 * sets the command, then looks up the host automation value that mirrors it and watches that value
 * if there is one. From then on the LED has two sources: the value's change messages where a value
 * is bound, otherwise whether the host can run the command. A bound value with more than two
 * states replaces the command altogether, so empty category and name together with a value mean
 * "toggle the value".
 */
#include "extension/masterunit/automation/AutomationBtn3.h"

#include "extension/settings/SetupAccessors.h"
#include "extension/settings/assign/IKIV_UserAssignItem.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/host/IHostAutomation.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <array>
#include <utility>

using namespace Quillmark;

namespace JMU {

namespace {

constexpr uint8 kOrange[] { 255, 165, 0 };

// The commands whose state a host automation value shows, with the value's name.
constexpr std::array<std::pair<const char8*, const char8*>, 36> kStateValues { {
    { "Auto Join", "autoJoin" },
    { "Auto Punch", "autopunch" },
    { "Automation Mode - Auto-Latch", "latch" },
    { "Automation Mode - Cross-Over", "xover" },
    { "Automation Mode - Touch", "touch" },
    { "Automation Mode - Trim", "trim" },
    { "Fill Gaps", "fillGaps" },
    { "Fill Loop", "fillRange" },
    { "Fill To End", "fillToEnd" },
    { "Fill To Punch", "fillToPunch" },
    { "Fill To Start", "fillToStart" },
    { "Passes: Show / Hide", "showPasses" },
    { "Preview Mode", "preview" },
    { "Punch Log: Delete Selected", "deleteSnapshot" },
    { "Punch Log: Load Selected", "loadSnapshot" },
    { "Punch on Play", "overwrite" },
    { "Punch Preview", "punchPreview" },
    { "Suspend Preview", "suspendPreview" },
    { "Suspend Reading All", "readExcludeAll" },
    { "Suspend Reading EQ", "readExcludeEQ" },
    { "Suspend Reading Inserts", "readExcludeInserts" },
    { "Suspend Reading Mute", "readExcludeMute" },
    { "Suspend Reading Others", "readExcludeOthers" },
    { "Suspend Reading Pan", "readExcludePan" },
    { "Suspend Reading Sends", "readExcludeSends" },
    { "Suspend Reading Volume", "readExcludeFaders" },
    { "Suspend Writing All", "writeExcludeAll" },
    { "Suspend Writing EQ", "writeExcludeEQ" },
    { "Suspend Writing Inserts", "writeExcludeInserts" },
    { "Suspend Writing Mute", "writeExcludeMute" },
    { "Suspend Writing Others", "writeExcludeOthers" },
    { "Suspend Writing Pan", "writeExcludePan" },
    { "Suspend Writing Sends", "writeExcludeSends" },
    { "Suspend Writing Volume", "writeExcludeFaders" },
    { "Touch Collect Assistant", "previewGrouping" },
    { "Use Virgin Territories", "virgin" },
} };

} // namespace

AutomationBtn3::AutomationBtn3(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 ledId,
    const char8* defaultCommand)
    : AssignedCommandBtn(hostContext, device, ledId, kAreaId, "Automation", defaultCommand)
{
    setColour(kOrange[0], kOrange[1], kOrange[2]);
    takeAssignment();
    refreshLed();
    setAutomationAssignReceiver(hostContext, true, this);
    startRefresh();
}

// Undoes the constructor's registrations, so that neither the setting nor the value calls a key
// that is gone.
AutomationBtn3::~AutomationBtn3()
{
    leaveIdle();
    setAutomationAssignReceiver(hostContext(), false, this);
    unwatch(m_stateValue.get());
}

// Compares the exact command name and ignores the category. The result points to a literal of the
// table, so it stays valid when the command string changes.
const char8* AutomationBtn3::stateValueName(const std::string& command)
{
    for (const auto& [name, value] : kStateValues) {
        if (command == name)
            return value;
    }
    return nullptr;
}

void AutomationBtn3::takeAssignment()
{
    // Items count from 0 and LED ids from 1. The item's own index is checked as well; without a
    // matching item the present command and bound value stay as they are.
    kiv_setup::IKIV_UserAssignItem* entry = getAutomationAssign(hostContext(), ledId() - 1);
    if (!entry || entry->getIndex() + 1 != ledId())
        return;
    setCommand(entry->getCategory(), entry->getCommand());
    bindStateValue();
}

void AutomationBtn3::bindStateValue()
{
    // The old value is left before the pointer is replaced, since afterwards nothing here could
    // end that watch. A command without a table entry ends up with no value.
    unwatch(m_stateValue.get());
    m_stateValue = nullptr;
    const char8* name = stateValueName(commandName());
    const OPtr<IHostAutomation> automation = name ? lookupHostService<IHostAutomation>(hostContext()) : nullptr;
    if (!automation)
        return;
    m_stateValue = automation->getValue(name);
    if (!m_stateValue)
        return;
    showValue();
    watch(m_stateValue.get());
    // Clearing the command sends later presses down the toggle path of input. A value with maximum
    // 1 keeps its command, and the press runs that while the value only drives the LED.
    if (m_stateValue->getMax() > 1) {
        setCommand(nullptr, nullptr);
    }
}

void AutomationBtn3::showValue()
{
    setLedState(m_stateValue->getValue() != 0 ? kLedOn : kLedDim, 0);
}

bool AutomationBtn3::isAssigned() const
{
    if (!commandCategory().empty() && !commandName().empty())
        return true;
    // With both strings empty the key still counts as assigned if a value is bound. This is also
    // what lets input use m_stateValue unchecked once the category is empty.
    return commandCategory().empty() && commandName().empty() && m_stateValue;
}

void AutomationBtn3::refreshLed()
{
    const bool hasCategory = !commandCategory().empty();
    const bool hasCommand = !commandName().empty();
    // Off covers a half-filled command, a full command the host cannot run, and no command without
    // a value. What passes is a runnable command or a bare value; the value's state goes first,
    // and dim means ready.
    if ((hasCategory && !hasCommand) || (hasCategory && hasCommand && !canRunCommand())
        || (!hasCategory && (hasCommand || !m_stateValue))) {
        setLedState(kLedOff, 0);
        return;
    }
    if (m_stateValue) {
        showValue();
        return;
    }
    setLedState(kLedDim, 0);
}

void AutomationBtn3::input(int32 value, uint8)
{
    const bool pressed = value != 0;
    // Only presses are dropped while modal; a release goes on, so the key can still come up.
    if (pressed && isModal())
        return;
    setPressed(pressed);
    if (!isAssigned()) {
        if (!pressed)
            setLedState(kLedOff, 0);
        return;
    }
    if (pressed && commandCategory().empty()) {
        // Zero becomes 1 and anything else becomes 0, so a value standing at 2 goes to 0 and the
        // key itself sets no state above 1. The LED is left to update.
        m_stateValue->setValueNotify(m_stateValue->getValue() == 0 ? 1 : 0, true);
        return;
    }
    // The release leaves the LED to the value; dimming it here would hide a state that is still
    // on.
    if (m_stateValue && !pressed)
        return;
    if (!canRunCommand())
        return;
    if (!pressed) {
        setLedState(kLedDim, 0);
        return;
    }
    run(commandCategory(), commandName());
    setLedState(kLedOn, 0);
}

void AutomationBtn3::update(FUnknown* changed, int32 message)
{
    // Compared by identity because one object can be reached through different interface pointers.
    if (!m_stateValue || identityOf(changed) != identityOf(m_stateValue.get()))
        return;
    if (message == UValue::kChanged)
        showValue();
    else if (message == UValue::kDestroyed)
        setLedState(kLedOff, 0);
}

int32 AutomationBtn3::handleMessage(FMessage& message)
{
    // The base sees each message first, but its result is returned only when none of the messages
    // below match.
    const int32 handled = AssignedCommandBtn::handleMessage(message);
    if (message.isMessage("Automation")) {
        takeAssignment();
        refreshLed();
        return 1;
    }
    if (message.isMessage("PanelBrightness") || message.isMessage("PanelDarkBrightness")) {
        refreshLed();
        return 1;
    }
    return handled;
}

void AutomationBtn3::enterModalMode()
{
    AssignedCommandBtn::enterModalMode();
    setPressed(false);
    refreshLed();
}

} // namespace JMU
