/*
 * Carries control events of one console unit from receive threads to the main thread. The dispatch
 * methods look up the addressed control, queueControlEvent folds the event into the pending list
 * and its index, and onIdle takes the whole list and runs it. The list, the index, the controllers
 * and the setup data share m_lock; a dispatch method still holds it when queueControlEvent takes
 * it again, so it must be a lock that its holder can take twice. Setup documents go from onMessage
 * straight to the setup data instead of the queue.
 */
#include "extension/device/KIV_Device.h"

#include "extension/device/controls/KIV_CapSlider.h"
#include "extension/device/decode/KIV_DecodeCapSlider.h"

#include "base/core/thread/FLockGuard.h"
#include "base/modules/host/IHostApplicationInfo.h"
#include "base/modules/host/IHostIdleService.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/messages/FMessenger.h"
#include "extension/device/controls/KIV_Area.h"
#include "extension/device/controls/KIV_BtnCtrl.h"
#include "extension/device/controls/KIV_CapSliderCtrl.h"
#include "extension/device/controls/KIV_Command.h"
#include "extension/device/decode/KIV_DecodeControlEvent.h"
#include "extension/device/controls/KIV_FaderCtrl.h"
#include "extension/device/controls/KIV_REncoderCtrl.h"
#include "extension/device/controls/KIV_TouchSensCtrl.h"
#include "extension/device/controls/KIV_WheelCtrl.h"
#include "extension/device/encode/IUnitCommunication.h"
#include "extension/device/encode/UnitSendBatch.h"
#include "extension/protocol/UnitFrames.h"
#include "extension/settings/unit/SetupDevice.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

using namespace Quillmark;

namespace {

// The decimal number at text; 0 when there is none.
int32 deviceVersionNumber(const char8* text)
{
    // Reading stops at the first character that is no digit, so "5.50" gives 5 and the rest needs
    // no cutting off. A number too large for int32 also leaves 0.
    int32 number = 0;
    std::from_chars(text, text + std::strlen(text), number);
    return number;
}

// The text after the next "." in text; null when there is none.
const char8* afterDeviceVersionDot(const char8* text)
{
    const char8* dot = text ? std::strchr(text, '.') : nullptr;
    return dot ? dot + 1 : nullptr;
}

bool deviceVersionAtLeast(const KIV_Device::HostVersion& version, int32 major, int32 minor, int32 patch)
{
    if (version.major != major)
        return version.major > major;
    if (version.minor != minor)
        return version.minor > minor;
    return version.patch >= patch;
}

} // namespace

KIV_Device::KIV_Device(IHostServiceDirectory* hostContext, IUnitCommunication* communication, int32 deviceId,
    int32 deviceRole, uint64 unitKey)
    : m_hostContext(hostContext)
    , m_communication(communication)
    , m_deviceId(deviceId)
    , m_deviceRole(deviceRole)
    , m_unitKey(unitKey)
{
    readHostApplication();
    const OPtr<IHostIdleService> idle = lookupHostService<IHostIdleService>(hostContext);
    // m_idleLink then stays null, which tells the destructor that there is no handler to take out.
    if (!idle)
        return;
    m_idleLink = adoptRef(new IdleLink<KIV_Device>(this));
    idle->addIdleHandler(m_idleLink.get());
}

KIV_Device::~KIV_Device()
{
    // The cast names the same FObject base that messageReceiver hands out; the class has several
    // bases, whose addresses can differ.
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(static_cast<FObject*>(this));
    if (!m_idleLink)
        return;
    // The link is cut before the service is looked up, so it is cut even when the service can no
    // longer be found.
    m_idleLink->forget();
    if (const OPtr<IHostIdleService> idle = lookupHostService<IHostIdleService>(m_hostContext))
        idle->removeIdleHandler(m_idleLink.get());
}

// The name decides the product; the version is read after the text's last blank as
// major.minor.patch, numbers that cannot be read staying 0.
void KIV_Device::readHostApplication()
{
    const OPtr<IHostApplicationInfo> application(queryInterfaceOf<IHostApplicationInfo>(m_hostContext.get()), Adopt);
    if (!application)
        return;
    const char8* name = application->getApplicationName();
    if (name && std::strcmp(name, "Lumbra") == 0)
        m_hostProductKind = IUnitCommunication::kLumbra;
    else if (name && std::strcmp(name, "Tessly") == 0)
        m_hostProductKind = IUnitCommunication::kTessly;
    const char8* version = application->getApplicationVersion();
    if (!version)
        return;
    // For "Version 9.5.50" the major text is "9.5.50", the minor text "5.50" and the patch text
    // "50", which give 9, 5 and 50. A text without a blank is read from its start.
    const char8* lastBlank = std::strrchr(version, ' ');
    const char8* major = lastBlank ? lastBlank + 1 : version;
    m_hostVersion.major = deviceVersionNumber(major);
    const char8* minor = afterDeviceVersionDot(major);
    if (!minor)
        return;
    m_hostVersion.minor = deviceVersionNumber(minor);
    if (const char8* patch = afterDeviceVersionDot(minor))
        m_hostVersion.patch = deviceVersionNumber(patch);
}

tresult KIV_Device::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IIdleHandler>(iid, this, obj))
        return kResultOk;
    if (answerInterface<IDecodeTarget>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

// The controls run without the lock, so that receive threads queueing meanwhile do not wait
// for them; what they queue runs on the next pass.
void KIV_Device::onIdle()
{
    std::list<PendingEvent> events;
    {
        FLockGuard guard(&m_lock);
        // The swap is short however long the queue is. The index has to be emptied under the same
        // hold: its iterators now point into the local list, and a later event folded through them
        // would erase from the wrong list.
        events.swap(m_pendingEvents);
        m_firstFolded.clear();
    }
    // What the controls send in answer (motor positions, lights) goes out together at the
    // pass's end, in one write per connection.
    const UnitSendBatch batch(communication());
    for (const PendingEvent& event : events)
        event.control->input(event.value, event.modifier);
}

// The controls are let go outside the lock, as in a pass of onIdle.
void KIV_Device::dropPendingEvents()
{
    // Declared before the guard and therefore destroyed after it, so the lock is already free when
    // the references to the controls go.
    std::list<PendingEvent> events;
    FLockGuard guard(&m_lock);
    events.swap(m_pendingEvents);
    m_firstFolded.clear();
}

void KIV_Device::queueControlEvent(KIV_Command* control, int32 value, uint8 modifier)
{
    // The dispatch methods pass on what their lookups found without a check, so an unknown element
    // or fader ends here.
    if (!control)
        return;
    // Held while a folded event of the control may be let go.
    const IPtr<KIV_Command> kept(control);
    FLockGuard guard(&m_lock);
    const KIV_Command::Coalescing coalescing = control->coalescing();
    const bool wheelOrFader = coalescing == KIV_Command::Coalescing::kNewestPosition;
    const bool encoder = coalescing == KIV_Command::Coalescing::kSummedSteps;
    if (wheelOrFader)
        coalesceWheelOrFader(control, modifier);
    else if (encoder && !coalesceEncoder(control, value, modifier))
        return;
    // Tested after the folding: in a full queue, an event that replaced or absorbed an older one
    // has just made room for itself and is still taken.
    if (m_pendingEvents.size() >= kMaxPendingEvents)
        return;
    m_pendingEvents.push_back({ kept, value, modifier });
    // Only the folding kinds are indexed; the others keep each event. The index can hold list
    // iterators because adding or erasing other elements leaves them valid.
    if (wheelOrFader || encoder)
        noteFoldedEvent(control, std::prev(m_pendingEvents.end()));
}

template<class T>
IPtr<T> KIV_Device::lockedMember(const IPtr<T>& member)
{
    // The returned reference is made before the guard lets go, so the member cannot be replaced
    // between reading the pointer and counting the reference.
    FLockGuard guard(&m_lock);
    return member;
}

template<class T>
void KIV_Device::setLockedMember(IPtr<T>& member, T* value)
{
    // Declared before the guard, so the old object is released after the unlock and its
    // destructor, if this was the last reference, does not run under the device lock.
    IPtr<T> previous;
    FLockGuard guard(&m_lock);
    previous = std::move(member);
    member = value;
}

void KIV_Device::setButtonController(KIV_BtnCtrl* controller)
{
    setLockedMember(m_buttonController, controller);
}

void KIV_Device::setJogWheel(KIV_WheelCtrl* wheel)
{
    setLockedMember(m_jogWheel, wheel);
}

void KIV_Device::setEncoderController(KIV_REncoderCtrl* controller)
{
    setLockedMember(m_encoderController, controller);
}

void KIV_Device::setFaderController(KIV_FaderCtrl* controller)
{
    setLockedMember(m_faderController, controller);
}

void KIV_Device::setTouchController(KIV_TouchSensCtrl* controller)
{
    setLockedMember(m_touchController, controller);
}

void KIV_Device::setCapSliderController(KIV_CapSliderCtrl* controller)
{
    setLockedMember(m_capSliderController, controller);
}

// The lookup and the queueing happen under one hold of the device lock, so a controller
// replaced meanwhile is not looked into.
template<class Controller>
void KIV_Device::dispatchToArea(const IPtr<Controller>& controller, const KIV_DecodeControlEvent& event)
{
    // The parameter refers to the member itself, so it must not be read before the lock is held.
    FLockGuard guard(&m_lock);
    if (!controller)
        return;
    KIV_Area* area = controller->findArea(event.areaId());
    if (!area)
        return;
    queueControlEvent(area->findElement(event.elementId()), event.value(), event.modifier());
}

void KIV_Device::dispatchJogWheel(const KIV_DecodeControlEvent& event)
{
    FLockGuard guard(&m_lock);
    if (m_jogWheel)
        queueControlEvent(m_jogWheel.get(), event.value(), event.modifier());
}

void KIV_Device::dispatchFader(const KIV_DecodeControlEvent& event)
{
    FLockGuard guard(&m_lock);
    if (m_faderController)
        queueControlEvent(m_faderController->findFader(event.areaId()), event.value(), event.modifier());
}

void KIV_Device::dispatchCapSlider(KIV_DecodeCapSlider& event)
{
    FLockGuard guard(&m_lock);
    KIV_Area* area = m_capSliderController ? m_capSliderController->findArea(event.areaId()) : nullptr;
    KIV_CapSlider* slider = area ? area->element(event.elementId()) : nullptr;
    // updateMotion gets the whole event here, on the receive thread, so the queued event carries
    // just the modifier and a value of 0. Nothing is queued when it answers false.
    if (slider && slider->updateMotion(&event))
        queueControlEvent(slider, 0, event.modifier());
}

void KIV_Device::dispatchSwitch(const KIV_DecodeControlEvent& event)
{
    dispatchToArea(m_buttonController, event);
}

// The value arrives as the signed 16-bit steps widened with their sign.
void KIV_Device::dispatchEncoder(const KIV_DecodeControlEvent& event)
{
    dispatchToArea(m_encoderController, event);
}

void KIV_Device::dispatchTouch(const KIV_DecodeControlEvent& event)
{
    dispatchToArea(m_touchController, event);
}

// Only the first queued event of the control is looked at.
void KIV_Device::coalesceWheelOrFader(KIV_Command* control, uint8 modifier)
{
    // Positions 100 and then 120 with modifier 0 leave only 120. If 130 follows with modifier 1,
    // both stay, and a further event with modifier 1 is appended as well, because the first one
    // still carries modifier 0.
    const auto first = m_firstFolded.find(control);
    if (first != m_firstFolded.end() && first->second.event->modifier == modifier)
        eraseFirstFolded(first);
}

// A step of 0 is never queued; steps of one direction add up, up to the limits of the
// value.
bool KIV_Device::coalesceEncoder(KIV_Command* control, int32& value, uint8 modifier)
{
    if (value == 0)
        return false;
    const auto first = m_firstFolded.find(control);
    if (first == m_firstFolded.end())
        return true;
    const PendingEvent& queued = *first->second.event;
    // Queued 3 and new 2 become one event of 5; queued 3 and new -2 both stay, so a turn back and
    // forth is not cancelled out.
    if (queued.modifier == modifier && (queued.value > 0) == (value > 0)) {
        // Added in 64 bits, where two int32 values cannot overflow, then limited: 2147483647 and 1
        // stay 2147483647. The sum goes back through the reference parameter for the caller to
        // queue. It must be taken before the erasing, since queued refers into the list node that
        // is freed there.
        const int64 sum = int64(queued.value) + value;
        value = int32(std::clamp<int64>(sum, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
        eraseFirstFolded(first);
    }
    return value != 0;
}

void KIV_Device::noteFoldedEvent(KIV_Command* control, std::list<PendingEvent>::iterator event)
{
    // try_emplace leaves an existing entry as it is, so the entry keeps pointing to the control's
    // oldest event. A new entry starts at 0, and the line below counts the event in both cases.
    FoldedControl& folded = m_firstFolded.try_emplace(control, FoldedControl { event, 0 }).first->second;
    ++folded.count;
}

// The control's next queued event, if it has one, becomes its first: looked for only when
// its events carry different modifiers.
void KIV_Device::eraseFirstFolded(std::unordered_map<KIV_Command*, FoldedControl>::iterator first)
{
    FoldedControl& folded = first->second;
    // The erased event was the control's first, so none of its others can lie before next and the
    // search can start there.
    const auto next = m_pendingEvents.erase(folded.event);
    // With no other event left, the entry goes without a search. Otherwise the count promises that
    // the search below finds one, so the entry never holds the list's end.
    if (--folded.count == 0) {
        m_firstFolded.erase(first);
        return;
    }
    KIV_Command* control = first->first;
    folded.event = std::find_if(
        next, m_pendingEvents.end(), [control](const PendingEvent& event) { return event.control.get() == control; });
}

// The payload points into the received item and is valid only as long as that is. An item with an
// own length of 40 bytes gives 24 payload bytes from offset 16; bytes received beyond the item's
// own length are left out. On false the output parameters stay untouched.
bool KIV_Device::findSetupPayload(const uint8* item, int32 length, const uint8*& payload, int32& payloadLength)
{
    const int32 itemLength = UnitFrames::itemLength(item, length);
    if (itemLength == 0 || length <= UnitFrames::kItemHeaderLength
        || item[UnitFrames::kItemTypeOffset] != UnitFrames::kItemSetupPayload)
        return false;
    payload = item + UnitFrames::kItemHeaderLength;
    payloadLength = itemLength - UnitFrames::kItemHeaderLength;
    return true;
}

bool KIV_Device::onMessage(const uint8* item, int32 length, bool)
{
    const uint8* payload = nullptr;
    int32 payloadLength = 0;
    // The payload is handed on only when one was found, so the null start value does not reach the
    // setup data.
    return findSetupPayload(item, length, payload, payloadLength) && loadSetupPayload(payload, payloadLength);
}

bool KIV_Device::loadSetupPayload(const uint8* payload, int32 length)
{
    // Under the lock: the setup data is not let go on this receive thread. It only copies
    // the document and posts it to the main thread.
    FLockGuard guard(&m_lock);
    return m_setupDevice && m_setupDevice->loadHardwareSetup(payload, length);
}

IPtr<SetupDevice> KIV_Device::setupDevice()
{
    return lockedMember(m_setupDevice);
}

void KIV_Device::setSetupDevice(SetupDevice* setupDevice)
{
    setLockedMember(m_setupDevice, setupDevice);
}

void KIV_Device::setDeviceRole(int32 role)
{
    m_deviceRole = role;
}

bool KIV_Device::initialize()
{
    return false;
}

bool KIV_Device::isInitialized()
{
    return m_initialized;
}

bool KIV_Device::isShutDown()
{
    return m_shutDown;
}

void KIV_Device::shutdown(int32)
{
    m_shutDown = true;
}

void KIV_Device::resume()
{
    m_shutDown = false;
    // The device counts as running again whatever the role; only the sending depends on it.
    if (m_communication && m_communication->hostRole() == 0)
        sendWholeHardwareSetup();
}

bool KIV_Device::sendSetupItem(const char8* item, const String& value, const String& unit, bool send)
{
    // setupDevice holds the lock just for taking the reference, so receive threads can go on
    // queueing while the item is sent.
    const IPtr<SetupDevice> setup = setupDevice();
    return setup && item && setup->sendHardwareSetup(String(item), value, unit, false, send);
}

void KIV_Device::sendWholeHardwareSetup()
{
    // Empty texts with the fourth argument true stand for the whole setup; sendSetupItem passes
    // false there and names one item.
    if (const IPtr<SetupDevice> setup = setupDevice())
        setup->sendHardwareSetup(String(), String(), String(), true, true);
}

uint8 KIV_Device::hostSlotCount() const
{
    if (m_hostProductKind == IUnitCommunication::kLumbra && deviceVersionAtLeast(m_hostVersion, 9, 5, 50))
        return 16;
    if (m_hostProductKind == IUnitCommunication::kTessly && deviceVersionAtLeast(m_hostVersion, 8, 3, 20))
        return 16;
    return 8;
}
