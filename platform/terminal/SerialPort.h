#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A serial device opened for reading and writing, held exclusively, raw at 38400 baud,
// 8 data bits, no parity, one stop bit and no flow control. Any path that opens as a
// terminal is taken (a pseudo-terminal too). Reads never wait; a write waits at most
// kWriteWaitMilliseconds for room per pass. One thread may read while another writes; close
// only when neither does.
class SerialPort {
public:
    static constexpr int kWriteWaitMilliseconds = 500;

    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // False when the path does not open, is held by another, or cannot be set up.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return m_descriptor >= 0; }

    // The bytes received and not yet read; 0 when closed or on an error.
    std::size_t pending() const;
    // At most size bytes of what was received; 0 when none, when closed or on an error.
    std::size_t read(std::uint8_t* buffer, std::size_t size);
    // Writes the bytes until all are taken; a pass that takes none (the device gave no room
    // within the wait, or failed) ends the write. Answers the bytes taken.
    std::size_t write(const std::uint8_t* bytes, std::size_t size);

    // Whether the path opens as a serial port now (it is closed again at once).
    static bool probe(const std::string& path);
    // The serial devices the system names: devRoot/<name> of each tty of sysRoot that has a
    // device (legacy ttyS ports of unknown type left out), then the links of byIdRoot; in
    // that order, each sorted, without repeats.
    static std::vector<std::string> listPorts(const std::string& sysRoot = "/sys/class/tty",
        const std::string& devRoot = "/dev", const std::string& byIdRoot = "/dev/serial/by-id");

private:
    int m_descriptor { -1 };
};

} // namespace platform
