#pragma once

#include "dante/stack/control/ConmonClient.h"
#include "dante/wrapper/CRequestIds.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

// The wrapper of the conmon client: it starts the client on an automatic connection (which
// keeps alive, notices a server that went away and connects again every 5 s by its own
// deadlines, never by sleeping), registers for the status, broadcast and local monitoring
// messages once connected, keeps the computer's host name and network interfaces as
// conmon reports them, subscribes to devices' status messages and sends them the vendor
// requests. Runs on the conmon pump thread under the processing lock, except the sends,
// which the query thread makes under the wrapper's own lock.
namespace Dante::ConMon {

// The vendor requests the wrapper sends.
enum VendorRequest : std::uint16_t {
    kRequestInterface = 0x13,
    kRequestIdentify = 0x63,
    kRequestSampleRate = 0x81,
    kRequestPullUp = 0x85,
};
inline constexpr std::uint32_t kControlTimeoutSeconds = 5;

class CConMonBase {
public:
    CConMonBase() = default;
    virtual ~CConMonBase();
    CConMonBase(const CConMonBase&) = delete;
    CConMonBase& operator=(const CConMonBase&) = delete;

    // NOMEMORY, or the client's error; a failure leaves no client.
    int start(dante::aud_env* env);
    // INVALIDPARAMETER without a name, NOBUFS without a free request entry.
    int subscribe(const char* deviceName);
    int unsubscribe(const char* deviceName);
    // NOTSUPPORTED for another type.
    int sendRequest(const char* deviceName, std::uint16_t type);
    // One pass over the client's sockets (the conmon pump).
    int processConmon();
    dante::aud_socket_t conmonSocket() const;

    bool connected() const { return m_connected; }
    const std::string& hostName() const { return m_hostName; }
    const dante::ccl_networks& networks() const { return m_networks; }
    dante::conmon_client* conmonClient() const { return m_client; }

protected:
    // Connected: registers for the monitoring messages; answers 0 or an error.
    virtual int connectResponse(int result);
    // A monitoring message of another device (status, broadcast, local channels).
    virtual int monitoringMessage(const dante::conmon_header* header, const std::uint8_t* body, std::size_t size);
    void stopConmon();

private:
    static void clientChanged(dante::conmon_client* client, unsigned flags);
    static void deviceNameChanged(dante::conmon_client* client);
    static void requestDone(dante::conmon_client* client, dante::conmon_request* request, dante::aud_error_t error);
    static void handler(dante::conmon_client* client, std::uint16_t channelType, int index,
        const dante::conmon_header* header, const std::uint8_t* body, std::size_t bodySize);
    int sendSubscription(const char* deviceName, bool unsubscribe);
    void readHostName();

    dante::conmon_client* m_client = nullptr;
    std::atomic<bool> m_connected { false };
    std::string m_hostName;
    dante::ccl_networks m_networks {};
    CRequestIds<dante::conmon_request> m_requests;
    mutable std::recursive_mutex m_lock;
};

} // namespace Dante::ConMon
