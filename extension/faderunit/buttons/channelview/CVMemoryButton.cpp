/*
 * Tells a tap from a hold with a single timer that serves two phases. A press starts it with
 * kHoldMs; if the release comes first, the memory is recalled, otherwise the timer message stores
 * it and restarts the timer with kBlinkMs. handleMessage reads the phase from the timer's
 * interval, so the two constants must stay different.
 */
#include "extension/faderunit/buttons/channelview/CVMemoryButton.h"

#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitValues.h"

#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/system/Assert.h"
#include "ui/application/timers/UTimer.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;

namespace {

// Shift reaches the second four memories.
constexpr int32 kShiftedMemories = 4;

} // namespace

namespace JLU {

CVMemoryButton::CVMemoryButton(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 memoryIndex,
    UnitValues* unitValues, IConsoleDevice* consoleDevice, StripMap* stripMap)
    : KIV_Button(hostContext, device, memoryIndex, 4, 255, 165, 0, nullptr, nullptr)
    , m_memoryIndex(memoryIndex)
    , m_unitValues(unitValues)
    , m_consoleDevice(consoleDevice)
    , m_stripMap(stripMap)
    , m_holdTimer(adoptRef(new UTimer(this, 0, kHoldMs)))
{
    QM_ASSERT(memoryIndex < 4 && unitValues && stripMap, "a memory button has memory 0 to 3 and its unit's records");
    // The timer must rest until a press starts it, or a store could follow without one.
    m_holdTimer->stop();
}

CVMemoryButton::~CVMemoryButton()
{
    m_holdTimer->stop();
    setLedState(kLedOff, 0);
}

int32 CVMemoryButton::memory() const
{
    IValue* keys = twinValue(*m_unitValues, m_stripMap->unitIndex, UnitValues::modifierKeys);
    // Button 2 gives memory 2, or 6 with Shift alone; without a modifier value it stays 2. The
    // keys are read when the recall or store happens, not at the press.
    return m_memoryIndex + (keys && keys->getValue() == UnitValues::kShiftAlone ? kShiftedMemories : 0);
}

void CVMemoryButton::input(int32 value, uint8)
{
    if (value) {
        if (isModal())
            return;
        setLedState(kLedOn, 0);
        m_stored = false;
        m_holdTimer->start(kHoldMs);
        return;
    }
    // After a store the blink owns the LED and the timer, so the release leaves both alone.
    if (m_stored)
        return;
    if (m_consoleDevice && !isModal())
        m_consoleDevice->viewMemory(memory(), false);
    setLedState(kLedDim, 0);
    m_holdTimer->stop();
}

int32 CVMemoryButton::handleMessage(FMessage& message)
{
    if (!message.isMessage("Timer") || message.getObject("Timer") != static_cast<CmObject*>(m_holdTimer.get()))
        return KIV_Button::handleMessage(message);
    if (m_holdTimer->getInterval() == kHoldMs) {
        // Nothing is stored in a modal state; m_stored stays false, so the release still dims the
        // LED.
        if (isModal()) {
            m_holdTimer->stop();
            return 1;
        }
        if (m_consoleDevice)
            m_consoleDevice->viewMemory(memory(), true);
        m_stored = true;
        setLedState(kLedOff, 0);
        m_holdTimer->start(kBlinkMs);
        m_blinkCount = 0;
        return 1;
    }
    // The blink starts from dark, so eight steps light the LED four times and end dark; the ninth
    // message stops the timer and dims it.
    if (m_blinkCount < kBlinkSteps) {
        setLedState(ledState() == kLedOff ? kLedOn : kLedOff, 0);
        ++m_blinkCount;
        return 1;
    }
    m_holdTimer->stop();
    setLedState(kLedDim, 0);
    return 1;
}

} // namespace JLU
