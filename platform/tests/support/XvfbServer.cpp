#include "platform/tests/support/XvfbServer.h"

#include "platform/x11/XConnection.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace TestSupport {

namespace {

// How long the server may take to tell its display.
constexpr int kStartMilliseconds = 10000;
// How often a server that told no display is started again.
constexpr int kStartAttempts = 3;
// The authority file of the server's clients: an empty one.
constexpr const char* kNoAuthority = "/dev/null";

// The machine's lock on starting a virtual X server, held while one starts. Servers in other
// network namespaces pick the same display numbers (each sees only its own abstract sockets), and
// at its start a server compiles its keymap into a file named after its number that all servers
// share (/var/lib/xkb/server-N.xkm, made exclusively): two starting at once fail. A server has
// deleted that file again when it tells its display.
class StartLock {
public:
    StartLock()
        : m_fd(open(kStartLockFile, O_RDWR | O_CREAT | O_CLOEXEC, 0666))
    {
        while (m_fd >= 0 && flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;
    // Closing the file lets the lock go.
    ~StartLock()
    {
        if (m_fd >= 0)
            close(m_fd);
    }

    // crewlink's window tests, which start their servers themselves, take the same file.
    static constexpr const char* kStartLockFile = "/tmp/quillmark-xvfb-start.lock";

private:
    int m_fd;
};

// Reads the display number the server writes once it listens, up to its newline.
std::string readDisplayNumber(int fd)
{
    std::string number;
    pollfd wait { fd, POLLIN, 0 };
    while (poll(&wait, 1, kStartMilliseconds) > 0) {
        char c = 0;
        if (read(fd, &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    return number;
}

} // namespace

XvfbServer::XvfbServer(int width, int height, const std::vector<std::string>& arguments)
{
    // Two servers starting at once can race for one display number; the loser stops.
    for (int attempt = 0; attempt < kStartAttempts && !isRunning(); ++attempt)
        start(width, height, arguments);
    if (!isRunning())
        return;
    setenv("DISPLAY", m_display.c_str(), 1);
    // The server asks for no authority: its clients read none of the user's either.
    setenv("XAUTHORITY", kNoAuthority, 1);
    // No user answers a dialog on it.
    setenv(platform::XConnection::kModalAnswersVariable, platform::XConnection::kScriptedModalAnswers, 1);
}

void XvfbServer::start(int width, int height, const std::vector<std::string>& arguments)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return;
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::string fd = std::to_string(pipeFds[1]);
    // Only the abstract socket: it is private to the network namespace, while a socket file
    // in /tmp/.X11-unix is shared with servers started in other namespaces, which may take the
    // same number and replace the file under this server's clients.
    std::vector<std::string> words = { "Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp",
        "-nolisten", "unix", "-noreset" };
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t parent = getpid();
    const StartLock starting;
    m_pid = fork();
    if (m_pid == 0) {
        close(pipeFds[0]);
        // The server goes with the program even when that dies without its destructors (a
        // sanitizer's abort, a trap): left behind, it would hold the program's output open,
        // and CTest would wait for it without end.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(127);
        execvp("Xvfb", argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    if (m_pid > 0) {
        std::string number = readDisplayNumber(pipeFds[0]);
        if (!number.empty())
            m_display = ":" + number;
    }
    close(pipeFds[0]);
    if (m_pid > 0 && m_display.empty())
        stop();
}

void XvfbServer::stop()
{
    kill(m_pid, SIGTERM);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
}

XvfbServer::~XvfbServer()
{
    if (m_pid > 0)
        stop();
}

std::string XvfbServer::run(const std::string& command) const
{
    std::string output;
    std::string line = "DISPLAY=" + m_display + " " + command;
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe)
        return output;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        output.append(buffer, got);
    pclose(pipe);
    return output;
}

} // namespace TestSupport
