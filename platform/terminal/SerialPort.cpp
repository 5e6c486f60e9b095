/*
 * Opens a terminal device for exclusive raw use, exchanges bytes with it and finds the ports the
 * system offers. The line is set up on a local descriptor that is stored only on success; while
 * m_descriptor is -1 the transfer calls answer 0. The descriptor is non-blocking, so reads return
 * at once and writes wait for room in poll.
 */
#include "platform/terminal/SerialPort.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace platform {

namespace {

// The type a legacy serial port reports when no UART answers there.
constexpr const char* kUnknownPortType = "0";

bool configure(int descriptor)
{
    if (::ioctl(descriptor, TIOCEXCL) != 0)
        return false;
    termios settings {};
    if (::tcgetattr(descriptor, &settings) != 0)
        return false;
    ::cfmakeraw(&settings);
    ::cfsetispeed(&settings, B38400);
    ::cfsetospeed(&settings, B38400);
    // CSIZE covers all the size bits, so they are cleared before CS8 is set. CLOCAL ignores the
    // modem control lines, so a device without carrier works too.
    settings.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
    // The flush that follows drops bytes queued under the former settings.
    if (::tcsetattr(descriptor, TCSANOW, &settings) != 0)
        return false;
    ::tcflush(descriptor, TCIOFLUSH);
    return true;
}

bool unknownLegacyPort(const std::filesystem::path& tty)
{
    // A prefix test: ttyS4 goes on to the type check, ttyUSB0 does not.
    if (tty.filename().string().rfind("ttyS", 0) != 0)
        return false;
    std::ifstream type(tty / "type");
    std::string text;
    // Without a readable type file the extraction fails and the port stays listed.
    return type >> text && text == kUnknownPortType;
}

std::vector<std::string> sortedNames(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

SerialPort::~SerialPort()
{
    close();
}

bool SerialPort::open(const std::string& path)
{
    // A failed open therefore leaves the object closed, not on its former device.
    close();
    int descriptor = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    if (!configure(descriptor)) {
        ::close(descriptor);
        return false;
    }
    m_descriptor = descriptor;
    return true;
}

void SerialPort::close()
{
    // Exclusive mode belongs to the terminal, not the descriptor. It is lifted before closing, or
    // a terminal held open elsewhere would go on refusing new opens.
    if (m_descriptor < 0)
        return;
    ::ioctl(m_descriptor, TIOCNXCL);
    ::close(m_descriptor);
    m_descriptor = -1;
}

std::size_t SerialPort::pending() const
{
    int count = 0;
    if (m_descriptor < 0 || ::ioctl(m_descriptor, FIONREAD, &count) != 0 || count < 0)
        return 0;
    return static_cast<std::size_t>(count);
}

std::size_t SerialPort::read(std::uint8_t* buffer, std::size_t size)
{
    if (m_descriptor < 0 || size == 0)
        return 0;
    ssize_t got = ::read(m_descriptor, buffer, size);
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

std::size_t SerialPort::write(const std::uint8_t* bytes, std::size_t size)
{
    std::size_t written = 0;
    while (m_descriptor >= 0 && written < size) {
        pollfd room { m_descriptor, POLLOUT, 0 };
        // The limit holds for each pass: three passes that wait 400 ms each make a write of 1.2 s.
        if (::poll(&room, 1, kWriteWaitMilliseconds) <= 0 || !(room.revents & POLLOUT))
            break;
        ssize_t taken = ::write(m_descriptor, bytes + written, size - written);
        if (taken <= 0)
            break;
        written += static_cast<std::size_t>(taken);
    }
    return written;
}

bool SerialPort::probe(const std::string& path)
{
    // This is a full open, so it also applies the line settings and flushes the queues; the
    // destructor closes the port.
    SerialPort port;
    return port.open(path);
}

std::vector<std::string> SerialPort::listPorts(const std::string& sysRoot, const std::string& devRoot,
    const std::string& byIdRoot)
{
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<std::string> ttys;
    // With an error code passed in, a missing directory gives an empty loop instead of an
    // exception.
    for (const fs::directory_entry& tty : fs::directory_iterator(sysRoot, error)) {
        if (!fs::exists(tty.path() / "device", error) || unknownLegacyPort(tty.path()))
            continue;
        ttys.push_back((fs::path(devRoot) / tty.path().filename()).string());
    }
    std::vector<std::string> links;
    for (const fs::directory_entry& link : fs::directory_iterator(byIdRoot, error))
        links.push_back(link.path().string());
    std::vector<std::string> ports = sortedNames(std::move(ttys));
    for (const std::string& link : sortedNames(std::move(links))) {
        // Paths are compared as text and links are not resolved, so a device can appear under both
        // its devRoot path and its link.
        if (std::find(ports.begin(), ports.end(), link) == ports.end())
            ports.push_back(link);
    }
    return ports;
}

} // namespace platform
