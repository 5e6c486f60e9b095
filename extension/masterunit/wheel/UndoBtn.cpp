/*
 * Runs undo or redo from one key, with m_command holding the current choice. update() picks the
 * command from the modifiers, input() runs it, and refreshLed() shows whether the host can run it.
 * Availability is polled from onIdle(), so the LED also follows changes that no watched value
 * reports.
 */
#include "extension/masterunit/wheel/UndoBtn.h"

#include "extension/device/controls/ProjectLink.h"
#include "extension/masterunit/core/JMU_SharedValues.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

using namespace Quillmark;

namespace JMU {

namespace {

constexpr const char8* kUndo = "Undo";
constexpr const char8* kRedo = "Redo";

} // namespace

UndoBtn::UndoBtn(IHostServiceDirectory* hostContext, IControlDevice* device, JMU_SharedValues* sharedValues)
    : Jmu_Btn(hostContext, device, kLedId, kAreaId, 0, "Edit", kUndo)
    , m_command(kUndo)
{
    setColour(0, 255, 0);
    if (sharedValues) {
        m_wheelMode = sharedValues->value(JMU_SharedValues::kWheelMode);
        m_modifiers = sharedValues->value(JMU_SharedValues::kModifiers);
    }
    watch(m_wheelMode.get());
    watch(m_modifiers.get());
    m_projectLink = adoptRef(new ProjectLink(hostContext, nullptr, nullptr, [this] { projectEnded(); }));
    joinIdle();
    m_lastRefresh = now();
}

UndoBtn::~UndoBtn()
{
    m_projectLink->leave(hostContext());
    unwatch(m_wheelMode.get());
    unwatch(m_modifiers.get());
    leaveIdle();
    setLedState(kLedOff, 0);
}

void UndoBtn::update(FUnknown* changed, int32 message)
{
    if (message != UValue::kChanged || !changed)
        return;
    const FUnknown* identity = identityOf(changed);
    const bool fromModifiers = m_modifiers && identity == identityOf(m_modifiers.get());
    if (!fromModifiers && !(m_wheelMode && identity == identityOf(m_wheelMode.get())))
        return;
    // A bit test, so other modifiers may be held as well: 3 contains bit 2 and gives redo, 1 gives
    // undo.
    m_command = m_modifiers && (m_modifiers->getValue() & kFineBit) != 0 ? kRedo : kUndo;
    // A wheel mode change only renews the command here; the LED waits for the next idle refresh.
    if (fromModifiers)
        refreshLed();
}

void UndoBtn::projectEnded()
{
    if (!projectActive())
        setLedState(kLedOff, 0);
}

void UndoBtn::input(int32 value, uint8)
{
    const bool pressed = value != 0;
    if (!projectActive() || (pressed && isModal()))
        return;
    // Stored before the availability check, so that refreshLed() keeps off the LED for as long as
    // the key is down. The release sends no state itself; it only lets the next refresh replace
    // the lit one.
    m_pressed = pressed;
    if (!pressed || !commandAvailable(m_command))
        return;
    setLedState(kLedOn, 0);
    runCommand(m_command);
}

void UndoBtn::refreshLed()
{
    if (m_pressed || !projectActive())
        return;
    // Comparing addresses is enough, since m_command is only ever set to kUndo or kRedo.
    if (m_command == kRedo)
        setColour(200, 150, 0);
    else
        setColour(0, 255, 0);
    setLedState(commandAvailable(m_command) ? kLedDim : kLedOff, 0);
}

void UndoBtn::onIdle()
{
    if (periodPassed(m_lastRefresh, kRefreshMs))
        refreshLed();
}

} // namespace JMU
