#pragma once

#include "dante/wrapper/CDanteBase.h"

#include <cstdint>

// The single object through which the system controls Dante. open starts the computer's
// Dante configuration client, conmon, the browse and the routing device set, in that
// order; from then on the owner pumps it from four threads (browse, routing, conmon, CMM),
// each calling its pump in a loop: a pump waits at most a second for its sockets, then
// processes under the processing lock, or sleeps 100 ms when it failed or found nothing
// due. A socket of the browse or the routing set may close on another pump's thread (a
// device that browsing lost closes its resolve sockets), so those pumps wait through their
// CSockets, which never reads a socket object outside the processing lock, and drop a ready
// set that a refresh made stale. The queries run on any thread under the device list's
// lock. Texts answered live until the next call of the same thread, or while the device
// does. Deleting the object shuts everything down.
namespace Dante {

enum InterfaceResult : std::int32_t {
    kResultOk = 0,
    kResultFailed = -1,
    kResultNoDevice = static_cast<std::int32_t>(0xFFFE0002),
    kResultNoValidInterface = static_cast<std::int32_t>(0xFFFE0003),
    kResultConmonNotConnected = static_cast<std::int32_t>(0xFFFE0004),
    kResultNothingToWaitOn = static_cast<std::int32_t>(0xFFFE0005),
    kResultNothingDue = static_cast<std::int32_t>(0xFFFE0006),
};

inline constexpr std::int64_t kPumpSleepMilliseconds = 100;
inline constexpr std::int64_t kSocketWaitMicroseconds = 1'000'000;

class CDanteInterface : public CDanteBase {
public:
    CDanteInterface() = default;

    // Names are UTF-16, null for none.
    std::int32_t open(const dante::aud_utf16_t* primary, const dante::aud_utf16_t* secondary, bool lock);

    std::int32_t processBrowse();
    std::int32_t processRouting();
    std::int32_t processConmon();
    std::int32_t processCmm();
    // The pump of thread index 0 to 3.
    std::int32_t pump(int index);

    std::uint16_t getInterfaceCount() const;
    const dante::aud_utf16_t* getInterfaceName(std::int32_t index) const;
    std::int32_t configureInterfaces(const dante::aud_utf16_t* primary, const dante::aud_utf16_t* secondary,
        bool lock);
    bool isConfigLocked() const;
    std::int32_t lockConfig();
    std::int32_t unlockConfig();
    const dante::aud_utf16_t* getCurrentInterfaceName(bool primary) const;

    std::int32_t getDeviceCount() const;
    const char* getDeviceName(std::int32_t index) const;
    bool isDeviceActive(const char* name) const;
    std::int32_t getDeviceKind(const char* name) const;
    const char* getDeviceModelId(const char* name) const;
    std::uint16_t getChannelCount(const char* name, bool receive) const;
    const char* getChannelConnectedTo(const char* name, std::int32_t channel) const;
    const char* getSubscribedDevice(const char* name, std::int32_t channel) const;
    const char* getSubscribedChannel(const char* name, std::int32_t channel) const;
    std::uint8_t getChannelStatus(const char* name, std::int32_t channel) const;
    std::uint8_t getChannelAvail(const char* name, std::int32_t channel) const;
    std::uint8_t getChannelActive(const char* name, std::int32_t channel) const;
    const char* getRxChannelName(const char* name, std::int32_t channel) const;
    std::int32_t setSubscription(const char* rxDevice, std::int32_t channel, const char* txDevice,
        const char* txChannel);
    std::int32_t setChannelName(const char* name, std::int32_t channel, const char* newName);
    std::int32_t identifyDevice(const char* name);

private:
    int openInner(const dante::aud_utf16_t* primary, const dante::aud_utf16_t* secondary, bool lock);
    int collectBrowseInterfaces(int* indexes, std::size_t* count) const;
    static dante::aud_utime_t waitTime();
    // Waits on the sockets of set for the socket wait time: 1 readable, 0 none, -1 failed.
    // Only for a socket that no other thread closes (conmon's, the CMM's).
    int wait(dante::aud_socket_set* set) const;
    // The ready set of a wait on a client's sockets, or an empty one when the set changed
    // since (its sockets may have closed); under the processing lock.
    static const dante::aud_socket_set* currentReady(const CSockets& sockets, std::uint64_t generation,
        dante::aud_socket_set* ready);
    // The receive channel of a device under the device list's lock; null when none.
    const dante::dr_rxchannel* rxChannelOf(const char* name, std::int32_t channel) const;
    bool due(const dante::aud_utime_t& deadline) const;
    // A pump's pass over a part that keeps a deadline of its own, after a wait that found
    // ready sockets (or -1 when it failed): the step runs when a socket was ready or the
    // deadline is due.
    template<class Step>
    std::int32_t deadlinePass(int ready, const dante::aud_utime_t& deadline, Step step);

    dante::aud_utime_t m_browseDeadline {};
    dante::aud_utime_t m_cmmDeadline {};
};

} // namespace Dante
