/*
 * Makes a FIFO and runs a thread that, after a first period of patience, keeps trying to open the
 * writing end without blocking. A successful open shows that a reader was there and is recorded in
 * m_freed; m_lock guards that flag and m_ending.
 */
#include "platform/tests/support/WaitedFifo.h"

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TestSupport {

namespace {

constexpr std::chrono::milliseconds kRetryPeriod { 50 };

} // namespace

WaitedFifo::WaitedFifo(std::string path)
    : m_path(std::move(path))
    , m_made(::mkfifo(m_path.c_str(), 0600) == 0)
{
    if (m_made)
        m_watcher = std::thread([this] { watch(); });
}

WaitedFifo::~WaitedFifo()
{
    end();
}

bool WaitedFifo::end()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_ending = true;
    }
    m_ended.notify_all();
    // A second call, such as the destructor's after a test's own end(), finds nothing to join and
    // answers the same.
    if (m_watcher.joinable())
        m_watcher.join();
    std::lock_guard<std::mutex> guard(m_lock);
    return m_freed;
}

void WaitedFifo::watch()
{
    std::unique_lock<std::mutex> lock(m_lock);
    auto wait = std::chrono::milliseconds(kPatienceMs);
    while (!m_ended.wait_for(lock, wait, [this] { return m_ending; })) {
        // Opened without waiting, the writing end opens only while a reader waits at the other.
        const int writer = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        // The open releases the waiting reader, and closing at once lets it see the end of the
        // file.
        if (writer >= 0) {
            m_freed = true;
            ::close(writer);
        }
        // Only the first wait is the long one; later readers are looked for every 50 ms.
        wait = kRetryPeriod;
    }
}

} // namespace TestSupport
