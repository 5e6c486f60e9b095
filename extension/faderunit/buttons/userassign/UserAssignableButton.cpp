/*
 * Runs the host command assigned to a key, repeating it during a hold if the item asks for that.
 * input sets the LED and posts a message to the key itself; handleMessage then runs the command
 * and starts or stops the repeat timer. A second timer drives poll, which asks the host whether
 * the command can run, and input does nothing for the key until a poll has said yes. readItem
 * copies the setup item into the members the other steps use. attach must come before any message
 * is handled, since it makes both timers.
 */
#include "extension/faderunit/buttons/userassign/UserAssignableButton.h"

#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/assign/IKIV_UserAssign.h"
#include "extension/settings/assign/IKIV_UserAssignBank.h"
#include "extension/settings/assign/IKIV_UserAssignItem.h"

#include "base/core/geometry/Rect.h"
#include "base/modules/host/IHostCommandTable.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "platform/system/Assert.h"
#include "platform/input/ISyntheticPointer.h"
#include "ui/application/timers/UTimer.h"
#include "ui/views/window/PlatformScreen.h"

#include <iterator>

using namespace Quillmark;

namespace JLU {

namespace {

constexpr const char8* kUserAssignExecMessage = "ExecUserAssignable";
constexpr const char8* kUserAssignExecParameter = "UserAssignableOnParam";
constexpr const char8* kUserAssignTimerMessage = "Timer";
constexpr const char8* kUserAssignOwnClient = "VORDA";
constexpr const char8* kUserAssignComeHereMouse = "Come Here Mouse";
constexpr const char8* kUserAssignTreeNames[] = { "UserAssignJLU1", "UserAssignJLU2", "UserAssignJLU3" };

} // namespace

UserAssignableButton::UserAssignableButton(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 areaId,
    int32 index, UnitValues* unitValues, StripMap* stripMap)
    : KIV_Button(hostContext, device, uint8(index), areaId, 255, 165, 0, nullptr, nullptr)
    , m_index(index)
    , m_unitValues(unitValues)
    , m_stripMap(stripMap)
{
    QM_ASSERT(unitValues && stripMap, "a user-assignable key needs its unit's records");
    QM_ASSERT(index >= 0 && index <= 2, "a fader unit has user-assignable keys 0 to 2");
}

UserAssignableButton::~UserAssignableButton()
{
    // Queued messages and the group refer to this key, so both are cleared before its members go.
    // An m_group of 0 means that attach joined no group.
    if (FMessenger* messenger = FMessenger::instance()) {
        messenger->cancelMessages(static_cast<CmObject*>(this));
        if (m_group)
            messenger->removeFromGroup(m_group, this);
    }
    setLedState(kLedOff, 0);
    for (OPtr<UTimer>* timer : { &m_repeatTimer, &m_pollTimer }) {
        if (*timer)
            (*timer)->stop();
        *timer = nullptr;
    }
}

kiv_setup::IKIV_UserAssign* UserAssignableButton::tree() const
{
    return getFaderUserAssign(hostContext(), m_stripMap->unitIndex);
}

UTimer* UserAssignableButton::timer(int32 tag) const
{
    return tag == kRepeatTimer ? m_repeatTimer.get() : tag == kPollTimer ? m_pollTimer.get()
                                                                         : nullptr;
}

void UserAssignableButton::attach()
{
    if (kiv_setup::IKIV_UserAssign* setup = tree()) {
        m_group = setup->getMessageGroup();
        if (FMessenger* messenger = FMessenger::instance(); messenger && m_group)
            messenger->addToGroup(m_group, this);
    }
    m_repeatTimer = adoptRef(new UTimer(this, kRepeatTimer, kRepeatDelayMs));
    // Stays stopped until a press of an item with the repeat flag is handled.
    m_repeatTimer->stop();
    m_pollTimer = adoptRef(new UTimer(this, kPollTimer, kPollMs));
    m_pollTimer->start();
    // No poll has run yet, so m_commandAvailable is false and the LED starts off; the first poll
    // can turn it dim.
    refresh();
}

void UserAssignableButton::refresh()
{
    readItem();
    showIdleLed();
}

// Looks in bank 0 only and matches the item's own index, not its position; the first match wins. A
// null category or name becomes an empty string, which hasCommand takes as no command. Without a
// match the members are left untouched.
bool UserAssignableButton::readItem()
{
    kiv_setup::IKIV_UserAssign* setup = tree();
    kiv_setup::IKIV_UserAssignBank* bank = setup && setup->getBankCount() > 0 ? setup->getBank(0) : nullptr;
    if (!bank)
        return false;
    for (int32 position = 0; position < bank->getItemCount(); ++position) {
        kiv_setup::IKIV_UserAssignItem* item = bank->getItem(position);
        if (!item || item->getIndex() != m_index)
            continue;
        m_category = item->getCategory() ? item->getCategory() : "";
        m_commandName = item->getCommand() ? item->getCommand() : "";
        m_repeat = item->getRepeat();
        return true;
    }
    return false;
}

bool UserAssignableButton::isComeHereMouse() const
{
    return m_category == kUserAssignOwnClient && m_commandName == kUserAssignComeHereMouse;
}

void UserAssignableButton::showIdleLed()
{
    // m_commandIssued holds from a handled press of a host command to the next input, so a refresh
    // during the hold does not dim the lit LED.
    if (!m_commandIssued)
        setLedState(idleLedState(), 0);
}

int32 UserAssignableButton::idleLedState() const
{
    return hasCommand() && m_commandAvailable ? kLedDim : kLedOff;
}

void UserAssignableButton::input(int32 value, uint8)
{
    // Only a press is dropped while the host is modal; a release goes on, so that it can stop a
    // running repeat.
    if (value && isModal())
        return;
    m_commandIssued = false;
    // poll alone changes this flag, and stops the repeat timer when it finds the command
    // unavailable.
    if (!m_commandAvailable) {
        setLedState(kLedOff, 0);
        return;
    }
    readItem();
    setLedState(!hasCommand() ? kLedOff : (value ? kLedOn : kLedDim), 0);
    FMessage* exec = new FMessage(kUserAssignExecMessage);
    exec->setInt(kUserAssignExecParameter, value);
    // The command runs when the message is handled, not inside input. Without a messenger nothing
    // takes the message over, so it is released here.
    if (FMessenger* messenger = FMessenger::instance())
        messenger->postMessage(static_cast<CmObject*>(this), exec);
    else
        exec->release();
}

void UserAssignableButton::runCommand()
{
    if (OPtr<IHostCommandTable> commands = lookupHostService<IHostCommandTable>(hostContext()))
        commands->performCommand(m_category.c_str(), m_commandName.c_str());
}

void UserAssignableButton::comeHereMouse()
{
    Rect area;
    if (!PlatformScreen::getMonitorRect(m_unitValues->displayMonitorIndex(), area, true))
        return;
    // Half the size is added to the left and top edges because a monitor need not start at 0: left
    // 1920 and right 3840 give x = 1920 + 960 = 2880.
    platform::ISyntheticPointer::system().moveTo(
        area.left + (area.right - area.left) / 2, area.top + (area.bottom - area.top) / 2);
}

void UserAssignableButton::poll()
{
    readItem();
    if (!hasCommand())
        return;
    OPtr<IHostCommandTable> commands = lookupHostService<IHostCommandTable>(hostContext());
    // The pointer command is carried out by this class, so it counts as available without asking
    // the host's command table.
    m_commandAvailable = isComeHereMouse()
        || (commands && commands->getCommandState(m_category.c_str(), m_commandName.c_str()) == kResultOk);
    // The poll follows the command's state: the unit hears of the LED only when it changes.
    if (!m_commandIssued)
        changeLedState(idleLedState(), 0);
    // A command the host no longer accepts must not go on repeating while the key is held.
    if (!m_commandAvailable)
        m_repeatTimer->stop();
}

int32 UserAssignableButton::handleMessage(FMessage& message)
{
    if (message.isMessage(kUserAssignExecMessage)) {
        // The item may have changed between the posting of the message and its handling.
        readItem();
        if (message.getInt(kUserAssignExecParameter) == 0) {
            m_repeatTimer->stop();
        } else if (isComeHereMouse()) {
            comeHereMouse();
        } else if (hasCommand()) {
            m_commandIssued = true;
            runCommand();
            // The delay is passed again at each press because an earlier hold may have left the
            // timer at 100 ms.
            if (m_repeat)
                m_repeatTimer->start(kRepeatDelayMs);
        }
        return KIV_Button::handleMessage(message);
    }
    if (message.isMessage(kUserAssignTimerMessage)) {
        CmObject* fired = message.getObject(kUserAssignTimerMessage);
        // Both timers send the same message; the object it carries tells which one fired.
        if (fired && fired == m_pollTimer.get()) {
            poll();
        } else if (fired && fired == m_repeatTimer.get() && hasCommand()) {
            // A dialog opened during the hold ends the repeat, and only another press starts it
            // again.
            if (isModal()) {
                m_repeatTimer->stop();
            } else {
                runCommand();
                // The first firing comes after 600 ms and switches the timer to 100 ms; later ones
                // find that interval set and leave it running. A press at 0 ms thus runs the
                // command at about 0, 600, 700 and 800 ms.
                if (m_repeatTimer->getInterval() != kRepeatMs)
                    m_repeatTimer->start(kRepeatMs);
            }
        }
        return 1;
    }
    const int32 unit = m_stripMap->unitIndex;
    // The unit index picks the tree name, so unit 1 reacts to "UserAssignJLU2" only. The range
    // check keeps the index inside the name table.
    if (unit >= 0 && unit < int32(std::size(kUserAssignTreeNames)) && message.isMessage(kUserAssignTreeNames[unit])) {
        refresh();
        return 1;
    }
    return KIV_Button::handleMessage(message);
}

} // namespace JLU
