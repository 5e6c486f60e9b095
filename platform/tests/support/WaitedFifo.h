#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace TestSupport {

// A FIFO made at a path for a reader that must not wait on it. While the watch lives, a
// reader waiting in its open from kPatienceMs after the watch began is set free by an open
// of the FIFO's writing end, and end() then says so: a test of a reader that waits fails
// instead of hanging. Rules of use: made() before the reading, end() after it.
class WaitedFifo {
public:
    static constexpr int kPatienceMs = 10000;

    explicit WaitedFifo(std::string path);
    // Ends the watch, as end() does.
    ~WaitedFifo();
    WaitedFifo(const WaitedFifo&) = delete;
    WaitedFifo& operator=(const WaitedFifo&) = delete;

    // Whether the FIFO was made.
    bool made() const { return m_made; }
    // Ends the watch; whether a reader had to be set free meanwhile.
    bool end();

private:
    void watch();

    std::string m_path;
    bool m_made = false;
    std::mutex m_lock;
    std::condition_variable m_ended;
    bool m_ending = false;
    bool m_freed = false;
    std::thread m_watcher;
};

} // namespace TestSupport
