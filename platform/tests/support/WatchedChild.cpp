/*
 * Starts a program with its three standard streams on pipes and gives it a watcher thread, which
 * alone reads the output, reaps the process and sends it signals. The watcher stores text and exit
 * status under m_lock and notifies m_change, on which the test's nextLine(), read() and wait()
 * sleep. A stop is only requested through m_stopping; the watcher carries it out on its next pass.
 */
#include "platform/tests/support/WatchedChild.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace TestSupport {

namespace {

// The tail of the output that is kept for the report.
constexpr std::size_t kKeptOutputBytes = 64 * 1024;

} // namespace

WatchedChild::WatchedChild(
    std::vector<std::string> arguments, int boundMs, std::function<void()> ended, Output kept)
    : m_program(arguments.empty() ? std::string() : arguments.front())
    , m_ended(std::move(ended))
    , m_boundMs(boundMs)
    , m_outputKind(kept)
{
    int input[2];
    int output[2];
    int errors[2];
    // Each early return closes the pipes made so far, and no watcher is started.
    if (arguments.empty() || pipe2(input, O_CLOEXEC) != 0)
        return;
    if (pipe2(output, O_CLOEXEC) != 0) {
        close(input[0]);
        close(input[1]);
        return;
    }
    if (pipe2(errors, O_CLOEXEC) != 0) {
        for (int end : { input[0], input[1], output[0], output[1] })
            close(end);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The pipe ends are all close-on-exec and only these copies survive in the program. Otherwise
    // it would hold the writing end of its own input and never see that input end.
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawnp returns an error number and may leave pid unspecified on failure, so m_pid is
    // set only on success.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
        m_pid = pid;
    posix_spawn_file_actions_destroy(&actions);
    // The program's ends must be closed here too: while this process held a writing end, reading
    // the output would never reach its end.
    close(input[0]);
    close(output[1]);
    close(errors[1]);
    m_input = input[1];
    if (m_pid <= 0) {
        close(output[0]);
        close(errors[0]);
        closeInput();
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_boundMs);
    // The watcher takes over the two reading ends and closes them when it finishes. The deadline
    // is counted from here, not from the thread's first pass.
    m_watcher = std::thread([this, output = output[0], errors = errors[0], deadline] { watch(output, errors, deadline); });
}

WatchedChild::~WatchedChild()
{
    stop();
}

void WatchedChild::stop()
{
    // The end of its input lets a program that reads to the end finish by itself; the signals are
    // for one that does not.
    closeInput();
    // Nothing to join when the program never started or was stopped before, so the destructor may
    // follow an explicit stop().
    if (!m_watcher.joinable())
        return;
    {
        std::lock_guard guard(m_lock);
        m_stopping = true;
    }
    m_watcher.join();
}

bool WatchedChild::write(const std::string& text)
{
    // A program that has ended must not end the test by SIGPIPE: the write fails instead.
    sigset_t brokenPipe;
    sigset_t before;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    // Blocked for this thread only; the old mask is restored below.
    pthread_sigmask(SIG_BLOCK, &brokenPipe, &before);
    std::size_t done = 0;
    while (m_input >= 0 && done < text.size()) {
        ssize_t written = ::write(m_input, text.data() + done, text.size() - done);
        if (written <= 0)
            break;
        done += static_cast<std::size_t>(written);
    }
    if (done < text.size()) {
        // A SIGPIPE raised by the failed write is still pending and would strike once unblocked,
        // so it is taken off first. The zero time-out returns at once when there is none.
        const timespec now {};
        sigtimedwait(&brokenPipe, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return done == text.size();
}

void WatchedChild::closeInput()
{
    if (m_input >= 0)
        close(m_input);
    m_input = -1;
}

std::string WatchedChild::nextLine(int waitMs)
{
    // With "one\ntw" unread this takes "one\n" and leaves "tw"; "tw" alone is returned only after
    // the program's end or the time-out.
    return take(
        [&](bool ended) {
            const std::size_t end = m_unread.find('\n');
            return end != std::string::npos ? end + 1 : ended ? m_unread.size()
                                                              : 0;
        },
        waitMs);
}

std::string WatchedChild::read(std::size_t count, int waitMs)
{
    // Fewer than count bytes are returned only after the end or the time-out: read(5) with "abc"
    // unread then gives "abc".
    return take(
        [&](bool ended) { return m_unread.size() >= count || ended ? std::min(count, m_unread.size()) : 0; }, waitMs);
}

// Calls taken under m_lock to learn how many bytes to remove from m_unread; 0 means keep waiting.
std::string WatchedChild::take(const std::function<std::size_t(bool ended)>& taken, int waitMs)
{
    std::unique_lock lock(m_lock);
    std::size_t count = 0;
    m_change.wait_for(lock, std::chrono::milliseconds(waitMs), [&] {
        count = taken(false);
        return count > 0 || m_status || !started();
    });
    // Reached with 0 on a time-out as well as on the program's end, so ended = true here means
    // that no more is waited for.
    if (count == 0)
        count = taken(true);
    std::string text = m_unread.substr(0, count);
    m_unread.erase(0, count);
    return text;
}

int WatchedChild::wait()
{
    // A program that reads its input to the end would otherwise never finish.
    closeInput();
    std::unique_lock lock(m_lock);
    m_change.wait(lock, [&] { return m_status.has_value() || !started(); });
    // An exit with status 3 gives 3; an end by signal gives -1, and so does a run marked as past
    // its bound, whatever its status says.
    return m_status && !m_bounded && WIFEXITED(*m_status) ? WEXITSTATUS(*m_status) : -1;
}

bool WatchedChild::running()
{
    std::lock_guard guard(m_lock);
    return started() && !m_status;
}

std::string WatchedChild::report()
{
    std::lock_guard guard(m_lock);
    std::string text = m_program;
    if (!started())
        return text + " could not be started";
    if (!m_status)
        text += " is still running";
    else if (m_bounded)
        text += " ran past its bound of " + std::to_string(m_boundMs) + " ms and was killed";
    else if (WIFEXITED(*m_status))
        text += " exited with status " + std::to_string(WEXITSTATUS(*m_status));
    else
        text += " was ended by signal " + std::to_string(WTERMSIG(*m_status));
    // The start of the last kReportedLines lines, the last one ended or not.
    std::size_t start = m_output.size();
    // A final newline ends the last line rather than starting another. For one line of "a\nb\n"
    // the scan starts at 3, stops behind the first newline at 2 and reports "b\n".
    if (start > 0 && m_output.back() == '\n')
        --start;
    for (std::size_t lines = 0; start > 0; --start) {
        if (m_output[start - 1] == '\n' && ++lines == kReportedLines)
            break;
    }
    return text + (m_output.empty() ? ", printing nothing" : "; its last output:\n" + m_output.substr(start));
}

void WatchedChild::watch(int output, int errors, std::chrono::steady_clock::time_point deadline)
{
    int pipes[2] = { output, errors };
    bool open[2] = { true, true };
    std::optional<std::chrono::steady_clock::time_point> killAt;
    for (;;) {
        // A program may close both streams and run on; sleeping keeps the loop's pace until it
        // ends.
        if (open[0] || open[1])
            readOutput(pipes, open, kWatchStepMs);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(kWatchStepMs));
        int status = 0;
        // WNOHANG keeps the loop free to drain the pipes; a program blocked on a full pipe would
        // never end.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            // What the program wrote before it ended is all there, unless a child of its
            // own still holds a pipe: that one is not waited for.
            while ((open[0] || open[1]) && readOutput(pipes, open, 0))
                ;
            bool stopping = false;
            {
                std::lock_guard guard(m_lock);
                m_status = status;
                stopping = m_stopping;
            }
            m_change.notify_all();
            // Called on the watcher thread without m_lock, so the callback may use methods that
            // take the lock, but not stop(), which would join its own thread. A requested stop
            // does not call it.
            if (!stopping && m_ended)
                m_ended();
            break;
        }
        const auto now = std::chrono::steady_clock::now();
        std::lock_guard guard(m_lock);
        // The process was not yet reaped on this pass, so its id cannot have passed to another
        // one. SIGTERM goes out once, and killAt marks the end of the grace period.
        if (m_stopping && !killAt) {
            kill(m_pid, SIGTERM);
            killAt = now + std::chrono::milliseconds(kStopGraceMs);
        } else if (killAt && now >= *killAt) {
            kill(m_pid, SIGKILL);
        } else if (!m_stopping && !m_bounded && m_boundMs != kNoBound && now >= deadline) {
            // Set before the kill, so that wait() and report() can tell this end from another
            // signal's.
            m_bounded = true;
            kill(m_pid, SIGKILL);
        }
    }
    close(output);
    close(errors);
}

// Does one poll and at most one read for each open pipe; true only when bytes came, which lets the
// final drain stop once nothing is left.
bool WatchedChild::readOutput(int (&pipes)[2], bool (&open)[2], int waitMs)
{
    pollfd ready[2];
    nfds_t count = 0;
    for (int index = 0; index < 2; ++index) {
        if (open[index])
            ready[count++] = pollfd { pipes[index], POLLIN, 0 };
    }
    if (poll(ready, count, waitMs) <= 0)
        return false;
    bool came = false;
    for (nfds_t at = 0; at < count; ++at) {
        if (!ready[at].revents)
            continue;
        // Closed pipes are left out of ready, so the position does not tell the stream: with the
        // output closed, the errors are at 0.
        const bool isOutput = ready[at].fd == pipes[0];
        char buffer[4096];
        ssize_t got = ::read(ready[at].fd, buffer, sizeof buffer);
        // Zero means that every writing end is closed; the pipe is not polled again, as it would
        // report ready each time.
        if (got <= 0) {
            open[isOutput ? 0 : 1] = false;
            continue;
        }
        if (m_outputKind == kPassedOn) {
            [[maybe_unused]] ssize_t passed = ::write(STDERR_FILENO, buffer, static_cast<std::size_t>(got));
        }
        {
            std::lock_guard guard(m_lock);
            // Only standard output can be read by the test; m_output mixes both streams in order
            // of arrival for the report.
            if (isOutput)
                m_unread.append(buffer, static_cast<std::size_t>(got));
            m_output.append(buffer, static_cast<std::size_t>(got));
            // Only the oldest bytes go: with 65536 held, 100 new ones push out the first 100.
            if (m_output.size() > kKeptOutputBytes)
                m_output.erase(0, m_output.size() - kKeptOutputBytes);
        }
        m_change.notify_all();
        came = true;
    }
    return came;
}

} // namespace TestSupport
