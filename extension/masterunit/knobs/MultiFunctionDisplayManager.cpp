/*
 * Holds the values behind the knobs and sends the LEDs that go with them. Calls about a knob's
 * values pass through knob() to its MFC_Values. An LED request is packed into an LEDInfo, stored
 * in a table if it is to be remembered, and sent at once whether stored or not. Knob colour LEDs
 * and status LEDs have separate tables, palettes and send methods, although both kinds can address
 * area 3. resendLEDs replays the tables, so an LED sent without being remembered is not restored
 * by it.
 */
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"

#include "extension/device/encode/KIV_EncodeMultiColorLEDWithFlag.h"
#include "extension/masterunit/core/JMU_Area.h"
#include "extension/masterunit/knobs/MFC_Values.h"

#include "base/modules/host/IHostIntValue.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/system/Assert.h"

using namespace Quillmark;

namespace JMU {

namespace {

using Colour = MultiFunctionDisplayManager::Colour;

// These components are not yet LED levels; ledLevel squares them on sending. Fewer entries than
// kPaletteSize would still compile and leave black ones at the end, so change the size along with
// the list.
constexpr std::array<Colour, MultiFunctionDisplayManager::kPaletteSize> kPalette { { { 230, 55, 55 },
    { 230, 120, 55 }, { 230, 187, 59 }, { 213, 233, 76 }, { 142, 230, 55 }, { 79, 217, 60 }, { 53, 222, 95 },
    { 51, 215, 153 }, { 48, 204, 204 }, { 64, 169, 233 }, { 94, 129, 235 }, { 119, 106, 238 }, { 160, 86, 235 },
    { 206, 68, 230 }, { 230, 55, 186 }, { 230, 55, 124 }, { 128, 255, 191 }, { 255, 255, 255 }, { 144, 157, 157 },
    { 250, 125, 125 }, { 150, 252, 160 }, { 155, 227, 255 }, { 255, 165, 0 }, { 115, 28, 28 }, { 115, 60, 28 },
    { 115, 94, 30 }, { 107, 117, 38 }, { 71, 115, 28 }, { 40, 108, 30 }, { 27, 111, 46 }, { 26, 108, 77 },
    { 24, 102, 102 }, { 32, 85, 117 }, { 47, 65, 118 }, { 60, 53, 119 }, { 80, 43, 118 }, { 103, 34, 115 },
    { 115, 28, 93 }, { 115, 28, 62 }, { 80, 202, 183 }, { 144, 157, 157 }, { 70, 80, 80 }, { 125, 63, 63 },
    { 75, 176, 80 }, { 78, 114, 128 }, { 127, 82, 0 }, { 0, 0, 0 } } };

// Sent as they stand, without ledLevel. Entry 0 also serves an index beyond the table.
constexpr std::array<Colour, MultiFunctionDisplayManager::kStatusColourCount> kStatusColours { {
    { 255, 0, 0 },
    { 0, 255, 0 },
    { 0, 0, 255 },
    { 255, 165, 0 },
    { 200, 150, 0 },
    { 230, 55, 55 },
} };

// The keypad mode selection starts at 0, the keypad key selection at the top of the range, 6.
constexpr int32 kSelectionStarts[2] = { 0, MultiFunctionDisplayManager::kSelectionMaximum };

// The LEDs show a component c at about c * c / 256.
uint8 ledLevel(uint8 component) { return uint8((component * component) / 256); }

// Makes a value with the range 0 to maximum; null if the host offers no IHostIntValue, so users of
// the selections and the drag mode must expect null.
IPtr<IValue> makeIntValue(IHostServiceDirectory* hostContext, int32 maximum, int32 initial)
{
    const OPtr<IHostIntValue> made = lookupHostService<IHostIntValue>(hostContext);
    if (!made)
        return nullptr;
    // The range is in place before the initial value, which for the second selection is the
    // maximum itself.
    made->setMin(0);
    made->setMax(maximum);
    made->setValue(initial, 0);
    return adoptRef(queryInterfaceOf<IValue>(made.get()));
}

} // namespace

// The communication and modifiers pointers are kept raw, without a reference, so both objects must
// live as long as the manager. The knobs get the same modifiers value, so one change of the held
// keys reaches all eight.
MultiFunctionDisplayManager::MultiFunctionDisplayManager(IHostServiceDirectory* hostContext,
    IUnitCommunication* communication, int32 unitNumber, IValue* modifiers)
    : m_communication(communication)
    , m_unitNumber(unitNumber)
    , m_modifiers(modifiers)
{
    for (size_t i = 0; i < m_selections.size(); ++i)
        m_selections[i] = makeIntValue(hostContext, kSelectionMaximum, kSelectionStarts[i]);
    m_dragMode = makeIntValue(hostContext, kDragModeMaximum, 0);
    for (int32 i = 0; i < kKnobCount; ++i)
        m_knobs[size_t(i)] = adoptRef(new MFC_Values(hostContext, i, modifiers));
}

// Defined here because the header only declares MFC_Values, and destroying m_knobs needs the
// complete type.
MultiFunctionDisplayManager::~MultiFunctionDisplayManager() = default;

// The range is only asserted, so callers must pass 0 to 7. The constructor fills each slot, so the
// reference has an object behind it.
MFC_Values& MultiFunctionDisplayManager::knob(int32 knobIndex) const
{
    QM_ASSERT(knobIndex >= 0 && knobIndex < kKnobCount, "a multi-function knob is 0 to 7");
    return *m_knobs[size_t(knobIndex)];
}

IValue* MultiFunctionDisplayManager::selection(int32 which) const
{
    QM_ASSERT(which == 0 || which == 1, "there are two selections");
    return m_selections[size_t(which)].get();
}

IValue* MultiFunctionDisplayManager::getKnobValue(int32 knobIndex) const
{
    return knob(knobIndex).ownValue(MFC_Values::kTouch);
}

void MultiFunctionDisplayManager::setKnobTarget(int32 knobIndex, char key, IValue* target, uint32 styleFlags)
{
    knob(knobIndex).setTarget(key, target, styleFlags);
}

// With remember false an older table entry stays as it was, and the next resendLEDs brings that
// older state back.
void MultiFunctionDisplayManager::setKnobColorLED(
    uint8, uint8 ledId, uint8 paletteIndex, uint8 mode, uint8 session, bool remember)
{
    const LEDInfo led { paletteIndex, mode, session };
    if (remember)
        m_knobColorLEDs[ledId] = led;
    sendKnobColorLED(ledId, led);
}

// An area other than 3 and 12 has no table: its LED is still sent, but remember has no effect.
void MultiFunctionDisplayManager::setLED(
    uint8 areaId, uint8 ledId, uint8 colourIndex, uint8 mode, uint8 session, bool remember)
{
    const LEDInfo led { colourIndex, mode, session };
    LEDTable* table = statusTable(areaId);
    if (remember && table)
        (*table)[ledId] = led;
    sendStatusLED(areaId, ledId, led);
}

// The entry is overwritten, not erased, because resendLEDs sends only what is in the table; an
// erased LED would get no off message. The session given replaces the stored one and decides where
// that message goes.
void MultiFunctionDisplayManager::rememberKnobColorLEDOff(uint8 ledId, uint8 session)
{
    if (auto found = m_knobColorLEDs.find(ledId); found != m_knobColorLEDs.end())
        found->second = LEDInfo { 0, kOff, session };
}

void MultiFunctionDisplayManager::rememberLEDOff(uint8 areaId, uint8 ledId, uint8 session)
{
    LEDTable* table = statusTable(areaId);
    if (!table)
        return;
    if (auto found = table->find(ledId); found != table->end())
        found->second = LEDInfo { 0, kOff, session };
}

// The pointer leads into the table, so a later call that remembers this LED changes what it shows.
// Copy the LEDInfo to keep an earlier state.
const MultiFunctionDisplayManager::LEDInfo* MultiFunctionDisplayManager::rememberedKnobColorLED(uint8 ledId) const
{
    const auto found = m_knobColorLEDs.find(ledId);
    return found == m_knobColorLEDs.end() ? nullptr : &found->second;
}

const MultiFunctionDisplayManager::LEDInfo* MultiFunctionDisplayManager::rememberedLED(
    uint8 areaId, uint8 ledId) const
{
    const LEDTable* table = statusTable(areaId);
    if (!table)
        return nullptr;
    const auto found = table->find(ledId);
    return found == table->end() ? nullptr : &found->second;
}

// Indexes 47 to 255 all give entry 16, { 128, 255, 191 }.
MultiFunctionDisplayManager::Colour MultiFunctionDisplayManager::paletteColour(uint8 index)
{
    return kPalette[index < kPaletteSize ? index : kFallbackPaletteIndex];
}

// Knob colour LEDs and the LEDs of m_knobAreaLEDs both go to area 3. If an id is in both tables,
// the status colour is sent last.
void MultiFunctionDisplayManager::resendLEDs()
{
    for (const auto& [ledId, led] : m_knobColorLEDs)
        sendKnobColorLED(ledId, led);
    for (const auto& [ledId, led] : m_knobAreaLEDs)
        sendStatusLED(JMU_Area::MultiFuncKnobArea, ledId, led);
    for (const auto& [ledId, led] : m_numericKeyLEDs)
        sendStatusLED(JMU_Area::NumericKeysArea, ledId, led);
}

void MultiFunctionDisplayManager::sendKnobColorLED(uint8 ledId, const LEDInfo& led)
{
    // Palette entry 0, { 230, 55, 55 }, goes out as 206, 11, 11. The mode only decides between lit
    // and black here: kDim and kOn send the same message, with the flag false.
    const Colour colour = paletteColour(led.colorIndex);
    const bool lit = led.mode != kOff;
    KIV_EncodeMultiColorLEDWithFlag(JMU_Area::MultiFuncKnobArea, ledId, lit ? ledLevel(colour.red) : 0,
        lit ? ledLevel(colour.green) : 0, lit ? ledLevel(colour.blue) : 0, false)
        .send(m_communication, m_unitNumber, led.session);
}

void MultiFunctionDisplayManager::sendStatusLED(uint8 areaId, uint8 ledId, const LEDInfo& led)
{
    // An index of 6 or more falls back to entry 0, red. Dimming leaves the colour values alone and
    // is told by the flag alone, so kDim and kOn differ only there.
    const Colour& colour = kStatusColours[led.colorIndex < kStatusColourCount ? led.colorIndex : 0];
    const bool lit = led.mode != kOff;
    KIV_EncodeMultiColorLEDWithFlag(areaId, ledId, lit ? colour.red : 0, lit ? colour.green : 0,
        lit ? colour.blue : 0, lit && led.mode == kDim)
        .send(m_communication, m_unitNumber, led.session);
}

const MultiFunctionDisplayManager::LEDTable* MultiFunctionDisplayManager::statusTable(uint8 areaId) const
{
    // The cast lets both overloads share one choice of table; the other overload changes nothing,
    // and the result is const again on return.
    return const_cast<MultiFunctionDisplayManager*>(this)->statusTable(areaId);
}

// Null means that the area remembers nothing, and callers must check for it.
MultiFunctionDisplayManager::LEDTable* MultiFunctionDisplayManager::statusTable(uint8 areaId)
{
    if (areaId == JMU_Area::MultiFuncKnobArea)
        return &m_knobAreaLEDs;
    if (areaId == JMU_Area::NumericKeysArea)
        return &m_numericKeyLEDs;
    return nullptr;
}

} // namespace JMU
