/*
 * Drives one slot key from records it shares with the other buttons: PaneValues gives the
 * function, selected slot and page, and StripMap the focused and opened channels. refresh turns
 * these into an LED state and needs no history. input writes to the same records, and the
 * resulting changes come back through update or handleMessage, which redraw. A blink overlays the
 * LED for a time and ends with a redraw. initialize must follow construction, because before it
 * nothing is watched and there is no blink timer.
 */
#include "extension/faderunit/buttons/extendedpane/ExtendedPaneSlotButton.h"

#include "extension/device/KIV_Device.h"
#include "extension/faderunit/base/SelectorWrites.h"
#include "extension/faderunit/core/ChannelViewRecords.h"
#include "extension/faderunit/core/LinkedUnits.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitState.h"
#include "extension/model/MixerChildLookup.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/core/object/IDependent.h"
#include "base/modules/host/IExtensionSetup.h"
#include "base/modules/host/IHostApplicationInfo.h"
#include "base/modules/host/IHostObjectTree.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IConsoleDeviceService.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValueEditGuard.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"
#include "ui/application/timers/UTimer.h"
#include "ui/views/window/PlatformScreen.h"

#include <array>
#include <cstdio>
#include <cstring>

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;
using Quillmark::TrackMixer::IMixerObject;

namespace {

constexpr int32 kSlotMonitorSelection = 7;
// Indexed by slot, so the order matters: slot 0 is the gate, slot 4 the limiter. triggerModule
// skips slots from 5 on.
constexpr std::array<const char8*, 5> kSlotModules { "showGateChannelStrip", "showCompressorChannelStrip",
    "showEnvelopeChannelStrip", "showSaturatorChannelStrip", "showLimiterChannelStrip" };

// The console device's value that scrolls the host's mixer to a slot of the function.
const char8* slotFocusValue(int32 function)
{
    switch (function) {
    case JLU::UnitValues::kQuickControlsSection:
        return "mixerFocusQuickControls";
    case JLU::UnitValues::kRoutingSection:
        return "mixerFocusDirectRouting";
    case JLU::UnitValues::kSendsSection:
        return "mixerFocusSends";
    case JLU::UnitValues::kStudioSendsSection:
        return "mixerFocusFoldbacks";
    case JLU::UnitValues::kInsertsSection:
    case JLU::UnitValues::kPluginSection:
        return "mixerFocusInserts";
    case JLU::UnitValues::kEqSection:
        return "mixerFocusEqs";
    default:
        return "";
    }
}

// Whether the host shows single channel-strip modules: "Lumbra" 9, or 8 from 8.1 or 8.0.20
// on; "Tessly" 7 on. The version's major number follows its last space.
bool hostShowsModules(IHostServiceDirectory* hostContext)
{
    const OPtr<IHostApplicationInfo> info = lookupHostService<IHostApplicationInfo>(hostContext);
    const char8* name = info ? info->getApplicationName() : nullptr;
    const char8* version = info ? info->getApplicationVersion() : nullptr;
    if (!name || !version)
        return false;
    const char8* number = std::strrchr(version, ' ');
    number = number ? number + 1 : version;
    int major = -1;
    int minor = -1;
    int patch = -1;
    // Parts that are not given stay at -1 and fail the comparisons below: for "Lumbra", "8.0" is
    // refused, "8.1" passes on its minor number and "8.0.20" on its patch.
    if (std::sscanf(number, "%d.%d.%d", &major, &minor, &patch) < 1)
        return false;
    if (std::strcmp(name, "Lumbra") == 0)
        return major >= 9 || (major == 8 && (minor >= 1 || patch >= 20));
    return std::strcmp(name, "Tessly") == 0 && major >= 7;
}

} // namespace

namespace JLU {

ExtendedPaneSlotButton::ExtendedPaneSlotButton(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 ledId,
    uint8 slot, UnitValues* unitValues, StripMap* stripMap, UnitState* unitState, IConsoleDevice* consoleDevice)
    : WatchingButton(hostContext, device, ledId, 0, 255, 165, 0)
    , m_slot(slot)
    , m_unitValues(unitValues)
    , m_stripMap(stripMap)
    , m_unitState(unitState)
    , m_consoleDevice(consoleDevice)
    , m_values(*unitValues, *unitState)
{
    QM_ASSERT(slot < 16 && unitValues && stripMap && unitState, "a slot button has slot 0 to 15 and its unit's records");
}

// The messenger, the watched values and the timer can all call back into this object, so each is
// detached here, before the members go. The groups are left only if initialize joined them.
ExtendedPaneSlotButton::~ExtendedPaneSlotButton()
{
    setLedState(kLedOff, 0);
    if (FMessenger* messenger = FMessenger::instance()) {
        messenger->cancelMessages(static_cast<CmObject*>(this));
        if (m_joined) {
            for (UnitValues::Group group : { UnitValues::editGroup, UnitValues::monitorGroup, UnitValues::slotGroup })
                messenger->removeFromGroup(m_unitValues->group(group), this);
        }
    }
    for (const IPtr<IValue>& value : m_values.watched())
        unwatch(value.get());
    unwatchEffectType();
    if (m_blinkTimer)
        m_blinkTimer->stop();
}

// Watching starts before the first refresh, so that a later change is not missed. The timer is
// made last; until then update finds m_blinkTimer null and refreshes without blinking.
void ExtendedPaneSlotButton::initialize()
{
    m_values.take({ UnitValues::paneSection2, UnitValues::paneSlot, UnitValues::panePage, UnitValues::pluginSlot,
        UnitValues::modifierKeys });
    for (const IPtr<IValue>& value : m_values.watched())
        watch(value.get());
    m_modulesSupported = hostShowsModules(hostContext());
    if (m_modulesSupported && m_consoleDevice) {
        trigger(m_consoleDevice->findValue("exclusiveChannelStripMode"));
        trigger(m_consoleDevice->findValue("showAllChannelStripControls"));
    }
    refresh();
    if (FMessenger* messenger = FMessenger::instance()) {
        for (UnitValues::Group group : { UnitValues::editGroup, UnitValues::monitorGroup, UnitValues::slotGroup })
            messenger->addToGroup(m_unitValues->group(group), this);
        m_joined = true;
    }
    m_blinkTimer = adoptRef(new UTimer(this, 0, kBlinkMs));
    m_blinkTimer->stop();
}

// Writes the value's own number back, so the write serves only for its notification.
void ExtendedPaneSlotButton::trigger(IValue* value)
{
    if (value)
        value->setValueNotify(value->getValue(), true);
}

// Gives -1 when there is no function value. input relies on this: a kind of 0 or more proves that
// paneSection2 exists, so it is written there without a null check.
int32 ExtendedPaneSlotButton::function() const
{
    IValue* value = m_values.current(UnitValues::paneSection2);
    return value ? value->getValue() : -1;
}

// All three low bits must be set: 5 & 7 is 5 and does not count, 15 & 7 is 7 and does.
bool ExtendedPaneSlotButton::isMonitorSelection() const
{
    IValue* keys = m_values.current(UnitValues::modifierKeys);
    return keys && (keys->getValue() & kSlotMonitorSelection) == kSlotMonitorSelection;
}

// ---- availability ----

IMixerObject* ExtendedPaneSlotButton::insertSlot() const
{
    // In the insert function the channel is the focused one, and there is none once a second
    // channel is focused. In the plug-in function it is openInsertList, remembered when the
    // plug-in was opened, so the result does not depend on the current focus.
    IMixerObject* channel = nullptr;
    if (function() == UnitValues::kInsertsSection && !m_stripMap->focusChannelB)
        channel = m_stripMap->focusChannelA.get();
    else if (function() == UnitValues::kPluginSection)
        channel = m_stripMap->openInsertList.get();
    IMixerObject* inserts = findInsertsChild(channel);
    return inserts && m_slot < inserts->countChildren() ? inserts->getChild(m_slot) : nullptr;
}

FUnknown* ExtendedPaneSlotButton::selectedPlugin() const
{
    IMixerObject* slot = insertSlot();
    IValue* effectType = slot ? slot->findValue("effectType") : nullptr;
    if (!effectType || effectType->getValue() == 0 || slot->countChildren() == 0)
        return nullptr;
    return slot->getChild(0);
}

bool ExtendedPaneSlotButton::isAvailable() const
{
    const bool a = m_stripMap->focusChannelA;
    const bool b = m_stripMap->focusChannelB;
    auto* unit = dynamic_cast<KIV_Device*>(device());
    const int32 slotCount = unit ? unit->hostSlotCount() : 8;
    switch (function()) {
    case UnitValues::kQuickControlsSection:
    case UnitValues::kPanSection:
    case UnitValues::kSendsSection:
        return !a;
    case UnitValues::kFilterSection:
        return !a && m_slot <= 4;
    case UnitValues::kRoutingSection: {
        const OPtr<IMixerObject> mixer = ChannelViewRecords::mixer(hostContext());
        for (int32 index = 0; !a && mixer && index < mixer->countChildren(); ++index) {
            if (findChildByName(mixer->getChild(index), "DirectRouting"))
                return true;
        }
        return false;
    }
    case UnitValues::kStudioSendsSection:
    case UnitValues::kEqSection:
        return !a && m_slot <= 3;
    case UnitValues::kInsertsSection:
        if (!a)
            return true;
        if (!b)
            return selectedPlugin() != nullptr;
        // With two focused channels there is one button for each full eight host slots: 16 give 16
        // / 8 - 1 = 1, so slots 0 and 1; 8 give none.
        return slotCount > 8 && m_slot <= slotCount / 8 - 1;
    case UnitValues::kCompressorSection:
        return m_slot <= (!a ? 4 : (b ? 2 : 1));
    case UnitValues::kPluginSection:
        return selectedPlugin() != nullptr;
    default:
        return false;
    }
}

// In the insert function with one focused channel a press opens a plug-in instead of selecting a
// slot, so there is no value and refresh shows dim at most. pluginSlot is taken from the unit's
// own values, not by the linked rule.
IValue* ExtendedPaneSlotButton::selectionValue() const
{
    const int32 kind = function();
    if (kind == UnitValues::kInsertsSection && m_stripMap->focusChannelA && !m_stripMap->focusChannelB)
        return nullptr;
    if (kind == UnitValues::kPluginSection)
        return m_unitValues->value(UnitValues::pluginSlot);
    return m_values.current(UnitValues::paneSlot);
}

// ---- showing ----

void ExtendedPaneSlotButton::unwatchEffectType()
{
    unwatch(m_effectType.get());
    m_effectType = nullptr;
}

// The effectType watched so far belongs to the function and channel of the last call, so it is
// dropped before the slot is looked up again.
void ExtendedPaneSlotButton::refresh()
{
    unwatchEffectType();
    IValue* selection = selectionValue();
    int32 state = kLedOff;
    if (isAvailable())
        state = selection && selection->getValue() == m_slot ? kLedOn : kLedDim;
    const int32 kind = function();
    const bool insertFocus = kind == UnitValues::kInsertsSection && m_stripMap->focusChannelA
        && !m_stripMap->focusChannelB;
    // effectType is watched for an empty slot too, because its change is what turns the LED from
    // dark to dim when a plug-in is put in.
    if (insertFocus || (kind == UnitValues::kPluginSection && m_stripMap->openInsertList)) {
        if (IMixerObject* slot = insertSlot()) {
            m_effectType = slot->findValue("effectType");
            watch(m_effectType.get());
        }
    } else if (kind == UnitValues::kCompressorSection && m_modulesSupported && !m_stripMap->focusChannelA) {
        triggerModule();
    }
    setLedState(state, 0);
    if (state == kLedOn)
        focusMixer(m_slot);
}

void ExtendedPaneSlotButton::triggerModule()
{
    if (m_consoleDevice && m_slot < kSlotModules.size())
        trigger(m_consoleDevice->findValue(kSlotModules[m_slot]));
}

// The mixer value counts slots from 1. Another number is written first, so that the second write
// is a change even if this slot was the last one focused: slot 3 writes 0, then 4; slot 0 writes
// 7, then 1.
void ExtendedPaneSlotButton::focusMixer(int32 slot)
{
    IValue* focus = m_consoleDevice ? m_consoleDevice->findValue(slotFocusValue(function())) : nullptr;
    if (!focus)
        return;
    focus->setValueNotify(slot == 0 ? 7 : 0, true);
    focus->setValueNotify(slot + 1, true);
}

void ExtendedPaneSlotButton::showMonitorState(int32 monitor)
{
    if (m_slot >= PlatformScreen::getMonitorCount())
        setLedState(kLedOff, 0);
    else
        setLedState(m_slot == monitor ? kLedOn : kLedDim, 0);
}

// Begins again at the first step, even if a blink is running. The caller must have checked that
// m_blinkTimer exists, as update does.
void ExtendedPaneSlotButton::startBlink()
{
    setLedState(kLedOn, 0);
    m_blinkTimer->start(kBlinkMs);
    m_blinkCount = 0;
}

void ExtendedPaneSlotButton::stopBlink()
{
    if (m_blinkTimer)
        m_blinkTimer->stop();
}

// ---- press ----

void ExtendedPaneSlotButton::switchEditorTo(FUnknown* plugin)
{
    IValue* insert = m_unitValues->value(UnitValues::pluginSlot);
    {
        UValueEditGuard edit(*insert);
        writeSilently(*insert, m_slot);
    }
    m_stripMap->openPlugin = plugin;
    m_consoleDevice->openEditor(plugin, nullptr);
}

void ExtendedPaneSlotButton::input(int32 value, uint8)
{
    if (!value || isModal())
        return;
    if (m_blinkTimer && m_blinkTimer->isRunning()) {
        stopBlink();
        refresh();
    }
    // This mode takes the whole press, even if the monitor does not exist or has the window
    // already, so no slot is selected while the keys are held.
    if (isMonitorSelection()) {
        const OPtr<IHostObjectTree> tree = lookupHostService<IHostObjectTree>(hostContext());
        const LinkedUnits* units = LinkedUnits::instance();
        TrackMixer::IConsoleDeviceService* service = units ? units->registry() : nullptr;
        if (m_slot < PlatformScreen::getMonitorCount() && m_slot != m_unitValues->displayMonitorIndex() && service) {
            service->removeWindow(m_consoleDevice);
            service->showOnMonitor(m_consoleDevice, m_slot);
            m_unitValues->setDisplayMonitorIndex(m_slot);
            const OPtr<IExtensionSetup> setup = adoptRef(
                queryInterfaceOf<IExtensionSetup>(tree ? tree->findChild(LinkedUnits::kExtensionSetupObject, 0) : nullptr));
            if (setup)
                setup->setMonitor(m_unitState->unitIndex, m_slot);
            // This button is in the monitor group too, so its own LED is set when the message
            // arrives, not here. Without a messenger nothing takes the message over, so it is
            // released.
            auto* message = new FMessage("DisplayMonitor");
            message->setInt("DisplayMonitorIndex", m_slot);
            if (FMessenger* messenger = FMessenger::instance())
                messenger->postToGroup(m_unitValues->group(UnitValues::monitorGroup), message);
            else
                message->release();
        }
        return;
    }
    const int32 kind = function();
    if (kind >= 0 && m_consoleDevice) {
        IValue* selection = selectionValue();
        const bool selected = selection && selection->getValue() == m_slot && isAvailable();
        IValue* insert = m_unitValues->value(UnitValues::pluginSlot);
        if (kind == UnitValues::kInsertsSection && !m_stripMap->focusChannelB) {
            FUnknown* plugin = selectedPlugin();
            if (plugin && insert) {
                switchEditorTo(plugin);
                // Must be set before the function changes: from then on insertSlot looks in
                // openInsertList, and buttons reacting to the change would not find their slots in
                // the right channel.
                m_stripMap->openInsertList = m_stripMap->focusChannelA;
                m_values.current(UnitValues::paneSection2)->setValueNotify(UnitValues::kPluginSection, true);
                announceAgain(*insert, m_slot, m_slot + 1);
            }
        } else if (kind == UnitValues::kCompressorSection) {
            // A press on the slot already selected leaves the selection's number as it is, so the
            // module is triggered directly.
            if (m_modulesSupported && !m_stripMap->focusChannelA && selected)
                triggerModule();
        } else if (kind == UnitValues::kPluginSection) {
            if (selected) {
                FUnknown* first = nullptr;
                FUnknown* second = nullptr;
                m_consoleDevice->getEditorObjects(&first, &second);
                m_consoleDevice->closeEditor();
                m_stripMap->openInsertList = nullptr;
                m_stripMap->openPlugin = nullptr;
                FUnknown* focusA = m_stripMap->focusChannelA.get();
                FUnknown* focusB = m_stripMap->focusChannelB.get();
                // The closed editor's objects were fetched before closing for this comparison. If
                // it showed a plug-in while a channel is focused, the identities differ and the
                // channel's editor opens; if it showed the focused pair, it stays closed.
                if (focusA && (identityOf(focusA) != identityOf(first) || identityOf(focusB) != identityOf(second)))
                    m_consoleDevice->openEditor(focusA, focusB);
                m_values.current(UnitValues::paneSection2)->setValueNotify(UnitValues::kInsertsSection, true);
            } else if (FUnknown* plugin = selectedPlugin(); plugin && insert) {
                switchEditorTo(plugin);
            }
        }
    }
    // Read again, because the code above may have changed the function. After opening a plug-in
    // this is pluginSlot, which gets m_slot; after closing one with a single focused channel it is
    // null and nothing is written.
    IValue* selection = selectionValue();
    if (selection && isAvailable())
        selection->setValueNotify(m_slot, true);
}

// ---- notifications ----

void ExtendedPaneSlotButton::update(FUnknown* changed, int32 message)
{
    // Objects are compared by identity, because two interface pointers to the same object can
    // differ.
    const FUnknown* identity = identityOf(changed);
    if (m_effectType && identity == identityOf(m_effectType.get())) {
        if (message == UValue::kDestroyed || message == IDependent::kAboutToBeDestroyed)
            unwatchEffectType();
        refresh();
        return;
    }
    if (message != UValue::kChanged)
        return;
    IValue* page = m_values.current(UnitValues::panePage);
    IValue* selection = selectionValue();
    const bool isFunction = m_values.isCurrent(changed, { UnitValues::paneSection2 });
    const bool isSelection = selection && identity == identityOf(selection);
    if (isFunction || isSelection || m_values.isCurrent(changed, { UnitValues::modifierKeys })) {
        // The monitor display replaces the slot display while the keys are held. Their release is
        // a modifierKeys change as well, and the refresh below then brings the slot state back.
        if (isMonitorSelection()) {
            stopBlink();
            showMonitorState(m_unitValues->displayMonitorIndex());
        } else if (m_blinkTimer && page) {
            // Another button's page only needs a redraw. On the button's own page a function
            // change starts the blink for the plug-in function and ends it for others; after a
            // selection or modifier change a running blink is left alone, since refresh would
            // overwrite its phase.
            if (page->getValue() != m_slot) {
                refresh();
            } else if (isFunction) {
                if (function() != UnitValues::kPluginSection) {
                    stopBlink();
                    refresh();
                } else if (!m_blinkTimer->isRunning()) {
                    startBlink();
                }
            } else if (!m_blinkTimer->isRunning()) {
                refresh();
            }
        } else {
            refresh();
        }
        return;
    }
    // When the page moves away, a blinking button stops and redraws. The button whose page it now
    // is blinks from the first step, but only in the plug-in function.
    if (page && identity == identityOf(page)) {
        if (page->getValue() != m_slot && m_blinkTimer && m_blinkTimer->isRunning()) {
            stopBlink();
            refresh();
        } else if (page->getValue() == m_slot && function() == UnitValues::kPluginSection && m_blinkTimer) {
            startBlink();
        }
    }
}

int32 ExtendedPaneSlotButton::handleMessage(FMessage& message)
{
    if (message.isMessage("EditMessage") || message.isMessage("UpdateEPSlotMessage")) {
        stopBlink();
        refresh();
        return 1;
    }
    if (message.isMessage("DisplayMonitor")) {
        stopBlink();
        showMonitorState(int32(message.getInt("DisplayMonitorIndex")));
        return 1;
    }
    // The timer object is compared too, so that another timer's message goes on to the base class.
    if (message.isMessage("Timer") && m_blinkTimer
        && message.getObject("Timer") == static_cast<CmObject*>(m_blinkTimer.get())) {
        ++m_blinkCount;
        // Six steps of 250 ms make 1.5 s: lit by startBlink, dark at counts 1, 3 and 5, lit at 2
        // and 4; at 6 the timer stops and refresh restores the real state.
        if (m_blinkCount < kBlinkSteps) {
            setLedState(m_blinkCount % 2 == 0 ? kLedOn : kLedOff, 0);
            return 1;
        }
        stopBlink();
        refresh();
        return 1;
    }
    return WatchingButton::handleMessage(message);
}

} // namespace JLU
