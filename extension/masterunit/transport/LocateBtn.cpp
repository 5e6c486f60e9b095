/*
 * Turns presses of the two locate keys into host commands, holding each press back until it is
 * clear whether a chord follows. input() either types into the keypad panel or leads to onPress(),
 * which sets the key's bit in the shared value, picks a command and starts the timer. A running
 * timer marks a press still undecided: the release, the tick or the other key's bit settles it,
 * and each of them stops the timer.
 */
#include "extension/masterunit/transport/LocateBtn.h"

#include "extension/masterunit/core/JMU_Device.h"
#include "extension/masterunit/keypad/NumKeyBtn.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/host/IHostCommandTable.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "ui/application/timers/UTimer.h"

using namespace Quillmark;

namespace JMU {

namespace {

constexpr const char8* kLocateCategory = "Transport";
constexpr uint8 kNoArea = 0;
constexpr int32 kTimerTag = 0;
constexpr uint8 kLeftSymbolElement = 28;
constexpr uint8 kRightSymbolElement = 27;

} // namespace

LocateBtn::LocateBtn(IHostServiceDirectory* hostContext, JMU_Device* unit, uint8 elementId, const Values& values)
    : Jmu_Btn(hostContext, unit, elementId, kNoArea, 0, nullptr, nullptr)
    , m_unit(unit)
    , m_keypadMode(values.keypadMode)
    , m_modifiers(values.modifiers)
    , m_locateBits(values.locateBits)
{
    m_timer = adoptRef(new UTimer(this, kTimerTag, kLocateMs));
    // Idle until a press, because onRelease() and update() take a running timer for a waiting
    // press.
    m_timer->stop();
    watch(m_locateBits.get());
}

LocateBtn::~LocateBtn()
{
    unwatch(m_locateBits.get());
    m_timer->stop();
}

int32 LocateBtn::bits() const
{
    return m_locateBits ? m_locateBits->getValue() : 0;
}

void LocateBtn::setBits(int32 bits) const
{
    if (m_locateBits)
        m_locateBits->setValueNotify(bits, true);
}

bool LocateBtn::modifierHas(int32 bit) const
{
    return m_modifiers && (m_modifiers->getValue() & bit) != 0;
}

void LocateBtn::input(int32 value, uint8)
{
    const bool pressed = value != 0;
    // Only presses are dropped while modal; a release must still clear the bit of a key that went
    // down before the dialog opened.
    if (pressed && isModal())
        return;
    if (m_keypadMode && m_keypadMode->getValue() == kPopupMode && m_unit) {
        const uint8 symbolElement = ledId() == kLeft ? kLeftSymbolElement : kRightSymbolElement;
        NumKeyBtn::typeOnPanel(m_unit, NumKeyBtn::panelKeySymbol(symbolElement), pressed);
        if (pressed)
            return;
        // The press may have come before the popup opened, so its bit and timer are settled here
        // too.
        onRelease();
        return;
    }
    if (pressed)
        onPress();
    else
        onRelease();
}

void LocateBtn::onPress()
{
    const int32 held = bits() | ownBit();
    setBits(held);
    if (held == kBothBits) {
        m_timer->stop();
        return;
    }
    // The modifier counts as it is at the press; changing it before the release does not change
    // the command.
    const bool left = ledId() == kLeft;
    if (modifierHas(kSetModifier))
        m_pending = left ? "Set Left Locator" : "Set Right Locator";
    else
        m_pending = left ? "To Left Locator" : "To Right Locator";
    m_timer->start(kLocateMs);
}

void LocateBtn::onRelease()
{
    setBits(bits() & ~ownBit());
    // Let go at 120 ms, the timer still runs and the command runs now; at 450 ms it already ran at
    // 300.
    if (!m_timer->isRunning())
        return;
    m_timer->stop();
    runPending();
}

void LocateBtn::runPending()
{
    const char8* command = m_pending;
    m_pending = nullptr;
    if (command)
        perform(command);
}

void LocateBtn::perform(const char8* command) const
{
    if (const OPtr<IHostCommandTable> commands = lookupHostService<IHostCommandTable>(hostContext()))
        commands->performCommand(kLocateCategory, command);
}

void LocateBtn::update(FUnknown* changed, int32)
{
    if (!m_locateBits || identityOf(changed) != identityOf(m_locateBits.get()))
        return;
    // Left at 0 ms gives bits 1, right at 100 ms gives 3: only left's timer is running, so left
    // alone locates the selection.
    if (bits() != kBothBits || !m_timer->isRunning())
        return;
    m_timer->stop();
    m_pending = nullptr;
    perform(modifierHas(kEndModifier) ? "Locate Selection End" : "Locate Selection");
    // With both bits cleared and the timer stopped, the releases that follow run nothing.
    setBits(0);
}

int32 LocateBtn::handleMessage(FMessage& message)
{
    if (!message.isMessage("Timer") || message.getObject("Timer") != static_cast<CmObject*>(m_timer.get()))
        return Jmu_Btn::handleMessage(message);
    m_timer->stop();
    if ((bits() & ownBit()) != 0)
        runPending();
    return 1;
}

} // namespace JMU
