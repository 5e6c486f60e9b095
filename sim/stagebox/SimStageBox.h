#pragma once

#include <map>
#include <string>
#include <vector>

namespace sim {

// One SCP unit's answers: the start-up queries of both families, the per-input parameters
// ("get PATH CH 0" and "set PATH CH 0 NUMBER", kept as the unit's numbers), and the faults a
// script asks for. It turns one received line into the lines to send back; the sockets are
// main's.
class SimStageBox {
public:
    enum class Family {
        Voa,
        Qvm,
    };

    SimStageBox(Family family, std::string name, int inputs);

    // The reply lines (each with its end) for one received line, without its LF.
    std::string answer(const std::string& line);

    // The next count commands are answered "ERROR".
    void failNext(int count) { m_errors = count; }
    // Replies end in CR LF.
    void setCrLf(bool on) { m_crlf = on; }
    // Nothing is answered.
    void setSilent(bool on) { m_silent = on; }
    void setMuted(bool on) { m_muted = on; }
    void setRunMode(std::string mode) { m_runMode = std::move(mode); }
    // A parameter's number as the unit keeps it; false for an unknown path or channel.
    bool store(const std::string& path, int channel, int number);
    // "NOTIFY set PATH CH 0 NUMBER" with its end, after storing the number; empty when
    // store refuses.
    std::string notify(const std::string& path, int channel, int number);

private:
    std::string line(const std::string& text) const { return text + (m_crlf ? "\r\n" : "\n"); }
    std::string channelAnswer(const std::string& verb, const std::string& rest);

    std::string m_name;
    int m_inputs;
    bool m_voa;
    std::map<std::string, std::vector<int>> m_params;
    int m_errors { 0 };
    bool m_crlf { false };
    bool m_silent { false };
    bool m_muted { false };
    std::string m_runMode { "normal" };
};

} // namespace sim
