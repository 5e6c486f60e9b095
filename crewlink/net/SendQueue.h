#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace crewlink {

// The buffers waiting for a transport's send thread, in queue order.
class SendQueue {
public:
    // False once the queue has stopped or a send has failed: nothing more is queued.
    bool push(const char* bytes, int length);
    // Waits for the next buffer; empty once the queue is stopped and drained.
    std::optional<std::vector<char>> take();
    void stop();
    // The connection can carry nothing more; queued buffers are dropped.
    void markFailed();

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    std::deque<std::vector<char>> m_items;
    bool m_stop { false };
    bool m_failed { false };
};

} // namespace crewlink
