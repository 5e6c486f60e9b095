#pragma once

#include <cstdint>

// The listener of Dante events: the Dante module's server object hands its listeners the
// events of the Dante interface object in the host's idle time, and a program that opens the
// interface object itself (crewlink) registers on it directly. Listeners are not
// reference-counted: one removes itself before it goes away.
namespace Dante {

// The codes of notify, with the meaning of its text and values.
enum NotificationCode : std::int32_t {
    // Device name; the device kind (1 to 4) and the number of its receive channels.
    kDeviceActive = 0,
    // Device name: the device went away or is being opened again.
    kDeviceRemoved = 1,
    // Device name: a part of the device changed.
    kRxChannelsChanged = 3,
    kTxChannelsChanged = 4,
    kRxFlowsChanged = 5,
    kTxFlowsChanged = 6,
    kTxLabelsChanged = 7,
    kPropertiesChanged = 8,
    // Device name; the current and the next sample rate in Hz.
    kSampleRateStatus = 9,
    // Device name; the current pull-up.
    kPullUpStatus = 10,
    // No text: the configuration has no valid interface (only to listeners of the
    // interface object itself).
    kNoValidInterface = 256,
    // Empty text; the primary and the secondary interface name, each a pointer to UTF-16
    // text that lives until notify returns.
    kInterfacesChanged = 257,
    // No text: the configuration lock changed (only to listeners of the interface object
    // itself).
    kConfigLockChanged = 258,
    // kModuleName; one of ModuleState.
    kModuleAnnouncement = 0x10000000,
};

// The text of the module's own announcements.
inline constexpr const char* kModuleName = "Ulmero VELT Extension";

// The first value of kModuleAnnouncement. A listener that gets kModuleTerminated calls its
// handler no more and finds the server again.
enum ModuleState : std::int64_t {
    kModuleTerminated = 0,
    kModuleReady = 1,
    kModuleStopping = 2,
};

class INotification {
public:
    // text is null or lives until notify returns.
    virtual void notify(const char* text, std::int32_t code, std::int64_t value1, std::int64_t value2) = 0;

protected:
    ~INotification() = default;
};

} // namespace Dante
