#pragma once

#include "dante/stack/control/CmmClient.h"
#include "dante/wrapper/CNotification.h"

#include <atomic>
#include <cstdint>
#include <mutex>

// The wrapper of the CMM client: it starts the client, waits for the computer's Dante
// configuration to be ready, keeps the interfaces offered and the current primary and
// secondary interface, sets them, and tells its listeners (no text) when the
// configuration is invalid (1), the current interfaces changed (2, the names as UTF-16
// pointers) or the lock changed (3). Requests are serialised by a busy flag: a caller
// waits in 10 ms steps while the CMM pump finishes an earlier one, 1000 steps at most.
namespace Dante::Cmm {

inline constexpr std::size_t kOfferedInterfaces = 8;
inline constexpr int kWaitRounds = 1000;
inline constexpr int kWaitStepMilliseconds = 10;

enum CmmEvent : std::int32_t {
    kCmmInvalidConfig = 1,
    kCmmInterfacesChanged = 2,
    kCmmLockChanged = 3,
};

struct InterfaceName {
    dante::aud_utf16_t name[dante::CMM_NAME_UNITS + 1] = {};
    std::uint32_t keyValue = 0;
    std::uint16_t keyNumber = 0;
};

class CCmmBase {
public:
    CCmmBase() = default;
    virtual ~CCmmBase();
    CCmmBase(const CCmmBase&) = delete;
    CCmmBase& operator=(const CCmmBase&) = delete;

    // Starts the client and waits for the Ready status: INVALIDSTATE for Invalid Config,
    // TIMEDOUT after 1000 rounds; a failure leaves no client.
    int start(dante::aud_env* env);
    // Configures the interfaces (null: keep the current one, empty: none).
    int configure(const dante::aud_utf16_t* primary, const dante::aud_utf16_t* secondary, bool lock, bool wait);
    int setLock(bool lock, bool wait);
    // One processing pass of the client (the CMM pump); next gets its deadline.
    int process(dante::aud_utime_t* next);
    dante::aud_socket_t socket() const;

    std::uint16_t status() const { return m_status; }
    std::uint16_t offeredCount() const { return m_offeredCount; }
    const InterfaceName& offered(std::size_t index) const { return m_offered[index]; }
    const InterfaceName& current(bool primary) const { return m_current[primary ? 0 : 1]; }
    bool lockedByOther() const { return m_lockedByOther; }
    bool ownLock() const;
    bool started() const { return m_client != nullptr; }
    CNotification& cmmListeners() { return m_listeners; }

protected:
    // Stops and deletes the client.
    void stopCmm();

private:
    static void eventCallback(dante::cmm_client* client, unsigned flags, dante::aud_error_t error, void* context);
    void event(unsigned flags);
    void stateChanged();
    int connect();
    int beginRequest();
    int endRequest();
    int waitRequest();
    int configInterfaces(const dante::aud_utf16_t* primary, const dante::aud_utf16_t* secondary);
    int send(bool wait);

    dante::aud_env* m_env = nullptr;
    dante::cmm_client* m_client = nullptr;
    std::atomic<std::uint16_t> m_status { 0 };
    dante::cmm_config_request m_request {};
    std::recursive_mutex m_lock;
    std::atomic<bool> m_busy { false };
    std::uint16_t m_offeredCount = 0;
    InterfaceName m_offered[kOfferedInterfaces];
    InterfaceName m_current[2];
    bool m_lockedByOther = false;
    CNotification m_listeners;
};

} // namespace Dante::Cmm
