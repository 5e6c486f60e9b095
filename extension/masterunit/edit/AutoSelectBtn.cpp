/*
 * Toggles a host preference value at a press and shows its state on the LED. The value comes from
 * the shared jog-wheel container and is watched from construction to destruction, so a change made
 * elsewhere reaches refreshLed through update.
 */
#include "extension/masterunit/edit/AutoSelectBtn.h"

#include "extension/masterunit/core/JMU_SharedValues.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

using namespace Quillmark;

namespace JMU {

namespace {

constexpr const char8* kCategory = "Preferences";
constexpr const char8* kCommand = "Editing - Auto Select Events under Cursor";
constexpr const char8* kAutoSelectValue = "autoSelectEnabled";

} // namespace

AutoSelectBtn::AutoSelectBtn(IHostServiceDirectory* hostContext, JMU_SharedValues* sharedValues,
    IControlDevice* device)
    : Jmu_Btn(hostContext, device, kLedId, kAreaId, 0, kCategory, kCommand)
{
    setColour(255, 165, 0);
    if (sharedValues)
        m_autoSelect = sharedValues->wheelValue(kAutoSelectValue);
    watch(m_autoSelect.get());
    refreshLed();
}

AutoSelectBtn::~AutoSelectBtn()
{
    unwatch(m_autoSelect.get());
    setLedState(kLedOff, 0);
}

void AutoSelectBtn::input(int32 value, uint8)
{
    const bool pressed = value != 0;
    // Only presses are held back in a modal state; a release still clears m_pressed.
    if (pressed && isModal())
        return;
    m_pressed = pressed;
    // The value flips at the press alone, and only while the command is available.
    if (pressed && m_autoSelect && commandAvailable())
        m_autoSelect->setValueNotify(m_autoSelect->getValue() == 0 ? 1 : 0, true);
    refreshLed();
}

void AutoSelectBtn::refreshLed()
{
    // Without the value the LED just follows the finger: on while pressed, dim otherwise.
    const bool on = m_autoSelect ? m_autoSelect->getValue() != 0 : m_pressed;
    setLedState(on ? kLedOn : kLedDim, 0);
}

void AutoSelectBtn::update(FUnknown* changed, int32 message)
{
    // Compared by identity, since the notifier may pass another interface of the same object.
    if (message == UValue::kChanged && m_autoSelect && identityOf(changed) == identityOf(m_autoSelect.get()))
        refreshLed();
}

} // namespace JMU
