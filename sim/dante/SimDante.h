#pragma once

#include "sim/common/Bytes.h"
#include "sim/dante/DanteAdverts.h"
#include "sim/dante/SapAnnouncer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sim {

// One simulated Dante device: answers routing requests on one UDP port at the loopback
// address and at its own address, always from that port, advertises its services through
// avahi service-group files and, when asked, announces an AES67 stream over SAP.
class SimDante {
public:
    struct Config {
        std::string name;
        std::string friendlyName; // empty: the name
        std::string host; // the host name of the adverts ("dev1.local")
        std::string address; // its own IPv4 address; empty for the loopback alone
        std::uint16_t port = 0;
        std::uint16_t txChannels = 2;
        std::uint16_t rxChannels = 2;
        // Channels and labels per answer, the rest following on "more records"; 0: all.
        std::uint16_t recordsPerAnswer = 0;
        std::string servicesFolder; // where the service-group files go; empty for none
        std::string sapInterface; // the address of the interface SAP goes out on; empty for none
        std::string model = "ABC"; // the advertised model code
        std::string id = "0011223344556677"; // the advertised device id, 16 hex digits
        // Receive channel N starts subscribed to transmit channel "N" of this device; none
        // when empty.
        std::string feedingDevice;
        // Receive channel N starts subscribed to the Nth of these (transmit channel, device),
        // in place of what feedingDevice gives it.
        std::vector<std::pair<std::string, std::string>> subscriptions;
    };

    explicit SimDante(Config config);
    ~SimDante();

    // Opens the sockets, writes the adverts and announces the stream; false with a message
    // on failure.
    bool start();
    std::uint16_t port() const { return m_config.port; }
    // Serves requests and the commands read from input ("lose": drop the next response)
    // and repeats the stream's announcement until input ends or SIGTERM (which the caller
    // blocks; it is let in while waiting) arrives; then withdraws the stream.
    void run(int input);

private:
    struct RxChannel {
        std::string name;
        std::string txChannel;
        std::string device;
    };

    bool openSocket(const std::string& address);
    void serve(int socket);
    // The result of an answer of count records: with more than fit one answer, count is cut
    // to what does and the result says more records follow.
    std::uint16_t page(std::uint16_t& count) const;
    Bytes answer(const Bytes& request);
    Bytes deviceInfo(const Bytes& request) const;
    Bytes names(const Bytes& request) const;
    Bytes availability(const Bytes& request) const;
    Bytes properties(const Bytes& request) const;
    Bytes deviceValues(const Bytes& request) const;
    Bytes txChannels(const Bytes& request) const;
    Bytes txChannelValues(const Bytes& request) const;
    Bytes txLabels(const Bytes& request) const;
    Bytes flows(const Bytes& request) const;
    Bytes rxChannels(const Bytes& request) const;
    Bytes changeRx(const Bytes& request);

    Config m_config;
    std::vector<int> m_sockets;
    std::vector<RxChannel> m_rx;
    bool m_loseNext = false;
    std::unique_ptr<DanteAdverts> m_adverts;
    std::unique_ptr<SapAnnouncer> m_sap;
};

} // namespace sim
