// The serial port and the frames against simulated head amps on a pseudo-terminal.
#include "headamp/PRAM_COMPortWin.h"
#include "headamp/PRAM_DataManager.h"
#include "headamp/Zelk8Codec.h"

#include "platform/tests/support/WatchedChild.h"
#include "host/core/Host.h"
#include "host/core/HostContext.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace Quillmark;
using namespace PRAM;
using TestSupport::WatchedChild;

namespace {

// Runs two simulated units in a child process and talks to them through a real port object, with
// the test itself doing the reading and decoding.
class SerialHeadAmps : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The deframer is reached through free functions and keeps its bytes between calls, so
        // half a frame left by one test would otherwise be decoded in the next. TearDown resets it
        // for the same reason.
        resetZelk8Deframer();
        std::string ready = units.nextLine();
        ASSERT_EQ(ready.rfind("ready ", 0), 0u) << units.report();
        store.createSettingsValues();
        // Drops the six characters of "ready " and the closing newline: "ready /dev/pts/4" with
        // its newline has 17 characters, and 17 - 7 leaves the 10 of the path.
        String path(ready.substr(6, ready.size() - 7).c_str());
        path.toWideString();
        store.portNameValue->setTextNotify(path.wideText(), false);
        port.setPortRoots(noPorts.path(), noPorts.path(), noPorts.path());
        port.startThread();
        ASSERT_EQ(port.open(), 0);
    }
    void TearDown() override
    {
        port.close();
        resetZelk8Deframer();
    }

    // A failed ASSERT leaves only this helper, and the calling test runs on.
    void send(const Zelk8Packet& packet)
    {
        uint8 frame[1024];
        int32 size = encodeZelk8Packet(packet, frame, sizeof frame, 0, packet.kind - 1);
        ASSERT_GT(size, 0);
        ASSERT_EQ(port.write(frame, size), 0);
    }
    // The simulator's next line that reports a request.
    std::string request()
    {
        for (std::string line = units.nextLine(); !line.empty(); line = units.nextLine()) {
            // Takes off "rx " and the newline, four characters in all.
            if (line.rfind("rx ", 0) == 0)
                return line.substr(3, line.size() - 4);
        }
        return {};
    }
    // Waits for the simulator's "ok", so the command is in force before the next frame is sent.
    // Request reports that arrive in between are skipped and are lost to request().
    void command(const std::string& line)
    {
        units.write((line + "\n").c_str());
        for (std::string answer = units.nextLine(); !answer.empty(); answer = units.nextLine()) {
            if (answer.rfind("rx ", 0) != 0) {
                EXPECT_EQ(answer, "ok\n") << line << units.report();
                return;
            }
        }
    }
    // Every reply decoded within the time, as the manager takes them: all complete frames
    // of each poll.
    std::vector<Zelk8Packet> replies(std::size_t wanted, int milliseconds = 3000)
    {
        std::vector<Zelk8Packet> found;
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        // May return fewer packets than wanted when time runs out, or more, since each poll is
        // drained to its end.
        while (found.size() < wanted && std::chrono::steady_clock::now() < end) {
            uint8 bytes[1024];
            int32 count = port.readFrame(bytes, sizeof bytes);
            const uint8* next = bytes;
            for (;;) {
                Zelk8Packet packet {};
                // Only the first call passes the new bytes. The later ones pass null and 0 to draw
                // further frames from what the deframer kept, until it returns 0. A packet of kind
                // kZelk8None is used up but not reported.
                if (decodeZelk8Packet(next, count, &packet) == 0)
                    break;
                next = nullptr;
                count = 0;
                if (packet.kind != kZelk8None)
                    found.push_back(packet);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return found;
    }

    // Members are destroyed from the bottom up, so the port goes before the store it points to,
    // and the store before the host whose context it was given.
    WatchedChild units { { QM_SIM_HEADAMP, "--unit", "1", "--unit", "2" }, WatchedChild::kNoBound };
    hostsim::Host host;
    PRAM_DataManager store { static_cast<IHostServiceDirectory*>(&host.context()), nullptr };
    TestSupport::TemporaryFolder noPorts;
    PRAM_COMPortWin port { &store };
};

TEST_F(SerialHeadAmps, EveryUnitAnswersTheSearchAndAGainWriteReachesTheUnit)
{
    Zelk8Packet search {};
    search.kind = kZelk8Search;
    send(search);
    EXPECT_EQ(request(), "03 00 00 FF");
    std::set<int> answered;
    // A set, because the two units may answer in either order; a reply of another kind enters as
    // -1 and fails the comparison.
    for (const Zelk8Packet& reply : replies(2))
        answered.insert(reply.kind == kZelk8Search ? reply.unitId : -1);
    EXPECT_EQ(answered, (std::set<int> { 1, 2 }));

    Zelk8Packet gain {};
    gain.kind = kZelk8WriteGain;
    gain.unitId = 1;
    gain.gainStart = 2;
    gain.gainCount = 1;
    // The slot is the channel itself, so a write starting at 2 takes its value from gainRaw[2],
    // not gainRaw[0].
    gain.gainRaw[2] = zelk8GainToWire(42);
    send(gain);
    EXPECT_EQ(request(), "05 20 01 02 1E BE");

    Zelk8Packet read {};
    read.kind = kZelk8ReadGain;
    read.unitId = 1;
    read.gainCount = 8;
    send(read);
    std::vector<Zelk8Packet> got = replies(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, kZelk8ReadGain);
    EXPECT_EQ(zelk8GainFromWire(got[0].gainRaw[2]), 42);
    // The neighbouring channel reads 30 and not 42: a gainCount of 1 changed one channel only.
    EXPECT_EQ(zelk8GainFromWire(got[0].gainRaw[3]), 30);
}

TEST_F(SerialHeadAmps, RepliesSurviveTheLinesFaults)
{
    Zelk8Packet status {};
    status.kind = kZelk8ReadUnitStatus;
    status.unitId = 2;
    for (const char* fault : { "split", "double", "checksum", "stray", "length" }) {
        command(std::string("fault ") + fault);
        send(status);
        std::vector<Zelk8Packet> got = replies(1, 2000);
        ASSERT_FALSE(got.empty()) << fault;
        EXPECT_EQ(got[0].kind, kZelk8ReadUnitStatus) << fault;
        EXPECT_EQ(got[0].unitId, 2) << fault;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(got[0].unitText), 7), "ZELK8-2") << fault;
        // Drains replies for 300 ms, so that a second copy or a late frame is not taken for the
        // answer under the next fault.
        replies(3, 300);
    }
}

TEST_F(SerialHeadAmps, AnUnpluggedLineStaysQuietAndTheWriteDoesNotHang)
{
    command("unplug");
    Zelk8Packet search {};
    search.kind = kZelk8Search;
    auto start = std::chrono::steady_clock::now();
    uint8 frame[8];
    int32 size = encodeZelk8Packet(search, frame, sizeof frame, 0, 0);
    // The result is not checked, as only the time matters here: the call must return within two
    // seconds although nobody reads the line.
    port.write(frame, size);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(replies(1, 1000).empty());
}

} // namespace
