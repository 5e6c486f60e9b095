#include "sim/dante/DanteAdverts.h"

#include <cstdio>
#include <fstream>

namespace sim {

namespace {

// The channel count as its TXT key carries it: hexadecimal.
std::string channelCount(std::uint16_t count)
{
    char text[24];
    std::snprintf(text, sizeof text, "channels=%x", count);
    return text;
}

} // namespace

DanteAdverts::DanteAdverts(std::string folder, Device device)
    : m_folder(std::move(folder))
    , m_device(std::move(device))
{
}

DanteAdverts::~DanteAdverts()
{
    for (const std::string& path : m_written)
        std::remove(path.c_str());
}

bool DanteAdverts::write()
{
    const std::string& name = m_device.name;
    std::vector<Service> device {
        { "_netaudio-arc._udp", m_device.port,
            { "arcp_vers=2.7.41", "arcp_min=2.0.0", "router_vers=4.1.2", "mf=_0a1b", "model=" + m_device.model } },
        { "_netaudio-cmc._udp", static_cast<std::uint16_t>(m_device.port + 1),
            { "cmcp_vers=1.2.0", "id=" + m_device.id, "process=0", channelCount(m_device.txChannels) } },
    };
    if (!writeGroup(name, name, device))
        return false;
    for (std::uint16_t id = 1; id <= m_device.txChannels; ++id) {
        std::vector<Service> channel { { "_netaudio-chan._udp", m_device.port,
            { "id=" + std::to_string(id), "default", "rate=" + std::to_string(m_device.rate), "enc=24" } } };
        if (!writeGroup(name + "-chan" + std::to_string(id), "Out " + std::to_string(id) + "@" + name, channel))
            return false;
    }
    return true;
}

bool DanteAdverts::writeGroup(const std::string& file, const std::string& name, const std::vector<Service>& services)
{
    std::string path = m_folder + "/" + file + ".service";
    std::string temporary = path + ".new";
    {
        std::ofstream out(temporary);
        out << "<?xml version=\"1.0\" standalone='no'?>\n"
               "<!DOCTYPE service-group SYSTEM \"avahi-service.dtd\">\n"
               "<service-group>\n  <name>"
            << name << "</name>\n";
        for (const Service& service : services) {
            out << "  <service>\n    <type>" << service.type << "</type>\n    <port>" << service.port
                << "</port>\n    <host-name>" << m_device.host << "</host-name>\n";
            for (const std::string& record : service.txt)
                out << "    <txt-record>" << record << "</txt-record>\n";
            out << "  </service>\n";
        }
        out << "</service-group>\n";
        if (!out)
            return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        return false;
    m_written.push_back(path);
    return true;
}

} // namespace sim
