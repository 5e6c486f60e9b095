#include "sim/common/Connection.h"
#include "sim/common/Listener.h"
#include "sim/common/UnitWire.h"
#include "sim/iounit/SimIoUnit.h"

#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

using namespace sim;

namespace {

// The DAW host's side of one I/O unit's connection on port role 0: accepts the join and
// sends control items.
class FakeIoHost {
public:
    FakeIoHost()
        : m_listener(*Listener::open(0))
    {
        m_acceptor = std::thread([this] { acceptJoin(); });
    }

    ~FakeIoHost()
    {
        awaitJoin();
        if (m_connection)
            m_connection->shutdown();
    }

    std::uint16_t port() const { return m_listener.port(); }

    void awaitJoin()
    {
        if (m_acceptor.joinable())
            m_acceptor.join();
    }

    void send(const Bytes& payload)
    {
        VrcpPacket packet;
        packet.items.push_back({ kControlItem, ++m_sequence, payload });
        m_connection->write(vrcpPacket(packet));
    }

private:
    void acceptJoin()
    {
        auto connection = std::make_unique<Connection>(m_listener.accept());
        std::optional<Bytes> frame = connection->readFrame();
        std::optional<VrsmFrame> join = frame ? parseVrsm(*frame) : std::nullopt;
        if (!join || join->command != 0)
            return;
        connection->write(vrsmFrame({ 1, 0, 0, 0, 0 }));
        m_connection = std::move(connection);
    }

    Listener m_listener;
    std::thread m_acceptor;
    std::unique_ptr<Connection> m_connection;
    std::uint16_t m_sequence = 0;
};

// A route batch as the host sends it: 04 00 00 00, the count, then the 8-byte records, here
// each record's first byte its index.
Bytes routeBatch(std::uint32_t count, std::uint32_t records)
{
    Bytes payload { 4, 0, 0, 0 };
    put32(payload, count);
    for (std::uint32_t index = 0; index < records; ++index)
        payload.insert(payload.end(), { std::uint8_t(index), 0, 0, 1, 0, 0, 0x40, 0 });
    return payload;
}

std::string fileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The file's text once it holds the part, within three seconds; what it holds otherwise.
std::string awaitText(const std::string& path, const std::string& part)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    std::string text = fileText(path);
    while (text.find(part) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        text = fileText(path);
    }
    return text;
}

} // namespace

// The MADI and Dante interface keeps each direct-monitoring command as it came and traces
// the batches with their records, the close command, and the batches that break the rules.
TEST(SimIoUnitTest, CapturesAndTracesTheDirectMonitoringCommands)
{
    const TestSupport::TemporaryFolder folder("sim-iounit");
    const std::string tracePath = folder.at("trace.txt");
    FakeIoHost host;
    Recorder trace(tracePath);
    SimIoUnit::Settings settings;
    settings.models = { 83 };
    settings.captureFolder = folder.path();
    settings.awaitTimeout = std::chrono::milliseconds(3000);
    SimIoUnit unit(settings, trace);
    ASSERT_TRUE(unit.join("::1", host.port()));
    host.awaitJoin();

    const Bytes batch = routeBatch(2, 2);
    host.send(batch);
    host.send({ 4, 1, 0, 0 });
    host.send(routeBatch(257, 257));
    host.send(routeBatch(3, 2));

    const std::string text = awaitText(tracePath, "holding");
    EXPECT_NE(text.find("rack 0 key 0011223344550053 role 96 joined\n"), std::string::npos) << text;
    EXPECT_NE(text.find("rack 0 route 2 0000000100004000 0100000100004000\nrack 0 close\n"
                        "rack 0 route batch of 257 records, more than 256\n"
                        "rack 0 route batch of 3 records holding 2\n"),
        std::string::npos)
        << text;
    const std::string rack = folder.at("rack-0/");
    EXPECT_EQ(fileText(rack + "zvdm-1.bin"), std::string(batch.begin(), batch.end()));
    EXPECT_EQ(fileText(rack + "zvdm-2.bin"), std::string("\x04\x01\x00\x00", 4));
    EXPECT_EQ(fileText(rack + "zvdm-4.bin").size(), 4u + 4u + 2u * 8u);
}
