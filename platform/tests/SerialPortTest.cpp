// The serial port over a pseudo-terminal: raw bytes both ways, and a write that ends when
// the device takes no more. (The exclusive hold does not bind the superuser, who runs the
// test command, so it is not checked here.)
#include "platform/terminal/PseudoTerminal.h"
#include "platform/terminal/SerialPort.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

TEST(SerialPort, PassesRawBytesUnchangedBothWays)
{
    platform::PseudoTerminal far;
    ASSERT_TRUE(far.isOpen());
    platform::SerialPort port;
    ASSERT_TRUE(port.open(far.path()));
    // Bytes a terminal would otherwise turn into signals, line ends or flow control.
    const std::vector<std::uint8_t> bytes { 0x03, 0x0D, 0x0A, 0x11, 0x13, 0x00, 0xFF, 0x7F };
    EXPECT_EQ(port.write(bytes.data(), bytes.size()), bytes.size());
    std::vector<std::uint8_t> got(16);
    got.resize(far.read(got.data(), got.size(), 1000));
    EXPECT_EQ(got, bytes);

    far.write(bytes.data(), bytes.size());
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (port.pending() < bytes.size() && std::chrono::steady_clock::now() < end) { }
    std::vector<std::uint8_t> back(16);
    back.resize(port.read(back.data(), back.size()));
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(port.read(back.data(), back.size()), 0u) << "a read never waits";
    port.close();
    EXPECT_TRUE(platform::SerialPort::probe(far.path()));
    EXPECT_FALSE(platform::SerialPort::probe("/dev/ttyNONE-serial-port"));
}

TEST(SerialPort, AWriteThatFindsNoRoomEnds)
{
    platform::PseudoTerminal far;
    ASSERT_TRUE(far.isOpen());
    platform::SerialPort port;
    ASSERT_TRUE(port.open(far.path()));
    std::vector<std::uint8_t> flood(4 << 20, 0x55);
    auto start = std::chrono::steady_clock::now();
    std::size_t taken = port.write(flood.data(), flood.size());
    EXPECT_LT(taken, flood.size()) << "nobody reads the far end";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

} // namespace
