#pragma once

#include "dante/wrapper/CBrowseBase.h"
#include "dante/wrapper/CCmmBase.h"
#include "dante/wrapper/CConMonBase.h"
#include "dante/wrapper/CDevice.h"
#include "dante/wrapper/CDevicesBase.h"
#include "dante/wrapper/CNotification.h"
#include "dante/wrapper/INotification.h"

#include <cstdint>
#include <mutex>
#include <vector>

// The state of the Dante interface object and its device tracking: one routing device
// object per Dante device that browsing finds, classified, watched through conmon, and
// the translation of browse changes, device events, monitoring messages and CMM changes
// into the listeners' codes (INotification). Everything here runs on the pump threads
// under the processing lock; the device list and the pending list have locks of their
// own, and a device found under the list's lock is kept by its use count while the lock
// is let go.
namespace Dante {

// How long removeDevice waits for a device's users, in one-second steps, before it gives
// the device up (leaving it allocated) rather than block the pump for ever.
inline constexpr int kRemoveWaitSteps = 5;
inline constexpr std::int64_t kReopenPauseMilliseconds = 1000;
inline constexpr std::int64_t kQueryingLimitSeconds = 10;

class CDanteBase : public INotification,
                   public Routing::CDevicesBase,
                   public Browsing::CBrowseBase,
                   public ConMon::CConMonBase,
                   public Cmm::CCmmBase {
public:
    CDanteBase();
    ~CDanteBase() override;

    // Listeners of the interface object: appended unless present (null ignored).
    bool addListener(INotification* listener) { return m_listeners.add(listener); }
    bool removeListener(INotification* listener) { return m_listeners.remove(listener); }

    // Closes the device, tells the listeners it went (with announce), pauses a second and
    // opens it again by name.
    int reopenDevice(Routing::CDevice* device, bool announce);
    // Re-opens the devices stuck in QUERYING for more than 10 s or in ERROR.
    void checkPendingDevices();
    // Takes the device out of the lists and closes it; false when it was not listed, or
    // when its users kept it beyond the bounded wait (it is then left allocated).
    bool removeDevice(Routing::CDevice* device);
    // The device of that name, taken out (the caller deletes it); null when none.
    Routing::CDevice* detachDevice(const char* name, bool* wasActive);

    // The device events (with a device name) and the CMM's (without).
    void notify(const char* text, std::int32_t code, std::int64_t value1, std::int64_t value2) override;

protected:
    void nodeChanged(const dante::db_node* node, int change) override;
    int connectResponse(int result) override;
    int monitoringMessage(const dante::conmon_header* header, const std::uint8_t* body, std::size_t size) override;

    // Under the device-list lock.
    Routing::CDevice* findDevice(const char* name) const;
    // The kind listeners see: a virtual soundcard of this computer is kind 2.
    int announcedKind(const Routing::CDevice* device) const;
    bool isOwnVirtualSoundcard(const Routing::CDevice* device) const;
    void sendQueries(const Routing::CDevice* device);
    void announce(Routing::CDevice* device, std::int64_t value, std::int64_t count);
    void deviceActivated(Routing::CDevice* device, std::int64_t count);
    void deviceAdded(const dante::db_browse_device* node);
    void deviceModified(const dante::db_browse_device* node);
    // The announcement an active device waits for while conmon connects, once.
    void announceDeferred(Routing::CDevice* device);
    void deviceRemoved(const dante::db_browse_device* node);
    void channelChanged(const dante::db_browse_channel* channel, int change);
    void removePending(Routing::CDevice* device);

    dante::aud_env* m_env = nullptr;
    bool m_opening = false;
    mutable std::recursive_mutex m_deviceLock;
    std::vector<Routing::CDevice*> m_devices;
    std::mutex m_pendingLock;
    std::vector<Routing::CDevice*> m_pending;
    CNotification m_listeners;
    std::recursive_mutex m_processing;
};

} // namespace Dante
