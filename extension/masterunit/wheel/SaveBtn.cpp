/*
 * Runs the host's save command chosen by a setting, with the press and the save separated by the
 * button timer. input only starts the timer; its tick in handleMessage checks that saving is
 * possible and then runs the command. Idle calls, releases and setting changes refresh the LED
 * from the same canSave check, so the light and the key follow one condition.
 */
#include "extension/masterunit/wheel/SaveBtn.h"

#include "extension/settings/SetupAccessors.h"
#include "extension/settings/console/IKIV_SaveButton.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/objects/object/CmObject.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/timers/UTimer.h"

#include <array>

using namespace Quillmark;

namespace JMU {

namespace {

constexpr const char8* kSaveSetting = "SaveButton";
// The command of each value of "SaveButton".
constexpr std::array<const char8*, 2> kSaveCommands { "Save New Version", "Save" };

} // namespace

SaveBtn::SaveBtn(IHostServiceDirectory* hostContext, IControlDevice* device)
    : Jmu_Btn(hostContext, device, kLedId, kAreaId, 0, "File", nullptr)
{
    setColour(0, 255, 0);
    chooseCommand();
    setSaveButtonReceiver(hostContext, true, this);
    joinIdle();
    m_lastRefresh = now();
}

SaveBtn::~SaveBtn()
{
    leaveIdle();
    setSaveButtonReceiver(hostContext(), false, this);
    setLedState(kLedOff, 0);
}

void SaveBtn::chooseCommand()
{
    kiv_setup::IKIV_SaveButton* setting = getSaveButtonSetup(hostContext());
    if (!setting)
        return;
    const int32 choice = setting->getValue();
    if (choice >= 0 && choice < int32(kSaveCommands.size()))
        m_command = kSaveCommands[size_t(choice)];
}

bool SaveBtn::canSave() const
{
    return m_command && projectActive() && commandAvailable(m_command);
}

void SaveBtn::input(int32 value, uint8)
{
    const bool pressed = value != 0;
    if (!projectActive() || (pressed && isModal()))
        return;
    m_pressed = pressed;
    if (pressed) {
        buttonTimer()->start(kButtonTimerMs);
        return;
    }
    refreshLed();
}

int32 SaveBtn::handleMessage(FMessage& message)
{
    const int32 handled = Jmu_Btn::handleMessage(message);
    if (message.isMessage(kSaveSetting)) {
        chooseCommand();
        refreshLed();
        return 1;
    }
    if (!message.isMessage("Timer") || message.getObject("Timer") != static_cast<CmObject*>(buttonTimer()))
        return handled;
    // Stopped first so that one press saves once. The release does not stop this timer, so a short
    // tap still saves.
    buttonTimer()->stop();
    if (canSave()) {
        setLedState(kLedOn, 0);
        runCommand(m_command);
    }
    return 1;
}

void SaveBtn::refreshLed()
{
    // While the key is down the LED is left alone, so the idle refresh does not undo the lit state
    // set by the save.
    if (m_pressed)
        return;
    setLedState(!isModal() && canSave() ? kLedDim : kLedOff, 0);
}

void SaveBtn::onIdle()
{
    if (periodPassed(m_lastRefresh, kRefreshMs))
        refreshLed();
}

} // namespace JMU
