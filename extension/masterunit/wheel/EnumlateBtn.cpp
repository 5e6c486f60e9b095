/*
 * Handles presses, releases and held repeats of the wheel area's navigation and modifier keys.
 * Presses and releases go through input, which picks the action by element and decides whether the
 * repeat timer starts. Its ticks come back through handleMessage and call input again as if the
 * key were pressed once more. Left and right also share a pairing value, which delays their first
 * action until a release, the other key or the pairing timer settles what the press meant.
 */
#include "extension/masterunit/wheel/EnumlateBtn.h"

#include "extension/masterunit/core/JMU_Device.h"
#include "extension/masterunit/core/JMU_SharedValues.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/console/IKIV_PCKeyboardEmulation.h"

#include "base/modules/host/IHostCommandTable.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/objects/object/CmObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/input/ISyntheticKeyboard.h"
#include "ui/application/timers/UTimer.h"

using namespace Quillmark;

namespace JMU {

namespace {

using NavigationKey = platform::ISyntheticKeyboard;

constexpr int32 kCoarseHeld = 1;
constexpr int32 kFineHeld = 2;
constexpr int32 kRangeTool = 1;

bool isTick(FMessage& message, const OPtr<UTimer>& timer)
{
    // A timer that was never made matches no message, which lets handleMessage ask about the
    // pairing timer on keys that have none.
    return timer && message.isMessage("Timer") && message.getObject("Timer") == static_cast<CmObject*>(timer.get());
}

} // namespace

EnumlateBtn::EnumlateBtn(IHostServiceDirectory* hostContext, JMU_Device* unit, uint8 elementId, uint8 red, uint8 green,
    uint8 blue, IValue* pairingValue)
    : TimerBtn(unit, hostContext, unit, elementId, red)
    , m_sharedValues(unit ? &unit->sharedValues() : nullptr)
    , m_pairingValue(pairingValue)
    , m_repeatTimer(adoptRef(new UTimer(this, kRepeatTimerTag, kFirstRepeatMs)))
{
    setColour(red, green, blue);
    // Both timers are stopped right after they are made, so a key that nobody has pressed gets no
    // ticks.
    m_repeatTimer->stop();
    if ((elementId == kLeft || elementId == kRight) && pairingValue) {
        m_pairingTimer = adoptRef(new UTimer(this, kPairingTimerTag, kPairingMs));
        m_pairingTimer->stop();
    }
    refreshLed();
}

EnumlateBtn::~EnumlateBtn()
{
    if (m_sharedValues)
        m_sharedValues->heldKeys.let(this);
    // The timers hold this key as their receiver, so they are stopped before it goes.
    m_repeatTimer->stop();
    if (m_pairingTimer)
        m_pairingTimer->stop();
    setColour(0, 0, 0);
    setLedState(kLedOff, 0);
}

void EnumlateBtn::refreshLed()
{
    if (ledId() == kEnter)
        setLedState(kLedDim, 0);
}

bool EnumlateBtn::keyboardEmulation() const
{
    kiv_setup::IKIV_PCKeyboardEmulation* setting = getPCKeyboardEmulation(hostContext());
    // A setting that can't be found counts as off. It is looked up at each call, so a change
    // applies from the next press or repeat.
    return setting && setting->getValue() != 0;
}

uint8 EnumlateBtn::pcKey() const
{
    switch (ledId()) {
    case kCtrl:
        return NavigationKey::kControl;
    case kShift:
        return NavigationKey::kShift;
    case kAlt:
        return NavigationKey::kAlt;
    case kUp:
        return NavigationKey::kUp;
    case kDown:
        return NavigationKey::kDown;
    case kLeft:
        return NavigationKey::kLeft;
    case kRight:
        return NavigationKey::kRight;
    case kEnter:
        return NavigationKey::kReturn;
    default:
        return 0;
    }
}

void EnumlateBtn::typeArrow() const
{
    platform::ISyntheticKeyboard& keyboard = platform::ISyntheticKeyboard::system();
    keyboard.keyDown(pcKey());
    keyboard.keyUp(pcKey());
}

void EnumlateBtn::perform(const char8* category, const char8* name) const
{
    if (const OPtr<IHostCommandTable> commands = lookupHostService<IHostCommandTable>(hostContext()))
        commands->performCommand(category, name);
}

void EnumlateBtn::input(int32 value, uint8)
{
    const bool pressed = value != 0;
    const uint8 element = ledId();
    // Just presses are refused while modal. A release goes on, as it has to stop the repeat and
    // let go of a key held down on the PC.
    if (pressed && isModal() && element != kEnter)
        return;
    m_pressed = pressed;
    if (m_sharedValues)
        m_sharedValues->heldKeys.follow(this, pressed);
    if (!pressed)
        m_repeatTimer->stop();
    bool repeats = false;
    switch (element) {
    case kCtrl:
    case kShift:
    case kAlt:
    case kEnter:
        // These keys stay down on the PC from press to release, so that a held Ctrl or Shift
        // combines with other input.
        if (pressed)
            platform::ISyntheticKeyboard::system().keyDown(pcKey());
        else
            platform::ISyntheticKeyboard::system().keyUp(pcKey());
        break;
    case kUp:
    case kDown:
        if (pressed)
            upDown();
        repeats = pressed;
        break;
    case kLeft:
    case kRight:
        if (pressed)
            repeats = leftRight();
        else
            releaseLeftRight();
        break;
    default:
        break;
    }
    setLedState(pressed ? kLedOn : kLedDim, 0);
    // Repeat ticks also arrive here, but startRepeat leaves a running timer alone, so they don't
    // set it back to the first, longer delay.
    if (repeats)
        startRepeat();
}

void EnumlateBtn::upDown()
{
    const bool up = ledId() == kUp;
    if (keyboardEmulation()) {
        typeArrow();
        return;
    }
    const OPtr<IHostProjectRegistry> projects = lookupHostService<IHostProjectRegistry>(hostContext());
    // A missing project registry is treated like an active project, so the track commands are
    // still tried.
    if (!projects || projects->getActiveProject()) {
        const int32 held = m_sharedValues && m_sharedValues->value(JMU_SharedValues::kModifiers)
            ? m_sharedValues->value(JMU_SharedValues::kModifiers)->getValue()
            : 0;
        // The modifiers are compared as a whole: 2 adds to the selection and 1 zooms, while
        // another value, such as 3, gives the plain selection.
        if (held == kFineHeld)
            perform("Project", up ? "Select Track: Add Prev" : "Select Track: Add Next");
        else if (held == kCoarseHeld)
            perform("Zoom", up ? "Zoom Out Tracks" : "Zoom In Tracks");
        else
            perform("Project", up ? "Select Track: Prev" : "Select Track: Next");
        return;
    }
    IValue* tool = m_sharedValues ? m_sharedValues->value(JMU_SharedValues::kToolMode) : nullptr;
    const IPtr<IValue> range = m_sharedValues ? m_sharedValues->wheelValue("rangeSelectMode") : nullptr;
    // With no project active, the arrow is typed even with the emulation off, except while the
    // range tool is chosen and rangeSelectMode is on.
    if (tool && tool->getValue() == kRangeTool && range && range->getValue() != 0)
        return;
    typeArrow();
}

bool EnumlateBtn::leftRight()
{
    if (keyboardEmulation()) {
        typeArrow();
        return true;
    }
    // A running repeat timer means this call comes from a held key's tick, which must navigate at
    // once and not begin a new pairing.
    if (!m_repeatTimer->isRunning() && m_pairingValue && m_pairingTimer) {
        // The value being set means a press is still waiting. For example, Left at 0 ms sets it to
        // 1; Right at 120 ms finds 1, clears it and toggles the folding; Left's timer at 300 ms
        // then finds 0 and does nothing.
        if (m_pairingValue->getValue() != 0) {
            m_pairingValue->setValueNotify(0, true);
            perform("Project", "Folding: Toggle Selected Track");
            return false;
        }
        m_pairingValue->setValueNotify(1, true);
        m_pairingTimer->start(kPairingMs);
        return false;
    }
    navigate();
    return true;
}

void EnumlateBtn::releaseLeftRight()
{
    // A stopped pairing timer means the press was already dealt with in onPairing, or began no
    // pairing here. A tap let go after 150 ms finds it running and navigates now, on the release.
    if (keyboardEmulation() || !m_pairingTimer || !m_pairingTimer->isRunning())
        return;
    m_pairingTimer->stop();
    if (m_pairingValue && m_pairingValue->getValue() != 0) {
        m_pairingValue->setValueNotify(0, true);
        navigate();
    }
}

void EnumlateBtn::navigate()
{
    perform("Navigate", ledId() == kLeft ? "Left" : "Right");
}

void EnumlateBtn::startRepeat()
{
    if (!m_repeatTimer->isRunning())
        m_repeatTimer->start(kFirstRepeatMs);
}

void EnumlateBtn::onRepeat()
{
    const uint8 element = ledId();
    if (element < kUp || element > kRight)
        return;
    input(1, 0);
    // The interval tells the first tick from later ones. A held Up acts at 0 and 600 ms, then
    // about every 100 ms.
    if (m_repeatTimer->getInterval() == kFirstRepeatMs) {
        m_repeatTimer->stop();
        m_repeatTimer->start(kRepeatMs);
    }
}

void EnumlateBtn::onPairing()
{
    m_pairingTimer->stop();
    if (!m_pairingValue || m_pairingValue->getValue() == 0)
        return;
    m_pairingValue->setValueNotify(0, true);
    // The key was held through the pairing time, so it navigates now. The repeat delay starts here
    // too, which puts the first repeat of Left about 900 ms after the press.
    navigate();
    startRepeat();
}

int32 EnumlateBtn::handleMessage(FMessage& message)
{
    if (isTick(message, m_repeatTimer)) {
        onRepeat();
        return 1;
    }
    if (isTick(message, m_pairingTimer)) {
        onPairing();
        return 1;
    }
    return 0;
}

void EnumlateBtn::enterModalMode()
{
    TimerBtn::enterModalMode();
    // Acting out a release stops the repeat and lets go of a held modifier on the PC. Enter is
    // left out because it keeps working while modal, and its real release follows.
    if (m_pressed && ledId() != kEnter)
        input(0, 0);
}

} // namespace JMU
