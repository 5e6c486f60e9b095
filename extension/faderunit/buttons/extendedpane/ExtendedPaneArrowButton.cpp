/*
 * Steps a plug-in page or a slot value by one per press and repeats the step while the arrow is
 * held, within limits set by the knob function and the focus channels. A press enters through
 * input(), which asks isAvailable(), writes the value with notification and starts the timer; the
 * timer's message returns through handleMessage() as a new press. Changes of the watched values
 * and "EditMessage" only update the LED, and not while a step is held. initialize() has to come
 * before any input, since input() uses the timer it makes.
 */
#include "extension/faderunit/buttons/extendedpane/ExtendedPaneArrowButton.h"

#include "extension/device/KIV_Device.h"
#include "extension/faderunit/base/SelectorWrites.h"
#include "extension/faderunit/core/ChannelViewRecords.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitState.h"
#include "extension/model/MixerChildLookup.h"

#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"
#include "ui/application/timers/UTimer.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;
using Quillmark::TrackMixer::IMixerObject;

namespace {

// Shift, Control and Alt together: the slot buttons choose the monitor.
constexpr int32 kArrowMonitorSelection = 7;
constexpr int32 kArrowLastPluginPage = 7;
// Never clashes with a real limit, since the limits returned are 1 or more.
constexpr int32 kNoStep = -1;
constexpr uint8 kArrowUp = 1;

} // namespace

namespace JLU {

ExtendedPaneArrowButton::ExtendedPaneArrowButton(IHostServiceDirectory* hostContext, IControlDevice* device,
    uint8 direction, UnitValues* unitValues, StripMap* stripMap, UnitState* unitState, IConsoleDevice* consoleDevice)
    : WatchingButton(hostContext, device, direction == kArrowUp ? 1 : 2, 0, 0, 255, 0)
    , m_direction(direction)
    , m_unitValues(unitValues)
    , m_stripMap(stripMap)
    , m_unitState(unitState)
    , m_consoleDevice(consoleDevice)
    , m_values(*unitValues, *unitState)
{
    QM_ASSERT(unitValues && stripMap && unitState, "an arrow needs its unit's records");
}

ExtendedPaneArrowButton::~ExtendedPaneArrowButton()
{
    setLedState(kLedOff, 0);
    for (const IPtr<IValue>& value : m_values.watched())
        unwatch(value.get());
    // An arrow that goes before initialize() has run has no timer yet.
    if (m_repeatTimer)
        m_repeatTimer->stop();
}

void ExtendedPaneArrowButton::initialize()
{
    // These are the four roles update() answers to; a role added here needs adding there too.
    m_values.take({ UnitValues::paneSection2, UnitValues::paneSlot, UnitValues::panePage, UnitValues::modifierKeys });
    for (const IPtr<IValue>& value : m_values.watched())
        watch(value.get());
    // Stopped at once, so that the repeat runs only after a press has started it.
    m_repeatTimer = adoptRef(new UTimer(this, 0, kFirstRepeatMs));
    m_repeatTimer->stop();
    showAvailability();
}

// Tests the three bits together: keys of 3 do not count, while 7 and 15 do. Without a keys value
// the answer is no.
bool ExtendedPaneArrowButton::isMonitorSelection() const
{
    IValue* keys = m_values.current(UnitValues::modifierKeys);
    return keys && (keys->getValue() & kArrowMonitorSelection) == kArrowMonitorSelection;
}

// Looks through the direct children of each mixer channel and stops at the first hit. Nothing is
// cached, so each call walks the mixer again; without a mixer the loop does not run.
bool ExtendedPaneArrowButton::hasDirectRouting() const
{
    const OPtr<IMixerObject> mixer = ChannelViewRecords::mixer(hostContext());
    for (int32 index = 0; mixer && index < mixer->countChildren(); ++index) {
        if (findChildByName(mixer->getChild(index), "DirectRouting"))
            return true;
    }
    return false;
}

// Gives the highest value a step may reach; the lowest is 0. In the inserts, for example, more
// than 8 host slots give 15 without a focus channel, 1 with channels A and B, and no step with A
// alone.
int32 ExtendedPaneArrowButton::limit(int32 function) const
{
    const bool a = m_stripMap->focusChannelA;
    const bool b = m_stripMap->focusChannelB;
    // A device of another type counts as one with few slots.
    auto* unit = dynamic_cast<KIV_Device*>(device());
    const bool manySlots = unit && unit->hostSlotCount() > 8;
    switch (function) {
    case UnitValues::kQuickControlsSection:
    case UnitValues::kSendsSection:
        return a ? kNoStep : 7;
    case UnitValues::kRoutingSection:
        return !a && hasDirectRouting() ? 7 : kNoStep;
    case UnitValues::kStudioSendsSection:
    case UnitValues::kEqSection:
        return a ? kNoStep : 3;
    case UnitValues::kInsertsSection:
        if (!a)
            return manySlots ? 15 : 7;
        return b && manySlots ? 1 : kNoStep;
    case UnitValues::kCompressorSection:
        return !a ? 4 : (b ? 2 : 1);
    case UnitValues::kOverviewSection:
        return b ? 7 : kNoStep;
    case UnitValues::kPluginSection:
        return m_values.current(UnitValues::panePage) ? kArrowLastPluginPage : kNoStep;
    default:
        return kNoStep;
    }
}

// Compares the current page or slot with the end that this arrow moves towards, so the answer can
// change after every step.
bool ExtendedPaneArrowButton::isAvailable() const
{
    IValue* function = m_values.current(UnitValues::paneSection2);
    if (isMonitorSelection() || !function)
        return false;
    const int32 kind = function->getValue();
    const int32 top = limit(kind);
    if (top == kNoStep)
        return false;
    const bool up = m_direction == kArrowUp;
    if (kind == UnitValues::kPluginSection) {
        // Needs no null check: limit() gives a plug-in limit only when the page value exists.
        const int32 page = m_values.current(UnitValues::panePage)->getValue();
        return up ? page < kArrowLastPluginPage : page > 0;
    }
    IValue* slot = m_values.current(UnitValues::paneSlot);
    if (!slot)
        return false;
    // The EQ runs the other way: at slot 0 of 3 the down arrow is available and the up arrow is
    // not. input() turns its step with the same test, and the two must agree.
    const bool increasing = up != (kind == UnitValues::kEqSection);
    return increasing ? slot->getValue() < top : slot->getValue() > 0;
}

void ExtendedPaneArrowButton::showAvailability()
{
    if (!m_held)
        setLedState(isAvailable() ? kLedDim : kLedOff, 0);
}

void ExtendedPaneArrowButton::input(int32 value, uint8)
{
    // Cleared before anything else, so a release or a refused press leaves the arrow free to
    // follow the values again. It is set again only after a step was made.
    m_held = false;
    IValue* function = m_values.current(UnitValues::paneSection2);
    const bool plugin = function && function->getValue() == UnitValues::kPluginSection;
    int32 state = kLedOff;
    if (!isAvailable()) {
        IValue* page = m_values.current(UnitValues::panePage);
        // At an end of the plug-in pages the press still announces the page. The third argument is
        // the opposite end, so it differs from the current page.
        if (value && !isModal() && !isMonitorSelection() && plugin && page) {
            const int32 at = page->getValue();
            if (at == 0 || at == kArrowLastPluginPage)
                announceAgain(*page, at, at == 0 ? kArrowLastPluginPage : 0);
        }
    } else if (!(value && isModal())) {
        state = value ? kLedOn : kLedDim;
        if (value) {
            const int32 step = m_direction == kArrowUp ? 1 : -1;
            if (plugin) {
                IValue* page = m_values.current(UnitValues::panePage);
                page->setValueNotify(page->getValue() + step, true);
            } else if (IValue* slot = m_values.current(UnitValues::paneSlot)) {
                const int32 sign = function->getValue() == UnitValues::kEqSection ? -1 : 1;
                slot->setValueNotify(slot->getValue() + step * sign, true);
            }
            // A repeat arrives here with the timer running and must not put it back to the long
            // first interval.
            if (!m_repeatTimer->isRunning())
                m_repeatTimer->start(kFirstRepeatMs);
            m_held = true;
        }
    }
    // Comes after the write, whose notification can reach update() and dim the LED while m_held is
    // still false.
    setLedState(state, 0);
    // Asks again because the step may have reached the limit: going up from page 6 to 7 stops the
    // timer, yet the LED stays lit until the release.
    if (!(isAvailable() && value))
        m_repeatTimer->stop();
}

void ExtendedPaneArrowButton::update(FUnknown* changed, int32 message)
{
    if (message != UValue::kChanged || m_held)
        return;
    if (m_values.isCurrent(
            changed, { UnitValues::paneSection2, UnitValues::paneSlot, UnitValues::panePage, UnitValues::modifierKeys }))
        showAvailability();
}

int32 ExtendedPaneArrowButton::handleMessage(FMessage& message)
{
    if (message.isMessage("EditMessage")) {
        showAvailability();
        return 1;
    }
    // Compares the sender, so that the message of any other timer goes on to the base class.
    if (message.isMessage("Timer") && m_repeatTimer
        && message.getObject("Timer") == static_cast<CmObject*>(m_repeatTimer.get())) {
        if (isModal()) {
            m_repeatTimer->stop();
            return 1;
        }
        input(1, 0);
        // After the first repeat the interval drops from 600 to 100 ms, once. The running test
        // matters: input() may just have stopped the timer at the limit, and a start here would
        // revive it.
        if (m_repeatTimer->isRunning() && m_repeatTimer->getInterval() != kRepeatMs)
            m_repeatTimer->start(kRepeatMs);
        return 1;
    }
    return WatchingButton::handleMessage(message);
}

} // namespace JLU
