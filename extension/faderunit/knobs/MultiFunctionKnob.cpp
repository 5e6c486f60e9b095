// The multi-function knob itself: its palette, the values it reads, its life with the host, its
// colours and LED. Its other facets are MultiFunctionKnob*.cpp, what its modes decide the rows
// of KnobModeRow.

#include "extension/faderunit/knobs/MultiFunctionKnob.h"

#include "extension/device/KIV_Device.h"
#include "extension/faderunit/knobs/MultiFunctionKnobShared.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/base/StripHeadAmpCtrl.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/base/StripValueReads.h"
#include "extension/faderunit/core/UnitState.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/settings/SetupAccessors.h"

#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostApplicationInfo.h"
#include "base/modules/host/IHostListItems.h"
#include "base/modules/host/IHostListValue.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostStringValue.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IConsoleStrip.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IQuickControls.h"
#include "base/modules/trackmixer/IRemoteMapping.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"
#include "ui/application/timers/UTimer.h"

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace JLU {

namespace {

// One colour with components from 0 to 255, in the order in which the table below writes them.
struct PaletteEntry {
    uint8 red;
    uint8 green;
    uint8 blue;
};

// Indexes 0 to 22 are the touched colours, 23 to 45 the same colours when not touched, 46 black.
constexpr PaletteEntry kPalette[MultiFunctionKnob::kPaletteSize] = {
    { 230, 55, 55 },
    { 230, 120, 55 },
    { 230, 187, 59 },
    { 213, 233, 76 },
    { 142, 230, 55 },
    { 79, 217, 60 },
    { 53, 222, 95 },
    { 51, 215, 153 },
    { 48, 204, 204 },
    { 64, 169, 233 },
    { 94, 129, 235 },
    { 119, 106, 238 },
    { 160, 86, 235 },
    { 206, 68, 230 },
    { 230, 55, 186 },
    { 230, 55, 124 },
    { 128, 255, 191 },
    { 255, 255, 255 },
    { 144, 157, 157 },
    { 250, 125, 125 },
    { 150, 252, 160 },
    { 155, 227, 255 },
    { 255, 165, 0 },
    { 115, 28, 28 },
    { 115, 60, 28 },
    { 115, 94, 30 },
    { 107, 117, 38 },
    { 71, 115, 28 },
    { 40, 108, 30 },
    { 27, 111, 46 },
    { 26, 108, 77 },
    { 24, 102, 102 },
    { 32, 85, 117 },
    { 47, 65, 118 },
    { 60, 53, 119 },
    { 80, 43, 118 },
    { 103, 34, 115 },
    { 115, 28, 93 },
    { 115, 28, 62 },
    { 80, 202, 183 },
    { 144, 157, 157 },
    { 70, 80, 80 },
    { 125, 63, 63 },
    { 75, 176, 80 },
    { 78, 114, 128 },
    { 127, 82, 0 },
    { 0, 0, 0 },
};

// The bounds test for reads of kPalette; the setters answer 1 when it fails, while paletteColour
// asserts it.
bool isPaletteIndex(int32 index)
{
    return index >= 0 && index < MultiFunctionKnob::kPaletteSize;
}

// Periods in milliseconds of the three timers attach makes.
constexpr int32 kRefreshMs = 100;
constexpr int32 kCoarseReturnMs = 500;
constexpr int32 kPanReturnMs = 500;

// The whole number after the last blank of text, or -1.
int32 versionAfterLastBlank(const char8* text)
{
    if (!text)
        return -1;
    // Example: "Version 8.0.30" is cut to "8.0.30" and strtol stops at the first point, giving 8.
    // Text without a blank is read from its start, so "7.1" gives 7.
    const char8* blank = std::strrchr(text, ' ');
    const char8* number = blank ? blank + 1 : text;
    // strtol would give 0 for text without a number and would accept a sign. This test turns both
    // into -1, as it does an empty text or one that ends in a blank.
    if (*number < '0' || *number > '9')
        return -1;
    return static_cast<int32>(std::strtol(number, nullptr, 10));
}

} // namespace

// Stores what it is given and looks up two services, but watches nothing and has no timers until
// attach. Either service may be absent, so later code tests the update handler and the remote
// mapping service before using them.
MultiFunctionKnob::MultiFunctionKnob(IHostServiceDirectory* hostContext, KIV_Device* device, uint8 elementId,
    int32 stripIndex, uint8 areaId, UnitValues* unitValues, IConsoleDevice* consoleDevice, StripMap* stripMap,
    UnitState* unitState, uint8 knobRow)
    : KIV_REncoder(hostContext, device, elementId)
    , m_knobDevice(device)
    , m_knobAreaId(areaId)
    , m_stripIndex(stripIndex)
    , m_updateHandler(lookupHostService<IUpdateHandler>(hostContext))
    , m_unitValues(unitValues)
    , m_consoleDevice(consoleDevice)
    , m_knobRow(knobRow)
    , m_stripMap(stripMap)
    , m_unitState(unitState)
    , m_pluginRemoteService(lookupHostService<IRemoteMappingService>(hostContext))
{
    QM_ASSERT(unitValues && stripMap && unitState, "a knob needs its unit's values, strip map and state");
    QM_ASSERT(knobRow <= 1, "a strip has knob rows 0 and 1");
    setAreaId(areaId);
}

MultiFunctionKnob::~MultiFunctionKnob()
{
    m_serviceLinks.detach();
    if (FMessenger* messenger = FMessenger::instance()) {
        // Queued messages and group membership go first, so that none is delivered to a knob half
        // taken down. These are the two groups attach joined; the edit group is joined and left by
        // CSKnobArea.
        messenger->cancelMessages(static_cast<CmObject*>(this));
        messenger->removeFromGroup(m_unitValues->group(UnitValues::qcLockGroup), this);
        messenger->removeFromGroup(m_unitValues->group(UnitValues::pluginLockGroup), this);
    }
    if (m_pluginRemoteService)
        m_pluginRemoteService->closeMappings(kRemoteClient);
    unbind();
    // The loop runs over the addresses of the members so that it can clear them. A timer is
    // stopped before its reference goes, since it was made with a pointer to this knob.
    for (OPtr<UTimer>* timer : { &m_refreshTimer, &m_coarseTimer, &m_panTimer }) {
        if (*timer)
            (*timer)->stop();
        *timer = nullptr;
    }
    for (IPtr<IValue>& watched : m_watched) {
        // The update handler needs the pointer to remove the link, so unwatch comes before the
        // reset. Entries attach left empty pass through harmlessly, because unwatch ignores null.
        unwatch(watched.get());
        watched = nullptr;
    }
    // The head-amp control was given this knob and the update handler as plain pointers, so it is
    // destroyed here while both still exist.
    m_headAmpCtrl.reset();
}

tresult MultiFunctionKnob::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IDeviceDependent>(iid, this, obj))
        return kResultOk;
    if (answerInterface<IPopupSelectorNotification>(iid, this, obj))
        return kResultOk;
    return KIV_REncoder::queryInterface(iid, obj);
}

// ---- values ----

IValue* MultiFunctionKnob::selectorValue(int32 role) const
{
    return twinValue(*m_unitValues, m_unitState->unitIndex, static_cast<UnitValues::Role>(role));
}

IValue* MultiFunctionKnob::ownValue(int32 role) const
{
    return m_unitValues->value(static_cast<UnitValues::Role>(role));
}

// These accessors put the knob's own terms on the unit's roles: knobModeValue, for instance, reads
// modifierKeys. Most go through selectorValue, which takes the unit index into account;
// insertSlotValue and trimLockValue read the unit's own values.
IValue* MultiFunctionKnob::functionValue() const { return selectorValue(UnitValues::paneSection2); }
IValue* MultiFunctionKnob::slotValue() const { return selectorValue(UnitValues::paneSlot); }
IValue* MultiFunctionKnob::pluginPageValue() const { return selectorValue(UnitValues::panePage); }
IValue* MultiFunctionKnob::editRowValue() const { return selectorValue(UnitValues::flipMode); }
IValue* MultiFunctionKnob::eqViewValue() const { return selectorValue(UnitValues::stripFlag1); }
IValue* MultiFunctionKnob::sendViewValue() const { return selectorValue(UnitValues::stripFlag2); }
IValue* MultiFunctionKnob::foldbackViewValue() const { return selectorValue(UnitValues::stripFlag3); }
IValue* MultiFunctionKnob::knobModeValue() const { return selectorValue(UnitValues::modifierKeys); }
IValue* MultiFunctionKnob::insertSlotValue() const { return ownValue(UnitValues::pluginSlot); }
IValue* MultiFunctionKnob::trimLockValue() const { return ownValue(UnitValues::unitFlag); }

IValue* MultiFunctionKnob::touchValue() const
{
    // The flag is chosen twice: the row picks the A or B role, the strip the entry within it.
    // pushValue works the same way.
    return m_unitValues->stripFlag(m_knobRow == 0 ? UnitValues::knobTouchA : UnitValues::knobTouchB, m_stripIndex);
}

IValue* MultiFunctionKnob::pushValue() const
{
    return m_unitValues->stripFlag(m_knobRow == 0 ? UnitValues::knobSwitchA : UnitValues::knobSwitchB, m_stripIndex);
}

IConsoleStrip* MultiFunctionKnob::consoleStrip() const
{
    // Null without a console device, and the device may have no such strip, so callers test the
    // result.
    return m_consoleDevice ? m_consoleDevice->getStrip(m_stripIndex) : nullptr;
}

int32 MultiFunctionKnob::knobIndex() const
{
    return UnitState::knobIndex(m_stripIndex, m_knobRow);
}

IMixerObject* MultiFunctionKnob::focusChannel() const
{
    // A set channel B splits the unit: strips from kHalfStrips up work on B, the lower ones on A.
    // With A alone all strips share it, and with neither the strip's own channel is used.
    if (m_stripMap->focusChannelB)
        return m_stripIndex >= kHalfStrips ? m_stripMap->focusChannelB.get() : m_stripMap->focusChannelA.get();
    if (m_stripMap->focusChannelA)
        return m_stripMap->focusChannelA.get();
    return m_stripChannel.get();
}

int32 MultiFunctionKnob::pluginParameterIndex() const
{
    // The offset lays a page of 32 parameters out in four blocks of eight: left half row 0, left
    // half row 1, right half row 0, right half row 1. With eight strips to a half, strip 3 in row
    // 1 on page 0 gives 3 + 8 = 11, and strip 9 in row 1 on page 1 gives 32 + 9 + 16 = 57.
    const int32 offset = m_stripIndex < kHalfStrips ? (m_knobRow == 0 ? 0 : kHalfStrips)
                                                    : (m_knobRow == 0 ? kHalfStrips : 2 * kHalfStrips);
    return 32 * integerOfValue(pluginPageValue()) + m_stripIndex + offset;
}

UTimer* MultiFunctionKnob::timer(TimerTag tag) const
{
    switch (tag) {
    case kRefreshTimer:
        return m_refreshTimer.get();
    case kCoarseTimer:
        return m_coarseTimer.get();
    case kPanTimer:
        return m_panTimer.get();
    }
    // Reached for a tag that is none of the three; before attach a known tag gives null as well.
    return nullptr;
}

void MultiFunctionKnob::watch(FUnknown* object)
{
    // A missing handler or object is passed over, so callers such as attach needn't test either.
    if (m_updateHandler && object)
        m_updateHandler->addDependent(object, this);
}

void MultiFunctionKnob::unwatch(FUnknown* object)
{
    if (m_updateHandler && object)
        m_updateHandler->removeDependent(object, this);
}

void MultiFunctionKnob::drop(IPtr<IValue>& value)
{
    // The order matters: once the reference is cleared, the pointer to unwatch is lost.
    unwatch(value.get());
    value = nullptr;
}

void MultiFunctionKnob::postToSelf(const char8* name)
{
    // The message is created only when there is a messenger to hand it to.
    if (FMessenger* messenger = FMessenger::instance())
        messenger->postMessage(static_cast<CmObject*>(this), new FMessage(name));
}

void MultiFunctionKnob::postToGroup(int32 group, const char8* name)
{
    if (FMessenger* messenger = FMessenger::instance())
        messenger->postToGroup(group, new FMessage(name));
}

// ---- lifecycle ----

int32 MultiFunctionKnob::attach()
{
    // Fills m_watched in order with 7 shared values, 4 of the unit's own, the touch and push flags
    // and 4 more own values, 17 in all. An added role needs a larger m_watched. Most roles are
    // watched in both the shared and the unit's own values, so a change in either reaches update.
    if (m_updateHandler) {
        size_t next = 0;
        for (int32 role : { UnitValues::paneSection2, UnitValues::paneSlot, UnitValues::panePage, UnitValues::stripFlag1,
                 UnitValues::stripFlag2, UnitValues::stripFlag3, UnitValues::modifierKeys })
            m_watched[next++] = SharedValues::getInstance().value(static_cast<UnitValues::Role>(role));
        for (int32 role : { UnitValues::paneSection2, UnitValues::paneSlot, UnitValues::panePage, UnitValues::pluginSlot })
            m_watched[next++] = ownValue(role);
        m_watched[next++] = touchValue();
        m_watched[next++] = pushValue();
        for (int32 role : { UnitValues::stripFlag1, UnitValues::stripFlag2, UnitValues::stripFlag3, UnitValues::modifierKeys })
            m_watched[next++] = ownValue(role);
        // Watching starts after the whole array is filled, and the destructor walks the same array
        // to end it.
        for (IPtr<IValue>& watched : m_watched)
            watch(watched.get());
    }
    if (IConsoleStrip* strip = consoleStrip())
        m_knobTouchValue = strip->getKnobTouch(m_knobRow);
    if (FMessenger* messenger = FMessenger::instance()) {
        messenger->addToGroup(m_unitValues->group(UnitValues::qcLockGroup), this);
        messenger->addToGroup(m_unitValues->group(UnitValues::pluginLockGroup), this);
    }
    m_refreshTimer = adoptRef(new UTimer(this, kRefreshTimer, kRefreshMs));
    m_coarseTimer = adoptRef(new UTimer(this, kCoarseTimer, kCoarseReturnMs));
    m_panTimer = adoptRef(new UTimer(this, kPanTimer, kPanReturnMs));
    // The timers are stopped as soon as they are made, so none ticks until something starts it
    // again.
    for (UTimer* timer : { m_refreshTimer.get(), m_coarseTimer.get(), m_panTimer.get() })
        timer->stop();
    // The modifier state is read before the first update or refresh below, so that the first
    // binding already works with the current mode.
    m_lastKnobMode = integerOfValue(knobModeValue());
    m_fineModifier = m_lastKnobMode == kFineModifier;
    // The function value is reported as changed although it wasn't, which sends the first binding
    // down the same path as a later change. Without the value a plain refresh does the work.
    if (IValue* function = functionValue())
        update(function, UValue::kChanged);
    else
        refresh();
    m_headAmpCtrl = std::make_unique<StripHeadAmpCtrl>(hostContext(), this, m_updateHandler.get(), this);
    m_headAmpCtrl->update();
    m_serviceLinks.attach(hostContext(), this);
    readHostTools();
    // 1 tells that there is no update handler: the knob is set up all the same but doesn't follow
    // its watched values.
    return m_updateHandler ? 0 : 1;
}

// "Lumbra" from major version 8 or "Tessly" from 7 offers the tools module.
void MultiFunctionKnob::readHostTools()
{
    OPtr<IHostApplicationInfo> info = adoptRef(queryInterfaceOf<IHostApplicationInfo>(hostContext()));
    if (!info || !info->getApplicationName())
        return;
    // A missing or unreadable version gives -1, which lies below both limits, so the tools module
    // counts as absent. The name has to match exactly.
    const int32 major = versionAfterLastBlank(info->getApplicationVersion());
    const char8* name = info->getApplicationName();
    m_hostHasTools = (std::strcmp(name, "Lumbra") == 0 && major >= 8) || (std::strcmp(name, "Tessly") == 0 && major >= 7);
}

void MultiFunctionKnob::setStripChannel(IMixerObject* channel)
{
    // Null is allowed and is what clearing the slots passes. The channel is stored before the
    // refresh, which works from the member.
    m_stripChannel = channel;
    refresh();
}

void MultiFunctionKnob::setConsoleDevice(IConsoleDevice* consoleDevice)
{
    m_consoleDevice = consoleDevice;
    IConsoleStrip* strip = consoleStrip();
    // The touch value comes from the device's strip, so it is fetched anew from the new device, or
    // cleared without one, before refresh runs.
    m_knobTouchValue = strip ? strip->getKnobTouch(m_knobRow) : nullptr;
    refresh();
}

// ---- colours and the LED ----

int32 MultiFunctionKnob::clearConsoleKnob()
{
    IConsoleStrip* strip = consoleStrip();
    if (!strip)
        return 1;
    // The result is that of the display call. The colour call that follows sends kOpaque with no
    // colour bits, the same black that palette index 46 gives through setConsoleColour.
    const int32 result = strip->setKnobDisplay(m_knobRow, nullptr, nullptr, 0, 1);
    strip->setKnobColour(m_knobRow, kOpaque);
    return result;
}

uint32 MultiFunctionKnob::paletteColour(int32 index)
{
    QM_ASSERT(isPaletteIndex(index), "palette index out of range");
    const PaletteEntry& entry = kPalette[index];
    // Packs the components as 0xRRGGBB: index 0, {230, 55, 55}, becomes 0xE63737. The top byte
    // stays free for kOpaque, which setConsoleColour adds.
    return uint32(entry.red) << 16 | uint32(entry.green) << 8 | uint32(entry.blue);
}

int32 MultiFunctionKnob::setLedColour(int32 index)
{
    if (!isPaletteIndex(index))
        return 1;
    const PaletteEntry& entry = kPalette[index];
    // Squaring lowers weak components more than strong ones and keeps 0 and 255 as they are: {230,
    // 55, 55} becomes {207, 11, 11}. The product reaches 65025, hence the int32 before the
    // division. The console display gets the unsquared colour.
    const auto squared = [](uint8 component) { return uint8(int32(component) * component / 255); };
    KIV_REncoder::setLedColour(squared(entry.red), squared(entry.green), squared(entry.blue));
    return 0;
}

int32 MultiFunctionKnob::setConsoleColour(int32 index)
{
    IConsoleStrip* strip = consoleStrip();
    if (!strip || !isPaletteIndex(index))
        return 1;
    strip->setKnobColour(m_knobRow, kOpaque | paletteColour(index));
    return 0;
}

void MultiFunctionKnob::sendLed()
{
    // An unbound knob sends a factor of 0, so its LED is dark whatever colour was set last; a
    // bound one follows the panel brightness.
    const float factor = isValidValue(m_target) ? getPanelBrightness(hostContext()) : 0.0f;
    sendLedLevel(m_knobAreaId, factor);
}

// ---- host values ----

IPtr<IValue> createHostStringValue(IHostServiceDirectory* hostContext)
{
    const OPtr<IHostStringValue> made = lookupHostService<IHostStringValue>(hostContext);
    // Null when the host offers no string value or the object made has no IValue interface.
    return made ? adoptRef(queryInterfaceOf<IValue>(made.get())) : nullptr;
}

// A new list value of the host's value factory holding the texts, or null.
IPtr<IValue> createHostListValue(IHostServiceDirectory* hostContext, const std::vector<String>& texts)
{
    const OPtr<IHostListValue> made = lookupHostService<IHostListValue>(hostContext);
    if (!made)
        return nullptr;
    // The array holds pointers into the strings of texts, not copies, which is why the loop takes
    // each one by reference: a copy would be gone before setItems reads it.
    std::vector<const char16*> items;
    for (const String& text : texts)
        items.push_back(text.wideText());
    // setItems gets no count, so the closing null marks the end; for empty texts it is the sole
    // entry.
    items.push_back(nullptr);
    if (OPtr<IHostListItems> list = adoptRef(queryInterfaceOf<IHostListItems>(made.get())))
        list->setItems(items.data());
    // The value is returned even when the object has no list interface, and then without the
    // texts.
    return adoptRef(queryInterfaceOf<IValue>(made.get()));
}

} // namespace JLU
