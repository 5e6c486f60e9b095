#pragma once

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>

namespace sim {

// Writes one line per event to a file (or nowhere), flushed at once so that a test can
// read it while the peer runs.
class Recorder {
public:
    explicit Recorder(const std::string& path);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void line(const std::string& text);
    // A party's event at a time: the seconds since started (to the microsecond), the party's
    // name in a column of five and what happened.
    void timedLine(std::chrono::steady_clock::time_point started, std::chrono::steady_clock::time_point at, const char* party,
        const std::string& meaning);

private:
    std::FILE* m_file { nullptr };
    std::mutex m_lock;
};

} // namespace sim
