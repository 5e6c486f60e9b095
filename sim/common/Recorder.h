#pragma once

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

private:
    std::FILE* m_file { nullptr };
    std::mutex m_lock;
};

} // namespace sim
