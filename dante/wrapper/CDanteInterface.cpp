/*
 * Brings the Dante parts up in order, runs one pass of each pump and answers queries about devices
 * and channels. The parts depend on each other: conmon must be connected before the browse
 * interfaces can be read from its networks, and those must be set before browsing starts. Each
 * pump waits for its sockets without the processing lock, then takes it for one step of the stack.
 * Queries and changes look a device up by name under the device-list lock instead, so they can run
 * while a pump is waiting. Internal steps give AUD_ codes, which are turned into InterfaceResult
 * values at the public methods.
 */
#include "dante/wrapper/CDanteInterface.h"

#include "dante/stack/io/Environment.h"
#include "dante/wrapper/WrapperTime.h"

#include <cstdio>
#include <mutex>
#include <strings.h>
#include <string>

namespace Dante {
namespace {

using namespace dante;
using Routing::CDevice;

constexpr dante::aud_utf16_t kEmptyName[1] = { 0 };
constexpr int kOpenRounds = Cmm::kWaitRounds;
constexpr std::int64_t kOpenStepMilliseconds = Cmm::kWaitStepMilliseconds;

// One buffer per thread, so callers on different threads don't overwrite each other's answers. A
// second call of keepText on the same thread replaces the text that the first one returned.
thread_local std::string t_text;

const char* keepText(std::string text)
{
    t_text = std::move(text);
    return t_text.c_str();
}

bool hasName(const aud_utf16_t* name)
{
    return name && name[0];
}

std::int32_t okOrFailed(int result)
{
    return result == AUD_SUCCESS ? kResultOk : kResultFailed;
}

// The end of a pump's pass that failed or found nothing to do: the pump pauses first.
std::int32_t pausedWith(std::int32_t result)
{
    sleepMilliseconds(kPumpSleepMilliseconds);
    return result;
}

// Runs a step of the stack under the processing lock; done when it succeeds, else a failed
// pass.
template<class Step>
std::int32_t lockedPass(std::recursive_mutex& processing, Step step, std::int32_t done)
{
    int result;
    {
        // The guard's scope ends before pausedWith below, so a failed pass sleeps without holding
        // up the other pumps.
        std::lock_guard guard(processing);
        result = step();
    }
    return result == AUD_SUCCESS ? done : pausedWith(kResultFailed);
}

} // namespace

std::int32_t CDanteInterface::open(const aud_utf16_t* primary, const aud_utf16_t* secondary, bool lock)
{
    // openInner returns from many places, so the flag is set and cleared here around the whole
    // call.
    m_opening = true;
    int result = openInner(primary, secondary, lock);
    m_opening = false;
    if (result == AUD_SUCCESS)
        return kResultOk;
    if (result == AUD_ERR_NOTCONN)
        return kResultConmonNotConnected;
    // openInner gives this code when no names were passed and the stored configuration is invalid,
    // and also when a newly configured one didn't become ready in time. Its other failures use
    // different codes so that they end as kResultFailed.
    if (result == AUD_ERR_INVALIDSTATE)
        return kResultNoValidInterface;
    return kResultFailed;
}

// Runs the start sequence and returns at the first failure. It stops nothing it has already
// started; that is left to the deletion of the object.
int CDanteInterface::openInner(const aud_utf16_t* primary, const aud_utf16_t* secondary, bool lock)
{
    if (!m_env)
        return AUD_ERR_INVALIDPARAMETER;
    bool named = hasName(primary) || hasName(secondary);
    int result = Cmm::CCmmBase::start(m_env);
    // An invalid configuration is tolerated only if the caller named an interface, because
    // configure below can then replace it. The same result with any other status becomes
    // AUD_ERR_FAULT, which keeps open from reporting it as a missing valid interface.
    if (result == AUD_ERR_INVALIDSTATE) {
        if (status() != CMM_STATUS_INVALID_CONFIG)
            return AUD_ERR_FAULT;
        if (!named)
            return AUD_ERR_INVALIDSTATE;
    } else if (result != AUD_SUCCESS) {
        return result;
    }
    cmmListeners().add(this);
    if (named) {
        result = configure(primary, secondary, lock, true);
        if (result != AUD_SUCCESS)
            return result;
        // The status is checked once more than the loop pauses: with a limit of 3 it is read in
        // rounds 0 to 3, with three pauses between. An invalid configuration ends the wait at
        // once, since the names just given were not accepted.
        for (int round = 0;; ++round) {
            if (status() == CMM_STATUS_INVALID_CONFIG)
                return AUD_ERR_NOTINITIALISED;
            if (status() == CMM_STATUS_READY)
                break;
            if (round == kOpenRounds)
                return AUD_ERR_INVALIDSTATE;
            // The owner's pumps start only after open, so the CMM has to be driven from here or
            // its status would not move on. No deadline is wanted, hence the null.
            CCmmBase::process(nullptr);
            sleepMilliseconds(kOpenStepMilliseconds);
        }
    } else if (lock) {
        result = setLock(true, true);
        if (result != AUD_SUCCESS)
            return result;
    }
    result = ConMon::CConMonBase::start(m_env);
    if (result != AUD_SUCCESS)
        return result;
    // This counter is shared by the conmon wait and the browse retries, so together they stay
    // within one budget. With a limit of 10, a connection after 4 rounds leaves browsing 7 tries
    // with 6 pauses between them.
    int round = 0;
    for (; !connected() && round < kOpenRounds; ++round) {
        ConMon::CConMonBase::processConmon();
        sleepMilliseconds(kOpenStepMilliseconds);
    }
    if (!connected())
        return AUD_ERR_NOTCONN;
    // Needs the conmon connection made above, because the interface indexes come from its
    // networks.
    int indexes[2] = {};
    std::size_t count = 0;
    result = collectBrowseInterfaces(indexes, &count);
    if (result != AUD_SUCCESS)
        return result;
    result = Browsing::CBrowseBase::start(m_env);
    if (result != AUD_SUCCESS)
        return result;
    setInterfaces(indexes, count);
    for (;; ++round) {
        result = startBrowsing();
        // Only a DNS-SD failure is worth another try; success and every other error leave the
        // loop. Browsing is tried at least once, even if conmon used up all the rounds.
        if (result != AUD_ERR_DNSSDFAIL || round >= kOpenRounds)
            break;
        sleepMilliseconds(kOpenStepMilliseconds);
    }
    if (result != AUD_SUCCESS)
        return result;
    return Routing::CDevicesBase::start(m_env);
}

// Network 0 is matched with the current primary name and any later one with the secondary. A
// network whose name is empty is skipped, so a computer with only a primary gives a count of 1.
// With no named network the result is an error, and open stops before browsing.
int CDanteInterface::collectBrowseInterfaces(int* indexes, std::size_t* count) const
{
    if (!connected())
        return AUD_ERR_NOTCONN;
    const ccl_networks& networks = ConMon::CConMonBase::networks();
    *count = 0;
    for (std::size_t i = 0; i < networks.count && i < CCL_MAX_INTERFACES; ++i) {
        if (hasName(current(i == 0).name))
            indexes[(*count)++] = static_cast<int>(networks.interfaces[i].index);
    }
    return *count >= 1 && *count <= 2 ? AUD_SUCCESS : AUD_ERR_INVALIDPARAMETER;
}

aud_utime_t CDanteInterface::waitTime()
{
    return aud_utime_from_microseconds(kSocketWaitMicroseconds);
}

int CDanteInterface::wait(aud_socket_set* set) const
{
    aud_utime_t timeout = waitTime();
    int ready = 0;
    if (aud_socket_set_wait(set, nullptr, nullptr, &timeout, &ready) != AUD_SUCCESS)
        return -1;
    return ready > 0 ? 1 : 0;
}

// Must be called inside the step that lockedPass runs, so that the check and the use of the set
// fall under the same hold of the processing lock. Checked earlier, the set could go stale while
// waiting for the lock. A stale set is emptied rather than the pass skipped, so the step still
// runs.
const aud_socket_set* CDanteInterface::currentReady(const CSockets& sockets, std::uint64_t generation,
    aud_socket_set* ready)
{
    if (!sockets.isCurrent(generation))
        *ready = {};
    return ready;
}

// A zero deadline counts as due, so the first pass runs its step even without a ready socket and
// lets it fill in a real deadline. Otherwise the deadline must lie strictly before now; one equal
// to the current time waits for the next pass.
bool CDanteInterface::due(const aud_utime_t& deadline) const
{
    if (deadline.tv_sec == 0 && deadline.tv_usec == 0)
        return true;
    return aud_utime_compare(deadline, aud_time_now()) < 0;
}

template<class Step>
std::int32_t CDanteInterface::deadlinePass(int ready, const aud_utime_t& deadline, Step step)
{
    if (ready < 0)
        return pausedWith(kResultFailed);
    if (ready == 0 && !due(deadline))
        return pausedWith(kResultNothingDue);
    return lockedPass(m_processing, step, kResultOk);
}

std::int32_t CDanteInterface::processBrowse()
{
    CSockets& sockets = browseSockets();
    if (sockets.count() == 0)
        return pausedWith(kResultNothingToWaitOn);
    aud_socket_set ready;
    std::uint64_t generation = 0;
    // The generation recorded with this wait is what currentReady later compares, to tell whether
    // the sockets changed in between.
    int count = sockets.wait(&ready, &generation, waitTime());
    return deadlinePass(count, m_browseDeadline, [&] {
        return Browsing::CBrowseBase::processBrowse(currentReady(sockets, generation, &ready), &m_browseDeadline);
    });
}

std::int32_t CDanteInterface::processRouting()
{
    CSockets& sockets = routingSockets();
    if (sockets.count() == 0)
        return pausedWith(kResultNothingToWaitOn);
    aud_socket_set ready;
    std::uint64_t generation = 0;
    int count = sockets.wait(&ready, &generation, waitTime());
    if (count < 0)
        return pausedWith(kResultFailed);
    // The routing set keeps no deadline here, so a quiet wait does the timed work itself, with an
    // empty ready set. The devices stuck in a pending state are looked at only on these quiet
    // passes.
    if (count == 0) {
        {
            std::lock_guard guard(m_processing);
            // Requests that wait for an answer expire with the routing pump's passes.
            aud_socket_set none;
            Routing::CDevicesBase::processRouting(&none);
            checkPendingDevices();
        }
        return pausedWith(kResultNothingDue);
    }
    return lockedPass(
        m_processing,
        [&] { return Routing::CDevicesBase::processRouting(currentReady(sockets, generation, &ready)); },
        kResultOk);
}

std::int32_t CDanteInterface::processConmon()
{
    aud_socket_t socket = conmonSocket();
    if (socket == AUD_SOCKET_INVALID) {
        // Between connections the client's own deadlines bring the next attempt.
        {
            std::lock_guard guard(m_processing);
            ConMon::CConMonBase::processConmon();
        }
        return pausedWith(kResultNothingToWaitOn);
    }
    aud_socket_set set;
    aud_socket_set_add(&set, socket);
    int ready = wait(&set);
    // A quiet wait that processes well returns kResultNothingDue without the extra pause, since
    // the wait itself has already taken up to a second.
    if (ready < 0)
        return pausedWith(kResultFailed);
    // Also on a quiet wait: the keepalives and time-outs of the connection are due.
    return lockedPass(
        m_processing, [this] { return ConMon::CConMonBase::processConmon(); },
        ready ? kResultOk : kResultNothingDue);
}

std::int32_t CDanteInterface::processCmm()
{
    aud_socket_t socket = Cmm::CCmmBase::socket();
    if (socket == AUD_SOCKET_INVALID)
        return pausedWith(kResultNothingToWaitOn);
    aud_socket_set set;
    aud_socket_set_add(&set, socket);
    return deadlinePass(wait(&set), m_cmmDeadline, [this] { return Cmm::CCmmBase::process(&m_cmmDeadline); });
}

// An index outside 0 to 3 fails at once, without the pause that the pumps make on failure.
std::int32_t CDanteInterface::pump(int index)
{
    switch (index) {
    case 0:
        return processBrowse();
    case 1:
        return processRouting();
    case 2:
        return processConmon();
    case 3:
        return processCmm();
    }
    return kResultFailed;
}

std::uint16_t CDanteInterface::getInterfaceCount() const
{
    return offeredCount();
}

const aud_utf16_t* CDanteInterface::getInterfaceName(std::int32_t index) const
{
    // The bound is the number of slots, not getInterfaceCount, so an index past the count but
    // within the slots still returns that slot's name.
    if (index < 0 || index >= static_cast<std::int32_t>(Cmm::kOfferedInterfaces))
        return nullptr;
    return offered(static_cast<std::size_t>(index)).name;
}

std::int32_t CDanteInterface::configureInterfaces(const aud_utf16_t* primary, const aud_utf16_t* secondary,
    bool lock)
{
    return okOrFailed(configure(primary, secondary, lock, false));
}

bool CDanteInterface::isConfigLocked() const
{
    return lockedByOther() || ownLock();
}

std::int32_t CDanteInterface::lockConfig()
{
    return okOrFailed(setLock(true, false));
}

std::int32_t CDanteInterface::unlockConfig()
{
    return okOrFailed(setLock(false, false));
}

// Before the CMM is started this gives an empty name, not null.
const aud_utf16_t* CDanteInterface::getCurrentInterfaceName(bool primary) const
{
    return started() ? current(primary).name : kEmptyName;
}

std::int32_t CDanteInterface::getDeviceCount() const
{
    std::lock_guard guard(m_deviceLock);
    return static_cast<std::int32_t>(m_devices.size());
}

const char* CDanteInterface::getDeviceName(std::int32_t index) const
{
    std::lock_guard guard(m_deviceLock);
    // The list can shrink between getDeviceCount and this call, so a caller that loops over
    // indexes must expect null.
    if (index < 0 || static_cast<std::size_t>(index) >= m_devices.size())
        return nullptr;
    // Points into the device's own string, not a copy, and the lock is gone once this returns. The
    // text lasts only as long as the device and its present name.
    return m_devices[static_cast<std::size_t>(index)]->name().c_str();
}

bool CDanteInterface::isDeviceActive(const char* name) const
{
    std::lock_guard guard(m_deviceLock);
    const CDevice* device = findDevice(name);
    return device && device->state() == DR_DEVICE_STATE_ACTIVE;
}

std::int32_t CDanteInterface::getDeviceKind(const char* name) const
{
    std::lock_guard guard(m_deviceLock);
    const CDevice* device = findDevice(name);
    return device ? announcedKind(device) : Browsing::kKindUnknown;
}

const char* CDanteInterface::getDeviceModelId(const char* name) const
{
    std::lock_guard guard(m_deviceLock);
    const CDevice* device = findDevice(name);
    return device ? device->browseInfo().modelId() : nullptr;
}

// An unknown device also gives 0, the same as one without channels.
std::uint16_t CDanteInterface::getChannelCount(const char* name, bool receive) const
{
    std::lock_guard guard(m_deviceLock);
    const CDevice* device = findDevice(name);
    if (!device)
        return 0;
    return receive ? device->rxCount() : device->txCount();
}

// Doesn't take the device-list lock: the caller must hold it for as long as it uses the channel.
const dr_rxchannel* CDanteInterface::rxChannelOf(const char* name, std::int32_t channel) const
{
    const CDevice* device = findDevice(name);
    // The range is checked before the cast to 16 bits, which would turn channel 65536 into 0 and
    // answer for the wrong channel.
    if (!device || channel < 0 || channel >= device->rxCount())
        return nullptr;
    return device->rxChannel(static_cast<std::uint16_t>(channel));
}

const char* CDanteInterface::getChannelConnectedTo(const char* name, std::int32_t channel) const
{
    std::lock_guard guard(m_deviceLock);
    const dr_rxchannel* rx = rxChannelOf(name, channel);
    if (!rx || !rx->txChannel[0])
        return nullptr;
    // Joined as channel@device, for example "Left@Stage", in the thread's buffer.
    return keepText(std::string(rx->txChannel) + "@" + rx->txDevice);
}

const char* CDanteInterface::getSubscribedDevice(const char* name, std::int32_t channel) const
{
    std::lock_guard guard(m_deviceLock);
    const dr_rxchannel* rx = rxChannelOf(name, channel);
    if (!rx || !rx->txDevice[0])
        return nullptr;
    // findDevice can't give null here: rxChannelOf found the same name under this hold of the
    // lock.
    const Routing::SubscriptionRecord* record = findDevice(name)->subscription(static_cast<std::uint16_t>(channel));
    // A resolved subscription knows its transmitter by default name, so the listed device is
    // searched by that, ignoring case, and its present name is answered. If it isn't listed, the
    // name held in the receive channel is used.
    if (record && record->resolved) {
        for (const CDevice* device : m_devices) {
            if (strcasecmp(device->browseInfo().defaultName(), record->txDeviceDefaultName.c_str()) == 0)
                return device->name().c_str();
        }
    }
    return rx->txDevice;
}

const char* CDanteInterface::getSubscribedChannel(const char* name, std::int32_t channel) const
{
    std::lock_guard guard(m_deviceLock);
    const dr_rxchannel* rx = rxChannelOf(name, channel);
    if (!rx || !rx->txChannel[0])
        return nullptr;
    const Routing::SubscriptionRecord* record = findDevice(name)->subscription(static_cast<std::uint16_t>(channel));
    if (record && record->resolved)
        return keepText(record->txChannelName);
    return rx->txChannel;
}

// Returns 0 for an unknown device or channel, which can't be told from a status whose value is 0.
std::uint8_t CDanteInterface::getChannelStatus(const char* name, std::int32_t channel) const
{
    std::lock_guard guard(m_deviceLock);
    const dr_rxchannel* rx = rxChannelOf(name, channel);
    return rx ? static_cast<std::uint8_t>(rx->subscriptionStatus) : 0;
}

std::uint8_t CDanteInterface::getChannelAvail(const char* name, std::int32_t channel) const
{
    std::lock_guard guard(m_deviceLock);
    const dr_rxchannel* rx = rxChannelOf(name, channel);
    return rx ? rx->slots : 0;
}

std::uint8_t CDanteInterface::getChannelActive(const char* name, std::int32_t channel) const
{
    std::lock_guard guard(m_deviceLock);
    const dr_rxchannel* rx = rxChannelOf(name, channel);
    return rx ? rx->activeSlots : 0;
}

const char* CDanteInterface::getRxChannelName(const char* name, std::int32_t channel) const
{
    std::lock_guard guard(m_deviceLock);
    const dr_rxchannel* rx = rxChannelOf(name, channel);
    return rx ? rx->name : nullptr;
}

// The use count is taken under the list lock, which is then let go, so the request to the device
// doesn't block the list. Meanwhile the count holds off removeDevice, for its bounded wait.
std::int32_t CDanteInterface::setSubscription(const char* rxDevice, std::int32_t channel, const char* txDevice,
    const char* txChannel)
{
    CDevice* device = nullptr;
    {
        std::lock_guard guard(m_deviceLock);
        device = findDevice(rxDevice);
        if (!device)
            return kResultNoDevice;
        device->acquire();
    }
    // A negative channel is refused before the cast, since -1 would become 65535. The failure goes
    // through the same release below.
    int result = channel < 0 ? AUD_ERR_RANGE
                             : device->setSubscription(static_cast<std::uint16_t>(channel), txDevice, txChannel);
    std::lock_guard guard(m_deviceLock);
    // The count is changed only with the list lock held, on acquire and release alike. After this
    // the device may be removed, so only the saved result is used.
    device->release();
    return okOrFailed(result);
}

// Holds the device by its use count in the same way as setSubscription; each path after acquire
// must reach the release.
std::int32_t CDanteInterface::setChannelName(const char* name, std::int32_t channel, const char* newName)
{
    CDevice* device = nullptr;
    {
        std::lock_guard guard(m_deviceLock);
        device = findDevice(name);
        if (!device)
            return kResultNoDevice;
        device->acquire();
    }
    int result = channel < 0 ? AUD_ERR_RANGE : device->setName(static_cast<std::uint16_t>(channel), newName);
    std::lock_guard guard(m_deviceLock);
    device->release();
    return okOrFailed(result);
}

std::int32_t CDanteInterface::identifyDevice(const char* name)
{
    {
        std::lock_guard guard(m_deviceLock);
        // Only checks that the device is listed. The request is sent by name after the lock is let
        // go, so no use count is needed, and a device that leaves in between is left to the result
        // of sendRequest.
        if (!findDevice(name))
            return kResultNoDevice;
    }
    return okOrFailed(sendRequest(name, ConMon::kRequestIdentify));
}

} // namespace Dante
