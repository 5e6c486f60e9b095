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
// error gathered (and passed on to the test's standard error as they come), under a watch.
// When the program ends, by itself or killed by the watch at its bound, the watch calls the
// test's ended action at once, which sets free what the test waits in (a listener, a
// connection); every wait on its output ends then too. A test that waits on what the
// program should do thus fails at once when it ended early, and report() says how it ended
// and what it printed last.
class WatchedChild {
public:
    // The longest a program may run unless told otherwise; the watch kills it then.
    static constexpr int kBoundMs = 60000;
    // A bound of kNoBound: the program, a service of the test, runs until the test ends it.
    static constexpr int kNoBound = 0;
    // The longest one read of its output waits.
    static constexpr int kReadWaitMs = 30000;
    // How long the destructor lets the program end on SIGTERM before it kills it.
    static constexpr int kStopGraceMs = 5000;
    static constexpr int kWatchStepMs = 10;
    // The lines of output report() names.
    static constexpr std::size_t kReportedLines = 8;

    // What becomes of the program's output besides the reads and the report.
    enum Output { kPassedOn,
        kKept };

    // arguments[0] is the program, looked up in PATH. ended runs on the watch's thread, not
    // when the destructor ends the program. The output is passed on to the test's standard
    // error unless kKept (a benchmark's table).
    explicit WatchedChild(std::vector<std::string> arguments, int boundMs = kBoundMs, std::function<void()> ended = {},
        Output output = kPassedOn);
    // stop.
    ~WatchedChild();
    WatchedChild(const WatchedChild&) = delete;
    WatchedChild& operator=(const WatchedChild&) = delete;

    // Closes the input, ends the program when it still runs (SIGTERM, then SIGKILL after
    // kStopGraceMs) and waits for it; a read that waits then ends at once. The ended action
    // is not called for it.
    void stop();
    bool started() const { return m_pid > 0; }
    // False when the program no longer reads its input.
    bool write(const std::string& text);
    void closeInput();
    // The next line of its standard output, its newline included; what came of it (no
    // newline) when the program ended first or waitMs passed.
    std::string nextLine(int waitMs = kReadWaitMs);
    // The next count bytes of its standard output; fewer when the program ended first or
    // waitMs passed.
    std::string read(std::size_t count, int waitMs = kReadWaitMs);
    // Waits until the program has ended (at its bound at the latest); its exit status, or
    // -1 when it did not exit by itself.
    int wait();
    bool running();
    // How the program ended (or that it runs) and its last lines of output.
    std::string report();

private:
    void watch(int output, int errors, std::chrono::steady_clock::time_point deadline);
    // Reads what came on the open pipes within waitMs, passing it on; whether anything came.
    bool readOutput(int (&pipes)[2], bool (&open)[2], int waitMs);
    // Waits up to waitMs for the standard output until taken answers how much of it to take
    // (asked with ended true once the program ended or the time passed).
    std::string take(const std::function<std::size_t(bool ended)>& taken, int waitMs);

    std::string m_program;
    std::function<void()> m_ended;
    int m_boundMs;
    Output m_outputKind;
    int m_pid = -1;
    int m_input = -1;
    std::mutex m_lock;
    std::condition_variable m_change;
    // The standard output not read yet, and the tail of both outputs as they came.
    std::string m_unread;
    std::string m_output;
    std::optional<int> m_status;
    bool m_bounded = false;
    bool m_stopping = false;
    std::thread m_watcher;
};

} // namespace TestSupport
