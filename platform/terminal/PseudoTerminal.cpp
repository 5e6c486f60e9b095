/*
 * Opens the controlling side of a pseudo-terminal pair and passes bytes through it. The descriptor
 * is stored only after the pair is unlocked and its path known; -1 marks a closed object, on which
 * reads and writes answer 0.
 */
#include "platform/terminal/PseudoTerminal.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace platform {

PseudoTerminal::PseudoTerminal()
{
    int descriptor = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    char name[128];
    // The far end cannot be opened before unlockpt has succeeded.
    if (::grantpt(descriptor) != 0 || ::unlockpt(descriptor) != 0 || ::ptsname_r(descriptor, name, sizeof name) != 0) {
        ::close(descriptor);
        return;
    }
    // Raw on this side as well, so that bytes pass unchanged both ways.
    termios settings {};
    if (::tcgetattr(descriptor, &settings) == 0) {
        ::cfmakeraw(&settings);
        ::tcsetattr(descriptor, TCSANOW, &settings);
    }
    m_descriptor = descriptor;
    m_path = name;
}

PseudoTerminal::~PseudoTerminal()
{
    close();
}

std::size_t PseudoTerminal::write(const std::uint8_t* bytes, std::size_t size)
{
    std::size_t written = 0;
    // A write may take only part of the bytes, so the loop goes on behind them; an interrupted one
    // is made again.
    while (m_descriptor >= 0 && written < size) {
        ssize_t taken = ::write(m_descriptor, bytes + written, size - written);
        if (taken < 0 && errno == EINTR)
            continue;
        if (taken <= 0)
            break;
        written += static_cast<std::size_t>(taken);
    }
    return written;
}

std::size_t PseudoTerminal::read(std::uint8_t* buffer, std::size_t size, int milliseconds)
{
    if (m_descriptor < 0)
        return 0;
    pollfd ready { m_descriptor, POLLIN, 0 };
    // A hang-up without waiting bytes sets no POLLIN and answers 0. A signal during the wait does
    // so too, before the time is up.
    if (::poll(&ready, 1, milliseconds) <= 0 || !(ready.revents & POLLIN))
        return 0;
    ssize_t got = ::read(m_descriptor, buffer, size);
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

void PseudoTerminal::close()
{
    if (m_descriptor < 0)
        return;
    ::close(m_descriptor);
    // Makes a second close, such as the destructor's, do nothing.
    m_descriptor = -1;
}

} // namespace platform
