#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// A pseudo-terminal pair: the far end (its path) opens like a serial port, and this side
// reads and writes what passes through it. Stands in for serial devices in the simulators
// and tests.
class PseudoTerminal {
public:
    // Check isOpen: the system may refuse the pair.
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool isOpen() const { return m_descriptor >= 0; }
    // The path of the far end.
    const std::string& path() const { return m_path; }
    // The descriptor of this side, for waits.
    int descriptor() const { return m_descriptor; }

    // Writes every byte; answers the bytes written.
    std::size_t write(const std::uint8_t* bytes, std::size_t size);
    // Waits up to the time (negative: without limit) for bytes, then reads at most size;
    // 0 on time-out, when the far end is closed, or on an error.
    std::size_t read(std::uint8_t* buffer, std::size_t size, int milliseconds);
    // Ends this side: the far end reads end of file and its writes fail.
    void close();

private:
    int m_descriptor { -1 };
    std::string m_path;
};

} // namespace platform
