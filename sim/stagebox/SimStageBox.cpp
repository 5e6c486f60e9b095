#include "sim/stagebox/SimStageBox.h"

#include <sstream>

namespace sim {

namespace {

struct Param {
    const char* path;
    int initial;
};

// The unit's numbers at power-on: switches off, HPF 80 Hz, gains at their wire zero.
const Param kVoaParams[] = {
    { "IO:Current/InCh/48VOn", 0 },
    { "IO:Current/InCh/HPFOn", 0 },
    { "IO:Current/InCh/GainCompOn", 0 },
    { "IO:Current/InCh/HPFFreq", 800 },
    { "IO:Current/InCh/HAGain", 0 },
    { "IO:Current/InCh/CompGain", 0 },
};
const Param kQvmParams[] = {
    { "IO:Current/InCh/48VOn", 0 },
    { "IO:Current/InCh/HPFOn", 0 },
    { "IO:Current/InCh/GainCmpOn", 0 },
    { "IO:Current/InCh/HAGain", 0 },
    { "IO:Current/InCh/CmpGain", 0 },
};

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

SimStageBox::SimStageBox(Family family, std::string name, int inputs)
    : m_name(std::move(name))
    , m_inputs(inputs)
    , m_voa(family == Family::Voa)
{
    const auto add = [&](const auto& params) {
        for (const Param& param : params)
            m_params[param.path] = std::vector<int>(static_cast<std::size_t>(inputs > 0 ? inputs : 0), param.initial);
    };
    if (m_voa)
        add(kVoaParams);
    else
        add(kQvmParams);
}

bool SimStageBox::store(const std::string& path, int channel, int number)
{
    auto found = m_params.find(path);
    if (found == m_params.end() || channel < 0 || channel >= static_cast<int>(found->second.size()))
        return false;
    found->second[static_cast<std::size_t>(channel)] = number;
    return true;
}

std::string SimStageBox::notify(const std::string& path, int channel, int number)
{
    if (!store(path, channel, number))
        return {};
    return line("NOTIFY set " + path + " " + std::to_string(channel) + " 0 " + std::to_string(number));
}

std::string SimStageBox::answer(const std::string& received)
{
    if (m_silent)
        return {};
    if (m_errors > 0) {
        --m_errors;
        return line("ERROR " + received);
    }
    const std::string ok = "OK " + received + " ";
    if (received == "devstatus error")
        return line(ok + "nothing");
    if (received == "devinfo devicename")
        return line(ok + "\"" + m_name + "\"");
    if (received == "devinfo inputport")
        return line(ok + std::to_string(m_inputs));
    if (received == "devstatus runmode")
        return line(ok + m_runMode);
    if (received == "scpmode keepalive 10000")
        return line("OK " + received);
    if (m_voa && received == "get IO:Current/Dev/MuteOn 0 0")
        return line(ok + (m_muted ? "1" : "0"));
    if (m_voa && received == "set IO:Current/Dev/MuteOn 0 0 0") {
        m_muted = false;
        return line("OK " + received);
    }
    if (m_voa && (received == "get IO:Current/Dev/SystemStatus 0 0" || received == "get IO:Current/Dev/SyncStatus 0 0"))
        return line(ok + "0");
    if (startsWith(received, "get ") || startsWith(received, "set "))
        return channelAnswer(received.substr(0, 3), received.substr(4));
    return line("ERROR " + received);
}

std::string SimStageBox::channelAnswer(const std::string& verb, const std::string& rest)
{
    std::istringstream words(rest);
    std::string path;
    int channel = -1;
    int second = -1;
    words >> path >> channel >> second;
    auto found = m_params.find(path);
    if (!words || second != 0 || found == m_params.end() || channel < 0
        || channel >= static_cast<int>(found->second.size()))
        return line("ERROR " + verb + " " + rest);
    int& number = found->second[static_cast<std::size_t>(channel)];
    const std::string form = verb + " " + path + " " + std::to_string(channel) + " 0";
    if (verb == "set") {
        int value = 0;
        if (!(words >> value))
            return line("ERROR " + verb + " " + rest);
        number = value;
    }
    return line("OK " + form + " " + std::to_string(number));
}

} // namespace sim
