#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// The DNS-SD adverts of one simulated Dante device as avahi service-group files: one for
// the device (its routing and connection-monitoring services) and one per transmit
// channel ("Out N@name"), since a group names all its services alike. Removed again on
// destruction.
class DanteAdverts {
public:
    struct Device {
        std::string name;
        std::string host;
        std::uint16_t port = 0;
        std::uint16_t txChannels = 0;
        std::uint32_t rate = 48000;
        std::string model = "ABC"; // the model code of the routing service's TXT record
        std::string id = "0011223344556677"; // the device id of the monitoring service's TXT record
    };

    DanteAdverts(std::string folder, Device device);
    ~DanteAdverts();
    DanteAdverts(const DanteAdverts&) = delete;
    DanteAdverts& operator=(const DanteAdverts&) = delete;

    // Writes every file (each through a temporary, so the daemon never reads half of one).
    bool write();

private:
    struct Service {
        std::string type;
        std::uint16_t port;
        std::vector<std::string> txt;
    };

    bool writeGroup(const std::string& file, const std::string& name, const std::vector<Service>& services);

    std::string m_folder;
    Device m_device;
    std::vector<std::string> m_written;
};

} // namespace sim
