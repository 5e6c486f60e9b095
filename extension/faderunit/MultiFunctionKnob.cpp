/*
 * Drives one rotary encoder of a fader unit strip by binding it to the host value that the
 * selected function, slot and focus channels call for. refresh is the centre: it drops the old
 * binding, lets a bind function store m_target, colours and a mode, then updates the label, LED
 * and touch state. Turns go through input, which acts by that mode; changes of watched values
 * arrive in update and mostly lead back to refresh. Bind functions return 0 when something was
 * shown and 1 when not. The strip map and unit state come from the unit, so what is written there
 * outlasts one binding.
 */
#include "extension/faderunit/MultiFunctionKnob.h"

#include "extension/device/KIV_Device.h"
#include "extension/device/KIV_HeadAmpRemoteCtrl.h"
#include "extension/device/KIV_PRAMAccessorManager.h"
#include "extension/faderunit/SharedValues.h"
#include "extension/faderunit/StripHeadAmpCtrl.h"
#include "extension/faderunit/StripMap.h"
#include "extension/faderunit/StripValueReads.h"
#include "extension/faderunit/UnitState.h"
#include "extension/faderunit/UnitValues.h"
#include "extension/model/CR_Device.h"
#include "extension/model/KIV_Model.h"
#include "extension/model/MixerChildLookup.h"
#include "extension/settings/KnobStepping.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/ValueStepping.h"

#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostApplicationInfo.h"
#include "base/modules/host/IHostIntValue.h"
#include "base/modules/host/IHostListItems.h"
#include "base/modules/host/IHostListValue.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostStringValue.h"
#include "base/modules/trackmixer/IChannelStrip.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IConsoleStrip.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IParameterFocus.h"
#include "base/modules/trackmixer/IQuickControls.h"
#include "base/modules/trackmixer/IRemoteMapping.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IExtendedValue.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/Assert.h"
#include "ui/application/timers/UTimer.h"

#include <cstdlib>
#include <cstring>
#include <string>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace JLU {

namespace {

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

bool isPaletteIndex(int32 index)
{
    return index >= 0 && index < MultiFunctionKnob::kPaletteSize;
}

// The screen setup of knob row 1: the console device's value each strip takes, and its label.
struct ScreenSetupEntry {
    int32 strip;
    const char8* value;
    const char8* label;
};
// These four strips have an entry; on the other strips of row 1 the loop in bindScreenSetup
// matches nothing and the knob stays without a target.
constexpr ScreenSetupEntry kScreenSetupValues[] = {
    { 0, "mixerViewConfigLeft", "SCRN LEFT" },
    { 8, "meterViewHeight", "METER HEIGHT" },
    { 9, "blackViewHeight", "BOTTOM" },
    { 15, "mixerViewConfigRight", "SCRN RIGHT" },
};
// The colour pairs follow the palette's layout, where the idle colour lies 23 entries after the
// active one: 18 pairs with 41, 8 with 31, 21 with 44 and 3 with 26.
constexpr int32 kScreenSetupActive = 18;
constexpr int32 kScreenSetupIdle = 41;
// The colours of the foldback targets, the foldback selector and the insert slots.
constexpr int32 kFoldbackActive = 8;
constexpr int32 kFoldbackIdle = 31;
constexpr int32 kFoldbackSlotActive = 21;
constexpr int32 kFoldbackSlotIdle = 44;
constexpr int32 kInsertActive = 3;
constexpr int32 kInsertIdle = 26;
// The console's style of a pan position.
constexpr int32 kPanStyle = 4;

// The plug-in editor preferences of the host's "Mixer" that a closing selector holds off.
constexpr const char8* kEditorPreferences[] = { "autoOpenPluginEditor", "askDiscardPlugin" };

constexpr const char8* kEditMessage = "EditMessage";
constexpr const char8* kTimerMessage = "Timer";
constexpr const char8* kQcLockedMessage = "QCLockedMessage";
constexpr const char8* kPluginLockedMessage = "PluginLockedMessage";
constexpr const char8* kChangeActiveMessage = "ChangeActiveMessage";
constexpr const char8* kChangeParameterMessage = "ChangeParameterMessage";
constexpr const char8* kPanelBrightness = "PanelBrightness";
constexpr const char8* kRemoteClient = "VORDA";

// The device-dependency code of a plug-in taken out of a channel.
constexpr int32 kPluginRemoved = IDeviceDependent::kHeadAmpChanged;
// While the refresh timer runs, the plug-in and quick-control functions look at this interval for
// a parameter to follow.
constexpr int32 kRefreshMs = 100;
// The time after letting go of the knob until fine stepping, switched on by a push, falls back to
// coarse.
constexpr int32 kCoarseReturnMs = 500;
// The time after letting go of a combined pan until its value returns to the default and the saved
// pan positions are given up.
constexpr int32 kPanReturnMs = 500;
// Besides the width of half a unit this is the page size wherever slots or parameters are spread
// over strips, so strip arithmetic and slot arithmetic both depend on it.
constexpr int32 kHalfStrips = 8;
constexpr int32 kMidiSlotCount = 4;
constexpr int32 kSelectorShowMode = 1;

// The strip within its half of the unit: 0 to 7.
int32 stripInHalf(int32 strip)
{
    return strip >= kHalfStrips ? strip - kHalfStrips : strip;
}

// The whole number after the last blank of text, or -1.
int32 versionAfterLastBlank(const char8* text)
{
    if (!text)
        return -1;
    // "Version 8.0.30" gives 8: the number starts after the last blank and strtol stops at the
    // dot. Text without a blank is read from its start. The digit test is needed because strtol
    // returns 0 for text without a number, which could not be told from version 0.
    const char8* blank = std::strrchr(text, ' ');
    const char8* number = blank ? blank + 1 : text;
    if (*number < '0' || *number > '9')
        return -1;
    return static_cast<int32>(std::strtol(number, nullptr, 10));
}

} // namespace

// Nothing is bound or watched until attach runs. unitValues, stripMap and unitState are used
// without null checks, and the destructor still reads the first and writes the last, so both have
// to be alive then. The console device and the host services may be missing, and the code tests
// for them before use.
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
    // The row is the column index of two-column tables such as kStripInputKinds and of the
    // effects' number pairs, so a larger number would read past their ends.
    QM_ASSERT(knobRow <= 1, "a strip has knob rows 0 and 1");
    setAreaId(areaId);
}

MultiFunctionKnob::~MultiFunctionKnob()
{
    // The service links and the queued messages go first, so that no callback or message reaches
    // the knob while the rest of it is being taken apart.
    m_serviceLinks.detach();
    if (FMessenger* messenger = FMessenger::instance()) {
        // The cast gives the same receiver pointer as in postToSelf, under which the knob's own
        // messages were posted.
        messenger->cancelMessages(static_cast<CmObject*>(this));
        messenger->removeFromGroup(m_unitValues->group(UnitValues::qcLockGroup), this);
        messenger->removeFromGroup(m_unitValues->group(UnitValues::pluginLockGroup), this);
    }
    if (m_pluginRemoteService)
        m_pluginRemoteService->closeMappings(kRemoteClient);
    // unbind still stops the timers, releases the head-amp controller and closes an open selector,
    // so it has to run before those members are cleared below.
    unbind();
    for (OPtr<UTimer>* timer : { &m_refreshTimer, &m_coarseTimer, &m_panTimer }) {
        if (*timer)
            (*timer)->stop();
        *timer = nullptr;
    }
    // m_watched keeps references to exactly the values attach registered with, so each can be
    // unregistered even if the roles now resolve to other objects.
    for (IPtr<IValue>& watched : m_watched) {
        unwatch(watched.get());
        watched = nullptr;
    }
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
    // The result depends on the unit index as well as on the role. For the roles read through here
    // update compares a change with the shared value and with the unit's own, except for
    // editRowValue, which is read when needed.
    return twinValue(*m_unitValues, m_unitState->unitIndex, static_cast<UnitValues::Role>(role));
}

// Reads the unit's own value directly, without the unit index that selectorValue passes on. The
// insert slot and the trim lock are read this way.
IValue* MultiFunctionKnob::ownValue(int32 role) const
{
    return m_unitValues->value(static_cast<UnitValues::Role>(role));
}

// The accessor names, not the role names, tell what the knob uses a value for: knobModeValue reads
// the role modifierKeys and editRowValue reads flipMode. The first eight accessors go through
// selectorValue, the last two through ownValue.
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
    return m_unitValues->stripFlag(m_knobRow == 0 ? UnitValues::knobTouchA : UnitValues::knobTouchB, m_stripIndex);
}

IValue* MultiFunctionKnob::pushValue() const
{
    return m_unitValues->stripFlag(m_knobRow == 0 ? UnitValues::knobSwitchA : UnitValues::knobSwitchB, m_stripIndex);
}

IConsoleStrip* MultiFunctionKnob::consoleStrip() const
{
    return m_consoleDevice ? m_consoleDevice->getStrip(m_stripIndex) : nullptr;
}

// The result can be negative, so callers test it before they index the per-knob arrays of the unit
// state.
int32 MultiFunctionKnob::knobIndex() const
{
    return UnitState::knobIndex(m_stripIndex, m_knobRow);
}

// Three layouts follow from the strip map. With focus channel B set, strips 0 to 7 serve A and
// strips 8 to 15 serve B; with A alone the whole unit serves A; with neither, the strip serves its
// own channel, which may be null. The bind functions test B before A in the same order.
IMixerObject* MultiFunctionKnob::focusChannel() const
{
    if (m_stripMap->focusChannelB)
        return m_stripIndex >= kHalfStrips ? m_stripMap->focusChannelB.get() : m_stripMap->focusChannelA.get();
    if (m_stripMap->focusChannelA)
        return m_stripMap->focusChannelA.get();
    return m_stripChannel.get();
}

int32 MultiFunctionKnob::pluginParameterIndex() const
{
    // Each page has 32 parameters in blocks of eight: left half row 0 has 0 to 7, left half row 1
    // has 8 to 15, right half row 0 has 16 to 23 and right half row 1 has 24 to 31. Strip 10 in
    // row 1 on page 1 gives 32 + 10 + 16 = 58.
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
    return nullptr;
}

void MultiFunctionKnob::watch(FUnknown* object)
{
    if (m_updateHandler && object)
        m_updateHandler->addDependent(object, this);
}

void MultiFunctionKnob::unwatch(FUnknown* object)
{
    if (m_updateHandler && object)
        m_updateHandler->removeDependent(object, this);
}

// Unregisters first, because the update handler needs the object, which may go away with the
// reference. An empty pointer is allowed.
void MultiFunctionKnob::drop(IPtr<IValue>& value)
{
    unwatch(value.get());
    value = nullptr;
}

void MultiFunctionKnob::postToSelf(const char8* name)
{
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
    if (m_updateHandler) {
        // next ends at 17: seven shared values, four of the unit's own, the touch and push flags,
        // and four more of its own. m_watched needs room for as many, and a role added here needs
        // another place.
        size_t next = 0;
        for (int32 role : { UnitValues::paneSection2, UnitValues::paneSlot, UnitValues::panePage, UnitValues::stripFlag1,
                 UnitValues::stripFlag2, UnitValues::stripFlag3, UnitValues::modifierKeys })
            m_watched[next++] = SharedValues::getInstance().value(static_cast<UnitValues::Role>(role));
        // The unit's own values are watched besides the shared ones because update accepts a
        // change of either. pluginSlot has no shared counterpart in the list above.
        for (int32 role : { UnitValues::paneSection2, UnitValues::paneSlot, UnitValues::panePage, UnitValues::pluginSlot })
            m_watched[next++] = ownValue(role);
        m_watched[next++] = touchValue();
        m_watched[next++] = pushValue();
        for (int32 role : { UnitValues::stripFlag1, UnitValues::stripFlag2, UnitValues::stripFlag3, UnitValues::modifierKeys })
            m_watched[next++] = ownValue(role);
        for (IPtr<IValue>& watched : m_watched)
            watch(watched.get());
    }
    // Without a console strip the touch value stays null and updateTouch leaves out its console
    // part; setConsoleDevice fetches it later.
    if (IConsoleStrip* strip = consoleStrip())
        m_knobTouchValue = strip->getKnobTouch(m_knobRow);
    if (FMessenger* messenger = FMessenger::instance()) {
        messenger->addToGroup(m_unitValues->group(UnitValues::qcLockGroup), this);
        messenger->addToGroup(m_unitValues->group(UnitValues::pluginLockGroup), this);
    }
    m_refreshTimer = adoptRef(new UTimer(this, kRefreshTimer, kRefreshMs));
    m_coarseTimer = adoptRef(new UTimer(this, kCoarseTimer, kCoarseReturnMs));
    m_panTimer = adoptRef(new UTimer(this, kPanTimer, kPanReturnMs));
    // The timers are created stopped, so none fires before a bind function or the end of a touch
    // starts it.
    for (UTimer* timer : { m_refreshTimer.get(), m_coarseTimer.get(), m_panTimer.get() })
        timer->stop();
    // update compares with this mode to see whether the screen setup was entered or left, so it
    // needs the state at the time of attaching.
    m_lastKnobMode = integerOfValue(knobModeValue());
    m_fineModifier = m_lastKnobMode == kFineModifier;
    // The first binding runs through update as if the function had just changed. That path also
    // closes a plug-in editor still noted in the strip map when the function is another one.
    if (IValue* function = functionValue())
        update(function, UValue::kChanged);
    else
        refresh();
    // The binding above has already run without this controller, so the bind functions, unbind and
    // update have to cope with a null m_headAmpCtrl.
    m_headAmpCtrl = std::make_unique<StripHeadAmpCtrl>(hostContext(), this, m_updateHandler.get(), this);
    m_headAmpCtrl->update();
    m_serviceLinks.attach(hostContext(), this);
    readHostTools();
    // 1 reports that the host has no update handler. The knob is bound then, but it hears of no
    // value change.
    return m_updateHandler ? 0 : 1;
}

// "Lumbra" from major version 8 or "Tessly" from 7 offers the tools module.
void MultiFunctionKnob::readHostTools()
{
    OPtr<IHostApplicationInfo> info = adoptRef(queryInterfaceOf<IHostApplicationInfo>(hostContext()));
    if (!info || !info->getApplicationName())
        return;
    // A version that cannot be read gives -1, which fails both comparisons and leaves
    // m_hostHasTools as it was.
    const int32 major = versionAfterLastBlank(info->getApplicationVersion());
    const char8* name = info->getApplicationName();
    m_hostHasTools = (std::strcmp(name, "Lumbra") == 0 && major >= 8) || (std::strcmp(name, "Tessly") == 0 && major >= 7);
}

void MultiFunctionKnob::setStripChannel(IMixerObject* channel)
{
    // The rebind follows at once, because in the layout without focus channels the old binding
    // still points into the former channel.
    m_stripChannel = channel;
    refresh();
}

void MultiFunctionKnob::setConsoleDevice(IConsoleDevice* consoleDevice)
{
    m_consoleDevice = consoleDevice;
    IConsoleStrip* strip = consoleStrip();
    // The touch value belongs to a strip of the former device, so it is fetched again before
    // refresh writes to it through updateTouch.
    m_knobTouchValue = strip ? strip->getKnobTouch(m_knobRow) : nullptr;
    refresh();
}

// ---- binding ----

int32 MultiFunctionKnob::refresh()
{
    const int32 result = rebind();
    const int32 index = knobIndex();
    // unbind has set this entry to null. It is filled only for a binding that stands for a
    // parameter; knobs that open a selector or carry the fixed-label flag leave null for the
    // readers of the unit state.
    if (!m_selectsType && !m_fixedLabel && index >= 0)
        m_unitState->lastTarget[size_t(index)] = m_target;
    return result;
}

int32 MultiFunctionKnob::rebind()
{
    // The console knob is blanked before the bind, so a function that finds nothing leaves an
    // empty label and black instead of the last target's.
    if (IConsoleStrip* strip = consoleStrip()) {
        strip->setKnobDisplay(m_knobRow, nullptr, nullptr, 0, 1);
        strip->setKnobColour(m_knobRow, kOpaque);
    }
    unbind();
    int32 result = 1;
    // The screen setup takes precedence over the function. The function value itself is untouched,
    // so the refresh on leaving the setup brings the former binding back.
    if (integerOfValue(knobModeValue()) == kScreenSetupModifier)
        result = bindScreenSetup();
    else if (IValue* function = functionValue())
        result = bindFunction(function->getValue());
    // In this mode the target is a value made for the knob alone. The two real pans are fetched
    // here, so that a touch can begin and end their edits and store the positions they start from.
    if (m_mode == kStereoCombined) {
        IMixerObject* panner = findPannerChild(focusChannel());
        m_panXValue = panner ? panner->findValue("panX") : nullptr;
        m_panX2Value = panner ? panner->findValue("panX2") : nullptr;
    }
    sendLed();
    updateTouch();
    // The knob may be held during the rebind. updateTouch has then begun an edit on the new
    // target, but the two pans behind a combined target need edits of their own.
    if (m_touched) {
        for (IValue* pan : { m_panXValue.get(), m_panX2Value.get() }) {
            if (pan && !pan->isEditing())
                pan->edit(true);
        }
    }
    if (isValidValue(m_target))
        setConsoleColour(integerOfValue(touchValue()) != 0 ? m_activeColour : m_idleColour);
    // update compares with this to notice a target that turned valid or invalid without being
    // exchanged.
    if (m_target)
        m_targetValid = isValidValue(m_target);
    return result;
}

int32 MultiFunctionKnob::bindFunction(int32 function)
{
    switch (function) {
    case UnitValues::kStudioSendsSection:
        return bindFoldbacks();
    case UnitValues::kInsertsSection:
        return bindInserts();
    case UnitValues::kQuickControlsSection:
        return bindQuickControlFunction();
    case UnitValues::kPanSection:
        return bindPanner();
    case UnitValues::kOverviewSection:
        return bindStripDefault();
    case UnitValues::kFilterSection:
        return bindInputFunction();
    case UnitValues::kPluginSection:
        return bindPluginFunction();
    case UnitValues::kRoutingSection:
        return bindRoutingFunction();
    case UnitValues::kSendsSection:
        return bindSendFunction();
    case UnitValues::kVcaSection:
        return bindVcaFunction();
    case UnitValues::kCompressorSection:
        return bindDynamics();
    case UnitValues::kEqSection:
        return bindEq();
    // A function without a case keeps the state unbind left: no target, no mode and a blank
    // console knob.
    default:
        return 1;
    }
}

int32 MultiFunctionKnob::bindScreenSetup()
{
    // The setup entries belong to knob row 1; row 0 stays blank while the setup is on.
    if (m_knobRow == 0)
        return 1;
    int32 result = 1;
    for (const ScreenSetupEntry& entry : kScreenSetupValues) {
        if (entry.strip != m_stripIndex || !m_consoleDevice)
            continue;
        IValue* value = m_consoleDevice->findValue(entry.value);
        if (!value)
            break;
        // rebind has just run unbind, so there is no former target here whose watch would have to
        // be removed.
        m_target = value;
        showTarget(nullptr, value, entry.label, 0, 0, false);
        watch(value);
        result = 0;
    }
    // The mode is set even when no value was found. input then does nothing, because it tests the
    // target in this mode.
    setBinding({ kScreenSetupActive, kScreenSetupIdle, true, false, false, kScreenSetup });
    return result;
}

// The LED takes the active colour at once, touched or not; only its level tells a bound knob from
// an unbound one. The idle colour is used for the console's knob colour alone.
void MultiFunctionKnob::setColours(int32 activeColour, int32 idleColour)
{
    m_activeColour = activeColour;
    m_idleColour = idleColour;
    setLedColour(activeColour);
}

// The braced lists in the bind functions give, in this order, the active colour, the idle colour,
// stepEnabled, selectsType, fixedLabel and the mode. stepEnabled lets a turn change the target,
// selectsType makes a push open the selector, and fixedLabel keeps the target out of lastTarget.
void MultiFunctionKnob::setBinding(const Binding& binding)
{
    setColours(binding.activeColour, binding.idleColour);
    m_stepEnabled = binding.stepEnabled;
    m_selectsType = binding.selectsType;
    m_fixedLabel = binding.fixedLabel;
    m_mode = binding.mode;
}

int32 MultiFunctionKnob::unbind()
{
    // The watches are removed while the members still point to their values. The two pans are
    // missing from this list because they are fetched without a watch.
    for (IValue* value : { m_target.get(), m_companionA.get(), m_companionB.get(), m_effectTypeValue.get(),
             m_sendDestinationWatch.get(), m_pannerTypeValue.get(), m_exclusiveStripValue.get() })
        unwatch(value);
    unwatch(m_controlRoomObject);
    if (m_headAmpCtrl)
        m_headAmpCtrl->release();
    // An edit that the touch began has to end on the same value; otherwise the host would still
    // regard it as being edited after the knob has moved on.
    if (m_touched) {
        for (IValue* value : { m_target.get(), m_panXValue.get(), m_panX2Value.get() }) {
            if (value && value->isEditing())
                value->edit(false);
        }
        // With the flag cleared, a knob that is still held counts as newly touched in the
        // updateTouch of the next rebind, which begins the edit on the new target.
        m_touched = false;
    }
    for (IPtr<IValue>* value : { &m_target, &m_panXValue, &m_panX2Value, &m_companionA, &m_companionB,
             &m_effectTypeValue, &m_sendDestinationWatch, &m_pannerTypeValue, &m_exclusiveStripValue })
        *value = nullptr;
    m_controlRoomObject = nullptr;
    m_quickControls = nullptr;
    // Without a held target the next plug-in or quick-control bind takes the value it finds for a
    // change and shows it.
    m_heldTarget = nullptr;
    m_qcSlot = 0;
    m_mode = kUnbound;
    m_selectsType = false;
    m_fixedLabel = false;
    m_targetValid = false;
    m_savedPanX = 0;
    m_savedPanX2 = 0;
    m_panSaved = false;
    m_headAmpLabel = String();
    m_headAmpParameter = nullptr;
    // An open selector lists choices for the old target, so it closes without applying one.
    closeSelector(false);
    const int32 index = knobIndex();
    if (index >= 0)
        m_unitState->lastTarget[size_t(index)] = nullptr;
    for (UTimer* timer : { m_refreshTimer.get(), m_coarseTimer.get(), m_panTimer.get() }) {
        if (timer)
            timer->stop();
    }
    // A new binding starts with coarse steps, whatever the last push had chosen.
    m_coarse = true;
    return 0;
}

// Writes the label and value to the console knob and notes the text in the unit state. It neither
// sets nor watches m_target, which is left to takeTarget or the caller.
int32 MultiFunctionKnob::showTarget(FUnknown* owner, IValue* value, const char8* label, int32 showMode, int32 style,
    bool ownerTitle)
{
    std::string text;
    if (owner && value && ownerTitle) {
        OPtr<IMixerObject> object = adoptRef(queryInterfaceOf<IMixerObject>(owner));
        const char8* title = object ? object->getValueNameOfId(value->getTag()) : nullptr;
        if (title)
            text = title;
    }
    // The label goes in front of the owner's title. A null label with ownerTitle shows the title
    // alone, and without ownerTitle, or without an owner and a value, the label stands alone.
    if (label)
        text = std::string(label) + text;
    int32 result = 1;
    IConsoleStrip* strip = consoleStrip();
    // A null value is allowed and shows just the text. A value that is not valid leaves the
    // console knob unchanged, and the result stays 1.
    if (strip && (!value || isValidValue(value)))
        result = strip->setKnobDisplay(m_knobRow, value, text.c_str(), showMode, style);
    // The text is noted even when the console knob was not written, so a result of 1 does not mean
    // that the unit state kept its old label.
    const int32 index = knobIndex();
    if (index >= 0)
        m_unitState->knobLabel[size_t(index)].assign(text.c_str());
    return result;
}

int32 MultiFunctionKnob::bindByName(IMixerObject* owner, const char8* name, const char8* label, int32 showMode,
    int32 style)
{
    IValue* value = owner && name ? owner->findValue(name) : nullptr;
    if (!value)
        return 1;
    takeTarget(value);
    return showTarget(nullptr, value, label, showMode, style, false);
}

// The index is a value id, not a position: the dynamics tags such as 4201 are looked up through
// it.
int32 MultiFunctionKnob::bindByIndex(IMixerObject* owner, int32 index, const char8* label)
{
    IValue* value = owner ? owner->findValueById(index) : nullptr;
    if (!value)
        return 1;
    takeTarget(value);
    return showTarget(nullptr, value, label, 0, 0, false);
}

// Makes value the watched target. The former one is released before value is stored, so the caller
// has to make sure that something else holds value, even when it is the same object. Null is
// allowed and leaves the knob without a target.
void MultiFunctionKnob::takeTarget(IValue* value)
{
    drop(m_target);
    m_target = value;
    m_targetValid = isValidValue(value);
    watch(value);
}

int32 MultiFunctionKnob::clearConsoleKnob()
{
    IConsoleStrip* strip = consoleStrip();
    if (!strip)
        return 1;
    const int32 result = strip->setKnobDisplay(m_knobRow, nullptr, nullptr, 0, 1);
    strip->setKnobColour(m_knobRow, kOpaque);
    return result;
}

uint32 MultiFunctionKnob::paletteColour(int32 index)
{
    QM_ASSERT(isPaletteIndex(index), "palette index out of range");
    const PaletteEntry& entry = kPalette[index];
    // Packs the colour as 0xRRGGBB: entry 0 with 230, 55, 55 becomes 0xE63737. setConsoleColour
    // adds kOpaque.
    return uint32(entry.red) << 16 | uint32(entry.green) << 8 | uint32(entry.blue);
}

int32 MultiFunctionKnob::setLedColour(int32 index)
{
    if (!isPaletteIndex(index))
        return 1;
    const PaletteEntry& entry = kPalette[index];
    // Squaring relative to 255 darkens the middle tones for the LED and keeps 0 and 255: 230
    // becomes 207 and 55 becomes 11. The console colour uses the palette unchanged.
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
    // Level 0 switches the LED off for a knob without a valid target. update reads that level
    // again to ignore touches of such a knob.
    const float factor = isValidValue(m_target) ? getPanelBrightness(hostContext()) : 0.0f;
    sendLedLevel(m_knobAreaId, factor);
}

// ---- input ----

void MultiFunctionKnob::input(int32 value, uint8)
{
    if (isModal())
        return;
    switch (m_mode) {
    case kOutputRouting:
    case kSendDestination:
    case kInsertSlot:
    case kQuickControlSlot:
        // In these modes a turn moves along choices, not along a parameter: it scrolls an open
        // selector, or else moves the slot value, whose change then rebinds the knob.
        if (!focusChannel() || !isValidValue(m_target))
            return;
        if (m_selector)
            m_selector->scroll(value);
        else
            stepSlot(value);
        return;
    // This knob has a host string value as its target and no list to scroll, so a turn goes
    // straight to the slot value without a look at the target.
    case kFoldbackSlot:
        stepSlot(value);
        return;
    case kStereoCombined:
        stepStereoCombined(value);
        return;
    case kHeadAmpTrim:
        // The trim moves only while the lock value exists and reads 0. A missing lock value counts
        // as locked, here and in resetTarget.
        if (trimLockValue() && trimLockValue()->getValue() == 0)
            stepTarget(value);
        return;
    case kHeadAmpFixed:
        return;
    case kScreenSetup:
        // The setup values are stepped directly. Unlike stepTarget this asks for no running edit,
        // so the turn works without a touch being noticed.
        if (isValidValue(m_target))
            stepValue(m_target.get(), value, false, false);
        return;
    default:
        stepTarget(value);
    }
}

int32 MultiFunctionKnob::stepTarget(int32 steps)
{
    if (!isValidValue(m_target))
        return 1;
    // The target has to be in an edit, which updateTouch begins when the knob is touched.
    // Otherwise, and for a type that is chosen from a list, a turn can only scroll an open
    // selector.
    if (!m_stepEnabled || !m_target->isEditing()) {
        if (m_selector)
            m_selector->scroll(steps);
        return 0;
    }
    // For a switch only the direction counts: any turn to the right gives 1, any turn to the left
    // 0, and a turn of 0 steps changes nothing.
    if (m_target->getType() == IValue::kOnOff) {
        if (steps != 0)
            m_target->setValueNotify(steps > 0 ? 1 : 0, true);
        return 0;
    }
    // Either request is enough to leave coarse stepping: the push that cleared m_coarse or the
    // fine modifier.
    stepByMode(steps, m_coarse && !m_fineModifier);
    return 0;
}

void MultiFunctionKnob::stepByMode(int32 steps, bool coarse)
{
    IValue* value = m_target.get();
    switch (m_mode) {
    case kLevelFraction:
        stepValueFraction(value, steps, coarse);
        return;
    case kPanAngle:
        stepAngleValue(value, steps, coarse);
        return;
    case kReversed:
    case kReversed2:
    case kReversed3:
        // Negated steps make a turn to the right lower the value. The last argument is true only
        // when both fine requests are on, the push and the modifier.
        stepValue(value, -steps, coarse, !m_coarse && m_fineModifier);
        return;
    case kAttack:
        stepValueSmallRange(value, steps, coarse);
        return;
    case kRelease:
        stepValueLargeRange(value, steps, coarse);
        return;
    case kDecibels:
    case kInputGain:
        stepLevelValue(value, steps, coarse);
        return;
    case kFrequency:
        stepFrequencyValue(value, steps, coarse);
        return;
    default:
        // Modes without a stepper of their own end here, among them kUnbound, which many bind
        // functions use for a plain linear parameter.
        stepValue(value, steps, coarse, !m_coarse && m_fineModifier);
    }
}

bool MultiFunctionKnob::offersSixteenSlots() const
{
    return m_knobDevice && m_knobDevice->hostSlotCount() == 16;
}

int32 MultiFunctionKnob::insertSlotCount(IMixerObject* channel) const
{
    // MIDI channels have four insert slots whatever the host offers for others. Without a device
    // eight are assumed.
    if (isMidiChannel(channel))
        return kMidiSlotCount;
    return m_knobDevice ? m_knobDevice->hostSlotCount() : kHalfStrips;
}

int32 MultiFunctionKnob::slotBound(IMixerObject* channel) const
{
    // bound is the last valid value of the slot, not a count: 3 for foldbacks, one less than the
    // number of inserts, otherwise 7.
    int32 bound = 7;
    if (m_mode == kFoldbackSlot)
        bound = 3;
    else if (m_mode == kInsertSlot)
        bound = insertSlotCount(channel) - 1;
    // With two focus channels the strips of a half show eight slots at once and the slot value
    // counts pages. Sixteen inserts give 16 / 8 - 1 = 1, so pages 0 and 1; eight give 0. The four
    // of a MIDI channel give -1, and stepSlot then refuses any turn.
    if (m_stripMap->focusChannelB)
        bound = (bound + 1) / kHalfStrips - 1;
    return bound;
}

int32 MultiFunctionKnob::stepSlot(int32 steps)
{
    IMixerObject* channel = focusChannel();
    // The further outputs of a channel hang below this child, so without it there is just one
    // output, and the null channel ends the step below.
    if (integerOfValue(functionValue()) == UnitValues::kRoutingSection)
        channel = findChildByName(channel, "DirectRouting");
    IValue* slot = slotValue();
    if (!channel || !slot)
        return 1;
    // A step beyond the range is refused as a whole, not shortened: from slot 6 with the bound 7,
    // three steps change nothing.
    const int32 next = slot->getValue() + steps;
    if (next < 0 || next > slotBound(channel))
        return 1;
    slot->setValueNotify(next, true);
    return 0;
}

// ---- push and touch ----

void MultiFunctionKnob::push()
{
    // The push value changes on press and on release. Only the press acts, and only on a knob with
    // a valid target.
    if (integerOfValue(pushValue()) == 0 || !isValidValue(m_target))
        return;
    if (!m_selectsType) {
        // For a parameter knob a push toggles between coarse and fine, unless the reset modifier
        // turns it into a return to the default.
        if (integerOfValue(knobModeValue()) == kResetModifier) {
            resetTarget();
            return;
        }
        m_coarse = !m_coarse;
        // A return timer still running from an earlier touch would soon undo the change to fine
        // stepping.
        if (!m_coarse && m_coarseTimer)
            m_coarseTimer->stop();
        return;
    }
    // A second push confirms the choice. A selector that exists but is not open swallows the push,
    // so no second one is created.
    if (m_selector) {
        if (m_selector->isOpen())
            confirmSelector();
        return;
    }
    if (m_mode == kQuickControlSlot) {
        String name;
        // The menus are numbered from 1. With a focus channel, strip 10 gives 1 + 2 and so
        // QuickDesMenu3; without one, slot 3 gives QuickDesMenu4.
        name.printf("QuickDesMenu%d",
            1 + (m_stripMap->focusChannelA ? stripInHalf(m_stripIndex) : integerOfValue(slotValue())));
        IMixerObject* quickControls = findChildByName(focusChannel(), "Quick Controls");
        if (IValue* menu = quickControls ? quickControls->findValue(name.narrowText()) : nullptr)
            openSelector(menu, 1);
        return;
    }
    // The knob shows the value outputInfo, but the selector has to work on output, which is looked
    // up here.
    if (m_mode == kVcaChannels) {
        IMixerObject* volume = findChildByName(findChildByName(focusChannel(), "cvDevice"), "volume");
        if (IValue* output = volume ? volume->findValue("output") : nullptr)
            openSelector(output, 0);
        return;
    }
    openSelector(nullptr, 1);
}

void MultiFunctionKnob::resetTarget()
{
    // The same locks apply as for turning: a fixed value is not reset, and the trim only while its
    // lock value reads 0.
    if (m_mode == kHeadAmpFixed)
        return;
    if (m_mode == kHeadAmpTrim && (!trimLockValue() || trimLockValue()->getValue() != 0))
        return;
    float fallback = 0.0f;
    // A value that reports no default is left as it is, so the 0 in fallback is not written.
    if (m_target->getFloatDefault(&fallback))
        m_target->setFloatValue(fallback, true);
}

void MultiFunctionKnob::updateTouch()
{
    IValue* touch = touchValue();
    if (!touch)
        return;
    // A knob without a valid target counts as untouched, even with a finger on it. Below, t
    // therefore implies that m_target is set.
    const bool t = isValidValue(m_target) && touch->getValue() != 0;
    // An unbound knob stays black on the console.
    if (isValidValue(m_target))
        setConsoleColour(t ? m_activeColour : m_idleColour);
    if (m_knobTouchValue) {
        // The opposite state is stored first without a notice, so the second write differs from
        // what is stored and is announced even when the touch state has not changed.
        m_knobTouchValue->setValueNotify(t ? 0 : 1, false);
        m_knobTouchValue->setValueNotify(t ? 1 : 0, true);
    }
    // Edits begin and end only when the state changes. The look at isEditing keeps the knob from
    // beginning an edit twice or ending one that is already over.
    if (t != m_touched) {
        if (t && !m_target->isEditing())
            m_target->edit(true);
        else if (!t && m_target && m_target->isEditing())
            m_target->edit(false);
    }
    m_touched = t;
    // While fine stepping is on, letting go starts the return to coarse, and touching the knob
    // again in time cancels it.
    if (!m_coarse && m_coarseTimer) {
        if (t)
            m_coarseTimer->stop();
        else
            m_coarseTimer->start();
    }
    if (m_mode != kStereoCombined || !m_panTimer)
        return;
    // Letting go starts the timer that sets the combined value back to its default. handleMessage
    // clears m_panSaved then.
    if (!t) {
        m_panTimer->start();
        return;
    }
    // The positions are saved once per round. After a new touch before the timer has fired, the
    // combined value still holds its offset, which refers to the first saved positions, so they
    // must not be replaced.
    if (!m_panSaved) {
        m_savedPanX = integerOfValue(m_panXValue.get());
        m_savedPanX2 = integerOfValue(m_panX2Value.get());
        m_panSaved = true;
    }
    // The knob is held again, so the combined value must not jump back to its default under the
    // finger.
    m_panTimer->stop();
}

// ---- the selector ----

int32 MultiFunctionKnob::openSelector(IValue* value, int32 flag)
{
    if (!m_consoleDevice)
        return 1;
    // Without a value of its own the selector offers the choices of the bound target.
    IValue* shown = value ? value : m_target.get();
    m_selector = adoptRef(m_consoleDevice->createSelector(shown, flag));
    // A failure leaves m_selector null, so turns keep their usual effect and the next push tries
    // again.
    if (!m_selector)
        return 1;
    m_selector->show();
    m_selector->setListener(this);
    IConsoleStrip* strip = consoleStrip();
    // The word SELECT replaces the knob's label while the selector is open; showSelectorLabel puts
    // the label back.
    return strip ? strip->setKnobDisplay(m_knobRow, shown, "SELECT", kSelectorShowMode, 0) : 1;
}

// The mixer's plug-in editor preferences are held off while the choice is written, so that
// the choice opens no editor and asks nothing; without them the selector still closes.
void MultiFunctionKnob::closeSelector(bool apply)
{
    // unbind comes through here on each rebind, mostly without a selector. The return spares the
    // mixer's preferences then.
    if (!m_selector)
        return;
    OPtr<IMixerObject> mixer = findHostMixerObject(hostContext(), "Mixer");
    IValue* preferences[2] {};
    int32 kept[2] {};
    for (size_t index = 0; index < 2; ++index) {
        preferences[index] = mixer ? mixer->findValue(kEditorPreferences[index]) : nullptr;
        if (!preferences[index])
            continue;
        // The value found is kept for the loop at the end, so a preference the user had switched
        // off stays off.
        kept[index] = preferences[index]->getValue();
        preferences[index]->setValueNotify(0, true);
    }
    // The member is given up and the listener removed before the close. Whatever close sets off,
    // such as a rebind with its unbind, then finds no selector and does not come back in here.
    OPtr<IPopupSelector> selector = std::move(m_selector);
    selector->setListener(nullptr);
    selector->close(apply);
    selector = nullptr;
    // This has to wait until close has returned, because with apply set the choice is written
    // during that call.
    for (size_t index = 0; index < 2; ++index) {
        if (preferences[index])
            preferences[index]->setValueNotify(kept[index], true);
    }
}

void MultiFunctionKnob::confirmSelector()
{
    closeSelector(true);
    // The choice is written by now, so the editor can be opened for whatever the insert slot holds
    // after it.
    if (integerOfValue(functionValue()) == UnitValues::kInsertsSection)
        openInsertEditor();
    showSelectorLabel();
}

void MultiFunctionKnob::popupClosed(IPopupSelector* selector, int32 flags)
{
    // The identity test ignores a late notice from a selector that has since been replaced.
    // Closings the knob starts itself need no handling, because closeSelector removes the listener
    // first.
    if (!selector || selector != m_selector.get() || (flags & IPopupSelectorNotification::kClosedByUser) == 0)
        return;
    closeSelector(false);
    showSelectorLabel();
}

// Writes the label that SELECT had replaced, rebuilt from the mode. A mode without a case gets the
// plain SLOT.
void MultiFunctionKnob::showSelectorLabel()
{
    String label("SLOT");
    switch (m_mode) {
    case kOutputRouting:
        label = outputRoutingLabel(
            m_stripChannel.get(), m_stripMap->focusChannelA ? stripInHalf(m_stripIndex) : integerOfValue(slotValue()));
        break;
    case kOneChannelOutput:
        label = outputRoutingLabel(m_stripChannel.get(), 0);
        break;
    case kInputRouting:
        label.assign("Input");
        break;
    case kInsertSlot: {
        // With sixteen slots and two focus channels the slot value is a page: strip 10 on page 1
        // stands for index 2 + 8 = 10 and is labelled SLOT 11. Otherwise the strip within its half
        // gives the index, or the slot value when no channel has the focus.
        const int32 index = offersSixteenSlots() && m_stripMap->focusChannelB
            ? stripInHalf(m_stripIndex) + kHalfStrips * integerOfValue(slotValue())
            : (m_stripMap->focusChannelA ? stripInHalf(m_stripIndex) : integerOfValue(slotValue()));
        label.printf("%s %d", "SLOT", index + 1);
        break;
    }
    case kQuickControlSlot:
        label.printf("%s %d", "SLOT", m_qcSlot + 1);
        break;
    case kStereoPanType:
    case kBandType:
        label.assign("TYPE");
        break;
    case kVcaInput:
        label.assign("VCA");
        break;
    case kVcaChannels:
        label.assign("CHANNELS");
        break;
    case kGateType:
        label.assign("GATE TYPE");
        break;
    case kCompressorType:
        label.assign("COMP TYPE");
        break;
    case kToolsType:
        label.assign(m_hostHasTools ? "TOOLS TYPE" : "SHAPER TYPE");
        break;
    case kSaturationType:
        label.assign("SAT TYPE");
        break;
    case kLimiterType:
        label.assign("LIMIT TYPE");
        break;
    case kGateFilter:
        label.assign("FILTER");
        break;
    case kHighCutSlope:
        label.assign("HC SLOPE");
        break;
    case kLowCutSlope:
        label.assign("LC SLOPE");
        break;
    default:
        break;
    }
    if (IConsoleStrip* strip = consoleStrip())
        strip->setKnobDisplay(m_knobRow, m_target.get(), label.narrowText(), kSelectorShowMode, 0);
}

// Opens the editor of the plug-in in the knob's insert slot and moves the unit to the plug-in
// function. 0 means that the function really changed; a unit that was already there gets 1.
int32 MultiFunctionKnob::openInsertEditor()
{
    IValue* slot = slotValue();
    IValue* insertSlot = insertSlotValue();
    if (!slot || !insertSlot)
        return 1;
    IMixerObject* channel = m_stripChannel.get();
    int32 index = slot->getValue();
    // The slot index has to be found as bindInserts laid the slots out. With both channels the
    // strip within the half counts, plus eight for each page when sixteen slots are offered.
    if (m_stripMap->focusChannelB) {
        channel = focusChannel();
        index = stripInHalf(m_stripIndex) + (offersSixteenSlots() ? kHalfStrips * slot->getValue() : 0);
    } else if (m_stripMap->focusChannelA) {
        channel = m_stripMap->focusChannelA.get();
        // With channel A alone sixteen slots cover all strips. Fewer slots sit on the right half,
        // so strips 0 to 7 give a negative index, which the look-up of entry rejects.
        index = offersSixteenSlots() ? m_stripIndex : m_stripIndex - kHalfStrips;
    }
    IMixerObject* inserts = findInsertsChild(channel);
    IMixerObject* entry = inserts && index >= 0 ? inserts->getChild(index) : nullptr;
    IValue* on = entry ? entry->findValue("on") : nullptr;
    // A slot without an on value, or with it at 0, opens no editor and leaves the function as it
    // is.
    if (!on || on->getValue() == 0)
        return 1;
    // openInsertPlugin finds the plug-in through the insert slot and openInsertList, so both are
    // written before it is called. The slot is written without a notice, so that no knob rebinds
    // before the function has changed.
    insertSlot->setValueNotify(index, false);
    m_stripMap->openInsertList = channel;
    if (IMixerObject* plugin = openInsertPlugin(); plugin && m_consoleDevice) {
        // The strip map remembers the open plug-in, which is how update, notify and
        // onPluginRemoved know that there is an editor to close.
        m_stripMap->openPlugin = plugin;
        m_consoleDevice->openEditor(plugin, nullptr);
    }
    IValue* function = functionValue();
    const int32 before = integerOfValue(function);
    if (function)
        function->setValueNotify(UnitValues::kPluginSection, true);
    // The slot was set silently above. Going to index + 1 first makes the last write a change
    // again, so its watchers are told of it.
    insertSlot->setValueNotify(index + 1, false);
    insertSlot->setValueNotify(index, true);
    return before != integerOfValue(function) ? 0 : 1;
}

// ---- notifications ----

void MultiFunctionKnob::update(FUnknown* changed, int32 message)
{
    // A destroyed value must not stay bound, so each member that refers to it is unregistered and
    // emptied. No rebind follows here.
    if (message == UValue::kDestroyed) {
        for (IPtr<IValue>* value : { &m_target, &m_companionA, &m_companionB, &m_effectTypeValue,
                 &m_sendDestinationWatch, &m_pannerTypeValue, &m_exclusiveStripValue }) {
            if (isOneObject(changed, value->get()))
                drop(*value);
        }
        return;
    }
    if (message != UValue::kChanged)
        return;
    const auto is = [changed](FUnknown* object) { return isOneObject(changed, object); };
    // Gathers all changes that can alter which value the knob stands for: the function, slot, page
    // and view values, the panner and effect type, the send destination and the control room. They
    // share one answer, a full refresh.
    bool selectorChanged = is(m_pannerTypeValue.get()) || is(m_effectTypeValue.get())
        || is(m_sendDestinationWatch.get()) || is(m_controlRoomObject);
    for (int32 role : { UnitValues::paneSection2, UnitValues::paneSlot, UnitValues::panePage, UnitValues::pluginSlot,
             UnitValues::stripFlag1, UnitValues::stripFlag2, UnitValues::stripFlag3 })
        selectorChanged = selectorChanged || is(ownValue(role))
            || is(SharedValues::getInstance().value(static_cast<UnitValues::Role>(role)));
    if (selectorChanged) {
        // Leaving the plug-in function closes the editor. The entries in the strip map are cleared
        // before the call, so another knob that hears of the same change finds none and does not
        // close it again.
        if (integerOfValue(functionValue()) != UnitValues::kPluginSection && m_consoleDevice && m_stripMap->openPlugin) {
            m_stripMap->openInsertList = nullptr;
            m_stripMap->openPlugin = nullptr;
            m_consoleDevice->closeEditor();
        }
        refresh();
        return;
    }
    if (is(ownValue(UnitValues::modifierKeys)) || is(SharedValues::getInstance().value(UnitValues::modifierKeys))) {
        const int32 knobMode = integerOfValue(knobModeValue());
        m_fineModifier = knobMode == kFineModifier;
        // Only the screen setup changes what is bound, so entering or leaving it needs a rebind.
        // Other modifiers just alter what later turns and pushes do.
        if (m_lastKnobMode == kScreenSetupModifier || knobMode == kScreenSetupModifier)
            refresh();
        m_lastKnobMode = knobMode;
        return;
    }
    if (is(pushValue())) {
        push();
        return;
    }
    if (is(touchValue())) {
        // sendLed gives level 0 to a knob without a valid target, so its touches end here.
        if (ledLevel() == 0.0f)
            return;
        updateTouch();
        // updateTouch handles the edit on the target alone. In the combined pan mode the two real
        // pans follow the touch here; in other modes both pointers are null.
        for (IValue* pan : { m_panXValue.get(), m_panX2Value.get() }) {
            if (pan && pan->isEditing() != m_touched)
                pan->edit(m_touched);
        }
        return;
    }
    // What a change of the target means depends on the mode. A pan type chosen in the list is
    // passed on to the panner, and a mirrored head-amp value to its parameter. Otherwise only a
    // change of validity matters; its refresh is posted, so that the target is not replaced in the
    // middle of its own notification.
    if (is(m_target.get())) {
        // The list starts at 0 and the panner's types at 1, so the entry Stereo Balance, number 1,
        // is written as type 2. The range test below relies on the head-amp modes having
        // consecutive numbers.
        if (m_mode == kStereoPanType && m_companionA)
            m_companionA->setValueNotify(m_target->getValue() + 1, true);
        else if (m_mode >= kHeadAmpGain && m_mode <= kHeadAmpSwitch)
            pushHeadAmpValue();
        else if (isValidValue(m_target) != m_targetValid)
            postToSelf(kChangeActiveMessage);
        return;
    }
    if (m_headAmpCtrl && m_headAmpCtrl->isSignal(changed)) {
        // Head-amp signals matter only while the input section is shown. The group is told after
        // the rebind, so its members read the new binding.
        if (integerOfValue(functionValue()) == UnitValues::kFilterSection) {
            refresh();
            postToGroup(m_unitValues->group(UnitValues::headAmpGroup), "UpdatePRAMParamMessage");
        }
        return;
    }
    if (is(m_exclusiveStripValue.get())) {
        applyExclusiveChannelStrip();
        return;
    }
    if (is(m_companionA.get())) {
        // The opposite direction: the pan type was changed elsewhere, and the list entry follows
        // one lower.
        if (m_mode == kStereoPanType && m_target)
            m_target->setValueNotify(m_companionA->getValue() - 1, true);
        return;
    }
    if (is(m_companionB.get())) {
        // The object mode exchanges or hides some panner parameters, so the knob binds anew.
        refresh();
        const int32 editRow = integerOfValue(editRowValue());
        // The parameter group hears of it only when the flip mode names this knob's own row: the
        // lower one for row 1, the upper one for row 0.
        if ((editRow == UnitValues::kFlipLowerRow && m_knobRow == 1)
            || (editRow == UnitValues::kFlipUpperRow && m_knobRow == 0))
            postToGroup(m_unitValues->group(UnitValues::parameterGroup), kChangeParameterMessage);
    }
}

int32 MultiFunctionKnob::handleMessage(FMessage& message)
{
    if (message.isMessage(kEditMessage) || message.isMessage(kChangeActiveMessage)) {
        refresh();
        return 1;
    }
    if (message.isMessage(kTimerMessage)) {
        CmObject* timer = message.getObject(kTimerMessage);
        if (timer && timer == m_refreshTimer.get()) {
            // The parameter focus is read by polling, so in these two functions the timer looks
            // for a newly focused parameter. A tick under another function does nothing.
            if (integerOfValue(functionValue()) == UnitValues::kQuickControlsSection)
                refreshQuickControlFunction();
            else if (integerOfValue(functionValue()) == UnitValues::kPluginSection)
                refreshPluginFunction();
        } else if (timer && timer == m_coarseTimer.get()) {
            m_coarse = true;
            m_coarseTimer->stop();
        } else if (timer && timer == m_panTimer.get()) {
            // The combined value goes back to its default while the pans stay where they are,
            // since only a turn writes to them. With m_panSaved cleared, the next touch saves the
            // new positions as its base.
            float fallback = 0.0f;
            if (m_mode == kStereoCombined && m_target && m_target->getFloatDefault(&fallback))
                m_target->setFloatValue(fallback, true);
            m_panTimer->stop();
            m_panSaved = false;
        }
        return 1;
    }
    if (message.isMessage(kQcLockedMessage)) {
        const int32 index = knobIndex();
        // The message goes to all knobs in the lock group, and ChInfo names the one that is meant.
        if (index < 0 || message.getInt("ChInfo") != index)
            return 1;
        m_unitState->qcLocked[size_t(index)] = message.getInt("IsQCLocked") != 0;
        // Locking also writes the target shown into the channel's quick control; unlocking just
        // clears the flag.
        if (m_unitState->qcLocked[size_t(index)] && m_quickControls)
            m_quickControls->setQuickControl(m_qcSlot, m_target.get());
        return 1;
    }
    if (message.isMessage(kPluginLockedMessage)) {
        IMixerObject* plugin = openInsertPlugin();
        // The group gets this message too, and only the knob whose parameter index it names
        // assigns its target. The parameter is looked up again by tag, so that it comes from the
        // open plug-in itself.
        if (message.getInt("PluginLockedIdx") == pluginParameterIndex() && plugin && m_target) {
            OPtr<KIV_Model> model = adoptRef(new KIV_Model(hostContext()));
            if (IValue* parameter = plugin->findValueById(m_target->getTag()))
                model->assignPluginParameter(plugin, parameter, pluginParameterIndex());
        }
        return 1;
    }
    if (message.isMessage(KIV::KIV_PRAMAccessorManager::kUpdateMessage)) {
        showHeadAmpValue(KIV::KIV_PRAMAccessorManager::reportedValue(message));
        return 1;
    }
    if (message.isMessage(kPanelBrightness)) {
        // The base class has to take in the new brightness first, because brightness is read right
        // after it. A knob without a target stays dark.
        KIV_REncoder::handleMessage(message);
        sendLedLevel(m_knobAreaId, m_target ? brightness() : 0.0f);
        return 1;
    }
    return KIV_REncoder::handleMessage(message);
}

void MultiFunctionKnob::onIdle()
{
    if (!m_headAmpRecheck)
        return;
    // notify only sets the flag, so several routing changes before an idle call lead to one
    // refresh. Clearing it before the work keeps a change that arrives meanwhile for the next idle
    // call.
    m_headAmpRecheck = false;
    if (m_headAmpCtrl)
        m_headAmpCtrl->update();
    refresh();
    postToGroup(m_unitValues->group(UnitValues::headAmpGroup), "UpdatePRAMParamMessage");
}

void MultiFunctionKnob::notify(FUnknown* object, int32 code)
{
    if (code == kHeadAmpRouted) {
        m_headAmpRecheck = true;
        return;
    }
    if (code == kPluginRemoved) {
        // The notice concerns any plug-in in the host; only one below this strip's channel is of
        // interest, and only while the plug-in function is shown.
        if (integerOfValue(functionValue()) == UnitValues::kPluginSection && isDescendantOf(m_stripChannel.get(), object))
            onPluginRemoved(object);
        return;
    }
    if (code != IDeviceDependent::kRemoved && code != IDeviceDependent::kDestroyed)
        return;
    if (isOneObject(object, m_stripChannel.get())) {
        // The binding ends while the channel is still referenced, so the edits and watches on its
        // values are closed before it goes.
        unbind();
        m_stripChannel = nullptr;
    }
    if (!isOneObject(object, m_stripMap->openInsertList.get()))
        return;
    // The channel that holds the open plug-in is leaving, so the unit goes back to the inserts.
    // This write can already close the editor through update, which is why openPlugin is tested
    // again below.
    if (IValue* function = functionValue())
        function->setValueNotify(UnitValues::kInsertsSection, true);
    if (m_consoleDevice && m_stripMap->openPlugin) {
        m_stripMap->openInsertList = nullptr;
        m_stripMap->openPlugin = nullptr;
        m_consoleDevice->closeEditor();
    }
}

// ---- foldbacks and insert slots ----

IPtr<IValue> createHostStringValue(IHostServiceDirectory* hostContext)
{
    // Knobs that only pick a slot have no parameter; the host value made here gives them a target
    // for the checks of the LED, touch and input. Without the host's factory the result is null.
    const OPtr<IHostStringValue> made = lookupHostService<IHostStringValue>(hostContext);
    return made ? adoptRef(queryInterfaceOf<IValue>(made.get())) : nullptr;
}

int32 bindInsertsLabel(MultiFunctionKnob& knob, IMixerObject* channel)
{
    if (!findInsertsChild(channel))
        return 1;
    // Only text is shown and no target is set, so the LED stays off and the knob does not react to
    // turns or pushes.
    knob.setColours(kInsertActive, kInsertIdle);
    return knob.showTarget(nullptr, nullptr, "INSERTS", kSelectorShowMode, 0, false);
}

int32 MultiFunctionKnob::bindFoldback(IMixerObject* channel, int32 part, int32 index)
{
    IMixerObject* foldbacks = findChildByName(channel, "Foldbacks");
    if (!foldbacks)
        return 1;
    // The control room is watched so that its changes rebind the knob. unbind removes the watch
    // and clears the pointer.
    OPtr<IMixerObject> controlRoom = findHostMixerObject(hostContext(), "PLX Control Room");
    m_controlRoomObject = controlRoom.get();
    watch(m_controlRoomObject);
    IMixerObject* entry = index >= 0 ? foldbacks->getChild(index) : nullptr;
    IMixerObject* holder = nullptr;
    const char8* name = nullptr;
    String label;
    int32 style = 0;
    if (part == kFoldbackLevel) {
        holder = entry;
        name = "volume";
        // Foldbacks count from 0 and their labels from 1, so index 2 is shown as CUE 3.
        label.printf("%s %d", "CUE", index + 1);
        setBinding({ kFoldbackActive, kFoldbackIdle, true, false, false, kLevelFraction });
    } else if (part == kFoldbackPan) {
        holder = findPannerChild(entry);
        name = "panX";
        label.assign("L-R");
        style = kPanStyle;
        setBinding({ kFoldbackActive, kFoldbackIdle, true, false, false, kUnbound });
    }
    // For a part other than level and pan the holder is still null, so the unset name is not used
    // and the result is 1.
    IValue* value = holder ? holder->findValue(name) : nullptr;
    if (!value)
        return 1;
    takeTarget(value);
    return showTarget(holder, value, label.narrowText(), 0, style, false);
}

int32 MultiFunctionKnob::bindFoldbackSlot()
{
    IMixerObject* foldbacks = findChildByName(m_stripChannel.get(), "Foldbacks");
    IValue* slot = slotValue();
    IMixerObject* entry = foldbacks && slot ? foldbacks->getChild(slot->getValue()) : nullptr;
    // The selector appears only when the chosen foldback has a usable level, so an empty slot
    // leaves the knob blank.
    if (!entry || !isValidValue(entry->findValue("volume")))
        return 1;
    IPtr<IValue> selector = createHostStringValue(hostContext());
    takeTarget(selector.get());
    // The fixed-label flag keeps this target, which is no parameter, out of lastTarget.
    setBinding({ kFoldbackSlotActive, kFoldbackSlotIdle, false, false, true, kFoldbackSlot });
    return showTarget(nullptr, m_target.get(), "SLOT", kSelectorShowMode, 0, false);
}

int32 MultiFunctionKnob::bindFoldbacks()
{
    const int32 part = m_knobRow == 0 ? kFoldbackPan : kFoldbackLevel;
    if (m_stripMap->focusChannelB)
        return bindFoldback(focusChannel(), part, stripInHalf(m_stripIndex));
    if (m_stripMap->focusChannelA) {
        // With one focus channel the foldbacks sit on the right half: strips 8 to 15 show the
        // entries 0 to 7 and the left half stays blank.
        if (m_stripIndex < kHalfStrips)
            return 1;
        return bindFoldback(m_stripMap->focusChannelA.get(), part, m_stripIndex - kHalfStrips);
    }
    IValue* slot = slotValue();
    if (!m_stripChannel || !slot)
        return 1;
    if (m_knobRow == 1)
        return bindFoldback(m_stripChannel.get(), kFoldbackLevel, slot->getValue());
    IValue* view = foldbackViewValue();
    if (!view)
        return 1;
    // Without a focus channel row 1 has the level, and row 0 is shared: the foldback view decides
    // between the pan and the slot selector.
    if (view->getValue() != 0)
        return bindFoldback(m_stripChannel.get(), kFoldbackPan, slot->getValue());
    return bindFoldbackSlot();
}

int32 MultiFunctionKnob::bindInsertSlot(IMixerObject* channel, int32 slot)
{
    IMixerObject* inserts = findInsertsChild(channel);
    if (!inserts)
        return 1;
    String label;
    label.printf("%s %d", "SLOT", slot + 1);
    IMixerObject* entry = slot >= 0 ? inserts->getChild(slot) : nullptr;
    IValue* effectType = entry ? entry->findValue("effectType") : nullptr;
    // Stays 1 unless the effect type is shown, so a missing type and a failed display take the
    // same way below.
    int32 shown = 1;
    if (effectType) {
        takeTarget(effectType);
        shown = showTarget(entry, effectType, label.narrowText(), kSelectorShowMode, 0, false);
    }
    // Set before the return below, since a shown effect type needs the selector behaviour for its
    // push.
    setBinding({ kInsertActive, kInsertIdle, false, true, false, kInsertSlot });
    if (effectType && shown == 0)
        return 0;
    if (isMidiChannel(channel))
        return 1;
    IPtr<IValue> placeholder = createHostStringValue(hostContext());
    takeTarget(placeholder.get());
    // There is no effect type to choose from, so a push must not open a selector. The mode stays,
    // which lets a turn still move to another slot.
    m_selectsType = false;
    return showTarget(nullptr, m_target.get(), label.narrowText(), kSelectorShowMode, 0, false);
}

int32 MultiFunctionKnob::bindInserts()
{
    IValue* slot = slotValue();
    if (m_stripMap->focusChannelB) {
        // With two channels row 1 has just a heading over each half, on strips 0 and 8; the slots
        // themselves are in row 0.
        if (m_knobRow == 1) {
            if (m_stripIndex == 0)
                return bindInsertsLabel(*this, m_stripMap->focusChannelA.get());
            if (m_stripIndex == kHalfStrips)
                return bindInsertsLabel(*this, m_stripMap->focusChannelB.get());
            return 1;
        }
        // Sixteen slots need two pages per half: strip 11 on page 1 shows index 3 + 8 = 11. With
        // fewer slots the slot value is ignored.
        const int32 page = offersSixteenSlots() && slot ? kHalfStrips * slot->getValue() : 0;
        return bindInsertSlot(focusChannel(), stripInHalf(m_stripIndex) + page);
    }
    if (IMixerObject* channel = m_stripMap->focusChannelA.get()) {
        if (m_knobRow == 1)
            return m_stripIndex == kHalfStrips ? bindInsertsLabel(*this, channel) : 1;
        // One focus channel with sixteen slots fills all strips; otherwise its slots are on the
        // right half only.
        if (offersSixteenSlots())
            return bindInsertSlot(channel, m_stripIndex);
        return m_stripIndex < kHalfStrips ? 1 : bindInsertSlot(channel, m_stripIndex - kHalfStrips);
    }
    if (!m_stripChannel)
        return 1;
    if (m_knobRow == 1)
        return bindInsertsLabel(*this, m_stripChannel.get());
    return slot ? bindInsertSlot(m_stripChannel.get(), slot->getValue()) : 1;
}

// ---- dynamics and equaliser ----

namespace {

// One past the last number and so also the size of the table. It lies outside the range of each
// module, which is how the effect lists mark an empty place.
constexpr int32 kNoParameter = 43;
constexpr int32 kPageStrips = 7;

struct DynamicsModuleSpec {
    const char8* moduleChild;
    const char8* label; // null: none
    const char8* toolsLabel; // with the host's tools module
    const char8* typeLabel;
    const char8* toolsTypeLabel;
    int32 typeMode;
    int32 activeColour;
    int32 idleColour;
    // The range of kDynamicsParameters that belongs to the module. bindDynamicsParameter checks
    // it, so a number of another module is not looked up in the wrong child.
    int32 firstNumber;
    int32 lastNumber;
};

// Indexed by module number. The effect lists and kModuleStripValues use the same order, so a
// module added or moved has to change in all of them.
constexpr DynamicsModuleSpec kDynamicsModules[MultiFunctionKnob::kModuleCount] = {
    { "Channel Gate", "GATE", "GATE", "GATE TYPE", "GATE TYPE", MultiFunctionKnob::kGateType, 22, 45, 1, 7 },
    { "Channel Compressor", "COMP", "COMP", "COMP TYPE", "COMP TYPE", MultiFunctionKnob::kCompressorType, 1, 24, 8, 16 },
    { "Channel EnvShaper", "SHAPER", "TOOLS", "SHAPER TYPE", "TOOLS TYPE", MultiFunctionKnob::kToolsType, 1, 24, 17,
        25 },
    { "Channel Saturator", nullptr, nullptr, "SAT TYPE", "SAT TYPE", MultiFunctionKnob::kSaturationType, 22, 45, 26,
        35 },
    { "Channel Limiter", "LIMITER", "LIMITER", "LIMIT TYPE", "LIMIT TYPE", MultiFunctionKnob::kLimiterType, 2, 25, 36,
        42 },
};

// A tag has a meaning only inside its module's child: 4210 is the ratio of the compressor, the
// attack of the shaper and the input of one limiter.
struct DynamicsParameter {
    const char8* label;
    int32 tag;
};

// By number, 1 to 42 (0 unused).
constexpr DynamicsParameter kDynamicsParameters[kNoParameter] = {
    { "", 0 },
    { "THRESHOLD", 4201 },
    { "ATTACK", 4202 },
    { "RELEASE", 4203 },
    { "F", 4212 },
    { "Q", 4213 },
    { "FILTER", 4211 },
    { "RANGE", 4243 },
    { "THRESHOLD", 4201 },
    { "RATIO", 4210 },
    { "ATTACK", 4202 },
    { "RELEASE", 4203 },
    { "MAKEUP", 4205 },
    { "INPUT", 4216 },
    { "OUTPUT", 4217 },
    { "DRIVE", 4218 },
    { "MIX", 4219 },
    { "ATTACK", 4210 },
    { "LENGTH", 4211 },
    { "RELEASE", 4212 },
    { "OUTPUT", 4213 },
    { "REDUCTION", 4201 },
    { "RELEASE", 4206 },
    { "THRESHOLD", 4202 },
    { "LF", 4240 },
    { "HF", 4241 },
    { "DRIVE", 4201 },
    { "OUTPUT", 4202 },
    { "LF", 4203 },
    { "HF", 4204 },
    { "SATURATION", 4201 },
    { "HF-ADJUST", 4205 },
    { "LF", 4204 },
    { "HF", 4205 },
    { "LF", 4209 },
    { "HF", 4210 },
    { "INPUT", 4210 },
    { "RELEASE", 4203 },
    { "OUTPUT", 4205 },
    { "THRESHOLD", 4201 },
    { "OPTIMIZE", 4211 },
    { "MIX", 4214 },
    { "OUTPUT", 4212 },
};

// These numbers get a special mode in bindDynamicsParameter. They are positions in the table
// above, so inserting an entry there shifts them.
constexpr int32 kGateFilterNumber = 6;
constexpr int32 kCompressorAttackNumber = 10;
constexpr int32 kCompressorReleaseNumber = 11;

// The numbers an effect offers: on the strip channels' rows, through the module binder's
// rows, and on the relative strips 1 to 7 of a module page.
struct DynamicsEffect {
    const char8* name; // null: any other effect
    // The two numbers in strip and in binder belong to knob rows 0 and 1.
    int32 strip[2];
    int32 binder[2];
    int32 page[kPageStrips];
};
constexpr int32 N = kNoParameter;
// The entry with a null name stands for any other effect and has to be the last of its list,
// because the search stops at the first match.
constexpr DynamicsEffect kGateEffects[] = {
    { "Quietkeeper", { 1, 3 }, { 1, 3 }, { 1, 3, 2, 7, 4, 5, N } },
    { nullptr, { 1, 3 }, { 1, 3 }, { N, N, N, N, N, N, N } },
};
constexpr DynamicsEffect kCompressorEffects[] = {
    { "Plain Squeeze", { 8, 9 }, { 8, 9 }, { 8, 9, 10, 11, 12, N, N } },
    { "RetroSqueeze", { 13, 14 }, { 13, 14 }, { 13, 14, 10, 11, N, N, N } },
    { "Valve Squeeze", { 13, 14 }, { 13, 14 }, { 13, 14, 10, 11, 15, 16, N } },
    { nullptr, { N, N }, { 8, 9 }, { N, N, N, N, N, N, N } },
};
constexpr DynamicsEffect kToolsEffects[] = {
    { "TransientForm", { 17, 19 }, { 18, 18 }, { 17, 19, 18, 20, N, N, N } },
    { "SibilTamer", { 21, 22 }, { 23, 23 }, { 21, 22, 23, 24, 25, N, N } },
    { nullptr, { N, N }, { N, N }, { N, N, N, N, N, N, N } },
};
constexpr DynamicsEffect kSaturatorEffects[] = {
    { "Fluxreel II", { 30, 27 }, { N, N }, { 30, 27, 34, 35, 31, N, N } },
    { "Reel Warmth", { 26, 27 }, { N, N }, { 26, 27, 32, 33, N, N, N } },
    { "Valve Warmth", { 26, 27 }, { N, N }, { 26, 27, 28, 29, N, N, N } },
    { nullptr, { N, N }, { N, N }, { N, N, N, N, N, N, N } },
};
constexpr DynamicsEffect kLimiterEffects[] = {
    { "Plain Clamp", { 36, 38 }, { 36, 36 }, { 36, 38, 37, N, N, N, N } },
    { "Hardstop Clamp", { 39, 37 }, { 39, 39 }, { 39, 37, N, N, N, N, N } },
    { "Loudlift", { 40, 42 }, { 40, 40 }, { 40, 42, 41, N, N, N, N } },
    { nullptr, { N, N }, { N, N }, { N, N, N, N, N, N, N } },
};

bool isDynamicsModule(int32 module)
{
    return module >= 0 && module < MultiFunctionKnob::kModuleCount;
}

// The entry of the effect named text in the module's list, the last (any other) when none.
const DynamicsEffect& dynamicsEffect(int32 module, const String& text)
{
    QM_ASSERT(isDynamicsModule(module), "dynamics module out of range");
    const auto pick = [&text](const auto& effects) -> const DynamicsEffect& {
        for (const DynamicsEffect& effect : effects) {
            // An empty text matches no named effect and falls through to the last entry. For the
            // gate that entry still offers threshold and release on the strips, but leaves the
            // module page empty.
            if (!effect.name || (!text.isEmpty() && textEquals(text.wideText(), effect.name)))
                return effect;
        }
        return effects[std::size(effects) - 1];
    };
    switch (module) {
    case MultiFunctionKnob::kGate:
        return pick(kGateEffects);
    case MultiFunctionKnob::kCompressor:
        return pick(kCompressorEffects);
    case MultiFunctionKnob::kTools:
        return pick(kToolsEffects);
    case MultiFunctionKnob::kSaturator:
        return pick(kSaturatorEffects);
    default:
        return pick(kLimiterEffects);
    }
}

struct EqKindSpec {
    const char8* suffix;
    const char8* label;
    int32 activeColour;
    int32 idleColour;
    int32 mode;
    bool stepEnabled;
    bool selectsType;
    int32 showMode;
    int32 style;
};
// Indexed by the equaliser kind, so the order is fixed: frequency, Q, gain, type. The label is a
// printf format, and only that of the gain uses the band number.
constexpr EqKindSpec kEqKinds[] = {
    { "freq", "F", 6, 29, MultiFunctionKnob::kFrequency, true, false, 0, 0 },
    { "q", "Q", 6, 29, MultiFunctionKnob::kUnbound, true, false, 0, 3 },
    { "gain", "G %d", 5, 28, MultiFunctionKnob::kDecibels, true, false, 0, 0 },
    { "type", "TYPE", 6, 29, MultiFunctionKnob::kBandType, false, true, 1, 0 },
};

// The console device's values of the exclusive channel-strip mode, by module.
constexpr const char8* kExclusiveStripMode = "exclusiveChannelStripMode";
constexpr const char8* kModuleStripValues[MultiFunctionKnob::kModuleCount] = { "showGateChannelStrip",
    "showCompressorChannelStrip", "showEnvelopeChannelStrip", "showSaturatorChannelStrip",
    "showLimiterChannelStrip" };

} // namespace

// An effect's type and on state are in the slot child named by kDynamicsSlots. Its parameters are
// in another child, named by moduleChild.
IValue* findDynamicsSlotValue(IMixerObject* channel, int32 module, const char8* name)
{
    if (!isDynamicsModule(module))
        return nullptr;
    IMixerObject* slot = findChildByName(channel, kDynamicsSlots[size_t(module)]);
    return slot ? slot->findValue(name) : nullptr;
}

// Empty without an effect type value, which makes dynamicsEffect choose its entry for any other
// effect.
String MultiFunctionKnob::effectTypeText() const
{
    String text;
    if (!m_effectTypeValue)
        return text;
    char16 buffer[IValue::kTextSize] {};
    m_effectTypeValue->getText(buffer);
    text.assign(buffer);
    return text;
}

void MultiFunctionKnob::watchEffectType(IMixerObject* channel, int32 module)
{
    // The type is watched because it decides which parameters are offered; update answers its
    // change with a refresh.
    drop(m_effectTypeValue);
    m_effectTypeValue = findDynamicsSlotValue(channel, module, "effectType");
    watch(m_effectTypeValue.get());
}

int32 MultiFunctionKnob::bindDynamicsParameter(int32 module, IMixerObject* moduleChild, int32 number)
{
    QM_ASSERT(isDynamicsModule(module), "dynamics module out of range");
    const DynamicsModuleSpec& spec = kDynamicsModules[module];
    const bool inRange = number >= spec.firstNumber && number <= spec.lastNumber;
    // For the compressor a number out of range ends here and leaves the binding alone. The other
    // modules go on with entry 0, which has an empty label and tag 0, and still take the module's
    // colours.
    if (module == kCompressor && !inRange)
        return 1;
    const DynamicsParameter& parameter = kDynamicsParameters[inRange ? number : 0];
    m_stepEnabled = true;
    m_selectsType = false;
    // The gate's filter is chosen from a list, so it swaps stepping for the selector. The
    // compressor's attack and release get modes with steppers for small and large ranges.
    if (module == kGate && number == kGateFilterNumber) {
        m_stepEnabled = false;
        m_selectsType = true;
        m_mode = kGateFilter;
    } else if (module == kCompressor && number == kCompressorAttackNumber)
        m_mode = kAttack;
    else if (module == kCompressor && number == kCompressorReleaseNumber)
        m_mode = kRelease;
    int32 result = 1;
    if (moduleChild) {
        drop(m_target);
        if (module == kCompressor)
            result = bindByIndex(moduleChild, parameter.tag, parameter.label);
        else if (IValue* value = moduleChild->findValueById(parameter.tag)) {
            takeTarget(value);
            result = showTarget(moduleChild, value, parameter.label, 0, 0, false);
        }
    }
    // The colours are set whatever the result, so a knob without a parameter still carries its
    // module's colours.
    setColours(spec.activeColour, spec.idleColour);
    return result;
}

int32 MultiFunctionKnob::bindModuleType(int32 module, FUnknown* owner)
{
    const DynamicsModuleSpec& spec = kDynamicsModules[module];
    const int32 result = showTarget(owner, m_effectTypeValue.get(),
        m_hostHasTools ? spec.toolsTypeLabel : spec.typeLabel, kSelectorShowMode, 0, false);
    // Assigned without takeTarget, because the callers watch the effect type through its own
    // member. The push then opens the selector on it.
    if (result == 0)
        m_target = m_effectTypeValue;
    setBinding({ spec.activeColour, spec.idleColour, false, true, false, spec.typeMode });
    return result;
}

int32 MultiFunctionKnob::bindDynamicsModule(IMixerObject* channel, int32 module)
{
    // The saturator has no numbers for this path: its binder entries are all empty, so it is
    // turned away at the start.
    if (!channel || !isDynamicsModule(module) || module == kSaturator)
        return 1;
    watchEffectType(channel, module);
    const DynamicsEffect& effect = dynamicsEffect(module, effectTypeText());
    const DynamicsModuleSpec& spec = kDynamicsModules[module];
    IMixerObject* moduleChild = findChildByName(channel, spec.moduleChild);
    const int32 result = bindDynamicsParameter(module, moduleChild, effect.binder[m_knobRow]);
    // When no parameter could be bound, the module's name is shown instead: for the tools and the
    // limiter in both rows, for the gate and the compressor in row 0 only.
    const bool labelInstead = module == kTools || module == kLimiter || m_knobRow == 0;
    if (result != 1 || !labelInstead || !m_effectTypeValue)
        return result;
    return showTarget(nullptr, nullptr, m_hostHasTools ? spec.toolsLabel : spec.label, 0, 0, false);
}

int32 MultiFunctionKnob::bindDynamicsStrip()
{
    IValue* slot = slotValue();
    if (!slot)
        return 1;
    // On a strip without focus the slot value selects the module. It is range-checked before it is
    // used as an index.
    const int32 module = slot->getValue();
    watchEffectType(m_stripChannel.get(), module);
    int32 result = 1;
    if (isDynamicsModule(module)) {
        const DynamicsEffect& effect = dynamicsEffect(module, effectTypeText());
        IMixerObject* moduleChild = findChildByName(m_stripChannel.get(), kDynamicsModules[module].moduleChild);
        result = bindDynamicsParameter(module, moduleChild, effect.strip[m_knobRow]);
        IValue* on = findDynamicsSlotValue(m_stripChannel.get(), module, "on");
        // With the module switched off and no parameter bound, row 1 offers the choice of its
        // effect instead.
        if (result == 1 && m_knobRow == 1 && on && on->getValue() == 0 && m_effectTypeValue)
            result = bindModuleType(module, m_stripChannel.get());
    }
    // The former watch is removed first. The mode is applied right away too, because a change of
    // the slot also changes which module strip the console should show.
    drop(m_exclusiveStripValue);
    m_exclusiveStripValue = m_consoleDevice ? m_consoleDevice->findValue(kExclusiveStripMode) : nullptr;
    watch(m_exclusiveStripValue.get());
    applyExclusiveChannelStrip();
    return result;
}

void MultiFunctionKnob::applyExclusiveChannelStrip()
{
    IValue* slot = slotValue();
    if (!slot || !m_exclusiveStripValue || m_exclusiveStripValue->getValue() == 0 || !m_consoleDevice)
        return;
    // All module strips are switched off before the chosen one is switched on, so that two are not
    // shown together. An invalid module leaves all of them off.
    for (const char8* name : kModuleStripValues) {
        if (IValue* shown = m_consoleDevice->findValue(name))
            shown->setValueNotify(0, true);
    }
    if (!isDynamicsModule(slot->getValue()))
        return;
    if (IValue* shown = m_consoleDevice->findValue(kModuleStripValues[slot->getValue()]))
        shown->setValueNotify(1, true);
}

int32 MultiFunctionKnob::bindModulePage(int32 module, IMixerObject* channel, int32 firstStrip)
{
    QM_ASSERT(isDynamicsModule(module), "dynamics module out of range");
    // The first strip of a page has the effect type and the next seven its parameters. With
    // firstStrip 8, strip 10 is relative 2 and reads page[1], which for Plain Squeeze is number 9,
    // the ratio.
    const int32 relative = m_stripIndex - firstStrip;
    if (relative == 0)
        return m_effectTypeValue ? bindModuleType(module, channel) : 1;
    if (relative < 1 || relative > kPageStrips)
        return 1;
    const DynamicsEffect& effect = dynamicsEffect(module, effectTypeText());
    IMixerObject* moduleChild = findChildByName(channel, kDynamicsModules[module].moduleChild);
    return bindDynamicsParameter(module, moduleChild, effect.page[relative - 1]);
}

int32 MultiFunctionKnob::bindDynamicsSplit()
{
    IValue* slot = slotValue();
    if (!slot)
        return 1;
    // The first index is the page from the slot value, the second the knob row. -1 marks the free
    // place beside the limiter.
    static constexpr int32 kPages[3][2] = { { kGate, kCompressor }, { kTools, kSaturator }, { kLimiter, -1 } };
    const int32 page = slot->getValue();
    const int32 module = page >= 0 && page < 3 ? kPages[page][m_knobRow] : -1;
    if (module < 0)
        return 1;
    IMixerObject* channel = focusChannel();
    // bindModulePage reads the effect's text from this member, so it has to be set before the
    // call.
    m_effectTypeValue = findDynamicsSlotValue(channel, module, "effectType");
    const int32 result = bindModulePage(module, channel, m_stripIndex < kHalfStrips ? 0 : kHalfStrips);
    watch(m_effectTypeValue.get());
    return result;
}

int32 MultiFunctionKnob::bindDynamicsSpread()
{
    IValue* slot = slotValue();
    if (!slot)
        return 1;
    const bool left = m_stripIndex < kHalfStrips;
    int32 module = -1;
    // One focus channel has room for four modules on page 0: gate above compressor on the left,
    // tools above saturator on the right. The limiter stands alone on page 1, upper row, left
    // half.
    if (slot->getValue() == 0)
        module = left ? (m_knobRow == 0 ? kGate : kCompressor) : (m_knobRow == 0 ? kTools : kSaturator);
    else if (slot->getValue() == 1 && left && m_knobRow == 0)
        module = kLimiter;
    if (module < 0)
        return 1;
    IMixerObject* channel = m_stripMap->focusChannelA.get();
    m_effectTypeValue = findDynamicsSlotValue(channel, module, "effectType");
    const int32 result = bindModulePage(module, channel, left ? 0 : kHalfStrips);
    watch(m_effectTypeValue.get());
    return result;
}

int32 MultiFunctionKnob::bindDynamics()
{
    if (m_stripMap->focusChannelB)
        return bindDynamicsSplit();
    if (m_stripMap->focusChannelA)
        return bindDynamicsSpread();
    return m_stripChannel ? bindDynamicsStrip() : 1;
}

int32 MultiFunctionKnob::bindEqBandParameter(IMixerObject* channel, int32 kind, int32 band)
{
    QM_ASSERT(kind >= kEqFrequency && kind <= kEqType, "equaliser kind out of range");
    const EqKindSpec& spec = kEqKinds[kind];
    String name;
    // Bands count from 1. For the gain of band 2 the value is band2:gain and the label G 2.
    name.printf("band%d:", band);
    name.append(spec.suffix);
    String label;
    label.printf(spec.label, band);
    // The binding is set before the look-up, so colours and mode are in place even when the
    // channel has no such value and the result is 1.
    setBinding({ spec.activeColour, spec.idleColour, spec.stepEnabled, spec.selectsType, false, spec.mode });
    IMixerObject* eq = findChildByName(channel, "Channel EQ");
    IValue* value = eq ? eq->findValue(name.narrowText()) : nullptr;
    if (!value)
        return 1;
    takeTarget(value);
    return showTarget(eq, value, label.narrowText(), spec.showMode, spec.style, false);
}

// The band pair of two strips: gain and Q on the even strip, frequency and type on the odd.
int32 MultiFunctionKnob::bindEqSplit()
{
    // Strip 11 is 3 within its half: odd, so it has frequency above type, and its band is 3 / 2 +
    // 1 = 2. The eight strips of a half thus cover bands 1 to 4.
    const int32 inHalf = stripInHalf(m_stripIndex);
    const bool even = inHalf % 2 == 0;
    const int32 kind = m_knobRow == 0 ? (even ? kEqGain : kEqFrequency) : (even ? kEqQ : kEqType);
    return bindEqBandParameter(focusChannel(), kind, inHalf / 2 + 1);
}

int32 MultiFunctionKnob::bindEqSpread()
{
    // With one focus channel the equaliser takes the right half, where the split layout's
    // arithmetic fits unchanged.
    if (m_stripIndex < kHalfStrips)
        return 1;
    return bindEqSplit();
}

int32 MultiFunctionKnob::bindEqStrip()
{
    IValue* slot = slotValue();
    if (!m_stripChannel || !slot)
        return 1;
    const int32 band = slot->getValue() + 1;
    if (m_knobRow == 0)
        return bindEqBandParameter(m_stripChannel.get(), kEqGain, band);
    IValue* view = eqViewValue();
    if (!view)
        return 1;
    // A strip has two knobs for a band, so the gain keeps row 0, and the view value switches row 1
    // between Q and frequency.
    return bindEqBandParameter(m_stripChannel.get(), view->getValue() != 0 ? kEqFrequency : kEqQ, band);
}

int32 MultiFunctionKnob::bindEq()
{
    if (m_stripMap->focusChannelB)
        return bindEqSplit();
    if (m_stripMap->focusChannelA)
        return bindEqSpread();
    return m_stripChannel ? bindEqStrip() : 1;
}

// ---- routing, sends and VCA ----

namespace {

constexpr int32 kRoutingActive = 17;
constexpr int32 kRoutingIdle = 40;
constexpr int32 kSendActive = 10;
constexpr int32 kSendIdle = 33;
constexpr int32 kSendSlotActive = 21;
constexpr int32 kSendSlotIdle = 44;
constexpr int32 kVcaActive = 8;
constexpr int32 kVcaIdle = 31;

bool isKind(IMixerObject* object, const char8* kind)
{
    const char8* name = object ? object->getTypeName() : nullptr;
    return name && std::strcmp(name, kind) == 0;
}

} // namespace

String MultiFunctionKnob::outputRoutingLabel(IMixerObject* channel, int32 n)
{
    String label("Output");
    // The number is added only for a channel with direct routings, where there is more than one
    // output to tell apart.
    if (findChildByName(channel, "DirectRouting"))
        label.printf("Output %d", n + 1);
    return label;
}

int32 MultiFunctionKnob::bindInputRouting(IMixerObject* channel)
{
    if (!channel)
        return 1;
    // Channels of these types get no input selector, and the knob stays blank.
    for (const char8* kind : { "GroupChannel", "VCAChannel", "Rewire", "FxChannel" }) {
        if (isKind(channel, kind))
            return 1;
    }
    IMixerObject* holder = channel;
    const char8* name = "inputBus";
    // A synth has its input on its MIDI child. If that child is missing, the holder is null and
    // bindByName returns 1.
    if (isKind(channel, "Synth")) {
        holder = findChildByName(channel, "MidiChannel");
        name = "input";
    } else if (isMidiChannel(channel))
        name = "input";
    setBinding({ kRoutingActive, kRoutingIdle, false, true, false, kInputRouting });
    return bindByName(holder, name, "Input", kSelectorShowMode, 0);
}

int32 MultiFunctionKnob::bindOutputRouting(IMixerObject* channel, int32 n)
{
    if (!channel)
        return 1;
    const String label = outputRoutingLabel(channel, n);
    IMixerObject* holder = channel;
    const char8* name = isMidiChannel(channel) ? "output" : "outputBus";
    // n = 0 is the channel's own output; larger numbers are the children of DirectRouting, which
    // start at 0. So n = 3 takes child 2 and is labelled Output 4.
    if (n >= 1) {
        IMixerObject* routing = findChildByName(channel, "DirectRouting");
        holder = routing ? routing->getChild(n - 1) : nullptr;
        name = "outputBus";
    }
    setBinding({ kRoutingActive, kRoutingIdle, false, true, false, kOutputRouting });
    IValue* value = holder ? holder->findValue(name) : nullptr;
    if (!value)
        return 1;
    takeTarget(value);
    return showTarget(holder, value, label.narrowText(), kSelectorShowMode, 0, false);
}

int32 MultiFunctionKnob::bindRoutingFunction()
{
    if (m_stripMap->focusChannelB) {
        if (m_knobRow == 1)
            return bindOutputRouting(focusChannel(), stripInHalf(m_stripIndex));
        // A channel has one input, shown on the first strip of its half in row 0. Its outputs fill
        // row 1.
        if (m_stripIndex == 0 || m_stripIndex == kHalfStrips)
            return bindInputRouting(focusChannel());
        return 1;
    }
    if (IMixerObject* channel = m_stripMap->focusChannelA.get()) {
        if (m_knobRow == 0)
            return m_stripIndex == kHalfStrips ? bindInputRouting(channel) : 1;
        // With one focus channel everything sits on the right half, and strips 8 to 15 show the
        // outputs 0 to 7.
        return m_stripIndex >= kHalfStrips ? bindOutputRouting(channel, m_stripIndex - kHalfStrips) : 1;
    }
    if (m_knobRow == 0)
        return bindInputRouting(m_stripChannel.get());
    IValue* slot = slotValue();
    return slot ? bindOutputRouting(m_stripChannel.get(), slot->getValue()) : 1;
}

int32 MultiFunctionKnob::bindSendParameter(IMixerObject* channel, int32 kind, int32 send)
{
    IMixerObject* sends = findChildByName(channel, "Sends");
    IMixerObject* entry = sends && send >= 0 ? sends->getChild(send) : nullptr;
    IMixerObject* holder = entry;
    const char8* name = "volume";
    String label;
    int32 showMode = 0;
    int32 style = 0;
    switch (kind) {
    case kSendLevel:
        label.printf("%s %d", "SEND", send + 1);
        setBinding({ kSendActive, kSendIdle, true, false, false, kLevelFraction });
        break;
    case kSendPan:
        holder = findPannerChild(entry);
        name = "panX";
        label.assign("L-R");
        style = kPanStyle;
        setBinding({ kSendActive, kSendIdle, true, false, false, kUnbound });
        // The destination is watched besides the pan, so that choosing another one rebinds the
        // knob, since the panner may differ then.
        drop(m_sendDestinationWatch);
        m_sendDestinationWatch = entry ? entry->findValue("outputBus") : nullptr;
        watch(m_sendDestinationWatch.get());
        // Row 0 holds the pan, so the group is told when the flip mode names the upper row.
        if (integerOfValue(editRowValue()) == UnitValues::kFlipUpperRow)
            postToGroup(m_unitValues->group(UnitValues::parameterGroup), kChangeParameterMessage);
        break;
    case kSendOutput:
        name = "outputBus";
        label.assign("SLOT");
        showMode = kSelectorShowMode;
        setBinding({ kSendSlotActive, kSendSlotIdle, false, true, false, kSendDestination });
        break;
    default:
        return 1;
    }
    IValue* value = holder ? holder->findValue(name) : nullptr;
    int32 result = 1;
    if (value) {
        takeTarget(value);
        result = showTarget(holder, value, label.narrowText(), showMode, style, false);
    }
    // Without a shown value the mode is taken back, so that input does not treat the knob as a
    // destination selector.
    if (result != 0)
        m_mode = kUnbound;
    return result;
}

int32 MultiFunctionKnob::bindSendFunction()
{
    // Row 0 is shared: the send view decides between the pan and the destination. Row 1 has the
    // level.
    const int32 upperKind = integerOfValue(sendViewValue()) != 0 ? kSendPan : kSendOutput;
    const int32 kind = m_knobRow == 0 ? upperKind : kSendLevel;
    if (m_stripMap->focusChannelB || m_stripMap->focusChannelA) {
        // Two focus channels use both halves, a single one only the right half.
        if (!m_stripMap->focusChannelB && m_stripIndex < kHalfStrips)
            return 1;
        if (m_knobRow == 1 && !knobModeValue())
            return 1;
        return bindSendParameter(focusChannel(), kind, stripInHalf(m_stripIndex));
    }
    IValue* slot = slotValue();
    return slot ? bindSendParameter(m_stripChannel.get(), kind, slot->getValue()) : 1;
}

int32 MultiFunctionKnob::bindVcaParameter(IMixerObject* channel, int32 which)
{
    if (!channel)
        return 1;
    // The binding is set before the volume object is looked up, so a channel without one still
    // leaves the VCA colours.
    setBinding({ kVcaActive, kVcaIdle, false, true, false, which == 0 ? kVcaInput : kVcaChannels });
    IMixerObject* volume = findChildByName(findChildByName(channel, "cvDevice"), "volume");
    if (!volume)
        return 1;
    if (which == 0)
        return bindByName(volume, "input", "VCA", kSelectorShowMode, 0);
    return bindByName(volume, "outputInfo", "CHANNELS", kSelectorShowMode, 0);
}

int32 MultiFunctionKnob::bindVcaFunction()
{
    if (m_stripMap->focusChannelB || m_stripMap->focusChannelA) {
        // There is one VCA pair per channel. It sits on strip 8, and with two focus channels on
        // strip 0 as well.
        const bool served = m_stripIndex == kHalfStrips || (m_stripMap->focusChannelB && m_stripIndex == 0);
        return served ? bindVcaParameter(focusChannel(), m_knobRow) : 1;
    }
    return bindVcaParameter(m_stripChannel.get(), m_knobRow);
}

// ---- the input section and the head amps ----

namespace {

constexpr int32 kInputActive = 6;
constexpr int32 kInputIdle = 29;
constexpr int32 kGainActive = 18;
constexpr int32 kGainIdle = 41;

struct InputKindSpec {
    const char8* value; // on the channel's "InputFilter", or the channel for the gain
    const char8* label;
    int32 activeColour;
    int32 idleColour;
    int32 mode;
    bool stepEnabled;
    int32 showMode;
};
// Indexed directly by the input kind, so the order has to match the kinds from the high cut
// frequency to the input gain.
constexpr InputKindSpec kInputKinds[] = {
    { "highCutFreq", "HC", kInputActive, kInputIdle, MultiFunctionKnob::kUnbound, true, 0 },
    { "lowCutFreq", "LC", kInputActive, kInputIdle, MultiFunctionKnob::kUnbound, true, 0 },
    { "highCutSlope", "HC SLOPE", kInputActive, kInputIdle, MultiFunctionKnob::kHighCutSlope, false, 1 },
    { "lowCutSlope", "LC SLOPE", kInputActive, kInputIdle, MultiFunctionKnob::kLowCutSlope, false, 1 },
    { "inputGain", "GAIN", kGainActive, kGainIdle, MultiFunctionKnob::kInputGain, true, 0 },
};

// The head-amp kinds: the parameter mirrored, its label, colours and mode.
struct HeadAmpKindSpec {
    int32 parameter;
    const char8* label;
    int32 activeColour;
    int32 idleColour;
    int32 mode;
};
// Indexed by the kind less kHeadAmpGainKind. The phantom power has black for both colours and no
// mode, because it is shown as a label only.
constexpr HeadAmpKindSpec kHeadAmpKinds[] = {
    { KIV::KIV_HeadAmpRemoteCtrl::kGain, "HA GAIN", kGainActive, kGainIdle, MultiFunctionKnob::kHeadAmpGain },
    { KIV::KIV_HeadAmpRemoteCtrl::kTrim, "HA TRIM", kGainActive, kGainIdle, MultiFunctionKnob::kHeadAmpTrim },
    { KIV::KIV_HeadAmpRemoteCtrl::kCompensationGain, "HA GC", kGainActive, kGainIdle,
        MultiFunctionKnob::kHeadAmpFixed },
    { KIV::KIV_HeadAmpRemoteCtrl::kHighPassFrequency, "HA HPF", kInputActive, kInputIdle,
        MultiFunctionKnob::kHeadAmpSwitch },
    { KIV::KIV_HeadAmpRemoteCtrl::kPhantomPower, "HA +48V", MultiFunctionKnob::kBlack, MultiFunctionKnob::kBlack,
        MultiFunctionKnob::kUnbound },
};

// The kinds of the focus layouts by position 0 to 4: row 0, then row 1 (-1: the trim or the
// gain compensation by the head amp's source; -2: nothing).
constexpr int32 kFocusInputKinds[5][2] = {
    { MultiFunctionKnob::kLowCutFrequencyKind, MultiFunctionKnob::kHeadAmpGainKind },
    { MultiFunctionKnob::kHighCutFrequencyKind, -1 },
    { MultiFunctionKnob::kLowCutSlopeKind, MultiFunctionKnob::kHeadAmpFilterKind },
    { MultiFunctionKnob::kHighCutSlopeKind, MultiFunctionKnob::kPhantomPowerKind },
    { MultiFunctionKnob::kInputGainKind, -2 },
};
// The kinds of the strip channels by slotValue 0 to 4.
constexpr int32 kStripInputKinds[5][2] = {
    { MultiFunctionKnob::kHighCutFrequencyKind, MultiFunctionKnob::kLowCutFrequencyKind },
    { MultiFunctionKnob::kHighCutSlopeKind, MultiFunctionKnob::kLowCutSlopeKind },
    { MultiFunctionKnob::kInputGainKind, -2 },
    { MultiFunctionKnob::kHeadAmpGainKind, -1 },
    { MultiFunctionKnob::kHeadAmpFilterKind, MultiFunctionKnob::kPhantomPowerKind },
};
// From this slot on kStripInputKinds contains head-amp kinds, so only then does the controller
// have to follow the channel.
constexpr int32 kHeadAmpSlotFirst = 3;

// A new list value of the host's value factory holding the texts, or null.
IPtr<IValue> createHostListValue(IHostServiceDirectory* hostContext, const std::vector<String>& texts)
{
    const OPtr<IHostListValue> made = lookupHostService<IHostListValue>(hostContext);
    if (!made)
        return nullptr;
    std::vector<const char16*> items;
    for (const String& text : texts)
        items.push_back(text.wideText());
    // setItems gets no count, so a null ends the array. The entries point into texts, which has to
    // live until the call is over.
    items.push_back(nullptr);
    if (OPtr<IHostListItems> list = adoptRef(queryInterfaceOf<IHostListItems>(made.get())))
        list->setItems(items.data());
    return adoptRef(queryInterfaceOf<IValue>(made.get()));
}

} // namespace

void MultiFunctionKnob::attachHeadAmp(IMixerObject* channel)
{
    if (m_headAmpCtrl)
        m_headAmpCtrl->follow(channel);
}

// Resolves the -1 of the kind tables. Without a controller or a row it gives -2, which callers
// reject with their test for a kind of at least 0.
int32 MultiFunctionKnob::headAmpRowKind() const
{
    switch (m_headAmpCtrl ? m_headAmpCtrl->rowKind() : StripHeadAmpCtrl::kNoRow) {
    case StripHeadAmpCtrl::kTrimRow:
        return kHeadAmpTrimKind;
    case StripHeadAmpCtrl::kCompensationRow:
        return kHeadAmpCompensationKind;
    case StripHeadAmpCtrl::kNoRow:
        break;
    }
    return -2;
}

int32 MultiFunctionKnob::bindInputFunction()
{
    // Done in all layouts before anything is bound, so that a later head-amp signal reaches update
    // even when this knob shows nothing.
    if (m_headAmpCtrl)
        m_headAmpCtrl->watchSignals();
    if (m_stripMap->focusChannelB)
        return bindInputFunctionSplit();
    if (m_stripMap->focusChannelA)
        return bindInputFunctionSpread();
    IValue* slot = slotValue();
    const int32 index = slot ? slot->getValue() : -1;
    if (!m_stripChannel || index < 0 || index >= int32(std::size(kStripInputKinds)))
        return 1;
    // The controller has to follow the channel before headAmpRowKind and the look-up of a
    // parameter ask it.
    if (index >= kHeadAmpSlotFirst)
        attachHeadAmp(m_stripChannel.get());
    int32 kind = kStripInputKinds[index][m_knobRow];
    if (kind == -1)
        kind = headAmpRowKind();
    return kind >= 0 ? bindInputParameter(m_stripChannel.get(), kind) : 1;
}

int32 MultiFunctionKnob::bindInputFunctionSplit()
{
    attachHeadAmp(focusChannel());
    if (!m_stripMap->focusChannelA || !m_stripMap->focusChannelB)
        return 1;
    const int32 position = stripInHalf(m_stripIndex);
    // Five positions are used; the strips 5 to 7 of each half stay blank.
    if (position >= int32(std::size(kFocusInputKinds)))
        return 1;
    int32 kind = kFocusInputKinds[position][m_knobRow];
    if (kind == -1)
        kind = headAmpRowKind();
    return kind >= 0 ? bindInputParameter(focusChannel(), kind) : 1;
}

int32 MultiFunctionKnob::bindInputFunctionSpread()
{
    attachHeadAmp(m_stripMap->focusChannelA.get());
    // Strips of the left half give a negative position and are turned away below.
    const int32 position = m_stripIndex - kHalfStrips;
    if (position < 0 || position >= int32(std::size(kFocusInputKinds)))
        return 1;
    int32 kind = kFocusInputKinds[position][m_knobRow];
    if (kind == -1)
        kind = headAmpRowKind();
    return kind >= 0 ? bindInputParameter(m_stripMap->focusChannelA.get(), kind) : 1;
}

int32 MultiFunctionKnob::bindInputParameter(IMixerObject* channel, int32 kind)
{
    // Head-amp kinds come from the controller, which already follows the channel, so channel is
    // not needed for them and is tested only afterwards.
    if (kind >= kHeadAmpGainKind && kind <= kPhantomPowerKind)
        return bindHeadAmpParameter(kind);
    if (kind < kHighCutFrequencyKind || kind > kInputGainKind || !channel)
        return 1;
    const InputKindSpec& spec = kInputKinds[kind];
    // The two flags exclude each other: frequencies and the gain are stepped, slopes are chosen
    // from a list.
    setBinding({ spec.activeColour, spec.idleColour, spec.stepEnabled, !spec.stepEnabled, false, spec.mode });
    IMixerObject* holder = kind == kInputGainKind ? channel : findChildByName(channel, "InputFilter");
    return bindByName(holder, spec.value, spec.label, spec.showMode, 0);
}

String MultiFunctionKnob::headAmpText() const
{
    String text(m_headAmpLabel);
    // The asterisk shows that the values behind this label do not agree. showHeadAmpValue writes
    // the label again when a linked parameter changes.
    if (m_headAmpCtrl && m_headAmpParameter && !m_headAmpCtrl->valuesAgree(m_headAmpParameter.get()))
        text.append("*");
    return text;
}

int32 MultiFunctionKnob::bindHeadAmpParameter(int32 kind)
{
    if (!m_headAmpCtrl)
        return 1;
    const HeadAmpKindSpec& spec = kHeadAmpKinds[kind - kHeadAmpGainKind];
    IValue* parameter = m_headAmpCtrl->getParameter(spec.parameter);
    bool mirrored = kind != kPhantomPowerKind;
    int32 activeColour = spec.activeColour;
    int32 idleColour = spec.idleColour;
    // Without a filter frequency the head amp may still have a filter switch. That one is shown as
    // a black label only, not as a value to turn.
    if (kind == kHeadAmpFilterKind && !parameter) {
        parameter = m_headAmpCtrl->getParameter(KIV::KIV_HeadAmpRemoteCtrl::kHighPassOn);
        mirrored = false;
        activeColour = idleColour = kBlack;
    }
    if (!parameter)
        return 1;
    if (kind == kHeadAmpCompensationKind) {
        // The compensation gain is shown as a value only while the compensation is on; otherwise
        // the label stands alone.
        IValue* on = m_headAmpCtrl->getParameter(KIV::KIV_HeadAmpRemoteCtrl::kGainCompensation);
        mirrored = on && on->getValue() != 0;
    }
    setBinding({ activeColour, idleColour, true, false, false, spec.mode });
    m_headAmpParameter = parameter;
    m_headAmpLabel.assign(spec.label);
    // No target is set here, so the LED stays off and turns do nothing.
    if (!mirrored)
        return showTarget(nullptr, nullptr, headAmpText().narrowText(), 0, 0, true);
    // For a serial source the gain runs the other way, so positions are mirrored within the range
    // as minimum + maximum - step. In a range of 0 to 10, position 2 stands for step 8.
    const bool reversed = kind == kHeadAmpGainKind && m_headAmpCtrl->source() == KIV::KIV_HeadAmpRemoteCtrl::kSerialSource;
    const int32 minimum = parameter->getMin();
    const int32 maximum = parameter->getMax();
    std::vector<String> texts;
    // One text per step, in the order of the knob's positions, so the list has maximum - minimum +
    // 1 entries.
    for (int32 i = minimum; i <= maximum; ++i) {
        const int32 step = reversed ? minimum + maximum - i : i;
        if (kind == kHeadAmpTrimKind)
            texts.push_back(m_headAmpCtrl->trimText(step));
        else if (kind == kHeadAmpFilterKind)
            texts.push_back(m_headAmpCtrl->hpfText(step));
        else
            texts.push_back(m_headAmpCtrl->gainText(step));
    }
    IPtr<IValue> list = createHostListValue(hostContext(), texts);
    takeTarget(list.get());
    // Has to be set before the target is written with a notice below. That notice comes back
    // through update to pushHeadAmpValue, which finds the same step and sends nothing to the head
    // amp.
    m_headAmpLastValue = parameter->getValue();
    if (m_target) {
        m_target->setFloatMin(float(minimum));
        m_target->setFloatMax(float(maximum));
        const float value = parameter->getFloatValue();
        m_target->setFloatValue(reversed ? float(maximum) - value + float(minimum) : value, false);
        m_target->setValueNotify(reversed ? minimum + maximum - m_headAmpLastValue : m_headAmpLastValue, true);
    }
    return showTarget(nullptr, m_target.get(), headAmpText().narrowText(), 0, 0, false);
}

void MultiFunctionKnob::pushHeadAmpValue()
{
    if (!m_target)
        return;
    if (m_mode == kHeadAmpFixed || (m_mode == kHeadAmpTrim && integerOfValue(trimLockValue()) != 0)) {
        // A turn that must not take effect is undone by writing the last known value back, without
        // a notice so that this does not start again.
        m_target->setValueNotify(m_headAmpLastValue, false);
        return;
    }
    if (!m_headAmpCtrl || !m_headAmpParameter)
        return;
    int32 step = m_target->getValue();
    // Mirroring once more turns the knob's position back into the head amp's step: position 2 in a
    // range of 0 to 10 becomes 8.
    if (m_mode == kHeadAmpGain && m_headAmpCtrl->source() == KIV::KIV_HeadAmpRemoteCtrl::kSerialSource)
        step = m_headAmpParameter->getMin() + m_headAmpParameter->getMax() - step;
    // Stops the echo: a value that came from the head amp, or that the bind has just written, is
    // not sent back.
    if (step == m_headAmpLastValue)
        return;
    m_headAmpLastValue = step;
    m_headAmpParameter->setValueNotify(step, true);
    m_headAmpCtrl->attach(m_headAmpParameter.get());
}

// A head amp reported a value: the mirrored target follows its parameter, and the label
// shows whether the channel's head amps agree.
void MultiFunctionKnob::showHeadAmpValue(IValue* changed)
{
    if (!changed)
        return;
    if (changed == m_headAmpParameter.get()) {
        // Stored before the target is written, so the notice of that write meets an unchanged step
        // in pushHeadAmpValue.
        m_headAmpLastValue = changed->getValue();
        if (m_headAmpCtrl && m_target) {
            const bool reversed = m_mode == kHeadAmpGain
                && m_headAmpCtrl->source() == KIV::KIV_HeadAmpRemoteCtrl::kSerialSource;
            m_target->setValueNotify(
                reversed ? changed->getMax() - m_headAmpLastValue + changed->getMin() : m_headAmpLastValue, true);
        }
        // In these two modes the bind function decides whether a value or only a label is shown,
        // so it runs again.
        if (m_mode == kHeadAmpFixed || m_mode == kHeadAmpSwitch)
            refresh();
    }
    // Another head amp linked to this parameter changed. The value stays, but the asterisk in the
    // label may have to come or go.
    if (m_headAmpCtrl && m_headAmpParameter && m_headAmpCtrl->isLinkedParameter(m_headAmpParameter.get(), changed))
        showTarget(nullptr, m_target.get(), headAmpText().narrowText(), 0, 0, false);
}

// ---- quick controls, plug-in parameters and mapped panners ----

namespace {

constexpr int32 kPluginActive = 16;
constexpr int32 kPluginIdle = 39;
constexpr int32 kQuickControlActive = 12;
constexpr int32 kQuickControlIdle = 35;
constexpr int32 kPannerActive = 19;
constexpr int32 kPannerIdle = 42;
constexpr int32 kPanLeftRightActive = 0;
constexpr int32 kPanLeftRightIdle = 23;
// A focused value whose owner is no plug-in stands for the plug-in's parameter this far on.
constexpr int32 kFocusTagOffset = 4201;
constexpr int32 kMapNameSize = 128;

constexpr int32 kRemoteLayerKinds[3] = { 0, 3, 3 };
constexpr RemoteMappingLayout kRemoteLayout { 4, 8, 3, kRemoteLayerKinds, 1 };

// The plug-in controller (the object answering its parameters by tag) that value belongs
// to, or null; with a reference.
OPtr<IMixerObject> controllerOf(IValue* value)
{
    OPtr<IExtendedValue> extended = value ? adoptRef(queryInterfaceOf<IExtendedValue>(value)) : nullptr;
    FUnknown* owner = extended ? extended->getOwner() : nullptr;
    return owner ? adoptRef(queryInterfaceOf<IMixerObject>(owner)) : nullptr;
}

// The parameter of entry slot, layer 0, of the map, and its name; null when empty.
IValue* mapEntry(IRemoteMapping& map, int32 slot, String& name)
{
    char16 text[kMapNameSize] {};
    int32 ignored = 0;
    FUnknown* entry = map.getAssignment(slot, 0, &ignored, text, kMapNameSize);
    name.assign(text);
    OPtr<IValue> value = entry ? adoptRef(queryInterfaceOf<IValue>(entry)) : nullptr;
    return value.get();
}

bool sameText(const String& left, const String& right)
{
    return left.compare(right) == 0;
}

} // namespace

// Searches the whole tree below object, depth first. object itself does not count as its own
// descendant, and null on either side gives false.
bool isDescendantOf(IMixerObject* object, FUnknown* candidate)
{
    if (!object || !candidate)
        return false;
    for (int32 index = 0; index < object->countChildren(); ++index) {
        IMixerObject* child = object->getChild(index);
        if (isOneObject(child, candidate) || isDescendantOf(child, candidate))
            return true;
    }
    return false;
}

IMixerObject* MultiFunctionKnob::insertSlotObject() const
{
    // Depends on openInsertList and the insert slot, both written by openInsertEditor. With no
    // open channel the result is null.
    IMixerObject* inserts = findChildByName(m_stripMap->openInsertList.get(), "Inserts");
    IValue* slot = insertSlotValue();
    return inserts && slot ? inserts->getChild(slot->getValue()) : nullptr;
}

const RemoteMappingLayout& MultiFunctionKnob::remoteLayout()
{
    return kRemoteLayout;
}

IMixerObject* MultiFunctionKnob::openInsertPlugin() const
{
    IMixerObject* slot = insertSlotObject();
    return slot ? slot->getChild(0) : nullptr;
}

bool MultiFunctionKnob::isParameterLocked() const
{
    const bool right = m_stripIndex >= kHalfStrips;
    // Four masks of eight bits hold the locks, one for each half and row. Strip 10 in row 1 looks
    // at bit 2, value 4, of buttonMask3.
    const UnitValues::Role role = m_knobRow == 0 ? (right ? UnitValues::buttonMask2 : UnitValues::buttonMask0)
                                                 : (right ? UnitValues::buttonMask3 : UnitValues::buttonMask1);
    IValue* mask = ownValue(role);
    return mask && (mask->getValue() & (1 << stripInHalf(m_stripIndex))) != 0;
}

int32 MultiFunctionKnob::showFollowedTarget(IValue* candidate, const char8* name)
{
    // While the knob is held, the edit moves along: it ends on the old target here and begins on
    // the new one below, so neither is left half open.
    if (m_touched && m_target && m_target->isEditing())
        m_target->edit(false);
    drop(m_target);
    // The new target is not watched here; bindQuickControl adds its watch after the call.
    m_target = candidate;
    clearConsoleKnob();
    OPtr<IMixerObject> controller;
    if (m_target) {
        if (m_touched && !m_target->isEditing())
            m_target->edit(true);
        controller = controllerOf(m_target.get());
    }
    int32 result = showTarget(controller.get(), m_target.get(), name, 0, 0, !name);
    // When the console did not take the value, at least the parameter's name is shown, without a
    // value.
    if (result != 0 && controller && m_target)
        result = showTarget(nullptr, nullptr, controller->getValueNameOfId(m_target->getTag()), 0, 0, true);
    return result;
}

int32 MultiFunctionKnob::bindPluginFunction()
{
    return bindPluginParameter(openInsertPlugin(), pluginParameterIndex());
}

int32 MultiFunctionKnob::bindPluginParameter(IMixerObject* plugin, int32 index)
{
    int32 result = 1;
    IRemoteMapping* map = m_pluginRemoteService && plugin
        ? m_pluginRemoteService->openMapping(plugin, kRemoteClient, &kRemoteLayout)
        : nullptr;
    if (map) {
        // Starting from the held parameter and name means that a poll which finds nothing new
        // compares equal below and changes nothing.
        IPtr<IValue> candidate = m_heldTarget;
        String name(m_heldName);
        // A locked knob shows the parameter assigned to its place in the map. An unlocked one
        // follows the parameter that has the focus in the host.
        if (isParameterLocked())
            candidate = mapEntry(*map, index, name);
        else if (OPtr<IParameterFocus> focus = lookupHostService<IParameterFocus>(hostContext())) {
            IValue* focused = focus->currentValue();
            int32 tag = focused ? focused->getTag() : 0;
            // Such a value with tag 5 is looked up in the plug-in as 4206.
            if (focused && !controllerOf(focused))
                tag += kFocusTagOffset;
            IValue* parameter = focused ? plugin->findValueById(tag) : nullptr;
            // The focused parameter is already on this knob, so there is nothing to change.
            if (parameter && !(m_target && m_target->getTag() == tag)) {
                candidate = parameter;
                name.assign(plugin->getValueNameOfId(tag));
            }
        }
        // The bind runs on each tick of the refresh timer. Only a real change writes to the
        // console, and the result 1 tells refreshFunction to leave the rest alone.
        if (candidate != m_heldTarget || !sameText(name, m_heldName)) {
            m_heldTarget = candidate;
            m_heldName = name;
            result = showFollowedTarget(candidate.get(), m_heldName.narrowText());
        }
    }
    if (m_refreshTimer)
        m_refreshTimer->start();
    // Passes the present mode on unchanged, as the plug-in function has none of its own; the
    // target is then stepped by the usual rules.
    setBinding({ kPluginActive, kPluginIdle, true, false, false, m_mode });
    return result;
}

void MultiFunctionKnob::refreshFunction(int32 result)
{
    // 1 is the normal result of a poll without a change. Going on would tell the parameter group
    // and send to the LED ten times a second.
    if (result == 1)
        return;
    const int32 index = knobIndex();
    // A poll does not pass through refresh, so the target has to be noted for the unit here.
    if (index >= 0)
        m_unitState->lastTarget[size_t(index)] = m_target;
    const int32 editRow = integerOfValue(editRowValue());
    if ((editRow == UnitValues::kFlipUpperRow && m_knobRow == 0)
        || (editRow == UnitValues::kFlipLowerRow && m_knobRow == 1))
        postToGroup(m_unitValues->group(UnitValues::parameterGroup), kChangeParameterMessage);
    if (isValidValue(m_target))
        setConsoleColour(integerOfValue(touchValue()) != 0 ? m_activeColour : m_idleColour);
    sendLed();
}

void MultiFunctionKnob::refreshPluginFunction()
{
    refreshFunction(bindPluginFunction());
}

void MultiFunctionKnob::refreshQuickControlFunction()
{
    refreshFunction(bindQuickControlFunction());
}

int32 MultiFunctionKnob::onPluginRemoved(FUnknown* plugin)
{
    OPtr<IMixerObject> removed = plugin ? adoptRef(queryInterfaceOf<IMixerObject>(plugin)) : nullptr;
    if (m_pluginRemoteService && removed) {
        // The mapping is opened just to reset it, so that assignments to the removed plug-in do
        // not stay behind.
        if (IRemoteMapping* map = m_pluginRemoteService->openMapping(removed.get(), kRemoteClient, &kRemoteLayout))
            map->reset(0);
        m_pluginRemoteService->closeMappings(kRemoteClient);
    }
    // Another plug-in of the channel was removed, so the one on display and its editor stay.
    if (!isOneObject(insertSlotObject(), plugin))
        return 1;
    if (IValue* function = functionValue())
        function->setValueNotify(UnitValues::kInsertsSection, true);
    if (m_consoleDevice && m_stripMap->openPlugin) {
        m_stripMap->openInsertList = nullptr;
        m_stripMap->openPlugin = nullptr;
        m_consoleDevice->closeEditor();
    }
    return 1;
}

int32 MultiFunctionKnob::bindQuickControlSlotSelector()
{
    // Both flags are set: a push opens the selector, and the target stays out of lastTarget
    // because it is no parameter.
    setBinding({ kFoldbackSlotActive, kFoldbackSlotIdle, false, true, true, kQuickControlSlot });
    IPtr<IValue> selector = createHostStringValue(hostContext());
    takeTarget(selector.get());
    String label;
    label.printf("%s %d", "SLOT", m_qcSlot + 1);
    return showTarget(nullptr, m_target.get(), label.narrowText(), kSelectorShowMode, 0, false);
}

int32 MultiFunctionKnob::bindQuickControl(IMixerObject* channel, int32 n)
{
    IMixerObject* part = findChildByName(channel, "Quick Controls");
    m_quickControls = part ? adoptRef(queryInterfaceOf<IQuickControls>(part)) : nullptr;
    int32 result = 1;
    if (m_quickControls) {
        IValue* value = m_quickControls->getQuickControl(n);
        IPtr<IValue> candidate;
        bool changed = false;
        const int32 index = knobIndex();
        // Three sources in order. A quick control that differs from the held one wins, including
        // one that has become empty. A locked knob then keeps its control. Otherwise, with a focus
        // channel, the knob follows the focused parameter if the host allows it to be
        // remote-controlled.
        if (value != m_heldTarget.get()) {
            m_heldTarget = value;
            candidate = value;
            changed = true;
        } else if (value && index >= 0 && m_unitState->qcLocked[size_t(index)]) {
            candidate = value;
            changed = true;
        } else if (OPtr<IParameterFocus> focus = lookupHostService<IParameterFocus>(hostContext());
                   focus && m_stripMap->focusChannelA) {
            IValue* focused = focus->currentValue();
            OPtr<IExtendedValue> extended = focused ? adoptRef(queryInterfaceOf<IExtendedValue>(focused)) : nullptr;
            OPtr<IExtendedValue> current = m_target ? adoptRef(queryInterfaceOf<IExtendedValue>(m_target.get())) : nullptr;
            // Two values are taken for the same parameter when owner and tag agree, even if they
            // are different objects. Without this the knob would be shown anew on each tick.
            const bool sameParameter = current && extended && current->getOwner() == extended->getOwner()
                && m_target->getTag() == focused->getTag();
            if (extended && extended->getOwner() && extended->hasCapability(IExtendedValue::kRemoteControl)
                && !sameParameter) {
                candidate = focused;
                changed = true;
            }
        }
        // A target can turn valid or invalid while staying the same object, so its validity is
        // compared too.
        if (changed && (candidate != m_target || isValidValue(candidate) != m_qcTargetValid)) {
            m_qcTargetValid = isValidValue(candidate);
            const bool wasTouched = m_touched;
            result = showFollowedTarget(candidate.get(), nullptr);
            // A knob cannot stay touched without a target, since there would be no edit to end.
            m_touched = wasTouched && m_target;
            watch(m_target.get());
        }
    }
    if (m_refreshTimer)
        m_refreshTimer->start();
    setBinding({ kQuickControlActive, kQuickControlIdle, true, false, false, m_mode });
    return result;
}

int32 MultiFunctionKnob::bindQuickControlFunction()
{
    IMixerObject* channel = nullptr;
    int32 n = 0;
    if (m_stripMap->focusChannelB) {
        channel = focusChannel();
        n = stripInHalf(m_stripIndex);
    } else if (m_stripMap->focusChannelA) {
        if (m_stripIndex < kHalfStrips)
            return 1;
        channel = m_stripMap->focusChannelA.get();
        n = m_stripIndex - kHalfStrips;
    } else {
        IValue* slot = slotValue();
        if (!slot)
            return 1;
        channel = m_stripChannel.get();
        n = slot->getValue();
    }
    if (!channel)
        return 1;
    // Stored before the bind, because the slot label and the handling of the lock message read it.
    m_qcSlot = n;
    return m_knobRow == 0 ? bindQuickControlSlotSelector() : bindQuickControl(channel, n);
}

int32 MultiFunctionKnob::bindMappedPannerParameter(IMixerObject* panner, int32 n)
{
    // Set before the mapping is opened, so that a panner without a map still gets the panner
    // colours.
    setColours(kPannerActive, kPannerIdle);
    IRemoteMapping* map = m_pluginRemoteService && panner
        ? m_pluginRemoteService->openMapping(panner, kRemoteClient, &kRemoteLayout)
        : nullptr;
    if (!map)
        return 1;
    String name;
    IValue* entry = mapEntry(*map, n, name);
    int32 result = 1;
    if (entry) {
        takeTarget(entry);
        if (m_touched && !entry->isEditing())
            entry->edit(true);
        OPtr<IMixerObject> controller = controllerOf(entry);
        const char8* parameterName = panner->getValueNameOfId(entry->getTag());
        const std::string title = parameterName ? parameterName : "";
        // The colour and the direction follow the panner's own parameter title, while the label
        // shown comes from the map. The left-right pan gets the colours it has with known panners;
        // the named vertical positions are turned the other way.
        if (title == "Pan left-right")
            setColours(kPanLeftRightActive, kPanLeftRightIdle);
        else if (title == "Pan front-rear" || title == "Y Pos. Right" || title == "Y Pos. Left")
            m_mode = kReversed;
        result = showTarget(controller.get(), entry, name.narrowText(), 0, 0, false);
    }
    setLedColour(m_activeColour);
    m_stepEnabled = true;
    m_selectsType = false;
    return result;
}

// ---- panners and the strip default ----

namespace {

constexpr int32 kStereoBalance = 2;
constexpr int32 kPanEntries = 2;
constexpr int32 kPositionsPerRow = 8;
constexpr int32 kObjectModeTag = 4314;
// The output arrangements of first, second and third order Ambisonics.
constexpr uint64 kAmbisonicsMasks[] = { 0xF00000ull, 0x7C000F00000ull, 0x3FFC000F00000ull };

struct PannerTitle {
    const char8* title;
    int32 kind;
};
constexpr PannerTitle kPannerTitles[] = {
    { "Plain Placer", MultiFunctionKnob::kStereoPanner },
    { "RoundPlacer V5", MultiFunctionKnob::kSurroundPanner },
    { "PLX MultiPanner", MultiFunctionKnob::kSurroundPanner },
    { "BlendShift V6", MultiFunctionKnob::kMixConverter },
};

// The panner parameters of kinds 5 to 24 bound by name, then by tag (0: by name only).
struct PannerParameter {
    const char8* label;
    const char8* name;
    int32 tag;
    int32 mode;
};
// The entry at position p has the kind p + kFirstNamedKind, so the order is fixed: a row inserted
// here would shift the kinds that pannerParameterAt and kMixConverterKinds refer to.
constexpr PannerParameter kPannerParameters[] = {
    { "F-R PAN", "panY", 0, MultiFunctionKnob::kReversed }, // 5
    { "B-T PAN", "PanPosCenterZ", 4203, MultiFunctionKnob::kPannerParameter },
    { "ROTATE SIG", "PanRotation", 4403, MultiFunctionKnob::kPanAngle },
    { "TILT Y", "SignalTiltY", 4304, MultiFunctionKnob::kPanAngle },
    { "TILT X", "SignalTiltX", 4305, MultiFunctionKnob::kPanAngle },
    { "ORBIT CTR", "PanOrbit", 4458, MultiFunctionKnob::kPanAngle }, // 10
    { "RADIUS", "PanRadius", 4461, MultiFunctionKnob::kUnbound },
    { "CTR DIST", "centerDistribution", 4207, MultiFunctionKnob::kUnbound },
    { "F FOCUS", "frontDivergence", 4208, MultiFunctionKnob::kUnbound },
    { "SIDE FOCUS", "frontRearDivergence", 4210, MultiFunctionKnob::kUnbound },
    { "R FOCUS", "rearDivergence", 4209, MultiFunctionKnob::kUnbound }, // 15
    { "H FOCUS", "bottomTopDivergence", 4303, MultiFunctionKnob::kUnbound },
    { "SIG WIDTH", "PanScaleX", 4401, MultiFunctionKnob::kUnbound },
    { "SIG DEPTH", "PanScaleY", 4402, MultiFunctionKnob::kUnbound },
    { "GLOBAL", "globalLevel", 4335, MultiFunctionKnob::kUnbound },
    { "CENTER", "centerLevel", 4329, MultiFunctionKnob::kUnbound }, // 20
    { "SURROUND", "surroundLevel", 4330, MultiFunctionKnob::kUnbound },
    { "SIDE", "sideLevel", 0, MultiFunctionKnob::kUnbound },
    { "TOP", "topLevel", 0, MultiFunctionKnob::kUnbound },
    { "LFE", "lfeGain", 4212, MultiFunctionKnob::kUnbound },
};
constexpr int32 kFirstNamedKind = 5;
// These replace table entries in bindPannerParameter when the output or the object mode gives a
// focus knob another meaning.
constexpr PannerParameter kFieldSize { "FIELD SIZE", "DistanceScale", 4318, MultiFunctionKnob::kUnbound };
constexpr PannerParameter kSourceSize { "SRC SIZE", "ObjectSize", 4315, MultiFunctionKnob::kUnbound };
constexpr PannerParameter kObjectSize { "OBJ SIZE", "ObjectSize", 4315, MultiFunctionKnob::kUnbound };

constexpr int32 kSurroundLastPosition = 15;
constexpr int32 kSurroundLfeKind = 24;
// The converter's levels by knob position: centre, LFE, surround, side, top, global.
constexpr int32 kMixConverterKinds[] = { 20, 24, 21, 22, 23, 19 };

IValue* pannerValue(IMixerObject* panner, const PannerParameter& parameter)
{
    if (!panner)
        return nullptr;
    // The name comes first and the tag is the fallback. Tag 0 marks parameters that have a name
    // only, so it is not looked up.
    if (IValue* value = panner->findValue(parameter.name))
        return value;
    return parameter.tag != 0 ? panner->findValueById(parameter.tag) : nullptr;
}

// Whether the panner is in balance mode or has no pan type, which hides its second pan.
bool hidesSecondPan(IMixerObject* panner)
{
    IValue* type = panner ? panner->findValue("stereoPanType") : nullptr;
    return !type || type->getValue() == kStereoBalance;
}

} // namespace

int32 pannerKindOf(IMixerObject* panner)
{
    // The title decides. A panner with a title not in the list is not refused but served through
    // the remote mapping, see bindPannerAt.
    const char16* title = panner ? panner->getTitle() : nullptr;
    for (const PannerTitle& known : kPannerTitles) {
        if (textEquals(title, known.title))
            return known.kind;
    }
    return MultiFunctionKnob::kOtherPanner;
}

int32 pannerParameterAt(IMixerObject* panner, int32 position)
{
    if (position < 0 || position > kSurroundLastPosition)
        return -1;
    switch (pannerKindOf(panner)) {
    case MultiFunctionKnob::kStereoPanner:
        // Position 1 is the second pan and 2 the combined pan. Both are left out when there is no
        // second pan to move; the pan and its type remain.
        if (position > 3 || ((position == 1 || position == 2) && hidesSecondPan(panner)))
            return -1;
        return position;
    case MultiFunctionKnob::kSurroundPanner:
        // Positions 0 to 14 are the kinds 4 to 18 in order. The last one skips the level kinds and
        // shows the LFE, kind 24.
        return position == kSurroundLastPosition ? kSurroundLfeKind : position + 4;
    case MultiFunctionKnob::kMixConverter:
        return position < int32(std::size(kMixConverterKinds)) ? kMixConverterKinds[position] : -1;
    default:
        return -1;
    }
}

bool findPanValue(IMixerObject* channel, IMixerObject*& holder, const char8*& name)
{
    if (isMidiChannel(channel)) {
        holder = channel;
        name = "pan";
        return true;
    }
    OPtr<IChannelStrip> strip = channel ? adoptRef(queryInterfaceOf<IChannelStrip>(channel)) : nullptr;
    if (!strip)
        return false;
    // The holder can be null although the result is true, so callers test both before they look
    // for the value.
    holder = findPannerChild(channel);
    name = "panX";
    return true;
}

void MultiFunctionKnob::watchPannerType(IMixerObject* panner)
{
    drop(m_pannerTypeValue);
    m_pannerTypeValue = panner ? panner->findValue("pannerType") : nullptr;
    watch(m_pannerTypeValue.get());
}

int32 MultiFunctionKnob::bindCombinedPan(IMixerObject* channel)
{
    setBinding({ kPannerActive, kPannerIdle, true, false, false, kStereoCombined });
    const OPtr<IHostIntValue> made = lookupHostService<IHostIntValue>(hostContext());
    IPtr<IValue> combined = made ? adoptRef(queryInterfaceOf<IValue>(made.get())) : nullptr;
    if (combined) {
        takeTarget(combined.get());
        IMixerObject* holder = nullptr;
        const char8* name = nullptr;
        IValue* pan = findPanValue(channel, holder, name) && holder ? holder->findValue(name) : nullptr;
        float fallback = 0.0f;
        if (pan && pan->getFloatDefault(&fallback)) {
            // The range is twice that of one pan. With a pan from 0 to 100 and the default 50, the
            // combined value runs from 0 to 200 around 100, so its offset of up to 100 either way
            // can carry a pan from one end to the other.
            combined->setMin(pan->getMin());
            combined->setMax(2 * pan->getMax());
            combined->setFloatDefault(2 * fallback);
            combined->setFloatValue(2 * fallback, true);
        }
    }
    return showTarget(nullptr, m_target.get(), "L & R", 0, kPanStyle, false);
}

int32 MultiFunctionKnob::bindStereoType(IMixerObject* channel)
{
    IMixerObject* holder = nullptr;
    const char8* name = nullptr;
    IValue* pan = findPanValue(channel, holder, name) && holder ? holder->findValue(name) : nullptr;
    // A channel without a usable pan gets no type selector.
    if (!isValidValue(pan))
        return 1;
    setBinding({ kPannerActive, kPannerIdle, false, true, false, kStereoPanType });
    IMixerObject* panner = findPannerChild(channel);
    drop(m_companionA);
    m_companionA = panner ? panner->findValue("stereoPanType") : nullptr;
    if (m_companionA && m_updateHandler) {
        // The list holds the panner's types 1 and 2, so its numbers are one lower. update
        // translates in both directions.
        const String texts[kPanEntries] = { String("Stereo Combined"), String("Stereo Balance") };
        IPtr<IValue> list = createHostListValue(hostContext(), std::vector<String>(texts, texts + kPanEntries));
        if (list) {
            float fallback = 0.0f;
            if (m_companionA->getFloatDefault(&fallback))
                list->setFloatDefault(fallback);
            // The mode and m_companionA are set already, because the write below sends its notice
            // through update, which reads both.
            takeTarget(list.get());
            list->setValueNotify(m_companionA->getValue() - 1, true);
        }
        watch(m_companionA.get());
    }
    return showTarget(nullptr, m_target.get(), "TYPE", kSelectorShowMode, kPanStyle, false);
}

int32 MultiFunctionKnob::bindPannerParameter(IMixerObject* channel, int32 kind)
{
    IMixerObject* panner = findPannerChild(channel);
    int32 result = 1;
    switch (kind) {
    case 0:
    case 4: {
        setBinding({ kPanLeftRightActive, kPanLeftRightIdle, true, false, false, kUnbound });
        IMixerObject* holder = nullptr;
        const char8* name = nullptr;
        if (findPanValue(channel, holder, name) && holder)
            result = bindByName(holder, name, kind == 0 ? "L-R" : "L-R PAN", 0, kPanStyle);
        break;
    }
    case 1:
        setBinding({ kPannerActive, kPannerIdle, true, false, false, kUnbound });
        result = bindByName(panner, "panX2", "L-R 2", 0, kPanStyle);
        break;
    case 2:
        result = bindCombinedPan(channel);
        break;
    case 3:
        result = bindStereoType(channel);
        break;
    default: {
        if (kind < kFirstNamedKind || kind > kSurroundLfeKind)
            return 1;
        const PannerParameter* parameter = &kPannerParameters[kind - kFirstNamedKind];
        // The meaning of the five focus knobs depends on the output and the object mode. The
        // object mode is watched before anything is decided, so that even a hidden knob returns
        // when it changes.
        if (kind >= 12 && kind <= 16) {
            drop(m_companionB);
            m_companionB = panner ? panner->findValue("ObjectMode") : nullptr;
            if (!m_companionB && panner)
                m_companionB = panner->findValueById(kObjectModeTag);
            watch(m_companionB.get());
            const bool objectMode = m_companionB && m_companionB->getValue() != 0;
            const uint64 mask = outputSpeakerMask(hostContext(), channel);
            const bool ambisonics = std::find(std::begin(kAmbisonicsMasks), std::end(kAmbisonicsMasks), mask)
                != std::end(kAmbisonicsMasks);
            // Plain panning keeps the table's entries. In object mode only kind 15 remains, as OBJ
            // SIZE. With an Ambisonics output and no object mode, kind 14 becomes FIELD SIZE and
            // kind 15 SRC SIZE, and kinds 12, 13 and 16 are hidden.
            const bool plain = !ambisonics && !objectMode;
            if (kind == 14 && !plain)
                parameter = objectMode ? nullptr : &kFieldSize;
            else if (kind == 15 && !plain)
                parameter = objectMode ? &kObjectSize : &kSourceSize;
            else if (!plain && kind != 15)
                parameter = nullptr;
            if (!parameter) {
                if (kind == 16)
                    setColours(kPannerActive, kPannerIdle);
                return 1;
            }
        }
        setBinding({ kPannerActive, kPannerIdle, true, false, false, parameter->mode });
        if (kind == 5) {
            result = bindByName(panner, parameter->name, parameter->label, 0, kPanStyle);
            break;
        }
        if (IValue* value = pannerValue(panner, *parameter)) {
            takeTarget(value);
            result = showTarget(panner, value, parameter->label, 0, kPanStyle, false);
        }
    }
    }
    setLedColour(m_activeColour);
    return result;
}

int32 MultiFunctionKnob::stepStereoCombined(int32 steps)
{
    float fallback = 0.0f;
    if (!isValidValue(m_target) || !m_target->getFloatDefault(&fallback) || !m_stepEnabled || !m_target->isEditing())
        return 1;
    stepValue(m_target.get(), steps, m_coarse && !m_fineModifier, false);
    // The pans are set from the saved positions plus the distance from the default, not from where
    // they are now. Saved at 30 and 70, an offset of 10 gives 40 and 80. A pan that was stopped at
    // its end regains its distance from the other when the knob is turned back.
    const float offset = m_target->getFloatValue() - fallback;
    IMixerObject* panner = findPannerChild(focusChannel());
    if (IValue* pan = panner ? panner->findValue("panX") : nullptr)
        pan->setFloatValue(float(m_savedPanX) + offset, true);
    if (IValue* pan = panner ? panner->findValue("panX2") : nullptr)
        pan->setFloatValue(float(m_savedPanX2) + offset, true);
    return 0;
}

int32 MultiFunctionKnob::bindPannerAt(IMixerObject* channel, int32 position)
{
    IMixerObject* panner = findPannerChild(channel);
    if (!panner)
        return 1;
    // The type is watched before the kind is examined, so a position that is blank now is bound
    // when another panner is chosen.
    watchPannerType(panner);
    if (pannerKindOf(panner) == kOtherPanner)
        return bindMappedPannerParameter(panner, position);
    const int32 kind = pannerParameterAt(panner, position);
    if (kind < 0) {
        setColours(kPannerActive, kPannerIdle);
        return 1;
    }
    return bindPannerParameter(channel, kind);
}

int32 MultiFunctionKnob::bindPannerSplit()
{
    IMixerObject* channel = focusChannel();
    if (!channel)
        return 1;
    // Row 1 continues where row 0 ends: strip 10 has position 2 in row 0 and 10 in row 1.
    return bindPannerAt(channel, stripInHalf(m_stripIndex) + kPositionsPerRow * m_knobRow);
}

int32 MultiFunctionKnob::bindPannerSpread()
{
    if (m_stripIndex < kHalfStrips)
        return 1;
    return bindPannerAt(m_stripMap->focusChannelA.get(), m_stripIndex - kHalfStrips + kPositionsPerRow * m_knobRow);
}

int32 MultiFunctionKnob::bindPannerStrip()
{
    IValue* slot = slotValue();
    if (!slot)
        return 1;
    // Each slot is a pair of positions, the even one in row 0 and the odd one in row 1, so slot 2
    // shows 4 and 5.
    return bindPannerAt(m_stripChannel.get(), 2 * slot->getValue() + m_knobRow);
}

int32 MultiFunctionKnob::bindPanner()
{
    if (m_stripMap->focusChannelB)
        return bindPannerSplit();
    if (m_stripMap->focusChannelA)
        return bindPannerSpread();
    return m_stripChannel ? bindPannerStrip() : 1;
}

int32 MultiFunctionKnob::bindDefaultPanner(IMixerObject* channel, int32 row)
{
    IMixerObject* panner = findPannerChild(channel);
    if (!panner)
        return 1;
    watchPannerType(panner);
    switch (pannerKindOf(panner)) {
    case kStereoPanner:
        if (row == 0)
            return bindPannerParameter(channel, 0);
        // The second row needs a second pan; in balance mode it stays blank.
        return hidesSecondPan(panner) ? 1 : bindPannerParameter(channel, 1);
    case kSurroundPanner:
        // The two main directions of the surround panner: left-right, kind 4, above front-rear,
        // kind 5.
        return bindPannerParameter(channel, row == 0 ? 4 : 5);
    default:
        return 1;
    }
}

int32 MultiFunctionKnob::bindStripDefault()
{
    if (m_stripMap->focusChannelB)
        return bindStripDefaultSplit();
    if (m_stripMap->focusChannelA)
        return bindStripDefaultSpread();
    return m_stripChannel ? bindDefaultPanner(m_stripChannel.get(), m_knobRow) : 1;
}

int32 MultiFunctionKnob::bindStripDefaultSplit()
{
    IMixerObject* channel = focusChannel();
    if (!channel)
        return 1;
    const int32 i = stripInHalf(m_stripIndex);
    // The sends 0 to 3 are under the first four strips, so everything below up to strip 3 concerns
    // row 0.
    if (m_knobRow == 1 && i < 4)
        return bindSendParameter(channel, kSendLevel, i);
    // The first entry is unused, because strip 0 has the pan and returns before the table is read.
    static constexpr int32 kModules[4] = { -1, kCompressor, kGate, kLimiter };
    if (i == 0)
        return bindDefaultPanner(channel, 0);
    if (i < 4)
        return bindDynamicsModule(channel, kModules[i]);
    // The strips 4 to 7 of a half show the bands 1 to 4, hence the 3 taken off.
    if (m_knobRow == 0)
        return bindEqBandParameter(channel, kEqGain, i - 3);
    IValue* view = eqViewValue();
    return view ? bindEqBandParameter(channel, view->getValue() != 0 ? kEqFrequency : kEqQ, i - 3) : 1;
}

int32 MultiFunctionKnob::bindStripDefaultSpread()
{
    IMixerObject* channel = m_stripMap->focusChannelA.get();
    const int32 strip = m_stripIndex;
    // The left half of row 1 shows the sends 0 to 7, so the cases 0 to 7 below are reached from
    // row 0 only.
    if (m_knobRow == 1 && strip < kHalfStrips)
        return bindSendParameter(channel, kSendLevel, strip);
    switch (strip) {
    case 0:
        return bindInputParameter(channel, kInputGainKind);
    case 1: {
        const int32 result = bindOutputRouting(channel, 0);
        // Replaces the mode that bindOutputRouting has set. This knob stands for the first output
        // alone, so a turn must not step the slot value as it does with kOutputRouting.
        m_mode = kOneChannelOutput;
        return result;
    }
    case 2:
    case 3:
        // The strip takes the place of the row: strip 2 shows the first pan parameter and strip 3
        // the second, side by side.
        return bindDefaultPanner(channel, strip - 2);
    case 4:
    case 5:
    case 6:
    case 7:
        return bindFoldback(channel, kFoldbackLevel, strip - 4);
    case 8:
        return bindDynamicsModule(channel, kCompressor);
    case 9:
        return bindDynamicsModule(channel, kGate);
    case 10:
        return bindDynamicsModule(channel, m_knobRow == 0 ? kTools : kLimiter);
    case 11:
        return bindInputParameter(channel, m_knobRow == 0 ? kHighCutFrequencyKind : kLowCutFrequencyKind);
    default:
        break;
    }
    // The strips 12 to 15 are left and show the bands 1 to 4, hence the 11 taken off.
    if (m_knobRow == 0)
        return bindEqBandParameter(channel, kEqGain, strip - 11);
    IValue* view = eqViewValue();
    return view ? bindEqBandParameter(channel, view->getValue() != 0 ? kEqFrequency : kEqQ, strip - 11) : 1;
}

} // namespace JLU
