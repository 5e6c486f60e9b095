#pragma once

#include "sim/common/Bytes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// One simulated Dante device: answers routing requests on one UDP port at the loopback
// address and at its own address, always from that port, and advertises its services
// through an avahi service-group file.
class SimDante {
public:
    struct Config {
        std::string name;
        std::string host; // the host name of the adverts ("dev1.local")
        std::string address; // its own IPv4 address; empty for the loopback alone
        std::uint16_t port = 0;
        std::uint16_t txChannels = 2;
        std::uint16_t rxChannels = 2;
        std::string servicesFolder; // where the service-group file goes; empty for none
    };

    explicit SimDante(Config config);
    ~SimDante();

    // Opens the sockets and writes the advert; false with a message on failure.
    bool start();
    std::uint16_t port() const { return m_config.port; }
    // Serves requests and the commands read from input ("lose": drop the next response)
    // until input ends.
    void run(int input);

private:
    struct RxChannel {
        std::string name;
        std::string txChannel;
        std::string device;
    };

    bool openSocket(const std::string& address);
    bool writeAdvert() const;
    void serve(int socket);
    Bytes answer(const Bytes& request);
    Bytes deviceInfo(const Bytes& request) const;
    Bytes txChannels(const Bytes& request) const;
    Bytes txLabels(const Bytes& request) const;
    Bytes flows(const Bytes& request) const;
    Bytes rxChannels(const Bytes& request) const;
    Bytes changeRx(const Bytes& request);

    Config m_config;
    std::vector<int> m_sockets;
    std::vector<RxChannel> m_rx;
    bool m_loseNext = false;
};

} // namespace sim
