/*
 * Turns presses and releases into host commands and keeps the button's LED in step with them. A
 * press runs the button's command and lights the LED; a release asks the host whether the command
 * can run and dims the LED or turns it off. The state last chosen is stored, so that a brightness
 * message can send the LED again and changeLedState can skip a send that would change nothing.
 * Every LED message goes out through sendLed.
 */
#include "extension/device/controls/KIV_Button.h"

#include "base/modules/host/IHostCommandTable.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/messages/FMessage.h"
#include "extension/device/controls/IControlDevice.h"
#include "extension/device/encode/KIV_EncodeMultiColorLEDWithFlag.h"
#include "extension/settings/SetupAccessors.h"
#include "ui/application/timers/UTimer.h"

#include <cstring>

using namespace Quillmark;

namespace {

constexpr const char8* kButtonPanelBrightness = "PanelBrightness";
constexpr const char8* kButtonPanelDarkBrightness = "PanelDarkBrightness";

bool buttonNameIs(const char8* name, const char8* expected)
{
    // A null name matches nothing, so buttons and messages without a name need no check of their
    // own.
    return name && std::strcmp(name, expected) == 0;
}

} // namespace

KIV_Button::KIV_Button(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 ledId, uint8 areaId, uint8 red,
    uint8 green, uint8 blue, const char8* category, const char8* name)
    : KIV_Control(hostContext, device)
    , m_category(category)
    , m_name(name)
    , m_ledId(ledId)
    , m_areaId(areaId)
    , m_red(red)
    , m_green(green)
    , m_blue(blue)
{
    m_timer = adoptRef(new UTimer(this, kButtonTimerTag, kButtonTimerMs));
    m_timer->stop();
    m_brightness = getPanelBrightness(hostContext);
    m_darkBrightness = getPanelDarkBrightness(hostContext);
    joinBrightnessGroups(true);
}

KIV_Button::~KIV_Button()
{
    joinBrightnessGroups(false);
    m_timer->stop();
}

void KIV_Button::joinBrightnessGroups(bool join)
{
    // Joining and leaving share this one method, so the destructor leaves exactly the groups that
    // the constructor joined.
    setBrightnessReceiver(hostContext(), kButtonPanelDarkBrightness, join, this);
    setBrightnessReceiver(hostContext(), kButtonPanelBrightness, join, this);
}

void KIV_Button::onSwitch(int32 value, uint8)
{
    const bool pressed = value != 0;
    // Only presses are dropped: a button held down while a dialog opens still gets its release,
    // without which its LED would stay lit.
    if (pressed && isModal())
        return;
    int32 state = kLedOn;
    if (pressed) {
        runCommand(m_name);
    } else {
        // These two act only while held: pressing Rewind runs "Rewind", letting it go runs "Stop".
        // The stop comes before the LED state is asked for, so the host answers after it was told
        // to stop.
        if (buttonNameIs(m_name, "Rewind") || buttonNameIs(m_name, "Forward"))
            runCommand("Stop");
        state = releasedLedState();
    }
    // The command has run by now; a button without LED only skips the display, and its stored
    // state stays kLedOff.
    if (m_ledId == kNoLed)
        return;
    m_ledState = state;
    sendLed(state, 0);
}

void KIV_Button::runCommand(const char8* name)
{
    if (!m_category || !name)
        return;
    if (const OPtr<IHostCommandTable> commands = lookupHostService<IHostCommandTable>(hostContext()))
        commands->performCommand(m_category, name);
}

// A button without category or name has no command whose state it could show: its LED goes
// off on release.
int32 KIV_Button::releasedLedState()
{
    return commandAvailable() ? kLedDim : kLedOff;
}

bool KIV_Button::commandAvailable(const char8* name) const
{
    const char8* command = name ? name : m_name;
    if (!m_category || !command)
        return false;
    const OPtr<IHostCommandTable> commands = lookupHostService<IHostCommandTable>(hostContext());
    return commands && commands->getCommandState(m_category, command) == kResultOk;
}

int32 KIV_Button::handleMessage(FMessage& message)
{
    const char8* name = message.getName();
    if (buttonNameIs(name, kButtonPanelBrightness)) {
        m_brightness = getPanelBrightness(hostContext());
        // Only a lit LED is sent again here; a dimmed one waits for the other setting's message,
        // and one that is off needs neither.
        if (m_ledState == kLedOn)
            sendLed(kLedOn, 0);
        return 1;
    }
    if (buttonNameIs(name, kButtonPanelDarkBrightness)) {
        m_darkBrightness = getPanelDarkBrightness(hostContext());
        if (m_ledState == kLedDim)
            sendLed(kLedDim, 0);
        return 1;
    }
    return KIV_Control::handleMessage(message);
}

void KIV_Button::setLedState(int32 state, uint8 useMonitor)
{
    if (m_ledId == kNoLed)
        return;
    m_ledState = state;
    sendLed(state, useMonitor);
}

void KIV_Button::changeLedState(int32 state, uint8 useMonitor)
{
    if (state != m_ledState)
        setLedState(state, useMonitor);
}

void KIV_Button::setLedColour(uint8 red, uint8 green, uint8 blue)
{
    m_red = red;
    m_green = green;
    m_blue = blue;
}

void KIV_Button::sendLed(int32 state, uint8 useMonitor)
{
    IControlDevice* owner = device();
    if (m_ledId == kNoLed || !owner)
        return;
    // Any state but these two sends black. With the colour 255, 128, 0, kLedDim sends that colour
    // unscaled with the flag set, and kLedOff sends 0, 0, 0 with it clear.
    const bool lit = state == kLedOn || state == kLedDim;
    KIV_EncodeMultiColorLEDWithFlag led(m_areaId, m_ledId, lit ? m_red : 0, lit ? m_green : 0, lit ? m_blue : 0,
        state == kLedDim);
    led.send(owner->communication(), owner->deviceId(), useMonitor);
}
