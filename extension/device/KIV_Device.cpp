#include "extension/device/KIV_Device.h"

#include "base/core/thread/FLockGuard.h"
#include "base/modules/host/IHostApplicationInfo.h"
#include "base/modules/host/IHostIdleService.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "extension/device/KIV_Command.h"
#include "extension/net/KIV_Communication.h"
#include "extension/net/NetworkSetup.h"
#include "extension/net/UnitFrames.h"
#include "extension/settings/unit/SetupDevice.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

using namespace Quillmark;

class KIV_Device::IdleLink : public FObject, public IIdleHandler {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit IdleLink(KIV_Device* device)
        : m_device(device)
    {
    }

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IIdleHandler>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    void onIdle() override
    {
        if (m_device)
            m_device->onIdle();
    }
    void forget() { m_device = nullptr; }

private:
    KIV_Device* m_device;
};

namespace {

// The control classes whose queued events are folded together.
constexpr const char8* kCoalescedWheelClass = "KIV_WheelCtrl";
constexpr const char8* kCoalescedFaderClass = "KIV_Fader";
constexpr const char8* kCoalescedEncoderClass = "KIV_REncoder";

// The decimal number at text; 0 when there is none.
int32 deviceVersionNumber(const char8* text)
{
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

KIV_Device::KIV_Device(IHostServiceDirectory* hostContext, KIV_Communication* communication, int32 deviceId,
    int32 deviceRole, uint64 unitKey)
    : m_hostContext(hostContext)
    , m_communication(communication)
    , m_deviceId(deviceId)
    , m_deviceRole(deviceRole)
    , m_unitKey(unitKey)
{
    readHostApplication();
    const OPtr<IHostIdleService> idle = lookupHostService<IHostIdleService>(hostContext);
    if (!idle)
        return;
    m_idleLink = adoptRef(new IdleLink(this));
    idle->addIdleHandler(m_idleLink.get());
}

KIV_Device::~KIV_Device()
{
    if (!m_idleLink)
        return;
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
        m_hostProductKind = NetworkSetup::kLumbra;
    else if (name && std::strcmp(name, "Tessly") == 0)
        m_hostProductKind = NetworkSetup::kTessly;
    const char8* version = application->getApplicationVersion();
    if (!version)
        return;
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
    return FObject::queryInterface(iid, obj);
}

// The controls run without the lock, so that receive threads queueing meanwhile do not wait
// for them; what they queue runs on the next pass.
void KIV_Device::onIdle()
{
    std::list<PendingEvent> events;
    {
        FLockGuard guard(&m_lock);
        events.swap(m_pendingEvents);
    }
    for (const PendingEvent& event : events)
        event.control->input(event.value, event.modifier);
}

void KIV_Device::queueControlEvent(KIV_Command* control, int32 value, uint8 modifier)
{
    if (!control)
        return;
    FLockGuard guard(&m_lock);
    if (control->isTypeOf(kCoalescedWheelClass, true) || control->isTypeOf(kCoalescedFaderClass, true))
        coalesceWheelOrFader(control, modifier);
    else if (control->isTypeOf(kCoalescedEncoderClass, true) && !coalesceEncoder(control, value, modifier))
        return;
    if (m_pendingEvents.size() >= kMaxPendingEvents)
        return;
    m_pendingEvents.push_back({ control, value, modifier });
}

// Only the first queued event of the control is looked at.
void KIV_Device::coalesceWheelOrFader(KIV_Command* control, uint8 modifier)
{
    auto first = std::find_if(m_pendingEvents.begin(), m_pendingEvents.end(),
        [control](const PendingEvent& event) { return event.control == control; });
    if (first != m_pendingEvents.end() && first->modifier == modifier)
        m_pendingEvents.erase(first);
}

// A step of 0 is never queued; steps of one direction add up, up to the limits of the
// value.
bool KIV_Device::coalesceEncoder(KIV_Command* control, int32& value, uint8 modifier)
{
    if (value == 0)
        return false;
    auto first = std::find_if(m_pendingEvents.begin(), m_pendingEvents.end(),
        [control](const PendingEvent& event) { return event.control == control; });
    if (first != m_pendingEvents.end() && first->modifier == modifier && (first->value > 0) == (value > 0)) {
        const int64 sum = int64(first->value) + value;
        value = int32(std::clamp<int64>(sum, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
        m_pendingEvents.erase(first);
    }
    return value != 0;
}

bool KIV_Device::findSetupPayload(const uint8* item, int32 length, const uint8*& payload, int32& payloadLength)
{
    if (!item || length <= UnitFrames::kItemHeaderLength || item[UnitFrames::kItemTypeOffset] != kItemSetupPayload)
        return false;
    const uint32 itemLength = UnitFrames::get32(item + UnitFrames::kLengthOffset);
    if (itemLength < uint32(UnitFrames::kItemHeaderLength) || itemLength > uint32(length))
        return false;
    payload = item + UnitFrames::kItemHeaderLength;
    payloadLength = int32(itemLength) - UnitFrames::kItemHeaderLength;
    return true;
}

bool KIV_Device::onMessage(const uint8* item, int32 length, bool)
{
    const uint8* payload = nullptr;
    int32 payloadLength = 0;
    return findSetupPayload(item, length, payload, payloadLength) && loadSetupPayload(payload, payloadLength);
}

bool KIV_Device::loadSetupPayload(const uint8* payload, int32 length)
{
    const IPtr<SetupDevice> setup = setupDevice();
    return setup && setup->loadHardwareSetup(payload, length);
}

IPtr<SetupDevice> KIV_Device::setupDevice()
{
    FLockGuard guard(&m_lock);
    return m_setupDevice;
}

void KIV_Device::setSetupDevice(SetupDevice* setupDevice)
{
    FLockGuard guard(&m_lock);
    m_setupDevice = setupDevice;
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
    NetworkSetup* setup = m_communication ? m_communication->networkSetup() : nullptr;
    if (setup && setup->hostRole() == 0)
        sendWholeHardwareSetup();
}

void KIV_Device::sendWholeHardwareSetup()
{
    if (const IPtr<SetupDevice> setup = setupDevice())
        setup->sendHardwareSetup(String(), String(), String(), true, true);
}

uint8 KIV_Device::hostSlotCount() const
{
    if (m_hostProductKind == NetworkSetup::kLumbra && deviceVersionAtLeast(m_hostVersion, 9, 5, 50))
        return 16;
    if (m_hostProductKind == NetworkSetup::kTessly && deviceVersionAtLeast(m_hostVersion, 8, 3, 20))
        return 16;
    return 8;
}
