#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

// A program run for a test with its standard input on a pipe and its standard output and
// error gathered (and passed on to the test's standard error as they come), under a watch:
// when the program ends, by itself or ended by the watch at its bound, the watch calls the
// test's ended action at once, which sets free what the test waits in (a listener, a
// connection). A test that waits on what the program should do thus fails at once when it
// ended early, and report() says how it ended and what it printed last.
class WatchedChild {
public:
    // The longest a program may run; the watch kills it then.
    static constexpr int kBoundMs = 60000;
    static constexpr int kWatchStepMs = 10;
    // The lines of output report() names.
    static constexpr std::size_t kReportedLines = 8;

    // arguments[0] is the program's path. ended runs on the watch's thread, not when the
    // destructor ends the program.
    explicit WatchedChild(
        std::vector<std::string> arguments, std::function<void()> ended = {}, int boundMs = kBoundMs);
    // Closes the input, kills the program when it still runs and waits for it.
    ~WatchedChild();
    WatchedChild(const WatchedChild&) = delete;
    WatchedChild& operator=(const WatchedChild&) = delete;

    bool started() const { return m_pid > 0; }
    bool write(const std::string& text);
    void closeInput();
    // Waits until the program has ended (at the bound at the latest); its exit status, or -1
    // when it did not exit by itself.
    int wait();
    bool running();
    // How the program ended (or that it runs) and its last lines of output.
    std::string report();

private:
    enum class Read { Closed,
        Nothing,
        Some };

    void watch(int output, std::chrono::steady_clock::time_point deadline);
    // Reads what came within waitMs, passing it on.
    Read readOutput(int output, int waitMs);

    std::string m_program;
    std::function<void()> m_ended;
    int m_pid = -1;
    int m_input = -1;
    std::mutex m_lock;
    std::condition_variable m_change;
    std::string m_output;
    std::optional<int> m_status;
    bool m_bounded = false;
    bool m_stopping = false;
    int m_boundMs;
    std::thread m_watcher;
};

} // namespace TestSupport
