#include "platform/process/TerminationRequest.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// The pipe's write end, for the signal handler; -1 while no watch exists.
std::atomic<int> g_writeEnd { -1 };

void onSignal(int)
{
    int saved = errno;
    int fd = g_writeEnd.load();
    if (fd >= 0) {
        char byte = 1;
        [[maybe_unused]] ssize_t written = ::write(fd, &byte, 1);
    }
    errno = saved;
}

} // namespace

std::unique_ptr<TerminationRequestWatch> TerminationRequestWatch::start(Receiver receiver)
{
    if (g_writeEnd.load() >= 0)
        return nullptr;
    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
        return nullptr;
    g_writeEnd = fds[1];
    struct sigaction action { };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGTERM, &action, nullptr) != 0) {
        g_writeEnd = -1;
        ::close(fds[0]);
        ::close(fds[1]);
        return nullptr;
    }
    return std::unique_ptr<TerminationRequestWatch>(new TerminationRequestWatch(fds[0], std::move(receiver)));
}

TerminationRequestWatch::TerminationRequestWatch(int readEnd, Receiver receiver)
    : m_readEnd(readEnd)
    , m_loop(EventLoop::current())
    , m_receiver(std::move(receiver))
{
    m_source = m_loop.addReader(m_readEnd, [this] { drain(); });
}

TerminationRequestWatch::~TerminationRequestWatch()
{
    struct sigaction action { };
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
    int writeEnd = g_writeEnd.exchange(-1);
    m_loop.remove(m_source);
    ::close(m_readEnd);
    ::close(writeEnd);
}

void TerminationRequestWatch::drain()
{
    char buffer[16];
    bool requested = false;
    while (::read(m_readEnd, buffer, sizeof(buffer)) > 0)
        requested = true;
    if (requested && m_receiver)
        m_receiver();
}

} // namespace platform
