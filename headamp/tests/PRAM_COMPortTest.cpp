// The serial port of the head amps over pseudo-terminals, and its ring.
#include "headamp/PRAM_COMPortWin.h"

#include "headamp/PRAM_CircularBuffer.h"
#include "headamp/PRAM_DataManager.h"

#include "host/core/Host.h"
#include "host/core/HostContext.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/terminal/PseudoTerminal.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Quillmark;
using PRAM::PRAM_CircularBuffer;

namespace {

using Bytes = std::vector<uint8>;

// Cut to the count the ring reports, so an empty result means that nothing was handed out.
Bytes readRing(PRAM_CircularBuffer& ring, int32 size)
{
    Bytes buffer(static_cast<std::size_t>(size));
    buffer.resize(static_cast<std::size_t>(ring.read(buffer.data(), size)));
    return buffer;
}

TEST(CircularBuffer, ChunksComeBackWholeAcrossTheEndOfTheStorage)
{
    PRAM_CircularBuffer ring;
    Bytes filler(PRAM_CircularBuffer::kCapacity - 10);
    ASSERT_TRUE(ring.store(filler.data(), static_cast<int32>(filler.size() - 4)));
    // Reading takes the large chunk out again: the ring is empty, but its positions now stand near
    // the end of the storage, where the next chunks are to go.
    EXPECT_EQ(readRing(ring, 4096).size(), filler.size() - 4);
    // The next length starts 6 bytes before the end: length and bytes both wrap.
    Bytes first { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    Bytes second { 10, 11, 12 };
    ASSERT_TRUE(ring.store(first.data(), 9));
    ASSERT_TRUE(ring.store(second.data(), 3));
    // The 9 bytes of the first chunk fit into 10, and the 3 of the second would make 12. A chunk
    // is not split, so the second waits for the next read.
    EXPECT_EQ(readRing(ring, 10), first) << "room for the first chunk only";
    EXPECT_EQ(readRing(ring, 10), second);
    EXPECT_TRUE(readRing(ring, 10).empty());

    // The stored length takes room beside the bytes, so a chunk of kCapacity - 4 fills the ring
    // and not even one further byte is accepted.
    Bytes big(PRAM_CircularBuffer::kCapacity - 4);
    EXPECT_TRUE(ring.store(big.data(), static_cast<int32>(big.size())));
    EXPECT_FALSE(ring.store(first.data(), 1)) << "full: dropped";
    ring.clear();
    EXPECT_EQ(ring.count(), 0);
}

// The fixture stands in for the far end of the cable with a pseudo-terminal and holds the store
// that the ports work on. The ports are locals of the tests and keep the store's address, so they
// are gone before the fixture's members are.
class SerialPortFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(unit.isOpen());
        // Creates the port name value, which setPortName uses without a null check.
        store.createSettingsValues();
    }
    // Set without notification; the port reads the name from the store when it enumerates or
    // opens.
    void setPortName(const std::string& name)
    {
        String text(name.c_str());
        text.toWideString();
        store.portNameValue->setTextNotify(text.wideText(), false);
    }
    std::string portName()
    {
        String name = store.getPortName();
        name.toMultiByte();
        // A std::string must not be built from a null pointer, so missing text becomes an empty
        // string.
        return name.narrowText() ? name.narrowText() : "";
    }
    // What the port's ring holds within the time.
    Bytes received(PRAM::PRAM_COMPortWin& port, std::size_t expected, int milliseconds = 3000)
    {
        Bytes all;
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        // The port's own thread fills the ring, so it is polled until enough bytes are there or
        // the time is over. After a timeout the shorter result is returned, and the caller's
        // comparison fails and shows it.
        while (all.size() < expected && std::chrono::steady_clock::now() < end) {
            uint8 buffer[1024];
            int32 got = port.readFrame(buffer, sizeof buffer);
            all.insert(all.end(), buffer, buffer + got);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return all;
    }
    std::vector<std::string> listed()
    {
        std::vector<std::string> names;
        for (int32 i = 0; i < store.portList.count(); ++i) {
            String name = store.getPortListEntry(i);
            name.toMultiByte();
            names.emplace_back(name.narrowText());
        }
        return names;
    }

    // A port that looks for ports in an empty folder, never among the machine's own.
    std::unique_ptr<PRAM::PRAM_COMPortWin> makePort()
    {
        auto port = std::make_unique<PRAM::PRAM_COMPortWin>(&store);
        // Must come before startThread, which already looks for ports and may replace the
        // configured name.
        port->setPortRoots(noPorts.path(), noPorts.path(), noPorts.path());
        return port;
    }

    hostsim::Host host;
    // Built from the host's context, so the host has to be declared first.
    PRAM::PRAM_DataManager store { static_cast<IHostServiceDirectory*>(&host.context()), nullptr };
    platform::PseudoTerminal unit;
    TestSupport::TemporaryFolder noPorts;
};

TEST_F(SerialPortFixture, BytesPassBothWaysAndTheThreadStartsAgainAfterAClose)
{
    setPortName(unit.path());
    std::unique_ptr<PRAM::PRAM_COMPortWin> made = makePort();
    PRAM::PRAM_COMPortWin& port = *made;
    port.startThread();
    const uint8 search[] = { 0x03, 0x00, 0x00, 0xFF };
    // write gives 1 while the port is closed and 0 once the bytes are passed on; running
    // startThread alone does not open it.
    EXPECT_EQ(port.write(search, 4), 1) << "closed";
    ASSERT_EQ(port.open(), 0);
    EXPECT_EQ(port.write(search, 4), 0);
    uint8 sent[8] {};
    EXPECT_EQ(unit.read(sent, sizeof sent, 1000), 4u);
    EXPECT_EQ(Bytes(sent, sent + 4), Bytes(search, search + 4));

    const Bytes reply { 0x03, 0x80, 0x01, 0x7E };
    unit.write(reply.data(), reply.size());
    EXPECT_EQ(received(port, reply.size()), reply) << "drained by the port's thread";

    // startThread is not called a second time: opening after a close must by itself get a thread
    // going that drains the port.
    port.close();
    ASSERT_EQ(port.open(), 0) << "the port opens again";
    unit.write(reply.data(), reply.size());
    EXPECT_EQ(received(port, reply.size()), reply) << "a new thread drains it";
    port.close();
}

TEST_F(SerialPortFixture, AMissingPortDoesNotOpen)
{
    setPortName("/dev/ttyNONE-head-amp");
    std::unique_ptr<PRAM::PRAM_COMPortWin> port = makePort();
    port->startThread();
    // startThread looked for ports and found neither a listed one nor the configured one, so it
    // cleared the name. It is set again below, so that open fails on the missing device and not on
    // an empty name.
    EXPECT_EQ(portName(), "") << "no port present";
    setPortName("/dev/ttyNONE-head-amp");
    EXPECT_EQ(port->open(), 1);
    EXPECT_EQ(port->write(reinterpret_cast<const uint8*>("x"), 1), 1);
    uint8 buffer[16];
    EXPECT_EQ(port->readFrame(buffer, sizeof buffer), 0);
}

TEST_F(SerialPortFixture, TheListHoldsThePortsThatOpenAndTheNameFallsBackToTheFirst)
{
    platform::PseudoTerminal second;
    platform::PseudoTerminal unknown;
    ASSERT_TRUE(second.isOpen());
    ASSERT_TRUE(unknown.isOpen());
    TestSupport::TemporaryFolder sys;
    TestSupport::TemporaryFolder dev;
    namespace fs = std::filesystem;
    // Builds one fake port: a folder with a device entry on the system side, a type file if one is
    // given, and a link to a pseudo-terminal on the device side unless the target is empty.
    auto addTty = [&](const std::string& name, const std::string& target, const char* type) {
        fs::create_directories(fs::path(sys.path()) / name / "device");
        if (type)
            std::ofstream(fs::path(sys.path()) / name / "type") << type << "\n";
        if (!target.empty())
            fs::create_symlink(target, fs::path(dev.path()) / name);
    };
    // Added as 5 before 3, so that the expected list 3, 5 shows the sorting. ttyS0 leads to a
    // terminal that opens and is left out for its type; ttyUSB9 has a system entry but nothing to
    // open.
    addTty("ttyUSB5", second.path(), nullptr);
    addTty("ttyUSB3", unit.path(), nullptr);
    addTty("ttyS0", unknown.path(), "0");
    addTty("ttyUSB9", "", nullptr);
    PRAM::PRAM_COMPortWin port(&store);
    port.setPortRoots(sys.path(), dev.path(), (fs::path(dev.path()) / "by-id").string());

    const std::string usb3 = (fs::path(dev.path()) / "ttyUSB3").string();
    const std::string usb5 = (fs::path(dev.path()) / "ttyUSB5").string();
    // ttyUSB7 exists on neither side, so the name has to fall back to the first port listed,
    // ttyUSB3.
    setPortName((fs::path(dev.path()) / "ttyUSB7").string());
    port.startThread();
    EXPECT_EQ(listed(), (std::vector<std::string> { usb3, usb5 }))
        << "present ports in order; an unknown legacy port and one without a device are left out";
    EXPECT_EQ(portName(), usb3);

    // A configured port outside the system's list is taken when it opens.
    platform::PseudoTerminal other;
    // This path lies outside both folders. As it opens, it is put after the ports found and stays
    // the configured name.
    setPortName(other.path());
    port.enumeratePorts();
    EXPECT_EQ(listed(), (std::vector<std::string> { usb3, usb5, other.path() }));
    EXPECT_EQ(portName(), other.path());

    // The links on the device side stay, so the ports must vanish because their system entries are
    // gone. With the third terminal closed as well, nothing is left to fall back to and the name
    // is cleared.
    fs::remove_all(fs::path(sys.path()) / "ttyUSB3");
    fs::remove_all(fs::path(sys.path()) / "ttyUSB5");
    other.close();
    port.enumeratePorts();
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(portName(), "");
}

} // namespace
