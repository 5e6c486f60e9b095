/*
 * Binds one button of a strip to the value that the unit's section, page and target channels call
 * for, and keeps the LED and the console strip's button in step with it. Changes of section,
 * channel or console device lead to rebind, which clears the old binding with resetBinding before
 * bindFunction chooses the next. A press enters through input and writes the switch value; the
 * change returns through update to onSwitchChanged, which passes it on to targets, flags or
 * groups. Timers and posted messages re-enter through handleMessage, and work put off until later
 * runs in onIdle. attach must come first, as it creates the timers and starts the watching.
 */
#include "extension/faderunit/buttons/strip/CSMFButton.h"

#include "extension/device/KIV_Device.h"
#include "extension/device/KIV_PRAMAccessorManager.h"
#include "extension/faderunit/core/ModeValue.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/base/StripHeadAmpCtrl.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/base/StripValueReads.h"
#include "extension/faderunit/core/UnitState.h"
#include "extension/faderunit/core/UnitValues.h"

#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostApplicationInfo.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IConsoleStrip.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IQuickControls.h"
#include "base/modules/trackmixer/IRemoteMapping.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValueEditGuard.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"
#include "ui/application/timers/UTimer.h"

#include <cstdlib>
#include <cstring>
#include <string>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace JLU {

namespace {

struct MFButtonColour {
    uint8 red;
    uint8 green;
    uint8 blue;
};
// colourOf uses the colour kind directly as the index, so the entries have to stay in the order of
// the kinds from kRed to kRose.
constexpr MFButtonColour kMFButtonColours[] = {
    { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 }, { 255, 165, 0 }, { 200, 150, 0 }, { 230, 55, 55 }
};

constexpr const char8* kMFEditMessage = "EditMessage";
constexpr const char8* kMFTimerMessage = "Timer";
constexpr const char8* kMFChangeActiveMessage = "ChangeActiveMessage";
constexpr const char8* kMFChangeDynOnOffMessage = "ChangeDynOnOffMessage";
constexpr const char8* kMFQcLockedMessage = "QCLockedMessage";
constexpr const char8* kMFPluginLockedMessage = "PluginLockedMessage";
constexpr const char8* kMFRemoteClient = "VORDA";
// While the quick controls or plug-in section is bound with this timer running, its binding is run
// again at this interval.
constexpr int32 kMFRefreshMs = 100;
constexpr int32 kMFMomentaryMs = 500;
// After this time the hold timer writes 1 to the switch; resetBinding stops the timer, so a
// binding that ends sooner gets no write.
constexpr int32 kMFHoldMs = 500;
// The 16 strips form two halves, 0 to 7 and 8 to 15; with two target channels each half belongs to
// one of them.
constexpr int32 kMFHalfStrips = 8;
// The console button's label length the host expects.
constexpr int32 kMFLabelLength = 8;
constexpr uint32 kMFOpaque = 0xFF000000;

// The whole numbers of a version text after its last blank: major, minor, patch, -1 when
// absent.
void mfVersion(const char8* text, int32 (&numbers)[3])
{
    // All three start at -1, so parts that are not reached stay marked as absent: "Host 8.0.20"
    // gives 8, 0, 20 and "Host 9" gives 9, -1, -1.
    numbers[0] = numbers[1] = numbers[2] = -1;
    const char8* blank = text ? std::strrchr(text, ' ') : nullptr;
    if (!blank)
        return;
    const char8* at = blank + 1;
    for (int32& number : numbers) {
        // strtol would also take blanks and signs, so a digit is required first; "8.x" stops here
        // with 8, -1, -1.
        if (*at < '0' || *at > '9')
            return;
        char* end = nullptr;
        number = static_cast<int32>(std::strtol(at, &end, 10));
        if (*end != '.')
            return;
        at = end + 1;
    }
}

} // namespace

// The two flags choose the control's element: firstKnob decides between upper and lower,
// firstButton between left and right. No value is bound until attach runs the first rebind.
CSMFButton::CSMFButton(IHostServiceDirectory* hostContext, KIV_Device* device, uint8 areaId, int32 stripIndex,
    bool firstKnob, bool firstButton, UnitValues* unitValues, IConsoleDevice* consoleDevice, StripMap* stripMap,
    UnitState* unitState)
    : KIV_Button(hostContext, device,
        firstKnob ? (firstButton ? kUpperLeft : kUpperRight) : (firstButton ? kLowerLeft : kLowerRight), areaId, 0, 0,
        0, nullptr, nullptr)
    , m_unitDevice(device)
    , m_stripIndex(stripIndex)
    , m_firstKnob(firstKnob)
    , m_firstButton(firstButton)
    , m_updateHandler(lookupHostService<IUpdateHandler>(hostContext))
    , m_unitValues(unitValues)
    , m_consoleDevice(consoleDevice)
    , m_stripMap(stripMap)
    , m_unitState(unitState)
    , m_pluginRemoteService(lookupHostService<IRemoteMappingService>(hostContext))
{
    QM_ASSERT(unitValues && stripMap && unitState, "a multi-function button needs its unit's records");
    QM_ASSERT(stripIndex >= 0 && stripIndex < UnitValues::kStripCount, "a strip is 0 to 15");
}

// The order counts: the service links go first, and resetBinding still needs the strip map's
// companions, the unit state, the console device and the head amp controller, which is therefore
// destroyed last.
CSMFButton::~CSMFButton()
{
    m_serviceLinks.detach();
    resetBinding();
    if (m_pluginRemoteService)
        m_pluginRemoteService->closeMappings(kMFRemoteClient);
    for (IPtr<IValue>& watched : m_watched)
        unwatch(watched.get());
    m_watched.clear();
    unwatch(m_project.get());
    m_project = nullptr;
    for (OPtr<UTimer>* timer : { &m_refreshTimer, &m_momentaryTimer, &m_holdTimer }) {
        if (*timer)
            (*timer)->stop();
        *timer = nullptr;
    }
    m_headAmpCtrl.reset();
}

tresult CSMFButton::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IDeviceDependent>(iid, this, obj))
        return kResultOk;
    return KIV_Button::queryInterface(iid, obj);
}

// ---- values ----

IValue* CSMFButton::selectorValue(int32 role) const
{
    // The value is looked up on every call with the strip map's current unit index, so callers
    // should ask again instead of keeping the result across a change.
    return twinValue(*m_unitValues, m_stripMap->unitIndex, static_cast<UnitValues::Role>(role));
}

IValue* CSMFButton::ownValue(int32 role) const
{
    return m_unitValues->value(static_cast<UnitValues::Role>(role));
}

int32 CSMFButton::page() const
{
    return integerOfValue(selectorValue(UnitValues::paneSlot));
}

// The result can be null, without a console device for one, so callers check it before writing to
// the display.
IConsoleStrip* CSMFButton::consoleStrip() const
{
    return m_consoleDevice ? m_consoleDevice->getStrip(m_stripIndex) : nullptr;
}

CSMFButton::Layout CSMFButton::layout() const
{
    // B is tested first because A is normally set as well when there are two targets; the other
    // order would report one channel.
    if (m_stripMap->focusChannelB)
        return kTwoChannels;
    if (m_stripMap->focusChannelA)
        return kOneChannel;
    return kStripChannels;
}

// With two targets, strip 3 works on A and strip 11 on B; with one, all strips work on A. Without
// targets the strip's own channel is used, which may be null.
IMixerObject* CSMFButton::layoutChannel() const
{
    switch (layout()) {
    case kTwoChannels:
        return m_stripIndex < kMFHalfStrips ? m_stripMap->focusChannelA.get() : m_stripMap->focusChannelB.get();
    case kOneChannel:
        return m_stripMap->focusChannelA.get();
    case kStripChannels:
        break;
    }
    return m_stripChannel.get();
}

int32 CSMFButton::indexInHalf() const
{
    return m_stripIndex % kMFHalfStrips;
}

// Gives a position from 0 to 31: the place within the half, plus 8 for the lower row, plus 16 for
// the second half. Strip 11 in the lower row gives 3 + 8 + 16 = 27.
int32 CSMFButton::lockPosition() const
{
    return m_stripIndex % kMFHalfStrips + (isLowerRow() ? kMFHalfStrips : 0)
        + (m_stripIndex >= kMFHalfStrips ? 2 * kMFHalfStrips : 0);
}

IValue* CSMFButton::buttonMask() const
{
    // The four mask roles must follow one another: row adds 1 and half adds 2, so the lower row of
    // strip 11 uses the fourth mask.
    const int32 role = UnitValues::buttonMask0 + (isLowerRow() ? 1 : 0) + (m_stripIndex >= kMFHalfStrips ? 2 : 0);
    return ownValue(role);
}

int32 CSMFButton::hostInsertSlots() const
{
    // Without a device the count falls back to one slot for each strip of a half.
    return m_unitDevice ? m_unitDevice->hostSlotCount() : kMFHalfStrips;
}

UTimer* CSMFButton::timer(TimerTag tag) const
{
    switch (tag) {
    case kRefreshTimer:
        return m_refreshTimer.get();
    case kMomentaryTimer:
        return m_momentaryTimer.get();
    case kHoldTimer:
        return m_holdTimer.get();
    }
    return nullptr;
}

void CSMFButton::colourOf(int32 kind, uint8& red, uint8& green, uint8& blue)
{
    // A kind outside the table is shown as red, so the index stays within bounds.
    const MFButtonColour& colour = kMFButtonColours[kind >= kRed && kind <= kRose ? kind : kRed];
    red = colour.red;
    green = colour.green;
    blue = colour.blue;
}

void CSMFButton::setColour(int32 kind)
{
    uint8 red = 0;
    uint8 green = 0;
    uint8 blue = 0;
    colourOf(kind, red, green, blue);
    setLedColour(red, green, blue);
}

void CSMFButton::setColour(uint8 red, uint8 green, uint8 blue)
{
    setLedColour(red, green, blue);
}

// Null and a missing update handler are accepted, so callers can pass optional members unchecked.
// Each watch needs its unwatch before the reference is dropped.
void CSMFButton::watch(FUnknown* object)
{
    if (m_updateHandler && object)
        m_updateHandler->addDependent(object, this);
}

void CSMFButton::unwatch(FUnknown* object)
{
    if (m_updateHandler && object)
        m_updateHandler->removeDependent(object, this);
}

// The flag prevents a second registration of the same switch. It also allows a silent write:
// unwatchSwitch, write, watchSwitch, as handleMessage does to keep its own change from coming
// back.
void CSMFButton::watchSwitch()
{
    if (m_switchWatched || !m_switchValue)
        return;
    watch(m_switchValue.get());
    m_switchWatched = true;
}

// Works on whatever m_switchValue holds now, so it must run before that member is replaced;
// otherwise the old value would stay registered.
void CSMFButton::unwatchSwitch()
{
    if (m_switchWatched)
        unwatch(m_switchValue.get());
    m_switchWatched = false;
}

// Values collected here have no meaning of their own to update: a change in one of them binds the
// button again, and resetBinding empties the list.
void CSMFButton::watchForRebind(IValue* value)
{
    if (!value)
        return;
    m_rebindWatches.emplace_back(value);
    watch(value);
}

// Gives the button a value of its own in place of a host value. Presses land in it, and
// onSwitchChanged decides what is passed on.
IValue* CSMFButton::bindProxy()
{
    m_switchValue = makeModeValue(hostContext(), { true, 1, 0 });
    return m_switchValue.get();
}

// The enabled state is copied once here; later changes of the target reach the proxy through the
// last step of update.
IValue* CSMFButton::bindTargetProxy(IValue* target)
{
    m_target = target;
    watch(target);
    IValue* proxy = bindProxy();
    if (proxy && target)
        proxy->setEnabled(target->isEnabled());
    return proxy;
}

void CSMFButton::editWrite(IValue* value, int32 number)
{
    if (!value)
        return;
    // The write may bind the button again, which lets the value go.
    const IPtr<IValue> held(value);
    // The guard is declared after held and so ends before it, while the value it refers to still
    // exists.
    UValueEditGuard edit(*value);
    value->setValueNotify(number, true);
}

// Callers give up the message: it goes to the messenger or, when there is none, is released here.
void CSMFButton::postToGroup(int32 group, FMessage* message)
{
    if (FMessenger* messenger = FMessenger::instance())
        messenger->postToGroup(m_unitValues->group(static_cast<UnitValues::Group>(group)), message);
    else
        message->release();
}

void CSMFButton::postToSelf(const char8* name)
{
    if (FMessenger* messenger = FMessenger::instance())
        messenger->postMessage(static_cast<CmObject*>(this), new FMessage(name));
}

// ---- lifecycle ----

int32 CSMFButton::attach()
{
    readHostGeneration();
    if (m_updateHandler) {
        SharedValues& shared = SharedValues::getInstance();
        for (int32 role : { UnitValues::paneSection2, UnitValues::paneSlot, UnitValues::panePage, UnitValues::stripFlag1,
                 UnitValues::stripFlag2, UnitValues::stripFlag3, UnitValues::modifierKeys }) {
            // The shared value and the unit's own are both watched, because the choice between
            // them can change; update compares with the one in use at that moment.
            m_watched.emplace_back(shared.value(static_cast<UnitValues::Role>(role)));
            m_watched.emplace_back(ownValue(role));
        }
        m_watched.emplace_back(ownValue(UnitValues::pluginSlot));
        for (IPtr<IValue>& watched : m_watched)
            watch(watched.get());
        if (OPtr<IHostProjectRegistry> projects = lookupHostService<IHostProjectRegistry>(hostContext())) {
            m_project = projects->getActiveProject();
            watch(m_project.get());
        }
    }
    m_refreshTimer = adoptRef(new UTimer(this, kRefreshTimer, kMFRefreshMs));
    m_momentaryTimer = adoptRef(new UTimer(this, kMomentaryTimer, kMFMomentaryMs));
    m_holdTimer = adoptRef(new UTimer(this, kHoldTimer, kMFHoldMs));
    // The timers are stopped at once, so that none fires before a binding or a press starts it.
    for (UTimer* timer : { m_refreshTimer.get(), m_momentaryTimer.get(), m_holdTimer.get() })
        timer->stop();
    // Records the starting state, so that update can tell whether the first modifier change enters
    // or leaves kReleaseModifiers.
    m_lastModifiers = integerOfValue(selectorValue(UnitValues::modifierKeys));
    m_headAmpCtrl = std::make_unique<StripHeadAmpCtrl>(hostContext(), this, m_updateHandler.get(), this);
    m_headAmpCtrl->update();
    // Runs after the timers and the head amp controller exist, since a binding may need them. The
    // service links follow once the first binding stands.
    rebind();
    m_serviceLinks.attach(hostContext(), this);
    return m_updateHandler ? 0 : 1;
}

// "Lumbra" after 8.0.19 and "Tessly" from 7 number the module parameters' display codes
// anew.
void CSMFButton::readHostGeneration()
{
    m_hostGeneration = false;
    OPtr<IHostApplicationInfo> info = adoptRef(queryInterfaceOf<IHostApplicationInfo>(hostContext()));
    // Without the application information or a name the flag stays false.
    if (!info || !info->getApplicationName())
        return;
    int32 version[3];
    mfVersion(info->getApplicationVersion(), version);
    const char8* name = info->getApplicationName();
    // With this name 8.0.19 gives false, while 8.0.20 and 8.1 give true. A bare 8 is read as 8,
    // -1, -1 and gives false, because absent parts count as lower than 0.
    if (std::strcmp(name, "Lumbra") == 0)
        m_hostGeneration = version[0] > 8 || (version[0] == 8 && (version[1] > 0 || version[2] > 19));
    else if (std::strcmp(name, "Tessly") == 0)
        m_hostGeneration = version[0] > 6;
}

void CSMFButton::setStripChannel(IMixerObject* channel)
{
    m_stripChannel = channel;
    rebind();
}

void CSMFButton::setConsoleDevice(IConsoleDevice* consoleDevice)
{
    m_consoleDevice = consoleDevice;
    rebind();
}

// ---- binding ----

int32 CSMFButton::rebind()
{
    // The old binding must be gone before a new one is chosen, or its watches and timers would act
    // on the new switch. The result is 0 when a value was bound and 1 when the button stays
    // unused.
    resetBinding();
    // Clears this strip's bit and leaves the others: strip 11 has bit 3, so a mask of 12 becomes
    // 4.
    if (IValue* mask = buttonMask())
        mask->setValueNotify(mask->getValue() & ~(1 << (m_stripIndex % kMFHalfStrips)), true);
    IValue* modifiers = selectorValue(UnitValues::modifierKeys);
    IValue* function = selectorValue(UnitValues::paneSection2);
    int32 result = 1;
    // While the modifiers equal kReleaseModifiers no section is bound, and the button goes dark
    // until they change.
    if (modifiers && modifiers->getValue() != kReleaseModifiers && function)
        result = bindFunction(function->getValue());
    if (result == 0)
        setLed(integerOfValue(m_switchValue.get()) != 0);
    else if (ledId() != kNoLed) {
        setColour(0, 0, 0);
        setLedState(kLedOff, 0);
    }
    // update compares against this to tell a change of validity, which needs a new binding, from a
    // change of the number.
    m_switchValid = isValidValue(m_switchValue.get());
    // Watching starts after the binding and the LED are done, so writes to the switch made during
    // binding do not come back as presses.
    watchSwitch();
    return result;
}

// A section without a case returns 1, which makes rebind switch the colour and the LED off.
int32 CSMFButton::bindFunction(int32 function)
{
    switch (function) {
    case UnitValues::kQuickControlsSection:
        setColour(kGreen);
        return bindQuickControlFunction();
    case UnitValues::kPluginSection:
        setColour(kGreen);
        return bindPluginFunction();
    case UnitValues::kFilterSection:
        return bindInputFunction();
    case UnitValues::kRoutingSection:
        return bindRoutingFunction();
    case UnitValues::kPanSection:
        return bindPanner();
    case UnitValues::kSendsSection:
        return bindSendFunction();
    case UnitValues::kStudioSendsSection:
        return bindCues();
    case UnitValues::kInsertsSection:
        setColour(m_firstButton ? kAmber : kGreen);
        return bindInserts();
    case UnitValues::kCompressorSection:
        return bindDynamics();
    case UnitValues::kEqSection:
        return bindEq();
    case UnitValues::kVcaSection:
        return bindVcaFunction();
    case UnitValues::kOverviewSection:
        return bindOverview();
    default:
        break;
    }
    return 1;
}

int32 CSMFButton::resetBinding()
{
    // The watch has to end while m_switchValue still points to the watched object.
    unwatchSwitch();
    m_switchValue = nullptr;
    m_quickControls = nullptr;
    m_heldParameter = nullptr;
    for (IPtr<IValue>* value : { &m_slotOn, &m_effectType, &m_target, &m_elevationMode }) {
        unwatch(value->get());
        *value = nullptr;
    }
    for (IPtr<IValue>& value : m_rebindWatches)
        unwatch(value.get());
    m_rebindWatches.clear();
    unwatch(m_controlRoom.get());
    m_controlRoom = nullptr;
    m_headAmpParameter = nullptr;
    if (m_headAmpCtrl)
        m_headAmpCtrl->release();
    // The lock flag is kept by strip and knob in the shared unit state and cleared with the
    // binding, so it does not outlast the function that set it.
    const int32 lock = UnitState::knobIndex(m_stripIndex, m_firstKnob ? 0 : 1);
    m_unitState->qcLocked[size_t(lock)] = false;
    m_pressAction = kNoAction;
    m_switchValid = false;
    // A timer left running would later write its 0 or 1 to whatever switch is bound next.
    for (UTimer* timer : { m_refreshTimer.get(), m_momentaryTimer.get(), m_holdTimer.get() }) {
        if (timer)
            timer->stop();
    }
    // The members are cleared by now, so a missing console strip merely skips the display; rebind
    // and the destructor do not use this result.
    IConsoleStrip* strip = consoleStrip();
    if (!strip)
        return 1;
    const int32 knob = m_firstKnob ? 0 : 1;
    const int32 button = m_firstButton ? 0 : 1;
    strip->setButtonDisplay(knob, button, nullptr, "", kMFLabelLength);
    strip->setButtonColour(knob, button, 0);
    return strip->setButtonMode(knob, button, 0);
}

void CSMFButton::setLed(bool on)
{
    if (ledId() == kNoLed)
        return;
    // Off means there is no usable switch, while dim means a usable one that is at 0. The switch
    // must therefore be bound before this is called.
    if (!isValidValue(m_switchValue.get())) {
        setLedState(kLedOff, 0);
        return;
    }
    setLedState(on ? kLedOn : kLedDim, 0);
}

int32 CSMFButton::showOnConsole(IMixerObject* owner, IValue* value, const char8* text, int32 colourKind, int32 mode)
{
    IConsoleStrip* strip = consoleStrip();
    // A null value is allowed and shows the text alone; a value that is present but not valid is
    // refused with 1.
    if (!strip || (value && !isValidValue(value)))
        return 1;
    std::string label = text ? text : "";
    // The title is appended to the text, so a caller can pass a prefix, or null to show the title
    // by itself.
    if (owner && value) {
        if (const char8* title = owner->getValueNameOfId(value->getTag()))
            label += title;
    }
    uint8 red = 0;
    uint8 green = 0;
    uint8 blue = 0;
    colourOf(colourKind, red, green, blue);
    const int32 knob = m_firstKnob ? 0 : 1;
    const int32 button = m_firstButton ? 0 : 1;
    strip->setButtonDisplay(knob, button, value, label.c_str(), kMFLabelLength);
    // The colour is packed as opacity, red, green, blue from the top byte down: 200, 150, 0
    // becomes 0xFFC89600.
    strip->setButtonColour(knob, button, kMFOpaque | uint32(red) << 16 | uint32(green) << 8 | blue);
    return strip->setButtonMode(knob, button, mode);
}

int32 CSMFButton::bindByName(IMixerObject* owner, const char8* name, const char8* text, int32 colourKind, int32 mode)
{
    IValue* value = owner && name ? owner->findValue(name) : nullptr;
    if (!value)
        return 1;
    // The value is kept even when it is not valid and 1 is returned. rebind then watches it, and
    // once it becomes valid update posts the message that binds the button again.
    m_switchValue = value;
    return isValidValue(value) ? showOnConsole(owner, value, text, colourKind, mode) : 1;
}

// Works like bindByName but finds the value by its id, with no prefix and in orange; an invalid
// value is likewise kept for watching.
int32 CSMFButton::bindTaggedValue(IMixerObject* owner, int32 tag, int32 mode)
{
    IValue* value = owner ? owner->findValueById(tag) : nullptr;
    if (!value)
        return 1;
    m_switchValue = value;
    return isValidValue(value) ? showOnConsole(owner, value, nullptr, kOrange, mode) : 1;
}

// ---- input ----

void CSMFButton::toggle(bool pressed)
{
    const IPtr<IValue> held = m_switchValue;
    IValue* value = held.get();
    if (!pressed || !isValidValue(value) || isModal())
        return;
    // Any number other than 0 counts as on, so a value at 5 goes to 0 and the next press sets 1.
    const int32 next = value->getValue() != 0 ? 0 : 1;
    editWrite(value, next);
    setLed(next != 0);
}

void CSMFButton::input(int32 value, uint8)
{
    const bool pressed = value != 0;
    // A write may bind the button again, which lets the switch go.
    const IPtr<IValue> held = m_switchValue;
    IValue* bound = held.get();
    const bool usable = isValidValue(bound) && !isModal();
    switch (m_pressAction) {
    case kToggleMaximum:
        if (pressed && usable) {
            // Switches between 0 and the value's own maximum: with a maximum of 3 the presses give
            // 3, 0, 3.
            editWrite(bound, bound->getValue() == 0 ? bound->getMax() : 0);
            setLed(bound->getValue() != 0);
        }
        return;
    case kEqFrequencyView:
    case kEqQView:
    case kCueLevelView:
    case kCuePanView:
        if (!pressed || !usable)
            return;
        // These pairs act like radio buttons: a press writes 1 even if the switch is on already,
        // and the shared flag records which view was chosen.
        editWrite(bound, 1);
        // The comparison relies on the EQ actions being numbered up to kEqQView and the cue
        // actions after it.
        if (IValue* selection = selectorValue(
                m_pressAction <= kEqQView ? UnitValues::stripFlag1 : UnitValues::stripFlag3)) {
            const bool left = m_pressAction == kEqFrequencyView || m_pressAction == kCueLevelView;
            // The two flags run in opposite directions: the EQ frequency view writes 1 and Q 0,
            // while the cue level view writes 0 and pan 1.
            selection->setValueNotify(m_pressAction <= kEqQView ? (left ? 1 : 0) : (left ? 0 : 1), true);
        }
        return;
    case kMomentaryTarget:
    case kPanCounterShot:
    case kCancelTarget:
        // A release is let through during a modal state, so a switch that was pressed before the
        // dialog opened can still return to 0.
        if (!isValidValue(bound) || (isModal() && pressed))
            return;
        editWrite(bound, pressed ? 1 : 0);
        setLed(pressed);
        return;
    case kSendDestinationView:
    case kSendPanView:
        onSendViewSwitch(pressed);
        return;
    case kPluginLock:
        toggle(pressed);
        // The switch is read from the member again, because the write in toggle may have bound the
        // button to another value.
        if (isValidValue(m_switchValue.get()) && !isModal()) {
            const bool on = m_switchValue->getValue() != 0;
            setParameterLock(on);
            if (on) {
                FMessage* locked = new FMessage(kMFPluginLockedMessage);
                locked->setInt("PluginLockedIdx", pluginParameterIndex());
                postToGroup(UnitValues::pluginLockGroup, locked);
            }
        }
        return;
    case kPhantomPower:
        onPhantomSwitch(pressed);
        return;
    default:
        break;
    }
    // The elevation actions must be numbered without gaps. A press can select one but not switch
    // it off, so a second press leaves it on.
    if (m_pressAction >= kFirstElevation && m_pressAction <= kLastElevation) {
        if (pressed && usable)
            editWrite(bound, 1);
        return;
    }
    toggle(pressed);
}

// ---- notifications ----

void CSMFButton::onSwitchChanged()
{
    // Reached from update while the switch's validity is unchanged, whether the change came from a
    // press, a timer or the host, so the effects below do not depend on who wrote the value.
    IValue* value = m_switchValue.get();
    const bool on = integerOfValue(value) != 0;
    if (ledId() != kNoLed)
        setLedState(!isValidValue(value) ? kLedOff : (on ? kLedOn : kLedDim), 0);
    switch (m_pressAction) {
    case kModuleOn:
        // Switching off discards the effect and does not just write 0 to m_slotOn, so silent
        // copies of the state must bypass this path.
        if (on) {
            if (m_slotOn)
                m_slotOn->setValueNotify(1, true);
        } else {
            discardEffect();
        }
        return;
    case kOpenInsert:
        openInsertSlot();
        return;
    case kQuickControlLock: {
        FMessage* locked = new FMessage(kMFQcLockedMessage);
        locked->setInt("ChInfo", UnitState::knobIndex(m_stripIndex, m_firstKnob ? 0 : 1));
        locked->setInt("IsQCLocked", on ? 1 : 0);
        postToGroup(UnitValues::qcLockGroup, locked);
        return;
    }
    case kPluginLock:
        setParameterLock(on);
        return;
    case kEqFrequencyView:
    case kEqQView:
        if (IValue* selection = selectorValue(UnitValues::stripFlag1))
            selection->setValueNotify(m_pressAction == kEqFrequencyView ? on : !on, true);
        return;
    case kMomentaryTarget:
    case kCancelTarget:
    case kPanCounterShot:
        // The target follows the switch: on while it is held, 500 ms at most.
        m_momentaryTimer->stop();
        // All three actions send 1 to the target, but kPanCounterShot alone also writes the 0. The
        // timer's expiry sets the switch to 0 and so comes back through this case.
        if (on) {
            if (m_target)
                m_target->setValueNotify(1, true);
            m_momentaryTimer->start();
        } else if (m_pressAction == kPanCounterShot && m_target) {
            m_target->setValueNotify(0, true);
        }
        return;
    case kCueLevelView:
    case kCuePanView:
        if (IValue* selection = selectorValue(UnitValues::stripFlag3))
            selection->setValueNotify(m_pressAction == kCueLevelView ? !on : on, true);
        return;
    case kSendDestinationView:
    case kSendPanView:
        if (IValue* selection = selectorValue(UnitValues::stripFlag2))
            selection->setValueNotify(m_pressAction == kSendDestinationView ? !on : on, true);
        return;
    default:
        return;
    }
}

void CSMFButton::update(FUnknown* changed, int32 message)
{
    // The project is handled first and for any message. The work is left to onIdle, so several
    // changes in a row cause one rebind.
    if (isOneObject(changed, m_project.get())) {
        m_deferredRefresh = true;
        if (message == UValue::kDestroyed) {
            unwatch(m_project.get());
            m_project = nullptr;
        }
        return;
    }
    if (message == UValue::kDestroyed) {
        if (isOneObject(changed, m_switchValue.get())) {
            unwatchSwitch();
            m_switchValue = nullptr;
        }
        for (IPtr<IValue>* value : { &m_slotOn, &m_effectType, &m_target, &m_elevationMode }) {
            if (isOneObject(changed, value->get())) {
                unwatch(value->get());
                *value = nullptr;
            }
        }
        for (IPtr<IValue>& value : m_rebindWatches) {
            if (isOneObject(changed, value.get())) {
                unwatch(value.get());
                // The entry is set to null, not erased, because the loop is still walking the
                // list; resetBinding clears it later.
                value = nullptr;
            }
        }
        return;
    }
    if (message != UValue::kChanged)
        return;
    const auto is = [changed](FUnknown* object) { return isOneObject(changed, object); };
    if (IValue* modifiers = selectorValue(UnitValues::modifierKeys); is(modifiers)) {
        const int32 now = modifiers->getValue();
        // A rebind is needed just when kReleaseModifiers is entered or left. A change between two
        // other modifier states is remembered and otherwise ignored.
        const bool cross = now == kReleaseModifiers || m_lastModifiers == kReleaseModifiers;
        m_lastModifiers = now;
        if (cross)
            rebind();
        return;
    }
    for (int32 role : { UnitValues::paneSection2, UnitValues::paneSlot, UnitValues::panePage, UnitValues::stripFlag1,
             UnitValues::stripFlag2, UnitValues::stripFlag3 }) {
        // Compares with the value in use, so a change of its watched twin does not bind the button
        // again.
        if (is(selectorValue(role))) {
            rebind();
            return;
        }
    }
    if (is(ownValue(UnitValues::pluginSlot)) || is(m_effectType.get()) || is(m_controlRoom.get())) {
        rebind();
        return;
    }
    for (IPtr<IValue>& value : m_rebindWatches) {
        if (is(value.get())) {
            // The return must follow directly: rebind empties the list this loop walks, and a
            // further step would use an invalid iterator.
            rebind();
            return;
        }
    }
    if (m_headAmpCtrl && m_headAmpCtrl->isSignal(changed)) {
        // Head amp signals matter to the binding in the filter section alone; in other sections
        // they are taken without effect.
        if (integerOfValue(selectorValue(UnitValues::paneSection2)) == UnitValues::kFilterSection)
            rebind();
        return;
    }
    if (is(m_slotOn.get())) {
        if (FMessenger* messenger = FMessenger::instance())
            messenger->postMessage(static_cast<CmObject*>(this), new FMessage(kMFChangeDynOnOffMessage));
        return;
    }
    if (is(m_switchValue.get())) {
        if (m_pressAction >= kFirstElevation && m_pressAction <= kLastElevation) {
            // Acts on a switch that was turned on, and writes its distance from kFirstElevation:
            // the third elevation action gives 2.
            if (m_switchValue->getValue() != 0 && m_elevationMode)
                m_elevationMode->setValueNotify(m_pressAction - kFirstElevation, true);
            return;
        }
        // This range also depends on the order of the actions, from kGainCompensation to
        // kHighPassFilter. Their changes go to the head amp instead of to onSwitchChanged.
        if (m_pressAction >= kGainCompensation && m_pressAction <= kHighPassFilter) {
            pushHeadAmpValue();
            return;
        }
        // If the switch became valid or invalid, a plain state update is not enough, so a message
        // to the button itself asks for a full rebind.
        if (isValidValue(m_switchValue.get()) == m_switchValid)
            onSwitchChanged();
        else
            postToSelf(kMFChangeActiveMessage);
        return;
    }
    if (is(m_target.get()) && m_switchValue)
        m_switchValue->setEnabled(isValidValue(m_target.get()));
}

int32 CSMFButton::handleMessage(FMessage& message)
{
    if (message.isMessage(kMFEditMessage) || message.isMessage(kMFChangeActiveMessage)) {
        rebind();
        return 1;
    }
    if (message.isMessage(kMFTimerMessage)) {
        // The message name also serves as the key of the timer that fired. A timer that matches
        // none of the three is taken without effect.
        CmObject* fired = message.getObject(kMFTimerMessage);
        const int32 function = integerOfValue(selectorValue(UnitValues::paneSection2));
        if (fired && fired == m_refreshTimer.get()) {
            // The section's binding is called directly, without rebind and its reset, so the
            // display is not cleared at every tick.
            if (function == UnitValues::kQuickControlsSection)
                bindQuickControlFunction();
            else if (function == UnitValues::kPluginSection)
                bindPluginFunction();
        } else if (fired && fired == m_momentaryTimer.get()) {
            // Stopping first makes the timer fire once; the write can start it again through
            // onSwitchChanged.
            m_momentaryTimer->stop();
            editWrite(m_switchValue.get(), 0);
        } else if (fired && fired == m_holdTimer.get()) {
            m_holdTimer->stop();
            editWrite(m_switchValue.get(), 1);
        }
        return 1;
    }
    if (message.isMessage(kMFChangeDynOnOffMessage)) {
        // The on state shows the slot's "on" switched elsewhere; copied past the button's
        // watch, so that an "on" turned off at the host does not discard the effect.
        const IPtr<IValue> held = m_switchValue;
        if (m_slotOn && isValidValue(held.get())) {
            unwatchSwitch();
            held->setValueNotify(m_slotOn->getValue(), true);
            watchSwitch();
            setLed(held->getValue() != 0);
        }
        return 1;
    }
    if (message.isMessage(KIV::KIV_PRAMAccessorManager::kUpdateMessage)) {
        IValue* reported = KIV::KIV_PRAMAccessorManager::reportedValue(message);
        if (reported && reported == m_headAmpParameter.get() && m_switchValue) {
            // The reported number is remembered even when the switch already shows it. A differing
            // one is copied with the watch lifted, or update would push it straight back to the
            // head amp.
            m_headAmpLastValue = reported->getValue();
            if (m_switchValue->getValue() != m_headAmpLastValue) {
                unwatchSwitch();
                m_switchValue->setValueNotify(m_headAmpLastValue, true);
                watchSwitch();
            }
        }
        return 1;
    }
    return KIV_Button::handleMessage(message);
}

void CSMFButton::onIdle()
{
    if (!m_deferredRefresh)
        return;
    // Cleared before the work, so a request made during the update or the rebind is kept for the
    // next idle call.
    m_deferredRefresh = false;
    // The head amp controller is brought up to date first, so that the rebind can use its current
    // state.
    if (m_headAmpCtrl)
        m_headAmpCtrl->update();
    rebind();
}

void CSMFButton::notify(FUnknown* object, int32 code)
{
    // Only marks the work, which keeps the rebind out of the head amp controller's own call.
    if (code == kHeadAmpRouted) {
        m_deferredRefresh = true;
        return;
    }
    // The binding may hold values of the channel, so it is cleared before the channel is let go.
    // The button stays unbound until a later rebind or setStripChannel.
    if ((code == IDeviceDependent::kRemoved || code == IDeviceDependent::kDestroyed) && isOneObject(object, m_stripChannel.get())) {
        resetBinding();
        m_stripChannel = nullptr;
    }
}

} // namespace JLU
